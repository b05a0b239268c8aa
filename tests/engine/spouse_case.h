#pragma once
// A fresh case with the spouse-table cache cleared, for the spouse and children's tests.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/Egtefelle.h"
#include "engine/EngineCase.h"

// Each test works in a folder of its own, so that the spouse table files it
// writes never meet those of a test running beside it.
class SpouseChildrenCase : public ::testing::Test {
public:
    std::filesystem::path hjem, mappe;
    std::unique_ptr<EngineCase> c;

    SpouseChildrenCase() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        hjem = std::filesystem::current_path();
        mappe = hjem / ("spouse_" + std::string(info->test_suite_name()) + "_" + info->name() + "_" +
                        std::to_string(::getpid()));
        std::filesystem::create_directories(mappe);
        std::filesystem::current_path(mappe);
    }
    ~SpouseChildrenCase() override {
        std::filesystem::current_path(hjem);
        std::error_code ec;
        std::filesystem::remove_all(mappe, ec);
    }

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
