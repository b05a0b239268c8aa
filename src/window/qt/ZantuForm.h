// The main window: the tabbed pages with the case's controls, the calculate
// buttons and the result grids.
#pragma once

#include <QColor>
#include <QFont>
#include <QMainWindow>
#include <QSize>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "calculation/Beregning.h"
#include "platform/Dialoger.h"
#include "platform/KundeVindue.h"
#include "window/text/KundeForm.h"
#include "window/text/PrintPlan.h"
#include "window/text/ResultGrids.h"

class QAbstractButton;
class QImage;
class QComboBox;
class QLabel;
class QLineEdit;
class QMargins;
class QRect;
class QTableWidget;
class QTabWidget;

namespace Ui {
class TZantu_Form;
class PoliceTAB;
class TabPrognose;
class TabKonto;
class TabFOP;
class TabOpdel;
class TabMVR;
class TabIndskud;
class TabValg;
class TabSelskab;
}  // namespace Ui

// The program's folder, without a trailing separator (the graphs look there).
extern std::string ProgramMappe;

class TZantu_Form : public QMainWindow, public KundeVindue, public TBeregningsVisning {
    Q_OBJECT

public:
    // Builds the pages and runs the start-up (FormCreate).
    explicit TZantu_Form(QWidget* parent = nullptr);
    ~TZantu_Form() override;

    // KundeVindue
    void ReadKundeForm() override;
    void ShowKundeForm() override;
    void SetCaption(const std::string& caption) override;
    void ShowSatserGrid() override;
    bool LoadSatsFil(const std::string& fileName, int mode) override;

    // The basis page (grundlag_side.cpp).
    void ReadGrundlagForm();
    void ShowGrundlagForm();
    void LoadNulKuponKurve();
    void SelectSelskab();

    // TBeregningsVisning
    void FillResultGrids() override { ShowPrognose(); }
    void MarkResultsCurrent() override;
    void MarkResultsStale() override;

    void ShowPrognose();
    // Zoom: 1 in, -1 out, any other step re-applies Kunde.Skaermtrin.
    void ScaleForm(int step);
    // The window, with its frame, made to fit the free area of its screen.
    void PasVindueTilSkaerm();
    void CalcFromForm(int kind);
    void SetResultColour(const QColor& colour);
    bool ResultsCurrent() const;
    QColor BeregnetFarve() const { return beregnetFarve_; }

    // True while the program itself refills the controls from the records.
    bool Fyldes() const { return fyldes_; }
    // How many times a user handler of a control that the program also fills
    // (a grid's cells, a check box, a list, the pages) has run.
    int BrugerHandlere() const { return brugerHandlere_; }

    // The bound controls as the binding model sees them, and back.
    TKundeForm LaesKontroller() const;
    void SkrivKontroller(const TKundeForm& form);

    // Controls by their names in the text (nullptr for an unknown name).
    QTableWidget* Grid(const QString& navn) const;
    QLineEdit* Edit(const QString& navn) const;
    QComboBox* Combo(const QString& navn) const;
    QAbstractButton* Knap(const QString& navn) const;
    QLabel* Etiket(const QString& navn) const;
    QTabWidget* Sider() const;
    QWidget* Side(const QString& navn) const;

public slots:
    void BeregnKnap();
    void TbegyndChange();
    void CValgIndskudClick();
    void CNulKuponClick();
    void CgruppelivChange();
    // The event page, the change and distribution dialogs, the benefit grid's help.
    void CHendelseChange();
    void Ny_HendelseClick();
    void Slet_hendelseClick();
    void endringClick();
    void tpremieDblClick();
    void YdelseDblClick(int raekke, int kolonne);
    void makehamExit();
    void BeregnMetodeChange();
    void TabSelskabEnter();
    void KopiergrundClick();
    void SatsTekstEnter();
    void SatserExit();
    void BopdaterClick();
    void CselskabEnter();

    // Small commands of the menus and pages.
    void KobekraftClick();
    void Skrifttype1Click();
    void forminskClick();
    void Aktiveprogrammer1Click();
    void TabFOPExit();
    void HowtoUseHelpClick();
    void About1Click();
    void Exit2Click();
    void Skiftsprog1Click();

    // Printing.
    void Print2Click();
    void PrintSetup2Click();
    void Printtilbud1Click();

    // Spreadsheet: Copy Case, the assumptions, the graphs, the breakdown of one year.
    void Copy1Click();
    void forudsetClick();
    void BGrafikClick();
    void Risikoprmiedeflateret1Click();
    void Ydelse1Click();
    void Deflateretydelse1Click();
    void Saldofrste4r1Click();
    void depotDblClick(int raekke, int kolonne);

    // New policy and reset, the clipboard mass calculation, the portfolio menus.
    void Nulstil1Click();
    void NulstilClick();
    void kopier_kundeClick();
    void massekorsel1Click();
    void Policebestand1Click();
    void SkiftHndelsesfil1Click();
    void KorBestandClick();
    void Bidrags_endring();
    void Bestandskrsel1Click();
    void OsmerGemClick();

public:
    // The heading page with two images of the window; false (after its
    // message) when the printer could not be started.
    bool PrintSkermbillede();
    // The clock and the user of the print heading (tests set their own).
    void SetPrintKilde(std::function<TKlokkeslet()> klokke, std::function<std::string()> bruger);
    // The plan of the last print started.
    const TPrintPlan& SidstePrintPlan() const { return sidstePlan_; }
    const TPrinterValg& PrinterValg() const { return printerValg_; }

    // The string grids' keys: Ctrl+C (3) copies the selected block, Ctrl+V
    // (22) pastes into it while the cell editor is open. The key may be replaced.
    void depotKeyPress(QTableWidget* grid, char& key, bool editorAaben);

private:
    // While one lives the program fills the controls: no user handler runs.
    class Fyldning {
    public:
        explicit Fyldning(TZantu_Form& f) : f_(f), var_(f.fyldes_) { f.fyldes_ = true; }
        ~Fyldning() { f_.fyldes_ = var_; }
        Fyldning(const Fyldning&) = delete;
        Fyldning& operator=(const Fyldning&) = delete;

    private:
        TZantu_Form& f_;
        bool var_;
    };
    // True, and counted, when a user handler may run: not while the window
    // starts or the program fills its controls.
    bool BrugerHandler();
    // The event page is shown exactly while "Valgfri hændelse" is ticked.
    void VisHendelsesSide();
    // Every edit and list at least as wide as its text, at the font it has now.
    void GivFelterPlads();

    void ForbindSmaaKommandoer();
    void ForbindEksport();
    void ShowGrafik(int kind, bool deflater, bool foersteAar);
    void ForbindMasseOgBestand();
    bool Udskriv(const TPrintPlan& plan, const std::function<QImage(int)>& billede);
    void FormCreate();
    void FillLister();
    void InitProgram();
    void ForbindAendringer();
    void ForbindHendelserOgDialoger();
    void VisHendelseLayout(bool medBesked);
    void ForbindGrundlagSide();
    void LaesGrundlagSide(TKundeForm& f) const;
    void SkrivGrundlagSide(const TKundeForm& f);
    void RgrundChange();
    void LaesGruppelivValg();
    // The controls that name a file read in: the group-life box, and the list
    // and label of the assumptions while a *.LX table is in use.
    void VisIndlaesteFiler();

    std::unique_ptr<Ui::TZantu_Form> ui_;
    std::unique_ptr<Ui::PoliceTAB> police_;
    std::unique_ptr<Ui::TabPrognose> prognose_;
    std::unique_ptr<Ui::TabKonto> konto_;
    std::unique_ptr<Ui::TabFOP> fop_;
    std::unique_ptr<Ui::TabOpdel> opdel_;
    std::unique_ptr<Ui::TabMVR> mvr_;
    std::unique_ptr<Ui::TabIndskud> indskud_;
    std::unique_ptr<Ui::TabValg> valg_;
    std::unique_ptr<Ui::TabSelskab> selskab_;

    QColor beregnetFarve_;
    bool fyldes_ = false;
    bool starter_ = true;
    int brugerHandlere_ = 0;
    // Where the zoom started from (size, place and font at a zoom percent; 0
    // before the first step), and the size and font it last gave the window.
    struct {
        QSize Stoerrelse;
        QPoint Sted;
        int Trin = 0;
    } zoomFra_;
    struct {
        QFont Skrift;
        int Trin = 0;
    } skriftFra_;
    QSize zoomSat_;
    QFont skriftSat_;
    int forrigeSide_ = 0;
    // The basis page: the basis and rate kind its controls and grid show, and a
    // guard against its handlers running again while the page is read.
    int vistGrundlag_ = 1;
    int vistSatsArt_ = 0;
    int vistSatsGrundlag_ = 1;
    bool leserGrundlag_ = false;
    TPrinterValg printerValg_;
    std::function<TKlokkeslet()> klokke_;
    std::function<std::string()> bruger_;
    TPrintPlan sidstePlan_;
};

// Qt's dialogs for the platform's dialog interface; messages in a fixed-pitch font.
class QtDialoger;

// Makes the window, with its frame, fit the free area of the screen: smaller when
// it must, and moved only as far as needed to be wholly on it.
void PasTilSkaerm(QWidget& vindue, const QRect& plads, const QMargins& ramme);
// The window's title bar and borders (an estimate before it is first shown).
QMargins VindueRamme(const QWidget& vindue);

// Creates the application, the main window and the two dialogs and runs the
// event loop; the window branch of the program start.
int RunWindow(int argc, char** argv);
