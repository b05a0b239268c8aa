#include "platform/xlsx/FuzzXlsx.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "platform/xlsx/XlsxRegneark.h"

namespace {

namespace fs = std::filesystem;

const fs::path& FuzzMappe() {
    static const fs::path mappe = [] {
        std::error_code ec;
        fs::path p = fs::temp_directory_path(ec) / ("zantu-fuzz-xlsx-" + std::to_string(::getpid()));
        fs::create_directories(p / "ud", ec);
        return p;
    }();
    return mappe;
}

TRegnearkBlok Blok(int raekker, int kolonner) {
    TRegnearkBlok b(raekker, kolonner);
    for (int r = 0; r < raekker; ++r)
        for (int k = 0; k < kolonner; ++k)
            b.Set(r, k, (r + k) % 3 == 0   ? TRegnearkCelle::AfTekst("Præmie <&> " + std::to_string(r))
                        : (r + k) % 3 == 1 ? TRegnearkCelle::AfTal(r * 1.5 - k)
                                           : TRegnearkCelle{});
    return b;
}

}  // namespace

bool FuzzXlsxSkabelon(std::span<const std::uint8_t> data) {
    const fs::path skabelon = FuzzMappe() / "skabelon.xlsx";
    const fs::path ud = FuzzMappe() / "ud";
    {
        std::ofstream f(skabelon, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    }
    XlsxRegneark x(ud.string(), {});
    bool ok = true;
    if (x.Forbind() && x.NyMappe(skabelon.string())) {
        x.VaelgArk("graf") || x.VaelgArk("forudset");
        x.SetTitel("Beregning <1> & \"2\"");
        x.SkrivBlok("forudset", "a1", "h12", Blok(12, 8));
        x.SkrivBlok("data", "b3", "e61", Blok(59, 4));
        if (x.Slip() && !x.GemtSti().empty()) {
            XlsxRegneark igen(ud.string(), {});
            ok = igen.Forbind() && igen.NyMappe(x.GemtSti());
        }
    }
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(ud, ec)) fs::remove(e.path(), ec);
    return ok;
}
