// Identities between members on the default basis: numbers that share a
// routine, members that equal another under given parameters, composites with
// weight 0, and the relations the formulas tie together through M = D - δN.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "members_fixture.h"

namespace {

using Side = std::function<double(MemberRunner&, int a, int k)>;

// One case of the table. Both sides are evaluated at each age from fra to til, both ends included,
// and at each kind in arter.
struct Identitet {
    std::string navn;
    // The sides are functions, so the table can be built before a runner exists; Holds later calls
    // them with its own.
    Side venstre, hoejre;
    int fra, til;
    std::vector<int> arter;
    double tol = 0.0;  // 0: the same Single
    int alder = 41;    // insured's age of the block
};

// GoogleTest finds this by argument-dependent lookup and shows the name instead of the raw bytes
// of the struct.
void PrintTo(const Identitet& i, std::ostream* os) { *os << i.navn; }

Side Af(Raekke r) {
    return [r](MemberRunner& m, int a, int k) { return m.Cached(r)(a, k); };
}
// Kind k2 of r at every kind asked for.
Side Art(Raekke r, int art) {
    // The kind asked for is ignored, so such a side is normally paired with a single entry in
    // arter, which then only sets how often it is compared.
    return [r, art](MemberRunner& m, int a, int) { return m.Cached(r)(a, art); };
}
Side Sum(Side x, double fx, Side y, double fy) {
    // Captures by value, so sums can be nested. A weight of -1 gives a difference.
    return [=](MemberRunner& m, int a, int k) { return fx * x(m, a, k) + fy * y(m, a, k); };
}
Side Konst(double v) {
    return [v](MemberRunner&, int, int) { return v; };
}
// Rente is the yearly accumulation factor, so its logarithm is δ: a Rente of exp(0.1) gives 0.1.
double Delta(MemberRunner& m) { return std::log(m.K().Rente); }
Side DeltaGange(Side x) {
    return [x](MemberRunner& m, int a, int k) { return Delta(m) * x(m, a, k); };
}
// The factor may depend on age but not on kind, and is read from the runner at comparison time,
// after the columns are built.
Side Gange(Side x, std::function<double(MemberRunner&, int a)> f) {
    return [=](MemberRunner& m, int a, int k) { return f(m, a) * x(m, a, k); };
}
// The unused age is there to fit the factor type of Gange.
double H(MemberRunner& m, int) { return m.K().BWRFaktor; }

const std::vector<int> K012 = {0, 1, 2}, Alle = {0, 1, 2, 3}, K0 = {0}, K1 = {1};

std::vector<Identitet> Identiteter() {
    std::vector<Identitet> v;
    // Leaving out tol asks for exact equality in Single. To set alder, tol has to be written out
    // too, as the cases at age 62 do.
    auto add = [&](std::string navn, Side l, Side r, int fra, int til, std::vector<int> arter, double tol = 0.0,
                   int alder = 41) { v.push_back({std::move(navn), l, r, fra, til, arter, tol, alder}); };

    // numbers that share a routine, or borrow one whole
    add("123_as_126", Af({123}), Af({126}), 1, 110, Alle);
    // Kind 3 is left out because 136 and 137 take premium-factor routines of their own, so it
    // differs from 135's.
    add("136_as_135", Af({136}), Af({135}), 1, 110, K012);
    add("137_as_135", Af({137}), Af({135}), 1, 110, K012);
    add("162_as_161", Af({162}), Af({161}), 1, 110, Alle);
    add("165_as_161", Af({165}), Af({161}), 1, 110, Alle);
    add("186_as_185", Af({186}), Af({185}), 1, 110, K012);
    add("187_as_185", Af({187}), Af({185}), 1, 110, K012);
    add("240_as_235", Af({240}), Af({235}), 1, 110, K012);
    add("817_as_816", Af({817}), Af({816}), 1, 110, Alle);
    add("824_as_816", Af({824}), Af({816}), 1, 110, Alle);

    // composites whose second member adds nothing
    add("965_without_Evt_as_212", Af({965, 65, 0}), Af({212, 65, 0}), 1, 110, Alle);
    add("218_blank_Evt_as_210", Af({218, 65, -1}), Af({210, 65, -1}), 1, 110, Alle);
    add("219_blank_Evt_as_210", Af({219, 65, -1}), Af({210, 65, -1}), 1, 110, Alle);
    // The second member, 315, ends at 60. An insured aged 62 is already past that, so 414 alone
    // remains.
    add("417_at_62_as_414", Af({417}), Af({414}), 1, 110, Alle, 0.0, 62);
    add("418_at_62_as_419", Af({418, 65, 64}), Af({419, 65, 64}), 1, 110, Alle, 0.0, 62);

    // composites at ages the second member leaves alone hold the first one's values once
    add("219_above_99_as_210", Af({219, 65, 50}), Af({210, 65, 50}), 100, 105, K012);

    // composites with both members at work: the second one's values added, weighted
    add("965_is_212_plus_236", Af({965, 65, 5}), Sum(Af({212, 65, 5}), 1, Af({236, 65, 5}), 1), 41, 105, K012,
        1e-6);
    // The weight is Evt read as a percentage: 50 gives 0.5. The range starts at 40 because 810
    // writes from one year before the insured's age of 41.
    add("218_is_210_plus_half_810", Af({218, 65, 50}), Sum(Af({210, 65, 50}), 1, Af({810, 65, 50}), 0.5), 40, 105,
        K012, 1e-6);
    // 315 is taken with end age 60 rather than the row's 65; the next case covers the ages from
    // 61, where it adds nothing.
    add("417_is_414_plus_315_to_60", Af({417}), Sum(Af({414}), 1, Af({315, 60}), 1), 41, 60, {0, 1}, 1e-6);
    add("417_above_60_as_414", Af({417}), Af({414}), 61, 105, K012);
    add("231_above_n_as_211", Af({231}), Af({211}), 66, 105, K012);

    // the co-insured taken 0 years older is the plain reversionary annuity
    add("620_with_Evt_0_as_610", Af({620, 65, 0}), Af({610, 65, 0}), 41, 105, K012, 1e-5);

    // M = D - δN ties sums, endowments and annuities together
    add("110_is_1_less_delta_210", Af({110}), Sum(Konst(1), 1, DeltaGange(Af({210})), -1), 41, 105, K0, 1e-5);
    // Over D(a) the three parts are M(a) - M(n), D(n) and δ(N(a) - N(n)). With M = D - δN they add
    // up to D(a), hence 1.
    add("115_125_and_delta_215_make_1", Sum(Af({115}), 1, Sum(Af({125}), 1, DeltaGange(Af({215})), 1), 1),
        Konst(1), 41, 65, K0, 1e-5);
    add("510_is_1_less_delta_660", Af({510}), Sum(Konst(1), 1, DeltaGange(Af({660})), -1), 41, 65, K0, 1e-5);
    add("135_is_1_less_delta_195", Af({135}), Sum(Konst(1), 1, DeltaGange(Af({195})), -1), 41, 65, K0, 1e-5);

    // deferred = whole life less temporary, disability = alive less active, ...
    add("211_is_210_less_215", Af({211}), Sum(Af({210}), 1, Af({215}), -1), 41, 65, K0, 1e-5);
    add("415_is_215_less_217", Af({415}), Sum(Af({215}), 1, Af({217}), -1), 41, 65, K0, 1e-5);
    add("415_k1_is_215", Af({415}), Af({215}), 41, 65, K1, 1e-6);
    add("235_is_195_less_215", Af({235}), Sum(Af({195}), 1, Af({215}), -1), 41, 65, K0, 1e-5);
    add("661_is_660_less_665", Af({661}), Sum(Af({660}), 1, Af({665}), -1), 41, 65, K0, 1e-5);
    // The index 10 is the default Evt of a row and must follow it. On the simple columns of the
    // hand-worked tests this gives 35/60 * 10 = 350/60 at age 40.
    add("175_is_A10_times_125", Af({175}), Gange(Af({125}), [](MemberRunner& m, int) {
            return m.K().AnnuitetSikker[10];
        }), 41, 65, K0, 1e-6);

    // factors applied twice on purpose: k1 carries the factor of k0 once more
    add("250_k0_is_h_235", Af({250}), Gange(Af({235}), H), 41, 65, K0, 1e-6);
    add("250_k1_is_h2_235", Af({250}), Gange(Af({235}), [](MemberRunner& m, int) {
            return m.K().BWRFaktor * m.K().BWRFaktor;
        }), 41, 65, K1, 1e-6);
    // Kind 2 goes back to 195, not 235, and carries the factor once.
    add("250_k2_is_h_195", Art({250}, 2), Gange(Art({195}, 2), H), 41, 65, K0, 1e-6);
    add("725_k0_is_q_125", Af({725}), Gange(Af({125}), [](MemberRunner&, int) { return 0.2; }), 41, 65, K0, 1e-6);
    // Kind 1 of 725 is tied to kind 0 of 125, with the share squared: 0.2 * 0.2 = 0.04. The 0.2
    // applies to a man; a woman's share is 0.45.
    add("725_k1_is_q2_125", Art({725}, 1), Gange(Art({125}, 0), [](MemberRunner&, int) { return 0.04; }), 41, 65,
        K0, 1e-6);
    add("715_is_q_115", Af({715}), Gange(Af({115}), [](MemberRunner&, int) { return 0.2; }), 41, 65, {0, 1}, 1e-6);
    add("429_scales_419_by_its_loading", Af({429, 65, 60}), Gange(Af({419, 65, 60}), [](MemberRunner&, int) {
            return 0.05;
        }), 41, 60, {0, 1}, 1e-6);
    // Exact over all ages, so the loading must not touch these kinds, and ages left at zero must
    // match too.
    add("429_keeps_k2_k3_of_419", Af({429, 65, 60}), Af({419, 65, 60}), 1, 110, {2, 3});

    // derived spouse's and children's members
    add("812_is_810_less_815", Af({812}), Sum(Af({810}), 1, Af({815}), -1), 40, 99, K012, 1e-5);
    // The ratio is 1 at 65, so this case meets the next one, which starts at 66, without a jump.
    add("818_is_816_discounted_actively", Af({818}), Gange(Af({816}), [](MemberRunner& m, int a) {
            return m.K().DxAktiv[65] / m.K().DxAktiv[a];
        }), 40, 65, K012, 1e-6);
    add("818_above_n_as_816", Af({818}), Af({816}), 66, 110, Alle);
    add("819_k0_is_816_less_its_end_value",
        Af({819}),
        [](MemberRunner& m, int a, int) {
            // At 65 the ratio is 1 and the two terms cancel, so the expected value there is 0.
            const Faktorer& f = m.Cached({816});
            return f(a, 0) - f(65, 0) * m.K().DxAktiv[65] / m.K().DxAktiv[a];
        },
        40, 65, K0, 1e-5);
    add("819_keeps_k1_k2_k3_of_816", Af({819}), Af({816}), 1, 110, {1, 2, 3});
    add("842_is_840_at_n_discounted",
        Af({842, 65, 21}),
        [](MemberRunner& m, int a, int k) {
            // The value is taken at 65 and brought back to age a on the active column, whereas 852
            // below uses Dx.
            return m.K().DxAktiv[65] / m.K().DxAktiv[a] * m.Cached({840, 65, 21})(65, k);
        },
        40, 65, K012, 1e-6);
    add("852_is_850_at_n_discounted",
        Af({852, 65, 21}),
        [](MemberRunner& m, int a, int k) { return m.K().Dx[65] / m.K().Dx[a] * m.Cached({850, 65, 21})(65, k); },
        41, 65, K012, 1e-6);
    add("852_above_n_as_850", Af({852, 65, 21}), Af({850, 65, 21}), 66, 110, Alle);
    add("851_is_850_less_its_end_value",
        Af({851, 65, 21}),
        [](MemberRunner& m, int a, int k) {
            const Faktorer& f = m.Cached({850, 65, 21});
            // What is subtracted is exactly 852's value, so up to 65 the two members split 850
            // between them.
            return f(a, k) - m.K().Dx[65] / m.K().Dx[a] * f(65, k);
        },
        41, 65, K012, 1e-5);
    add("851_is_0_from_n_to_99", Af({851, 65, 21}), Konst(0), 65, 99, K012);
    add("940_k0_weights_942_and_840",
        Af({940, 65, 21}), Sum(Art({942, 65, 21}, 0), 0.53, Art({840, 65, 21}, 0), 1.05), 41, 99, K0, 1e-6);
    // Kind 1 combines 942's kind 1 with 840's kind 2, not its kind 1. The weight 1.05 is the
    // man's; a woman's is 1.3.
    add("940_k1_weights_942_and_840",
        Af({940, 65, 21}), Sum(Art({942, 65, 21}, 1), 0.53, Art({840, 65, 21}, 2), 1.05), 41, 99, K1, 1e-6);
    add("940_k2_is_r_840", Art({940, 65, 21}, 2), Gange(Art({840, 65, 21}, 2), [](MemberRunner&, int) {
            return 1.05;
        }), 41, 99, K0, 1e-6);
    return v;
}

class MemberIdentity : public ::testing::TestWithParam<Identitet> {};

TEST_P(MemberIdentity, Holds) {
    const Identitet& t = GetParam();
    MemberRunner m;
    // The age has to be in the blocks before Byg builds the columns from them.
    for (int k = 1; k <= 8; ++k) m.c->Kommutation[k].Alder = t.alder;
    m.Byg();
    int sammenlignet = 0;
    for (int a = t.fra; a <= t.til; ++a)
        for (int k : t.arter) {
            const double l = t.venstre(m, a, k), r = t.hoejre(m, a, k);
            // The tolerance is absolute for values up to 1 and relative above: 1e-5 at an expected
            // value of 20 allows 2e-4.
            if (t.tol == 0.0)
                ASSERT_EQ(static_cast<float>(l), static_cast<float>(r)) << "age " << a << " kind " << k;
            else
                ASSERT_NEAR(l, r, t.tol * std::max(1.0, std::fabs(r))) << "age " << a << " kind " << k;
            ++sammenlignet;
        }
    // Without this, a case with fra above til or an empty arter would pass having compared
    // nothing.
    EXPECT_GT(sammenlignet, 0);
}

// The name becomes part of the test name, so navn must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Members, MemberIdentity, ::testing::ValuesIn(Identiteter()),
                         [](const auto& info) { return info.param.navn; });

// The identities above compare values; these make sure the values compared
// are not all zero where the members write.
TEST(MemberIdentityData, ComparedValuesAreNotEmpty) {
    MemberRunner m;
    m.Byg();
    // Children's numbers, from 840 up, need Evt as an age limit, here 21; the others take 10.
    for (int nr : {126, 135, 161, 185, 212, 210, 414, 610, 125, 215, 217, 195, 660, 816, 812, 818, 819, 840, 842,
                   850, 851, 852, 942, 940, 236, 315, 810})
        EXPECT_NE(m.Koer({nr, 65, nr >= 840 ? 21 : 10})(50, 0), 0.0f) << nr;
}

// 219 with Evt 50 adds half of the ten-year spouse's pension of 816 (815's
// member run as 816 to age 110) to the life annuity of 210.
TEST(Composite, HalfTheTenYearSpousesPensionOn219) {
    MemberRunner m;
    m.Byg();
    const Faktorer f219 = m.Koer({219, 65, 50});
    const Faktorer f210 = m.Koer({210, 65, 50});
    const Faktorer ti = m.Koer({816, 110, 10}, CalcGrundform815);
    for (int a = 40; a <= 99; ++a)
        for (int k = 0; k < 3; ++k) {
            // The sum is formed in long double and rounded to Single once.
            ASSERT_FLOAT_EQ(f219(a, k), static_cast<float>(f210(a, k) + 0.5L * ti(a, k))) << a << " " << k;
        }
    // If the pension were zero, the loop would only show that 219 equals 210.
    EXPECT_GT(ti(50, 0), 0.0f);
    EXPECT_EQ(f219.art, 1);
    // The second member is valued with other parameters, so the row must show its own number,
    // percentage and end age again afterwards.
    EXPECT_EQ(f219.raekkeEfter.Koncnr, 219);
    EXPECT_EQ(f219.raekkeEfter.Evt, 50);
    EXPECT_EQ(f219.raekkeEfter.Sudl, 65);
}

}  // namespace
