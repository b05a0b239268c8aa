/*
 * Keeps the one pointer through which the dialogs are reached. It is never null, so callers need
 * no check, but an installed object must stay alive until another one replaces it.
 */
#include "platform/Dialoger.h"

namespace {

class IngenDialoger final : public Dialoger {
public:
    bool ExecuteOpen(TFilDialog&) override { return false; }
    bool ExecuteSave(TFilDialog&) override { return false; }
    void Message(const std::string&, int) override {}
    std::optional<std::string> InputLine(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }
};

IngenDialoger ingen;
Dialoger* aktive = &ingen;

}  // namespace

Dialoger& AktiveDialoger() { return *aktive; }

void InstallDialoger(Dialoger* dialoger) { aktive = dialoger ? dialoger : &ingen; }
