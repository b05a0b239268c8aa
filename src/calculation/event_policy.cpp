// Paid-up policy, full surrender and payout of the accounts: the premiums of
// the whole policy stop.
#include <algorithm>
#include <array>
#include <cmath>

#include "calculation/events.h"

namespace {
using LD = long double;
size_t I(long long c) { return static_cast<size_t>(c); }

// Tables by tax category 1..7 and basis 1..8.
using TKategoriTabel = std::array<std::array<float, 9>, 8>;

// Categories index the tables directly, so a number outside 1 to 7 must stop here. Rows that fail
// are left out of the pooled reserve and later get factor 0.
bool GyldigKategori(int s) { return s >= 1 && s <= 7; }

// The row becomes an amount the projection pays out in this month.
void TilUdbetaling(TArbRaekke& w, TYdelse& y, float sum) {
    y.Sum = sum;
    w[ya::Sum] = sum;
    w[ya::TilbagekobSum] = sum;
    w[ya::Prm] = w[ya::OverfortPrm] = 0.0f;
    y.Prm = 0.0f;
    // Number 130 marks the row as a payout: SaetIndeksBasis then gives it a zero index base, and
    // DistributeDelbonus leaves it out of the sharing.
    y.Koncnr = 130;
}
}  // namespace

// Pools reserve and present value per tax category and basis, divides one by the other, and scales
// the old sums by that factor. The benefits become what the reserve can carry without further
// premium.
void THendelseTrin::ApplyHendelseFripolice() {
    // New values are built in this copy, so the stored benefits stay whole until step 6 replaces
    // them in one assignment.
    TYdelser liste = B.Ydelser;
    TKategoriTabel Res{}, Pas{}, Fak{};
    const int nG = AntalGrl();

    // 2: reserve and present value per tax category and basis
    LD t = 0.0L;
    for (int c = 1; c <= Antal(); ++c) {
        const int s = B.Ydelser[c].Skattekode;
        if (!GyldigKategori(s)) continue;
        const TArbRaekke& w = F.W(c);
        for (int k = 1; k <= nG; ++k) {
            // A shadow basis adds neither reserve nor present value. Its factor therefore stays 0,
            // and step 5 gives it no paid-up sum.
            if (F.SkyggeGrl(k)) continue;
            t += w.Grl(ya::ResGrl, k);
            Res[I(s)][I(k)] = F4(static_cast<LD>(Res[I(s)][I(k)]) + w.Grl(ya::ResGrl, k));
            Pas[I(s)][I(k)] = F4(static_cast<LD>(Pas[I(s)][I(k)]) + w.Grl(ya::PassivGrl, k));
        }
    }

    // 3: negative parts are covered inside the category, or from the ones above it
    if (t <= 0.0L) {
        // Without a positive total there is nothing to buy benefits with. Empty tables leave the
        // factors at 0, all paid-up sums become 0, and ApplyHendelse then finds no benefit left.
        Res = TKategoriTabel{};
        Pas = TKategoriTabel{};
    } else {
        for (int s = 1; s <= 6; ++s) {
            LD q = 0.0L;
            bool negativ = false;
            for (int k = 1; k <= nG; ++k) {
                if (F.SkyggeGrl(k)) continue;
                q += Res[I(s)][I(k)];
                if (Res[I(s)][I(k)] < -1.0f) negativ = true;
            }
            // Evening out starts when some basis is more than 1 below zero and there is another
            // basis to draw on. Smaller negatives are left as they are.
            if (!negativ || nG <= 1) continue;
            if (q <= 0.0L) {
                // The whole category is short, so it is emptied and the shortfall is taken from
                // basis 1 of the categories above, up to 3. With q = -50, 30 in category 2 and 100
                // in category 3, category 2 ends at 0 and category 3 at 80.
                for (int k = 1; k <= 8; ++k) Res[I(s)][I(k)] = 0.0f;
                LD mangel = -q;
                for (int s2 = s + 1; s2 <= 3 && mangel > 0.0L; ++s2) {
                    float& r = Res[I(s2)][1];
                    if (r <= 0.0f) continue;
                    const LD tag = std::min<LD>(r, mangel);
                    r = F4(r - tag);
                    mangel -= tag;
                }
            } else {
                // Negatives move down towards basis 1 first: 100, -30, 50 becomes 70, 0, 50. The
                // category total is unchanged.
                for (int k = nG; k >= 2; --k)
                    if (Res[I(s)][I(k)] < 0.0f) {
                        Res[I(s)][I(k - 1)] = F4(static_cast<LD>(Res[I(s)][I(k - 1)]) + Res[I(s)][I(k)]);
                        Res[I(s)][I(k)] = 0.0f;
                    }
                // The first pass can leave basis 1 itself negative, so what is missing is now
                // carried upwards: -20, 50, 10 becomes 0, 30, 10. Since q is positive, the other
                // bases can cover it.
                for (int k = 1; k <= nG - 1; ++k)
                    if (Res[I(s)][I(k)] < 0.0f) {
                        Res[I(s)][I(k + 1)] = F4(static_cast<LD>(Res[I(s)][I(k + 1)]) + Res[I(s)][I(k)]);
                        Res[I(s)][I(k)] = 0.0f;
                    }
            }
        }
    }

    // 4: reserve per unit of present value
    for (int k = 1; k <= nG; ++k)
        for (int s = 1; s <= 3; ++s)
            if (Pas[I(s)][I(k)] > 0.0001f) Fak[I(s)][I(k)] = F4(static_cast<LD>(Res[I(s)][I(k)]) / Pas[I(s)][I(k)]);

    // 5: the paid-up benefits; a row outside the categories gets none
    for (int c = 1; c <= Antal(); ++c) {
        const int s = B.Ydelser[c].Skattekode;
        TYdelse& l = liste[c];
        TArbRaekke& w = F.W(c);
        l.Sum = 0.0f;
        l.Reserve = 0.0f;
        w[ya::Indbetalt] = w[ya::OverfortPrm] = w[ya::StkAndel] = 0.0f;
        LD sum = 0.0L, reserve = 0.0L;
        for (int k = 1; k <= nG; ++k) {
            // Step 4 fills factors for categories 1 to 3, so rows in categories 4 to 7 read 0 here
            // as well.
            const float fak = GyldigKategori(s) ? Fak[I(s)][I(k)] : 0.0f;
            const LD gammel = w.Grl(ya::SumGrl, k);
            l.SumGrl[k] = F4(static_cast<LD>(fak) * gammel);
            sum += l.SumGrl[k];
            l.PrmGrl[k] = 0.0f;
            if (gammel <= 0.0L) {
                l.ResGrl[k] = 0.0f;
            } else {
                // The old present value per unit of benefit is applied to the new sum. An old sum
                // of 200 worth 80, cut to 100, gives a reserve of 40. The branch above keeps a
                // zero sum out of the division.
                l.ResGrl[k] = F4(static_cast<LD>(l.SumGrl[k]) * w.Grl(ya::PassivGrl, k) / gammel);
                reserve += l.ResGrl[k];
            }
        }
        l.Sum = F4(sum);
        l.Reserve = F4(reserve);
        l.Prm = 0.0f;
    }

    // 6: StoreGrundformList
    B.Ydelser = liste;
    CheckRegnefejl();
    B.KundeRef.AntalYdelser = B.Kunde.AntalYdelser;
    for (int c = 1; c <= Antal(); ++c) {
        TArbRaekke& w = F.W(c);
        const TYdelse& l = liste[c];
        w[ya::Sum] = l.Sum;
        w[ya::Prm] = l.Prm;
        // Runs to 8 although step 5 stops at nG; the bases above nG carry the values the copy
        // started with. Afterwards the work rows and the stored benefits agree.
        for (int k = 1; k <= 8; ++k) {
            w.Grl(ya::SumGrl, k) = l.SumGrl[k];
            w.Grl(ya::PrmGrl, k) = l.PrmGrl[k];
            w.Grl(ya::ResGrl, k) = l.ResGrl[k];
        }
    }

    // 7
    B.Kunde.Premie = 0.0f;
    F.AktAar.Total()[ya::GruppePrm] = 0.0f;
}

void THendelseTrin::ApplyHendelseTilbagekob() {
    LD konto = 0.0L;
    for (int c = 1; c <= Antal(); ++c) konto += F.W(c)[ya::UltimoKonto];
    // The year's piece cost on single payments is the deduction, shared by the accounts.
    const LD g = konto > 0.0L ? 1.0L - static_cast<LD>(F.AarSats(1).StkInds) / konto : 1.0L;
    // With accounts of 600 and 400 and a piece cost of 50, g is 0.95: the rows pay out 570 and 380
    // and bear costs of 30 and 20. When the accounts sum to zero or less, g is 1 and nothing is
    // deducted.
    for (int c = 1; c <= Antal(); ++c) {
        TArbRaekke& w = F.W(c);
        TYdelse& y = B.Ydelser[c];
        const float sum = F4(static_cast<LD>(w[ya::UltimoKonto]) * g);
        // The cost is the remainder after rounding the payout, so payout and cost together match
        // the account.
        w[ya::StkOmk] = F4(static_cast<LD>(w[ya::UltimoKonto]) - sum);
        TilUdbetaling(w, y, sum);
    }
    StopPolicePraemie();
}

void THendelseTrin::ApplyHendelseUdbetalDepot() {
    const LD u = F.RestAndel, f = F.RateAndel;
    const TSats& s1 = F.AarSats(1);
    for (int c = 1; c <= Antal(); ++c) {
        TArbRaekke& w = F.W(c);
        TYdelse& y = B.Ydelser[c];
        // Rows with practically no premium have nothing to refund and pay out their account
        // unchanged.
        if (std::fabs(w[ya::Prm]) > 0.1f) {
            // The premium and costs of the rest of the instalment come back.
            w[ya::Indbetalt] = F4(-(static_cast<LD>(w[ya::Prm]) + w[ya::StkAndel]) * u);
            w[ya::StkOmk] = F4(-f * (static_cast<LD>(B.Kunde.PrmRate) * w[ya::Prm] * s1.PrmFradrag + w[ya::StkAndel]));
            w[ya::UltimoKonto] = F4(static_cast<LD>(w[ya::UltimoKonto]) + w[ya::Indbetalt] - w[ya::StkOmk]);
        }
        // Must follow the refund above, because that step changes the account being paid out.
        // TilUdbetaling also clears Prm, which the refund reads.
        TilUdbetaling(w, y, w[ya::UltimoKonto]);
    }
    StopPolicePraemie();
}
