// The window's small commands that need no widgets: the process list, the
// user name and the About text.
#pragma once

#include <string>
#include <vector>

#include "platform/System.h"

// The logged-on user's name (for the print heading).
std::string ReadWindowsUser();

// What "Aktive programmer" does with a list of processes: in list order, the
// processes to end with the message shown before each, then the whole list
// with the processor count and type.
struct TAktiveProgrammer {
    struct Lukning {
        int Pid;
        std::string Besked;
    };
    std::vector<Lukning> Lukninger;
    std::string Besked;
};
// A process matches when its name in upper case, or the file-name part of it,
// equals navn in upper case. The program's own process (egenPid) is listed but
// never ended.
TAktiveProgrammer AktiveProgrammer(const std::string& navn, const std::vector<TProces>& processer, int egenPid,
                                   int antalCpu, int cpuType);
// Runs it on the user's own processes: the messages through ShowFejl (type 2),
// each match ended.
void ShowAktiveProgrammer(const std::string& navn);

// The About box's text.
std::string OmProgrammetTekst();
