/*
 * Copies a grid area out as tab-separated text, and pastes such text back into an area cell by
 * cell.
 */
#include "exchange/GridKopi.h"

std::string BuildGridKopi(const std::function<std::string(int, int)>& celle, const TGridOmraade& o,
                          bool editorAaben) {
    std::string s;
    // With the editor open the cells go out alone. Otherwise row 0 and column 0 come along as
    // headings, and the leading tab stands over the row headings.
    if (!editorAaben) {
        s += '\t';
        for (int k = o.Venstre; k <= o.Hoejre; ++k) s += celle(k, 0) + '\t';
        s += '\n';
    }
    for (int r = o.Top; r <= o.Bund; ++r) {
        if (!editorAaben) s += celle(0, r) + '\t';
        for (int k = o.Venstre; k <= o.Hoejre; ++k) s += celle(k, r) + '\t';
        s += "\r\n";
    }
    return s;
}

void PasteGridTekst(std::string_view tekst, const TGridOmraade& o,
                    const std::function<void(int, int, const std::string&)>& skriv) {
    std::string celle;
    int kolonne = o.Venstre;
    int raekke = o.Top;
    auto gem = [&] {
        // Cells outside the area are dropped, but the column still advances, so the later cells
        // keep their places.
        if (kolonne <= o.Hoejre && raekke <= o.Bund) skriv(kolonne, raekke, celle);
        celle.clear();
    };
    // A tab or line feed is what stores a cell. Other characters are skipped, among them the CR
    // before a line feed.
    for (const char c : tekst) {
        if ((c >= '0' && c <= '9') || c == '-' || c == '.') {
            celle += c;
        } else if (c == ',') {
            celle += '.';
        } else if (c == '\t') {
            gem();
            ++kolonne;
        } else if (c == '\n') {
            gem();
            ++raekke;
            kolonne = o.Venstre;
        }
    }
}
