// Ages and dates on the 30/360 calendar, the age checks and the guarantee cost.
#include "calculation/ages.h"

#include <algorithm>
#include <limits>
#include <string>

#include "calculation/validation.h"
#include "format/Format.h"

namespace {

// Dates and ages come from outside: the arithmetic runs in 64 bits and is
// clamped when stored.
std::int32_t I32(std::int64_t v) {
    // An out-of-range result stops at the nearest 32-bit limit instead of wrapping to the other
    // sign.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}
// The same for byte fields: -3 is stored as 0 and 300 as 255.
std::uint8_t U8(std::int64_t v) { return static_cast<std::uint8_t>(std::clamp<std::int64_t>(v, 0, 255)); }

// Months counted in one running number, so that comparisons cross year ends: May 2024 gives 24293.
// The day is ignored.
std::int64_t Maanedsnr(const TDato& d) { return 12LL * d.year + d.month; }

// Days from the calculation date to the expiry, 30/360.
std::int64_t Dage360(std::int64_t fraD, std::int64_t fraM, std::int64_t fraA, std::int64_t tilD,
                     std::int64_t tilM, std::int64_t tilA) {
    // Every month counts 30 days, so 15.3.2020 to 1.5.2020 is -14 + 60 = 46 days. The result is
    // negative when the second date is the earlier one.
    return (tilD - fraD) + 30 * (tilM - fraM) + 360 * (tilA - fraA);
}

}  // namespace

int FindGrundlagForDato(const TDato& dato, const TBeregning& b) {
    const std::int64_t m = Maanedsnr(dato);
    const std::int64_t g1 = Maanedsnr(b.SelskabRef.Grundlag[1].Grunddag);
    const std::int64_t g2 = Maanedsnr(b.SelskabRef.Grundlag[2].Grunddag);
    // Basis 1 applies once the months of both Grunddag dates are reached; the month itself counts
    // as reached. A later date in Grundlag[1] moves the answer to 2, and one in Grundlag[2] moves
    // it to 3, so the second test must come last to win.
    int r = 1;
    if (g1 > m) r = 2;
    if (g2 > m) r = 3;
    // Regulering 10 does not use basis 1; an answer of 2 or 3 stands.
    if (b.Kunde.Regulering == 10 && r == 1) r = 2;
    return r;
}

void CalcAlderDato(TAlderDato& a, const TBeregning& b) {
    const TDato fodt = a.Fodt, beg = a.Beregning, udl = a.Udlob;
    a.AlderDage = a.AlderMaaneder = a.AlderAar = 0;
    a.UdlobDato = TDato{};
    a.Slutalder = 0;

    std::int64_t ud, um, ua, slut;
    // A day of zero or less marks a date whose year field holds an age. With ages 40 and 65 and a
    // calculation in 2024, the expiry year is 2024 + 65 - 40 = 2049. Months and days of age stay
    // zero.
    if (fodt.day <= 0 && udl.day <= 0) {
        // age and end age given as numbers
        a.AlderAar = fodt.year;
        a.Slutalder = udl.year;
        a.UdlobDato = TDato{beg.day, beg.month,
                            I32(static_cast<std::int64_t>(beg.year) + udl.year - fodt.year)};
        return;
    }
    if (udl.day <= 0) {
        // birth date and end age given: the expiry is the first of the month after the birthday
        std::int64_t fa = fodt.year;
        // A birth year after the calculation year is taken as one century earlier.
        if (beg.year < fa) fa -= 100;
        slut = udl.year;
        // Someone born on the first of a month normally expires in the birth month itself; for
        // SelskabKode 20 the expiry moves to the next month then too.
        const int grense = b.Kunde.SelskabKode == 20 ? 0 : 1;
        ud = 1;
        um = static_cast<std::int64_t>(fodt.month) + (fodt.day > grense ? 1 : 0);
        // A birth year below 99 is read as two digits: 60 with end age 65 gives 1900 + 125 = 2025.
        ua = fa + slut + (fa < 99 ? 1900 : 0);
        // A December birthday rolls into January: born 15.12.1960 with end age 65 expires on
        // 1.1.2026.
        if (um == 13) {
            um = 1;
            ++ua;
        }
    } else {
        // expiry date given
        ud = udl.day;
        um = udl.month;
        ua = udl.year;
        std::int64_t fd = fodt.day, fm = fodt.month, fa = fodt.year;
        // Only an age is given, so a birthday is rebuilt on the day before the expiry day, which
        // makes the end age a completed one. If the expiry day falls later in the year than the
        // calculation day, that birthday is still ahead and the birth year moves one back. Age 40
        // on 1.3.2024 with expiry 1.7.2049 gives birth year 1983 and end age 66.
        if (fodt.day <= 0) {
            fd = ud - 1;
            fm = um;
            fa = static_cast<std::int64_t>(beg.year) - fodt.year;
            if (30 * um + ud > 30LL * beg.month + beg.day) --fa;
        }
        slut = ua - fa;
        // The end age counts completed years, so an expiry before the birthday in its year takes
        // one off.
        if (30 * um + ud < 30 * fm + fd) --slut;
    }
    // The present age is the end age less the time to expiry, so age and remaining term add up to
    // the end age. End age 65, from 1.1.2024 to 1.7.2049: 23400 - 9180 = 14220 days, which is 39
    // years, 6 months and 0 days. A negative total gives negative parts, since division truncates
    // toward zero; CalcAlder handles negative months.
    const std::int64_t n = Dage360(beg.day, beg.month, beg.year, ud, um, ua);
    const std::int64_t d = 360 * slut - n;
    a.AlderAar = I32(d / 360);
    a.AlderMaaneder = I32((d % 360) / 30);
    a.AlderDage = I32((d % 360) % 30);
    a.UdlobDato = TDato{I32(ud), I32(um), I32(ua)};
    a.Slutalder = I32(slut);
}

void CalcAlder(TBeregning& b) {
    TKunde& k = b.Kunde;
    TAlderDato& a = b.AlderDato;

    // Changes the calculation's own copy of the customer, not the caller's record.
    if (k.Fodt1.year > k.Begynd.year) k.Fodt1.year = I32(static_cast<std::int64_t>(k.Fodt1.year) - 100);
    a.Fodt = k.Fodt1;
    a.Beregning = k.Begynd;
    a.Udlob = k.Udlob;
    CalcAlderDato(a, b);

    std::int64_t slut = a.Slutalder, aar = a.AlderAar, mdr = a.AlderMaaneder;
    // Both ages are raised together, so the term between them is unchanged.
    if (slut < 0) {
        slut += 100;
        aar += 100;
    }
    // Borrows a year for negative months: 0 years and -1 month become 99 years and 11 months.
    if (mdr < 0) {
        mdr += 12;
        aar -= 1;
        if (aar < 0) aar += 100;
    }
    // A start age below 6 with cover 210 in the first row is counted from 100, so 3 becomes 103.
    if (aar < 6 && b.Ydelser[1].Koncnr == 210) aar += 100;

    // The expiry must be stored as a date before the second life is derived, because that call
    // reads it: both lives are then measured at the same expiry.
    k.Udlob = a.UdlobDato;
    TKommutation& k1 = b.Kommutation[1];
    k1.AlderDage = a.AlderDage;
    k1.AlderMaaneder = I32(mdr);
    k1.Alder = I32(aar);
    k1.Slutalder = U8(slut);

    if (k.Fodt2.year > k.Begynd.year) k.Fodt2.year = I32(static_cast<std::int64_t>(k.Fodt2.year) - 100);
    a.Fodt = k.Fodt2;
    a.Beregning = k.Begynd;
    a.Udlob = k.Udlob;
    CalcAlderDato(a, b);
    // End age of the first life less that of the second at the common expiry: 65 and 62 give 3,
    // positive when the second life is younger. AlderDato keeps the second life's figures
    // afterwards.
    k1.AlderForskel = I32(static_cast<std::int64_t>(k1.Slutalder) - a.Slutalder);

    // Four payments a year give 3 months between them. A PrmRate of zero throws in DivInt; one
    // above 12 gives 0 here and throws in ModInt on the next step.
    k1.MdrMellemRater = U8(DivInt(12, k.PrmRate));
    // Keeps the due month within one payment interval: 7 with quarterly payments becomes 1.
    k.Forfald = I32(ModInt(k.Forfald, k1.MdrMellemRater));

    for (int i = 2; i <= BasisCount(k); ++i) {
        TKommutation& ki = b.Kommutation[i];
        ki.AlderDage = k1.AlderDage;
        ki.AlderMaaneder = k1.AlderMaaneder;
        ki.Alder = k1.Alder;
        ki.Slutalder = k1.Slutalder;
        ki.AlderForskel = k1.AlderForskel;
        ki.MdrMellemRater = k1.MdrMellemRater;
    }
}

void CheckAlderInput(TBeregning& b) {
    TKunde& k = b.Kunde;
    TKommutation& k1 = b.Kommutation[1];
    TFejlLinjer f(b.PrognoseRef);
    const int n = RowCount(k);
    const int ng = BasisCount(k);
    // The ages are read afresh at each use, because the first loop below can raise them and the
    // later tests must see the raised values.
    auto A = [&] { return static_cast<std::int64_t>(k1.Alder); };
    auto M = [&] { return static_cast<std::int64_t>(k1.AlderMaaneder); };
    auto E = [&] { return static_cast<std::int64_t>(k1.Slutalder); };

    // January is kept as month 13 of the year before: 1.2024 becomes 13.2023, which has the same
    // running month number, 24289.
    if (k.FopDato.month == 1) {
        k.FopDato.month = 13;
        k.FopDato.year = I32(static_cast<std::int64_t>(k.FopDato.year) - 1);
    }

    for (int c = 1; c <= n; ++c) {
        TYdelse& y = b.Ydelser[c];
        // An end age of -1 on a row means the policy's own end age. It is filled in before the
        // shifts below, so that it moves with them.
        if (y.Sudl == -1) y.Sudl = I32(E());
        if (y.Pudl == -1) y.Pudl = I32(E());
        b.SkyggeYdelse[c] = y.Skygge == 1 ? 1 : 0;
        const int nr = y.Koncnr;
        if (ErEnAf(nr, {161, 162, 165, 175, 185, 186, 187})) {
            if (k.KapCheck < 2) {
                // Transferred reserves of 1 or more exempt the row, as does a row where both
                // premium and benefit are given.
                if (A() > 59 && k.OverfortRes < 1.0f && k.SelskabKode != 50 && (y.Prm == -1.0f || y.Sum == -1.0f)) {
                    f.Tilfoej("Start-alderen kan ikke være 60 år");
                    f.Tilfoej("når man nytegner rate-forsikringer");
                }
                // The guarantee years count on top of the end age: 70 + 15 passes, 71 + 15 does
                // not.
                if (static_cast<std::int64_t>(y.Sudl) + y.Evt > 85 && y.Skattekode == 2)
                    f.Tilfoej("Udløbsalder+garanti kan ikke være over 85 år");
            }
        } else if (nr == 195) {
            // A child's policy with 195 as its sole cover is moved 20 years up on all bases: ages
            // 10 and 18 become 30 and 38. The term is unchanged, and the lower age limit further
            // down sees the moved age.
            if (A() < 15 && k.AntalYdelser == 1) {
                y.Sudl = I32(static_cast<std::int64_t>(y.Sudl) + 20);
                y.Pudl = I32(static_cast<std::int64_t>(y.Pudl) + 20);
                for (int i = 1; i <= ng; ++i) {
                    TKommutation& ki = b.Kommutation[i];
                    ki.Slutalder = U8(static_cast<std::int64_t>(ki.Slutalder) + 20);
                    ki.Alder = I32(static_cast<std::int64_t>(ki.Alder) + 20);
                }
            }
        } else if (nr == 210) {
            // Puts the end age on the same raised scale as the start age that CalcAlder lifted for
            // cover 210.
            if (E() < 7 && k.AntalYdelser == 1) k1.Slutalder = U8(E() + 100);
        }
    }

    if (A() < 13 && b.Ydelser[1].Koncnr != 210) {
        f.Tilfoej("Start-alderen er for lav,der kan ikke laves");
        f.Tilfoej("børne-forsikringer i dette system.");
    }
    if (A() > 107) f.Tilfoej("Kan ikke regne på aldre over 107");
    if (E() > 67 && k.PrmFritag >= 1 && k.SelskabKode != 50) {
        f.Tilfoej("Pensionsalderen kan ikke være over 67 når");
        f.Tilfoej("der er ret til præmiefritagelse ved 2/3.");
    }
    if (E() > 107) f.Tilfoej("Pensionsalderen kan maximalt være 107 år.");
    const bool kun210 = k.AntalYdelser == 1 && b.Ydelser[1].Koncnr == 210;
    // Reaching the end age exactly is allowed, but not with whole months beyond it. Days are not
    // looked at.
    if ((A() > E() || (A() == E() && M() > 0)) && !kun210) f.Tilfoej("Alder kan ikke være større END udløbsalder.");
    if (k.Udlob.year > 2080) f.Tilfoej("Udløbs dato kan maximalt være år 2080.");

    for (int i = 1; i <= 8; ++i)
        b.SkyggeGrundlag[i] = (i <= ng && b.SelskabRef.Grundlag[i].Skygge == 2) ? 1 : 0;

    for (int c = 1; c <= n; ++c) {
        TYdelse& y = b.Ydelser[c];
        const int nr = y.Koncnr;
        // These covers skip the row tests on end age and premium expiry.
        if (ErEnAf(nr, {110, 210, 218, 219, 610, 810, 814, 816, 850})) continue;
        const std::string tekst = std::to_string(nr);
        if (y.Sudl > A()) {
            // The premium period is already over. When it ends at just this age, the listed covers
            // go on with a premium of zero; otherwise it is an error.
            if (A() >= y.Pudl) {
                if (A() == y.Pudl && ErEnAf(nr, {115, 125, 135, 161, 162, 165, 175, 185, 211, 215, 240, 415}))
                    y.Prm = 0.0f;
                else
                    f.Tilfoej("Start-alderen er højere END præmie-udløb.");
            }
        } else if (y.Sudl == A() && M() == 0) {
            // The row ends at the present age, so nothing is left to run. It is emptied, turned
            // into another cover, left alone or refused, depending on its number.
            if (ErEnAf(nr, {115, 116, 161, 162, 165, 195, 240, 414, 415, 802})) {
                y.Sum = 0.0f;
            } else if (ErEnAf(nr, {123, 125, 126, 135})) {
                y.Koncnr = 130;
            } else if (nr == 175 || nr == 185) {
                y.Koncnr = 195;
                // The end moves out by the guarantee period: 65 with Evt 10 becomes 75.
                y.Sudl = I32(static_cast<std::int64_t>(y.Sudl) + y.Evt);
            } else if (nr == 211) {
                y.Koncnr = 210;
            } else if (ErEnAf(nr, {212, 801, 818, 819, 945, 946, 949})) {
            } else if (y.UdlobManed == 0) {
                f.Tilfoej("Kan ikke regne på selve udløbsdagen på " + tekst);
            }
        } else {
            if (nr == 240 || nr == 415)
                y.Sum = 0.0f;
            else if (nr != 110 && nr != 610)
                f.Tilfoej("Start-alderen er højere END pensions-alderen.");
        }
    }

    f.Gem();
}

void CheckGarantiPris(TBeregning& b) {
    const TKunde& k = b.Kunde;
    // The cost check runs for KapCheck 0, 1 and 2 only.
    if (k.KapCheck < 0 || k.KapCheck > 2) return;
    const TPrognose& p = b.PrognoseRef;
    TFejlLinjer f(b.PrognoseRef);
    const int n = RowCount(k);
    const TPrognoseAar& aar1 = p.Aar[1];
    for (int c = 1; c <= n; ++c) {
        if (b.Ydelser[c].Koncnr != 265) continue;
        long double g = aar1.Ydelse[c].Prm;
        long double P = p.PremieIalt;
        // With a deposit, the payments of the first year are compared instead of premiums. If
        // there is no running premium, the base is the deposit itself; otherwise it is what was
        // paid on all rows together.
        if (k.Indskud > 0.0f) {
            g = aar1.Ydelse[c].Indbetalt;
            if (p.PremieIalt == 0.0f) {
                P = k.Indskud;
            } else {
                P = 0.0L;
                for (int i = 1; i <= n; ++i) P += aar1.Ydelse[i].Indbetalt;
            }
        }
        // Exactly 10 percent passes: 1200 of 12000 is accepted, while 1300 is reported as 10.83%.
        // With a zero base the percentage line is left out, as it would divide by zero.
        if (g > P / 10.0L) {
            f.Tilfoej("Garanti koster mere end 10%");
            if (P > 0.0L) f.Tilfoej("Den koster ialt" + FormatFixed(static_cast<double>(100.0L * g / P), 8, 2) + "%");
        }
    }
    f.Gem();
}
