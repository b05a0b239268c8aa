/*
 * Integrates age columns numerically and supplies the annuity-certain and the built-in Makeham
 * constants. The three integrators share one downward running sum and differ in their age range
 * and in whether the upper end is corrected. Terms above 60 of the annuity depend on V and Delta,
 * which must be set before such a term is read.
 */
#include "engine/Kommutation.h"

#include <cmath>

const std::array<double, 6> GregoryKoef = {
    41393.0 / 60480.0, 23719.0 / 60480.0, 11371.0 / 30240.0,
    7381.0 / 30240.0,  5449.0 / 60480.0,  863.0 / 60480.0,
};

namespace {

// Lower-end correction at age a; needs f up to a + 5.
long double LowerCorrection(const TKolonne& f, int a) {
    // The signed coefficients add up to -1/2, so for a constant f this takes off half the first
    // value, as the trapezoidal rule does.
    const auto& c = GregoryKoef;
    return -static_cast<long double>(c[0]) * f[a] + static_cast<long double>(c[1]) * f[a + 1] -
           static_cast<long double>(c[2]) * f[a + 2] + static_cast<long double>(c[3]) * f[a + 3] -
           static_cast<long double>(c[4]) * f[a + 4] + static_cast<long double>(c[5]) * f[a + 5];
}

// Running sum from the top age down, kept in a Double.
void SumDown(const TKolonne& f, TKolonne& result, int top, int bottom, long double upper) {
    // One pass serves all ages, since each age adds a single term to the sum of those above it.
    double sum = 0.0;
    for (int a = top; a >= bottom; --a) {
        sum += f[a];
        result[a] = static_cast<double>(static_cast<long double>(sum) + LowerCorrection(f, a) - upper);
    }
}

}  // namespace

void IntegrateGregory110(const TKolonne& f, TKolonne& result) {
    SumDown(f, result, 119, 10, 0.0L);
}

void IntegrateGregory119(const TKolonne& f, TKolonne& result) {
    // The correction at 120 reads f up to 125, so the integrand must be filled that far.
    SumDown(f, result, 119, 1, LowerCorrection(f, 120));
}

void IntegrateGregoryFrom(const TKolonne& f, TKolonne& result, std::uint8_t b) {
    // The result column is left as it was, so a caller needing zeros must clear it first. With f =
    // 1 and b = 60, age 50 gives 10 - 0.5 + 0.5 = 10. A b above 135 throws, as b + 5 leaves the
    // column.
    if (b <= 10) return;
    SumDown(f, result, b - 1, 10, LowerCorrection(f, b));
}

double Power(double x, double y) {
    // Needs x above 0: a negative x gives NaN, and so does 0 to the power 0.
    return static_cast<double>(std::exp(static_cast<long double>(y) * std::log(static_cast<long double>(x))));
}

double TAnnuitetSikker::Beregn(long long n, double v, double delta) {
    // The limit of the formula as the interest goes to zero, where it would itself be 0/0.
    if (v == 1.0) return static_cast<double>(n);
    if (delta == 0.0) throw std::domain_error("annuitet uden rente");
    const long double vn = std::exp(static_cast<long double>(n) * std::log(static_cast<long double>(v)));
    // At 5 % interest and n = 10, v^n is 0.6139 and delta 0.04879, which gives 7.913.
    return static_cast<double>((1.0L - vn) / static_cast<long double>(delta));
}

double TAnnuitetSikker::operator[](long long n) const {
    if (n < 0) throw std::out_of_range("negativ annuitetsperiode");
    if (n <= Gemt) return Vaerdi[static_cast<size_t>(n)];
    return Beregn(n, V, Delta);
}

void TAnnuitetSikker::set(long long n, double x) {
    if (n < 0 || n > Gemt) throw std::out_of_range("annuitetsperiode");
    Vaerdi[static_cast<size_t>(n)] = x;
}

namespace {

// [sex][table 1..9]: A, B of death, A, B of disability; C is 0.038 resp. 0.06.
constexpr double G82Data[2][9][4] = {
    {
        {0.0005, 5.88, 0.0004, 4.54},
        {0.0025, 5.956, 0.0012, 4.84103},
        {0.003, 6.032, 0.0018, 4.93794},
        {0.004, 6.108, 0.0028, 5.01712},
        {0.006, 6.184, 0.0046, 5.08407},
        {0.01, 6.26, 0.008, 5.14206},
        {0.018, 6.336, 0.0146, 5.19321},
        {0.034, 6.412, 0.0276, 5.23897},
        {0.0005, 5.88, 0.0004, 4.54},
    },
    {
        {0.0005, 5.728, 0.0006, 4.71609},
        {0.0025, 5.804, 0.00148, 4.97136},
        {0.003, 5.88, 0.00212, 5.05851},
        {0.004, 5.956, 0.00316, 5.13106},
        {0.006, 6.032, 0.005, 5.19321},
        {0.01, 6.108, 0.00844, 5.24757},
        {0.018, 6.184, 0.01508, 5.29587},
        {0.034, 6.26, 0.02812, 5.33934},
        {0.0005, 5.728, 0.0006, 4.71609},
    },
};

// Joins the four table values with the fixed C of each set. Table 9 holds the same values as table
// 1, for both sexes.
struct G82Rows {
    TG82Raekke Row[2][9];
    G82Rows() {
        for (int s = 0; s < 2; ++s)
            for (int t = 0; t < 9; ++t) {
                const auto& d = G82Data[s][t];
                Row[s][t] = {{d[0], d[1], 0.038}, {d[2], d[3], 0.06}};
            }
    }
};

constexpr double DodTillaegData[8] = {0, 0.002, 0.0025, 0.0035, 0.0055, 0.0095, 0.0175, 0.0235};

}  // namespace

const TG82Raekke& G82Tabel(int kon, int tabel) {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const G82Rows rows;
    if (kon < 1 || kon > 2 || tabel < 1 || tabel > 9)
        throw std::out_of_range("G82-tabel " + std::to_string(kon) + "/" + std::to_string(tabel));
    return rows.Row[kon - 1][tabel - 1];
}

double DodTillaeg(int tabel) {
    if (tabel < 1 || tabel > 8) throw std::out_of_range("dødstillæg for tabel " + std::to_string(tabel));
    return DodTillaegData[tabel - 1];
}
