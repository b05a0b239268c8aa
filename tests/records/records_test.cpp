// Rate-kind accessor, message list, pending change, texts and the checked arrays.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>

#include "records/DecU.h"

namespace {

// Writes values into fixed-layout records through their accessors, then checks them by a second
// route: a named field, a raw byte offset or a different accessor. A layout slip or an index slip
// therefore shows up even when setter and getter agree with each other. These two records are
// shared by the tests below, so a test that relies on untouched fields being zero clears the
// record with memset first. Limits are probed on both sides, with the last accepted value and the
// first refused one. The text tests compare characters with bytes, since the records hold cp1252
// while callers pass UTF-8.
TSelskab tSelskab;
TPrognose tPrognose;

// Each kind 0..47 against the field it must land in.
struct KindField {
    int kind;
    // Reads the expected field directly, bypassing SatsVaerdi, so two kinds swapped in both setter
    // and getter would still fail. Singles widen to double without loss.
    std::function<double(const TSats&)> field;
};

TEST(SatsArt, EachKindAddressesItsField) {
    const KindField kinds[] = {
        {0, [](const TSats& r) { return r.Kontorente; }},
        {1, [](const TSats& r) { return r.Overrente; }},
        {2, [](const TSats& r) { return r.DodAar[1]; }},
        {3, [](const TSats& r) { return r.DodAlder[1]; }},
        {4, [](const TSats& r) { return r.InvAar[1]; }},
        {5, [](const TSats& r) { return r.InvAlder[1]; }},
        {6, [](const TSats& r) { return r.DodAar[2]; }},
        {7, [](const TSats& r) { return r.DodAlder[2]; }},
        {8, [](const TSats& r) { return r.InvAar[2]; }},
        {9, [](const TSats& r) { return r.InvAlder[2]; }},
        {10, [](const TSats& r) { return r.PrmFradrag; }},
        {11, [](const TSats& r) { return r.IndsFradrag; }},
        {12, [](const TSats& r) { return r.StkPrm; }},
        {13, [](const TSats& r) { return r.StkInds; }},
        {14, [](const TSats& r) { return r.RateOmk; }},
        {15, [](const TSats& r) { return r.MdlOmk; }},
        {16, [](const TSats& r) { return r.Knaekgraense(1); }},
        {17, [](const TSats& r) { return r.Knaekrabat(1); }},
        {18, [](const TSats& r) { return r.Knaekgraense(2); }},
        {19, [](const TSats& r) { return r.Knaekrabat(2); }},
        {20, [](const TSats& r) { return r.Knaekgraense(3); }},
        {21, [](const TSats& r) { return r.Knaekrabat(3); }},
        {22, [](const TSats& r) { return r.PristalInflation; }},
        {23, [](const TSats& r) { return r.PristalPremie; }},
        {24, [](const TSats& r) { return r.PristalDod; }},
        {25, [](const TSats& r) { return r.PristalInv; }},
        {26, [](const TSats& r) { return r.PensionsPctAar; }},
        {27, [](const TSats& r) { return r.PensionsPctAlder; }},
        {28, [](const TSats& r) { return r.Kapitalmaximum; }},
        {29, [](const TSats& r) { return r.FellesDod; }},
        {30, [](const TSats& r) { return r.FellesInv; }},
        {31, [](const TSats& r) { return r.PrmFritagInv; }},
        {32, [](const TSats& r) { return r.AMB; }},
        {33, [](const TSats& r) { return r.ResOmkPct[1]; }},
        {34, [](const TSats& r) { return r.ResOmkGraense[1]; }},
        {35, [](const TSats& r) { return r.ResOmkPct[2]; }},
        {36, [](const TSats& r) { return r.ResOmkGraense[2]; }},
        {37, [](const TSats& r) { return r.ResOmkPct[3]; }},
        {38, [](const TSats& r) { return r.ResOmkGraense[3]; }},
        {39, [](const TSats& r) { return r.ResOmkPct[4]; }},
        {40, [](const TSats& r) { return r.ResOmkGraense[4]; }},
        {41, [](const TSats& r) { return r.ResOmkPct[5]; }},
        {42, [](const TSats& r) { return r.ResOmkGraense[5]; }},
        {43, [](const TSats& r) { return r.NulKuponRente; }},
        {44, [](const TSats& r) { return r.FripoliceInt; }},
        {45, [](const TSats& r) { return r.GenkobInt; }},
        {46, [](const TSats& r) { return r.NegDodAlder[1]; }},
        {47, [](const TSats& r) { return r.NegDodAlder[2]; }},
    };
    for (const KindField& k : kinds) {
        // Cleared on every pass, because the row sum below counts whatever is left over: kind 0's
        // 100 still in place would make kind 1's sum 201 instead of 101.
        std::memset(&tSelskab, 0, sizeof tSelskab);
        // Different for each kind and a whole number, so it survives storage as a single exactly
        // and EXPECT_EQ can compare without a tolerance; kind 47 gives 147.
        const double v = 100.0 + k.kind;
        ASSERT_TRUE(SetSatsVaerdi(tSelskab, k.kind, 3, 2010, v)) << k.kind;
        const TSats& r = tSelskab.Grundlag[3].Satser[2010];
        EXPECT_EQ(k.field(r), v) << "kind " << k.kind;
        EXPECT_EQ(SatsVaerdi(tSelskab, k.kind, 3, 2010), v) << "kind " << k.kind;
        // Nothing else in the row moved: the sum of all singles is the value alone
        // (kind 10 is the row's double and not among them).
        double sum = 0;
        // Walks the row as 4-byte singles. Offsets 44 and 48 are the two halves of the 8-byte
        // double, which would add meaningless numbers if read as singles. A new or moved double in
        // the row needs its own offsets skipped here.
        for (std::size_t off = 0; off < sizeof(TSats); off += 4)
            if (off != 44 && off != 48) sum += ReadAt<float>(&r, off);
        EXPECT_EQ(sum, k.kind == 10 ? 0.0 : v) << "kind " << k.kind;
        // The neighbouring basis and the next year must stay zero, which catches a write that is
        // off by one in either index.
        EXPECT_EQ(SatsVaerdi(tSelskab, k.kind, 2, 2010), 0.0) << "kind " << k.kind;
        EXPECT_EQ(SatsVaerdi(tSelskab, k.kind, 3, 2011), 0.0) << "kind " << k.kind;
    }
}

TEST(SatsArt, SpecialKindsAndBounds) {
    std::memset(&tSelskab, 0, sizeof tSelskab);

    // Kind 10 keeps double precision, the others are stored as singles.
    ASSERT_TRUE(SetSatsVaerdi(tSelskab, 10, 1, 2000, 0.1));
    // 0.1 has no exact binary form, so it tells the two widths apart: the double comes back
    // unchanged, while kind 11 returns about 0.1000000015, the single nearest to 0.1.
    EXPECT_EQ(SatsVaerdi(tSelskab, 10, 1, 2000), 0.1);
    ASSERT_TRUE(SetSatsVaerdi(tSelskab, 11, 1, 2000, 0.1));
    EXPECT_EQ(SatsVaerdi(tSelskab, 11, 1, 2000), double(0.1f));

    // Kind 49 is basis 2's capital maximum whichever basis is chosen.
    ASSERT_TRUE(SetSatsVaerdi(tSelskab, 49, 6, 2020, 41000.0));
    // The unary plus makes a plain temporary value, so EXPECT_EQ does not have to bind a reference
    // to the field inside the record.
    EXPECT_EQ(+tSelskab.Grundlag[2].Satser[2020].Kapitalmaximum, 41000.0f);
    EXPECT_EQ(+tSelskab.Grundlag[6].Satser[2020].Kapitalmaximum, 0.0f);
    EXPECT_EQ(SatsVaerdi(tSelskab, 49, 1, 2020), 41000.0);

    // Kinds 50..59: the extra year tables, years up to 2201.
    ASSERT_TRUE(SetSatsVaerdi(tSelskab, 57, 0, 2201, 2.5));
    EXPECT_EQ(tSelskab.EkstraSatser[57][2201], 2.5f);
    ASSERT_TRUE(SetSatsVaerdi(tSelskab, 50, 8, 1991, 1.5));
    EXPECT_EQ(tSelskab.EkstraSatser[50][1991], 1.5f);

    // Nothing addressed: nothing written, 0 read.
    struct Miss {
        int kind, basis, year;
    };
    // Mostly one step outside a limit: kinds 48 and 60, bases 0 and 9, years 1990 and 2091 for the
    // rows. Kind 49 shares the rows' last year, 2090, while kind 55 runs on to 2201 and so misses
    // first at 2202.
    const Miss misses[] = {{48, 1, 2000}, {-1, 1, 2000}, {60, 1, 2000}, {0, 0, 2000}, {0, 9, 2000},
                           {0, 1, 1990}, {0, 1, 2091}, {49, 1, 2091}, {55, 1, 2202}, {55, 1, 1990}};
    // Static keeps this full copy of the record off the stack. It is taken after the writes above,
    // so the final memcmp covers every byte, those values included.
    static TSelskab before;
    std::memcpy(&before, &tSelskab, sizeof before);
    for (const Miss& m : misses) {
        EXPECT_FALSE(HarSatsFelt(m.kind, m.basis, m.year)) << m.kind << " " << m.basis << " " << m.year;
        EXPECT_FALSE(SetSatsVaerdi(tSelskab, m.kind, m.basis, m.year, 7.0));
        EXPECT_EQ(SatsVaerdi(tSelskab, m.kind, m.basis, m.year), 0.0);
    }
    EXPECT_EQ(std::memcmp(&before, &tSelskab, sizeof before), 0);
}

TEST(SatsArt, Captions) {
    EXPECT_EQ(SatsArtTekst(0), "Kontorente i %" + std::string(32, ' '));
    EXPECT_EQ(SatsArtTekst(46), "Negativ dødsrisiko aldersafhængig i %(mænd)");
    EXPECT_EQ(SatsArtTekst(47), "Negativ dødsrisiko aldersafhængig i %(kvinder)");
    // Captions are padded to 46 characters, counted as characters because ø and æ take two bytes
    // in UTF-8. "Kontorente i %" is 14 characters plus 32 spaces; kind 46 is the exception, with
    // 43 and no padding.
    for (int k = 0; k <= 47; ++k)
        EXPECT_EQ(Utf8Length(SatsArtTekst(k)), k == 46 ? 43u : 46u) << k;
    // Having a value does not imply having a caption: kind 55 can be stored and read, yet its text
    // is empty.
    EXPECT_EQ(SatsArtTekst(48), "");
    EXPECT_EQ(SatsArtTekst(55), "");
}

TEST(FejlListe, AppendCutsAndStopsStoringAfterLine70) {
    std::memset(&tPrognose, 0, sizeof tPrognose);
    // Five more messages than there are lines: the count reaches 75 while only 1 to 70 are stored,
    // so FejlAntal must not be used as a line index unchecked.
    for (int i = 1; i <= 75; ++i) TilfoejFejl(tPrognose, "linje " + std::to_string(i));
    EXPECT_EQ(+tPrognose.FejlAntal, 75);
    EXPECT_EQ(FejlLinje(tPrognose, 1), "linje 1");
    EXPECT_EQ(FejlLinje(tPrognose, 70), "linje 70");
    EXPECT_EQ(FejlLinje(tPrognose, 71), "");
    EXPECT_EQ(+tPrognose.Deling[1].AntalDele, 0);  // the record after the lines is untouched

    // Cut at 80 characters, not bytes; stored as cp1252.
    std::memset(&tPrognose, 0, sizeof tPrognose);
    std::string lang;
    // 85 characters are 170 bytes in UTF-8. The cut leaves 80 characters, stored as 80 bytes of F8
    // and read back as 160 bytes, hence the substr below.
    for (int i = 0; i < 85; ++i) lang += "ø";
    TilfoejFejl(tPrognose, lang);
    EXPECT_EQ(+tPrognose.FejlAntal, 1);
    EXPECT_EQ(tPrognose.FejlTekst[1].size(), 80);
    EXPECT_EQ(tPrognose.FejlTekst[1].raw(), std::string(80, '\xF8'));
    EXPECT_EQ(FejlLinje(tPrognose, 1), lang.substr(0, 160));

    // A fixed line does not move the count; lines outside 1..70 are ignored.
    SetFejlLinje(tPrognose, 5, "Der skete fejl ved kald af beregnings modul");
    SetFejlLinje(tPrognose, 0, "x");
    SetFejlLinje(tPrognose, 71, "x");
    EXPECT_EQ(+tPrognose.FejlAntal, 1);
    EXPECT_EQ(FejlLinje(tPrognose, 5), "Der skete fejl ved kald af beregnings modul");

    // The count goes on past 70 while nothing is stored.
    tPrognose.FejlAntal = 70;
    TilfoejFejl(tPrognose, "for sent");
    EXPECT_EQ(+tPrognose.FejlAntal, 71);
    EXPECT_EQ(FejlLinje(tPrognose, 70), "");
}

TEST(FejlListe, CountRules) {
    struct C {
        int count, shown;
    };
    // The number shown follows the count up to 70 and stays at 70 through 98. From 99 on it drops
    // to 0, as it does for a negative count.
    const C cases[] = {{0, 0}, {-3, 0}, {1, 1}, {20, 20}, {70, 70}, {75, 70}, {98, 70}, {99, 0}, {150, 0}};
    std::memset(&tPrognose, 0, sizeof tPrognose);
    for (int i = 1; i <= 70; ++i) SetFejlLinje(tPrognose, i, std::string("L").append(std::to_string(i)));
    for (const C& c : cases) {
        tPrognose.FejlAntal = c.count;
        EXPECT_EQ(FejlLinjerAtVise(tPrognose), c.shown) << c.count;
    }
    tPrognose.FejlAntal = 3;
    // Each line ends with a newline, the last one too. With a count of 99 the text is empty even
    // though the 70 lines are still stored.
    EXPECT_EQ(FejlBesked(tPrognose), "L1\nL2\nL3\n");
    tPrognose.FejlAntal = 99;
    EXPECT_EQ(FejlBesked(tPrognose), "");
}

TEST(Endring, MarkAndSnapshot) {
    static TPrognoseAar a;
    std::memset(&a, 0, sizeof a);
    EXPECT_FALSE(EndringVenter(a));
    MarkerEndring(a);
    EXPECT_TRUE(EndringVenter(a));
    EXPECT_TRUE(ErEndringsFoto(a));
    SletEndring(a);
    EXPECT_FALSE(EndringVenter(a));
    // Sets Dag directly to show that ErEndringsFoto accepts both 98 and 99, with 97 and 100 as the
    // nearest refusals.
    const int dage[] = {0, 15, 97, 98, 99, 100};
    for (int d : dage) {
        a.Dag = d;
        EXPECT_EQ(ErEndringsFoto(a), d == 98 || d == 99) << d;
    }
}

TEST(Tekst, AllBytesRoundTrip) {
    std::string all;
    // Built byte by byte so that the zero byte is kept as content. Each of the 256 bytes must
    // become exactly one character, and no two the same, or the way back could not restore the
    // string.
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    const std::string utf8 = Cp1252ToUtf8(all);
    EXPECT_EQ(Utf8Length(utf8), 256u);
    EXPECT_EQ(Utf8ToCp1252(utf8), all);
}

TEST(Tekst, KnownCharacters) {
    struct C {
        unsigned char byte;
        const char* utf8;
    };
    // Checked in both directions. The five bytes that cp1252 leaves unassigned, 81, 8D, 8F, 90 and
    // 9D, map to the code points of the same number, which is what lets every byte round trip.
    const C cases[] = {
        {'A', "A"},          {0x80, "€"},          {0x81, "\xC2\x81"}, {0x8D, "\xC2\x8D"}, {0x8F, "\xC2\x8F"},
        {0x90, "\xC2\x90"}, {0x9D, "\xC2\x9D"},   {0x8A, "Š"},        {0x96, "–"},        {0x9F, "Ÿ"},
        {0xA0, "\xC2\xA0"}, {0xC6, "Æ"},          {0xE6, "æ"},        {0xF8, "ø"},        {0xE5, "å"},
        {0xFF, "ÿ"},
    };
    for (const C& c : cases) {
        EXPECT_EQ(Cp1252ToUtf8(std::string(1, static_cast<char>(c.byte))), c.utf8) << int(c.byte);
        EXPECT_EQ(Utf8ToCp1252(c.utf8), std::string(1, static_cast<char>(c.byte))) << int(c.byte);
    }
    // What cp1252 cannot hold, and broken UTF-8, become '?' one for one.
    struct U {
        const char* in;
        const char* out;
    };
    // A well-formed character gives one '?' whatever its length, so the four-byte emoji yields
    // one; malformed input gives one per byte, so the truncated E2 82 yields two. U+0080 is
    // refused because byte 80 already means the euro sign.
    const U odd[] = {{"a→b", "a?b"}, {"\xC2\x80", "?"}, {"x\xFFy", "x?y"}, {"\xE2\x82", "??"},
                     {"\xC0\xAF", "??"}, {"😀", "?"}, {"", ""}};
    for (const U& u : odd) EXPECT_EQ(Utf8ToCp1252(u.in), u.out) << u.in;
    EXPECT_EQ(Utf8Cut("æøåabc", 4), "æøåa");
    EXPECT_EQ(Utf8Cut("ab", 5), "ab");
}

TEST(ShortStr, CutsByCharactersAndToleratesLongLengthByte) {
    static ShortStr<5> s;
    s.set("ÆbleGrød");
    EXPECT_EQ(s.size(), 5);
    EXPECT_EQ(s.str(), "ÆbleG");
    // The literal is split because a hex escape takes every hex digit that follows, and the b
    // would otherwise be read as part of it.
    EXPECT_EQ(s.raw(), "\xC6" "bleG");
    s.set("ø");
    EXPECT_EQ(s.str(), "ø");
    EXPECT_EQ(s.lengthByte(), 1);

    // A length byte above the capacity (from a file) reads 5 characters and stays as stored.
    static TKunde k;
    std::memset(&k, 'x', sizeof k);
    // The length byte comes first in the field, followed by 40 characters. Offset 41 is therefore
    // the first byte after Navn, checked at the end to be untouched.
    reinterpret_cast<unsigned char*>(&k)[offsetof(TKunde, Navn)] = 200;
    EXPECT_EQ(k.Navn.size(), 40);
    EXPECT_EQ(k.Navn.str(), std::string(40, 'x'));
    EXPECT_EQ(k.Navn.lengthByte(), 200);
    EXPECT_EQ(reinterpret_cast<unsigned char*>(&k)[offsetof(TKunde, Navn) + 41], 'x');
}

TEST(Taelling, CountsAreClampedToTheArrays) {
    struct C {
        int32_t raw;
        int rows, bases;
    };
    // Only the low byte of the stored count matters, and it is then clamped to 15 rows and 8
    // bases: 0x104 gives 4, 0x100 gives 0, and -1 has low byte 255 and gives 15 and 8.
    const C cases[] = {{0, 0, 0},        {4, 4, 4},         {8, 8, 8},   {9, 9, 8},      {15, 15, 8},
                       {16, 15, 8},      {0x104, 4, 4},     {0x100, 0, 0}, {-1, 15, 8},  {0x7FFFFF02, 2, 2}};
    static TKunde k;
    for (const C& c : cases) {
        k.AntalYdelser = c.raw;
        k.AntalGrundlag = c.raw;
        EXPECT_EQ(RowCount(k), c.rows) << c.raw;
        EXPECT_EQ(BasisCount(k), c.bases) << c.raw;
    }
    static THendelser h;
    const int antal[][2] = {{0, 0}, {3, 3}, {14, 14}, {15, 14}, {255, 14}};
    for (const auto& a : antal) {
        h.Antal = static_cast<uint8_t>(a[0]);
        EXPECT_EQ(EventCount(h), a[1]) << a[0];
    }
}

TEST(Arr, IndexIsChecked) {
    static TKunde k;
    static TSelskab& s = tSelskab;
    // The lambdas capture nothing, which works only because k and s are static. Both reads and
    // writes must throw, at index 0 of a table that starts at 1 as well as past the end, and also
    // through the accessor Knaekgraense(4).
    const std::function<void()> outside[] = {
        [] { k.ValgIndskud[0] = 1.0f; },
        [] { (void)float(k.ValgIndskud[10]); },
        [] { k.ValgIndskudDato[10].month = 1; },
        [] { (void)s.Grundlag[9]; },
        [] { (void)s.Grundlag[1].Satser[1990]; },
        [] { (void)s.Grundlag[1].Satser[2091]; },
        [] { (void)float(s.Grundlag[1].Makeham[3][0][1]); },
        [] { (void)float(s.Grundlag[1].Makeham[0][2][1]); },
        [] { (void)float(s.Grundlag[1].Makeham[0][0][3]); },
        [] { (void)float(s.Grundlag[1].Satser[2000].Knaekgraense(4)); },
        [] { (void)float(tPrognose.Aar[1].Ydelse[1][213]); },
        [] { (void)tPrognose.Aar[66]; },
        [] { (void)float(tPrognose.Aar[1].Ydelse[16].Sum); },
    };
    for (std::size_t i = 0; i < std::size(outside); ++i) EXPECT_THROW(outside[i](), std::out_of_range) << i;

    // Scalars read and write through the proxy, unaligned or not.
    k.ValgIndskud[3] = 5.0f;
    k.ValgIndskud[3] += 1.5f;
    // Assigning one element to another must copy the number, not the proxy's target: element 4
    // becomes 6.5.
    k.ValgIndskud[4] = k.ValgIndskud[3];
    EXPECT_EQ(k.ValgIndskud.get(4), 6.5f);
    // Element 4 lies at byte (4 - 1) * 4 = 12, since the table starts at index 1.
    EXPECT_EQ(ReadAt<float>(&k, offsetof(TKunde, ValgIndskud) + 12), 6.5f);
    // Postfix returns the old 6.5 and leaves 7.5, prefix then returns 8.5, and halving gives 4.25,
    // all exact in a single.
    EXPECT_EQ(k.ValgIndskud[4]++, 6.5f);
    EXPECT_EQ(++k.ValgIndskud[4], 8.5f);
    k.ValgIndskud[4] /= 2;
    EXPECT_EQ(k.ValgIndskud[4], 4.25f);
    TYdelseAar& y = tPrognose.Aar[2].Ydelse[3];
    y.ResGrl[2] = 7.0f;
    // The named table and the computed index reach the same storage, so a write through one is
    // visible through the other.
    EXPECT_EQ(y[ya::Grl(ya::ResGrl, 2)], 7.0f);
    // The accessor returns something assignable, and the raw read pins its place to byte 52 of
    // Total.
    tPrognose.Aar[2].Total.AntalYdelser() = 9;
    EXPECT_EQ(ReadAt<uint8_t>(&tPrognose.Aar[2].Total, 52), 9);
}

}  // namespace
