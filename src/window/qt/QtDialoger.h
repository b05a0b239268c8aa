// The platform's dialogs shown with Qt: file dialogs, messages, a line of
// input, printer set-up, print and font.
#pragma once

#include <QString>

#include "platform/Dialoger.h"

class QCoreApplication;
class QWidget;

class QtDialoger final : public Dialoger {
public:
    explicit QtDialoger(QWidget* parent = nullptr) : parent_(parent) {}
    void SetParent(QWidget* parent) { parent_ = parent; }

    bool ExecuteOpen(TFilDialog& d) override;
    bool ExecuteSave(TFilDialog& d) override;
    // A modal message of the type's kind with one OK button, in a fixed-pitch font.
    void Message(const std::string& text, int dialogType) override;
    std::optional<std::string> InputLine(const std::string& caption, const std::string& prompt,
                                         const std::string& initial) override;
    int JaNejAnnuller(const std::string& text, int dialogType) override;
    // Qt's print dialog chooses the printer (a PDF file too) and its settings.
    bool ExecutePrinterSetup(TPrinterValg& p) override;
    bool ExecutePrint(TPrinterValg& p) override;
    bool ExecuteFont(TSkriftValg& f) override;

private:
    QWidget* parent_;
};

// Qt's own texts (the buttons and labels of its file, input, font and print
// dialogs, an edit's context menu) in Danish, as the rest of the program is.
// False when Qt's Danish translation is not installed; the texts stay English.
bool InstallerDanskeQtTekster(QCoreApplication& app);

// "Kunde (*.KU2)|*.KU2|Alle (*.*)|*.*" as Qt writes a filter list.
QString QtFilter(const std::string& filter);
