// A result view for tests: what the calculation asked of the window, in order.
#pragma once

#include <string>
#include <vector>

#include "calculation/Beregning.h"

struct OptagetVisning : TBeregningsVisning {
    std::vector<std::string> kald;  // "grids", "current", "stale"
    int foraeldet = 0;              // the "stale" calls
    void FillResultGrids() override { kald.push_back("grids"); }
    void MarkResultsCurrent() override { kald.push_back("current"); }
    void MarkResultsStale() override {
        kald.push_back("stale");
        ++foraeldet;
    }
};
