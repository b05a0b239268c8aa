#pragma once
// Cases for the event tests: a projection context built by hand around the
// default case, and events appended to a case's list.
#include <memory>

#include "calculation/events.h"
#include "calculation/projection_sag.h"

inline void TilfoejHendelse(Sag& s, int type, TPakketDato dato, float v1 = 0.0f, float v3 = 0.0f) {
    const int n = ++s.h.Antal;
    THendelse& e = s.h.Hendelse[n];
    e = THendelse{};
    e.Type = static_cast<std::uint8_t>(type);
    e.Dato = dato;
    e.Vaerdi[1] = v1;
    e.Vaerdi[3] = v3;
}

// A projection in a month of 2010 with n rows on one basis and nothing else
// set: the tests fill the work rows they need.
struct HaandKontekst {
    std::unique_ptr<Sag> s = Sag::Standard();
    std::unique_ptr<TBeregning> b;
    std::unique_ptr<TForlob> f;

    explicit HaandKontekst(int n, int grundlag = 1) {
        s->k.AntalYdelser = n;
        s->k.AntalGrundlag = grundlag;
        b = s->Kontekst();
        f = std::make_unique<TForlob>(*b);
        f->Dato = {1, 6, 2010};
        b->Kommutation[1].Alder = 43;
        b->Kommutation[1].AlderMaaneder = 8;
        for (int c = 1; c <= 15; ++c) {
            b->Ydelser[c] = TYdelse{};
            b->Ydelser[c].Grundlag = 1;
        }
    }
    TArbRaekke& W(int c) { return f->W(c); }
    TYdelse& Y(int c) { return b->Ydelser[c]; }
};
