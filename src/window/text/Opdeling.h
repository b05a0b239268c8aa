// The breakdown of one year: a double-click on the account grid explains one
// cell cover by cover (and basis by basis), or, on the date column, asks for
// the projection up to that year. The window shows the text and runs the
// calculation; everything else is here.
#pragma once

#include <string>

#include "records/DecU.h"

// The breakdown text of column j of year record y of the account grid, with
// every amount times f; empty for the columns that add nothing.
std::string OpdelingTekst(int y, int j, long double f, const TPrognose& p, const TKunde& k, const TYdelser& yd,
                          const TSelskab& s);

// What a double-click on the cell (row y, column j) of the account grid does.
struct TOpdelingKlik {
    enum Handling { Intet, Genberegn, Vis } Hvad = Intet;
    int GenberegnAar = 0;  // Genberegn: the year records are cut after this year
    std::string Tekst;     // Vis: the text to show (and offer to the spreadsheet)
};
TOpdelingKlik DepotKlik(int y, int j, bool resultaterAktuelle, bool kontoSide, bool kobekraft, const TPrognose& p,
                        const TKunde& k, const TYdelser& yd, const TSelskab& s);

// The question under the text, and the caption of its copy.
inline constexpr const char* OpdelingSpoergsmaal = "Tryk Nej for at kopiere til Excel";
inline constexpr const char* OpdelingTitel = "Fremvisninger af delværdier";

// The copy on "No": exported whatever the case's "Start af Excel" says, which
// is left as it was.
void KopierOpdeling(const std::string& tekst);
