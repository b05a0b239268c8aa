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
// x^y as exp(y ln x) in extended precision (much faster than powl).
long double PowerL(long double x, long double y);
// 10^y
long double Pow10L(long double y);

// Intensity and survival of one set at the ages x0, x0 + 1, ... in turn; the
// power of the age term is carried from age to age.
class TMakehamRaekke {
public:
    TMakehamRaekke(const TMakeham& m, long double x0);
    long double Intensitet() const { return A_ + bqx_; }
    long double Overlevelse() const;  // throws std::domain_error when C = 0
    void Naeste() {
        bqx_ *= q_;
        x_ += 1.0L;
    }

private:
    long double A_, bqx_, q_, bq1_, lnq_, x_;
};

// Weight of the second curve of the modified death laws at age x.
long double MervikVaegt(long double x);
