#pragma once
// Cases for the projection tests: a whole calculation, or the steps up to the
// tariffing with the projection context kept for inspection.
#include <memory>

#include "calculation/Forlob.h"
#include "calculation/ages.h"
#include "calculation/driver_sag.h"
#include "calculation/validation.h"

// One calculation of the case without a window.
inline void Beregn(Sag& s) {
    s.p.FejlAntal = 0;
    RunBeregning(0, s.y, s.s, s.p, s.h, s.k);
}

// The steps of a pass up to the tariffing, with the context and the projection
// kept so that a test can read the factors the tariffing used.
struct Tarifering {
    std::unique_ptr<TBeregning> b;
    std::unique_ptr<TForlob> f;

    // stkOmkRate: the piece cost per payment that the start phase would set.
    explicit Tarifering(Sag& s, float stkOmkRate = 0.0f) : b(s.Kontekst()) {
        s.p.FejlAntal = 0;
        CheckPoliceInput(*b);
        CalcAlder(*b);
        CheckAlderInput(*b);
        CalcGrundformerTrin(*b);
        f = std::make_unique<TForlob>(*b);
        f->Dato = b->Kunde.Begynd;
        f->LoadAarSats(f->Dato.year, f->Alder());
        f->Periode = FindGrundlagForDato(f->Dato, *b);
        f->StartFaktorer();
        f->StkOmkRate = stkOmkRate;
        f->CalcTarif();
    }
};

// A case of one cover with no costs of any kind, on the default bases.
inline std::unique_ptr<Sag> EnDaekningUdenOmkostninger(int koncnr) {
    auto s = Sag::Standard();
    TKunde& k = s->k;
    k.Fodt1 = {1, 1, 1967};
    k.Begynd = {1, 1, 2008};
    k.AntalYdelser = 1;
    k.Premie = -1.0f;
    k.Indskud = -1.0f;
    k.Ressikring = 0;
    k.Regulering = 0;
    k.PrmFritag = 0;
    s->s.TegnOmk = 0.0f;
    s->s.IndsOmk = 0.0f;
    for (int i = 2; i <= 15; ++i) s->y[i] = TYdelse{};
    s->y[1].Koncnr = koncnr;
    s->y[1].Sum = 100000.0f;
    s->y[1].Prm = -1.0f;
    s->y[1].Evt = 10;
    for (int g = 1; g <= 8; ++g)
        for (int aar = 1991; aar <= 2090; ++aar) {
            TSats& r = s->s.Grundlag[g].Satser[aar];
            r.PrmFradrag = 0.0;
            r.IndsFradrag = r.StkPrm = r.StkInds = r.RateOmk = r.MdlOmk = 0.0f;
            r.PristalInflation = r.PristalPremie = 0.0f;
        }
    return s;
}
