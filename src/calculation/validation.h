#pragma once
// Validation of the case copies: the first step of every pass.
#include "calculation/Beregning.h"

// Checks the copies of Kunde and the rows, writes one message line per problem
// from line 1 on and leaves their number in FejlAntal; prepares the copies (sex
// codes, salary-related sums, shadow marks, number of bases) and the role slots.
void CheckPoliceInput(TBeregning& b);
