// Tariffing of a new policy: classify what is known, find what is to be found
// among benefits, premiums and the single payment, and book the start values.
#include <cmath>
#include <string>

#include "calculation/Forlob.h"
#include "format/Format.h"

namespace {
using LD = long double;
// The sum is formed in long double and goes through F4 once, when it is stored back in the float.
void Add(float& x, LD d) { x = F4(static_cast<LD>(x) + d); }

// Pads on the left with blanks and never cuts: Bredde(2, 3) gives "  2", while Bredde(12, 1) gives
// "12".
std::string Bredde(int v, size_t w) {
    std::string s = std::to_string(v);
    return s.size() < w ? std::string(w - s.size(), ' ') + s : s;
}
// Strips blanks but not tabs. The npos test must come first, because substr throws when its start
// lies past the end, as it would for an all-blank text.
std::string Trim(const std::string& s) {
    const auto a = s.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}
}  // namespace

// The labour-market contribution comes off a positive premium and a positive single payment of the
// copy (a pension scheme only); returns what it took off the single payment.
long double TForlob::TagArbejdsmarkedsbidrag() {
    TKunde& K = B.Kunde;
    K.AMB = 0.0f;
    if (K.Pensordning != 1) return 0.0L;
    const LD a = AarSats(1).AMB;
    if (K.Premie > 0.0f) {
        // The stored contribution is what comes off, so the two parts match the premium given:
        // 1000 at a = 0.08 becomes 80 and 920. A premium of -1, still to be found, is left alone.
        K.AMB = F4(K.Premie * a);
        K.Premie = F4(static_cast<LD>(K.Premie) - K.AMB);
    }
    LD ia = 0.0L;
    if (K.Indskud > 0.0f) {
        // The contribution on the single payment is kept apart from K.AMB, which may already hold
        // the premium's part, because CalcTarif takes exactly this amount off Tarif.Penge.
        ia = K.Indskud * a;
        K.AMB = F4(K.AMB + ia);
        K.Indskud = F4(K.Indskud - ia);
    }
    return ia;
}

void TForlob::CalcTarif() {
    TKunde& K = B.Kunde;
    TTarifData& t = Tarif;
    const int n = Antal();
    const int p = Periode;
    auto Vc = [&](int c) -> LD { return V(c, Vaerdi, p); };
    auto Fc = [&](int c) -> LD { return V(c, PrmFaktor, p); };

    // 1: the group-life premium comes off a given premium, never below 0
    t.L = 1.0 - Selsk().IndsOmk / 100.0;
    // The group-life value is divided by PrmRate to match one premium instalment. If it uses up
    // the whole premium, K.Premie becomes 0 and counts as not given when the situation is chosen
    // below.
    const LD g = GruppelivVaerdi(3, Alder());
    if (K.Premie > 0.0f) K.Premie = F4(std::max(0.0L, static_cast<LD>(K.Premie) - Divide(g, K.PrmRate)));

    // 2
    if (K.OverfortRes == -1.0f) K.OverfortRes = 0.0f;
    // The transferred reserve counts in full, the single payment only with its share L. With
    // IndsOmk 3, a payment of 10000 and a reserve of 5000, Penge is 9700 + 5000 = 14700. A payment
    // of -1 adds nothing.
    t.Penge = K.OverfortRes;
    if (K.Indskud > 0.0f) t.Penge += t.L * K.Indskud;
    t.sp = t.si = 0.0;
    if (K.IkkePensordning == 1) {
        t.sp = StkOmkRate;
        t.si = AarSats(1).StkInds;
    }

    // 3
    t.nSum = t.nUkendt = t.nPrm = 0;
    for (int c = 1; c <= n; ++c) {
        const TYdelse& y = B.Ydelser[c];
        TArbRaekke& w = W(c);
        w[ya::Konto] = 0.0f;
        if (std::fabs(y.Konto) > 1.0f) w[ya::Konto] = w[ya::UltimoKonto] = y.Konto;
        // Premium per unit of benefit, from Sum * Vaerdi = Prm * PrmFaktor. With values 12 and 15
        // the rate is 0.8, so a benefit of 1000 costs 800. A row without a premium factor gets 0,
        // which later steps test before dividing by the rate.
        t.PrmSats[static_cast<size_t>(c)] = Fc(c) > 0.0L ? static_cast<double>(Vc(c) / Fc(c)) : 0.0;
        for (int k = 1; k <= AntalGrl(); ++k)
            if (SkyggeGrl(k)) w.Grl(ya::KontoGrl, k) = w.Grl(ya::UltimoKontoGrl, k) = y.ResGrl[k];
        Prog().Aar[65].Ydelse[c].Prm = F4(Fc(c));
        // Zero counts as given and a negative amount as to be found. Benefits and premiums are
        // counted independently, so a row with both given is in both nSum and nPrm.
        if (y.Sum >= 0.0f) ++t.nSum;
        if (y.Sum < 0.0f) ++t.nUkendt;
        if (y.Prm >= 0.0f) ++t.nPrm;
    }

    // 4: the situation; each later rule overrides
    int sit = 0;
    // Both flags are taken before the contribution is deducted, so the situation rests on the
    // amounts before that step.
    const bool premie = K.Premie > 0.0f, penge = t.Penge > 0.0;
    if (n == t.nSum)
        sit = 1;
    else if (n == t.nPrm)
        sit = 2;
    else if (t.nUkendt > 0 && (K.Premie > t.sp || t.Penge > t.si))
        sit = 3;
    // The order of these rules decides. With two benefits given, no premiums and money present,
    // the value goes 1, 5, 6 and ends at 4. With a total premium instead of money it stops at 5,
    // and with neither it stays 1.
    if (n == t.nSum && n == t.nPrm) sit = 0;
    if (t.nSum == n && (premie || penge)) sit = 5;
    if (t.nPrm + t.nSum == n && (premie || penge)) sit = 5;
    if (sit != 3 && (premie || t.nPrm + t.nSum == n) && penge) sit = 6;
    if (n == t.nSum && t.nPrm == 0 && penge) sit = 4;

    // 5-7
    if (K.Premie == -1.0f && t.Penge > 0.0) K.Premie = 0.0f;
    // Must follow the classification, since the call lowers K.Premie and K.Indskud in the copy.
    // Penge was computed from the payment before the deduction, so the contribution is taken off
    // here.
    t.Penge = static_cast<double>(t.Penge - TagArbejdsmarkedsbidrag());
    // Situations 1 to 6 become 9 to 14, which have no case in the switch and end in the default
    // message. With Regulering 10 only situation 0 is calculated.
    if (K.Regulering == 10 && sit != 0) sit += 8;
    t.Situation = sit;

    // Present value of the benefits on the current basis; with udenSkygge the shadow rows are left
    // out.
    auto sumV = [&](bool udenSkygge) {
        LD s = 0.0L;
        for (int c = 1; c <= n; ++c)
            if (!udenSkygge || !Skygge(c)) s += static_cast<LD>(B.Ydelser[c].Sum) * Vc(c);
        return s;
    };
    // The part of the total benefit value that the money covers; premiums carry the remaining 1 -
    // k. With a value of 100000, L = 0.97 and a payment of 10000, k is 0.097 and the premiums fall
    // to 90.3 percent. Without money or without value it is 0.
    auto pengeAndel = [&]() {
        const LD T = sumV(false);
        if (static_cast<LD>(K.OverfortRes) + K.Indskud > 0.0L && T != 0.0L)
            return (t.L * K.Indskud + static_cast<LD>(K.OverfortRes)) / T;
        return 0.0L;
    };

    // 8: solve
    switch (sit) {
        // Nothing has to be found here: the start account of a row is the value of its benefits
        // less the value of its premiums, summed over the bases.
        case 0:
            for (int c = 1; c <= n; ++c) {
                TYdelse& y = B.Ydelser[c];
                TArbRaekke& w = W(c);
                // A total premium of 0 clears the row premiums before the total is formed in step
                // 10.
                if (K.Premie == 0.0f) y.Prm = 0.0f;
                LD konto = 0.0L;
                for (int k = 1; k <= AntalGrl(); ++k) {
                    w.Grl(ya::PassivGrl, k) = F4(static_cast<LD>(y.SumGrl[k]) * V(c, Vaerdi, k));
                    w.Grl(ya::AktivGrl, k) = F4(static_cast<LD>(y.PrmGrl[k]) * V(c, PrmFaktor, k));
                    konto += static_cast<LD>(w.Grl(ya::PassivGrl, k)) - w.Grl(ya::AktivGrl, k);
                }
                w[ya::Konto] = F4(konto);
                // With a single basis the amounts per basis may give no account; it is then worked
                // out from the row's own Sum and Prm.
                if (std::fabs(w[ya::Konto]) < 1.0f && AntalGrl() == 1)
                    w[ya::Konto] = F4(static_cast<LD>(y.Sum) * V(c, Vaerdi, 1) + w[ya::Konto] -
                                      static_cast<LD>(y.Prm) * V(c, PrmFaktor, 1));
                // An account given on the row replaces the calculated one, so this has to stay
                // after both calculations.
                if (std::fabs(y.Konto) > 1.0f) w[ya::Konto] = y.Konto;
                w[ya::UltimoKonto] = w[ya::Konto];
            }
            // Both methods add to the PassivGrl amounts set in the loop above and must therefore
            // run after it. An error from the second one stops the calculation after the switch.
            if (K.BeregnArt == 50) {
                DistributeIndskud();
                CheckNegativDelydelse();
            }
            break;
        case 1: {
            // Neither premium nor payment is known, so the payment is found that covers all
            // benefits. With a value of 97000, L = 0.97 and no reserve it is 100000; pengeAndel
            // then gives 1 and every premium becomes 0.
            if (K.Premie == 0.0f && K.Indskud == -1.0f)
                K.Indskud = F4(Divide(sumV(false) - K.OverfortRes, t.L));
            const LD k = pengeAndel();
            for (int c = 1; c <= n; ++c) {
                TYdelse& y = B.Ydelser[c];
                y.Prm = F4((1.0L - k) * y.Sum * t.PrmSats[static_cast<size_t>(c)]);
            }
            break;
        }
        case 2: {
            LD S = 0.0L;
            for (int c = 1; c <= n; ++c) S += B.Ydelser[c].Prm;
            // The piece cost comes off all premiums in the same proportion. With premiums of 1200
            // in all and a cost of 60, f is 0.95 and a premium of 400 becomes 380. Without
            // premiums f stays 1.
            const LD f = S > 0.0L ? 1.0L - t.sp / S : 1.0L;
            for (int c = 1; c <= n; ++c) {
                TYdelse& y = B.Ydelser[c];
                y.Prm = F4(y.Prm * f);
                const LD ps = t.PrmSats[static_cast<size_t>(c)];
                if (ps > 0.0L) y.Sum = F4(y.Prm / ps);
            }
            // T is the value of the benefits just found from the premiums. The money then raises
            // each benefit by the same percentage, leaving the premiums unchanged.
            const LD T = sumV(false);
            if (t.Penge > 0.0 && T != 0.0L) {
                const LD k = (t.L * K.Indskud + static_cast<LD>(K.OverfortRes)) / T;
                for (int c = 1; c <= n; ++c) B.Ydelser[c].Sum = F4((1.0L + k) * B.Ydelser[c].Sum);
            }
            break;
        }
        case 3: {
            CalcTarifIndskud(1);
            const bool prSkat = K.PrSkattekode != 0;
            const LD factor = prSkat ? 1.0L : t.L;
            for (int c = 1; c <= n; ++c) {
                TYdelse& y = B.Ydelser[c];
                const int s = y.Skattekode;
                // IndskudSkat is read by tax code 1 to 7 here, so rows with other codes are passed
                // over before the lookup.
                if (s < 1 || s > 7) continue;
                const LD inds = K.IndskudSkat[s];
                // The reference copy tells which benefits were entered as -1; in the working copy
                // they have already been replaced by CalcTarifIndskud.
                if (!(inds > 0.0L) || y.Art != 1 || B.YdelserRef[c].Sum != -1.0f) continue;
                y.Sum = F4(Divide(factor * inds, Vc(c)) + y.Sum);
                if (!prSkat)
                    W(c)[ya::Indskud] = F4(t.L * inds);
                else
                    W(c)[ya::UltimoKonto] = F4(inds);
                // The first matching row takes the whole amount of its tax code. Clearing it keeps
                // a later row with the same code from buying for the same money again.
                K.IndskudSkat[s] = 0.0f;
            }
            break;
        }
        case 4: {
            if (K.Indskud == -1.0f) K.Indskud = 0.0f;
            const LD k = pengeAndel();
            for (int c = 1; c <= n; ++c) {
                TYdelse& y = B.Ydelser[c];
                const LD ps = t.PrmSats[static_cast<size_t>(c)];
                y.Prm = F4((1.0L - k) * y.Sum * ps);
                // The result is also stored on the current basis here, because step 15 does that
                // for situations 1 and 3 only.
                y.SumGrl[p] = y.Sum;
                y.PrmGrl[p] = F4((1.0L - k) * static_cast<LD>(y.SumGrl[p]) * ps);
            }
            break;
        }
        // Situations 5 and 6 leave before totals and start accounts are booked, but the group-life
        // premium and the contribution have by then come off the copy.
        case 5:
            SetLinjer(Prog(), {"Der kan ikke regnes på forsikringen når alle ydelser eller præmier",
                               "er indsat, og der samtidigt er indtastet en præmie", "eller indskud.",
                               "Prøv at sætte et blankt felt ind for en af ydelserne,",
                               "eller blankstil præmie-feltet."});
            return;
        case 6:
            SetLinjer(Prog(), {"Alle ydelser, eller samlet præmie kan ikke være kendt,",
                               "samtidig med der er indsat indskud, d.v.s. normalt kun", "indskud eller præmie."});
            return;
        default: {
            // The second line shows the three counts run together: 2 benefits, 1 premium and 3
            // rows appear as "  213".
            const std::string linje2 = "Tarif-situation " + Bredde(t.nSum, 3) + Bredde(t.nPrm, 1) + Bredde(n, 1);
            SetFejlLinje(Prog(), 1, "Denne tariferingssituation er ikke kendt.");
            SetFejlLinje(Prog(), 2, linje2);
            Prog().FejlAntal = 2;
            return;
        }
    }
    // Errors already counted, such as a negative benefit from CheckNegativDelydelse, stop the
    // method before anything more is booked.
    if (Prog().FejlAntal > 0) return;

    // 9: piece cost shared by premium
    {
        LD S = 0.0L;
        for (int c = 1; c <= n; ++c) S += B.Ydelser[c].Prm;
        // Each row bears cost by its share of the premiums: with sp = 60 and premiums of 300 and
        // 900 the shares are 15 and 45. The test on S avoids dividing by 0.
        if (t.sp > 0.0 && S != 0.0L)
            for (int c = 1; c <= n; ++c) W(c)[ya::StkOmk] = F4(B.Ydelser[c].Prm * t.sp / S);
    }

    // 10-13: the premium total
    LD total = StkOmkRate;
    for (int c = 1; c <= n; ++c)
        if (!Skygge(c)) total += B.Ydelser[c].Prm;
    // When the total is within 0.01 of the bare piece cost there is in effect no premium, so tiny
    // remainders and the cost are cleared instead of being charged alone.
    if (total > static_cast<LD>(StkOmkRate) - 0.01L && total < static_cast<LD>(StkOmkRate) + 0.01L) {
        for (int c = 1; c <= n; ++c) {
            B.Ydelser[c].Prm = 0.0f;
            W(c)[ya::StkOmk] = 0.0f;
        }
        total = 0.0L;
    }
    // The start account is copied before step 14, which then adds the transferred reserve to
    // Konto1Ultimo and leaves Konto1 as it is.
    for (int c = 1; c <= n; ++c) {
        TArbRaekke& w = W(c);
        w[ya::Konto1] = w[ya::Konto];
        w[ya::Konto1Ultimo] = w[ya::Konto1];
    }
    K.Premie = F4(total);
    if (K.Pensordning == 1) {
        const LD a = AarSats(1).AMB;
        for (int c = 1; c <= n; ++c) {
            TArbRaekke& w = W(c);
            // Grosses the net premium up again, the reverse of TagArbejdsmarkedsbidrag: 920 at a =
            // 0.08 gives 920 * 0.08 / 0.92 = 80. K.Premie was set just before and stays net, while
            // PremieIalt includes the contribution.
            w[ya::AMB] = F4(Divide((static_cast<LD>(B.Ydelser[c].Prm) + w[ya::StkOmk]) * a, 1.0L - a));
            total += w[ya::AMB];
        }
    }
    Prog().PremieIalt = F4(total);

    // 14: single payment and transferred reserve are booked by value
    if (static_cast<LD>(K.OverfortRes) + K.Indskud > 0.0L) {
        // A payment of -1 means not given, so it must neither lower PremieIalt nor be booked; the
        // next line turns it into 0 for the same reason.
        if (std::fabs(static_cast<LD>(K.Indskud) + 1.0L) > 0.1L) Prog().PremieIalt = F4(total + K.Indskud);
        const LD I = K.Indskud == -1.0f ? 0.0L : static_cast<LD>(K.Indskud);
        // Shadow rows are kept out of T so that the shares of the other rows add up to the whole
        // payment and the whole reserve.
        const LD T = sumV(true);
        const LD iAndel = Divide(t.L * I, T), oAndel = Divide(K.OverfortRes, T);
        for (int c = 1; c <= n; ++c) {
            TArbRaekke& w = W(c);
            const LD sv = static_cast<LD>(B.Ydelser[c].Sum) * Vc(c);
            Add(w[ya::Indskud], sv * iAndel);
            Add(w[ya::UltimoKonto], sv * oAndel);
            Add(w[ya::Konto1Ultimo], sv * oAndel);
        }
    }

    // 15
    if ((sit == 1 || sit == 3) && AntalGrl() > 1)
        for (int c = 1; c <= n; ++c) {
            TYdelse& y = B.Ydelser[c];
            y.SumGrl[p] = y.Sum;
            y.PrmGrl[p] = y.Prm;
        }
}

// Finds the missing benefits and premiums from the total premium and the money in Tarif.Penge. One
// round of trin is enough unless mode is 1 and there is money; then rounds are repeated until a
// given benefit is met. PrmSats, sp and Penge must have been set by CalcTarif.
void TForlob::CalcTarifIndskud(int mode) {
    TKunde& K = B.Kunde;
    TTarifData& t = Tarif;
    const int n = Antal();
    const int p = Periode;
    auto Vc = [&](int c) -> LD { return V(c, Vaerdi, p); };
    auto ps = [&](int c) -> LD { return t.PrmSats[static_cast<size_t>(c)]; };

    // A negative Sum marks a benefit to be found and its size is the weight, so rows at -1 and -2
    // get benefits in the ratio 1 to 2. U and Wv add these weights as premium and as value, and
    // rest is the premium left for them.
    auto trin = [&]() {
        if (K.Premie == 0.0f) t.sp = 0.0;
        LD rest = static_cast<LD>(K.Premie) - t.sp, U = 0.0L, Wv = 0.0L;
        for (int c = 1; c <= n; ++c) {
            if (Skygge(c)) continue;
            TYdelse& y = B.Ydelser[c];
            if (y.Prm < 0.0f) {
                if (y.Sum < 0.0f) {
                    U += y.Sum * ps(c);
                    Wv += y.Sum * Vc(c);
                } else {
                    // A given benefit without a premium is priced by its rate, and that premium is
                    // no longer available to the rows still to be found.
                    y.Prm = F4(y.Sum * ps(c));
                    rest -= y.Prm;
                }
            } else {
                // A zero divisor makes its share 0: no premium, no piece-cost
                // share; no premium rate, a given benefit stays and one to be
                // found becomes 0.
                const LD stkAndel = K.Premie != 0.0f ? static_cast<LD>(y.Stk) / K.Premie : 0.0L;
                y.Prm = F4((1.0L - stkAndel) * y.Prm);
                if (ps(c) != 0.0L)
                    y.Sum = F4(y.Prm / ps(c));
                else if (y.Sum < 0.0f)
                    y.Sum = 0.0f;
                rest -= y.Prm;
            }
        }
        // U is negative, so kP is too and the benefits come out positive. Weights -1 and -2 with
        // rates 0.1 and 0.2 give U = -0.5; a rest of 1000 makes kP -2000, premiums 200 and 800,
        // and benefits 2000 and 4000.
        const LD kP = std::fabs(U) > 0.0001L ? rest / U : U;
        const LD kI = (t.Penge > 0.0 && Wv != 0.0L) ? t.Penge / Wv : 0.0L;
        for (int c = 1; c <= n; ++c) {
            TYdelse& y = B.Ydelser[c];
            if (!Skygge(c) && y.Sum < 0.0f) {
                // The premium must be set first, as the next line overwrites the weight in y.Sum.
                // The money share kI raises the benefit but not the premium.
                y.Prm = F4(kP * y.Sum * ps(c));
                y.Sum = F4((kP + kI) * y.Sum);
            } else if ((Skygge(c) || y.Sum >= 0.0f) && y.Koncnr == 126 && c != 1 && ps(c) > 0.000001L) {
                // A 126 row takes a tenth of the premium of the row above, which this loop has
                // already settled, and a tenth of the money. That is why it cannot be row 1.
                if (y.Prm == -1.0f) y.Prm = F4(0.1L * B.Ydelser[c - 1].Prm);
                y.Sum = F4(Divide(0.1L * t.Penge, Vc(c)) + y.Prm / ps(c));
            }
        }
    };

    trin();
    if (mode != 1 || !(t.Penge > 0.0)) return;

    // The single payment buys benefits in proportion; scale until the last
    // benefit given meets its amount. A row with a premium given has its benefit
    // found from that premium at every round, so it cannot be the one scaled to;
    // without a premium factor its given benefit simply stays.
    const TYdelser& G = B.YdelserRef;
    int maal = 0;
    for (int c = 1; c <= n; ++c)
        if (G[c].Sum > 0.0f && G[c].FL != 'F' && G[c].FL != 'f' && G[c].Prm <= -1.0f) maal = c;
    bool faerdig = false;
    for (int iteration = 1; iteration <= 16; ++iteration) {
        for (int c = 1; c <= n; ++c) {
            TYdelse& y = B.Ydelser[c];
            if (G[c].Prm <= -1.0f) {
                y.Prm = -1.0f;
                // The last result becomes the weight of the next round and the premium is marked
                // as unknown again, so trin shares everything out afresh.
                y.Sum = -y.Sum;
            } else {
                y.Prm = G[c].Prm;
                y.Sum = ps(c) == 0.0L && G[c].Sum >= 0.0f ? G[c].Sum : -1.0f;
            }
        }
        trin();
        // Without a target row, or for company code 20, the first round stands. Otherwise the
        // target may differ from its given amount by at most 0.5.
        if (K.SelskabKode == 20 || maal == 0 || std::fabs(B.Ydelser[maal].Sum - G[maal].Sum) <= 0.5f) {
            faerdig = true;
            break;
        }
        if (iteration == 16) break;
        // If the target was given as 100000 but came out as 80000, skala is 1.25 and its next
        // weight is 125000. Rows without a given benefit keep their weight, so the proportions
        // shift towards the given ones.
        const LD skala = Divide(G[maal].Sum, B.Ydelser[maal].Sum);
        for (int c = 1; c <= n; ++c)
            if (G[c].Sum > 0.0f) B.Ydelser[c].Sum = F4(G[c].Sum * skala);
    }
    if (!faerdig) TilfoejFejl(Prog(), "Tarifering kunne ikke gennemføres med indskud");
}

float TForlob::CalcBlandetRente(int c, float a, float b, float x) {
    const int p = Periode;
    const TKommutation& k = B.Kommutation[p];
    const int A = k.Alder, M = k.AlderMaaneder;
    const int sudl = B.Ydelser[c].Sudl;
    // Interpolates between two whole ages by months: with M = 3 the ratio at age A counts 9/12 and
    // the one at A + 1 counts 3/12.
    const LD r =
        (DivideOverlevende(k.Dx[sudl], k.Dx[A]) * (12 - M) + DivideOverlevende(k.Dx[sudl], k.Dx[A + 1]) * M) / 12.0L;
    LD v = V(c, Vaerdi, p);
    if (v == 0.0L) v = 1.0L;
    const float q = F4(r / v);
    const float s2 = F4(1.0L - q);
    const float s3 = F4(0.1L - s2);
    const float y = F4(Divide(s3, q));
    if (static_cast<LD>(a) + b == 0.0L) return 0.0f;
    return F4((static_cast<LD>(x) * a + static_cast<LD>(y) * b) / (static_cast<LD>(a) + b));
}

// Basis 1 holds what the other non-shadow bases leave of the total: 1000 with 300 on basis 2 and
// 100 on basis 3 gives 600. Code that changes Sum must change SumGrl alike, or the next call moves
// the difference to basis 1.
void TForlob::CalcNettoYdelse() {
    for (int c = 1; c <= Antal(); ++c) {
        TYdelse& y = B.Ydelser[c];
        LD s = y.Sum;
        for (int k = 2; k <= AntalGrl(); ++k)
            if (!SkyggeGrl(k)) s -= y.SumGrl[k];
        y.SumGrl[1] = F4(s);
        W(c).Grl(ya::SumGrl, 1) = y.SumGrl[1];
    }
}

// Spreads the payment of each tax code over the rows with that code, in proportion to the value of
// their benefits on their own basis.
void TForlob::DistributeIndskud() {
    const TKunde& K = B.Kunde;
    CalcNettoYdelse();
    const LD factor = K.PrSkattekode == 1 ? 1.0L : Tarif.L;
    std::array<LD, 8> A{};
    for (int c = 1; c <= Antal(); ++c) {
        const TYdelse& y = B.Ydelser[c];
        const int s = y.Skattekode, g = y.Grundlag;
        if (s < 1 || s > 7 || g < 1 || g > 8) continue;
        A[static_cast<size_t>(s)] += static_cast<LD>(y.Sum) * V(c, Vaerdi, g);
    }
    for (int s = 1; s <= 7; ++s) {
        const LD inds = K.IndskudSkat[s];
        if (!(A[static_cast<size_t>(s)] > 0.0L) || !(std::fabs(inds) > 0.1L)) continue;
        // With a payment of 1000, factor 0.97 and a value of 9700, f is 0.1 and each benefit in
        // the group grows by 10 percent.
        const LD f = factor * inds / A[static_cast<size_t>(s)];
        for (int c = 1; c <= Antal(); ++c) {
            TYdelse& y = B.Ydelser[c];
            const int g = y.Grundlag;
            if (y.Skattekode != s || g < 1 || g > 8) continue;
            const LD v = V(c, Vaerdi, g);
            if (!(v > 0.0L)) continue;
            const LD d = f * y.Sum;
            TArbRaekke& w = W(c);
            y.Sum = F4(y.Sum + d);
            y.SumGrl[g] = F4(y.SumGrl[g] + d);
            Add(w.Grl(ya::SumGrl, g), d);
            Add(w.Grl(ya::PassivGrl, g), v * d);
            // v * d is the net value bought; dividing by factor books the gross payment, so the
            // rows of the example get 1000 together and not 970.
            Add(w[ya::Indskud], v * d / factor);
        }
    }
}

void TForlob::CheckNegativDelydelse() {
    const TKunde& K = B.Kunde;
    CalcNettoYdelse();
    const LD factor = K.PrSkattekode == 1 ? 1.0L : Tarif.L;
    for (int c = 1; c <= Antal(); ++c) {
        TYdelse& y = B.Ydelser[c];
        // Nine entries: rows past the ninth have no single payment of their own.
        const LD indskud = c <= 9 ? static_cast<LD>(K.IndskudSkat[c]) : 0.0L;
        const LD e = factor * indskud;
        int g = y.Grundlag;
        if (g < 1 || g > 8) continue;
        // A negative payment is taken from a basis that has an amount. Starting at 1 with bases 1
        // and 2 empty, the steps lead to 3; if that is empty too, the row's own basis is used. The
        // tests build on each other and must keep this order.
        if (e < 0.0L) {
            if (g == 1 && y.SumGrl[1] == 0.0f) g = 2;
            if (g == 2 && y.SumGrl[2] == 0.0f) g = 3;
            if (g == 3 && y.SumGrl[3] == 0.0f) g = y.Grundlag;
        }
        // Every row books its payment on its basis and is checked; a row
        // without a payment of its own buys nothing, even without a value.
        const LD d = e == 0.0L ? 0.0L : Divide(e, V(c, Vaerdi, g));
        TArbRaekke& w = W(c);
        Add(w[ya::Indskud], indskud);
        // Uses the accumulated payment of the row, including what DistributeIndskud booked, so the
        // line above has to run first.
        Add(w.Grl(ya::IndskudGrl, g), w[ya::Indskud]);
        y.Sum = F4(y.Sum + d);
        y.SumGrl[g] = F4(y.SumGrl[g] + d);
        Add(w.Grl(ya::SumGrl, g), d);
        Add(w.Grl(ya::PassivGrl, g), e);
        // Each negative row writes to the same two lines, so the last one found is the one shown,
        // and FejlAntal stays 2.
        if (y.SumGrl[g] < 0.0f) {
            SetFejlLinje(Prog(), 1, "Der kommer negativ delydelse på koncessionsnummer" + std::to_string(y.Koncnr));
            SetFejlLinje(Prog(), 2,
                         "Grundlag " + std::to_string(g) + " bliver = " + Trim(DoubleStr10_0n(y.SumGrl[g])));
            Prog().FejlAntal = 2;
        }
    }
}
