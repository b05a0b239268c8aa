// The basis page of the main window: the basis editor, the rate grid, the
// company list and the rate, curve and group-life files. The logic lives in
// window_text; this side copies the page's grids and connects the user's signals.
#include <QAbstractButton>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <exception>

#include "engine/Egtefelle.h"
#include "format/Format.h"
#include "records/DecU.h"
#include "window/qt/QtTekst.h"
#include "window/qt/Sikkert.h"
#include "window/qt/ZantuForm.h"
#include "window/text/GrundlagForm.h"
#include "window/text/Lister.h"
#include "window/text/SatsFiler.h"
#include "window/text/SatserGrid.h"
#include "window/text/presets.h"

namespace {

// Filling a grid is no edit: its change signals stay quiet.
void SkrivStille(QTableWidget* g, const TTekstGrid& ind, int fraRaekke, int fraKolonne) {
    // QTableWidget sends itemChanged for cells set by code as well as by the user, and on this
    // page that signal stores the grid into the records.
    const QSignalBlocker stille(g);
    SkrivGrid(g, ind, fraRaekke, fraKolonne);
}

}  // namespace

void TZantu_Form::ForbindGrundlagSide() {
    QTableWidget* satser = Grid("Satser");
    // Hidden rows are still part of the widget, so reading and writing the grid does not depend on
    // what is shown.
    for (int r = SatsGridVisteRaekker + 1; r < satser->rowCount(); ++r) satser->setRowHidden(r, true);
    satser->horizontalHeader()->setStretchLastSection(true);
    Grid("makeham")->setColumnWidth(0, 130);
    QTableWidget* kol = Grid("Kol_gr");
    kol->setColumnWidth(0, 90);
    // the two rows after the children's quantities are bound to nothing
    for (int r = 18; r < kol->rowCount(); ++r) kol->setRowHidden(r, true);

    // Four buttons share one slot; the tag set on the button tells KopiergrundClick which copy is
    // meant.
    const struct {
        const char* navn;
        int tag;
    } kopier[] = {{"Kopiergrund", 2}, {"Button8", 1}, {"Button9", 3}, {"Button11", 4}};
    for (const auto& k : kopier) {
        Knap(Q(k.navn))->setProperty("Tag", k.tag);
        connect(Knap(Q(k.navn)), &QAbstractButton::clicked, this, &TZantu_Form::KopiergrundClick);
    }
    for (const char* navn : {"Cgrundlag", "TGrunddag1", "TG82_radix", "TG82_leve", "ttegnomk", "tindsomk"})
        connect(Edit(Q(navn)), &QLineEdit::editingFinished, this, &TZantu_Form::makehamExit);
    // activated comes from the user's choice alone, so a setCurrentIndex in this code does not run
    // these handlers.
    for (const char* navn : {"kol1", "Cprmgods"})
        connect(Combo(Q(navn)), &QComboBox::activated, this, &TZantu_Form::makehamExit);
    for (const char* navn : {"Talt_grund", "Skyggegrund"})
        connect(Knap(Q(navn)), &QAbstractButton::clicked, this, &TZantu_Form::makehamExit);
    for (const char* navn : {"makeham", "Kol_gr"})
        connect(Grid(Q(navn)), &QTableWidget::itemChanged, this, &TZantu_Form::makehamExit);
    connect(Combo("BeregnMetode"), &QComboBox::activated, this, &TZantu_Form::BeregnMetodeChange);
    connect(Combo("Rgrund"), &QComboBox::activated, this, &TZantu_Form::RgrundChange);
    connect(Combo("SatsTekst"), &QComboBox::activated, this, &TZantu_Form::SatsTekstEnter);
    connect(satser, &QTableWidget::itemChanged, this, &TZantu_Form::SatserExit);
    connect(Knap("Bopdater"), &QAbstractButton::clicked, this, &TZantu_Form::BopdaterClick);
    connect(Combo("Cselskab"), &QComboBox::activated, this, &TZantu_Form::CselskabEnter);
    connect(Sider(), &QTabWidget::currentChanged, this, [this](int ny) {
        if (ny == Sider()->indexOf(Side("TabSelskab"))) TabSelskabEnter();
    });
}

// ------------------------------------------------------------------ the page's grids

void TZantu_Form::LaesGrundlagSide(TKundeForm& f) const {
    const QTableWidget* m = Grid("makeham");
    LaesGrid(m, f.makeham);
    // One past the last visible row: with rows 0 to 5 shown and the rest hidden it becomes 6, and
    // SkrivGrundlagSide then hides row 6 onwards again.
    f.MakehamRaekker = 0;
    for (int r = 0; r < m->rowCount(); ++r)
        if (!m->isRowHidden(r)) f.MakehamRaekker = r + 1;
    LaesGrid(Grid("Kol_gr"), f.Kol_gr);
    LaesGrid(Grid("Satser"), f.Satser);
}

void TZantu_Form::SkrivGrundlagSide(const TKundeForm& f) {
    QTableWidget* m = Grid("makeham");
    SkrivStille(m, f.makeham, 1, 0);
    // Starts at 1, so the heading row stays visible whatever the count is.
    for (int r = 1; r < m->rowCount(); ++r) m->setRowHidden(r, r >= f.MakehamRaekker);
    SkrivStille(Grid("Kol_gr"), f.Kol_gr, 1, 1);
}

// ------------------------------------------------------------------ basis editor

void TZantu_Form::ReadGrundlagForm() { ::ReadGrundlagForm(LaesKontroller(), Selskab); }

void TZantu_Form::ShowGrundlagForm() {
    TKundeForm f = LaesKontroller();
    ::ShowGrundlagForm(f, Selskab);
    const Fyldning fyld(*this);
    SkrivKontroller(f);
    // Remembers whose numbers the page now shows. When Rgrund changes, the list already names the
    // new basis, and RgrundChange needs the old one to store the page under.
    vistGrundlag_ = GrundlagPaaSiden(f);
    GivFelterPlads();
}

void TZantu_Form::makehamExit() {
    // Not while the page is filled, nor again while a message about it is up.
    if (leserGrundlag_ || !BrugerHandler()) return;
    // A message takes the focus from the edit, which sends editingFinished and would come back
    // here; the flag stops that second round.
    leserGrundlag_ = true;
    KoerSikkert([this] { ReadGrundlagForm(); });
    leserGrundlag_ = false;
}

void TZantu_Form::BeregnMetodeChange() {
    if (leserGrundlag_ || !BrugerHandler()) return;
    MarkResultsStale();
    leserGrundlag_ = true;
    KoerSikkert([this] {
        // Read before show: the redraw fills the page from the records and would wipe entries not
        // yet stored there.
        ReadGrundlagForm();
        ShowGrundlagForm();
    });
    leserGrundlag_ = false;
}

void TZantu_Form::TabSelskabEnter() {
    // Changing the page from code must not reset the table, so the user's own visit is asked for.
    if (BrugerHandler()) ResetEgtefelleTabel();
}

void TZantu_Form::KopiergrundClick() {
    const QObject* knap = sender();
    const int tag = knap ? knap->property("Tag").toInt() : 0;
    const int rgrund = Combo("Rgrund")->currentIndex();
    // List positions count from 0 and bases from 1: position 2 is basis 3, and an empty selection,
    // -1, falls back on basis 1.
    const int fra = rgrund < 0 ? 1 : rgrund + 1;
    const int til = Combo("TGrund")->currentIndex() + 1;
    KoerSikkert([&] {
        // A returned text is a message for the user; an empty optional means there is nothing to
        // tell.
        if (const auto besked = KopierGrundlag(Selskab, tag, fra, til)) ShowFejl(*besked, mtInformation);
    });
}

// ------------------------------------------------------------------ rate grid

void TZantu_Form::ShowSatserGrid() {
    TKundeForm f = LaesKontroller();
    const int item = f.V("SatsTekst");
    // No selection, -1, or a position past the known kinds shows kind 0, so the kind passed on is
    // in range.
    const int art = item >= 0 && item < SatsArtAntal ? item : 0;
    const int grundlag = GrundlagPaaSiden(f);
    ::ShowSatserGrid(f.Satser, Selskab, art, grundlag, GrundlagNavn(grundlag));
    SkrivStille(Grid("Satser"), f.Satser, 0, 0);
    // SatserExit stores the grid under this kind and basis, not under what the lists say by then,
    // so both must be set whenever the grid is filled.
    vistSatsArt_ = art;
    vistSatsGrundlag_ = grundlag;
}

void TZantu_Form::SatsTekstEnter() {
    KoerSikkert([this] {
        const int item = Combo("SatsTekst")->currentIndex();
        const int art = item >= 0 && item < SatsArtAntal ? item : 0;
        // Some rate kinds exist for basis 1 alone. With basis 3 chosen the user is told, and the
        // list goes to position 0, which is basis 1, before the grids are drawn.
        if (GrundlagPaaSiden(LaesKontroller()) != 1 && SatsKunGrundlag1(art)) {
            ShowFejl(Grundlag1Besked(art), mtInformation);
            Combo("Rgrund")->setCurrentIndex(0);
        }
        ShowSatserGrid();
        ShowGrundlagForm();
    });
}

void TZantu_Form::RgrundChange() {
    // The page still shows the basis chosen before (a wheel turn leaves no
    // control behind that would have stored it).
    if (!leserGrundlag_) {
        leserGrundlag_ = true;
        // Stores the page under vistGrundlag_, the basis it was filled from. This has to come
        // before SatsTekstEnter, which redraws the page for the new basis and moves vistGrundlag_
        // on.
        KoerSikkert([this] { ::ReadGrundlagForm(LaesKontroller(), Selskab, vistGrundlag_); });
        leserGrundlag_ = false;
    }
    // Runs even when the storing was skipped, so the page follows the list in either case.
    SatsTekstEnter();
}

void TZantu_Form::SatserExit() {
    if (!BrugerHandler()) return;
    KoerSikkert([this] {
        // Edited rates move the company list to position 4. As setCurrentIndex does not send
        // activated, no preset is loaded over the edit.
        Combo("Cselskab")->setCurrentIndex(4);
        TTekstGrid g{2, 200};
        LaesGrid(Grid("Satser"), g);
        ::ReadSatserGrid(g, Selskab, vistSatsArt_, vistSatsGrundlag_);
    });
}

void TZantu_Form::BopdaterClick() {
    KoerSikkert([this] {
        TKundeForm f = LaesKontroller();
        // Works on the copy of the grid in f; a true result empties the Generelt field.
        if (Bopdater(f.Satser, Selskab, f.T("Generelt"), f.T("fra_aar"), f.F("creguleret")))
            Edit("Generelt")->clear();
        // Written without signals, so the cells do not store themselves one by one. SatserExit
        // below reads the widget and stores the whole grid once, and so has to come after this.
        SkrivStille(Grid("Satser"), f.Satser, 1, 1);
        SatserExit();
        MarkResultsStale();
    });
}

// ------------------------------------------------------------------ company presets

void TZantu_Form::CselskabEnter() { SelectSelskab(); }

void TZantu_Form::SelectSelskab() {
    KoerSikkert([this] {
        // The case takes in what is typed on the form first, as ShowKundeForm below rewrites the
        // controls from it.
        ReadKundeForm();
        QComboBox* liste = Combo("Cselskab");
        const TSelskabUdfald udfald = ::SelectSelskab(liste->currentText().toStdString(), Selskab, Kunde);
        if (udfald == TSelskabUdfald::IngenFil) {
            // nothing changed: the list shows the case's code again
            ShowKundeForm();
            return;
        }
        // The label and the fields below are looked up with a null check, so a form without them
        // passes through.
        if (QLabel* l = Etiket("LabIndskud")) l->clear();
        for (const char* navn : {"gruppeantal", "brovafrit", "arbtitel"}) {
            if (auto* w = findChild<QWidget*>(Q(navn))) w->hide();
            if (auto* w = findChild<QWidget*>(Q(std::string("lbl_") + navn))) w->hide();
        }
        // An unknown company shows list position 0 but still goes on to mark the results stale.
        if (udfald == TSelskabUdfald::Ukendt) liste->setCurrentIndex(0);
        MarkResultsStale();
        // With a code of 99 or more the form and the caption stay as they are; 98 is the last that
        // redraws them.
        if (Kunde.SelskabKode < 99) {
            ShowKundeForm();
            Etiket("Bforudset")->setText(QString::fromUtf8("Forudsætning = ") + liste->currentText());
        }
    });
}

// ------------------------------------------------------------------ files

bool TZantu_Form::LoadSatsFil(const std::string& fileName, int mode) {
    // Declared outside the lambda, as the caller needs the outcome; it stays false unless the load
    // reports success.
    bool hentet = false;
    KoerSikkert([&] {
        hentet = ::LoadSatsFil(Selskab, Kunde, mode, fileName);
        // A load that did not succeed leaves the results current and the page as shown.
        if (!hentet) return;
        MarkResultsStale();
        ShowGrundlagForm();
        ShowSatserGrid();
        VisIndlaesteFiler();
    });
    return hentet;
}

void TZantu_Form::VisIndlaesteFiler() {
    const Fyldning fyld(*this);
    // A *.LX table is none of the list's presets: the list shows none applied
    // and the label names the file, for as long as the records hold its numbers.
    static const QString lxForan = QString::fromUtf8("Forudsætning = LX-værdier fra ");
    QLabel* forudset = Etiket("Bforudset");
    QComboBox* liste = Combo("Cselskab");
    const std::string lx = LxTavleIBrug(Selskab, Kunde);
    if (!lx.empty()) {
        // -1 selects nothing, where position 0 would name an item of the list.
        liste->setCurrentIndex(-1);
        forudset->setText(lxForan + Q(lx));
    } else if (forudset->text().startsWith(lxForan)) {
        // Only a caption that still names an LX file is replaced; one set by a chosen company is
        // left alone.
        forudset->setText(QString::fromUtf8("Forudsætning = ") + liste->currentText());
    }
    // The group-life box and its caption as the records hold the scheme.
    const TGruppelivBoks b = GruppelivBoks(Selskab);
    QAbstractButton* boks = Knap("Cgruppeliv");
    boks->setChecked(b.Valgt);
    // A button takes a single & as the mark of a shortcut key and hides it, so the title "A & B"
    // is passed as "A && B" to be shown as written.
    boks->setText(Q(b.Titel).replace(QLatin1Char('&'), QStringLiteral("&&")));
}

void TZantu_Form::LoadNulKuponKurve() {
    KoerSikkert([this] {
        // The loader's text goes straight into the label, and the rate grid is then redrawn from
        // Selskab, which the load was given.
        Etiket("nulkuponfil")->setText(Q(::LoadNulKuponKurve(Selskab)));
        ShowSatserGrid();
    });
}

void TZantu_Form::LaesGruppelivValg() {
    KoerSikkert([this] {
        ::CgruppelivChange(Knap("Cgruppeliv")->isChecked(), Selskab);
        // The box is set again from the records, so it shows the scheme they hold after the change
        // and not merely the user's tick.
        VisIndlaesteFiler();
    });
}
