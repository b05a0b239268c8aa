// The monthly projection of one policy: start phases, the month loop and the
// end phase.
#include <cmath>
#include <cstring>
#include <iostream>
#include <memory>

#include "calculation/Forlob.h"
#include "calculation/ages.h"
#include "calculation/regulation.h"
#include "format/Format.h"

// ------------------------------------------------------------ work rows

namespace {
// The size of a row, read when the program runs: a copy of a size known when
// compiling becomes an inline string move, which is slower at this size than
// the library's copy, and the month loop copies rows every month.
volatile std::size_t raekkeBytes = sizeof(TYdelseAar);

void KopierRaekke(void* til, const void* fra) { std::memcpy(til, fra, raekkeBytes); }
}  // namespace

// This copy goes byte for byte, so the record must be the same ya::Count floats in the same order
// as the work row. The assertion stops the build if a field of another size or number is added to
// TYdelseAar; CopyFrom and KopierFra copy the same number of bytes and lean on it too.
void TArbRaekke::CopyTo(TYdelseAar& y) const {
    static_assert(sizeof(TYdelseAar) == sizeof(float) * ya::Count);
    KopierRaekke(static_cast<void*>(&y), v.data());
}

void TArbRaekke::CopyFrom(const TYdelseAar& y) { KopierRaekke(v.data(), static_cast<const void*>(&y)); }

void TArbRaekke::KopierFra(const TArbRaekke& r) { KopierRaekke(v.data(), r.v.data()); }

void TArbAar::Clear() {
    Dato = TDato{};
    AlderDage = AlderMaaneder = AlderAar = 0;
    for (auto& r : Blok) r.Clear();
}

// ------------------------------------------------------------ context access

void ForlobIndeksFejl(const char* hvad, long long i) {
    throw std::out_of_range(std::string(hvad) + " " + std::to_string(i));
}

// The context keeps a reference to the calculation and a pointer to its basis 1, so the
// calculation must outlive it.
TForlob::TForlob(TBeregning& b) : B(b), K1(&b.Kommutation[1]) {}


// A month is due when its remainder by the months between instalments equals Forfald. With 3
// months between them and Forfald 1, month 4 is due and month 5 is not.
bool TForlob::ErForfald(int maaned) const {
    return ModInt(maaned, B.Kommutation[1].MdrMellemRater) == B.Kunde.Forfald;
}

// ------------------------------------------------------------ the warning

namespace {
// One flag for the whole program, not per calculation: while it is set, VisAdvarsel writes to the
// error stream instead of opening a dialog.
bool masseberegning = false;
}

void SetMasseberegning(bool koerer) { masseberegning = koerer; }

void VisAdvarsel(const std::string& tekst, const TKunde& kunde) {
    // A dialog needs a person; without a window (or in a mass run) it must not
    // wait, and it is no message line either: a line would fail the calculation.
    if (VisningsMode >= 1 && kunde.MasseMode != 1 && !masseberegning) {
        CheckRegnefejl();
        ShowFejl(tekst, mtWarning);
    } else {
        std::cerr << tekst << '\n';
    }
}

// The flag belongs to the context, so one projection warns at most once however many rows or
// months turn negative.
void TForlob::VisNegativYdelse() {
    if (NegativYdelseVist) return;
    NegativYdelseVist = true;
    VisAdvarsel("Her er negativ pensionsydelse", B.Kunde);
}

// ------------------------------------------------------------ the projection

void CalcPoliceForlob(TBeregning& b) {
    // A new context for each calculation is required: StartFase does not clear the work year or
    // the month table itself.
    auto f = std::make_unique<TForlob>(b);
    f->Run();
}

// Runs the start, then one MaanedsTrin per month, then the end phase. A false from a month leaves
// at once, without the end phase or the report on skipped events.
void TForlob::Run() {
    // Only a failed tariffing ends the projection before its months; a line
    // from the start's regulation or bonus lets it run on.
    if (!StartFase()) return;

    // At most one record a month; the month cap only guards against a clock
    // that never reaches its end.
    for (int n = 0; n < 12 * 300; ++n) {
        const int a = Alder();
        const int art = B.Kunde.BeregnArt;
        // The end age is passed by one month before the loop stops: with end age 67 and no extra
        // years, 67 years 0 months still runs and 67 years 1 month does not. SlutFase takes that
        // extra month back.
        if (!(a < Slutalder() + Ekstraaar || AlderMdr() != 1)) break;
        if (Prog().AntalAar >= 64) break;
        if (art >= 9 && art <= 14 && Prog().AntalAar >= 3) break;
        // Tested before the first month, so kind 99 gets the start and end phases but no month.
        if (art == 99) break;
        if (!MaanedsTrin()) return;
    }
    SlutFase();
    RapporterUdeladteHendelser();
}

namespace {
bool IEkstraaarListe(int k) {
    return k == 110 || k == 175 || k == 185 || k == 186 || k == 187 || k == 210 || k == 211 || k == 212 ||
           k == 216 || k == 218 || (k >= 901 && k <= 930) || (k >= 966 && k <= 999);
}
// A subset of IEkstraaarListe. Its numbers extend the projection to age 99; the four left out
// (175, 185, 186, 187) only get the default extension or one more year than their Evt.
bool TilSlutalder(int k) {
    return k == 110 || k == 210 || k == 211 || k == 212 || k == 216 || k == 218 || (k >= 901 && k <= 930) ||
           (k >= 966 && k <= 999);
}
}  // namespace

bool TForlob::StartFase() {
    TKunde& K = B.Kunde;
    TKommutation& K1 = B.Kommutation[1];
    const int n = Antal();

    // 1-2: the work year and the month table of a fresh context are clear
    // already (Run is called once per context)
    std::memset(static_cast<void*>(B.FopAarRef), 0, sizeof(TPrognoseAar));
    // Events can put new covers in the rows after the last one, so those rows and the factor
    // tables must start from zero.
    if (EventCount(B.HendelserRef) > 0) {
        for (auto& c : FaktorVaerdiTabel)
            for (auto& j : c) j.fill(0.0);
        for (auto& c : FaktorTilvaekstTabel)
            for (auto& j : c) j.fill(0.0);
        for (int c = n + 1; c <= 15; ++c) std::memset(static_cast<void*>(&B.Ydelser[c]), 0, sizeof(TYdelse));
    }
    IndskudNr = 1;
    HendelseNr = 1;
    SpringForaeldedeHendelser();
    OmkFaktorAktiv = 0;
    ForsteMaaned = 1;
    Ekstraaar = 0;

    // 3: extra years after the end age
    if (K.BeregnArt == 15 || K.Aktuel == 1) {
        for (int c = 1; c <= n; ++c) {
            const TYdelse& y = B.Ydelser[c];
            const int kn = y.Koncnr;
            if (!IEkstraaarListe(kn)) continue;
            // With end age 67 the default is min(25, 32) = 25 extra years. A 175 row with Evt 30
            // raises it to 31, and a 110 row sets it to 32, which is age 99.
            if (Ekstraaar == 0) Ekstraaar = std::max(0, std::min(25, 99 - Slutalder()));
            if (Ekstraaar < y.Evt) Ekstraaar = static_cast<std::uint8_t>(static_cast<long long>(y.Evt) + 1);
            if (TilSlutalder(kn)) Ekstraaar = static_cast<std::uint8_t>(99 - Slutalder());
        }
        // Also drops the value of 99 minus the end age when that is negative and has wrapped in
        // the unsigned byte.
        if (Slutalder() > 85) Ekstraaar = 0;
    }

    // 4
    SkatOver5 = 0;
    for (int c = 1; c <= n; ++c) {
        const TYdelse& y = B.Ydelser[c];
        if (y.Skattekode > 5) SkatOver5 = 1;
        // Must follow the extra years, since it applies only when there are none. A start at age
        // 97 gets end age 98, so that there are months to project.
        if (y.Koncnr == 110 && Ekstraaar == 0 && Alder() >= 95 && Alder() <= 105)
            K1.Slutalder = static_cast<std::uint8_t>(Alder() + 1);
    }

    // 5-7
    if (K.BeregnArt == 1) K.Regulering = 0;
    Prog().AntalAar = 0;
    Dato = K.Begynd;
    LoadAarSats(Dato.year, Alder());
    DodIndeks = InvIndeks = PremieIndeks = KobekraftFaktor = 1.0f;
    Periode = FindGrundlagForDato(Dato, B);

    // 8: loading of the 50 % disability rule
    Faktor429Bonus = Faktor429Premie = 0.0f;
    // The loading goes either on the bonus or on the premium, and the other factor stays 0.
    if (K.Faktor50 == 1) {
        if (K.Fak429 == 1)
            Faktor429Bonus = K.Faktor429;
        else
            Faktor429Premie = K.Faktor429;
    }

    // 9: piece cost per payment
    StkOmkRate = 0.0f;
    if (K.IkkePensordning == 1) {
        int antal = 1;
        // One or several 515 rows double the piece cost, once. With divisor factor 1, StkPrm 20
        // and RateOmk 5 the cost is 45 instead of 25.
        for (int c = 1; c <= n; ++c)
            if (B.Ydelser[c].Koncnr == 515) antal = 2;
        const long double s = static_cast<long double>(K1.PrmDivisorFaktor) * AarSats(1).StkPrm * antal +
                              AarSats(1).RateOmk;
        StkOmkRate = static_cast<float>(std::nearbyint(s));
        if (K.Indskud > 0.0f && K.Premie < 1.0f) StkOmkRate = 0.0f;
    }

    // 10-11
    if (K.TvungenReg == 0) AarSats(1).PristalPremie = 0.0f;
    // One month as a fraction of a year, raised by the premium loading, so step 8 must come first.
    // A loading of 0.12 gives 1.12 / 12 = 0.0933.
    MdlFaktor = static_cast<float>((1.0L + Faktor429Premie) * (1.0L / 12.0L));

    // 12: the share of the running instalment, in years; the unexpired part in
    // instalments
    if (ErForfald(Dato.month)) {
        RateAndel = static_cast<float>(Divide(1.0L, K.PrmRate));
        RestAndel = 0.0f;
    } else {
        int mdr = 0;
        int m = Dato.month;
        // Counts the months to the next due month, at most 12 if none is found. With four
        // instalments a year due in months 1, 4, 7 and 10, a start in February counts 2: RateAndel
        // is 2/12 = 0.167 year and RestAndel 4 * 0.167 = 0.667 instalment.
        do {
            m = m % 12 + 1;
            ++mdr;
        } while (!ErForfald(m) && mdr < 12);
        RateAndel = static_cast<float>(mdr / 12.0L);
        RestAndel = static_cast<float>(static_cast<long double>(K.PrmRate) * RateAndel);
    }

    // 13-15
    StartFaktorer();
    if (B.EndringFoer.Dag == 99)
        CalcTarifEndring();
    else
        CalcTarif();
    if (Prog().FejlAntal > 0) return false;

    // 16
    if (Prog().PremieIalt == 0.0f && K.RegKode != 1 && K.RegKode != 2) {
        // Uses the total premium from the tariffing, before step 21 overwrites it. RegManed is
        // also the bonus month when BonusTid is 3, so this moves that bonus to January.
        K.Regulering = 0;
        K.RegManed = 1;
    }

    // 17: the work rows
    bool negativ = false;
    for (int c = 1; c <= n; ++c) {
        const TYdelse& y = B.Ydelser[c];
        TArbRaekke& w = W(c);
        w[ya::Sum] = y.Sum;
        w[ya::Prm] = y.Prm;
        w[ya::Rente] = 0.0f;
        RatemaxRest[static_cast<size_t>(c)] = 0.0f;
        for (int k = 1; k <= AntalGrl(); ++k) {
            w.Grl(ya::SumGrl, k) = y.SumGrl[k];
            w.Grl(ya::PrmGrl, k) = y.PrmGrl[k];
        }
        if (y.Sum < -1.0f) negativ = true;
    }
    if (negativ) VisNegativYdelse();
    InitSumAar();

    // 18
    if (K.TvungenReg == 0 && K.SelskabKode != 50 && !(K.BeregnArt >= 11 && K.BeregnArt <= 14))
        ApplyRegulering(Alder(), static_cast<float>(static_cast<long double>(K.PrmRate) * RateAndel));

    // 19
    long double p = 0.0L;
    for (int c = 1; c <= Antal(); ++c)
        if (!Skygge(c)) p += W(c)[ya::Prm];
    K.Premie = static_cast<float>(p);
    if (K.Premie > 0.0f) {
        // The rate is taken before the piece cost is added to the premium. With rows totalling
        // 1000 and a cost of 20 it is 0.02, and the premium then becomes 1020.
        StkAndelSats = static_cast<float>(Divide(StkOmkRate, K.Premie));
        K.Premie = static_cast<float>(static_cast<long double>(K.Premie) + StkOmkRate);
    } else {
        StkAndelSats = 0.0f;
    }

    // 20: the first (part) instalment
    const long double andel = static_cast<long double>(K.PrmRate) * RateAndel;
    for (int c = 1; c <= Antal(); ++c) {
        TArbRaekke& w = W(c);
        w[ya::StkAndel] = static_cast<float>(static_cast<long double>(w[ya::Prm]) * StkAndelSats);
        w[ya::StkOmk] = 0.0f;
        // A whole instalment is booked in any case, a part of one only when UdenDelpremie is 0.
        // The 0.001 keeps a product just under 1 from rounding, such as 0.99999, from counting as
        // a part.
        if (std::trunc(andel + 0.001L) == 1.0L || K.UdenDelpremie == 0) {
            w[ya::StkOmk] = w[ya::StkAndel];
            // If the start month is due, MaanedsTrin assigns this field afresh instead of adding
            // to it, so the instalment is not counted twice.
            w[ya::Indbetalt] = static_cast<float>(w[ya::Indbetalt] +
                                                  (static_cast<long double>(w[ya::Prm]) + w[ya::StkOmk]) * andel);
            w[ya::PrmOmk] = static_cast<float>(andel * w[ya::Prm] * AarSats(1).PrmFradrag);
        }
    }

    // 21
    if (K.Pensordning == 0)
        Prog().PremieIalt = K.Premie;
    else
        Prog().PremieIalt = static_cast<float>(Divide(K.Premie, 1.0L - AarSats(1).AMB));

    // 22
    if (Dato.month > 12 || Slutalder() <= Alder() + 1) {
        CalcBonus();
        if (K.GenberegnAar == 0 && K.BeregnArt != 8) KopierTilMaaned();
    }
    return true;
}

void TForlob::KopierTilMaaned() {
    // January goes to index 0 and December to index 11, the row that CalcYdelseFromReserve treats
    // as December. A start held as month 13 goes to index 12.
    const long long m = static_cast<long long>(Dato.month) - 1;
    for (int c = 1; c <= Antal(); ++c) Maaned(c, m).KopierFra(W(c));
}

bool TForlob::HendelseIMaaned() const {
    const THendelser& h = B.HendelserRef;
    // The range is checked before the event is read. Only the event at HendelseNr is looked at, so
    // events must lie in date order: one with an earlier date there would hold back those after
    // it.
    if (HendelseNr < 1 || HendelseNr > EventCount(h)) return false;
    const TPakketDato d = h.Hendelse[HendelseNr].Dato;
    return d.year == Dato.year && d.month == Dato.month;
}

// Works one month on the current date, moves the clock, and only then writes records, clears flows
// and advances the factors. Returns false when an event of the month leaves an error line.
bool TForlob::MaanedsTrin() {
    TKunde& K = B.Kunde;
    TKommutation& K1 = B.Kommutation[1];

    // 1-2
    Periode = FindGrundlagForDato(Dato, B);
    // The premium is summed anew each month because regulation and events change the rows. It
    // includes the piece cost, which step 3 subtracts again.
    long double p = StkOmkRate;
    for (int c = 1; c <= Antal(); ++c)
        if (!Skygge(c)) p += W(c)[ya::Prm];
    K.Premie = static_cast<float>(p);

    // 3: a due month books a full instalment
    if (ErForfald(Dato.month)) {
        RateAndel = static_cast<float>(Divide(1.0L, K.PrmRate));
        RestAndel = 0.0f;
        for (int c = 1; c <= Antal(); ++c) {
            TArbRaekke& w = W(c);
            if (K.Premie <= 0.01f + StkOmkRate) {
                w[ya::StkOmk] = 0.0f;
                // Once this is 0, later rows take the other branch, since K.Premie still holds the
                // old cost, and get a cost of 0 there as well.
                StkOmkRate = 0.0f;
            } else {
                // Shares the cost by premium: a cost of 20 over rows of 600 and 400 gives 12 and
                // 8. The test above keeps the divisor over about 0.01.
                w[ya::StkOmk] = static_cast<float>(static_cast<long double>(StkOmkRate) * w[ya::Prm] /
                                                   (static_cast<long double>(K.Premie) - StkOmkRate));
            }
            w[ya::Indbetalt] = static_cast<float>(static_cast<long double>(w[ya::Prm]) + w[ya::StkOmk]);
            // The last instalment before the premium end age is cut to the months left. For a
            // quarterly premium at 10 months past the birthday, 2 months remain and 2/12 / 0.25 =
            // 2/3 is booked.
            const int rest = 12 - AlderMdr();
            if (B.Ydelser[c].Pudl == Alder() + 1 && rest < 12.0L * RateAndel - 0.0001L)
                w[ya::Indbetalt] = static_cast<float>(rest * static_cast<long double>(w[ya::Indbetalt]) *
                                                      (1.0L / 12.0L) / RateAndel);
        }
    }

    // 4
    CalcBonus();

    // 5: regulation
    const int art = K.BeregnArt;
    const long double andel = static_cast<long double>(K.PrmRate) * RateAndel;
    // The first month is left out because StartFase has its own regulation step. That step is
    // skipped when TvungenReg is 1, so here the first month is let through in that case.
    if (K.RegManed == Dato.month && (ForsteMaaned == 0 || K.TvungenReg == 1) &&
        ((!(art >= 11 && art <= 14) && Alder() < Slutalder() && K.Premie > 0.0f) || K.SelskabKode == 20 ||
         K.TvungenReg == 1))
        ApplyRegulering(Alder(), static_cast<float>(andel));

    // 6: a premium regulation event goes before the deposits and costs
    if (HendelseIMaaned() && B.HendelserRef.Hendelse[HendelseNr].Type == 16) ApplyNextHendelse();

    // 7: dated deposits
    BetalValgIndskud(*this);

    // 8
    if (K.Ressikring > 0 && K.RegManed != Dato.month)
        CheckReservesikring(static_cast<float>(static_cast<long double>(K.PrmRate) * RateAndel));

    // 9-10
    KnaekSats = CalcKnaekrabat(static_cast<float>(static_cast<long double>(K.PrmRate) * K.Premie));
    CalcResOmkSats();
    CoverFoersteGang();

    // 11: the other events of the month
    for (int guard = 0; guard < 14 && HendelseIMaaned(); ++guard) {
        // Events run between the two cover passes, so the second pass sees the rows as the events
        // left them. The guard ends the loop after 14 events in a month.
        ApplyNextHendelse();
        if (Prog().FejlAntal > 0) return false;
    }

    // 12-13
    CoverAndenGang();
    CalcOverrente();
    if (K.GenberegnAar == 0 && K.BeregnArt != 8) KopierTilMaaned();

    // 14: the clock
    K1.AlderMaaneder = K1.AlderMaaneder + 1;
    // December becomes month 13 of the same year and stays so until the end of this method; the
    // year record and the early-retirement test rely on that form.
    Dato.month = DatoDel(static_cast<long long>(Dato.month) + 1);
    if (K1.AlderMaaneder == 12) {
        K1.Alder = K1.Alder + 1;
        K1.AlderMaaneder = 0;
        const int a = K1.Alder;
        // The second argument is the months since the birthday. At 0 the result also goes into the
        // work rows, which the year record takes up afterwards.
        if (a == 60 || a == 62 || a == 65 || a == 67 || a == Slutalder()) CalcYdelseFromReserve(a, 0);
    }

    // 15
    if (K.FopDato.year == Dato.year && K.FopDato.month == Dato.month) CalcYdelseFromReserve(Alder(), AlderMdr());

    // 16: year record
    if (K.GenberegnAar > 0 || (Dato.month == 13 && Slutalder() + Ekstraaar != Alder()) ||
        (AlderMdr() == 0 && Alder() == Slutalder()) || K.BeregnArt == 8)
        StorePrognoseAar(Dato, K1.AlderDage, K1.AlderMaaneder, K1.Alder, 0);

    // 17: monthly flows
    for (int c = 1; c <= Antal(); ++c) {
        // Flows are cleared only after the records are stored, or the month's amounts would be
        // lost. The second group is kept until Omfordeling is nonzero.
        TArbRaekke& w = W(c);
        for (int i : {ya::Indbetalt, ya::StkOmk, ya::Overrente, ya::AMB, ya::BonusOmfordeling, ya::NegBonusTilskud,
                      ya::Indskud, ya::Udbetalt})
            w[i] = 0.0f;
        if (w[ya::Omfordeling] != 0.0f)
            for (int i : {ya::Omfordeling, ya::TilbagekobSum, ya::InvTilgang, ya::DodTilgang, ya::HendelseTilgang})
                w[i] = 0.0f;
    }

    // 18: RateAndel in years, RestAndel in instalments
    RateAndel = static_cast<float>(static_cast<long double>(RateAndel) - 1.0L / 12.0L);
    // After a due month with four instalments a year, RateAndel goes from 0.25 to 0.167 and
    // RestAndel becomes 0.667. The next due month resets both.
    RestAndel = static_cast<float>(static_cast<long double>(K.PrmRate) * RateAndel);

    // 19-22
    AdvanceFaktorer();
    if (AlderMdr() == 0) ApplyUdlob(K1.AlderDage, K1.AlderMaaneder, K1.Alder);
    CheckGarantiUdlob();
    ForsteMaaned = 0;
    if (Dato.month == 13) {
        // Done last, so that the steps above still see month 13. The new year's rates must be
        // loaded before the next month uses them.
        Dato.year = DatoDel(static_cast<long long>(Dato.year) + 1);
        Dato.month = 1;
        LoadAarSats(Dato.year, Alder());
    }
    return true;
}

// Takes the clock back to the last month worked, closes the bonus, stores the last record and
// clears the slots behind it.
void TForlob::SlutFase() {
    TKunde& K = B.Kunde;
    TKommutation& K1 = B.Kommutation[1];

    // 1: one month back (any month below 1 becomes December of the year before)
    if (Dato.month <= 1) {
        Dato.month = 12;
        Dato.year = DatoDel(static_cast<long long>(Dato.year) - 1);
    } else {
        Dato.month -= 1;
    }
    // The age goes back together with the date: 67 years 0 months becomes 66 years 11 months.
    K1.AlderMaaneder = K1.AlderMaaneder - 1;
    if (K1.AlderMaaneder < 0) {
        K1.AlderMaaneder = 11;
        K1.Alder = K1.Alder - 1;
    }

    // 2-3
    CalcBonus();
    // Ensures at least one record, also when no month ran. The closing record below is left out
    // when the clock has gone back to January.
    if (Prog().AntalAar == 0) StorePrognoseAar(Dato, K1.AlderDage, K1.AlderMaaneder, K1.Alder, 0);
    if (Dato.month > 1) StorePrognoseAar(Dato, K1.AlderDage, K1.AlderMaaneder, K1.Alder, 1);

    // 4-5
    if (K.GenberegnAar > 0 && Prog().AntalAar > 4 && K.BeregnArt != 99) Prog().AntalAar -= 1;
    // Clears up to four slots after the last record, never past 65: with 63 records, slots 64 and
    // 65. From 61 records on, slot 65 is among them.
    const int erste = std::max(Prog().AntalAar + 1, 1);
    for (int i = erste; i <= std::min(Prog().AntalAar + 4, 65); ++i)
        std::memset(static_cast<void*>(&Prog().Aar[i]), 0, sizeof(TPrognoseAar));

    // 6
    if (B.EndringFoer.Dag == 99) CheckReserveSpring();
}
