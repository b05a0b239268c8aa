// Two-life members: joint-life sums and annuities, and annuities to the
// co-insured after the insured's death.
#include <array>

#include "engine/members.h"

namespace {
using L = TMedlem::L;

// Insured's death while the co-insured lives: the Gregory integral of Dxy times
// the insured's death intensity (530, 535); not kept after the member.
TKolonne DodsIntegralToLiv(const TKommutation& K) {
    TKolonne w, W;
    // The product weighs the insured's death at age a while both are alive, so W[a] / Dxy(a)
    // values a sum of 1 paid on that event.
    for (int a = 1; a <= 125; ++a) w[a] = K.Dxy[a] * K.MyDod[a];
    IntegrateGregory110(w, W);
    return W;
}
}  // namespace

void CalcGrundform510(TGrundformKontekst& g, std::uint8_t c) {
    const TMedlem m(g, c);
    for (long long a = m.x0; a <= m.n; ++a) m.Lig(a, m.Q(m.Mxy(a), m.Dxy(a)), 1.0L);
    // Each member here ends by handing its own routine to AfslutMedlem, after its factors are set;
    // a member copied from another must change the name here too.
    AfslutMedlem(g, c, CalcGrundform510);
}

void CalcGrundform515(TGrundformKontekst& g, std::uint8_t c) {
    const TMedlem m(g, c);
    // Taking off Mxy(n) ends the cover at n: at a = n the difference, and so the factor, is 0.
    for (long long a = m.x0; a <= m.n; ++a) m.Lig(a, m.Q(m.Mxy(a) - m.Mxy(m.n), m.Dxy(a)), 1.0L);
    AfslutMedlem(g, c, CalcGrundform515);
}

void CalcGrundform525(TGrundformKontekst& g, std::uint8_t c) {
    const TMedlem m(g, c);
    // The numerator stays at Dxy(n), so the factor reaches 1 at a = n, when the sum falls due.
    for (long long a = m.x0; a <= m.n; ++a) m.Lig(a, m.Q(m.Dxy(m.n), m.Dxy(a)), 0.0L);
    AfslutMedlem(g, c, CalcGrundform525);
}

void CalcGrundform530(TGrundformKontekst& g, std::uint8_t c) {
    const TMedlem m(g, c);
    const TKolonne W = DodsIntegralToLiv(m.K);
    for (long long a = m.x0; a <= m.n; ++a) m.Lig(a, m.Q(W[a], m.Dxy(a)), 1.0L);
    AfslutMedlem(g, c, CalcGrundform530);
}

void CalcGrundform535(TGrundformKontekst& g, std::uint8_t c) {
    const TMedlem m(g, c);
    const TKolonne W = DodsIntegralToLiv(m.K);
    // W[a] is widened first so that the subtraction runs in long double; what is left is the
    // integral from a to n.
    for (long long a = m.x0; a <= m.n; ++a) m.Lig(a, m.Q(static_cast<L>(W[a]) - W[m.n], m.Dxy(a)), 1.0L);
    AfslutMedlem(g, c, CalcGrundform535);
}

void CalcGrundform610(TGrundformKontekst& g, std::uint8_t c) {
    const TMedlem m(g, c);
    // The annuity has no end age, so the ages run to 105 instead of n.
    for (long long a = m.x0; a <= 105; ++a) m.ToLiv(a, m.Q(m.Ny(a), m.Dy(a)), m.Q(m.Nxy(a), m.Dxy(a)));
    AfslutMedlem(g, c, CalcGrundform610);
}

void CalcGrundform612(TGrundformKontekst& g, std::uint8_t c) {
    const TMedlem m(g, c);
    for (long long a = m.x0; a <= m.n; ++a) {
        // Value at n of the annuity if both still live then. Discounted with Dxy(n) / Dxy(a) and
        // added to the joint part, it removes deaths after n from the cover. At a = n the joint
        // part becomes Nxy/Dxy + slut = Ny/Dy, which equals the co-insured's own annuity.
        const L slut = m.Q(m.Ny(m.n), m.Dy(m.n)) - m.Q(m.Nxy(m.n), m.Dxy(m.n));
        m.ToLiv(a, m.Q(m.Ny(a), m.Dy(a)), m.Q(m.Nxy(a), m.Dxy(a)) + m.Q(slut * m.Dxy(m.n), m.Dxy(a)));
    }
    AfslutMedlem(g, c, CalcGrundform612);
}

void CalcGrundform615(TGrundformKontekst& g, std::uint8_t c) {
    const TMedlem m(g, c);
    for (long long a = m.x0; a <= m.n; ++a)
        m.ToLiv(a, m.Q(m.Ny(a) - m.Ny(m.n), m.Dy(a)), m.Q(m.Nxy(a) - m.Nxy(m.n), m.Dxy(a)));
    AfslutMedlem(g, c, CalcGrundform615);
}

void CalcGrundform617(TGrundformKontekst& g, std::uint8_t c) {
    const TMedlem m(g, c);
    for (long long a = m.x0; a <= m.n; ++a) {
        // As in 612, but payments stop at e, which is an age here; in 620, 635 and 666 e is a
        // number of years added to n.
        const L slut = m.Q(m.Ny(m.n) - m.Ny(m.e), m.Dy(m.n)) - m.Q(m.Nxy(m.n) - m.Nxy(m.e), m.Dxy(m.n));
        m.ToLiv(a, m.Q(m.Ny(a) - m.Ny(m.e), m.Dy(a)),
                m.Q(m.Nxy(a) - m.Nxy(m.e), m.Dxy(a)) + m.Q(slut * m.Dxy(m.n), m.Dxy(a)));
    }
    AfslutMedlem(g, c, CalcGrundform617);
}

// Annuity to the co-insured from the insured's death; for deaths before n the
// co-insured is taken e years older, on two-life columns rebuilt for that.
void CalcGrundform620(TGrundformKontekst& g, std::uint8_t c) {
    const TMedlem m(g, c);
    const long long ne = m.n + m.e;
    for (long long a = m.n; a <= ne; ++a) m.ToLiv(a, m.Q(m.Ny(ne), m.Dy(a)), m.Q(m.Nxy(ne), m.Dxy(a)));
    for (long long a = ne; a <= 105; ++a) m.ToLiv(a, m.Q(m.Ny(a), m.Dy(a)), m.Q(m.Nxy(a), m.Dxy(a)));

    // These three are taken from the unshifted columns and must be filled before the rebuild below
    // replaces them. R1 * R2 is Ny(a + e) / Dy(a), the co-insured's annuity deferred e years.
    std::array<L, KolonneSidste + 1> R1{}, R2{}, R3{};
    for (long long a = m.x0; a <= m.n; ++a) {
        m.Saet(a, VaerdiDod, m.Q(m.Ny(a + m.e), m.Dy(a)));
        const auto i = static_cast<std::size_t>(a);
        R1.at(i) = m.Q(m.Dy(a + m.e), m.Dy(a));
        R2.at(i) = m.Q(m.Ny(a + m.e), m.Dy(a + m.e));
        R3.at(i) = -m.Q(m.Nxy(ne), m.Dxy(a));
    }

    const std::int32_t forskel = m.K.AlderForskel;
    // A smaller age difference makes the co-insured older: with a difference of 3 and e = 2 the
    // two-life columns are rebuilt for 1.
    m.K.AlderForskel = static_cast<std::int32_t>(forskel - m.e);
    BuildDodTavle(g);
    for (long long a = m.x0; a <= m.n; ++a) {
        const auto i = static_cast<std::size_t>(a);
        // Only Nxy and Dxy of the rebuilt columns enter here: the joint annuity up to n is taken
        // on the older co-insured and scaled by R1, while R3 deducts the joint annuity after n + e
        // on the original ages.
        const L v = (R2.at(i) - m.Q(m.Nxy(a) - m.Nxy(m.n), m.Dxy(a))) * R1.at(i) + R3.at(i);
        m.Saet(a, Vaerdi, v);
        m.Saet(a, VaerdiInvalid, m.Hent(a, Vaerdi));
    }
    // The block is shared by the rows of a basis and is built only at the first of them, so the
    // difference and the columns must be put back before the next row is valued.
    m.K.AlderForskel = forskel;
    BuildDodTavle(g);
    AfslutMedlem(g, c, CalcGrundform620);
}

void CalcGrundform630(TGrundformKontekst& g, std::uint8_t c) {
    const TMedlem m(g, c);
    for (long long a = m.x0; a <= m.n; ++a) m.ToLiv(a, m.Q(m.Ny(m.n), m.Dy(a)), m.Q(m.Nxy(m.n), m.Dxy(a)));
    // Age n is set by both loops, with the same quotients each time.
    for (long long a = m.n; a <= 105; ++a) m.ToLiv(a, m.Q(m.Ny(a), m.Dy(a)), m.Q(m.Nxy(a), m.Dxy(a)));
    AfslutMedlem(g, c, CalcGrundform630);
}

void CalcGrundform635(TGrundformKontekst& g, std::uint8_t c) {
    const TMedlem m(g, c);
    const long long ne = m.n + m.e;
    for (long long a = m.x0; a <= m.n; ++a)
        m.ToLiv(a, m.Q(m.Ny(m.n) - m.Ny(ne), m.Dy(a)), m.Q(m.Nxy(m.n) - m.Nxy(ne), m.Dxy(a)));
    AfslutMedlem(g, c, CalcGrundform635);
}

void CalcGrundform645(TGrundformKontekst& g, std::uint8_t c) {
    const TMedlem m(g, c);
    for (long long a = m.x0; a <= m.n; ++a) m.ToLiv(a, m.A(m.n - a), m.Q(m.Nxy(a) - m.Nxy(m.n), m.Dxy(a)));
    AfslutMedlem(g, c, CalcGrundform645);
}

void CalcGrundform655(TGrundformKontekst& g, std::uint8_t c) {
    const TMedlem m(g, c);
    for (long long a = m.x0; a <= m.n; ++a) {
        const L x = m.Q(m.N(a) - m.N(m.n), m.D(a));
        const L y = m.Q(m.Ny(a) - m.Ny(m.n), m.Dy(a));
        const L xy = m.Q(m.Nxy(a) - m.Nxy(m.n), m.Dxy(a));
        const L sikker = m.A(m.n - a);
        // x + y - xy is the annuity while at least one of the two lives, so the first value covers
        // the time from the last death to n. With sikker 10, x 8, y 9 and xy 7.5 it is 0.5, and
        // the last argument is 20 - 8 - 9 = 3.
        m.Lig(a, xy + sikker - y - x, 2.0L * sikker - x - y);
    }
    AfslutMedlem(g, c, CalcGrundform655);
}

void CalcGrundform660(TGrundformKontekst& g, std::uint8_t c) {
    const TMedlem m(g, c);
    for (long long a = m.x0; a <= m.n; ++a) m.Lig(a, m.Q(m.Nxy(a), m.Dxy(a)), 0.0L);
    AfslutMedlem(g, c, CalcGrundform660);
}

void CalcGrundform661(TGrundformKontekst& g, std::uint8_t c) {
    const TMedlem m(g, c);
    for (long long a = m.x0; a <= m.n; ++a) m.Lig(a, m.Q(m.Nxy(m.n), m.Dxy(a)), 0.0L);
    AfslutMedlem(g, c, CalcGrundform661);
}

void CalcGrundform665(TGrundformKontekst& g, std::uint8_t c) {
    const TMedlem m(g, c);
    for (long long a = m.x0; a <= m.n; ++a) m.Lig(a, m.Q(m.Nxy(a) - m.Nxy(m.n), m.Dxy(a)), 0.0L);
    AfslutMedlem(g, c, CalcGrundform665);
}

void CalcGrundform666(TGrundformKontekst& g, std::uint8_t c) {
    const TMedlem m(g, c);
    const long long ne = m.n + m.e;
    // Payments start at n and run for e years while both live, hence the difference between the
    // columns at n and n + e.
    for (long long a = m.x0; a <= m.n; ++a) m.Lig(a, m.Q(m.Nxy(m.n) - m.Nxy(ne), m.Dxy(a)), 0.0L);
    AfslutMedlem(g, c, CalcGrundform666);
}
