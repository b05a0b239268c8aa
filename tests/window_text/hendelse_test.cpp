// Event entry: the fields per type, the checks of a new event, the grid rows.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "besked_fixture.h"
#include "calculation/Beregning.h"
#include "format/Format.h"
#include "records/DecU.h"
#include "window/text/HendelseForm.h"
#include "support/OptagetVisning.h"

namespace {


using Iagttager = OptagetVisning;

// Gives each test its own event list, grid and recorder. NyHendelse checks an entry and, when it
// passes, writes it to both the list and the grid; a refusal ends up as a message in beskeder.
// Event i stands at index i of the list and in row i of the grid, both counted from 1.
class Hendelse : public BeskedTest {
protected:
    void SetUp() override {
        BeskedTest::SetUp();
        // The recorder is a member handed over by pointer, so the registration may not outlive
        // this fixture.
        SetBeregningsVisning(&iagttager);
        // Zero bytes give Antal 0 and dates of 0,0,0, which the tests read as "not filled". The
        // cast to void* marks the bytewise overwrite of a class type as intended.
        std::memset(static_cast<void*>(h.get()), 0, sizeof(THendelser));
    }
    void TearDown() override {
        // Done before the fixture's members are destroyed, or the registered pointer would outlive
        // the recorder.
        SetBeregningsVisning(nullptr);
        BeskedTest::TearDown();
    }
    std::unique_ptr<THendelser> h = std::make_unique<THendelser>();
    // Columns come first, then rows: 15 rows make room for row 0 and the 14 events the list
    // accepts.
    TTekstGrid grid{11, 15};
    Iagttager iagttager;
};

// Builds one entry as typed on the event page. Ind(14, "010130", {"40", "2"}) gives Felt[1] "40"
// and Felt[2] "2"; fields beyond the list keep their default.
THendelseIndtastning Ind(int type, const char* dato, std::vector<const char*> felter = {}, bool bwr = false) {
    THendelseIndtastning i;
    i.Type = type;
    i.Dato = dato;
    // Felt is numbered from 1 like the fields of the layout, so the list is shifted by one and
    // Felt[0] is left alone.
    for (std::size_t n = 0; n < felter.size(); ++n) i.Felt[n + 1] = felter[n];
    i.BWR = bwr;
    return i;
}

TEST_F(Hendelse, LayoutPerType) {
    const THendelseLayout l8 = CHendelseLayout(8);
    EXPECT_EQ(l8.DatoHint, "Indtast dato for start af IR udbetaling i form ddmmåå");
    EXPECT_TRUE(l8.Felt[1].Synlig);
    EXPECT_EQ(l8.Felt[1].Etiket, "Ophør tilkendelse");
    EXPECT_EQ(l8.Felt[2].Etiket, "Tilkendelses%");
    EXPECT_FALSE(l8.Felt[3].Synlig);
    EXPECT_FALSE(l8.Besked);
    const THendelseLayout l11 = CHendelseLayout(11);
    // The visible fields need not start at 1: type 11 hides field 1 but has the first child in
    // field 4 and still shows field 7.
    EXPECT_FALSE(l11.Felt[1].Synlig);
    EXPECT_TRUE(l11.Felt[7].Synlig);
    EXPECT_EQ(l11.Felt[4].Etiket, "Barn1");
    EXPECT_TRUE(l11.BWR);
    EXPECT_EQ(CHendelseLayout(14).Felt[4].Etiket, "Kapital(skat 3) indskud");
    EXPECT_EQ(CHendelseLayout(10).Felt[1].Etiket, "Ægtefælle");
    // Besked is empty for a type that can be entered, such as 8 above, and holds the refusal for
    // types 0 and 19.
    EXPECT_EQ(*CHendelseLayout(0).Besked, "Denne hændelse er ikke lavet endnu");
    EXPECT_EQ(*CHendelseLayout(19).Besked, "Denne hændelse er ikke lavet endnu");
    EXPECT_EQ(HendelseEditNavn(1), "Hend1");
    EXPECT_EQ(HendelseEtiketNavn(3), "hendfelt3");
}

// One case per row: what is typed, whether it is added, the one error message.
struct CheckCase {
    const char* navn;
    THendelseIndtastning ind;
    bool tilfoejet;
    // Failed checks are gathered in one dialog, one line each with its own line break, so two
    // failures still make one message.
    std::string besked;  // the error dialog's text ("" none)
    // The number of failed checks, or 99 when a date or number could not be read. With "abc" and
    // "2" for type 14, only the unreadable "abc" is reported, not the failed check on "2".
    int fejlAntal;
};

TEST_F(Hendelse, ChecksPerType) {
    // The rows pin the limits from both sides: 33 and 100 pass as a percentage while 32.9 and
    // 100,1 do not. An amount must also fit a 64-bit integer when counted in øre: 9,3e16 kr is
    // 9.3e18 øre, above the limit of about 9.22e18. A decimal comma is accepted, but the message
    // repeats it as a point.
    const std::vector<CheckCase> cases = {
        {"14 with 40 and single sum 2", Ind(14, "010130", {"40", "2"}), false,
         "Indskud skal være mindst 50 kr\nEengangssum skal markeres med 0(Nej) eller 1(Ja)\n", 2},
        {"14 with a blank tax-code-2 deposit", Ind(14, "010130", {"5000", "0", "", "700"}), true, "", 0},
        {"14 with 30 as tax-code-2 deposit", Ind(14, "010130", {"5000", "0", "30"}), false,
         "Skat 2 Indskud skal være mindst 50 kr\n", 1},
        {"8 with 33", Ind(8, "010130", {"010135", "33"}), true, "", 0},
        {"8 with 100", Ind(8, "010130", {"010135", "100"}), true, "", 0},
        {"8 with 32.9", Ind(8, "010130", {"010135", "32.9"}), false, "Tilkendelses% skal ligge i interval 33 - 100\n",
         1},
        {"9 with 100.1", Ind(9, "010130", {"", "100,1"}), false, "Tilkendelses% skal ligge i interval 33 - 100\n", 1},
        {"18 with old premium 0 and blank frequency", Ind(18, "010130", {"", "0", "", ""}), true, "", 0},
        {"18 with 500 and frequency 3", Ind(18, "010130", {"", "500", "3", "6"}), false,
         "Rateopkrævning skal være 1,2,4 eller 12\n", 1},
        {"18 with 0.5 as old premium", Ind(18, "010130", {"", "0,5"}), false, "Gl. præmie skal være over 2 kr\n", 1},
        {"3 without a tax code", Ind(3, "010130"), false, "Skattekode skal indtastes\n", 1},
        {"13 with 40 and scheme 0", Ind(13, "010130", {"40", "0"}), false,
         "Bidrag skal være mindst 50 kr\nOrdnings type skal være mellem 1 til 9\n", 2},
        {"16 below 100", Ind(16, "010130", {"99"}), false, "Ny præmie skal være på mindst 100 kr.\n", 1},
        {"0 is not made yet", Ind(0, "010130"), false, "Denne hændelse er ikke lavet endnu\n", 1},
        {"a two-digit event date", Ind(1, "65"), false, "Hændelsesdato er ikke korrekt 65", 99},
        {"a two-digit spouse's birth date", Ind(10, "010130", {"65"}), false,
         "Medforsikret1 fødselsdag er ikke korrekt 65", 99},
        {"a two-digit child's birth date", Ind(11, "010130", {"", "", "", "12"}), false,
         "Barn 1 fødselsdag er ikke korrekt 12", 99},
        {"a fourth child", Ind(11, "010130", {"", "", "", "010110", "010112", "010114", "010116"}), false,
         "Der er kun plads til 3 børn, barn 4 kan ikke registreres\n", 1},
        {"a badly typed amount with a failed check", Ind(14, "010130", {"abc", "2"}), false,
         "Der er et tal som ikke er korrekt abc", 99},
        {"14 with every tax-code deposit blank", Ind(14, "010130", {"5000", "0", "", ""}), true, "", 0},
        {"14 with a blank single sum", Ind(14, "010130", {"5000", "", "", ""}), false,
         "Eengangssum skal markeres med 0(Nej) eller 1(Ja)\n", 1},
        {"18 with every field blank", Ind(18, "010130", {"", "", "", ""}), true, "", 0},
        // amounts whose øre no 64-bit integer holds
        {"16 with 1e300", Ind(16, "010130", {"1e300"}), false, "Der er et tal som ikke er korrekt 1e300", 99},
        {"14 with 3,9e29", Ind(14, "010130", {"3,9e29", "0"}), false, "Der er et tal som ikke er korrekt 3.9e29",
         99},
        {"14 with a tax-code-3 deposit of 1e17", Ind(14, "010130", {"5000", "0", "", "1e17"}), false,
         "Der er et tal som ikke er korrekt 1e17", 99},
        {"18 with a part bonus of -1e20", Ind(18, "010130", {"-1e20"}), false,
         "Der er et tal som ikke er korrekt -1e20", 99},
        {"13 with 9,3e16", Ind(13, "010130", {"9,3e16", "1"}), false, "Der er et tal som ikke er korrekt 9.3e16", 99},
        {"8 with 1e40 %", Ind(8, "010130", {"010135", "1e40"}), false, "Der er et tal som ikke er korrekt 1e40", 99},
        // dates: five digits are ddmmyy with the day's zero dropped, fewer are refused
        {"a five-digit event date", Ind(1, "10108"), true, "", 0},
        {"a five-digit spouse's birth date", Ind(10, "010130", {"50570"}), true, "", 0},
        {"five-digit children's birth dates", Ind(11, "010130", {"", "", "", "30410", " 10112 ", "91214"}), true, "",
         0},
        {"a five-digit award end", Ind(6, "010130", {"10135"}), true, "", 0},
        {"a four-digit event date", Ind(1, "1018"), false, "Hændelsesdato er ikke korrekt 1018", 99},
        {"a three-digit spouse's birth date", Ind(10, "010130", {"570"}), false,
         "Medforsikret1 fødselsdag er ikke korrekt 570", 99},
        {"a four-digit child's birth date", Ind(11, "010130", {"", "", "", "3041"}), false,
         "Barn 1 fødselsdag er ikke korrekt 3041", 99},
        {"a five-digit event date in month 13", Ind(1, "11308"), false, "Hændelsesdato er ikke korrekt  11308", 99},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.navn);
        // An accepted case leaves an event behind, so the list is emptied to let the next one
        // expect Antal 1 or 0. The grid is carried over, as nothing here reads it.
        std::memset(static_cast<void*>(h.get()), 0, sizeof(THendelser));
        beskeder.clear();
        EXPECT_EQ(NyHendelse(c.ind, *h, grid), c.tilfoejet);
        EXPECT_EQ(+h->Antal, c.tilfoejet ? 1 : 0);
        // FejlAntal is not reset by the loop. Accepted rows follow rows that ended at 99, so they
        // pass only if NyHendelse starts the count afresh.
        EXPECT_EQ(+Prognose.FejlAntal, c.fejlAntal);
        if (c.besked.empty()) {
            EXPECT_TRUE(beskeder.empty());
        } else {
            // An assertion rather than an expectation, because the next lines read element 0. A
            // failure here ends the whole test, not just this case.
            ASSERT_EQ(beskeder.size(), 1u);
            EXPECT_EQ(beskeder[0].Tekst, c.besked);
            EXPECT_EQ(beskeder[0].Type, mtError);
        }
    }
}

// What lands in the entry: a blank amount is 0, a blank old premium, due month
// and code stay -1 ("not entered"), five-digit dates read as ddmmyy.
TEST_F(Hendelse, StoredValues) {
    struct Tilfaelde {
        const char* navn;
        THendelseIndtastning ind;
        // Index 0 is a filler, so that the indexes match Vaerdi, which is read from 1.
        std::array<float, 4> vaerdi;  // 1..3
        // The source depends on the type: the single sum mark for 14, the frequency for 18 and BWR
        // for 11. Type 18 with "3000", "500", "12", "6" therefore stores 3000, 500 and 6 as values
        // and 12 as the code.
        int32_t kode;
        TPakketDato dato, egtefelle, barn1, barn3, slut;
    };
    // A date the type does not use is expected to stay at the zeros the entry starts from.
    const TPakketDato ingen{0, 0, 0};
    const std::vector<Tilfaelde> cases = {
        {"14 blank tax-code deposits", Ind(14, "010130", {"50000", "0", "", ""}), {0, 50000, 0, 0}, 0,
         {1, 1, 2030}, ingen, ingen, ingen, ingen},
        {"14 typed tax-code deposits", Ind(14, "010130", {"50000", "1", "700", "800"}), {0, 50000, 700, 800}, 1,
         {1, 1, 2030}, ingen, ingen, ingen, ingen},
        {"18 all blank", Ind(18, "010130", {"", "", "", ""}), {0, 0, -1, -1}, -1, {1, 1, 2030}, ingen, ingen, ingen,
         ingen},
        {"18 typed", Ind(18, "010130", {"3000", "500", "12", "6"}), {0, 3000, 500, 6}, 12, {1, 1, 2030}, ingen,
         ingen, ingen, ingen},
        {"1 on 10108", Ind(1, "10108"), {0, 0, 0, 0}, 0, {1, 1, 2008}, ingen, ingen, ingen, ingen},
        {"10 with 50570", Ind(10, "10130", {"50570"}), {0, 0, 0, 0}, 0, {1, 1, 2030}, {5, 5, 2070}, ingen, ingen,
         ingen},
        {"11 with 30410 and 91214", Ind(11, "010130", {"", "", "", "30410", "", "91214"}, true), {0, 0, 0, 0}, 1,
         {1, 1, 2030}, ingen, {3, 4, 2010}, {9, 12, 2014}, ingen},
        {"6 with 10135", Ind(6, "010130", {"10135"}), {0, 0, 0, 0}, 0, {1, 1, 2030}, ingen, ingen, ingen,
         {1, 1, 2035}},
    };
    // Compares field by field on copies of the two dates.
    auto ens = [](TPakketDato a, TPakketDato b) { return a.day == b.day && a.month == b.month && a.year == b.year; };
    for (const Tilfaelde& c : cases) {
        SCOPED_TRACE(c.navn);
        std::memset(static_cast<void*>(h.get()), 0, sizeof(THendelser));
        // The text after << is only built on failure; it shows why the entry was refused, and the
        // test for an empty list keeps it from reading a message that is not there.
        ASSERT_TRUE(NyHendelse(c.ind, *h, grid)) << (beskeder.empty() ? "" : beskeder[0].Tekst);
        const THendelse e = h->Hendelse[1];
        // Exact comparison is fine here, since these whole numbers have exact float values.
        for (int v = 1; v <= 3; ++v) EXPECT_EQ(e.Vaerdi[v], c.vaerdi[static_cast<std::size_t>(v)]) << v;
        EXPECT_EQ(+e.Kode, c.kode);
        EXPECT_TRUE(ens(e.Dato, c.dato));
        EXPECT_TRUE(ens(e.EgtefelleFodt, c.egtefelle));
        EXPECT_TRUE(ens(e.BarnFodt[1], c.barn1));
        EXPECT_TRUE(ens(e.BarnFodt[3], c.barn3));
        EXPECT_TRUE(ens(e.TilkendelseSlut, c.slut));
    }
}

// The limit is tested at its edge: the fourteenth event fills the last grid row, and the next one
// is refused without changing the count. The single message also shows that the first fourteen
// gave none.
TEST_F(Hendelse, AFifteenthEventIsRefused) {
    for (int i = 1; i <= 14; ++i) ASSERT_TRUE(NyHendelse(Ind(1, "010130"), *h, grid));
    EXPECT_EQ(grid.Celle(0, 14), " 1 Fripolice");
    EXPECT_FALSE(NyHendelse(Ind(1, "010130"), *h, grid));
    EXPECT_EQ(+h->Antal, 14);
    ASSERT_EQ(beskeder.size(), 1u);
    EXPECT_EQ(beskeder[0].Tekst, "Der kan højst være 14 hændelser");
}

// Four types that fill the columns differently, added in the order of their grid rows 1 to 4.
TEST_F(Hendelse, GridRowsAndColumnSeven) {
    ASSERT_TRUE(NyHendelse(Ind(11, "010630", {"", "", "", "030410", "", ""}, true), *h, grid));
    ASSERT_TRUE(NyHendelse(Ind(14, "010730", {"5000", "1", "", "700"}), *h, grid));
    ASSERT_TRUE(NyHendelse(Ind(3, "010830", {"2"}), *h, grid));
    ASSERT_TRUE(NyHendelse(Ind(10, "010930", {"050570"}), *h, grid));
    // The recorder is told once for each event added.
    EXPECT_EQ(iagttager.foraeldet, 4);
    EXPECT_EQ(grid.Celle(0, 1), "11 BR Individualiser");
    EXPECT_EQ(grid.Celle(2, 1), "01.06.30");
    EXPECT_EQ(grid.Celle(4, 1), "03.04.10");
    // Column 7 changes meaning with the type: BWR for 11, the single sum for 14 and the tax code
    // for 3.
    EXPECT_EQ(grid.Celle(7, 1), "BWR(Ja)");
    EXPECT_EQ(grid.Celle(3, 2), "  5,000.00");
    // Typed as the fourth field, 700 is stored as Vaerdi[3] because field 2 went to the code, and
    // so it shows in column 5, two to the right of Vaerdi[1].
    EXPECT_EQ(grid.Celle(5, 2), "    700.00");
    EXPECT_EQ(grid.Celle(7, 2), "Eeng(Ja)");
    EXPECT_EQ(grid.Celle(7, 3), "kode=  2");
    // Column 3 holds the first amount for type 14 but the spouse's birth date for type 10.
    EXPECT_EQ(grid.Celle(3, 4), "05.05.70");
    // the refill draws the same rows
    TTekstGrid igen{11, 15};
    // Draws the whole grid from the list alone, so any cell that NyHendelse wrote in another way
    // would show up as a difference.
    ShowHendelser(igen, *h);
    for (int r = 1; r <= 4; ++r)
        for (int k = 0; k <= 7; ++k) EXPECT_EQ(igen.Celle(k, r), grid.Celle(k, r)) << k << "," << r;
    // the entry starts from zero: type 10 holds no award end, type 3 no spouse
    EXPECT_EQ(+h->Hendelse[4].TilkendelseSlut.month, 0);
    EXPECT_EQ(+h->Hendelse[3].EgtefelleFodt.month, 0);
    EXPECT_EQ(+h->Hendelse[1].Kode, 1);
    EXPECT_EQ(+h->Hendelse[2].Vaerdi[3], 700.0f);
}

// The two deleted events held a spouse's birth date and an award end. Types 1 and 2 then reuse the
// same places without setting either, so a remnant would be visible.
TEST_F(Hendelse, ADeletedEventLeavesNothingForTheNextEntry) {
    ASSERT_TRUE(NyHendelse(Ind(10, "010930", {"050570"}), *h, grid));
    ASSERT_TRUE(NyHendelse(Ind(6, "010930", {"010935"}), *h, grid));
    SletHendelser(*h, grid);
    EXPECT_EQ(+h->Antal, 0);
    // Setting Antal to 0 is not enough: the entry itself must be cleared too.
    EXPECT_EQ(+h->Hendelse[1].Dato.year, 0);
    EXPECT_EQ(grid.Celle(0, 2), "");
    ASSERT_TRUE(NyHendelse(Ind(1, "011030"), *h, grid));
    ASSERT_TRUE(NyHendelse(Ind(2, "011130"), *h, grid));
    EXPECT_EQ(+h->Hendelse[1].EgtefelleFodt.month, 0);
    EXPECT_EQ(+h->Hendelse[2].TilkendelseSlut.month, 0);
    // This cell showed 05.05.70 before the deletion.
    EXPECT_EQ(grid.Celle(3, 1), "");
}

}  // namespace
