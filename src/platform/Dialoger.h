// The dialogs the core asks for (open, save, message, single-line input,
// printer set-up, print, font),
// without any GUI library: the window installs its own implementation at
// start-up; without it every file dialog counts as cancelled.
#pragma once

#include <optional>
#include <string>

// What a file dialog carries between two uses (title, filter, the name it
// proposes and, after a confirmed Execute, the name chosen). UTF-8 throughout.
struct TFilDialog {
    std::string Title;
    std::string Filter;      // "Kunde (*.KU2)|*.KU2"
    std::string DefaultExt;  // "KU2"
    std::string FileName;
    std::string InitialDir;  // empty: the current working folder
};

// The printer's settings, kept by the window between prints and handed to the
// set-up and print dialogs, which change them when confirmed.
struct TPrinterValg {
    std::string PrinterNavn;  // empty: the system's default printer
    std::string FilNavn;      // a PDF file to print into instead of a printer; empty: the printer
    std::string Papir = "A4"; // the paper's name ("A4", "Letter"); empty: the printer's own
    bool Liggende = false;    // landscape
    int Kopier = 1;
};

// A font as the font dialog offers and returns it.
struct TSkriftValg {
    std::string Navn;
    double Punkt = 0.0;  // size in points; 0: unknown
    bool Fed = false;
    bool Kursiv = false;
};

// Dialog types of a message: 0 warning, 1 error, 2 information.
inline constexpr int DialogAdvarsel = 0;
inline constexpr int DialogFejl = 1;
inline constexpr int DialogInformation = 2;

// Answers of the yes / no / cancel question.
inline constexpr int SvarJa = 1;
inline constexpr int SvarNej = 2;
inline constexpr int SvarAnnuller = 3;

class Dialoger {
public:
    virtual ~Dialoger() = default;
    // True when the user confirmed; the chosen name is then in d.FileName.
    virtual bool ExecuteOpen(TFilDialog& d) = 0;
    virtual bool ExecuteSave(TFilDialog& d) = 0;
    virtual void Message(const std::string& text, int dialogType) = 0;
    // The reply, or nothing when the user cancelled.
    virtual std::optional<std::string> InputLine(const std::string& caption, const std::string& prompt,
                                                 const std::string& initial) = 0;
    // A message of the type's kind with the buttons Yes, No and Cancel;
    // closing it counts as Cancel.
    virtual int JaNejAnnuller(const std::string& text, int dialogType) {
        (void)text;
        (void)dialogType;
        return SvarAnnuller;
    }
    // True when the user confirmed; the chosen settings are then in p.
    virtual bool ExecutePrinterSetup(TPrinterValg& p) = 0;
    virtual bool ExecutePrint(TPrinterValg& p) = 0;
    // True when the user confirmed; the chosen font is then in f.
    virtual bool ExecuteFont(TSkriftValg& f) = 0;
};

// The installed dialogs, or the built-in ones that cancel every dialog and
// drop messages.
Dialoger& AktiveDialoger();
// nullptr puts the built-in ones back. The caller keeps ownership.
void InstallDialoger(Dialoger* dialoger);
