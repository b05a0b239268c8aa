/*
 * Replays the window_text corpus through three fuzz entry points, each paired with a name and a
 * number, as ordinary gtest cases.
 */
#include <gtest/gtest.h>

#include "support/FuzzKorpus.h"
#include "window/text/FuzzForm.h"
#include "window/text/FuzzSatsFil.h"

namespace {

TEST(FuzzCorpus, SatsFilerKeepTheirInvariants) { AfspilKorpus("window_text", {{"satsfil", FuzzSatsFil, 5}}); }

TEST(FuzzCorpus, FormAndOpenedCasesKeepTheirInvariants) {
    AfspilKorpus("window_text", {{"form", FuzzForm, 6}, {"kundevindue", FuzzKundeVindue, 4}});
}

}  // namespace
