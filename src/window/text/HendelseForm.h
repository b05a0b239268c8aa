// The event page: which fields each event type shows, the checks of a new
// event, the event grid's rows and the deletion of the list.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "records/DecU.h"
#include "window/text/KundeForm.h"

// One value field of the page: label Hendfelt1/hendfeltN and edit Hend1/hendN.
struct THendelseFelt {
    bool Synlig = false;
    std::string Etiket;
    std::string Hint;
};

// What the page shows for the chosen type.
struct THendelseLayout {
    std::string DatoHint;                  // the hint of henddato
    std::array<THendelseFelt, 8> Felt{};   // fields 1..7 (0 unused)
    bool BWR = false;                      // the box Qz_BWR
    std::optional<std::string> Besked;     // shown at once (information)
};

// The names of the controls of field n (1..7).
std::string HendelseEtiketNavn(int n);
std::string HendelseEditNavn(int n);

void HideHendelseFelter(THendelseLayout& l);
void ShowEgtefelleFelt(THendelseLayout& l);
void ShowBornFelter(THendelseLayout& l);
// The layout of type 0..19 (anything else as type 0).
THendelseLayout CHendelseLayout(int type);

// What is typed on the page.
struct THendelseIndtastning {
    int Type = 0;                        // the item index of CHendelse
    std::string Dato;                    // henddato
    std::array<std::string, 8> Felt{};   // fields 1..7 (0 unused)
    bool BWR = false;
};

// The edit's date: 0 when the field is hidden or its trimmed text is empty.
// A date needs ddmmyy, the day's leading zero may be left out (10108).
TPakketDato ReadHendelseDato(bool synlig, const std::string& tekst, const std::string& etiket);

// "Tilføj hændelse": checks the entry, appends it to the list and writes its
// row into the grid. Every failed check goes into one error message and nothing
// is added; a value the parsers refuse has been shown by them. Returns true when
// the event was added (the results are then stale).
bool NyHendelse(const THendelseIndtastning& ind, THendelser& h, TTekstGrid& hendgrid);

// The grid row of entry e (columns 0-7), the same after entry and after a refill.
void SkrivHendelseRaekke(TTekstGrid& grid, int raekke, const THendelse& e);

// "Slet hændelser": the grid's rows cleared, the list emptied.
void SletHendelser(THendelser& h, TTekstGrid& hendgrid);
