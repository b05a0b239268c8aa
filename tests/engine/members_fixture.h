#pragma once
// Runs single members on row 1 of a case of its own and keeps what they wrote.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <tuple>

#include "EngineCase.h"
#include "engine/Egtefelle.h"
#include "engine/members.h"

// Row fields a member reads.
struct Raekke {
    int koncnr;
    int sudl = 65;
    int evt = 10;
    int pudl = 65;
    int udlobManed = 0;
    auto Noegle() const { return std::tie(koncnr, sudl, evt, pudl, udlobManed); }
    bool operator<(const Raekke& o) const { return Noegle() < o.Noegle(); }
};

// Factors of row 1, basis 1, after one member ran on a cleared table.
struct Faktorer {
    std::array<float, 111 * 4> v{};
    int art = -1;
    TYdelse raekkeEfter{};
    float operator()(int a, int k) const { return v.at(static_cast<std::size_t>(a * 4 + k)); }
};

class MemberRunner {
public:
    std::unique_ptr<EngineCase> c = EngineCase::Standard();

    // A built default block; spouse's tables computed from the basis (no file).
    void Byg() {
        ResetEgtefelleTabel();
        c->Selskab.Grundlag[1].Kol = 3;
        c->Byg(1);
        cache_.clear();
    }
    TKommutation& K() { return c->Kommutation[1]; }

    Faktorer Koer(const Raekke& r) { return Koer(r, FindMedlem(r.koncnr)->Rutine); }

    // Runs `rutine` on a row set up as r.
    Faktorer Koer(const Raekke& r, TMedlemRutine rutine) {
        TYdelse& y = c->Ydelser[1];
        y = TYdelse{};
        y.Koncnr = r.koncnr;
        y.Sudl = r.sudl;
        y.Evt = r.evt;
        y.Pudl = r.pudl;
        y.UdlobManed = r.udlobManed;
        y.Art = 99;
        c->Kunde.AntalYdelser = 1;
        c->Faktor.Clear();
        auto ctx = c->Kontekst(1);
        ctx->Raekke = 1;
        rutine(*ctx, 1);
        Faktorer f;
        for (int a = 1; a <= 110; ++a)
            for (int k = 0; k < 4; ++k) f.v.at(static_cast<std::size_t>(a * 4 + k)) = c->Faktor(1, a, k, 1);
        f.art = y.Art == 99 ? -1 : y.Art;
        f.raekkeEfter = y;
        return f;
    }

    const Faktorer& Cached(const Raekke& r) {
        auto it = cache_.find(r);
        if (it == cache_.end()) it = cache_.emplace(r, Koer(r)).first;
        return it->second;
    }

private:
    std::map<Raekke, Faktorer> cache_;
};
