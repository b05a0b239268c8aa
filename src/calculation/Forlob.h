#pragma once
// The monthly projection of one policy and its context: the tariffing of a new
// policy, the month loop with bonus, costs, risk, interest and the yearly
// result records. The steps nested in the projection are member functions of
// TForlob and share its fields.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>

#include "calculation/Beregning.h"
#include "records/DecU.h"

// Throws std::out_of_range naming what was indexed (kept out of line, so the
// checks of the month loop's accessors stay small).
[[noreturn]] void ForlobIndeksFejl(const char* hvad, long long i);

// A part of the projection date stepped in 64 bits: the calculation date comes
// from outside, and a step past the 32-bit range ends the calculation.
inline std::int32_t DatoDel(long long v) {
    if (v < INT32_MIN || v > INT32_MAX) ForlobIndeksFejl("dato", v);
    return static_cast<std::int32_t>(v);
}

// A value computed in extended precision, stored into a Single field: rounded once, here.
inline float F4(long double x) { return static_cast<float>(x); }

// Replaces the message list with these lines (a step's fixed message).
inline void SetLinjer(TPrognose& p, std::initializer_list<const char*> linjer) {
    int i = 0;
    for (const char* l : linjer) SetFejlLinje(p, ++i, l);
    p.FejlAntal = i;
}

// One cover's monthly work row: the 213 values of a TYdelseAar block (indices
// ya::...), held aligned. Index checked (std::out_of_range).
struct TArbRaekke {
    std::array<float, ya::Count> v{};

    static void Check(long long i) {
        if (i < 0 || i >= ya::Count) ForlobIndeksFejl("arbejdsraekke indeks", i);
    }
    float& operator[](long long i) { Check(i); return v[static_cast<size_t>(i)]; }
    float operator[](long long i) const { Check(i); return v[static_cast<size_t>(i)]; }
    // Value of basis k (1..8) of a per-basis group starting at index first.
    float& Grl(int first, long long k) {
        if (k < 1 || k > 8) ForlobIndeksFejl("grundlag", k);
        return (*this)[first + k - 1];
    }
    float Grl(int first, long long k) const {
        if (k < 1 || k > 8) ForlobIndeksFejl("grundlag", k);
        return (*this)[first + k - 1];
    }
    void Clear() { v.fill(0.0f); }
    void CopyTo(TYdelseAar& y) const;
    void CopyFrom(const TYdelseAar& y);
    void KopierFra(const TArbRaekke& r);  // the same as assigning, quicker in the month loop
};

// The year record being built: head, the year's total block (index 0) and the
// work rows of the covers 1..15.
struct TArbAar {
    TDato Dato{};
    int AlderDage = 0, AlderMaaneder = 0, AlderAar = 0;
    std::array<TArbRaekke, 16> Blok{};

    TArbRaekke& Total() { return Blok[0]; }
    const TArbRaekke& Total() const { return Blok[0]; }
    TArbRaekke& Ydelse(long long c) { CheckRaekke(c); return Blok[static_cast<size_t>(c)]; }
    const TArbRaekke& Ydelse(long long c) const { CheckRaekke(c); return Blok[static_cast<size_t>(c)]; }
    void Clear();
    static void CheckRaekke(long long c) {
        if (c < 1 || c > 15) ForlobIndeksFejl("daekning", c);
    }
};

// The six intensities of a month for one basis (and in Tilvaekst their monthly
// increments), in the order of their meaning.
enum TIntensitetArt : int {
    MyInvGrl = 0,    // disability, first order (as built)
    MyDodGrl = 1,    // death of the insured, first order
    MyInvJust = 2,   // disability, adjusted by the age factors
    MyDodJust = 3,   // death of the insured, adjusted
    MyDodyJust = 4,  // death of the co-insured, adjusted
    MyDodyGrl = 5,   // death of the co-insured, first order
};
struct TIntensitet {
    std::array<float, 6> Vaerdi{};
    std::array<float, 6> Tilvaekst{};
};

// Ages of the intensity columns the projection keeps (the engine's columns span
// the same range).
inline constexpr int ForlobFoersteAlder = KolonneFoerste;
inline constexpr int ForlobSidsteAlder = KolonneSidste;

// Intensities by whole age for one basis: the columns as built (IntensitetAlder)
// and the adjusted ones the projection prices with.
struct TAlderIntensitet {
    static constexpr int Antal = ForlobSidsteAlder - ForlobFoersteAlder + 1;
    std::array<std::array<float, 3>, Antal> Basis{};  // [age][0 disability, 1 death, 2 co-insured death]
    TKolonne JustInv, JustDod, JustDody;               // adjusted columns

    static size_t Pos(long long a) {
        if (a < ForlobFoersteAlder || a > ForlobSidsteAlder) ForlobIndeksFejl("alder", a);
        return static_cast<size_t>(a - ForlobFoersteAlder);
    }
    float& B(long long a, int r) { return Basis[Pos(a)].at(static_cast<size_t>(r)); }
    float B(long long a, int r) const { return Basis[Pos(a)].at(static_cast<size_t>(r)); }
};

// Outcome of the tariffing's classification (kept for the change tariffing).
struct TTarifData {
    double L = 1.0;        // loading factor on single payments
    double Penge = 0.0;    // money besides premiums
    double sp = 0.0;       // piece cost per payment
    double si = 0.0;       // piece cost on single payments
    int nSum = 0, nUkendt = 0, nPrm = 0;
    int Situation = 0;
    std::array<double, 16> PrmSats{};  // premium per unit of benefit, per row
};

inline constexpr int SumAarFoerste = 1991;
inline constexpr int SumAarSidste = 2089;

class TForlob {
public:
    explicit TForlob(TBeregning& b);
    TForlob(const TForlob&) = delete;
    TForlob& operator=(const TForlob&) = delete;

    // The whole projection (start phases, month loop, end phase).
    void Run();

    TBeregning& B;
    TKommutation* const K1;  // the first block: the age clock, read every step

    // ---- context fields
    TDato Dato{};
    int Periode = 1;
    TArbAar AktAar;
    // Maaned[c][m]: cover c's work row at the end of month m + 1; row 12 is the year sum.
    std::array<std::array<TArbRaekke, 13>, 16> MaanedTabel{};
    std::array<TSats, 9> AarSatsTabel{};
    float DodIndeks = 1.0f, InvIndeks = 1.0f, PremieIndeks = 1.0f, KobekraftFaktor = 1.0f;
    float GruppelivSats = 0.0f;
    int Ekstraaar = 0;
    int SkatOver5 = 0;
    float StkOmkRate = 0.0f;
    float Faktor429Bonus = 0.0f, Faktor429Premie = 0.0f;
    float MdlFaktor = 1.0f / 12.0f;
    float RateAndel = 0.0f;  // share of a year covered by the running instalment
    float RestAndel = 0.0f;  // unexpired share of one instalment
    int ForsteMaaned = 1;
    int HendelseNr = 1;
    int IndskudNr = 1;
    int OmkFaktorAktiv = 0;
    // FaktorVaerdi[c][j][k] and FaktorTilvaekst: cover 1..15, kind 0..3, basis 1..8.
    std::array<std::array<std::array<double, 9>, 4>, 16> FaktorVaerdiTabel{};
    std::array<std::array<std::array<double, 9>, 4>, 16> FaktorTilvaekstTabel{};
    std::array<TIntensitet, 9> IntensitetTabel{};
    std::array<TAlderIntensitet, 9> AlderIntensitet{};
    float ReserveIalt = 0.0f;
    float KnaekSats = 0.0f;
    float ResOmkSats = 0.0f;
    float DodRisikoIalt = 0.0f;
    float StkAndelSats = 0.0f;
    std::array<float, 16> RatemaxRest{};
    // Regulation state per row.
    std::array<float, 16> SumFoerReg{};
    std::array<float, 16> PrmFoerReg{};
    // Index base of the regulation: SumAar[c][y], y = 1991..2089.
    std::array<std::array<double, SumAarSidste - SumAarFoerste + 1>, 16> SumAarTabel{};
    // Cost amounts of an instalment, kept per cover from the month they were worked out.
    std::array<float, 16> OmkA0{}, OmkA1{}, OmkA2{};
    TTarifData Tarif;
    bool NegativYdelseVist = false;
    // Kept by the events (events.cpp): the refund of a death or disability for
    // the month of the event (-R per row), the end month of annuities certain an
    // event made (0 none), and the first age without group-life premium after a
    // surrender or payout (-1 none; up to 67).
    std::array<float, 16> HendelseRefusionTabel{};
    long long HendelseRefusionMaaned = 0;
    std::array<long long, 16> GarantiSlutMaaned{};
    int GruppelivNulFraAlder = -1;

    // ---- checked access
    TArbRaekke& W(long long c) { return AktAar.Ydelse(c); }
    TArbRaekke& Maaned(long long c, long long m) {
        TArbAar::CheckRaekke(c);
        if (m < 0 || m > 12) ForlobIndeksFejl("maaned", m);
        return MaanedTabel[static_cast<size_t>(c)][static_cast<size_t>(m)];
    }
    TSats& AarSats(long long k) { return AarSatsTabel[Basis(k)]; }
    double& FaktorVaerdi(long long c, long long j, long long k) {
        return FaktorVaerdiTabel[FaktorRaekke(c, j)][static_cast<size_t>(j)][Basis(k)];
    }
    double& FaktorTilvaekst(long long c, long long j, long long k) {
        return FaktorTilvaekstTabel[FaktorRaekke(c, j)][static_cast<size_t>(j)][Basis(k)];
    }
    TIntensitet& Intensitet(long long k) { return IntensitetTabel[Basis(k)]; }
    float& IntensitetAlder(long long a, int r, long long k) { return AlderInt(k).B(a, r); }
    TAlderIntensitet& AlderInt(long long k) { return AlderIntensitet[Basis(k)]; }
    double& SumAar(long long c, long long y) {
        TArbAar::CheckRaekke(c);
        if (y < SumAarFoerste || y > SumAarSidste) ForlobIndeksFejl("aar", y);
        return SumAarTabel[static_cast<size_t>(c)][static_cast<size_t>(y - SumAarFoerste)];
    }
    double V(long long c, int j, long long k) { return FaktorVaerdi(c, j, k); }

    // Age clock of the projection (head of the first commutation block).
    int Alder() const { return K1->Alder; }
    int AlderMdr() const { return K1->AlderMaaneder; }
    int Slutalder() const { return K1->Slutalder; }
    int Antal() const { return RowCount(B.Kunde); }
    int AntalGrl() const { return BasisCount(B.Kunde); }
    bool Skygge(long long c) const { return B.SkyggeYdelse[c] == 1; }      // cover c is a shadow row
    bool SkyggeGrl(long long k) const { return B.SkyggeGrundlag[k] == 1; }  // basis k is a shadow basis
    bool ErForfald(int maaned) const;      // a due month of the premium
    TPrognose& Prog() { return B.PrognoseRef; }
    TSelskab& Selsk() { return B.SelskabRef; }

    // ---- year parameters and rate helpers
    static double CalcMonthlyFaktor(double x);
    void AssignGrundlag(int aar);
    void LoadAarSats(int aar, int alder);
    float CalcKnaekrabat(float x);
    static const TSats& SatsRaekke(const TGrundlag& g, long long aar);  // year clamped to the table
    float GruppelivVaerdi(int n, long long alder);                     // basis 1's value n of an age row

    // ---- interpolated factors and intensities
    void StartFaktorer();
    void AdvanceFaktorer();
    // Takes the adjusted columns of basis k again from the engine's columns, ages from..last.
    void JusterIntensiteter(int k, int fraAlder, bool kunMedforsikret);
    void SetMaanedsIntensitet(int k, int a, int m);

    // ---- tariffing of a new policy
    void CalcTarif();
    long double TagArbejdsmarkedsbidrag();
    void CalcTarifIndskud(int mode);
    float CalcBlandetRente(int c, float a, float b, float x);
    void CalcNettoYdelse();
    void DistributeIndskud();
    void CheckNegativDelydelse();

    // ---- reserve and bonus, costs and interest per cover
    void CalcBonus();
    void CalcResOmkSats();
    void CoverFoersteGang();
    void CoverAndenGang();
    void CalcOverrente();

    // ---- yearly result records
    void StorePrognoseAar(TDato d, int dage, int mdr, int aar, int erstat);

    // ---- steps that arrive with later work (bodies in their own files)
    void InitSumAar();                                      // regulation.cpp
    void ApplyRegulering(int alder, float f);               // regulation.cpp
    void ApplyReguleringIndskud(int alder, double d, double dk);  // regulation.cpp
    void CheckReservesikring(float f);                      // regulation.cpp
    void ApplyNextHendelse();                               // events.cpp
    void SetOmkostningFaktor();                             // events.cpp
    void SpringForaeldedeHendelser();                       // events.cpp
    void RapporterUdeladteHendelser();                      // events.cpp
    void CheckGarantiUdlob();                               // events.cpp
    float HendelseRefusion(long long c) const;              // events.cpp: this month's refund of row c
    bool GarantiMedEgenUdlob(long long c) const;            // events.cpp: runs on to a later month (CheckGarantiUdlob)
    void CalcYdelseFromReserve(int alder, int mdr);         // fop.cpp
    void ApplyUdlob(int dage, int mdr, int aar);            // expiry.cpp
    void CalcTarifEndring();                                // change_tariff.cpp
    void CheckReserveSpring();                              // change_tariff.cpp

private:
    static size_t Basis(long long k) {
        if (k < 1 || k > 8) ForlobIndeksFejl("grundlag", k);
        return static_cast<size_t>(k);
    }
    static size_t FaktorRaekke(long long c, long long j) {
        if (c < 1 || c > 15) ForlobIndeksFejl("daekning", c);
        if (j < 0 || j > 3) ForlobIndeksFejl("faktorart", j);
        return static_cast<size_t>(c);
    }
    bool StartFase();  // false: the tariffing left a message
    bool MaanedsTrin();  // false: stop at once (a message from an event)
    void SlutFase();
    void VisNegativYdelse();
    bool HendelseIMaaned() const;
    void KopierTilMaaned();
};

// The projection of one policy, called by the driver once per pass.
void CalcPoliceForlob(TBeregning& b);

// The warning dialog of a row with a negative benefit: through the window's
// dialog when there is one, else to standard error (never a message line).
void VisAdvarsel(const std::string& tekst, const TKunde& kunde);
// The clipboard mass calculation marks its run, so that the warning never
// waits for a person in the middle of it.
void SetMasseberegning(bool koerer);
