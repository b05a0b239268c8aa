/*
 * Fills a customer record with the starting values of a new policy, chosen by the number art.
 * Common defaults go in first and the rows of Ydelser are reset. The switch then either writes a
 * preset over the first rows or lets the user pick a file to load. The reset has to come before
 * the presets, or it would wipe them.
 */
#include "exchange/NyPolice.h"

#include <cstring>

#include "platform/Dialoger.h"

namespace {

struct TPresetRaekke {
    float Sum;  // -1: to be found
    int32_t Koncnr;
    char FL;
    int32_t Evt;
};

void SkrivRaekker(const KundeRecords& r, std::initializer_list<TPresetRaekke> raekker) {
    int i = 0;
    for (const TPresetRaekke& p : raekker) {
        // Rows count from 1, so i is incremented before use and ends as the number of rows
        // written. Art 11 fills rows 1 to 3 and sets AntalYdelser to 3.
        TYdelse& y = r.Ydelser[++i];
        y.Sum = p.Sum;
        y.Koncnr = p.Koncnr;
        y.FL = p.FL;
        y.Evt = p.Evt;
    }
    r.Kunde.AntalYdelser = i;
}

// Regulated by the default method, without the reserve guarantee.
void Reguleret(TKunde& k) {
    k.Regulering = 1;
    k.Ressikring = 0;
}

void HentRamme(const KundeRecords& r) {
    OpenDialog1.Title = "Hent ramme";
    OpenDialog1.Filter = "Ramme aftale(*.ram)|*.RAM";
    OpenDialog1.DefaultExt = "RAM";
    OpenDialog1.InitialDir.clear();  // the current working folder
    // Cancelling leaves the record with the defaults already set by CreateNyPolice.
    if (!AktiveDialoger().ExecuteOpen(OpenDialog1)) return;
    LoadKundeFil(OpenDialog1.FileName, KundeFilMode1, r);
}

}  // namespace

void CreateNyPolice(int art) { CreateNyPolice(art, GlobaleKundeRecords()); }

void CreateNyPolice(int art, const KundeRecords& r) {
    TKunde& k = r.Kunde;
    std::memset(static_cast<void*>(&r.Ydelser), 0, sizeof(TYdelser));
    k.Navn.set("Ny police");
    k.Adresse.clear();
    k.DTavle1 = 1;
    k.ITavle = 1;
    k.PrmFritag = 1;
    k.DTavle2 = 1;
    // The formatters show exactly -1 as blank, so these two start as not entered, while the
    // reserves below start as a real 0.
    k.Indskud = -1.0f;
    k.Lon = -1.0f;
    k.OverfortRes = 0.0f;
    k.FriholdtRes = 0.0f;
    k.Forfald = 1;
    k.RegManed = 1;
    k.KapCheck = 0;
    // Zeroing the memory is not enough, because an unused row needs -1 as its last value.
    for (int i = 1; i <= 15; ++i) SetYdelse(r.Ydelser[i], 0.0f, 0, -1);

    switch (art) {
        case 11:
            SkrivRaekker(r, {{100000, 115, ' ', -1}, {100000, 415, ' ', -1}, {-1, 125, ' ', -1}});
            break;
        case 12:
            SkrivRaekker(r, {{100000, 165, ' ', -1}, {100000, 415, ' ', -1}, {-1, 175, ' ', -1}});
            break;
        case 13:
            SkrivRaekker(r, {{100000, 211, 'F', -1}, {100000, 415, 'F', -1}});
            Reguleret(k);
            break;
        case 14:
            SkrivRaekker(r, {{100000, 211, 'F', -1}, {100000, 415, 'F', -1}, {50000, 810, 'F', -1}});
            Reguleret(k);
            break;
        case 15:
            SkrivRaekker(r, {{100000, 970, ' ', -1}, {100000, 980, ' ', -1}});
            Reguleret(k);
            break;
        case 16:
        case 17:
            SkrivRaekker(r, {{100000, 211, 'F', -1},
                             {100000, 415, 'F', -1},
                             {66666, 810, 'F', -1},
                             {25000, 945, 'F', 21},
                             {25000, 850, 'F', 21}});
            Reguleret(k);
            break;
        case NyPoliceRammeArt:
            HentRamme(r);
            break;
        default:
            break;
    }
}
