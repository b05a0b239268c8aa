// Validation of the case copies and the role slots of the rows.
#include "calculation/validation.h"

#include <algorithm>
#include <string>

#include "calculation/ages.h"

void TFejlLinjer::Tilfoej(std::string_view linje) {
    ++n_;
    SetFejlLinje(p_, n_, linje);
}

namespace {

// Odd codes (negative ones too) are 1, even codes 2.
std::int32_t Paritet(std::int32_t v) { return (v & 1) ? 1 : 2; }

// Names the rule that applies to the Evt field, whose meaning depends on the concession number:
// guarantee years, an age, a payment period or a percentage.
enum class TKontrol {
    Ingen,
    GarantiAar,
    Ophoersalder,
    GarantiGivet,
    K965,
    BoerneAlder,
    Udbetalingsperiode,
    EgtefaelleProcent,
    K117,
    K116,
    Ukendt,
};

// Numbers without a check of their own are listed too, because a number found in no list is
// reported as unknown. A new number must therefore be added to one of the groups.
TKontrol KontrolFor(int nr) {
    if (ErEnAf(nr, {11,  101, 102, 110, 115, 120, 123, 125, 126, 130, 131, 135, 136, 137, 195, 201, 202, 210, 211,
                212, 215, 217, 231, 235, 240, 250, 281, 282, 291, 292, 301, 302, 315, 391, 392, 414, 415, 417,
                510, 515, 525, 530, 535, 610, 612, 615, 617, 630, 635, 645, 655, 660, 661, 665, 666, 715, 717,
                725, 801, 802, 810, 814, 830, 966, 967, 968, 969, 970, 972, 973, 980, 982, 983, 992}))
        return TKontrol::Ingen;
    if (ErEnAf(nr, {160, 161, 162, 165, 170, 175, 185, 186, 187, 365, 620, 820})) return TKontrol::GarantiAar;
    if (ErEnAf(nr, {213, 418, 419, 429, 812, 815, 821, 823})) return TKontrol::Ophoersalder;
    if (ErEnAf(nr, {225, 236, 265, 275})) return TKontrol::GarantiGivet;
    if (nr == 965) return TKontrol::K965;
    if (ErEnAf(nr, {840, 841, 842, 850, 851, 852, 940, 941, 942, 943, 945, 946, 949}) || (nr >= 900 && nr <= 935))
        return TKontrol::BoerneAlder;
    if (ErEnAf(nr, {216, 816, 817, 818, 819, 824, 971, 975, 981, 985, 991})) return TKontrol::Udbetalingsperiode;
    if (nr == 218 || nr == 219) return TKontrol::EgtefaelleProcent;
    if (nr == 117) return TKontrol::K117;
    if (nr == 116) return TKontrol::K116;
    return TKontrol::Ukendt;
}

void KontrolRaekke(const TYdelse& y, TFejlLinjer& f) {
    const int nr = y.Koncnr;
    const int evt = y.Evt;
    const std::string n = std::to_string(nr);
    switch (KontrolFor(nr)) {
        case TKontrol::Ingen:
            break;
        case TKontrol::GarantiAar:
            if (evt < 10 || evt > 25) f.Tilfoej("Garanti'en for " + n + " skal være mellem 10 og 25 år.");
            break;
        case TKontrol::Ophoersalder:
            // Ages 40 to 85 pass. The values below are split so that 1 to 39 is reported as too
            // low, while 0 or a negative value is reported as not entered.
            if (evt > 85)
                f.Tilfoej("Ophørsalder for " + n + " må ikke være over 85 år.");
            else if (evt >= 1 && evt <= 39)
                f.Tilfoej("Ophørsalder for " + n + " må ikke være under 40 år.");
            else if (evt < 1)
                f.Tilfoej("Ophørsalder for " + n + " skal indtastes.");
            break;
        case TKontrol::GarantiGivet:
            if (evt < 1) f.Tilfoej("Der skal indtastes en garanti for " + n);
            break;
        case TKontrol::K965:
            // Unlike the GarantiGivet group, 0 is accepted here; the permitted range is 0 to 15.
            if (evt < 0) f.Tilfoej("Der skal indtastes en garanti for " + n);
            if (evt > 15) f.Tilfoej("garantiperiode kan ikke være over 15 år for " + n);
            break;
        case TKontrol::BoerneAlder:
            // One problem spread over two lines counts as two in FejlAntal, since the counter
            // follows lines.
            if (evt < 18 || evt > 24) {
                f.Tilfoej("Udbetalingsophør for en " + n + " skal ophøre");
                f.Tilfoej("mens barnet er mellem 18 og 24 år gammel.");
            }
            break;
        case TKontrol::Udbetalingsperiode:
            if (evt < 1 || evt > 20) f.Tilfoej("udbetalingsperiode for " + n + " skal være 1-20 år.");
            break;
        case TKontrol::EgtefaelleProcent:
            if (evt < 0 || evt > 90) f.Tilfoej("Ægtefælle i % af hovedydelse skal indtastes i evt for " + n);
            break;
        case TKontrol::K117:
            if (evt < 1) f.Tilfoej("antal fald skal indtastes for en 117, evt 99.");
            break;
        case TKontrol::K116:
            if (evt < 60 || evt > 85) {
                f.Tilfoej("Risikoophørsalder skal indtaste for en 116");
                f.Tilfoej("og skal være i intervallet 60 - 85");
            } else if (evt < y.Sudl) {
                f.Tilfoej("Risikoophørsalder kan ikke være mindre end udløb(116)");
            }
            break;
        case TKontrol::Ukendt:
            f.Tilfoej("koncessionsnummer " + n + " er ikke kendt.");
            break;
    }
}

// The role slots from the rows 1..n (step by step as the rows are met).
void FyldRoller(TBeregning& b, int n) {
    auto& R = b.Rolle;
    // Slots hold row numbers counted from 1, so 0 means that no row fills the role.
    for (int i = 1; i <= 17; ++i) R[i] = 0;
    for (int c = 1; c <= n; ++c) {
        const int nr = b.Ydelser[c].Koncnr;
        const auto rc = static_cast<std::uint8_t>(c);
        if (ErEnAf(nr, {414, 415, 417, 418, 419})) {
            // The first match stays in slot 3 and later ones overwrite slot 4: matches on rows 1,
            // 4 and 6 leave 1 and 6. Slots 6 and 7 work the same way, while the single slots keep
            // the last match.
            if (R[3] == 0) R[3] = rc; else R[4] = rc;
        }
        if (nr == 801 || nr == 818) R[5] = rc;
        if (ErEnAf(nr, {802, 810, 814, 817, 819, 821})) {
            if (R[6] == 0) R[6] = rc; else R[7] = rc;
        }
        if (nr == 115) R[8] = rc;
        if (nr == 125) R[9] = rc;
        if (ErEnAf(nr, {123, 126, 136, 137})) {
            R[10] = rc;
            R[16] = rc;
        }
        if (ErEnAf(nr, {161, 162, 165})) R[11] = rc;
        if (nr == 175) R[12] = rc;
        if (nr == 211) R[13] = rc;
        if (nr == 212 || nr == 965) R[14] = rc;
        if (nr == 236) R[15] = rc;
        if (nr == 186 || nr == 187) R[17] = rc;
    }
    // Without a 186 or 187 row, the row in slot 10 takes over slot 17 and gives up slot 16. A 126
    // on row 2 thus ends with 2 in slots 10 and 17 and 0 in slot 16.
    if (R[17] == 0 && R[10] != 0) {
        R[17] = R[10];
        R[16] = 0;
    }

    // Reserve guarantee: the main row and its partner, first match wins.
    const int r115 = R[8], r125 = R[9], r161 = R[11], r175 = R[12], r212 = R[14];
    R[1] = static_cast<std::uint8_t>(r161 ? r161 : r115);
    R[2] = 0;
    // The order is the priority: with 115, 161 and 175 present but no 125, the pair 161 and 175 is
    // chosen before 115 and 175.
    const int par[5][2] = {{r115, r125}, {r161, r175}, {r115, r175}, {r161, r212}, {r161, r125}};
    for (const auto& p : par) {
        if (p[0] && p[1]) {
            R[1] = static_cast<std::uint8_t>(p[0]);
            R[2] = static_cast<std::uint8_t>(p[1]);
            break;
        }
    }
    if (!r115 && !r161) R[1] = 0;
    if (!r125 && !r175) R[2] = 0;

    if (R[2] == 0) {
        // Fallback from a wider list of numbers; there is no break, so the last matching row wins.
        for (int c = 1; c <= n; ++c)
            if (ErEnAf(b.Ydelser[c].Koncnr, {120, 125, 135, 170, 175, 185, 211, 216}))
                R[2] = static_cast<std::uint8_t>(c);
    }
}

}  // namespace

// Checks and preparation are interleaved, and a problem does not end the run, so one pass collects
// all messages. Several checks read values that earlier steps have changed, which makes the order
// part of the logic.
void CheckPoliceInput(TBeregning& b) {
    TKunde& k = b.Kunde;
    TFejlLinjer f(b.PrognoseRef);
    const int n = RowCount(k);

    b.Kommutation.Ugyldig();

    if (n == 0) f.Tilfoej("Der skal indtastes et koncessions nummer");

    if (k.Lbr1 == 0)
        f.Tilfoej("Forsikredes køn skal være 1 eller 2");
    else
        k.Lbr1 = Paritet(k.Lbr1);

    // These flags are taken from the amounts as entered, before the loop below scales
    // salary-related sums and turns the sign of others.
    bool toliv = false, invalid = false, premie = false, alleKendt = true;
    for (int c = 1; c <= n; ++c) {
        const TYdelse& y = b.Ydelser[c];
        if (y.Koncnr >= 501 && y.Koncnr <= 698) toliv = true;
        if (y.Koncnr >= 301 && y.Koncnr <= 498) invalid = true;
        if (y.Prm != 0.0f) premie = true;
        if (y.Sum == -1.0f || y.Prm == -1.0f) alleKendt = false;
    }

    // Must be tested before Lbr2 is reduced to 1 or 2, since Paritet turns the missing mark -1
    // into 1.
    if (toliv && (k.Fodt2.year == 0 || k.Lbr2 == -1)) {
        f.Tilfoej("Medforsikredes alder skal indtastes når");
        f.Tilfoej("der er en tolivsforsikring.");
    }
    k.Lbr2 = toliv ? Paritet(k.Lbr2) : 0;

    if (k.PrmFritag == 0 && premie && invalid) {
        f.Tilfoej("Der kan ikke være invaliderente-dækning");
        f.Tilfoej("når der ikke er ret til præmiefritagelse.");
    }

    // Entry age as a difference of calendar years.
    std::int64_t a = k.Fodt1.year;
    // Years up to 1800 are not taken as a birth year and no subtraction is made, so a missing year
    // 0 leaves a at 0 and passes the age check.
    if (a > 1800) a = static_cast<std::int64_t>(k.Begynd.year) - a;
    if (a < 0) a += 100;
    // The difference of years can be one above the completed age: born in December 1950 and
    // starting in January 2018 gives 68 at age 67. The limit therefore lies at 68.
    if (k.SelskabKode != 20 && a > 68 && k.Premie != 0.0f && !alleKendt) {
        f.Tilfoej("Forsikredes alder må ikke være over 67 år på tegningstidspunktet,");
        f.Tilfoej("når der skal regnes præmier.");
    }

    bool gage = false;
    int h = 1;
    for (int c = 1; c <= n; ++c) {
        TYdelse& y = b.Ydelser[c];
        const char fl = y.FL;
        if (fl == 'G' || fl == 'g' || fl == 'L' || fl == 'l') {
            gage = true;
            // The sum of a salary-related row is a percentage of the salary: 60 with a salary of
            // 400000 becomes 240000.
            if (k.Lon > 0.0f)
                y.Sum = static_cast<float>(static_cast<long double>(y.Sum) * k.Lon * 0.01L);
        }
        // The turned sign makes the tariff treat the benefit as one to be found, with the entered
        // size as its weight in CalcTarifIndskud.
        if (fl == 'F' || fl == 'f') y.Sum = -y.Sum;
        // h ends as the highest of bases 2 and 3 with a positive amount on some row, or 1; a later
        // row cannot lower it.
        if (y.SumGrl[3] > 0.0f) h = 3;
        else if (y.SumGrl[2] > 0.0f && h < 2) h = 2;
    }

    if (k.Lon == -1.0f && gage) f.Tilfoej("Når der er gagerelaterede ydelser skal der indtastes en løn");

    // Amounts on a higher basis can raise the number above what the start date gives, but never
    // lower it.
    k.AntalGrundlag = std::max(h, FindGrundlagForDato(k.Begynd, b));

    for (int c = 1; c <= n; ++c) {
        TYdelse& y = b.Ydelser[c];
        y.Skygge = (y.Koncnr == 126 || y.FL == 'S' || y.FL == 's') ? 1 : 0;
        if (k.AntalGrundlag == 1) y.Grundlag = 1;
    }
    // The slots must be filled before the checks on Regulering and Ressikring, which find their
    // rows through them.
    FyldRoller(b, n);
    const auto& R = b.Rolle;

    if (k.Regulering == 4) {
        // An empty slot has to be ruled out first, as the slot is used as a row number. A target
        // benefit still at -1 is caught by the test for less than 1.
        if (R[2] == 0)
            f.Tilfoej("Der skal være en opsparingsdækning når opsparing skal findes");
        else if (b.Ydelser[R[2]].Sum < 1.0f)
            f.Tilfoej("Indtast ønsket udløbsydelse på dækning " + std::to_string(b.Ydelser[R[2]].Koncnr));
    }

    if (b.Ydelser[1].Skygge == 1) f.Tilfoej("Man kan ikke have skyggegrundform som den første grundform.");

    if (k.Ressikring > 0) {
        if (R[1] == 0) f.Tilfoej("Der skal være en 115/165 dækning når der er reserve-sikring");
        if (R[9] == 0 && R[12] == 0 && R[14] == 0)
            f.Tilfoej("Der skal være en 125/175 dækning når der er reserve-sikring");
    }

    if (!ErEnAf(k.PrmRate, {1, 2, 4, 12})) f.Tilfoej("Rate-opkrævningerne skal være 1=helårlig, 2,4, 12=månedlig");

    if (k.Forfald < 1 || k.Forfald > 12)
        f.Tilfoej("Forfaldsmåned skal være i intervallet 1(jan) til 12(december)");

    // Codes 10, 11 and 14 are accepted beside 0 to 4, although the message does not list them.
    if (k.Regulering > 4 && !ErEnAf(k.Regulering, {10, 11, 14})) {
        f.Tilfoej("Reguleringsmetode skal være i intervallet 0 til 4");
        f.Tilfoej("0=Ingen regulering, 1=forholdet mellem ydelser bevares");
        f.Tilfoej("2=Ydelser reguleres(præmie må så følge efter)");
        f.Tilfoej("3=Risiko reguleres,rest til opsparing.");
        f.Tilfoej("4=Risiko reguleres,opsparing findes ved regulering");
        f.Tilfoej("  af præmien på tegningstidspunktet.");
    }

    for (int c = 1; c <= n; ++c) KontrolRaekke(b.Ydelser[c], f);

    // Has to come last, because until then the count is kept in f alone. With no messages it
    // stores 0 and so replaces an earlier count.
    f.Gem();
}
