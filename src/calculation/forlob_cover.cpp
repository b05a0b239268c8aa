// One month of every cover: risk sums and premiums, costs, refunds, payouts,
// the account with interest per basis, and excess interest.
#include <cmath>

#include "calculation/Forlob.h"

namespace {
using LD = long double;
// A row with one of these numbers pays a twelfth of its Sum every month. CoverAndenGang uses the
// same test for its half-month interest correction, so a number added here changes both passes.
bool MaanedligUdbetaling(int k) { return k == 195 || k == 210 || k == 215 || k == 218 || k == 219; }
}  // namespace

// Turns the reserve limits into one yearly rate for the whole policy. CoverAndenGang multiplies
// each row's own Res by it, so it must be a single average rate, not an amount. An OmkReserveArt
// other than 0 or 1 gives rate 0.
void TForlob::CalcResOmkSats() {
    const TSats& s = AarSats(1);
    const LD R = ReserveIalt;
    const float art = B.Kunde.OmkReserveArt;
    LD sats = 0.0L;
    // A later limit below R overwrites an earlier one, so with ascending limits the highest one
    // passed sets the rate for the whole reserve. A reserve equal to a limit has not passed it.
    if (art == 0.0f) {
        for (int i = 1; i <= 5; ++i)
            if (s.ResOmkGraense[i] < R) sats = s.ResOmkPct[i];
    } else if (art == 1.0f) {
        sats = R * s.ResOmkPct[1];
        for (int i = 2; i <= 5; ++i)
            if (s.ResOmkGraense[i] < R && s.ResOmkGraense[i] > 0.1f)
                sats += (static_cast<LD>(s.ResOmkPct[i]) - s.ResOmkPct[1]) * (R - s.ResOmkGraense[i]);
        // Until here sats is an amount of money; dividing by the reserve makes it a rate. With no
        // reserve there is nothing to divide by and the amount is already 0.
        if (R > 0.0L) sats /= R;
    }
    ResOmkSats = F4(sats);
}

// First pass over the rows: it splits sums and premiums by basis and finds the risk sums. It is a
// separate loop because CoverAndenGang tests the sign of DodRisikoIalt, which is complete only
// when every row has been added. It also clears the totals that the second pass adds to.
void TForlob::CoverFoersteGang() {
    TKunde& K = B.Kunde;
    LD premie = 0.0L;
    for (int c = 1; c <= Antal(); ++c)
        if (!Skygge(c)) premie += B.Ydelser[c].Prm;
    K.Premie = F4(premie);
    DodRisikoIalt = 0.0f;

    for (int c = 1; c <= Antal(); ++c) {
        TArbRaekke& w = W(c);
        const TYdelse& y = B.Ydelser[c];
        w[ya::Udbetalt] = 0.0f;
        w[ya::Omfordeling] = 0.0f;
        if (MaanedligUdbetaling(y.Koncnr) || y.Evt == 250) w[ya::Udbetalt] = F4(static_cast<LD>(w[ya::Sum]) / 12.0L);

        // Basis 1 holds what the other bases do not.
        LD sum1 = w[ya::Sum], prm1 = w[ya::Prm];
        // Basis 1 is found as a remainder: a Sum of 1000 with 300 on basis 2 and 200 on basis 3
        // leaves 500. A basis for which SkyggeGrl holds gets its own figures but is not
        // subtracted, as its amounts are no part of the row's total.
        for (int k = 2; k <= AntalGrl(); ++k) {
            w.Grl(ya::SumGrl, k) = y.SumGrl[k];
            w.Grl(ya::PrmGrl, k) = y.PrmGrl[k];
            if (!SkyggeGrl(k)) {
                sum1 -= y.SumGrl[k];
                prm1 -= y.PrmGrl[k];
            }
        }
        w.Grl(ya::SumGrl, 1) = F4(sum1);
        w.Grl(ya::PrmGrl, 1) = F4(prm1);

        LD rsInv = 0.0L, rsDod = 0.0L;
        for (int k = 1; k <= AntalGrl(); ++k) {
            // The risk sum is what the event would cost beyond the reserve already held: benefit
            // times factor, less reserve. It turns negative when the reserve is the larger, and
            // then the risk premium becomes a credit.
            const LD sum = w.Grl(ya::SumGrl, k), res = w.Grl(ya::ResGrl, k);
            const LD vd = V(c, VaerdiDod, k);
            w.Grl(ya::RisikoSumInvGrl, k) = F4(sum * V(c, VaerdiInvalid, k) - res);
            // For this number the death factor is rounded up to a whole number: 7.3 gives
            // trunc(7.2999) + 1 = 8. The small deduction keeps an exact 7 at 7 instead of lifting
            // it to 8, while a factor of 0 counts as 1.
            if (y.Koncnr == 117)
                w.Grl(ya::RisikoSumDodGrl, k) = F4((std::trunc(vd - 0.0001L) + 1.0L) * sum - res);
            else
                w.Grl(ya::RisikoSumDodGrl, k) = F4(sum * vd - res);
            rsInv += w.Grl(ya::RisikoSumInvGrl, k);
            rsDod += w.Grl(ya::RisikoSumDodGrl, k);
        }
        w[ya::RisikoSumInv] = F4(rsInv);
        w[ya::RisikoSumDod] = F4(rsDod);
        DodRisikoIalt = F4(static_cast<LD>(DodRisikoIalt) + w[ya::RisikoSumDod]);

        for (int i : {ya::InvPrm, ya::InvRisiko1, ya::DodPrm, ya::PrmFritagBetaling, ya::DodRisiko1}) w[i] = 0.0f;
        // In the first month both costs keep what they hold, because the first-month branch of
        // CoverAndenGang does not assign PrmOmk on all its paths. In later months the costs are
        // added up from 0.
        if (ForsteMaaned != 1) {
            w[ya::PrmOmk] = 0.0f;
            w[ya::Omk1] = 0.0f;
        }
    }
}

// Second pass: for each row it prices the risks per basis, adds costs, deposit and payout, closes
// the account and then adds interest. The order is binding, since the account reads the finished
// costs and premiums and the interest reads the finished account. It builds on the risk sums of
// CoverFoersteGang, on ResOmkSats and on the month's intensities.
void TForlob::CoverAndenGang() {
    TKunde& K = B.Kunde;
    const TSats& s1 = AarSats(1);
    const int l1 = K.Lbr1;
    const int mdr = AlderMdr();
    const int a = Alder();

    for (int c = 1; c <= Antal(); ++c) {
        TArbRaekke& w = W(c);
        TYdelse& y = B.Ydelser[c];
        const int kn = y.Koncnr;
        const bool skygge = Skygge(c);

        if (kn == 136 || kn == 137 || kn == 186 || kn == 187) {
            // Cleared before the basis loop, so that the death premiums below are worked out from
            // a risk sum of 0. All eight basis slots are cleared, not just those in use.
            w[ya::RisikoSumDod] = 0.0f;
            for (int k = 1; k <= 8; ++k) w.Grl(ya::RisikoSumDodGrl, k) = 0.0f;
        }

        for (int k = 1; k <= AntalGrl(); ++k) {
            const TSats& s = AarSats(k);
            const TIntensitet& in = Intensitet(k);
            const LD myInvJ = in.Vaerdi[MyInvJust], myInvG = in.Vaerdi[MyInvGrl];
            const LD myDodJ = in.Vaerdi[MyDodJust], myDodG = in.Vaerdi[MyDodGrl];
            const LD mdlF = MdlFaktor;

            // For now this field holds the premium times its factor, a capital value. InvPrmGrl
            // below deducts it in that form, and only after that is it turned into the month's
            // charge, so these steps cannot change places.
            if (K.PrmInv != 1)
                w.Grl(ya::PrmFritagBetalingGrl, k) = F4(static_cast<LD>(w.Grl(ya::PrmGrl, k)) * V(c, PrmFaktor, k));
            if (kn == 137 || kn == 187) {
                w[ya::RisikoSumInv] = 0.0f;
                w.Grl(ya::PrmFritagBetalingGrl, k) = 0.0f;
                w.Grl(ya::RisikoSumInvGrl, k) = 0.0f;
            }
            const LD rsInv = w.Grl(ya::RisikoSumInvGrl, k), rsDod = w.Grl(ya::RisikoSumDodGrl, k);
            const LD res = w.Grl(ya::ResGrl, k);
            // This premium uses the adjusted intensity and the yearly rate factor, while
            // InvRisiko1Grl, the first-order figure, uses the unadjusted intensity alone. The
            // death figures below are paired in the same way.
            w.Grl(ya::InvPrmGrl, k) = F4((rsInv - w.Grl(ya::PrmFritagBetalingGrl, k)) *
                                         (static_cast<LD>(s.InvAar[l1]) + Faktor429Bonus) * mdlF * myInvJ);
            w.Grl(ya::InvRisiko1Grl, k) = F4(mdlF * rsInv * myInvG);
            LD dodPrm = static_cast<LD>(s.DodAar[l1]) * rsDod * myDodJ * (1.0L / 12.0L);
            LD dod1 = rsDod * myDodG * (1.0L / 12.0L);
            // Art 3 and 4 bring in the second life through Lbr2 and the MyDody intensities. In Art
            // 3 that death is credited with the reserve and lowers the price; in Art 4 it puts the
            // death risk sum at stake once more and raises it.
            if (y.Art == 3) {
                dodPrm -= static_cast<LD>(s.DodAar[K.Lbr2]) * res * in.Vaerdi[MyDodyJust] * (1.0L / 12.0L);
                dod1 -= res * in.Vaerdi[MyDodyGrl] * (1.0L / 12.0L);
            } else if (y.Art == 4) {
                dodPrm += static_cast<LD>(s.DodAar[K.Lbr2]) * rsDod * in.Vaerdi[MyDodyJust] * (1.0L / 12.0L);
                dod1 += rsDod * in.Vaerdi[MyDodyGrl] * (1.0L / 12.0L);
            }
            w.Grl(ya::DodPrmGrl, k) = F4(dodPrm);
            w.Grl(ya::DodRisiko1Grl, k) = F4(dod1);

            // A negative death risk of the policy is priced at first order.
            if (K.NegRisPos == 0 && DodRisikoIalt < 0.0f) {
                // A shadow row follows the row before it: it goes to first order only if that
                // row's death premium came out negative. The first row has no predecessor and
                // looks at the total row instead.
                const float forrige = c == 1 ? AktAar.Total().Grl(ya::DodPrmGrl, k) : W(c - 1).Grl(ya::DodPrmGrl, k);
                if (!skygge || forrige < 0.0f) w.Grl(ya::DodPrmGrl, k) = w.Grl(ya::DodRisiko1Grl, k);
                if (Dato.year < K.FellesAar) {
                    const TGrundlag& g = Selsk().Grundlag[k];
                    // The age factor is weighted by months since the birthday: at 3 months, 3/12
                    // of the next age's row and 9/12 of this age's. Ages share the table with
                    // calendar years, age a being row 1982 + a.
                    const LD f = (mdr * static_cast<LD>(SatsRaekke(g, 1982 + a + 1).NegDodAlder[l1]) +
                                  (12 - mdr) * static_cast<LD>(SatsRaekke(g, 1982 + a).NegDodAlder[l1])) /
                                 12.0L;
                    // A factor near 0 is taken as absent and leaves the premium as it is, instead
                    // of wiping it out.
                    if (std::fabs(f) > 0.001L) w.Grl(ya::DodPrmGrl, k) = F4(w.Grl(ya::DodPrmGrl, k) * f);
                }
            }
            w.Grl(ya::PrmFritagBetalingGrl, k) =
                F4((static_cast<LD>(s.PrmFritagInv) + Faktor429Bonus) * w.Grl(ya::PrmFritagBetalingGrl, k) * mdlF *
                   myInvG);
            // Shadow bases are priced above but stay out of the row's totals, as they stayed out
            // of the split in CoverFoersteGang.
            if (!SkyggeGrl(k)) {
                w[ya::InvRisiko1] = F4(static_cast<LD>(w[ya::InvRisiko1]) + w.Grl(ya::InvRisiko1Grl, k));
                w[ya::DodRisiko1] = F4(static_cast<LD>(w[ya::DodRisiko1]) + w.Grl(ya::DodRisiko1Grl, k));
                w[ya::DodPrm] = F4(static_cast<LD>(w[ya::DodPrm]) + w.Grl(ya::DodPrmGrl, k));
                w[ya::InvPrm] = F4(static_cast<LD>(w[ya::InvPrm]) + w.Grl(ya::InvPrmGrl, k));
                w[ya::PrmFritagBetaling] =
                    F4(static_cast<LD>(w[ya::PrmFritagBetaling]) + w.Grl(ya::PrmFritagBetalingGrl, k));
            }
        }

        // Second-order risk measured against the account.
        if (K.Risk2 == 1) {
            // The risk sums were measured against Res; scaling by this difference measures them
            // against the account. With benefit value 1000, Res 400 and Konto 450 the risk sum is
            // 600, the factor -50/600 + 1, and the premium falls to 550/600. Risk sums close to 0
            // are skipped, since they are the divisor.
            const LD diff = static_cast<LD>(w[ya::Res]) - w[ya::Konto];
            if (std::fabs(w[ya::RisikoSumInv]) > 0.001f) {
                const LD f = diff / w[ya::RisikoSumInv] + 1.0L;
                for (int k = 1; k <= AntalGrl(); ++k) w.Grl(ya::InvPrmGrl, k) = F4(w.Grl(ya::InvPrmGrl, k) * f);
                w[ya::InvPrm] = F4(w[ya::InvPrm] * f);
            }
            if (std::fabs(w[ya::RisikoSumDod]) > 0.001f) {
                const LD f = diff / w[ya::RisikoSumDod] + 1.0L;
                for (int k = 1; k <= AntalGrl(); ++k) w.Grl(ya::DodPrmGrl, k) = F4(w.Grl(ya::DodPrmGrl, k) * f);
                w[ya::DodPrm] = F4(w[ya::DodPrm] * f);
            }
        }

        // Premium costs and the refundable part of the running instalment.
        if (K.Premie != 0.0f) {
            const LD f = RestAndel;
            const LD fradrag = static_cast<LD>(s1.PrmFradrag) - KnaekSats;
            const LD tegn = Selsk().TegnOmk;
            const size_t ci = static_cast<size_t>(c);
            // OmkA0, OmkA1 and OmkA2 are renewed only in a month with a payment, or in the first
            // month. Otherwise they keep the figures of the last instalment, which the refund
            // lines below still need.
            if (std::fabs(w[ya::Indbetalt]) > 0.01f || ForsteMaaned == 1) {
                if (ForsteMaaned != 1) {
                    OmkA0[ci] = F4(fradrag * (static_cast<LD>(w[ya::Indbetalt]) - w[ya::StkOmk]));
                    OmkA1[ci] = w[ya::StkOmk];
                    OmkA2[ci] = F4(0.01L * (static_cast<LD>(w[ya::Indbetalt]) - w[ya::StkAndel]) * tegn);
                    w[ya::PrmOmk] = F4(static_cast<LD>(w[ya::PrmOmk]) + OmkA0[ci]);
                    w[ya::Omk1] = F4(static_cast<LD>(w[ya::Omk1]) + w[ya::StkAndel] + OmkA2[ci]);
                } else {
                    OmkA0[ci] = F4(fradrag * w[ya::Prm]);
                    OmkA1[ci] = w[ya::StkAndel];
                    OmkA2[ci] = F4(0.01L * w[ya::Prm] * tegn);
                    if (K.UdenDelpremie == 0) {
                        // A RestAndel of practically 0 means here that the full instalment is due,
                        // so the costs are taken whole; multiplying by it would make them vanish.
                        if (std::fabs(f) >= 0.0001L) {
                            w[ya::StkOmk] = F4(w[ya::StkAndel] * f);
                            w[ya::PrmOmk] = F4(OmkA0[ci] * f);
                            w[ya::Omk1] = F4((static_cast<LD>(w[ya::StkAndel]) + OmkA2[ci]) * f);
                        } else {
                            w[ya::StkOmk] = w[ya::StkAndel];
                            w[ya::PrmOmk] = OmkA0[ci];
                            w[ya::Omk1] = F4(static_cast<LD>(w[ya::StkAndel]) + OmkA2[ci]);
                        }
                    } else if (K.UdenDelpremie == 1) {
                        if (f > 0.02L && w[ya::StkOmk] < w[ya::Indbetalt])
                            w[ya::PrmOmk] = F4(fradrag * (static_cast<LD>(w[ya::Indbetalt]) - w[ya::StkOmk]));
                    }
                }
            }
            w[ya::RistornoOmk] = F4(OmkA0[ci] * f);
            w[ya::RistornoStk] = F4(OmkA1[ci] * f);
            w[ya::RistornoPrm] = F4((static_cast<LD>(w[ya::Prm]) + w[ya::StkAndel]) * f);
            // The contribution is worked back from a net amount: at a rate of 0.08 a refund of 920
            // gives 73.6 / 0.92 = 80, which is 8 % of the gross 1000. AMB at the end of this
            // method is found in the same way.
            if (K.Pensordning == 1)
                w[ya::RistornoAMB] = F4(Divide(s1.AMB * static_cast<LD>(w[ya::RistornoPrm]), 1.0L - s1.AMB));
            else
                w[ya::RistornoAMB] = 0.0f;
        }

        // Fixed split of the net premium.
        if (kn == 11) {
            // The premium after cost is halved between disability and death, replacing the results
            // of the basis loop. With Prm 110 and Omk1 10 each half is 50 and the charged premiums
            // are 30 each, or the full 50 when DodAar is exactly 1.
            const LD r1 = (static_cast<LD>(w[ya::Prm]) - w[ya::Omk1]) * 0.5L;
            w[ya::InvRisiko1] = F4(r1);
            w[ya::DodRisiko1] = F4(r1);
            w[ya::InvPrm] = F4(0.6L * w[ya::InvRisiko1]);
            w[ya::DodPrm] = F4(0.6L * w[ya::DodRisiko1]);
            if (s1.DodAar[l1] == 1.0f) {
                w[ya::InvPrm] = w[ya::InvRisiko1];
                w[ya::DodPrm] = w[ya::DodRisiko1];
                w[ya::PrmOmk] = w[ya::Omk1];
            }
        }

        // A deposit of the month, grossed up for its costs.
        if (w[ya::Indskud] != 0.0f) {
            // The deposit arrives net of its cost: 950 with IndsOmk 5 becomes 1000, and Omk1 then
            // bears 50. The gross amount must be stored first, because both cost lines read it
            // back.
            const LD inds = Divide(w[ya::Indskud], 1.0L - Selsk().IndsOmk / 100.0L);
            w[ya::Indskud] = F4(inds);
            w[ya::PrmOmk] = F4(static_cast<LD>(w[ya::PrmOmk]) + s1.IndsFradrag * static_cast<LD>(w[ya::Indskud]));
            w[ya::Omk1] = F4(static_cast<LD>(w[ya::Omk1]) + 0.01L * Selsk().IndsOmk * w[ya::Indskud]);
        }
        // The refund of a death or disability bears its deposit-cost share beside the deposit.
        const float refusion = HendelseRefusion(c);
        if (refusion != 0.0f) w[ya::Omk1] = F4(static_cast<LD>(w[ya::Omk1]) + 0.01L * Selsk().IndsOmk * refusion);

        if (OmkFaktorAktiv == 1) SetOmkostningFaktor();

        w[ya::PrmOmk] = F4(static_cast<LD>(w[ya::PrmOmk]) + static_cast<LD>(w[ya::Res]) * ResOmkSats * (1.0L / 12.0L));

        // Monthly policy cost.
        if (ReserveIalt <= 500.0f) {
            // A reserve of at most 500 is too small a base, so the cost follows the premium: with
            // MdlOmk 20, a row paying 300 of 1200 bears 5. If the premium is not above 50 either,
            // nothing is charged. Larger reserves share the cost by account.
            if (K.Premie > 50.0f)
                w[ya::StkOmk] = F4(static_cast<LD>(w[ya::StkOmk]) +
                                   static_cast<LD>(s1.MdlOmk) * w[ya::Prm] / static_cast<LD>(K.Premie));
        } else {
            w[ya::StkOmk] = F4(static_cast<LD>(w[ya::StkOmk]) + (static_cast<LD>(w[ya::Konto]) + w[ya::Omfordeling]) *
                                                                    s1.MdlOmk / static_cast<LD>(ReserveIalt));
        }

        // An amount to be paid out goes in this month and leaves an empty row.
        if (kn == 130 && w[ya::Sum] != 0.0f) {
            K.Premie = F4(static_cast<LD>(K.Premie) - w[ya::Prm]);
            w[ya::Udbetalt] = w[ya::Sum];
            w[ya::UltimoKonto] = 0.0f;
            if (w[ya::TilbagekobSum] != 0.0f)
                w[ya::PrmOmk] = w[ya::StkOmk];
            else
                w[ya::Indbetalt] = 0.0f;
            for (int i : {ya::Sum, ya::Prm, ya::StkOmk, ya::InvPrm, ya::PrmFritagBetaling, ya::DodPrm, ya::Rente,
                          ya::RisikoSumInv, ya::RisikoSumDod, ya::Delbonus})
                w[i] = 0.0f;
            // The benefit itself is emptied along with the working row, so that the same Sum does
            // not come back and get paid again. Udbetalt has taken the amount before this.
            y.Sum = 0.0f;
            y.Prm = 0.0f;
            for (int k = 1; k <= 8; ++k) {
                y.SumGrl[k] = 0.0f;
                y.PrmGrl[k] = 0.0f;
                for (int g : {ya::SumGrl, ya::PrmGrl, ya::ResGrl, ya::UltimoKontoGrl}) w.Grl(g, k) = 0.0f;
            }
        }

        if (ReserveIalt == 0.0f && a == Slutalder()) w[ya::StkOmk] = 0.0f;
        // Deposit and refund join the payment only now; added earlier, they would also have borne
        // the premium costs computed from Indbetalt above.
        w[ya::Indbetalt] = F4(static_cast<LD>(w[ya::Indbetalt]) + w[ya::Indskud] + refusion);

        // The account at the end of the month before interest.
        w[ya::UltimoKonto] =
            F4(static_cast<LD>(w[ya::Konto]) + w[ya::Indbetalt] -
               (static_cast<LD>(w[ya::InvPrm]) + w[ya::DodPrm] + w[ya::PrmFritagBetaling]) -
               (static_cast<LD>(w[ya::StkOmk]) + w[ya::PrmOmk]) - w[ya::Udbetalt] + w[ya::Omfordeling]);
        // The same movements at first order: Omk1 and the two Risiko1 figures take the place of
        // the charged costs and premiums, and the premium waiver has no line of its own.
        w[ya::Konto1Ultimo] = F4(static_cast<LD>(w[ya::Konto1]) + w[ya::Indbetalt] - w[ya::Omk1] -
                                 (static_cast<LD>(w[ya::InvRisiko1]) + w[ya::DodRisiko1]) - w[ya::Udbetalt] +
                                 w[ya::Omfordeling]);

        // Interest: the reserve of a basis earns that basis' rate, the rest the
        // rate of the basis in force, owed premium excluded.
        LD rente = 0.0L, rente1 = 0.0L;
        // X starts as the whole account and loses each basis' reserve in the loop; what is left
        // earns the rate of basis Periode. An account of 1000 with reserves of 600 and 300 thus
        // leaves 100 for that rate.
        LD X = w[ya::UltimoKonto], X1 = w[ya::Konto1Ultimo];
        const LD res = w[ya::Res];
        const LD omk = static_cast<LD>(w[ya::PrmOmk]) + w[ya::StkOmk];
        for (int k = 1; k <= AntalGrl(); ++k) {
            const LD r = AarSats(k).Kontorente;
            const LD r1 = B.Kommutation[k].MdrRente;
            const LD resk = w.Grl(ya::ResGrl, k);
            // Costs are known only per row, so each basis bears them by its share of the reserve.
            // A reserve of 1 or less gives no usable shares, and basis 1 then bears everything.
            const LD s = res > 1.0L ? resk / res : (k == 1 ? 1.0L : 0.0L);
            LD renteGrl = 0.0L;
            LD ult = static_cast<LD>(w.Grl(ya::UltimoKontoGrl, k)) + w.Grl(ya::PrmGrl, k) - w.Grl(ya::DodPrmGrl, k) -
                     w.Grl(ya::InvPrmGrl, k) - omk * s;
            w.Grl(ya::UltimoKontoGrl, k) = F4(ult);
            renteGrl = static_cast<LD>(w.Grl(ya::UltimoKontoGrl, k)) * r;
            if (!SkyggeGrl(k)) {
                X -= resk;
                X1 -= resk;
                rente += resk * r;
                rente1 += resk * r1;
            }
            if (MaanedligUdbetaling(kn)) {
                // Costs and risk premiums have already left the account for the full month; this
                // gives back half a month's interest on them.
                const LD h = (omk * s + w.Grl(ya::DodPrmGrl, k) + w.Grl(ya::InvPrmGrl, k)) * 0.5L * r;
                rente += h;
                renteGrl += h;
                rente1 -= (static_cast<LD>(w.Grl(ya::SumGrl, k)) / 12.0L + w.Grl(ya::DodRisiko1Grl, k)) * 0.5L * r1;
                X1 = h;
            }
            w.Grl(ya::RenteGrl, k) = F4(renteGrl);
            w.Grl(ya::UltimoKontoGrl, k) = F4(static_cast<LD>(w.Grl(ya::UltimoKontoGrl, k)) + w.Grl(ya::RenteGrl, k));
        }
        const int P = Periode;
        rente += (X - w[ya::SkyldigPrm]) * static_cast<LD>(AarSats(P).Kontorente);
        rente1 += (0.5L * w[ya::Indskud] + X1) * static_cast<LD>(B.Kommutation[P].MdrRente);
        w[ya::Rente] = F4(rente);
        w[ya::Rente1] = F4(rente1);
        w[ya::UltimoKonto] = F4(static_cast<LD>(w[ya::UltimoKonto]) + w[ya::Rente]);
        w[ya::Konto1Ultimo] = F4(static_cast<LD>(w[ya::Konto1Ultimo]) + w[ya::Rente1]);

        if (K.Pensordning == 1)
            w[ya::AMB] = F4(Divide(static_cast<LD>(s1.AMB) * w[ya::Indbetalt], 1.0L - s1.AMB));
    }
}

// Adds the excess interest on top of the interest already booked. It has to follow CoverAndenGang,
// which assigns Rente and UltimoKonto afresh and would erase the addition.
void TForlob::CalcOverrente() {
    const TKunde& K = B.Kunde;
    const LD q = AarSats(1).Overrente;
    if (SkatOver5 == 1)
        for (int c = 1; c <= Antal(); ++c) {
            if (B.Ydelser[c].Skattekode <= 5) continue;
            TArbRaekke& w = W(c);
            w[ya::Overrente] = F4(q * w[ya::Konto]);
            w[ya::UltimoKonto] = F4(static_cast<LD>(w[ya::UltimoKonto]) + w[ya::Overrente]);
            w[ya::Rente] = F4(static_cast<LD>(w[ya::Rente]) + w[ya::Overrente]);
        }
    // SelskabKode 50 gets this every month, matching the monthly margin LoadAarSats makes for it;
    // other cases get it in December only.
    if (K.FriholdtRes > 0.0f && (Dato.month == 12 || K.SelskabKode == 50))
        for (int c = 1; c <= Antal(); ++c) {
            TArbRaekke& w = W(c);
            const LD res = w[ya::Res];
            LD o = 0.0L;
            if (res > 0.0L) {
                // The exempt reserve is spread over the rows by their reserves: 200 exempt of 1000
                // gives a row with 300 interest on 60. If the exempt amount exceeds the whole
                // reserve, each row earns on its full Res and no more. The first branch cannot
                // divide by 0, as FriholdtRes is above 0 here.
                if (K.FriholdtRes <= ReserveIalt)
                    o = q * K.FriholdtRes * res / static_cast<LD>(ReserveIalt);
                else
                    o = q * res;
            }
            if (o < 0.0L) o = 0.0L;
            w[ya::Overrente] = F4(o);
            w[ya::UltimoKonto] = F4(static_cast<LD>(w[ya::UltimoKonto]) + w[ya::Overrente]);
            w[ya::Rente] = F4(static_cast<LD>(w[ya::Rente]) + w[ya::Overrente]);
        }
}
