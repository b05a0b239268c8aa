// Expiry of premiums and benefits at a birthday: premiums stop at the premium
// end age; at the benefit end age each cover is paid out, ended, turned into
// its payout form or freed of premiums by its concession number.
#include <algorithm>
#include <initializer_list>

#include "calculation/Forlob.h"
#include "calculation/validation.h"

namespace {
using LD = long double;

// ApplyUdlob picks one of these for a cover at its benefit end. Omregnes keeps the row running
// under another concession number, while Beholdes leaves even its premium alone.
enum class TUdlob { Udbetales, Ophoerer, Omregnes, Beholdes, PraemieFri };

// A number found in none of the lists falls through to PraemieFri: its premium stops, but its
// account and benefit run on. A new concession number that must pay out therefore has to be
// entered in a list here.
TUdlob UdlobFor(int kn) {
    if (ErEnAf(kn, {110, 115, 116, 117, 123, 125, 126, 130, 135, 136, 137, 161, 162, 165, 225, 235, 240, 250, 265,
                    315, 365, 414, 415, 417, 418, 419, 429, 510, 515, 525, 530, 535, 615, 620, 630, 635, 655, 715, 717,
                    725, 802, 819}))
        return TUdlob::Udbetales;
    if (ErEnAf(kn, {195, 210, 215, 218})) return TUdlob::Ophoerer;
    if (ErEnAf(kn, {175, 185, 186, 211, 212, 216})) return TUdlob::Omregnes;
    if (kn == 814 || kn == 816) return TUdlob::Beholdes;
    return TUdlob::PraemieFri;
}

// Covers whose year record shows the paid-out capital as the benefit.
bool VisKapital(int kn) { return ErEnAf(kn, {123, 125, 130, 135, 136, 137}); }
}  // namespace

// Called from the month step when the age has no odd months, after AdvanceFaktorer and before the
// year number changes. W(c) carries the running projection and B.Ydelser the cover's definition,
// so a payout is written in both, and in the last year record when there is one.
void TForlob::ApplyUdlob(int, int, int a) {
    TKunde& K = B.Kunde;
    TPrognose& P = Prog();
    const int n = Antal();
    const int nG = AntalGrl();
    const bool harAar = P.AntalAar >= 1 && P.AntalAar <= 65;
    bool regulerVedPrmSlut = false;

    for (int c = 1; c <= n; ++c) {
        TYdelse& y = B.Ydelser[c];
        TArbRaekke& w = W(c);

        // 1: premium end
        if (y.Pudl <= a) {
            for (int k = 1; k <= 8; ++k) {
                w.Grl(ya::PrmGrl, k) = 0.0f;
                y.PrmGrl[k] = 0.0f;
            }
            w[ya::Prm] = w[ya::StkOmk] = w[ya::Indbetalt] = 0.0f;
            y.Prm = 0.0f;
            // The enclosing test holds on later birthdays too, but the regulation asks for the
            // exact age: with Pudl 60 it is requested at 60 and not at 61.
            if (K.Regulering > 2 && y.Pudl == a) regulerVedPrmSlut = true;
        }

        // 2: benefit end
        const int kn = y.Koncnr;
        // Sudl is matched exactly, so a cover ending at 65 is handled at 65 and not again at 66.
        // From Slutalder() + Ekstraaar on, the test passes whatever the Sudl.
        if (!(a == y.Sudl || a >= Slutalder() + Ekstraaar || ((kn == 419 || kn == 429) && a == y.Evt))) continue;
        if (GarantiMedEgenUdlob(c)) continue;

        // 3
        switch (UdlobFor(kn)) {
            case TUdlob::Udbetales: {
                float udb = w[ya::UltimoKonto];
                if (harAar) {
                    TPrognoseAar& sidste = P.Aar[P.AntalAar];
                    TYdelseAar& L = sidste.Ydelse[c];
                    L[ya::Udbetalt] = w[ya::UltimoKonto];
                    L[ya::UltimoKonto] = 0.0f;
                    w[ya::RisikoSumDod] = 0.0f;
                    if (VisKapital(kn)) L[ya::Sum] = w[ya::UltimoKonto];
                    if (Skygge(c) && c > 1) {
                        // a shadow cover's payout belongs to the cover before it
                        const LD p = L.get(ya::Udbetalt);
                        TArbRaekke& w0 = W(c - 1);
                        // If the shadow pays 300 and the cover before it holds 1000, that cover is
                        // left with 700 and its record shows the 300 as paid.
                        w0[ya::UltimoKonto] = F4(w0[ya::UltimoKonto] - p);
                        w0[ya::Konto1Ultimo] = F4(w0[ya::Konto1Ultimo] - p);
                        TYdelseAar& L0 = sidste.Ydelse[c - 1];
                        L0[ya::Udbetalt] = F4(L0.get(ya::Udbetalt) + p);
                        L0[ya::UltimoKonto] = F4(L0.get(ya::UltimoKonto) - p);
                        L0[ya::Konto1Ultimo] = F4(L0.get(ya::Konto1Ultimo) - p);
                        for (int k = 1; k <= nG; ++k) FaktorVaerdi(c - 1, Vaerdi, k) -= 2.0;
                    }
                    udb = L.get(ya::Udbetalt);
                }
                w.Clear();
                w[ya::Udbetalt] = udb;
                // The clock has already moved on, so the finished month sits two below the month
                // number: going from May to June, Dato.month is 6 and May has index 4. After
                // December the month is still 13, which gives 11.
                TArbRaekke& mdr = Maaned(c, Dato.month - 2);
                mdr[ya::Udbetalt] = udb;
                mdr[ya::UltimoKonto] = F4(static_cast<LD>(mdr[ya::UltimoKonto]) - udb);
                y.Sum = y.Prm = 0.0f;
                for (int k = 1; k <= 8; ++k) y.SumGrl[k] = y.PrmGrl[k] = 0.0f;
                break;
            }
            case TUdlob::Ophoerer: {
                if (kn == 210 && K.Aktuel == 1) break;
                const float u = w[ya::UltimoKonto];
                w[ya::Udbetalt] = u;
                if (harAar) {
                    TYdelseAar& L = P.Aar[P.AntalAar].Ydelse[c];
                    L[ya::Udbetalt] = F4(static_cast<LD>(L.get(ya::Udbetalt)) + u);
                    L[ya::UltimoKonto] = 0.0f;
                }
                w.Clear();
                for (int k = 1; k <= 8; ++k) y.SumGrl[k] = y.PrmGrl[k] = 0.0f;
                // With its only row ended there is nothing left to project; 99 makes Run leave the
                // month loop before the next step.
                if (n == 1 && kn != 210) K.BeregnArt = 99;
                break;
            }
            case TUdlob::Omregnes: {
                if (kn == 211 || kn == 212) {
                    y.Koncnr = 210;
                } else if (kn == 216) {
                    y.Koncnr = 215;
                    y.Sudl = static_cast<int>(static_cast<long long>(y.Sudl) + y.Evt);
                } else {
                    // the guarantee years begin: death pays what living pays
                    y.Koncnr = 195;
                    // Sudl 65 with Evt 10 becomes 75, and at 75 the number 195 is found under
                    // Ophoerer.
                    y.Sudl = static_cast<int>(static_cast<long long>(y.Sudl) + y.Evt);
                    const int fa = std::clamp(a, 1, TFaktorTabel::Aldre);
                    for (int k = 1; k <= nG; ++k) {
                        // AdvanceFaktorer has already run this month, so the death value is
                        // replaced in the running factor, its monthly growth and the table entry
                        // of this age.
                        FaktorVaerdi(c, VaerdiDod, k) = FaktorVaerdi(c, Vaerdi, k);
                        FaktorTilvaekst(c, VaerdiDod, k) = FaktorTilvaekst(c, Vaerdi, k);
                        B.Faktor(c, fa, VaerdiDod, k) = B.Faktor(c, fa, Vaerdi, k);
                    }
                }
                w[ya::Prm] = 0.0f;
                for (int k = 1; k <= 8; ++k) w.Grl(ya::PrmGrl, k) = 0.0f;
                if (K.BonusAnv == 3) {
                    // the accumulated bonus writes the benefits up, once
                    K.BonusAnv = 1;
                    // BonusAnv was switched first so that a second converted row does not repeat
                    // the write-up. BonusTid is only lent the value 1 and gets its old value back.
                    const int tid = K.BonusTid;
                    K.BonusTid = 1;
                    CalcBonus();
                    K.BonusTid = tid;
                }
                break;
            }
            case TUdlob::Beholdes:
                break;
            case TUdlob::PraemieFri:
                w[ya::Prm] = 0.0f;
                for (int k = 1; k <= 8; ++k) w.Grl(ya::PrmGrl, k) = 0.0f;
                break;
        }
    }

    if (regulerVedPrmSlut) {
        // This waits for the end of the loop so that regulation meets the rows with their ended
        // premiums at zero. PristalPremie is zero only during the call.
        TSats& s1 = AarSats(1);
        const float gemt = s1.PristalPremie;
        s1.PristalPremie = 0.0f;
        ApplyRegulering(a, F4(static_cast<LD>(K.PrmRate) * RateAndel));
        AarSats(1).PristalPremie = gemt;
    }
}
