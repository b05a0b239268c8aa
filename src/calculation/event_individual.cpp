// Individualisation of collective spouse's and children's covers: a new row for
// each named person, priced for that row alone, and the collective row ends.
// The new rows and the count go into the case's own records too, so that the
// results show them.
#include "calculation/events.h"

namespace {
using LD = long double;
// Ages here are whole twelfths of a year: counted in twelfths they round
// exactly, halves to the even year.
int RundTolvtedele(long long t) {
    // C++ division cuts toward zero, so a negative remainder is moved up into 0..11: -5 gives q =
    // -1 and r = 7, which then rounds up to 0.
    long long q = t / 12, r = t % 12;
    if (r < 0) {
        r += 12;
        q -= 1;
    }
    // A remainder of 6 is an exact half: 18 twelfths (1.5) go up to 2, while 30 (2.5) stay at 2.
    if (r > 6 || (r == 6 && q % 2 != 0)) q += 1;
    return static_cast<int>(q);
}
}  // namespace

void THendelseTrin::ApplyHendelseIndividualiserEP(int i) {
    TKunde& K = B.Kunde;
    // Counted before rows are added, so the loop below does not treat its own new rows as
    // collective ones.
    const int n0 = Antal();
    bool nogen = false;
    for (int c = 1; c <= n0; ++c)
        if (B.Ydelser[c].Koncnr >= 701 && B.Ydelser[c].Koncnr <= 839) nogen = true;
    // Without a row in 701..839 the method leaves before it touches the spouse's data in the case.
    if (!nogen) return;

    const THendelse& h = Hendelse(i);
    UnpackDato(h.EgtefelleFodt, K.Fodt2);
    // With no birth year the spouse gets the insured's own birth date, which makes the age
    // difference 0.
    if (K.Fodt2.year == 0) K.Fodt2 = K.Fodt1;
    // A birth year after the policy's start is taken to be a century too late: start 1995 and year
    // 2048 give 1948.
    if (K.Fodt2.year > K.Begynd.year) K.Fodt2.year -= 100;
    for (int k = 1; k <= AntalGrl(); ++k)
        B.Kommutation[k].AlderForskel = static_cast<std::int32_t>(static_cast<long long>(K.Fodt2.year) - K.Fodt1.year);
    K.Lbr2 = K.Lbr1 == 1 ? 2 : 1;
    // Read from the event itself, since K.Fodt2 has been filled in by now even when no spouse was
    // given.
    const bool gift = h.EgtefelleFodt.year > 0;
    const int a = F.Alder();
    const int m = F.AlderMdr();

    for (int c = 1; c <= n0; ++c) {
        TYdelse& yc = B.Ydelser[c];
        const int gammel = yc.Koncnr;
        if (!ErEPDaekning(gammel)) continue;
        // Without a spouse only numbers below 726 get a new row; the other collective rows simply
        // end.
        if (gift || gammel < 726) {
            int nyt = IndividualiserEPKoncnr(gammel, gift, a, yc.Sudl);
            if (nyt != 0) {
                const int n = NyRaekke();
                if (CopyGrundform(c, n, 0, 1.0)) {
                    TYdelse& yn = B.Ydelser[n];
                    // The insured's age when the spouse reaches Evt. With Evt 65, spouse born in
                    // month 4 of 1950, date month 1 of 2000 and insured 52 years 6 months: 12 * 67
                    // + 5 - 1 + 6 = 814 twelfths, rounded to 68.
                    yn.Sudl = RundTolvtedele(12LL * (static_cast<long long>(yn.Evt) + K.Fodt2.year - F.Dato.year + a) +
                                             (K.Fodt2.month + 1LL) - F.Dato.month + m);
                    // Must follow the line above, which still needs the copied Evt.
                    if (gammel == 821 || gammel == 816) yn.Evt = 10;
                    if (gammel < 735) yn.Sudl = yc.Sudl;
                    // 617 is only an intermediate number: the row becomes 615 and ends Evt years
                    // from now, so Evt 10 at age 50 gives 60. This replaces any Sudl set above.
                    if (nyt == 617) {
                        yn.Sudl = static_cast<int>(static_cast<long long>(yn.Evt) + a);
                        nyt = 615;
                    }
                    yn.Koncnr = nyt;
                    // With a single basis the whole benefit lies on it; with several, the split
                    // from the copy stands.
                    if (AntalGrl() == 1) yn.SumGrl[1] = yn.Sum;
                    BeregnEnRaekke(n);
                    CalcGrundformReserve(n);
                    CheckRegnefejl();
                    B.YdelserRef[n] = yn;
                    TArbRaekke& w = F.W(n);
                    LD v = 0.0L;
                    for (int k = 1; k <= AntalGrl(); ++k) v += static_cast<LD>(w.Grl(ya::SumGrl, k)) * F.V(n, Vaerdi, k);
                    w[ya::Res] = F4(v);
                    if (nyt > 600) w[ya::Udbetalt] = F4(static_cast<LD>(w[ya::Sum]) / 12.0L);
                    w[ya::HendelseTilgang] = F4(v + w[ya::Delbonus]);
                }
            }
            CheckRegnefejl();
            B.KundeRef.AntalYdelser = K.AntalYdelser;
        }
        // Ended only after the copy has been taken from it, and also when no new row came of it.
        StopGrundform(c);
        F.W(c)[ya::HendelseTilgang] = F.W(c)[ya::Omfordeling];
    }
}

void THendelseTrin::ApplyHendelseIndividualiserBR(int i) {
    TKunde& K = B.Kunde;
    const THendelse& h = Hendelse(i);
    const THendelser& liste = B.HendelserRef;
    int b = 0;
    for (int j = 1; j <= 3; ++j)
        if (h.BarnFodt[j].year > 0) ++b;
    // Numbers outside the event list give -1, so looking one or two events ahead is harmless at
    // the end of the list.
    auto type = [&](int nr) { return nr >= 1 && nr <= EventCount(liste) ? liste.Hendelse[nr].Type : -1; };
    // True when the next event is type 5, or when a single type 10 stands between; this chooses
    // 165 over 365 below.
    const bool dodFoelger = type(i + 1) == 5 || (type(i + 1) == 10 && type(i + 2) == 5);
    const int a = F.Alder();
    const int m = F.AlderMdr();
    const int n0 = Antal();

    for (int c = 1; c <= n0; ++c) {
        const int gammel = B.Ydelser[c].Koncnr;
        if (!ErBoerneDaekning(gammel)) continue;
        // An 850 row under an event with Kode 0 gets no new rows and just ends.
        const bool individuel = b > 0 && !(gammel == 850 && h.Kode == 0);
        if (individuel) {
            for (int j = 1; j <= 3; ++j) {
                const TPakketDato& fodt = h.BarnFodt[j];
                if (fodt.month == 0) continue;
                // r in twelfths: the child's time left below the row's age limit
                const long long r = (fodt.month + 1LL) + 12LL * (static_cast<long long>(fodt.year) + B.Ydelser[c].Evt) -
                                    12LL * F.Dato.year - F.Dato.month;
                // Born in month 6 of 2010 with Evt 18, at month 3 of 2020: 7 + 12 * 2028 - 12 *
                // 2020 - 3 = 100 twelfths left. A child at or past the limit gets no row.
                if (r <= 0) continue;
                const int n = NyRaekke();
                if (!CopyGrundform(c, n, 0, 1.0)) continue;
                TYdelse& yn = B.Ydelser[n];
                TArbRaekke& w = F.W(n);
                // The insured's age when the child reaches the limit: 45 years 2 months plus 100
                // twelfths is 642, exactly 53.5, rounded to 54.
                yn.Sudl = RundTolvtedele(12LL * a + m + r);
                yn.Grundlag = B.Ydelser[c].Grundlag;
                if (gammel == 840 || gammel == 850) {
                    yn.Koncnr = 240;
                } else {
                    // Here Evt becomes the years left, 54 - 45 = 9 in that example, whereas a 240
                    // row keeps the copied value.
                    yn.Evt = static_cast<std::int32_t>(static_cast<long long>(yn.Sudl) - a);
                    yn.Koncnr = dodFoelger ? 165 : 365;
                    w[ya::Udbetalt] = F4(static_cast<LD>(w[ya::Sum]) / 12.0L);
                }
                if (AntalGrl() == 1) yn.SumGrl[1] = yn.Sum;
                BeregnEnRaekke(n);
                CalcGrundformReserve(n);
                CheckRegnefejl();
                B.YdelserRef[n] = yn;
                LD v = 0.0L;
                // The reserve is built up basis by basis, each benefit times its own unit value,
                // after the row has been priced.
                for (int k = 1; k <= AntalGrl(); ++k) v += static_cast<LD>(w.Grl(ya::SumGrl, k)) * F.V(n, Vaerdi, k);
                w[ya::Res] = F4(v);
                w[ya::HendelseTilgang] = F4(v + w[ya::Delbonus]);
            }
            CheckRegnefejl();
            B.KundeRef.AntalYdelser = K.AntalYdelser;
        }
        StopGrundform(c);
        F.W(c)[ya::HendelseTilgang] = F.W(c)[ya::Omfordeling];
    }
}
