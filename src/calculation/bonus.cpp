// Reserve and bonus of the month: the month opens every cover, values its
// reserve per basis, and at the bonus dates treats a negative bonus and uses
// the bonus as the case says.
#include <algorithm>
#include <array>
#include <cmath>

#include "calculation/Forlob.h"

namespace {
using LD = long double;
// The sum is formed in long double and goes through F4 once when stored, so a chain of postings
// never adds float to float.
void Add(float& x, LD d) { x = F4(static_cast<LD>(x) + d); }
}  // namespace

// Works in three passes whose order is fixed. The opening must finish for all covers first,
// because the bonus step decides on the total T and not on the single cover. The closing then
// compares each Sum with the copy in foerSum to see what the bonus added. UltimoKonto,
// UltimoKontoGrl and Konto1Ultimo must hold the previous closing figures on entry.
void TForlob::CalcBonus() {
    TKunde& K = B.Kunde;
    const int n = Antal();
    const int nGrl = AntalGrl();
    const int a = Alder();
    const int mdr = AlderMdr();
    const LD fradrag1 = AarSats(1).PrmFradrag;
    // Indexed by cover number from 1, so entry 0 is unused and at most 15 covers fit.
    std::array<float, 16> foerSum{};
    LD T = 0.0L;
    ReserveIalt = 0.0f;

    // Opening of the month.
    for (int c = 1; c <= n; ++c) {
        TArbRaekke& w = W(c);
        const TYdelse& y = B.Ydelser[c];
        const bool skygge = Skygge(c);
        // Prepaid premium, in instalments: what is left of the running one, but
        // no more than the premium years left.
        LD p = static_cast<LD>(K.PrmRate) * ((static_cast<LD>(y.Pudl) - a) - mdr / 12.0L);
        // With PrmRate 4, Pudl 65 and an age of 64 years and 10 months, p is 4 * (1 - 10/12) =
        // 0.67. A RestAndel of 0.9 is then cut to 0.67, while one of 0.5 is used as it is.
        if (p > RestAndel) p = RestAndel;

        foerSum[static_cast<size_t>(c)] = w[ya::Sum];
        w[ya::Bonus] = w[ya::NegBonusTilskud] = w[ya::Res] = 0.0f;
        // Basis 1 is not read from the policy but found as the remainder. A Sum of 1000 with 200
        // on basis 2 and 100 on basis 3 leaves 700 for basis 1. A basis for which SkyggeGrl holds
        // is neither subtracted here nor counted in the reserve, though its own three figures are
        // still stored.
        LD sum1 = w[ya::Sum], prm1 = w[ya::Prm], res = 0.0L;
        for (int k = 2; k <= nGrl; ++k) {
            const LD pas = static_cast<LD>(y.SumGrl[k]) * V(c, Vaerdi, k);
            const LD akt = static_cast<LD>(y.PrmGrl[k]) * V(c, PrmFaktor, k);
            w.Grl(ya::PassivGrl, k) = F4(pas);
            w.Grl(ya::AktivGrl, k) = F4(akt);
            // Uses the stored, already rounded figures and not pas and akt, so that the row's
            // reserve agrees with the two amounts shown beside it.
            w.Grl(ya::ResGrl, k) = F4(static_cast<LD>(w.Grl(ya::PassivGrl, k)) - w.Grl(ya::AktivGrl, k));
            if (!SkyggeGrl(k)) {
                res += w.Grl(ya::ResGrl, k);
                sum1 -= y.SumGrl[k];
                prm1 -= y.PrmGrl[k];
            }
        }
        w.Grl(ya::SumGrl, 1) = F4(sum1);
        w.Grl(ya::PrmGrl, 1) = F4(prm1);
        w.Grl(ya::PassivGrl, 1) = F4(static_cast<LD>(w.Grl(ya::SumGrl, 1)) * V(c, Vaerdi, 1));
        w.Grl(ya::AktivGrl, 1) = F4(static_cast<LD>(w.Grl(ya::PrmGrl, 1)) * V(c, PrmFaktor, 1));
        w.Grl(ya::ResGrl, 1) = F4(static_cast<LD>(w.Grl(ya::PassivGrl, 1)) - w.Grl(ya::AktivGrl, 1));
        res += w.Grl(ya::ResGrl, 1);
        w[ya::Res] = F4(res);

        // Snapshot of the reserve before any bonus. The write-ups below raise Res and ResGrl but
        // leave these copies alone, so it must be taken here.
        w[ya::ResForBonus] = w[ya::Res];
        for (int k = 1; k <= nGrl; ++k) w.Grl(ya::ResForBonusGrl, k) = w.Grl(ya::ResGrl, k);
        w[ya::OverfortPrm] = F4(static_cast<LD>(w[ya::Prm]) * p);
        // What the account holds beyond the reserve, less the prepaid premium net of its
        // deduction, plus the deposit. Account 1050, reserve 1000, OverfortPrm 20, PrmFradrag 0.05
        // and no deposit give 50 - 0.95 * 20 = 31. The result may be negative.
        w[ya::Delbonus] = F4((static_cast<LD>(w[ya::UltimoKonto]) - w[ya::Res]) -
                             (1.0L - fradrag1) * w[ya::OverfortPrm] + w[ya::Indskud]);
        for (int k = 1; k <= nGrl; ++k) w.Grl(ya::KontoGrl, k) = w.Grl(ya::UltimoKontoGrl, k);
        if (!skygge) T += w[ya::Delbonus];
        w[ya::Konto] = w[ya::UltimoKonto];
        w[ya::Konto1] = w[ya::Konto1Ultimo];
        // RenteBonus builds up month by month and is set to zero at a bonus date, once the
        // NegBonus step has used it. Under NegBonus 2 it is the floor that the bonus is measured
        // against.
        if (K.NegBonus == 2)
            Add(w[ya::RenteBonus], static_cast<LD>(w[ya::Omk1]) + w[ya::InvRisiko1] + w[ya::DodRisiko1] -
                                       w[ya::PrmOmk] - w[ya::InvPrm] - w[ya::PrmFritagBetaling] - w[ya::DodPrm]);
        // Taken before the bonus is treated, so supplements and write-ups made later in this call
        // are not in ReserveIalt. Shadow covers stay out, as they do in T.
        if (!skygge) ReserveIalt = F4(static_cast<LD>(ReserveIalt) + (K.SelskabKode == 50 ? w[ya::Res] : w[ya::Konto]));
    }

    // Allotment at the bonus dates.
    bool bonusMaaned = false;
    switch (K.BonusTid) {
        case 1: bonusMaaned = true; break;
        case 2: bonusMaaned = Dato.month == 1; break;
        case 3: bonusMaaned = Dato.month == K.RegManed; break;
        default: break;
    }
    // For these calculation kinds the first month gives no allotment, even when BonusTid names the
    // month. Opening and closing still run.
    if (ForsteMaaned == 1 && K.BeregnArt >= 9 && K.BeregnArt <= 14) bonusMaaned = false;

    if (bonusMaaned) {
        // The closing may lower Periode to the number of bases, so the bonus step keeps the basis
        // in force in its own variable.
        const int P0 = Periode;
        // 1: negative bonus
        switch (K.NegBonus) {
            // The test is on the total. Covers with +30 and -50 give T = -20, and both are
            // cleared; with +50 and -30 nothing is touched and the negative cover keeps its
            // amount.
            case 0:
                if (T < 0.0L) {
                    T = 0.0L;
                    for (int c = 1; c <= n; ++c) W(c)[ya::Delbonus] = 0.0f;
                }
                break;
            case 1: {
                // Here the first forecast year is a floor even for a bonus that is not negative. A
                // cover with Delbonus 10 against 25 in that year gets a supplement of 15 on its
                // account and on basis P0. T ends at zero, so the negative branch below does not
                // run as well.
                if (T >= 0.0L && K.BonusBrug == 2 && K.BonusAnv == 3) {
                    const TPrognoseAar& foerste = Prog().Aar[1];
                    LD F = 0.0L;
                    for (int c = 1; c <= n; ++c) F += foerste.Ydelse[c].Delbonus;
                    if (T < F) {
                        for (int c = 1; c <= n; ++c) {
                            TArbRaekke& w = W(c);
                            if (w[ya::Sum] == 0.0f) continue;
                            w[ya::NegBonusTilskud] =
                                F4(static_cast<LD>(foerste.Ydelse[c].Delbonus) - w[ya::Delbonus]);
                            Add(w[ya::UltimoKonto], w[ya::NegBonusTilskud]);
                            Add(w.Grl(ya::UltimoKontoGrl, P0), w[ya::NegBonusTilskud]);
                            w[ya::Konto] = w[ya::UltimoKonto];
                            w[ya::Delbonus] = 0.0f;
                        }
                        T = 0.0L;
                    }
                }
                if (T < 0.0L) {
                    T = 0.0L;
                    for (int c = 1; c <= n; ++c) {
                        TArbRaekke& w = W(c);
                        // Every cover is brought to zero, also the positive ones, so the
                        // supplements net out to the shortfall. Covers with +30 and -50 get -30
                        // and +50, together 20. The supplement must be read before Delbonus is
                        // cleared.
                        w[ya::NegBonusTilskud] = -w[ya::Delbonus];
                        w[ya::Delbonus] = 0.0f;
                        Add(w[ya::UltimoKonto], w[ya::NegBonusTilskud]);
                        Add(w.Grl(ya::UltimoKontoGrl, P0), w[ya::NegBonusTilskud]);
                        w[ya::Konto] = w[ya::UltimoKonto];
                    }
                }
                break;
            }
            case 2: {
                LD G = 0.0L;
                for (int c = 1; c <= n; ++c) G += W(c)[ya::RenteBonus];
                if (G < 0.0L) {
                    G = 0.0L;
                    for (int c = 1; c <= n; ++c) W(c)[ya::RenteBonus] = 0.0f;
                }
                if (T < G) {
                    for (int c = 1; c <= n; ++c) {
                        TArbRaekke& w = W(c);
                        // The accounts are not posted here, unlike in case 1; opskriv adds the
                        // supplement to Konto later. With Delbonus 10 and RenteBonus 25 the
                        // supplement is 15 and the cover goes on with 25.
                        w[ya::NegBonusTilskud] = F4(static_cast<LD>(w[ya::RenteBonus]) - w[ya::Delbonus]);
                        w[ya::Delbonus] = w[ya::RenteBonus];
                    }
                    T = G;
                }
                break;
            }
            default: break;
        }
        // 2
        for (int c = 1; c <= n; ++c) W(c)[ya::RenteBonus] = 0.0f;

        // 3: use
        auto opskriv = [&](int c, LD q) {
            // Write-up of one cover by the rate q on the basis in force.
            TArbRaekke& w = W(c);
            const LD v = V(c, Vaerdi, P0);
            // Must be computed before Sum is raised, or the rate would work on its own increase.
            // Sum 1000, q 0.02 and v 0.5 give a bonus of 10 and a new Sum of 1020.
            const LD bonus = static_cast<LD>(w[ya::Sum]) * q * v;
            w[ya::Bonus] = F4(bonus);
            w[ya::Sum] = F4(static_cast<LD>(w[ya::Sum]) + static_cast<LD>(w[ya::Sum]) * q);
            Add(w[ya::Res], w[ya::Bonus]);
            Add(w[ya::Konto1], w[ya::Bonus]);
            // The difference between what the cover receives and what it earned, positive when
            // other covers pay for it. It needs Delbonus before the reset on the next line.
            w[ya::BonusOmfordeling] = F4(static_cast<LD>(w[ya::Bonus]) - w[ya::Delbonus]);
            w[ya::Delbonus] = 0.0f;
            Add(w[ya::Konto], static_cast<LD>(w[ya::BonusOmfordeling]) + w[ya::NegBonusTilskud]);
        };
        auto ingenBonus = [](TArbRaekke& w) { w[ya::Bonus] = w[ya::BonusOmfordeling] = 0.0f; };
        // Relies on Bonus having been set by opskriv or ingenBonus just before; an old value would
        // be booked again. The walk in case 1 does its own posting per basis and does not use
        // this.
        auto bogfoer = [&](TArbRaekke& w) {
            Add(w.Grl(ya::PassivGrl, P0), w[ya::Bonus]);
            Add(w.Grl(ya::ResGrl, P0), w[ya::Bonus]);
        };

        switch (K.BonusAnv) {
            case 1:
                switch (K.BonusBrug) {
                    case 1:
                        for (int c = 1; c <= n; ++c) {
                            if (Skygge(c)) continue;
                            TArbRaekke& w = W(c);
                            TYdelse& y = B.Ydelser[c];
                            w[ya::Bonus] = 0.0f;
                            // Each cover spends its own Delbonus here. T is counted down as covers
                            // are served, so this test sees what is left after the earlier ones
                            // and not the month's total.
                            if (K.NegBonus == 3 || T > 0.01L) {
                                // The walk has its own basis index; the basis in force stays.
                                for (int p = std::min(P0, 8); p >= 1; --p) {
                                    const LD v = V(c, Vaerdi, p);
                                    if (v > 0.0001L) {
                                        LD nn = static_cast<LD>(w[ya::Delbonus]) / v;
                                        // A negative bonus can take away no more than the basis
                                        // holds; the rest goes on to the next lower basis.
                                        // Delbonus -60 at v 0.5 asks for -120. If the basis has
                                        // 80, then 80 is removed, worth 40, and -20 remains. A
                                        // positive amount is used up on the first basis with a
                                        // usable v.
                                        if (nn < 0.0L) nn = std::max(nn, -static_cast<LD>(w.Grl(ya::SumGrl, p)));
                                        const LD b = nn * v;
                                        Add(w[ya::Bonus], b);
                                        Add(w[ya::Delbonus], -b);
                                        T -= b;
                                        Add(w[ya::Sum], nn);
                                        Add(w.Grl(ya::SumGrl, p), nn);
                                        y.SumGrl[p] = F4(static_cast<LD>(y.SumGrl[p]) + nn);
                                        Add(w[ya::Res], b);
                                        Add(w[ya::Konto1], b);
                                        Add(w.Grl(ya::PassivGrl, p), b);
                                        Add(w.Grl(ya::ResGrl, p), b);
                                        w.Grl(ya::UltimoKontoGrl, p) = w.Grl(ya::ResGrl, p);
                                    }
                                    if (std::fabs(w[ya::Delbonus]) < 0.01f) break;
                                }
                            }
                            // The walk has already booked its changes in y.SumGrl per basis.
                            // Moving the reference up to the new Sum makes the closing difference
                            // zero; otherwise the same increase would be booked a second time on
                            // Periode.
                            foerSum[static_cast<size_t>(c)] = w[ya::Sum];
                        }
                        break;
                    case 2: {
                        LD Wsum = 0.0L;
                        for (int c = 1; c <= n; ++c)
                            if (!Skygge(c)) Wsum += static_cast<LD>(W(c)[ya::Sum]) * V(c, Vaerdi, P0);
                        // One common rate for the covers. T = 30 over weights of 1000 and 500
                        // gives q = 0.02. Shadow covers do not count in the divisor but are
                        // written up at the same rate.
                        const LD q = Wsum <= 0.00001L ? 0.0L : T / Wsum;
                        for (int c = 1; c <= n; ++c) {
                            TArbRaekke& w = W(c);
                            if (q > 0.0L || K.NegBonus == 3)
                                opskriv(c, q);
                            else
                                ingenBonus(w);
                            bogfoer(w);
                        }
                        break;
                    }
                    case 3: {
                        std::array<LD, 8> Ws{}, Bs{};
                        T = 0.0L;
                        for (int c = 1; c <= n; ++c) {
                            if (Skygge(c)) continue;
                            const int s = B.Ydelser[c].Skattekode;
                            // T is summed afresh over the same covers as before. A code outside 1
                            // to 7 counts in T but in no group, and such a cover gets no write-up
                            // below.
                            T += W(c)[ya::Delbonus];
                            if (s < 1 || s > 7) continue;
                            Ws[static_cast<size_t>(s)] += static_cast<LD>(W(c)[ya::Sum]) * V(c, Vaerdi, P0);
                            Bs[static_cast<size_t>(s)] += W(c)[ya::Delbonus];
                        }
                        auto flyt = [&](int fra, int til) {
                            Bs[static_cast<size_t>(til)] += Bs[static_cast<size_t>(fra)];
                            Bs[static_cast<size_t>(fra)] = 0.0L;
                        };
                        // Going downwards lets a balance pass through several groups in one run,
                        // as group s - 1 is tested after it has received. With T = 30, a -20 in
                        // group 5 meets 50 in group 4 and leaves 30 there.
                        for (int s = 6; s >= 2; --s) {
                            if (Bs[static_cast<size_t>(s)] > 0.0L && Ws[static_cast<size_t>(s)] == 0.0L)
                                flyt(s, s - 1);
                            else if (Bs[static_cast<size_t>(s)] < -0.001L && T > 0.0L)
                                flyt(s, s - 1);
                        }
                        if (K.NegBonus == 3) {
                            if (T < 0.0L) {
                                // Surpluses are carried towards the deficits, first upwards and
                                // then back down for those that met none. With 10 in group 2 and
                                // -40 in group 3, group 3 ends at -30 and nothing is written up in
                                // group 2.
                                for (int s = 1; s <= 5; ++s)
                                    if (Bs[static_cast<size_t>(s)] > 0.001L) flyt(s, s + 1);
                                for (int s = 6; s >= 2; --s)
                                    if (Bs[static_cast<size_t>(s)] > 0.001L) flyt(s, s - 1);
                            }
                        } else {
                            for (int s = 1; s <= 5; ++s) {
                                if (T >= 0.0L) {
                                    // A deficit that the downward run left in a low group is
                                    // carried up until a surplus absorbs it.
                                    if (Bs[static_cast<size_t>(s)] < -0.001L) flyt(s, s + 1);
                                } else {
                                    Bs[static_cast<size_t>(s)] = 0.0L;
                                }
                            }
                        }
                        for (int c = 1; c <= n; ++c) {
                            const int s = B.Ydelser[c].Skattekode;
                            if (s < 1 || s > 7) continue;
                            TArbRaekke& w = W(c);
                            const LD Wk = Ws[static_cast<size_t>(s)];
                            const LD q = Wk <= 0.00001L ? 0.0L : Bs[static_cast<size_t>(s)] / Wk;
                            // A zero rate still goes through opskriv when the cover earned
                            // something that was moved to another group. Bonus becomes 0 and
                            // BonusOmfordeling becomes -Delbonus, which takes the amount off this
                            // cover's account.
                            if (q > 0.0L || K.NegBonus == 3 || (q == 0.0L && std::fabs(w[ya::Delbonus]) > 0.01f))
                                opskriv(c, q);
                            else
                                ingenBonus(w);
                            bogfoer(w);
                        }
                        break;
                    }
                    case 7: break;
                    default:
                        if (Prog().FejlAntal < 15) TilfoejFejl(Prog(), "Denne bonus-fordeling er ikke kendt.");
                        break;
                }
                break;
            case 2:
                if (T > 0.0L)
                    for (int c = 1; c <= n; ++c) {
                        TArbRaekke& w = W(c);
                        // Paying out takes the amount from the closing account, and Konto must
                        // follow it. In a positive total, a cover with a negative Delbonus gets a
                        // negative Udbetalt and a higher account.
                        Add(w[ya::UltimoKonto], -static_cast<LD>(w[ya::Delbonus]));
                        w[ya::Konto] = w[ya::UltimoKonto];
                        w[ya::Udbetalt] = w[ya::Delbonus];
                        w[ya::Bonus] = 0.0f;
                    }
                break;
            case 3:
                // Nothing is bought, and Delbonus stays on the row as computed.
                for (int c = 1; c <= n; ++c) W(c)[ya::Bonus] = 0.0f;
                break;
            default:
                if (Prog().FejlAntal < 15) TilfoejFejl(Prog(), "Denne bonus-anvendelse er ikke kendt");
                break;
        }
    }

    // Closing.
    if (Periode > nGrl) Periode = nGrl;
    if (nGrl > 1)
        for (int c = 1; c <= n; ++c) {
            TArbRaekke& w = W(c);
            TYdelse& y = B.Ydelser[c];
            // A Sum raised from 1000 to 1020 adds 20 to the basis in force. In a month without
            // write-up the difference is zero. With a single basis the step is not needed, since
            // the next opening gives basis 1 the whole Sum.
            y.SumGrl[Periode] =
                F4(static_cast<LD>(y.SumGrl[Periode]) + (static_cast<LD>(w[ya::Sum]) - foerSum[static_cast<size_t>(c)]));
            w.Grl(ya::SumGrl, Periode) = y.SumGrl[Periode];
        }
}
