// Expiry of premiums and benefits.
#include "calculation/Forlob.h"

// The expiry step arrives later.
void TForlob::ApplyUdlob(int, int, int) {}
