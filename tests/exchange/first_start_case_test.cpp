#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "exchange/KundeFil.h"
#include "exchange/TestRecords.h"

namespace {

namespace fs = std::filesystem;

// examples/Default.ku2 is what a first start of the window puts in its data folder: the example
// case standard.ku2 with the start date of standard.txt, saved by the program. The built-in
// start date (next month) makes the default insured too old for a new policy. With
// ZANTU_WRITE_EXAMPLES=1 in the environment this test writes it anew.
TEST(Examples, FirstStartCaseIsTheStandardCaseFromItsDataFilesDate) {
    testrec::ResetGlobals();
    const fs::path examples = fs::path(ZANTU_TEST_DATA) / ".." / ".." / "examples";
    LoadKundeFil((examples / "standard.ku2").string(), KundeFilMode0);
    ASSERT_EQ(Kunde.Navn.str(), "navn1");
    Kunde.Begynd = TDato{1, 12, 2007};  // code 5 of standard.txt
    const char* write = std::getenv("ZANTU_WRITE_EXAMPLES");
    const fs::path example = examples / "Default.ku2";
    const fs::path target = write && std::string(write) == "1" ? example : fs::current_path() / "Default.ku2";
    std::string error;
    ASSERT_TRUE(GemKundeFil(target.string(), GlobaleKundeRecords(), error)) << error;
    EXPECT_TRUE(testrec::ReadFile(target) == testrec::ReadFile(example));
}

}  // namespace
