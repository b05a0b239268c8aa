// Regulation of benefits and premiums and on single payments.
#include "calculation/Forlob.h"

// The regulation arrives later: until then the index base is not filled and
// nothing is regulated.
void TForlob::InitSumAar() {}
void TForlob::ApplyRegulering(int, float) {}
void TForlob::ApplyReguleringIndskud(int, double, double) {}
void TForlob::CheckReservesikring(float) {}
