// Tariffing on a change of an existing policy: classify the rows, decide what
// is to be found, and find it from the old reserves and the money of the change.
#include "calculation/change_tariff.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

#include "format/Format.h"

namespace {
using LD = long double;

}  // namespace

// The cap keeps the count within the 15 row blocks of a year record.
int AntalFoerAendring(const TPrognoseAar& foer) { return std::min(static_cast<int>(foer.AlderDage & 0xFF), 15); }

void TForlob::CalcTarifEndring() {
    // The state lives for this call only, so nothing is carried over between passes.
    TEndringsTarif t(*this);
    t.CalcTarifEndring();
}

TEndringsTarif::TEndringsTarif(TForlob& f) : F(f), B(f.B) {}

// The tests run in order, and type 3 must come before type 1: a sum of -0.5 with premium -1 fits
// both and is taken as a weight. Sum 100000 with premium -1 is type 1, sum -1 with premium 500 is
// type 2, and sum -2 with premium -1 is type 3 with weight 2.
int TEndringsTarif::RaekkeType(float sum, float prm) {
    if (sum > -0.9f && prm > -0.9f) return 4;
    if (sum < 0.0f && prm == -1.0f) return 3;
    if (sum == -1.0f && prm > -0.9f) return 2;
    if (sum > -0.9f && prm == -1.0f) return 1;
    return 0;
}

int TEndringsTarif::Gammel(int c) const {
    const int j = B.Ydelser[c].EndringIndeks;
    // A link beyond the old rows throws, so that no block outside the snapshot's count is used.
    if (j > AntalFoer) throw std::out_of_range("aendringsindeks " + std::to_string(j));
    return j;
}

float TEndringsTarif::Foer(int j, int first, int k) const { return B.EndringFoer.Ydelse[j].get(ya::Grl(first, k)); }

void TEndringsTarif::CalcTarifEndring() {
    TKunde& K = B.Kunde;
    const int n = F.Antal();
    p = F.Periode;
    // A charge of 5 percent gives 0.95.
    L = 1.0 - F.Selsk().IndsOmk / 100.0;
    AntalFoer = AntalFoerAendring(B.EndringFoer);

    // 1: labour-market contribution (the money is counted from the reduced payment below)
    F.TagArbejdsmarkedsbidrag();

    // 2: the money of the change, kept where the reserve check counts it as deposit
    Penge = K.OverfortRes == -1.0f ? 0.0 : static_cast<double>(K.OverfortRes);
    // Only the part left after the charge is money to spend: 10000 at 0.95 adds 9500. An open
    // deposit, marked -1, adds nothing.
    if (K.Indskud > 0.0f) Penge += L * K.Indskud;
    // Must be stored before step 4 adds released reserves to Penge. The reserve check already sums
    // the reserves of all old rows, so a later value would count the released ones twice.
    B.EndringFoer.Ydelse[1].set(ya::Indskud, static_cast<float>(Penge));

    // 3: rates, types and the old block of each row
    bool type3 = false;
    for (int c = 1; c <= n; ++c) {
        TYdelse& y = B.Ydelser[c];
        const double f = Fp(c, p);
        // The value of one unit of benefit over the value of one unit of premium: 12 over 15 gives
        // 0.8. A row without a premium factor gets rate 0.
        PrmSats[static_cast<size_t>(c)] = f > 0.0 ? V(c, p) / f : 0.0;
        Type[static_cast<size_t>(c)] = RaekkeType(y.Sum, y.Prm);
        if (Type[static_cast<size_t>(c)] == 3) type3 = true;
        int j = 0;
        // The old block holds its cover number in the StkOmk slot, and the row is linked by that.
        // The last match wins, and 0 marks a new row.
        for (int i = 1; i <= AntalFoer; ++i)
            if (B.EndringFoer.Ydelse[i].get(ya::StkOmk) == static_cast<float>(y.Koncnr)) j = i;
        y.EndringIndeks = static_cast<std::uint8_t>(j);
    }

    // 4: an old row no row links to releases its reserve
    for (int j = 1; j <= AntalFoer; ++j) {
        // A cover dropped in the change leaves its whole reserve as money for the remaining rows.
        bool brugt = false;
        for (int c = 1; c <= n; ++c)
            if (B.Ydelser[c].EndringIndeks == j) brugt = true;
        if (!brugt) Penge += B.EndringFoer.Ydelse[j].get(ya::Res);
    }

    // 5-6: what is open decides the way
    if (K.Indskud == -1.0f && (K.Premie == -1.0f || (type3 && K.Premie != -1.0f))) K.Indskud = 0.0f;
    // Read after the line above, which sets an open deposit to zero when a premium or a benefit is
    // open as well.
    const bool premie = K.Premie == -1.0f, indskud = K.Indskud == -1.0f;
    // Open benefits count as one unknown however many rows have them, since the weights tie them
    // together. Exactly one unknown can be solved for.
    const int aabne = (type3 ? 1 : 0) + (premie ? 1 : 0) + (indskud ? 1 : 0);
    if (aabne >= 2)
        SetLinjer(F.Prog(), {"Både præmie og ydelse kan ikke være", "ubekendt når der skal regnes på ændringer"});
    else if (aabne == 0)
        SetLinjer(F.Prog(),
                  {"Der skal enten være præmie/indskud eller en ydelse", "ubekendt, når der skal regnes på ændringer"});
    else if (indskud)
        SetLinjer(F.Prog(), {"Find indskud, kan ikke regnes endnu", "når der skal regnes på ændringer"});
    else if (premie)
        FindPremie();
    else
        CalcTarifFasteYdelser();
}

// Finds the premium of a row whose benefit is given. What the old reserves buy is used first, then
// the old premiums through SplitYdelseGrundlag, and the basis in force pays for the remainder.
void TEndringsTarif::CalcPremieFromYdelse(int c) {
    TYdelse& y = B.Ydelser[c];
    const int j = Gammel(c);
    if (j == 0) {
        // A new row has nothing on the old bases: 100000 at rate 0.008 costs 800.
        y.Prm = F4(static_cast<LD>(y.Sum) * PrmSats[static_cast<size_t>(c)]);
        for (int k = 2; k <= 3; ++k) y.SumGrl[k] = y.PrmGrl[k] = 0.0f;
        return;
    }
    // The benefit the old reserves buy.
    const LD r1 = Divide(Foer(j, ya::ResGrl, 1), V(c, 1));
    LD b = r1;
    for (int k = 2; k <= 3; ++k)
        if (V(c, k) > 0.0) b += Foer(j, ya::ResGrl, k) / static_cast<LD>(V(c, k));
    // The old reserves alone buy at least the benefit asked for, so the row becomes premium free
    // and its benefit is raised to what they buy: 100000 asked with reserves for 120000 gives
    // 120000.
    if (y.Sum <= b) {
        for (int k = 2; k <= 3; ++k)
            y.SumGrl[k] = V(c, k) > 0.0 ? F4(Foer(j, ya::ResGrl, k) / static_cast<LD>(V(c, k))) : 0.0f;
        y.Sum = F4(r1 + y.SumGrl[2] + y.SumGrl[3]);
        y.Prm = 0.0f;
        y.PrmGrl[2] = y.PrmGrl[3] = 0.0f;
        return;
    }
    // From here s is the benefit covered so far, which the split raises basis by basis.
    double s = static_cast<double>(b);
    SplitYdelseGrundlag(c, s);
}

// Basis 3 is used before basis 2, and the basis in force last. With Sum 150, s 100 and old
// premiums worth 30 on basis 3 and 40 on basis 2, basis 3 is kept whole and s becomes 130; basis 2
// then supplies only the missing 20 and s ends at 150.
void TEndringsTarif::SplitYdelseGrundlag(int c, double& s) {
    TYdelse& y = B.Ydelser[c];
    const int j = Gammel(c);
    for (int k = 3; k >= 2; --k) {
        const LD v = V(c, k);
        if (!(v > 0.0L)) continue;
        const LD sum = y.Sum;
        // Once a basis has closed the gap, sum equals s, and the next basis gets premium zero but
        // keeps the benefit its reserve buys.
        if (sum <= Foer(j, ya::AktivGrl, k) / v + s) {
            // the old premium on basis k is kept only as far as needed
            y.PrmGrl[k] = F4(Divide((sum - s) * v, Fp(c, k)));
            y.SumGrl[k] = F4(Foer(j, ya::ResGrl, k) / v + sum - s);
            s = static_cast<double>(sum);
        } else {
            // the old basis-k policy is kept whole
            y.SumGrl[k] = F4(Foer(j, ya::PassivGrl, k) / v);
            y.PrmGrl[k] = F4(Divide(Foer(j, ya::AktivGrl, k), Fp(c, k)));
            s = static_cast<double>(s + Foer(j, ya::AktivGrl, k) / v);
        }
    }
    const LD gamle = static_cast<LD>(y.PrmGrl[2]) + y.PrmGrl[3];
    // If the old parts reach the benefit, the premium is just what was kept on the old bases.
    // Otherwise the gap is priced at the present rate: Sum 200 with s 170 adds 30 units at
    // PrmSats.
    if (y.Sum <= s) {
        y.Sum = static_cast<float>(s);
        y.Prm = F4(gamle);
    } else {
        y.Prm = F4((static_cast<LD>(y.Sum) - s) * PrmSats[static_cast<size_t>(c)] + gamle);
    }
}

// Turns the old values back into amounts: PassivGrl over the unit value gives the benefit, and
// AktivGrl over the premium factor gives the premium. A basis without a unit value is left as it
// stands.
void TEndringsTarif::BeholdGamleGrundlag(int c, int j) {
    TYdelse& y = B.Ydelser[c];
    for (int k = 2; k <= 3; ++k) {
        const LD v = V(c, k);
        if (!(v > 0.0L)) continue;
        y.SumGrl[k] = F4(Foer(j, ya::PassivGrl, k) / v);
        y.PrmGrl[k] = F4(Divide(Foer(j, ya::AktivGrl, k), Fp(c, k)));
    }
}

// The reverse of CalcPremieFromYdelse: the premium is given and the benefit follows.
void TEndringsTarif::CalcYdelseFromPremie(int c) {
    TYdelse& y = B.Ydelser[c];
    const int j = Gammel(c);
    if (j == 0) {
        y.Sum = F4(Divide(y.Prm, PrmSats[static_cast<size_t>(c)]));
        for (int k = 2; k <= 3; ++k) y.SumGrl[k] = y.PrmGrl[k] = 0.0f;
        return;
    }
    BeholdGamleGrundlag(c, j);
    // Only the premium beyond the old bases buys benefit on the basis in force, together with the
    // old basis 1 reserve. Premium 1000 with 300 and 100 kept leaves 600; at factor 15 plus a
    // reserve of 3000 that is 12000, which at a unit value of 0.2 buys 60000. The old benefits are
    // then added on top.
    const LD ny = (static_cast<LD>(y.Prm) - y.PrmGrl[2] - y.PrmGrl[3]) * Fp(c, p) + Foer(j, ya::ResGrl, 1);
    y.Sum = F4(Divide(ny, V(c, p)) + y.SumGrl[2] + y.SumGrl[3]);
}

// Each row is first tariffed on its own as if there were no money from the change; the money is
// then used to lower premiums or raise benefits.
void TEndringsTarif::FindPremie() {
    for (int c = 1; c <= F.Antal(); ++c) {
        if (Type[static_cast<size_t>(c)] == 1)
            CalcPremieFromYdelse(c);
        else
            CalcYdelseFromPremie(c);
    }
    if (Penge > 0.0) {
        // Premium on the basis in force is given up first, then on basis 2 and then on 3. The
        // later rounds run only while more than 1 krone is left.
        DistributeRest(1);
        if (Penge > 1.0) DistributeRest(2);
        if (Penge > 1.0) DistributeRest(3);
    }
    CheckFindPremie();
    // The premium found is the case's premium from here on, as after a new
    // policy's tariffing: the regulation at the start keeps the premium at it.
    LD total = F.StkOmkRate;
    // Shadow rows are left out of the total, which starts from the fixed fee.
    for (int c = 1; c <= F.Antal(); ++c)
        if (!F.Skygge(c)) total += B.Ydelser[c].Prm;
    B.Kunde.Premie = F4(total);
}

// Spends Penge over the rows in proportion to the value of their benefits. Type 1 rows take their
// share as a lower premium, type 2 rows as a higher benefit.
void TEndringsTarif::DistributeRest(int mode) {
    const int n = F.Antal();
    const int b = mode == 1 ? p : mode;  // the basis whose premium a type-1 row gives up
    std::array<LD, 16> vaegt{};
    for (int gentagelse = 0; gentagelse < MaksGentagelser; ++gentagelse) {
        const LD foer = Penge;
        LD sum = 0.0L;
        for (int c = 1; c <= n; ++c) {
            const TYdelse& y = B.Ydelser[c];
            const int t = Type[static_cast<size_t>(c)];
            const LD gamle = static_cast<LD>(y.PrmGrl[2]) + y.PrmGrl[3];
            // A type 1 row takes part only while it has premium left to give up on the basis of
            // this round.
            const bool med = t == 2 || (t == 1 && ((mode == 1 && y.Prm > gamle + 0.01L) ||
                                                   (mode == 2 && y.PrmGrl[2] > 0.01f) ||
                                                   (mode == 3 && y.PrmGrl[3] > 0.01f)));
            LD w = 0.0L;
            if (med)
                w = (static_cast<LD>(y.Sum) - y.SumGrl[2] - y.SumGrl[3]) * V(c, p) +
                    static_cast<LD>(y.SumGrl[3]) * V(c, 3) + static_cast<LD>(y.SumGrl[2]) * V(c, 2);
            // Weights are fixed for the whole repetition before any row changes, so the shares do
            // not depend on row order.
            vaegt[static_cast<size_t>(c)] = w;
            sum += w;
        }
        // Money per unit of weight: 500 over weights 2000 and 8000 gives 0.05, so the rows get 100
        // and 400.
        const LD k = sum > 0.0L ? Penge / sum : 0.0L;
        for (int c = 1; c <= n; ++c) {
            const LD w = vaegt[static_cast<size_t>(c)];
            if (w == 0.0L || k == 0.0L) continue;  // nothing moves
            TYdelse& y = B.Ydelser[c];
            if (Type[static_cast<size_t>(c)] == 1) {
                const LD fb = Fp(c, b);
                const LD har = mode == 1 ? static_cast<LD>(y.Prm) - y.PrmGrl[2] - y.PrmGrl[3]
                                         : static_cast<LD>(mode == 2 ? y.PrmGrl[2] : y.PrmGrl[3]);
                // The share is converted to yearly premium and capped at what the row has. A share
                // of 400 at factor 16 is 25 in premium; with only 20 to give, 320 is spent and the
                // other 80 goes into the next repetition.
                const LD d = std::min(Divide(k * w, fb), har);
                y.Prm = F4(y.Prm - d);
                // The old-basis part must fall along with the total, or the remaining premium on
                // the basis in force would come out wrong.
                if (mode == 2) y.PrmGrl[2] = F4(y.PrmGrl[2] - d);
                if (mode == 3) y.PrmGrl[3] = F4(y.PrmGrl[3] - d);
                Penge = static_cast<double>(Penge - d * fb);
            } else {
                // There is no cap here: a benefit can take up its whole share.
                y.Sum = F4(y.Sum + Divide(k * w, V(c, p)));
                Penge = static_cast<double>(Penge - k * w);
            }
        }
        if (!std::isfinite(Penge)) throw std::domain_error("pengene ved aendringen er ikke endelige");
        // Less than 1 krone moved means that the money is spent or that no row can take more.
        if (std::fabs(foer - Penge) < 1.0L) return;
    }
}

// The premium is given and the type 3 rows share what it and the money can buy, in proportion to
// their weights. The other rows are settled first because their premiums reduce what is left.
void TEndringsTarif::CalcTarifFasteYdelser() {
    TKunde& K = B.Kunde;
    const int n = F.Antal();
    auto ps = [&](int c) -> LD { return PrmSats[static_cast<size_t>(c)]; };

    // 1: the fixed rows first
    LD rest = K.Premie, U = 0.0L, Wv = 0.0L;
    for (int c = 1; c <= n; ++c) {
        const int t = Type[static_cast<size_t>(c)];
        if (t == 1) CalcPremieFromYdelse(c);
        if (t == 2) CalcYdelseFromPremie(c);
        const TYdelse& y = B.Ydelser[c];
        if (t == 3) {
            // Sum is still the negative weight here, so subtracting builds positive totals: U is
            // the premium and Wv the value needed per unit of weight. Weights 1 and 2 at rates
            // 0.01 and 0.02 give U = 0.05.
            U -= y.Sum * ps(c);
            Wv -= y.Sum * V(c, 1);
        } else {
            rest -= y.Prm;
        }
    }

    // 2
    if (rest <= -0.01L) {
        // The fixed rows cost more than the premium, beyond a rounding of 0.01. The open rows are
        // left untouched.
        TilfoejFejl(F.Prog(), "Når de faste ydelser er tarifferet, er der ikke");
        TilfoejFejl(F.Prog(), "flere penge til rådighed.  P1=" + FormatFixed(K.Premie, 9, 0));
        TilfoejFejl(F.Prog(), "Indskud, men ikke tarifferet =" + FormatFixed(Penge, 9, 0));
        return;
    }

    // 3: each open row starts from what its old reserves buy
    std::array<LD, 16> w{};
    for (int c = 1; c <= n; ++c) {
        if (Type[static_cast<size_t>(c)] != 3) continue;
        TYdelse& y = B.Ydelser[c];
        // The weight must be saved before the sum is cleared, as it is stored nowhere else.
        w[static_cast<size_t>(c)] = -static_cast<LD>(y.Sum);
        y.Sum = y.Prm = 0.0f;
        // Cleared first, because BeholdGamleGrundlag writes bases 2 and 3 only where the row has a
        // unit value.
        for (int k = 1; k <= 8; ++k) y.SumGrl[k] = y.PrmGrl[k] = 0.0f;
        const int j = Gammel(c);
        if (j == 0) continue;
        BeholdGamleGrundlag(c, j);
        y.Sum = F4(Divide(Foer(j, ya::ResGrl, 1), V(c, 1)) + y.SumGrl[2] + y.SumGrl[3]);
        y.Prm = F4(static_cast<LD>(y.PrmGrl[2]) + y.PrmGrl[3]);
        // the premium kept on the old bases is paid out of the given premium too
        rest -= y.Prm;
    }

    // 4: level the open rows to their weights
    int c0 = 0;
    // Looks for the first open row that starts with a benefit. If there is none, as when all open
    // rows are new, there is nothing to level and step 5 places everything.
    for (int c = 1; c <= n && c0 == 0; ++c)
        if (Type[static_cast<size_t>(c)] == 3 && B.Ydelser[c].Sum > 0.0f && w[static_cast<size_t>(c)] > 0.0L) c0 = c;
    if (c0 > 0) {
        const LD w0 = w[static_cast<size_t>(c0)], S0 = B.Ydelser[c0].Sum;
        int ref = 0;
        LD bedst = 0.0L, rRef = 0.0L;
        for (int c = c0; c <= n; ++c) {
            if (Type[static_cast<size_t>(c)] != 3) continue;
            const LD r = B.Ydelser[c].Sum / S0;
            const LD x = r * w0 / w[static_cast<size_t>(c)];
            if (ref == 0 || x > bedst) {
                ref = c;
                bedst = x;
                rRef = r;
            }
        }
        if (rRef > 0.0L) {
            const LD f = B.Ydelser[ref].Sum / rRef;
            for (int c = 1; c <= n; ++c) {
                if (Type[static_cast<size_t>(c)] != 3) continue;
                TYdelse& y = B.Ydelser[c];
                const LD d = w[static_cast<size_t>(c)] * f / w0 - y.Sum;
                y.Sum = F4(y.Sum + d);
                y.Prm = F4(y.Prm + d * ps(c));
                rest -= d * ps(c);
            }
        }
    }

    // 5: the rest of the premium and the money, by weight
    const LD kP = Divide(rest, U), kI = Divide(Penge, Wv);
    for (int c = 1; c <= n; ++c) {
        if (Type[static_cast<size_t>(c)] != 3) continue;
        TYdelse& y = B.Ydelser[c];
        // With 500 left and U 0.05, kP is 10000: weights 1 and 2 get 20000 and 10000 in reverse
        // order of row weight, that is 10000 for weight 1 and 20000 for weight 2, costing 100 and
        // 400.
        const LD x = w[static_cast<size_t>(c)] * kP;
        y.Sum = F4(y.Sum + x);
        y.Prm = F4(y.Prm + x * ps(c));
        // The money buys benefit outright, so only Sum rises and the premium stays.
        const LD yi = w[static_cast<size_t>(c)] * kI;
        y.Sum = F4(y.Sum + yi);
        Penge = static_cast<double>(Penge - yi * V(c, 1));
    }

    // 6
    CheckFindPremie();
}

// Reports rows where the parts do not fit the totals, with 1 krone allowed for rounding.
void TEndringsTarif::CheckFindPremie() {
    for (int c = 1; c <= F.Antal(); ++c) {
        const TYdelse& y = B.Ydelser[c];
        const LD s23 = static_cast<LD>(y.SumGrl[2]) + y.SumGrl[3];
        const LD p23 = static_cast<LD>(y.PrmGrl[2]) + y.PrmGrl[3];
        // Unspent money belongs to the whole case, so it is reported with the figures of each row,
        // and its text takes precedence over the one on negative parts.
        const bool uforbrugt = Penge > 1.0;
        if (!(y.Sum < s23 - 1.0L || y.Prm < p23 - 1.0L || uforbrugt)) continue;
        auto par = [](const char* a, LD sum, const char* b, LD prm) {
            return a + FormatFixed(static_cast<double>(sum), 9, 0) + "  " + b +
                   FormatFixed(static_cast<double>(prm), 9, 2);
        };
        TPrognose& P = F.Prog();
        TilfoejFejl(P, uforbrugt ? "Der er uforbrugt indskud på " + FormatFixed(Penge, 9, 0) + " Kr."
                                 : std::string("Der er negative delpræmier eller summer"));
        TilfoejFejl(P, "i findpremie procedure, koncnr =" + FormatFixed(y.Koncnr, 4, 0));
        TilfoejFejl(P, par("Sum =", y.Sum, "Prm =", y.Prm));
        // The part on the basis in force is not stored; it is the total less bases 2 and 3.
        TilfoejFejl(P, par("Sum1=", y.Sum - s23, "Prm1=", y.Prm - p23));
        TilfoejFejl(P, par("sum2=", y.SumGrl[2], "prm2=", y.PrmGrl[2]));
        TilfoejFejl(P, par("sum3=", y.SumGrl[3], "prm3=", y.PrmGrl[3]));
    }
}
