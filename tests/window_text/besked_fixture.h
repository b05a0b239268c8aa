// The window's text tests catch messages as the window's dialog sink would
// show them, with the window's separators and its visible mode.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "format/Format.h"
#include "records/DecU.h"

class BeskedTest : public ::testing::Test {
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
    }
    void TearDown() override {
        SetDialogSink(nullptr);
        VisningsMode = 0;
        Prognose.FejlAntal = 0;
    }

    std::vector<Besked> beskeder;
};
