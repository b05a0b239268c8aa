/*
 * Calculates many cases from one tab-separated text and gives one line back for each row, either
 * results or an error text, so the answer follows the input row by row under its heading.
 * MassekorselClick takes the text from the clipboard and puts the answer back. RunMasseberegning
 * cuts the text into cells, has each row read into the global Kunde and Ydelser, runs the
 * calculation and formats Prognose. Since the rows share these globals they must run one at a
 * time, and TGemtSag brings the user's own case back afterwards. KopierKundeClick goes the other
 * way and exports the open case in a cell layout made for such a run.
 */
#include "exchange/Masse.h"

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "calculation/Beregning.h"
#include "calculation/Forlob.h"
#include "calculation/fop.h"
#include "exchange/Eksport.h"
#include "platform/KundeVindue.h"
#include "format/Format.h"

namespace {

// Two-digit birth years fall in 2000-2079; a birth after the start is a century earlier.
void Aarhundrede(TDato& fodt, const TDato& begynd) {
    // Just the years are compared: with a start in 2020, a birth year of 2045 becomes 1945 and
    // 2020 stays. The start date must therefore be read before the birth dates.
    if (fodt.year > begynd.year) fodt.year -= 100;
}

// An odd serial number is a man (1), an even one a woman (2), an empty cell 3.
int32_t Loebenummer(int32_t v) { return 2 - static_cast<int32_t>(static_cast<int64_t>(v) % 2); }

// A float holds every whole number exactly up to 16777216; larger amounts may be rounded.
float Beloeb(const std::string& celle) { return static_cast<float>(TextToInt(celle)); }

// ------------------------------------------------------------------ headings

const char* const kKundeOverskrifter[22] = {
    "navn",      "adresse",        "født 1",          "løbenr",          "født 2",           "lbrnr2",
    "begynddag", "udløb",          "Præmie",          "PrmRate",         "Indskud",          "Årlig løn",
    "Regulering(0-4)", "reg måned(1-12)", "Ressikring(0/1)", "prm fritag(0/1)", "Pensordning(0/1)",
    "Friholdt res", "Overført res", "I-Tavle",     "D-Tavle1",        "D-Tavle2"};

// The order must match the cells of a group in BuildKopierKundeLinje and the offsets f to f + 10
// in ReadMasseRow.
const char* const kGruppeOverskrifter[11] = {"Ydelse", "prm",       "evt",       "F/L",       "Sudl",     "Pudl",
                                             "Koncnr", "sum grl2-", "prm grl2-", "sum grl3-", "prm grl3-"};

// The order must match the ten cells that BuildMasseResultRow writes for each row of the case.
const char* const kResultatOverskrifter[10] = {"konc nr",    "Sum",    "Præmie", "Reserve", "UdløbSum",
                                               "DeflUdlSum", "UdlRes", "Føp60-", "Føp62-",  "Føp65-"};

// A value cell towards the spreadsheet: a ';' or a line end inside it would
// split it and shift every later cell.
std::string KopiCelle(std::string v) {
    for (char& c : v)
        if (c == ';' || c == '\t' || c == '\r' || c == '\n') c = ' ';
    return v;
}

// ------------------------------------------------------------------ result cells

// FopYdelse of row c in the last year record of that age; nothing when none has it.
std::string FopCelle(const TPrognose& p, int antalAar, int c, int alder) {
    // The search runs backwards, so the first hit is the last year with that age. With no years
    // the loop does not run and the cell is empty.
    for (int a = antalAar; a >= 1; --a)
        if (p.Aar[a].AlderAar == alder) return DoubleStr10_0n(p.Aar[a].Ydelse[c].FopYdelse);
    return {};
}

// ------------------------------------------------------------------ the run

// The progress label: every `trin` lines, coarser as the count grows.
class TFremdrift {
public:
    explicit TFremdrift(const std::function<void(const std::string&)>& vis) : vis_(vis) {}
    // The step is 5 until a shown count reaches 100, then 50, and 200 from 1000 on. It changes
    // after the test, so the line that brings the change is itself still shown.
    void Raekke(int linjeTaeller, std::int64_t beregnet) {
        if (linjeTaeller % trin_ != 0) return;
        if (beregnet >= 1000)
            trin_ = 200;
        else if (beregnet >= 100)
            trin_ = 50;
        if (vis_) vis_("Der er regnet " + DoubleStr10_0n(static_cast<double>(beregnet)));
    }

private:
    // This is a reference, so the caller's function must live as long as this object.
    const std::function<void(const std::string&)>& vis_;
    int trin_ = 5;
};

// While a run goes on no message may wait for a person: the parsers' messages
// are caught here (they become the row's message lines), anything else said
// during a calculation goes to standard error. The window's sink, display mode
// and result display come back on every way out.
class TMasseOmgivelse {
public:
    // The old settings are taken in the initialiser list, before the body changes them; otherwise
    // the destructor would bring back the run's own.
    TMasseOmgivelse()
        : sink_(CurrentDialogSink()), visningsMode_(VisningsMode), visning_(BeregningsVisning()) {
        SetMasseberegning(true);
        SetBeregningsVisning(nullptr);
        VisningsMode = 1;
        // The sink holds a pointer to this object, which is one reason why copying is shut off
        // below.
        SetDialogSink([this](const std::string& besked, int) {
            if (laeser_)
                beskeder_.push_back(besked);
            else
                std::cerr << besked << '\n';
        });
    }
    ~TMasseOmgivelse() {
        SetDialogSink(sink_);
        VisningsMode = visningsMode_;
        SetBeregningsVisning(visning_);
        SetMasseberegning(false);
    }
    TMasseOmgivelse(const TMasseOmgivelse&) = delete;
    TMasseOmgivelse& operator=(const TMasseOmgivelse&) = delete;

    // Reads one row; false when a cell did not parse (its messages are then
    // the row's message lines).
    bool LaesRaekke(const TMasseRaekke& celler, int linje) {
        // Messages from the row before must go first, or they would make this row fail as well.
        beskeder_.clear();
        Prognose.FejlAntal = 0;
        laeser_ = true;
        ReadMasseRow(celler, linje, Kunde, Ydelser);
        laeser_ = false;
        // Either sign is enough to refuse the row: a counted error or a caught message.
        if (Prognose.FejlAntal == 0 && beskeder_.empty()) return true;
        // The count starts over so that the messages go in again with their line number, as in
        // "linje 7: ...".
        Prognose.FejlAntal = 0;
        const std::string nr = std::to_string(linje);
        for (const std::string& b : beskeder_) TilfoejFejl(Prognose, "linje " + nr + ": " + b);
        // RunMasseberegning chooses between result and error line by FejlAntal alone, so a refused
        // row must leave at least one message.
        if (Prognose.FejlAntal == 0) TilfoejFejl(Prognose, "linje " + nr + ": fejl i teksten");
        return false;
    }

private:
    DialogSink sink_;
    int32_t visningsMode_;
    TBeregningsVisning* visning_;
    bool laeser_ = false;
    std::vector<std::string> beskeder_;
};

// The case, its results and the early-retirement record as they were before a run.
class TGemtSag {
public:
    TGemtSag()
        : kunde_(std::make_unique<TKunde>(Kunde)),
          ydelser_(std::make_unique<TYdelser>(Ydelser)),
          prognose_(std::make_unique<TPrognose>(Prognose)),
          fop_(std::make_unique<TPrognoseAar>(FopAar)) {}
    // Runs on every way out of the scope, so an early return or an exception also gives the user's
    // case back.
    ~TGemtSag() {
        Kunde = *kunde_;
        Ydelser = *ydelser_;
        Prognose = *prognose_;
        FopAar = *fop_;
    }
    TGemtSag(const TGemtSag&) = delete;
    TGemtSag& operator=(const TGemtSag&) = delete;

private:
    std::unique_ptr<TKunde> kunde_;
    std::unique_ptr<TYdelser> ydelser_;
    std::unique_ptr<TPrognose> prognose_;
    std::unique_ptr<TPrognoseAar> fop_;
};

// Appends a line without its blanks, and its line feed.
void TilfoejLinje(std::string& ud, std::string_view linje) {
    ud += StripBlanke(linje);
    ud += '\n';
}

// The filter applies to all cells, names included: "1.250 kr" is kept as "1.250". F and L are let
// through for the F/L cell of the groups.
bool Behold(char c) {
    return (c >= '0' && c <= '9') || c == ',' || c == '-' || c == '.' || c == 'F' || c == 'L' || c == 'f' ||
           c == 'l';
}

}  // namespace

// ------------------------------------------------------------------ reading a row

void ReadMasseRow(const TMasseRaekke& celler, int linje, TKunde& k, TYdelser& y) {
    // The line number is added to the field names, so that a message about a date tells which row
    // it came from.
    const std::string n = DoubleStr10_0n(linje);
    k.Navn.set(celler[1]);
    k.Adresse.set(celler[2]);
    k.Begynd = TextToDato6(celler[7], "Begynddato" + n);
    k.Fodt1 = TextToDato6(celler[3], "Forsikredes alder" + n);
    Aarhundrede(k.Fodt1, k.Begynd);
    k.Lbr1 = Loebenummer(TextToInt(celler[4]));
    k.Fodt2 = TextToDato6(celler[5], "Medforsikredes alder" + n);
    Aarhundrede(k.Fodt2, k.Begynd);
    k.Lbr2 = Loebenummer(TextToInt(celler[6]));
    // Cell 8, which is "udløb" in the copied layout, is not read, so Udlob keeps its earlier
    // value.
    k.Premie = Beloeb(celler[9]);
    k.PrmRate = TextToInt(celler[10]);
    k.Indskud = Beloeb(celler[11]);
    k.Lon = Beloeb(celler[12]);
    k.Regulering = TextToInt(celler[13]);
    k.RegManed = TextToInt(celler[14]);
    k.Ressikring = TextToInt(celler[15]);
    k.PrmFritag = TextToInt(celler[16]);
    k.Pensordning = TextToInt(celler[17]);
    k.FriholdtRes = Beloeb(celler[18]);
    k.OverfortRes = Beloeb(celler[19]);
    k.ITavle = TextToInt(celler[20]);
    k.DTavle1 = TextToInt(celler[21]);
    k.DTavle2 = TextToInt(celler[22]);

    int j = 1;
    for (;; ++j) {
        const int f = MasseGruppeStart(j);
        TYdelse& r = y[j];
        r.Sum = Beloeb(celler[f]);
        r.Prm = Beloeb(celler[f + 1]);
        r.Evt = TextToInt(celler[f + 2]);
        const std::string& fl = celler[f + 3];
        const std::size_t bogstav = fl.find_first_not_of(" \t");
        // The first character that is not a blank or a tab counts; an empty cell gives a blank.
        r.FL = bogstav == std::string::npos ? ' ' : fl[bogstav];
        r.Sudl = TextToInt(celler[f + 4]);
        r.Pudl = TextToInt(celler[f + 5]);
        r.Koncnr = TextToInt(celler[f + 6]);
        r.SumGrl.set(2, Beloeb(celler[f + 7]));
        r.PrmGrl.set(2, Beloeb(celler[f + 8]));
        r.SumGrl.set(3, Beloeb(celler[f + 9]));
        r.PrmGrl.set(3, Beloeb(celler[f + 10]));
        // A group with a Koncnr below 1 ends the list. Its values have then been written to y[j],
        // but the count below leaves it out.
        if (r.Koncnr < 1 || j == MasseGrupper) break;
    }
    // With Koncnr 3, 5 and 0 the loop stops at j = 3 and the count is 2. When the last group is
    // also filled, the count is MasseGrupper.
    k.AntalYdelser = y[j].Koncnr < 1 ? j - 1 : MasseGrupper;
}

// ------------------------------------------------------------------ result lines

std::string BuildMasseHeader() {
    // Four cells come first, then ten cells and an empty one for each group. BuildMasseResultRow
    // must keep the same count, or its values end up under the wrong headings.
    std::string s = "Fødselsdato\tSamlet præmie\tInvprm(risiko)\tDødprm(risiko)\t";
    for (int c = 1; c <= MasseGrupper; ++c) {
        const std::string nr = std::to_string(c);
        for (const char* o : kResultatOverskrifter) s += std::string(o) + nr + '\t';
        s += '\t';
    }
    return s;
}

std::string BuildMasseResultRow(const TPrognose& p, const TKunde& k, const TYdelser& y) {
    // Held to the year records that are read, 1 to 65, whatever the count says.
    const int antalAar = std::clamp(static_cast<int>(p.AntalAar), 0, 65);
    const int raekker = RowCount(k);
    const bool harAar = antalAar >= 1;
    std::string s = DatoStr6(k.Fodt1) + '\t';
    s += DoubleStr10_0n(static_cast<double>(p.PremieIalt) + 0.5) + '\t';
    // No year record: the cells that read one stay empty.
    if (harAar) {
        const TPrognoseAar& foerste = p.Aar[1];
        float inv = 0.0f, dod = 0.0f;
        for (int c = 1; c <= raekker; ++c) {
            const TYdelseAar& a = foerste.Ydelse[c];
            // The addition is done in long double but narrowed to float for each row. A wider sum
            // could change the last digits of the result.
            inv = static_cast<float>(static_cast<long double>(inv) + a.InvPrm + a.PrmFritagBetaling);
            dod = static_cast<float>(static_cast<long double>(dod) + a.DodPrm);
        }
        s += DoubleStr10_0n(0.5 + static_cast<double>(inv)) + '\t';
        s += DoubleStr10_0n(0.5 + static_cast<double>(dod)) + '\t';
    } else {
        s += "\t\t";
    }
    for (int c = 1; c <= raekker; ++c) {
        s += std::to_string(y[c].Koncnr) + '\t';
        if (harAar) {
            const TYdelseAar& f = p.Aar[1].Ydelse[c];
            const TPrognoseAar& sidste = p.Aar[antalAar];
            // The first year gives sum, premium and reserve at the start; the last year gives the
            // values at the end.
            const TYdelseAar& l = sidste.Ydelse[c];
            s += DoubleStr10_0n(f.Sum) + '\t';
            s += DoubleStr10_0n(f.Prm) + '\t';
            s += DoubleStr10_0n(f.Res) + '\t';
            s += DoubleStr10_0n(l.Sum) + '\t';
            s += DoubleStr10_0n(static_cast<double>(static_cast<long double>(l.Sum) * sidste.Total.Kobekraft())) +
                 '\t';
            s += DoubleStr10_0n(l.UltimoKonto) + '\t';
        } else {
            // Six tabs stand in for the six year cells above, so that the age cells keep their
            // columns.
            s += "\t\t\t\t\t\t";
        }
        for (const int alder : {60, 62, 65}) s += FopCelle(p, antalAar, c, alder) + '\t';
        s += '\t';
    }
    return s;
}

// ------------------------------------------------------------------ "Kopier kunde"

std::string BuildKopierKundeHoved() {
    std::string s;
    for (const char* o : kKundeOverskrifter) s += std::string(o) + ';';
    // Cells 23 to 27 are left empty. The first group then starts in cell 28 and the next in cell
    // 40, as a group takes eleven cells and an empty one. BuildKopierKundeLinje has to leave the
    // same gaps.
    s += ";;;;;";
    for (int j = 1; j <= MasseGrupper; ++j) {
        const std::string nr = std::to_string(j);
        for (const char* o : kGruppeOverskrifter) s += std::string(o) + nr + ';';
        s += ';';
    }
    s += '\n';
    return s;
}

std::string BuildKopierKundeLinje(const TKunde& k, const TYdelser& y) {
    const std::string celler[22] = {k.Navn.str(),
                                    k.Adresse.str(),
                                    DatoStr6(k.Fodt1),
                                    DoubleStr10_0n(k.Lbr1),
                                    DatoStr6(k.Fodt2),
                                    DoubleStr10_0n(k.Lbr2),
                                    DatoStr6(k.Begynd),
                                    DatoStr6(k.Udlob),
                                    FloatStr10_0(k.Premie),
                                    DoubleStr10_0n(k.PrmRate),
                                    FloatStr10_0(k.Indskud),
                                    FloatStr10_0(k.Lon),
                                    DoubleStr10_0n(k.Regulering),
                                    DoubleStr10_0n(k.RegManed),
                                    DoubleStr10_0n(k.Ressikring),
                                    DoubleStr10_0n(k.PrmFritag),
                                    DoubleStr10_0n(k.Pensordning),
                                    FloatStr10_0(k.FriholdtRes),
                                    FloatStr10_0(k.OverfortRes),
                                    FloatStr10_0(static_cast<float>(k.ITavle)),
                                    FloatStr10_0(static_cast<float>(k.DTavle1)),
                                    FloatStr10_0(static_cast<float>(k.DTavle2))};
    std::string s;
    for (const std::string& c : celler) s += KopiCelle(c) + ';';
    s += ";;;;;";
    // The layout has room for nine groups.
    const int raekker = std::min(RowCount(k), MasseGrupper);
    for (int j = 1; j <= raekker; ++j) {
        const TYdelse& r = y[j];
        const char fl = r.FL;
        const std::string gruppe[11] = {FloatStr10_0(r.Sum),
                                        FloatStr10_0(r.Prm),
                                        DoubleStr10_0n(r.Evt),
                                        static_cast<unsigned char>(fl) < ' ' ? std::string()
                                                                             : Cp1252ToUtf8(std::string_view(&fl, 1)),
                                        DoubleStr10_0n(r.Sudl),
                                        DoubleStr10_0n(r.Pudl),
                                        DoubleStr10_0n(r.Koncnr),
                                        FloatStr10_0(r.SumGrl[2]),
                                        FloatStr10_0(r.PrmGrl[2]),
                                        FloatStr10_0(r.SumGrl[3]),
                                        FloatStr10_0(r.PrmGrl[3])};
        for (const std::string& c : gruppe) s += KopiCelle(c) + ';';
        // The line has no line feed at its end; the last ';' is what makes BygEksportBlok store
        // the last cell.
        s += ';';
    }
    return s;
}

void KopierKundeClick() {
    // The form is read into the globals first, so that the copy holds what the window shows.
    AktivtKundeVindue().ReadKundeForm();
    ExportExcel(BuildKopierKundeHoved() + BuildKopierKundeLinje(Kunde, Ydelser), "kopiering af police til massekørsel");
}

// ------------------------------------------------------------------ the run

std::string RunMasseberegning(std::string_view tekst, TMasseUdfald& udfald,
                              const std::function<void(const std::string&)>& fremdrift,
                              const std::function<void()>& beregn) {
    udfald = TMasseUdfald{};
    // Lives to the end of the function, so the message sink and display settings are the run's own
    // until the answer is finished.
    TMasseOmgivelse omgivelse;
    TFremdrift visning(fremdrift);

    // A result line is far shorter than its case row: the input's size is room enough.
    std::string ud;
    ud.reserve(tekst.size() + 4096);
    TilfoejLinje(ud, BuildMasseHeader());

    // What a row leaves behind stays in the table: the groups of a block are rectangular.
    auto celler = std::make_unique<TMasseRaekke>();
    std::string celle;
    int indeks = 1;
    int linjeTaeller = 1;
    bool efterCR = false;
    auto gemCelle = [&] {
        // Cells count from 1. Those beyond MasseCeller are dropped, and indeks stops one past the
        // last, so a very long row cannot run out of the table.
        if (indeks <= MasseCeller) (*celler)[static_cast<std::size_t>(indeks)] = celle;
        celle.clear();
        if (indeks <= MasseCeller) ++indeks;
    };

    // A row is calculated when its line feed is met; text after the last line feed is not.
    // Characters in none of the branches are skipped and do not end a cell.
    for (const char c : tekst) {
        if (Behold(c)) {
            celle += c;
            efterCR = false;
        } else if (c == '\t') {
            gemCelle();
            efterCR = false;
        } else if (c == '\r') {
            gemCelle();
            // Remembers that the cell is already stored. Without it the line feed of "5\r\n" would
            // store an empty cell after the 5 and wipe what the row before left there.
            efterCR = true;
        } else if (c == '\n') {
            // CR LF and a lone LF each end the cell and the row once.
            if (!efterCR) gemCelle();
            efterCR = false;
            celle.clear();
            indeks = 1;
            ++linjeTaeller;
            const int linje = linjeTaeller;
            const std::int64_t beregnet = linjeTaeller + std::int64_t{MasseBlokLinjer} * udfald.Blokke - 1;

            if (omgivelse.LaesRaekke(*celler, linje)) {
                // ReadMasseRow does not set these two, so they are set anew for each row before
                // the calculation.
                Kunde.BeregnArt = 0;
                Kunde.GenberegnAar = 0;
                if (beregn)
                    beregn();
                else
                    RunBeregning(0);
            }
            // Covers both kinds of failure: a row that could not be read, and a calculation that
            // left messages.
            if (Prognose.FejlAntal == 0) {
                TilfoejLinje(ud, BuildMasseResultRow(Prognose, Kunde, Ydelser));
                visning.Raekke(linjeTaeller, beregnet);
            } else {
                std::string linjeTekst = "Der skete fejl med teksten ==>";
                // The count is held to the lines that the message table has.
                const int n = std::clamp(static_cast<int>(Prognose.FejlAntal), 0, FejlLinjer);
                for (int i = 1; i <= n; ++i) linjeTekst += FejlLinje(Prognose, i) + ' ';
                TilfoejLinje(ud, linjeTekst);
                ++udfald.IkkeRegnet;
            }
            // The line numbers in the messages start over with each block.
            if (linjeTaeller == MasseBlokLinjer) {
                ++udfald.Blokke;
                linjeTaeller = 0;
            }
        } else {
            // letters, blanks and the rest are dropped
        }
    }
    // The same sum as for each row. With no rows it is 1 + 0 - 1 = 0, and rows that failed are
    // counted too.
    udfald.Beregninger = linjeTaeller + std::int64_t{MasseBlokLinjer} * udfald.Blokke - 1;
    return ud;
}

std::string MasseSlutBesked(const TMasseUdfald& udfald) {
    std::string s = "Der er regnet " + DoubleStr10_0n(static_cast<double>(udfald.Beregninger)) + " beregninger";
    if (udfald.IkkeRegnet > 0)
        s += "\nHeraf var der" + DoubleStr10_0n(static_cast<double>(udfald.IkkeRegnet)) + " der ikke blev regnet";
    return s;
}

void MassekorselClick(Udklipsholder& udklipsholder, const std::function<void()>& readKundeForm,
                      const std::function<void(const std::string&)>& korsel1, const std::function<void()>& beregn) {
    // Makes the label function safe to call without a test when korsel1 is empty.
    auto vis = [&](const std::string& t) {
        if (korsel1) korsel1(t);
    };
    TMasseUdfald udfald;
    {
        // Taken before the form is read, so what the form and the run write to the case is undone
        // at the end of this block. The closing message comes after that.
        TGemtSag gemt;
        Prognose.FejlAntal = 0;
        if (readKundeForm) readKundeForm();
        vis("Læser fra ClipBoard");
        if (!udklipsholder.HasText()) {
            // This way out leaves the clipboard alone and clears the label.
            vis("");
            ShowFejl("Der er ingen ting i Clipboard", mtInformation);
            return;
        }
        std::string tekst = udklipsholder.GetText();
        // The input is removed before the run, so the clipboard holds no text from here until the
        // whole answer is ready.
        udklipsholder.Clear();
        if (tekst.empty()) tekst.push_back(' ');  // an empty text counts as one blank
        std::string ud = RunMasseberegning(tekst, udfald, vis, beregn);
        udklipsholder.SetText(ud);
    }
    vis("");
    ShowFejl(MasseSlutBesked(udfald), mtInformation);
}
