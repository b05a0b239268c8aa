#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "exchange/KundeFil.h"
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

}  // namespace
