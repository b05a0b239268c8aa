#pragma once
// A case of its own (records, blocks, factor table) for the engine tests.

#include <memory>

#include "engine/Grundform.h"
#include "records/DecU.h"

struct EngineCase {
    TKunde Kunde{};
    TYdelser Ydelser{};
    TPrognoseAar Endring{};
    TSelskab Selskab{};
    TPrognose Prognose{};
    TKommutationer Kommutation{};
    TFaktorTabel Faktor{};

    // The default case with the head fields the age derivation would set:
    // 41 years 2 months at 1.12.2007, end age 65, co-insured 7 years younger at expiry.
    static std::unique_ptr<EngineCase> Standard() {
        auto c = std::make_unique<EngineCase>();
        ResetKunde(c->Kunde, c->Ydelser, c->Endring, c->Selskab);
        c->Kunde.AntalGrundlag = 1;
        for (int k = 1; k <= 8; ++k) {
            TKommutation& K = c->Kommutation[k];
            K.Alder = 41;
            K.AlderMaaneder = 2;
            K.Slutalder = 65;
            K.AlderForskel = 7;
            K.MdrMellemRater = 1;
        }
        return c;
    }

    std::unique_ptr<TGrundformKontekst> Kontekst(int k = 1) {
        auto ctx = std::make_unique<TGrundformKontekst>(Kommutation, Faktor, Kunde, Ydelser, Prognose, Selskab);
        ctx->k = k;
        ctx->RenteK = Selskab.Grundlag[k].Rente;
        return ctx;
    }

    // Builds block k as the dispatcher does.
    TKommutation& Byg(int k = 1) {
        Kommutation[k].Gyldig = 0;
        BuildGrundlagTabel(*Kontekst(k), Kunde.NulKupon);
        return Kommutation[k];
    }
};
