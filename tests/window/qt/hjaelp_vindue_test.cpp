// What the user sees of the event grid, the change dialog and the benefit grid's
// help: the event names fit their column, the totals row of eight bases shows,
// and a long help text stays on the screen.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>
#include <string>

#include "VindueFixtur.h"
#include "window/qt/QtDialoger.h"
#include "window/qt/QtModalDialoger.h"
#include "window/text/EndringDialog.h"
#include "window/text/Lister.h"

namespace {

class HjaelpVindue : public VindueFixtur {};

TEST_F(HjaelpVindue, EveryEventNameFitsTheFirstColumnOfTheEventGrid) {
    QTableWidget* g = form->Grid("hendgrid");
    int bredest = 0;
    for (const std::string& t : HendelsesTyper())
        bredest = std::max(bredest, g->fontMetrics().horizontalAdvance(QString::fromStdString(t)));
    EXPECT_GT(g->columnWidth(0), bredest);
    form->resize(1280, 720);
    form->Knap("CValgIndskud")->setChecked(true);
    form->Combo("CHendelse")->setCurrentIndex(7);
    form->Edit("henddato")->setText("010130");
    form->Knap("Ny_Hendelse")->click();
    ASSERT_EQ(+Hendelser.Antal, 1);
    Gem(form.get(), "hendelse_navn");
}

TEST_F(HjaelpVindue, TheHelpOfTheEightHundredsStaysOnTheScreen) {
    // the wording of every number from 800 to 899: more than a hundred lines
    TTekstGrid ydelse = form->LaesKontroller().Ydelse;
    ydelse.SetCelle(7, 1, "8");
    const std::string tekst = YdelseHjaelp(ydelse, 7, 1).Tekst;
    ASSERT_GT(std::count(tekst.begin(), tekst.end(), '\n'), 100);

    const QRect skaerm = QGuiApplication::primaryScreen()->availableGeometry();
    QSize vist;
    QString indhold;
    QTimer::singleShot(0, [&] {
        QWidget* boks = QApplication::activeModalWidget();
        if (!boks) {
            // never leave a dialog open: the test would wait for ever
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && w->inherits("QDialog")) w->close();
            ADD_FAILURE() << "no modal message";
            return;
        }
        vist = boks->size();
        Gem(boks, "hjaelp_800");
        if (const auto* t = boks->findChild<QPlainTextEdit*>()) indhold = t->toPlainText();
        boks->close();
    });
    QtDialoger(form.get()).Message(tekst, DialogInformation);
    EXPECT_LE(vist.height(), skaerm.height());
    EXPECT_LE(vist.width(), skaerm.width());
    EXPECT_EQ(indhold.toStdString() + "\n", tekst);  // all of it, to scroll through
}

TEST_F(HjaelpVindue, TheTotalsRowOfEightBasesIsNotHiddenByTheScrollBar) {
    QtModalDialoger modal(form.get());
    TAendringDialog d;
    d.Kolonner = 8 * 2 + 4;
    d.Raekker = 11;  // nine rows and the totals
    for (int k = 0; k < d.Kolonner; ++k) d.Reserve.SetCelle(k, 0, "Pas4.50/0");
    for (int r = 1; r < d.Raekker; ++r)
        for (int k = 1; k < d.Kolonner; ++k) d.Reserve.SetCelle(k, r, "12.345.678");
    d.Reserve.SetCelle(0, 10, "Ialt");
    modal.FyldAendring(d);
    modal.AendringVindue().show();
    auto* grid = modal.AendringVindue().findChild<QTableWidget*>("Reserve");
    ASSERT_NE(grid, nullptr);
    ASSERT_GT(grid->horizontalScrollBar()->maximum(), 0);  // the columns do not all fit
    EXPECT_LE(grid->rowViewportPosition(10) + grid->rowHeight(10), grid->viewport()->height());
    modal.AendringVindue().hide();
}

}  // namespace
