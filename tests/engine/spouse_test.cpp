// Spouse tables: the file reader, the cache, the spouse's columns and the value
// columns of the spouse's pensions.

#include <sys/stat.h>

#include <cfenv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/spouse_case.h"

namespace {

// Writes rows 1..120 of a table as a spouse table file, cut to `bytes` and
// followed by `extra` bytes of noise.
void SkrivTabel(const std::string& navn, const TEgtefelleMatrix& t, std::size_t bytes = EgtefelleFilBytes,
                std::size_t extra = 0) {
    std::vector<char> buf(EgtefelleFilBytes);
    for (int r = 1; r <= 120; ++r)
        for (int c = 1; c <= 125; ++c) {
            const float v = t.get(r, c);
            std::memcpy(buf.data() + ((r - 1) * 125 + (c - 1)) * 4, &v, 4);
        }
    buf.resize(bytes);
    for (std::size_t i = 0; i < extra; ++i) buf.push_back(static_cast<char>(0xA5));
    std::ofstream(navn, std::ios::binary).write(buf.data(), static_cast<std::streamsize>(buf.size()));
}

// A table where the spouse has the insured's age shifted by d years, with
// P(a) = p(a) and the check cell as given.
std::unique_ptr<TEgtefelleMatrix> Tabel(int d, const std::function<float(int)>& p, float celle3030 = 1.0f) {
    auto t = std::make_unique<TEgtefelleMatrix>();
    for (int a = 1; a <= 125; ++a) t->set(1, a, p(a));
    for (int a = 2; a <= 120; ++a)
        if (a + d >= 1 && a + d <= 125) t->set(a, a + d, 1.0f);
    t->set(30, 30, celle3030);
    return t;
}

double Makeham(double A, double B, double C, int j, double rente) {
    const double b = std::pow(10.0, B - 10), q = std::pow(10.0, C);
    return std::pow(1 / rente, j) * std::exp(-A * (j - 1) - b * (std::pow(q, j) - q) / std::log(q));
}

class SpouseTest : public SpouseChildrenCase {
public:
    void SetUp() override {
        Begynd(40, 1.03);
        std::remove("fx.ps");
        std::remove("fy.ps");
        c->Kunde.Samlev = 0;
        c->Kunde.Fodt1 = {1, 1, 1970};
        TGrundlag& g = G();
        g.G82Radix = 0;
        c->Selskab.BeregnMetode[1] = 0;
        for (int s = 1; s <= 2; ++s) {
            g.Makeham[0][1][s] = s == 1 ? 0.001f : 0.002f;
            g.Makeham[1][1][s] = s == 1 ? 5.9f : 5.7f;
            g.Makeham[2][1][s] = s == 1 ? 0.04f : 0.039f;
        }
        TKommutation& K = Blok();
        // Simple insured's columns the value formulas are checked against.
        for (int a = 0; a <= 140; ++a) {
            K.Dx[a] = 2.0;
            K.DxAktiv[a] = 2.0;
            K.MyDodBasis[a] = 0.02;
            K.Nx[a] = 10.0;
            K.PAktiv[a] = 1.0;
            K.NxAktiv[a] = 10.0 - a;
        }
        c->Prognose.FejlAntal = 0;
    }
    void TearDown() override {
        std::remove("fx.ps");
        std::remove("fy.ps");
        SpouseChildrenCase::TearDown();
    }
    void Vaerdier(int nr, int evt = 0, int sudl = 65) { CalcEgtefelleYdelse(*ctx, Raekke(nr, evt, sudl)); }
    // N(j + m)/D(j) from the block's spouse columns.
    double Udsat(int j, int m) {
        TKolonne N;
        IntegrateGregory110(Blok().EgtefelleAnnuitet, N);
        return N[j + m] / Blok().EgtefelleAnnuitet[j];
    }
    // ä(j) = N(j)/D(j) from the block's spouse columns.
    double Ann(int j, int n_slut = 0) {
        TKolonne N;
        IntegrateGregory110(Blok().EgtefelleAnnuitet, N);
        return (N[j] - (n_slut ? N[n_slut] : 0.0)) / Blok().EgtefelleAnnuitet[j];
    }
};

TEST_F(SpouseTest, FileReaderTakesOneRecordAndNothingBeyond) {
    auto kilde = Tabel(0, [](int a) { return 0.01f * a; });
    kilde->set(120, 125, 3.5f);
    struct Tilfaelde {
        const char* navn;
        long bytes;  // -1: no file, -2: a FIFO
        std::size_t extra;
        bool ok;
    };
    const Tilfaelde tilfaelde[] = {
        {"exact record", static_cast<long>(EgtefelleFilBytes), 0, true},
        {"trailing bytes", static_cast<long>(EgtefelleFilBytes), 1000, true},
        {"one byte short", static_cast<long>(EgtefelleFilBytes) - 1, 0, false},
        {"empty", 0, 0, false},
        {"missing", -1, 0, false},
        {"a FIFO, which would block", -2, 0, false},
    };
    for (const Tilfaelde& t : tilfaelde) {
        std::remove("tabel.ps");
        if (t.bytes >= 0) SkrivTabel("tabel.ps", *kilde, static_cast<std::size_t>(t.bytes), t.extra);
        if (t.bytes == -2) {
            ASSERT_EQ(mkfifo("tabel.ps", 0600), 0);
        }
        TEgtefelleMatrix m;
        m.Celle.fill(9.0f);
        EXPECT_EQ(LaesEgtefelleFil("tabel.ps", m), t.ok) << t.navn;
        if (t.ok) {
            EXPECT_EQ(m.P(50), 0.5f) << t.navn;
            EXPECT_EQ(m.get(40, 40), 1.0f) << t.navn;
            EXPECT_EQ(m.get(40, 41), 0.0f) << t.navn;
            EXPECT_EQ(m.get(120, 125), 3.5f) << t.navn;
            EXPECT_EQ(m.get(121, 1), 0.0f) << t.navn;
            EXPECT_EQ(m.get(125, 125), 0.0f) << t.navn;
        } else {
            EXPECT_EQ(m.get(1, 1), 9.0f) << t.navn;
            EXPECT_EQ(m.get(120, 125), 9.0f) << t.navn;
        }
    }
    std::remove("tabel.ps");
}

TEST_F(SpouseTest, MissingOrBadTableGivesItsTwoLines) {
    struct Tilfaelde {
        int koen, kol;
        const char* fil;  // file written, or nullptr
        std::size_t bytes;
        float celle;
        const char* linje1;
    };
    const Tilfaelde tilfaelde[] = {
        {1, 0, nullptr, 0, 1, "Filen fx.ps ser ud til at mangle."},
        {2, 0, nullptr, 0, 1, "Filen fy.ps ser ud til at mangle."},
        {2, 1, "fy.ps", EgtefelleFilBytes, 1, "Filen fx.ps ser ud til at mangle."},
        {1, 2, "fx.ps", EgtefelleFilBytes, 1, "Filen fy.ps ser ud til at mangle."},
        {1, 4, nullptr, 0, 1, "Filen fx.ps ser ud til at mangle."},
        {1, 0, "fx.ps", EgtefelleFilBytes - 4, 1, "Filen fx.ps ser ud til at mangle."},
        {1, 0, "fx.ps", EgtefelleFilBytes, 0.005f, "Filen fx.ps, kunne ikke indlæses"},
        {2, 0, "fy.ps", EgtefelleFilBytes, NAN, "Filen fy.ps, kunne ikke indlæses"},
    };
    for (const Tilfaelde& t : tilfaelde) {
        SetUp();
        c->Kunde.Lbr1 = t.koen;
        c->Selskab.Grundlag[1].Kol = static_cast<std::uint8_t>(t.kol);
        if (t.fil) SkrivTabel(t.fil, *Tabel(0, [](int) { return 0.5f; }, t.celle), t.bytes);
        SetFejlLinje(c->Prognose, 1, "gammel");
        Blok().EgtefelleVaerdi2[50] = 123.0;
        std::feclearexcept(FE_ALL_EXCEPT);
        Vaerdier(810);
        // The calculation's guard must see a message, not an arithmetic fault.
        EXPECT_FALSE(std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW)) << t.linje1;
        EXPECT_EQ(c->Prognose.FejlAntal, 2) << t.linje1;
        EXPECT_EQ(FejlLinje(c->Prognose, 1), t.linje1);
        EXPECT_EQ(FejlLinje(c->Prognose, 2), "Ægtefællepensioner kan ikke regnes") << t.linje1;
        EXPECT_EQ(Blok().EgtefelleVaerdi2[50], 123.0) << t.linje1;  // no value columns
    }
}

TEST_F(SpouseTest, TableFailingTheCheckStaysCachedUntilReset) {
    SkrivTabel("fx.ps", *Tabel(0, [](int) { return 0.5f; }, 0.005f));
    Vaerdier(810);
    EXPECT_EQ(FejlLinje(c->Prognose, 1), "Filen fx.ps, kunne ikke indlæses");
    EXPECT_EQ(EgtefelleTabel[1].TabelHentet, 1);

    // A mended file is not seen while the bad table is cached.
    SkrivTabel("fx.ps", *Tabel(0, [](int) { return 0.5f; }));
    c->Prognose.FejlAntal = 0;
    Vaerdier(810);
    EXPECT_EQ(c->Prognose.FejlAntal, 2);

    ResetEgtefelleTabel();
    c->Prognose.FejlAntal = 0;
    Vaerdier(810);
    EXPECT_EQ(c->Prognose.FejlAntal, 0);
    EXPECT_NEAR(Blok().EgtefelleVaerdi2[50], 0.5 * Ann(50), 1e-12);
}

TEST_F(SpouseTest, SpouseMortalityByModeAndSex) {
    struct Tilfaelde {
        int koen, kol, radix;
        double A, B, C;
    };
    const Tilfaelde tilfaelde[] = {
        {1, 0, 0, 0.0005, 5.728, 0.038},
        {2, 0, 0, 0.0005, 5.88, 0.038},
        {2, 1, 0, 0.0005, 5.728, 0.038},        // "Mand": fx.ps, the female G82 spouse
        {1, 2, 0, 0.0005, 5.88, 0.038},
        {1, 4, 0, 0.002, 5.7, 0.039},           // the basis's death set of the other sex
        {2, 4, 0, 0.001, 5.9, 0.04},
        {1, 0, 1950, 0.0005, 5.728 - 20 * 0.038, 0.038},  // born 20 years after the radix
        {1, 0, 1980, 0.0005, 5.728, 0.038},     // born before it
    };
    for (const Tilfaelde& t : tilfaelde) {
        SetUp();
        SkrivTabel("fx.ps", *Tabel(0, [](int) { return 0.5f; }));
        SkrivTabel("fy.ps", *Tabel(0, [](int) { return 0.5f; }));
        c->Kunde.Lbr1 = t.koen;
        c->Selskab.Grundlag[1].Kol = static_cast<std::uint8_t>(t.kol);
        c->Selskab.Grundlag[1].G82Radix = static_cast<std::int16_t>(t.radix);
        Vaerdier(810);
        ASSERT_EQ(c->Prognose.FejlAntal, 0);
        // File tables sit in the slot of their key: the sex, or 3 and 4 for mode 4.
        const int s = t.kol == 1 ? 1 : t.kol == 2 ? 2 : t.koen;
        const int noegle = t.kol == 4 ? s + 2 : s;
        for (int slot = 1; slot <= 4; ++slot)
            EXPECT_EQ(EgtefelleTabel[slot].TabelHentet, slot == noegle ? 1 : 0) << t.koen << " " << t.kol;
        // Discounted survivors in single precision of the parameters, as the basis holds them.
        const double A = t.kol == 4 ? static_cast<float>(t.A) : t.A;
        const double B = t.kol == 4 ? static_cast<float>(t.B) : t.B;
        const double C = t.kol == 4 ? static_cast<float>(t.C) : t.C;
        for (int j : {1, 30, 70, 100})
            EXPECT_NEAR(Blok().EgtefelleAnnuitet[j] / Makeham(A, B, C, j, 1.03), 1.0, 1e-12)
                << t.koen << " " << t.kol << " " << t.radix << " j=" << j;
    }
}

TEST_F(SpouseTest, CachedColumnsFollowAChangedInterest) {
    SkrivTabel("fx.ps", *Tabel(0, [](int) { return 0.5f; }));
    Vaerdier(810);
    const double vaerdi3 = Blok().EgtefelleVaerdi2[50];
    EXPECT_NEAR(Blok().EgtefelleAnnuitet[50] / Makeham(0.0005, 5.728, 0.038, 50, 1.03), 1.0, 1e-12);

    // The table itself stays cached: the file is gone.
    std::remove("fx.ps");
    Blok().Rente = 1.05;
    Vaerdier(810);
    ASSERT_EQ(c->Prognose.FejlAntal, 0);
    EXPECT_NEAR(Blok().EgtefelleAnnuitet[50] / Makeham(0.0005, 5.728, 0.038, 50, 1.05), 1.0, 1e-12);
    EXPECT_LT(Blok().EgtefelleVaerdi2[50], vaerdi3);

    Blok().Rente = 1.03;
    Vaerdier(810);
    EXPECT_EQ(Blok().EgtefelleVaerdi2[50], vaerdi3);
    // Another sex or a changed spouse parameter gets columns of its own.
    c->Selskab.Grundlag[1].G82Radix = 1960;
    Vaerdier(810);
    EXPECT_NEAR(Blok().EgtefelleAnnuitet[50] / Makeham(0.0005, 5.728 - 10 * 0.038, 0.038, 50, 1.03), 1.0, 1e-12);
}

TEST_F(SpouseTest, ValueColumnsOfASpouseOfTheSameAge) {
    // One spouse age per insured age: W(a) is the spouse's annuity factor at a.
    SkrivTabel("fx.ps", *Tabel(0, [](int a) { return a / 100.0f; }));
    struct Tilfaelde {
        int nr, evt, sudl, a;
        std::function<double(SpouseTest&)> E2;
    };
    const Tilfaelde tilfaelde[] = {
        {810, 0, 65, 50, [](SpouseTest& t) { return 0.50 * t.Ann(50); }},
        {810, 0, 65, 110, [](SpouseTest& t) { return t.Ann(110); }},  // W alone above 105
        {814, 0, 65, 50, [](SpouseTest& t) { return t.Ann(50); }},    // per spouse left
        {814, 0, 65, 70, [](SpouseTest& t) { return t.Ann(70) * 0.70f / 0.65f; }},
        {816, 10, 110, 50, [](SpouseTest& t) {
             TKolonne N;
             IntegrateGregory110(t.Blok().EgtefelleAnnuitet, N);
             return (N[50] - N[60]) / t.Blok().EgtefelleAnnuitet[50] * 0.5f;
         }},
        {815, 65, 65, 50, [](SpouseTest& t) { return t.Ann(50, 65) * 0.5f; }},
        {815, 65, 65, 70, [](SpouseTest&) { return 0.0; }},  // spouse beyond the end age
        // Deferred by n = 10 years before L = 65, by what is left of them after it.
        {820, 10, 65, 50, [](SpouseTest& t) { return t.Udsat(50, 10) * 0.5f; }},
        {820, 10, 65, 70, [](SpouseTest& t) { return t.Udsat(70, 5) * 0.7f; }},
        {820, 10, 65, 80, [](SpouseTest& t) { return t.Udsat(80, 0) * 0.8f; }},
    };
    for (const Tilfaelde& t : tilfaelde) {
        Vaerdier(t.nr, t.evt, t.sudl);
        ASSERT_EQ(c->Prognose.FejlAntal, 0);
        const double e2 = t.E2(*this);
        EXPECT_NEAR(Blok().EgtefelleVaerdi2[t.a], e2, 1e-9 * (1 + std::abs(e2))) << t.nr << " a=" << t.a;
    }

    // E1: the Gregory integral of mu·Dx·W·P, divided by Dx.
    Vaerdier(810);
    TKolonne g, G;
    // At 119 the spouse's age is the window's end: half its weight.
    for (int a = 39; a <= 119; ++a) g[a] = 0.02 * 2.0 * Ann(a) * (a == 119 ? 0.5 : 1.0) * (a / 100.0f);
    IntegrateGregory110(g, G);
    for (int a : {39, 60, 105}) EXPECT_NEAR(Blok().EgtefelleVaerdi1[a], G[a] / 2.0, 1e-9) << a;
    EXPECT_NEAR(Blok().EgtefelleVaerdi1[110], G[110], 1e-9);
}

TEST_F(SpouseTest, UnmarriedCoverHandWorked) {
    SkrivTabel("fx.ps", *Tabel(0, [](int) { return 0.5f; }));
    // e = 65: (1 - P(65))·Nx(65)/Dx(a) = 0.5·10/2.
    Vaerdier(830, 0, 65);
    for (int a : {39, 50, 65}) {
        EXPECT_DOUBLE_EQ(Blok().EgtefelleVaerdi1[a], 2.5) << a;
        EXPECT_DOUBLE_EQ(Blok().EgtefelleVaerdi2[a], 2.5) << a;
    }
    // e = 67, with w(t) = Nx·PAktiv - NxAktiv = t and u(t) = 0.1(t - 60)+ + 0.1(t - 64)+:
    // X = 0.5·2·10/2 = 5; the sum from max(60, a) to 66 of (u(t) + u(t+1))·0.5·(-1)/2.
    Vaerdier(830, 0, 67);
    EXPECT_NEAR(Blok().EgtefelleVaerdi1[50], (5 - 0.25 * 5.8) / 2, 1e-12);
    EXPECT_NEAR(Blok().EgtefelleVaerdi2[50], (5 - 0.25 * 5.8) / 2, 1e-12);
    EXPECT_NEAR(Blok().EgtefelleVaerdi1[64], (5 - 0.25 * 4.2) / 2, 1e-12);
    EXPECT_NEAR(Blok().EgtefelleVaerdi2[64], (5 - 0.25 * 4.2) / 2 + 0.5 * 0.4 * 10 / 2, 1e-12);
    EXPECT_NEAR(Blok().EgtefelleVaerdi2[67], 5.0 / 2 + 0.5 * 1.0 * 10 / 2, 1e-12);

    // A cohabitant loading of 10 % raises E1 up to age 100.
    c->Kunde.Samlev = 10;
    Vaerdier(830, 0, 65);
    EXPECT_NEAR(Blok().EgtefelleVaerdi1[50], 2.75, 1e-12);
    EXPECT_DOUBLE_EQ(Blok().EgtefelleVaerdi2[50], 2.5);
}

TEST_F(SpouseTest, NoSpouseLeftAtAnAgeEndsOnlyTheNumbersThatDivide) {
    SkrivTabel("fx.ps", *Tabel(0, [](int a) { return a == 50 ? 0.0f : 0.5f; }));
    EXPECT_THROW(Vaerdier(814), std::domain_error);
    EXPECT_NO_THROW(Vaerdier(810));
    EXPECT_NO_THROW(Vaerdier(816, 10, 110));
    EXPECT_THROW(Vaerdier(816, 10, 100), std::domain_error);
}

// Ages and terms of any size in the row end the calculation through its guard
// or value as the formulas say; an 820 whose deferral has run out is an 810.
TEST_F(SpouseTest, RowAgesOfAnySizeEndCleanly) {
    SkrivTabel("fx.ps", *Tabel(3, [](int a) { return a / 200.0f; }));
    constexpr int Stor = 2147483647;
    struct Tilfaelde {
        int nr, evt, sudl;
    };
    for (const Tilfaelde& t : {Tilfaelde{816, -Stor, 65}, Tilfaelde{815, Stor, 65}, Tilfaelde{830, 0, Stor},
                               Tilfaelde{830, 0, -Stor}})
        EXPECT_THROW(Vaerdier(t.nr, t.evt, t.sudl), std::out_of_range) << t.nr << " " << t.evt << " " << t.sudl;

    Vaerdier(810);
    const TKolonne e810 = Blok().EgtefelleVaerdi2;
    for (const Tilfaelde& t : {Tilfaelde{820, 10, 20}, Tilfaelde{820, -Stor, -Stor}}) {
        Vaerdier(t.nr, t.evt, t.sudl);
        for (int a : {40, 60, 90}) EXPECT_EQ(Blok().EgtefelleVaerdi2[a], e810[a]) << t.evt << " a=" << a;
    }
}

TEST_F(SpouseTest, ComputedTableNeverTouchesTheFileCache) {
    auto fil = Tabel(0, [](int) { return 0.5f; });
    SkrivTabel("fx.ps", *fil);
    Vaerdier(810);
    ASSERT_EQ(EgtefelleTabel[1].TabelHentet, 1);
    std::remove("fx.ps");

    c->Selskab.Grundlag[1].Kol = 3;
    Vaerdier(810);
    EXPECT_EQ(c->Prognose.FejlAntal, 0);
    EXPECT_EQ(EgtefelleTabel[1].TabelHentet, 1);
    EXPECT_EQ(EgtefelleTabel[1].Tabel.Celle, fil->Celle);
    EXPECT_GT(Blok().EgtefelleVaerdi2[50], 0.0);
    EXPECT_NE(Blok().EgtefelleVaerdi2[50], 0.5 * Ann(50));
}

TEST_F(SpouseTest, CohortSpouseBirthYearsAreClampedTo2060) {
    // Only the row of the expected birth year carries the G82 spouse of a man.
    struct Tilfaelde {
        int fodt, d, aar;  // insured's birth year, spouse age - insured age, spouse birth year used
        int a1, a2;        // insured ages checked
    };
    const Tilfaelde tilfaelde[] = {
        {1965, 5, 1960, 60, 80}, {2030, -40, 2060, 60, 80}, {1880, 40, 1850, 50, 70}};
    for (const Tilfaelde& t : tilfaelde) {
        SetUp();
        SkrivTabel("fx.ps", *Tabel(t.d, [](int) { return 0.5f; }));
        KohorteTabel.Indlaest = true;
        for (int y = TKohorteTabel::FoersteAar; y <= TKohorteTabel::SidsteAar; ++y) {
            auto& r = KohorteTabel.Raekke[static_cast<std::size_t>(y - TKohorteTabel::FoersteAar)];
            r.fill(0.0);
            r[3] = y == t.aar ? 0.0005 : 0.05;
            r[4] = y == t.aar ? 5.728 : 6.5;
            r[5] = 0.038;
        }
        c->Kunde.Fodt1 = {1, 1, t.fodt};
        c->Selskab.BeregnMetode[1] = 3;
        Vaerdier(810);
        ASSERT_EQ(c->Prognose.FejlAntal, 0);
        for (int a : {t.a1, t.a2})
            EXPECT_NEAR(Blok().EgtefelleVaerdi2[a], 0.5 * Ann(a + t.d), 1e-9 * Ann(a + t.d)) << t.fodt << " a=" << a;
    }
    KohorteTabel = TKohorteTabel{};
}

TEST_F(SpouseTest, CohortAnnuityByNumber) {
    // Every spouse birth year carries the G82 spouse of a man: the block's own columns.
    SkrivTabel("fx.ps", *Tabel(5, [](int) { return 0.5f; }));
    KohorteTabel.Indlaest = true;
    for (auto& r : KohorteTabel.Raekke) r = {0, 0, 0, 0.0005, 5.728, 0.038, 0, 0, 0};
    c->Selskab.BeregnMetode[1] = 3;
    const auto N = [&](int j) {
        TKolonne n;
        IntegrateGregory110(Blok().EgtefelleAnnuitet, n);
        return n[j];
    };
    struct Tilfaelde {
        int nr, evt, sudl, a;
        std::function<double(int j)> ann;  // of the spouse age j = a + 5
    };
    const Tilfaelde tilfaelde[] = {
        {810, 0, 65, 60, [&](int j) { return N(j) / Blok().EgtefelleAnnuitet[j]; }},
        {815, 75, 75, 60, [&](int j) { return (N(j) - N(75)) / Blok().EgtefelleAnnuitet[j]; }},
        {816, 10, 110, 60, [&](int j) { return (N(j) - N(j + 10)) / Blok().EgtefelleAnnuitet[j]; }},
        {820, 10, 65, 60, [](int) { return 0.0; }},  // no cohort form
    };
    for (const Tilfaelde& t : tilfaelde) {
        Vaerdier(t.nr, t.evt, t.sudl);
        ASSERT_EQ(c->Prognose.FejlAntal, 0);
        const double forventet = 0.5 * t.ann(t.a + 5);
        EXPECT_NEAR(Blok().EgtefelleVaerdi2[t.a], forventet, 1e-9 * (1 + forventet)) << t.nr;
    }
    KohorteTabel = TKohorteTabel{};
}

}  // namespace
