// Copy and paste of a block of grid cells as tab-separated text, apart from
// the widgets: the window hands in the cells and the selected block.
#pragma once

#include <functional>
#include <string>
#include <string_view>

// A selected block, columns Venstre..Hoejre and rows Top..Bund (row and column 0 are the headings).
struct TGridOmraade {
    int Venstre = 0;
    int Top = 0;
    int Hoejre = -1;
    int Bund = -1;
};

// The text of a copy: with the cell editor closed a heading line (TAB, the
// heading of each column, LF) and each row's heading in front; cells followed
// by TAB, rows ended by CR LF.
std::string BuildGridKopi(const std::function<std::string(int kolonne, int raekke)>& celle, const TGridOmraade& o,
                          bool editorAaben);

// Pastes a copied text from the block's top-left cell: digits, '-' and '.'
// (a ',' as '.') make a cell, TAB ends it and moves right, LF ends it and moves
// to the next row; only cells inside the block are written. Text after the
// last TAB or LF is not written.
void PasteGridTekst(std::string_view tekst, const TGridOmraade& o,
                    const std::function<void(int kolonne, int raekke, const std::string& tekst)>& skriv);
