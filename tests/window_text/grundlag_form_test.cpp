// The basis editor: page <-> basis, the method layouts and the copy command.
#include <cstring>

#include "side_fixture.h"
#include "window/text/GrundlagForm.h"

namespace {

using Grundlag = SideTest;

TEST_F(Grundlag, ShowsAndReadsBackABasis) {
    TGrundlag& g = sag->s.Grundlag[2];
    g.Rente = 1.045;
    g.G82Radix = 1964;
    g.G82Leve() = 0.125f;
    g.Skygge = 2;
    g.Kol = 3;
    g.Grunddag = TDato{1, 7, 2004};
    sag->s.TegnOmk = 11.0f;
    // Rgrund counts from 0 and the bases from 1, so 1 shows Grundlag[2].
    form.Valg["Rgrund"] = 1;
    ShowGrundlagForm(form, sag->s);
    EXPECT_EQ(form.T("Cgrundlag"), "1.04500000");
    EXPECT_EQ(form.T("TGrunddag1"), "01-07-04");
    EXPECT_EQ(form.T("TG82_radix"), "      1964");
    EXPECT_EQ(form.T("TG82_leve"), "0.12500");
    EXPECT_EQ(form.T("ttegnomk"), "11.00000");
    EXPECT_EQ(form.V("kol1"), 3);
    EXPECT_TRUE(form.F("Skyggegrund"));
    // The column is the last index of Makeham, and the rows fit 1 + p + 3d: p = 1, d = 0 gives row
    // 2, and p = 2, d = 1 gives row 6.
    EXPECT_EQ(form.makeham.Celle(1, 2), FloatStr7_6(g.Makeham[1][0][1]));
    EXPECT_EQ(form.makeham.Celle(2, 6), DoubleStr9_8(g.Makeham[2][1][2]));
    EXPECT_EQ(form.MakehamRaekker, 7);

    auto kopi = std::make_unique<TSelskab>(sag->s);
    // Zeroes the basis up to its year table, so that the values checked below must have come from
    // the form.
    std::memset(static_cast<void*>(&kopi->Grundlag[2]), 0, offsetof(TGrundlag, Satser));
    ReadGrundlagForm(form, *kopi);
    EXPECT_EQ(Prognose.FejlAntal, 0) << Beskeder();
    const TGrundlag& l = kopi->Grundlag[2];
    EXPECT_EQ(Val(l.Rente), 1.045);
    EXPECT_EQ(Val(l.G82Radix), 1964);
    EXPECT_EQ(l.G82Leve(), 0.125f);
    // The checkbox holds only on or off; here on reads back as 2, the value the basis had.
    EXPECT_EQ(Val(l.Skygge), 2);
    EXPECT_EQ(Val(l.Kol), 3);
    EXPECT_EQ(Val(l.Grunddag.day), 1);
    EXPECT_EQ(Val(l.Grunddag.month), 7);
    EXPECT_EQ(Val(l.Grunddag.year), 2004);
    // The tolerance is half a unit of the last decimal shown: p = 1 is written with six decimals,
    // the others with eight.
    for (int p = 0; p <= 2; ++p)
        for (int d = 0; d <= 1; ++d)
            for (int s = 1; s <= 2; ++s)
                EXPECT_NEAR(l.Makeham[p][d][s], g.Makeham[p][d][s], p == 1 ? 5e-7 : 5e-9) << p << d << s;
    for (int r : {1, 5, 11, 14, 17}) EXPECT_NEAR(l.KolGr[1][r], g.KolGr[1][r], 5e-6) << r;
    // Rows 12 and 13 of the spouse grid are never shown: read back blank.
    EXPECT_EQ(Val(l.KolGr[2][12]), -1.0f);
    EXPECT_EQ(Val(l.KolGr[2][13]), -1.0f);
}

TEST_F(Grundlag, PremiumCreditRuleByItemAndInMatchOrder) {
    sag->s.Grundlag[2].Rente = 1.045;
    form.Valg["Rgrund"] = 1;
    ShowGrundlagForm(form, sag->s);
    form.Valg["Cprmgods"] = 1;
    ReadGrundlagForm(form, sag->s);
    // Item 1 takes the interest of basis 2 as percent: 100 x 1.045 - 100 = 4.5.
    EXPECT_NEAR(sag->s.PrmGodsRente, 4.5f, 1e-5);
    // Typed interest of the basis shown counts at once.
    form.Tekst["Cgrundlag"] = "1.03";
    ReadGrundlagForm(form, sag->s);
    // The result is 3.0 and not 4.5 because the page's interest is stored before the rule looks at
    // the basis.
    EXPECT_NEAR(sag->s.PrmGodsRente, 3.0f, 1e-5);
    form.Valg["Cprmgods"] = 3;
    ReadGrundlagForm(form, sag->s);
    EXPECT_EQ(Val(sag->s.PrmGodsRente), 9.0f);
    // With no item chosen the rule writes nothing, and the 7.0 set by hand stays.
    form.Valg["Cprmgods"] = -1;
    sag->s.PrmGodsRente = 7.0f;
    ReadGrundlagForm(form, sag->s);
    EXPECT_EQ(Val(sag->s.PrmGodsRente), 7.0f);

    // A later test that holds wins; none holding leaves the item.
    sag->s.Grundlag[2].Rente = 1.045;
    sag->s.Grundlag[3].Rente = 1.045;
    sag->s.PrmGodsRente = 4.5f;
    ShowGrundlagForm(form, sag->s);
    // 4.5 matches both basis 2 and basis 3, and the later test gives item 2. With basis 3 at 2
    // percent only item 1 is left.
    EXPECT_EQ(form.V("Cprmgods"), 2);
    sag->s.Grundlag[3].Rente = 1.02;
    ShowGrundlagForm(form, sag->s);
    EXPECT_EQ(form.V("Cprmgods"), 1);
    // 1.0 matches none of the tests, so the item 0 set by hand must still be there after the page
    // is shown.
    sag->s.PrmGodsRente = 1.0f;
    form.Valg["Cprmgods"] = 0;
    ShowGrundlagForm(form, sag->s);
    EXPECT_EQ(form.V("Cprmgods"), 0);
}

TEST_F(Grundlag, MakehamLayoutPerMethod) {
    struct Fall {
        int metode, raekker;
        const char* r7;
        const char* r8;
    };
    for (const Fall f : {Fall{0, 7, "Alderskift", "Mak.Død.A"}, Fall{1, 11, "Aldersskift", "Død A"},
                         Fall{2, 10, "Mervik sats", "G"}}) {
        // A fresh copy for each method, so that rows or headings left by the one before cannot
        // satisfy the checks.
        TKundeForm side = form;
        for (const TGridOverskrift& o : GridOverskrifter())
            if (o.Grid == "makeham") side.makeham.SetCelle(o.Kolonne, o.Raekke, o.Tekst);
        sag->s.BeregnMetode[1] = static_cast<uint8_t>(f.metode);
        ShowGrundlagForm(side, sag->s);
        EXPECT_EQ(side.MakehamRaekker, f.raekker) << f.metode;
        // Row 7 is spelled "Alderskift" with method 0 and "Aldersskift" with method 1, so the
        // check tells the two headings apart.
        EXPECT_EQ(side.makeham.Celle(0, 7), f.r7) << f.metode;
        EXPECT_EQ(side.makeham.Celle(0, 8), f.r8) << f.metode;
        EXPECT_EQ(side.V("BeregnMetode"), f.metode);
    }
    // Method 3 keeps the layout it finds.
    TKundeForm side = form;
    side.MakehamRaekker = 10;
    sag->s.BeregnMetode[1] = 3;
    ShowGrundlagForm(side, sag->s);
    EXPECT_EQ(side.MakehamRaekker, 10);
}

// Row 7 is read only where it is shown; a method switch redraws rows 7..10
// from the record instead of storing cells that were never filled.
TEST_F(Grundlag, MethodSwitchTakesTheRowsFromTheRecord) {
    TGrundlag& g = sag->s.Grundlag[1];
    g.Alderskift[1] = 55;
    g.Alderskift[2] = 57;
    g.Makeham2[0][1] = 0.0007f;
    g.Makeham2[1][2] = 4.5f;
    sag->s.BeregnMetode[1] = 0;
    ShowGrundlagForm(form, sag->s);
    // Rows count from 0, so the 7 rows of method 0 end at row 6. If row 7 were read, this text
    // would raise an input error and Alderskift would lose its 55.
    form.makeham.SetCelle(1, 7, "garbage");  // hidden with method 0
    form.Valg["BeregnMetode"] = 1;           // the user's choice
    // Reading goes by the layout still on the form, that of method 0, although the choice is
    // already 1. The new method is stored, and the next ShowGrundlagForm draws its rows from the
    // record.
    ReadGrundlagForm(form, sag->s);
    EXPECT_EQ(Prognose.FejlAntal, 0) << Beskeder();
    EXPECT_EQ(Val(sag->s.BeregnMetode[1]), 1);
    EXPECT_EQ(g.Alderskift[1], 55);
    ShowGrundlagForm(form, sag->s);
    EXPECT_EQ(form.MakehamRaekker, 11);
    EXPECT_EQ(form.makeham.Celle(1, 7), "55");
    EXPECT_EQ(form.makeham.Celle(2, 7), "57");
    // Row 8 holds Makeham2[0] and row 9 Makeham2[1], with the last index as the column.
    EXPECT_EQ(form.makeham.Celle(1, 8), "0.00070000");

    // With method 2 row 7 is an empty heading row: Alderskift keeps its values.
    sag->s.BeregnMetode[1] = 2;
    ShowGrundlagForm(form, sag->s);
    form.makeham.SetCelle(1, 9, "5.25");
    ReadGrundlagForm(form, sag->s);
    EXPECT_EQ(g.Alderskift[1], 55);
    EXPECT_EQ(g.Alderskift[2], 57);
    EXPECT_EQ(g.Makeham2[1][1], 5.25f);
    // Nothing was typed in column 2, so this is the 4.5 that was shown in the cell and read back.
    EXPECT_EQ(g.Makeham2[1][2], 4.5f);
}

// Combo values without an item stay as they are, both ways.
TEST_F(Grundlag, FieldsWithoutAnItemStay) {
    TGrundlag& g = sag->s.Grundlag[1];
    // Neither Kol 9 nor method 7 has an item, so both combos show -1. On reading, -1 leaves the
    // record alone, so showing and reading the page does not change such values.
    g.Kol = 9;
    sag->s.BeregnMetode[1] = 7;
    // Set by hand, since a method without an item sets no row count.
    form.MakehamRaekker = 7;
    ShowGrundlagForm(form, sag->s);
    EXPECT_EQ(form.V("kol1"), -1);
    EXPECT_EQ(form.V("BeregnMetode"), -1);
    EXPECT_EQ(form.MakehamRaekker, 7);
    ReadGrundlagForm(form, sag->s);
    EXPECT_EQ(Val(g.Kol), 9);
    EXPECT_EQ(Val(sag->s.BeregnMetode[1]), 7);
}

TEST_F(Grundlag, RadixOutsideSixteenBitsIsAnInputError) {
    struct Fall {
        const char* tekst;
        int16_t radix;
        int fejl;
    };
    // In 16 bits 67500 would wrap to 67500 - 65536 = 1964 and pass for a good radix, so the range
    // has to be checked before the value is narrowed. Out of range gives -1, one message and
    // FejlAntal 99; an empty field gives -1 without an error. -32768 is the lowest value that
    // fits.
    for (const Fall f : {Fall{"1964", 1964, 0}, Fall{"-32768", -32768, 0}, Fall{"67500", -1, 99},
                         Fall{"-40000", -1, 99}, Fall{"", -1, 0}}) {
        ShowGrundlagForm(form, sag->s);
        // Changed after the page is shown, so the expected value can only come from reading the
        // field.
        sag->s.Grundlag[1].G82Radix = 1950;
        form.Tekst["TG82_radix"] = f.tekst;
        // Errors and messages would otherwise carry over from one case to the next.
        Prognose.FejlAntal = 0;
        beskeder.clear();
        ReadGrundlagForm(form, sag->s);
        EXPECT_EQ(Val(sag->s.Grundlag[1].G82Radix), f.radix) << f.tekst;
        EXPECT_EQ(Val(Prognose.FejlAntal), f.fejl) << f.tekst;
        EXPECT_EQ(beskeder.size(), f.fejl ? 1u : 0u) << f.tekst;
    }
}

TEST_F(Grundlag, CopyCommand) {
    TSelskab& s = sag->s;
    // Fills basis g around v = 10 x g, with an offset of its own for each field, so a value tells
    // where it came from: 32 is PrmFradrag of basis 3.
    auto saet = [&](int g, float v) {
        for (int aar = 1991; aar <= 2090; ++aar) {
            TSats& r = s.Grundlag[g].Satser[aar];
            r.Kontorente = v;
            r.Overrente = v + 0.5f;
            r.DodAar[1] = v + 1;
            r.PrmFradrag = v + 2;
            r.Gruppeliv[2] = v + 3;
            r.NulKuponRente = v + 4;
        }
        s.Grundlag[g].Makeham[1][1][1] = v + 5;
        s.Grundlag[g].Alderskift[1] = static_cast<int32_t>(v) + 6;
    };
    for (int g = 1; g <= 8; ++g) saet(g, static_cast<float>(10 * g));

    // After the record come the kind of copy, the source and the target. Basis 1 is refused as
    // target, also for kind 3. The same source and target gives no message, and an unknown kind or
    // target 0 gives an error. None of these calls may change a basis.
    EXPECT_EQ(KopierGrundlag(s, 2, 3, 1), std::optional<std::string>("Man kan ikke kopiere til grundlag 1"));
    EXPECT_EQ(KopierGrundlag(s, 3, 3, 1), std::optional<std::string>("Man kan ikke kopiere til grundlag 1"));
    EXPECT_EQ(KopierGrundlag(s, 2, 3, 3), std::nullopt);
    EXPECT_EQ(KopierGrundlag(s, 9, 3, 4), std::optional<std::string>("Kan ikke kopiere grundlag 3 til 4"));
    EXPECT_EQ(KopierGrundlag(s, 2, 1, 0), std::optional<std::string>("Kan ikke kopiere grundlag 1 til 0"));
    EXPECT_EQ(Val(s.Grundlag[1].Satser[2000].Kontorente), 10.0f);
    EXPECT_EQ(Val(s.Grundlag[3].Satser[2000].Kontorente), 30.0f);

    EXPECT_EQ(KopierGrundlag(s, 4, 1, 2),
              std::optional<std::string>("Kopieret renter grundlag Grundlag 1 til Grundlag 2"));
    // Kind 4 copies Kontorente and Overrente from the first year of the table to the last, 2090.
    // DodAar keeps its 20 + 1 and Alderskift its 20 + 6.
    EXPECT_EQ(Val(s.Grundlag[2].Satser[2090].Kontorente), 10.0f);
    EXPECT_EQ(Val(s.Grundlag[2].Satser[1991].Overrente), 10.5f);
    EXPECT_EQ(s.Grundlag[2].Satser[1991].DodAar[1], 21.0f);
    EXPECT_EQ(s.Grundlag[2].Alderskift[1], 26);

    EXPECT_EQ(KopierGrundlag(s, 1, 4, 5),
              std::optional<std::string>("Kopieret 1-ordens grundlag Grundlag 4 til Grundlag 5"));
    // Kind 1 copies Makeham, 40 + 5, while Alderskift stays at basis 5's own 50 + 6 and the
    // interest in the year table at 50.
    EXPECT_EQ(Val(s.Grundlag[5].Makeham[1][1][1]), 45.0f);
    EXPECT_EQ(s.Grundlag[5].Alderskift[1], 56);
    EXPECT_EQ(Val(s.Grundlag[5].Satser[2000].Kontorente), 50.0f);

    // Whole tables: the target keeps the run's numbers, group life and curve.
    EXPECT_EQ(KopierGrundlag(s, 2, 3, 6),
              std::optional<std::string>("Kopieret 2-ordens grundlag Grundlag 3 til Grundlag 6"));
    EXPECT_EQ(Val(s.Grundlag[6].Satser[2000].Kontorente), 30.0f);
    // PrmFradrag comes from the source up to 2039, 30 + 2. Later years keep the target's own, 60 +
    // 2, and the loop below shows that 2040 is already one of them.
    EXPECT_EQ(Val(s.Grundlag[6].Satser[2039].PrmFradrag), 32.0);
    EXPECT_EQ(Val(s.Grundlag[6].Satser[2041].PrmFradrag), 62.0);
    EXPECT_EQ(s.Grundlag[6].Satser[2041].Gruppeliv[2], 63.0f);
    EXPECT_EQ(Val(s.Grundlag[6].Satser[2041].NulKuponRente), 64.0f);
    // Kind 3 writes to all eight bases, basis 1 included; the target 2 given here does not narrow
    // it.
    EXPECT_EQ(KopierGrundlag(s, 3, 3, 2),
              std::optional<std::string>("Kopieret 2-ordens grundlag Grundlag 3 til alle grundlag"));
    for (int g = 1; g <= 8; ++g) {
        EXPECT_EQ(s.Grundlag[g].Satser[2050].DodAar[1], 31.0f) << g;
        EXPECT_EQ(Val(s.Grundlag[g].Satser[2040].PrmFradrag), g == 6 ? 62.0 : 10.0 * g + 2) << g;
        EXPECT_EQ(s.Grundlag[g].Satser[2020].Gruppeliv[2], g == 6 ? 63.0f : 10.0f * g + 3) << g;
        EXPECT_EQ(Val(s.Grundlag[g].Satser[2020].NulKuponRente), g == 6 ? 64.0f : 10.0f * g + 4) << g;
    }
}

}  // namespace
