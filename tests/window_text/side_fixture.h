// Shared by the basis-page tests: the default case on the heap, messages
// caught as the window's dialog sink would show them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "besked_fixture.h"
#include "calculation/driver_sag.h"
#include "format/Format.h"
#include "window/text/KundeForm.h"
#include "window/text/Lister.h"

class SideTest : public BeskedTest {
protected:
    void SetUp() override {
        BeskedTest::SetUp();
        sag = Sag::Standard();
        for (const TComboListe& l : ComboLister()) form.Valg[l.Navn] = l.Valgt;
    }
    std::string Beskeder() const {
        std::string s;
        for (const Besked& b : beskeder) s += std::to_string(b.Type) + ":" + b.Tekst + "|";
        return s;
    }

    std::unique_ptr<Sag> sag;
    TKundeForm form;
};
