// The .xlsx session's test fixture: a session on the shipped template that
// records what it opened and the messages shown, and helpers that unzip and
// zip workbooks.
#pragma once

#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "exchange/Eksport.h"
#include "exchange/Grafik.h"
#include "format/Format.h"
#include "platform/xlsx/XlsxRegneark.h"
#include "records/DecU.h"

namespace xlsxtest {

namespace fs = std::filesystem;
using Dele = std::map<std::string, std::string>;

// Reads a workbook into a map from part name to unpacked content. A file that cannot be opened
// gives an empty map, not a test failure.
inline Dele Udpak(const std::string& sti) {
    Dele d;
    int fejl = 0;
    zip_t* z = zip_open(sti.c_str(), ZIP_RDONLY, &fejl);
    if (!z) return d;
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st);
        // The size from zip_stat is the unpacked one, so the buffer can be filled by a single
        // read.
        std::string data(static_cast<std::size_t>(st.size), '\0');
        zip_file_t* f = zip_fopen_index(z, static_cast<zip_uint64_t>(i), 0);
        zip_fread(f, data.data(), data.size());
        zip_fclose(f);
        d[st.name] = data;
    }
    zip_close(z);
    return d;
}

inline void Pak(const std::string& sti, const Dele& d) {
    // ZIP_CREATE opens an existing archive and adds to it, so an old file has to go first.
    fs::remove(sti);
    int fejl = 0;
    zip_t* z = zip_open(sti.c_str(), ZIP_CREATE, &fejl);
    // A failed ASSERT leaves only this helper; the calling test runs on.
    ASSERT_NE(z, nullptr);
    for (const auto& [navn, data] : d) {
        // The last argument 0 leaves the buffer with the caller. libzip reads it when the archive
        // is closed, so the map must live until zip_close below.
        zip_source_t* s = zip_source_buffer(z, data.data(), data.size(), 0);
        zip_file_add(z, navn.c_str(), s, 0);
    }
    ASSERT_EQ(zip_close(z), 0);
}

// Replaces the first occurrence only. If the text is not found, the test is marked as failed and
// the string is returned unchanged.
inline std::string Erstat(std::string s, const std::string& fra, const std::string& til) {
    const auto i = s.find(fra);
    EXPECT_NE(i, std::string::npos) << fra;
    if (i != std::string::npos) s.replace(i, fra.size(), til);
    return s;
}

inline bool Har(const std::string& s, const std::string& del) { return s.find(del) != std::string::npos; }

class Xlsx : public ::testing::Test {
protected:
    fs::path mappe = fs::current_path() / "xlsx";
    fs::path ud = mappe / "ud";
    std::vector<std::string> aabnet;
    std::vector<std::string> beskeder;
    std::unique_ptr<XlsxRegneark> regneark;
    Dele standard;

    void SetUp() override {
        // Starts from an empty directory, so that workbooks from an earlier test are not counted.
        fs::remove_all(mappe);
        fs::create_directories(mappe);
        // The callback stands in for opening the workbook: it notes the path and reports success.
        regneark = std::make_unique<XlsxRegneark>(ud.string(), [this](const std::string& s) {
            aabnet.push_back(s);
            return true;
        });
        InstallRegneark(regneark.get());
        SetStandardSkabelon(ZANTU_STANDARD_SKABELON);
        standard = Udpak(ZANTU_STANDARD_SKABELON);
        ResetKunde(Selskab);
        VisningsMode = 1;
        SetDialogSink([this](const std::string& t, int) { beskeder.push_back(t); });
    }
    void TearDown() override {
        // The session, template, sink and mode are global. The first and third point into this
        // fixture, so they must be taken down before its members are destroyed.
        InstallRegneark(nullptr);
        SetStandardSkabelon("");
        SetDialogSink(nullptr);
        VisningsMode = 0;
    }
    // A small sparse block with texts, a fraction, a whole number and a negative one; the cells
    // not set here stay as the constructor leaves them.
    TRegnearkBlok Blok() {
        TRegnearkBlok b(GrafikRaekker, GrafikKolonner);
        b.Set(0, 0, TRegnearkCelle::AfTekst("Alder"));
        b.Set(0, 1, TRegnearkCelle::AfTekst("Gennemsnit"));
        b.Set(0, 4, TRegnearkCelle::AfTal(0.25));
        b.Set(1, 0, TRegnearkCelle::AfTekst("41-1"));
        b.Set(1, 1, TRegnearkCelle::AfTal(1234));
        b.Set(2, 2, TRegnearkCelle::AfTal(-7));
        return b;
    }
    // The graph of Blok() from a user's template with this chart: the chart as written.
    std::string GrafMedChart(const std::string& chart) {
        Dele t = standard;
        t["xl/charts/chart1.xml"] = chart;
        const std::string program = (mappe / "program").string();
        fs::create_directories(program);
        Pak(program + "/" + SkabelonNavn, t);
        SendGrafik(Blok(), "x", program);
        // The message is evaluated only on failure, when there is an element 0 to read.
        EXPECT_TRUE(beskeder.empty()) << beskeder[0];
        if (aabnet.size() != 1) {
            // ASSERT macros return void and cannot be used in a function that returns a string.
            ADD_FAILURE() << aabnet.size() << " workbooks";
            return {};
        }
        // If the part is missing, the map's operator[] yields an empty string.
        return Udpak(aabnet[0])["xl/charts/chart1.xml"];
    }
    std::vector<fs::path> Gemte() {
        std::vector<fs::path> f;
        // The output directory is not made by SetUp, and iterating over a missing one would throw.
        if (fs::exists(ud))
            for (const auto& e : fs::directory_iterator(ud)) f.push_back(e.path());
        return f;
    }
};

}  // namespace xlsxtest
