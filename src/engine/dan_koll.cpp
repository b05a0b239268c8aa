#include "engine/dan_koll.h"

#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/Grundform.h"
#include "engine/Intensitet.h"

namespace {

constexpr int MaxAlder = 120;   // insured and spouse ages 1..120
constexpr int Gitter = 240;     // half years 1..240
constexpr int Vindue = 62;      // spouse ages within 62 years of the insured's

// The five Single matrices of the model, stored by insured age a (rows) and spouse
// age j (columns), both 1..120: indexed [j][a].
struct Matrix {
    std::vector<float> v = std::vector<float>((MaxAlder + 1) * (MaxAlder + 1), 0.0f);
    float& operator()(int j, int a) { return v[static_cast<std::size_t>(a * (MaxAlder + 1) + j)]; }
    float operator()(int j, int a) const { return v[static_cast<std::size_t>(a * (MaxAlder + 1) + j)]; }
};

struct Model {
    int X = 0;
    std::array<double, Gitter + 1> M1{}, M2{};
    std::array<double, MaxAlder + 1> E1{}, R{}, L{}, Sigma{}, Mu{}, S{};
    Matrix K, G, W, A, T;
};

// A[j][a] from the new-marriage matrix W: the trapezoid sum along the diagonal of
// constant age difference d = j - a, times R(a)·S(j). The running sum over b runs
// in ascending order exactly as the direct sum from b0 to a would.
void Accumulate(Model& m) {
    const int X = m.X;
    for (int d = -Vindue; d <= Vindue; ++d) {
        const int b0 = (1 - d >= X) ? 1 - d : X + 1;
        long double sum = 0.0L;
        for (int a = X; a <= MaxAlder; ++a) {
            const int j = a + d;
            if (j < 1) continue;
            if (j > MaxAlder) break;
            if (a < b0) {
                // Nothing married yet on this diagonal; never read downstream.
                m.A(j, a) = 0.0f;
                continue;
            }
            sum += m.W(j, a);
            const long double trapez = sum - 0.5L * (static_cast<long double>(m.W(b0 + d, b0)) + m.W(j, a));
            m.A(j, a) = static_cast<float>(static_cast<long double>(m.R[a]) * m.S[j] * trapez);
        }
    }
}

// W of the next generation from A: the marriages ended so far, C(a), start new ones.
void NextGeneration(Model& m) {
    const int X = m.X;
    long double cum = 0.0L;
    for (int a = X + 1; a <= MaxAlder; ++a) {
        long double q = 0.0L;
        for (int j = 1; j <= MaxAlder; ++j) q += static_cast<long double>(m.A(j, a)) * m.K(j, a);
        cum += q;
        const long double C = cum - 0.5L * q;
        for (int j = 1; j <= MaxAlder; ++j) m.W(j, a) = static_cast<float>(m.G(j, a) * C);
    }
}

void AddToT(Model& m) {
    for (int a = m.X; a <= MaxAlder; ++a)
        for (int j = 1; j <= MaxAlder; ++j)
            m.T(j, a) = static_cast<float>(static_cast<long double>(m.T(j, a)) + m.A(j, a));
}

}  // namespace

void CalcKollTabel(const TKunde& Kunde, int Basis, const TSelskab& Selskab, TEgtefelleMatrix& Tabel) {
    const int s = Kunde.Lbr1;
    if (s < 1 || s > 2) throw std::out_of_range("koen " + std::to_string(s));
    const TGrundlag& g = Selskab.Grundlag[Basis];
    const auto kol = [&](int r) { return static_cast<long double>(g.KolGr[s][r]); };
    const long double g1 = kol(1), g2 = kol(2), g3 = kol(3), X0 = kol(4), s1 = kol(5), s2 = kol(6), l1 = kol(7),
                      l2 = kol(8), p1 = kol(9), p2 = kol(10), nf = kol(11);

    const long double Xr = std::nearbyint(X0 + 0.00001L);
    if (!(Xr >= 1 && Xr <= MaxAlder)) throw std::out_of_range("startalder for beregnet egtefelletabel");

    auto m = std::make_unique<Model>();
    const int X = static_cast<int>(Xr);
    m->X = X;

    // Spouse mortality: the death set of the opposite sex.
    const int sp = 3 - s;
    const TMakeham dod{static_cast<double>(g.Makeham[0][1][sp]), static_cast<double>(g.Makeham[1][1][sp]) - 10.0,
                       static_cast<double>(g.Makeham[2][1][sp])};
    for (int j = 1; j <= MaxAlder; ++j) {
        m->Mu[j] = static_cast<double>(MakehamIntensitet(dod, j));
        m->S[j] = static_cast<double>(MakehamOverlevelse(dod, j));
        if (m->S[j] == 0.0) throw std::domain_error("ægtefællens overlevelse er 0");
    }

    // Marriage intensity M1 and the intensity M2 of a marriage ending otherwise.
    m->M1[2 * X] = 0.0;
    m->M2[2 * X] = static_cast<double>(s1);
    for (int h = 2 * X + 1; h <= Gitter; ++h) {
        const long double tau = h / 2.0L;
        const double e1 = static_cast<double>(-Divide((tau - g2) * (tau - g2), g3 * (tau - X)));
        const double e2 = static_cast<double>(-Divide((tau - X) * (tau - X), s2));
        m->M1[h] = static_cast<double>(g1 * std::pow(10.0, e1));
        m->M2[h] = static_cast<double>(s1 * std::pow(10.0, e2));
    }
    for (int a = 1; a <= MaxAlder; ++a) m->L[a] = static_cast<double>(l1 * a + l2);

    long double I1 = 0.0L, I2 = 0.0L;
    for (int a = X; a <= MaxAlder; ++a) {
        if (a > X) {
            // Simpson over the half-year grid: the inner even points carry 2 = 1 + 1.
            I1 += m->M1[2 * a - 2] + 4.0L * m->M1[2 * a - 1] + m->M1[2 * a];
            I2 += m->M2[2 * a - 2] + 4.0L * m->M2[2 * a - 1] + m->M2[2 * a];
        }
        const long double e1 = std::exp(-I1 / 6), r = std::exp(-I2 / 6);
        m->E1[a] = static_cast<double>(e1);
        m->R[a] = static_cast<double>(r);
        const long double sigma = a * (p1 - Divide(1.0L, a - p2));
        m->Sigma[a] = static_cast<double>(sigma);

        // The matrices are Singles: their entries are evaluated in Double once the
        // divisors are known to be non-zero.
        const double E1a = m->E1[a], Ra = m->R[a], Sa = m->Sigma[a], La = m->L[a];
        if (E1a == 0.0 || Ra == 0.0 || Sa == 0.0) throw std::domain_error("division med nul i ægtefælletabel");
        const double M2a = m->M2[2 * a];
        for (int j = 1; j <= MaxAlder; ++j) m->K(j, a) = static_cast<float>((M2a + m->Mu[j]) / E1a);

        const double dens = static_cast<double>(Divide(E1a * m->M1[2 * a] * nf, Ra * Sa));
        for (int j = 1; j <= MaxAlder; ++j) {
            const double z = (j - La) / Sa;
            m->G(j, a) = static_cast<float>(dens * std::exp(-0.5 * z * z) / m->S[j]);
        }
    }

    // Three generations of marriages.
    m->W = m->G;
    Accumulate(*m);
    m->T = m->A;
    for (int gen = 2; gen <= 3; ++gen) {
        NextGeneration(*m);
        Accumulate(*m);
        AddToT(*m);
    }

    for (int a = X + 1; a <= MaxAlder; ++a) {
        long double P = 0.0L;
        for (int j = 1; j <= MaxAlder; ++j) P += m->T(j, a);
        Tabel.set(1, a, static_cast<float>(P));
        if (P > 0)
            for (int j = 1; j <= MaxAlder; ++j) Tabel.set(a, j, static_cast<float>(m->T(j, a) / P));
    }
}
