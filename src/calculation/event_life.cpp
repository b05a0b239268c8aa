// Death of the insured, permanent disability and death of the spouse: the
// premiums stop, the risk sum of the event comes into each row, and each row
// goes the way of its concession number.
#include <algorithm>
#include <string>

#include "calculation/events.h"

namespace {
using LD = long double;

// Premiums and risk flows of a row end with the life they depended on.
void NulPraemier(TArbRaekke& w, TYdelse& y, bool dod) {
    for (int i : {ya::Prm, ya::PrmOmk, ya::Indbetalt, ya::StkOmk, ya::InvPrm, ya::PrmFritagBetaling, ya::Rente})
        w[i] = 0.0f;
    // On disability the flag is false: the insured can still die, so the death premium and the
    // death risk sums stay in force.
    if (dod) w[ya::DodPrm] = 0.0f;
    // All eight bases are cleared, used or not, and in both the year's work row and the policy
    // row, so that no premium is left on either side.
    for (int k = 1; k <= 8; ++k) {
        w.Grl(ya::PrmGrl, k) = 0.0f;
        w.Grl(ya::RisikoSumInvGrl, k) = 0.0f;
        w.Grl(ya::InvPrmGrl, k) = 0.0f;
        if (dod) {
            w.Grl(ya::RisikoSumDodGrl, k) = 0.0f;
            w.Grl(ya::DodPrmGrl, k) = 0.0f;
        }
        y.PrmGrl[k] = 0.0f;
    }
    y.Prm = 0.0f;
}
}  // namespace

// Works in two passes. The first books the risk sum and ends the premiums on each row; the second
// lets the concession number decide what becomes of the row. The second relies on Omfordeling
// already holding the risk sum.
void THendelseTrin::ApplyHendelseDod() {
    TKunde& K = B.Kunde;
    const int a = F.Alder();
    K.Premie = 0.0f;
    F.ReserveIalt = 0.0f;
    // The death has happened: no reserve guarantee moves premium between the rows left.
    K.Ressikring = 0;

    for (int c = 1; c <= Antal(); ++c) {
        TArbRaekke& w = F.W(c);
        w[ya::Omfordeling] = F4(static_cast<LD>(w[ya::Omfordeling]) + w[ya::RisikoSumDod]);
        // A first figure that stands only for rows whose branch below does not call tilgang().
        // With Omfordeling 100, risk sum 900 and HendelseTilgang 50, Omfordeling becomes 1000 and
        // this 850; tilgang() would replace it with 950.
        w[ya::DodTilgang] = F4(static_cast<LD>(w[ya::RisikoSumDod]) - w[ya::HendelseTilgang]);
        NulPraemier(w, B.Ydelser[c], true);
    }
    F.AktAar.Total()[ya::GruppePrm] = 0.0f;

    for (int c = 1; c <= Antal(); ++c) {
        TArbRaekke& w = F.W(c);
        TYdelse& y = B.Ydelser[c];
        int kn = y.Koncnr;
        // A 236 row whose Sudl has been reached is treated as 235, with Sudl moved on by Evt: 60
        // and 10 give 70. Only the local kn changes; the row's own number is replaced, if at all,
        // in the branches below.
        if (kn == 236 && y.Sudl <= a) {
            kn = 235;
            y.Sudl = static_cast<int>(static_cast<long long>(y.Sudl) + y.Evt);
        } else if (kn == 116 && y.Sudl <= a) {
            kn = 115;
        }
        const TUdfald u = DodUdfald(kn);
        auto tilgang = [&] { w[ya::DodTilgang] = F4(static_cast<LD>(w[ya::Omfordeling]) - w[ya::HendelseTilgang]); };
        switch (u.Udfald) {
            case THendelseUdfald::Udbetales:
                y.Koncnr = 130;
                // Keeps the end from lying too close: at age 60 a Sudl of 61 becomes 62. From two
                // years ahead it is left as it is.
                if (static_cast<long long>(y.Sudl) - a < 2) y.Sudl += 1;
                // A row without reserve has nothing to pay out, so its sum is cleared in both
                // records.
                if (w[ya::Res] == 0.0f) {
                    w[ya::Sum] = 0.0f;
                    y.Sum = 0.0f;
                }
                tilgang();
                break;
            case THendelseUdfald::Garanti:
                // Applies to the whole policy, not just to this row.
                K.Regulering = 0;
                y.Koncnr = 195;
                ConvertToGarantiAnnuity(c, y.Evt & 0xFF);  // the guarantee years as a byte: a blank is 255
                // Taken after the conversion, so the monthly amount follows the sum the row holds
                // by then.
                w[ya::Udbetalt] = F4(static_cast<LD>(w[ya::Sum]) / 12.0L);
                tilgang();
                break;
            case THendelseUdfald::Efterlevende:
                K.Regulering = 0;
                y.Koncnr = u.NytKoncnr;
                // kn still holds the old number although y.Koncnr has just been replaced. The term
                // runs Evt years from now: age 55 and Evt 10 give 65.
                if (kn == 617) y.Sudl = static_cast<int>(a + static_cast<long long>(y.Evt));
                SwitchSurvivorFaktor(c);
                w[ya::Udbetalt] = F4(static_cast<LD>(w[ya::Sum]) / 12.0L);
                tilgang();
                break;
            case THendelseUdfald::Stoppes:
                StopGrundform(c);
                tilgang();
                break;
            case THendelseUdfald::Ukendt:
                // An unknown number is reported only when the row has a sum; an empty row passes
                // silently.
                if (w[ya::Sum] != 0.0f) {
                    std::string navn = Navn() + "   ";
                    // The limit of 43 includes the three spaces; the cut goes through Utf8Cut
                    // because names may hold letters of more than one byte.
                    if (navn.size() > 43) navn = std::string(Utf8Cut(navn, 43));
                    TilfoejFejl(F.Prog(), navn + std::to_string(kn) + " ikke kendt koncnr til beregning af dødhændelse");
                }
                break;
            default:
                break;
        }
    }
    // The totals are added up only when all rows have their final state.
    SumPoliceTotal();
}

void THendelseTrin::SwitchSurvivorFaktor(int c) {
    // From now on the row, and the basis it is valued on, follow the co-insured's life.
    const int a = F.Alder();
    for (int k = 1; k <= AntalGrl(); ++k) {
        for (int j = 0; j <= 1; ++j) {
            F.FaktorVaerdi(c, j, k) = F.FaktorVaerdi(c, VaerdiDod, k);
            F.FaktorTilvaekst(c, j, k) = F.FaktorTilvaekst(c, VaerdiDod, k);
        }
        // These intensities belong to the basis, not to the row. A second survivor row copies the
        // same source columns again, which changes nothing further.
        TIntensitet& in = F.Intensitet(k);
        in.Tilvaekst[MyDodGrl] = in.Tilvaekst[MyDodyGrl];
        in.Tilvaekst[MyDodJust] = in.Tilvaekst[MyDodyJust];
        TAlderIntensitet& ai = F.AlderInt(k);
        TKommutation& km = B.Kommutation[k];
        // Ages already passed keep their old values; the lower bound of 1 guards against an age of
        // 0.
        for (int t = std::max(a, 1); t <= 99; ++t) {
            B.Faktor(c, t, Vaerdi, k) = B.Faktor(c, t, VaerdiDod, k);
            B.Faktor(c, t, VaerdiInvalid, k) = B.Faktor(c, t, VaerdiDod, k);
            ai.B(t, 1) = ai.B(t, 2);
            ai.JustDod[t] = ai.JustDody[t];
            km.MyDod[t] = km.MyDody[t];
        }
    }
}

// Same two passes as for death, but with the disability risk sum, and the rows keep their death
// cover.
void THendelseTrin::ApplyHendelseInvalid() {
    TKunde& K = B.Kunde;
    const int a = F.Alder();
    K.Premie = 0.0f;
    F.ReserveIalt = 0.0f;

    for (int c = 1; c <= Antal(); ++c) {
        TArbRaekke& w = F.W(c);
        w[ya::Omfordeling] = F4(static_cast<LD>(w[ya::Omfordeling]) + w[ya::RisikoSumInv]);
        // Stands for rows that become a disability pension or a guarantee annuity; the branches
        // that pay out or stop a row replace it through tilgang().
        w[ya::InvTilgang] = w[ya::RisikoSumInv];
        NulPraemier(w, B.Ydelser[c], false);
    }
    F.AktAar.Total()[ya::GruppePrm] = 0.0f;
    // No premium is paid from now on: no regulation, and no reserve guarantee
    // bought by moving premium between rows that pay none.
    K.Regulering = 0;
    K.Ressikring = 0;

    for (int c = 1; c <= Antal(); ++c) {
        TArbRaekke& w = F.W(c);
        TYdelse& y = B.Ydelser[c];
        const TUdfald u = InvalidUdfald(y.Koncnr);
        auto tilgang = [&] { w[ya::InvTilgang] = F4(static_cast<LD>(w[ya::Omfordeling]) - w[ya::HendelseTilgang]); };
        switch (u.Udfald) {
            case THendelseUdfald::Udbetales:
                y.Koncnr = 130;
                if (w[ya::Res] == 0.0f) {
                    w[ya::Sum] = 0.0f;
                    y.Sum = 0.0f;
                }
                tilgang();
                break;
            case THendelseUdfald::Invalidepension: {
                // The order matters: the new number is set, the row is calculated on it, and only
                // then are its factors switched to the disability value. The payment comes last,
                // from the resulting sum.
                y.Koncnr = u.NytKoncnr;
                BeregnEnRaekke(c);
                SetInvalidFaktor(c);
                LD udb = static_cast<LD>(w[ya::Sum]) / 12.0L;
                // Read from the caller's record, since the working row has already been given its
                // new number.
                const int indtastet = B.YdelserRef[c].Koncnr;
                // Below 60 these two numbers pay a full year's sum on top of the month: 24,000
                // gives 2,000 + 24,000 = 26,000.
                if (a < 60 && (indtastet == 417 || indtastet == 418)) udb += w[ya::Sum];
                w[ya::Udbetalt] = F4(udb);
                break;
            }
            case THendelseUdfald::Garanti:
                y.Koncnr = 195;
                ConvertToGarantiAnnuity(c, y.Evt & 0xFF);  // the guarantee years as a byte: a blank is 255
                // No guarantee years means nothing to pay, so the sum is cleared before the
                // monthly amount is worked out. The test uses the same low byte as the conversion.
                if ((y.Evt & 0xFF) == 0) {
                    w[ya::Sum] = 0.0f;
                    y.Sum = 0.0f;
                }
                w[ya::Udbetalt] = F4(static_cast<LD>(w[ya::Sum]) / 12.0L);
                break;
            case THendelseUdfald::Stoppes:
                StopGrundform(c);
                tilgang();
                break;
            case THendelseUdfald::StoppesMed850:
                StopGrundform(c);
                tilgang();
                // Stops the 850 rows wherever they stand, before or after this one.
                for (int d = 1; d <= Antal(); ++d)
                    if (B.Ydelser[d].Koncnr == 850) StopGrundform(d);
                break;
            default:
                break;
        }
    }
    SumPoliceTotal();
}

void THendelseTrin::SetInvalidFaktor(int c) {
    // The row is worth its value on disability from now on.
    const int a = F.Alder();
    const int m = F.AlderMdr();
    // Both ages are held inside the factor table; at its last age they coincide, and the growth
    // below becomes 0.
    const int a0 = std::clamp(a, 1, TFaktorTabel::Aldre), a1 = std::clamp(a + 1, 1, TFaktorTabel::Aldre);
    TArbRaekke& w = F.W(c);
    for (int k = 1; k <= AntalGrl(); ++k) {
        const LD f0 = B.Faktor(c, a0, VaerdiInvalid, k);
        // Growth per month between two whole ages: 10.0 now and 10.6 next year give 0.05.
        F.FaktorTilvaekst(c, Vaerdi, k) = static_cast<double>((B.Faktor(c, a1, VaerdiInvalid, k) - f0) / 12.0L);
        F.FaktorVaerdi(c, Vaerdi, k) = static_cast<double>(m * F.FaktorTilvaekst(c, VaerdiInvalid, k) + f0);
        F.FaktorTilvaekst(c, VaerdiInvalid, k) = F.FaktorTilvaekst(c, Vaerdi, k);
        F.FaktorVaerdi(c, VaerdiInvalid, k) = F.FaktorVaerdi(c, Vaerdi, k);
        const LD sum = w.Grl(ya::SumGrl, k);
        // The two values were made equal just above, so the disability risk sum becomes 0: the
        // event cannot strike this row again.
        w.Grl(ya::RisikoSumInvGrl, k) = F4((F.FaktorVaerdi(c, VaerdiInvalid, k) - F.FaktorVaerdi(c, Vaerdi, k)) * sum);
        // Measured against the new, usually different value, and may be negative: a death value of
        // 3 against 10 on a sum of 1,000 gives -7,000.
        w.Grl(ya::RisikoSumDodGrl, k) = F4((F.FaktorVaerdi(c, VaerdiDod, k) - F.FaktorVaerdi(c, Vaerdi, k)) * sum);
        // Carries the switch into the coming ages, so later lookups of the ordinary value also
        // find the disability value.
        for (int t = std::max(a, 1); t <= 105; ++t) B.Faktor(c, t, Vaerdi, k) = B.Faktor(c, t, VaerdiInvalid, k);
    }
}

void THendelseTrin::ApplyHendelseDodEgtefelle() {
    B.Kunde.Premie = 0.0f;
    for (int c = 1; c <= Antal(); ++c) {
        // Any outcome other than unchanged ends the row here; the kinds of outcome are not told
        // apart as they are for the insured's own death.
        if (EgtefelleDodUdfald(B.Ydelser[c].Koncnr).Udfald == THendelseUdfald::Uaendret) continue;
        StopGrundform(c);
        TArbRaekke& w = F.W(c);
        // Omfordeling is used as it stands, with no risk sum added first, because it is not the
        // insured who died.
        w[ya::DodTilgang] = F4(static_cast<LD>(w[ya::Omfordeling]) - w[ya::HendelseTilgang]);
    }
}
