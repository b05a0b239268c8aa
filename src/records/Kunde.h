/*
 * Lays out the case header and the 15 benefit rows as packed records whose memory image is also
 * the file image. The header carries the counts that say how much of the row table and of the
 * per-basis values is in use; RowCount and BasisCount turn them into loop ends that fit the
 * 1-based arrays. The compile-time checks at the end pin each named field to its byte position, so
 * a change of layout stops the build instead of misreading saved cases.
 */
#pragma once
// The case header and the benefit rows; both are stored byte for byte in case files.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "records/Arr.h"
#include "records/Dato.h"
#include "records/ShortStr.h"

#pragma pack(push, 1)

// Byte packing puts many 32-bit fields at odd positions, for example DTavle1 at 261. Read and
// write them through the record itself; a plain int32_t or float pointer to such a field would be
// misaligned. New data has to take its bytes from a reserved block, since the total must stay
// 1028.
struct TKunde {
    int32_t Policenummer;
    uint8_t Ver;
    // The number in a reserved name is its byte offset: this block starts at 5 and its 13 bytes
    // lead up to Navn at 18. When a block is split, rename and resize the rest by the same rule.
    uint8_t reserved_5[13];
    // Takes 41 bytes, one more than its 40 characters, so the next block begins at 18 + 41 = 59.
    ShortStr<40> Navn;
    uint8_t reserved_59[38];
    ShortStr<40> Adresse;
    uint8_t reserved_138[22];
    int32_t Postnr;
    TDato Fodt1;
    TDato Fodt2;
    int32_t Lbr1;
    int32_t Lbr2;
    TDato FodtBarn1;
    TDato FodtBarn2;
    uint8_t reserved_220[41];
    int32_t DTavle1;
    int32_t ITavle;
    int32_t PrmFritag;
    int32_t DTavle2;
    int32_t DodStign;
    int32_t InvStign;
    TDato Begynd;
    // Not necessarily a calendar date: the default case stores day 0, month 0, year 65 here, so
    // check the parts before doing date arithmetic on it.
    TDato Udlob;
    float Premie;
    float AMB;
    // The default case holds -1 here, not 0, so a negative value is not by itself a sign of a
    // damaged record.
    float Indskud;
    float OverfortRes;
    Arr<TDato, 1, 9> ValgIndskudDato;
    Arr<float, 1, 9> ValgIndskud;
    int32_t PrSkattekode;
    Arr<float, 1, 9> IndskudSkat;
    Arr<float, 1, 9> PremieSkat;
    int32_t Pensordning;
    int32_t MasseMode;
    float Lon;
    float FriholdtRes;
    int32_t PrmRate;
    int32_t Forfald;
    int32_t RegManed;
    int32_t Regulering;
    int32_t KapCheck;
    int32_t Ressikring;
    int32_t IkkePensordning;
    int32_t NegBonus;
    // Stored as 32 bits, but RowCount looks at the low byte only; go through it before indexing
    // TYdelser.
    int32_t AntalYdelser;
    int32_t FellesAar;
    uint8_t Aktuel;
    uint8_t BeregnArt;
    uint8_t PrmInv;
    uint8_t Risk2;
    uint8_t UdenDelpremie;
    int32_t GenberegnAar;
    float OmkReserveArt;
    float Faktor429;
    float Samlev;
    int32_t BonusAnv;
    int32_t BonusTid;
    int32_t BonusBrug;
    uint8_t UseFopRes;
    uint8_t Faktor50;
    uint8_t Fak429;
    uint8_t reserved_637[2];
    int32_t AltGrundlag;
    int32_t SelskabKode;
    // ResetKunde leaves this at 0, so BasisCount gives 0 for a fresh default case until something
    // else sets it.
    int32_t AntalGrundlag;
    float RegResPct;
    uint8_t reserved_655[4];
    int32_t MVR;
    int32_t NulKupon;
    uint8_t reserved_667[7];
    uint8_t RegForsteAar;
    uint8_t reserved_675[181];
    Arr<float, 1, 8> Vaerdi219;
    uint8_t reserved_888[36];
    int32_t RegKode;
    uint8_t reserved_928[18];
    uint8_t StartExcel;
    uint8_t reserved_947[1];
    int32_t NegRisPos;
    uint8_t reserved_952[52];
    int32_t Skaermtrin;
    int32_t TvungenReg;
    TDato FopDato;
    uint8_t reserved_1024[4];
};

// One row of 172 bytes, so the full table of 15 takes 2580. A row has no in-use flag of its own
// that RowCount consults: only its position against AntalYdelser decides whether it counts.
struct TYdelse {
    float Sum;
    float Prm;
    uint8_t reserved_8[4];
    float Reserve;
    int32_t Koncnr;
    // Signed because the default rows use -1 as well as 10; the Evt parts in TDeling are unsigned
    // bytes, where -1 would turn into 255.
    int32_t Evt;
    uint8_t Skattekode;
    uint8_t Skygge;
    uint8_t reserved_26[2];
    // SetYdelse puts -1 in this field and in Pudl, so a row that was only zeroed differs from a
    // default row.
    int32_t Sudl;
    int32_t Pudl;
    uint8_t Art;
    uint8_t EndringIndeks;
    uint8_t Grundlag;
    uint8_t reserved_39;
    // Default rows hold a space here, not a zero byte.
    char FL;
    uint8_t reserved_41[3];
    // This array and the two after it run in parallel: index b means basis b in each of them, and
    // BasisCount gives the last index in use.
    Arr<float, 1, 8> SumGrl;
    Arr<float, 1, 8> PrmGrl;
    Arr<float, 1, 8> ResGrl;
    uint8_t reserved_140[8];
    float Konto;
    uint8_t reserved_152[4];
    float Stk;
    uint8_t reserved_160[4];
    int32_t UdlobManed;
    uint8_t reserved_168[4];
};

#pragma pack(pop)

using TYdelser = Arr<TYdelse, 1, 15>;

// Loop bounds taken from the counts: only the low byte counts, clamped to what
// the arrays hold, so a count from a file can never index past them.
inline int RowCount(const TKunde& k) { return std::min(static_cast<int>(k.AntalYdelser & 0xFF), 15); }
// The mask comes before the clamp, so the result is 0..8 for whatever value is stored: 259 is
// 0x103 and gives 3, 256 gives 0, and -1 has low byte 255, which is cut to 8. A loop from 1 to the
// result simply does not run at 0.
inline int BasisCount(const TKunde& k) { return std::min(static_cast<int>(k.AntalGrundlag & 0xFF), 8); }

// The size check also guards the reserved tail after FopDato: 1012 + 12 + 4 = 1028. The offset
// checks alone would not notice a change there.
static_assert(sizeof(TKunde) == 1028);
static_assert(offsetof(TKunde, Policenummer) == 0);
static_assert(offsetof(TKunde, Ver) == 4);
static_assert(offsetof(TKunde, Navn) == 18);
static_assert(offsetof(TKunde, Adresse) == 97);
static_assert(offsetof(TKunde, Postnr) == 160);
static_assert(offsetof(TKunde, Fodt1) == 164);
static_assert(offsetof(TKunde, Fodt2) == 176);
static_assert(offsetof(TKunde, Lbr1) == 188);
static_assert(offsetof(TKunde, Lbr2) == 192);
static_assert(offsetof(TKunde, FodtBarn1) == 196);
static_assert(offsetof(TKunde, FodtBarn2) == 208);
static_assert(offsetof(TKunde, DTavle1) == 261);
static_assert(offsetof(TKunde, ITavle) == 265);
static_assert(offsetof(TKunde, PrmFritag) == 269);
static_assert(offsetof(TKunde, DTavle2) == 273);
static_assert(offsetof(TKunde, DodStign) == 277);
static_assert(offsetof(TKunde, InvStign) == 281);
static_assert(offsetof(TKunde, Begynd) == 285);
static_assert(offsetof(TKunde, Udlob) == 297);
static_assert(offsetof(TKunde, Premie) == 309);
static_assert(offsetof(TKunde, AMB) == 313);
static_assert(offsetof(TKunde, Indskud) == 317);
static_assert(offsetof(TKunde, OverfortRes) == 321);
static_assert(offsetof(TKunde, ValgIndskudDato) == 325);
static_assert(offsetof(TKunde, ValgIndskud) == 433);
static_assert(offsetof(TKunde, PrSkattekode) == 469);
static_assert(offsetof(TKunde, IndskudSkat) == 473);
static_assert(offsetof(TKunde, PremieSkat) == 509);
static_assert(offsetof(TKunde, Pensordning) == 545);
static_assert(offsetof(TKunde, MasseMode) == 549);
static_assert(offsetof(TKunde, Lon) == 553);
static_assert(offsetof(TKunde, FriholdtRes) == 557);
static_assert(offsetof(TKunde, PrmRate) == 561);
static_assert(offsetof(TKunde, Forfald) == 565);
static_assert(offsetof(TKunde, RegManed) == 569);
static_assert(offsetof(TKunde, Regulering) == 573);
static_assert(offsetof(TKunde, KapCheck) == 577);
static_assert(offsetof(TKunde, Ressikring) == 581);
static_assert(offsetof(TKunde, IkkePensordning) == 585);
static_assert(offsetof(TKunde, NegBonus) == 589);
static_assert(offsetof(TKunde, AntalYdelser) == 593);
static_assert(offsetof(TKunde, FellesAar) == 597);
static_assert(offsetof(TKunde, Aktuel) == 601);
static_assert(offsetof(TKunde, BeregnArt) == 602);
static_assert(offsetof(TKunde, PrmInv) == 603);
static_assert(offsetof(TKunde, Risk2) == 604);
static_assert(offsetof(TKunde, UdenDelpremie) == 605);
static_assert(offsetof(TKunde, GenberegnAar) == 606);
static_assert(offsetof(TKunde, OmkReserveArt) == 610);
static_assert(offsetof(TKunde, Faktor429) == 614);
static_assert(offsetof(TKunde, Samlev) == 618);
static_assert(offsetof(TKunde, BonusAnv) == 622);
static_assert(offsetof(TKunde, BonusTid) == 626);
static_assert(offsetof(TKunde, BonusBrug) == 630);
static_assert(offsetof(TKunde, UseFopRes) == 634);
static_assert(offsetof(TKunde, Faktor50) == 635);
static_assert(offsetof(TKunde, Fak429) == 636);
static_assert(offsetof(TKunde, AltGrundlag) == 639);
static_assert(offsetof(TKunde, SelskabKode) == 643);
static_assert(offsetof(TKunde, AntalGrundlag) == 647);
static_assert(offsetof(TKunde, RegResPct) == 651);
static_assert(offsetof(TKunde, MVR) == 659);
static_assert(offsetof(TKunde, NulKupon) == 663);
static_assert(offsetof(TKunde, RegForsteAar) == 674);
static_assert(offsetof(TKunde, Vaerdi219) == 856);
static_assert(offsetof(TKunde, RegKode) == 924);
static_assert(offsetof(TKunde, StartExcel) == 946);
static_assert(offsetof(TKunde, NegRisPos) == 948);
static_assert(offsetof(TKunde, Skaermtrin) == 1004);
static_assert(offsetof(TKunde, TvungenReg) == 1008);
static_assert(offsetof(TKunde, FopDato) == 1012);

// As above for the row; the last field ends at 168 and four reserved bytes complete the 172.
static_assert(sizeof(TYdelse) == 172);
static_assert(offsetof(TYdelse, Sum) == 0);
static_assert(offsetof(TYdelse, Prm) == 4);
static_assert(offsetof(TYdelse, Reserve) == 12);
static_assert(offsetof(TYdelse, Koncnr) == 16);
static_assert(offsetof(TYdelse, Evt) == 20);
static_assert(offsetof(TYdelse, Skattekode) == 24);
static_assert(offsetof(TYdelse, Skygge) == 25);
static_assert(offsetof(TYdelse, Sudl) == 28);
static_assert(offsetof(TYdelse, Pudl) == 32);
static_assert(offsetof(TYdelse, Art) == 36);
static_assert(offsetof(TYdelse, EndringIndeks) == 37);
static_assert(offsetof(TYdelse, Grundlag) == 38);
static_assert(offsetof(TYdelse, reserved_39) == 39);
static_assert(offsetof(TYdelse, FL) == 40);
static_assert(offsetof(TYdelse, SumGrl) == 44);
static_assert(offsetof(TYdelse, PrmGrl) == 76);
static_assert(offsetof(TYdelse, ResGrl) == 108);
static_assert(offsetof(TYdelse, Konto) == 148);
static_assert(offsetof(TYdelse, Stk) == 156);
static_assert(offsetof(TYdelse, UdlobManed) == 164);
