/*
 * Gives access to one field of the company record's yearly rate tables by three numbers: rate
 * kind, basis and year. SatsVaerdi and SetSatsVaerdi both go through FeltAdresse, which lets
 * HarSatsFelt rule on the three numbers before it turns them into a byte address. The value there
 * is a float, or a double for kind 10. The kind also indexes the caption list, so kFelt and kTekst
 * must keep the same order. Nothing is held between calls; the caller's TSelskab is the only
 * state.
 */
#include <array>
#include <cstddef>

#include "records/Selskab.h"
#include "records/Tekst.h"

namespace {

// Offset of element i, counted from 1, in a run of 4-byte floats that starts at off. Knaek is
// walked as six floats in a row, limit and rebate in turn: F(72, 3) is 80, the limit of step 2.
constexpr std::size_t F(std::size_t off, int i = 1) { return off + 4 * static_cast<std::size_t>(i - 1); }

// Byte offset in TSats of the field each kind 0..47 addresses.
constexpr std::array<std::size_t, 48> kFelt = {
    offsetof(TSats, Kontorente),      offsetof(TSats, Overrente),
    F(offsetof(TSats, DodAar)),       F(offsetof(TSats, DodAlder)),
    F(offsetof(TSats, InvAar)),       F(offsetof(TSats, InvAlder)),
    F(offsetof(TSats, DodAar), 2),    F(offsetof(TSats, DodAlder), 2),
    F(offsetof(TSats, InvAar), 2),    F(offsetof(TSats, InvAlder), 2),
    offsetof(TSats, PrmFradrag),      offsetof(TSats, IndsFradrag),
    offsetof(TSats, StkPrm),          offsetof(TSats, StkInds),
    offsetof(TSats, RateOmk),         offsetof(TSats, MdlOmk),
    F(offsetof(TSats, Knaek), 1),     F(offsetof(TSats, Knaek), 2),
    F(offsetof(TSats, Knaek), 3),     F(offsetof(TSats, Knaek), 4),
    F(offsetof(TSats, Knaek), 5),     F(offsetof(TSats, Knaek), 6),
    offsetof(TSats, PristalInflation), offsetof(TSats, PristalPremie),
    offsetof(TSats, PristalDod),      offsetof(TSats, PristalInv),
    offsetof(TSats, PensionsPctAar),  offsetof(TSats, PensionsPctAlder),
    offsetof(TSats, Kapitalmaximum),  offsetof(TSats, FellesDod),
    offsetof(TSats, FellesInv),       offsetof(TSats, PrmFritagInv),
    offsetof(TSats, AMB),             F(offsetof(TSats, ResOmkPct), 1),
    F(offsetof(TSats, ResOmkGraense), 1), F(offsetof(TSats, ResOmkPct), 2),
    F(offsetof(TSats, ResOmkGraense), 2), F(offsetof(TSats, ResOmkPct), 3),
    F(offsetof(TSats, ResOmkGraense), 3), F(offsetof(TSats, ResOmkPct), 4),
    F(offsetof(TSats, ResOmkGraense), 4), F(offsetof(TSats, ResOmkPct), 5),
    F(offsetof(TSats, ResOmkGraense), 5), offsetof(TSats, NulKuponRente),
    offsetof(TSats, FripoliceInt),    offsetof(TSats, GenkobInt),
    F(offsetof(TSats, NegDodAlder), 1), F(offsetof(TSats, NegDodAlder), 2),
};

// PrmFradrag is the one 8-byte field kFelt points at, so reader and writer must both branch on
// this kind.
constexpr int kPrmFradrag = 10;
// Always means Kapitalmaximum of basis 2, whatever basis the caller passes; it is the field that
// kind 28 reaches with basis 2.
constexpr int kKapitalmaxGrundlag2 = 49;

// The single of a rate kind other than 10, or nullptr.
unsigned char* FeltAdresse(TSelskab& s, TSatsArt art, int grundlag, int aar) {
    // Must come first: kFelt[art] below has no range check of its own, and kind 48 or a negative
    // kind would index outside the table.
    if (!HarSatsFelt(art, grundlag, aar)) return nullptr;
    // Each extra kind is an unbroken row of floats from 1991, so year 2000 lies 4 * 9 = 36 bytes
    // into its row.
    if (art >= 50) return reinterpret_cast<unsigned char*>(&s.EkstraSatser[art]) + 4 * (aar - SatsFoersteAar);
    // Has to be settled before the general case, because kFelt ends at kind 47.
    if (art == kKapitalmaxGrundlag2)
        return reinterpret_cast<unsigned char*>(&s.Grundlag[2].Satser[aar]) + offsetof(TSats, Kapitalmaximum);
    // The records are packed, so a field can start at an odd address: basis 1, year 1991, kind 3
    // is at 12 + 453 + 20 = 485 in TSelskab. That is why a byte pointer is returned and not a
    // float pointer.
    return reinterpret_cast<unsigned char*>(&s.Grundlag[grundlag].Satser[aar]) + kFelt[art];
}

}  // namespace

// The extra kinds are tested first because their years run longer: 2150 is valid for kind 50 but
// not for kind 0.
bool HarSatsFelt(TSatsArt art, int grundlag, int aar) {
    if (art >= 50 && art <= 59) return aar >= SatsFoersteAar && aar <= EkstraSidsteAar;
    if (aar < SatsFoersteAar || aar > SatsSidsteAar) return false;
    if (art == kKapitalmaxGrundlag2) return true;
    // The basis matters only for kinds 0 to 47; kind 48 falls through to here and gives false.
    return art >= 0 && art <= 47 && grundlag >= 1 && grundlag <= 8;
}

double SatsVaerdi(const TSelskab& s, TSatsArt art, int grundlag, int aar) {
    // The const is cast away only to share FeltAdresse with the setter; nothing is written through
    // p here.
    const unsigned char* p = FeltAdresse(const_cast<TSelskab&>(s), art, grundlag, aar);
    // A stored zero looks the same as no field; HarSatsFelt tells the two apart.
    if (!p) return 0.0;
    if (art == kPrmFradrag) return ReadAt<double>(p, 0);
    return ReadAt<float>(p, 0);
}

bool SetSatsVaerdi(TSelskab& s, TSatsArt art, int grundlag, int aar, double v) {
    unsigned char* p = FeltAdresse(s, art, grundlag, aar);
    if (!p) return false;
    if (art == kPrmFradrag)
        WriteAt<double>(p, 0, v);
    else
        WriteAt<float>(p, 0, static_cast<float>(v));
    // True means that the field exists, not that v was kept exactly: 0.1 stored in a float reads
    // back as about 0.1000000015.
    return true;
}

std::string SatsArtTekst(TSatsArt art) {
    static constexpr const char* kTekst[48] = {
        "Kontorente i %",
        "Overrente i %",
        "Dødsrisiko årstalsafhængig i %  (mænd)",
        "Positiv dødsrisiko aldersafhængig i % (mænd)",
        "Invaliderisiko årstals-afhængig i % (mænd)",
        "Invaliderisiko aldersafhængig i % (mænd)",
        "Dødsrisiko årstalsafhængig i %  (kvinder)",
        "Positiv dødsrisiko aldersafhængig i %(kvinder)",
        "Invaliderisiko årstals-afhængig i %(kvinder)",
        "Invaliderisiko aldersafhængig i %(kvinder)",
        "fradrag for præmie i %  (normalt 11%)",
        "fradrag indskud i %  (normalt  7%)",
        "Stk-fradrag præmie   (413 kr i 2006)",
        "Stk-fradrag indskud  (1466 i 2006)",
        "Rateomkostning (12 kr i 2006)",
        "mdl omkostning på policen",
        "Knækgrænse 1",
        "Knækrabat 1 i %",
        "Knækgrænse 2",
        "Knækrabat 2 i %",
        "Knækgrænse 3",
        "%Knækrabat 3 i %",
        "Pristal for inflation, i %",
        "Pristal for præmie-udviklingen, i %",
        "Pristal for døds-risiko-udviklingen, i%",
        "Pristal for invalide-risiko-udviklingen, i%",
        "Pensions% de enkelte år(ved stigende p-bidrag)",
        "Pensions% alder.(aldersafhængig p-bidrag)",
        "Kapitalmaximum.",
        "Dødsintensitet fællesaftale, i %",
        "invalide-intensitet fælles-aftale, i %",
        "Præmiefritagelses inv-intensitet, i %",
        "Arbejdsmarkedsbidrag, i %",
        "Omkostning reserve hvis mindre end grænse1 i %",
        "Omkostning reserve grænse 1",
        "Omkostning reserve hvis mindre end grænse2 i %",
        "Omkostning reserve grænse 2",
        "Omkostning reserve hvis mindre end grænse3 i %",
        "Omkostning reserve grænse 3",
        "Omkostning reserve hvis mindre end grænse4 i %",
        "Omkostning reserve grænse 4",
        "Omkostning reserve hvis mindre end grænse5 i %",
        "Omkostning reserve grænse 5",
        "0-kupon rente",
        "Fripolice afgangsintensitet i %",
        "Genkøbs-intensitet i %",
        "Negativ dødsrisiko aldersafhængig i %(mænd)",
        "Negativ dødsrisiko aldersafhængig i %(kvinder)",
    };
    // Kinds 48 to 59 have rate fields or none, but no caption.
    if (art < 0 || art > 47) return {};
    std::string t = kTekst[art];
    if (art == 46) return t;  // the one caption without trailing blanks
    // Counts characters, not bytes, since letters such as æ and ø take two bytes in UTF-8 and
    // would leave the column short.
    const std::size_t n = Utf8Length(t);
    // Also guards the unsigned subtraction, which would wrap for a caption longer than 46.
    // "Kapitalmaximum." has 15 characters and gets 31 blanks.
    if (n < 46) t.append(46 - n, ' ');
    return t;
}
