// ctest starts one process per test, all in the same folder; each process works in a scratch folder
// of its own so tests that write files never race. A failed run's files are kept to look at.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

class EgenMappe {
public:
    EgenMappe() : dir_(std::filesystem::current_path() / ("run-" + std::to_string(::getpid()))) {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
        std::filesystem::create_directories(dir_, ec);
        std::filesystem::current_path(dir_, ec);
    }
    // Leaves the folder; removes it when the run passed.
    void Afslut(int rc) {
        std::error_code ec;
        std::filesystem::current_path(dir_.parent_path(), ec);
        if (rc == 0) std::filesystem::remove_all(dir_, ec);
    }

private:
    std::filesystem::path dir_;
};
