// The spreadsheet commands of the window: Copy Case, the assumptions, the
// five graphs and the breakdown of one year. The work is done without Qt
// (exchange/Eksport.h, window/text/Grafik.h, window/text/Opdeling.h); here
// the controls are read and the .xlsx session is installed.
#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableWidget>
#include <QUrl>
#include <algorithm>

#include "exchange/Eksport.h"
#include "exchange/Grafik.h"
#include "platform/Dialoger.h"
#include "platform/xlsx/XlsxRegneark.h"
#include "records/DecU.h"
#include "ui_zantu_form.h"
#include "window/qt/QtTekst.h"
#include "window/qt/Sikkert.h"
#include "window/qt/ZantuForm.h"
#include "window/text/Beregn.h"
#include "window/text/Forudsaetning.h"
#include "window/text/Grafik.h"
#include "window/text/Opdeling.h"
#include "window/text/PoliceTekst.h"

namespace {

// The desktop's program shows a saved workbook; without a display (the
// offscreen platform of the tests) nothing is opened and the path is told.
bool HarSkaerm() {
    const QString p = QGuiApplication::platformName();
    return p != QStringLiteral("offscreen") && p != QStringLiteral("minimal");
}

std::string Forudsaetninger() {
    std::string t;
    BuildForudsetningTekst(t);
    return t;
}

}  // namespace

void TZantu_Form::ForbindEksport() {
    // One session for the program's life; installed once, where the window starts.
    static XlsxRegneark regneark(
        (QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QStringLiteral("/Zantu")).toStdString(),
        HarSkaerm() ? XlsxRegneark::Aabner([](const std::string& sti) {
            return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(sti)));
        })
                    : XlsxRegneark::Aabner());
    InstallRegneark(&regneark);
    SetStandardSkabelon((QCoreApplication::applicationDirPath() + QStringLiteral("/grafik123-standard.xlsx")).toStdString());

    connect(ui_->Copy1, &QAction::triggered, this, &TZantu_Form::Copy1Click);
    connect(ui_->Risikoprmie1, &QAction::triggered, this, &TZantu_Form::BGrafikClick);
    connect(ui_->Risikoprmiedeflateret1, &QAction::triggered, this, &TZantu_Form::Risikoprmiedeflateret1Click);
    connect(ui_->Ydelse1, &QAction::triggered, this, &TZantu_Form::Ydelse1Click);
    connect(ui_->Deflateretydelse1, &QAction::triggered, this, &TZantu_Form::Deflateretydelse1Click);
    connect(ui_->Saldofrste4r1, &QAction::triggered, this, &TZantu_Form::Saldofrste4r1Click);
    connect(Knap("BGrafik"), &QAbstractButton::clicked, this, &TZantu_Form::BGrafikClick);
    connect(Knap("forudset"), &QAbstractButton::clicked, this, &TZantu_Form::forudsetClick);
    // Copy Case reads no other control: the tick is the case's at once, not at the next calculation.
    connect(Knap("CExcel"), &QAbstractButton::toggled, this, [](bool valgt) { Kunde.StartExcel = valgt ? 1 : 0; });
    // prognose and opdelt lay out their rows as depot does.
    for (const char* navn : {"depot", "prognose", "opdelt"})
        connect(Grid(QString::fromUtf8(navn)), &QTableWidget::cellDoubleClicked, this, &TZantu_Form::depotDblClick);
}

void TZantu_Form::Copy1Click() {
    KoerSikkert([this] {
        const QTableWidget* depot = Grid(QStringLiteral("depot"));
        const QTableWidget* prognose = Grid(QStringLiteral("prognose"));
        TKopiKilde kilde;
        kilde.ResultaterAktuelle = ResultsCurrent();
        kilde.Celle = [this](const std::string& grid, int kolonne, int raekke) {
            const QTableWidget* g = Grid(Q(grid));
            return g ? S(CelleTekst(g, kolonne, raekke)) : std::string();
        };
        kilde.Fodt1 = Edit(QStringLiteral("tfodt1"))->text().toStdString();
        kilde.Lbr = Edit(QStringLiteral("lbr"))->text().toStdString();
        kilde.PrognoseKolonner = prognose->columnCount();
        kilde.Raekker = std::min(depot->rowCount(), prognose->rowCount());
        CopyCase(kilde, [] { BuildPoliceTekst(); }, Forudsaetninger);
    });
}

void TZantu_Form::forudsetClick() {
    KoerSikkert([this] { VisForudsaetninger([this] { ReadKundeForm(); }, Forudsaetninger); });
}

void TZantu_Form::ShowGrafik(int kind, bool deflater, bool foersteAar) {
    KoerSikkert([&] { ::ShowGrafik(kind, deflater, foersteAar, [this] { ReadKundeForm(); }, ProgramMappe); });
}

void TZantu_Form::BGrafikClick() { ShowGrafik(GrafikRisiko, false, false); }
void TZantu_Form::Risikoprmiedeflateret1Click() { ShowGrafik(GrafikRisiko, true, false); }
void TZantu_Form::Ydelse1Click() { ShowGrafik(GrafikSaldo, false, false); }
void TZantu_Form::Deflateretydelse1Click() { ShowGrafik(GrafikSaldo, true, false); }
void TZantu_Form::Saldofrste4r1Click() { ShowGrafik(GrafikSaldo, false, true); }

void TZantu_Form::depotDblClick(int raekke, int kolonne) {
    KoerSikkert([&] {
        const TOpdelingKlik klik =
            DepotKlik(raekke, kolonne, ResultsCurrent(), Sider()->currentWidget() == Side(QStringLiteral("TabKonto")),
                      ui_->kobekraft->isChecked(), Prognose, Kunde, Ydelser, Selskab);
        if (klik.Hvad == TOpdelingKlik::Genberegn) {
            // The projection up to the clicked year, a pending change handed over as always.
            ::CalcFromForm(0, [this] { ReadKundeForm(); }, {}, [aar = klik.GenberegnAar] { return aar; });
        } else if (klik.Hvad == TOpdelingKlik::Vis) {
            const int svar = AktiveDialoger().JaNejAnnuller(klik.Tekst + "\n\n" + OpdelingSpoergsmaal, DialogInformation);
            if (svar == SvarNej) KopierOpdeling(klik.Tekst);
        }
    });
}
