// Split of rows that stand for several liabilities into component rows by the
// distribution table, then the merge of equal component rows.
#include <algorithm>
#include <array>

#include "calculation/events.h"

namespace {
using LD = long double;

// Decides whether two component rows may become one. Some numbers merge on the number alone,
// others also need the same Evt or the same Sudl, and numbers not listed stay separate.
bool Samles(const TYdelse& a, const TYdelse& b) {
    const int k = a.Koncnr;
    if (k != b.Koncnr) return false;
    switch (k) {
        case 115: case 210: case 211: case 715: case 717: case 810: case 814: return true;
        case 840: case 850: case 942: case 945: return a.Evt == b.Evt;
        case 215: case 415: case 816: return a.Sudl == b.Sudl;
        default: return false;
    }
}
}  // namespace

// Appends the components behind the existing rows, moves the account over to them, stops the
// source row, and leaves merging and closing of gaps to CompactGrundformer at the end.
void THendelseTrin::SplitGrundformer() {
    TKunde& K = B.Kunde;
    // Fixed before the loop, since NyRaekke raises the count. Component rows are therefore not
    // split again.
    const int N = Antal();
    for (int c = 1; c <= N; ++c) {
        const TDeling& d = F.Prog().Deling[c];
        const int p = std::min<int>(d.AntalDele, 9);
        // A row without a distribution, or one whose benefit is already zero, stays as it is.
        if (p <= 0 || B.Ydelser[c].Sum == 0.0f) continue;
        LD W = 0.0L;
        std::array<LD, 16> vaegt{};
        const int f = Antal() + 1;
        for (int j = 1; j <= p; ++j) {
            // A full case keeps its last row: the part is refused with its line.
            const int n = NyRaekke();
            // The part number doubles as the copy mode: part 1 also takes over the whole premium,
            // while later parts take benefit only. A full case gives n = 16, which CopyGrundform
            // refuses with an error line.
            if (!CopyGrundform(c, n, j, d.Andel[j])) continue;
            TYdelse& yn = B.Ydelser[n];
            yn.Koncnr = d.Koncnr[j];
            if (yn.Koncnr == 814 || yn.Koncnr == 816) yn.Sudl = 60;
            yn.Evt = d.Evt[j];
            // The factor table must be built for the new number before CalcGrundformReserve
            // interpolates in it.
            BeregnEnRaekke(n);
            CalcGrundformReserve(n);
            CheckRegnefejl();
            B.YdelserRef[n] = yn;
            B.YdelserRef[n].Sum = 0.0f;
            B.YdelserRef[n].Prm = 0.0f;
            TArbRaekke& w = F.W(n);
            LD res = 0.0L, passiv = 0.0L;
            for (int k = 1; k <= 8; ++k) {
                res += w.Grl(ya::ResGrl, k);
                passiv += w.Grl(ya::PassivGrl, k);
            }
            w[ya::Res] = F4(res);
            // CalcGrundformReserve has just added the present value to this field, so it is reset
            // before the row takes part in any redistribution.
            w[ya::Omfordeling] = 0.0f;
            W += passiv;
            vaegt[static_cast<size_t>(n)] = passiv;
        }
        if (W > 0.0L) {
            const TArbRaekke& wc = F.W(c);
            // The account is shared by present value: weights 300 and 100 split an account of 800
            // into 600 and 200. The limit of 15 keeps the loop off parts that found no row.
            for (int n = f; n <= std::min(f + p - 1, 15); ++n) {
                TArbRaekke& w = F.W(n);
                w[ya::Konto] = F4(static_cast<LD>(wc[ya::Konto]) * vaegt[static_cast<size_t>(n)] / W);
                w[ya::UltimoKonto] = F4(static_cast<LD>(wc[ya::UltimoKonto]) * vaegt[static_cast<size_t>(n)] / W);
            }
        }
        // Comes after the account has been shared out, because the source amounts are cleared from
        // here on. StopGrundform also books the account as released in Omfordeling, which the line
        // below cancels since the components now hold it.
        StopGrundform(c);
        TArbRaekke& wc = F.W(c);
        wc[ya::Konto] = wc[ya::UltimoKonto] = wc[ya::Res] = wc[ya::Omfordeling] = 0.0f;
    }
    CompactGrundformer(N);
    CheckRegnefejl();
    B.KundeRef.AntalYdelser = K.AntalYdelser;
}

void THendelseTrin::CompactGrundformer(int N) {
    const int m = Antal();
    // The lowest matching row is tried first, so equal rows gather in the earliest one.
    // MergeGrundform empties row b.
    for (int b = m; b >= N; --b)
        for (int a = N; a <= b - 1; ++a)
            if (a >= 1 && Samles(B.Ydelser[a], B.Ydelser[b])) MergeGrundform(a, b);

    int r = N;
    for (int c = N + 1; c <= m; ++c) {
        // A number of 0 or less marks a gap. With N = 3 and row 5 merged away, row 6 moves to
        // place 5, row 6 is cleared and the count becomes 5. Since r never passes c, no unread row
        // is overwritten.
        if (B.Ydelser[c].Koncnr <= 0) continue;
        ++r;
        if (r == c) continue;
        B.Ydelser[r] = B.Ydelser[c];
        CheckRegnefejl();
        B.YdelserRef[r] = B.YdelserRef[c];
        F.W(r) = F.W(c);
        // The factor tables are kept apart from the rows and must move along, or the row would be
        // valued with the factors of its old place.
        CopyGrundformTables(c, r);
    }
    for (int c = std::max(r + 1, 1); c <= m; ++c) F.W(c).Clear();
    B.Kunde.AntalYdelser = r;
}

void THendelseTrin::MergeGrundform(int a, int b) {
    if (B.Ydelser[b].Koncnr <= 0) return;
    TArbRaekke& wa = F.W(a);
    TArbRaekke& wb = F.W(b);
    for (int i : {ya::Konto, ya::UltimoKonto, ya::Res, ya::Sum, ya::Prm, ya::Indbetalt, ya::Delbonus, ya::RisikoSumInv,
                  ya::RisikoSumDod, ya::Omfordeling, ya::HendelseTilgang})
        wa[i] = F4(static_cast<LD>(wa[i]) + wb[i]);
    // Amounts are added, but row a keeps its own factor table.
    for (int k = 1; k <= 8; ++k)
        for (int g : {ya::SumGrl, ya::PrmGrl, ya::RisikoSumInvGrl, ya::RisikoSumDodGrl, ya::ResGrl, ya::PassivGrl,
                      ya::AktivGrl})
            wa.Grl(g, k) = F4(static_cast<LD>(wa.Grl(g, k)) + wb.Grl(g, k));
    TYdelse& ya_ = B.Ydelser[a];
    TYdelse& yb = B.Ydelser[b];
    ya_.Sum = F4(static_cast<LD>(ya_.Sum) + yb.Sum);
    ya_.Prm = F4(static_cast<LD>(ya_.Prm) + yb.Prm);
    for (int k = 1; k <= 8; ++k) {
        ya_.SumGrl[k] = F4(static_cast<LD>(ya_.SumGrl[k]) + yb.SumGrl[k]);
        ya_.PrmGrl[k] = F4(static_cast<LD>(ya_.PrmGrl[k]) + yb.PrmGrl[k]);
    }
    // Both halves of row b are emptied, so that CompactGrundformer can close the gap.
    wb.Clear();
    yb = TYdelse{};
}

void THendelseTrin::CopyGrundformTables(int fra, int til) {
    // Ages before the current one are not copied. The lower limit of 1 keeps the index inside the
    // table.
    const int a = std::max(F.Alder(), 1);
    for (int k = 1; k <= 8; ++k)
        for (int j = 0; j <= 3; ++j) {
            F.FaktorVaerdi(til, j, k) = F.FaktorVaerdi(fra, j, k);
            F.FaktorTilvaekst(til, j, k) = F.FaktorTilvaekst(fra, j, k);
            for (int t = a; t <= 105; ++t) B.Faktor(til, t, j, k) = B.Faktor(fra, t, j, k);
        }
}
