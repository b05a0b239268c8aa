// Shared by the basis-page tests: the default case on the heap, messages
// caught as the window's dialog sink would show them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "calculation/driver_sag.h"
#include "format/Format.h"
#include "window/text/KundeForm.h"
#include "window/text/Lister.h"

class SideTest : public ::testing::Test {
protected:
    struct Besked {
        std::string Tekst;
        int Type;
    };
    void SetUp() override {
        SetSystemSeparators({'.', ','});
        VisningsMode = 1;
        SetDialogSink([this](const std::string& t, int type) { beskeder.push_back({t, type}); });
        Prognose.FejlAntal = 0;
        sag = Sag::Standard();
        for (const TComboListe& l : ComboLister()) form.Valg[l.Navn] = l.Valgt;
    }
    void TearDown() override {
        SetDialogSink(nullptr);
        VisningsMode = 0;
        Prognose.FejlAntal = 0;
    }
    std::string Beskeder() const {
        std::string s;
        for (const Besked& b : beskeder) s += std::to_string(b.Type) + ":" + b.Tekst + "|";
        return s;
    }

    std::unique_ptr<Sag> sag;
    TKundeForm form;
    std::vector<Besked> beskeder;
};
