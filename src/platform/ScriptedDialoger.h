// A scripted stand-in for the dialogs: answers are queued beforehand, every
// request is recorded, so tests can drive the commands without a person.
#pragma once

#include "platform/Dialoger.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

class ScriptedDialoger final : public Dialoger {
public:
    struct Besked {
        std::string Text;
        int Type;
    };

    // A queued answer for the next file dialog: a name confirms, nothing cancels.
    std::deque<std::optional<std::string>> FilSvar;
    std::deque<std::optional<std::string>> InputSvar;
    struct Input {
        std::string Caption, Prompt, Initial;
    };
    std::vector<Input> InputKald;  // the input lines as they were asked
    // Queued answers of the printer set-up, print and font dialogs: settings
    // confirm (and become the dialog's result), nothing cancels.
    std::deque<std::optional<TPrinterValg>> PrinterOpsaetSvar;
    std::deque<std::optional<TPrinterValg>> PrintSvar;
    std::deque<std::optional<TSkriftValg>> SkriftSvar;

    std::vector<TFilDialog> AabneKald;  // the open dialogs as they were shown
    std::vector<TFilDialog> GemKald;    // the save dialogs as they were shown
    std::vector<Besked> Beskeder;
    std::deque<int> JaNejSvar;           // answers of the yes / no / cancel questions
    std::vector<Besked> Spoergsmaal;     // the questions as they were asked
    std::vector<TPrinterValg> PrinterOpsaetKald;  // the settings each dialog was shown with
    std::vector<TPrinterValg> PrintKald;
    std::vector<TSkriftValg> SkriftKald;

    bool ExecuteOpen(TFilDialog& d) override {
        AabneKald.push_back(d);
        return Answer(d);
    }
    bool ExecuteSave(TFilDialog& d) override {
        GemKald.push_back(d);
        return Answer(d);
    }
    void Message(const std::string& text, int dialogType) override { Beskeder.push_back({text, dialogType}); }
    std::optional<std::string> InputLine(const std::string& caption, const std::string& prompt,
                                         const std::string& initial) override {
        InputKald.push_back({caption, prompt, initial});
        if (InputSvar.empty()) return std::nullopt;
        auto svar = InputSvar.front();
        InputSvar.pop_front();
        return svar;
    }

    int JaNejAnnuller(const std::string& text, int dialogType) override {
        Spoergsmaal.push_back({text, dialogType});
        if (JaNejSvar.empty()) return SvarAnnuller;
        const int svar = JaNejSvar.front();
        JaNejSvar.pop_front();
        return svar;
    }
    bool ExecutePrinterSetup(TPrinterValg& p) override {
        PrinterOpsaetKald.push_back(p);
        return Svar(PrinterOpsaetSvar, p);
    }
    bool ExecutePrint(TPrinterValg& p) override {
        PrintKald.push_back(p);
        return Svar(PrintSvar, p);
    }
    bool ExecuteFont(TSkriftValg& f) override {
        SkriftKald.push_back(f);
        return Svar(SkriftSvar, f);
    }

private:
    template <class T>
    static bool Svar(std::deque<std::optional<T>>& koe, T& ud) {
        if (koe.empty()) return false;
        auto svar = koe.front();
        koe.pop_front();
        if (!svar) return false;
        ud = *svar;
        return true;
    }
    bool Answer(TFilDialog& d) {
        if (FilSvar.empty()) return false;
        auto svar = FilSvar.front();
        FilSvar.pop_front();
        if (!svar) return false;
        d.FileName = *svar;
        return true;
    }
};
