// The window's small commands that need no widgets: the process list, the
// user name and the About text.
#pragma once

#include <functional>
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
// Shows it: the messages through ShowFejl (type 2), each match ended by afslut
// right after its message.
void ShowAktiveProgrammer(const TAktiveProgrammer& a, const std::function<bool(int pid)>& afslut);
// The same on the user's own processes, through the platform.
void ShowAktiveProgrammer(const std::string& navn);

// The About box's text.
std::string OmProgrammetTekst();
