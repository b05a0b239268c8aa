// Writes the binary seeds of the fuzz corpus (tests/data/exchange/corpus) with
// the program's own coder and image builder, and the raw case images of
// tests/data/window_text/corpus/kundevindue:
//   make_corpus <exchange corpus folder> [<window_text corpus folder>]
// The data-file seeds are plain text, written by hand.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "exchange/Compress.h"
#include "exchange/KundeFil.h"
#include "window/text/presets.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Binary mode keeps the bytes untranslated and trunc replaces an earlier seed. The folder must
// exist already, since ofstream creates none.
void Write(const std::string& path, const Bytes& b) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// Coded data can be longer than its input, so the buffer gets CompressSlack spare bytes and is
// then cut to the length CompressBuffer returns.
Bytes Code(const Bytes& in) {
    Bytes out(in.size() + CompressSlack);
    out.resize(CompressBuffer(in, out));
    return out;
}

// Raw images of the window's first-start case and of variants of it.
void WriteVindueSeeds(const std::string& v) {
    // By now main has put two events in Hendelser; they must not carry over into the first-start
    // image.
    std::memset(static_cast<void*>(&Hendelser), 0, sizeof Hendelser);
    ResetKunde(Selskab);
    SetStandardGrundlag(0.05f);
    Bytes image = BuildKundeImage(Kunde, Ydelser, Selskab, Hendelser);
    Write(v + "first-start.bin", image);
    Write(v + "cut-short.bin", Bytes(image.begin(), image.begin() + 20000));
    // Copying row 1 fills every field of row 2, so only Koncnr has to differ.
    Ydelser[2] = Ydelser[1];
    Ydelser[2].Koncnr = 415;
    Kunde.AntalYdelser = 2;
    Kunde.AntalGrundlag = 2;
    Hendelser.Antal = 1;
    Hendelser.Hendelse[1].Type = 16;
    Hendelser.Hendelse[1].Dato = {1, 12, 2030};
    Hendelser.Hendelse[1].Vaerdi[1] = 150;
    Write(v + "two-rows-event.bin", BuildKundeImage(Kunde, Ydelser, Selskab, Hendelser));
    // image was built before the two-row changes, so this seed is the first-start case but for
    // three bytes.
    Bytes counts = image;
    counts[ImageKunde + offsetof(TKunde, AntalYdelser)] = 0xFF;
    counts[ImageKunde + offsetof(TKunde, AntalGrundlag)] = 0xFF;
    counts[ImageHendelser] = 0xFF;
    Write(v + "counts-beyond-limits.bin", counts);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: make_corpus <exchange corpus folder> [<window_text corpus folder>]\n");
        return 2;
    }
    const std::string root = argv[1];

    // The default case with a nearly empty company record, so the seeds stay small.
    std::memset(static_cast<void*>(&Kunde), 0, sizeof Kunde);
    ResetKunde(Selskab);
    std::memset(static_cast<void*>(&Selskab), 0, sizeof Selskab);
    Selskab.TegnOmk = 11;
    Selskab.Grundlag[1].Satser[2000].DodAar[2] = 0.5f;
    Hendelser.Antal = 2;
    Hendelser.Hendelse[1].Type = 16;
    Hendelser.Hendelse[1].Dato = {1, 12, 2007};
    const Bytes image = BuildKundeImage(Kunde, Ydelser, Selskab, Hendelser);
    // Seeds altered in fil damage the coded stream itself; those altered in image are coded
    // afterwards, so their damage appears only once decoded.
    const Bytes fil = KodKundeImage(image);

    const std::string k = root + "/kundefil/";
    Write(k + "default.ku2", fil);
    Write(k + "truncated.ku2", Bytes(fil.begin(), fil.begin() + static_cast<long>(fil.size() / 2)));
    Bytes flag = fil;
    flag[0] = 0x41;  // any flag but 0x80 is coded; odd selects the framework mode
    Write(k + "framework-flag.ku2", flag);
    Bytes flips = fil;
    // Flips one bit at bytes 7, 104, 201 and so on; starting at 7 leaves the flag in byte 0
    // intact.
    for (std::size_t i = 7; i < flips.size(); i += 97) flips[i] ^= 0x10;
    Write(k + "bitflips.ku2", flips);
    Bytes v2 = image;
    const std::int32_t two = 2;
    // Overwrites the first four bytes, the version number, in the machine's own byte order; the
    // resize then fits the length to that version.
    std::memcpy(v2.data(), &two, 4);
    v2.resize(KundeImageStoerrelseV2);
    Write(k + "version2.ku2", Code(v2));
    // The first four bytes stay as built, so the version still promises more than the 5000 bytes
    // present.
    Write(k + "short-version3.ku2", Code(Bytes(image.begin(), image.begin() + 5000)));
    Bytes counts = image;
    counts[ImageKunde + offsetof(TKunde, AntalYdelser)] = 0xFF;
    counts[ImageKunde + offsetof(TKunde, AntalGrundlag)] = 0xFF;
    // As with the counts, only the first byte of the field changes.
    counts[ImageKunde + offsetof(TKunde, Navn)] = 0xFF;
    counts[ImageHendelser] = 0xFF;
    Write(k + "counts-beyond-limits.ku2", KodKundeImage(counts));
    Write(k + "empty.ku2", Bytes{});

    const std::string d = root + "/decompress/";
    Write(d + "case.bin", fil);
    Write(d + "abcabcabc.bin", Code(Bytes{'a', 'b', 'c', 'a', 'b', 'c', 'a', 'b', 'c'}));
    // This and the following streams bypass Code, so their bytes reach the file exactly as typed.
    Write(d + "stored.bin", Bytes{0x80, 'a', 'b', 'c'});
    Write(d + "run.bin", Bytes{0x40, 0x80, 0, 0, 0x0F, 0xEF, 7, 7});
    Write(d + "distance-before-start.bin", Bytes{0x40, 0x40, 0, 0x61, 0, 0x20});
    Write(d + "cut-run.bin", Bytes{0x40, 0x80, 0, 0, 0, 4});
    Bytes cut{0x40, 0, 0};
    cut.insert(cut.end(), 16, 'q');
    cut.push_back(0);
    Write(d + "cut-control-word.bin", cut);
    // Runs last because it overwrites the global case; the images above are already built and
    // written.
    if (argc == 3) WriteVindueSeeds(std::string(argv[2]) + "/kundevindue/");
    return 0;
}
