#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "exchange/Fuzz.h"
#include "exchange/TestRecords.h"

namespace {

namespace fs = std::filesystem;

// Every file of the checked-in corpus through its fuzz entry point, so that a
// regression found once by fuzzing stays caught in every build.
TEST(FuzzCorpus, EveryFileKeepsItsInvariants) {
    struct Folder {
        const char* name;
        std::function<bool(std::span<const std::uint8_t>)> entry;
        std::size_t atLeast;
    };
    const std::vector<Folder> folders = {
        {"decompress", FuzzDecompress, 7},
        {"kundefil", FuzzKundeFil, 8},
        {"datafil", FuzzDataFil, 8},
    };
    testrec::ResetGlobals();
    for (const Folder& f : folders) {
        SCOPED_TRACE(f.name);
        std::vector<fs::path> files;
        for (const auto& e : fs::directory_iterator(fs::path(ZANTU_TEST_DATA) / "exchange" / "corpus" / f.name))
            if (e.is_regular_file()) files.push_back(e.path());
        std::sort(files.begin(), files.end());
        EXPECT_GE(files.size(), f.atLeast);
        for (const fs::path& p : files) {
            const auto bytes = testrec::ReadFile(p);
            EXPECT_TRUE(f.entry(bytes)) << p.filename();
        }
    }
}

}  // namespace
