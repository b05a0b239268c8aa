/*
 * Builds the figures behind a graph of the case, with a heading row and one row for each year, and
 * sends them to a spreadsheet. BygGrafikBlok reads a finished forecast and sums the rows of the
 * case year by year, and SendGrafik writes the block with a title from GrafikTitel.
 * SetGrafikForudsetning puts the graph's own assumptions into a case, and GrafikSomSagen tells
 * whether a case already has them.
 */
#include "exchange/Grafik.h"

#include <algorithm>
#include <cmath>

#include "exchange/Eksport.h"
#include "format/Format.h"

void SetGrafikForudsetning(TKunde& k) {
    k.FellesAar = 2100;
    k.GenberegnAar = 0;
    k.IkkePensordning = 0;
    k.BonusAnv = 2;
}

bool GrafikSomSagen(const TKunde& k, bool foersteAar) {
    // GenberegnAar is set above but not compared here.
    return !foersteAar && k.FellesAar == 2100 && k.IkkePensordning == 0 && k.BonusAnv == 2;
}

// Rounds to a whole number, with an exact half going towards zero: 2.5 becomes 2.99 and gives 2,
// while 2.6 becomes 3.09 and gives 3.
double GrafikHeltal(long double v) { return static_cast<double>(std::trunc(v + 0.49L)); }

TRegnearkBlok BygGrafikBlok(int kind, bool deflater, const TPrognose& p, const TKunde& k) {
    TRegnearkBlok blok(GrafikRaekker, GrafikKolonner);
    const bool saldo = kind == GrafikSaldo;
    const char* const overskrift[] = {"Alder", saldo ? "Reserve" : "Gennemsnit", saldo ? "Konto" : "1-orden",
                                      saldo ? "Dødsrisiko" : "2-orden"};
    for (int c = 0; c < 4; ++c) blok.Set(0, c, TRegnearkCelle::AfTekst(overskrift[c]));
    // Days since 1 January in a year of twelve 30-day months. A start on 1 July gives 210 + 1 - 31
    // = 180, and the cell below gets 1 - 180 / 360 = 0.5, the share of the year that is left.
    const long double dag = 30.0L * k.Begynd.month + k.Begynd.day - 31;
    blok.Set(0, 4, TRegnearkCelle::AfTal(static_cast<double>(1.0L - dag / 360.0L)));

    const int antalAar = p.AntalAar;  // a copy: the packed field may sit unaligned
    // Row 0 holds the headings, so the block has room for one year less than its rows.
    const int n = std::min({std::max(antalAar, 0), GrafikRaekker - 1, 65});
    const int daekninger = RowCount(k);
    for (int i = 1; i <= n; ++i) {
        const TPrognoseAar& a = p.Aar[i];
        blok.Set(i, 0, TRegnearkCelle::AfTekst(std::to_string(a.AlderAar) + "-" + std::to_string(a.AlderMaaneder)));
        long double s[3] = {0, 0, 0};
        for (int c = 1; c <= daekninger; ++c) {
            const TYdelseAar& d = a.Ydelse[c];
            if (saldo) {
                s[0] += d.Res;
                s[1] += d.Konto;
                // The reserve is added to the risk sum, so this column is never just the risk sum
                // unless the reserve is zero.
                s[2] += static_cast<long double>(d.RisikoSumDod) + d.Res;
            } else {
                s[0] += d.Indbetalt;
                s[1] += static_cast<long double>(d.DodRisiko1) + d.InvRisiko1;
                s[2] += static_cast<long double>(d.InvPrm) + d.PrmFritagBetaling + d.DodPrm;
            }
        }
        const long double f = deflater ? static_cast<long double>(a.Total.Kobekraft()) : 1.0L;
        for (int j = 0; j < 3; ++j) blok.Set(i, j + 1, TRegnearkCelle::AfTal(GrafikHeltal(s[j] * f)));
    }
    return blok;
}

std::string GrafikTitel(int kind, bool deflater) {
    std::string titel = kind == GrafikSaldo ? "Fremvisning af saldo og reserve" : "Fremvisning af risiko præmier";
    if (deflater) titel += "(deflateret)";
    return titel;
}

void SendGrafik(const TRegnearkBlok& blok, const std::string& titel, const std::string& programMappe) {
    RegnearkSession& regneark = AktivtRegneark();
    const TSkabelonValg skabelon = FindSkabelon(regneark, programMappe);
    // Fundet is not asked here: with no template found the call goes on with the proposed path,
    // and the message below names that file as a possible cause.
    if (!skabelon.Fejl.empty()) {
        ShowFejl(skabelon.Fejl, mtInformation);
        return;
    }
    const bool ok = regneark.Forbind() && regneark.GoerSynlig() && regneark.NyMappe(skabelon.Sti) &&
                    regneark.VaelgArk("graf") && regneark.SetTitel(titel) &&
                    regneark.SkrivBlok("data", "a1", "e61", blok) && regneark.Slip();
    if (!ok) {
        ShowFejl("Fejl i kald til Excel\nMuligvis findes filen " + skabelon.Sti + " ikke", mtInformation);
        return;
    }
    if (const std::string besked = regneark.Besked(); !besked.empty()) ShowFejl(besked, mtInformation);
}
