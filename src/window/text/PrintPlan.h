// What a print puts on the sheet, in a fixed logical area of 4000 x 7000 units
// that the printer side maps onto the printable page: texts at their points and
// images of the window's pages in their rectangles.
#pragma once

#include <string>
#include <vector>

inline constexpr int PlanBredde = 4000;
inline constexpr int PlanHoejde = 7000;

// A moment of the local clock, as the print heading shows it.
struct TKlokkeslet {
    int Aar = 2000;
    int Maaned = 1;
    int Dag = 1;
    int Time = 0;
    int Minut = 0;
    int Sekund = 0;
};
TKlokkeslet LokalTid();

// "onsdag 05/03-2008 14:07:09 User=tester": the Danish weekday, the date, the
// time and the user.
std::string PrintOverskrift(const TKlokkeslet& tid, const std::string& bruger);

struct TPlanRekt {
    int Venstre;
    int Top;
    int Hoejre;
    int Bund;
};
struct TPlanTekst {
    int X;
    int Y;  // top of the text
    std::string Tekst;
};
// The image of the main window showing page Side, stretched into Rekt.
struct TPlanBillede {
    TPlanRekt Rekt;
    int Side;
};

struct TPrintPlan {
    std::string JobTitel;
    std::string Skrift = "Courier New";
    int SkriftStoerrelse = 10;
    std::vector<TPlanTekst> Tekster;
    std::vector<TPlanBillede> Billeder;  // drawn in this order
};

// The heading page of the offer print: the heading and the window's caption,
// then the window on its first page above and on the page the user was on
// (aktivSide) below.
TPrintPlan SkermbilledePlan(const std::string& overskrift, const std::string& caption, int aktivSide);

// "Print skærm": the window as it stands on the page the user is on, as wide as
// the area allows, its proportions kept.
TPrintPlan FormPlan(int billedBredde, int billedHoejde, int aktivSide);
