/*
 * Checks that a case survives the trip from the global records through an image and a coded stream
 * to a file and back, and that unusable files are refused without touching the current case. The
 * tests fill the globals directly, save them, overwrite them and load again, so the fixture resets
 * them before each test. Dialogs and the main window are replaced by recorders, which lets the
 * save and open commands run without a screen. The program arguments matter too: they decide
 * whether a load also refills the window.
 */
#include "exchange/KundeFil.h"

#include <gtest/gtest.h>

#include <bit>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "exchange/Compress.h"
#include "exchange/TestRecords.h"
#include "platform/Kommandolinje.h"
#include "platform/KundeVindue.h"
#include "platform/ScriptedDialoger.h"

namespace {

namespace fs = std::filesystem;
using namespace testrec;
using Bytes = std::vector<std::uint8_t>;

const std::string SizeMessageStart = "Størrelse på gemt version, og gældende versions størrelse\nstemmer ikke\ngemt   version er ";

// The fixed start alone is 89 characters long, so the cut at 80 falls before both numbers.
// Expected texts for different sizes are therefore equal, and the comparison rests on the common
// start.
std::string SizeMessage(std::size_t saved, std::size_t expected) {
    const std::string full = SizeMessageStart + std::to_string(saved) + " byte stor\nhentet version er " +
                             std::to_string(expected) + " byte stor";
    return std::string(Utf8Cut(full, 80));
}

class RecordingVindue : public KundeVindue {
public:
    std::vector<std::string> Kald;
    bool KastVedVisning = false;
    bool LxLykkes = true;
    void ReadKundeForm() override { Kald.push_back("ReadKundeForm"); }
    void ShowKundeForm() override {
        // Logged before the throw, so a test can see that the refill was attempted even when it
        // fails.
        Kald.push_back("ShowKundeForm");
        if (KastVedVisning) throw std::runtime_error("control refused the value");
    }
    void ShowSatserGrid() override { Kald.push_back("ShowSatserGrid"); }
    void SetCaption(const std::string& c) override { Kald.push_back("Caption " + c); }
    bool LoadSatsFil(const std::string& name, int mode) override {
        Kald.push_back("LoadSatsFil " + name + " " + std::to_string(mode));
        return LxLykkes;
    }
};

struct KundeFilTest : ::testing::Test {
    fs::path dir = fs::current_path() / "kundefil";
    ScriptedDialoger dialoger;
    RecordingVindue vindue;

    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
        ResetGlobals();
        // With a data file as the only argument a load leaves the window alone, so tests that
        // expect a refill set other arguments themselves.
        SetProgramArgs(std::vector<std::string>{"zantu", "data.txt"});
        InstallDialoger(&dialoger);
        InstallKundeVindue(&vindue);
        OpenDialog1 = {};
        SaveDialog1 = {};
    }
    void TearDown() override {
        InstallDialoger(nullptr);
        InstallKundeVindue(nullptr);
        SetProgramArgs(std::vector<std::string>{"zantu"});
    }
    std::string Path(const std::string& name) const { return (dir / name).string(); }

    // An image of the current globals with another version and length.
    Bytes Image(std::int32_t version, std::size_t length) const {
        // The image starts with its version in four bytes, which are overwritten here. The resize
        // then cuts the tail off or pads it with zeros, so the records before the cut keep their
        // positions.
        Bytes image = BuildKundeImage(Kunde, Ydelser, Selskab, Hendelser);
        std::memcpy(image.data(), &version, 4);
        image.resize(length);
        return image;
    }
    static Bytes Coded(const Bytes& image) {
        // Data that does not compress comes out longer than it went in, so the buffer needs the
        // slack; it is then shortened to the length returned.
        Bytes out(image.size() + CompressSlack);
        out.resize(CompressBuffer(image, out));
        return out;
    }
};

void FillEvents(THendelser& h) {
    FillRandom(h, 99);
    // Set after the random fill, which would otherwise leave an arbitrary count.
    h.Antal = 3;
}

TEST_F(KundeFilTest, SaveAndLoadGiveTheRecordsBackByteForByte) {
    struct Case {
        const char* name;
        std::function<void()> fill;
        std::int32_t selskabKodeBack;
    };
    const std::vector<Case> cases = {
        {"default case", [] { FillEvents(Hendelser); Kunde.SelskabKode = 3; }, 3},
        {"company code 50 comes back as 60", [] { Kunde.SelskabKode = 50; }, 60},
        {"random records, stored form",
         [] {
             FillRandom(Kunde, 1);
             FillRandom(Ydelser, 2);
             FillRandom(Selskab, 3);
             FillRandom(Hendelser, 4);
             Kunde.SelskabKode = 7;
         },
         7},
        {"counts and length bytes beyond their limits",
         [] {
             Kunde.AntalYdelser = 0x1FF;
             Kunde.AntalGrundlag = 200;
             Hendelser.Antal = 255;
             // Writes 200 straight into the length byte in front of the name's characters. Such
             // values, like the excessive counts above, must come back unchanged in mode 0.
             std::memset(reinterpret_cast<unsigned char*>(&Kunde) + offsetof(TKunde, Navn), 200, 1);
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetGlobals();
        c.fill();
        const Bytes k = BytesOf(Kunde), y = BytesOf(Ydelser), s = BytesOf(Selskab), h = BytesOf(Hendelser);
        std::string error;
        ASSERT_TRUE(GemKundeFil(Path("case.KU2"), GlobaleKundeRecords(), error)) << error;
        const Bytes file = ReadFile(Path("case.KU2"));
        EXPECT_TRUE(file[0] == StreamFlagCoded || file[0] == StreamFlagStored);
        // A file of exactly the image's length is read as a raw image without a flag byte, so a
        // save must not produce that length.
        EXPECT_NE(file.size(), KundeImageStoerrelse);

        // Overwrites the records with a pattern, so a byte the load fails to set shows up in the
        // comparisons below.
        Fill(Kunde, 0xCD);
        Fill(Ydelser, 0xCD);
        Fill(Selskab, 0xCD);
        Fill(Hendelser, 0xCD);
        LoadKundeFil(Path("case.KU2"), KundeFilMode0);
        EXPECT_EQ(Messages(), std::vector<std::string>{});
        EXPECT_EQ(+Kunde.SelskabKode, c.selskabKodeBack);
        // The load may have mapped the company code, as 50 to 60. Putting the saved code back lets
        // the rest of the record be compared byte for byte.
        Kunde.SelskabKode = ReadAt<std::int32_t>(k.data(), offsetof(TKunde, SelskabKode));
        EXPECT_TRUE(BytesOf(Kunde) == k);
        EXPECT_TRUE(BytesOf(Ydelser) == y);
        EXPECT_TRUE(BytesOf(Selskab) == s);
        EXPECT_TRUE(BytesOf(Hendelser) == h);
    }
}

TEST_F(KundeFilTest, FilesTheLoaderRejectsOrAccepts) {
    struct Case {
        const char* name;
        std::function<Bytes(const KundeFilTest&)> file;  // empty optional: no file at all
        bool missing;
        bool loads;
        std::vector<std::string> messages;
    };
    const std::string fremhent = "der skete fejl ved fremhentning";
    // Version and length are judged separately. Version 1 at full length gives only the version
    // message, version 2 of 175000 bytes only the size message, measured against its own 175904,
    // and version 7 of 1000 bytes gives both, measured against 196591.
    const std::vector<Case> cases = {
        {"missing file", nullptr, true, false, {}},
        {"empty file", [](const KundeFilTest&) { return Bytes{}; }, false, false,
         {"Forkert version", SizeMessage(0, 196591)}},
        {"raw image of version 3",
         [](const KundeFilTest& t) { return t.Image(3, KundeImageStoerrelse); }, false, true, {}},
        {"raw image of version 1", [](const KundeFilTest& t) { return t.Image(1, KundeImageStoerrelse); },
         false, false, {"Forkert version"}},
        {"version 2 of the wrong length", [](const KundeFilTest& t) { return Coded(t.Image(2, 175000)); },
         false, false, {SizeMessage(175000, 175904)}},
        {"version 7 of 1000 bytes", [](const KundeFilTest& t) { return Coded(t.Image(7, 1000)); }, false,
         false, {"Forkert version", SizeMessage(1000, 196591)}},
        {"stream of three bytes", [](const KundeFilTest&) { return Bytes{0x40, 1, 2}; }, false, false,
         {"Forkert version", SizeMessage(0, 196591)}},
        {"copy before the first byte", [](const KundeFilTest&) { return Bytes{0x40, 0x80, 0, 0x00, 0x20}; },
         false, false, {fremhent}},
        {"stream decoding beyond the image",
         [](const KundeFilTest&) {
             Bytes s{0x40, 0xFF, 0xFF};
             // Builds 64 runs of four bytes. Two 0xFF bytes precede every 16 runs: the first pair
             // is in the initialiser, the others are inserted at 16, 32 and 48. The file is only
             // 265 bytes long, so its own size cannot be what gets it refused.
             for (int i = 0; i < 16 * 4; ++i) {
                 const Bytes run{0x00, 0x0F, 0xEF, 0x01};
                 if (i == 16) s.insert(s.end(), {0xFF, 0xFF});
                 if (i == 32) s.insert(s.end(), {0xFF, 0xFF});
                 if (i == 48) s.insert(s.end(), {0xFF, 0xFF});
                 s.insert(s.end(), run.begin(), run.end());
             }
             return s;
         },
         false, false, {fremhent}},
        {"file above 330000 bytes",
         [](const KundeFilTest&) {
             Bytes s(330001, 0);
             s[0] = StreamFlagStored;
             return s;
         },
         false, false, {fremhent}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetGlobals();
        FillEvents(Hendelser);
        Kunde.Policenummer = 4711;
        if (c.file) {
            // The file carries a different policy number, so a load shows.
            Kunde.Policenummer = 815;
            const Bytes file = c.file(*this);
            // Back to the current case's number before the snapshot is taken: after a refused file
            // the record must equal that snapshot, after a load the number must be 815.
            Kunde.Policenummer = 4711;
            WriteFile(Path("x.KU2"), file);
        }
        const Bytes before = BytesOf(Kunde);
        // Starts non-empty, so a successful load has to clear the reason and not merely leave it
        // alone.
        std::string aarsag = "from before";
        const bool ok = LoadKundeFil(Path("x.KU2"), KundeFilMode0, GlobaleKundeRecords(), &aarsag);
        std::vector<std::string> expected = c.messages;
        if (c.missing) expected = {"Filen " + Path("x.KU2") + " er ikke fundet"};
        // A load with a message says so, and why.
        EXPECT_EQ(ok, expected.empty());
        EXPECT_EQ(aarsag.empty(), expected.empty()) << aarsag;
        if (!expected.empty() && aarsag.find("file too large") == std::string::npos) {
            EXPECT_EQ(aarsag.rfind(expected.front(), 0), 0u) << aarsag;  // the first message, uncut
        }
        // Cut only now, because the reason checked above holds the full message while the message
        // list keeps 80.
        for (auto& m : expected) m = std::string(Utf8Cut(m, 80));
        EXPECT_EQ(Messages(), expected);
        if (c.loads) EXPECT_EQ(+Kunde.Policenummer, 815);
        else EXPECT_TRUE(BytesOf(Kunde) == before);
    }
}

TEST_F(KundeFilTest, OlderAndShorterImagesFillTheRestWithZeros) {
    FillRandom(Selskab, 5);
    FillEvents(Hendelser);
    Kunde.Policenummer = 12;
    // Both files are coded while the globals still hold the data to be saved; the records are
    // overwritten further down.
    const Bytes v2 = Coded(Image(2, KundeImageStoerrelseV2));
    const Bytes v3short = Coded(Image(3, ImageSelskab + 1000));
    const Bytes selskab = BytesOf(Selskab);
    WriteFile(Path("v2.KU2"), v2);
    WriteFile(Path("short.KU2"), v3short);

    Fill(Selskab, 0xCD);
    THendelser current;
    FillRandom(current, 77);
    Hendelser = current;
    LoadKundeFil(Path("v2.KU2"), KundeFilMode0);
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    const Bytes loaded = BytesOf(Selskab);
    // The version 2 image ends 20000 bytes before the end of Selskab. What it holds must match,
    // and the missing tail must be zero, not the 0xCD pattern.
    EXPECT_TRUE(std::equal(loaded.begin(), loaded.end() - 20000, selskab.begin()));
    EXPECT_TRUE(std::all_of(loaded.end() - 20000, loaded.end(), [](auto b) { return b == 0; }));
    // A version 2 image carries no events, and loading it leaves the current ones as they were.
    EXPECT_TRUE(BytesOf(Hendelser) == BytesOf(current));

    Fill(Selskab, 0xCD);
    LoadKundeFil(Path("short.KU2"), KundeFilMode0);
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    EXPECT_EQ(+Kunde.Policenummer, 12);
    const Bytes part = BytesOf(Selskab);
    EXPECT_TRUE(std::equal(part.begin(), part.begin() + 1000, selskab.begin()));
    EXPECT_TRUE(std::all_of(part.begin() + 1000, part.end(), [](auto b) { return b == 0; }));
    EXPECT_TRUE(std::all_of(BytesOf(Hendelser).begin(), BytesOf(Hendelser).end(), [](auto b) { return b == 0; }));
}

TEST_F(KundeFilTest, FrameworkAgreementTakesThePersonAndTheRows) {
    // The agreement's case header differs from the current one in every field.
    FillRandom(Kunde, 11);
    FillRandom(Ydelser, 12);
    // A length byte of 60 exceeds the 40 the name can hold. Mode 1 brings it down to 40 but takes
    // the characters unchanged, whereas mode 0 gives even a length of 200 back as stored.
    std::memset(reinterpret_cast<unsigned char*>(&Kunde) + offsetof(TKunde, Navn), 60, 1);
    const TKunde ramme = Kunde;
    const Bytes rows = BytesOf(Ydelser);
    std::string error;
    ASSERT_TRUE(GemKundeFil(Path("aftale.RAM"), GlobaleKundeRecords(), error));

    ResetGlobals();
    const TKunde before = Kunde;
    LoadKundeFil(Path("aftale.RAM"), KundeFilMode1);
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    EXPECT_TRUE(BytesOf(Ydelser) == rows);
    EXPECT_EQ(+Kunde.Navn.lengthByte(), 40);
    EXPECT_EQ(Kunde.Navn.raw(), ramme.Navn.raw());
    EXPECT_EQ(Kunde.Adresse.raw(), ramme.Adresse.raw());
    EXPECT_TRUE(BytesOf(Kunde.Fodt1) == BytesOf(ramme.Fodt1));
    EXPECT_TRUE(BytesOf(Kunde.Udlob) == BytesOf(ramme.Udlob));
    EXPECT_EQ(+Kunde.Lbr1, +ramme.Lbr1);
    EXPECT_EQ(+Kunde.AntalYdelser, +ramme.AntalYdelser);
    // Compared as bits, because a random pattern may be a NaN, which is unequal to itself.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(+Kunde.Premie), std::bit_cast<std::uint32_t>(+ramme.Premie));
    EXPECT_EQ(+Kunde.IkkePensordning, +ramme.IkkePensordning);
    // The next five values come from neither the agreement nor the current case: the load sets
    // them to fixed values.
    EXPECT_EQ(+Kunde.DTavle1, 1);
    EXPECT_EQ(+Kunde.DTavle2, 1);
    EXPECT_EQ(+Kunde.ITavle, 1);
    EXPECT_EQ(+Kunde.AMB, 0.0f);
    EXPECT_EQ(+Kunde.FriholdtRes, 0.0f);
    // Kept from the case being built.
    EXPECT_TRUE(BytesOf(Kunde.Begynd) == BytesOf(before.Begynd));
    EXPECT_EQ(+Kunde.Lbr2, +before.Lbr2);
    EXPECT_EQ(+Kunde.SelskabKode, +before.SelskabKode);
    EXPECT_EQ(+Kunde.BeregnArt, +before.BeregnArt);
    EXPECT_EQ(+Kunde.Skaermtrin, +before.Skaermtrin);
    EXPECT_EQ(+Kunde.BonusAnv, +before.BonusAnv);
}

TEST_F(KundeFilTest, CodedImageAsLongAsARawImageIsSavedStored) {
    // A version-3 image of random bytes, then zeros: the prefix length is
    // chosen so that the coded stream is exactly 196591 bytes long.
    Bytes image(KundeImageStoerrelse, 0);
    image[0] = 3;
    std::mt19937 rng(3);
    // Starts at 4 to leave the version intact. The generator's sequence for a given seed is fixed
    // by the C++ standard, so the image is the same on every platform.
    for (std::size_t i = 4; i < 174728; ++i) image[i] = static_cast<std::uint8_t>(rng());
    Bytes coded(image.size() + CompressSlack);
    // This is the premise of the test. If the compressor's output changes in length, the prefix of
    // 174728 has to be found again.
    ASSERT_EQ(CompressBuffer(image, coded), KundeImageStoerrelse);
    ASSERT_EQ(coded[0], StreamFlagCoded);

    // Written coded, this file would be 196591 bytes long and be taken for a raw image. The stored
    // form adds a flag byte, giving 196592, and avoids the clash.
    const Bytes file = KodKundeImage(image);
    ASSERT_EQ(file.size(), KundeImageStoerrelse + 1);
    EXPECT_EQ(file[0], StreamFlagStored);
    EXPECT_TRUE(std::equal(image.begin(), image.end(), file.begin() + 1));

    WriteFile(Path("edge.KU2"), file);
    LoadKundeFil(Path("edge.KU2"), KundeFilMode0);
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    EXPECT_TRUE(std::equal(image.begin() + ImageKunde, image.begin() + ImageYdelser, BytesOf(Kunde).begin()));
    EXPECT_TRUE(std::equal(image.begin() + ImageSelskab, image.begin() + ImageHendelser, BytesOf(Selskab).begin()));
}

TEST_F(KundeFilTest, SaveCommandUsesTheNameAsChosen) {
    dialoger.FilSvar = {Path("MinKunde.ku2")};
    Kunde.Policenummer = 31;
    SaveAs2Click();
    ASSERT_EQ(dialoger.GemKald.size(), 1u);
    EXPECT_EQ(dialoger.GemKald[0].Title, "Gem kunde");
    EXPECT_EQ(dialoger.GemKald[0].Filter, "Kunde (*.KU2)|*.KU2");
    EXPECT_EQ(dialoger.GemKald[0].DefaultExt, "KU2");
    EXPECT_TRUE(fs::exists(Path("MinKunde.ku2")));
    EXPECT_FALSE(fs::exists(Path("MINKUNDE.KU2")));
    EXPECT_EQ(OpenDialog1.FileName, Path("MinKunde.ku2"));
    EXPECT_EQ(vindue.Kald, (std::vector<std::string>{"ReadKundeForm", "Caption Regnemaskine(" +
                                                                            Path("MinKunde.ku2") + ")"}));
    const Bytes saved = ReadFile(Path("MinKunde.ku2"));
    EXPECT_TRUE(saved == KodKundeImage(BuildKundeImage(Kunde, Ydelser, Selskab, Hendelser)));

    // Cancelled: the form is read, nothing else happens.
    vindue.Kald.clear();
    dialoger.FilSvar = {std::nullopt};
    SaveAs2Click();
    EXPECT_EQ(vindue.Kald, std::vector<std::string>{"ReadKundeForm"});

    // A failed write shows the platform's message and keeps the previous file.
    vindue.Kald.clear();
    // A non-empty directory under the chosen name cannot be replaced by a file, so the write
    // fails.
    fs::create_directories(Path("blocked.ku2") + "/x");
    dialoger.FilSvar = {Path("blocked.ku2")};
    SaveAs2Click();
    ASSERT_EQ(dialoger.Beskeder.size(), 1u);
    EXPECT_EQ(dialoger.Beskeder[0].Type, DialogFejl);
    EXPECT_NE(dialoger.Beskeder[0].Text.find("blocked.ku2"), std::string::npos);
    EXPECT_EQ(OpenDialog1.FileName, Path("MinKunde.ku2"));
    EXPECT_TRUE(ReadFile(Path("MinKunde.ku2")) == saved);
}

TEST_F(KundeFilTest, OpenCommandLoadsACaseOrASurvivorTable) {
    SetProgramArgs(std::vector<std::string>{"zantu"});
    Kunde.Policenummer = 77;
    std::string error;
    ASSERT_TRUE(GemKundeFil(Path("Gammel.Ku2"), GlobaleKundeRecords(), error));
    // Differs from the 77 in the file, so the load can be seen.
    Kunde.Policenummer = 1;

    // The answers are used in order: the first Open2Click gets the case, the second the table.
    dialoger.FilSvar = {Path("Gammel.Ku2"), Path("tavle.lx")};
    Open2Click();
    EXPECT_EQ(dialoger.AabneKald.at(0).Title, "Hent kunde");
    EXPECT_EQ(dialoger.AabneKald.at(0).Filter, "Kunde (*.KU2)|*.KU2|Overlevelsestavle (*.LX *.lx)|*.LX;*.lx");
    EXPECT_EQ(+Kunde.Policenummer, 77);
    EXPECT_EQ(SaveDialog1.FileName, Path("Gammel.Ku2"));
    EXPECT_EQ(vindue.Kald, (std::vector<std::string>{"Caption Regnemaskine(" + Path("Gammel.Ku2") + ")",
                                                     "ShowKundeForm", "ShowSatserGrid"}));

    vindue.Kald.clear();
    Open2Click();
    // a table is no case: the caption and the name a save proposes stay the case's
    EXPECT_EQ(vindue.Kald, (std::vector<std::string>{"LoadSatsFil " + Path("tavle.lx") + " 0"}));
    EXPECT_EQ(SaveDialog1.FileName, Path("Gammel.Ku2"));
    EXPECT_EQ(Messages(), std::vector<std::string>{std::string(Utf8Cut("Har hentet LX-værdier fra" + Path("tavle.lx"), 80))});

    // A table that could not be read is reported by the reader alone.
    vindue.LxLykkes = false;
    // Empties the message list, which would otherwise still hold the line from the table read
    // above.
    Prognose.FejlAntal = 0;
    dialoger.FilSvar = {Path("tavle.LX")};
    Open2Click();
    EXPECT_EQ(vindue.Kald.back(), "LoadSatsFil " + Path("tavle.LX") + " 0");
    EXPECT_TRUE(Messages().empty());
}

TEST_F(KundeFilTest, RefillOnlyWithTheWindowAndItsFailureIsReported) {
    std::string error;
    ASSERT_TRUE(GemKundeFil(Path("a.KU2"), GlobaleKundeRecords(), error));
    LoadKundeFil(Path("a.KU2"), KundeFilMode0);
    EXPECT_EQ(vindue.Kald, std::vector<std::string>{});

    // The third argument turns the refill on even with a data file. The exception from
    // ShowKundeForm is caught inside the load and reported with the general message, and
    // ShowSatserGrid is no longer reached.
    SetProgramArgs(std::vector<std::string>{"zantu", "data.txt", "1"});
    vindue.KastVedVisning = true;
    LoadKundeFil(Path("a.KU2"), KundeFilMode0);
    EXPECT_EQ(vindue.Kald, std::vector<std::string>{"ShowKundeForm"});
    EXPECT_EQ(Messages(), std::vector<std::string>{"der skete fejl ved fremhentning"});
}

}  // namespace
