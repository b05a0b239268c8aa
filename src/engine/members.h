#pragma once
// The grundform members: the per-number facts behind FindMedlem, the common
// ending every member shares (zero-coupon step, premium factor, Art, message),
// the column shorthand the formulas are written in, and every member routine.

#include <cmath>
#include <cstdint>

#include "engine/Grundform.h"
#include "records/DecU.h"

// Which premium-factor routine fills kind PrmFaktor after the formulas.
enum class TPremieRutine : std::uint8_t {
    Ingen,       // none of its own (derived members keep the borrowed one's)
    Enkelt,      // CalcPremieFaktor
    Tolivs,      // CalcPremieFaktorTolivs
    Brok,        // CalcPremieFaktorFrac with 0 years and fraction 0.0
    Ekstra136,   // CalcExtraColumn136
    Ekstra137,   // CalcExtraColumn137
};

// What a member does in zero-coupon mode besides its formulas.
enum class TNulKuponMaade : std::uint8_t {
    Ignorer,     // the block's discounting is all
    Rente,       // ApplyNulKuponRente replaces kinds 0..2
    VaerdiA,     // ages x0..Sudl: k0 = k1 = CalcNulKuponA
    VaerdiB,     // ... CalcNulKuponB
    VaerdiC,     // ... CalcNulKuponC
    Annuitet,    // inside the formulas (175)
    Besked,      // computes as usual, then "Grundform N kan ikke regne 0-kupon endnu"
};

inline constexpr int IngenArt = -1;

struct TMedlemFakta {
    TMedlemInfo Info;  // first, so FindMedlem can hand it out
    TPremieRutine Premie;
    int Art;  // 0..4, or IngenArt
    TNulKuponMaade NulKupon;
};

// The facts of a number with a member, nullptr otherwise.
const TMedlemFakta* FindMedlemFakta(int koncnr);
// The facts of the first number valued by the routine (nullptr when none).
const TMedlemFakta* FaktaForRutine(TMedlemRutine rutine);
// Every number with a member, ascending.
int MedlemAntal();
const TMedlemFakta& MedlemNr(int i);  // 0-based

// Ends a member: the zero-coupon step, the premium factor, Art and the
// zero-coupon message, as the facts of the row's current number say when that
// number belongs to `self`; a routine run for a row of another number (a
// composite's second member) takes its own first number's zero-coupon step and
// Art and calls no premium-factor routine of its own.
void AfslutMedlem(TGrundformKontekst& g, std::uint8_t c, TMedlemRutine self);

// Appends a zero-coupon message line while the list holds fewer than 70 lines;
// otherwise drops it and leaves the count.
void NulKuponBesked(TPrognose& p, int koncnr);

// Column shorthand for row c on the current basis: D, N, M of the insured,
// active (Da, Na, Pa), co-insured and joint-life columns, annuities certain,
// and the factor table slice of the row. Evaluated in extended precision,
// stored as Single. Every quotient here is by a survivor column: 0 where the
// column is 0, past the end of a survivor table.
class TMedlem {
public:
    using L = long double;

    TMedlem(TGrundformKontekst& ctx, std::uint8_t raekke)
        : g(ctx), K(ctx.Blok()), c(raekke), x0(K.Alder), n(ctx.Ydelser[raekke].Sudl), e(ctx.Ydelser[raekke].Evt),
          delta(std::log(static_cast<L>(K.Rente))) {}

    TGrundformKontekst& g;
    TKommutation& K;
    const std::uint8_t c;
    const long long x0, n, e;
    const L delta;

    L D(long long a) const { return K.Dx[a]; }
    L N(long long a) const { return K.Nx[a]; }
    L M(long long a) const { return K.Mx[a]; }
    L Da(long long a) const { return K.DxAktiv[a]; }
    L Na(long long a) const { return K.NxAktiv[a]; }
    L Pa(long long a) const { return K.PAktiv[a]; }
    L Dy(long long a) const { return K.Dy[a]; }
    L Ny(long long a) const { return K.Ny[a]; }
    L Dxy(long long a) const { return K.Dxy[a]; }
    L Nxy(long long a) const { return K.Nxy[a]; }
    L Mxy(long long a) const { return K.Mxy[a]; }
    L MI(long long a) const { return K.MxInv[a]; }
    L E1(long long a) const { return K.EgtefelleVaerdi1[a]; }
    L E2(long long a) const { return K.EgtefelleVaerdi2[a]; }
    L B1(long long a) const { return K.Born1[a]; }
    L B2(long long a) const { return K.Born2[a]; }
    L h() const { return K.BWRFaktor; }
    L A(long long t) const { return K.AnnuitetSikker[t]; }
    L V(long long t) const { return 1.0L - delta * A(t); }
    static L Q(L a, L b) { return DivideOverlevende(a, b); }

    float Hent(long long a, int art) const { return g.F(c, a, art); }
    void Saet(long long a, int art, L v) const { g.F(c, a, art) = static_cast<float>(v); }
    // k0 := v0; k1 := k0; k2 := v2.
    void Lig(long long a, L v0, L v2) const {
        Saet(a, Vaerdi, v0);
        g.F(c, a, VaerdiInvalid) = Hent(a, Vaerdi);
        Saet(a, VaerdiDod, v2);
    }
    void Alle(long long a, L v) const { Lig(a, v, v); }
    void Tre(long long a, L v0, L v1, L v2) const {
        Saet(a, Vaerdi, v0);
        Saet(a, VaerdiInvalid, v1);
        Saet(a, VaerdiDod, v2);
    }
    // Two-life pattern: k2 := v2; k0 := k2 - rest; k1 := k0.
    void ToLiv(long long a, L v2, L rest) const {
        Saet(a, VaerdiDod, v2);
        Lig(a, Hent(a, VaerdiDod) - rest, Hent(a, VaerdiDod));
    }
};

// Keeps the row fields a member changes for another member and puts them back
// when it goes out of scope (also when the borrowed member throws).
class TRaekkeFelter {
public:
    TRaekkeFelter(TYdelse& y) : y_(y), koncnr_(y.Koncnr), evt_(y.Evt), sudl_(y.Sudl) {}
    ~TRaekkeFelter() {
        y_.Koncnr = koncnr_;
        if (evt_gem_) y_.Evt = evt_;
        if (sudl_gem_) y_.Sudl = sudl_;
    }
    TRaekkeFelter(const TRaekkeFelter&) = delete;
    TRaekkeFelter& operator=(const TRaekkeFelter&) = delete;
    void BevarEvt() { evt_gem_ = true; }
    void BevarSudl() { sudl_gem_ = true; }
    std::int32_t Koncnr() const { return koncnr_; }
    std::int32_t Evt() const { return evt_; }
    std::int32_t Sudl() const { return sudl_; }

private:
    TYdelse& y_;
    std::int32_t koncnr_, evt_, sudl_;
    bool evt_gem_ = false, sudl_gem_ = false;
};

// Fraction of the last year from the row's expiry month (215, 823): f = 0 and
// no extra year without a month; `slut` is the end age, one lower when the
// month lies before the month of Udlob.
struct TBrokAar {
    long double f = 0.0L;
    long long ekstra = 0;
    long long slut = 0;
};
TBrokAar BrokSlutAar(const TGrundformKontekst& g, std::uint8_t c, long long slut);

// Runs another number's member on row c under that number; the row's own
// number is put back afterwards, also when the member throws.
void LaanMedlem(TGrundformKontekst& g, std::uint8_t c, std::int32_t koncnr, TMedlemRutine rutine);

// Runs a column routine that values a copy of the row (the spouse's columns,
// the children's model) as if the row had number koncnr.
void KolonnerSom(TGrundformKontekst& g, std::uint8_t c, std::int32_t koncnr,
                 void (*rutine)(TGrundformKontekst&, const TYdelse&));

#define ZANTU_MEDLEM(navn) void navn(TGrundformKontekst& g, std::uint8_t c)

// Single-life savings, death and annuity covers.
ZANTU_MEDLEM(CalcGrundform11);
ZANTU_MEDLEM(CalcGrundform110);
ZANTU_MEDLEM(CalcGrundform115);
ZANTU_MEDLEM(CalcGrundform116);
ZANTU_MEDLEM(CalcGrundform117);
ZANTU_MEDLEM(CalcGrundform123_126);
ZANTU_MEDLEM(CalcGrundform125);
ZANTU_MEDLEM(CalcGrundform130);
ZANTU_MEDLEM(CalcGrundform135_137);
ZANTU_MEDLEM(CalcGrundform160);
ZANTU_MEDLEM(CalcGrundform161_165);
ZANTU_MEDLEM(CalcGrundform175);
ZANTU_MEDLEM(CalcGrundform185_187);
ZANTU_MEDLEM(CalcGrundform195);
ZANTU_MEDLEM(CalcGrundform210);
ZANTU_MEDLEM(CalcGrundform211);
ZANTU_MEDLEM(CalcGrundform212);
ZANTU_MEDLEM(CalcGrundform213);
ZANTU_MEDLEM(CalcGrundform215);
ZANTU_MEDLEM(CalcGrundform216);
ZANTU_MEDLEM(CalcGrundform217);
ZANTU_MEDLEM(CalcGrundform225);
ZANTU_MEDLEM(CalcGrundform235);
ZANTU_MEDLEM(CalcGrundform236);
ZANTU_MEDLEM(CalcGrundform240);
ZANTU_MEDLEM(CalcGrundform250);
ZANTU_MEDLEM(CalcGrundform265);
ZANTU_MEDLEM(CalcGrundform275);
ZANTU_MEDLEM(CalcGrundform715);
ZANTU_MEDLEM(CalcGrundform717);
ZANTU_MEDLEM(CalcGrundform725);

// Disability covers.
ZANTU_MEDLEM(CalcGrundform315);
ZANTU_MEDLEM(CalcGrundform365);
ZANTU_MEDLEM(CalcGrundform414);
ZANTU_MEDLEM(CalcGrundform415);
ZANTU_MEDLEM(CalcGrundform419);
ZANTU_MEDLEM(CalcGrundform429);

// Two-life covers.
ZANTU_MEDLEM(CalcGrundform510);
ZANTU_MEDLEM(CalcGrundform515);
ZANTU_MEDLEM(CalcGrundform525);
ZANTU_MEDLEM(CalcGrundform530);
ZANTU_MEDLEM(CalcGrundform535);
ZANTU_MEDLEM(CalcGrundform610);
ZANTU_MEDLEM(CalcGrundform612);
ZANTU_MEDLEM(CalcGrundform615);
ZANTU_MEDLEM(CalcGrundform617);
ZANTU_MEDLEM(CalcGrundform620);
ZANTU_MEDLEM(CalcGrundform630);
ZANTU_MEDLEM(CalcGrundform635);
ZANTU_MEDLEM(CalcGrundform645);
ZANTU_MEDLEM(CalcGrundform655);
ZANTU_MEDLEM(CalcGrundform660);
ZANTU_MEDLEM(CalcGrundform661);
ZANTU_MEDLEM(CalcGrundform665);
ZANTU_MEDLEM(CalcGrundform666);

// Collective spouse's and children's pensions.
ZANTU_MEDLEM(CalcGrundform801);
ZANTU_MEDLEM(CalcGrundform802);
ZANTU_MEDLEM(CalcGrundform810);
ZANTU_MEDLEM(CalcGrundform814);
ZANTU_MEDLEM(CalcGrundform815);
ZANTU_MEDLEM(CalcGrundform816);
ZANTU_MEDLEM(CalcGrundform820);
ZANTU_MEDLEM(CalcGrundform830);
ZANTU_MEDLEM(CalcGrundform840);
ZANTU_MEDLEM(CalcGrundform841);
ZANTU_MEDLEM(CalcGrundform850);
ZANTU_MEDLEM(CalcGrundform941);
ZANTU_MEDLEM(CalcGrundform942);
ZANTU_MEDLEM(CalcGrundform943);
ZANTU_MEDLEM(CalcGrundform945);
ZANTU_MEDLEM(CalcGrundform946);
ZANTU_MEDLEM(CalcGrundform949);

// Derived spouse's and children's members.
ZANTU_MEDLEM(CalcGrundform812);
ZANTU_MEDLEM(CalcGrundform817_824);
ZANTU_MEDLEM(CalcGrundform818);
ZANTU_MEDLEM(CalcGrundform819);
ZANTU_MEDLEM(CalcGrundform821);
ZANTU_MEDLEM(CalcGrundform823);
ZANTU_MEDLEM(CalcGrundform842);
ZANTU_MEDLEM(CalcGrundform851);
ZANTU_MEDLEM(CalcGrundform852);
ZANTU_MEDLEM(CalcGrundform940);

// Composite members.
ZANTU_MEDLEM(CalcGrundform965);
ZANTU_MEDLEM(CalcGrundform417);
ZANTU_MEDLEM(CalcGrundform418);
ZANTU_MEDLEM(CalcGrundform218);
ZANTU_MEDLEM(CalcGrundform219);
ZANTU_MEDLEM(CalcGrundform231);

#undef ZANTU_MEDLEM

// The age factor of 949 (1.0 outside its list).
long double Faktor949(long long alder);
