#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "exchange/Batch.h"
#include "exchange/KundeFil.h"
#include "platform/Kommandolinje.h"
#include "exchange/TestRecords.h"

namespace {

namespace fs = std::filesystem;

// examples/standard.ku2 is the default case as the program saves it. With
// ZANTU_WRITE_EXAMPLES=1 in the environment this test writes it anew.
TEST(Examples, StandardCaseIsTheDefaultCaseAsSaved) {
    testrec::ResetGlobals();
    const fs::path example = fs::path(ZANTU_TEST_DATA) / ".." / ".." / "examples" / "standard.ku2";
    const char* write = std::getenv("ZANTU_WRITE_EXAMPLES");
    const fs::path target = write && std::string(write) == "1" ? example : fs::current_path() / "standard.ku2";
    std::string error;
    ASSERT_TRUE(GemKundeFil(target.string(), GlobaleKundeRecords(), error)) << error;
    EXPECT_TRUE(testrec::ReadFile(target) == testrec::ReadFile(example));
}

// The example data file run without windows gives its result file byte for byte: the whole road of one
// calculation (case file, codes, tariffing, projection, regulation, result file) pinned at once.
TEST(Examples, StandardRunGivesItsResultFile) {
    testrec::ResetGlobals();
    const fs::path examples = fs::path(ZANTU_TEST_DATA) / ".." / ".." / "examples";
    fs::create_directories("examples");
    fs::copy_file(examples / "standard.ku2", "examples/standard.ku2", fs::copy_options::overwrite_existing);
    fs::copy_file(examples / "standard.txt", "standard.txt", fs::copy_options::overwrite_existing);
    SetProgramArgs({"zantu", "standard.txt"});
    EXPECT_EQ(RunBatch(), 0);
    SetProgramArgs({"zantu"});
    const auto expected = testrec::ReadFile(fs::path(ZANTU_TEST_DATA) / "exchange" / "standard.txt.ud");
    ASSERT_FALSE(expected.empty());
    EXPECT_TRUE(testrec::ReadFile("standard.txt.ud") == expected);
}

}  // namespace
