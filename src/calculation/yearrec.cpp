// The result records of the projection: one per calendar year, or one per
// month for the market-value page and from a chosen year on.
#include <algorithm>
#include <cstddef>
#include <cstring>

#include "calculation/Forlob.h"

namespace {
using LD = long double;

// Flows of the months f..l that the year record sums.
constexpr int SumFelter[] = {ya::InvPrm,      ya::PrmFritagBetaling, ya::DodPrm,        ya::PrmOmk,   ya::StkOmk,
                             ya::Rente,       ya::Indbetalt,         ya::AMB,           ya::Bonus,    ya::BonusOmfordeling,
                             ya::NegBonusTilskud, ya::Omfordeling,   ya::Udbetalt,      ya::InvRisiko1, ya::DodRisiko1,
                             ya::Omk1,        ya::Rente1};
// State of the policy, taken from the state month. The risk sums are only
// shown (graphs, breakdown, result file); no later step reads them back.
constexpr int StandFelter[] = {ya::Sum, ya::Prm, ya::Res, ya::RisikoSumDod, ya::RisikoSumInv};
constexpr int StandGrl[] = {ya::SumGrl,    ya::PrmGrl,          ya::ResGrl,
                            ya::PassivGrl, ya::AktivGrl,        ya::RisikoSumDodGrl,
                            ya::RisikoSumInvGrl};
// Clears a record but for its rows 1..n, which the caller then copies in whole.
void ClearUdenRaekker(TPrognoseAar& r, int n) {
    auto* p = reinterpret_cast<unsigned char*>(&r);
    const std::size_t raekker = offsetof(TPrognoseAar, Ydelse);
    const std::size_t efter = raekker + static_cast<std::size_t>(n) * sizeof(TYdelseAar);
    std::memset(p, 0, raekker);
    std::memset(p + efter, 0, sizeof r - efter);
}
}  // namespace

void TForlob::StorePrognoseAar(TDato d, int dage, int mdr, int aar, int erstat) {
    TPrognose& P = Prog();
    const TKunde& K = B.Kunde;
    const int n = Antal();

    if (erstat == 1 && P.AntalAar >= 1 && P.AntalAar <= 65 && P.Aar[P.AntalAar].AlderAar == aar) P.AntalAar -= 1;

    // The months summed belong to the year of the projection date; a month 13
    // is dated the first month of the next year.
    const int maanedsAar = d.year;
    if (d.month == 13) {
        d.month = 1;
        d.year = DatoDel(static_cast<long long>(d.year) + 1);
    }
    AktAar.Dato = d;
    AktAar.AlderDage = dage;
    AktAar.AlderMaaneder = mdr;
    AktAar.AlderAar = aar;
    AktAar.Total()[ya::Kobekraft] = KobekraftFaktor;

    auto hoved = [&](TPrognoseAar& r) {
        r.Dag = d.day;
        r.Maaned = d.month;
        r.Aar = d.year;
        r.AlderDage = dage;
        r.AlderMaaneder = mdr;
        r.AlderAar = aar;
        r.Total.AntalYdelser() = static_cast<std::uint8_t>(n);
        r.Total.Kobekraft() = KobekraftFaktor;
        r.Total.GruppePrm() = AktAar.Total()[ya::GruppePrm];
    };

    const bool maanedlig = K.BeregnArt == 8 || (K.GenberegnAar != 0 && K.GenberegnAar <= d.year);
    if (maanedlig) {
        if (P.AntalAar >= 65) return;
        P.AntalAar += 1;
        TPrognoseAar& r = P.Aar[P.AntalAar];
        ClearUdenRaekker(r, n);
        hoved(r);
        r.Total.AnnuitetFaktor() = AktAar.Total()[ya::AnnuitetFaktor];
        for (int c = 1; c <= n; ++c) W(c).CopyTo(r.Ydelse[c]);
        return;
    }
    if (K.GenberegnAar != 0) return;

    if (P.AntalAar >= 65) return;
    P.AntalAar += 1;

    // The months of the record.
    int f = maanedsAar == K.Begynd.year ? K.Begynd.month : 1;
    long long l = 12;
    if (aar == Slutalder()) {
        if (mdr == 0) {
            l = static_cast<long long>(d.month) - 1;
            if (l == 0) l = 12;
        } else if (Ekstraaar > 0) {
            // An expiry in January would give month 0, which has no row: the
            // record then opens with January.
            f = static_cast<int>(std::clamp<long long>(static_cast<long long>(K.Udlob.month) - 1, 1, 12));
        }
    }
    f = std::clamp(f, 1, 12);
    const int begyndMdr = K.Begynd.month, regManed = K.RegManed;
    const int u0 = std::clamp(maanedsAar == K.Begynd.year ? begyndMdr : regManed, 1, 12);

    TPrognoseAar& r = P.Aar[P.AntalAar];
    ClearUdenRaekker(r, n);
    for (int c = 1; c <= n; ++c) {
        TArbRaekke& aarRk = Maaned(c, 12);
        aarRk.Clear();
        aarRk[ya::Konto] = Maaned(c, f - 1)[ya::Konto];
        for (int i : SumFelter) {
            LD s = 0.0L;
            for (long long m = f; m <= l; ++m) s += Maaned(c, m - 1)[i];
            aarRk[i] = static_cast<float>(s);
        }
        int u = u0;
        if (erstat == 1) {
            const int rr = std::clamp(+d.month, 1, 12);  // by value: the date is packed
            const int forrige = rr == 1 ? 12 : rr - 1;
            u = (Maaned(c, rr - 1)[ya::Sum] == 0.0f && Maaned(c, forrige - 1)[ya::Sum] > 0.0f) ? forrige : rr;
        }
        const TArbRaekke& stand = Maaned(c, u - 1);
        for (int i : StandFelter) aarRk[i] = stand[i];
        for (int g : StandGrl)
            for (int k = 1; k <= 8; ++k) aarRk.Grl(g, k) = stand.Grl(g, k);
        const TArbRaekke& dec = Maaned(c, 11);
        aarRk[ya::FopYdelse] = dec[ya::FopYdelse];
        aarRk[ya::UdbPeriode] = dec[ya::UdbPeriode];
        for (int k = 1; k <= 8; ++k) {
            aarRk.Grl(ya::FopYdelseGrl, k) = dec.Grl(ya::FopYdelseGrl, k);
            aarRk.Grl(ya::FopReserveGrl, k) = dec.Grl(ya::FopReserveGrl, k);
        }
        const TArbRaekke& sidste = Maaned(c, l - 1);
        aarRk[ya::Overrente] = sidste[ya::Overrente];
        aarRk[ya::UltimoKonto] = sidste[ya::UltimoKonto];
        aarRk.CopyTo(r.Ydelse[c]);
    }
    hoved(r);
    r.Total.DodIntensitet() = AktAar.Total()[ya::DodIntensitet];
    r.Total.InvIntensitet() = AktAar.Total()[ya::InvIntensitet];
    if (mdr == 0) {
        const TKommutation& k1 = B.Kommutation[1];
        // Past the end of a survivor table no one is left to draw an annuity.
        const long double d = k1.Dx[aar];
        r.Total.AnnuitetFaktor() = d == 0.0L ? 0.0f : static_cast<float>(Divide(k1.Nx[aar], d) - 1.0L / 12.0L);
    }
}
