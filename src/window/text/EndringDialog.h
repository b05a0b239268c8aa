// The two small dialogs of the main window as plain models: the change dialog
// Taendring (reserves for a change, premium and deposit per tax code, the
// chooser of a new policy's kind) and the distribution dialog Tgrundfordeling;
// the commands that use them and the benefit grid's help.
//
// A dialog is shown through the installed ModalDialoger: the window's shows the
// real dialog, a test answers at once, so no command needs a modal loop.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "records/DecU.h"
#include "window/text/KundeForm.h"

// ------------------------------------------------------------------ Taendring

// The dialog as the user sees it. One dialog serves every use: what a use
// changes stays until the next use changes it.
struct TAendringDialog {
    std::string Caption = "Ændring";
    std::string Hoved;                 // the label at the top
    TTekstGrid Reserve{34, 21};        // the grid; (column, row), row 0 headings
    int Kolonner = 34;                 // columns shown
    int Raekker = 10;                  // rows shown
    bool Redigerbar = false;           // cells can be typed into
    bool ReserveSynlig = true;
    bool Knap1Synlig = true;
    std::string Knap1Tekst = "Regn ydelse";
    bool Knap3Synlig = true;
    std::string Knap3Tekst = "Regn præmie";
    bool TskatindSynlig = true;
    bool Tskatind = false;             // "Netto indskud"
    bool RadioSynlig = true;           // R1..R8
    std::array<bool, 9> R{};           // R[1]..R[8] ticked (0 unused)
};

// The captions of R1..R8 (index 1..8).
const std::array<std::string, 9>& AendringRadioTekster();

enum class TAendringKnap { Knap1, Knap2, Knap3 };
inline constexpr int AendringRegnYdelse = 1;
inline constexpr int AendringCancel = 2;
inline constexpr int AendringRegnPremie = 3;
// The modal result of a button: Knap1 gives 10 + i for the highest ticked
// radio button Ri when the buttons are shown, else 1; Knap2 2; Knap3 3.
int AendringResultat(const TAendringDialog& d, TAendringKnap knap);

// ------------------------------------------------------------------ Tgrundfordeling

struct TFordelingDialog {
    std::string Caption = "Fordeling i flere grundlag";
    TTekstGrid grundlag{21, 16};       // a row for each of the 15 benefit rows
    int Kolonner = 21;
    int Raekker = 9;
};
inline constexpr int FordelingOverfor = 1;
inline constexpr int FordelingCancel = 2;

// ------------------------------------------------------------------ showing

class ModalDialoger {
public:
    virtual ~ModalDialoger() = default;
    // Shows the dialog modally; what the user typed or ticked is left in d.
    // Returns the modal result.
    virtual int VisAendring(TAendringDialog& d) = 0;
    virtual int VisFordeling(TFordelingDialog& d) = 0;
};
// The installed dialogs, or built-in ones that cancel at once.
ModalDialoger& AktiveModalDialoger();
// nullptr puts the built-in ones back. The caller keeps ownership.
void InstallModalDialoger(ModalDialoger* dialoger);

// The program's one change dialog and one distribution dialog.
TAendringDialog& Taendring();
TFordelingDialog& Tgrundfordeling();

// The heading of a basis in both dialogs: the interest in per cent, "/", and
// the basis's byte after its start date.
std::string GrundlagOverskrift(const TGrundlag& g);

// The benefit grid's rows the reading takes as benefit rows, in order: entry
// c - 1 is the grid row of benefit row c (the reading closes up empty rows).
std::vector<int> YdelseGridRaekker(const TTekstGrid& ydelse);

// ------------------------------------------------------------------ commands

// "Ændring": reads the form, calculates the case without showing it, shows the
// reserves of the first year and, on "Regn ydelse" or "Regn præmie", marks the
// change pending (EndringAar), writes the reserves into saldo and clears the
// benefit or premium cells of the benefit grid in form. A failed calculation
// shows its lines and marks no change; any other answer clears the pending change.
void EndringClick(TKundeForm& form, TTekstGrid& saldo);

// Double click on the premium, deposit or transferred-reserve edit: premium and
// deposit per tax code into Kunde.
void TpremieDblClick();

// "&Ny beregning"'s chooser: R1..R8 shown with R1 ticked, the grid, Knap3 and
// Tskatind hidden, Knap1 captioned "OK" for the time of the dialog. Returns the
// modal result: 11..18 for the kind picked, 2 cancelled.
int VaelgNyOrdning();

// The distribution of each benefit row's sum and premium over the bases; reads
// the form first and writes the new sums and premiums into its benefit grid.
void ShowGrundfordeling(TKundeForm& form);

// The help of the benefit grid for a double click on (kolonne, raekke), row 0
// counting as row 1: the text to show (empty: nothing) or, for a column-8 cell
// holding 99, the distribution. Works on copies: the case is left as it was.
struct TYdelseHjaelp {
    std::string Tekst;
    bool Fordeling = false;
};
TYdelseHjaelp YdelseHjaelp(const TTekstGrid& ydelse, int kolonne, int raekke);
// The command: shows the help text or opens the distribution.
void YdelseDblClick(TKundeForm& form, int kolonne, int raekke);
