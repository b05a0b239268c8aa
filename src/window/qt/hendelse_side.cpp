// The main window's event page, its change and distribution commands, the
// benefit grid's help and the menu items of the file commands.
#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <functional>

#include "exchange/KundeFil.h"
#include "format/Format.h"
#include "records/DecU.h"
#include "window/qt/QtTekst.h"
#include "window/qt/Sikkert.h"
#include "window/qt/ZantuForm.h"
#include "window/text/EndringDialog.h"
#include "window/text/HendelseForm.h"
#include "window/text/Lister.h"

namespace {

// A double click on an edit (line edits have no signal of their own for it).
class DobbeltKlik final : public QObject {
public:
    DobbeltKlik(QObject* ejer, std::function<void()> kommando) : QObject(ejer), kommando_(std::move(kommando)) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::MouseButtonDblClick) return QObject::eventFilter(o, e);
        kommando_();
        return true;
    }

private:
    std::function<void()> kommando_;
};

// Delete or Backspace on a grid whose editor is closed empties the selected
// cells, as a click no longer opens the editor to empty one in.
class SletCeller final : public QObject {
public:
    explicit SletCeller(QTableWidget* grid) : QObject(grid), grid_(grid) { grid->installEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o != grid_ || e->type() != QEvent::KeyPress) return false;
        const auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() != Qt::Key_Delete && k->key() != Qt::Key_Backspace) || k->modifiers() != Qt::NoModifier ||
            grid_->indexWidget(grid_->currentIndex()))
            return false;
        for (QTableWidgetItem* item : grid_->selectedItems())
            if (item->flags() & Qt::ItemIsEditable) item->setText(QString());
        return true;
    }

private:
    QTableWidget* grid_;
};

}  // namespace

void TZantu_Form::ForbindHendelserOgDialoger() {
    // After the lists are filled: choosing the start-up item shows no message.
    VisHendelseLayout(false);
    // The event's name is the row's first column: wide enough for the longest.
    QTableWidget* hend = Grid("hendgrid");
    int navnBredde = 0;
    for (const std::string& t : HendelsesTyper())
        navnBredde = std::max(navnBredde, hend->fontMetrics().horizontalAdvance(Q(t)));
    hend->setColumnWidth(0, navnBredde + 16);
    connect(Combo("CHendelse"), &QComboBox::currentIndexChanged, this, &TZantu_Form::CHendelseChange);
    connect(Knap("Ny_Hendelse"), &QAbstractButton::clicked, this, &TZantu_Form::Ny_HendelseClick);
    connect(Knap("Slet_hendelse"), &QAbstractButton::clicked, this, &TZantu_Form::Slet_hendelseClick);

    auto* filter = new DobbeltKlik(this, [this] { tpremieDblClick(); });
    for (const char* navn : {"tpremie", "tindskud", "TResindskud"}) Edit(QString::fromUtf8(navn))->installEventFilter(filter);

    // A double click in the benefit grid gives help, so no click opens the cell
    // editor (one opened by the first press would take the double click): typing
    // into a cell, or F2, edits it.
    QTableWidget* ydelse = Grid("Ydelse");
    ydelse->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    new SletCeller(ydelse);
    connect(ydelse, &QTableWidget::cellDoubleClicked, this, &TZantu_Form::YdelseDblClick);

    connect(findChild<QAction*>("Open2"), &QAction::triggered, this, [] { KoerSikkert(Open2Click); });
    connect(findChild<QAction*>("SaveAs2"), &QAction::triggered, this, [] { KoerSikkert(SaveAs2Click); });
    connect(findChild<QAction*>("endring"), &QAction::triggered, this, &TZantu_Form::endringClick);
}

void TZantu_Form::VisHendelseLayout(bool medBesked) {
    const THendelseLayout l = CHendelseLayout(Combo("CHendelse")->currentIndex());
    Edit("henddato")->setToolTip(Q(l.DatoHint));
    for (int n = 1; n <= 7; ++n) {
        const THendelseFelt& f = l.Felt[static_cast<std::size_t>(n)];
        QLabel* etiket = Etiket(Q(HendelseEtiketNavn(n)));
        QLineEdit* edit = Edit(Q(HendelseEditNavn(n)));
        etiket->setVisible(f.Synlig);
        edit->setVisible(f.Synlig);
        if (!f.Synlig) continue;
        etiket->setText(Q(f.Etiket));
        edit->setToolTip(Q(f.Hint));
    }
    Knap("Qz_BWR")->setVisible(l.BWR);
    if (medBesked && l.Besked) ShowFejl(*l.Besked, mtInformation);
}

void TZantu_Form::CHendelseChange() {
    if (!BrugerHandler()) return;
    KoerSikkert([this] { VisHendelseLayout(true); });
}

void TZantu_Form::Ny_HendelseClick() {
    KoerSikkert([this] {
        THendelseIndtastning ind;
        ind.Type = Combo("CHendelse")->currentIndex();
        ind.Dato = Edit("henddato")->text().toStdString();
        for (int n = 1; n <= 7; ++n)
            ind.Felt[static_cast<std::size_t>(n)] = Edit(Q(HendelseEditNavn(n)))->text().toStdString();
        ind.BWR = Knap("Qz_BWR")->isChecked();
        QTableWidget* w = Grid("hendgrid");
        TTekstGrid g = LaesGrid(w);
        if (NyHendelse(ind, Hendelser, g)) SkrivGrid(w, g, 1, 0, 7);
    });
}

void TZantu_Form::Slet_hendelseClick() {
    KoerSikkert([this] {
        QTableWidget* w = Grid("hendgrid");
        TTekstGrid g = LaesGrid(w);
        SletHendelser(Hendelser, g);
        SkrivGrid(w, g, 1, 0, 7);
    });
}

void TZantu_Form::endringClick() {
    KoerSikkert([this] {
        TKundeForm f = LaesKontroller();
        QTableWidget* saldoW = Grid("saldo");
        TTekstGrid saldo = LaesGrid(saldoW);
        EndringClick(f, saldo);
        SkrivGrid(Grid("Ydelse"), f.Ydelse, 1, 1, 8);
        SkrivGrid(saldoW, saldo, 1, 0, 2);
        // amounts to the right, as in the other grids
        for (int r = 1; r < saldoW->rowCount(); ++r)
            for (int k = 1; k <= 2; ++k)
                if (QTableWidgetItem* item = saldoW->item(r, k)) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    });
}

void TZantu_Form::tpremieDblClick() {
    KoerSikkert([] { TpremieDblClick(); });
}

void TZantu_Form::YdelseDblClick(int raekke, int kolonne) {
    KoerSikkert([this, raekke, kolonne] {
        TKundeForm f = LaesKontroller();
        ::YdelseDblClick(f, kolonne, raekke);
        SkrivGrid(Grid("Ydelse"), f.Ydelse, 1, 1, 8);
    });
}
