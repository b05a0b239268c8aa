#include <algorithm>
#include <clocale>
#include <cstdio>

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QScreen>
#include <QStandardPaths>

#include "platform/Dialoger.h"
#include "platform/Filer.h"
#include "window/qt/DataMappe.h"
#include "window/qt/QtDialoger.h"
#include "window/qt/QtModalDialoger.h"
#include "window/qt/QtUdklipsholder.h"
#include "window/qt/ZantuForm.h"

namespace {

bool HarSkaerm() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

// A case file is far smaller than this; the copy is refused past it.
constexpr std::size_t kStartKundeMax = 1 << 20;

}  // namespace

QString ProgramDataMappe() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/zantu");
}

QString StartKundeFil() {
    const QString fil = QCoreApplication::applicationDirPath() + QStringLiteral("/examples/Default.ku2");
    return QFileInfo(fil).isFile() ? fil : QString();
}

bool AabnDataMappe(const QString& folder, const QString& startKunde, QString& fejl) {
    fejl.clear();
    if (!QDir().mkpath(folder) || !QDir::setCurrent(folder)) {
        fejl = QStringLiteral("the data folder %1 cannot be made or entered").arg(folder);
        return false;
    }
    const std::string maal = QDir(folder).filePath(QStringLiteral("Default.ku2")).toStdString();
    if (startKunde.isEmpty() || FileExists(maal)) return true;
    // Written by replacing, so a failed copy never leaves half a default case behind.
    std::string fejlTekst;
    const auto bytes = ReadWholeFile(startKunde.toStdString(), kStartKundeMax, fejlTekst);
    if (!bytes || !ReplaceFile(maal, *bytes, fejlTekst))
        fejl = QStringLiteral("the first case was not put in %1: %2").arg(folder, QString::fromStdString(fejlTekst));
    return true;
}

QMargins VindueRamme(const QWidget& vindue) {
    const QRect f = vindue.frameGeometry();
    const QRect g = vindue.geometry();
    // before the window is first shown, a title bar and thin borders
    if (f == g) return QMargins(8, 32, 8, 8);
    return QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
}

void PasTilSkaerm(QWidget& vindue, const QRect& plads, const QMargins& ramme) {
    const QSize indre = vindue.size().boundedTo(plads.size().shrunkBy(ramme));
    vindue.resize(indre);
    const QSize ydre = indre.grownBy(ramme);
    // the window stays where it was put as long as all of it is on the screen
    const int x = std::clamp(vindue.x(), plads.left(), std::max(plads.left(), plads.left() + plads.width() - ydre.width()));
    const int y = std::clamp(vindue.y(), plads.top(), std::max(plads.top(), plads.top() + plads.height() - ydre.height()));
    vindue.move(x, y);
}

int RunWindow(int argc, char** argv) {
    if (!HarSkaerm()) {
        std::fputs("zantu: no display found, so the window cannot open.\n"
                   "To calculate a case without the window, run: zantu DATAFILE\n"
                   "(the results are written to DATAFILE.ud).\n",
                   stderr);
        return 1;
    }
    QApplication app(argc, argv);
    // Qt sets the C locale from the environment; number texts never depend on it.
    std::setlocale(LC_NUMERIC, "C");
    InstallerDanskeQtTekster(app);
    // Started without arguments, the window works in its own data folder; started
    // with arguments ("x 1") it stays in the folder it was started in.
    if (argc < 2) {
        QString fejl;
        AabnDataMappe(ProgramDataMappe(), StartKundeFil(), fejl);
        if (!fejl.isEmpty()) std::fprintf(stderr, "zantu: %s\n", fejl.toLocal8Bit().constData());
    }

    QtDialoger dialoger;
    InstallDialoger(&dialoger);
    QtUdklipsholder udklipsholder;
    InstallUdklipsholder(&udklipsholder);
    int rc = 0;
    {
        TZantu_Form form;
        dialoger.SetParent(&form);
        // The change dialog and the distribution dialog are created after the main window.
        QtModalDialoger modaleDialoger(&form);
        InstallModalDialoger(&modaleDialoger);
        // The layout's size, as far as the screen has room for it with the window's
        // frame: the pages scroll. The frame is known only once the window is shown.
        form.PasVindueTilSkaerm();
        form.show();
        form.raise();
        form.activateWindow();
        rc = app.exec();
        InstallModalDialoger(nullptr);
        dialoger.SetParent(nullptr);
    }
    InstallUdklipsholder(nullptr);
    InstallDialoger(nullptr);
    return rc;
}
