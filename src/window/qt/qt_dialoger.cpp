/*
 * Shows the program's dialogs with Qt: files, messages, questions, an input line, printer and
 * font. The Execute methods take a record with the starting values, and write the user's choice
 * back into it only when the dialog is accepted; a cancel returns false and leaves the record as
 * it was. Messages and questions both go through Boks, which fits the box to its text and hands a
 * plain message too tall for the screen to Rullende. The dialogs open over parent_.
 */
#include "window/qt/QtDialoger.h"
#include "window/qt/Printing.h"

#include <QFileDialog>
#include <QFontDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QFontDatabase>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>
#include <QCoreApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>

#include "window/qt/QtTekst.h"

namespace {

// Serves both printer setup and printing: the choice is loaded into a temporary QPrinter, the
// dialog edits that, and the result is read back. Nothing is printed here.
bool PrintDialog(QWidget* parent, TPrinterValg& p, const QString& titel) {
    QPrinter printer(QPrinter::HighResolution);
    TilPrinter(p, printer);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(titel);
    if (dialog.exec() != QDialog::Accepted) return false;
    p = FraPrinter(printer);
    return true;
}

QString StartSti(const TFilDialog& d) {
    if (d.FileName.empty()) return Q(d.InitialDir);
    if (d.InitialDir.empty()) return Q(d.FileName);
    return Q(d.InitialDir) + QLatin1Char('/') + Q(d.FileName);
}

}  // namespace

// Turns pairs of name and pattern split by "|" into Qt's form: "Kunde|*.ku2;*.txt" becomes "Kunde
// (*.ku2 *.txt)", and several pairs are joined with ";;". A name that already has a parenthesis is
// used unchanged, and its pattern part is dropped. A last part without a partner is left out, so
// an empty filter gives an empty string.
QString QtFilter(const std::string& filter) {
    const QStringList dele = Q(filter).split(QLatin1Char('|'));
    QStringList ud;
    for (int i = 0; i + 1 < dele.size(); i += 2) {
        const QString navn = dele[i];
        const QString moenster = QString(dele[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '));
        ud << (navn.contains(QLatin1Char('(')) ? navn : navn + QStringLiteral(" (") + moenster + QLatin1Char(')'));
    }
    return ud.join(QStringLiteral(";;"));
}

bool InstallerDanskeQtTekster(QCoreApplication& app) {
    auto* dansk = new QTranslator(&app);
    if (!dansk->load(QLocale(QLocale::Danish, QLocale::Denmark), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // The application would otherwise keep the unused translator as its child until it ends;
        // Qt's own texts stay untranslated.
        delete dansk;
        return false;
    }
    return QCoreApplication::installTranslator(dansk);
}

bool QtDialoger::ExecuteOpen(TFilDialog& d) {
    const QString navn = QFileDialog::getOpenFileName(parent_, Q(d.Title), StartSti(d), QtFilter(d.Filter));
    if (navn.isEmpty()) return false;
    d.FileName = navn.toStdString();
    return true;
}

bool QtDialoger::ExecuteSave(TFilDialog& d) {
    // A dialog object is used instead of Qt's static function because the default suffix can only
    // be set on an object. Qt adds it to a name typed without one.
    QFileDialog dialog(parent_, Q(d.Title), StartSti(d), QtFilter(d.Filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(Q(d.DefaultExt));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    d.FileName = dialog.selectedFiles().first().toStdString();
    return true;
}

namespace {

int BredesteLinje(const QFontMetrics& maal, const QString& tekst) {
    int bredest = 0;
    for (const QString& linje : tekst.split(QLatin1Char('\n'))) bredest = std::max(bredest, maal.horizontalAdvance(linje));
    return bredest;
}

// The lines of a wording or an assumptions text are laid out in columns of up to
// 80 characters: the box is made wide enough for its longest line, as far as the
// screen allows, instead of wrapping them at half the screen's width.
void GivLinjerPlads(QMessageBox& boks, const QString& tekst) {
    // This is the name Qt itself gives the text label inside a message box. If it is not found,
    // the box keeps its ordinary layout.
    auto* etiket = boks.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!etiket) return;
    const QFontMetrics maal(boks.font());
    int plads = BredesteLinje(maal, tekst) + 2 * maal.averageCharWidth();
    if (const QScreen* skaerm = boks.screen()) {
        // The box never grows past Qt's own limit for message boxes (the screen on
        // small screens, else screen - 480 up to 1000): a label wider than that
        // would be cut off instead of wrapped, so it keeps room for the icon and margins.
        const int bredde = skaerm->availableGeometry().width();
        // A screen 1920 wide gives min(1440, 1000) = 1000, so the label gets at most 900; one 1366
        // wide gives 886 and at most 786.
        const int graense = bredde <= 1024 ? bredde : std::min(bredde - 480, 1000);
        plads = std::min(plads, graense - 100);
    }
    etiket->setMinimumWidth(std::max(plads, 0));
}

// A message box grows with its text; a long one (the wording of a whole series
// of concession numbers) would reach below the screen and hide its button.
bool ForHoej(const QMessageBox& boks) {
    const QScreen* skaerm = boks.screen() ? boks.screen() : QGuiApplication::primaryScreen();
    return skaerm && boks.sizeHint().height() > skaerm->availableGeometry().height() * 9 / 10;
}

// The same text in a view that scrolls, on the screen, with the one OK button.
int Rullende(QWidget* parent, const QString& titel, const QString& tekst, const QFont& font) {
    // Returns the dialog's Accepted or Rejected, not a message box button. That is enough for a
    // plain message, whose answer is not used; questions must not come this way.
    QDialog d(parent);
    d.setWindowTitle(titel);
    // One closing line break is removed, so that the view does not end in an empty line.
    auto* vis = new QPlainTextEdit(tekst.endsWith(QLatin1Char('\n')) ? tekst.chopped(1) : tekst, &d);
    vis->setReadOnly(true);
    vis->setFont(font);
    vis->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* knap = new QDialogButtonBox(QDialogButtonBox::Ok, &d);
    QObject::connect(knap, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    auto* lag = new QVBoxLayout(&d);
    lag->addWidget(vis);
    lag->addWidget(knap);
    const QScreen* skaerm = d.screen() ? d.screen() : QGuiApplication::primaryScreen();
    const QRect plads = skaerm ? skaerm->availableGeometry() : QRect(0, 0, 1024, 700);
    d.resize(std::min(BredesteLinje(QFontMetrics(font), tekst) + 80, plads.width() * 9 / 10), plads.height() * 8 / 10);
    return d.exec();
}

int Boks(QWidget* parent, const std::string& text, int dialogType, QMessageBox::StandardButtons knapper) {
    QMessageBox::Icon ikon = QMessageBox::Information;
    QString titel = QStringLiteral("Information");
    if (dialogType == DialogAdvarsel) {
        ikon = QMessageBox::Warning;
        titel = QStringLiteral("Advarsel");
    } else if (dialogType == DialogFejl) {
        ikon = QMessageBox::Critical;
        titel = QStringLiteral("Fejl");
    }
    QMessageBox boks(ikon, titel, Q(text), knapper, parent);
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    // The font must be set before GivLinjerPlads and ForHoej, since both measure the box with it.
    // A fixed-width font keeps the text's columns aligned.
    boks.setFont(font);
    GivLinjerPlads(boks, Q(text));
    // All three buttons are fetched without a null check, so a caller that asks for Yes must also
    // ask for No and Cancel. Esc and closing the box count as Cancel.
    if (knapper & QMessageBox::Yes) {
        boks.button(QMessageBox::Yes)->setText(QStringLiteral("&Ja"));
        boks.button(QMessageBox::No)->setText(QStringLiteral("&Nej"));
        boks.button(QMessageBox::Cancel)->setText(QStringLiteral("Annuller"));
        boks.setEscapeButton(QMessageBox::Cancel);
    }
    if (!(knapper & QMessageBox::Yes) && ForHoej(boks)) return Rullende(parent, titel, Q(text), font);
    return boks.exec();
}

}  // namespace

void QtDialoger::Message(const std::string& text, int dialogType) { Boks(parent_, text, dialogType, QMessageBox::Ok); }

int QtDialoger::JaNejAnnuller(const std::string& text, int dialogType) {
    const int svar = Boks(parent_, text, dialogType, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (svar == QMessageBox::Yes) return SvarJa;
    if (svar == QMessageBox::No) return SvarNej;
    // Whatever is neither Yes nor No ends as a cancel.
    return SvarAnnuller;
}

std::optional<std::string> QtDialoger::InputLine(const std::string& caption, const std::string& prompt,
                                                 const std::string& initial) {
    bool ok = false;
    const QString svar = QInputDialog::getText(parent_, Q(caption), Q(prompt), QLineEdit::Normal, Q(initial), &ok);
    // A cancel gives nullopt, while an empty line accepted with OK gives an empty string; callers
    // can tell the two apart.
    if (!ok) return std::nullopt;
    return svar.toStdString();
}

bool QtDialoger::ExecutePrinterSetup(TPrinterValg& p) {
    return PrintDialog(parent_, p, QString::fromUtf8("Printeropsætning"));
}

bool QtDialoger::ExecutePrint(TPrinterValg& p) { return PrintDialog(parent_, p, QStringLiteral("Udskriv")); }

bool QtDialoger::ExecuteFont(TSkriftValg& f) {
    QFont start(Q(f.Navn));
    // Qt reports a point size of -1 for a font sized in pixels, and setPointSizeF needs a positive
    // value; otherwise the default size stays.
    if (f.Punkt > 0.0) start.setPointSizeF(f.Punkt);
    start.setBold(f.Fed);
    start.setItalic(f.Kursiv);
    bool ok = false;
    const QFont valgt = QFontDialog::getFont(&ok, start, parent_, QStringLiteral("Skrifttype"));
    if (!ok) return false;
    f.Navn = valgt.family().toStdString();
    f.Punkt = valgt.pointSizeF();
    f.Fed = valgt.bold();
    f.Kursiv = valgt.italic();
    return true;
}
