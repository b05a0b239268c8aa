/*
 * Runs arbitrary bytes through the decoder, the case-file loader and the batch data parser and
 * returns false when a property that must hold is broken. Rejected input counts as a pass in
 * FuzzDecompress, and accepted input must survive a round trip. The two other checks share the
 * global Prognose.FejlAntal and leave it at 0.
 */
#include "exchange/Fuzz.h"

#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "exchange/Batch.h"
#include "exchange/Compress.h"
#include "exchange/KundeFil.h"

namespace {

struct Records {
    TKunde k;
    TYdelser y;
    TSelskab s;
    THendelser h;
    KundeRecords Ref() { return {k, y, s, h}; }
};

// Zeroed, so that records a failed load leaves untouched still have defined bytes to save and
// compare.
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
    // The coder never needs more than the plain form, which is one flag byte longer than the data.
    if (len == 0 || len > out.size() + 1) return false;
    coded.resize(len);
    std::vector<std::uint8_t> back(out.size());
    const auto m = DecompressBuffer(coded, back);
    return m && *m == out.size() && back == out;
}

bool FuzzKundeFil(std::span<const std::uint8_t> data) {
    Prognose.FejlAntal = 0;
    auto a = NewRecords();
    // The lowest bit of the first byte picks the mode, so both ways of loading get exercised.
    const int mode = !data.empty() && (data[0] & 1) ? KundeFilMode1 : KundeFilMode0;
    LoadKundeBytes(data, mode, a->Ref());
    // LoadKundeBytes turns code 50 into 60, so 50 must not come out of it.
    if (a->k.SelskabKode == 50) return false;

    auto b = NewRecords();
    const auto fil = KodKundeImage(BuildKundeImage(a->k, a->y, a->s, a->h));
    // Cleared again so that only errors from the reload count. The reload uses mode 0, because
    // mode 1 takes over just some of the fields of TKunde.
    Prognose.FejlAntal = 0;
    LoadKundeBytes(fil, KundeFilMode0, b->Ref());
    const bool ok = Prognose.FejlAntal == 0 && SameBytes(*a, *b);
    Prognose.FejlAntal = 0;
    return ok;
}

bool FuzzDataFil(std::span<const std::uint8_t> data) {
    Prognose.FejlAntal = 0;
    const TBatchData d = ParseBatchData(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
    // Checked before ApplyBatchKoder, which is handed this count together with the array.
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
