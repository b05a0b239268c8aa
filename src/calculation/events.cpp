// The event dispatcher and the helpers its handlers share.
#include <algorithm>
#include <cmath>
#include <string>

#include "calculation/events.h"

namespace {
using LD = long double;
size_t I(long long c) { return static_cast<size_t>(c); }

// Whole month numbers make dates comparable and let year spans be added as multiples of 12; the
// day plays no part. The unary plus passes a plain value instead of the field itself.
long long MaanedAf(const TDato& d) { return MaanedsNr(+d.year, +d.month); }
long long MaanedAf(const TPakketDato& d) { return MaanedsNr(+d.year, +d.month); }

// Types that end, create or resize rows: their rows get a new regulation index base.
bool AendrerRaekker(int type) {
    // Type 15 has no handler in the dispatcher, but it splits rows and so belongs here. Types 14,
    // 16 and 18 leave the index base alone.
    switch (type) {
        case 1: case 2: case 5: case 7: case 10: case 11: case 12: case 15: case 19: return true;
        default: return false;
    }
}
}  // namespace

void UnpackDato(const TPakketDato& p, TDato& d) {
    d.day = p.day;
    d.month = p.month;
    d.year = p.year;
}

// ------------------------------------------------------------ the projection's calls

void TForlob::ApplyNextHendelse() {
    THendelseTrin t(*this);
    t.ApplyNextHendelse();
}

void TForlob::SpringForaeldedeHendelser() {
    // An entry dated before the start month can never run; it holds nothing back.
    const THendelser& h = B.HendelserRef;
    const long long start = MaanedAf(B.Kunde.Begynd);
    // Stops at the first entry that is not outdated. With a start in March and entries in January,
    // February and April, HendelseNr goes from 1 to 3.
    while (HendelseNr >= 1 && HendelseNr <= EventCount(h) && MaanedAf(h.Hendelse[HendelseNr].Dato) < start)
        ++HendelseNr;
}

void TForlob::RapporterUdeladteHendelser() {
    // Entries the projection passed by without running them: they stand out of
    // date order. Entries dated before the start or after the last month stay silent.
    const THendelser& h = B.HendelserRef;
    const long long start = MaanedAf(B.Kunde.Begynd);
    const long long slut = MaanedAf(Dato);
    // Entries before HendelseNr have already been run or skipped as outdated, so the search begins
    // at the current one.
    for (int i = std::max(HendelseNr, 1); i <= EventCount(h); ++i) {
        const long long m = MaanedAf(h.Hendelse[i].Dato);
        if (m < start || m > slut) continue;
        TilfoejFejl(Prog(), "Hændelse " + std::to_string(i) + " er ikke medregnet, hændelserne skal stå i datoorden");
    }
}

float TForlob::HendelseRefusion(long long c) const {
    TArbAar::CheckRaekke(c);
    // The refund table holds for the month it was stamped with. In other months the answer is 0,
    // so old amounts need no clearing.
    if (HendelseRefusionMaaned != MaanedAf(Dato)) return 0.0f;
    return HendelseRefusionTabel[I(c)];
}

bool TForlob::GarantiMedEgenUdlob(long long c) const {
    TArbAar::CheckRaekke(c);
    const long long slut = GarantiSlutMaaned[I(c)];
    // The end month is exclusive: the last month covered is the one before it. A value of 0 means
    // the row has no end of its own.
    return slut != 0 && MaanedAf(Dato) < slut;
}

void TForlob::CheckGarantiUdlob() {
    // An annuity certain made by an event ends exactly its years after the
    // event, between birthdays too. Dato has already stepped to the next month.
    const long long naeste = MaanedAf(Dato);
    for (int c = 1; c <= Antal(); ++c) {
        long long& slut = GarantiSlutMaaned[I(c)];
        if (slut == 0 || naeste < slut) continue;
        // Cleared before anything else, so that the row is closed once, including when the next
        // check finds it already ended.
        slut = 0;
        TArbRaekke& w = W(c);
        TYdelse& y = B.Ydelser[c];
        if (w[ya::Sum] == 0.0f && y.Sum == 0.0f) continue;  // already ended at its birthday
        // What is left on the account goes out with the month just ended: in its
        // record when every month has one, else in its month row.
        const float u = w[ya::UltimoKonto];
        TPrognose& P = Prog();
        const bool hverMaaned = B.Kunde.GenberegnAar > 0 || B.Kunde.BeregnArt == 8;
        // The yearly records run from 1 to 65, and a count outside that range has no record to
        // correct.
        if (hverMaaned && P.AntalAar >= 1 && P.AntalAar <= 65) {
            TYdelseAar& L = P.Aar[P.AntalAar].Ydelse[c];
            L[ya::Udbetalt] = F4(static_cast<LD>(L.get(ya::Udbetalt)) + u);
            L[ya::UltimoKonto] = 0.0f;
        } else if (!hverMaaned && Dato.month >= 2 && Dato.month <= 13) {
            // Dato is one month ahead, so month 2 means January has just ended and gives index 0,
            // while month 13 gives index 11 for December.
            TArbRaekke& mdr = Maaned(c, Dato.month - 2);
            mdr[ya::Udbetalt] = F4(static_cast<LD>(mdr[ya::Udbetalt]) + u);
            mdr[ya::UltimoKonto] = F4(static_cast<LD>(mdr[ya::UltimoKonto]) - u);
        }
        // Clears the row after its account was saved in u, then puts the payout back, as it is the
        // one amount that should remain.
        w.Clear();
        w[ya::Udbetalt] = u;
        y.Sum = y.Prm = 0.0f;
        for (int k = 1; k <= 8; ++k) y.SumGrl[k] = y.PrmGrl[k] = 0.0f;
        // no regulation brings it back
        for (long long aar = std::max<long long>(Dato.year, SumAarFoerste); aar <= SumAarSidste; ++aar)
            SumAar(c, aar) = 0.0;
    }
}

void TForlob::SetOmkostningFaktor() {
    // After a refund: the premium cost is the refund (for the month of the
    // event) plus the month's own deposit cost.
    const TSats& s1 = AarSats(1);
    for (int c = 1; c <= Antal(); ++c) {
        TArbRaekke& w = W(c);
        const TYdelse& y = B.Ydelser[c];
        // HendelseRefusion is 0 outside the month of the event, so then the sum consists of the
        // deposit cost and, where it applies, the part on OverfortPrm.
        LD omk = static_cast<LD>(HendelseRefusion(c)) + static_cast<LD>(s1.IndsFradrag) * w[ya::Indskud];
        if (y.Art == 0 || y.Koncnr == 130)
            omk += (1.0L - s1.PrmFradrag + KnaekSats) * static_cast<LD>(w[ya::OverfortPrm]);
        w[ya::PrmOmk] = F4(omk);
    }
}

// ------------------------------------------------------------ dispatcher

THendelseTrin::THendelseTrin(TForlob& f) : F(f), B(f.B) {}

const THendelse& THendelseTrin::Hendelse(int i) const { return B.HendelserRef.Hendelse[i]; }

std::string THendelseTrin::Navn() const { return B.Kunde.Navn.str(); }

void THendelseTrin::ApplyNextHendelse() {
    const THendelser& h = B.HendelserRef;
    if (F.HendelseNr >= 1 && F.HendelseNr <= EventCount(h)) ApplyHendelse(h.Hendelse[F.HendelseNr].Type, F.HendelseNr);
    // Moves on after the handler has run, because ApplyHendelseReguleringPremie reads its entry
    // through HendelseNr. An index past the end runs nothing.
    ++F.HendelseNr;
    F.SpringForaeldedeHendelser();
}

// Takes a picture of the rows, splits them where the type needs it, runs the handler, and then
// shares released bonus and renews index bases by comparing with the picture. The steps depend on
// this order.
void THendelseTrin::ApplyHendelse(int type, int i) {
    // Collects the Delbonus of rows stopped during this event and must start empty, or the
    // previous event's amount would be shared out again.
    R = 0.0;
    // Counted before the split, so rows with a higher number are recognised as new when the index
    // bases are set.
    const int foer = Antal();
    std::array<float, 16> sum{};
    std::array<int, 16> koncnr{};
    for (int c = 1; c <= foer; ++c) {
        sum[I(c)] = F.W(c)[ya::Sum];
        koncnr[I(c)] = B.Ydelser[c].Koncnr;
    }

    if (type == 5 || type == 7 || type == 10 || type == 11 || type == 15) SplitGrundformer();
    // Placed after the split, so the refunds follow the final row numbers, and before the
    // handlers, because StopGrundform clears the premium it reads.
    if (type == 5 || type == 7) SetPremieFaktor();

    switch (type) {
        case 1: ApplyHendelseFripolice(); break;
        case 2: ApplyHendelseTilbagekob(); break;
        case 5: ApplyHendelseDod(); break;
        case 7: ApplyHendelseInvalid(); break;
        case 10: ApplyHendelseIndividualiserEP(i); break;
        case 11: ApplyHendelseIndividualiserBR(i); break;
        case 12: ApplyHendelseDodEgtefelle(); break;
        case 14: {
            // The event replaces the next dated deposit and is paid now.
            const int k = F.IndskudNr;
            if (k >= 1 && k <= 9) {
                const THendelse& h = Hendelse(i);
                B.Kunde.ValgIndskud[k] = h.Vaerdi[1];
                F.ApplyReguleringIndskud(F.Alder(), B.Kunde.ValgIndskud[k], h.Vaerdi[3]);
            }
            break;
        }
        case 16: ApplyHendelseReguleringPremie(); break;
        case 18: ApplyHendelseInternOverforsel(i); break;
        case 19: ApplyHendelseUdbetalDepot(); break;
        default: break;
    }

    // Needs the final benefits as weights and the bonus gathered in R from stopped rows, so it
    // cannot run before the handler.
    if (type == 5 || type == 7) DistributeDelbonus();

    if (AendrerRaekker(type))
        for (int c = 1; c <= Antal(); ++c)
            if (c > foer || F.W(c)[ya::Sum] != sum[I(c)] || B.Ydelser[c].Koncnr != koncnr[I(c)]) SaetIndeksBasis(c);

    // NyRaekke never counts beyond 15, so at that number it cannot be told whether more rows were
    // wanted, and the warning is given either way.
    if (Antal() == 15)
        TilfoejFejl(F.Prog(), Navn() + " Har oprettet for mange grundformer beregning fejlbehæftet.");

    bool ydelse = false;
    for (int c = 1; c <= Antal(); ++c)
        if (F.W(c)[ya::Sum] > 0.0f) ydelse = true;
    // Only a positive Sum counts as a benefit. When no row has one, BeregnArt becomes 99.
    if (!ydelse) B.Kunde.BeregnArt = 99;
}

// ------------------------------------------------------------ shared helpers

void THendelseTrin::SaetIndeksBasis(int c) {
    // The next regulation (methods 2 to 4) builds on the benefit as the event
    // left it, divided by the index it applies to the row now.
    const TYdelse& y = B.Ydelser[c];
    // A payout row gets base 0, so later regulation cannot build a new benefit on it.
    const LD sum = y.Koncnr == 130 ? 0.0L : static_cast<LD>(F.W(c)[ya::Sum]);
    const LD indeks = y.Art == 2 ? F.InvIndeks : F.DodIndeks;
    // A benefit of 1200 at index 1.2 gives a base of 1000, which multiplied by the same index
    // returns the 1200. The loop below writes it from the current year on and leaves earlier years
    // as they were.
    const double basis = static_cast<double>(Divide(sum, indeks));
    for (long long aar = std::max<long long>(F.Dato.year, SumAarFoerste); aar <= SumAarSidste; ++aar)
        F.SumAar(c, aar) = basis;
}

void THendelseTrin::InterpolateGrundformFaktor(int c) {
    const int a = F.Alder();
    const int m = F.AlderMdr();
    // At the top of the table both ages point to the same entry, which makes the monthly growth 0
    // instead of reading past the end.
    const int a0 = std::clamp(a, 1, TFaktorTabel::Aldre), a1 = std::clamp(a + 1, 1, TFaktorTabel::Aldre);
    for (int k = 1; k <= AntalGrl(); ++k) {
        for (int j = 0; j <= 3; ++j) {
            const LD t0 = B.Faktor(c, a0, j, k), t1 = B.Faktor(c, a1, j, k);
            // One twelfth of the step between two birthdays. With 10 at this birthday, 13 at the
            // next and 4 months passed, the growth is 0.25 and the value is 11.
            const LD d = (t1 - t0) * static_cast<LD>(0.083333336f);
            F.FaktorTilvaekst(c, j, k) = static_cast<double>(d);
            F.FaktorVaerdi(c, j, k) = static_cast<double>(m * d + t0);
        }
        F.SetMaanedsIntensitet(k, a, m);
    }
}

void THendelseTrin::CalcGrundformReserve(int c) {
    // Must come first, since the factors read through F.V below are the ones interpolated here for
    // the current month.
    InterpolateGrundformFaktor(c);
    TArbRaekke& w = F.W(c);
    LD inv = 0.0L, dod = 0.0L;
    for (int k = 1; k <= AntalGrl(); ++k) {
        const LD sum = w.Grl(ya::SumGrl, k), prm = w.Grl(ya::PrmGrl, k);
        const float passiv = F4(sum * F.V(c, Vaerdi, k));
        w.Grl(ya::PassivGrl, k) = passiv;
        w.Grl(ya::AktivGrl, k) = F4(prm * F.V(c, PrmFaktor, k));
        // With a present value of 400 and a premium value of 300 the reserve is 100. The risk sums
        // are then the value on the event less this reserve: 1000 on death gives 900.
        w.Grl(ya::ResGrl, k) = F4(static_cast<LD>(passiv) - w.Grl(ya::AktivGrl, k));
        const LD res = w.Grl(ya::ResGrl, k);
        w.Grl(ya::RisikoSumInvGrl, k) = F4(sum * F.V(c, VaerdiInvalid, k) - res);
        w.Grl(ya::RisikoSumDodGrl, k) = F4(sum * F.V(c, VaerdiDod, k) - res);
        inv += w.Grl(ya::RisikoSumInvGrl, k);
        dod += w.Grl(ya::RisikoSumDodGrl, k);
        // Adds to what the field already holds and never resets it, so a caller that wants a fresh
        // start must clear it, as SplitGrundformer does.
        w[ya::Omfordeling] = F4(static_cast<LD>(w[ya::Omfordeling]) + passiv);
    }
    w[ya::RisikoSumInv] = F4(inv);
    w[ya::RisikoSumDod] = F4(dod);
}

// Fills row b with the share factor of row a's benefit. Koncnr is not copied, so the caller has to
// set it before the row is calculated.
bool THendelseTrin::CopyGrundform(int a, int b, int mode, double factor) {
    if (b > 15) {
        TilfoejFejl(F.Prog(), Navn() + " Har oprettet for mange grundformer " + std::to_string(B.Ydelser[a].Koncnr));
        return false;
    }
    TYdelse& ya_ = B.Ydelser[a];
    TYdelse& yb = B.Ydelser[b];
    TArbRaekke& wa = F.W(a);
    TArbRaekke& wb = F.W(b);
    const LD f = factor;
    yb.Sum = F4(ya_.Sum * f);
    yb.Skattekode = ya_.Skattekode;
    yb.Evt = ya_.Evt;
    yb.Sudl = ya_.Sudl;
    yb.Pudl = ya_.Pudl;
    yb.Grundlag = ya_.Grundlag;
    wb[ya::Sum] = F4(wa[ya::Sum] * f);
    // The bonus moves as a whole and is emptied at the source, so the first copy receives it and
    // later copies get 0. It is not scaled by the factor.
    wb[ya::Delbonus] = wa[ya::Delbonus];
    wa[ya::Delbonus] = 0.0f;
    // The premium goes undivided to the copy made with mode 1. The source keeps its own until
    // StopGrundform clears it.
    if (mode == 1) {
        yb.Prm = ya_.Prm;
        wb[ya::Prm] = wa[ya::Prm];
        wb[ya::Indbetalt] = wa[ya::Indbetalt];
    }
    for (int k = 1; k <= 8; ++k) {
        yb.SumGrl[k] = F4(ya_.SumGrl[k] * f);
        wb.Grl(ya::SumGrl, k) = F4(wa.Grl(ya::SumGrl, k) * f);
        if (mode == 1) {
            yb.PrmGrl[k] = ya_.PrmGrl[k];
            wb.Grl(ya::PrmGrl, k) = wa.Grl(ya::PrmGrl, k);
        }
    }
    return true;
}

void THendelseTrin::StopGrundform(int c) {
    TYdelse& y = B.Ydelser[c];
    TArbRaekke& w = F.W(c);
    y.Sum = y.Prm = 0.0f;
    for (int k = 1; k <= 8; ++k) y.SumGrl[k] = y.PrmGrl[k] = 0.0f;
    for (int i : {ya::Sum, ya::Prm, ya::PrmOmk, ya::Indbetalt, ya::StkOmk, ya::InvPrm, ya::PrmFritagBetaling,
                  ya::DodPrm, ya::Rente, ya::RisikoSumDod, ya::RisikoSumInv, ya::Udbetalt})
        w[i] = 0.0f;
    for (int k = 1; k <= 8; ++k)
        for (int g : {ya::SumGrl, ya::PrmGrl, ya::RisikoSumDodGrl, ya::DodPrmGrl, ya::RisikoSumInvGrl, ya::InvPrmGrl,
                      ya::ResGrl})
            w.Grl(g, k) = 0.0f;
    // Stopping a single row also clears these policy totals; SumPoliceTotal can rebuild
    // ReserveIalt from the rows.
    F.ReserveIalt = 0.0f;
    B.Kunde.Premie = 0.0f;
    // The bonus is collected for DistributeDelbonus, which also clears the field on rows it leaves
    // out.
    R += w[ya::Delbonus];
    // UltimoKonto was not cleared above, so its amount can be booked here as released from the
    // row.
    w[ya::Omfordeling] = -w[ya::UltimoKonto];
}

void THendelseTrin::ConvertToGarantiAnnuity(int c, int n) {
    // The age clock runs on: the row is worth the annuity certain for the time
    // left, measured from the month of the event.
    const int a = F.Alder();
    const int m = F.AlderMdr();
    const int plads = std::max(0, TFaktorTabel::Aldre - 1 - a);
    // Keeps the last age, a + n, below the top of the table, and turns a negative term into 0.
    n = std::clamp(n, 0, plads);
    const LD mdr = m / 12.0L;
    for (int k = 1; k <= AntalGrl(); ++k) {
        const TAnnuitetSikker& A = B.Kommutation[k].AnnuitetSikker;
        auto sikker = [&](LD x) -> LD {
            // Without interest an annuity certain is worth its years, and the general formula
            // would divide by a zero Delta.
            if (A.V == 1.0) return x;
            return Divide(1.0L - std::pow(static_cast<LD>(A.V), x), static_cast<LD>(A.Delta));
        };
        // Between birthdays the term ends m months after birthday a + n, so one more entry is
        // needed. Without interest and with m = 3, the entries are 0.25 at a + n and -0.75 a year
        // later, and the line between them reaches zero after 3 months.
        const int sidste = std::min(m > 0 ? n + 1 : n, TFaktorTabel::Aldre - a);
        for (int t = std::max(0, 1 - a); t <= sidste; ++t) {
            const LD v = sikker(n - t + mdr);
            for (int j = 0; j <= 2; ++j) B.Faktor(c, a + t, j, k) = F4(v);
        }
        // Reaches the table at the next birthday.
        const LD naeste = sikker(n - 1 + mdr);
        // Spreads the fall over the months left to the next birthday. Without interest, n = 10 and
        // m = 3 start at 10 and must meet 9.25 after 9 months.
        const LD tilvaekst = n == 0 ? 0.0L : (naeste - sikker(n)) / (12 - m);
        for (int j = 0; j <= 2; ++j) {
            F.FaktorVaerdi(c, j, k) = static_cast<double>(sikker(n));
            F.FaktorTilvaekst(c, j, k) = static_cast<double>(tilvaekst);
        }
        if (k > 1) B.Kommutation[k].AlderMaaneder = 0;
    }
    B.Ydelser[c].Sudl = a + n;
    // Counted from the event month, not the birthday: ten years add 120 months. CheckGarantiUdlob
    // closes the row when this month is reached.
    F.GarantiSlutMaaned[I(c)] = MaanedAf(F.Dato) + 12LL * n;
}

void THendelseTrin::DistributeDelbonus() {
    std::array<LD, 16> w{};
    std::array<bool, 16> med{};
    LD W = 0.0L;
    for (int c = 1; c <= Antal(); ++c) {
        const int g = B.Ydelser[c].Grundlag;
        // A row without a valid basis cannot be valued, so it takes no share and loses its
        // Delbonus in the second loop.
        if (g < 1 || g > 8) continue;
        w[I(c)] = static_cast<LD>(F.W(c)[ya::Sum]) * F.V(c, Vaerdi, g);
        med[I(c)] = std::fabs(w[I(c)]) > 0.001L && B.Ydelser[c].Koncnr != 130;
        if (med[I(c)]) W += w[I(c)];
    }
    // With no weight to divide by, the routine leaves before changing any row.
    if (W <= 0.001L) return;
    for (int c = 1; c <= Antal(); ++c) {
        TArbRaekke& r = F.W(c);
        if (!med[I(c)]) {
            r[ya::Delbonus] = 0.0f;
            continue;
        }
        // With R = 90 and weights 200 and 100 the rows receive 60 and 30.
        const LD s = R * w[I(c)] / W;
        r[ya::Omfordeling] = F4(r[ya::Omfordeling] + s);
        r[ya::Delbonus] = F4(r[ya::Delbonus] + s);
        // The share is added only where an amount already stands, so rows without such an addition
        // do not start one.
        if (r[ya::InvTilgang] != 0.0f) r[ya::InvTilgang] = F4(r[ya::InvTilgang] + s);
        if (r[ya::DodTilgang] != 0.0f) r[ya::DodTilgang] = F4(r[ya::DodTilgang] + s);
    }
}

void THendelseTrin::SumPoliceTotal() {
    LD t = 0.0L;
    for (int c = 1; c <= Antal(); ++c) t += static_cast<LD>(F.W(c)[ya::Konto]) + F.W(c)[ya::Omfordeling];
    F.ReserveIalt = F4(t);
}

void THendelseTrin::SetPremieFaktor() {
    // The premium for the rest of the instalment comes back in the month of the
    // event, beside any deposit of that month.
    F.HendelseRefusionTabel.fill(0.0f);
    for (int c = 1; c <= Antal(); ++c) {
        const TArbRaekke& w = F.W(c);
        F.HendelseRefusionTabel[I(c)] =
            F4(-(static_cast<LD>(w[ya::Prm]) + w[ya::StkAndel]) * static_cast<LD>(F.RestAndel));
    }
    // The stamp ties the refunds to this month; HendelseRefusion returns 0 as soon as Dato has
    // moved on.
    F.HendelseRefusionMaaned = MaanedAf(F.Dato);
    F.OmkFaktorAktiv = 1;
}

int THendelseTrin::NyRaekke() {
    const int n = RowCount(B.Kunde);
    // Returns 16 without raising the count. CopyGrundform refuses that number, so callers must
    // check its result before using the row.
    if (n >= 15) return 16;
    B.Kunde.AntalYdelser = n + 1;
    return n + 1;
}

void THendelseTrin::BeregnEnRaekke(int c) {
    // One row on the pass's blocks: the clock, the adjusted intensities and any
    // survivor switch stay; the factor table of the other rows is kept.
    const std::int32_t raekke = c;
    // The pointer limits the calculation to this row.
    CalcGrundformer(B.Kommutation, B.Faktor, B.Kunde, B.Ydelser, B.PrognoseRef, B.SelskabRef, &raekke);
}

void THendelseTrin::StopPolicePraemie() {
    F.AktAar.Total()[ya::GruppePrm] = 0.0f;
    B.Kunde.Premie = 0.0f;
    F.ReserveIalt = 0.0f;
    // Lies two years below the current age, so the age used on the next line is already past it.
    F.GruppelivNulFraAlder = F.Alder() - 2;
    F.AarSats(1).Gruppeliv[3] = F.GruppelivVaerdi(3, F.Alder());
}
