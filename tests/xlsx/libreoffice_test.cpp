// The written workbooks as the user meets them: opened by LibreOffice Calc
// (headless), the data read back and the chart sheet rendered to an image in
// which the series' lines are looked for.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "XlsxFixtur.h"

namespace {

namespace fs = std::filesystem;

// The shipped chart's series colours, in series order, and its gridlines'.
constexpr std::uint32_t kSerieFarver[] = {0x1F5FBF, 0xD9480F, 0x2E9E3E};
constexpr std::uint32_t kGitterFarve = 0xD9D9D9;
constexpr std::uint32_t kAkseFarve = 0x595959;

bool Findes(const char* program) {
    return std::system(("command -v " + std::string(program) + " >/dev/null 2>&1").c_str()) == 0;
}

std::string Citer(const fs::path& p) {
    std::string ud = "'";
    for (char c : p.string()) ud += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return ud + "'";
}

std::string Laes(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

// One page as pixels (pdftoppm's PPM, P6 with 8-bit samples).
struct TSide {
    int Bredde = 0, Hoejde = 0;
    std::vector<std::uint8_t> Rgb;
    std::uint32_t Pixel(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * Bredde + x) * 3;
        return (std::uint32_t{Rgb[i]} << 16) | (std::uint32_t{Rgb[i + 1]} << 8) | Rgb[i + 2];
    }
};

bool LaesPpm(const fs::path& p, TSide& s) {
    std::ifstream f(p, std::ios::binary);
    std::string magi;
    int maks = 0;
    f >> magi >> s.Bredde >> s.Hoejde >> maks;
    f.get();
    if (magi != "P6" || maks != 255 || s.Bredde <= 0 || s.Hoejde <= 0) return false;
    s.Rgb.resize(static_cast<std::size_t>(s.Bredde) * s.Hoejde * 3);
    f.read(reinterpret_cast<char*>(s.Rgb.data()), static_cast<std::streamsize>(s.Rgb.size()));
    return static_cast<std::size_t>(f.gcount()) == s.Rgb.size();
}

// Where one colour stands on a page, inside the rows fra..til.
struct TFund {
    long Antal = 0;
    int Venstre = INT_MAX, Hoejre = -1, Top = INT_MAX, Bund = -1;
};

TFund Find(const TSide& s, std::uint32_t farve, int fra = 0, int til = INT_MAX) {
    TFund f;
    for (int y = std::max(fra, 0); y <= std::min(til, s.Hoejde - 1); ++y)
        for (int x = 0; x < s.Bredde; ++x)
            if (s.Pixel(x, y) == farve) {
                ++f.Antal;
                f.Venstre = std::min(f.Venstre, x);
                f.Hoejre = std::max(f.Hoejre, x);
                f.Top = std::min(f.Top, y);
                f.Bund = std::max(f.Bund, y);
            }
    return f;
}

// LibreOffice with a profile of its own (tests run side by side) and a time
// limit, converting into a folder of its own.
class Calc {
public:
    explicit Calc(fs::path mappe) : mappe_(std::move(mappe)) { fs::create_directories(mappe_); }

    // The files written for the workbook with the filter.
    std::vector<fs::path> Konverter(const fs::path& bog, const std::string& filter) {
        const fs::path ud = mappe_ / ("ud" + std::to_string(++nr_));
        fs::create_directories(ud);
        // Calc writes numbers in its locale's marks, taken from the environment: the tests read '.'
        const std::string cmd = "LC_ALL=C.UTF-8 timeout -k 10 120 soffice -env:UserInstallation=" + Citer("file://" + (mappe_ / "profil").string()) +
                                " --headless --norestore --convert-to " + Citer(filter) + " --outdir " + Citer(ud) + " " +
                                Citer(bog) + " >" + Citer(mappe_ / "soffice.log") + " 2>&1";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << Laes(mappe_ / "soffice.log");
        return Filer(ud);
    }

    // Every sheet as a CSV file of its own, named after the sheet.
    std::vector<fs::path> Ark(const fs::path& bog) {
        return Konverter(bog, "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,false,-1");
    }

    // Every printed page as pixels, unsmoothed so the colours stay as drawn.
    std::vector<TSide> Sider(const fs::path& bog) {
        std::vector<TSide> sider;
        const std::vector<fs::path> pdf = Konverter(bog, "pdf");
        if (pdf.size() != 1) {
            ADD_FAILURE() << "no PDF";
            return sider;
        }
        const fs::path ud = mappe_ / ("sider" + std::to_string(++nr_));
        fs::create_directories(ud);
        const std::string cmd = "timeout -k 10 60 pdftoppm -r 72 -aa no -aaVector no " + Citer(pdf[0]) + " " +
                                Citer(ud / "side") + " 2>" + Citer(mappe_ / "pdftoppm.log");
        EXPECT_EQ(std::system(cmd.c_str()), 0) << Laes(mappe_ / "pdftoppm.log");
        for (const fs::path& p : Filer(ud)) {
            TSide s;
            EXPECT_TRUE(LaesPpm(p, s)) << p;
            sider.push_back(std::move(s));
        }
        return sider;
    }

private:
    static std::vector<fs::path> Filer(const fs::path& mappe) {
        std::vector<fs::path> f;
        for (const auto& e : fs::directory_iterator(mappe)) f.push_back(e.path());
        std::sort(f.begin(), f.end());
        return f;
    }
    fs::path mappe_;
    int nr_ = 0;
};

std::vector<std::string> Linjer(const std::string& tekst) {
    std::vector<std::string> ud;
    std::istringstream s(tekst);
    for (std::string l; std::getline(s, l);) ud.push_back(l);
    return ud;
}

class LibreOffice : public xlsxtest::Xlsx {
protected:
    std::unique_ptr<Calc> calc;

    void SetUp() override {
        if (!Findes("soffice")) GTEST_SKIP() << "LibreOffice (soffice) is not installed";
        ASSERT_TRUE(Findes("pdftoppm")) << "poppler-utils (pdftoppm) is not installed";
        Xlsx::SetUp();
        calc = std::make_unique<Calc>(mappe / "calc");
    }
    // The workbook the last export saved.
    fs::path Bog() const {
        EXPECT_EQ(aabnet.size(), 1u);
        return aabnet.empty() ? fs::path() : fs::path(aabnet.back());
    }
    // Calc names each sheet's CSV file after the workbook and the sheet.
    static std::string ArkNavn(const fs::path& csv, const fs::path& bog) {
        return csv.stem().string().substr(bog.stem().string().size() + 1);
    }
    static std::vector<std::string> ArkNavne(const std::vector<fs::path>& filer, const fs::path& bog) {
        std::vector<std::string> navne;
        for (const fs::path& f : filer) navne.push_back(ArkNavn(f, bog));
        return navne;
    }
    static std::string ArkTekst(const std::vector<fs::path>& filer, const fs::path& bog, const std::string& ark) {
        for (const fs::path& f : filer)
            if (ArkNavn(f, bog) == ark) return Laes(f);
        ADD_FAILURE() << "no sheet " << ark;
        return {};
    }
};

// A projection of n years whose balance lines lie apart: Reserve rises from
// 1000, Konto from 9000 more slowly, Dødsrisiko 20000 above Reserve.
std::unique_ptr<TPrognose> Forlob(int aar) {
    auto p = std::make_unique<TPrognose>();
    p->AntalAar = aar;
    for (int i = 1; i <= std::min(aar, 65); ++i) {
        TPrognoseAar& a = p->Aar[i];
        a.AlderAar = 40 + i;
        a.AlderMaaneder = 0;
        a.Ydelse[1].Res = 1000.0f * i;
        a.Ydelse[1].Konto = 9000.0f + 400.0f * i;
        a.Ydelse[1].RisikoSumDod = 20000.0f;
    }
    return p;
}

// A 25-year policy and one longer than the graph holds: the data sheet reads
// back as written, and the chart shows three lines of the series' colours that
// span the plot area's width, i.e. the chart ends at the last row written.
TEST_F(LibreOffice, GraphShowsItsThreeLinesOverTheRowsWritten) {
    struct Tilfaelde {
        int aar;       // years projected
        int raekker;   // years in the graph
    };
    for (const Tilfaelde t : {Tilfaelde{25, 25}, Tilfaelde{70, 60}}) {
        SCOPED_TRACE(t.aar);
        beskeder.clear();
        aabnet.clear();
        Kunde.Begynd = TDato{1, 12, 2007};
        const auto p = Forlob(t.aar);
        SendGrafik(BygGrafikBlok(GrafikSaldo, false, *p, Kunde), GrafikTitel(GrafikSaldo, false), "");
        ASSERT_TRUE(beskeder.empty()) << beskeder[0];
        const fs::path bog = Bog();
        ASSERT_TRUE(fs::exists(bog));

        const std::vector<std::string> data = Linjer(ArkTekst(calc->Ark(bog), bog, "data"));
        ASSERT_EQ(data.size(), static_cast<std::size_t>(t.raekker + 1));
        EXPECT_EQ(data[0], "Alder,Reserve,Konto,Dødsrisiko,0.0833333333333333");
        EXPECT_EQ(data[1], "41-0,1000,9400,21000,");
        EXPECT_EQ(data.back(), std::to_string(40 + t.raekker) + "-0," + std::to_string(1000 * t.raekker) + "," +
                                   std::to_string(9000 + 400 * t.raekker) + "," +
                                   std::to_string(20000 + 1000 * t.raekker) + ",");

        int sider = 0;
        for (const TSide& s : calc->Sider(bog)) {
            const TFund gitter = Find(s, kGitterFarve);
            if (gitter.Antal == 0) continue;  // not the chart's page
            ++sider;
            const int plot = gitter.Hoejre - gitter.Venstre;
            ASSERT_GT(plot, s.Bredde / 2);
            // the plot area ends at the category axis, the legend's samples stand below it
            int akse = -1;
            for (int y = gitter.Bund; y < s.Hoejde; ++y)
                if (Find(s, kAkseFarve, y, y).Antal > plot / 2) akse = y;
            ASSERT_GE(akse, gitter.Bund);
            for (std::uint32_t farve : kSerieFarver) {
                SCOPED_TRACE(farve);
                const TFund linje = Find(s, farve, gitter.Top - 2, akse + 2);
                EXPECT_GT(linje.Antal, plot / 2);
                EXPECT_GT(linje.Hoejre - linje.Venstre, plot * 9 / 10);
                EXPECT_LT(linje.Top, linje.Bund);  // rising, not flat
            }
        }
        EXPECT_EQ(sider, 1);
    }
}

// A text export reads back cell for cell, and its workbook carries no empty
// chart: Calc finds only the sheets "forudset" and "data".
TEST_F(LibreOffice, TextExportReadsBackWithoutAnEmptyChart) {
    Kunde.StartExcel = 1;
    ExportExcel("Navn;Jens Jensen;\n\n1.234.567;45-6;->01.01.24;\n", "Forudsætninger for prognose");
    ASSERT_TRUE(beskeder.empty()) << beskeder[0];
    const fs::path bog = Bog();
    ASSERT_TRUE(fs::exists(bog));
    const std::vector<fs::path> ark = calc->Ark(bog);
    EXPECT_EQ(ArkNavne(ark, bog), (std::vector<std::string>{"data", "forudset"}));
    EXPECT_EQ(Linjer(ArkTekst(ark, bog, "forudset")),
              (std::vector<std::string>{"Navn,Jens Jensen,", ",,", "1234567,45-6,->01.01.24"}));
    for (const TSide& s : calc->Sider(bog))
        for (std::uint32_t farve : kSerieFarver) EXPECT_EQ(Find(s, farve).Antal, 0);
}

}  // namespace
