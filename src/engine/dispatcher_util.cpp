/*
 * Checked extended-precision division: a zero divisor or non-finite quotient throws, while the
 * variant for survivor columns returns 0 on a zero divisor.
 */
#include <cmath>

#include "engine/Grundform.h"

long double Divide(long double a, long double b) {
    if (b == 0.0L) throw std::domain_error("division med nul");
    const long double q = a / b;
    if (!std::isfinite(q)) {
        if (std::isnan(q)) throw std::domain_error("ugyldig division");
        throw std::overflow_error("overløb i division");
    }
    return q;
}

long double DivideOverlevende(long double a, long double b) { return b == 0.0L ? 0.0L : Divide(a, b); }
