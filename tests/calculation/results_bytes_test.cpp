// Every byte a calculation leaves, over a table of cases calculated one after
// another on the global records as the window and the mass calculation do:
// longer and wider cases before shorter ones, each twice. A dropped clear, a
// stale cache entry or a changed arithmetic chain changes a hash.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "calculation/Beregning.h"
#include "calculation/femten_raekker.h"
#include "calculation/fop.h"
#include "format/Format.h"
#include "records/DecU.h"

namespace {

// Each step XORs in a byte and then multiplies by an odd constant, both reversible modulo 2^64, so
// two equally long buffers that differ in one byte get different hashes. With n = 0 the start
// value comes back.
std::uint64_t Fnv1a(const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (std::size_t i = 0; i < n; ++i) {
        h ^= p[i];
        h *= 0x100000001b3ull;
    }
    return h;
}

// The records a calculation leaves, in this order.
constexpr int AntalPoster = 6;
// Names for the failure message only. The order must match the list in Hash() and the columns of
// Pins, or a deviation is reported under the wrong record.
constexpr const char* PostNavn[AntalPoster] = {"Prognose", "FopAar", "Kunde", "Ydelser", "Selskab", "Hendelser"};
using Hashes = std::array<std::uint64_t, AntalPoster>;

// Hashes raw memory, so padding, entries past a count and leftovers from earlier cases all count.
// A new field or a changed layout in one of these records therefore moves its pin even when the
// calculated values stay the same.
Hashes Hash() {
    return {Fnv1a(&Prognose, sizeof Prognose), Fnv1a(&FopAar, sizeof FopAar), Fnv1a(&Kunde, sizeof Kunde),
            Fnv1a(&Ydelser, sizeof Ydelser), Fnv1a(&Selskab, sizeof Selskab), Fnv1a(&Hendelser, sizeof Hendelser)};
}

// Entries are numbered from 1: the count is raised first, so on a cleared Hendelser the first call
// fills entry 1 and leaves entry 0 alone. The entry is blanked before its type and date are set.
void Hendelse(int type, TPakketDato dato) {
    const int n = ++Hendelser.Antal;
    THendelse& e = Hendelser.Hendelse[n];
    e = THendelse{};
    e.Type = static_cast<std::uint8_t>(type);
    e.Dato = dato;
}

// Writes 51 rows, whose last column runs from 0.400 for 1940 to 0.450 for 1990. Binary mode keeps
// the written line ends on every platform, and the stream closes on return, so the file is
// complete before the first calculation.
void Kohorte() {
    std::ofstream f("AgeMyQz.txt", std::ios::binary | std::ios::trunc);
    f << "year A B C ...\r\n";
    for (int aar = 1940; aar <= 1990; ++aar)
        f << aar << " 0.0004 4.4 0.039 0.0005 4.5 0.0395 0.0006 4.6 0." << (400 + aar - 1940) << "\r\n";
}

// Judged from the error count and the first message: no errors is Regnet, the engine's own failure
// text is Motorfejl, and other messages are Beskeder.
enum Udfald { Regnet, Beskeder, Motorfejl };

struct Tilfaelde {
    const char* navn;
    Udfald udfald;
    std::function<void()> saet;  // on the default case
};

// Longer and wider first: 65 monthly records, then 15 rows on 3 bases.
const std::vector<Tilfaelde>& Tabel() {
    // Row i belongs to Pins[i], and the order is part of the expected result because Prognose is
    // not cleared between cases. The two cases with an empty setup show it: five of their pins
    // agree, but their Prognose pins differ. Moving or inserting a case can thus change the pins
    // of those after it.
    static const std::vector<Tilfaelde> t = {
        {"månedlige poster", Regnet,
         [] {
             Kunde.GenberegnAar = 2007;
             Kunde.Begynd = {1, 3, 2007};
         }},
        {"femten rækker på tre grundlag", Regnet, [] { FemtenRaekker(Kunde, Ydelser); }},
        {"ægtefælle og børn", Regnet,
         [] {
             // Bases are numbered from 1 to 8 here.
             for (int g = 1; g <= 8; ++g) Selskab.Grundlag[g].Kol = 3;
             SetYdelse(Ydelser[3], 50000.0f, 810, 65);
             SetYdelse(Ydelser[5], 20000.0f, 840, 21);
             Kunde.AntalYdelser = 5;
             Hendelse(10, {1, 6, 2010});
             // This is the entry the call above just filled, as Hendelser is cleared before each
             // setup. It has to come after the call, which blanks the entry.
             Hendelser.Hendelse[1].EgtefelleFodt = {1, 1, 1970};
         }},
        {"regulering 4", Regnet,
         [] {
             Kunde.Regulering = 4;
             Ydelser[4].Sum = 800000.0f;  // the savings row's target
             // A premium of -1 is left to be found by the calculation; 0 would mean that none is
             // paid.
             Kunde.Premie = -1.0f;
         }},
        {"to grundlag og førtidspension", Regnet,
         [] {
             Kunde.Begynd = {1, 6, 2001};
             Kunde.FopDato = {1, 7, 2018};
         }},
        {"standard", Regnet, [] {}},
        // the default case's law but for one parameter, so a reuse of its columns shows
        {"dødelighed forhøjet", Regnet, [] { Kunde.DodStign = 10; }},
        {"invaliditet forhøjet", Regnet, [] { Kunde.InvStign = 25; }},
        {"grundlagets egne parametre", Regnet, [] { Kunde.AltGrundlag = 1; }},
        {"kvinde i pensionsordning", Regnet,
         [] {
             Kunde.Lbr1 = 2;
             Kunde.Fodt1 = {3, 4, 1971};
             Kunde.Pensordning = 1;
         }},
        {"nulkuponkurve", Regnet,
         [] {
             Kunde.NulKupon = 1;
             // Satser is indexed by calendar year. The rate climbs evenly from 0.03 in 1991 to
             // 0.0498 in 2090, so a value read from the wrong year gives another result.
             for (int y = 1991; y <= 2090; ++y)
                 Selskab.Grundlag[1].Satser[y].NulKuponRente = 0.03f + 0.0002f * static_cast<float>(y - 1991);
         }},
        {"kohortedødelighed", Regnet,
         [] {
             // The Kunde pin of this case equals that of the standard case; only Prognose and
             // Selskab differ.
             for (int g = 1; g <= 8; ++g) Selskab.BeregnMetode[g] = 3;
         }},
        {"uden medforsikret", Regnet,
         [] {
             Kunde.Lbr2 = 0;
             Kunde.Fodt2 = {0, 0, 0};
         }},
        {"uden præmiefritagelse og invaliderente", Regnet,
         [] {
             Kunde.PrmFritag = 0;
             // Takes out row 2 by moving the later rows down. The order matters: copying row 4
             // first would leave it in both places and lose row 3. Row 4 itself is not blanked and
             // is still hashed, though the count drops to 3.
             Ydelser[2] = Ydelser[3];
             Ydelser[3] = Ydelser[4];
             Kunde.AntalYdelser = 3;
         }},
        {"beskeder", Beskeder, [] { Kunde.Fodt1 = {1, 1, 1900}; }},
        {"overløb", Motorfejl, [] { Kunde.Premie = 3.0e38f; }},
        {"ikke et tal", Motorfejl, [] { Kunde.Lon = std::numeric_limits<float>::quiet_NaN(); }},
        {"ikke et tal i satserne", Motorfejl,
         [] {
             // Only basis 1 is hit, and only from 2010; the earlier years keep their numbers.
             for (int y = 2010; y <= 2090; ++y)
                 Selskab.Grundlag[1].Satser[y].PristalInflation = std::numeric_limits<float>::quiet_NaN();
         }},
        {"dødelighed der løber over", Motorfejl,
         [] {
             // The same flag set alone calculates normally in an earlier case, so it is the value
             // 4000 that brings on the engine failure here.
             Kunde.AltGrundlag = 1;
             for (int g = 1; g <= 8; ++g) Selskab.Grundlag[g].Makeham[1][1][1] = 4000.0f;
         }},
        {"invaliditet der løber over uden præmiefritagelse", Motorfejl,
         [] {
             Kunde.AltGrundlag = 1;
             Kunde.PrmFritag = 0;
             Ydelser[2] = Ydelser[3];
             Ydelser[3] = Ydelser[4];
             Kunde.AntalYdelser = 3;
             for (int g = 1; g <= 8; ++g) Selskab.Grundlag[g].Makeham[1][0][1] = 4000.0f;
         }},
        {"overlevelsestavle med et nul", Regnet,
         [] {
             Kunde.SelskabKode = 45;
             auto& sats = Selskab.Grundlag[1].Satser;
             // Falls from 0.984 at a = 2 to 0.368 at a = 79 and is 0 from 80. This part lies in
             // years 1992 to 2089 and the next in 2000 to 2025; the years overlap, but the slots,
             // 1 and 2, keep them apart. The case must calculate without messages despite the
             // zeros.
             for (int a = 2; a <= 99; ++a) sats[1990 + a].Knaekgraense(1) = a < 80 ? 1.0f - 0.008f * a : 0.0f;
             for (int a = 100; a <= 125; ++a) sats[1900 + a].Knaekgraense(2) = 0.0f;
         }},
        {"standard igen", Regnet, [] {}},
    };
    return t;
}

// Pinned per case: the first calculation and the second on what the first left
// give the same bytes.
// clang-format off
const Hashes Pins[] = {
    {{0xde90977e34a617d2ull, 0x65bc0fd38ac40c05ull, 0xf5704e79ce44d6b6ull, 0xc89bbd436d06e72dull, 0x2a46069e5580016dull, 0x6bae6c4fc0224f07ull}},  // månedlige poster
    {{0x4d70f85e66ceff40ull, 0x65bc0fd38ac40c05ull, 0x1894a6b0caeeab19ull, 0xef6d28fa31849ac2ull, 0x367201aed12d821full, 0x6bae6c4fc0224f07ull}},  // femten rækker på tre grundlag
    {{0xb4f53eeb2dc2a71eull, 0x65bc0fd38ac40c05ull, 0xaf68d888891a6057ull, 0x596b8c842584fce2ull, 0x44aafc210c7ebde5ull, 0xc1a05bff69583bf5ull}},  // ægtefælle og børn
    {{0xb3a1941193ca7ec9ull, 0x65bc0fd38ac40c05ull, 0x207712dcd4b026a9ull, 0x43b4345fca8cb687ull, 0x2a46069e5580016dull, 0x6bae6c4fc0224f07ull}},  // regulering 4
    {{0xa0064cccbd3bba60ull, 0x676d5181a12685bcull, 0x51563fba1694f875ull, 0xc89bbd436d06e72dull, 0x949c1cfe23ad37c0ull, 0x6bae6c4fc0224f07ull}},  // to grundlag og førtidspension
    {{0x515e3abc5e6e768bull, 0x65bc0fd38ac40c05ull, 0xefb936d9e1adae61ull, 0xc89bbd436d06e72dull, 0x2a46069e5580016dull, 0x6bae6c4fc0224f07ull}},  // standard
    {{0x1acb37f856ddd6a9ull, 0x65bc0fd38ac40c05ull, 0xeb3c2d9d34f3f80bull, 0xc89bbd436d06e72dull, 0x2a46069e5580016dull, 0x6bae6c4fc0224f07ull}},  // dødelighed forhøjet
    {{0xad51680806172dbeull, 0x65bc0fd38ac40c05ull, 0xbcaaca67070d849aull, 0xc89bbd436d06e72dull, 0x2a46069e5580016dull, 0x6bae6c4fc0224f07ull}},  // invaliditet forhøjet
    {{0x7cb14b16f5e946cfull, 0x65bc0fd38ac40c05ull, 0x677ac6d33958aebeull, 0xc89bbd436d06e72dull, 0x2a46069e5580016dull, 0x6bae6c4fc0224f07ull}},  // grundlagets egne parametre
    {{0x479525575fe074c9ull, 0x65bc0fd38ac40c05ull, 0xf14755c1bb9034e6ull, 0xc89bbd436d06e72dull, 0x2a46069e5580016dull, 0x6bae6c4fc0224f07ull}},  // kvinde i pensionsordning
    {{0xdcb407f72995cb2aull, 0x65bc0fd38ac40c05ull, 0xfdd29a744189a91eull, 0xc89bbd436d06e72dull, 0x5ea5d89589356d29ull, 0x6bae6c4fc0224f07ull}},  // nulkuponkurve
    {{0xb8027ab951805e6bull, 0x65bc0fd38ac40c05ull, 0xefb936d9e1adae61ull, 0xc89bbd436d06e72dull, 0xe454b09a8fa426b5ull, 0x6bae6c4fc0224f07ull}},  // kohortedødelighed
    {{0xab73a2b0da249e40ull, 0x65bc0fd38ac40c05ull, 0x21e31fb779dbf8d7ull, 0xc89bbd436d06e72dull, 0x2a46069e5580016dull, 0x6bae6c4fc0224f07ull}},  // uden medforsikret
    {{0x1dd34e9be91bfb45ull, 0x65bc0fd38ac40c05ull, 0x53d62e4eaa30243full, 0xa5cb9da6284e6cbaull, 0x2a46069e5580016dull, 0x6bae6c4fc0224f07ull}},  // uden præmiefritagelse og invaliderente
    {{0x036c5271f7427677ull, 0x65bc0fd38ac40c05ull, 0xc8cd68a53a4a2f4eull, 0x14e59d4600e45236ull, 0x037ec5ec7b1c5146ull, 0x6bae6c4fc0224f07ull}},  // beskeder
    {{0x9eb8468a66010024ull, 0x65bc0fd38ac40c05ull, 0xdf2aa05aa8f488bcull, 0x14e59d4600e45236ull, 0x2a46069e5580016dull, 0x6bae6c4fc0224f07ull}},  // overløb
    {{0x9eb8468a66010024ull, 0x65bc0fd38ac40c05ull, 0x3259ae581bb42bccull, 0x14e59d4600e45236ull, 0x037ec5ec7b1c5146ull, 0x6bae6c4fc0224f07ull}},  // ikke et tal
    {{0x9eb8468a66010024ull, 0x65bc0fd38ac40c05ull, 0xd33c8f58708b105eull, 0x14e59d4600e45236ull, 0xcb3a7e46ff94caaaull, 0x6bae6c4fc0224f07ull}},  // ikke et tal i satserne
    {{0x9eb8468a66010024ull, 0x65bc0fd38ac40c05ull, 0x83f76e54aa7b4cc1ull, 0x14e59d4600e45236ull, 0x08e1fe74ade75875ull, 0x6bae6c4fc0224f07ull}},  // dødelighed der løber over
    {{0x9eb8468a66010024ull, 0x65bc0fd38ac40c05ull, 0xe81465c972fdc29full, 0x284c51475ce28e44ull, 0x8c8b9388008fc099ull, 0x6bae6c4fc0224f07ull}},  // invaliditet der løber over uden præmiefritagelse
    {{0x2ba0d642a7b89fb9ull, 0x65bc0fd38ac40c05ull, 0x77d6fdd52b03e0e2ull, 0xc89bbd436d06e72dull, 0x804f093f32c85b75ull, 0x6bae6c4fc0224f07ull}},  // overlevelsestavle med et nul
    {{0x6cb911bc3da16418ull, 0x65bc0fd38ac40c05ull, 0xefb936d9e1adae61ull, 0xc89bbd436d06e72dull, 0x2a46069e5580016dull, 0x6bae6c4fc0224f07ull}},  // standard igen
};
// clang-format on

std::string Hex(std::uint64_t h) {
    // The text takes 21 characters and a terminator, so 24 is enough. Zero padding keeps the
    // columns even, and the suffix makes it a literal that can go straight into Pins.
    char s[24];
    std::snprintf(s, sizeof s, "0x%016llxull", static_cast<unsigned long long>(h));
    return s;
}

TEST(ResultatBytes, EveryRecordOfEveryCaseAsPinned) {
    // Cleared once as raw bytes, padding included, so that the hashes do not depend on tests run
    // earlier in the same process. Prognose and FopAar are not cleared again in the loop, so
    // leftovers from one case can show in the next.
    std::memset(static_cast<void*>(&Prognose), 0, sizeof Prognose);
    std::memset(static_cast<void*>(&FopAar), 0, sizeof FopAar);
    std::memset(static_cast<void*>(&Hendelser), 0, sizeof Hendelser);
    std::memset(static_cast<void*>(&Selskab), 0, sizeof Selskab);
    VisningsMode = 0;
    Kohorte();
    KohorteTabel = {};

    const auto& tabel = Tabel();
    std::ostringstream fundet;  // the table as found, to pin from
    std::vector<std::string> afvigelser;
    const std::size_t antalPins = sizeof Pins / sizeof Pins[0];
    for (std::size_t i = 0; i < tabel.size(); ++i) {
        for (int gang = 0; gang < 2; ++gang) {
            // Events and calculation methods set by the previous case must not carry over. The
            // defaults come next and the case's changes last, since a setup states only what
            // differs from the default.
            std::memset(static_cast<void*>(&Hendelser), 0, sizeof Hendelser);
            std::memset(static_cast<void*>(&Selskab.BeregnMetode), 0, sizeof Selskab.BeregnMetode);
            ResetKunde(Selskab);
            tabel[i].saet();
            // Prognose still holds the previous case's content, so its error count is reset before
            // the run.
            Prognose.FejlAntal = 0;
            RunBeregning(0);
            const std::string linje1 = Prognose.FejlAntal > 0 ? FejlLinje(Prognose, 1) : "";
            // The match is on the exact text: if the wording changes, these cases count as
            // Beskeder and the outcome check fails.
            const bool motorfejl = linje1 == "Der skete fejl ved kald af beregnings modul";
            const Udfald udfald = Prognose.FejlAntal == 0 ? Regnet : motorfejl ? Motorfejl : Beskeder;
            // Does not stop the test, because later cases build on the state left by this one and
            // the printed table should be complete.
            EXPECT_EQ(udfald, tabel[i].udfald) << tabel[i].navn << ": " << linje1;
            const Hashes h = Hash();
            if (gang == 0) {
                fundet << "    {{";
                for (int p = 0; p < AntalPoster; ++p) fundet << (p ? ", " : "") << Hex(h[p]);
                fundet << "}},  // " << tabel[i].navn << "\n";
            }
            // Keeps the comparison inside Pins when a case has been added without a row. Both
            // passes are noted, and the hashes found are still printed.
            if (i >= antalPins) {
                afvigelser.push_back(std::string(tabel[i].navn) + ": not pinned");
                continue;
            }
            // Both passes are held against the same row, so a second run that differs from the
            // first shows up as, say, "standard #2: Prognose".
            for (int p = 0; p < AntalPoster; ++p)
                if (h[p] != Pins[i][p])
                    afvigelser.push_back(std::string(tabel[i].navn) + " #" + std::to_string(gang + 1) + ": " +
                                         PostNavn[p]);
        }
    }
    std::remove("AgeMyQz.txt");
    KohorteTabel = {};

    std::string alle;
    for (const auto& a : afvigelser) alle += a + "\n";
    // Catches surplus rows in Pins, which the loop over the cases never reaches.
    EXPECT_EQ(antalPins, tabel.size());
    // On failure the message lists the deviations and then the first pass of every case, laid out
    // as rows of Pins.
    EXPECT_TRUE(afvigelser.empty()) << alle << fundet.str();
}

}  // namespace
