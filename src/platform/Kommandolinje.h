// The program's command line, kept once at start so that later steps can ask
// whether the program runs with its window.
#pragma once

#include <string>
#include <vector>

void SetProgramArgs(int argc, const char* const* argv);
void SetProgramArgs(std::vector<std::string> args);  // args[0] is the program
// The n-th argument (0 = the program), empty beyond the last.
std::string ParamStr(std::size_t n);
// Blanks and control characters removed at both ends.
std::string TrimBlanks(const std::string& s);
// The first argument is empty after trimming, or the second is "1".
bool RunsWithWindow();
