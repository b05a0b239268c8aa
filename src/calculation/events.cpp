// Events of the policy's life.
#include "calculation/Forlob.h"

// The events arrive later: until then the pointer only moves on.
void TForlob::ApplyNextHendelse() { ++HendelseNr; }
void TForlob::SetOmkostningFaktor() {}
