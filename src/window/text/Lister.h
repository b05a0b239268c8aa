// The option lists and fixed grid headings of the main window, as plain texts,
// so that the window, the tests and the texts agree on them.
#pragma once

#include <string>
#include <vector>

// One option list: the combo's name, its items in order and the item chosen at
// start-up (-1: the case decides).
struct TComboListe {
    std::string Navn;
    std::vector<std::string> Items;
    int Valgt = -1;
};

// One fixed heading cell of a grid.
struct TGridOverskrift {
    std::string Grid;
    int Kolonne;
    int Raekke;
    std::string Tekst;
};

// Every combo list the start-up fills, in the order it fills them.
const std::vector<TComboListe>& ComboLister();
// The items of one list (empty for an unknown name).
const std::vector<std::string>& ComboItems(const std::string& navn);
// Every fixed heading the start-up writes.
const std::vector<TGridOverskrift>& GridOverskrifter();

// The item texts of the event types 0..19.
const std::vector<std::string>& HendelsesTyper();

// The controls of the pension fund's tab that no case uses; hidden at start-up.
const std::vector<std::string>& SkjulteKontroller();

// Result grids: columns x rows, row and column 0 being headings.
struct TGridStoerrelse {
    const char* Navn;
    int Kolonner;
    int Raekker;
};
inline constexpr TGridStoerrelse PrognoseGrid{"prognose", 28, 161};
inline constexpr TGridStoerrelse OpdeltGrid{"opdelt", 129, 161};
inline constexpr TGridStoerrelse DepotGrid{"depot", 39, 161};
inline constexpr TGridStoerrelse TarifGrid{"tarif", 7, 11};
inline constexpr TGridStoerrelse FortidGrid{"fortid", 7, 10};
// Input grids.
inline constexpr TGridStoerrelse YdelseGrid{"Ydelse", 10, 10};
inline constexpr TGridStoerrelse HendGrid{"hendgrid", 11, 15};
inline constexpr TGridStoerrelse MakehamGrid{"makeham", 3, 11};
inline constexpr TGridStoerrelse SaldoGrid{"saldo", 3, 16};
inline constexpr TGridStoerrelse KolGrGrid{"Kol_gr", 3, 20};
inline constexpr TGridStoerrelse MVRGrid{"MVRgrid", 10, 161};
inline constexpr TGridStoerrelse SatserGrid{"Satser", 2, 200};
