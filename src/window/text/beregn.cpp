/*
 * Runs a calculation from the filled form and sets up the global records at program start.
 * CalcFromForm reads the form, calculates only when no error was counted, and puts Kunde.MVR back
 * at the end. A pending change rides in slot 65 of Prognose.Aar while the calculation runs.
 */
#include "window/text/Beregn.h"

#include <ctime>

#include "calculation/Beregning.h"
#include "exchange/KundeFil.h"
#include "platform/Filer.h"
#include "records/DecU.h"
#include "window/text/presets.h"

void CalcFromForm(int kind, const std::function<void()>& readKundeForm, const std::function<void()>& beregn,
                  const std::function<int()>& genberegnAar) {
    const int32_t mvr = Kunde.MVR;
    // Kinds other than BeregnTagMVR are stored as 0.
    Kunde.BeregnArt = kind == BeregnTagMVR ? BeregnTagMVR : 0;
    Prognose.FejlAntal = 0;
    readKundeForm();
    // Set after readKundeForm, so that a value stored by the form cannot replace it.
    if (Kunde.BeregnArt == BeregnTagMVR) Kunde.MVR = 1;
    Kunde.GenberegnAar = genberegnAar ? genberegnAar() : 0;
    if (Prognose.FejlAntal == 0) {
        const bool overdraget = EndringVenter(EndringAar);
        if (overdraget) Prognose.Aar[65] = EndringAar;
        if (beregn)
            beregn();
        else
            RunBeregning(1);
        // Slot 65 may hold the early-retirement record by now: only the
        // change mark handed over is taken back.
        if (overdraget && Prognose.Aar[65].Dag == EndringMaerke) Prognose.Aar[65].Dag = 0;
    }
    Kunde.MVR = mvr;
}

std::string StartBegyndelsesDato(std::chrono::year_month_day idag) {
    using namespace std::chrono;
    // Day arithmetic carries over month and year ends: 15 December 2023 plus 30 days is 14 January
    // 2024, which gives "010124".
    const year_month_day om30{sys_days{idag} + days{30}};
    auto toCifre = [](int v) { return std::string{static_cast<char>('0' + v / 10), static_cast<char>('0' + v % 10)}; };
    return "01" + toCifre(static_cast<int>(static_cast<unsigned>(om30.month()))) +
           toCifre(static_cast<int>(om30.year()) % 100);
}

std::string StartBegyndelsesDato() {
    using namespace std::chrono;
    const std::time_t t = system_clock::to_time_t(system_clock::now());
    std::tm lokal{};
    localtime_r(&t, &lokal);
    // tm_year counts from 1900 and tm_mon from 0.
    return StartBegyndelsesDato(year_month_day{year{lokal.tm_year + 1900}, month{static_cast<unsigned>(lokal.tm_mon + 1)},
                                               day{static_cast<unsigned>(lokal.tm_mday)}});
}

bool InitProgramRecords() {
    if (FileExists(DefaultKundeFil)) {
        LoadKundeFil(DefaultKundeFil, KundeFilMode0);
        return true;
    }
    ResetKunde(Selskab);
    SetStandardGrundlag(0.05f);
    return false;
}
