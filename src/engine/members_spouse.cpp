// Collective spouse's pension members and the members derived from them.
#include <array>

#include "engine/Egtefelle.h"
#include "engine/members.h"

namespace {
using L = TMedlem::L;

// The spouse's value columns E1, E2 as number `nr` needs them.
void EgtefelleKolonner(TGrundformKontekst& g, std::uint8_t c, std::int32_t nr) {
    KolonnerSom(g, c, nr, CalcEgtefelleYdelse);
}

// k0 = k1 = E1, k2 = E2 for ages lo..hi.
void Kolonner(const TMedlem& m, long long lo, long long hi) {
    for (long long a = lo; a <= hi; ++a) m.Lig(a, m.E1(a), m.E2(a));
}
// The spouse's pension itself, ages x0 - 1 .. til (810, 814, 815, 816).
void Egtefellepension(TGrundformKontekst& g, std::uint8_t c, long long til, TMedlemRutine self) {
    CalcEgtefelleYdelse(g, g.Ydelser[c]);
    const TMedlem m(g, c);
    Kolonner(m, m.x0 - 1, til);
    AfslutMedlem(g, c, self);
}
}  // namespace

void CalcGrundform801(TGrundformKontekst& g, std::uint8_t c) {
    EgtefelleKolonner(g, c, 814);
    const TMedlem m(g, c);
    for (long long a = m.x0 - 1; a <= m.n; ++a) m.Tre(a, m.E1(m.n) * m.Q(m.Da(m.n), m.Da(a)), 0.0L, 0.0L);
    Kolonner(m, m.n, 105);
    AfslutMedlem(g, c, CalcGrundform801);
}

void CalcGrundform802(TGrundformKontekst& g, std::uint8_t c) {
    EgtefelleKolonner(g, c, 814);
    const TMedlem m(g, c);
    for (long long a = m.x0 - 1; a <= m.n; ++a)
        m.Tre(a, m.E1(a) - m.E1(m.n) * m.Q(m.Da(m.n), m.Da(a)), m.E1(a), m.E2(a));
    for (long long a = m.n; a <= 105; ++a) m.Alle(a, 0.0L);
    AfslutMedlem(g, c, CalcGrundform802);
}

void CalcGrundform810(TGrundformKontekst& g, std::uint8_t c) { Egtefellepension(g, c, 105, CalcGrundform810); }

void CalcGrundform814(TGrundformKontekst& g, std::uint8_t c) { Egtefellepension(g, c, 105, CalcGrundform814); }

void CalcGrundform815(TGrundformKontekst& g, std::uint8_t c) { Egtefellepension(g, c, 99, CalcGrundform815); }

void CalcGrundform816(TGrundformKontekst& g, std::uint8_t c) { Egtefellepension(g, c, 99, CalcGrundform816); }

void CalcGrundform820(TGrundformKontekst& g, std::uint8_t c) {
    CalcEgtefelleYdelse(g, g.Ydelser[c]);
    const TMedlem m(g, c);
    Kolonner(m, m.x0 - 1, m.n);
    for (long long a = m.n; a <= 105; ++a) m.Saet(a, Vaerdi, m.E1(a));
    AfslutMedlem(g, c, CalcGrundform820);
}

void CalcGrundform830(TGrundformKontekst& g, std::uint8_t c) {
    CalcEgtefelleYdelse(g, g.Ydelser[c]);
    const TMedlem m(g, c);
    for (long long a = m.x0 - 1; a <= m.n; ++a) m.Tre(a, m.E1(a), m.E2(a), 0.0L);
    for (long long a = m.n; a <= 105; ++a) m.Saet(a, Vaerdi, m.E1(a));
    AfslutMedlem(g, c, CalcGrundform830);
}

// 810 less 815.
void CalcGrundform812(TGrundformKontekst& g, std::uint8_t c) {
    EgtefelleKolonner(g, c, 815);
    const TMedlem m(g, c);
    std::array<float, KolonneSidste + 1> t0{}, t2{};
    for (long long a = m.x0 - 1; a <= 105; ++a) {
        t0.at(static_cast<std::size_t>(a)) = static_cast<float>(m.E1(a));
        t2.at(static_cast<std::size_t>(a)) = static_cast<float>(m.E2(a));
    }
    EgtefelleKolonner(g, c, 810);
    for (long long a = m.x0 - 1; a <= 105; ++a) {
        const L s0 = t0.at(static_cast<std::size_t>(a));
        m.Tre(a, m.E1(a) - s0, m.E1(a) - s0, m.E2(a) - t2.at(static_cast<std::size_t>(a)));
    }
    AfslutMedlem(g, c, CalcGrundform812);
}

void CalcGrundform817_824(TGrundformKontekst& g, std::uint8_t c) {
    LaanMedlem(g, c, 816, CalcGrundform816);
    AfslutMedlem(g, c, CalcGrundform817_824);
}

void CalcGrundform818(TGrundformKontekst& g, std::uint8_t c) {
    LaanMedlem(g, c, 816, CalcGrundform816);
    const TMedlem m(g, c);
    for (long long a = m.x0 - 1; a <= m.n; ++a) {
        const L f = m.Q(m.Da(m.n), m.Da(a));
        for (int art = Vaerdi; art <= VaerdiDod; ++art) m.Saet(a, art, m.Hent(a, art) * f);
    }
    AfslutMedlem(g, c, CalcGrundform818);
}

void CalcGrundform819(TGrundformKontekst& g, std::uint8_t c) {
    LaanMedlem(g, c, 816, CalcGrundform816);
    const TMedlem m(g, c);
    for (long long a = m.x0 - 1; a <= m.n; ++a)
        m.Saet(a, Vaerdi, m.Hent(a, Vaerdi) - m.Hent(m.n, Vaerdi) * m.Q(m.Da(m.n), m.Da(a)));
    AfslutMedlem(g, c, CalcGrundform819);
}

// 816 valued with a fixed 10-year parameter, cut at the row's own Evt. The
// table is read at every age, so once past age e the value changed there is
// the one used.
void CalcGrundform821(TGrundformKontekst& g, std::uint8_t c) {
    TYdelse& y = g.Ydelser[c];
    const long long e = y.Evt;
    {
        TRaekkeFelter felter(y);
        felter.BevarEvt();
        y.Koncnr = 816;
        y.Evt = 10;
        CalcGrundform816(g, c);
    }
    const TMedlem m(g, c);
    auto G0 = [&](long long a) -> L { return m.Hent(a, Vaerdi); };
    for (long long a = m.x0 - 1; a <= m.n; ++a) {
        m.Saet(a, VaerdiInvalid, G0(a) - G0(e) * m.Q(m.D(e), m.D(a)));
        const L v = G0(a) - G0(e) * m.Q(m.D(e), m.D(a)) -
                    (G0(m.n) - G0(e) * m.Q(m.D(e), m.D(m.n))) * m.Q(m.Da(m.n), m.Da(a));
        m.Saet(a, Vaerdi, v);
    }
    AfslutMedlem(g, c, CalcGrundform821);
}

// Spouse's pension of 814 to age 65, cut at the end age in Evt (with a
// fractional year from the expiry month); the row keeps Evt as its end age.
// The table is read at every age after the changes made at the ages before.
void CalcGrundform823(TGrundformKontekst& g, std::uint8_t c) {
    TYdelse& y = g.Ydelser[c];
    const long long e = y.Evt;
    const TBrokAar b = BrokSlutAar(g, c, e);
    {
        TRaekkeFelter felter(y);
        felter.BevarSudl();
        y.Koncnr = 814;
        y.Sudl = 65;
        CalcGrundform814(g, c);
    }
    y.Sudl = static_cast<std::int32_t>(e);
    const TMedlem m(g, c);
    auto G = [&](long long a, int art) -> L { return m.Hent(a, art); };
    const long long e1 = b.slut;
    for (long long a = m.x0 - 1; a <= e; ++a) {
        if (b.f == 0.0L) {
            m.Lig(a, G(a, Vaerdi) - G(e, Vaerdi) * m.Q(m.D(e), m.D(a)), G(a, VaerdiDod));
        } else {
            const L v = b.f * (G(a, Vaerdi) - G(e1 + 1, Vaerdi) * m.Q(m.D(e1 + 1), m.D(a))) +
                        (1.0L - b.f) * (G(a, Vaerdi) - G(e1, Vaerdi) * m.Q(m.D(e1), m.D(a)));
            m.Lig(a, v, b.f * G(a + 1, VaerdiDod) + (1.0L - b.f) * G(a, VaerdiDod));
        }
    }
    AfslutMedlem(g, c, CalcGrundform823);
}
