/*
 * Drives the spreadsheet session from fuzz bytes. The bytes become a template file, either
 * directly or as replaced parts of a given template; Udfyld then runs the export steps on it and
 * opens the saved workbook once more. The template and the output share one temporary folder, kept
 * in function statics and reused by later calls, so calls must not overlap.
 */
#include "platform/xlsx/FuzzXlsx.h"

#include <zip.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "platform/FuzzHjaelp.h"
#include "platform/xlsx/XlsxRegneark.h"

namespace {

namespace fs = std::filesystem;

const fs::path& Mappe() {
    static const FuzzMappe mappe("zantu-fuzz-xlsx-");
    // Both statics are set up on the first call only; mappe comes first because the path below is
    // taken from it.
    static const fs::path sti = [] {
        std::error_code ec;
        fs::create_directories(mappe.Sti() / "ud", ec);
        return mappe.Sti();
    }();
    return sti;
}

TRegnearkBlok Blok(int raekker, int kolonner) {
    TRegnearkBlok b(raekker, kolonner);
    // Text, number and empty cells alternate along the diagonals: (0,0) is text, (0,1) the number
    // -1, (0,2) empty, and (1,0) the number 1.5. The text holds characters that XML must escape
    // and one outside ASCII.
    for (int r = 0; r < raekker; ++r)
        for (int k = 0; k < kolonner; ++k)
            b.Set(r, k, (r + k) % 3 == 0   ? TRegnearkCelle::AfTekst("Præmie <&> " + std::to_string(r))
                        : (r + k) % 3 == 1 ? TRegnearkCelle::AfTal(r * 1.5 - k)
                                           : TRegnearkCelle{});
    return b;
}

// The exports' steps on the template at skabelon.
bool Udfyld(const fs::path& skabelon) {
    const fs::path ud = Mappe() / "ud";
    // With an empty opener, and GoerSynlig not called, Slip saves without starting a program.
    XlsxRegneark x(ud.string(), {});
    bool ok = true;
    if (x.Forbind() && x.NyMappe(skabelon.string())) {
        // The second sheet is tried only when the first is missing. The results of these steps are
        // ignored, since a template may lack the sheets.
        x.VaelgArk("graf") || x.VaelgArk("forudset");
        x.SetTitel("Beregning <1> & \"2\"");
        x.SkrivBlok("forudset", "a1", "h12", Blok(12, 8));
        x.SkrivBlok("data", "b3", "e61", Blok(59, 4));
        if (x.Slip() && !x.GemtSti().empty()) {
            XlsxRegneark igen(ud.string(), {});
            // Stays true when the template was refused above; only a saved workbook that does not
            // open turns it false.
            ok = igen.Forbind() && igen.NyMappe(x.GemtSti());
        }
    }
    std::error_code ec;
    // Empties the output folder, so that saved workbooks do not pile up over many runs.
    for (const auto& e : fs::directory_iterator(ud, ec)) fs::remove(e.path(), ec);
    return ok;
}

using TDele = std::map<std::string, std::string>;  // part name -> contents, in name order

// The parts of a zip file; empty when it cannot be read.
TDele LaesDele(const std::string& sti) {
    TDele dele;
    int fejl = 0;
    zip_t* z = zip_open(sti.c_str(), ZIP_RDONLY, &fejl);
    if (!z) return dele;
    const zip_int64_t antal = zip_get_num_entries(z, 0);
    for (zip_int64_t i = 0; i < antal; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st) != 0) continue;
        zip_file_t* f = zip_fopen_index(z, static_cast<zip_uint64_t>(i), 0);
        if (!f) continue;
        std::string indhold(static_cast<std::size_t>(st.size), '\0');
        const zip_int64_t n = zip_fread(f, indhold.data(), indhold.size());
        zip_fclose(f);
        // A part that unpacks to less than its stated size is cut to what was read.
        if (n >= 0) indhold.resize(static_cast<std::size_t>(n));
        dele[st.name] = std::move(indhold);
    }
    zip_close(z);
    return dele;
}

// Zips the parts to sti, stored without compression (the reader unpacks both).
bool SkrivDele(const fs::path& sti, const TDele& dele) {
    int fejl = 0;
    zip_t* z = zip_open(sti.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &fejl);
    if (!z) return false;
    for (const auto& [navn, indhold] : dele) {
        // The source borrows the bytes, which are read when the archive is closed, so dele must
        // stay unchanged until then.
        zip_source_t* kilde = zip_source_buffer(z, indhold.data(), indhold.size(), 0);
        if (!kilde) continue;
        const zip_int64_t i = zip_file_add(z, navn.c_str(), kilde, ZIP_FL_ENC_UTF_8);
        if (i < 0) {
            // A source that was not added still belongs to the caller; after a successful add the
            // archive frees it.
            zip_source_free(kilde);
            continue;
        }
        zip_set_file_compression(z, static_cast<zip_uint64_t>(i), ZIP_CM_STORE, 0);
    }
    return zip_close(z) == 0;
}

}  // namespace

bool FuzzXlsxSkabelon(std::span<const std::uint8_t> data) {
    const fs::path skabelon = Mappe() / "skabelon.xlsx";
    {
        std::ofstream f(skabelon, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    }
    return Udfyld(skabelon);
}

bool FuzzXlsxDele(std::span<const std::uint8_t> data, const std::string& skabelon) {
    static std::string laest;
    static TDele standard;
    // The template's parts are read again only when another path is given; each run then changes a
    // copy.
    if (laest != skabelon) {
        standard = LaesDele(skabelon);
        laest = skabelon;
    }
    if (standard.empty()) return false;
    TDele dele = standard;
    std::size_t start = 0;
    while (start < data.size()) {
        std::size_t slut = start;
        while (slut < data.size() && data[slut] != 0xFF) ++slut;
        if (slut > start) {
            // With 10 parts, a first byte of 23 picks index 3. A later piece that picks the same
            // part overwrites the earlier one, and a piece of one byte empties its part.
            auto del = std::next(dele.begin(), static_cast<long>(data[start] % dele.size()));
            del->second.assign(reinterpret_cast<const char*>(data.data()) + start + 1, slut - start - 1);
        }
        // Steps over the separator; at the end of the data start passes the size and the loop
        // ends.
        start = slut + 1;
    }
    const fs::path sti = Mappe() / "dele.xlsx";
    return SkrivDele(sti, dele) && Udfyld(sti);
}
