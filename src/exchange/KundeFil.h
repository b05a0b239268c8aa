// Case files: the versioned image of the four saved records, written as the
// compressed stream, and the loader with its two modes (whole case, framework
// agreement).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/Dialoger.h"
#include "records/DecU.h"

inline constexpr std::size_t KundeImageStoerrelse = 196591;   // version 3
inline constexpr std::size_t KundeImageStoerrelseV2 = 175904;
inline constexpr std::size_t KundeFilMaxStoerrelse = 330000;
inline constexpr std::int32_t KundeFilVersion = 3;

// Offsets of the records in a version-3 image.
inline constexpr std::size_t ImageKunde = 4;
inline constexpr std::size_t ImageYdelser = 1032;
inline constexpr std::size_t ImageSelskab = 3612;
inline constexpr std::size_t ImageHendelser = 195904;

inline constexpr int KundeFilMode0 = 0;  // the whole case
inline constexpr int KundeFilMode1 = 1;  // a framework agreement

// The main window's open and save dialogs; they remember the last name.
extern TFilDialog OpenDialog1;
extern TFilDialog SaveDialog1;

// The four records that a case file carries, for routines that work on
// records other than the globals.
struct KundeRecords {
    TKunde& Kunde;
    TYdelser& Ydelser;
    TSelskab& Selskab;
    THendelser& Hendelser;
};
KundeRecords GlobaleKundeRecords();

// The version-3 image of the records.
std::vector<std::uint8_t> BuildKundeImage(const TKunde& k, const TYdelser& y, const TSelskab& s,
                                          const THendelser& h);
// The bytes of a case file for an image: the coded stream, or the stored form
// where the coded one would be exactly as long as a raw image (a file of that
// size is read back raw).
std::vector<std::uint8_t> KodKundeImage(std::span<const std::uint8_t> image);
// Writes the records as a case file under name (replacing it safely).
bool GemKundeFil(const std::string& name, const KundeRecords& r, std::string& error);

// "&Gem Som..." and "&Hent...".
void SaveAs2Click();
void Open2Click();
void LoadKundeDialog(int mode);

// Loads a case file into the global records (mode 0 whole case, 1 framework
// agreement); problems are reported through ShowFejl with dialog type 2.
// True when the load ended without a message; otherwise aarsag, when given,
// holds why (the message, or the system's reason a read failed).
bool LoadKundeFil(const std::string& name, int mode);
bool LoadKundeFil(const std::string& name, int mode, const KundeRecords& r, std::string* aarsag = nullptr);
// Steps after reading: the file's bytes as read from disk.
bool LoadKundeBytes(std::span<const std::uint8_t> fil, int mode, const KundeRecords& r,
                    std::string* aarsag = nullptr);

// The framework-agreement copy of the case header.
void CopyRammeKunde(TKunde& kunde, const TKunde& ramme);
