/*
 * Saves a case as one image of its records and loads it back from a raw or a compressed file.
 * Saving builds the image, codes it and replaces the file; loading reads the bytes in LoadKundeFil
 * and lets LoadKundeBytes unpack them and check version and length before it writes to the
 * records. The image is the records' memory as it stands, so their layout is the file format.
 * OpenDialog1 and SaveDialog1 keep the file names between the open and save commands.
 */
#include "exchange/KundeFil.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <optional>

#include "exchange/Compress.h"
#include "platform/Filer.h"
#include "platform/Kommandolinje.h"
#include "platform/KundeVindue.h"
#include "format/Format.h"

// The records lie back to back in the image. If a record changes size without its offsets, the
// build stops here instead of shifting the fields of saved files.
static_assert(ImageYdelser == ImageKunde + sizeof(TKunde));
static_assert(ImageSelskab == ImageYdelser + sizeof(TYdelser));
static_assert(ImageHendelser == ImageSelskab + sizeof(TSelskab));
static_assert(KundeImageStoerrelse == ImageHendelser + sizeof(THendelser));
// A version 2 image ends 20000 bytes before the end of TSelskab and so carries no event records.
static_assert(KundeImageStoerrelseV2 == ImageSelskab + sizeof(TSelskab) - 20000);

TFilDialog OpenDialog1;
TFilDialog SaveDialog1;

namespace {

const char* const KundeFilter = "Kunde (*.KU2)|*.KU2";
const char* const KundeExt = "KU2";

template <class T>
void Put(std::vector<std::uint8_t>& image, std::size_t at, const T& record) {
    // Copying bytes allows any offset, aligned or not. The caller must see to it that at +
    // sizeof(T) stays within the image.
    std::memcpy(image.data() + at, &record, sizeof(T));
}

template <class T>
void Take(T& record, const std::vector<std::uint8_t>& area, std::size_t at) {
    std::memcpy(&record, area.data() + at, sizeof(T));
}

bool EndsWithLX(const std::string& name) {
    if (name.size() < 2) return false;
    const char a = name[name.size() - 2], b = name[name.size() - 1];
    return (a == 'L' || a == 'l') && (b == 'X' || b == 'x');
}

// Shows a load message and keeps it as the cause.
bool Meddel(const std::string& tekst, std::string* aarsag) {
    ShowFejl(tekst, mtInformation);
    // The first cause is kept: a read error stored by LoadKundeFil is not replaced by the general
    // text shown after it. The result is false in every case, so callers can return it directly.
    if (aarsag && aarsag->empty()) *aarsag = tekst;
    return false;
}

bool Fremhentningsfejl(std::string* aarsag) { return Meddel("der skete fejl ved fremhentning", aarsag); }

}  // namespace

// The members refer to the global records, so a load through them changes the open case.
KundeRecords GlobaleKundeRecords() { return {Kunde, Ydelser, Selskab, Hendelser}; }

std::vector<std::uint8_t> BuildKundeImage(const TKunde& k, const TYdelser& y, const TSelskab& s,
                                          const THendelser& h) {
    std::vector<std::uint8_t> image(KundeImageStoerrelse, 0);
    Put(image, 0, KundeFilVersion);
    Put(image, ImageKunde, k);
    Put(image, ImageYdelser, y);
    Put(image, ImageHendelser, h);
    Put(image, ImageSelskab, s);
    return image;
}

std::vector<std::uint8_t> KodKundeImage(std::span<const std::uint8_t> image) {
    std::vector<std::uint8_t> out(image.size() + CompressSlack);
    std::size_t len = CompressBuffer(image, out);
    // LoadKundeBytes takes a file of exactly the image size as raw. A coded stream that happens to
    // get that length would be misread, so it is stored uncoded instead: one flag byte and the
    // image, which is one byte longer.
    if (len == KundeImageStoerrelse && out[0] == StreamFlagCoded) {
        out[0] = StreamFlagStored;
        std::memcpy(out.data() + 1, image.data(), image.size());
        len = image.size() + 1;
    }
    out.resize(len);
    return out;
}

bool GemKundeFil(const std::string& name, const KundeRecords& r, std::string& error) {
    const auto image = BuildKundeImage(r.Kunde, r.Ydelser, r.Selskab, r.Hendelser);
    const auto fil = KodKundeImage(image);
    return ReplaceFile(name, fil, error);
}

void SaveAs2Click() {
    // The form is read first, so that the file gets what the window shows.
    AktivtKundeVindue().ReadKundeForm();
    SaveDialog1.Title = "Gem kunde";
    SaveDialog1.Filter = KundeFilter;
    SaveDialog1.DefaultExt = KundeExt;
    if (!AktiveDialoger().ExecuteSave(SaveDialog1)) return;
    const std::string name = SaveDialog1.FileName;
    std::string error;
    if (!GemKundeFil(name, GlobaleKundeRecords(), error)) {
        AktiveDialoger().Message(error, DialogFejl);
        return;
    }
    // The next open dialog starts from the file just saved.
    OpenDialog1.FileName = name;
    AktivtKundeVindue().SetCaption("Regnemaskine(" + name + ")");
}

void Open2Click() { LoadKundeDialog(KundeFilMode0); }

void LoadKundeDialog(int mode) {
    OpenDialog1.Title = "Hent kunde";
    OpenDialog1.Filter = std::string(KundeFilter) + "|Overlevelsestavle (*.LX *.lx)|*.LX;*.lx";
    OpenDialog1.DefaultExt = KundeExt;
    if (!AktiveDialoger().ExecuteOpen(OpenDialog1)) return;
    const std::string name = OpenDialog1.FileName;
    // A survivor table is no case: the window keeps the case's name, so that a
    // save never proposes to write the case over the table.
    if (EndsWithLX(name)) {
        if (AktivtKundeVindue().LoadSatsFil(name, 0)) ShowFejl("Har hentet LX-værdier fra" + name, mtInformation);
        return;
    }
    AktivtKundeVindue().SetCaption("Regnemaskine(" + name + ")");
    SaveDialog1.FileName = name;
    LoadKundeFil(name, mode);
}

bool LoadKundeFil(const std::string& name, int mode) { return LoadKundeFil(name, mode, GlobaleKundeRecords()); }

bool LoadKundeFil(const std::string& name, int mode, const KundeRecords& r, std::string* aarsag) {
    if (aarsag) aarsag->clear();
    // A missing file gets its own message; failures in reading or unpacking share the general one.
    if (!FileExists(name)) return Meddel("Filen " + name + " er ikke fundet", aarsag);
    std::string error;
    const auto fil = ReadWholeFile(name, KundeFilMaxStoerrelse, error);
    if (!fil) {
        if (aarsag) *aarsag = error;
        return Fremhentningsfejl(aarsag);
    }
    return LoadKundeBytes(*fil, mode, r, aarsag);
}

bool LoadKundeBytes(std::span<const std::uint8_t> fil, int mode, const KundeRecords& r, std::string* aarsag) {
    if (fil.size() > KundeFilMaxStoerrelse) return Fremhentningsfejl(aarsag);
    // The image area is zeroed first: what a short image does not carry reads as zeros.
    std::vector<std::uint8_t> area(KundeImageStoerrelse, 0);
    std::size_t length = 0;
    // The size alone decides: a whole image's size is raw, and any other size goes through the
    // decoder.
    if (fil.size() == KundeImageStoerrelse) {
        std::memcpy(area.data(), fil.data(), fil.size());
        length = fil.size();
    } else {
        const auto decoded = DecompressBuffer(fil, area);
        if (!decoded) return Fremhentningsfejl(aarsag);
        length = *decoded;
    }

    // A start value that is no known version, so that data too short to hold a version number is
    // refused below.
    std::int32_t version = 9999;
    if (length >= 4) std::memcpy(&version, area.data(), 4);
    // Version 2 has one fixed length. Version 3 is accepted at the length it has, since its
    // expected length is set to that same length.
    const std::size_t expected = version == 2 ? KundeImageStoerrelseV2
                                 : version == 3 ? length
                                                : KundeImageStoerrelse;

    if ((version == 2 || version == 3) && length == expected) {
        // The case goes through a local copy because mode 1 takes over just some of its fields.
        // The other records are replaced whole in both modes.
        TKunde fraFil;
        Take(fraFil, area, ImageKunde);
        if (mode == KundeFilMode1) CopyRammeKunde(r.Kunde, fraFil);
        else r.Kunde = fraFil;
        // Company code 50 is turned into 60 in either mode, so no loaded case comes out with 50.
        if (r.Kunde.SelskabKode == 50) r.Kunde.SelskabKode = 60;
        Take(r.Ydelser, area, ImageYdelser);
        // For version 2 the event records keep what they held before the load.
        if (version == 3) Take(r.Hendelser, area, ImageHendelser);
        Take(r.Selskab, area, ImageSelskab);
        if (RunsWithWindow()) {
            try {
                AktivtKundeVindue().ShowKundeForm();
                AktivtKundeVindue().ShowSatserGrid();
            } catch (const std::exception&) {
                // The records have already been replaced when the window fails, so false here does
                // not mean that the old case is still there.
                return Fremhentningsfejl(aarsag);
            }
        }
        return true;
    }
    // Version 2 gets here on account of its length alone, so it is spared the version message.
    // Another version can give both messages.
    if (version != 2) Meddel("Forkert version", aarsag);
    if (length != expected) {
        Meddel("Størrelse på gemt version, og gældende versions størrelse\nstemmer ikke\ngemt   version er " +
                   std::to_string(length) + " byte stor" + "\n" + "hentet version er " +
                   std::to_string(expected) + " byte stor",
               aarsag);
    }
    return false;
}

// Fields not named here, such as Begynd and Lbr2, keep the values of the open case.
void CopyRammeKunde(TKunde& kunde, const TKunde& ramme) {
    kunde.Navn.setRaw(ramme.Navn.raw());
    kunde.Adresse.setRaw(ramme.Adresse.raw());
    kunde.Fodt1 = ramme.Fodt1;
    kunde.Fodt2 = ramme.Fodt2;
    kunde.Lbr1 = ramme.Lbr1;
    kunde.PrmFritag = ramme.PrmFritag;
    kunde.Udlob = ramme.Udlob;
    kunde.Premie = ramme.Premie;
    kunde.Indskud = ramme.Indskud;
    kunde.OverfortRes = ramme.OverfortRes;
    kunde.Pensordning = ramme.Pensordning;
    kunde.Lon = ramme.Lon;
    kunde.PrmRate = ramme.PrmRate;
    kunde.Forfald = ramme.Forfald;
    kunde.RegManed = ramme.RegManed;
    kunde.Regulering = ramme.Regulering;
    kunde.Ressikring = ramme.Ressikring;
    kunde.IkkePensordning = ramme.IkkePensordning;
    kunde.AntalYdelser = ramme.AntalYdelser;
    // From here on the values are fixed and not taken from the file's case.
    kunde.DTavle1 = 1;
    kunde.ITavle = 1;
    kunde.DTavle2 = 1;
    kunde.AMB = 0;
    kunde.FriholdtRes = 0;
}
