// Test entry: ctest starts one process per test, all in the same folder; each process works in a
// scratch folder of its own so tests that write files never race.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path dir = fs::current_path() / ("run-" + std::to_string(::getpid()));
    fs::remove_all(dir, ec);
    fs::create_directories(dir, ec);
    fs::current_path(dir, ec);
    ::testing::InitGoogleTest(&argc, argv);
    const int rc = RUN_ALL_TESTS();
    fs::current_path(dir.parent_path(), ec);
    if (rc == 0) fs::remove_all(dir, ec);  // keep a failed run's files to look at
    return rc;
}
