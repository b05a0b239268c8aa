#pragma once
// A fresh case with the spouse-table cache cleared, for the spouse and children's tests.

#include <gtest/gtest.h>

#include <memory>

#include "engine/Egtefelle.h"
#include "engine/EngineCase.h"

class SpouseChildrenCase : public ::testing::Test {
public:
    std::unique_ptr<EngineCase> c;
    std::unique_ptr<TGrundformKontekst> ctx;
    TYdelse row{};

    // A man of age x0 on basis 1 in collective mode 0 at the given interest.
    void Begynd(int x0, double rente) {
        ResetEgtefelleTabel();
        c = EngineCase::Standard();
        c->Kunde.Lbr1 = 1;
        G().Kol = 0;
        Blok().Alder = x0;
        Blok().Rente = rente;
        ctx = c->Kontekst(1);
    }
    void TearDown() override { ResetEgtefelleTabel(); }
    TKommutation& Blok() { return c->Kommutation[1]; }
    TGrundlag& G() { return c->Selskab.Grundlag[1]; }
    const TYdelse& Raekke(int nr, int evt, int sudl) {
        row.Koncnr = nr;
        row.Evt = evt;
        row.Sudl = sudl;
        return row;
    }
};
