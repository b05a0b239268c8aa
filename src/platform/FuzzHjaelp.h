// Shared by the fuzz entry points.
#pragma once

#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

// A folder of the entry points' own under the temporary folder, named by the
// process, made when first used and removed when the process ends (the corpus
// replays of the tests run the entry points too).
class FuzzMappe {
public:
    explicit FuzzMappe(const std::string& navn) {
        std::error_code ec;
        sti_ = std::filesystem::temp_directory_path(ec) / (navn + std::to_string(::getpid()));
        std::filesystem::create_directories(sti_, ec);
    }
    ~FuzzMappe() {
        std::error_code ec;
        std::filesystem::remove_all(sti_, ec);
    }
    FuzzMappe(const FuzzMappe&) = delete;
    FuzzMappe& operator=(const FuzzMappe&) = delete;
    const std::filesystem::path& Sti() const { return sti_; }

private:
    std::filesystem::path sti_;
};

// A result text that shows a value which is no number.
inline bool HarNanEllerInf(std::string_view tekst) {
    std::string lille(tekst);
    for (char& c : lille) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lille.find("nan") != std::string::npos || lille.find("inf") != std::string::npos;
}
