// The form binding: records -> controls -> records, and the reading rules.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "besked_fixture.h"
#include "records/DecU.h"
#include "format/Format.h"
#include "window/text/KundeForm.h"
#include "window/text/Lister.h"
#include "window/text/presets.h"

namespace {

// Drives the form binding in both directions: a Sag holds one complete set of records,
// ShowKundeForm puts it into a TKundeForm, and ReadKundeForm brings the controls back into a
// second Sag. The round-trip tests copy the shown case, spoil the copy with Forvansk, read into it
// and compare it with an expectation that AnvendTab has adjusted. The table tests type into the
// filled form or change one record field, and check what comes out on the other side. Error count
// and dialogs are shared state outside the Sag, so a loop over several readings has to clear them
// itself.
struct Sag {
    std::unique_ptr<TKunde> k = std::make_unique<TKunde>();
    std::unique_ptr<TYdelser> y = std::make_unique<TYdelser>();
    std::unique_ptr<TSelskab> s = std::make_unique<TSelskab>();
    std::unique_ptr<THendelser> h = std::make_unique<THendelser>();
    std::unique_ptr<TPrognoseAar> endring = std::make_unique<TPrognoseAar>();
    // Refers to this Sag's own records, which is why the result of a reading can be checked in
    // *b.k afterwards. The Sag must outlive what it hands out. endring is left out because it only
    // serves ResetKunde.
    TFormRecords r() { return {*k, *y, *s, *h}; }

    // The order matters: ResetKunde fills the records first, and SetStandardGrundlag then works on
    // the company and customer records it left. Returning the Sag moves the pointers, so the
    // records keep their addresses.
    static Sag Standard() {
        Sag a;
        ResetKunde(*a.k, *a.y, *a.endring, *a.s);
        SetStandardGrundlag(*a.s, *a.k, 0.05f);
        return a;
    }
    // Gives an independent target for a reading, so that the shown case stays as the reference.
    // endring is not copied; the copy keeps the new one it was built with.
    Sag Kopi() const {
        Sag b;
        *b.k = *k;
        *b.y = *y;
        // Copied as raw bytes. The cast to void* tells the compiler that overwriting a class
        // object this way is meant.
        std::memcpy(static_cast<void*>(b.s.get()), s.get(), sizeof(TSelskab));
        *b.h = *h;
        return b;
    }
};

// The controls as the start-up leaves them, before the case is shown.
TKundeForm StartForm() {
    TKundeForm f;
    // The preset choice matters because showing does not set every combo: a frequency of 3 or a
    // company code without an item leaves the choice as it stands here.
    for (const TComboListe& l : ComboLister()) f.Valg[l.Navn] = l.Valgt;
    // The nine deposit dates start with the empty mask, the same text a deposit without a month
    // shows later.
    for (int n = 1; n <= 9; ++n) f.Tekst["vdag" + std::to_string(n)] = TomDatoMaske;
    return f;
}

// Takes the separators, the dialog sink and the zeroed error count from BeskedTest; messages from
// a reading end up in beskeder.
class Binding : public BeskedTest {};

// Every bound field of b set to values no control would give back, so that a
// field the reading misses shows up in the comparison.
void Forvansk(Sag& b, bool alleIndskud = false) {
    TKunde& k = *b.k;
    k.Navn.set("x");
    k.Adresse.set("x");
    k.Postnr = 4711;
    // Dates are day, month, year. 1999 differs from the years used in the round-trip cases, so a
    // date that is not read stands out.
    k.Fodt1 = k.Fodt2 = k.Begynd = k.Udlob = TDato{9, 9, 1999};
    k.FopDato.month = 9;  // an empty FØP date clears the month only
    k.Lbr1 = k.Lbr2 = 7;
    k.Lon = k.Indskud = k.FriholdtRes = k.OverfortRes = k.Premie = k.Samlev = k.Faktor429 = 77.0f;
    k.Regulering = k.Forfald = k.RegManed = k.BonusAnv = k.BonusTid = k.BonusBrug = 77;
    k.FellesAar = k.PrmRate = k.Ressikring = k.Pensordning = k.IkkePensordning = k.NegBonus = 77;
    k.DodStign = k.InvStign = k.DTavle1 = k.ITavle = k.DTavle2 = k.NegRisPos = k.TvungenReg = 77;
    k.Aktuel = k.UseFopRes = k.PrmInv = k.UdenDelpremie = k.Risk2 = k.Fak429 = k.Faktor50 = k.StartExcel = 77;
    // The row count is spoiled as well, to a number above the nine grid rows, so a correct count
    // can only come from counting the rows during the reading.
    k.KapCheck = k.AltGrundlag = k.PrmFritag = k.NulKupon = k.MVR = k.AntalYdelser = 77;
    // Only the month of the first deposit is read when the box is not ticked.
    for (int n = 1; n <= (alleIndskud ? 9 : 1); ++n) {
        // The entry is taken out, changed and put back through set. Only the month is spoiled; day
        // and year stay as in the copied case.
        TDato d = k.ValgIndskudDato[n];
        d.month = 11;
        k.ValgIndskudDato.set(n, d);
        // Without the tick the amounts are not read, so a spoiled amount would stay at 77 and
        // break the comparison. They are therefore spoiled only when the caller expects all nine
        // deposits to be read.
        if (alleIndskud) k.ValgIndskud.set(n, 77.0f);
    }
    // All nine grid rows are spoiled, also those the case does not use. The 'x' is neither of the
    // letters the tests use, F and S, and Skygge 7 is neither 0 nor 1.
    for (int i = 1; i <= 9; ++i) {
        TYdelse& y = (*b.y)[i];
        y.Sum = y.Prm = 77.0f;
        y.Koncnr = y.Evt = y.Sudl = y.Pudl = 77;
        y.FL = 'x';
        y.Skygge = 7;
    }
    for (int aar = 2040; aar <= 2042; ++aar) b.s->Grundlag[3].Satser[aar].PrmFradrag = 77.0;
}

void ExpectSammeKunde(const TKunde& forventet, const TKunde& faktisk) {
    const auto* a = reinterpret_cast<const unsigned char*>(&forventet);
    const auto* b = reinterpret_cast<const unsigned char*>(&faktisk);
    for (std::size_t i = 0; i < sizeof(TKunde); ++i)
        ASSERT_EQ(a[i], b[i]) << "first difference at offset " << i << " of TKunde";
}

// Only the first antal rows are compared, because Forvansk has spoiled all nine and the rows
// behind the count are not expected back. EXPECT lets every differing row be reported under its
// own trace.
void ExpectSammeRaekker(const TYdelser& forventet, const TYdelser& faktisk, int antal) {
    for (int i = 1; i <= antal; ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        EXPECT_EQ(std::memcmp(&forventet[i], &faktisk[i], sizeof(TYdelse)), 0);
    }
}

// What shows and reads back differently, by the controls' own rules.
void AnvendTab(Sag& forventet) {
    TKunde& k = *forventet.k;
    // The sign does not matter here: 1.05 and -1.05 both become -1, while 1.1 is not below the
    // limit and stays.
    auto tom = [](float v, float graense) { return std::fabs(v) < graense ? -1.0f : v; };
    k.FriholdtRes = tom(k.FriholdtRes, 1.1f);          // small reserve fields come back blank
    // No absolute value in this one: any negative amount and anything under 0.01 become -1, so -20
    // comes back as blank too.
    if (k.OverfortRes < 0.01f) k.OverfortRes = -1.0f;
    // The box can only say yes or no, so the second field is always the opposite of the first:
    // Pensordning 1 gives 0, anything else gives 1.
    k.IkkePensordning = k.Pensordning == 1 ? 0 : 1;    // one box for two fields
    // A rise of -1 shows as an empty field, and an empty rise reads as 0.
    if (k.DodStign == -1) k.DodStign = 0;
    if (k.InvStign == -1) k.InvStign = 0;
    for (int aar = 2040; aar <= 2042; ++aar)           // the run's policy numbers are never shown
        forventet.s->Grundlag[3].Satser[aar].PrmFradrag = -1.0;
}

// Shows the standard case, spoils a copy and expects the reading to repair every bound field. The
// spot checks on the controls catch an error that showing and reading make in the same way, which
// the round trip alone would let through.
TEST_F(Binding, DefaultCaseRoundTrip) {
    Sag a = Sag::Standard();
    TKundeForm f = StartForm();
    ShowKundeForm(f, a.r());
    EXPECT_EQ(f.T("Navn"), "navn1");
    // Six digits, day, month and two-digit year: 16 September 1966.
    EXPECT_EQ(f.T("tfodt1"), "160966");
    // An expiry without day and month is an age and is shown as the bare number.
    EXPECT_EQ(f.T("tudlob"), "65");
    EXPECT_EQ(f.T("tpremie"), "      2500");
    EXPECT_EQ(f.V("Trate"), 3);
    // Celle takes the column first and then the row, so this is column 7, the concession number,
    // of benefit 2.
    EXPECT_EQ(f.Ydelse.Celle(7, 2), "415");
    EXPECT_EQ(f.Ydelse.Celle(2, 1), "");
    EXPECT_FALSE(f.F("CValgIndskud"));

    Sag b = a.Kopi();
    Forvansk(b);
    ReadKundeForm(f, b.r());
    EXPECT_EQ(Prognose.FejlAntal, 0);
    EXPECT_TRUE(beskeder.empty());

    // The expectation starts from the shown case, not from the spoiled copy, and gets only the
    // differences the controls themselves cause.
    Sag forventet = a.Kopi();
    AnvendTab(forventet);
    ExpectSammeKunde(*forventet.k, *b.k);
    ExpectSammeRaekker(*forventet.y, *b.y, 4);
    for (int aar = 2040; aar <= 2042; ++aar) {
        // Copied into a local first, so that EXPECT_EQ has a plain double to refer to.
        const double v = b.s->Grundlag[3].Satser[aar].PrmFradrag;
        EXPECT_EQ(v, -1.0);
    }
}

// Gives nearly every bound field a value other than the empty one, so that two fields swapped
// between controls would show up. The values have to obey the reading rules, or they could not
// survive the trip.
TEST_F(Binding, EveryFieldSetRoundTrip) {
    Sag a = Sag::Standard();
    TKunde& k = *a.k;
    k.Navn.set("Søren Ærø");
    k.Adresse.set("Åvej 12, Østby");
    k.Postnr = 8000;
    // Only two year digits are shown, and the century comes from the calculation year 2027: 60
    // would be 2060, which is later, so it goes back to 1960. In the same way 62 becomes 1962.
    k.Fodt1 = {5, 3, 1960};
    k.Lbr1 = 2;
    k.Fodt2 = {7, 11, 1962};
    k.Lbr2 = 1;
    k.Begynd = {1, 1, 2027};
    k.Udlob = {1, 3, 2025};
    k.FopDato = {1, 6, 2030};
    k.Lon = 350000;
    k.Indskud = 10000;
    k.FriholdtRes = 5000;
    k.OverfortRes = 20000;
    k.Premie = 1234;
    k.Regulering = 5;
    // One combo feeds both fields, so different months could not come back. Its items count from
    // 0: month 7 is item 6.
    k.Forfald = k.RegManed = 7;
    k.BonusAnv = k.BonusTid = k.BonusBrug = 3;
    k.FellesAar = 2015;
    k.PrmRate = 4;
    k.Ressikring = 2;
    k.Pensordning = 1;
    k.IkkePensordning = 0;
    k.Aktuel = k.UseFopRes = 1;
    k.NegBonus = 3;
    k.DodStign = 2;
    k.InvStign = 3;
    k.DTavle1 = k.ITavle = 1;  // forced by the rises
    // The second death table is not tied to a rise, so it can keep a value other than 1.
    k.DTavle2 = 4;
    k.Samlev = 12345;
    k.NegRisPos = 1;
    k.PrmInv = k.Risk2 = k.Fak429 = k.Faktor50 = k.StartExcel = 1;
    k.UdenDelpremie = 1;
    k.TvungenReg = 1;
    k.Faktor429 = 0.12345f;
    k.KapCheck = 2;
    k.AltGrundlag = k.PrmFritag = k.NulKupon = k.MVR = 1;
    // Code 14 belongs to combo item 12, which is checked below. Forvansk leaves this field alone.
    k.SelskabKode = 14;
    // The top byte of the day field is what the mask shows first: 0x01 with month 4 and year 2028
    // gives 01-04-28. The low part 0x0203 is never shown, yet it has to be there unchanged after
    // the reading.
    k.ValgIndskudDato.set(1, TDato{static_cast<int32_t>(0x01000000u | 0x0203u), 4, 2028});
    k.ValgIndskud.set(1, 50000);
    k.ValgIndskudDato.set(2, TDato{static_cast<int32_t>(0x02000000u), 9, 2031});
    k.ValgIndskud.set(2, 7500);
    // Month 0 marks an unused deposit, so the list ends after the second.
    for (int n = 3; n <= 9; ++n) k.ValgIndskudDato.set(n, TDato{0, 0, 0});
    k.AntalYdelser = 6;
    for (int i = 1; i <= 6; ++i) {
        TYdelse& y = (*a.y)[i];
        y.Sum = 10000.0f * i;
        // Multiples of 100.25 up to six are exact in a float and have at most two decimals, so
        // they survive the text and the byte comparison; row 2 shows 200.50.
        y.Prm = 100.25f * i;
        y.Koncnr = 110 + i;
        y.Evt = i;
        y.Sudl = 60 + i;
        y.Pudl = 65;
        // Letter and flag must agree, because the reading sets Skygge from the S.
        y.FL = i == 3 ? 'S' : 'F';
        y.Skygge = i == 3 ? 1 : 0;
    }
    (*a.s).Grundlag[1].Satser[1982 + 40].Gruppeliv[2] = 250000;

    TKundeForm f = StartForm();
    ShowKundeForm(f, a.r());
    EXPECT_EQ(f.V("Cselskab"), 12);
    EXPECT_EQ(ComboItems("Cselskab")[12], "Haldo Pension G82");
    EXPECT_TRUE(f.F("CValgIndskud"));
    // Deposits in the customer record tick the box and set this flag. The event test below gets
    // the same tick from events, with the flag left false.
    EXPECT_TRUE(f.TilbageTilSide0);
    EXPECT_TRUE(f.F("Cgruppeliv"));
    EXPECT_EQ(f.T("vdag1"), "01-04-28");
    EXPECT_EQ(f.T("vdag2"), "02-09-31");
    EXPECT_EQ(f.Ydelse.Celle(4, 3), "S");
    EXPECT_EQ(f.Ydelse.Celle(2, 2), "200.50");

    Sag b = a.Kopi();
    // The box is ticked in this case, so all nine deposits are read and all nine may be spoiled.
    Forvansk(b, true);
    ReadKundeForm(f, b.r());
    EXPECT_EQ(Prognose.FejlAntal, 0);

    Sag forventet = a.Kopi();
    AnvendTab(forventet);
    for (int n = 3; n <= 9; ++n) {
        // closed-up entries behind the last deposit keep what the masks read, month 0
        TDato d = b.k->ValgIndskudDato[n];
        EXPECT_EQ(d.month, 0);
        // Only the month is promised for unused entries. Their remaining parts are taken over from
        // the reading, so that the byte comparison can still cover the rest of the record.
        forventet.k->ValgIndskudDato.set(n, d);
        forventet.k->ValgIndskud.set(n, b.k->ValgIndskud[n]);
    }
    ExpectSammeKunde(*forventet.k, *b.k);
    ExpectSammeRaekker(*forventet.y, *b.y, 6);
}

TEST_F(Binding, AmountsAreShownWhole) {
    Sag a = Sag::Standard();
    // The field shows whole amounts, so the fraction is lost on the way out and the reading cannot
    // bring it back: 300000.6 is shown and read as 300001.
    a.k->Lon = 300000.6f;
    (*a.y)[1].Sum = 1234.5f;
    TKundeForm f = StartForm();
    ShowKundeForm(f, a.r());
    Sag b = a.Kopi();
    ReadKundeForm(f, b.r());
    // The unary plus makes a plain value of the field. EXPECT_EQ takes its arguments by reference,
    // and a member of a packed record could not be bound that way.
    EXPECT_EQ(+b.k->Lon, 300001.0f);
    EXPECT_EQ(+(*b.y)[1].Sum, 1234.0f);  // halves to even
}

TEST_F(Binding, PaymentFrequencyThreeIsNeverShown) {
    Sag a = Sag::Standard();
    a.k->PrmRate = 3;
    TKundeForm f = StartForm();
    // Item 1 is chosen by hand so that an untouched combo can be recognised after the showing.
    f.Valg["Trate"] = 1;
    ShowKundeForm(f, a.r());
    EXPECT_EQ(f.V("Trate"), 1);
    Sag b = a.Kopi();
    ReadKundeForm(f, b.r());
    // The round trip changes the record here: showing leaves item 1 standing, and item 1 reads as
    // frequency 2. Frequency 3 is only read from item 4.
    EXPECT_EQ(+b.k->PrmRate, 2);
}

TEST_F(Binding, PostnrSurvivesARefill) {
    Sag a = Sag::Standard();
    a.k->Postnr = 9990;
    TKundeForm f = StartForm();
    ShowKundeForm(f, a.r());
    // The source record is checked before the control: filling the form must not write back into
    // the case it shows.
    EXPECT_EQ(+a.k->Postnr, 9990);
    EXPECT_EQ(f.T("postnr"), "9990");
}

// Fills the same form twice. The second showing has fewer deposits and must actively empty the
// controls the first one filled.
TEST_F(Binding, DepositsOfAnEarlierCaseAreNotLeftBehind) {
    Sag a = Sag::Standard();
    for (int n = 1; n <= 4; ++n) {
        a.k->ValgIndskudDato.set(n, TDato{0x01000000, n, 2030});
        a.k->ValgIndskud.set(n, 1000.0f * n);
    }
    TKundeForm f = StartForm();
    ShowKundeForm(f, a.r());
    // Only the dates are cleared. The amounts 2000 to 4000 stay in the record, so the empty VInd2
    // below shows that the month decides, not the amount.
    for (int n = 2; n <= 4; ++n) a.k->ValgIndskudDato.set(n, TDato{0, 0, 0});  // now only one deposit
    ShowKundeForm(f, a.r());
    EXPECT_EQ(f.T("vdag2"), TomDatoMaske);
    EXPECT_EQ(f.T("VInd2"), "");
    Sag b = a.Kopi();
    ReadKundeForm(f, b.r());
    EXPECT_EQ(+b.k->ValgIndskudDato[1].month, 1);
    EXPECT_EQ(+b.k->ValgIndskudDato[2].month, 0);
}

TEST_F(Binding, EventGridIsRebuiltFromTheList) {
    Sag a = Sag::Standard();
    THendelser& h = *a.h;
    // Starts from zero bytes, so values and codes not set below are 0: Kode 0 gives the (Nej) text
    // and an unset value an empty cell.
    std::memset(&h, 0, sizeof h);
    h.Antal = 12;  // more events than the grid has rows
    for (int i = 1; i <= 12; ++i) {
        h.Hendelse[i].Type = 14;
        h.Hendelse[i].Dato = TPakketDato{1, static_cast<uint8_t>(i), 2030};
        h.Hendelse[i].Vaerdi[1] = 5000;
        h.Hendelse[i].Vaerdi[3] = 700;
    }
    h.Hendelse[2].Type = 11;
    h.Hendelse[2].BarnFodt[1] = TPakketDato{3, 4, 2020};
    h.Hendelse[2].Kode = 1;
    h.Hendelse[3].Type = 18;
    h.Hendelse[3].Vaerdi[2] = 1234.5f;
    h.Hendelse[3].Kode = 12;
    TKundeForm f = StartForm();
    ShowKundeForm(f, a.r());
    // The customer record has no deposits here; the events alone tick the box.
    EXPECT_TRUE(f.F("CValgIndskud"));
    EXPECT_FALSE(f.TilbageTilSide0);
    const TTekstGrid& g = f.hendgrid;
    EXPECT_EQ(g.Celle(0, 1), "14 Indskud");
    EXPECT_EQ(g.Celle(1, 1), " 14");
    EXPECT_EQ(g.Celle(2, 1), "01.01.30");
    // the layout of an entered event: amounts with decimals, column 7 its code
    EXPECT_EQ(g.Celle(3, 1), "  5,000.00");
    EXPECT_EQ(g.Celle(4, 1), "");
    EXPECT_EQ(g.Celle(5, 1), "    700.00");
    EXPECT_EQ(g.Celle(7, 1), "Eeng(Nej)");
    // What a column holds depends on the event type: in column 4 type 11 shows the child's birth
    // date, while type 18 shows Vaerdi[2] as an amount. Column 7 changes its wording for Kode in
    // the same way.
    EXPECT_EQ(g.Celle(4, 2), "03.04.20");
    EXPECT_EQ(g.Celle(7, 2), "BWR(Ja)");
    EXPECT_EQ(g.Celle(4, 3), "  1,234.50");
    EXPECT_EQ(g.Celle(7, 3), "Rate= 12");
    // every event of the list has its row
    EXPECT_EQ(g.Celle(0, 12), "14 Indskud");
    EXPECT_EQ(g.Celle(0, 13), "");
    // One heading row and twelve events take rows 0 to 12, which leaves rows 13 and 14 empty.
    EXPECT_EQ(g.Raekker(), 15);
}

// The reading rules, one case per row: what is typed, what lands in the
// records and which dialogs appear.
struct LaesCase {
    const char* navn;
    // Types into a form that already shows the standard case, so controls it does not touch keep
    // their standard texts.
    std::function<void(TKundeForm&)> skriv;
    std::function<void(const Sag&)> tjek;
    // 99 when a text could not be read, 1 for the reminder about a missing salary.
    int fejlAntal;
    // Each expected dialog as its type, a colon and its text, in the order shown.
    std::vector<std::string> beskeder;
};

TEST_F(Binding, ReadingRules) {
    // Empties all eight columns before setting two of them, so nothing of the standard row is left
    // to count as input.
    auto raekke = [](TKundeForm& f, int r, const char* koncnr, const char* sum) {
        for (int k = 1; k <= 8; ++k) f.Ydelse.SetCelle(k, r, "");
        f.Ydelse.SetCelle(7, r, koncnr);
        f.Ydelse.SetCelle(1, r, sum);
    };
    // The records are spoiled before each reading, so an expected 77 means that the reading left
    // the field alone.
    const std::vector<LaesCase> cases = {
        {"rows 2 and 4 filled close up",
         [&](TKundeForm& f) {
             for (int r = 1; r <= 9; ++r) raekke(f, r, "", "");
             raekke(f, 2, "115", "1000");
             raekke(f, 4, "415", "2000");
         },
         [](const Sag& b) {
             EXPECT_EQ(+b.k->AntalYdelser, 2);
             EXPECT_EQ(+(*b.y)[1].Koncnr, 115);
             EXPECT_EQ(+(*b.y)[1].Sum, 1000.0f);
             EXPECT_EQ(+(*b.y)[2].Koncnr, 415);
             EXPECT_EQ(+(*b.y)[2].Sum, 2000.0f);
         },
         0, {}},
        {"a concession number of 1 is no row",
         [&](TKundeForm& f) { raekke(f, 1, "1", "5"); },
         [](const Sag& b) {
             // The standard case has four rows. Row 1 drops out, the other three move up, and 415
             // from row 2 becomes the first benefit.
             EXPECT_EQ(+b.k->AntalYdelser, 3);
             EXPECT_EQ(+(*b.y)[1].Koncnr, 415);
         },
         0, {}},
        {"serial 1235 is a man, the spouse then a woman",
         [](TKundeForm& f) { f.Tekst["lbr"] = "1235"; f.Tekst["LBR2"] = ""; },
         [](const Sag& b) { EXPECT_EQ(+b.k->Lbr1, 1); EXPECT_EQ(+b.k->Lbr2, 2); }, 0, {}},
        {"serial 1234 is a woman, the spouse then a man",
         [](TKundeForm& f) { f.Tekst["lbr"] = "1234"; f.Tekst["LBR2"] = " "; },
         [](const Sag& b) { EXPECT_EQ(+b.k->Lbr1, 2); EXPECT_EQ(+b.k->Lbr2, 1); }, 0, {}},
        {"an empty serial counts as 3",
         [](TKundeForm& f) { f.Tekst["lbr"] = ""; f.Tekst["LBR2"] = "7"; },
         [](const Sag& b) { EXPECT_EQ(+b.k->Lbr1, 3); EXPECT_EQ(+b.k->Lbr2, 1); }, 0, {}},
        {"a birth year after the calculation year goes back a century",
         [](TKundeForm& f) { f.Tekst["tfodt1"] = "160966"; f.Tekst["tfodt2"] = "010110"; f.Tekst["Tbegynd"] = "011207"; },
         [](const Sag& b) {
             // The calculation year is 2007: 66 as 2066 is later and becomes 1966, and 10 as 2010
             // is also later and becomes 1910.
             EXPECT_EQ(+b.k->Fodt1.year, 1966);
             EXPECT_EQ(+b.k->Fodt1.month, 9);
             EXPECT_EQ(+b.k->Fodt1.day, 16);
             EXPECT_EQ(+b.k->Fodt2.year, 2010 - 100);
             EXPECT_EQ(+b.k->Begynd.year, 2007);
         },
         0, {}},
        {"five digits read with a blank in front",
         [](TKundeForm& f) { f.Tekst["tudlob"] = "10565"; },
         [](const Sag& b) { EXPECT_EQ(+b.k->Udlob.day, 1); EXPECT_EQ(+b.k->Udlob.month, 5); EXPECT_EQ(+b.k->Udlob.year, 2065); },
         0, {}},
        {"L10 with salary and monthly payment",
         [](TKundeForm& f) { f.Tekst["tpremie"] = " l10 "; f.Tekst["Tlon"] = "300000"; f.Valg["Trate"] = 3; },
         [](const Sag& b) { EXPECT_FLOAT_EQ(+b.k->Premie, 2500.0f); }, 0, {}},
        {"L10 without salary reminds of it",
         [](TKundeForm& f) { f.Tekst["tpremie"] = "L10"; f.Tekst["Tlon"] = ""; f.Valg["Trate"] = 3; },
         [](const Sag& b) {
             // With a salary of 300000 and monthly payment, L10 is 30000 a year or 2500 a month.
             // Without the salary there is nothing to take a percentage of, so the premium stays
             // negative.
             EXPECT_LT(+b.k->Premie, 0.0f);
             EXPECT_EQ(FejlLinje(Prognose, 1), "Husk at indtaste løn,når der er gagerelateret indbetalinger");
         },
         1, {"2:Husk at indtaste løn,når der er gagerelateret indbetalinger"}},
        {"a decimal comma",
         [](TKundeForm& f) { f.Tekst["Tlon"] = " 12,5 "; },
         [](const Sag& b) { EXPECT_FLOAT_EQ(+b.k->Lon, 12.5f); }, 0, {}},
        {"a bad amount is reported with the text as read",
         [](TKundeForm& f) { f.Tekst["Tlon"] = "1,234,5"; },
         [](const Sag& b) { EXPECT_EQ(+b.k->Lon, -1.0f); }, 99, {"1:Der er et tal som ikke er korrekt 1.234,5"}},
        {"a bad whole number",
         [](TKundeForm& f) { f.Tekst["postnr"] = "12a"; },
         [](const Sag& b) { EXPECT_EQ(+b.k->Postnr, -1); }, 99, {"1:Der er et tal som ikke er korrekt 12a"}},
        {"a bad date keeps the parts it read; reading goes on",
         [](TKundeForm& f) { f.Tekst["tfodt1"] = "320565"; f.Tekst["Tlon"] = "x"; },
         [](const Sag& b) {
             // The century rule is applied even though day 32 is refused. Two texts are bad in
             // this case and the count is still 99, so errors do not add up.
             EXPECT_EQ(+b.k->Fodt1.day, 32);
             EXPECT_EQ(+b.k->Fodt1.year, 1965);
         },
         99, {"1:CPR-nr forsikrede er ikke korrekt 320565", "1:Der er et tal som ikke er korrekt x"}},
        {"an empty co-insured date is no error",
         [](TKundeForm& f) { f.Tekst["tfodt2"] = ""; },
         [](const Sag& b) { EXPECT_EQ(+b.k->Fodt2.month, 0); EXPECT_EQ(+b.k->Fodt2.year, 0); }, 0, {}},
        {"an empty calculation date is",
         [](TKundeForm& f) { f.Tekst["Tbegynd"] = ""; },
         [](const Sag&) {}, 99, {"1:Begyndelses-dato er ikke korrekt "}},
        {"an empty FØP date clears its month only",
         [](TKundeForm& f) { f.Tekst["Fop"] = "  "; },
         [](const Sag& b) { EXPECT_EQ(+b.k->FopDato.month, 0); EXPECT_EQ(+b.k->FopDato.year, 0); }, 0, {}},
        {"a rise forces its table to 1",
         [](TKundeForm& f) { f.Tekst["Tdodstign"] = "5"; f.Tekst["tdtavle1"] = "3"; f.Tekst["Tinvstign"] = ""; f.Tekst["titavle1"] = "4"; },
         [](const Sag& b) {
             // The rise of 5 overrules the typed table 3. The empty rise reads as 0 and leaves the
             // typed 4 standing.
             EXPECT_EQ(+b.k->DodStign, 5);
             EXPECT_EQ(+b.k->DTavle1, 1);
             EXPECT_EQ(+b.k->InvStign, 0);
             EXPECT_EQ(+b.k->ITavle, 4);
         },
         0, {}},
        {"the due month is also the regulation month",
         [](TKundeForm& f) { f.Valg["Cforfald"] = 6; },
         [](const Sag& b) { EXPECT_EQ(+b.k->Forfald, 7); EXPECT_EQ(+b.k->RegManed, 7); }, 0, {}},
        {"the P-Kasse item is frequency 3",
         [](TKundeForm& f) { f.Valg["Trate"] = 4; },
         [](const Sag& b) { EXPECT_EQ(+b.k->PrmRate, 3); }, 0, {}},
        {"no frequency chosen keeps the field",
         [](TKundeForm& f) { f.Valg["Trate"] = -1; },
         [](const Sag& b) { EXPECT_EQ(+b.k->PrmRate, 77); }, 0, {}},
        {"an S in F/L marks a shadow row",
         [](TKundeForm& f) { f.Ydelse.SetCelle(4, 1, " s"); },
         [](const Sag& b) { EXPECT_EQ(+(*b.y)[1].FL, 'S'); EXPECT_EQ(+(*b.y)[1].Skygge, 1); }, 0, {}},
        {"deposits 1 and 3 close up",
         [](TKundeForm& f) {
             f.Flueben["CValgIndskud"] = true;
             f.Tekst["vdag1"] = "01-03-30";
             f.Tekst["VInd1"] = "1000";
             f.Tekst["vdag3"] = "12-05-31";
             f.Tekst["VInd3"] = "3000";
         },
         [](const Sag& b) {
             const TKunde& k = *b.k;
             EXPECT_EQ(+k.ValgIndskudDato[1].month, 3);
             EXPECT_EQ(+k.ValgIndskud[1], 1000.0f);
             EXPECT_EQ(+k.ValgIndskudDato[2].month, 5);
             EXPECT_EQ(+k.ValgIndskudDato[2].year, 2031);
             EXPECT_EQ(+k.ValgIndskud[2], 3000.0f);
             // The typed first part was 12, but the deposit has moved from place 3 to place 2 and
             // is shown with 02.
             EXPECT_EQ(IndskudDatoStr(k.ValgIndskudDato[2]), "02-05-31");
             EXPECT_EQ(+k.ValgIndskudDato[3].month, 0);
         },
         0, {}},
        {"a bad deposit month",
         [](TKundeForm& f) { f.Flueben["CValgIndskud"] = true; f.Tekst["vdag3"] = "01-13-08"; },
         [](const Sag&) {}, 99, {"1:Indskudsdato3 er ikke korrekt01-13-08"}},
        {"no deposits without the box",
         [](TKundeForm& f) { f.Flueben["CValgIndskud"] = false; f.Tekst["vdag1"] = "01-03-30"; },
         [](const Sag& b) { EXPECT_EQ(+b.k->ValgIndskudDato[1].month, 0); }, 0, {}},
    };

    for (const LaesCase& c : cases) {
        SCOPED_TRACE(c.navn);
        // Each row gets a new case and form, so nothing typed for one rule reaches the next.
        Sag a = Sag::Standard();
        TKundeForm f = StartForm();
        ShowKundeForm(f, a.r());
        // Typing has to come after the showing, which would otherwise overwrite it.
        c.skriv(f);
        Sag b = a.Kopi();
        Forvansk(b);
        // The fixture clears messages and count once per test, not per row. Without these two
        // lines an error in one row would be counted in the rows after it.
        beskeder.clear();
        Prognose.FejlAntal = 0;
        ReadKundeForm(f, b.r());
        EXPECT_EQ(Prognose.FejlAntal, c.fejlAntal);
        std::vector<std::string> vist;
        for (const Besked& m : beskeder) vist.push_back(std::to_string(m.Type) + ":" + m.Tekst);
        // Comparing whole lists checks the number and order of the dialogs as well as their texts.
        EXPECT_EQ(vist, c.beskeder);
        c.tjek(b);
    }
}

TEST_F(Binding, ShowingRules) {
    // One record field is changed before showing, and one control is compared with its exact text,
    // leading blanks included.
    struct ShowCase {
        const char* navn;
        std::function<void(TKunde&)> saet;
        const char* kontrol;
        std::string tekst;
    };
    // Negative premiums have three meanings: -1 is blank, -12.5 is a percentage of salary, and -50
    // is already an ordinary amount.
    const std::vector<ShowCase> cases = {
        {"a small negative premium is a salary percentage", [](TKunde& k) { k.Premie = -12.5f; }, "tpremie", "L12.50"},
        {"a blank premium", [](TKunde& k) { k.Premie = -1.0f; }, "tpremie", ""},
        {"-50 is an amount", [](TKunde& k) { k.Premie = -50.0f; }, "tpremie", "       -50"},
        {"a reserve of 1 is blank", [](TKunde& k) { k.FriholdtRes = -1.05f; }, "Res83", ""},
        {"a reserve of 1.1 is shown", [](TKunde& k) { k.FriholdtRes = 1.1f; }, "Res83", "         1"},
        {"no spouse", [](TKunde& k) { k.Fodt2 = TDato{0, 0, 0}; }, "tfodt2", ""},
        {"an expiry age", [](TKunde& k) { k.Udlob = TDato{0, 0, 67}; }, "tudlob", "67"},
        {"the common year trimmed", [](TKunde& k) { k.FellesAar = 2012; }, "Felles", "2012"},
    };
    for (const ShowCase& c : cases) {
        SCOPED_TRACE(c.navn);
        Sag a = Sag::Standard();
        c.saet(*a.k);
        TKundeForm f = StartForm();
        ShowKundeForm(f, a.r());
        EXPECT_EQ(f.T(c.kontrol), c.tekst);
    }
    // company codes to combo items; other codes leave the combo
    const std::vector<std::pair<int, int>> koder = {{0, 0}, {3, 3}, {60, 4}, {45, 5}, {49, 9},
                                                    {8, 10}, {16, 13}, {7, 2}, {50, 2}};
    for (auto [kode, item] : koder) {
        Sag a = Sag::Standard();
        a.k->SelskabKode = kode;
        TKundeForm f = StartForm();
        // Item 2 stands for an untouched combo. Codes 7 and 50 have no item and must leave it,
        // while the other codes must move away from it.
        f.Valg["Cselskab"] = 2;
        ShowKundeForm(f, a.r());
        EXPECT_EQ(f.V("Cselskab"), item) << "code " << kode;
    }
}

}  // namespace

namespace {

// Whatever is typed, and whatever a case file put into the records, the
// binding reads and shows without faults; a bad text only sets the count.
TEST_F(Binding, HostileInputAndRecords) {
    // The texts press on different limits: 2147483648 and -2147483649 lie just outside a 32-bit
    // integer, 1e999 is too large for a double, 1.5e-320 is below the normal range, and the \xff
    // bytes are not valid UTF-8.
    const std::vector<std::string> tekster = {
        std::string(300, '9'), "-2147483649", "2147483648", "1e999", "-1e999", "nan", "\x01\x02", "ææææ",
        "L", "L1e30", "l-7", "99-99-99", "--", "  -  -  ", "0", "-0", "S", std::string(5, '\xff'),
        "320000", "000000", "99", "1.5e-320"};
    // The fixed seed makes a failing round repeatable. The standard fixes the engine's sequence,
    // and plain remainders keep the choices free of library-dependent distributions.
    std::mt19937 tilfaeldig(4711);
    for (std::size_t runde = 0; runde < 200; ++runde) {
        Sag a = Sag::Standard();
        TKundeForm f = StartForm();
        auto tekst = [&] { return tekster[tilfaeldig() % tekster.size()]; };
        for (const std::string& n : TekstKontroller()) f.Tekst[n] = tekst();
        f.Tekst["tpremie"] = tekst();
        // Gives -5 to 34, so choices below and beyond the lists occur. The cast comes before the
        // subtraction because the generator's numbers are unsigned and would wrap.
        for (const std::string& n : ValgKontroller()) f.Valg[n] = static_cast<int>(tilfaeldig() % 40) - 5;
        for (const std::string& n : FluebenKontroller()) f.Flueben[n] = tilfaeldig() % 2;
        for (int r = 1; r <= 9; ++r)
            for (int k = 1; k <= 8; ++k) f.Ydelse.SetCelle(k, r, tekst());
        // A choice of -1 keeps the frequency from the record, so a frequency of 0 can meet a
        // percentage premium in the same round.
        a.k->PrmRate = static_cast<int32_t>(tilfaeldig() % 3);  // 0 from a file
        Prognose.FejlAntal = 0;
        ReadKundeForm(f, a.r());
        EXPECT_GE(+Prognose.FejlAntal, 0);
        EXPECT_LE(+a.k->AntalYdelser, 9);
    }
    // records of random bytes, as a damaged case file could leave them
    for (std::size_t runde = 0; runde < 200; ++runde) {
        Sag a = Sag::Standard();
        // Overwrites a whole record with random bytes, so counts, dates and floats can take any
        // bit pattern, including NaN and negative counts. The company record is left valid.
        auto fyld = [&](void* p, std::size_t n) {
            auto* b = static_cast<unsigned char*>(p);
            for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<unsigned char>(tilfaeldig());
        };
        fyld(a.k.get(), sizeof(TKunde));
        fyld(a.y.get(), sizeof(TYdelser));
        fyld(a.h.get(), sizeof(THendelser));
        TKundeForm f = StartForm();
        // Showing comes first and meets the random records directly; the reading then has to bring
        // the row count back within the grid.
        ShowKundeForm(f, a.r());
        Prognose.FejlAntal = 0;
        ReadKundeForm(f, a.r());
        EXPECT_LE(+a.k->AntalYdelser, 9);
    }
    beskeder.clear();
}

}  // namespace
