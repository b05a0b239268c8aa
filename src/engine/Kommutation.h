#pragma once
// Commutation block of one technical basis, the Gregory integrals that all its
// columns share, and the built-in and cohort Makeham parameter tables.

#include <array>
#include <cstdint>
#include <new>
#include <type_traits>
#include <stdexcept>
#include <string>

// One age-indexed Double column. Every column spans the same generous age range,
// so that members reading a few ages beyond the ranges the engine fills (N at the
// end age, lower-end corrections five ages up, loops to 107, end ages raised by
// guarantee years) never leave the column; entries the engine does not fill keep
// what the block held (0 in a cleared block). Index checked: std::out_of_range.
inline constexpr int KolonneFoerste = 0;
inline constexpr int KolonneSidste = 140;

struct TKolonne {
    std::array<double, KolonneSidste - KolonneFoerste + 1> Vaerdi{};

    static void Check(long long a) {
        if (a < KolonneFoerste || a > KolonneSidste)
            throw std::out_of_range("alder uden for kolonne: " + std::to_string(a));
    }
    double& operator[](long long a) { Check(a); return Vaerdi[static_cast<size_t>(a - KolonneFoerste)]; }
    double operator[](long long a) const { Check(a); return Vaerdi[static_cast<size_t>(a - KolonneFoerste)]; }
    double get(long long a) const { return (*this)[a]; }
    void set(long long a, double x) { (*this)[a] = x; }
    void Clear() { Vaerdi.fill(0.0); }
};

// Continuous annuity-certain by whole years n. Terms 0..60 are stored when the
// block is built; any longer term is computed the same way on reading, so members
// may ask for every term. A negative term throws std::out_of_range.
struct TAnnuitetSikker {
    static constexpr int Gemt = 60;
    std::array<double, Gemt + 1> Vaerdi{};
    double V = 1.0;      // 1 / Rente of the block
    double Delta = 0.0;  // ln Rente of the block

    static double Beregn(long long n, double v, double delta);  // (1 - v^n)/delta, n when v == 1
    double operator[](long long n) const;
    double get(long long n) const { return (*this)[n]; }
    void set(long long n, double x);  // 0..60 only
};

struct TKommutation {
    // head
    std::uint8_t Gyldig = 0;
    double Rente = 0.0;
    double PrmDivisor = 0.0;
    double PrmDivisorFaktor = 0.0;
    double BWRFaktor = 0.0;
    double MdrRente = 0.0;
    std::int32_t AlderForskel = 0;
    std::int32_t AlderDage = 0;
    std::int32_t AlderMaaneder = 0;
    std::int32_t Alder = 0;
    std::uint8_t Kon = 0;
    std::uint8_t Slutalder = 0;
    std::uint8_t MdrMellemRater = 0;

    // columns (the engine fills 1..125 resp. 10..119 as its algorithms say)
    TKolonne Lx, Dx, DxAktiv, Dxy;
    TKolonne MyDod, MyInv, MyDody;
    TKolonne MyDodBasis, MyInvBasis;
    TKolonne PAktiv;
    TKolonne DiskontNulKupon;
    TKolonne Nx, NxAktiv, Mx;
    TAnnuitetSikker AnnuitetSikker;
    TKolonne Dy, DxyAktiv;
    TKolonne EgtefelleAnnuitet;
    TKolonne Py;
    TKolonne Born1;
    TKolonne Mxy, MxInv;
    TKolonne Ny, Nxy, NxyAktiv;
    TKolonne EgtefelleIntegral;
    TKolonne EgtefelleVaerdi1, EgtefelleVaerdi2;
    TKolonne Born2;
};

// Gregory end-correction coefficients c0..c5.
extern const std::array<double, 6> GregoryKoef;

// result(a) = sum f(t), t = a..119, plus the lower-end correction at a; a = 119 down to 10.
void IntegrateGregory110(const TKolonne& f, TKolonne& result);
// As above with the upper-end correction at 120 subtracted; a = 119 down to 1.
void IntegrateGregory119(const TKolonne& f, TKolonne& result);
// result(a) = sum f(t), t = a..b-1, plus lc(a) - lc(b); a = b-1 down to 10; nothing for b <= 10.
void IntegrateGregoryFrom(const TKolonne& f, TKolonne& result, std::uint8_t b);

double Power(double x, double y);  // exp(y ln x)
inline int MinInt(int a, int b) { return a < b ? a : b; }

// Built-in Makeham parameters: per sex 1..2 and table 1..9 the death set and the
// disability set (A, B, C each; B as entered, without the -10).
struct TMakehamSaet {
    double A, B, C;
};
struct TG82Raekke {
    TMakehamSaet Dod, Inv;
};
const TG82Raekke& G82Tabel(int kon, int tabel);  // checked: std::out_of_range
double DodTillaeg(int tabel);                      // tables 1..8; checked

// Cohort Makeham parameters by birth year 1850..2070, nine Doubles a year:
// A, B, C of sex 1, of sex 2, then unisex. Loaded from "AgeMyQz.txt" on first use.
struct TKohorteTabel {
    static constexpr int FoersteAar = 1850;
    static constexpr int SidsteAar = 2070;
    std::array<std::array<double, 9>, SidsteAar - FoersteAar + 1> Raekke{};
    bool Indlaest = false;  // loading was attempted (file present or not)

    // Parameters of the clamped birth year and sex 1, 2 or 3 (anything else reads as 3).
    TMakehamSaet Hent(long long aar, int kon) const;
};
extern TKohorteTabel KohorteTabel;

// Loads the table from the named file once (marks it loaded whatever happens).
void IndlaesKohorteTabel(TKohorteTabel& tabel, const std::string& filnavn = "AgeMyQz.txt");

// The eight blocks of a calculation, by basis 1..8 (checked). A block is
// made (as a fresh, cleared block) on its first access, so a calculation on
// one basis never clears the other seven.
class TKommutationer {
public:
    TKommutationer() noexcept {}
    TKommutationer(const TKommutationer& o) { *this = o; }
    TKommutationer& operator=(const TKommutationer& o) {
        if (this == &o) return *this;
        // a block not yet made there is made fresh here too
        for (int i = 0; i < 8; ++i)
            if (o.bygget_ & (1u << i)) ::new (plads(i)) TKommutation(*o.blok(i));
        bygget_ = o.bygget_;
        return *this;
    }

    static void Check(long long k) {
        if (k < 1 || k > 8) throw std::out_of_range("grundlag " + std::to_string(k));
    }
    TKommutation& operator[](long long k) { Check(k); return Hent(static_cast<int>(k - 1)); }
    const TKommutation& operator[](long long k) const { Check(k); return Hent(static_cast<int>(k - 1)); }

    // Marks every block to be built again (a block not yet made is so already).
    void Ugyldig() {
        for (int i = 0; i < 8; ++i)
            if (bygget_ & (1u << i)) blok(i)->Gyldig = 0;
    }

private:
    static_assert(std::is_trivially_destructible_v<TKommutation>);
    TKommutation& Hent(int i) const {
        if (!(bygget_ & (1u << i))) {
            ::new (plads(i)) TKommutation{};
            bygget_ |= 1u << i;
        }
        return *blok(i);
    }
    void* plads(int i) const { return &lager_[static_cast<size_t>(i) * sizeof(TKommutation)]; }
    TKommutation* blok(int i) const { return std::launder(static_cast<TKommutation*>(plads(i))); }

    alignas(TKommutation) mutable unsigned char lager_[8 * sizeof(TKommutation)];
    mutable unsigned bygget_ = 0;
};
