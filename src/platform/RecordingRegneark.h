// A spreadsheet session for tests: every call is recorded in order, the
// templates that exist are listed beforehand, and any one operation can be
// made to fail.
#pragma once

#include "platform/Regneark.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

class RecordingRegneark final : public RegnearkSession {
public:
    struct Skrivning {
        std::string Ark, Fra, Til;
        TRegnearkBlok Blok;
    };

    std::set<std::string> Skabeloner;  // paths that exist
    std::string FejlVed;               // name of the operation that fails ("NyMappe", ...)
    std::string BeskedEfterSlip;

    std::vector<std::string> Kald;  // "Forbind", "NyMappe grafik123.xlsx", ...
    std::vector<Skrivning> Skrevet;

    bool SkabelonFindes(const std::string& sti) override {
        Kald.push_back("SkabelonFindes " + sti);
        return Skabeloner.count(sti) > 0;
    }
    bool Forbind() override { return Op("Forbind", ""); }
    bool GoerSynlig() override { return Op("GoerSynlig", ""); }
    bool NyMappe(const std::string& skabelon) override { return Op("NyMappe", skabelon); }
    bool VaelgArk(const std::string& ark) override { return Op("VaelgArk", ark); }
    bool SetTitel(const std::string& titel) override { return Op("SetTitel", titel); }
    bool SkrivBlok(const std::string& ark, const std::string& fra, const std::string& til,
                   const TRegnearkBlok& blok) override {
        if (!Op("SkrivBlok", ark + " " + fra + ":" + til)) return false;
        Skrevet.push_back({ark, fra, til, blok});
        return true;
    }
    bool Slip() override { return Op("Slip", ""); }
    std::string Besked() const override { return BeskedEfterSlip; }

    // The operations without the template tests.
    std::vector<std::string> Operationer() const {
        std::vector<std::string> ud;
        for (const std::string& k : Kald)
            if (k.rfind("SkabelonFindes", 0) != 0) ud.push_back(k);
        return ud;
    }

private:
    bool Op(const std::string& navn, const std::string& arg) {
        Kald.push_back(arg.empty() ? navn : navn + " " + arg);
        return FejlVed != navn;
    }
};
