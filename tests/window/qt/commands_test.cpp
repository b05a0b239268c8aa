// The window's small commands and its printing, on the offscreen platform:
// menu items, purchasing power, zoom limits, font, About, help, exit, the
// process list, and prints into PDF files.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPrinter>
#include <QTabWidget>
#include <QTemporaryDir>
#include <cstring>
#include <memory>

#include "platform/ScriptedDialoger.h"
#include "records/DecU.h"
#include "window/qt/Printing.h"
#include "VindueFixtur.h"
#include "window/qt/ZantuForm.h"

namespace {

// Each test queues its dialog answers in dialoger before it triggers a command, then reads back
// what was asked (the Kald lists) and what was told (Beskeder). An answer pushed after the trigger
// would come too late.
class Kommandoer : public VindueFixtur {
protected:
    // The base class goes first because form is used on the next line. The clock and user are
    // pinned so the printed heading can be compared letter by letter.
    void SetUp() override {
        VindueFixtur::SetUp();
        form->SetPrintKilde([] { return TKlokkeslet{2008, 3, 5, 14, 7, 9}; }, [] { return std::string("tester"); });
    }
    QMenu* Menu(const char* navn) { return form->findChild<QMenu*>(U(navn)); }
    // Gives a test current results and an empty message list, so later counts hold only what the
    // command under test said. A failed ASSERT leaves this helper alone; the calling test runs on.
    void Beregn() {
        form->Knap("Beregn1")->click();
        ASSERT_TRUE(form->ResultsCurrent());
        dialoger.Beskeder.clear();
    }
    int SideNr(const char* navn) { return form->Sider()->indexOf(form->Side(U(navn))); }
    QString Pdf(const char* navn) { return mappe->filePath(U(navn)); }
    // A set-up answer that sends the print to a file; the other fields keep their defaults.
    TPrinterValg TilFil(const QString& fil) {
        TPrinterValg p;
        p.FilNavn = fil.toStdString();
        return p;
    }
    // Looks at the first five bytes only, and gives false for a file that cannot be opened.
    bool ErPdf(const QString& fil) {
        QFile f(fil);
        return f.open(QIODevice::ReadOnly) && f.read(5) == "%PDF-";
    }
    // Messages of one type in the order they were shown. The tests below find notices under 2 and
    // the failed printer start under 1.
    std::vector<std::string> Tekster(int type) {
        std::vector<std::string> ud;
        for (const auto& b : dialoger.Beskeder)
            if (b.Type == type) ud.push_back(b.Text);
        return ud;
    }
};

TEST_F(Kommandoer, MenuItemsWithTheirCaptionsAndShortcuts) {
    struct T {
        const char* menu;
        const char* handling;
        const char* tekst;
        const char* genvej;
    };
    // A null tekst leaves the caption unchecked, as for About1. An empty genvej is still compared,
    // so it demands that the action has no shortcut.
    for (const T& t : {T{"Filer1", "Print2", "&Print skærm", ""}, T{"Filer1", "PrintSetup2", "P&rinter Setup...", ""},
                       T{"Filer1", "Printtilbud1", "Print &Tilbud", "Ctrl+T"}, T{"Filer1", "Exit2", "&Afslut", ""},
                       T{"Skaerm1", "Skrifttype1", "&Større skærm", ""}, T{"Skaerm1", "forminsk", "Mindre skærm", ""},
                       T{"Skaerm1", "Skiftsprog1", "Change font", ""},
                       T{"Skaerm1", "Aktiveprogrammer1", "Aktive programmer", ""},
                       T{"Hjlp1", "HowtoUseHelp", "&Hvordan bruger man hjælp", ""}, T{"Hjlp1", "About1", nullptr, ""},
                       T{"Kbekraft1", "kobekraft", "&Købekraft", "Ctrl+K"}}) {
        SCOPED_TRACE(t.handling);
        QAction* a = Handling(t.handling);
        ASSERT_TRUE(a);
        if (t.tekst) {
            EXPECT_EQ(a->text(), U(t.tekst));
        }
        EXPECT_EQ(a->shortcut().toString(), U(t.genvej));
        ASSERT_TRUE(Menu(t.menu));
        // The action must sit in the named menu, not merely exist somewhere in the window.
        EXPECT_TRUE(Menu(t.menu)->actions().contains(a));
    }
    EXPECT_EQ(Menu("Filer1")->actions().last(), Handling("Exit2"));
    EXPECT_EQ(form->Knap("PrintFopKnap")->text(), U("Print FØP"));
    EXPECT_TRUE(form->Side("TabFOP")->isAncestorOf(form->Knap("PrintFopKnap")));
}

TEST_F(Kommandoer, PurchasingPowerTwice) {
    Beregn();
    QAction* k = Handling("kobekraft");
    k->trigger();
    EXPECT_TRUE(k->isChecked());
    EXPECT_EQ(Menu("Kbekraft1")->title(), U("Nutids kr"));
    EXPECT_FALSE(form->ResultsCurrent());
    // The first switch left the results stale, so they are calculated afresh; otherwise the last
    // check would pass without the second switch doing anything.
    Beregn();
    k->trigger();
    EXPECT_FALSE(k->isChecked());
    EXPECT_EQ(Menu("Kbekraft1")->title(), U("Fremtids kr"));
    EXPECT_FALSE(form->ResultsCurrent());
}

TEST_F(Kommandoer, ZoomStopsAtItsFloorAndCeiling) {
    // Seven steps reach 51, so the remaining 23 triggers must all be refused.
    for (int i = 0; i < 30; ++i) Handling("forminsk")->trigger();
    EXPECT_EQ(Kunde.Skaermtrin, 51);  // 100, 91, 83, 75, 68, 62, 56, 51; 46 would be below 50
    const int bredde = form->width();
    Handling("forminsk")->trigger();
    EXPECT_EQ(form->width(), bredde);
    for (int i = 0; i < 30; ++i) Handling("Skrifttype1")->trigger();
    EXPECT_LE(Kunde.Skaermtrin, 200);
    // Together with the line above this accepts 182 to 200: one more step of ten percent would
    // pass the ceiling. 182 gives 200.2 and is accepted, 181 gives 199.1 and is not.
    EXPECT_GT(Kunde.Skaermtrin * 1.1, 200);
    // A zoom from a case file outside the limits is shown inside them.
    Kunde.Skaermtrin = 5;
    form->ScaleForm(0);
    // An outside value lands on the limit itself, 50, while stepping down from 100 ends at 51.
    EXPECT_EQ(Kunde.Skaermtrin, 50);
}

TEST_F(Kommandoer, FontDialogChangesTheWindowsFont) {
    const QFont foer = form->font();
    // An empty answer is a cancelled dialog, which must leave the font as it was.
    dialoger.SkriftSvar.push_back(std::nullopt);
    Handling("Skiftsprog1")->trigger();
    EXPECT_EQ(form->font(), foer);
    ASSERT_EQ(dialoger.SkriftKald.size(), 1u);
    // The dialog is opened with the window's present font, so the user starts from what is on
    // screen.
    EXPECT_EQ(dialoger.SkriftKald[0].Navn, foer.family().toStdString());
    dialoger.SkriftSvar.push_back(TSkriftValg{"DejaVu Serif", 13.0, true, false});
    Handling("Skiftsprog1")->trigger();
    EXPECT_EQ(form->font().family(), U("DejaVu Serif"));
    EXPECT_EQ(form->font().pointSizeF(), 13.0);
    EXPECT_TRUE(form->font().bold());
}

TEST_F(Kommandoer, AboutHelpAndExit) {
    Handling("About1")->trigger();
    ASSERT_EQ(Tekster(2).size(), 1u);
    const std::string om = Tekster(2)[0];
    // rfind with position 0 is a prefix test: it matches only at the very start. The rest of the
    // text is held just by its count of line breaks, two of which lie in this prefix.
    EXPECT_EQ(om.rfind("Beregningsprogram til beregning af livsforsikringsprodukter\n\n    ", 0), 0u) << om;
    EXPECT_EQ(std::count(om.begin(), om.end(), '\n'), 8);
    Beregn();
    Handling("HowtoUseHelp")->trigger();
    EXPECT_FALSE(form->ResultsCurrent());
    // Shown first, because a window that was never visible would pass the last check without Exit
    // doing anything.
    form->show();
    Handling("Exit2")->trigger();
    EXPECT_FALSE(form->isVisible());
}

TEST_F(Kommandoer, ARefillWithZeroCouponAsksForNoCurve) {
    Beregn();
    // The record is changed directly and the form refilled from it, so the box becomes ticked by
    // the program and not by a click. That must set the controls without opening a file dialog.
    Kunde.NulKupon = 1;
    form->ShowKundeForm();
    EXPECT_TRUE(form->Knap("CNulKupon")->isChecked());
    EXPECT_FALSE(form->Edit("mvrdiskon")->isEnabled());
    EXPECT_TRUE(dialoger.AabneKald.empty());
    // The user's own tick asks for the curve.
    form->Knap("CNulKupon")->click();
    // The refill left the box ticked, so this first click removes the tick: the label says no
    // curve is used, the edit opens again and no file is asked for.
    EXPECT_EQ(form->Etiket("nulkuponfil")->text(), U("Der regnes ikke 0-Kupon rente."));
    EXPECT_TRUE(form->Edit("mvrdiskon")->isEnabled());
    EXPECT_TRUE(dialoger.AabneKald.empty());
    // The second click sets the tick by hand, and now exactly one open dialog appears.
    form->Knap("CNulKupon")->click();
    EXPECT_EQ(dialoger.AabneKald.size(), 1u);
    EXPECT_FALSE(form->ResultsCurrent());
}

TEST_F(Kommandoer, LeavingTheFopPageMakesTheResultsStale) {
    Beregn();
    form->Sider()->setCurrentIndex(SideNr("TabFOP"));
    // Checked between the two page changes, so that a loss of the results can be laid to leaving
    // the page and not to entering it.
    EXPECT_TRUE(form->ResultsCurrent());
    form->Sider()->setCurrentIndex(0);
    EXPECT_FALSE(form->ResultsCurrent());
}

// ------------------------------------------------------------------ printing

TEST_F(Kommandoer, OfferPrintFromTheFopPageKeepsThePageAndTheResults) {
    Beregn();
    const int fop = SideNr("TabFOP");
    // Leaving this page by hand makes the results stale, and the plan pictures page 0 as well as
    // this one. Starting here therefore shows up a print that fails to restore the page or the
    // result state.
    form->Sider()->setCurrentIndex(fop);
    const QString fil = Pdf("tilbud.pdf");
    dialoger.PrinterOpsaetSvar.push_back(TilFil(fil));
    Handling("Printtilbud1")->trigger();

    ASSERT_EQ(Tekster(2).size(), 1u);
    EXPECT_EQ(Tekster(2)[0].rfind("Kontorente i % er ", 0), 0u) << Tekster(2)[0];  // the assumptions
    EXPECT_TRUE(Tekster(1).empty());
    EXPECT_TRUE(ErPdf(fil));
    EXPECT_EQ(form->Sider()->currentIndex(), fop);
    EXPECT_TRUE(form->ResultsCurrent());

    const TPrintPlan& plan = form->SidstePrintPlan();
    ASSERT_EQ(plan.Tekster.size(), 2u);
    // The pinned clock written as weekday, day/month-year and time; 5 March 2008 was a Wednesday.
    EXPECT_EQ(plan.Tekster[0].Tekst, "onsdag 05/03-2008 14:07:09 User=tester");
    ASSERT_EQ(plan.Billeder.size(), 2u);
    EXPECT_EQ(plan.Billeder[0].Side, 0);
    EXPECT_EQ(plan.Billeder[1].Side, fop);

    // Every rectangle on an A4 page, as the printer the window used lays it out.
    QPrinter printer(QPrinter::HighResolution);
    // Builds a second printer from the choice the form kept, so the rectangles are tested against
    // the same page layout, measured in that printer's own pixels.
    TilPrinter(form->PrinterValg(), printer);
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A4);
    const QRect side(0, 0, printer.width(), printer.height());
    for (const TPlanBillede& b : plan.Billeder) EXPECT_TRUE(side.contains(PaaSiden(side, b.Rekt))) << b.Side;
    // A text has only a starting point in the plan, so a box of one logical unit stands for it.
    // This proves where the line begins, not that its full length fits.
    for (const TPlanTekst& t : plan.Tekster)
        EXPECT_TRUE(side.contains(PaaSiden(side, {t.X, t.Y, t.X + 1, t.Y + 1}))) << t.Tekst;
    QFile pdf(fil);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray innhold = pdf.readAll();
    // A4 in points, 72 to the inch: 210 by 297 mm is about 595 by 842. The search runs over the
    // raw bytes of the file.
    EXPECT_TRUE(innhold.contains("/MediaBox [0 0 595.000000 842.000000]")) << innhold.size();
}

TEST_F(Kommandoer, StaleResultsRefuseTheOfferButNotTheFopPrint) {
    Beregn();
    form->Edit("tpremie")->setText("1234");
    ASSERT_FALSE(form->ResultsCurrent());
    Handling("Printtilbud1")->trigger();
    ASSERT_EQ(Tekster(2).size(), 1u);
    EXPECT_EQ(Tekster(2)[0], "Der kan ikke udskrives tilbud før der er lavet en beregning,\n"
                             "og der ikke er foretaget ændringer i forudsætningerne.\n");
    // The refusal comes before the set-up dialog, so the user is not asked for a printer in vain.
    EXPECT_TRUE(dialoger.PrinterOpsaetKald.empty());

    dialoger.Beskeder.clear();
    const QString fil = Pdf("fop.pdf");
    dialoger.PrinterOpsaetSvar.push_back(TilFil(fil));
    form->Knap("PrintFopKnap")->click();
    ASSERT_EQ(Tekster(2).size(), 1u);
    // The prefix stops right after "Policenummer=", which leaves the number itself open.
    EXPECT_EQ(Tekster(2)[0].rfind("\nFØP beregning, beregnet på data=POLICE.DAT\n\nPolicenummer=", 0), 0u);
    EXPECT_TRUE(ErPdf(fil));
}

TEST_F(Kommandoer, ACancelledSetUpPrintsNothing) {
    Beregn();
    dialoger.PrinterOpsaetSvar.push_back(std::nullopt);
    Handling("Printtilbud1")->trigger();
    // The offer shows its assumptions before the set-up dialog, so a cancel there gives two
    // notices, with the cancellation second.
    ASSERT_EQ(Tekster(2).size(), 2u);
    EXPECT_EQ(Tekster(2)[1], "Print blev IKKE udskrevet");
    dialoger.Beskeder.clear();
    dialoger.PrinterOpsaetSvar.push_back(std::nullopt);
    Handling("Print2")->trigger();
    // A cancelled screen print ends silently, unlike the offer.
    EXPECT_TRUE(dialoger.Beskeder.empty());
    dialoger.PrinterOpsaetSvar.push_back(std::nullopt);
    Handling("PrintSetup2")->trigger();
    // One set-up dialog for each of the three commands; this shows that they were cancelled in the
    // dialog and did not stop earlier.
    EXPECT_EQ(dialoger.PrinterOpsaetKald.size(), 3u);
    EXPECT_TRUE(QDir(mappe->path()).entryList({"*.pdf"}).isEmpty());
}

TEST_F(Kommandoer, PrintScreenAndAPrinterThatCannotStart) {
    const QString fil = Pdf("skaerm.pdf");
    dialoger.PrinterOpsaetSvar.push_back(TilFil(fil));
    Handling("Print2")->trigger();
    ASSERT_EQ(Tekster(2).size(), 1u);
    EXPECT_EQ(Tekster(2)[0], "Aktiv side sendt til print");
    EXPECT_TRUE(ErPdf(fil));

    dialoger.Beskeder.clear();
    // The folders in this path do not exist, so the file cannot be created and the print fails at
    // its start.
    dialoger.PrinterOpsaetSvar.push_back(TilFil(mappe->filePath("findes/ikke/skaerm.pdf")));
    Handling("Print2")->trigger();
    // The notice of success must stay away when the start fails.
    EXPECT_TRUE(Tekster(2).empty());
    ASSERT_EQ(Tekster(1).size(), 1u);
    EXPECT_EQ(Tekster(1)[0], "Printeren kunne ikke startes, så der er ikke udskrevet noget.");
}

TEST_F(Kommandoer, TheSetUpIsKeptForTheNextPrint) {
    const QString fil = Pdf("valgt.pdf");
    dialoger.PrinterOpsaetSvar.push_back(TilFil(fil));
    Handling("PrintSetup2")->trigger();
    form->Knap("PrintFopKnap")->click();  // the set-up dialog shows the chosen file again
    ASSERT_EQ(dialoger.PrinterOpsaetKald.size(), 2u);
    // Entry 1 is what the second dialog was opened with. No answer is queued for that dialog; only
    // its opening values matter here.
    EXPECT_EQ(dialoger.PrinterOpsaetKald[1].FilNavn, fil.toStdString());
}

// The heading page drawn as the printer gets it, for a look at it.
TEST_F(Kommandoer, HeadingPageImage) {
    form->resize(1280, 720);
    form->Sider()->setCurrentIndex(0);
    const TPrintPlan plan = SkermbilledePlan(PrintOverskrift({2008, 3, 5, 14, 7, 9}, "tester"), "Zantu", 0);
    QImage side(827, 1169, QImage::Format_RGB32);  // A4 at 100 dpi
    side.fill(Qt::white);
    // 100 dots per inch is 100 / 0.0254 = 3937 per metre. Fonts sized in points follow this
    // resolution, so without it the text would not match the sheet.
    side.setDotsPerMeterX(3937);
    side.setDotsPerMeterY(3937);
    int billeder = 0;
    {
        // The block ends the painter before the image is saved or its pixels are read.
        QPainter maler(&side);
        // The drawing code asks for each window picture by page number; the callback turns to that
        // page and grabs it.
        TegnPrintPlan(maler, side.rect(), plan, [&](int s) {
            ++billeder;
            form->Sider()->setCurrentIndex(s);
            return form->grab().toImage();
        });
    }
    EXPECT_EQ(billeder, 2);
    // The picture is written only when the environment variable names a file; an ordinary run
    // leaves nothing behind.
    if (const QByteArray ud = qgetenv("ZANTU_PRINT_PNG"); !ud.isEmpty()) side.save(QString::fromLocal8Bit(ud));
    // The window in both image rectangles; nothing beyond the logical area.
    auto farvet = [&side](const QRect& r) {
        int n = 0;
        // The right and bottom of a QRect are its last pixels inside, hence <= in both loops.
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) n += side.pixel(x, y) != qRgb(255, 255, 255);
        return n;
    };
    for (const TPlanBillede& b : plan.Billeder) {
        const QRect r = PaaSiden(side.rect(), b.Rekt);
        // More than a quarter of the pixels must differ from white, so a blank or barely touched
        // rectangle fails.
        EXPECT_GT(farvet(r), r.width() * r.height() / 4);
    }
    const QRect o = PlanOmraade(side.rect());
    // The strip to the right of the logical area. With a width of 827 and a right edge at 800 it
    // starts at 801 and is 26 wide; if the area fills the page, the strip is empty and counts 0.
    EXPECT_EQ(farvet(QRect(o.right() + 1, 0, side.width() - o.right() - 1, side.height())), 0);
    EXPECT_EQ(farvet(QRect(0, o.bottom() + 1, side.width(), side.height() - o.bottom() - 1)), 0);
}

// On the sheet no image covers a pixel of the heading lines: the caption's
// descenders stay above the first window image, on an upright and a lying page.
TEST_F(Kommandoer, TheWindowImagesLeaveTheHeadingLinesWhole) {
    const TPrintPlan plan =
        SkermbilledePlan(PrintOverskrift({2008, 3, 5, 14, 7, 9}, "tester"), "C:\\sager\\Jørgen gysql pjq.KU2", 0);
    for (const QSize stoerrelse : {QSize(827, 1169), QSize(1169, 827)}) {  // A4 at 100 dpi
        SCOPED_TRACE(stoerrelse.width());
        // Draws the same plan with or without window pictures. The null image leaves the sheet
        // with its text alone, which is the reference for the comparison below.
        auto tegn = [&](bool medBilleder) {
            QImage side(stoerrelse, QImage::Format_RGB32);
            side.fill(Qt::white);
            side.setDotsPerMeterX(3937);
            side.setDotsPerMeterY(3937);
            QPainter maler(&side);
            TegnPrintPlan(maler, side.rect(), plan, [medBilleder](int) {
                if (!medBilleder) return QImage();
                QImage vindue(64, 48, QImage::Format_RGB32);
                // A light grey, well above the limit of 96 used below. A dark picture over the
                // text would still read as dark and hide the overlap.
                vindue.fill(QColor(230, 230, 230));
                return vindue;
            });
            return side;
        };
        const QImage tekst = tegn(false);
        const QImage alt = tegn(true);
        int sorte = 0;
        int daekket = 0;
        for (int y = 0; y < tekst.height(); ++y)
            for (int x = 0; x < tekst.width(); ++x)
                if (qGray(tekst.pixel(x, y)) < 96) {
                    ++sorte;
                    // Counts a pixel that is dark with text alone but light once the pictures are
                    // drawn: black text at 0 under grey 230 adds one.
                    daekket += qGray(alt.pixel(x, y)) >= 96;
                }
        // Without this a sheet with no text at all would pass, since nothing could be covered.
        EXPECT_GT(sorte, 200);  // both lines were drawn
        EXPECT_EQ(daekket, 0);
    }
}

}  // namespace
