/*
 * Routes dialog requests through one process-wide pointer, which starts at a built-in set that
 * cancels.
 */
#include "platform/Dialoger.h"

namespace {

// JaNejAnnuller is not overridden, as the base class already answers SvarAnnuller.
class IngenDialoger final : public Dialoger {
public:
    bool ExecuteOpen(TFilDialog&) override { return false; }
    bool ExecuteSave(TFilDialog&) override { return false; }
    void Message(const std::string&, int) override {}
    std::optional<std::string> InputLine(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }
    bool ExecutePrinterSetup(TPrinterValg&) override { return false; }
    bool ExecutePrint(TPrinterValg&) override { return false; }
    bool ExecuteFont(TSkriftValg&) override { return false; }
};

IngenDialoger ingen;
// Never null, so AktiveDialoger dereferences it unchecked.
Dialoger* aktive = &ingen;

}  // namespace

Dialoger& AktiveDialoger() { return *aktive; }

// Only the pointer is kept: pass nullptr before destroying the installed object, or aktive
// dangles.
void InstallDialoger(Dialoger* dialoger) { aktive = dialoger ? dialoger : &ingen; }
