#include "window/qt/ZantuForm.h"

#include <algorithm>
#include <cmath>

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QScreen>
#include <QEvent>
#include <QLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QTableWidget>

#include "calculation/fop.h"
#include "engine/Egtefelle.h"
#include "platform/Dialoger.h"
#include "platform/System.h"
#include "records/DecU.h"
#include "ui_policetab.h"
#include "ui_tabfop.h"
#include "ui_tabindskud.h"
#include "ui_tabkonto.h"
#include "ui_tabmvr.h"
#include "ui_tabopdel.h"
#include "ui_tabprognose.h"
#include "ui_tabselskab.h"
#include "ui_tabvalg.h"
#include "ui_zantu_form.h"
#include "format/Format.h"
#include "window/qt/QtTekst.h"
#include "window/text/Beregn.h"
#include "window/text/GrundlagForm.h"
#include "window/text/Lister.h"

std::string ProgramMappe;

namespace {

// The application's title; also the window's until a case file is saved or opened.
const char* const kProgramTitel = "Soravik";

const char* const kBeregnetTekst = "            Beregnet";
const char* const kTidligereTekst = "    Tidligere beregnet";

// The controls whose change marks the results stale (the basis tab does so on leaving it).
const char* const kAendringsKontroller[] = {
    "tudlob",    "Ydelse",     "tpremie",    "tindskud",   "Tprmret",    "tpensordn",     "Tbegynd",
    "tfodt1",    "tfodt2",     "lbr",        "LBR2",       "Tlon",       "creg",          "Trate",
    "Cforfald",  "TResindskud", "NemDod",    "NemInv",     "Nemkap",     "NemRate",       "NemRente",
    "Nemgar",    "Ck_faktor",  "tressikr",   "brovafrit",  "arbtitel",   "gruppeantal",   "Qz_Tdeltid",
    "titavle1",  "tdtavle1",   "tdtavle2",   "Fremfor",    "Satser",     "Cgrundlag",     "TGrunddag1",
    "Talt_grund", "makeham",   "kol1",       "Kol_gr",     "ttegnomk",   "tindsomk",      "Cprmgods",
    "TG82_radix", "TG82_leve", "Tinvstign",  "Tdodstign",  "TK_faktor",  "CMVR",          "TSamlev",
    "Cbonanv",   "Cbonbrug",   "Cbontid",    "CKap_check", "Cneg_ris",   "CNegBon",       "Ferno_bon_mvr",
    "cUseFopRes", "CPrmInv",   "CRisk_2",    "CTvung_reg", "COmk_Ber",   "VInd1",         "VInd2",
    "VInd3",     "VInd4",      "VInd5",      "VInd6",      "VInd7",      "VInd8",         "VInd9",
    "vdag1",     "vdag2",      "vdag3",      "vdag4",      "vdag5",      "vdag6",         "vdag7",
    "vdag8",     "vdag9",      "Hend1",      "henddato",   "hend2",      "hend3",         "hend4",
    "hend5",     "hend6",      "hend7",      "Fop",        "tcprpost",   "tLbrPost",      "Kcprvidrun",
    "KlbrVidrun"};

// The grids that change colour together in SetResultColour. Input grids such as Ydelse are left
// out and keep their normal text colour.
const char* const kResultatGrids[] = {"tarif", "prognose", "depot", "MVRgrid", "fortid", "opdelt"};

// Masked edits read as their full text, blanks of empty positions included.
QString EditTekst(const QLineEdit* e) { return e->inputMask().isEmpty() ? e->text() : e->displayText(); }

// Row and column 0 are headings: drawn as such and never typed into.
void OpsaetGrid(QTableWidget* g, const TGridStoerrelse& s, bool redigerbar) {
    g->setColumnCount(s.Kolonner);
    g->setRowCount(s.Raekker);
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    g->setEditTriggers(redigerbar ? QAbstractItemView::AllEditTriggers : QAbstractItemView::NoEditTriggers);
    const QBrush baggrund = g->palette().brush(QPalette::Button);
    auto overskrift = [&](int kolonne, int raekke) {
        auto* item = new QTableWidgetItem;
        // Enabled without the editable flag: the heading stays locked even in grids opened with
        // AllEditTriggers.
        item->setFlags(Qt::ItemIsEnabled);
        item->setBackground(baggrund);
        g->setItem(raekke, kolonne, item);
    };
    // The first loop covers the corner cell, so the second starts at row 1.
    for (int k = 0; k < s.Kolonner; ++k) overskrift(k, 0);
    for (int r = 1; r < s.Raekker; ++r) overskrift(0, r);
    g->resizeRowsToContents();
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 6);
}

// Columns widen to their texts (headings and results), never narrower than laid out,
// so no heading or amount is cut.
void GivKolonnerPlads(QTableWidget* g) {
    for (int k = 0; k < g->columnCount(); ++k) {
        const int behov = static_cast<const QAbstractItemView*>(g)->sizeHintForColumn(k);
        if (behov > g->columnWidth(k)) g->setColumnWidth(k, behov);
    }
}

void GivKolonnePlads(QTableWidgetItem* item) {
    QTableWidget* g = item->tableWidget();
    if (!g) return;
    const int behov = g->fontMetrics().horizontalAdvance(item->text()) + 12;
    if (behov > g->columnWidth(item->column())) g->setColumnWidth(item->column(), behov);
}

// A page scrolls inside its tab, so the window fits a small screen. The page is as
// large as the tab and never smaller than its layout allows: grids shrink and
// scroll before the page does. (Qt's resizable scroll area gives a page with a
// wrapping label its preferred height instead, which pushes the buttons below
// the fold.) The tab keeps the page's name, so pages are still found (and
// indexed) by it.
class RullendeSide final : public QScrollArea {
public:
    explicit RullendeSide(QWidget* side) {
        setObjectName(side->objectName());
        side->setObjectName(side->objectName() + QStringLiteral("_indhold"));
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(false);
        setWidget(side);
        side->installEventFilter(this);
    }

protected:
    void resizeEvent(QResizeEvent* e) override {
        QScrollArea::resizeEvent(e);
        Tilpas();
    }
    bool eventFilter(QObject* o, QEvent* e) override {
        const bool svar = QScrollArea::eventFilter(o, e);
        if (o == widget() && e->type() == QEvent::LayoutRequest) Tilpas();
        return svar;
    }

private:
    int MindsteHoejde(int bredde) const {
        const QWidget* w = widget();
        int h = w->minimumSizeHint().height();
        if (const QLayout* l = w->layout(); l && l->hasHeightForWidth())
            h = std::max(h, l->totalMinimumHeightForWidth(bredde));
        return std::max(h, w->minimumHeight());
    }
    void Tilpas() {
        QWidget* w = widget();
        if (!w || tilpasser_) return;
        tilpasser_ = true;
        const QSize plads = maximumViewportSize();
        const int mindsteBredde = std::max(w->minimumSizeHint().width(), w->minimumWidth());
        int bredde = std::max(plads.width(), mindsteBredde);
        int hoejde = plads.height();
        // a scroll bar needed in one direction takes room from the other
        if (bredde > plads.width()) hoejde -= horizontalScrollBar()->sizeHint().height();
        if (MindsteHoejde(bredde) > hoejde) {
            bredde = std::max(plads.width() - verticalScrollBar()->sizeHint().width(), mindsteBredde);
            if (bredde > plads.width() - verticalScrollBar()->sizeHint().width() && hoejde == plads.height())
                hoejde -= horizontalScrollBar()->sizeHint().height();
        }
        w->resize(bredde, std::max(hoejde, MindsteHoejde(bredde)));
        tilpasser_ = false;
    }
    bool tilpasser_ = false;
};

}  // namespace

// ------------------------------------------------------------------ construction

TZantu_Form::TZantu_Form(QWidget* parent)
    : QMainWindow(parent),
      ui_(std::make_unique<Ui::TZantu_Form>()),
      police_(std::make_unique<Ui::PoliceTAB>()),
      prognose_(std::make_unique<Ui::TabPrognose>()),
      konto_(std::make_unique<Ui::TabKonto>()),
      fop_(std::make_unique<Ui::TabFOP>()),
      opdel_(std::make_unique<Ui::TabOpdel>()),
      mvr_(std::make_unique<Ui::TabMVR>()),
      indskud_(std::make_unique<Ui::TabIndskud>()),
      valg_(std::make_unique<Ui::TabValg>()),
      selskab_(std::make_unique<Ui::TabSelskab>()) {
    ui_->setupUi(this);
    auto side = [this](auto& ui, const char* titel) {
        auto* w = new QWidget;
        ui->setupUi(w);
        ui_->Zantu->addTab(new RullendeSide(w), QString::fromUtf8(titel));
    };
    side(police_, "Police");
    side(valg_, "Valg");
    side(prognose_, "Prognose");
    side(konto_, "Konto ");
    side(fop_, "FØP");
    side(opdel_, "Opdeling");
    side(indskud_, "Hændelse");
    side(mvr_, "MVR");
    side(selskab_, "Grundlag");

    OpsaetGrid(Grid("tarif"), TarifGrid, false);
    OpsaetGrid(Grid("prognose"), PrognoseGrid, false);
    OpsaetGrid(Grid("opdelt"), OpdeltGrid, false);
    OpsaetGrid(Grid("depot"), DepotGrid, false);
    OpsaetGrid(Grid("fortid"), FortidGrid, false);
    OpsaetGrid(Grid("MVRgrid"), MVRGrid, false);
    OpsaetGrid(Grid("hendgrid"), HendGrid, false);
    OpsaetGrid(Grid("saldo"), SaldoGrid, false);
    OpsaetGrid(Grid("Ydelse"), YdelseGrid, true);
    OpsaetGrid(Grid("makeham"), MakehamGrid, true);
    OpsaetGrid(Grid("Kol_gr"), KolGrGrid, true);
    OpsaetGrid(Grid("Satser"), SatserGrid, true);
    Grid("Ydelse")->setColumnWidth(0, 50);

    Knap("Beregn1")->setProperty("Tag", 0);
    Knap("Button3")->setProperty("Tag", 0);
    Knap("Button2")->setProperty("Tag", 0);
    Knap("Button12")->setProperty("Tag", 0);
    Knap("Button5")->setProperty("Tag", 0);
    Knap("Button6")->setProperty("Tag", BeregnTagMVR);
    for (const char* navn : {"Beregn1", "Button3", "Button2", "Button12", "Button5", "Button6"})
        connect(Knap(navn), &QAbstractButton::clicked, this, &TZantu_Form::BeregnKnap);

    ForbindAendringer();
    ForbindEksport();
    ForbindGrundlagSide();
    ForbindSmaaKommandoer();
    ForbindMasseOgBestand();
    FormCreate();
    for (QTableWidget* g : findChildren<QTableWidget*>()) GivKolonnerPlads(g);
    GivFelterPlads();
    // the saldo grid is narrow: its headings' column as wide as they are, the
    // two amounts sharing the rest
    QHeaderView* saldo = Grid("saldo")->horizontalHeader();
    saldo->setSectionResizeMode(QHeaderView::Stretch);
    saldo->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    // an event row is written cell by cell: its texts get room as they come
    connect(Grid("hendgrid"), &QTableWidget::itemChanged, this, &GivKolonnePlads);
    ForbindHendelserOgDialoger();
    starter_ = false;
}

TZantu_Form::~TZantu_Form() {
    // Each registration is undone only if it still points at this window, so one made later by
    // another window is left in place.
    if (&AktivtKundeVindue() == this) InstallKundeVindue(nullptr);
    if (BeregningsVisning() != this) return;
    SetBeregningsVisning(nullptr);
    SetDialogSink(nullptr);
    // With the sink gone, mode 0 makes ShowFejl put messages in the error list again instead of
    // looking for a dialog.
    VisningsMode = 0;
}

void TZantu_Form::ForbindAendringer() {
    for (const char* navn : kAendringsKontroller) {
        const QString n = QString::fromUtf8(navn);
        if (auto* e = Edit(n))
            connect(e, &QLineEdit::textChanged, this, &TZantu_Form::TbegyndChange);
        else if (auto* c = Combo(n))
            connect(c, &QComboBox::currentIndexChanged, this, &TZantu_Form::TbegyndChange);
        else if (auto* b = Knap(n))
            connect(b, &QAbstractButton::toggled, this, &TZantu_Form::TbegyndChange);
        else if (auto* g = Grid(n)) {
            // a click in a grid counts as a change, as typing in it does
            connect(g, &QTableWidget::itemChanged, this, &TZantu_Form::TbegyndChange);
            connect(g, &QTableWidget::cellClicked, this, &TZantu_Form::TbegyndChange);
        }
    }
    // Leaving the basis tab marks the results stale; leaving the FØP page runs its exit.
    connect(ui_->Zantu, &QTabWidget::currentChanged, this, [this](int ny) {
        const int forrige = forrigeSide_;
        forrigeSide_ = ny;
        if (!BrugerHandler()) return;
        auto forlader = [&](const char* navn) {
            const int side = ui_->Zantu->indexOf(Side(navn));
            return forrige == side && ny != side;
        };
        if (forlader("TabSelskab")) TbegyndChange();
        if (forlader("TabFOP")) TabFOPExit();
    });
    connect(Knap("CValgIndskud"), &QAbstractButton::toggled, this, &TZantu_Form::CValgIndskudClick);
    connect(Knap("CNulKupon"), &QAbstractButton::toggled, this, &TZantu_Form::CNulKuponClick);
    connect(Knap("Cgruppeliv"), &QAbstractButton::toggled, this, &TZantu_Form::CgruppelivChange);
}

// ------------------------------------------------------------------ start-up

void TZantu_Form::FormCreate() {
    FillLister();
    VisningsMode = 1;
    SetDialogSink([](const std::string& besked, int type) { AktiveDialoger().Message(besked, type); });
    InstallKundeVindue(this);
    SetBeregningsVisning(this);
    ResetEgtefelleTabel();
    InitProgram();
    QCoreApplication::setApplicationName(QString::fromUtf8(kProgramTitel));
    QGuiApplication::setApplicationDisplayName(QString::fromUtf8(kProgramTitel));
    SetIdlePriority();
    move(10, 2);
    if (Kunde.Skaermtrin != 0 && Kunde.Skaermtrin != 100) ScaleForm(0);
    ui_->Zantu->setCurrentIndex(1);
    ui_->Zantu->setCurrentIndex(0);
}

void TZantu_Form::FillLister() {
    const Fyldning fyld(*this);
    beregnetFarve_ = Grid("tarif")->palette().color(QPalette::Text);
    ui_->Zantu->setCurrentIndex(0);
    ui_->Zantu->setTabVisible(ui_->Zantu->indexOf(Side("TabIndskud")), false);
    Knap("Nemkap")->setChecked(true);
    Edit("Nemgar")->setText(QStringLiteral("10"));
    for (const TComboListe& l : ComboLister()) {
        QComboBox* c = Combo(Q(l.Navn));
        if (!c) continue;
        c->clear();
        for (const std::string& item : l.Items) c->addItem(Q(item));
        c->setCurrentIndex(l.Valgt);
    }
    for (const TGridOverskrift& o : GridOverskrifter())
        if (QTableWidget* g = Grid(Q(o.Grid))) SetCelle(g, o.Kolonne, o.Raekke, Q(o.Tekst));
    for (const std::string& navn : SkjulteKontroller())
        if (auto* w = findChild<QWidget*>(Q(navn))) w->hide();
}

void TZantu_Form::InitProgram() {
    const QFileInfo program(QCoreApplication::applicationFilePath());
    // If the program's path cannot be confirmed, ProgramMappe keeps the value it had.
    if (program.exists()) ProgramMappe = S(program.absolutePath());
    SetCaption("");
    // A true result ends here: the refill from the records and the default start date below are
    // skipped.
    if (InitProgramRecords()) {
        Etiket("Bforudset")->setText(QString::fromUtf8("Forudsætning = Default"));
        return;
    }
    ShowKundeForm();
    ShowSatserGrid();
    Etiket("Bforudset")->setText(QString::fromUtf8("Forudsætning = Standard"));
    // Set after ShowKundeForm, which would otherwise write the record's date over it.
    Edit("Tbegynd")->setText(Q(StartBegyndelsesDato()));
}

// An empty caption shows the application's title: the task bar lists the window by it.
void TZantu_Form::SetCaption(const std::string& caption) {
    setWindowTitle(caption.empty() ? QString::fromUtf8(kProgramTitel) : Q(caption));
}

// ------------------------------------------------------------------ binding

TKundeForm TZantu_Form::LaesKontroller() const {
    TKundeForm f;
    for (const std::string& navn : TekstKontroller())
        if (const QLineEdit* e = Edit(Q(navn))) f.Tekst[navn] = S(EditTekst(e));
    for (const std::string& navn : ValgKontroller())
        if (const QComboBox* c = Combo(Q(navn))) f.Valg[navn] = c->currentIndex();
    for (const std::string& navn : FluebenKontroller())
        if (const QAbstractButton* b = Knap(Q(navn))) f.Flueben[navn] = b->isChecked();
    LaesGrid(Grid("Ydelse"), f.Ydelse);
    LaesGrid(Grid("hendgrid"), f.hendgrid);
    LaesGrundlagSide(f);
    return f;
}

void TZantu_Form::SkrivKontroller(const TKundeForm& f) {
    for (const auto& [navn, tekst] : f.Tekst)
        if (QLineEdit* e = Edit(Q(navn)); e && EditTekst(e) != Q(tekst)) e->setText(Q(tekst));
    for (const auto& [navn, item] : f.Valg)
        if (QComboBox* c = Combo(Q(navn)); c && c->currentIndex() != item)
            c->setCurrentIndex(item >= 0 && item < c->count() ? item : -1);
    for (const auto& [navn, ticked] : f.Flueben)
        if (QAbstractButton* b = Knap(Q(navn))) b->setChecked(ticked);
    SkrivGrid(Grid("Ydelse"), f.Ydelse, 1, 1);
    SkrivGrid(Grid("hendgrid"), f.hendgrid, 1, 0);
    SkrivGrundlagSide(f);
    VisIndlaesteFiler();
}

// The :: is needed: without it the member of the same name hides the global function and the call
// would not compile.
void TZantu_Form::ReadKundeForm() { ::ReadKundeForm(LaesKontroller(), GlobaleFormRecords()); }

void TZantu_Form::ShowKundeForm() {
    TKundeForm f = LaesKontroller();
    ::ShowKundeForm(f, GlobaleFormRecords());
    const Fyldning fyld(*this);
    SkrivKontroller(f);
    VisHendelsesSide();
    vistGrundlag_ = GrundlagPaaSiden(f);
    ShowSatserGrid();
    GivFelterPlads();
    if (f.TilbageTilSide0) ui_->Zantu->setCurrentIndex(0);
}

bool TZantu_Form::BrugerHandler() {
    if (starter_ || fyldes_) return false;
    ++brugerHandlere_;
    return true;
}

// ------------------------------------------------------------------ calculate and result state

void TZantu_Form::BeregnKnap() {
    // sender() is null when the slot is called directly instead of by a signal; the kind is then
    // 0, as for the ordinary buttons.
    const QObject* knap = sender();
    CalcFromForm(knap ? knap->property("Tag").toInt() : 0);
}

void TZantu_Form::CalcFromForm(int kind) {
    ::CalcFromForm(kind, [this] { ReadKundeForm(); });
}

void TZantu_Form::TbegyndChange() {
    // Filling the controls during construction is not an edit by the user.
    if (!starter_) MarkResultsStale();
}

bool TZantu_Form::ResultsCurrent() const {
    // The colour is the state itself; there is no separate flag. Recolouring the tarif grid
    // anywhere else would therefore change the answer.
    return Grid("tarif")->palette().color(QPalette::Text) == beregnetFarve_;
}

void TZantu_Form::SetResultColour(const QColor& colour) {
    // The result grids are recoloured together, so looking at tarif is enough. Repeated edits to a
    // case that is already stale stop here and repaint nothing.
    if (Grid("tarif")->palette().color(QPalette::Text) == colour) return;
    for (const char* navn : kResultatGrids) {
        QTableWidget* g = Grid(QString::fromUtf8(navn));
        QPalette p = g->palette();
        p.setColor(QPalette::Text, colour);
        g->setPalette(p);
    }
    Etiket("TBeregnet")->setText(QString::fromUtf8(colour == beregnetFarve_ ? kBeregnetTekst : kTidligereTekst));
}

void TZantu_Form::MarkResultsStale() {
    QColor graa = palette().color(QPalette::Disabled, QPalette::Text);
    // The stale colour must differ from the normal one. In a theme where disabled text looks like
    // ordinary text, ResultsCurrent would otherwise stay true after an edit.
    if (graa == beregnetFarve_) graa = QColor(Qt::gray);
    SetResultColour(graa);
}

void TZantu_Form::MarkResultsCurrent() { SetResultColour(beregnetFarve_); }

void TZantu_Form::ShowPrognose() {
    const TPrognoseVisning v =
        ShowPrognoseTekster(Prognose, FopAar, Kunde, Ydelser, Selskab, ui_->kobekraft->isChecked());
    if (v.Fejl) {
        ShowFejl(*v.Fejl, mtError);
        return;
    }
    const Fyldning fyld(*this);
    auto kopier = [this](const TGridSkrivning& s, const char* navn) {
        QTableWidget* g = Grid(QString::fromUtf8(navn));
        g->setUpdatesEnabled(false);
        for (int r = 0; r < s.Raekker(); ++r)
            for (int k = 0; k < s.Kolonner(); ++k)
                if (const auto& t = s.Celle(k, r)) SetCelle(g, k, r, Q(*t));
        g->setUpdatesEnabled(true);
    };
    kopier(v.prognose, "prognose");
    kopier(v.opdelt, "opdelt");
    kopier(v.depot, "depot");
    kopier(v.tarif, "tarif");
    kopier(v.fortid, "fortid");
    for (const char* navn : {"prognose", "opdelt", "depot", "tarif", "fortid"})
        GivKolonnerPlads(Grid(QString::fromUtf8(navn)));
    if (v.Tp1) Etiket("Tp1")->setText(Q(*v.Tp1));
}

// ------------------------------------------------------------------ zoom

void TZantu_Form::ScaleForm(int step) {
    auto afrund = [](long double v) { return static_cast<int>(std::nearbyint(v)); };
    // The zoom stays within 50 % and 200 %: below, the window shrinks past use
    // while the rounded value sticks; a step past a limit changes nothing.
    constexpr int kMindsteTrin = 50;
    constexpr int kStoersteTrin = 200;
    if (Kunde.Skaermtrin == 0) Kunde.Skaermtrin = 100;
    // the zoom the window stands at now: a re-applied zoom starts from the layout's
    const int fra = step == -1 || step == 1 ? Kunde.Skaermtrin : 100;
    if (step == -1 || step == 1) {
        const float f = step == -1 ? 0.90909094f : 1.1f;
        const int trin = afrund(Kunde.Skaermtrin * f);
        if (trin < kMindsteTrin || trin > kStoersteTrin) return;
        Kunde.Skaermtrin = trin;
    } else {
        const int trin = Kunde.Skaermtrin;  // a zoom from a case file is shown within the limits
        Kunde.Skaermtrin = std::clamp(trin, kMindsteTrin, kStoersteTrin);
    }
    const int trin = Kunde.Skaermtrin;
    // The size and the font are taken from where the zoom started, not from the
    // last step: a window fitted to its screen on the way in gets its own size
    // back on the way out. A size or font the user has given it since starts anew.
    if (zoomFra_.Trin == 0 || size() != zoomSat_) zoomFra_ = {size(), pos(), fra};
    if (skriftFra_.Trin == 0 || font() != skriftSat_) skriftFra_ = {font(), fra};
    resize(afrund(static_cast<long double>(zoomFra_.Stoerrelse.width()) * trin / zoomFra_.Trin),
           afrund(static_cast<long double>(zoomFra_.Stoerrelse.height()) * trin / zoomFra_.Trin));
    // back at the zoom it started from, the window is back where it stood (the
    // screen may have moved it aside on the way in)
    if (trin == zoomFra_.Trin) move(zoomFra_.Sted);
    // zoomed in, the window still fits its screen: the pages scroll
    PasVindueTilSkaerm();
    QFont skrift = skriftFra_.Skrift;
    skrift.setPointSizeF(skriftFra_.Skrift.pointSizeF() * trin / skriftFra_.Trin);
    setFont(skrift);
    skriftSat_ = font();
    // Grids, with the rows and columns that are scaled explicitly.
    const long double g = static_cast<long double>(trin) / fra;
    const struct {
        const char* navn;
        int raekker;
        int kolonner;
    } grids[] = {{"tarif", 9, 6},     {"Ydelse", 9, 8},  {"saldo", 9, 2},   {"depot", 160, 29},
                 {"prognose", 160, 24}, {"opdelt", 160, 98}, {"Satser", 75, 1}, {"makeham", 6, 2},
                 {"Kol_gr", 19, 2},   {"fortid", 8, 6}};
    for (const auto& n : grids) {
        QTableWidget* grid = Grid(QString::fromUtf8(n.navn));
        for (int r = 0; r <= n.raekker && r < grid->rowCount(); ++r)
            grid->setRowHeight(r, afrund(grid->rowHeight(r) * g));
        for (int k = 0; k <= n.kolonner && k < grid->columnCount(); ++k)
            grid->setColumnWidth(k, afrund(grid->columnWidth(k) * g));
    }
    GivFelterPlads();
}

void TZantu_Form::PasVindueTilSkaerm() {
    if (const QScreen* skaerm = screen()) PasTilSkaerm(*this, skaerm->availableGeometry(), VindueRamme(*this));
    zoomSat_ = size();
}

namespace {

// No edit narrower than its text: the page scrolls instead. The layout's narrow
// edits (a year, a rate) keep their width unless their text needs more; the
// others have room for ten digits, an amount.
void GivEditPlads(QLineEdit& e) {
    const QFontMetrics fm = e.fontMetrics();
    // the frame and margins around the text: what the edit's own size adds to its 17 'x'
    const int ramme = e.sizeHint().width() - 17 * fm.horizontalAdvance(QLatin1Char('x'));
    int behov = ramme + fm.horizontalAdvance(e.displayText() + QLatin1Char(' '));
    if (!e.property("LagtMaks").isValid()) e.setProperty("LagtMaks", e.maximumWidth());
    const int maks = e.property("LagtMaks").toInt();
    if (maks >= QWIDGETSIZE_MAX)
        behov = std::max(behov, ramme + fm.horizontalAdvance(QStringLiteral("0000000000")));
    else
        e.setMaximumWidth(std::max(maks, behov));
    e.setMinimumWidth(behov);
}

// A list as wide as its longest item (its own size hint is taken once, before
// the window is shown, and from a font that the zoom has changed since).
void GivListePlads(QComboBox& c) {
    const QFontMetrics fm = c.fontMetrics();
    int tekst = 7 * fm.horizontalAdvance(QLatin1Char('x'));
    for (int i = 0; i < c.count(); ++i) tekst = std::max(tekst, fm.horizontalAdvance(c.itemText(i)));
    QStyleOptionComboBox opt;
    opt.initFrom(&c);
    opt.editable = c.isEditable();
    opt.frame = c.hasFrame();
    c.setMinimumWidth(c.style()->sizeFromContents(QStyle::CT_ComboBox, &opt, QSize(tekst, fm.height()), &c).width());
}

}  // namespace

void TZantu_Form::GivFelterPlads() {
    // the sizes of the style and font the controls are drawn with
    ensurePolished();
    for (QLineEdit* e : findChildren<QLineEdit*>()) {
        // the editors inside lists and grids are sized by them
        const QWidget* ejer = e->parentWidget();
        if (!ejer || ejer->inherits("QComboBox") || ejer->inherits("QAbstractSpinBox") ||
            (ejer->parentWidget() && ejer->parentWidget()->inherits("QAbstractItemView")))
            continue;
        GivEditPlads(*e);
    }
    for (QComboBox* c : findChildren<QComboBox*>()) GivListePlads(*c);
}

// ------------------------------------------------------------------ check boxes

void TZantu_Form::VisHendelsesSide() {
    ui_->Zantu->setTabVisible(ui_->Zantu->indexOf(Side("TabIndskud")), Knap("CValgIndskud")->isChecked());
}

void TZantu_Form::CValgIndskudClick() {
    if (!BrugerHandler()) return;
    VisHendelsesSide();
    // the user who ticks the box goes on to the events
    ui_->Zantu->setCurrentWidget(Knap("CValgIndskud")->isChecked() ? Side("TabIndskud") : ui_->Zantu->widget(0));
    TbegyndChange();
}

void TZantu_Form::CNulKuponClick() {
    const bool nulKupon = Knap("CNulKupon")->isChecked();
    Edit("mvrdiskon")->setEnabled(!nulKupon);
    QLabel* fil = Etiket("nulkuponfil");
    const QString ikke = QStringLiteral("Der regnes ikke 0-Kupon rente.");
    if (!nulKupon) fil->setText(ikke);
    // A refill only shows the case's choice: it never asks for a curve file.
    // A curve the case holds without a file named reads as a cancelled dialog's.
    if (fyldes_) {
        if (nulKupon && fil->text() == ikke) fil->setText(QStringLiteral("Standard"));
        return;
    }
    TbegyndChange();
    if (nulKupon) LoadNulKuponKurve();
}

void TZantu_Form::CgruppelivChange() {
    // A refill only shows the scheme the case holds; it never asks for a file.
    if (fyldes_) return;
    TbegyndChange();
    LaesGruppelivValg();
}

// ------------------------------------------------------------------ controls by name

QTableWidget* TZantu_Form::Grid(const QString& navn) const { return findChild<QTableWidget*>(navn); }
// The search goes through all descendants and matches both name and type, so a name that belongs
// to another kind of control also gives nullptr. ForbindAendringer depends on this; callers that
// use the result unchecked need the name to exist.
QLineEdit* TZantu_Form::Edit(const QString& navn) const { return findChild<QLineEdit*>(navn); }
QComboBox* TZantu_Form::Combo(const QString& navn) const { return findChild<QComboBox*>(navn); }
QAbstractButton* TZantu_Form::Knap(const QString& navn) const { return findChild<QAbstractButton*>(navn); }
QLabel* TZantu_Form::Etiket(const QString& navn) const { return findChild<QLabel*>(navn); }
QTabWidget* TZantu_Form::Sider() const { return ui_->Zantu; }
QWidget* TZantu_Form::Side(const QString& navn) const {
    // Looks only among the tab pages, by object name. The nullptr for an unknown name becomes -1
    // when passed to indexOf.
    for (int i = 0; i < ui_->Zantu->count(); ++i)
        if (ui_->Zantu->widget(i)->objectName() == navn) return ui_->Zantu->widget(i);
    return nullptr;
}
