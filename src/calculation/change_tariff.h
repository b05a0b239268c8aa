#pragma once
// Tariffing on a change of an existing policy. Each row that existed before the
// change keeps what the old policy built up: its reserves, and on the old bases
// 2 and 3 its benefits and premiums; new money and changed benefits are placed
// on the basis in force. The before-change snapshot is the first year record of
// the previous calculation (TBeregning::EndringFoer).
#include <array>

#include "calculation/Forlob.h"

// Rows in a before-change snapshot: the low byte of its AlderDage, at most 15.
int AntalFoerAendring(const TPrognoseAar& foer);

// The change tariffing's own state for one call of CalcTarifEndring; its steps
// are member functions sharing it, inside the projection context.
class TEndringsTarif {
public:
    explicit TEndringsTarif(TForlob& f);

    void CalcTarifEndring();
    void FindPremie();
    void CalcTarifFasteYdelser();
    void CheckFindPremie();
    void CalcPremieFromYdelse(int c);
    void CalcYdelseFromPremie(int c);
    void SplitYdelseGrundlag(int c, double& s);
    void DistributeRest(int mode);

    // 4 benefit and premium given, 3 both to be found (the benefit is a weight),
    // 2 benefit to be found, 1 premium to be found, 0 anything else.
    static int RaekkeType(float sum, float prm);

    TForlob& F;
    TBeregning& B;
    double L = 1.0;     // loading factor on single payments
    int p = 1;          // the basis in force
    double Penge = 0.0; // money of the change not yet spent
    std::array<double, 16> PrmSats{};  // premium per unit of benefit on basis p, per row
    std::array<int, 16> Type{};        // row type, per row
    int AntalFoer = 0;                 // rows before the change

    // One repetition of DistributeRest spends what the caps allow; more than
    // this many means the money does not settle.
    static constexpr int MaksGentagelser = 200;

private:
    int Gammel(int c) const;                            // old block of row c, 0 for a new row
    float Foer(int j, int first, int k) const;          // per-basis value k of old block j
    double V(int c, int k) { return F.V(c, Vaerdi, k); }
    double Fp(int c, int k) { return F.V(c, PrmFaktor, k); }
    void BeholdGamleGrundlag(int c, int j);             // old bases 2 and 3 kept whole
};
