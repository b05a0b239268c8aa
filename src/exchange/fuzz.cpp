#include "exchange/Fuzz.h"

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
#include "platform/FuzzHjaelp.h"
#include "platform/ScriptedDialoger.h"

namespace {

struct Records {
    TKunde k;
    TYdelser y;
    TSelskab s;
    THendelser h;
    KundeRecords Ref() { return {k, y, s, h}; }
    void Ryd() { std::memset(static_cast<void*>(this), 0, sizeof(Records)); }
};

// Kept for the whole process: a fresh set per input costs more than the input's work.
Records& FasteRecords(int n) {
    static const std::unique_ptr<Records[]> r(new Records[2]);
    return r[static_cast<std::size_t>(n)];
}

bool SameBytes(const Records& a, const Records& b) {
    return std::memcmp(&a.k, &b.k, sizeof a.k) == 0 && std::memcmp(&a.y, &b.y, sizeof a.y) == 0 &&
           std::memcmp(&a.s, &b.s, sizeof a.s) == 0 && std::memcmp(&a.h, &b.h, sizeof a.h) == 0;
}

// The default case, made once; each input starts from a copy.
struct StandardSag {
    TKunde k;
    TYdelser y;
    TSelskab s;
    TPrognoseAar endring;
};

const StandardSag& Standard() {
    static const std::unique_ptr<StandardSag> sag = [] {
        auto p = std::make_unique<StandardSag>();
        std::memset(static_cast<void*>(p.get()), 0, sizeof(StandardSag));
        ResetKunde(p->k, p->y, p->endring, p->s);
        return p;
    }();
    return *sag;
}

void GlobalStandardSag() {
    const StandardSag& sag = Standard();
    Kunde = sag.k;
    Ydelser = sag.y;
    Selskab = sag.s;
    EndringAar = sag.endring;
    Hendelser.Antal = 0;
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
    // The coder never needs more than the plain form, which is one flag byte longer than the data.
    if (len == 0 || len > out.size() + 1) return false;
    coded.resize(len);
    std::vector<std::uint8_t> back(out.size());
    const auto m = DecompressBuffer(coded, back);
    return m && *m == out.size() && back == out;
}

bool FuzzKundeFil(std::span<const std::uint8_t> data) {
    Prognose.FejlAntal = 0;
    Records& a = FasteRecords(0);
    a.Ryd();
    const int mode = !data.empty() && (data[0] & 1) ? KundeFilMode1 : KundeFilMode0;
    const bool laest = LoadKundeBytes(data, mode, a.Ref());
    Prognose.FejlAntal = 0;
    if (a.k.SelskabKode == 50) return false;
    // A refused file leaves nothing to save. The coder has a target of its own,
    // so the saved image is read back as it is: a whole image's size reads raw.
    if (!laest) return true;
    Records& b = FasteRecords(1);
    b.Ryd();
    const bool ok = LoadKundeBytes(BuildKundeImage(a.k, a.y, a.s, a.h), KundeFilMode0, b.Ref()) &&
                    Prognose.FejlAntal == 0 && SameBytes(a, b);
    Prognose.FejlAntal = 0;
    return ok;
}

bool FuzzDataFil(std::span<const std::uint8_t> data) {
    Prognose.FejlAntal = 0;
    const TBatchData d = ParseBatchData(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
    if (d.Antal < 0 || d.Antal > TBatchTal::MaxAntal) return false;

    // The case file the data file names is the default case here.
    GlobalStandardSag();
    Kunde.MasseMode = 1;
    ApplyBatchKoder(d.Antal, d.Tal);
    if (Kunde.AntalYdelser < 0 || Kunde.AntalYdelser > 15 || Hendelser.Antal > 14) return false;
    RunBeregning(0);
    // The rounding of the results may end the run with messages of its own.
    const std::string tekst = BuildBatchResultat(d.Identifikation, d.Tal);
    const std::int32_t status = Prognose.FejlAntal;
    Prognose.FejlAntal = 0;

    // Line 1 is the identification, line 2 the status, then the results.
    const std::size_t linje2 = d.Identifikation.size() + 1;
    if (tekst.compare(0, linje2, d.Identifikation + "\n") != 0) return false;
    const std::size_t slut2 = tekst.find('\n', linje2);
    if (slut2 == std::string::npos || tekst.compare(linje2, slut2 - linje2, std::to_string(status)) != 0) return false;
    return status != 0 || !HarNanEllerInf(std::string_view(tekst).substr(slut2));
}

bool FuzzMasse(std::span<const std::uint8_t> data) {
    const std::string_view tekst(reinterpret_cast<const char*>(data.data()), data.size());
    std::memset(static_cast<void*>(&Prognose), 0, sizeof Prognose);
    GlobalStandardSag();
    TMasseUdfald udfald;
    const std::string ud = RunMasseberegning(tekst, udfald);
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
    static const FuzzMappe mappe("zantu-fuzz-interval-");
    static const std::string navn = [] {
        for (const char* fil : {"EV001.hen", "EV002.hen", "EV003.hen", "EV004.hen"})
            std::ofstream(mappe.Sti() / fil) << '\n';
        return mappe.Sti().string() + "/";
    }();
    return navn;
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
