/*
 * Decides which fields each event type asks for, and turns what was typed into an event in the
 * customer's list and a row in the event grid. The layout and NyHendelse use the same field
 * numbers, so a field moved in one must be moved in the other. Errors are passed on in
 * Prognose.FejlAntal: from FejlAlleredeVist upwards the user has already seen a message, while
 * failed checks are collected and shown together. An event is added only when everything about it
 * has been accepted, and its number is also its grid row.
 */
#include "window/text/HendelseForm.h"

#include <cmath>
#include <cstring>

#include "calculation/Beregning.h"
#include "format/Format.h"
#include "window/text/CelleTekst.h"
#include "window/text/Lister.h"

namespace {

using celle::Trim;

constexpr const char* kIkkeLavet = "Denne hændelse er ikke lavet endnu";

void Vis(THendelseLayout& l, int n, const char* etiket, const char* hint) {
    l.Felt[static_cast<std::size_t>(n)] = {true, etiket, hint};
}

// The event grid's columns of one event.
void RydHendelseRaekke(TTekstGrid& grid, int raekke) {
    for (int kol = 0; kol <= 7; ++kol) grid.SetCelle(kol, raekke, "");
}

}  // namespace

// Field 1 breaks the pattern with a capital letter: Hendfelt1, then hendfelt2. The edit fields do
// the same.
std::string HendelseEtiketNavn(int n) { return n == 1 ? "Hendfelt1" : "hendfelt" + std::to_string(n); }
std::string HendelseEditNavn(int n) { return n == 1 ? "Hend1" : "hend" + std::to_string(n); }

// Only the visibility and the BWR mark are reset; labels and hints stay until Vis writes new ones.
void HideHendelseFelter(THendelseLayout& l) {
    for (THendelseFelt& f : l.Felt) f.Synlig = false;
    l.BWR = false;
}

void ShowEgtefelleFelt(THendelseLayout& l) {
    Vis(l, 1, "Ægtefælle",
        "Her indtastes ægtefælle cpr hvis en sådan forefindes, hvis der er flere som har fået tilkendt "
        "ægtefællepension, så indtastes yngste.");
}

// The children take fields 4 to 7, the places where NyHendelse looks for them. Field 7 is shown,
// yet an entry there is refused, as the record holds three children.
void ShowBornFelter(THendelseLayout& l) {
    Vis(l, 4, "Barn1", "Hvis der er børnerente tilknyttet indtastes barnets fødselsdato her.");
    Vis(l, 5, "Barn2", "Hvis der er børnerente tilknyttet indtastes barn2 fødselsdato her.");
    Vis(l, 6, "Barn3", "Hvis der er børnerente tilknyttet indtastes barn3 fødselsdato her.");
    Vis(l, 7, "Barn4", "Hvis der er børnerente tilknyttet indtastes barn4 fødselsdato her.");
    l.BWR = true;
}

// Every field starts hidden and each type switches on its own. A type without a case gets no
// fields but a message in Besked.
THendelseLayout CHendelseLayout(int type) {
    THendelseLayout l;
    HideHendelseFelter(l);
    switch (type) {
        case 1:
        case 2:
            l.DatoHint = "Indtast dato for genkøb eller fripolice i form ddmmåå";
            break;
        case 3:
            l.DatoHint = "Indtast dato for genkøb af skattekode i form ddmmåå";
            Vis(l, 1, "Skattekode", "Her indtastes hvilken skattekode der skal genkøbes.");
            break;
        case 4:
            l.DatoHint = "Indtast dato for genkøb af grundform i form ddmmåå";
            Vis(l, 1, "konc.nr.", "Her indtastes hvilket koncessionsnummer der skal genkøbes.");
            break;
        case 5:
        case 12:
            l.DatoHint = "Indtast dato for dødsfald i form ddmmåå";
            break;
        case 6:
        case 7:
        case 8:
        case 9:
            l.DatoHint = "Indtast dato for start af IR udbetaling i form ddmmåå";
            // The end date belongs to types 6 and 8 and the percentage to 8 and 9, so type 8 shows
            // both and type 7 neither.
            if (type == 6 || type == 8)
                Vis(l, 1, "Ophør tilkendelse", "Her indtastes hvilken dato der tilkendes til i form ddmmåå.");
            if (type == 8 || type == 9) Vis(l, 2, "Tilkendelses%", "Her indtastes tilkendelses%.");
            break;
        case 10:
            l.DatoHint = "Indtast dato for individualisering af ægtefælle.";
            ShowEgtefelleFelt(l);
            break;
        case 11:
            l.DatoHint = "Indtast dato for individualisering af børn.";
            ShowBornFelter(l);
            break;
        case 13:
            l.DatoHint = "Indtast dato for Nytegning";
            Vis(l, 1, "Bidrag", "Her indtastes det månedlige bidrag.");
            Vis(l, 2, "Ordningstype", "Her indtastes hvilken ordning det er.");
            break;
        case 14:
            l.DatoHint = "Indtast dato for indskud";
            // Fields 1, 3 and 4 become Vaerdi 1, 2 and 3, while field 2 becomes Kode; the field
            // number is not the value number here.
            Vis(l, 1, "Indskud", "Her indtastes indskuddet incl evt AMB.");
            Vis(l, 2, "Eengangssum", "Her indtastes 0/1 hvis indskud indeholder eengangssum.");
            Vis(l, 3, "Rate indskud", "Her indtastes skattekode 2(Rate) indskud.");
            Vis(l, 4, "Kapital(skat 3) indskud", "Her indtastes skattekode 3(Kapital) indskud.");
            break;
        case 15:
            l.DatoHint = "Indtast dato for udsplitning af grundformer.";
            break;
        case 16:
            l.DatoHint = "Indtast dato for præmiereguleringen.";
            Vis(l, 1, "Ny præmie", "Her indtastes ny præmie incl evt AMB.");
            break;
        case 17:
            l.DatoHint = "Indtast dato for opgørelsen.";
            break;
        case 18:
            l.DatoHint = "Indtast dato for overførsel";
            Vis(l, 1, "Delbonus", "Her indtastes hvor meget delbonus der skal indregnes.");
            Vis(l, 2, "Gl. ratepræmie", "Her indtastes gammel ratepræmie som er blevet belastet med omkostninger");
            Vis(l, 3, "Gl rate", "Rateopkrævning på den gamle police (1,2,4,12)");
            Vis(l, 4, "Gl forfald", "Hovedforfald på gl police (1-12)");
            break;
        default:
            l.Besked = kIkkeLavet;
            break;
    }
    return l;
}

namespace {

// A date typed on the event page: ddmmyy, or ddmmyy with the day's leading
// zero dropped (10108, as a spreadsheet keeps 010108). Two digits alone would
// read as a year with month 0, and such an event would never be applied.
TPakketDato LaesFuldDato(const std::string& tekst, const std::string& etiket) {
    const std::string t = Trim(tekst);
    if (t.size() != 5 && t.size() != 6) {
        // Tells the caller that a message has been shown, so that it stops without adding one of
        // its own.
        Prognose.FejlAntal = FejlAlleredeVist;
        ShowFejl(etiket + " er ikke korrekt " + t, mtError);
        return TPakketDato{0, 0, 0};
    }
    return TextToPakketDato(t, etiket);
}

}  // namespace

// For dates that may be left out: a hidden or blank field gives the zero date and no error.
// Anything typed in a visible field must be a full date.
TPakketDato ReadHendelseDato(bool synlig, const std::string& tekst, const std::string& etiket) {
    if (!synlig || Trim(tekst).empty()) return TPakketDato{0, 0, 0};
    return LaesFuldDato(tekst, etiket);
}

// The event is built in a local record, so each return of false leaves both the list and the grid
// as they were. On success the event is added and the calculated results are marked as out of
// date.
bool NyHendelse(const THendelseIndtastning& ind, THendelser& h, TTekstGrid& hendgrid) {
    Prognose.FejlAntal = 0;
    if (EventCount(h) >= 14) {
        // The list and the case file hold 14 events.
        Prognose.FejlAntal = 1;
        ShowFejl("Der kan højst være 14 hændelser", mtError);
        return false;
    }
    const int type = ind.Type;
    THendelse e;
    // Fields that a type does not use must be zero: SkrivHendelseRaekke takes month 0 as no date
    // and 0 as no amount.
    std::memset(static_cast<void*>(&e), 0, sizeof e);
    // Outside 0..19 the type is stored as 0, as a cast alone would turn 260 into 4. The switch
    // below still looks at the number as given and refuses it.
    e.Type = static_cast<uint8_t>(type >= 0 && type <= 19 ? type : 0);
    // Unlike the birthdays, this date is required: a blank has length 0 and is refused.
    e.Dato = LaesFuldDato(ind.Dato, "Hændelsesdato");
    if (Prognose.FejlAntal != 0) return false;

    const THendelseLayout layout = CHendelseLayout(type);
    auto felt = [&ind](int n) -> const std::string& { return ind.Felt[static_cast<std::size_t>(n)]; };
    // The parser refuses what no Single could hold.
    auto beloeb = [&felt](int n) { return static_cast<float>(TextToFloat(felt(n))); };
    // An amount left blank pays nothing: 0, not the parser's -1.
    auto beloebEllerNul = [&felt, &beloeb](int n) { return Trim(felt(n)).empty() ? 0.0f : beloeb(n); };
    auto synlig = [&layout](int n) { return layout.Felt[static_cast<std::size_t>(n)].Synlig; };
    std::string besked;
    int fejl = 0;
    // Each failed check adds a line and the checking goes on, so the user sees everything that is
    // wrong in one message.
    auto check = [&](bool ok, const char* linje) {
        if (ok) return;
        besked += linje;
        besked += '\n';
        ++fejl;
    };

    switch (type) {
        case 3:
            e.Kode = TextToInt(felt(1));
            // -1 stands for a code that was not entered.
            check(e.Kode != -1, "Skattekode skal indtastes");
            break;
        case 4:
            e.Kode = TextToInt(felt(1));
            check(e.Kode != -1, "Koncesessionsnummer skal indtastes");
            break;
        case 6:
        case 7:
        case 8:
        case 9:
            // A bad end date does not stop the case here; it is caught by the test on FejlAntal
            // after the switch.
            if (type == 6 || type == 8) e.TilkendelseSlut = LaesFuldDato(felt(1), "Tilkendelsesophørsdato");
            if (type == 8 || type == 9) {
                e.Vaerdi.set(1, beloeb(2));
                // A blank percentage arrives as -1 and fails the same range check as 20 would; 33
                // and 100 are both accepted.
                check(e.Vaerdi[1] >= 33.0f && e.Vaerdi[1] <= 100.0f, "Tilkendelses% skal ligge i interval 33 - 100");
            }
            break;
        case 10:
            e.EgtefelleFodt = ReadHendelseDato(synlig(1), felt(1), "Medforsikret1 fødselsdag");
            break;
        case 11:
            // Fields 4 to 6 become children 1 to 3. Each may be blank, and an event with no child
            // at all is accepted.
            e.BarnFodt.set(1, ReadHendelseDato(synlig(4), felt(4), "Barn 1 fødselsdag"));
            e.BarnFodt.set(2, ReadHendelseDato(synlig(5), felt(5), "Barn 2 fødselsdag"));
            e.BarnFodt.set(3, ReadHendelseDato(synlig(6), felt(6), "Barn 3 fødselsdag"));
            // For this type Kode holds the BWR mark, which the grid row shows as Ja or Nej.
            e.Kode = ind.BWR ? 1 : 0;
            // The event record has room for three children.
            check(Trim(felt(7)).empty(), "Der er kun plads til 3 børn, barn 4 kan ikke registreres");
            break;
        case 13:
            e.Vaerdi.set(1, beloeb(1));
            e.Kode = TextToInt(felt(2));
            check(e.Vaerdi[1] >= 50.0f, "Bidrag skal være mindst 50 kr");
            check(e.Kode >= 1 && e.Kode <= 9, "Ordnings type skal være mellem 1 til 9");
            break;
        case 14:
            // A blank main amount becomes 0 and fails the minimum of 50. The two others may be
            // blank or 0, but from just above 0 up to 50 they are refused: 49 fails and 50 passes.
            e.Vaerdi.set(1, beloebEllerNul(1));
            e.Kode = TextToInt(felt(2));
            e.Vaerdi.set(2, beloebEllerNul(3));
            e.Vaerdi.set(3, beloebEllerNul(4));
            check(e.Vaerdi[1] >= 50.0f, "Indskud skal være mindst 50 kr");
            // A blank arrives as neither 0 nor 1, so the question has to be answered.
            check(e.Kode == 0 || e.Kode == 1, "Eengangssum skal markeres med 0(Nej) eller 1(Ja)");
            check(!(e.Vaerdi[2] > 0.0f && e.Vaerdi[2] < 50.0f), "Skat 2 Indskud skal være mindst 50 kr");
            check(!(e.Vaerdi[3] > 0.0f && e.Vaerdi[3] < 50.0f), "Skat 3 Indskud skal være mindst 50 kr");
            break;
        case 16:
            e.Vaerdi.set(1, beloeb(1));
            check(e.Vaerdi[1] >= 100.0f, "Ny præmie skal være på mindst 100 kr.");
            break;
        case 18: {
            // a blank old premium (-1) and due month stay "not entered" for the checks
            e.Vaerdi.set(1, beloebEllerNul(1));
            e.Vaerdi.set(2, beloeb(2));
            e.Kode = TextToInt(felt(3));
            e.Vaerdi.set(3, beloeb(4));
            const float gl = e.Vaerdi[2];
            // An old premium of 5000 requires both an instalment code and a due month. Blank (-1)
            // and 0 go to the other branch, where neither is asked for, and a premium of 1 is
            // refused there.
            if (std::fabs(gl) > 1.01f) {
                check(e.Kode == 1 || e.Kode == 2 || e.Kode == 4 || e.Kode == 12,
                      "Rateopkrævning skal være 1,2,4 eller 12");
                // Rounded for the check only: 12.4 passes as 12, but the value is stored as it was
                // typed.
                const double forfald = std::nearbyint(static_cast<double>(e.Vaerdi[3]));
                check(forfald >= 1.0 && forfald <= 12.0, "Forfald skal være i interval 1 - 12(Jan-dec)");
            } else {
                check(gl == 0.0f || gl == -1.0f, "Gl. præmie skal være over 2 kr");
            }
            break;
        }
        case 1:
        case 2:
        case 5:
        case 12:
        case 15:
        case 17:
            break;
        default:
            // Types without a case are refused with the same text that the layout gives them.
            check(false, kIkkeLavet);
            break;
    }

    // A value the parsers refused has been shown already: one message is enough.
    if (Prognose.FejlAntal >= FejlAlleredeVist) return false;
    if (fejl > 0) {
        // The number of failed checks, so that a caller looking at FejlAntal also sees that the
        // event was refused.
        Prognose.FejlAntal = fejl;
        ShowFejl(besked, mtError);
        return false;
    }
    // Events count from 1, so the new count is also the index of the new event and its row below
    // the heading.
    h.Antal = static_cast<uint8_t>(EventCount(h) + 1);
    h.Hendelse[h.Antal] = e;
    SkrivHendelseRaekke(hendgrid, h.Antal, e);
    MarkResultaterForaeldede();
    return true;
}

// The row is emptied first, since most cells are written only when they have a value and an
// earlier event would otherwise show through. Columns 3 to 5 serve both birthdays and amounts; the
// amounts are written last and would win, but NyHendelse never fills both for one type.
void SkrivHendelseRaekke(TTekstGrid& grid, int raekke, const THendelse& e) {
    RydHendelseRaekke(grid, raekke);
    const auto& typer = HendelsesTyper();
    const auto kode = FloatStr3_0n(static_cast<float>(e.Kode));
    // A type beyond the list of names gets an empty name; its number still shows in column 1.
    grid.SetCelle(0, raekke, e.Type < typer.size() ? typer[e.Type] : std::string());
    grid.SetCelle(1, raekke, FloatStr3_0n(static_cast<float>(e.Type)));
    grid.SetCelle(2, raekke, PakketDatoStr(e.Dato));
    if (e.EgtefelleFodt.month > 0) grid.SetCelle(3, raekke, PakketDatoStr(e.EgtefelleFodt));
    // Column 7 is shared: the BWR text is written here with the first child, and the code texts
    // further down belong to other types.
    if (e.BarnFodt[1].month > 0) {
        grid.SetCelle(4, raekke, PakketDatoStr(e.BarnFodt[1]));
        grid.SetCelle(7, raekke, e.Kode == 1 ? "BWR(Ja)" : "BWR(Nej)");
    }
    if (e.BarnFodt[2].month > 0) grid.SetCelle(5, raekke, PakketDatoStr(e.BarnFodt[2]));
    if (e.BarnFodt[3].month > 0) grid.SetCelle(6, raekke, PakketDatoStr(e.BarnFodt[3]));
    for (int v = 1; v <= 3; ++v)
        if (e.Vaerdi[v] > 0) grid.SetCelle(2 + v, raekke, DoubleStr10_2n(e.Vaerdi[v]));
    if (e.Type >= 1 && e.Type <= 4 && e.Kode > 0) grid.SetCelle(7, raekke, "kode=" + kode);
    if (e.Type == 13 && e.Kode > 0) grid.SetCelle(7, raekke, "Ordn=" + kode);
    // Written also for 0, because 0 is the answer Nej here; for the other types 0 means that there
    // is no code to show.
    if (e.Type == 14) grid.SetCelle(7, raekke, e.Kode > 0 ? "Eeng(Ja)" : "Eeng(Nej)");
    if (e.Type == 18 && e.Kode > 0) grid.SetCelle(7, raekke, "Rate=" + kode);
}

void SletHendelser(THendelser& h, TTekstGrid& hendgrid) {
    // Starts at 1 to keep the headings, and runs through the whole grid rather than to Antal, so
    // that leftover rows go too.
    for (int raekke = 1; raekke < hendgrid.Raekker(); ++raekke) RydHendelseRaekke(hendgrid, raekke);
    h.Antal = 0;
    // Apart from the count, only the year of the first event's date is reset. The other records
    // keep their old contents until NyHendelse writes over them.
    TPakketDato d = h.Hendelse[1].Dato;
    d.year = 0;
    h.Hendelse[1].Dato = d;
    MarkResultaterForaeldede();
}
