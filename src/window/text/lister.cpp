/*
 * Supplies the fixed texts of the window: combo items, grid headings and the names of hidden
 * controls. Each public list is a static built on the first call and returned by reference, so
 * callers share one copy that lives as long as the program. Positions carry meaning, because other
 * code stores a combo's index or picks a grid's column by number. New texts therefore cannot be
 * put in the middle of a list without changing the code that interprets the index.
 */
#include "window/text/Lister.h"

#include "records/Selskab.h"

namespace {

// Gives 48 texts, for kinds 0 to 47, so that the index of an item equals the kind it describes.
std::vector<std::string> SatsTekster() {
    std::vector<std::string> v;
    for (int art = 0; art <= 47; ++art) v.push_back(SatsArtTekst(art));
    return v;
}

// The items are numbered from 1 but indexed from 0: "Grundlag 3" is item 2.
std::vector<std::string> GrundlagTekster() {
    std::vector<std::string> v;
    for (int k = 1; k <= 8; ++k) v.push_back("Grundlag " + std::to_string(k));
    return v;
}

}  // namespace

// The number at the start of each text equals its index in the list, from 0 to 19. The texts are
// padded to two places so that the numbers line up, and a type taken out of use has to keep its
// place for the later ones to stay right.
const std::vector<std::string>& HendelsesTyper() {
    static const std::vector<std::string> typer = {
        " 0 Vælg hændelse",
        " 1 Fripolice",
        " 2 Fuldt tilbagekøb",
        " 3 Tilbagekøb af skattekode",
        " 4 Tilbagekøb af ydelse",
        " 5 Død",
        " 6 Invalid midlertidig 100% udbetaling",
        " 7 Invalid stedsevarende 100% udbetaling",
        " 8 Invalid midlertidig xx% udbetaling",
        " 9 Invalid stedsevarende xx% udbetaling",
        "10 ÆP Individualiser",
        "11 BR Individualiser",
        "12 Død ægtefælle",
        "13 Nytegning",
        "14 Indskud",
        "15 Split fællespassiver",
        "16 Regulering præmie",
        "17 Opgør intern overførsel",
        "18 Intern overførsel",
        "19 Ledig",
    };
    return typer;
}

// ReadKundeForm turns the item order into record values: creg is stored as the index itself,
// Cforfald as the index plus 1, and Trate through a table of payment counts. The order of Cselskab
// must agree with SelskabItem, which maps company codes to these positions.
const std::vector<TComboListe>& ComboLister() {
    static const std::vector<TComboListe> lister = {
        {"tressikr", {"Ingen reservesikring", "fuld reservesikring", "Skat 2+3 ressikring"}, 1},
        {"brovafrit", {"Ingen præmiefritagelse", "2/3 Præmiefritagelse", "Halv ved halv", "Fuld ved halv"}, 1},
        {"arbtitel", {"Funktionær", "Funktionær(introduktion)", "Faglært", "Ufaglært"}, 0},
        {"creg", {"Ingen", "Præmie", "Ydelse", "Normal Flex", "Find præmie", "Særlig flex"}, -1},
        {"Cforfald", {"Jan", "Feb", "Mar", "Apr", "Maj", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dec"}, -1},
        {"Trate", {"1/1 årlig", "1/2 årlig", "1/4 årlig", "Månedlig", "P-Kasse"}, -1},
        {"Cbonanv", {"opskrivning", "kontant udbetalt", "opsamling"}, -1},
        {"CNegBon",
         {"Ingen udligning ved negativ bonus", "Udligning ved negativ bonus", "Udligning ved negativ rente-bonus",
          "Ingen ydelsesgaranti(nedskrivning af ydelser)"},
         -1},
        {"Cbontid", {"Månedlig", "Årligt pr. 1/1", "Årligt pr forfald"}, -1},
        {"CKap_check", {"Skat 2 + 3", "Skat 2", "Skat 3", "Ingen check"}, 0},
        {"Cbonbrug", {"pr ydelse", "efter passiver", "Inden for skattekode"}, -1},
        {"Cprmgods", {"Grundlag 1", "Grundlag 2", "Grundlag 3", "9% rente"}, 0},
        {"CHendelse", HendelsesTyper(), 0},
        {"BeregnMetode", {"G82 normal", "Kalbe modificeret", "Mervik modificeret", "Indlæs alders Makeham"}, -1},
        {"kol1", {"Mand/dame", "Mand", "Dame", "Beregnes"}, 0},
        {"Cselskab",
         {"Standard pension", "Standard privat", "Brova G82", "Brova unisex", "Egne satser", "DK Stat død 1.00%",
          "DK Stat død 1.25%", "DK Stat død 1.50%", "DK Stat død 1.75%", "DK Stat død 2.00%", "Mervik Liv G82",
          "Mervik Pension unisex", "Haldo Pension G82", "Haldo Pension Taskel"},
         0},
        {"Rgrund", GrundlagTekster(), 0},
        {"TGrund", GrundlagTekster(), 1},
        {"SatsTekst", SatsTekster(), 0},
        {"Nem_rente", {"2%", "3%", "5%"}, 0},
    };
    return lister;
}

const std::vector<std::string>& ComboItems(const std::string& navn) {
    // An unknown name gets this empty list, so a caller can loop over the result without a check.
    // The comparison is exact, including upper and lower case.
    static const std::vector<std::string> ingen;
    for (const auto& l : ComboLister())
        if (l.Navn == navn) return l.Items;
    return ingen;
}

const std::vector<TGridOverskrift>& GridOverskrifter() {
    // Each entry holds the grid's name, column, row and text. The two helpers below spare most of
    // the lists from spelling out positions.
    static const std::vector<TGridOverskrift> overskrifter = [] {
        std::vector<TGridOverskrift> v;
        // Lays the texts along row 0 from column fra onwards, so the place in the argument list
        // decides the column.
        auto raekke0 = [&v](const std::string& grid, int fra, std::initializer_list<const char*> tekster) {
            int k = fra;
            for (const char* t : tekster) v.push_back({grid, k++, 0, t});
        };
        // The same down column 0, from row fra. "Ialt" with a start of 10 thus lands in row 10 of
        // the tarif grid.
        auto kolonne0 = [&v](const std::string& grid, int fra, std::initializer_list<const char*> tekster) {
            int r = fra;
            for (const char* t : tekster) v.push_back({grid, 0, r++, t});
        };
        raekke0("tarif", 1, {"  Ydelse", "  Præmie", "  Reserve", "  Ydelse", " Købekraft", "    Konto"});
        kolonne0("tarif", 10, {"Ialt"});
        raekke0("fortid", 1, {"  Ved 60", "  Ved 62", "  Ved 65", "  Ved 67"});
        // The column numbers that follow from this order are the ones the breakdown texts are
        // chosen by: " Bonus" is column 11 and " Gruppe-prm" is column 12. The blank heading at
        // column 29 keeps the shadow columns after it in place.
        raekke0("depot", 1,
                {"PrimoKonto",    "  Præmie",     "  Rente",     "  Inv.omk.",   "  Inv.Pmr.",  "  Død-omk.",
                 "  Prm-omk.",    "    AMB",      "  Udbetalt",  "  Ultimo",     " Bonus",      " Gruppe-prm",
                 "ResOmfordeling", "OverførtPrm", "IkkeAnvBonus", "Bon-tilskud", " Skyld",      " Primores",
                 " ResFørBon",    "Konto-1-primo", " Irisk-1",   " Drisk-1",     " Omk-1",      " Rente-1",
                 " Præmie-1",     " AMB-1",       " Udb.+Bonus", "Konto-1-ult",  " ",           " PriKontSkyg",
                 " PrmSkyg",      " OmkSkyg",     " InvPrmSkyg", " DødPrmSkyg",  " RenteSkyg",  " UltimoSkyg"});
        for (int r = 1; r <= 9; ++r) v.push_back({"Ydelse", 0, r, "Nr." + std::to_string(r)});
        // Columns 1 to 7 match the cells LaesYdelser reads, with "Konc.nr." last of them in column
        // 7.
        raekke0("Ydelse", 1,
                {"  Ydelse", "  Præmie", "Evt.", "F/L", "Sudl", "Pudl", "Konc.nr.", "Gr%", "reserve"});
        // Starts at row 0, so the first text fills the corner and the values begin in row 1. Rows
        // 8 to 10 repeat the names of rows 4 to 6, so a row must be found by its number and not by
        // its text.
        kolonne0("makeham", 0,
                 {"Makeham værdier", "Mak.Inv.A", "Mak.Inv.B", "Mak.Inv.C", "Mak.Død.A", "Mak.Død.B", "Mak.Død.C",
                  "Alderskift", "Mak.Død.A", "Mak.Død.B", "Mak.Død.C"});
        raekke0("makeham", 1, {"   Mand", "   Dame"});
        raekke0("saldo", 1, {"  Reserve", "    Saldo"});
        kolonne0("saldo", 1, {"Skat 1", "Skat 2", "Skat 3"});
        // The empty text is a spacer in row 12. It parts the block for the spouse from the one for
        // children, whose title stands in row 13.
        kolonne0("Kol_gr", 0,
                 {"Ægtefælle", "Gamma-1", "Gamma-2", "Gamma-3", "Radix X0", "Sigma-1", "Sigma-2", "Lambda-1",
                  "Lambda-2", "Spredn-1", "Spredn-2", "Normfordel", "", "Børn", "Børn-1", "Børn-2", "Børn-3",
                  "BWRfaktor"});
        raekke0("Kol_gr", 1, {" Mand", " Dame"});
        // the event rows' columns: what each holds depends on the event's type
        raekke0("hendgrid", 0, {"Hændelse", "Nr.", "Dato", "Værdi 1", "Værdi 2", "Værdi 3", "Værdi 4", "Kode"});
        return v;
    }();
    return overskrifter;
}

// A plain list of names with mixed capitals, so a comparison with control names has to respect the
// spelling or ignore case on purpose.
const std::vector<std::string>& SkjulteKontroller() {
    static const std::vector<std::string> navne = {"Ferno_omv_1", "Ferno_omv_2", "Ferno_omv_3", "ferno_bon_flet",
                                                   "Ferno_bon_mvr", "Ferno_0",    "Ferno_1",     "Ferno_2",
                                                   "Ferno_3",     "FernoMVRDag"};
    return navne;
}
