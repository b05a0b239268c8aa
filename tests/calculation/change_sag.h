#pragma once
// A pending policy change for the tests: the first year record of a real
// calculation, marked as the window's change command marks it.
#include <memory>

#include "calculation/projection_sag.h"

// Takes the first year record of the calculation just made as the pending change.
inline void TagEndring(Sag& s) {
    TPrognoseAar e = s.p.Aar[1];
    e.Dag = EndringMaerke;
    const int n = RowCount(s.k);
    e.AlderDage = n;
    for (int c = 1; c <= n; ++c) {
        e.Ydelse[c].set(ya::StkOmk, static_cast<float>(s.y[c].Koncnr));
        e.Ydelse[c].set(ya::PrmOmk, static_cast<float>(s.y[c].Sudl));
    }
    s.endring = e;
}

// One calculation with the pending change in year slot 65, cleared after it.
inline void BeregnEndring(Sag& s) {
    s.p.Aar[65] = s.endring;
    Beregn(s);
    s.p.Aar[65].Dag = 0;
}

// The default case with a transferred reserve of 100 000 (so the rows hold
// reserves at the calculation date), calculated, and its first year taken as
// the pending change. The transferred reserve is then cleared, as it was
// spent; the case is otherwise as entered.
inline std::unique_ptr<Sag> SagMedEndring(TDato begynd = {1, 12, 2007}, int antalGrundlag = 1) {
    auto s = Sag::Standard();
    s->k.OverfortRes = 100000.0f;
    s->k.Begynd = begynd;
    s->k.AntalGrundlag = antalGrundlag;
    Beregn(*s);
    TagEndring(*s);
    s->k.OverfortRes = -1.0f;
    return s;
}

// Every row's benefit as it stands after the first calculation and its premium
// open, with the total premium to be found.
inline void PremieAaben(Sag& s) {
    for (int c = 1; c <= RowCount(s.k); ++c) {
        s.y[c].Sum = s.endring.Ydelse[c].Sum;
        s.y[c].Prm = -1.0f;
    }
    s.k.Premie = -1.0f;
}

// Value and premium factor of row c on basis k at the calculation date.
struct VF {
    double V, F;
};
inline VF FaktorerVed(const Sag& s, int c, int k) {
    auto kopi = std::make_unique<Sag>(s);
    Tarifering t(*kopi);
    return {t.f->FaktorVaerdi(c, Vaerdi, k), t.f->FaktorVaerdi(c, PrmFaktor, k)};
}
