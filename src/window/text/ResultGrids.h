// The contents of the result grids after a calculation, as tables of texts:
// the window copies them into its grids cell by cell. A cell the results do not
// reach is "left as it is", so the grid keeps its earlier text there.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "records/DecU.h"
#include "window/text/Lister.h"

// One grid's writes, addressed as (column, row). Writes outside the grid are
// dropped: a case may hold more covers or years than a grid has room for.
class TGridSkrivning {
public:
    explicit TGridSkrivning(const TGridStoerrelse& s)
        : kolonner_(s.Kolonner), raekker_(s.Raekker), celler_(static_cast<std::size_t>(s.Kolonner * s.Raekker)) {}
    int Kolonner() const { return kolonner_; }
    int Raekker() const { return raekker_; }
    void Skriv(int kolonne, int raekke, std::string tekst);
    // The text to write, or nothing to leave the cell as it is.
    const std::optional<std::string>& Celle(int kolonne, int raekke) const;

private:
    int kolonner_;
    int raekker_;
    std::vector<std::optional<std::string>> celler_;
};

struct TPrognoseVisning {
    TGridSkrivning prognose{PrognoseGrid};
    TGridSkrivning opdelt{OpdeltGrid};
    TGridSkrivning depot{DepotGrid};
    TGridSkrivning tarif{TarifGrid};
    TGridSkrivning fortid{FortidGrid};
    std::optional<std::string> Tp1;  // the premium label, when it changes
    // With no result years: the message to show instead; nothing else is written.
    std::optional<std::string> Fejl;
};

// One flag per basis: 1 for a shadow basis. Refreshed by every showing of the
// results and kept until the next.
extern Arr<std::uint8_t, 1, 8> Skyggegrundlag;

// The grid contents of the results in p, with fop the early-retirement record
// of the same calculation. kobekraft: values in purchasing power.
// Refreshes Skyggegrundlag and sets k.AntalGrundlag to 1 when it is 0.
TPrognoseVisning ShowPrognoseTekster(const TPrognose& p, const TPrognoseAar& fop, TKunde& k, const TYdelser& y,
                                     const TSelskab& s, bool kobekraft);
