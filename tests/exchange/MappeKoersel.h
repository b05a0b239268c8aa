// A run without windows in a fresh folder of its own below the current one:
// the data file, the case files and the result file stay there.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Kommandolinje.h"

class MappeKoersel : public ::testing::Test {
protected:
    explicit MappeKoersel(const char* navn) : dir(std::filesystem::current_path() / navn) {}
    void SetUp() override {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        std::filesystem::current_path(dir);
    }
    void TearDown() override {
        std::filesystem::current_path(dir.parent_path());
        SetProgramArgs(std::vector<std::string>{"zantu"});
    }

    std::filesystem::path dir;
};
