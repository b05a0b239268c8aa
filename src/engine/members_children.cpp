// Collective children's pension members and the members derived from them.
#include "engine/Born.h"
#include "engine/members.h"

namespace {
using L = TMedlem::L;

// The children's model columns B1, B2 as number `nr` needs them.
void BornKolonner(TGrundformKontekst& g, std::uint8_t c, std::int32_t nr) {
    KolonnerSom(g, c, nr, CalcBornerenteModel);
}

// 840 and 841: two routines with the same steps.
void Boernepension(TGrundformKontekst& g, std::uint8_t c) {
    // The model has to run first, since the loop only copies its columns. The table starts one age
    // before m.x0, and Lig puts B2 in both k0 and k1 and B1 in k2.
    CalcBornerenteModel(g, g.Ydelser[c]);
    const TMedlem m(g, c);
    for (long long a = m.x0 - 1; a <= 99; ++a) m.Lig(a, m.B2(a), m.B1(a));
}

// The 94x family: ages x0..99 from the model's columns.
template <class F>
void Model94x(TGrundformKontekst& g, std::uint8_t c, F kinds) {
    // Members of this family differ only in what kinds writes from B1 and B2. Unlike 840 they
    // write no row for age m.x0 - 1.
    CalcBornerenteModel(g, g.Ydelser[c]);
    const TMedlem m(g, c);
    for (long long a = m.x0; a <= 99; ++a) kinds(m, a);
}
}  // namespace

long double Faktor949(long long a) {
    struct Trin {
        int til;
        long double g;
    };
    // Sorted by til, because the search takes the first step whose til is not below the age. An
    // age missing from the list falls to the next step: 35 is past 34, so it gets the 1.0195 of
    // 36.
    static constexpr Trin trin[] = {
        {22, 1.0234L}, {24, 1.0233L}, {25, 1.0232L}, {26, 1.0228L}, {27, 1.0225L}, {28, 1.0223L},
        {29, 1.0221L}, {30, 1.0219L}, {31, 1.0215L}, {32, 1.0212L}, {33, 1.021L},  {34, 1.0205L},
        {36, 1.0195L}, {37, 1.0189L}, {38, 1.018L},  {39, 1.0175L}, {40, 1.0165L}, {41, 1.0155L},
        {42, 1.0145L}, {43, 1.013L},  {44, 1.0115L}, {45, 1.0105L}, {46, 1.0085L}, {47, 1.0065L},
        {48, 1.004L},  {49, 1.0015L}, {51, 1.0005L}, {53, 0.9905L}, {54, 0.9835L}, {55, 0.9775L},
        {56, 0.9755L}, {57, 0.9645L}, {58, 0.964L},  {60, 0.9505L}, {61, 1.0105L}, {62, 1.0115L},
        {63, 1.0125L}, {64, 1.0135L}, {99, 1.01L},
    };
    // Ages outside 1..99 get a neutral factor of 1, here below the table and after the loop above
    // it.
    if (a < 1) return 1.0L;
    for (const Trin& t : trin)
        if (a <= t.til) return t.g;
    return 1.0L;
}

void CalcGrundform840(TGrundformKontekst& g, std::uint8_t c) {
    Boernepension(g, c);
    // The member passes itself, so that AfslutMedlem can tell a row of its own number from a run
    // on behalf of another member.
    AfslutMedlem(g, c, CalcGrundform840);
}

void CalcGrundform841(TGrundformKontekst& g, std::uint8_t c) {
    Boernepension(g, c);
    AfslutMedlem(g, c, CalcGrundform841);
}

void CalcGrundform850(TGrundformKontekst& g, std::uint8_t c) {
    CalcBornerenteModel(g, g.Ydelser[c]);
    const TMedlem m(g, c);
    for (long long a = m.x0 - 1; a <= 99; ++a) m.Lig(a, m.h() * m.B2(a), m.h() * m.B1(a));
    AfslutMedlem(g, c, CalcGrundform850);
}

void CalcGrundform941(TGrundformKontekst& g, std::uint8_t c) {
    Model94x(g, c, [](const TMedlem& m, long long a) { m.Tre(a, m.B2(a), 0.0L, m.B1(a)); });
    AfslutMedlem(g, c, CalcGrundform941);
}

void CalcGrundform942(TGrundformKontekst& g, std::uint8_t c) {
    Model94x(g, c, [](const TMedlem& m, long long a) { m.Tre(a, m.B2(a), m.B1(a), 0.0L); });
    AfslutMedlem(g, c, CalcGrundform942);
}

void CalcGrundform943(TGrundformKontekst& g, std::uint8_t c) {
    Model94x(g, c, [](const TMedlem& m, long long a) { m.Tre(a, m.B2(a), 0.0L, 0.0L); });
    AfslutMedlem(g, c, CalcGrundform943);
}

void CalcGrundform945(TGrundformKontekst& g, std::uint8_t c) {
    Model94x(g, c, [](const TMedlem& m, long long a) { m.Tre(a, m.B2(a), m.B1(a), m.B1(a)); });
    AfslutMedlem(g, c, CalcGrundform945);
}

void CalcGrundform946(TGrundformKontekst& g, std::uint8_t c) {
    Model94x(g, c, [](const TMedlem& m, long long a) { m.Tre(a, m.B2(a), m.B2(a), m.B1(a)); });
    AfslutMedlem(g, c, CalcGrundform946);
}

void CalcGrundform949(TGrundformKontekst& g, std::uint8_t c) {
    Model94x(g, c, [](const TMedlem& m, long long a) { m.Tre(a, Faktor949(a) * m.B2(a), m.B1(a), m.B1(a)); });
    AfslutMedlem(g, c, CalcGrundform949);
}

void CalcGrundform842(TGrundformKontekst& g, std::uint8_t c) {
    // The 840 run fills the table, and the loop below rewrites it in place. Ages go upward so that
    // the row of m.n, which each age reads, is changed last. Ages above m.n keep the values of
    // 840.
    LaanMedlem(g, c, 840, CalcGrundform840);
    const TMedlem m(g, c);
    for (long long a = m.x0 - 1; a <= m.n; ++a)
        for (int art = Vaerdi; art <= VaerdiDod; ++art)
            m.Saet(a, art, m.Q(m.Da(m.n), m.Da(a)) * m.Hent(m.n, art));
    AfslutMedlem(g, c, CalcGrundform842);
}

void CalcGrundform851(TGrundformKontekst& g, std::uint8_t c) {
    LaanMedlem(g, c, 850, CalcGrundform850);
    const TMedlem m(g, c);
    for (long long a = m.x0; a <= m.n; ++a)
        for (int art = Vaerdi; art <= VaerdiDod; ++art)
            m.Saet(a, art, m.Hent(a, art) - m.Q(m.D(m.n), m.D(a)) * m.Hent(m.n, art));
    // 850 filled the table up to 99, so its values past m.n have to be cleared here.
    for (long long a = m.n + 1; a <= 99; ++a) m.Alle(a, 0.0L);
    AfslutMedlem(g, c, CalcGrundform851);
}

void CalcGrundform852(TGrundformKontekst& g, std::uint8_t c) {
    LaanMedlem(g, c, 850, CalcGrundform850);
    const TMedlem m(g, c);
    for (long long a = m.x0; a <= m.n; ++a)
        for (int art = Vaerdi; art <= VaerdiDod; ++art)
            m.Saet(a, art, m.Q(m.D(m.n), m.D(a)) * m.Hent(m.n, art));
    AfslutMedlem(g, c, CalcGrundform852);
}

// Collective children's pension: 0.53 of the disability model (942) plus r of
// the death model (840), r by the insured's sex.
void CalcGrundform940(TGrundformKontekst& g, std::uint8_t c) {
    const L r = g.Kunde.Lbr1 == 1 ? 1.05L : 1.3L;
    const TMedlem m(g, c);
    BornKolonner(g, c, 942);
    // The 942 share has to be in the table before the next model run, because both runs deliver
    // through the same B1 and B2.
    for (long long a = m.x0; a <= 99; ++a) m.Tre(a, 0.53L * m.B2(a), 0.53L * m.B1(a), 0.0L);
    CalcPremieFaktor(g, c);
    g.Ydelser[c].Art = 0;
    // From here m reads the 840 columns, and the loop adds r times them to what is stored. With
    // Lbr1 = 1, k0 ends as 0.53 * B2 of 942 plus 1.05 * B2 of 840, while k2 comes from 840 alone.
    BornKolonner(g, c, 840);
    for (long long a = m.x0; a <= 99; ++a)
        m.Tre(a, m.Hent(a, Vaerdi) + r * m.B2(a), m.Hent(a, VaerdiInvalid) + r * m.B1(a), r * m.B1(a));
    AfslutMedlem(g, c, CalcGrundform940);
}
