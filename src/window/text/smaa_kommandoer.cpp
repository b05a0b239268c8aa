#include "window/text/SmaaKommandoer.h"

#include "format/Format.h"

namespace {

std::string StoreBogstaver(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

}  // namespace

std::string ReadWindowsUser() { return ReadUserName(); }

TAktiveProgrammer AktiveProgrammer(const std::string& navn, const std::vector<TProces>& processer, int egenPid,
                                   int antalCpu, int cpuType) {
    const std::string maal = StoreBogstaver(navn);
    TAktiveProgrammer ud;
    std::string liste = "\n";
    for (const TProces& p : processer) {
        const std::string exe = StoreBogstaver(p.ExeName);
        liste += exe + "\n";
        const auto skel = exe.find_last_of('/');
        const std::string filnavn = skel == std::string::npos ? exe : exe.substr(skel + 1);
        if ((exe == maal || filnavn == maal) && p.Pid != egenPid)
            ud.Lukninger.push_back({p.Pid, "Vil nu nedlukke " + maal});
    }
    liste += "\nAntal CPU'er = " + std::to_string(antalCpu) + "\nCPU arkitektur= " + std::to_string(cpuType);
    ud.Besked = "fandt følgende aktive processor" + liste;
    return ud;
}

void ShowAktiveProgrammer(const TAktiveProgrammer& a, const std::function<bool(int pid)>& afslut) {
    for (const auto& l : a.Lukninger) {
        ShowFejl(l.Besked, mtInformation);
        afslut(l.Pid);
    }
    ShowFejl(a.Besked, mtInformation);
}

void ShowAktiveProgrammer(const std::string& navn) {
    ShowAktiveProgrammer(AktiveProgrammer(navn, ListOwnProcesses(), OwnProcessId(), ProcessorCount(), ProcessorType()),
                         TerminateOwnProcess);
}

std::string OmProgrammetTekst() {
    return "Beregningsprogram til beregning af livsforsikringsprodukter\n"
           "\n    Beregner præmier, reserver, bonus og ydelser for pensions- og livsforsikringer."
           "\n"
           "\n    Resultaterne er vejledende og skal efterprøves før de bruges over for kunder."
           "\n"
           "\n    Programmet leveres som det er, uden nogen form for garanti."
           "\n"
           "\n    Spørgsmål om programmet rettes til den aktuarfunktion der har udleveret det.";
}
