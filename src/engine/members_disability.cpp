// Disability members: lump sums and annuities on disability.
#include "engine/members.h"

namespace {
using L = TMedlem::L;

// MxInv of the block: the Gregory integral of DxAktiv times the disability
// intensity; stays in the block until the next 315 or 365 row.
void ByggMxInv(TKommutation& K) {
    TKolonne w;
    for (int a = 1; a <= 125; ++a) w[a] = K.DxAktiv[a] * K.MyInv[a];
    IntegrateGregory110(w, K.MxInv);
}

// Disability annuity to the end age e, payable while the premium runs to n.
void Formler419(const TMedlem& m) {
    for (long long a = m.x0; a <= m.e; ++a) {
        if (m.e <= m.n) {
            m.Saet(a, VaerdiInvalid, m.Q(m.N(a) - m.N(m.n), m.D(a)));
            const L rest = m.Na(a) - m.Na(m.e) + m.Q((m.N(m.e) - m.N(m.n)) * m.Da(m.e), m.D(m.e));
            m.Saet(a, Vaerdi, m.Hent(a, VaerdiInvalid) - m.Q(rest, m.Da(a)));
        }
        m.Saet(a, VaerdiDod, 0.0L);
    }
}
}  // namespace

void CalcGrundform315(TGrundformKontekst& g, std::uint8_t c) {
    const TMedlem m(g, c);
    ByggMxInv(m.K);
    for (long long a = m.x0; a <= m.n; ++a) m.Tre(a, m.Q(m.MI(a) - m.MI(m.n), m.Da(a)), 1.0L, 0.0L);
    AfslutMedlem(g, c, CalcGrundform315);
}

void CalcGrundform365(TGrundformKontekst& g, std::uint8_t c) {
    const TMedlem m(g, c);
    ByggMxInv(m.K);
    for (long long a = m.x0; a <= m.n; ++a)
        m.Tre(a, m.Q((m.MI(a) - m.MI(m.n)) * m.A(m.e), m.Da(a)), m.A(m.e), 0.0L);
    AfslutMedlem(g, c, CalcGrundform365);
}

void CalcGrundform414(TGrundformKontekst& g, std::uint8_t c) {
    const TMedlem m(g, c);
    for (long long a = m.x0; a <= m.n; ++a) {
        const L v = (m.N(a) * m.Pa(a) - m.Na(a)) - (m.N(m.n) * m.Pa(m.n) - m.Na(m.n));
        m.Tre(a, m.Q(v, m.Da(a)), m.Q(m.N(a), m.D(a)), 0.0L);
    }
    for (long long a = m.n + 1; a <= 105; ++a) m.Saet(a, VaerdiInvalid, m.Q(m.N(a), m.D(a)));
    AfslutMedlem(g, c, CalcGrundform414);
}

void CalcGrundform415(TGrundformKontekst& g, std::uint8_t c) {
    const TMedlem m(g, c);
    for (long long a = m.x0; a <= m.n; ++a) {
        m.Saet(a, VaerdiInvalid, m.Q(m.N(a) - m.N(m.n), m.D(a)));
        m.Saet(a, Vaerdi, m.Hent(a, VaerdiInvalid) - m.Q(m.Na(a) - m.Na(m.n), m.Da(a)));
        m.Saet(a, VaerdiDod, 0.0L);
    }
    AfslutMedlem(g, c, CalcGrundform415);
}

void CalcGrundform419(TGrundformKontekst& g, std::uint8_t c) {
    Formler419(TMedlem(g, c));
    AfslutMedlem(g, c, CalcGrundform419);
}

void CalcGrundform429(TGrundformKontekst& g, std::uint8_t c) {
    const TMedlem m(g, c);
    Formler419(m);
    // the loading itself scales, not 1 + loading (the dispatcher adds its own)
    const L f = g.Kunde.Faktor429;
    for (long long a = m.x0; a <= m.e; ++a) {
        m.Saet(a, Vaerdi, m.Hent(a, Vaerdi) * f);
        m.Saet(a, VaerdiInvalid, m.Hent(a, VaerdiInvalid) * f);
    }
    AfslutMedlem(g, c, CalcGrundform429);
}
