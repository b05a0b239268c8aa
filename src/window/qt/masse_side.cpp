// The window's side of new policy and reset, the clipboard mass calculation,
// the grids' copy and paste keys and the portfolio menus.
#include <QAction>
#include <QChildEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

#include "exchange/Bestand.h"
#include "exchange/GridKopi.h"
#include "exchange/Masse.h"
#include "exchange/NyPolice.h"
#include "format/Format.h"
#include "platform/Udklipsholder.h"
#include "records/DecU.h"
#include "ui_zantu_form.h"
#include "window/qt/QtTekst.h"
#include "window/qt/Sikkert.h"
#include "window/qt/ZantuForm.h"
#include "window/text/Beregn.h"
#include "window/text/EndringDialog.h"

namespace {

// The grids with the copy and paste keys (the rest of the window's grids have none).
const char* const kKopiGrids[] = {"Ydelse", "tarif", "prognose", "depot", "Satser", "opdelt", "MVRgrid"};

constexpr char kCtrlC = 3;
constexpr char kCtrlV = 22;
constexpr char kEnter = 13;

// Catches Ctrl+C and Ctrl+V on a grid and on its cell editor (a child of the
// grid's viewport while it is open) before the widgets' own copy and paste.
class TGridTaster final : public QObject {
public:
    TGridTaster(TZantu_Form* form, QTableWidget* grid)
        : QObject(grid), form_(form), grid_(grid), viewport_(grid->viewport()) {
        grid->installEventFilter(this);
        viewport_->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* obj, QEvent* e) override {
        // Only pointers are compared here: events also come while the grid is taken down.
        if (obj == viewport_) {
            if (e->type() == QEvent::ChildAdded)
                if (auto* editor = qobject_cast<QWidget*>(static_cast<QChildEvent*>(e)->child()))
                    editor->installEventFilter(this);
            return false;
        }
        if (e->type() != QEvent::KeyPress) return false;
        const auto* k = static_cast<QKeyEvent*>(e);
        if (!(k->modifiers() & Qt::ControlModifier)) return false;
        char tegn = k->key() == Qt::Key_C ? kCtrlC : k->key() == Qt::Key_V ? kCtrlV : 0;
        if (tegn == 0) return false;
        const bool editorAaben = obj != grid_;
        if (tegn == kCtrlV && !editorAaben) return false;
        const bool indsaet = tegn == kCtrlV;
        KoerSikkert([&] { form_->depotKeyPress(grid_, tegn, editorAaben); });
        // The widgets' own copy and paste would replace what was done here; the
        // open editor shows what was pasted into its cell.
        if (indsaet)
            if (auto* edit = qobject_cast<QLineEdit*>(obj))
                if (const QTableWidgetItem* item = grid_->currentItem()) edit->setText(item->text());
        return true;
    }

private:
    TZantu_Form* form_;
    QTableWidget* grid_;
    QObject* viewport_;
};

// The selected block: the range holding the current cell, else the first, else the current cell.
TGridOmraade ValgtOmraade(const QTableWidget* g) {
    const QList<QTableWidgetSelectionRange> valgt = g->selectedRanges();
    for (const QTableWidgetSelectionRange& r : valgt)
        if (r.topRow() <= g->currentRow() && g->currentRow() <= r.bottomRow() && r.leftColumn() <= g->currentColumn() &&
            g->currentColumn() <= r.rightColumn())
            return {r.leftColumn(), r.topRow(), r.rightColumn(), r.bottomRow()};
    if (!valgt.isEmpty()) return {valgt[0].leftColumn(), valgt[0].topRow(), valgt[0].rightColumn(), valgt[0].bottomRow()};
    return {g->currentColumn(), g->currentRow(), g->currentColumn(), g->currentRow()};
}

}  // namespace

void TZantu_Form::ForbindMasseOgBestand() {
    connect(ui_->Nulstil1, &QAction::triggered, this, &TZantu_Form::Nulstil1Click);
    connect(ui_->Nulstil, &QAction::triggered, this, &TZantu_Form::NulstilClick);
    connect(ui_->kopier_kunde, &QAction::triggered, this, &TZantu_Form::kopier_kundeClick);
    connect(ui_->massekorsel1, &QAction::triggered, this, &TZantu_Form::massekorsel1Click);
    for (QAction* a : {ui_->KrBestand1, ui_->HentPolice1, ui_->Osmeromregnbestand1, ui_->Osmeromregnpolice1,
                       ui_->BestandFripolice1, ui_->PoliceFripolice1, ui_->Bestandsfremfringsimulation1,
                       ui_->Bestandsfremfring2})
        connect(a, &QAction::triggered, this, &TZantu_Form::KorBestandClick);
    connect(ui_->OsmerGem, &QAction::triggered, this, &TZantu_Form::OsmerGemClick);
    for (QAction* a : {ui_->Policebestand1, ui_->Skiftpolicebestand1, ui_->Skiftpolicebestand2, ui_->Skiftpolicebestand3})
        connect(a, &QAction::triggered, this, &TZantu_Form::Policebestand1Click);
    for (QAction* a : {ui_->Hentmedlem1, ui_->Omvlgmedlem1, ui_->Bestandskrsel2, ui_->Bestandsfremfring1,
                       ui_->Policefremhentning1})
        connect(a, &QAction::triggered, this, &TZantu_Form::Bidrags_endring);
    connect(ui_->Bestandskrsel1, &QAction::triggered, this, &TZantu_Form::Bestandskrsel1Click);
    connect(ui_->SkiftHndelsesfil1, &QAction::triggered, this, &TZantu_Form::SkiftHndelsesfil1Click);
    // "Brug policens grundlagsrente" is a checkable action: it ticks itself, and nothing reads it.
    for (const char* navn : kKopiGrids)
        if (QTableWidget* g = Grid(QString::fromUtf8(navn))) new TGridTaster(this, g);
}

// ------------------------------------------------------------------ new policy and reset

void TZantu_Form::Nulstil1Click() {
    KoerSikkert([this] {
        // A change left pending belongs to the previous policy, also when the
        // default case file is loaded instead of the built-in defaults.
        SletEndring(EndringAar);
        InitProgram();
    });
}

void TZantu_Form::NulstilClick() {
    KoerSikkert([this] {
        // The person and the settings kept come from the window: a badly typed
        // one stops the command at its message, before anything is chosen or changed.
        Prognose.FejlAntal = 0;
        ReadKundeForm();
        if (Prognose.FejlAntal >= FejlAlleredeVist) return;
        // The change dialog as the chooser: R1..R8, "OK" for the time of the dialog.
        const int art = VaelgNyOrdning();
        if (art <= 2) return;
        CreateNyPolice(art);
        ShowKundeForm();
        Edit("Tbegynd")->setText(Q(StartBegyndelsesDato()));
    });
}

// ------------------------------------------------------------------ the clipboard mass calculation

void TZantu_Form::kopier_kundeClick() {
    KoerSikkert([] { KopierKundeClick(); });
}

void TZantu_Form::massekorsel1Click() {
    KoerSikkert([this] {
        QLabel* korsel = Etiket("korsel1");
        MassekorselClick(
            AktivUdklipsholder(), [this] { ReadKundeForm(); },
            [korsel](const std::string& tekst) {
                korsel->setText(Q(tekst));
                korsel->repaint();
                // Paint and answer the desktop, but take no input from the user in the middle of the run.
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            });
    });
}

void TZantu_Form::depotKeyPress(QTableWidget* grid, char& key, bool editorAaben) {
    const TGridOmraade omraade = ValgtOmraade(grid);
    if (key == kCtrlC) {
        // The cell being typed in holds its text in the editor until the editor closes.
        const QModelIndex aktuel = grid->currentIndex();
        const auto* editor = editorAaben ? qobject_cast<const QLineEdit*>(grid->indexWidget(aktuel)) : nullptr;
        auto celle = [grid, editor, aktuel](int kolonne, int raekke) {
            if (editor && raekke == aktuel.row() && kolonne == aktuel.column()) return editor->text().toStdString();
            const QTableWidgetItem* item = grid->item(raekke, kolonne);
            return item ? item->text().toStdString() : std::string();
        };
        const std::string tekst = BuildGridKopi(celle, omraade, editorAaben);
        Udklipsholder& klip = AktivUdklipsholder();
        klip.Clear();
        klip.SetText(tekst);
        ShowFejl("Området er kopieret til ClipBoard", mtInformation);
        key = kEnter;
    } else if (key == kCtrlV && editorAaben) {
        const std::string tekst = AktivUdklipsholder().GetText();
        PasteGridTekst(tekst, omraade, [grid](int kolonne, int raekke, const std::string& t) {
            SetCelle(grid, kolonne, raekke, Q(t));
        });
    }
}

// ------------------------------------------------------------------ the portfolio menus

namespace {

// Long paths are cut at the page's edge: the whole text is in the tip.
void SetPolNavn(QLabel* etiket, const std::string& tekst) {
    etiket->setText(Q(tekst));
    etiket->setToolTip(Q(tekst));
}

}  // namespace

void TZantu_Form::Policebestand1Click() {
    KoerSikkert([this] {
        if (const auto tekst = ::Policebestand1Click()) SetPolNavn(Etiket("Pol_navn"), *tekst);
    });
}

void TZantu_Form::SkiftHndelsesfil1Click() {
    KoerSikkert([this] {
        if (const auto tekst = ::SkiftHndelsesfil1Click()) SetPolNavn(Etiket("Pol_navn"), *tekst);
    });
}

void TZantu_Form::KorBestandClick() {
    KoerSikkert([] { ::KorBestandClick(); });
}

void TZantu_Form::Bidrags_endring() {
    KoerSikkert([] { CheckBestandFil(); });
}

void TZantu_Form::Bestandskrsel1Click() {
    KoerSikkert([] { CheckBestandFil(); });
}

void TZantu_Form::OsmerGemClick() {
    KoerSikkert([this] {
        const QLineEdit* fremfor = Edit("Fremfor");
        const std::string tekst = fremfor ? fremfor->displayText().toStdString() : std::string();
        ShowFejl(OsmerGemTekst(Kunde, tekst), mtInformation);
    });
}
