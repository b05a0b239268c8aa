// The main window's input controls as plain values, and the two routines that
// move the case between them and the records. The window copies this model to
// and from its widgets by the controls' names; everything else happens here,
// so the binding is tested without widgets.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "exchange/KundeFil.h"
#include "records/DecU.h"

// A grid of texts addressed as (column, row), row and column 0 the headings.
class TTekstGrid {
public:
    TTekstGrid(int kolonner, int raekker)
        : kolonner_(kolonner), raekker_(raekker), celler_(static_cast<std::size_t>(kolonner * raekker)) {}
    int Kolonner() const { return kolonner_; }
    int Raekker() const { return raekker_; }
    bool Indenfor(int kolonne, int raekke) const {
        return kolonne >= 0 && kolonne < kolonner_ && raekke >= 0 && raekke < raekker_;
    }
    // Outside the grid: empty text, and writes are dropped.
    const std::string& Celle(int kolonne, int raekke) const;
    void SetCelle(int kolonne, int raekke, std::string tekst);
    // Every cell empty, the headings too.
    void Ryd() {
        for (std::string& c : celler_) c.clear();
    }

private:
    int kolonner_;
    int raekker_;
    std::vector<std::string> celler_;
};

struct TKundeForm {
    std::map<std::string, std::string> Tekst;  // edits and masked edits
    std::map<std::string, int> Valg;           // combo boxes: item index, -1 none
    std::map<std::string, bool> Flueben;       // check boxes
    TTekstGrid Ydelse{10, 10};
    TTekstGrid hendgrid{11, 15};  // a row for each of the 14 events
    // The basis page: its two grids, the rows of makeham shown (heading row
    // included; the cells of hidden rows keep their texts) and the rate grid.
    TTekstGrid makeham{3, 11};
    int MakehamRaekker = 7;
    TTekstGrid Kol_gr{3, 20};
    TTekstGrid Satser{2, 200};
    // Set by ShowKundeForm when the deposits were shown: the pages return to page 0.
    bool TilbageTilSide0 = false;

    // Missing entries read as empty, -1 and unticked.
    std::string T(const std::string& navn) const;
    int V(const std::string& navn) const;
    bool F(const std::string& navn) const;
};

// The names of the bound controls by kind, for the window's copying.
const std::vector<std::string>& TekstKontroller();
const std::vector<std::string>& ValgKontroller();
const std::vector<std::string>& FluebenKontroller();

// The text of a masked date edit with nothing typed.
inline constexpr const char* TomDatoMaske = "  -  -  ";

// The records the binding works on: the four a case file carries.
using TFormRecords = KundeRecords;
inline TFormRecords GlobaleFormRecords() { return GlobaleKundeRecords(); }

// Reads the form into the records; a bad typed value leaves Prognose.FejlAntal
// at 99 (its message shown by the parser), the salary reminder raises it by one.
void ReadKundeForm(const TKundeForm& form, const TFormRecords& r);
// Writes the records into the form; entries it does not touch keep their values.
void ShowKundeForm(TKundeForm& form, const TFormRecords& r);

// The rows of the event grid rebuilt from the event list.
void ShowHendelser(TTekstGrid& grid, const THendelser& h);

// True when basis 1 holds a group-life scheme (second or third value above 0
// at any age 15..60).
bool HarGruppeliv(const TSelskab& s);
