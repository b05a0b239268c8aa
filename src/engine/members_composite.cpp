// Composite members: two elementary covers on one row, the second one's values
// added, weighted, to the first one's through the dispatcher's work buffer.
#include <algorithm>

#include "engine/members.h"

namespace {
using L = TMedlem::L;

struct TAnden {
    long long fra;       // first age of the copies (s)
    L vaegt;             // w
    int arter;           // kinds added: 3, or 2 (k0, k1)
    long long tilAlder;  // last age added
};

// Runs the first member, keeps its k0..k2 of ages s..105 in the work buffer,
// runs the second one (when `anden` returns true it ran) and adds w times what
// it wrote, then writes the buffer back.
//
// The slice is cleared before the second member runs: at ages it does not
// write, the table would otherwise still hold the first member's values and
// the sum count them 1 + w times.
template <class Anden>
void Sammensat(TGrundformKontekst& g, std::uint8_t c, TMedlemRutine forste, const TAnden& s, Anden anden) {
    forste(g, c);
    for (int art = Vaerdi; art <= VaerdiDod; ++art)
        for (long long a = s.fra; a <= 105; ++a) g.Buffer(art, a) = g.F(c, a, art);

    for (int art = Vaerdi; art <= VaerdiDod; ++art)
        for (long long a = s.fra; a <= 105; ++a) g.F(c, a, art) = 0.0f;
    if (anden()) {
        for (int art = Vaerdi; art < s.arter; ++art)
            for (long long a = s.fra; a <= s.tilAlder; ++a) {
                const L sum = static_cast<L>(g.Buffer(art, a)) + s.vaegt * g.F(c, a, art);
                g.Buffer(art, a) = static_cast<float>(sum);
            }
    }

    for (int art = Vaerdi; art <= VaerdiDod; ++art)
        for (long long a = s.fra; a <= 105; ++a) g.F(c, a, art) = g.Buffer(art, a);
}

L Procent(std::int32_t evt) { return std::max(0.0L, 0.01L * evt); }

// Disability annuity (414 or 419) plus the disability lump sum of 315 to age
// 60 on k0 and k1, for an insured under 60.
void MedInvalidesum(TGrundformKontekst& g, std::uint8_t c, TMedlemRutine forste) {
    const long long x0 = g.Blok().Alder;
    TYdelse& y = g.Ydelser[c];
    TRaekkeFelter felter(y);
    felter.BevarSudl();
    Sammensat(g, c, forste, {x0 - 1, 1.0L, 2, 60}, [&] {
        if (g.Kommutation[1].Alder >= 60) return false;
        y.Sudl = 60;
        CalcGrundform315(g, c);
        return true;
    });
}
}  // namespace

void CalcGrundform965(TGrundformKontekst& g, std::uint8_t c) {
    const long long x0 = g.Blok().Alder;
    Sammensat(g, c, CalcGrundform212, {x0, 1.0L, 3, 105}, [&] {
        if (g.Ydelser[c].Evt <= 0) return false;
        CalcGrundform236(g, c);
        return true;
    });
    AfslutMedlem(g, c, CalcGrundform965);
}

void CalcGrundform417(TGrundformKontekst& g, std::uint8_t c) {
    MedInvalidesum(g, c, CalcGrundform414);
    AfslutMedlem(g, c, CalcGrundform417);
}

void CalcGrundform418(TGrundformKontekst& g, std::uint8_t c) {
    MedInvalidesum(g, c, CalcGrundform419);
    AfslutMedlem(g, c, CalcGrundform418);
}

// Life annuity plus the spouse's pension of 810 at Evt percent.
void CalcGrundform218(TGrundformKontekst& g, std::uint8_t c) {
    const long long x0 = g.Blok().Alder;
    TYdelse& y = g.Ydelser[c];
    const L w = Procent(y.Evt);
    {
        TRaekkeFelter felter(y);
        Sammensat(g, c, CalcGrundform210, {x0 - 1, w, 3, 105}, [&] {
            y.Koncnr = 810;
            CalcGrundform810(g, c);
            return true;
        });
    }
    AfslutMedlem(g, c, CalcGrundform218);
}

// Life annuity plus a ten-year spouse's pension at Evt percent.
void CalcGrundform219(TGrundformKontekst& g, std::uint8_t c) {
    const long long x0 = g.Blok().Alder;
    TYdelse& y = g.Ydelser[c];
    const L w = Procent(y.Evt);
    {
        TRaekkeFelter felter(y);
        felter.BevarEvt();
        felter.BevarSudl();
        Sammensat(g, c, CalcGrundform210, {x0 - 1, w, 3, 105}, [&] {
            y.Koncnr = 816;
            y.Evt = 10;
            y.Sudl = 110;
            CalcGrundform815(g, c);
            return true;
        });
    }
    AfslutMedlem(g, c, CalcGrundform219);
}

// Deferred life annuity plus the capital at a date of 135; the row keeps Evt 10.
void CalcGrundform231(TGrundformKontekst& g, std::uint8_t c) {
    const long long x0 = g.Blok().Alder;
    g.Ydelser[c].Evt = 10;
    Sammensat(g, c, CalcGrundform211, {x0, 1.0L, 3, 105}, [&] {
        CalcGrundform135_137(g, c);
        return true;
    });
    AfslutMedlem(g, c, CalcGrundform231);
}
