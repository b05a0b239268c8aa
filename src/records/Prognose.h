/*
 * Defines the packed records for events, yearly results and messages. A TPrognose holds 65 year
 * slots, each with one total block and 15 benefit blocks of the same 213-value shape. Those values
 * can be reached by field name or by a ya index, and both routes lead to the same bytes, so the
 * enum and the field order have to change together. The total block reuses some slots under other
 * names. A policy change waits in a separate TPrognoseAar, with its Dag field as the mark, while
 * the message functions use FejlAntal as count and state at once.
 */
#pragma once
// The event list, the results record with its message list, and the pending change.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "records/Arr.h"
#include "records/Dato.h"
#include "records/ShortStr.h"

#pragma pack(push, 1)

// Each event takes 49 bytes without padding, so the floats in Vaerdi start at offset 33 and are
// not aligned. The same applies to the later events, whose start shifts by an odd 49 bytes each
// time.
struct THendelse {
    uint8_t Type;  // THendelsesType 0..19
    TPakketDato Dato;
    TPakketDato EgtefelleFodt;
    uint8_t reserved_9[2];
    // Three packed dates of four bytes: 11 + 12 = 23, which is where the next reserved block
    // begins.
    Arr<TPakketDato, 1, 3> BarnFodt;
    uint8_t reserved_23[6];
    TPakketDato TilkendelseSlut;
    Arr<float, 1, 3> Vaerdi;
    int32_t Kode;
};

// The event list as saved in case files.
struct THendelser {
    // A byte can say up to 255 while the list has 14 places; EventCount turns 200 into 14, so use
    // it as the loop end. This single byte also shifts the list to offset 1.
    uint8_t Antal;
    Arr<THendelse, 1, 14> Hendelse;
};

#pragma pack(pop)

using THendelsesType = uint8_t;

// Number of events, clamped to the 14 the list holds.
inline int EventCount(const THendelser& h) { return std::min<int>(h.Antal, 14); }

// Indices of the 213 values of a TYdelseAar block. Per-basis values are eight
// in a row: basis k at the first index + k - 1 (see Grl).
namespace ya {
// Each index times 4 is the byte offset of the field with the same name. The enum is unscoped so
// that an index can be passed straight to operator[] and used in arithmetic. Slots 193 to 200 and
// slot 212 have no name here, but they still count towards the 213.
enum : int {
    Sum = 0,
    Prm = 1,
    Res = 2,
    ResForBonus = 3,
    Konto = 4,
    KontoGrl = 5,
    Konto1 = 13,
    Indbetalt = 14,
    FopYdelse = 15,
    FopYdelseGrl = 16,
    FopReserveGrl = 24,
    SumGrl = 32,
    PrmGrl = 40,
    PassivGrl = 48,
    AktivGrl = 56,
    ResGrl = 64,
    ResForBonusGrl = 72,
    RisikoSumInv = 80,
    InvPrm = 81,
    RisikoSumInvGrl = 82,
    InvPrmGrl = 90,
    RisikoSumDod = 98,
    DodPrm = 99,
    RisikoSumDodGrl = 100,
    DodPrmGrl = 108,
    PrmFritagBetaling = 116,
    PrmFritagBetalingGrl = 117,
    DodRisiko1 = 125,
    InvRisiko1 = 126,
    DodRisiko1Grl = 127,
    InvRisiko1Grl = 135,
    AMB = 143,
    StkOmk = 144,
    StkAndel = 145,
    PrmOmk = 146,
    Omk1 = 147,
    Rente = 148,
    RenteGrl = 149,
    Rente1 = 157,
    Indskud = 158,
    IndskudGrl = 159,
    Overrente = 167,
    UltimoKonto = 168,
    UltimoKontoGrl = 169,
    Konto1Ultimo = 177,
    OverfortPrm = 178,
    RistornoPrm = 179,
    RistornoStk = 180,
    RistornoOmk = 181,
    RistornoAMB = 182,
    SkyldigPrm = 183,
    Delbonus = 184,
    DelbonusGrl = 185,
    Bonus = 201,
    BonusOmfordeling = 202,
    NegBonusTilskud = 203,
    Udbetalt = 204,
    Omfordeling = 205,
    TilbagekobSum = 206,
    InvTilgang = 207,
    DodTilgang = 208,
    HendelseTilgang = 209,
    UdbPeriode = 210,
    RenteBonus = 211,
    // The same slots in the year's total block.
    AldersForskel = 0,  // i4, only in the projection's work copy
    // Shares its slot with Prm, as the next two share theirs with Res and ResForBonus. Further
    // down, 11 and 12 are KontoGrl for basis 7 and 8, and 13 is Konto1. Writing under one name
    // overwrites the other, so a loop that sums every slot of the rows into the total block would
    // destroy these values.
    Kobekraft = 1,
    DodIntensitet = 2,
    InvIntensitet = 3,
    AnnuitetFaktor = 11,
    GruppePrm = 12,
    AntalYdelser = 13,  // byte 0 of the slot
    // The exclusive upper bound that pos checks against; it must equal the size of TYdelseAar
    // divided by 4.
    Count = 213,
};
// Grl(SumGrl, 1) is 32 and Grl(SumGrl, 8) is 39. The basis number is not checked: k = 9 gives 40,
// the first PrmGrl slot, which is still a valid index, so operator[] would not reject it either.
constexpr int Grl(int first, int k) { return first + k - 1; }
}  // namespace ya

#pragma pack(push, 1)

// The values of one benefit row (or of the year's total) in one year.
struct TYdelseAar {
    // The order from here on is the order of the ya indices. A field added, removed or moved
    // without the matching enum change shifts all later values, and the offset checks below then
    // fail.
    float Sum;
    float Prm;
    float Res;
    float ResForBonus;
    float Konto;
    Arr<float, 1, 8> KontoGrl;
    float Konto1;
    float Indbetalt;
    float FopYdelse;
    Arr<float, 1, 8> FopYdelseGrl;
    Arr<float, 1, 8> FopReserveGrl;
    Arr<float, 1, 8> SumGrl;
    Arr<float, 1, 8> PrmGrl;
    Arr<float, 1, 8> PassivGrl;
    Arr<float, 1, 8> AktivGrl;
    Arr<float, 1, 8> ResGrl;
    Arr<float, 1, 8> ResForBonusGrl;
    float RisikoSumInv;
    float InvPrm;
    Arr<float, 1, 8> RisikoSumInvGrl;
    Arr<float, 1, 8> InvPrmGrl;
    float RisikoSumDod;
    float DodPrm;
    Arr<float, 1, 8> RisikoSumDodGrl;
    Arr<float, 1, 8> DodPrmGrl;
    float PrmFritagBetaling;
    Arr<float, 1, 8> PrmFritagBetalingGrl;
    float DodRisiko1;
    float InvRisiko1;
    Arr<float, 1, 8> DodRisiko1Grl;
    Arr<float, 1, 8> InvRisiko1Grl;
    float AMB;
    float StkOmk;
    float StkAndel;
    float PrmOmk;
    float Omk1;
    float Rente;
    Arr<float, 1, 8> RenteGrl;
    float Rente1;
    float Indskud;
    Arr<float, 1, 8> IndskudGrl;
    float Overrente;
    float UltimoKonto;
    Arr<float, 1, 8> UltimoKontoGrl;
    float Konto1Ultimo;
    float OverfortPrm;
    float RistornoPrm;
    float RistornoStk;
    float RistornoOmk;
    float RistornoAMB;
    float SkyldigPrm;
    float Delbonus;
    Arr<float, 1, 8> DelbonusGrl;
    // Eight unnamed values that keep Bonus at index 201, because DelbonusGrl ends at 192.
    Arr<float, 1, 8> unused_193;
    float Bonus;
    float BonusOmfordeling;
    float NegBonusTilskud;
    float Udbetalt;
    float Omfordeling;
    float TilbagekobSum;
    float InvTilgang;
    float DodTilgang;
    float HendelseTilgang;
    float UdbPeriode;
    float RenteBonus;
    // Brings the block to 213 values, or 852 bytes; dropping it would shorten each block and move
    // every row after the first.
    float unused_212;

    // Indexed access to value i = 0..212.
    ScalarRef<float> operator[](long long i) { return ScalarRef<float>(bytes() + pos(i)); }
    // Returns the value itself, so a const block offers no way to write through the index. The
    // non-const form returns a ScalarRef bound to the address instead of a float reference.
    float operator[](long long i) const { return ReadAt<float>(this, pos(i)); }
    float get(long long i) const { return (*this)[i]; }
    // Assigns through the temporary ScalarRef that operator[] returns, so the index check in pos
    // applies here too.
    void set(long long i, float v) { (*this)[i] = v; }

    // Names of the slots in the total block.
    ScalarRef<int32_t> AldersForskel() { return ScalarRef<int32_t>(bytes() + 4 * ya::AldersForskel); }
    // The same storage as the field Prm; use this name only on a block that serves as a year's
    // total.
    ScalarRef<float> Kobekraft() { return (*this)[ya::Kobekraft]; }
    ScalarRef<float> DodIntensitet() { return (*this)[ya::DodIntensitet]; }
    ScalarRef<float> InvIntensitet() { return (*this)[ya::InvIntensitet]; }
    ScalarRef<float> AnnuitetFaktor() { return (*this)[ya::AnnuitetFaktor]; }
    ScalarRef<float> GruppePrm() { return (*this)[ya::GruppePrm]; }
    // Addresses one byte at offset 4 * 13 = 52, the first byte of Konto1. It covers only that
    // byte, not the other three of the slot, so reading Konto1 as a float afterwards does not give
    // this count.
    ScalarRef<uint8_t> AntalYdelser() { return ScalarRef<uint8_t>(bytes() + 4 * ya::AntalYdelser); }
    // Reads the four bytes as an integer. Fetching slot 0 with operator[] would interpret the same
    // bits as a float: a stored 1 would come out as about 1.4e-45.
    int32_t AldersForskel() const { return ReadAt<int32_t>(this, 4 * ya::AldersForskel); }
    float Kobekraft() const { return (*this)[ya::Kobekraft]; }
    float DodIntensitet() const { return (*this)[ya::DodIntensitet]; }
    float InvIntensitet() const { return (*this)[ya::InvIntensitet]; }
    float AnnuitetFaktor() const { return (*this)[ya::AnnuitetFaktor]; }
    float GruppePrm() const { return (*this)[ya::GruppePrm]; }
    uint8_t AntalYdelser() const { return ReadAt<uint8_t>(this, 4 * ya::AntalYdelser); }

private:
    unsigned char* bytes() { return reinterpret_cast<unsigned char*>(this); }
    // Turns a value index into a byte offset: 0 gives 0 and 212 gives 848, whose four bytes end
    // exactly at 852. The test runs on the signed number before the cast, since -1 would otherwise
    // become a huge unsigned offset.
    static std::size_t pos(long long i) {
        if (i < 0 || i >= ya::Count) arr_detail::OutOfRange(i, 0, ya::Count - 1);
        return static_cast<std::size_t>(i) * 4;
    }
};

// Six integers take 24 bytes, then come 16 blocks of 852 bytes: 24 + 16 * 852 = 13656. Ydelse has
// the same 1..15 numbering as TYdelser, while Total stands apart from it.
struct TPrognoseAar {
    int32_t Dag;  // also the change mark (see EndringVenter)
    int32_t Maaned;
    int32_t Aar;
    int32_t AlderDage;
    int32_t AlderMaaneder;
    int32_t AlderAar;
    TYdelseAar Total;
    Arr<TYdelseAar, 1, 15> Ydelse;
};

// Split of one benefit row into parts.
struct TDeling {
    // The arrays hold nine parts, but this byte can say more, so bound it before using it as a
    // loop end.
    uint8_t AntalDele;
    uint8_t reserved_1;
    // Only 16 bits per part, while Koncnr in TYdelse has 32; a number above 32767 does not fit.
    Arr<int16_t, 1, 9> Koncnr;
    Arr<float, 1, 9> Andel;
    Arr<uint8_t, 1, 9> Evt;
    uint8_t reserved_65[3];
};

// At 894342 bytes this is too large for many thread stacks; keep it in static or heap storage and
// pass it by reference, as the message functions do.
struct TPrognose {
    int32_t AntalAar;
    float PremieIalt;
    // Slot 65 has a second use: ErEndringsFoto tells from its Dag whether it holds a snapshot.
    // Test that before treating the last slot as an ordinary year.
    Arr<TPrognoseAar, 1, 65> Aar;
    int32_t FejlAntal;
    // Each line takes 81 bytes, so the 70 lines fill 5670. Deling therefore starts at an offset
    // that is not a multiple of 4, and its floats are unaligned.
    Arr<ShortStr<80>, 1, 70> FejlTekst;
    Arr<TDeling, 1, 15> Deling;
};

#pragma pack(pop)

// Message list: 70 stored lines of at most 80 characters. FejlAntal 0 = no
// message, 1..98 = that many lines to show, 99 and above = already shown.
constexpr int FejlLinjer = 70;
// This and FejlLinjer repeat the bounds written out in FejlTekst. The line functions check against
// FejlLinjer, so raising it without enlarging the array would let line numbers past the end
// through.
constexpr int FejlLinjeLaengde = 80;
// Lies above the 70 stored lines, so a list that is full but not yet shown, say at 75, is still
// told apart from one that was shown.
constexpr int FejlAlleredeVist = 99;

// Appends a line at FejlAntal + 1 and raises the count; past line 70 only the
// count goes on.
void TilfoejFejl(TPrognose& p, std::string_view utf8);
// Writes line 1..70 (cut to 80 characters); other line numbers are ignored.
void SetFejlLinje(TPrognose& p, int linje, std::string_view utf8);
// Line 1..70 as UTF-8; empty for other line numbers.
std::string FejlLinje(const TPrognose& p, int linje);
// Number of lines to show for the count: 0 for 0, negatives and 99 and above,
// else the count, at most 70.
int FejlLinjerAtVise(const TPrognose& p);
// The lines to show, each followed by a line feed (empty when none).
std::string FejlBesked(const TPrognose& p);

// Pending policy change: Dag 99 marks a change waiting in EndringAar; Dag 98 or
// 99 in year slot 65 marks a before-change snapshot.
constexpr int32_t EndringMaerke = 99;
// Accepts 99 only, whereas ErEndringsFoto also accepts 98. Both can share the field with a day
// number, as no calendar day gets that high.
inline bool EndringVenter(const TPrognoseAar& e) { return e.Dag == EndringMaerke; }
// Overwrites whatever day was in Dag, so fill in the rest of the record first and set the mark
// last; copying a whole year over it later would lose the mark.
inline void MarkerEndring(TPrognoseAar& e) { e.Dag = EndringMaerke; }
// Clears only the mark. The other values of the change stay in the record and must not be taken as
// current.
inline void SletEndring(TPrognoseAar& e) { e.Dag = 0; }
inline bool ErEndringsFoto(const TPrognoseAar& a) { return a.Dag == 98 || a.Dag == 99; }

// The total follows from the last field: Kode at 45 plus 4 bytes is 49, and 1 + 14 * 49 gives the
// 687 of the list.
static_assert(sizeof(THendelse) == 49);
static_assert(offsetof(THendelse, Type) == 0);
static_assert(offsetof(THendelse, Dato) == 1);
static_assert(offsetof(THendelse, EgtefelleFodt) == 5);
static_assert(offsetof(THendelse, BarnFodt) == 11);
static_assert(offsetof(THendelse, TilkendelseSlut) == 29);
static_assert(offsetof(THendelse, Vaerdi) == 33);
static_assert(offsetof(THendelse, Kode) == 45);
static_assert(sizeof(THendelser) == 687);
static_assert(offsetof(THendelser, Hendelse) == 1);

// These checks tie each named field to its ya index, which is what makes access by name and by
// number interchangeable. The second names used in the total block are not covered, so compare
// them by hand when slots move.
static_assert(sizeof(TYdelseAar) == 213 * 4);
static_assert(offsetof(TYdelseAar, Sum) == 4 * ya::Sum);
static_assert(offsetof(TYdelseAar, Prm) == 4 * ya::Prm);
static_assert(offsetof(TYdelseAar, Res) == 4 * ya::Res);
static_assert(offsetof(TYdelseAar, ResForBonus) == 4 * ya::ResForBonus);
static_assert(offsetof(TYdelseAar, Konto) == 4 * ya::Konto);
static_assert(offsetof(TYdelseAar, KontoGrl) == 4 * ya::KontoGrl);
static_assert(offsetof(TYdelseAar, Konto1) == 4 * ya::Konto1);
static_assert(offsetof(TYdelseAar, Indbetalt) == 4 * ya::Indbetalt);
static_assert(offsetof(TYdelseAar, FopYdelse) == 4 * ya::FopYdelse);
static_assert(offsetof(TYdelseAar, FopYdelseGrl) == 4 * ya::FopYdelseGrl);
static_assert(offsetof(TYdelseAar, FopReserveGrl) == 4 * ya::FopReserveGrl);
static_assert(offsetof(TYdelseAar, SumGrl) == 4 * ya::SumGrl);
static_assert(offsetof(TYdelseAar, PrmGrl) == 4 * ya::PrmGrl);
static_assert(offsetof(TYdelseAar, PassivGrl) == 4 * ya::PassivGrl);
static_assert(offsetof(TYdelseAar, AktivGrl) == 4 * ya::AktivGrl);
static_assert(offsetof(TYdelseAar, ResGrl) == 4 * ya::ResGrl);
static_assert(offsetof(TYdelseAar, ResForBonusGrl) == 4 * ya::ResForBonusGrl);
static_assert(offsetof(TYdelseAar, RisikoSumInv) == 4 * ya::RisikoSumInv);
static_assert(offsetof(TYdelseAar, InvPrm) == 4 * ya::InvPrm);
static_assert(offsetof(TYdelseAar, RisikoSumInvGrl) == 4 * ya::RisikoSumInvGrl);
static_assert(offsetof(TYdelseAar, InvPrmGrl) == 4 * ya::InvPrmGrl);
static_assert(offsetof(TYdelseAar, RisikoSumDod) == 4 * ya::RisikoSumDod);
static_assert(offsetof(TYdelseAar, DodPrm) == 4 * ya::DodPrm);
static_assert(offsetof(TYdelseAar, RisikoSumDodGrl) == 4 * ya::RisikoSumDodGrl);
static_assert(offsetof(TYdelseAar, DodPrmGrl) == 4 * ya::DodPrmGrl);
static_assert(offsetof(TYdelseAar, PrmFritagBetaling) == 4 * ya::PrmFritagBetaling);
static_assert(offsetof(TYdelseAar, PrmFritagBetalingGrl) == 4 * ya::PrmFritagBetalingGrl);
static_assert(offsetof(TYdelseAar, DodRisiko1) == 4 * ya::DodRisiko1);
static_assert(offsetof(TYdelseAar, InvRisiko1) == 4 * ya::InvRisiko1);
static_assert(offsetof(TYdelseAar, DodRisiko1Grl) == 4 * ya::DodRisiko1Grl);
static_assert(offsetof(TYdelseAar, InvRisiko1Grl) == 4 * ya::InvRisiko1Grl);
static_assert(offsetof(TYdelseAar, AMB) == 4 * ya::AMB);
static_assert(offsetof(TYdelseAar, StkOmk) == 4 * ya::StkOmk);
static_assert(offsetof(TYdelseAar, StkAndel) == 4 * ya::StkAndel);
static_assert(offsetof(TYdelseAar, PrmOmk) == 4 * ya::PrmOmk);
static_assert(offsetof(TYdelseAar, Omk1) == 4 * ya::Omk1);
static_assert(offsetof(TYdelseAar, Rente) == 4 * ya::Rente);
static_assert(offsetof(TYdelseAar, RenteGrl) == 4 * ya::RenteGrl);
static_assert(offsetof(TYdelseAar, Rente1) == 4 * ya::Rente1);
static_assert(offsetof(TYdelseAar, Indskud) == 4 * ya::Indskud);
static_assert(offsetof(TYdelseAar, IndskudGrl) == 4 * ya::IndskudGrl);
static_assert(offsetof(TYdelseAar, Overrente) == 4 * ya::Overrente);
static_assert(offsetof(TYdelseAar, UltimoKonto) == 4 * ya::UltimoKonto);
static_assert(offsetof(TYdelseAar, UltimoKontoGrl) == 4 * ya::UltimoKontoGrl);
static_assert(offsetof(TYdelseAar, Konto1Ultimo) == 4 * ya::Konto1Ultimo);
static_assert(offsetof(TYdelseAar, OverfortPrm) == 4 * ya::OverfortPrm);
static_assert(offsetof(TYdelseAar, RistornoPrm) == 4 * ya::RistornoPrm);
static_assert(offsetof(TYdelseAar, RistornoStk) == 4 * ya::RistornoStk);
static_assert(offsetof(TYdelseAar, RistornoOmk) == 4 * ya::RistornoOmk);
static_assert(offsetof(TYdelseAar, RistornoAMB) == 4 * ya::RistornoAMB);
static_assert(offsetof(TYdelseAar, SkyldigPrm) == 4 * ya::SkyldigPrm);
static_assert(offsetof(TYdelseAar, Delbonus) == 4 * ya::Delbonus);
static_assert(offsetof(TYdelseAar, DelbonusGrl) == 4 * ya::DelbonusGrl);
static_assert(offsetof(TYdelseAar, Bonus) == 4 * ya::Bonus);
static_assert(offsetof(TYdelseAar, BonusOmfordeling) == 4 * ya::BonusOmfordeling);
static_assert(offsetof(TYdelseAar, NegBonusTilskud) == 4 * ya::NegBonusTilskud);
static_assert(offsetof(TYdelseAar, Udbetalt) == 4 * ya::Udbetalt);
static_assert(offsetof(TYdelseAar, Omfordeling) == 4 * ya::Omfordeling);
static_assert(offsetof(TYdelseAar, TilbagekobSum) == 4 * ya::TilbagekobSum);
static_assert(offsetof(TYdelseAar, InvTilgang) == 4 * ya::InvTilgang);
static_assert(offsetof(TYdelseAar, DodTilgang) == 4 * ya::DodTilgang);
static_assert(offsetof(TYdelseAar, HendelseTilgang) == 4 * ya::HendelseTilgang);
static_assert(offsetof(TYdelseAar, UdbPeriode) == 4 * ya::UdbPeriode);
static_assert(offsetof(TYdelseAar, RenteBonus) == 4 * ya::RenteBonus);

// Ydelse begins right after Total, at 24 + 852 = 876.
static_assert(sizeof(TPrognoseAar) == 13656);
static_assert(offsetof(TPrognoseAar, AlderDage) == 12);
static_assert(offsetof(TPrognoseAar, AlderAar) == 20);
static_assert(offsetof(TPrognoseAar, Total) == 24);
static_assert(offsetof(TPrognoseAar, Ydelse) == 24 + 852);
static_assert(sizeof(TDeling) == 68);
static_assert(offsetof(TDeling, Koncnr) == 2);
static_assert(offsetof(TDeling, Andel) == 20);
static_assert(offsetof(TDeling, Evt) == 56);
// The sum of its parts: 8 + 65 * 13656 + 4 + 5670 + 15 * 68 = 894342.
static_assert(sizeof(TPrognose) == 894342);
static_assert(offsetof(TPrognose, Aar) == 8);
static_assert(offsetof(TPrognose, FejlAntal) == 8 + 65 * 13656);
static_assert(offsetof(TPrognose, FejlTekst) == 8 + 65 * 13656 + 4);
static_assert(offsetof(TPrognose, Deling) == 8 + 65 * 13656 + 4 + 70 * 81);
