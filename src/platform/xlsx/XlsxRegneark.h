// The spreadsheet session on Linux: fills a copy of an Office Open XML
// template (.xlsx) and, on release, saves it under a new name in the output
// folder and hands it to the desktop's program through the injected opener.
// Everything of the template the export does not write is copied as it is,
// but for its charts: their ranges inside a block written end at its last row
// with a value, and a chart sheet other than the one selected whose chart
// would have nothing to draw is left out.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Regneark.h"

// Limits on the user's template: it is read whole into memory.
struct TXlsxGraenser {
    std::size_t FilBytes = 64u << 20;
    std::size_t Indgange = 4096;
    std::size_t UdpakketBytes = 256u << 20;  // all entries together
};

class XlsxRegneark final : public RegnearkSession {
public:
    // Opens a saved workbook; false when nothing could. Empty: never opens.
    using Aabner = std::function<bool(const std::string& sti)>;

    XlsxRegneark(std::string udMappe, Aabner aabner, TXlsxGraenser graenser = {});
    ~XlsxRegneark() override;

    bool SkabelonFindes(const std::string& sti) override;
    bool Forbind() override;
    bool GoerSynlig() override;
    bool NyMappe(const std::string& skabelon) override;
    bool VaelgArk(const std::string& ark) override;
    bool SetTitel(const std::string& titel) override;
    bool SkrivBlok(const std::string& ark, const std::string& fra, const std::string& til,
                   const TRegnearkBlok& blok) override;
    bool Slip() override;
    std::string Besked() const override { return besked_; }

    // The workbook last saved (empty when none was).
    const std::string& GemtSti() const { return gemt_; }

    struct Mappe;

private:
    std::string udMappe_;
    Aabner aabner_;
    TXlsxGraenser graenser_;
    std::unique_ptr<Mappe> mappe_;
    bool synlig_ = false;
    std::string besked_;
    std::string gemt_;
};
