#pragma once
// The company record: cost loadings, the eight technical bases with their yearly
// rate tables, the extra year tables and the mortality method per basis.
#include <cstddef>
#include <cstdint>
#include <string>

#include "records/Arr.h"
#include "records/Dato.h"

#pragma pack(push, 1)

// One step of the premium rebate scale: limit and rebate lie side by side.
struct TKnaekTrin {
    float Graense;
    float Rabat;
};

// One calendar year of a basis's rate table.
struct TSats {
    float Kontorente;
    float Overrente;
    float reserved_8;
    Arr<float, 1, 2> DodAar;  // by sex
    Arr<float, 1, 2> DodAlder;
    Arr<float, 1, 2> InvAar;
    Arr<float, 1, 2> InvAlder;
    double PrmFradrag;
    float IndsFradrag;
    float StkPrm;
    float StkInds;
    float RateOmk;
    float MdlOmk;
    Arr<TKnaekTrin, 1, 3> Knaek;
    float PristalInflation;
    float PristalPremie;
    float PristalDod;
    float PristalInv;
    float PensionsPctAar;
    float PensionsPctAlder;
    float Kapitalmaximum;
    float reserved_124;
    float FellesDod;
    float FellesInv;
    float PrmFritagInv;
    float AMB;
    Arr<float, 1, 3> Gruppeliv;
    Arr<float, 1, 5> ResOmkPct;
    Arr<float, 1, 5> ResOmkGraense;
    float NulKuponRente;
    float FripoliceInt;
    float GenkobInt;
    float reserved_208;
    Arr<float, 1, 2> NegDodAlder;

    // Knaekgraense[i] and Knaekrabat[i], i = 1..3.
    ScalarRef<float> Knaekgraense(int i) { return ScalarRef<float>(reinterpret_cast<unsigned char*>(&Knaek[i])); }
    ScalarRef<float> Knaekrabat(int i) { return ScalarRef<float>(reinterpret_cast<unsigned char*>(&Knaek[i]) + 4); }
    float Knaekgraense(int i) const { return Knaek[i].Graense; }
    float Knaekrabat(int i) const { return Knaek[i].Rabat; }
};

struct TGrundlag {
    // Makeham[p][d][s]: parameter p (0 A, 1 B, 2 C), decrement d (0 disability,
    // 1 death), sex s (1 man, 2 woman).
    Arr<Arr<Arr<float, 1, 2>, 0, 1>, 0, 2> Makeham;
    uint8_t Kol;
    uint8_t Skygge;
    int16_t G82Radix;
    // KolGr[s][r]: collective basic quantity r = 1..20 of sex s.
    Arr<Arr<float, 1, 20>, 1, 2> KolGr;
    double Rente;
    TDato Grunddag;
    uint8_t reserved_232;
    Arr<int32_t, 1, 2> Alderskift;
    // Makeham2[p][s]: second death parameters.
    Arr<Arr<float, 1, 2>, 0, 2> Makeham2;
    uint8_t reserved_265[188];
    Arr<TSats, 1991, 2090> Satser;

    // Entry 20 of the collective quantities of sex 1 and sex 2.
    ScalarRef<float> G82Leve() { return KolGr[1][20]; }
    ScalarRef<float> PrmDivisor() { return KolGr[2][20]; }
    float G82Leve() const { return KolGr[1][20]; }
    float PrmDivisor() const { return KolGr[2][20]; }
};

struct TSelskab {
    float TegnOmk;
    float IndsOmk;
    float PrmGodsRente;
    Arr<TGrundlag, 1, 8> Grundlag;
    uint8_t reserved_179636[4];
    // EkstraSatser[kind][year], kinds 50..59, years 1991..2201.
    Arr<Arr<float, 1991, 2201>, 50, 59> EkstraSatser;
    uint8_t reserved_188080[3372];
    Arr<uint8_t, 1, 8> BeregnMetode;
    uint8_t reserved_191460[832];
};

#pragma pack(pop)

// Rate kind: selects a column of the rate tables (0..59).
using TSatsArt = int;

constexpr int SatsFoersteAar = 1991;
constexpr int SatsSidsteAar = 2090;
constexpr int EkstraSidsteAar = 2201;

// True when kind, basis and year address a field (kind 48 addresses none; 49
// and 50..59 ignore the basis; 50..59 run to 2201).
bool HarSatsFelt(TSatsArt art, int grundlag, int aar);
// The value of a rate kind; 0 when nothing is addressed. Kind 10 is a double,
// every other kind a single.
double SatsVaerdi(const TSelskab& s, TSatsArt art, int grundlag, int aar);
// Stores a value (rounded to single except for kind 10); false when nothing is addressed.
bool SetSatsVaerdi(TSelskab& s, TSatsArt art, int grundlag, int aar, double v);
// Caption of kinds 0..47 in the rate-kind list, as UTF-8 with its trailing
// blanks; empty for the kinds without one.
std::string SatsArtTekst(TSatsArt art);

// Fills the rate tables of all eight bases with the built-in defaults.
void ResetSatser(TSelskab& s);

static_assert(sizeof(TKnaekTrin) == 8);
static_assert(sizeof(TSats) == 220);
static_assert(offsetof(TSats, Kontorente) == 0);
static_assert(offsetof(TSats, Overrente) == 4);
static_assert(offsetof(TSats, reserved_8) == 8);
static_assert(offsetof(TSats, DodAar) == 12);
static_assert(offsetof(TSats, DodAlder) == 20);
static_assert(offsetof(TSats, InvAar) == 28);
static_assert(offsetof(TSats, InvAlder) == 36);
static_assert(offsetof(TSats, PrmFradrag) == 44);
static_assert(offsetof(TSats, IndsFradrag) == 52);
static_assert(offsetof(TSats, StkPrm) == 56);
static_assert(offsetof(TSats, StkInds) == 60);
static_assert(offsetof(TSats, RateOmk) == 64);
static_assert(offsetof(TSats, MdlOmk) == 68);
static_assert(offsetof(TSats, Knaek) == 72);
static_assert(offsetof(TSats, PristalInflation) == 96);
static_assert(offsetof(TSats, PristalPremie) == 100);
static_assert(offsetof(TSats, PristalDod) == 104);
static_assert(offsetof(TSats, PristalInv) == 108);
static_assert(offsetof(TSats, PensionsPctAar) == 112);
static_assert(offsetof(TSats, PensionsPctAlder) == 116);
static_assert(offsetof(TSats, Kapitalmaximum) == 120);
static_assert(offsetof(TSats, reserved_124) == 124);
static_assert(offsetof(TSats, FellesDod) == 128);
static_assert(offsetof(TSats, FellesInv) == 132);
static_assert(offsetof(TSats, PrmFritagInv) == 136);
static_assert(offsetof(TSats, AMB) == 140);
static_assert(offsetof(TSats, Gruppeliv) == 144);
static_assert(offsetof(TSats, ResOmkPct) == 156);
static_assert(offsetof(TSats, ResOmkGraense) == 176);
static_assert(offsetof(TSats, NulKuponRente) == 196);
static_assert(offsetof(TSats, FripoliceInt) == 200);
static_assert(offsetof(TSats, GenkobInt) == 204);
static_assert(offsetof(TSats, reserved_208) == 208);
static_assert(offsetof(TSats, NegDodAlder) == 212);

static_assert(sizeof(TGrundlag) == 22453);
static_assert(offsetof(TGrundlag, Makeham) == 0);
static_assert(offsetof(TGrundlag, Kol) == 48);
static_assert(offsetof(TGrundlag, Skygge) == 49);
static_assert(offsetof(TGrundlag, G82Radix) == 50);
static_assert(offsetof(TGrundlag, KolGr) == 52);
static_assert(offsetof(TGrundlag, KolGr) + 4 * 19 == 128);       // G82Leve
static_assert(offsetof(TGrundlag, KolGr) + 80 + 4 * 19 == 208);  // PrmDivisor
static_assert(offsetof(TGrundlag, Rente) == 212);
static_assert(offsetof(TGrundlag, Grunddag) == 220);
static_assert(offsetof(TGrundlag, reserved_232) == 232);
static_assert(offsetof(TGrundlag, Alderskift) == 233);
static_assert(offsetof(TGrundlag, Makeham2) == 241);
static_assert(offsetof(TGrundlag, Satser) == 453);

static_assert(sizeof(TSelskab) == 192292);
static_assert(offsetof(TSelskab, TegnOmk) == 0);
static_assert(offsetof(TSelskab, IndsOmk) == 4);
static_assert(offsetof(TSelskab, PrmGodsRente) == 8);
static_assert(offsetof(TSelskab, Grundlag) == 12);
static_assert(offsetof(TSelskab, EkstraSatser) == 179640);
static_assert(offsetof(TSelskab, BeregnMetode) == 191452);
