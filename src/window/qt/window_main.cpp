#include <clocale>
#include <cstdio>

#include <QApplication>
#include <QDialog>

#include "platform/Dialoger.h"
#include "ui_taendring.h"
#include "ui_tgrundfordeling.h"
#include "window/qt/QtDialoger.h"
#include "window/qt/QtUdklipsholder.h"
#include "window/qt/ZantuForm.h"

namespace {

bool HarSkaerm() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

}  // namespace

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

    QtDialoger dialoger;
    InstallDialoger(&dialoger);
    QtUdklipsholder udklipsholder;
    InstallUdklipsholder(&udklipsholder);
    int rc = 0;
    {
        TZantu_Form form;
        dialoger.SetParent(&form);
        // The change dialog and the distribution dialog are created after the main window.
        QDialog aendring(&form);
        Ui::Taendring aendringUi;
        aendringUi.setupUi(&aendring);
        QDialog fordeling(&form);
        Ui::Tgrundfordeling fordelingUi;
        fordelingUi.setupUi(&fordeling);
        form.show();
        form.raise();
        form.activateWindow();
        rc = app.exec();
        dialoger.SetParent(nullptr);
    }
    InstallUdklipsholder(nullptr);
    InstallDialoger(nullptr);
    return rc;
}
