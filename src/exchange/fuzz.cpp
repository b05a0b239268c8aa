#include "exchange/Fuzz.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string_view>
#include <vector>

#include "calculation/Beregning.h"
#include "exchange/Batch.h"
#include "exchange/Bestand.h"
#include "exchange/Compress.h"
#include "exchange/GridKopi.h"
#include "exchange/KundeFil.h"
#include "exchange/Masse.h"
#include "format/Format.h"
#include "platform/ScriptedDialoger.h"

namespace {

struct Records {
    TKunde k;
    TYdelser y;
    TSelskab s;
    THendelser h;
    KundeRecords Ref() { return {k, y, s, h}; }
};

std::unique_ptr<Records> NewRecords() {
    auto r = std::make_unique<Records>();
    std::memset(static_cast<void*>(r.get()), 0, sizeof(Records));
    return r;
}

bool SameBytes(const Records& a, const Records& b) {
    return std::memcmp(&a.k, &b.k, sizeof a.k) == 0 && std::memcmp(&a.y, &b.y, sizeof a.y) == 0 &&
           std::memcmp(&a.s, &b.s, sizeof a.s) == 0 && std::memcmp(&a.h, &b.h, sizeof a.h) == 0;
}

}  // namespace

bool FuzzDecompress(std::span<const std::uint8_t> data) {
    std::vector<std::uint8_t> out(KundeImageStoerrelse);
    const auto n = DecompressBuffer(data, out);
    if (!n) return true;
    if (*n > out.size()) return false;
    out.resize(*n);
    std::vector<std::uint8_t> coded(out.size() + CompressSlack);
    const std::size_t len = CompressBuffer(out, coded);
    if (len == 0 || len > out.size() + 1) return false;
    coded.resize(len);
    std::vector<std::uint8_t> back(out.size());
    const auto m = DecompressBuffer(coded, back);
    return m && *m == out.size() && back == out;
}

bool FuzzKundeFil(std::span<const std::uint8_t> data) {
    Prognose.FejlAntal = 0;
    auto a = NewRecords();
    const int mode = !data.empty() && (data[0] & 1) ? KundeFilMode1 : KundeFilMode0;
    LoadKundeBytes(data, mode, a->Ref());
    if (a->k.SelskabKode == 50) return false;

    auto b = NewRecords();
    const auto fil = KodKundeImage(BuildKundeImage(a->k, a->y, a->s, a->h));
    Prognose.FejlAntal = 0;
    LoadKundeBytes(fil, KundeFilMode0, b->Ref());
    const bool ok = Prognose.FejlAntal == 0 && SameBytes(*a, *b);
    Prognose.FejlAntal = 0;
    return ok;
}

bool FuzzDataFil(std::span<const std::uint8_t> data) {
    Prognose.FejlAntal = 0;
    const TBatchData d = ParseBatchData(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
    if (d.Antal < 0 || d.Antal > TBatchTal::MaxAntal) return false;

    auto r = NewRecords();
    ResetKunde(r->k, r->y, EndringAar, r->s);
    ApplyBatchKoder(d.Antal, d.Tal, r->k, r->y, r->h);
    if (r->k.AntalYdelser < 0 || r->k.AntalYdelser > 15 || r->h.Antal > 14) return false;

    auto p = std::make_unique<TPrognose>();
    std::memset(static_cast<void*>(p.get()), 0, sizeof(TPrognose));
    p->AntalAar = 65;
    BuildBatchResultat(d.Identifikation, d.Tal, *p, r->k, r->h);
    Prognose.FejlAntal = 0;
    return true;
}

bool FuzzMasse(std::span<const std::uint8_t> data) {
    const std::string_view tekst(reinterpret_cast<const char*>(data.data()), data.size());
    std::memset(static_cast<void*>(&Prognose), 0, sizeof Prognose);
    ResetKunde(Kunde, Ydelser, EndringAar, Selskab);
    // A calculation takes a while: two per input keep the fuzzer quick and
    // still calculate what the rows make of a case.
    int regnet = 0;
    auto beregn = [&regnet] {
        if (regnet++ < 2) {
            RunBeregning(0);
            return;
        }
        std::memset(static_cast<void*>(&Prognose), 0, sizeof Prognose);
    };
    TMasseUdfald udfald;
    const std::string ud = RunMasseberegning(tekst, udfald, {}, beregn);
    const auto raekker = std::count(tekst.begin(), tekst.end(), '\n');
    const bool ok = udfald.Beregninger == raekker && udfald.IkkeRegnet >= 0 &&
                    udfald.IkkeRegnet <= udfald.Beregninger &&
                    std::count(ud.begin(), ud.end(), '\n') == raekker + 1 && Kunde.AntalYdelser >= 0 &&
                    Kunde.AntalYdelser <= MasseGrupper;
    Prognose.FejlAntal = 0;
    return ok;
}

bool FuzzGridPaste(std::span<const std::uint8_t> data) {
    if (data.size() < 4) return true;
    const TGridOmraade o{data[0] & 15, data[1] & 15, data[2] & 15, data[3] & 15};
    const std::string_view tekst(reinterpret_cast<const char*>(data.data() + 4), data.size() - 4);
    bool ok = true;
    PasteGridTekst(tekst, o, [&](int kolonne, int raekke, const std::string& celle) {
        ok = ok && kolonne >= o.Venstre && kolonne <= o.Hoejre && raekke >= o.Top && raekke <= o.Bund &&
             celle.find_first_not_of("0123456789-.") == std::string::npos;
    });
    return ok;
}

namespace {

// A folder of numbered event files, made once per process.
const std::string& IntervalMappe() {
    static const std::string mappe = [] {
        namespace fs = std::filesystem;
        std::error_code ec;
        const fs::path p = fs::temp_directory_path(ec) / ("zantu-fuzz-interval-" + std::to_string(::getpid()));
        fs::create_directories(p, ec);
        for (const char* navn : {"EV001.hen", "EV002.hen", "EV003.hen", "EV004.hen"}) std::ofstream(p / navn) << '\n';
        return p.string() + "/";
    }();
    return mappe;
}

}  // namespace

bool FuzzInterval(std::span<const std::uint8_t> data) {
    const std::string_view tekst(reinterpret_cast<const char*>(data.data()), data.size());
    const std::size_t lf = tekst.find('\n');
    const std::string valgt = IntervalMappe() + std::string(tekst.substr(0, std::min(lf, tekst.size())));
    // A name leaving the folder would look anywhere on the disk.
    if (valgt.find("..") != std::string::npos) return true;
    ScriptedDialoger dialoger;
    if (lf != std::string_view::npos) dialoger.InputSvar.push_back(std::string(tekst.substr(lf + 1)));
    Dialoger& foer = AktiveDialoger();
    InstallDialoger(&dialoger);
    const std::string gemt = HendelseDataFil;
    HendelseDataFil = valgt;
    const int32_t visningsMode = VisningsMode;
    int trin = 0;
    bool ok = true;
    KorBestandClick([&] {
        ++trin;
        // Each step runs on the chosen file or on a numbered file of the folder.
        ok = ok && (HendelseDataFil == valgt || HendelseDataFil.rfind(IntervalMappe(), 0) == 0);
    });
    ok = ok && trin <= 256 && HendelseDataFil == valgt && VisningsMode == visningsMode;
    HendelseDataFil = gemt;
    InstallDialoger(&foer);
    Prognose.FejlAntal = 0;
    return ok;
}
