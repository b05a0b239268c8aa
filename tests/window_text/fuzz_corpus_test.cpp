#include <gtest/gtest.h>

#include "support/FuzzKorpus.h"
#include "window/text/FuzzSatsFil.h"

namespace {

TEST(FuzzCorpus, SatsFilerKeepTheirInvariants) { AfspilKorpus("window_text", {{"satsfil", FuzzSatsFil, 5}}); }

}  // namespace
