// Every file of a checked-in fuzz corpus through its entry point, so that a
// regression found once by fuzzing stays caught in every build.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <span>
#include <string>
#include <vector>

struct FuzzKorpus {
    const char* navn;  // folder under <data>/<område>/corpus
    std::function<bool(std::span<const std::uint8_t>)> indgang;
    std::size_t mindst;  // the folder holds at least this many files
};

inline void AfspilKorpus(const std::string& omraade, const std::vector<FuzzKorpus>& mapper) {
    namespace fs = std::filesystem;
    for (const FuzzKorpus& m : mapper) {
        SCOPED_TRACE(m.navn);
        std::vector<fs::path> filer;
        for (const auto& e : fs::directory_iterator(fs::path(ZANTU_TEST_DATA) / omraade / "corpus" / m.navn))
            if (e.is_regular_file()) filer.push_back(e.path());
        std::sort(filer.begin(), filer.end());
        EXPECT_GE(filer.size(), m.mindst);
        for (const fs::path& p : filer) {
            std::ifstream f(p, std::ios::binary);
            const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(f), {}};
            EXPECT_TRUE(m.indgang(bytes)) << p.filename();
        }
    }
}
