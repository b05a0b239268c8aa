#pragma once
// The calculation context of one calculation, its steps and the entry points.
//
// CalcPolice copies the case into a TBeregning and runs the passes; every step is
// a free function on the context. The driver calls the steps through the table
// TBeregningsTrin held by the context, so a test can put any step of its own in
// place of the real one.

#include <cstdint>
#include <functional>
#include <stdexcept>

#include "engine/Grundform.h"  // Divide: the quotient shared by engine and calculation
#include "engine/Kommutation.h"
#include "engine/passivU.h"
#include "calculation/fop.h"
#include "records/DecU.h"

// ------------------------------------------------------------ arithmetic faults
// Any fault ends the calculation through the guard of RunBeregning.

// A zero (or not-a-number) divisor throws std::domain_error at once. Use it where
// the quotient itself is formed elsewhere; Divide(a, b) checks and divides.
void CheckDivisor(long double b);
// Integer quotient truncating toward zero (Pascal div); a zero divisor throws.
std::int64_t DivInt(std::int64_t a, std::int64_t b);
// Integer remainder with the sign of a (Pascal mod); a zero divisor throws.
std::int64_t ModInt(std::int64_t a, std::int64_t b);
// Throws std::domain_error when FE_DIVBYZERO, FE_INVALID or FE_OVERFLOW is
// raised. The driver tests it after every step; a step calls it before a write
// that outlives the calculation (global records, caches, files, dialogs).
void CheckRegnefejl();

// ------------------------------------------------------------ the context

// Work record of the 30/360 age derivation. A birth date with day 0 holds an age
// in its year field, an expiry with day 0 the end age.
struct TAlderDato {
    // input
    TDato Fodt{};
    TDato Beregning{};
    TDato Udlob{};
    // output, cleared before it is written
    std::int32_t AlderDage = 0;
    std::int32_t AlderMaaneder = 0;
    std::int32_t AlderAar = 0;
    TDato UdlobDato{};
    std::int32_t Slutalder = 0;
};

class TBeregning;

// The steps of a pass, in the order the driver calls them.
struct TBeregningsTrin {
    std::function<void(TBeregning&)> CheckPoliceInput;
    std::function<void(TBeregning&)> CalcAlder;
    std::function<void(TBeregning&)> CheckAlderInput;
    std::function<void(TBeregning&)> CalcGrundformer;
    std::function<void(TBeregning&)> CalcPoliceForlob;
    std::function<void(TBeregning&)> CheckGarantiPris;
    std::function<bool(TBeregning&)> CheckIterationMaal;  // true: run a further pass
};

// The real steps.
const TBeregningsTrin& StandardTrin();

class TBeregning {
public:
    // Keeps the references and copies Kunde and all 15 rows twice: the working
    // copies and the case as entered (every further pass starts from the latter).
    TBeregning(TYdelser& ydelser, TSelskab& selskab, TPrognose& prognose, THendelser& hendelser,
               TKunde& kunde, const TBeregningsTrin& trin = StandardTrin());
    TBeregning(const TBeregning&) = delete;
    TBeregning& operator=(const TBeregning&) = delete;

    // the five records handed to CalcPolice
    TKunde& KundeRef;
    TYdelser& YdelserRef;
    TSelskab& SelskabRef;
    TPrognose& PrognoseRef;
    THendelser& HendelserRef;
    // the early-retirement record the projection writes (the global one unless set otherwise)
    TPrognoseAar* FopAarRef = &FopAar;

    // working copies; the steps change them freely
    TKunde Kunde{};
    TYdelser Ydelser{};

    // the case as entered, taken once when the calculation starts: the
    // individualisation, paid-up and split steps write rows into the global
    // records, so a further pass must not start from those
    TKunde KundeIndtastet{};
    TYdelser YdelserIndtastet{};

    TKommutationer Kommutation{};
    TFaktorTabel Faktor{};

    Arr<std::uint8_t, 1, 17> Rolle{};        // row holding each kind of cover, 0 = none
    Arr<std::uint8_t, 1, 15> SkyggeYdelse{};  // 1 = shadow row
    Arr<std::uint8_t, 1, 8> SkyggeGrundlag{}; // 1 = shadow basis
    TPrognoseAar EndringFoer{};              // before-change snapshot; Dag 0 = none
    TAlderDato AlderDato{};
    std::uint8_t Gennemloeb = 1;             // pass counter

    TBeregningsTrin Trin;

    // The copies again from the case as entered.
    void GenskabIndtastet();
};

// ------------------------------------------------------------ the steps
// Validation (CheckPoliceInput) is declared in validation.h, the ages and the
// guarantee cost in ages.h, the projection in Forlob.h.

// The engine over all rows, with the copies and the context's blocks and table.
void CalcGrundformerTrin(TBeregning& b);
// Regulation method 4: true when a further pass is to run.
bool CheckIterationMaal(TBeregning& b);

// ------------------------------------------------------------ entry points

// Runs up to 20 passes on the given records (the real steps, or the given ones).
void CalcPolice(TYdelser& Ydelser, TSelskab& Selskab, TPrognose& Prognose, THendelser& Hendelser,
                TKunde& Kunde);
void CalcPolice(TYdelser& Ydelser, TSelskab& Selskab, TPrognose& Prognose, THendelser& Hendelser,
                TKunde& Kunde, const TBeregningsTrin& trin);

// Where RunBeregning shows its outcome (Modus 1). The window installs one; with
// none installed nothing is shown but the warning through ShowFejl.
class TBeregningsVisning {
public:
    virtual ~TBeregningsVisning() = default;
    virtual void FillResultGrids() = 0;
    virtual void MarkResultsCurrent() = 0;
    virtual void MarkResultsStale() = 0;
};
void SetBeregningsVisning(TBeregningsVisning* visning);  // nullptr: none
TBeregningsVisning* BeregningsVisning();
// Marks the shown results stale on the installed display, when there is one.
void MarkResultaterForaeldede();

// One calculation of the global case inside the guard; Modus 1 shows the
// outcome, 0 leaves it to the caller.
void RunBeregning(std::uint8_t Modus);
// The same on the caller's own records and steps.
void RunBeregning(std::uint8_t Modus, TYdelser& Ydelser, TSelskab& Selskab, TPrognose& Prognose,
                  THendelser& Hendelser, TKunde& Kunde, const TBeregningsTrin& trin = StandardTrin());
