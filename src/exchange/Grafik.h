// The graphs: a block of one value row per projection year goes into the
// sheet "data" of a new workbook from the template, whose sheet "graf" draws
// it. The calculation before it is the window's (window/text/Grafik.h).
#pragma once

#include <string>

#include "platform/Regneark.h"
#include "records/DecU.h"

// Kind of graph: risk premiums or balance and reserve.
inline constexpr int GrafikRisiko = 0;
inline constexpr int GrafikSaldo = 3;
inline constexpr int GrafikRaekker = 61;  // heading row + at most 60 years
inline constexpr int GrafikKolonner = 5;

// The case settings every graph calculation assumes.
void SetGrafikForudsetning(TKunde& k);
// True when the graph's settings are the case's own, so its calculation
// gives the case's results.
bool GrafikSomSagen(const TKunde& k, bool foersteAar);

// A value times F made whole: + 0.49 and the fraction cut off towards 0.
double GrafikHeltal(long double v);

// The block of the calculated case (rows 0..60, columns 0..4 for a..e).
TRegnearkBlok BygGrafikBlok(int kind, bool deflater, const TPrognose& p, const TKunde& k);
std::string GrafikTitel(int kind, bool deflater);

// Fills the graph workbook from the template in the program folder; any
// failure gives the message with the template's path.
void SendGrafik(const TRegnearkBlok& blok, const std::string& titel, const std::string& programMappe);
