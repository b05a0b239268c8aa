#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "exchange/Batch.h"
#include "exchange/KundeFil.h"
#include "exchange/TestRecords.h"
#include "platform/Kommandolinje.h"

namespace {

namespace fs = std::filesystem;

const fs::path& Examples() {
    static const fs::path examples = fs::path(ZANTU_TEST_DATA) / ".." / ".." / "examples";
    return examples;
}

// examples/Default.ku2 is what a first start of the window puts in its data folder: the example
// case standard.ku2 with the start date of standard.txt and "Start af Excel" ticked (so the text
// exports work on first use), saved by the program. The built-in start date (next month) makes
// the default insured too old for a new policy. With ZANTU_WRITE_EXAMPLES=1 in the environment
// this test writes it anew.
TEST(Examples, FirstStartCaseIsTheStandardCaseFromItsDataFilesDate) {
    testrec::ResetGlobals();
    LoadKundeFil((Examples() / "standard.ku2").string(), KundeFilMode0);
    ASSERT_EQ(Kunde.Navn.str(), "navn1");
    Kunde.Begynd = TDato{1, 12, 2007};  // code 5 of standard.txt
    Kunde.StartExcel = 1;
    const char* write = std::getenv("ZANTU_WRITE_EXAMPLES");
    const fs::path example = Examples() / "Default.ku2";
    const fs::path target = write && std::string(write) == "1" ? example : fs::current_path() / "Default.ku2";
    std::string error;
    ASSERT_TRUE(GemKundeFil(target.string(), GlobaleKundeRecords(), error)) << error;
    EXPECT_TRUE(testrec::ReadFile(target) == testrec::ReadFile(example));
}

// The tick changes no result: the example data file run on the first-start case gives the
// example's pinned result file byte for byte.
TEST(Examples, FirstStartCaseCalculatesTheExamplesResult) {
    testrec::ResetGlobals();
    fs::copy_file(Examples() / "Default.ku2", "Default.ku2", fs::copy_options::overwrite_existing);
    std::ifstream ind(Examples() / "standard.txt", std::ios::binary);
    std::string data((std::istreambuf_iterator<char>(ind)), {});
    ASSERT_EQ(data.rfind("examples/standard.ku2\r\n", 0), 0u);
    std::ofstream("default.txt", std::ios::binary) << "Default.ku2" << data.substr(data.find('\r'));
    SetProgramArgs({"zantu", "default.txt"});
    EXPECT_EQ(RunBatch(), 0);
    SetProgramArgs({"zantu"});
    EXPECT_EQ(+Kunde.StartExcel, 1);
    const auto expected = testrec::ReadFile(fs::path(ZANTU_TEST_DATA) / "exchange" / "standard.txt.ud");
    ASSERT_FALSE(expected.empty());
    EXPECT_TRUE(testrec::ReadFile("default.txt.ud") == expected);
}

}  // namespace
