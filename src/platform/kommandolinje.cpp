/*
 * Keeps a copy of the arguments and answers from it whether the window is wanted. Before
 * SetProgramArgs has run, the list is empty and the answer is yes.
 */
#include "platform/Kommandolinje.h"

#include <utility>

namespace {
std::vector<std::string> args;
}  // namespace

void SetProgramArgs(int argc, const char* const* argv) {
    std::vector<std::string> a;
    for (int i = 0; i < argc; ++i) a.emplace_back(argv[i] ? argv[i] : "");
    args = std::move(a);
}

void SetProgramArgs(std::vector<std::string> a) { args = std::move(a); }

std::string ParamStr(std::size_t n) { return n < args.size() ? args[n] : std::string(); }

// The cast keeps UTF-8 bytes from 0x80 up from counting as negative and being trimmed.
std::string TrimBlanks(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
    return s.substr(b, e - b);
}

bool RunsWithWindow() { return TrimBlanks(ParamStr(1)).empty() || ParamStr(2) == "1"; }
