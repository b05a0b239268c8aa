/*
 * Replays the stored exchange corpus through six fuzz functions in a single test.
 */
#include <gtest/gtest.h>

#include "exchange/Fuzz.h"
#include "exchange/TestRecords.h"
#include "support/FuzzKorpus.h"

namespace {

TEST(FuzzCorpus, EveryFileKeepsItsInvariants) {
    testrec::ResetGlobals();
    AfspilKorpus("exchange", {
                                 {"decompress", FuzzDecompress, 7},
                                 {"kundefil", FuzzKundeFil, 8},
                                 {"datafil", FuzzDataFil, 8},
                                 {"masse", FuzzMasse, 6},
                                 {"gridpaste", FuzzGridPaste, 4},
                                 {"interval", FuzzInterval, 9},
                             });
    // The replay can leave changed global records behind, so later tests get fresh ones.
    testrec::ResetGlobals();
}

}  // namespace
