// Benefit obtainable from the reserve.
#include "calculation/Forlob.h"

// The benefit from the reserve arrives later.
void TForlob::CalcYdelseFromReserve(int, int) {}
