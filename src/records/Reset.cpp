/*
 * Fills a case, its benefit rows and the technical bases with built-in defaults by overwriting the
 * caller's records in place. ResetKunde clears first, then sets the individual fields, and finally
 * calls ResetSatser for the yearly rate rows. Those rows are built once in basis 1 from a template
 * row and then copied to the other bases. The one-argument ResetKunde does the same on the global
 * records.
 */
#include <cstring>

#include "records/DecU.h"

void SetYdelse(TYdelse& r, float sum, int32_t koncnr, int32_t evt) {
    r.Sum = sum;
    r.Prm = -1.0f;
    r.Koncnr = koncnr;
    r.Evt = evt;
    r.Sudl = -1;
    r.Pudl = -1;
    // The blank mark is a space, not zero, so a row that has only been cleared with memset differs
    // from one set here.
    r.FL = ' ';
}

namespace {

// The first two indices count from 0 but sex counts from 1, so callers pass 1 or 2.
void SetMakeham(TGrundlag& g, int sex) {
    // [p][d][sex]: disability d = 0, death d = 1.
    g.Makeham[0][0][sex] = 0.0004f;
    g.Makeham[1][0][sex] = 5.26f;
    g.Makeham[2][0][sex] = 0.048f;
    g.Makeham[0][1][sex] = 0.0006f;
    g.Makeham[1][1][sex] = 5.6f;
    g.Makeham[2][1][sex] = 0.04f;
}

// Zero-based in both dimensions, while KolGr in the record is 1-based; the copy loop subtracts 1
// from each index.
constexpr float kKolGr[2][20] = {
    {0.15f, 28.0f, 28.0f, 15.0f, 0.012f, 1600.0f, 0.615f, 8.0f, 0.21f, 10.0f, 0.39894229f, 0, 0, 0.15f,
     28.0f, 11.0f, 0, 0, 0, 0},
    {0.13f, 24.0f, 20.0f, 12.0f, 0.02f, 2100.0f, 0.915f, 4.0f, 0.21f, 7.0f, 0.39894229f, 0, 0, 0.13f,
     24.0f, 7.0f, 0, 0, 0, 0},
};

}  // namespace

void ResetKunde(TKunde& k, TYdelser& y, TPrognoseAar& endring, TSelskab& s) {
    std::memset(&k, 0, sizeof k);
    std::memset(&y, 0, sizeof y);
    // Only the bases are cleared; fields of s outside them keep their values unless assigned
    // below.
    for (int b = 1; b <= 8; ++b) std::memset(&s.Grundlag[b], 0, sizeof(TGrundlag));

    SletEndring(endring);

    k.Navn.set("navn1");
    k.Fodt1 = TDato{16, 9, 1966};
    k.Fodt2 = TDato{1, 1, 1973};
    k.Lbr1 = 1;
    k.Lbr2 = 2;
    k.DTavle1 = 1;
    k.ITavle = 1;
    k.DTavle2 = 1;
    k.PrmFritag = 1;
    k.Begynd = TDato{1, 12, 2007};
    k.Udlob = TDato{0, 0, 65};
    k.Premie = 2500.0f;
    k.Indskud = -1.0f;
    k.Lon = 200000.0f;
    k.PrmRate = 12;
    k.Forfald = 1;
    k.RegManed = 1;
    k.Regulering = 3;
    k.Ressikring = 1;
    k.Faktor429 = 0.05f;
    k.BonusAnv = 1;
    k.BonusTid = 2;
    k.BonusBrug = 2;
    // Must match the number of rows filled by the SetYdelse calls below.
    k.AntalYdelser = 4;
    k.FellesAar = 2012;

    s.TegnOmk = 11.0f;
    s.IndsOmk = 7.0f;
    s.PrmGodsRente = 0.09f;
    for (int b = 1; b <= 8; ++b) {
        TGrundlag& g = s.Grundlag[b];
        g.Rente = b == 1 ? 1.015143 : b == 2 ? 1.0275 : 1.045;
        // Basis 3, for example, gets 1 January 1996 and Rente 1.045; bases 4 to 8 share that Rente
        // but start in 2002.
        g.Grunddag = TDato{1, 1, b == 2 ? 2000 : b == 3 ? 1996 : 2002};
        SetMakeham(g, 1);
        SetMakeham(g, 2);
        for (int sex = 1; sex <= 2; ++sex)
            for (int r = 1; r <= 20; ++r) g.KolGr[sex][r] = kKolGr[sex - 1][r - 1];
    }

    SetYdelse(y[1], 600000.0f, 115, 10);
    SetYdelse(y[2], 150000.0f, 415, -1);
    SetYdelse(y[3], 0.0f, 175, 10);
    SetYdelse(y[4], -1.0f, 125, -1);

    // Has to come after the clearing of the bases, which would otherwise wipe the rate rows.
    ResetSatser(s);
}

void ResetKunde(TSelskab& s) { ResetKunde(Kunde, Ydelser, EndringAar, s); }

void ResetSatser(TSelskab& s) {
    // Row 2090 serves as the template: both year loops stop before it, so t stays unchanged while
    // they copy from it.
    TSats& t = s.Grundlag[1].Satser[2090];
    t.Kontorente = 0.045f;
    t.Overrente = 0.05f;
    t.reserved_8 = 0.045f;
    for (int sex = 1; sex <= 2; ++sex) {
        t.DodAar[sex] = 1.0f;
        t.DodAlder[sex] = 1.0f;
        t.InvAar[sex] = 1.0f;
        t.InvAlder[sex] = 1.0f;
    }
    t.PrmFradrag = 0.06;
    t.IndsFradrag = 0.06f;
    t.StkPrm = 350.0f;
    t.StkInds = 1000.0f;
    t.RateOmk = 7.0f;
    t.MdlOmk = 0.0f;
    for (int i = 1; i <= 3; ++i) t.Knaek[i] = TKnaekTrin{0.0f, 0.0f};
    t.PristalInflation = 0.02f;
    t.PristalPremie = 0.02f;
    t.PristalDod = 0.02f;
    t.PristalInv = 0.02f;
    t.PensionsPctAar = 0.1f;
    t.PensionsPctAlder = 0.1f;
    t.Kapitalmaximum = 32000.0f;
    t.reserved_124 = 0.4f;
    t.FellesDod = 1.0f;
    t.FellesInv = 0.95f;
    t.PrmFritagInv = 1.0f;
    t.AMB = 0.08f;
    for (int i = 1; i <= 3; ++i) {
        t.ResOmkPct[i] = 0.0f;
        t.ResOmkGraense[i] = 0.0f;
    }

    struct Historik {
        float AMB, Kapitalmaximum, StkPrm, RateOmk;
    };
    static constexpr Historik kHistorik[11] = {
        {0.0f, 28400, 281, 8},  {0.0f, 29000, 295, 9},  {0.04f, 30000, 316, 10}, {0.05f, 30900, 320, 10},
        {0.06f, 31200, 326, 10}, {0.07f, 32000, 342, 10}, {0.08f, 32200, 340, 10}, {0.08f, 33100, 348, 10},
        {0.08f, 34000, 354, 10}, {0.08f, 35200, 361, 10}, {0.08f, 36500, 368, 10},
    };
    auto& rows = s.Grundlag[1].Satser;
    for (int aar = 1991; aar <= 2001; ++aar) {
        TSats& r = rows[aar];
        r = t;
        // Entry 0 is 1991, so 1993 reads entry 2: AMB 0.04 and StkPrm 316. Fields not in the
        // table, such as StkInds, keep the template value.
        const Historik& h = kHistorik[aar - 1991];
        r.AMB = h.AMB;
        r.Kapitalmaximum = h.Kapitalmaximum;
        r.StkPrm = h.StkPrm;
        r.RateOmk = h.RateOmk;
    }

    // Amounts grow from the year before by the year's inflation.
    for (int aar = 2002; aar <= 2089; ++aar) {
        TSats& r = rows[aar];
        // Years must run upwards, since each row grows from the finished one before it.
        // Kapitalmaximum for 2002 is 36500 * 1.02, about 37230, and 2003 builds on that.
        const TSats& f = rows[aar - 1];
        r = t;
        const float g = 1.0f + r.PristalInflation;
        // Each result is rounded to float before the next year uses it, so a change in precision
        // here carries through all later years.
        const auto grow = [g](float v) { return static_cast<float>(static_cast<long double>(v) * g); };
        r.Kapitalmaximum = grow(f.Kapitalmaximum);
        r.StkPrm = grow(f.StkPrm);
        r.StkInds = grow(f.StkInds);
        r.RateOmk = grow(f.RateOmk);
        r.MdlOmk = grow(f.MdlOmk);
        for (int i = 1; i <= 3; ++i) r.Knaek[i].Graense = grow(f.Knaek[i].Graense);
        for (int i = 1; i <= 5; ++i) r.ResOmkGraense[i] = grow(f.ResOmkGraense[i]);
    }

    // Runs last so that the other bases receive the finished rows; the template row itself is not
    // copied.
    for (int b = 2; b <= 8; ++b)
        for (int aar = 1991; aar <= 2089; ++aar) s.Grundlag[b].Satser[aar] = rows[aar];
}
