// The monthly projection of one policy.
#include "calculation/Forlob.h"

// The month loop is being built; until it lands a pass ends after the engine.
void CalcPoliceForlob(TBeregning&) {}
