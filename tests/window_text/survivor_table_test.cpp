// Survivor tables that reach l(x) = 0: through every road a table comes in, the
// case calculates, and gives what the same table gives with tiny positive
// numbers in place of the zeros.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "calculation/projection_sag.h"
#include "window/text/SatsFiler.h"
#include "window/text/presets.h"

namespace {

// Smooth survivor numbers from age 1 (the G82 men's law), l(1) = 1.
double Glat(int a) {
    const double A = 0.0005, b = std::pow(10.0, 5.88 - 10), q = std::pow(10.0, 0.038);
    return std::exp(-A * (a - 1) - b * (std::pow(q, a) - q) / std::log(q));
}

// l(a) of basis g where the survivor files put it (the fields are packed).
float Hent(const TSelskab& s, int g, int a) {
    return a < 100 ? s.Grundlag[g].Satser[1990 + a].Knaekgraense(1) : s.Grundlag[g].Satser[1900 + a].Knaekgraense(2);
}
void Saet(TSelskab& s, int g, int a, float l) {
    if (a < 100)
        s.Grundlag[g].Satser[1990 + a].Knaekgraense(1) = l;
    else
        s.Grundlag[g].Satser[1900 + a].Knaekgraense(2) = l;
}
// The survivor numbers of the case: the smooth table for a < slut, 0 from slut
// on, in both bases.
void Ender(Sag& s, int slut) {
    s.k.SelskabKode = 45;
    for (int g = 1; g <= 2; ++g)
        for (int a = 2; a <= 125; ++a) Saet(s.s, g, a, a < slut ? static_cast<float>(Glat(a)) : 0.0f);
}

// Ages 2..125 of both bases, as the calculation reads them.
int Nuller(const TSelskab& s) {
    int n = 0;
    for (int g = 1; g <= 2; ++g)
        for (int a = 2; a <= 125; ++a) n += Hent(s, g, a) == 0.0f;
    return n;
}

// The same table with tiny, still falling, numbers where it has ended.
void SmaaIStedetForNul(TSelskab& s) {
    for (int g = 1; g <= 2; ++g) {
        float smaa = 1e-20f;
        for (int a = 2; a <= 125; ++a)
            if (Hent(s, g, a) == 0.0f) {
                Saet(s, g, a, smaa);
                smaa *= 0.5f;
            }
    }
}

// A survivor file: a heading, then age, l(x) of men, l(x) of women.
void SkrivFil(const std::string& navn, int sidsteAar, const std::function<std::string(int, double)>& tal) {
    std::ofstream f(navn, std::ios::binary | std::ios::trunc);
    f << "alder mand kvinde\r\n";
    for (int a = 1; a <= sidsteAar; ++a) f << a << ' ' << tal(a, Glat(a)) << ' ' << tal(a, Glat(a + 3)) << "\r\n";
}

std::string Seks(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.6f", v);
    return b;
}

// Equal within the precision of a Single, relative to the amount (at least 1 kr).
void ExpectSingle(float a, float b, const std::string& hvad) {
    EXPECT_NEAR(a, b, 4 * FLT_EPSILON * std::max(1.0f, std::fabs(b))) << hvad;
}

struct Tilfaelde {
    const char* navn;
    std::function<void(Sag&)> tabel;  // loads the table, zeros where it ends
    int raekke;                      // a row whose premium the table's end must not take away
};

TEST(OverlevelsesTabel, TablesThatEndCalculateAsIfTheyHadTinyNumbersLeft) {
    const std::vector<Tilfaelde> tilfaelde = {
        {"a table that ends at 90",
         [](Sag& s) { Ender(s, 90); },
         1},
        {"a table that ends at 60, before the pension age",
         [](Sag& s) { Ender(s, 60); },
         1},
        {"a smooth table written to six decimals, \"DK Stat død 1.50%\"",
         [](Sag& s) {
             SkrivFil(StatDodFil, 125, [](int, double l) { return Seks(l); });
             ASSERT_EQ(SelectSelskab("DK Stat død 1.50%", s.s, s.k), TSelskabUdfald::Anvendt);
         },
         4},
        {"a collective spouse's pension computed on a table that ends at 100",
         [](Sag& s) {
             s.y[5] = s.y[1];
             s.y[5].Koncnr = 814;
             s.y[5].Sum = 50000.0f;
             s.k.AntalYdelser = 5;
             s.s.Grundlag[1].Kol = 3;
             Ender(s, 100);
         },
         5},
        {"a woman on an *.LX file whose women's column ends at 90",
         [](Sag& s) {
             s.k.Lbr1 = 2;
             SkrivFil("kort.LX", 125, [](int a, double l) { return a >= 90 ? std::string("0") : Seks(l); });
             ASSERT_TRUE(LoadSatsFil(s.s, s.k, 0, "kort.LX"));
             EXPECT_EQ(Val(s.k.SelskabKode), 45);
         },
         4},
    };
    for (const Tilfaelde& t : tilfaelde) {
        SCOPED_TRACE(t.navn);
        auto nul = Sag::Standard();
        t.tabel(*nul);
        ASSERT_GT(Nuller(nul->s), 0) << "the table does not end";
        auto smaa = std::make_unique<Sag>(*nul);
        SmaaIStedetForNul(smaa->s);
        ASSERT_EQ(Nuller(smaa->s), 0);

        Beregn(*nul);
        Beregn(*smaa);
        ASSERT_EQ(Val(nul->p.FejlAntal), 0) << FejlLinje(nul->p, 1);
        ASSERT_EQ(Val(smaa->p.FejlAntal), 0) << FejlLinje(smaa->p, 1);
        ASSERT_GT(Val(nul->p.AntalAar), 20);
        ASSERT_EQ(Val(nul->p.AntalAar), Val(smaa->p.AntalAar));
        ExpectSingle(Val(nul->p.PremieIalt), Val(smaa->p.PremieIalt), "premium in all");
        for (int c = 1; c <= Val(nul->k.AntalYdelser); ++c) {
            const TYdelseAar &a = nul->p.Aar[1].Ydelse[c], &b = smaa->p.Aar[1].Ydelse[c];
            ExpectSingle(Val(a.Prm), Val(b.Prm), "premium of row " + std::to_string(c));
            ExpectSingle(Val(a.Sum), Val(b.Sum), "benefit of row " + std::to_string(c));
        }
        EXPECT_GT(Val(nul->p.Aar[1].Ydelse[t.raekke].Prm), 10.0f);
    }
}

// The year record's annuity factor at an age past the table's end: no annuity.
TEST(OverlevelsesTabel, NoAnnuityFactorPastTheTablesEnd) {
    for (int slut : {60, 90}) {
        auto s = Sag::Standard();
        Ender(*s, slut);
        Beregn(*s);
        ASSERT_EQ(Val(s->p.FejlAntal), 0) << FejlLinje(s->p, 1);
        const TPrognoseAar& sidste = s->p.Aar[Val(s->p.AntalAar)];
        ASSERT_EQ(Val(sidste.AlderAar), 65);
        ASSERT_EQ(Val(sidste.AlderMaaneder), 0);
        if (slut <= 65)
            EXPECT_EQ(sidste.Total.AnnuitetFaktor(), 0.0f) << slut;
        else
            EXPECT_GT(sidste.Total.AnnuitetFaktor(), 5.0f) << slut;
    }
}

}  // namespace
