// Single-life members: sums at death and on survival, dated capitals, life and
// temporary annuities, annuities certain and instalments from death.
#include <algorithm>

#include "engine/members.h"

namespace {
using L = TMedlem::L;
}  // namespace

// Splits an end age into whole years and a fraction when the row has an expiry month. With slut 65
// and Udlob.month 6, month 9 gives f = 3/12 and keeps slut at 65, an end at 65.25; month 3 gives f
// = 9/12 and slut 64, an end at 64.75. Month 0 means no fraction: slut is returned as given, and f
// and ekstra keep their defaults.
TBrokAar BrokSlutAar(const TGrundformKontekst& g, std::uint8_t c, long long slut) {
    TBrokAar b;
    b.slut = slut;
    const long long m = g.Ydelser[c].UdlobManed;
    const long long u = g.Kunde.Udlob.month;
    if (m != 0) {
        b.ekstra = 1;
        b.f = (u < m ? static_cast<L>(m - u) : static_cast<L>(m + 12 - u)) / 12.0L;
        if (m < u) b.slut = slut - 1;
    }
    return b;
}

void CalcGrundform11(TGrundformKontekst& g, std::uint8_t c) {
    const TMedlem m(g, c);
    // The inner loop runs on through PrmFaktor, so a premium factor already in the table is zeroed
    // too, not just k0..k2.
    for (long long a = m.x0; a <= 107; ++a)
        for (int art = Vaerdi; art <= PrmFaktor; ++art) m.Saet(a, art, 0.0L);
    AfslutMedlem(g, c, CalcGrundform11);
}

void CalcGrundform110(TGrundformKontekst& g, std::uint8_t c) {
    const TMedlem m(g, c);
    for (long long a = m.x0; a <= 107; ++a) m.Lig(a, m.Q(m.M(a), m.D(a)), 1.0L);
    AfslutMedlem(g, c, CalcGrundform110);
}

void CalcGrundform115(TGrundformKontekst& g, std::uint8_t c) {
    const TMedlem m(g, c);
    for (long long a = m.x0; a <= m.n; ++a) m.Lig(a, m.Q(m.M(a) - m.M(m.n), m.D(a)), 1.0L);
    AfslutMedlem(g, c, CalcGrundform115);
}

void CalcGrundform116(TGrundformKontekst& g, std::uint8_t c) {
    const TMedlem m(g, c);
    const long long skift = std::min(m.e, 65LL);
    for (long long a = m.x0; a <= m.n; ++a) {
        // With m.e equal to m.n the difference starts from M(a) and shrinks with age. Otherwise it
        // is the fixed M(n) - M(e), and the age enters through D(a) alone.
        const L fra = m.e == m.n ? m.M(a) : m.M(m.n);
        m.Lig(a, m.Q(fra - m.M(m.e), m.D(a)), a < skift ? 0.0L : 1.0L);
    }
    AfslutMedlem(g, c, CalcGrundform116);
}

void CalcGrundform117(TGrundformKontekst& g, std::uint8_t c) {
    const TMedlem m(g, c);
    const long long f = m.e < 1 ? 99 : m.e;
    for (long long a = m.x0; a <= m.n; ++a) {
        L sum = 0.0L;
        // Adds one temporary cover for each end age j. With m.n = 60 and f = 10, age 40 sums j =
        // 50..60, eleven terms, and k2 is min(20, 11) = 11. At age 55 j runs 55..60, but the first
        // term has a zero difference, which leaves five, and k2 is 5. The floor of 1 matters at
        // m.n, where m.n - a is 0.
        for (long long j = std::max(m.n - f, a); j <= m.n; ++j) sum += m.Q(m.M(a) - m.M(j), m.D(a));
        m.Lig(a, sum, static_cast<L>(std::max(1LL, std::min(m.n - a, f + 1))));
    }
    AfslutMedlem(g, c, CalcGrundform117);
}

void CalcGrundform123_126(TGrundformKontekst& g, std::uint8_t c) {
    const TMedlem m(g, c);
    for (long long a = m.x0; a <= m.n; ++a) m.Tre(a, m.Q(m.Da(m.n), m.Da(a)), 0.0L, 0.0L);
    AfslutMedlem(g, c, CalcGrundform123_126);
}

void CalcGrundform125(TGrundformKontekst& g, std::uint8_t c) {
    const TMedlem m(g, c);
    for (long long a = m.x0; a <= m.n; ++a) m.Lig(a, m.Q(m.D(m.n), m.D(a)), 0.0L);
    AfslutMedlem(g, c, CalcGrundform125);
}

void CalcGrundform130(TGrundformKontekst& g, std::uint8_t c) {
    const TMedlem m(g, c);
    // Starts at the age of block 1, not at m.x0 as the neighbours do.
    for (long long a = g.Kommutation[1].Alder; a <= m.n; ++a) m.Alle(a, 1.0L);
    AfslutMedlem(g, c, CalcGrundform130);
}

void CalcGrundform135_137(TGrundformKontekst& g, std::uint8_t c) {
    const TMedlem m(g, c);
    for (long long a = m.x0; a <= m.n; ++a) m.Alle(a, m.V(m.n - a));
    AfslutMedlem(g, c, CalcGrundform135_137);
}

void CalcGrundform160(TGrundformKontekst& g, std::uint8_t c) {
    const TMedlem m(g, c);
    for (long long a = m.x0; a <= m.n; ++a) m.Lig(a, m.Q(m.A(m.e) * m.M(a), m.D(a)), m.A(m.e));
    // Takes over at m.n and replaces the k0 just written there. With m.n = 60 and m.e = 10 it runs
    // from A(10) at age 60 to A(1) at 69; k1 and k2 are left alone.
    for (long long a = m.n; a <= m.n + m.e - 1; ++a) m.Saet(a, Vaerdi, m.A(m.n + m.e - a));
    AfslutMedlem(g, c, CalcGrundform160);
}

void CalcGrundform161_165(TGrundformKontekst& g, std::uint8_t c) {
    const TMedlem m(g, c);
    for (long long a = m.x0; a <= m.n; ++a) m.Lig(a, m.Q((m.M(a) - m.M(m.n)) * m.A(m.e), m.D(a)), m.A(m.e));
    AfslutMedlem(g, c, CalcGrundform161_165);
}

void CalcGrundform175(TGrundformKontekst& g, std::uint8_t c) {
    const TMedlem m(g, c);
    if (m.x0 <= m.n) {
        L C;
        // The year passed is the one in which m.n is reached: x0 = 50 and n = 60 give the start
        // year plus 10. C is the same for each age, so it is found once, before the loop.
        if (g.Kunde.NulKupon == 1)
            C = CalcNulKuponAnnuity(g, static_cast<int>(m.e), static_cast<int>(g.Kunde.Begynd.year + m.n - m.x0)) *
                m.D(m.n);
        else
            C = m.D(m.n) * m.A(m.e);
        for (long long a = m.x0; a <= m.n; ++a) m.Lig(a, m.Q(C, m.D(a)), 0.0L);
    }
    // the instalments still to come are certain
    for (long long a = m.n + 1; a <= m.n + m.e - 1; ++a) m.Alle(a, m.A(m.n + m.e - a));
    AfslutMedlem(g, c, CalcGrundform175);
}

void CalcGrundform185_187(TGrundformKontekst& g, std::uint8_t c) {
    const TMedlem m(g, c);
    for (long long a = m.x0; a <= m.n; ++a) m.Alle(a, m.V(m.n - a) * m.A(m.e));
    // Age m.n is written twice, and the A(e) of this loop is what stays. The last age, m.n + m.e -
    // 1, gets A(1).
    for (long long a = m.n; a <= m.n + m.e - 1; ++a) m.Alle(a, m.A(m.n + m.e - a));
    AfslutMedlem(g, c, CalcGrundform185_187);
}

void CalcGrundform195(TGrundformKontekst& g, std::uint8_t c) {
    const TMedlem m(g, c);
    for (long long a = m.x0; a <= m.n; ++a) m.Alle(a, m.A(m.n - a));
    AfslutMedlem(g, c, CalcGrundform195);
}

void CalcGrundform210(TGrundformKontekst& g, std::uint8_t c) {
    const TMedlem m(g, c);
    for (long long a = m.x0 - 1; a <= 105; ++a) m.Lig(a, m.Q(m.N(a), m.D(a)), 0.0L);
    AfslutMedlem(g, c, CalcGrundform210);
}

void CalcGrundform211(TGrundformKontekst& g, std::uint8_t c) {
    const TMedlem m(g, c);
    for (long long a = m.x0 - 1; a <= m.n; ++a) m.Lig(a, m.Q(m.N(m.n), m.D(a)), 0.0L);
    // Both loops write m.n with the same arguments, so the overlap changes nothing.
    for (long long a = m.n; a <= 105; ++a) m.Lig(a, m.Q(m.N(a), m.D(a)), 0.0L);
    AfslutMedlem(g, c, CalcGrundform211);
}

void CalcGrundform212(TGrundformKontekst& g, std::uint8_t c) {
    const TMedlem m(g, c);
    for (long long a = m.x0; a <= m.n; ++a)
        m.Tre(a, m.Q(m.Da(m.n) * m.N(m.n), m.D(m.n) * m.Da(a)), 0.0L, 0.0L);
    for (long long a = m.n + 1; a <= 105; ++a) m.Lig(a, m.Q(m.N(a), m.D(a)), 0.0L);
    AfslutMedlem(g, c, CalcGrundform212);
}

void CalcGrundform213(TGrundformKontekst& g, std::uint8_t c) {
    const TMedlem m(g, c);
    for (long long a = m.x0; a <= m.n; ++a)
        m.Tre(a, m.Q((m.N(m.n) - m.N(m.e)) * m.Da(m.n), m.Da(a) * m.D(m.n)), 0.0L, 0.0L);
    // Starts at m.n again to replace the zero that the loop above left in k1 there. m.e is an end
    // age here, not a number of years as in 216.
    for (long long a = m.n; a <= m.e; ++a) {
        m.Saet(a, Vaerdi, m.Q(m.N(a) - m.N(m.e), m.D(a)));
        m.Saet(a, VaerdiInvalid, m.Hent(a, Vaerdi));
    }
    AfslutMedlem(g, c, CalcGrundform213);
}

void CalcGrundform215(TGrundformKontekst& g, std::uint8_t c) {
    const TMedlem m(g, c);
    const TBrokAar b = BrokSlutAar(g, c, m.n);
    for (long long a = m.x0 - 1; a <= m.n + b.ekstra; ++a) {
        // f weights the cover that ends at slut + 1, and 1 - f the one that ends at slut. With f =
        // 0.25 a quarter of the value comes from the longer cover and three quarters from the
        // shorter.
        const L v = b.f != 0.0L ? b.f * m.Q(m.N(a) - m.N(b.slut + 1), m.D(a)) +
                                      (1.0L - b.f) * m.Q(m.N(a) - m.N(b.slut), m.D(a))
                                : m.Q(m.N(a) - m.N(m.n), m.D(a));
        m.Lig(a, v, 0.0L);
    }
    AfslutMedlem(g, c, CalcGrundform215);
}

void CalcGrundform216(TGrundformKontekst& g, std::uint8_t c) {
    const TMedlem m(g, c);
    const long long slut = m.n + m.e;
    for (long long a = m.x0 - 1; a <= m.n; ++a) m.Lig(a, m.Q(m.N(m.n) - m.N(slut), m.D(a)), 0.0L);
    for (long long a = m.n; a <= slut; ++a) m.Lig(a, m.Q(m.N(a) - m.N(slut), m.D(a)), 0.0L);
    AfslutMedlem(g, c, CalcGrundform216);
}

void CalcGrundform217(TGrundformKontekst& g, std::uint8_t c) {
    const TMedlem m(g, c);
    for (long long a = m.x0; a <= m.n; ++a) m.Lig(a, m.Q(m.Na(a) - m.Na(m.n), m.Da(a)), 0.0L);
    AfslutMedlem(g, c, CalcGrundform217);
}

void CalcGrundform225(TGrundformKontekst& g, std::uint8_t c) {
    const TMedlem m(g, c);
    for (long long a = m.x0; a <= m.n; ++a) {
        const L v = m.Q((m.M(a) - m.M(m.n) + m.D(m.n)) * m.A(m.e) - (m.N(m.n) - m.N(m.n + m.e)), m.D(a));
        m.Lig(a, v, m.A(std::min(m.e, m.n + m.e - a)));
    }
    AfslutMedlem(g, c, CalcGrundform225);
}

namespace {
// Instalments from death until the end age: 235 and 240.
void UdbetalingTilSlutalder(const TMedlem& m) {
    for (long long a = m.x0; a <= m.n; ++a) m.Lig(a, m.A(m.n - a) - m.Q(m.N(a) - m.N(m.n), m.D(a)), m.A(m.n - a));
}
}  // namespace

void CalcGrundform235(TGrundformKontekst& g, std::uint8_t c) {
    UdbetalingTilSlutalder(TMedlem(g, c));
    AfslutMedlem(g, c, CalcGrundform235);
}

void CalcGrundform240(TGrundformKontekst& g, std::uint8_t c) {
    UdbetalingTilSlutalder(TMedlem(g, c));
    AfslutMedlem(g, c, CalcGrundform240);
}

void CalcGrundform236(TGrundformKontekst& g, std::uint8_t c) {
    const TMedlem m(g, c);
    const long long slut = m.n + m.e;
    for (long long a = m.x0; a <= m.n; ++a) {
        // The first factor does not depend on a: it is the value at m.n, which the second one
        // carries back to age a. k2 stays 0 until m.n is passed.
        const L v = (m.A(m.e) - m.Q(m.N(m.n) - m.N(slut), m.D(m.n))) * m.Q(m.D(m.n), m.D(a));
        m.Lig(a, v, 0.0L);
    }
    for (long long a = m.n + 1; a <= slut; ++a)
        m.Lig(a, m.A(slut - a) - m.Q(m.N(a) - m.N(slut), m.D(a)), m.A(slut - a));
    // Past slut the cover is over, and the rows up to 105 are set to 0 so that no older value is
    // left in them.
    for (long long a = slut + 1; a <= 105; ++a) m.Alle(a, 0.0L);
    AfslutMedlem(g, c, CalcGrundform236);
}

void CalcGrundform250(TGrundformKontekst& g, std::uint8_t c) {
    const TMedlem m(g, c);
    for (long long a = m.x0; a <= m.n; ++a) {
        // Has to be written before k1, which is computed from it. h() therefore enters k1 twice,
        // but k0 and k2 once.
        m.Saet(a, Vaerdi, m.h() * (m.A(m.n - a) - m.Q(m.N(a) - m.N(m.n), m.D(a))));
        // the collective factor once more on the value kept on disability
        m.Saet(a, VaerdiInvalid, m.h() * m.Hent(a, Vaerdi));
        m.Saet(a, VaerdiDod, m.h() * m.A(m.n - a));
    }
    AfslutMedlem(g, c, CalcGrundform250);
}

void CalcGrundform265(TGrundformKontekst& g, std::uint8_t c) {
    const TMedlem m(g, c);
    for (long long a = m.x0; a <= m.n; ++a) {
        const long long u = m.n - a;
        // u years remain to m.n, so A(u + e) - A(u) spans the m.e years after it: with m.n = 60, a
        // = 50 and m.e = 5 it is A(15) - A(10).
        m.Lig(a, m.A(u + m.e) - m.A(u) - m.Q(m.N(m.n) - m.N(m.n + m.e), m.D(a)), m.V(u) * m.A(m.e));
    }
    AfslutMedlem(g, c, CalcGrundform265);
}

void CalcGrundform275(TGrundformKontekst& g, std::uint8_t c) {
    const TMedlem m(g, c);
    for (long long a = m.x0; a <= m.n; ++a) {
        const long long u = m.n - a;
        m.Saet(a, Vaerdi, (m.A(u) - m.Q(m.N(a) - m.N(m.n), m.D(a))) * m.V(m.e));
        m.Saet(a, VaerdiInvalid, m.Hent(a, Vaerdi));
        // k2 is written only while the argument u - e is positive: with m.n = 60 and m.e = 5, age
        // 54 (u = 6) is the last.
        if (m.e < u) m.Saet(a, VaerdiDod, m.V(m.e) * m.A(u - m.e));
    }
    AfslutMedlem(g, c, CalcGrundform275);
}

namespace {
L AndelGift(const TGrundformKontekst& g) { return g.Kunde.Lbr1 == 1 ? 0.2L : 0.45L; }
}  // namespace

void CalcGrundform715(TGrundformKontekst& g, std::uint8_t c) {
    const TMedlem m(g, c);
    const L q = AndelGift(g);
    for (long long a = m.x0; a <= m.n; ++a) m.Lig(a, q * m.Q(m.M(a) - m.M(m.n), m.D(a)), q);
    AfslutMedlem(g, c, CalcGrundform715);
}

void CalcGrundform717(TGrundformKontekst& g, std::uint8_t c) {
    const TMedlem m(g, c);
    const L q = AndelGift(g);
    for (long long a = m.x0; a <= m.n; ++a) {
        // At 60 both branches give the same k0, so the value does not jump there. What changes is
        // k2, which is 0 up to 60 and q from 61.
        if (a <= 60)
            m.Lig(a, q * m.Q(m.M(60) - m.M(m.n), m.D(a)), 0.0L);
        else
            m.Lig(a, q * m.Q(m.M(a) - m.M(m.n), m.D(a)), q);
    }
    AfslutMedlem(g, c, CalcGrundform717);
}

void CalcGrundform725(TGrundformKontekst& g, std::uint8_t c) {
    const TMedlem m(g, c);
    const L q = AndelGift(g);
    for (long long a = m.x0; a <= m.n; ++a) {
        // k1 is taken from this value, so k0 goes first. The share then counts twice in k1: with q
        // = 0.2 it carries 0.2 * 0.2 = 0.04.
        m.Saet(a, Vaerdi, q * m.Q(m.D(m.n), m.D(a)));
        // the share once more on the value kept on disability
        m.Saet(a, VaerdiInvalid, q * m.Hent(a, Vaerdi));
        m.Saet(a, VaerdiDod, 0.0L);
    }
    AfslutMedlem(g, c, CalcGrundform725);
}
