// What a new user meets first: the data folder with a case that calculates, a
// window that fits a small screen, and the title before any case file.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>
#include <cstring>
#include <functional>
#include <memory>

#include "calculation/Beregning.h"
#include "platform/ScriptedDialoger.h"
#include "records/DecU.h"
#include "window/qt/DataMappe.h"
#include "window/qt/QtDialoger.h"
#include "window/qt/ZantuForm.h"
#include "VindueHjaelp.h"

namespace {


QByteArray Indhold(const QString& fil) {
    QFile f(fil);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class ForsteBrug : public ::testing::Test {
protected:
    void SetUp() override {
        basis = QDir::currentPath();
        ASSERT_TRUE(tmp.isValid());
        QDir::setCurrent(tmp.path());
        std::memset(static_cast<void*>(&Hendelser), 0, sizeof Hendelser);
        SletEndring(EndringAar);
        InstallDialoger(&dialoger);
    }
    void TearDown() override {
        form.reset();
        InstallDialoger(nullptr);
        QDir::setCurrent(basis);
    }

    const QString eksempel = U(ZANTU_TEST_DATA "/../../examples/Default.ku2");
    QString basis;
    QTemporaryDir tmp;
    ScriptedDialoger dialoger;
    std::unique_ptr<TZantu_Form> form;
};

TEST_F(ForsteBrug, AFirstStartInAnEmptyDataFolderCalculates) {
    const QString mappe = tmp.filePath("data/zantu");
    QString fejl;
    ASSERT_TRUE(AabnDataMappe(mappe, eksempel, fejl)) << S(fejl);
    EXPECT_TRUE(fejl.isEmpty()) << S(fejl);
    EXPECT_EQ(QDir::currentPath(), QDir(mappe).canonicalPath());
    ASSERT_FALSE(Indhold(eksempel).isEmpty());
    EXPECT_EQ(Indhold(mappe + "/Default.ku2"), Indhold(eksempel));

    form = std::make_unique<TZantu_Form>();
    EXPECT_EQ(S(form->Etiket("Bforudset")->text()), "Forudsætning = Default");
    EXPECT_EQ(S(form->Edit("Tbegynd")->text()), "011207");
    form->Knap("Beregn1")->click();
    ASSERT_TRUE(dialoger.Beskeder.empty()) << Beskeder(dialoger);
    EXPECT_EQ(+Prognose.FejlAntal, 0);
    EXPECT_TRUE(form->ResultsCurrent());
    EXPECT_GT(Prognose.AntalAar, 0);
    const QTableWidgetItem* praemie = form->Grid("tarif")->item(1, 2);
    ASSERT_NE(praemie, nullptr);
    EXPECT_FALSE(praemie->text().trimmed().isEmpty());
}

TEST_F(ForsteBrug, ALaterStartKeepsTheUsersDefaultCase) {
    const QString mappe = tmp.filePath("zantu");
    ASSERT_TRUE(QDir().mkpath(mappe));
    QFile egen(mappe + "/Default.ku2");
    ASSERT_TRUE(egen.open(QIODevice::WriteOnly));
    egen.write("brugerens egen");
    egen.close();
    QString fejl;
    ASSERT_TRUE(AabnDataMappe(mappe, eksempel, fejl));
    EXPECT_EQ(Indhold(mappe + "/Default.ku2"), QByteArray("brugerens egen"));
}

TEST_F(ForsteBrug, TheDataFolderWithoutAStartCaseOrWhereNoFolderCanBe) {
    // no start case beside the program: the folder is still the working folder
    const QString mappe = tmp.filePath("uden");
    QString fejl;
    ASSERT_TRUE(AabnDataMappe(mappe, QString(), fejl));
    EXPECT_TRUE(fejl.isEmpty());
    EXPECT_FALSE(QFile::exists(mappe + "/Default.ku2"));
    // a start case that cannot be read is named, and nothing half-made is left
    ASSERT_TRUE(AabnDataMappe(mappe, tmp.filePath("mangler.ku2"), fejl));
    EXPECT_TRUE(fejl.contains(mappe)) << S(fejl);
    EXPECT_FALSE(QFile::exists(mappe + "/Default.ku2"));
    EXPECT_EQ(QDir(mappe).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    // a folder below a plain file cannot be made
    QFile fil(tmp.filePath("fil"));
    ASSERT_TRUE(fil.open(QIODevice::WriteOnly));
    fil.close();
    const QString foer = QDir::currentPath();
    EXPECT_FALSE(AabnDataMappe(tmp.filePath("fil/zantu"), eksempel, fejl));
    EXPECT_TRUE(fejl.contains("fil/zantu")) << S(fejl);
    EXPECT_EQ(QDir::currentPath(), foer);
}

TEST_F(ForsteBrug, TheDataFolderIsTheUsersDataLocation) {
    const QByteArray foer = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", tmp.path().toUtf8());
    EXPECT_EQ(ProgramDataMappe(), tmp.path() + "/zantu");
    if (foer.isNull()) qunsetenv("XDG_DATA_HOME"); else qputenv("XDG_DATA_HOME", foer);
}

// Each page shown in turn, in its scroll area, with its tab's text.
void HverSide(TZantu_Form& f, const std::function<void(QScrollArea&, const std::string&)>& tjek) {
    QTabWidget* sider = f.Sider();
    for (int i = 0; i < sider->count(); ++i) {
        if (!sider->isTabVisible(i)) continue;
        sider->setCurrentIndex(i);
        QApplication::processEvents();
        auto* rulle = qobject_cast<QScrollArea*>(sider->widget(i));
        ASSERT_NE(rulle, nullptr) << i;
        ASSERT_NE(rulle->widget(), nullptr) << i;
        tjek(*rulle, S(sider->tabText(i)));
    }
}

// Every control of a page can be scrolled into view at the given window size.
void AlleKontrollerNaas(TZantu_Form& f) {
    HverSide(f, [](QScrollArea& side, const std::string& fane) {
        QScrollArea* rulle = &side;
        const QRect synlig = rulle->viewport()->rect();
        for (QWidget* w : rulle->widget()->findChildren<QWidget*>()) {
            const bool kontrol = qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
                                 qobject_cast<QAbstractButton*>(w) || qobject_cast<QTableWidget*>(w);
            if (!kontrol || !w->isVisibleTo(rulle->widget()) || qobject_cast<QAbstractScrollArea*>(w->parentWidget()))
                continue;
            // a grid's own scroll bars and corner buttons are parts of it
            if (w->parentWidget() && qobject_cast<QTableWidget*>(w->parentWidget()->parentWidget())) continue;
            // the whole control, not only an edit's cursor as ensureWidgetVisible would
            const QRect ir(w->mapTo(rulle->widget(), QPoint(0, 0)), w->size());
            rulle->ensureVisible(ir.x() + ir.width() / 2, ir.y() + ir.height() / 2, (ir.width() + 1) / 2,
                                 (ir.height() + 1) / 2);
            const QRect r(w->mapTo(rulle->viewport(), QPoint(0, 0)), w->size());
            if (r.width() <= synlig.width() && r.height() <= synlig.height())
                EXPECT_TRUE(synlig.contains(r)) << fane << " " << S(w->objectName());
            else
                EXPECT_TRUE(synlig.intersects(r)) << fane << " " << S(w->objectName());
        }
    });
}

TEST_F(ForsteBrug, TheWindowFitsASmallScreenAndEveryControlIsReachable) {
    form = std::make_unique<TZantu_Form>();
    form->Knap("CValgIndskud")->setChecked(true);  // the event page too
    const QSize mindst = form->minimumSizeHint();
    EXPECT_LE(mindst.width(), 1280);
    EXPECT_LE(mindst.height(), 720);
    form->show();
    form->resize(1280, 720);
    QApplication::processEvents();
    EXPECT_EQ(form->size(), QSize(1280, 720));
    AlleKontrollerNaas(*form);
    // a page keeps its name on its tab
    QTabWidget* sider = form->Sider();
    EXPECT_EQ(S(sider->tabText(sider->indexOf(form->Side("TabSelskab")))), "Grundlag");
    EXPECT_NE(form->findChild<QLineEdit*>("Tbegynd"), nullptr);

    // zoomed in twice the window still shrinks to the small screen
    const qreal punkt = form->font().pointSizeF();
    form->ScaleForm(1);
    form->ScaleForm(1);
    EXPECT_NEAR(form->font().pointSizeF(), punkt * 1.21, 0.01);
    EXPECT_LE(form->minimumSizeHint().width(), 1280);
    EXPECT_LE(form->minimumSizeHint().height(), 720);
    form->resize(1280, 720);
    QApplication::processEvents();
    EXPECT_EQ(form->size(), QSize(1280, 720));
    AlleKontrollerNaas(*form);
}

// No page needs more room than its tab has: nothing to scroll to on the page
// itself (its grids scroll inside), so the buttons below the grids are in view.
void IngenSideRuller(TZantu_Form& f) {
    HverSide(f, [](QScrollArea& rulle, const std::string& fane) {
        const QSize side = rulle.widget()->size();
        const QSize synlig = rulle.viewport()->size();
        EXPECT_LE(side.width(), synlig.width()) << fane;
        EXPECT_LE(side.height(), synlig.height()) << fane;
        EXPECT_FALSE(rulle.horizontalScrollBar()->isVisible()) << fane;
        EXPECT_FALSE(rulle.verticalScrollBar()->isVisible()) << fane;
    });
}

TEST_F(ForsteBrug, AfterACalculationEveryPageFitsTheSmallScreenWithoutScrolling) {
    form = std::make_unique<TZantu_Form>();
    form->Edit("Tbegynd")->setText("011207");
    form->Knap("CValgIndskud")->setChecked(true);
    form->show();
    form->resize(1280, 720);
    form->Knap("Beregn1")->click();
    ASSERT_TRUE(dialoger.Beskeder.empty()) << Beskeder(dialoger);
    // a portfolio's file names are long and without blanks
    form->Etiket("Pol_navn")->setText(
        U("Pol/hæn data=/home/aktuar/data/bestand/POLICEBESTAND2024.POL / /home/aktuar/data/bestand/HENDELSER2024.HEN"));
    form->Etiket("korsel1")->setText(U("Der er regnet      12.500"));
    QApplication::processEvents();
    EXPECT_EQ(form->size(), QSize(1280, 720));
    IngenSideRuller(*form);
    // the calculate and graph buttons of the first page, with the results beside them
    form->Sider()->setCurrentIndex(0);
    QApplication::processEvents();
    auto* rulle = qobject_cast<QScrollArea*>(form->Sider()->widget(0));
    ASSERT_NE(rulle, nullptr);
    for (const char* navn : {"Beregn1", "BGrafik", "tarif", "saldo", "Ydelse", "Pol_navn"}) {
        QWidget* w = form->findChild<QWidget*>(U(navn));
        ASSERT_NE(w, nullptr) << navn;
        const QRect r(w->mapTo(rulle->viewport(), QPoint(0, 0)), w->size());
        EXPECT_TRUE(rulle->viewport()->rect().contains(r)) << navn;
    }
    AlleKontrollerNaas(*form);
}

// Headings and amounts of the result grids are never cut.
TEST_F(ForsteBrug, GridColumnsHaveRoomForTheirTexts) {
    form = std::make_unique<TZantu_Form>();
    form->show();
    form->resize(1280, 720);
    form->Edit("Tbegynd")->setText("011207");
    form->Knap("Beregn1")->click();
    QApplication::processEvents();
    ASSERT_TRUE(dialoger.Beskeder.empty()) << Beskeder(dialoger);
    for (const char* navn : {"opdelt", "prognose", "depot", "tarif", "fortid", "saldo", "hendgrid", "Ydelse"}) {
        QTableWidget* g = form->Grid(U(navn));
        ASSERT_NE(g, nullptr) << navn;
        for (int r = 0; r < g->rowCount(); ++r) {
            for (int k = 0; k < g->columnCount(); ++k) {
                const QTableWidgetItem* item = g->item(r, k);
                if (!item || item->text().trimmed().isEmpty()) continue;
                EXPECT_LE(g->fontMetrics().horizontalAdvance(item->text()), g->columnWidth(k) - 6)
                    << navn << " " << k << "," << r << " " << S(item->text());
            }
        }
    }
    // the event rows have headings
    EXPECT_EQ(S(form->Grid("hendgrid")->item(0, 0)->text()), "Hændelse");
    EXPECT_EQ(S(form->Grid("hendgrid")->item(0, 2)->text()), "Dato");
    EXPECT_EQ(S(form->Grid("saldo")->item(1, 0)->text()), "Skat 1");
    EXPECT_EQ(S(form->Grid("saldo")->item(3, 0)->text()), "Skat 3");
}

// Every item of the menus does something when chosen: a handler of the window
// (or of the action itself) is connected to it, or it is a tick of its own.
TEST_F(ForsteBrug, EveryMenuItemIsConnectedOrTicks) {
    form = std::make_unique<TZantu_Form>();
    std::vector<QAction*> punkter;
    std::function<void(const QList<QAction*>&)> saml = [&](const QList<QAction*>& handlinger) {
        for (QAction* a : handlinger) {
            if (a->isSeparator()) continue;
            if (QMenu* m = a->menu()) {
                saml(m->actions());
            } else {
                punkter.push_back(a);
            }
        }
    };
    saml(form->menuBar()->actions());
    ASSERT_GT(punkter.size(), 40u);
    // the check finds an item that was only put in a menu
    QAction* loes = form->findChild<QMenu*>("Filer1")->addAction(U("Løs"));
    EXPECT_FALSE(QObject::disconnect(loes, &QAction::triggered, form.get(), nullptr) ||
                 QObject::disconnect(loes, &QAction::triggered, loes, nullptr));
    for (QAction* a : punkter) {
        if (a->isCheckable()) continue;
        // disconnecting tells whether anything was connected (the window is thrown away after)
        const bool forbundet = QObject::disconnect(a, &QAction::triggered, form.get(), nullptr) |
                               QObject::disconnect(a, &QAction::triggered, a, nullptr);
        EXPECT_TRUE(forbundet) << S(a->objectName()) << " " << S(a->text());
    }
}

// Every button of the pages runs a handler of the window.
TEST_F(ForsteBrug, EveryButtonOfThePagesIsConnected) {
    form = std::make_unique<TZantu_Form>();
    int knapper = 0;
    for (QPushButton* b : form->findChildren<QPushButton*>()) {
        ++knapper;
        EXPECT_TRUE(QObject::disconnect(b, &QAbstractButton::clicked, form.get(), nullptr))
            << S(b->objectName()) << " " << S(b->text());
    }
    EXPECT_GE(knapper, 16);
}

// The wording and the assumptions come in lines of up to 80 characters, laid out
// in a fixed-pitch font: the message box shows each line unbroken.
TEST_F(ForsteBrug, AMessageShowsLinesOfEightyCharactersUnbroken) {
    const std::string linje = "Udbetalingerne påbegynder når erhvervsevnen har været nedsat uafbrudt i 3 månede";
    ASSERT_EQ(QString::fromStdString(linje).size(), 80);
    QtDialoger qt;
    int bredde = 0;
    int brug = 0;
    QTimer::singleShot(0, [&] {
        auto* boks = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(boks, nullptr);
        const QLabel* etiket = boks->findChild<QLabel*>(U("qt_msgbox_label"));
        ASSERT_NE(etiket, nullptr);
        bredde = etiket->contentsRect().width();
        brug = QFontMetrics(etiket->font()).horizontalAdvance(QString::fromStdString(linje));
        boks->accept();
    });
    qt.Message("Linje 1\n" + linje + "\nLinje 3", DialogInformation);
    EXPECT_GT(brug, 0);
    EXPECT_GE(bredde, brug);
}

// The window with its title bar and borders is wholly on a small screen.
TEST_F(ForsteBrug, TheWindowAndItsFrameFitTheScreen) {
    form = std::make_unique<TZantu_Form>();
    const QMargins ramme(8, 32, 8, 8);
    struct {
        QRect plads;
        QSize stoerrelse;
        QPoint sted;
    } tilfaelde[] = {
        {QRect(0, 0, 1280, 720), QSize(1264, 680), QPoint(0, 0)},
        {QRect(0, 0, 1366, 768), QSize(1280, 728), QPoint(10, 0)},
        {QRect(1280, 24, 1920, 1056), QSize(1280, 900), QPoint(1280, 24)},  // a second screen below a panel
    };
    for (const auto& t : tilfaelde) {
        form->setGeometry(10, 2, 1280, 900);
        form->move(10, 2);
        PasTilSkaerm(*form, t.plads, ramme);
        EXPECT_EQ(form->size(), t.stoerrelse) << t.plads.width();
        EXPECT_EQ(form->pos(), t.sted) << t.plads.width();
        EXPECT_TRUE(t.plads.contains(QRect(form->pos(), form->size().grownBy(ramme)))) << t.plads.width();
    }
    // zoomed in, a window that fills its screen still fits it
    ASSERT_NE(form->screen(), nullptr);
    const QRect skaerm = form->screen()->availableGeometry();
    PasTilSkaerm(*form, skaerm, VindueRamme(*form));
    form->ScaleForm(1);
    EXPECT_TRUE(skaerm.contains(QRect(form->pos(), form->size().grownBy(VindueRamme(*form)))));
}

// Qt's standard dialogs speak Danish like the rest of the window.
TEST_F(ForsteBrug, QtsOwnDialogButtonsAreDanish) {
    ASSERT_TRUE(InstallerDanskeQtTekster(*QCoreApplication::instance()));
    QDialogButtonBox knapper(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Save);
    const std::string annuller = S(knapper.button(QDialogButtonBox::Cancel)->text());
    const std::string gem = S(knapper.button(QDialogButtonBox::Save)->text());
    for (QTranslator* t : QCoreApplication::instance()->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
    EXPECT_EQ(annuller, "Annuller");
    EXPECT_EQ(gem, "Gem");
}

TEST_F(ForsteBrug, TheTitleBeforeAnyCaseFileIsTheApplications) {
    form = std::make_unique<TZantu_Form>();
    EXPECT_EQ(S(form->windowTitle()), "Soravik");
    form->SetCaption("Regnemaskine(a.ku2)");
    EXPECT_EQ(S(form->windowTitle()), "Regnemaskine(a.ku2)");
    form->SetCaption("");
    EXPECT_EQ(S(form->windowTitle()), "Soravik");
}

}  // namespace
