#pragma once
// Makeham parameter sets and the evaluation of their intensities and survival,
// shared by the commutation block and the spouse tables.

#include "engine/Kommutation.h"

// A parameter set with B already reduced by 10: intensity A + 10^(B + C·x).
struct TMakeham {
    double A = 0.0, B = 0.0, C = 0.0;
};

// A + 10^(B + C·x)
long double MakehamIntensitet(const TMakeham& m, long double x);
// Survival from age 1 to age x: exp(-A(x - 1) - (10^(B + Cx) - 10^(B + C)) / (C ln 10)).
// A set with C = 0 has no survival function here and throws std::domain_error.
long double MakehamOverlevelse(const TMakeham& m, long double x);
// Weight of the second curve of the modified death laws at age x.
long double MervikVaegt(long double x);
