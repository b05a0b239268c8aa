// Tariffing of a policy change and the reserve check after it.
#include "calculation/Forlob.h"

// The change tariffing and its reserve check arrive later.
void TForlob::CalcTarifEndring() {}
void TForlob::CheckReserveSpring() {}
