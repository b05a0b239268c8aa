// The window's print commands: the window's image, the printer set-up and the
// offer print with its heading page.
#include <QAction>
#include <QImage>
#include <QPixmap>
#include <QPrinter>
#include <QSignalBlocker>
#include <QTabWidget>

#include "ui_zantu_form.h"
#include "window/qt/Printing.h"
#include "window/qt/Sikkert.h"
#include "window/qt/ZantuForm.h"
#include "window/text/FopTekst.h"
#include "window/text/Forudsaetning.h"
#include "window/text/SmaaKommandoer.h"

// Either function may be empty; PrintSkermbillede then falls back on LocalTid's counterpart here,
// LokalTid, and on ReadWindowsUser.
void TZantu_Form::SetPrintKilde(std::function<TKlokkeslet()> klokke, std::function<std::string()> bruger) {
    klokke_ = std::move(klokke);
    bruger_ = std::move(bruger);
}

bool TZantu_Form::Udskriv(const TPrintPlan& plan, const std::function<QImage(int)>& billede) {
    // Kept before the printer is tried, so the plan is on hand even when the print fails.
    sidstePlan_ = plan;
    QPrinter printer(QPrinter::HighResolution);
    // A fresh printer takes over the choices in printerValg_, which is how a set-up made in one
    // command reaches a later print.
    TilPrinter(printerValg_, printer);
    if (UdskrivPlan(printer, plan, billede)) return true;
    ShowFejl("Printeren kunne ikke startes, så der er ikke udskrevet noget.", mtError);
    return false;
}

bool TZantu_Form::PrintSkermbillede() {
    const std::string overskrift =
        PrintOverskrift(klokke_ ? klokke_() : LokalTid(), bruger_ ? bruger_() : ReadWindowsUser());
    QTabWidget* sider = ui_->Zantu;
    const int husket = sider->currentIndex();
    bool ok = false;
    {
        // Switching pages for the images is no visit: the pages' leave handlers stay quiet.
        const QSignalBlocker stille(sider);
        ok = Udskriv(SkermbilledePlan(overskrift, windowTitle().toStdString(), husket), [this, sider](int side) {
            // The page has to be in front before grab, which renders the window as it stands.
            sider->setCurrentIndex(side);
            return grab().toImage();
        });
        // Back to the user's page while the signals are still blocked, or the return would count
        // as a page change.
        sider->setCurrentIndex(husket);
    }
    return ok;
}

void TZantu_Form::Print2Click() {
    KoerSikkert([this] {
        if (!AktiveDialoger().ExecutePrinterSetup(printerValg_)) return;
        // Taken once, after the set-up dialog has closed. The plan is made from its size, and the
        // lambda hands out this same image whatever page is asked for.
        const QImage billede = grab().toImage();
        if (Udskriv(FormPlan(billede.width(), billede.height(), ui_->Zantu->currentIndex()),
                    [&billede](int) { return billede; }))
            ShowFejl("Aktiv side sendt til print", mtInformation);
    });
}

void TZantu_Form::PrintSetup2Click() {
    KoerSikkert([this] { AktiveDialoger().ExecutePrinterSetup(printerValg_); });
}

void TZantu_Form::Printtilbud1Click() {
    const QObject* kilde = sender();
    // A sender without a Tag property gives 0, which leads to the assumptions text.
    const int tag = kilde ? kilde->property("Tag").toInt() : 0;
    KoerSikkert([this, tag] {
        // Tag 1 goes on without a current calculation; any other tag needs one.
        if (!ResultsCurrent() && tag != 1) {
            ShowFejl("Der kan ikke udskrives tilbud før der er lavet en beregning,\n"
                     "og der ikke er foretaget ændringer i forudsætningerne.\n",
                     mtInformation);
            return;
        }
        std::string tekst;
        if (tag == 1)
            BuildFopTekst(tekst);
        else
            BuildForudsetningTekst(tekst);
        if (tekst.empty()) return;
        ShowFejl(tekst, mtInformation);
        if (!AktiveDialoger().ExecutePrinterSetup(printerValg_)) {
            ShowFejl("Print blev IKKE udskrevet", mtInformation);
            return;
        }
        // The result can be dropped, as Udskriv has already told the user of a printer that did
        // not start.
        PrintSkermbillede();
    });
}
