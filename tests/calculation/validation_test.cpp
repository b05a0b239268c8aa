// Validation of the case: each change to the default case and the exact lines it gives.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "calculation/driver_sag.h"
#include "calculation/validation.h"

namespace {

using Linjer = std::vector<std::string>;

// One row per rule or limit: the change is applied to a fresh default case, so rows cannot affect
// each other, and a new rule is tested by adding a row.
struct Tilfaelde {
    const char* navn;
    std::function<void(Sag&)> aendring;
    // The expected lines in order, compared as exact text; an empty list means the changed case
    // must pass without a message.
    Linjer linjer;
};

// The context is handed back through b so that a test can inspect what the check did to its copies
// after the lines have been collected from the case's own record.
Linjer Valider(Sag& s, std::unique_ptr<TBeregning>& b) {
    b = s.Kontekst();
    CheckPoliceInput(*b);
    Linjer ud;
    // Lines are numbered from 1. The second bound keeps the read inside the line table if the
    // count should ever exceed it.
    for (int i = 1; i <= s.p.FejlAntal && i <= FejlLinjer; ++i) ud.push_back(FejlLinje(s.p, i));
    return ud;
}

// Only these two fields change; the rest of the row keeps its values. Replacing row 2 leaves the
// 115, 175 and 125 rows in place, so the reserve rules stay quiet and only the rule under test
// answers.
void Raekke(Sag& s, int c, int koncnr, int evt) {
    s.y[c].Koncnr = koncnr;
    s.y[c].Evt = evt;
}

// Many rows come in pairs around a limit, such as guarantee 9 and 26 for the range 10 to 25. One
// fault may take several lines: method 5 gives six, so FejlLinjer must be at least 6.
const Tilfaelde tilfaelde[] = {
    {"standardsagen", [](Sag&) {}, {}},
    {"ingen raekker",
     [](Sag& s) { s.k.AntalYdelser = 0; },
     {"Der skal indtastes et koncessions nummer", "Der skal være en 115/165 dækning når der er reserve-sikring",
      "Der skal være en 125/175 dækning når der er reserve-sikring"}},
    {"koen 0", [](Sag& s) { s.k.Lbr1 = 0; }, {"Forsikredes køn skal være 1 eller 2"}},
    {"tolivsraekke uden medforsikret",
     [](Sag& s) {
         Raekke(s, 2, 510, -1);
         // The birth year alone is cleared; year 0 counts as no co-insured entered.
         s.k.Fodt2.year = 0;
     },
     {"Medforsikredes alder skal indtastes når", "der er en tolivsforsikring."}},
    {"tolivsraekke uden medforsikredes koen",
     [](Sag& s) {
         Raekke(s, 2, 510, -1);
         // Here the birth date stays and only the sex is missing, yet the same two lines about the
         // age are expected.
         s.k.Lbr2 = -1;
     },
     {"Medforsikredes alder skal indtastes når", "der er en tolivsforsikring."}},
    {"invaliderente uden praemiefritagelse",
     [](Sag& s) { s.k.PrmFritag = 0; },
     {"Der kan ikke være invaliderente-dækning", "når der ikke er ret til præmiefritagelse."}},
    {"invaliderente uden praemiefritagelse og uden praemier",
     [](Sag& s) {
         s.k.PrmFritag = 0;
         // With a premium of 0 in all four rows the waiver rule from the row above no longer
         // reports anything.
         for (int c = 1; c <= 4; ++c) s.y[c].Prm = 0.0f;
     },
     {}},
    {"indtraedelsesalder 69",
     [](Sag& s) { s.k.Fodt1.year = 1938; },
     {"Forsikredes alder må ikke være over 67 år på tegningstidspunktet,", "når der skal regnes præmier."}},
    {"indtraedelsesalder 69 givet som alder",
     [](Sag& s) { s.k.Fodt1 = TDato{0, 0, 69}; },
     {"Forsikredes alder må ikke være over 67 år på tegningstidspunktet,", "når der skal regnes præmier."}},
    {"indtraedelsesalder 68", [](Sag& s) { s.k.Fodt1.year = 1939; }, {}},
    {"indtraedelsesalder 69 selskab 20",
     [](Sag& s) {
         s.k.Fodt1.year = 1938;
         // Age 69 is refused in the cases above; this company code lifts the limit.
         s.k.SelskabKode = 20;
     },
     {}},
    {"indtraedelsesalder 69 praemie 0",
     [](Sag& s) {
         s.k.Fodt1.year = 1938;
         s.k.Premie = 0.0f;
     },
     {}},
    {"indtraedelsesalder 69 alt kendt",
     [](Sag& s) {
         s.k.Fodt1.year = 1938;
         // When both sum and premium are given in each row there is no premium left to calculate,
         // so the age limit does not apply.
         for (int c = 1; c <= 4; ++c) s.y[c].Sum = s.y[c].Prm = 100.0f;
     },
     {}},
    {"gagerelateret uden loen",
     [](Sag& s) {
         s.y[1].FL = 'g';
         // A salary of -1 means not entered.
         s.k.Lon = -1.0f;
     },
     {"Når der er gagerelaterede ydelser skal der indtastes en løn"}},
    {"metode 4 uden udloebsydelse",
     [](Sag& s) { s.k.Regulering = 4; },
     {"Indtast ønsket udløbsydelse på dækning 125"}},
    {"metode 4 uden opsparingsdaekning",
     [](Sag& s) {
         s.k.Regulering = 4;
         s.k.AntalYdelser = 2;
         // Two rows leave only 115 and 415. Without this line the reserve rule would add its own
         // message about the missing 125/175.
         s.k.Ressikring = 0;
     },
     {"Der skal være en opsparingsdækning når opsparing skal findes"}},
    {"skyggeraekke foerst",
     [](Sag& s) { s.y[1].FL = 'S'; },
     {"Man kan ikke have skyggegrundform som den første grundform."}},
    {"reservesikring med 115 alene",
     [](Sag& s) { s.k.AntalYdelser = 1; },
     {"Der skal være en 125/175 dækning når der er reserve-sikring"}},
    {"reservesikring uden 115",
     [](Sag& s) { Raekke(s, 1, 120, -1); },
     {"Der skal være en 115/165 dækning når der er reserve-sikring"}},
    {"rate P-Kasse",
     [](Sag& s) { s.k.PrmRate = 3; },
     {"Rate-opkrævningerne skal være 1=helårlig, 2,4, 12=månedlig"}},
    {"forfald 13",
     [](Sag& s) { s.k.Forfald = 13; },
     {"Forfaldsmåned skal være i intervallet 1(jan) til 12(december)"}},
    {"reguleringsmetode 5",
     [](Sag& s) { s.k.Regulering = 5; },
     {"Reguleringsmetode skal være i intervallet 0 til 4", "0=Ingen regulering, 1=forholdet mellem ydelser bevares",
      "2=Ydelser reguleres(præmie må så følge efter)", "3=Risiko reguleres,rest til opsparing.",
      "4=Risiko reguleres,opsparing findes ved regulering", "  af præmien på tegningstidspunktet."}},
    {"reguleringsmetode 14", [](Sag& s) { s.k.Regulering = 14; }, {}},
    {"reguleringsmetode -1", [](Sag& s) { s.k.Regulering = -1; }, {}},
    {"ukendt koncessionsnummer", [](Sag& s) { Raekke(s, 2, 500, -1); }, {"koncessionsnummer 500 er ikke kendt."}},
    {"koncessionsnummer 0", [](Sag& s) { Raekke(s, 2, 0, -1); }, {"koncessionsnummer 0 er ikke kendt."}},
    {"garanti 9 aar", [](Sag& s) { s.y[3].Evt = 9; }, {"Garanti'en for 175 skal være mellem 10 og 25 år."}},
    {"garanti 26 aar", [](Sag& s) { s.y[3].Evt = 26; }, {"Garanti'en for 175 skal være mellem 10 og 25 år."}},
    {"ophoersalder 30", [](Sag& s) { Raekke(s, 2, 821, 30); }, {"Ophørsalder for 821 må ikke være under 40 år."}},
    {"ophoersalder 86", [](Sag& s) { Raekke(s, 2, 821, 86); }, {"Ophørsalder for 821 må ikke være over 85 år."}},
    {"ophoersalder mangler", [](Sag& s) { Raekke(s, 2, 418, 0); }, {"Ophørsalder for 418 skal indtastes."}},
    {"ophoersalder 40", [](Sag& s) { Raekke(s, 2, 418, 40); }, {}},
    {"garanti mangler", [](Sag& s) { Raekke(s, 2, 236, 0); }, {"Der skal indtastes en garanti for 236"}},
    {"965 garanti -1", [](Sag& s) { Raekke(s, 2, 965, -1); }, {"Der skal indtastes en garanti for 965"}},
    {"965 garanti 16", [](Sag& s) { Raekke(s, 2, 965, 16); }, {"garantiperiode kan ikke være over 15 år for 965"}},
    {"boernepension til 25",
     [](Sag& s) { Raekke(s, 2, 920, 25); },
     {"Udbetalingsophør for en 920 skal ophøre", "mens barnet er mellem 18 og 24 år gammel."}},
    {"udbetalingsperiode 21", [](Sag& s) { Raekke(s, 2, 216, 21); }, {"udbetalingsperiode for 216 skal være 1-20 år."}},
    {"aegtefaelle 91 %",
     [](Sag& s) { Raekke(s, 2, 218, 91); },
     {"Ægtefælle i % af hovedydelse skal indtastes i evt for 218"}},
    {"117 uden antal fald", [](Sag& s) { Raekke(s, 2, 117, 0); }, {"antal fald skal indtastes for en 117, evt 99."}},
    {"116 risikoophoer 59",
     [](Sag& s) { Raekke(s, 2, 116, 59); },
     {"Risikoophørsalder skal indtaste for en 116", "og skal være i intervallet 60 - 85"}},
    {"116 risikoophoer foer udloeb",
     [](Sag& s) {
         // 62 lies inside the permitted 60 to 85, so the range rule passes and only the comparison
         // with the expiry age of 65 can fail.
         Raekke(s, 2, 116, 62);
         s.y[2].Sudl = 65;
     },
     {"Risikoophørsalder kan ikke være mindre end udløb(116)"}},
    {"flere fejl i trinenes orden",
     [](Sag& s) {
         // The faults are set in the reverse of the expected order, which shows that the lines
         // follow the order of the checks and not that of the changes.
         Raekke(s, 2, 500, -1);
         s.k.PrmRate = 3;
         s.k.Lbr1 = 0;
     },
     {"Forsikredes køn skal være 1 eller 2", "Rate-opkrævningerne skal være 1=helårlig, 2,4, 12=månedlig",
      "koncessionsnummer 500 er ikke kendt."}},
};

TEST(CheckPoliceInput, EachCaseChangeGivesItsLines) {
    for (const auto& tc : tilfaelde) {
        SCOPED_TRACE(tc.navn);
        auto s = Sag::Standard();
        tc.aendring(*s);
        s->p.FejlAntal = 5;  // the step counts from line 1 itself
        std::unique_ptr<TBeregning> b;
        EXPECT_EQ(Valider(*s, b), tc.linjer);
        // Valider caps its loop, so the list alone would not reveal a count that runs past the
        // line table.
        EXPECT_EQ(Val(s->p.FejlAntal), static_cast<int>(tc.linjer.size()));
    }
}

TEST(CheckPoliceInput, PreparesTheCopiesOnly) {
    auto s = Sag::Standard();
    // Sex codes outside 1 and 2 are folded into them in the copy: 4 becomes 2 and -3 becomes 1.
    // The table above shows that 0 is reported.
    s->k.Lbr1 = 4;
    s->k.Lbr2 = -3;
    Raekke(*s, 2, 510, -1);  // a two-life row keeps the co-insured's sex
    s->y[1].FL = 'G';
    // For a salary-related row the sum is a percentage: 10 % of 300000 gives the 30000 expected
    // below.
    s->y[1].Sum = 10.0f;
    s->k.Lon = 300000.0f;
    // An 'f' row has its sum negated in the copy, 250 to -250.
    s->y[3].FL = 'f';
    s->y[3].Sum = 250.0f;
    // A shadow row is refused only in first place, so row 4 may carry the mark. Lower case works
    // here as upper case does in the table.
    s->y[4].FL = 's';
    std::unique_ptr<TBeregning> b;
    Valider(*s, b);
    EXPECT_EQ(Val(b->Kunde.Lbr1), 2);
    EXPECT_EQ(Val(b->Kunde.Lbr2), 1);
    EXPECT_FLOAT_EQ(Val(b->Ydelser[1].Sum), 30000.0f);
    EXPECT_EQ(Val(b->Ydelser[3].Sum), -250.0f);
    EXPECT_EQ(Val(b->Ydelser[4].Skygge), 1);
    EXPECT_EQ(Val(b->Ydelser[2].Skygge), 0);
    EXPECT_EQ(Val(b->Ydelser[1].Grundlag), 1);
    EXPECT_EQ(Val(b->Kunde.AntalGrundlag), 1);
    // the global records are untouched
    EXPECT_EQ(Val(s->k.Lbr1), 4);
    // Had the percentage been replaced in the case itself, a second run would scale 30000 as if it
    // were a percentage.
    EXPECT_EQ(Val(s->y[1].Sum), 10.0f);

    // Without a two-life row there is no co-insured; with salary -1 the sum stays.
    s = Sag::Standard();
    s->k.Lbr1 = -3;
    s->y[1].FL = 'L';
    s->y[1].Sum = 10.0f;
    s->k.Lon = -1.0f;
    Valider(*s, b);
    EXPECT_EQ(Val(b->Kunde.Lbr1), 1);
    EXPECT_EQ(Val(b->Kunde.Lbr2), 0);
    EXPECT_EQ(Val(b->Ydelser[1].Sum), 10.0f);
}

TEST(CheckPoliceInput, ClearsTheBlocksAndRaisesTheNumberOfBases) {
    struct Grl {
        const char* navn;
        std::function<void(Sag&)> aendring;
        int antal;
    };
    // The number of bases rises with the highest basis that a row's share uses, with a start date
    // earlier than a basis covers, or with method 10, which needs two.
    const Grl grl[] = {
        {"standard", [](Sag&) {}, 1},
        {"del paa grundlag 2", [](Sag& s) { s.y[2].SumGrl[2] = 1.0f; }, 2},
        {"del paa grundlag 3", [](Sag& s) { s.y[4].SumGrl[3] = 1.0f; }, 3},
        {"begyndt foer grundlag 1", [](Sag& s) { s.k.Begynd = TDato{1, 12, 2001}; }, 2},
        {"begyndt foer grundlag 2", [](Sag& s) { s.k.Begynd = TDato{1, 12, 1999}; }, 3},
        {"metode 10", [](Sag& s) { s.k.Regulering = 10; }, 2},
    };
    for (const auto& g : grl) {
        SCOPED_TRACE(g.navn);
        auto s = Sag::Standard();
        g.aendring(*s);
        auto b = s->Kontekst();
        // All blocks are marked valid between building the context and running the check, so the
        // zeros below can only come from the check. Valider leaves no room for this step.
        for (int i = 1; i <= 8; ++i) b->Kommutation[i].Gyldig = 1;
        CheckPoliceInput(*b);
        EXPECT_EQ(Val(b->Kunde.AntalGrundlag), g.antal);
        for (int i = 1; i <= 8; ++i) EXPECT_EQ(b->Kommutation[i].Gyldig, 0);
        // Rows are tied to basis 1 only when it is the sole basis; with two or three the field is
        // 0.
        EXPECT_EQ(Val(b->Ydelser[1].Grundlag), g.antal == 1 ? 1 : 0);
    }
}

// Each slot holds the number of the row that fills a role, counted from 1, and one row may fill
// several slots. In the first case row 1 (115) is in both slot 1 and slot 8.
TEST(CheckPoliceInput, RoleSlots) {
    struct Roller {
        const char* navn;
        std::vector<int> koncnr;
        std::map<int, int> slots;  // every slot not named is 0
    };
    // The choice between candidates is the point here. With two 115 rows the later one wins. Slot
    // 2 takes 125 in row 4 beside a 115, but 175 in row 1 beside a 161 although row 3 has 125. A
    // lone 136 fills slots 10 and 17.
    const Roller roller[] = {
        {"standardsagen", {115, 415, 175, 125}, {{1, 1}, {2, 4}, {3, 2}, {8, 1}, {9, 4}, {12, 3}}},
        {"to 115", {115, 115, 125}, {{1, 2}, {2, 3}, {8, 2}, {9, 3}}},
        {"161 med 175", {175, 161, 125}, {{1, 2}, {2, 1}, {9, 3}, {11, 2}, {12, 1}}},
        {"115 med 175", {115, 175}, {{1, 1}, {2, 2}, {8, 1}, {12, 2}}},
        {"161 med 212 uden 125/175", {161, 212}, {{1, 1}, {11, 1}, {14, 2}}},
        {"161 med 212 og opsparing", {161, 212, 211}, {{1, 1}, {2, 3}, {11, 1}, {13, 3}, {14, 2}}},
        {"opsparing uden reservesikring", {120, 216, 301}, {{2, 2}}},
        {"invalide og boern", {414, 415, 417, 802, 810, 819, 801, 818},
         {{3, 1}, {4, 3}, {5, 8}, {6, 4}, {7, 6}}},
        {"123 og 186", {123, 186, 236}, {{10, 1}, {15, 3}, {16, 1}, {17, 2}}},
        {"123 alene", {136}, {{10, 1}, {17, 1}}},
    };
    for (const auto& r : roller) {
        SCOPED_TRACE(r.navn);
        auto s = Sag::Standard();
        // The count must follow the list, or leftover default rows would take part: the list with
        // one number would still see rows 2 to 4.
        s->k.AntalYdelser = static_cast<int>(r.koncnr.size());
        // The same Evt serves all numbers because messages are not examined here. The slots are
        // expected even where the check reports a fault, as with 136 alone, which lacks the
        // reserve rows.
        for (std::size_t i = 0; i < r.koncnr.size(); ++i) Raekke(*s, static_cast<int>(i + 1), r.koncnr[i], 10);
        auto b = s->Kontekst();
        CheckPoliceInput(*b);
        // All 17 slots are compared, so a role filled by mistake fails as well as one left out.
        for (int slot = 1; slot <= 17; ++slot) {
            const auto it = r.slots.find(slot);
            EXPECT_EQ(int(b->Rolle[slot]), it == r.slots.end() ? 0 : it->second) << "slot " << slot;
        }
    }
}

}  // namespace
