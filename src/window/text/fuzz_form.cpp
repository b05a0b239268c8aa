/*
 * Drives the customer window without widgets from a string of bytes and reports whether an
 * invariant held. FuzzForm turns the bytes into at most 64 gestures on the form, while
 * FuzzKundeVindue loads them as a case image; a loaded or edited case then goes through
 * Forsoeg::BeregnOgTjek. The records are process globals, so an attempt copies a fixed start state
 * into them and replaces the window hooks until it ends. Two attempts must therefore not run at
 * the same time.
 */
#include "window/text/FuzzForm.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "calculation/Beregning.h"
#include "exchange/KundeFil.h"
#include "format/Format.h"
#include "platform/FuzzHjaelp.h"
#include "platform/KundeVindue.h"
#include "records/DecU.h"
#include "window/text/Beregn.h"
#include "window/text/FopTekst.h"
#include "window/text/GrundlagForm.h"
#include "window/text/HendelseForm.h"
#include "window/text/KundeForm.h"
#include "window/text/Lister.h"
#include "window/text/PoliceTekst.h"
#include "window/text/ResultGrids.h"
#include "window/text/SatserGrid.h"
#include "window/text/presets.h"

namespace {

// ------------------------------------------------------------ the checks

// The parser refuses a typed amount whose øre do not fit in 64 bits.
bool IndenforGraensen(float v) { return std::fabs(static_cast<long double>(v)) < MaksBeloeb; }

// The amounts of the case as the form was read into it.
bool TastedeBeloebOk(const TKunde& k, const TYdelser& y) {
    bool ok = IndenforGraensen(k.Premie) && IndenforGraensen(k.Indskud) && IndenforGraensen(k.OverfortRes) &&
              IndenforGraensen(k.Lon) && IndenforGraensen(k.FriholdtRes);
    // The count comes from the record and is clamped, so the loop stays within rows 1 to 9
    // whatever it holds.
    const int rows = std::clamp(static_cast<int>(k.AntalYdelser), 0, 9);
    for (int g = 1; g <= rows; ++g)
        ok = ok && IndenforGraensen(y[g].Sum) && IndenforGraensen(y[g].Prm) && IndenforGraensen(y[g].Konto);
    return ok;
}

// A cell without a text is passed over; a single cell spelling NaN or infinity fails the grid.
bool GridOk(const TGridSkrivning& g) {
    for (int r = 0; r < g.Raekker(); ++r)
        for (int k = 0; k < g.Kolonner(); ++k)
            if (const auto& t = g.Celle(k, r); t && HarNanEllerInf(*t)) return false;
    return true;
}

// ------------------------------------------------------------ the window without widgets

// The main window's form as a model: the loader and the calculate command
// reach it as they reach the window.
class FormVindue final : public KundeVindue, public TBeregningsVisning {
public:
    TKundeForm Form;
    // The kind and basis the rate grid was last drawn for. SatserExit stores the cells under
    // these, not under the present choice in the lists, which may have moved on.
    int VistSatsArt = 0;
    int VistSatsGrundlag = 1;
    bool Fyldt = false;  // the result grids were filled
    bool ResultatOk = true;

    void ReadKundeForm() override { ::ReadKundeForm(Form, GlobaleFormRecords()); }
    void ShowKundeForm() override {
        ::ShowKundeForm(Form, GlobaleFormRecords());
        ShowSatserGrid();
    }
    void ShowSatserGrid() override {
        // No choice, or one outside the list, falls back to kind 0.
        const int item = Form.V("SatsTekst");
        VistSatsArt = item >= 0 && item < SatsArtAntal ? item : 0;
        VistSatsGrundlag = GrundlagPaaSiden(Form);
        ::ShowSatserGrid(Form.Satser, Selskab, VistSatsArt, VistSatsGrundlag, GrundlagNavn(VistSatsGrundlag));
    }
    // The rate grid left: its cells are read into the kind and basis shown.
    void SatserExit() {
        Form.Valg["Cselskab"] = 4;
        ::ReadSatserGrid(Form.Satser, Selskab, VistSatsArt, VistSatsGrundlag);
    }
    void SatsTekstEnter() {
        const int item = Form.V("SatsTekst");
        const int art = item >= 0 && item < SatsArtAntal ? item : 0;
        // A kind kept only for basis 1 moves the page back to the first basis before the grid is
        // drawn, so that the grid and VistSatsGrundlag agree.
        if (GrundlagPaaSiden(Form) != 1 && SatsKunGrundlag1(art)) {
            ShowFejl(Grundlag1Besked(art), mtInformation);
            Form.Valg["Rgrund"] = 0;
        }
        ShowSatserGrid();
        ::ShowGrundlagForm(Form, Selskab);
    }

    // Renders everything a finished calculation shows and records whether NaN or infinity turned
    // up. Fyldt tells BeregnOgTjek that the calculation got this far at all.
    void FillResultGrids() override {
        Fyldt = true;
        const TPrognoseVisning v = ShowPrognoseTekster(Prognose, FopAar, Kunde, Ydelser, Selskab, Form.F("kobekraft"));
        ResultatOk = !v.Fejl && GridOk(v.prognose) && GridOk(v.opdelt) && GridOk(v.depot) && GridOk(v.tarif) &&
                     GridOk(v.fortid) && (!v.Tp1 || !HarNanEllerInf(*v.Tp1));
        const int rows = std::clamp(static_cast<int>(Kunde.AntalYdelser), 0, 15);
        for (int g = 1; g <= rows; ++g)
            for (const std::string& linje : PoliceTekstLinjer(Kunde.Udlob, Ydelser[g]))
                ResultatOk = ResultatOk && !HarNanEllerInf(linje);
        // The summary quotes the case's name, which may spell anything.
        std::string fop = BuildFopTekst(Kunde, Ydelser, Prognose, FopAar, Selskab);
        const std::string navn = "Navn=" + Kunde.Navn.str() + ", CPR=";
        // The labels on both sides belong to the search text, so a short or empty name cannot
        // match somewhere else in the summary.
        if (const std::size_t i = fop.find(navn); i != std::string::npos) fop.replace(i, navn.size(), "Navn=, CPR=");
        ResultatOk = ResultatOk && !HarNanEllerInf(fop);
    }
    void MarkResultsCurrent() override {}
    void MarkResultsStale() override {}
};

// The records and the form as the window starts without a default case file,
// made once; every input starts from a copy.
struct Start {
    TKunde k;
    TYdelser y;
    TSelskab s;
    THendelser h;
    TPrognoseAar endring;
    TKundeForm form;
};

// Saves the process's window state and sets the window's own for one input.
class VindueOmgivelse {
public:
    // The initialisers save the old settings before the body replaces them. The sink keeps a
    // reference to beskeder and the hooks a pointer to vindue, so both must outlive this object.
    explicit VindueOmgivelse(FormVindue& vindue, int& beskeder)
        : mode_(VisningsMode), sink_(CurrentDialogSink()), sep_(SystemSeparators()), visning_(BeregningsVisning()) {
        VisningsMode = 1;
        SetDialogSink([&beskeder](const std::string&, int) { ++beskeder; });
        SetSystemSeparators({'.', ','});
        InstallKundeVindue(&vindue);
        SetBeregningsVisning(&vindue);
    }
    // The saved settings are put back, but the customer window is set to null, not to an earlier
    // one. An environment ended inside another would thus leave the outer one without its window.
    ~VindueOmgivelse() {
        SetBeregningsVisning(visning_);
        InstallKundeVindue(nullptr);
        SetSystemSeparators(sep_);
        SetDialogSink(sink_);
        VisningsMode = mode_;
        Prognose.FejlAntal = 0;
    }
    // A copy would restore the settings a second time.
    VindueOmgivelse(const VindueOmgivelse&) = delete;
    VindueOmgivelse& operator=(const VindueOmgivelse&) = delete;

private:
    int32_t mode_;
    DialogSink sink_;
    NumberSeparators sep_;
    TBeregningsVisning* visning_;
};

const Start& StartTilstand() {
    // Built on the first call and kept for the life of the process. The temporary window and its
    // environment end with the lambda, after the records have been copied.
    static const std::unique_ptr<Start> start = [] {
        auto st = std::make_unique<Start>();
        FormVindue vindue;
        int beskeder = 0;
        VindueOmgivelse omgivelse(vindue, beskeder);
        std::memset(static_cast<void*>(&Hendelser), 0, sizeof Hendelser);
        ResetKunde(Selskab);
        SetStandardGrundlag(0.05f);
        TKundeForm& f = vindue.Form;
        // Each list starts on the choice given in its own definition.
        for (const TComboListe& l : ComboLister()) f.Valg[l.Navn] = l.Valgt;
        for (const TGridOverskrift& o : GridOverskrifter()) {
            // Headings for grids that the form model does not hold give null and are skipped.
            TTekstGrid* g = o.Grid == "Ydelse"     ? &f.Ydelse
                            : o.Grid == "hendgrid" ? &f.hendgrid
                            : o.Grid == "makeham"  ? &f.makeham
                            : o.Grid == "Kol_gr"   ? &f.Kol_gr
                            : o.Grid == "Satser"   ? &f.Satser
                                                   : nullptr;
            if (g) g->SetCelle(o.Kolonne, o.Raekke, o.Tekst);
        }
        f.Tekst["Nemgar"] = "10";
        vindue.ShowKundeForm();
        // A fixed day (the case is born in 1966): the same bytes give the same case on any day.
        using namespace std::chrono;
        // Set after ShowKundeForm, so that showing the record cannot overwrite it. Thirty days
        // after 1 November 2007 is 1 December, so the text is "011207".
        f.Tekst["Tbegynd"] = StartBegyndelsesDato(year_month_day{year{2007}, November, day{1}});
        // Records and form are copied together. The start date is only in the form and reaches
        // Kunde when the form is next read.
        st->k = Kunde;
        st->y = Ydelser;
        st->s = Selskab;
        st->h = Hendelser;
        st->endring = EndringAar;
        st->form = f;
        return st;
    }();
    return *start;
}

void StartForfra(FormVindue& vindue) {
    const Start& st = StartTilstand();
    Kunde = st.k;
    Ydelser = st.y;
    Selskab = st.s;
    Hendelser = st.h;
    EndringAar = st.endring;
    Prognose.FejlAntal = 0;
    vindue.Form = st.form;
    // Redrawn so that VistSatsArt and VistSatsGrundlag match the form just copied in.
    vindue.ShowSatserGrid();
}

// One input: the window as it starts, the messages counted.
struct Forsoeg {
    // The member order matters. The start state comes first, because building it ends an
    // environment of its own and leaves no window installed; omgivelse comes last, because it
    // refers to vindue and beskeder and must be destroyed before them.
    const Start& start = StartTilstand();
    FormVindue vindue;
    int beskeder = 0;
    VindueOmgivelse omgivelse{vindue, beskeder};
    Forsoeg() { StartForfra(vindue); }

    // The calculate button, then the invariant.
    bool BeregnOgTjek() {
        bool tastet = true;
        CalcFromForm(0, [&] {
            vindue.ReadKundeForm();
            // Checked straight after the reading, while the amounts are still those typed and not
            // yet touched by the calculation.
            tastet = TastedeBeloebOk(Kunde, Ydelser);
        });
        // A message counts as a proper answer. Without one, the amounts must be within the limit,
        // the grids filled and the results free of NaN and infinity; a calculation skipped in
        // silence fails.
        return beskeder > 0 || (tastet && vindue.Fyldt && vindue.ResultatOk);
    }
};

// ------------------------------------------------------------ the gestures

class Bytes {
public:
    explicit Bytes(std::span<const std::uint8_t> d) : d_(d) {}
    bool Tom() const { return pos_ >= d_.size(); }
    // Past the end it gives 0, so a gesture cut short still decodes to something definite.
    std::uint8_t Byte() { return Tom() ? 0 : d_[pos_++]; }
    // A typed text: a length byte, then that many bytes (at most 31), as the
    // keys of a cp1252 keyboard would give them; control characters never reach an edit.
    std::string Tekst() {
        const std::size_t n = std::min<std::size_t>(Byte() % 32, d_.size() - std::min(pos_, d_.size()));
        std::string cp;
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint8_t c = d_[pos_++];
            // A dropped control character has still used up its byte, so the text can be shorter
            // than its length byte says.
            if (c >= 0x20 && c != 0x7F) cp += static_cast<char>(c);
        }
        return Cp1252ToUtf8(cp);
    }

private:
    std::span<const std::uint8_t> d_;
    std::size_t pos_ = 0;
};

bool Maskeret(const std::string& navn) {
    // Matches TGrunddag1 and names of five characters that begin with "vdag".
    return navn == "TGrunddag1" || (navn.size() == 5 && navn.compare(0, 4, "vdag") == 0);
}

// A masked date edit takes digits only, into the places of "  -  -  ".
std::string IMaske(const std::string& tastet) {
    std::string t = TomDatoMaske;
    std::size_t plads = 0;
    for (const char c : tastet) {
        if (!std::isdigit(static_cast<unsigned char>(c))) continue;
        // Places 2 and 5 hold the dashes and are stepped over: "010207" becomes "01-02-07". Digits
        // beyond the last place are dropped.
        if (plads == 2 || plads == 5) ++plads;
        if (plads >= t.size()) break;
        t[plads++] = c;
    }
    return t;
}

void TastKontrol(FormVindue& v, Bytes& b) {
    const auto& navne = TekstKontroller();
    // The remainder maps every byte value to a control in the list.
    const std::string& navn = navne[b.Byte() % navne.size()];
    const std::string tekst = b.Tekst();
    v.Form.Tekst[navn] = Maskeret(navn) ? IMaske(tekst) : tekst;
}

void VaelgPunkt(FormVindue& v, Bytes& b) {
    const auto& navne = ValgKontroller();
    const std::string& navn = navne[b.Byte() % navne.size()];
    const auto& punkter = ComboItems(navn);
    // Read before the test for an empty list, so the gesture uses two bytes either way and the
    // following ones decode alike.
    const std::uint8_t valg = b.Byte();
    if (punkter.empty()) return;
    // Fetched before the choice changes: the fields on the page still belong to the old basis and
    // must be stored there.
    const int foer = GrundlagPaaSiden(v.Form);
    v.Form.Valg[navn] = static_cast<int>(valg % punkter.size());
    // The handlers the window runs for these lists.
    if (navn == "Rgrund") {
        ::ReadGrundlagForm(v.Form, Selskab, foer);
        v.SatsTekstEnter();
    } else if (navn == "SatsTekst") {
        v.SatsTekstEnter();
    } else if (navn == "BeregnMetode") {
        ::ReadGrundlagForm(v.Form, Selskab);
        ::ShowGrundlagForm(v.Form, Selskab);
    } else if (navn == "Cselskab") {
        // The typed values go into the records first; otherwise a later ShowKundeForm would
        // replace them with the old ones.
        v.ReadKundeForm();
        const TSelskabUdfald udfald = SelectSelskab(punkter[valg % punkter.size()], Selskab, Kunde);
        // An unknown company puts the list back on its first item.
        if (udfald == TSelskabUdfald::Ukendt) v.Form.Valg[navn] = 0;
        if (udfald == TSelskabUdfald::IngenFil || Kunde.SelskabKode < 99) v.ShowKundeForm();
    }
}

void Ydelsesgreb(FormVindue& v, Bytes& b) {
    // Columns and rows run from 1 to 9, so headings in row 0 and column 0 are not touched: byte 9
    // gives 1 again.
    const int kolonne = 1 + b.Byte() % 9;
    const int raekke = 1 + b.Byte() % 9;
    v.Form.Ydelse.SetCelle(kolonne, raekke, b.Tekst());
}

void TilfoejHendelse(FormVindue& v, Bytes& b) {
    THendelseIndtastning ind;
    ind.Type = b.Byte() % 20;
    ind.Dato = b.Tekst();
    // Between 0 and 7 fields are filled, from index 1; Felt[0] is left alone.
    const int felter = b.Byte() % 8;
    for (int n = 1; n <= felter; ++n) ind.Felt[static_cast<std::size_t>(n)] = b.Tekst();
    ind.BWR = b.Byte() & 1;
    NyHendelse(ind, Hendelser, v.Form.hendgrid);
}

void SatsCelle(FormVindue& v, Bytes& b) {
    const int raekke = 1 + b.Byte() % SatsGridVisteRaekker;
    v.Form.Satser.SetCelle(1, raekke, b.Tekst());
    // Leaving the grid at once stores the cell under the kind and basis shown.
    v.SatserExit();
}

void GrundlagCelle(FormVindue& v, Bytes& b) {
    const std::uint8_t valg = b.Byte();
    TTekstGrid& g = valg & 1 ? v.Form.Kol_gr : v.Form.makeham;
    // One byte makes two choices: the lowest bit picks the grid and the next one the column. The
    // value 3 gives Kol_gr, column 2.
    const int kolonne = 1 + (valg >> 1) % 2;
    // Row 0 is spared. The grid needs at least two rows, or the remainder would divide by zero.
    const int raekke = 1 + b.Byte() % (g.Raekker() - 1);
    g.SetCelle(kolonne, raekke, b.Tekst());
    ::ReadGrundlagForm(v.Form, Selskab);
}

void Opdater(FormVindue& v, Bytes& b) {
    const std::string generelt = b.Tekst();
    const std::string fraAar = b.Tekst();
    // The typed value is cleared only when Bopdater returns true.
    if (Bopdater(v.Form.Satser, Selskab, generelt, fraAar, b.Byte() & 1)) v.Form.Tekst["Generelt"].clear();
    v.SatserExit();
}

}  // namespace

bool FuzzForm(std::span<const std::uint8_t> data) {
    Forsoeg f;
    FormVindue& vindue = f.vindue;
    Bytes b(data);
    for (int greb = 0; greb < 64 && !b.Tom(); ++greb) {
        // The remainder is 0 to 8 and default takes 8. Typing in a text control has two values and
        // so comes up about twice as often as the others.
        switch (b.Byte() % 9) {
            case 0: case 1: TastKontrol(vindue, b); break;
            case 2: VaelgPunkt(vindue, b); break;
            case 3: {
                const auto& navne = FluebenKontroller();
                const std::string& navn = navne[b.Byte() % navne.size()];
                vindue.Form.Flueben[navn] = !vindue.Form.F(navn);
                break;
            }
            case 4: Ydelsesgreb(vindue, b); break;
            case 5: TilfoejHendelse(vindue, b); break;
            case 6: SatsCelle(vindue, b); break;
            case 7: GrundlagCelle(vindue, b); break;
            default: Opdater(vindue, b); break;
        }
    }
    return f.BeregnOgTjek();
}

bool FuzzKundeVindue(std::span<const std::uint8_t> data) {
    Forsoeg f;
    static std::vector<std::uint8_t> image(KundeImageStoerrelse);
    // Bytes beyond the image size are ignored.
    const std::size_t n = std::min(data.size(), image.size());
    std::memcpy(image.data(), data.data(), n);
    // The buffer is reused from call to call; clearing the tail keeps bytes of an earlier, longer
    // input out of this one.
    std::memset(image.data() + n, 0, image.size() - n);
    // A refused image is acceptable only if a message was shown.
    if (!LoadKundeBytes(image, KundeFilMode0, GlobaleKundeRecords())) return f.beskeder > 0;
    // Every kind of rate of the basis on the page, as the list shows them.
    for (int art = 0; art < SatsArtAntal; ++art) {
        f.vindue.Form.Valg["SatsTekst"] = art;
        f.vindue.ShowSatserGrid();
    }
    return f.BeregnOgTjek();
}
