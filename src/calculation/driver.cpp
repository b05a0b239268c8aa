// The calculation entry: the guard, the pass loop and the write-back.
#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "calculation/Beregning.h"
#include "calculation/Forlob.h"
#include "calculation/ages.h"
#include "calculation/validation.h"
#include "format/Format.h"

// ------------------------------------------------------------ arithmetic faults

void CheckDivisor(long double b) {
    // NaN compares unequal to zero, so it needs its own test; minus zero is already caught by the
    // comparison.
    if (b == 0.0L || std::isnan(b)) throw std::domain_error("division med nul i beregningen");
}

// Integer division by zero raises no floating-point flag and is undefined in C++, so
// CheckRegnefejl could not catch it and the divisor is tested first. The quotient is cut toward
// zero: -7 / 2 gives -3.
std::int64_t DivInt(std::int64_t a, std::int64_t b) {
    if (b == 0) throw std::domain_error("heltalsdivision med nul i beregningen");
    return a / b;
}

// The remainder takes the sign of a: -7 by 3 gives -1, so callers that need 0..b-1 must adjust it.
std::int64_t ModInt(std::int64_t a, std::int64_t b) {
    if (b == 0) throw std::domain_error("heltalsdivision med nul i beregningen");
    return a % b;
}

// The flags are sticky: one raised anywhere since the last clearing is still set here, which lets
// a single check cover a whole step. The check does not clear them; RunBeregning does so when the
// calculation ends. Underflow and rounding are not counted as faults.
void CheckRegnefejl() {
    if (std::fetestexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW))
        throw std::domain_error("regnefejl i beregningen");
}

// ------------------------------------------------------------ the context

TBeregning::TBeregning(TYdelser& ydelser, TSelskab& selskab, TPrognose& prognose, THendelser& hendelser,
                       TKunde& kunde, const TBeregningsTrin& trin)
    : KundeRef(kunde),
      YdelserRef(ydelser),
      SelskabRef(selskab),
      PrognoseRef(prognose),
      HendelserRef(hendelser),
      Kunde(kunde),
      Ydelser(ydelser),
      KundeIndtastet(kunde),
      YdelserIndtastet(ydelser),
      Trin(trin) {}

// Puts the working copies back to the case as the constructor received it. The Ref members are
// left alone, so results and anything written straight to the caller's records survive.
void TBeregning::GenskabIndtastet() {
    Kunde = KundeIndtastet;
    Ydelser = YdelserIndtastet;
}

// ------------------------------------------------------------ the steps

void CalcGrundformerTrin(TBeregning& b) {
    // The engine reads the row selector once; 0 values every row. The count is 0
    // whenever the driver gets here, so a zero of our own is the same selector
    // without pointing into the packed record.
    const std::int32_t alle = 0;
    CalcGrundformer(b.Kommutation, b.Faktor, b.Kunde, b.Ydelser, b.PrognoseRef, b.SelskabRef, &alle);
}

// Decides whether another pass is needed. With Regulering 4 and a row in Rolle[2], the last year's
// benefit in purchasing power should land within 10 of the sum entered. If it misses, the first
// year's sum is scaled by target over result: entered 100,000, first year 100,000 and result
// 80,000 give 125,000 for the next pass.
bool CheckIterationMaal(TBeregning& b) {
    b.Gennemloeb = static_cast<std::uint8_t>(b.Gennemloeb + 1);
    const int r = b.Rolle[2];
    if (b.Kunde.Regulering != 4 || r == 0) return false;

    TPrognose& p = b.PrognoseRef;
    const TPrognoseAar& sidste = p.Aar[p.AntalAar];
    const float a = sidste.Ydelse[r].Sum * sidste.Total.Kobekraft();
    const float s1 = p.Aar[1].Ydelse[r].Sum;
    const float t = b.YdelserIndtastet[r].Sum;

    // The restore must come before the new sum is stored, or it would overwrite it. The next pass
    // then starts from the entered case with only that one sum changed.
    b.GenskabIndtastet();

    if (std::fabs(t - a) < 10.0f) return false;
    b.Ydelser[r].Sum = static_cast<float>(Divide(static_cast<long double>(s1) * t, a));
    return true;
}

const TBeregningsTrin& StandardTrin() {
    // The steps are matched by position, so their order here must follow the members of
    // TBeregningsTrin. The object is built on the first call and lives until the program ends, so
    // the reference stays valid.
    static const TBeregningsTrin trin{
        CheckPoliceInput,  CalcAlder,        CheckAlderInput,   CalcGrundformerTrin,
        CalcPoliceForlob,  CheckGarantiPris, CheckIterationMaal,
    };
    return trin;
}

// ------------------------------------------------------------ the driver

namespace {

constexpr int MaksGennemloeb = 20;

// A not-a-number or an infinity taken into sums and products raises no flag,
// so one in the case or in a result ends the calculation here instead.
void CheckEndelig(float v, const char* hvor = "i sagen") {
    if (!std::isfinite(v)) throw std::domain_error(std::string("ugyldigt tal ") + hvor);
}

template <int Lo, int Hi>
void CheckEndelig(const Arr<float, Lo, Hi>& a) {
    for (int i = Lo; i <= Hi; ++i) CheckEndelig(a[i]);
}

void CheckEndelig(const TYdelseAar& a) {
    float v[sizeof a / sizeof(float)];
    static_assert(sizeof v == sizeof a);
    std::memcpy(v, &a, sizeof v);
    for (const float x : v) CheckEndelig(x, "i resultaterne");
}

// The pass below in wider registers where the processor has them.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
#define ZANTU_BREDE_REGISTRE __attribute__((target_clones("avx2", "default")))
#else
#define ZANTU_BREDE_REGISTRE
#endif

// True when no float of the bytes is an infinity or a not-a-number (exponent
// bits all set). One pass without an early exit, so that it vectorises.
ZANTU_BREDE_REGISTRE bool AlleEndelige(const unsigned char* p, std::size_t antal) {
    // an exponent of all ones plus one carries into the top bit, any other does not
    std::uint32_t fejl = 0;
    for (std::size_t i = 0; i < antal; ++i) {
        std::uint32_t u;
        std::memcpy(&u, p + 4 * i, sizeof u);
        fejl |= (u & 0x7f800000u) + 0x00800000u;
    }
    return (fejl & 0x80000000u) == 0;
}

void CheckEndelig(const TPrognoseAar& a) {
    // the total block and the 15 rows lie one after another
    static_assert(offsetof(TPrognoseAar, Ydelse) == offsetof(TPrognoseAar, Total) + sizeof(TYdelseAar));
    static_assert(sizeof(TPrognoseAar) == offsetof(TPrognoseAar, Total) + 16 * sizeof(TYdelseAar));
    const auto* p = reinterpret_cast<const unsigned char*>(&a) + offsetof(TPrognoseAar, Total);
    if (AlleEndelige(p, 16 * sizeof(TYdelseAar) / sizeof(float))) return;
    // the loop that names the fault
    CheckEndelig(a.Total);
    for (int g = 1; g <= 15; ++g) CheckEndelig(a.Ydelse[g]);
}

// The amounts of the case the calculation reads.
void CheckSagEndelig(const TKunde& k, const TYdelser& y, const THendelser& h) {
    for (const float v : {k.Premie, k.AMB, k.Indskud, k.OverfortRes, k.Lon, k.FriholdtRes, k.OmkReserveArt,
                          k.Faktor429, k.Samlev, k.RegResPct})
        CheckEndelig(v);
    for (int i = 1; i <= 9; ++i) {
        CheckEndelig(k.ValgIndskud[i]);
        CheckEndelig(k.IndskudSkat[i]);
        CheckEndelig(k.PremieSkat[i]);
    }
    for (int r = 1, n = RowCount(k); r <= n; ++r) {
        const TYdelse& d = y[r];
        for (const float v : {d.Sum, d.Prm, d.Reserve, d.Konto, d.Stk}) CheckEndelig(v);
        for (int i = 1; i <= 8; ++i) {
            CheckEndelig(d.SumGrl[i]);
            CheckEndelig(d.PrmGrl[i]);
            CheckEndelig(d.ResGrl[i]);
        }
    }
    for (int e = 1, n = std::min(static_cast<int>(h.Antal), 14); e <= n; ++e)
        for (int i = 1; i <= 3; ++i) CheckEndelig(h.Hendelse[e].Vaerdi[i]);
}

// The year records and the early-retirement record the calculation leaves.
void CheckResultaterEndelige(const TPrognose& p, const TPrognoseAar& fop) {
    CheckEndelig(p.PremieIalt, "i resultaterne");
    const int antal = p.AntalAar;  // by value: the field is packed
    // A count outside the table is cut to 0..65: 70 checks 65 years and a negative count checks
    // none.
    for (int y = 1, n = std::clamp(antal, 0, 65); y <= n; ++y) CheckEndelig(p.Aar[y]);
    CheckEndelig(fop);
}

// A step, then the floating-point flags (before any stop check reads a result).
void Koer(const std::function<void(TBeregning&)>& trin, TBeregning& b) {
    trin(b);
    CheckRegnefejl();
}

}  // namespace

// May throw, leaving Prognose partly filled; RunBeregning catches that and wipes the results.
void CalcPolice(TYdelser& Ydelser, TSelskab& Selskab, TPrognose& Prognose, THendelser& Hendelser,
                TKunde& Kunde, const TBeregningsTrin& trin) {
    // Flags left over from earlier arithmetic would otherwise be blamed on the first step.
    std::feclearexcept(FE_ALL_EXCEPT);
    CheckSagEndelig(Kunde, Ydelser, Hendelser);
    auto b = std::make_unique<TBeregning>(Ydelser, Selskab, Prognose, Hendelser, Kunde, trin);

    // Year slot 65 can carry the snapshot from before a change. It is copied aside before any step
    // runs, because the year records are results that a pass may overwrite.
    if (ErEndringsFoto(Prognose.Aar[65]))
        b->EndringFoer = Prognose.Aar[65];
    else
        b->EndringFoer.Dag = 0;
    b->Gennemloeb = 1;

    auto fejl = [&] { return Prognose.FejlAntal > 0; };
    for (;;) {
        Koer(b->Trin.CheckPoliceInput, *b);
        if (fejl()) break;
        Koer(b->Trin.CalcAlder, *b);
        Koer(b->Trin.CheckAlderInput, *b);
        if (fejl()) break;
        Koer(b->Trin.CalcGrundformer, *b);
        // BeregnArt 3 ends after the factors, without a projection.
        if (fejl() || b->Kunde.BeregnArt == 3) break;
        Koer(b->Trin.CalcPoliceForlob, *b);
        if (fejl()) break;
        Koer(b->Trin.CheckGarantiPris, *b);
        // This step returns a value and so cannot go through Koer; its flags are checked by hand
        // on the next line.
        const bool igen = b->Trin.CheckIterationMaal(*b);
        CheckRegnefejl();
        // Gennemloeb starts at 1 and is raised in each CheckIterationMaal, so it is 21 after the
        // twentieth pass, and the loop stops there even if the target is not met.
        if (!igen || b->Gennemloeb > MaksGennemloeb) break;
    }
    CheckResultaterEndelige(Prognose, *b->FopAarRef);

    const int n = RowCount(b->Kunde);
    for (int i = 1; i <= n; ++i) Ydelser[i].Skattekode = b->Ydelser[i].Skattekode;
    if (Kunde.AntalGrundlag < b->Kunde.AntalGrundlag) Kunde.AntalGrundlag = b->Kunde.AntalGrundlag;
    // A count of 20 stops the loop like any positive count, but is cleared here, so RunBeregning
    // treats the run as one without errors.
    if (Prognose.FejlAntal == 20) Prognose.FejlAntal = 0;
}

void CalcPolice(TYdelser& Ydelser, TSelskab& Selskab, TPrognose& Prognose, THendelser& Hendelser,
                TKunde& Kunde) {
    CalcPolice(Ydelser, Selskab, Prognose, Hendelser, Kunde, StandardTrin());
}

// ------------------------------------------------------------ the entry

namespace {
// Not owned here: null until set, and tested before each use. Whoever sets it must set null again
// before the object goes away.
TBeregningsVisning* visning = nullptr;
}

void SetBeregningsVisning(TBeregningsVisning* v) { visning = v; }
TBeregningsVisning* BeregningsVisning() { return visning; }
void MarkResultaterForaeldede() {
    if (visning) visning->MarkResultsStale();
}

void RunBeregning(std::uint8_t Modus, TYdelser& Ydelser, TSelskab& Selskab, TPrognose& Prognose,
                  THendelser& Hendelser, TKunde& Kunde, const TBeregningsTrin& trin) {
    try {
        CalcPolice(Ydelser, Selskab, Prognose, Hendelser, Kunde, trin);
    } catch (...) {
        // Half-finished results must not be shown, so both records are wiped before the two error
        // lines go in.
        std::memset(static_cast<void*>(&Prognose), 0, sizeof Prognose);
        std::memset(static_cast<void*>(&FopAar), 0, sizeof FopAar);
        SetFejlLinje(Prognose, 1, "Der skete fejl ved kald af beregnings modul");
        SetFejlLinje(Prognose, 2, "eventuelle beregningerne vil være fejlbehæftet");
        Prognose.FejlAntal = 2;
        if (visning) visning->MarkResultsStale();
    }
    std::feclearexcept(FE_ALL_EXCEPT);

    // Other modes show nothing to the user, though a failed run has still marked the results stale
    // above.
    if (Modus != 1) return;
    const std::int32_t fejl = Prognose.FejlAntal;
    if (fejl == 0) {
        if (visning) {
            visning->FillResultGrids();
            visning->MarkResultsCurrent();
        }
    } else if (fejl > 0 && fejl < FejlAlleredeVist) {
        ShowFejl(FejlBesked(Prognose), mtWarning);
    }
}

void RunBeregning(std::uint8_t Modus) { RunBeregning(Modus, Ydelser, Selskab, Prognose, Hendelser, Kunde); }
