/*
 * Runs two modal dialogs, one for changes to the reserves and one for a distribution, as blocking
 * calls on a plain data struct. A call fills the widgets from the struct, sizes and places the
 * dialog, runs it and writes the user's entries back into the same struct. The dialogs are built
 * once and reused, so the fill sets texts and visibility anew. While the change dialog runs,
 * aktiv_ points at the caller's struct, which lets the button handlers read the controls before
 * the result code is chosen.
 */
#include "window/qt/QtModalDialoger.h"

#include <QAbstractButton>
#include <QDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <algorithm>

#include "ui_taendring.h"
#include "ui_tgrundfordeling.h"
#include "window/qt/QtTekst.h"
#include "window/qt/ZantuForm.h"

namespace {

// The model's grid into the widget: its size, its texts, row and column 0 as headings.
void FyldGrid(QTableWidget* w, const TTekstGrid& g, int kolonner, int raekker, bool redigerbar) {
    // The smaller of the wanted size and the model's, so Celle is not asked for a cell the model
    // lacks: 12 wanted columns over a model of 9 give 9.
    w->setColumnCount(std::min(kolonner, g.Kolonner()));
    w->setRowCount(std::min(raekker, g.Raekker()));
    w->horizontalHeader()->hide();
    w->verticalHeader()->hide();
    w->setEditTriggers(redigerbar ? QAbstractItemView::AllEditTriggers : QAbstractItemView::NoEditTriggers);
    const QBrush baggrund = w->palette().brush(QPalette::Button);
    for (int r = 0; r < w->rowCount(); ++r)
        for (int k = 0; k < w->columnCount(); ++k) {
            auto* item = new QTableWidgetItem(Q(g.Celle(k, r)));
            if (r == 0 || k == 0) {
                // Without the editable flag a heading cell stays fixed even when the grid as a
                // whole takes edits.
                item->setFlags(Qt::ItemIsEnabled);
                item->setBackground(baggrund);
            } else {
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
            // The widget owns the item from here and deletes the one it replaces, so a refill
            // needs no clearing first.
            w->setItem(r, k, item);
        }
    w->resizeColumnsToContents();
    for (int k = 0; k < w->columnCount(); ++k) w->setColumnWidth(k, std::max(w->columnWidth(k), 70));
    w->verticalHeader()->setDefaultSectionSize(w->fontMetrics().height() + 6);
    // Room for every column and row, within a 1280 x 720 screen.
    int bredde = 2 * w->frameWidth();
    for (int k = 0; k < w->columnCount(); ++k) bredde += w->columnWidth(k);
    // with the scroll bar under the columns that do not fit, so it hides no row
    const int hoejde = 2 * w->frameWidth() + w->rowCount() * w->verticalHeader()->defaultSectionSize() +
                       (bredde > 1200 ? w->horizontalScrollBar()->sizeHint().height() : 0);
    // Frame apart, ten columns of 130 make 1300, which is cut to 1200 and adds the scroll bar's
    // height; thirty rows of 22 make 660, cut to 560.
    w->setMinimumSize(std::min(bredde, 1200), std::min(hoejde, 560));
}

// Wide enough for its caption, the program's name behind it and the title bar's
// buttons, which the window manager would otherwise cut to "Fordeling i fl…".
void PladsTilTitel(QDialog& d) {
    QFont f = d.font();
    f.setBold(true);
    const QFontMetrics fm(f);
    const int titel = fm.horizontalAdvance(d.windowTitle() + QStringLiteral(" — ") +
                                           QGuiApplication::applicationDisplayName()) +
                      9 * fm.height();
    // Widens but does not narrow, and keeps the height. It has to follow adjustSize, which would
    // undo it.
    if (d.width() < titel) d.resize(titel, d.height());
}

}  // namespace

QtModalDialoger::QtModalDialoger(QWidget* main)
    : main_(main),
      aendring_(main),
      fordeling_(main),
      ua_(std::make_unique<Ui::Taendring>()),
      uf_(std::make_unique<Ui::Tgrundfordeling>()) {
    ua_->setupUi(&aendring_);
    uf_->setupUi(&fordeling_);
    auto knap = [this](QPushButton* b, TAendringKnap k) {
        // The controls are read before the code is worked out, as AendringResultat is given the
        // struct and not the widgets.
        QObject::connect(b, &QPushButton::clicked, &aendring_, [this, k] {
            TAendringDialog d;
            if (aktiv_) {
                LaesAendring(*aktiv_);
                d = *aktiv_;
            }
            aendring_.done(AendringResultat(d, k));
        });
    };
    knap(ua_->Knap1, TAendringKnap::Knap1);
    knap(ua_->Knap2, TAendringKnap::Knap2);
    knap(ua_->Knap3, TAendringKnap::Knap3);
    QObject::connect(uf_->Overfor, &QPushButton::clicked, &fordeling_, [this] { fordeling_.done(FordelingOverfor); });
    QObject::connect(uf_->Button2, &QPushButton::clicked, &fordeling_, [this] { fordeling_.done(FordelingCancel); });
    for (QWidget* w : std::initializer_list<QWidget*>{uf_->Ombra_1, uf_->Ombra_2, uf_->Ombra_MD, uf_->Ombra_Bidrag})
        w->hide();
}

// Defined here, where the included ui headers make the Ui types complete, as unique_ptr needs in
// order to delete them.
QtModalDialoger::~QtModalDialoger() = default;

void QtModalDialoger::FyldAendring(const TAendringDialog& d) {
    aendring_.setWindowTitle(Q(d.Caption));
    ua_->Hoved->setText(Q(d.Hoved));
    FyldGrid(ua_->Reserve, d.Reserve, d.Kolonner, d.Raekker, d.Redigerbar);
    ua_->Reserve->setVisible(d.ReserveSynlig);
    ua_->Knap1->setVisible(d.Knap1Synlig);
    ua_->Knap1->setText(Q(d.Knap1Tekst));
    ua_->Knap3->setVisible(d.Knap3Synlig);
    ua_->Knap3->setText(Q(d.Knap3Tekst));
    ua_->Tskatind->setVisible(d.TskatindSynlig);
    ua_->Tskatind->setChecked(d.Tskatind);
    // Slot 0 is empty so that the index matches the button's number and its place in d.R and in
    // the text table.
    QRadioButton* r[] = {nullptr, ua_->R1, ua_->R2, ua_->R3, ua_->R4, ua_->R5, ua_->R6, ua_->R7, ua_->R8};
    for (int i = 1; i <= 8; ++i) {
        r[i]->setVisible(d.RadioSynlig);
        r[i]->setText(Q(AendringRadioTekster()[static_cast<std::size_t>(i)]));
        if (d.R[static_cast<std::size_t>(i)]) r[i]->setChecked(true);
    }
    aendring_.adjustSize();
    PladsTilTitel(aendring_);
}

void QtModalDialoger::LaesAendring(TAendringDialog& d) const {
    LaesGrid(ua_->Reserve, d.Reserve);
    d.Tskatind = ua_->Tskatind->isChecked();
    const QRadioButton* r[] = {nullptr, ua_->R1, ua_->R2, ua_->R3, ua_->R4, ua_->R5, ua_->R6, ua_->R7, ua_->R8};
    for (int i = 1; i <= 8; ++i) d.R[static_cast<std::size_t>(i)] = r[i]->isChecked();
}

void QtModalDialoger::FyldFordeling(const TFordelingDialog& d) {
    fordeling_.setWindowTitle(Q(d.Caption));
    FyldGrid(uf_->grundlag, d.grundlag, d.Kolonner, d.Raekker, true);
    fordeling_.adjustSize();
    PladsTilTitel(fordeling_);
}

void QtModalDialoger::LaesFordeling(TFordelingDialog& d) const { LaesGrid(uf_->grundlag, d.grundlag); }

int QtModalDialoger::VisAendring(TAendringDialog& d) {
    FyldAendring(d);
    // Placed by the result grid of the main window, as the reserves belong to it.
    // Below the result grid it would hang off a small screen: kept wholly on it.
    if (main_)
        if (const QWidget* tarif = main_->findChild<QWidget*>(QStringLiteral("tarif"))) {
            const QPoint sted(main_->x() + 20, tarif->mapToGlobal(QPoint(0, 0)).y() + ua_->Reserve->y() + 30);
            aendring_.move(sted);
            // screenAt gives null for a point on no screen, as when the main window is dragged
            // partly off the edge; the primary screen then sets the bounds.
            const QScreen* skaerm = QGuiApplication::screenAt(sted);
            if (!skaerm) skaerm = QGuiApplication::primaryScreen();
            if (skaerm) PasTilSkaerm(aendring_, skaerm->availableGeometry(), VindueRamme(aendring_));
        }
    // Set before exec, which does not return until the dialog closes: the button handlers run
    // inside it.
    aktiv_ = &d;
    const int resultat = aendring_.exec();
    // Read again for a close without a button, such as Escape, where no handler has copied the
    // controls; resultat is then QDialog's Rejected, 0.
    LaesAendring(d);
    aktiv_ = nullptr;
    return resultat;
}

int QtModalDialoger::VisFordeling(TFordelingDialog& d) {
    FyldFordeling(d);
    fordeling_.move(25, 20);
    const int resultat = fordeling_.exec();
    // The buttons here just end the dialog, so the grid is read back at this point, after a cancel
    // too: resultat, not d, tells how the user left.
    LaesFordeling(d);
    return resultat;
}
