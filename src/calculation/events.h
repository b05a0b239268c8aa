#pragma once
// The events of the policy's life inside the monthly projection: the dispatcher,
// the helpers the handlers share, and the handlers. One THendelseTrin lives for
// one event call and works on the projection it is given; what must outlast the
// call is kept in TForlob.

#include <cstdint>

#include "calculation/Forlob.h"

// What an event does to one row, decided by its concession number.
enum class THendelseUdfald : std::uint8_t {
    Uaendret,         // left as it is
    Udbetales,        // paid out (becomes 130)
    Garanti,          // annuity certain for the guarantee years (becomes 195)
    Efterlevende,     // survivor's annuity starts
    Invalidepension,  // disability annuity starts
    Stoppes,          // ended
    StoppesMed850,    // ended, and every 850 row with it
    Ukendt,           // death: no outcome known (a message when the row has a benefit)
};

struct TUdfald {
    THendelseUdfald Udfald;
    int NytKoncnr;  // 0: the number stays
};

// Outcome tables of the death of the insured (after the 236/116 rule), of
// permanent disability and of the death of the spouse.
TUdfald DodUdfald(int koncnr);
TUdfald InvalidUdfald(int koncnr);
TUdfald EgtefelleDodUdfald(int koncnr);

// New number of a spouse's cover at a spouse individualisation: 0 = no new row.
// 617 stands for 615 with the end age a + Evt. gift: a spouse's birth date was
// given; a the insured's age; sudl the row's benefit end age.
int IndividualiserEPKoncnr(int koncnr, bool gift, int a, int sudl);
bool ErEPDaekning(int koncnr);  // a spouse's cover the individualisation handles
// The children's covers of a children's individualisation.
bool ErBoerneDaekning(int koncnr);

// Month number of a date, for comparing months (year * 12 + month).
inline long long MaanedsNr(long long aar, long long maaned) { return aar * 12 + maaned; }

class THendelseTrin {
public:
    explicit THendelseTrin(TForlob& f);

    TForlob& F;
    TBeregning& B;
    double R = 0.0;  // part bonus released by the rows stopped in this event

    // dispatcher
    void ApplyNextHendelse();
    void ApplyHendelse(int type, int i);

    // shared helpers
    void InterpolateGrundformFaktor(int c);
    void CalcGrundformReserve(int c);
    bool CopyGrundform(int a, int b, int mode, double factor);  // false: refused (no room)
    void StopGrundform(int c);
    void ConvertToGarantiAnnuity(int c, int n);
    void DistributeDelbonus();
    void SumPoliceTotal();
    void SetPremieFaktor();
    int NyRaekke();                // number of the next new row; 16 when the case is full
    void BeregnEnRaekke(int c);    // the engine for row c alone, on the pass's blocks
    void SaetIndeksBasis(int c);   // regulation index base of row c from this year on

    // paid-up, surrender, payout
    void ApplyHendelseFripolice();
    void ApplyHendelseTilbagekob();
    void ApplyHendelseUdbetalDepot();

    // death, disability, spouse's death
    void ApplyHendelseDod();
    void ApplyHendelseInvalid();
    void ApplyHendelseDodEgtefelle();
    void SwitchSurvivorFaktor(int c);
    void SetInvalidFaktor(int c);

    // individualisation
    void ApplyHendelseIndividualiserEP(int i);
    void ApplyHendelseIndividualiserBR(int i);

    // split and merge
    void SplitGrundformer();
    void CompactGrundformer(int n);
    void MergeGrundform(int a, int b);
    void CopyGrundformTables(int fra, int til);

    // premium regulation, internal transfer
    void ApplyHendelseReguleringPremie();
    void ApplyHendelseInternOverforsel(int i);

private:
    const THendelse& Hendelse(int i) const;
    std::string Navn() const;
    void StopPolicePraemie();  // surrender and payout: no premium, no group-life premium from now on
    int Antal() const { return F.Antal(); }
    int AntalGrl() const { return F.AntalGrl(); }
};

// The date of a packed date.
void UnpackDato(const TPakketDato& p, TDato& d);
