// Events added by the data file of the run without windows (code 300).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "exchange/Batch.h"
#include "exchange/KundeFil.h"
#include "exchange/MappeKoersel.h"
#include "exchange/TestRecords.h"
#include "platform/Kommandolinje.h"

namespace {

namespace fs = std::filesystem;

struct HendelseKoersel : MappeKoersel {
    HendelseKoersel() : MappeKoersel("hendelser") {}
    void SetUp() override {
        MappeKoersel::SetUp();
        testrec::ResetGlobals();
        std::string error;
        ASSERT_TRUE(GemKundeFil("Sag.KU2", GlobaleKundeRecords(), error)) << error;
        // Empties the globals again, so the case the run calculates has to come from the saved
        // file.
        testrec::ResetGlobals();
    }
    // Writes the data file with the given event lines at its end, runs it and returns the output
    // file's bytes unconverted.
    std::string Koer(const std::string& grupper) {
        // the default case's four rows, then the events
        testrec::WriteFile("data.txt",
                           "Sag.KU2\r\nid\r\nx\r\n2\r\n5 1122007 1 16091966 2 1\r\n"
                           "101 600000 -1 10 0 -1 -1 115 0 0 0 0 0 0 0 0 0 0 0 0 0\r\n"
                           "101 150000 -1 -1 0 -1 -1 415 0 0 0 0 0 0 0 0 0 0 0 0 0\r\n"
                           "101 0 -1 10 0 -1 -1 175 0 0 0 0 0 0 0 0 0 0 0 0 0\r\n"
                           "101 -1 -1 -1 0 -1 -1 125 0 0 0 0 0 0 0 0 0 0 0 0 0\r\n" +
                               grupper);
        SetProgramArgs(std::vector<std::string>{"zantu", "data.txt"});
        // 0 for a calculation to status 0, 1 for one that ended with messages
        const int status = RunBatch();
        EXPECT_EQ(status, Prognose.FejlAntal == 0 ? BatchExitBeregnet : BatchExitMeddelelser);
        const auto b = testrec::ReadFile("data.txt.ud");
        return {b.begin(), b.end()};
    }
    // Record of calendar year y.
    static const TPrognoseAar& Aar(int y) {
        // A year record is dated at its end: the one for 2010 carries January 2011. The reference
        // returned needs an object even when nothing is found, hence the static empty record after
        // the failure.
        for (int i = 1; i <= Prognose.AntalAar && i <= 65; ++i)
            if (Prognose.Aar[i].Aar == y + 1 && Prognose.Aar[i].Maaned == 1) return Prognose.Aar[i];
        static const TPrognoseAar tom{};
        ADD_FAILURE() << "no record of " << y;
        return tom;
    }
};

TEST_F(HendelseKoersel, DeathAndTransferFromTheDataFile) {
    // a transfer of 3000 in March 2009, then the death in June 2010
    const std::string tekst = Koer("300 18 1032009 3000 0 12 0 0 0\r\n300 5 1062010 0 0 0 0 0 0\r\n");
    ASSERT_EQ(tekst.substr(0, 5), "id\n0\n") << tekst.substr(0, 200);
    // The unary plus makes a plain int of the packed field, which a gtest macro could not bind by
    // reference.
    ASSERT_EQ(+Hendelser.Antal, 2);
    EXPECT_EQ(+Hendelser.Hendelse[1].Type, 18);
    EXPECT_EQ(+Hendelser.Hendelse[1].Kode, 12);
    // Dates in the data file are day, two-digit month and year run together: 1062010 is 1 June
    // 2010.
    EXPECT_EQ(+Hendelser.Hendelse[2].Dato.month, 6);

    EXPECT_FLOAT_EQ(Aar(2010).Ydelse[1][ya::Udbetalt], Aar(2010).Ydelse[1][ya::Sum]);
    for (int c = 1; c <= 4; ++c) EXPECT_EQ(Aar(2011).Ydelse[c][ya::Prm], 0.0f) << c;
    EXPECT_EQ(Aar(2011).Ydelse[2][ya::Sum], 0.0f);
}

TEST_F(HendelseKoersel, EventsOutOfDateOrderAreReported) {
    // The second event is dated January 2010 but stands behind one of June 2010, so its month has
    // passed when its turn comes, and the run ends with one message.
    const std::string tekst = Koer("300 3 1062010 0 0 0 0 0 0\r\n300 12 1012010 0 0 0 0 0 0\r\n");
    EXPECT_EQ(tekst, "id\n1\nH\xE6ndelse 2 er ikke medregnet, h\xE6ndelserne skal st\xE5 i datoorden\n\r\n");
}

}  // namespace
