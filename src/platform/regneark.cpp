/*
 * Keeps the process-wide pointer to the spreadsheet session, the bounds-checked access to a
 * block's cells and the conversion between cell names and zero-based positions. Until a session is
 * installed, callers reach a built-in one that answers false to every step but release.
 */
#include "platform/Regneark.h"

namespace {

class IntetRegneark final : public RegnearkSession {
public:
    bool SkabelonFindes(const std::string&) override { return false; }
    bool Forbind() override { return false; }
    bool GoerSynlig() override { return false; }
    bool NyMappe(const std::string&) override { return false; }
    bool VaelgArk(const std::string&) override { return false; }
    bool SetTitel(const std::string&) override { return false; }
    bool SkrivBlok(const std::string&, const std::string&, const std::string&, const TRegnearkBlok&) override {
        return false;
    }
    // Nothing is held here, so release succeeds.
    bool Slip() override { return true; }
};

IntetRegneark intet;
RegnearkSession* aktivt = &intet;

}  // namespace

RegnearkSession& AktivtRegneark() { return *aktivt; }
// The session stays the caller's and must outlive its use here; null puts the built-in one back.
void InstallRegneark(RegnearkSession* session) { aktivt = session ? session : &intet; }

const TRegnearkCelle& TRegnearkBlok::Celle(int raekke, int kolonne) const {
    // Shared by every read outside the block, so the returned reference stays valid.
    static const TRegnearkCelle tom;
    if (raekke < 0 || raekke >= raekker_ || kolonne < 0 || kolonne >= kolonner_) return tom;
    return celler_[static_cast<std::size_t>(raekke * kolonner_ + kolonne)];
}

void TRegnearkBlok::Set(int raekke, int kolonne, TRegnearkCelle c) {
    if (raekke < 0 || raekke >= raekker_ || kolonne < 0 || kolonne >= kolonner_) return;
    celler_[static_cast<std::size_t>(raekke * kolonner_ + kolonne)] = std::move(c);
}

bool CelleNavn(const std::string& navn, int& raekke, int& kolonne) {
    std::size_t i = 0;
    long long k = 0;
    while (i < navn.size() && i < 3) {
        char c = navn[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c < 'A' || c > 'Z') break;
        // A counts as 1, not 0: "AB12" gives 1 * 26 + 2 = 28, hence column 27, and row 11.
        k = k * 26 + (c - 'A' + 1);
        ++i;
    }
    if (i == 0 || i == navn.size()) return false;
    long long r = 0;
    for (std::size_t j = i; j < navn.size(); ++j) {
        // An eighth digit is refused before it is added, so r stays small.
        if (navn[j] < '0' || navn[j] > '9' || j - i >= 7) return false;
        r = r * 10 + (navn[j] - '0');
    }
    if (r < 1 || k > 16384 || r > 1048576) return false;
    raekke = static_cast<int>(r - 1);
    kolonne = static_cast<int>(k - 1);
    return true;
}

std::string CelleNavnAf(int raekke, int kolonne) {
    std::string bogstaver;
    // No letter stands for zero, hence k - 1: column 27 starts at k = 28, gives 'B', then k = 1
    // gives 'A', so "AB".
    for (int k = kolonne + 1; k > 0; k = (k - 1) / 26)
        bogstaver.insert(bogstaver.begin(), static_cast<char>('A' + (k - 1) % 26));
    return bogstaver + std::to_string(raekke + 1);
}
