// A new policy from the presets of kinds 11..17 and from a framework agreement (18).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "TestRecords.h"
#include "exchange/KundeFil.h"
#include "exchange/NyPolice.h"
#include "platform/ScriptedDialoger.h"

namespace {

using testrec::BytesOf;
using testrec::ResetGlobals;
using testrec::V;

// The expected contents of one benefit row; -1 here is a value that must be found in the row, not
// a mark for "unchanged".
struct Raekke {
    float sum;
    int koncnr;
    char fl;
    int evt;
};

struct Art {
    int art;
    std::vector<Raekke> raekker;
    int regulering;  // -1: kept
    // -1 means kept here too, so the test compares with the value from before the command.
    int ressikring;
};

const std::vector<Raekke> kPensionskasse = {
    {100000, 211, 'F', -1}, {100000, 415, 'F', -1}, {66666, 810, 'F', -1}, {25000, 945, 'F', 21}, {25000, 850, 'F', 21}};

// Kinds 11 and 12 leave Regulering and Ressikring alone, while 13 to 17 set them to 1 and 0. Kinds
// 16 and 17 share one set of rows.
const std::vector<Art> kArter = {
    {11, {{100000, 115, ' ', -1}, {100000, 415, ' ', -1}, {-1, 125, ' ', -1}}, -1, -1},
    {12, {{100000, 165, ' ', -1}, {100000, 415, ' ', -1}, {-1, 175, ' ', -1}}, -1, -1},
    {13, {{100000, 211, 'F', -1}, {100000, 415, 'F', -1}}, 1, 0},
    {14, {{100000, 211, 'F', -1}, {100000, 415, 'F', -1}, {50000, 810, 'F', -1}}, 1, 0},
    {15, {{100000, 970, ' ', -1}, {100000, 980, ' ', -1}}, 1, 0},
    {16, kPensionskasse, 1, 0},
    {17, kPensionskasse, 1, 0},
};

class NyPolice : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGlobals();
        InstallDialoger(&dialoger);
        // fields that the command sets, holding something else first
        Kunde.Indskud = 5000.0f;
        Kunde.OverfortRes = 7.0f;
        Kunde.Forfald = 4;
        Kunde.RegManed = 6;
        Kunde.KapCheck = 1;
        Kunde.DTavle1 = 3;
        Kunde.Adresse.set("Vejen 1");
        // Events, a pending change and results are given contents so that TjekFaelles can tell
        // "not touched" from "cleared".
        Hendelser.Antal = 2;
        MarkerEndring(EndringAar);
        Prognose.AntalAar = 25;
    }
    void TearDown() override { InstallDialoger(nullptr); }

    // What the command keeps or sets whatever the kind.
    void TjekFaelles(const TKunde& foer) {
        // `foer` must be copied after SetUp and before the command, or the comparisons for kept
        // fields prove nothing. The test that loads an agreement can't use this check, because the
        // file replaces the name and the events.
        EXPECT_EQ(Kunde.Navn.str(), "Ny police");
        EXPECT_EQ(Kunde.Adresse.str(), "");
        EXPECT_EQ(BytesOf(Kunde.Fodt1), BytesOf(foer.Fodt1));
        EXPECT_EQ(BytesOf(Kunde.Begynd), BytesOf(foer.Begynd));
        EXPECT_FLOAT_EQ(Kunde.Premie, foer.Premie);
        EXPECT_EQ(V(Kunde.PrmRate), V(foer.PrmRate));
        EXPECT_EQ(V(Kunde.DTavle1), 1);
        EXPECT_EQ(V(Kunde.ITavle), 1);
        EXPECT_EQ(V(Kunde.PrmFritag), 1);
        EXPECT_EQ(V(Kunde.DTavle2), 1);
        EXPECT_FLOAT_EQ(Kunde.Indskud, -1.0f);
        EXPECT_FLOAT_EQ(Kunde.Lon, -1.0f);
        EXPECT_FLOAT_EQ(Kunde.OverfortRes, 0.0f);
        EXPECT_EQ(V(Kunde.Forfald), 1);
        EXPECT_EQ(V(Kunde.RegManed), 1);
        EXPECT_EQ(V(Kunde.KapCheck), 0);
        // events, the pending change and the results are not touched
        EXPECT_EQ(Hendelser.Antal, 2);
        EXPECT_TRUE(EndringVenter(EndringAar));
        EXPECT_EQ(V(Prognose.AntalAar), 25);
    }

    ScriptedDialoger dialoger;
};

TEST_F(NyPolice, PresetsOfKinds11To17) {
    for (const Art& a : kArter) {
        SCOPED_TRACE(a.art);
        // Called again by hand, since the test framework runs it once per test and the kind before
        // has already overwritten the case.
        SetUp();
        const TKunde foer = Kunde;
        auto selskab = std::make_unique<std::vector<std::uint8_t>>(BytesOf(Selskab));
        CreateNyPolice(a.art);
        TjekFaelles(foer);
        EXPECT_EQ(V(Kunde.AntalYdelser), static_cast<int>(a.raekker.size()));
        EXPECT_EQ(V(Kunde.Regulering), a.regulering < 0 ? V(foer.Regulering) : a.regulering);
        EXPECT_EQ(V(Kunde.Ressikring), a.ressikring < 0 ? V(foer.Ressikring) : a.ressikring);
        // Goes through all 15 rows, not just those of the preset: kind 13 has two, so rows 3 to 15
        // must be empty and hold nothing from an earlier case.
        for (int i = 1; i <= 15; ++i) {
            const TYdelse& y = Ydelser[i];
            EXPECT_FLOAT_EQ(y.Prm, -1.0f);
            EXPECT_EQ(V(y.Sudl), -1);
            EXPECT_EQ(V(y.Pudl), -1);
            EXPECT_FLOAT_EQ(y.SumGrl[2], 0.0f);
            if (i > static_cast<int>(a.raekker.size())) {
                EXPECT_EQ(V(y.Koncnr), 0);
                EXPECT_FLOAT_EQ(y.Sum, 0.0f);
                EXPECT_EQ(V(y.Evt), -1);
                EXPECT_EQ(y.FL, ' ');
                continue;
            }
            // Ydelser counts from 1 and the table from 0.
            const Raekke& r = a.raekker[static_cast<std::size_t>(i - 1)];
            EXPECT_FLOAT_EQ(y.Sum, r.sum);
            EXPECT_EQ(V(y.Koncnr), r.koncnr);
            EXPECT_EQ(y.FL, r.fl);
            EXPECT_EQ(V(y.Evt), r.evt);
        }
        EXPECT_TRUE(BytesOf(Selskab) == *selskab);
        // The presets need no file, so no dialog may open.
        EXPECT_TRUE(dialoger.AabneKald.empty());
    }
}

TEST_F(NyPolice, FrameworkAgreementCancelled) {
    const TKunde foer = Kunde;
    // An empty answer stands for the user cancelling the file dialog.
    dialoger.FilSvar.push_back(std::nullopt);
    CreateNyPolice(NyPoliceRammeArt);
    TjekFaelles(foer);
    ASSERT_EQ(dialoger.AabneKald.size(), 1u);
    EXPECT_EQ(dialoger.AabneKald[0].Title, "Hent ramme");
    EXPECT_EQ(dialoger.AabneKald[0].Filter, "Ramme aftale(*.ram)|*.RAM");
    EXPECT_EQ(dialoger.AabneKald[0].DefaultExt, "RAM");
    EXPECT_EQ(dialoger.AabneKald[0].InitialDir, "");
    // Cancelling does not bring the old case back: the header is already that of a new policy and
    // the rows are emptied, while AntalYdelser keeps its earlier value.
    EXPECT_EQ(V(Kunde.AntalYdelser), V(foer.AntalYdelser));
    for (int i = 1; i <= 15; ++i) EXPECT_EQ(V(Ydelser[i].Koncnr), 0);
}

// The loader's framework mode replaces the rows, the bases and the events with
// the file's and keeps the rest of the case header.
TEST_F(NyPolice, FrameworkAgreementLoaded) {
    struct Ramme {
        TKunde k{};
        TYdelser y{};
        TSelskab s{};
        THendelser h{};
    };
    auto r = std::make_unique<Ramme>();
    // Starts from the current case and changes the name, both dates, the rows, a basis and the
    // events, so each check below can tell whether a value came from the file or from the window.
    r->k = Kunde;
    r->k.Navn.set("Rammeaftale");
    r->k.Fodt1 = TDato{2, 3, 1970};
    r->k.Begynd = TDato{1, 1, 2001};
    r->k.AntalYdelser = 2;
    r->y[1].Koncnr = 211;
    r->y[1].Sum = 1000.0f;
    r->y[2].Koncnr = 415;
    r->s = Selskab;
    r->s.TegnOmk = 3.0f;
    r->h.Antal = 1;
    std::string fejl;
    // The file goes into the working directory, and the scripted dialog answers with the same
    // relative name. If it can't be saved, the rest has nothing to load.
    ASSERT_TRUE(GemKundeFil("ramme.RAM", {r->k, r->y, r->s, r->h}, fejl)) << fejl;

    const TKunde foer = Kunde;
    dialoger.FilSvar.push_back(std::string("ramme.RAM"));
    CreateNyPolice(NyPoliceRammeArt);
    EXPECT_EQ(BytesOf(Ydelser), BytesOf(r->y));
    auto selskab = std::make_unique<std::vector<std::uint8_t>>(BytesOf(r->s));
    EXPECT_TRUE(BytesOf(Selskab) == *selskab);
    EXPECT_EQ(BytesOf(Hendelser), BytesOf(r->h));
    EXPECT_EQ(V(Kunde.AntalYdelser), 2);
    // the agreement's person, the case's own calculation date
    EXPECT_EQ(Kunde.Navn.str(), "Rammeaftale");
    EXPECT_EQ(V(Kunde.Fodt1.year), 1970);
    // The file says 1 January 2001, so a start date taken from it would show here.
    EXPECT_EQ(BytesOf(Kunde.Begynd), BytesOf(foer.Begynd));
    EXPECT_TRUE(EndringVenter(EndringAar));
    EXPECT_EQ(V(Prognose.AntalAar), 25);
    std::filesystem::remove("ramme.RAM");
}

}  // namespace
