// What the events do to a row, by its concession number.
#include <initializer_list>

#include "calculation/events.h"

namespace {
using U = THendelseUdfald;

// Both ends belong to the interval, so a single number is written with Fra equal to Til. Nyt is
// the number the row continues under, and 0 means no new number.
struct TInterval {
    int Fra, Til;
    U Udfald;
    int Nyt;
};

// The first interval that holds the number decides, so overlapping entries would be settled by
// their order. Numbers in no interval get the caller's default, which differs from event to event.
TUdfald Find(std::initializer_list<TInterval> tabel, int koncnr, TUdfald ellers) {
    for (const TInterval& r : tabel)
        if (koncnr >= r.Fra && koncnr <= r.Til) return {r.Udfald, r.Nyt};
    return ellers;
}

// Death of the insured.
constexpr std::initializer_list<TInterval> DodTabel = {
    {115, 115, U::Udbetales, 130}, {120, 120, U::Udbetales, 130}, {515, 515, U::Udbetales, 130},
    {161, 162, U::Garanti, 195},   {165, 165, U::Garanti, 195},
    {235, 235, U::Efterlevende, 195}, {240, 240, U::Efterlevende, 195}, {610, 610, U::Efterlevende, 210},
    {615, 615, U::Efterlevende, 215}, {617, 617, U::Efterlevende, 215},
    {11, 11, U::Stoppes, 0},   {116, 116, U::Stoppes, 0}, {123, 123, U::Stoppes, 0}, {125, 126, U::Stoppes, 0},
    {175, 175, U::Stoppes, 0}, {210, 213, U::Stoppes, 0}, {215, 217, U::Stoppes, 0}, {236, 236, U::Stoppes, 0},
    {315, 315, U::Stoppes, 0}, {365, 365, U::Stoppes, 0}, {414, 415, U::Stoppes, 0}, {417, 419, U::Stoppes, 0},
    {525, 525, U::Stoppes, 0}, {715, 715, U::Stoppes, 0}, {725, 725, U::Stoppes, 0}, {801, 802, U::Stoppes, 0},
    {810, 810, U::Stoppes, 0}, {814, 814, U::Stoppes, 0}, {816, 819, U::Stoppes, 0}, {821, 821, U::Stoppes, 0},
    {823, 824, U::Stoppes, 0}, {840, 840, U::Stoppes, 0}, {850, 850, U::Stoppes, 0}, {900, 935, U::Stoppes, 0},
    {942, 942, U::Stoppes, 0}, {945, 946, U::Stoppes, 0}, {949, 949, U::Stoppes, 0},
    {135, 136, U::Uaendret, 0}, {185, 186, U::Uaendret, 0}, {195, 195, U::Uaendret, 0},
};

// Permanent disability.
constexpr std::initializer_list<TInterval> InvalidTabel = {
    {315, 315, U::Udbetales, 130},
    {101, 101, U::Invalidepension, 210}, {201, 201, U::Invalidepension, 210}, {301, 301, U::Invalidepension, 210},
    {414, 414, U::Invalidepension, 210}, {417, 417, U::Invalidepension, 210},
    {415, 415, U::Invalidepension, 215}, {418, 419, U::Invalidepension, 215},
    {365, 365, U::Garanti, 195},
    {123, 123, U::Stoppes, 0}, {212, 212, U::Stoppes, 0},
    {942, 942, U::StoppesMed850, 0}, {945, 945, U::StoppesMed850, 0},
};

// Death of the spouse: these run on, every other row ends.
constexpr std::initializer_list<TInterval> EgtefelleDodTabel = {
    {195, 195, U::Uaendret, 0}, {234, 234, U::Uaendret, 0}, {900, 907, U::Uaendret, 0},
    {909, 926, U::Uaendret, 0}, {928, 928, U::Uaendret, 0}, {935, 935, U::Uaendret, 0},
};

// Spouse's covers at a spouse individualisation.
enum class TBetingelse { UgiftFoerSudl, UgiftFoerSudlOver60, GiftEfterSudl, GiftFoerSudl, Gift };
// One conversion rule: the numbers it covers, the number they become, and the condition that must
// hold first.
struct TIndividuel {
    int Fra, Til;
    int Nyt;
    TBetingelse Betingelse;
};
// The two age conditions split at Sudl without overlap. At a = sudl the GiftEfterSudl rows apply,
// while the GiftFoerSudl rows need a strictly lower age.
constexpr std::initializer_list<TIndividuel> EPTabel = {
    {715, 715, 115, TBetingelse::UgiftFoerSudl}, {716, 717, 115, TBetingelse::UgiftFoerSudlOver60},
    {725, 725, 125, TBetingelse::UgiftFoerSudl}, {801, 801, 610, TBetingelse::GiftEfterSudl},
    {802, 802, 610, TBetingelse::GiftFoerSudl},  {823, 823, 610, TBetingelse::GiftFoerSudl},
    {810, 810, 610, TBetingelse::Gift},          {814, 814, 610, TBetingelse::Gift},
    {815, 815, 615, TBetingelse::Gift},          {816, 817, 617, TBetingelse::Gift},
    {818, 818, 617, TBetingelse::GiftEfterSudl}, {819, 819, 617, TBetingelse::GiftFoerSudl},
    {824, 824, 617, TBetingelse::GiftFoerSudl},  {821, 821, 617, TBetingelse::GiftFoerSudl},
};
}  // namespace

// A number missing from the death table comes back as Ukendt instead of being silently stopped or
// continued, so a new number needs its own entry.
TUdfald DodUdfald(int koncnr) { return Find(DodTabel, koncnr, {U::Ukendt, 0}); }
// Here the default is the opposite of a stop: a number the table does not list runs on unchanged.
TUdfald InvalidUdfald(int koncnr) { return Find(InvalidTabel, koncnr, {U::Uaendret, 0}); }
// The table lists the survivors, so a new number that should continue must be added there or it
// will be stopped.
TUdfald EgtefelleDodUdfald(int koncnr) { return Find(EgtefelleDodTabel, koncnr, {U::Stoppes, 0}); }

// For 801, married, with sudl 60, the result is 610 at age 65 but 0 at age 59. For 716, unmarried,
// with sudl 67, it is 115 at age 62 but 0 at age 60, as the limit of 60 is strict.
int IndividualiserEPKoncnr(int koncnr, bool gift, int a, int sudl) {
    for (const TIndividuel& r : EPTabel) {
        if (koncnr < r.Fra || koncnr > r.Til) continue;
        bool ok = false;
        switch (r.Betingelse) {
            case TBetingelse::UgiftFoerSudl: ok = !gift && a < sudl; break;
            case TBetingelse::UgiftFoerSudlOver60: ok = !gift && a < sudl && a > 60; break;
            case TBetingelse::GiftEfterSudl: ok = gift && sudl <= a; break;
            case TBetingelse::GiftFoerSudl: ok = gift && a < sudl; break;
            case TBetingelse::Gift: ok = gift; break;
        }
        // The search ends at the matching interval even when its condition fails. The intervals do
        // not overlap, so no later entry could apply.
        return ok ? r.Nyt : 0;
    }
    // Returns 0 for a number outside the table, the same answer as for an unmet condition.
    // ErEPDaekning tells the two cases apart.
    return 0;
}

// Reads the same table as the conversion and ignores the conditions, so an entry added there is
// recognised here too.
bool ErEPDaekning(int koncnr) {
    for (const TIndividuel& r : EPTabel)
        if (koncnr >= r.Fra && koncnr <= r.Til) return true;
    return false;
}

// A fixed list with no table behind it; a new number of this kind has to be added by hand.
bool ErBoerneDaekning(int koncnr) {
    return koncnr == 11 || koncnr == 840 || koncnr == 850 || koncnr == 945 || koncnr == 946 || koncnr == 949;
}
