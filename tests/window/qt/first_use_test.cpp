// What a new user meets first: the data folder with a case that calculates, a
// window that fits a small screen, and the title before any case file.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <cstring>
#include <memory>

#include "calculation/Beregning.h"
#include "platform/ScriptedDialoger.h"
#include "records/DecU.h"
#include "window/qt/DataMappe.h"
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

// Every control of a page can be scrolled into view at the given window size.
void AlleKontrollerNaas(TZantu_Form& f) {
    QTabWidget* sider = f.Sider();
    for (int i = 0; i < sider->count(); ++i) {
        if (!sider->isTabVisible(i)) continue;
        sider->setCurrentIndex(i);
        QApplication::processEvents();
        auto* rulle = qobject_cast<QScrollArea*>(sider->widget(i));
        ASSERT_NE(rulle, nullptr) << i;
        ASSERT_NE(rulle->widget(), nullptr) << i;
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
                EXPECT_TRUE(synlig.contains(r)) << S(sider->tabText(i)) << " " << S(w->objectName());
            else
                EXPECT_TRUE(synlig.intersects(r)) << S(sider->tabText(i)) << " " << S(w->objectName());
        }
    }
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

TEST_F(ForsteBrug, TheTitleBeforeAnyCaseFileIsTheApplications) {
    form = std::make_unique<TZantu_Form>();
    EXPECT_EQ(S(form->windowTitle()), "Soravik");
    form->SetCaption("Regnemaskine(a.ku2)");
    EXPECT_EQ(S(form->windowTitle()), "Regnemaskine(a.ku2)");
    form->SetCaption("");
    EXPECT_EQ(S(form->windowTitle()), "Soravik");
}

}  // namespace
