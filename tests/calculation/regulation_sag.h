#pragma once
// A projection context put together by hand for the regulation, single-payment,
// reserve-conversion and expiry steps: rows with given benefits, premiums and
// factors of the month, without running the engine.
#include <memory>

#include "calculation/Forlob.h"
#include "calculation/driver_sag.h"

struct RegSag {
    std::unique_ptr<Sag> s = std::make_unique<Sag>();
    std::unique_ptr<TBeregning> b;
    std::unique_ptr<TForlob> f;
    std::unique_ptr<TPrognoseAar> fop = std::make_unique<TPrognoseAar>();

    // n rows on nGrl bases; one payment a year, age 45, May 2010.
    explicit RegSag(int n, int nGrl = 1) {
        s->k.AntalYdelser = n;
        s->k.AntalGrundlag = nGrl;
        s->k.PrmRate = 1;
        s->k.Begynd = TDato{1, 1, 2009};
        b = s->Kontekst();
        b->FopAarRef = fop.get();
        f = std::make_unique<TForlob>(*b);
        f->Periode = 1;
        f->Dato = TDato{1, 5, 2010};
        b->Kommutation[1].Alder = 45;
        b->Kommutation[1].Slutalder = 65;
        for (int k = 1; k <= 8; ++k) f->AarSats(k).Kapitalmaximum = 1.0e9f;
        for (int c = 1; c <= n; ++c) {
            b->Ydelser[c].Skattekode = 1;
            b->Ydelser[c].Grundlag = 1;
            b->Ydelser[c].Sudl = 65;
            b->Ydelser[c].Pudl = 65;
        }
    }

    TKunde& K() { return b->Kunde; }
    TYdelse& Y(int c) { return b->Ydelser[c]; }
    TArbRaekke& W(int c) { return f->W(c); }

    // Row c: concession number, tax category, kind, benefit and premium; its
    // value and premium factor on basis k (the premium rate is v / pf).
    void Raekke(int c, int koncnr, int skat, int art, float sum, float prm, double v, double pf, int k = 1) {
        TYdelse& y = Y(c);
        y.Koncnr = koncnr;
        y.Skattekode = static_cast<std::uint8_t>(skat);
        y.Art = static_cast<std::uint8_t>(art);
        y.Sum = sum;
        y.Prm = prm;
        W(c)[ya::Sum] = sum;
        W(c)[ya::Prm] = prm;
        f->FaktorVaerdi(c, Vaerdi, k) = v;
        f->FaktorVaerdi(c, PrmFaktor, k) = pf;
    }
    // The policy's premium per payment: the rows' premiums.
    void Premie() {
        float p = 0;
        for (int c = 1; c <= RowCount(K()); ++c) p += W(c)[ya::Prm];
        K().Premie = p;
    }
};
