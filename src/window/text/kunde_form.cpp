/*
 * Moves a customer case between the entry form and the records behind it. ReadKundeForm parses the
 * form's texts, combo selections and ticks into the customer, benefit, deposit and basis records,
 * and ShowKundeForm writes the same records back as texts, selections and ticks. Controls are
 * found by name, and a name that is not there reads as empty, -1 or false. The order of reading
 * matters: the start date comes before the century rule, and salary and payment frequency come
 * before the premium. In both directions a month of 0 marks a date that is absent, while the rest
 * of the date may still hold old values.
 */
#include "window/text/KundeForm.h"

#include <cmath>

#include "format/Format.h"
#include "window/text/CelleTekst.h"
#include "window/text/GrundlagForm.h"
#include "window/text/HendelseForm.h"
#include "window/text/Lister.h"
#include "window/text/SatsFiler.h"

namespace {

using celle::Trim;

// Kept as long long so that the integer fields of the records widen without loss before they
// become text.
std::string Decimal(long long v) { return std::to_string(v); }

// Pascal's mod: the sign of the dividend.
int32_t ModTegn(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<int64_t>(a) % b); }

// The records keep these flags as a byte of 0 or 1, and the showing side ticks the box again when
// the byte equals 1.
uint8_t Tick(bool ticked) { return ticked ? 1 : 0; }

// The first character of a typed letter, upper-cased, as the record's byte.
char ForsteBogstav(const std::string& tekst) {
    // Blank input gives a space, which BogstavTekst turns back into an empty cell. The cut is made
    // on the UTF-8 text before conversion, so a letter of several bytes such as æ is not split.
    const std::string t = Trim(tekst);
    if (t.empty()) return ' ';
    const std::string cp = Utf8ToCp1252(Utf8Cut(t, 1));
    unsigned char c = cp.empty() ? ' ' : static_cast<unsigned char>(cp[0]);
    // In code page 1252 the accented small letters lie 0x20 above their capitals, just as in
    // ASCII: æ is 0xE6 and becomes Æ, 0xC6. The division sign 0xF7 sits inside that range without
    // being a letter, so it is left out.
    if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) c = static_cast<unsigned char>(c - 0x20);
    return static_cast<char>(c);
}

// The reverse of ForsteBogstav. A space, a zero byte or another control character gives empty
// text, so an unset byte leaves the cell blank.
std::string BogstavTekst(char fl) {
    const unsigned char c = static_cast<unsigned char>(fl);
    if (c <= ' ') return {};
    return Cp1252ToUtf8(std::string_view(&fl, 1));
}

// The combo item of a company code; -1 for codes without an item.
int SelskabItem(int32_t kode) {
    // The results are positions in the Cselskab list of ComboLister, so a change of order there
    // must be followed here. Code 47, for example, gives 5 + 2 = 7, which is the item "DK Stat død
    // 1.50%".
    if (kode >= 0 && kode <= 3) return kode;
    if (kode == 60) return 4;
    if (kode >= 45 && kode <= 49) return 5 + (kode - 45);
    switch (kode) {
        case 8: return 10;
        case 11: return 11;
        case 14: return 12;
        case 16: return 13;
        default: return -1;
    }
}

// Payments per year in the order of the Trate items, so item 3, "Månedlig", gives 12. LaesPremie
// divides by this number when the premium is a share of the salary.
constexpr int kRateKoder[] = {1, 2, 4, 12, 3};

// The policy numbers of a market-value run live in basis 3's rate rows.
constexpr int kMVRStartAar = 2040;
constexpr int kMVRSlutAar = 2041;
constexpr int kMVRPolnrAar = 2042;

// Accepts two notations: a plain amount, or L followed by a percentage of the salary. Lon and
// PrmRate must already be read from the form, since the L notation is worked out from both at once
// and the record keeps the resulting amount, not the percentage.
void LaesPremie(const TKundeForm& f, const TFormRecords& r) {
    TKunde& k = r.Kunde;
    std::string t = Trim(f.T("tpremie"));
    for (char& c : t)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    // The added blank gives the text at least one character, so an empty field goes down the plain
    // branch and a lone L still leaves something after it to parse.
    t += ' ';
    if (t[0] == 'L') {
        const double p = TextToFloat(std::string_view(t).substr(1));
        // A payment count of 0 cannot come from the combo; a case file may carry
        // it, and the premium is then taken per year rather than divided by 0.
        const int32_t rate = k.PrmRate > 0 ? k.PrmRate : 1;
        // With "L10", a salary of 300000 and 12 payments a year this gives 10 * 0.01 * 300000 / 12
        // = 2500 per payment.
        const long double premie = static_cast<long double>(p) * 0.01L * k.Lon / rate;
        // a share of the salary is an amount too
        if (std::fabs(premie) >= MaksBeloeb) {
            // After the error is reported the premium is set to -1, the value ShowKundeForm
            // displays as an empty field. The return also skips the reminder about the salary
            // below.
            TalFejl(Trim(t));
            k.Premie = -1.0f;
            return;
        }
        k.Premie = static_cast<float>(premie);
        // A salary of -1 means that there is no usable salary to take a share of. The user is
        // reminded, but the premium computed above stays in the record.
        if (k.Lon == -1.0f) {
            const char* husk = "Husk at indtaste løn,når der er gagerelateret indbetalinger";
            TilfoejFejl(Prognose, husk);
            ShowFejl(husk, mtInformation);
        }
    } else {
        k.Premie = static_cast<float>(TextToFloat(t));
    }
}

void LaesYdelser(const TKundeForm& f, const TFormRecords& r) {
    // Packs the filled grid rows to the front of the benefit records. If rows 1 and 3 are filled,
    // they land in Ydelser[1] and Ydelser[2] and the count becomes 2. Records beyond the count are
    // not cleared, so readers must go by AntalYdelser.
    int n = 0;
    for (int raekke = 1; raekke <= 9; ++raekke) {
        const int32_t koncnr = TextToInt(f.Ydelse.Celle(7, raekke));
        // The number in column 7 decides whether a row counts: with 1 or less the whole row is
        // skipped, even when its other cells hold something.
        if (koncnr <= 1) continue;
        ++n;
        TYdelse& y = r.Ydelser[n];
        y.Koncnr = koncnr;
        y.Sum = static_cast<float>(TextToFloat(f.Ydelse.Celle(1, raekke)));
        y.Prm = static_cast<float>(TextToFloat(f.Ydelse.Celle(2, raekke)));
        y.Evt = TextToInt(f.Ydelse.Celle(3, raekke));
        y.FL = ForsteBogstav(f.Ydelse.Celle(4, raekke));
        // Derived from the letter just stored. ForsteBogstav has upper-cased it, so a typed s
        // counts as well.
        y.Skygge = y.FL == 'S' ? 1 : 0;
        y.Sudl = TextToInt(f.Ydelse.Celle(5, raekke));
        y.Pudl = TextToInt(f.Ydelse.Celle(6, raekke));
    }
    r.Kunde.AntalYdelser = n;
}

void LaesIndskud(const TKundeForm& f, const TFormRecords& r) {
    TKunde& k = r.Kunde;
    // Without the tick, clearing the month of entry 1 is enough to mark the case as having no
    // deposits, because ShowKundeForm tests that entry before it looks at the others. The
    // remaining entries keep their contents.
    if (!f.F("CValgIndskud")) {
        TDato d = k.ValgIndskudDato[1];
        d.month = 0;
        k.ValgIndskudDato.set(1, d);
        return;
    }
    TDato datoer[10];
    float beloeb[10];
    for (int n = 1; n <= 9; ++n) {
        const std::string nr = std::to_string(n);
        // The date already in the record is passed along with the text, so entry n must still hold
        // its old value here. The record is not written until the nine rows have been read.
        datoer[n] = MaskToIndskudDato(f.T("vdag" + nr), n, k.ValgIndskudDato[n]);
        beloeb[n] = static_cast<float>(TextToFloat(f.T("VInd" + nr)));
    }
    // Closes the gaps: if rows 2 and 5 hold dates, they become entries 1 and 2. This keeps entry 1
    // usable as the sign that deposits exist.
    int m = 0;
    for (int n = 1; n <= 9; ++n) {
        if (datoer[n].month <= 0) continue;
        ++m;
        k.ValgIndskudDato.set(m, datoer[n]);
        k.ValgIndskud.set(m, beloeb[n]);
    }
    // Entries after the last packed one lose their month, otherwise a deposit that was moved
    // forward would also remain in its old place. With no dated row at all, the nine entries are
    // all cleared this way.
    for (int n = m + 1; n <= 9; ++n) {
        TDato d = datoer[n];
        d.month = 0;
        k.ValgIndskudDato.set(n, d);
    }
}

}  // namespace

// ------------------------------------------------------------------ model

const std::string& TTekstGrid::Celle(int kolonne, int raekke) const {
    // A position outside the grid returns this shared empty string, so the function can hand out a
    // reference in both cases. The cells lie row by row: in a grid of nine columns, column 7 of
    // row 1 is element 1 * 9 + 7 = 16.
    static const std::string tom;
    if (!Indenfor(kolonne, raekke)) return tom;
    return celler_[static_cast<std::size_t>(raekke * kolonner_ + kolonne)];
}

void TTekstGrid::SetCelle(int kolonne, int raekke, std::string tekst) {
    // A write outside the grid is dropped without notice, matching the empty text Celle returns
    // for the same position.
    if (!Indenfor(kolonne, raekke)) return;
    celler_[static_cast<std::size_t>(raekke * kolonner_ + kolonne)] = std::move(tekst);
}

// Uses find rather than indexing, so asking for an unknown name neither fails nor adds an entry. A
// misspelt name therefore looks just like an empty field.
std::string TKundeForm::T(const std::string& navn) const {
    auto it = Tekst.find(navn);
    return it == Tekst.end() ? std::string() : it->second;
}
// -1 stands for no selection, the same value a missing name gives. Fields stored as index + 1 then
// become 0.
int TKundeForm::V(const std::string& navn) const {
    auto it = Valg.find(navn);
    return it == Valg.end() ? -1 : it->second;
}
bool TKundeForm::F(const std::string& navn) const {
    auto it = Flueben.find(navn);
    return it != Flueben.end() && it->second;
}

// The names are the keys of the form's text map and must be spelled exactly as in the reading and
// showing code. The list is built on the first call, with the nine date and amount pairs of the
// deposits added by the loop.
const std::vector<std::string>& TekstKontroller() {
    static const std::vector<std::string> navne = [] {
        std::vector<std::string> v = {"Navn",     "adresse",  "postnr",   "tfodt1",    "lbr",       "tfodt2",
                                      "LBR2",     "Tbegynd",  "tudlob",   "Fop",       "Tlon",      "tindskud",
                                      "Res83",    "TResindskud", "tpremie", "Felles",  "Tdodstign", "Tinvstign",
                                      "tdtavle1", "titavle1", "tdtavle2", "TSamlev",   "TK_faktor", "MVRStart",
                                      "MVRSlut",  "MVRPolnr", "TGrunddag1", "Cgrundlag", "TG82_radix",
                                      "TG82_leve", "ttegnomk", "tindsomk", "Generelt", "fra_aar"};
        for (int n = 1; n <= 9; ++n) {
            v.push_back("vdag" + std::to_string(n));
            v.push_back("VInd" + std::to_string(n));
        }
        return v;
    }();
    return navne;
}

// Each name here also has its item list in ComboLister, where the order of the items decides what
// a stored index means.
const std::vector<std::string>& ValgKontroller() {
    static const std::vector<std::string> navne = {"creg",     "Cforfald", "Cbonanv",    "Cbontid", "Cbonbrug",
                                                   "Trate",    "tressikr", "CNegBon",    "CKap_check", "Cselskab",
                                                   "Rgrund",   "TGrund",   "kol1",       "BeregnMetode", "Cprmgods",
                                                   "SatsTekst"};
    return navne;
}

const std::vector<std::string>& FluebenKontroller() {
    static const std::vector<std::string> navne = {
        "tpensordn", "CAktuel",    "cUseFopRes", "Cneg_ris",  "CPrmInv",   "CRisk_2",   "CTvung_reg", "Fak429",
        "Ck_faktor", "COmk_Ber",   "Talt_grund", "Tprmret",   "CNulKupon", "CMVR",      "CExcel",     "Cgruppeliv",
        "CValgIndskud", "Skyggegrund", "creguleret"};
    return navne;
}

bool HarGruppeliv(const TSelskab& s) {
    const TGrundlag& g = s.Grundlag[1];
    // The rate rows are indexed by year number, and ages are placed in them with an offset of
    // 1982: age 15 is row 1997 and age 60 is row 2042. One positive rate in either of the two
    // columns is enough.
    for (int alder = 15; alder <= 60; ++alder) {
        const TSats& sats = g.Satser[1982 + alder];
        if (sats.Gruppeliv[2] > 0 || sats.Gruppeliv[3] > 0) return true;
    }
    return false;
}

// ------------------------------------------------------------------ reading

void ReadKundeForm(const TKundeForm& f, const TFormRecords& r) {
    // The numbered steps below are ordered by need: later ones use fields of k that earlier ones
    // have filled. Fields without a counterpart on the form keep the value they had in the record.
    TKunde& k = r.Kunde;

    // 1. header fields, then the century rule
    k.Navn.set(Utf8Cut(f.T("Navn"), 40));
    k.Adresse.set(Utf8Cut(f.T("adresse"), 40));
    k.Postnr = TextToInt(f.T("postnr"));
    k.Fodt1 = TextToDato6(f.T("tfodt1"), "CPR-nr forsikrede");
    // Folds the number to 1 for odd and 2 for even: 3 gives 2 - 1 = 1, and 4 gives 2 - 0 = 2.
    k.Lbr1 = 2 - ModTegn(TextToInt(f.T("lbr")), 2);
    k.Fodt2 = TextToDato6(f.T("tfodt2"), "Medforsikrets CPR-nr");
    {
        const std::string lbr2 = f.T("LBR2");
        // An empty field means the opposite of the first person: with Lbr1 = 1 the value is 2,
        // which gives 2, and with Lbr1 = 2 it is 3, which gives 1. Lbr1 must therefore be set
        // first.
        const int64_t v = Trim(lbr2).empty() ? int64_t{k.Lbr1} + 1 : TextToInt(lbr2);
        k.Lbr2 = static_cast<int32_t>(2 - v % 2);
    }
    k.Begynd = TextToDato6(f.T("Tbegynd"), "Begyndelses-dato");
    k.Udlob = TextToDato6(f.T("tudlob"), "Udløbsdato eller år");
    if (!Trim(f.T("Fop")).empty())
        k.FopDato = TextToDato6(f.T("Fop"), "Førtidspensions dag");
    else
        k.FopDato.month = 0;
    // Nobody is born after the policy starts, so a later birth year belongs to the century before:
    // 2045 with a start in 2010 becomes 1945. Both comparisons need Begynd to be read already.
    if (k.Fodt1.year > k.Begynd.year) k.Fodt1.year -= 100;
    if (k.Fodt2.year > k.Begynd.year) k.Fodt2.year -= 100;

    // 2. amounts, combos, payment frequency
    k.Lon = static_cast<float>(TextToFloat(f.T("Tlon")));
    k.Indskud = static_cast<float>(TextToFloat(f.T("tindskud")));
    k.FriholdtRes = static_cast<float>(TextToFloat(f.T("Res83")));
    k.OverfortRes = static_cast<float>(TextToFloat(f.T("TResindskud")));
    k.Regulering = f.V("creg");
    // The combo counts from 0 and the record from 1, so "Mar" at index 2 is stored as 3. The same
    // selection also sets RegManed, and no selection gives 0.
    k.Forfald = f.V("Cforfald") + 1;
    k.RegManed = f.V("Cforfald") + 1;
    k.BonusAnv = f.V("Cbonanv") + 1;
    k.BonusTid = f.V("Cbontid") + 1;
    k.BonusBrug = f.V("Cbonbrug") + 1;
    k.FellesAar = TextToInt(f.T("Felles"));
    // Without a valid selection the frequency already in the record is kept. This has to happen
    // before the premium is read.
    if (const int item = f.V("Trate"); item >= 0 && item <= 4) k.PrmRate = kRateKoder[item];

    // 3. premium
    LaesPremie(f, r);

    // 4. reserve guarantee, scheme, tables
    k.Ressikring = f.V("tressikr");
    // Two fields hold the same tick in opposite form and must be set together; the showing side
    // looks at Pensordning alone.
    k.Pensordning = f.F("tpensordn") ? 1 : 0;
    k.IkkePensordning = f.F("tpensordn") ? 0 : 1;
    k.Aktuel = Tick(f.F("CAktuel"));
    k.UseFopRes = Tick(f.F("cUseFopRes"));
    k.NegBonus = f.V("CNegBon");
    k.DodStign = TextToInt(f.T("Tdodstign"));
    k.InvStign = TextToInt(f.T("Tinvstign"));
    k.DTavle1 = TextToInt(f.T("tdtavle1"));
    k.ITavle = TextToInt(f.T("titavle1"));
    k.DTavle2 = TextToInt(f.T("tdtavle2"));
    k.Samlev = static_cast<float>(TextToFloat(f.T("TSamlev")));
    // A value other than 0 or -1 forces table 1, whatever was typed in the table field, so this
    // must come after both fields are read. With 5 here and table 3 typed, DTavle1 ends as 1.
    // InvStign and ITavle follow the same rule.
    if (k.DodStign == -1 || k.DodStign == 0)
        k.DodStign = 0;
    else
        k.DTavle1 = 1;
    if (k.InvStign == -1 || k.InvStign == 0)
        k.InvStign = 0;
    else
        k.ITavle = 1;

    // 5. switches
    k.NegRisPos = f.F("Cneg_ris") ? 1 : 0;
    k.PrmInv = Tick(f.F("CPrmInv"));
    // Stored inverted: a tick gives 0 and no tick gives 1. ShowKundeForm turns it back by testing
    // for 0.
    k.UdenDelpremie = f.F("COmk_Ber") ? 0 : 1;
    k.Risk2 = Tick(f.F("CRisk_2"));
    k.TvungenReg = f.F("CTvung_reg") ? 1 : 0;
    k.Fak429 = Tick(f.F("Fak429"));
    k.Faktor50 = Tick(f.F("Ck_faktor"));
    k.Faktor429 = static_cast<float>(TextToFloat(f.T("TK_faktor")));

    // 6.
    ReadGrundlagForm(f, r.Selskab);

    // 7.
    k.KapCheck = f.V("CKap_check");
    k.AltGrundlag = f.F("Talt_grund") ? 1 : 0;
    k.PrmFritag = f.F("Tprmret") ? 1 : 0;

    // 8., 9.
    LaesYdelser(f, r);
    LaesIndskud(f, r);

    // 10.
    k.NulKupon = f.F("CNulKupon") ? 1 : 0;
    k.MVR = f.F("CMVR") ? 1 : 0;
    k.StartExcel = Tick(f.F("CExcel"));
    TGrundlag& g3 = r.Selskab.Grundlag[3];
    // These rows are borrowed as storage for numbers that are not rates. They are written after
    // ReadGrundlagForm has worked on the same company record, so the values from these three
    // fields are the ones that stay.
    g3.Satser[kMVRStartAar].PrmFradrag = TextToFloat(f.T("MVRStart"));
    g3.Satser[kMVRSlutAar].PrmFradrag = TextToFloat(f.T("MVRSlut"));
    g3.Satser[kMVRPolnrAar].PrmFradrag = static_cast<double>(TextToInt(f.T("MVRPolnr")));
}

// ------------------------------------------------------------------ showing

void ShowHendelser(TTekstGrid& grid, const THendelser& h) {
    // Starts at row 1 because row 0 carries the column headings. The rows are emptied first so
    // that a case with fewer events does not show those of the case before it.
    for (int raekke = 1; raekke < grid.Raekker(); ++raekke)
        for (int kol = 0; kol < grid.Kolonner(); ++kol) grid.SetCelle(kol, raekke, "");
    // One row per event, laid out as when it was entered.
    for (int i = 1; i <= EventCount(h); ++i) SkrivHendelseRaekke(grid, i, h.Hendelse[i]);
}

// Follows the fields of ReadKundeForm in the other direction and undoes its conversions, so the
// two must be changed together. Values that stand for nothing entered are turned into empty text.
void ShowKundeForm(TKundeForm& f, const TFormRecords& r) {
    const TKunde& k = r.Kunde;
    auto& T = f.Tekst;
    auto& V = f.Valg;
    auto& F = f.Flueben;

    // header fields down to the company combo
    T["Navn"] = k.Navn.str();
    T["adresse"] = k.Adresse.str();
    T["postnr"] = Decimal(k.Postnr);
    T["tfodt1"] = DatoStr6(k.Fodt1);
    T["lbr"] = Decimal(k.Lbr1);
    T["tfodt2"] = k.Fodt2.month > 0 ? DatoStr6(k.Fodt2) : std::string();
    T["LBR2"] = Decimal(k.Lbr2);
    T["Tbegynd"] = DatoStr6(k.Begynd);
    T["tudlob"] = DatoStr6(k.Udlob);
    T["Fop"] = k.FopDato.month != 0 ? DatoStr6(k.FopDato) : std::string();
    T["Tlon"] = FloatStr10_0(k.Lon);
    T["tindskud"] = k.Indskud == -1.0f ? std::string() : FloatStr10_0(k.Indskud);
    // Amounts between -1.1 and 1.1 count as nothing entered, which covers both 0 and -1.
    T["Res83"] = std::fabs(k.FriholdtRes) < 1.1f ? std::string() : FloatStr10_0(k.FriholdtRes);
    T["TResindskud"] = k.OverfortRes < 0.01f ? std::string() : FloatStr10_0(k.OverfortRes);
    // -1 is tested first and means an empty field. Values between -50 and -1 are read as a salary
    // percentage, so -8 appears as L followed by 8; anything else is shown as an amount.
    if (k.Premie == -1.0f)
        T["tpremie"] = "";
    else if (k.Premie > -50.0f && k.Premie < -1.0f)
        T["tpremie"] = "L" + Trim(FloatStr13_2(-k.Premie));
    else
        T["tpremie"] = FloatStr10_0(k.Premie);
    V["creg"] = k.Regulering;
    // Codes from a case file may be anything: below 1 there is no item.
    auto item = [](int32_t kode) { return kode >= 1 ? kode - 1 : -1; };
    V["Cforfald"] = item(k.Forfald);
    V["Cbonanv"] = item(k.BonusAnv);
    V["Cbontid"] = item(k.BonusTid);
    V["Cbonbrug"] = item(k.BonusBrug);
    T["Felles"] = Trim(FloatStr10_0(static_cast<float>(k.FellesAar)));
    for (int item = 0; item < 4; ++item)
        if (k.PrmRate == kRateKoder[item]) V["Trate"] = item;
    // A *.LX table holds code 45 as well, but it is none of the list's presets.
    if (!LxTavleIBrug(r.Selskab, k).empty()) V["Cselskab"] = -1;
    else if (const int item = SelskabItem(k.SelskabKode); item >= 0) V["Cselskab"] = item;

    // deposits
    if (k.ValgIndskudDato[1].month > 0) {
        for (int n = 1; n <= 9; ++n) {
            const std::string nr = std::to_string(n);
            const TDato d = k.ValgIndskudDato[n];
            if (d.month > 0) {
                T["VInd" + nr] = Trim(FloatStr10_0(k.ValgIndskud[n]));
                T["vdag" + nr] = IndskudDatoStr(d);
            } else {
                // An entry without a month is no deposit: a case shown before
                // must not leave its deposits behind to be read back.
                T["VInd" + nr] = "";
                T["vdag" + nr] = TomDatoMaske;
            }
        }
        F["CValgIndskud"] = true;
        f.TilbageTilSide0 = true;
    } else {
        F["CValgIndskud"] = false;
        f.TilbageTilSide0 = false;
    }

    // events
    ShowHendelser(f.hendgrid, r.Hendelser);
    // Events set this tick too. The line has to follow the deposit block, which sets it to false
    // when entry 1 has no month.
    if (EventCount(r.Hendelser) > 0) F["CValgIndskud"] = true;

    // reserve guarantee to negative bonus
    V["tressikr"] = k.Ressikring;
    F["tpensordn"] = k.Pensordning == 1;
    F["CAktuel"] = k.Aktuel == 1;
    F["cUseFopRes"] = k.UseFopRes == 1;
    V["CNegBon"] = k.NegBonus;
    ShowGrundlagForm(f, r.Selskab);

    // the remaining fields
    T["Tdodstign"] = FloatStr3_0n(static_cast<float>(k.DodStign));
    T["Tinvstign"] = FloatStr3_0n(static_cast<float>(k.InvStign));
    T["tdtavle1"] = FloatStr3_0n(static_cast<float>(k.DTavle1));
    T["titavle1"] = FloatStr3_0n(static_cast<float>(k.ITavle));
    T["tdtavle2"] = FloatStr3_0n(static_cast<float>(k.DTavle2));
    T["TSamlev"] = FloatStr10_0(k.Samlev);
    // Any value but 0 ticks this box, while CPrmInv and CRisk_2 below need exactly 1.
    F["Cneg_ris"] = k.NegRisPos != 0;
    F["CPrmInv"] = k.PrmInv == 1;
    F["CRisk_2"] = k.Risk2 == 1;
    F["CTvung_reg"] = k.TvungenReg == 1;
    F["Fak429"] = k.Fak429 == 1;
    F["Ck_faktor"] = k.Faktor50 == 1;
    F["COmk_Ber"] = k.UdenDelpremie == 0;
    T["TK_faktor"] = FloatStr7_5(k.Faktor429);
    V["CKap_check"] = k.KapCheck;
    F["Talt_grund"] = k.AltGrundlag == 1;
    F["Tprmret"] = k.PrmFritag == 1;

    // benefit rows: the grid has nine
    const int antal = std::min(RowCount(k), 9);
    // The columns are those LaesYdelser reads, with the number that makes a row count in column 7.
    for (int raekke = 1; raekke <= antal; ++raekke) {
        const TYdelse& y = r.Ydelser[raekke];
        f.Ydelse.SetCelle(7, raekke, FloatStr3_0n(static_cast<float>(y.Koncnr)));
        f.Ydelse.SetCelle(1, raekke, FloatStr10_0(y.Sum));
        f.Ydelse.SetCelle(2, raekke, Trim(FloatStr13_2(y.Prm)));
        f.Ydelse.SetCelle(3, raekke, FloatStr3_0n(static_cast<float>(y.Evt)));
        f.Ydelse.SetCelle(4, raekke, BogstavTekst(y.FL));
        f.Ydelse.SetCelle(5, raekke, FloatStr3_0n(static_cast<float>(y.Sudl)));
        f.Ydelse.SetCelle(6, raekke, FloatStr3_0n(static_cast<float>(y.Pudl)));
        f.Ydelse.SetCelle(8, raekke, " ");
    }
    // Rows past the last benefit are blanked so that those of a case shown earlier are not read
    // back. Column 0 is spared, since it holds the row titles.
    for (int raekke = antal + 1; raekke <= 9; ++raekke)
        for (int kol = 1; kol <= 8; ++kol) f.Ydelse.SetCelle(kol, raekke, "");

    F["CExcel"] = k.StartExcel == 1;
    // Worked out from the rates of basis 1 each time the form is shown; ReadKundeForm does not
    // read this tick itself.
    F["Cgruppeliv"] = HarGruppeliv(r.Selskab);
    F["CNulKupon"] = k.NulKupon == 1;
    F["CMVR"] = k.MVR == 1;
}
