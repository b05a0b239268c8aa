// Every concession number that has a member: its routine, premium-factor
// routine, Art and zero-coupon behaviour.
#include <algorithm>
#include <array>

#include "engine/members.h"

namespace {

using P = TPremieRutine;
using Z = TNulKuponMaade;

// Builds one row; a number that names no zero-coupon behaviour gets Ignorer. When adding a row,
// raise the array size of 96 as well: too many rows do not compile, but too few are silently
// filled up with empty rows at the end, which breaks the ascending order that the search relies
// on. Several numbers may name the same routine, as 135, 136 and 137 do, and still differ in
// premium routine.
constexpr TMedlemFakta Fakta(int nr, TMedlemRutine r, P p, int art, Z z = Z::Ignorer) {
    return TMedlemFakta{TMedlemInfo{nr, r}, p, art, z};
}

// Ascending by number. Numbers sharing a routine tell their variants apart by
// the row's own number (premium routine); derived members without a premium
// routine or Art keep those of the member they borrow.
const std::array<TMedlemFakta, 96> Tabel = {{
    Fakta(11, CalcGrundform11, P::Ingen, IngenArt),
    Fakta(110, CalcGrundform110, P::Enkelt, 1),
    Fakta(115, CalcGrundform115, P::Enkelt, 0),
    Fakta(116, CalcGrundform116, P::Enkelt, IngenArt),
    Fakta(117, CalcGrundform117, P::Enkelt, 0),
    Fakta(123, CalcGrundform123_126, P::Enkelt, 1),
    Fakta(125, CalcGrundform125, P::Enkelt, 1),
    Fakta(126, CalcGrundform123_126, P::Enkelt, 1),
    Fakta(130, CalcGrundform130, P::Ingen, 1),
    Fakta(135, CalcGrundform135_137, P::Enkelt, 1, Z::Rente),
    Fakta(136, CalcGrundform135_137, P::Ekstra136, 1, Z::Rente),
    Fakta(137, CalcGrundform135_137, P::Ekstra137, 1, Z::Rente),
    Fakta(160, CalcGrundform160, P::Enkelt, 1),
    Fakta(161, CalcGrundform161_165, P::Enkelt, 0, Z::VaerdiA),
    Fakta(162, CalcGrundform161_165, P::Enkelt, 0, Z::VaerdiA),
    Fakta(165, CalcGrundform161_165, P::Enkelt, 0, Z::VaerdiA),
    Fakta(175, CalcGrundform175, P::Enkelt, 1, Z::Annuitet),
    Fakta(185, CalcGrundform185_187, P::Enkelt, 1, Z::Rente),
    Fakta(186, CalcGrundform185_187, P::Ekstra136, 1, Z::Rente),
    Fakta(187, CalcGrundform185_187, P::Ekstra137, 1, Z::Rente),
    Fakta(195, CalcGrundform195, P::Ingen, 1),
    Fakta(210, CalcGrundform210, P::Enkelt, 1),
    Fakta(211, CalcGrundform211, P::Enkelt, 1),
    Fakta(212, CalcGrundform212, P::Enkelt, 1),
    Fakta(213, CalcGrundform213, P::Enkelt, 1),
    Fakta(215, CalcGrundform215, P::Enkelt, 1),
    Fakta(216, CalcGrundform216, P::Enkelt, 1),
    Fakta(217, CalcGrundform217, P::Enkelt, 1),
    Fakta(218, CalcGrundform218, P::Enkelt, 1),
    Fakta(219, CalcGrundform219, P::Enkelt, 1),
    Fakta(225, CalcGrundform225, P::Enkelt, 0),
    Fakta(231, CalcGrundform231, P::Enkelt, 1),
    Fakta(235, CalcGrundform235, P::Enkelt, 0, Z::VaerdiB),
    Fakta(236, CalcGrundform236, P::Enkelt, 1),
    Fakta(240, CalcGrundform240, P::Brok, 0, Z::VaerdiB),
    Fakta(250, CalcGrundform250, P::Enkelt, 0),
    Fakta(265, CalcGrundform265, P::Enkelt, 0, Z::VaerdiC),
    Fakta(275, CalcGrundform275, P::Enkelt, 0, Z::Besked),
    Fakta(315, CalcGrundform315, P::Enkelt, 2),
    Fakta(365, CalcGrundform365, P::Enkelt, 2),
    Fakta(414, CalcGrundform414, P::Enkelt, 2),
    Fakta(415, CalcGrundform415, P::Enkelt, 2),
    Fakta(417, CalcGrundform417, P::Enkelt, 2),
    Fakta(418, CalcGrundform418, P::Enkelt, 2),
    Fakta(419, CalcGrundform419, P::Enkelt, 2),
    Fakta(429, CalcGrundform429, P::Enkelt, 2),
    Fakta(510, CalcGrundform510, P::Tolivs, 1),
    Fakta(515, CalcGrundform515, P::Tolivs, 4),
    Fakta(525, CalcGrundform525, P::Tolivs, 3),
    Fakta(530, CalcGrundform530, P::Tolivs, 3),
    Fakta(535, CalcGrundform535, P::Tolivs, 3),
    Fakta(610, CalcGrundform610, P::Tolivs, 3),
    Fakta(612, CalcGrundform612, P::Tolivs, 3),
    Fakta(615, CalcGrundform615, P::Tolivs, 3),
    Fakta(617, CalcGrundform617, P::Tolivs, 3),
    Fakta(620, CalcGrundform620, P::Tolivs, 3),
    Fakta(630, CalcGrundform630, P::Tolivs, 3),
    Fakta(635, CalcGrundform635, P::Tolivs, 3),
    Fakta(645, CalcGrundform645, P::Tolivs, 3, Z::Besked),
    Fakta(655, CalcGrundform655, P::Tolivs, 3, Z::Besked),
    Fakta(660, CalcGrundform660, P::Tolivs, 3),
    Fakta(661, CalcGrundform661, P::Tolivs, 3),
    Fakta(665, CalcGrundform665, P::Tolivs, 3),
    Fakta(666, CalcGrundform666, P::Tolivs, 3),
    Fakta(715, CalcGrundform715, P::Enkelt, 0),
    Fakta(717, CalcGrundform717, P::Enkelt, 0),
    Fakta(725, CalcGrundform725, P::Enkelt, 1),
    Fakta(801, CalcGrundform801, P::Enkelt, 1),
    Fakta(802, CalcGrundform802, P::Enkelt, 0),
    Fakta(810, CalcGrundform810, P::Enkelt, 0, Z::Besked),
    Fakta(812, CalcGrundform812, P::Enkelt, 0),
    Fakta(814, CalcGrundform814, P::Enkelt, 0),
    Fakta(815, CalcGrundform815, P::Enkelt, 0),
    Fakta(816, CalcGrundform816, P::Enkelt, 0),
    Fakta(817, CalcGrundform817_824, P::Ingen, IngenArt),
    Fakta(818, CalcGrundform818, P::Ingen, IngenArt),
    Fakta(819, CalcGrundform819, P::Ingen, IngenArt),
    Fakta(820, CalcGrundform820, P::Enkelt, 0),
    Fakta(821, CalcGrundform821, P::Ingen, IngenArt),
    Fakta(823, CalcGrundform823, P::Ingen, IngenArt),
    Fakta(824, CalcGrundform817_824, P::Ingen, IngenArt),
    Fakta(830, CalcGrundform830, P::Enkelt, 0),
    Fakta(840, CalcGrundform840, P::Enkelt, 0),
    Fakta(841, CalcGrundform841, P::Enkelt, 0),
    Fakta(842, CalcGrundform842, P::Ingen, IngenArt),
    Fakta(850, CalcGrundform850, P::Enkelt, 0),
    Fakta(851, CalcGrundform851, P::Ingen, IngenArt),
    Fakta(852, CalcGrundform852, P::Ingen, IngenArt),
    Fakta(940, CalcGrundform940, P::Enkelt, 0),
    Fakta(941, CalcGrundform941, P::Enkelt, 0),
    Fakta(942, CalcGrundform942, P::Enkelt, 0),
    Fakta(943, CalcGrundform943, P::Enkelt, 0),
    Fakta(945, CalcGrundform945, P::Enkelt, 0),
    Fakta(946, CalcGrundform946, P::Enkelt, 0),
    Fakta(949, CalcGrundform949, P::Enkelt, 0),
    Fakta(965, CalcGrundform965, P::Enkelt, 1),
}};

}  // namespace

// Binary search, so a row placed out of numerical order could make its own number or others
// impossible to find. lower_bound gives the first row whose number is not below koncnr, which need
// not be a match: 120 stops at the row of 123, and 999 runs past the last row. The end test has to
// come before the row is read, and both cases return nullptr. A hit points into the constant
// table, so it stays valid after the call and must not be freed.
const TMedlemFakta* FindMedlemFakta(int koncnr) {
    auto it = std::lower_bound(Tabel.begin(), Tabel.end(), koncnr,
                               [](const TMedlemFakta& f, int nr) { return f.Info.Koncnr < nr; });
    return it != Tabel.end() && it->Info.Koncnr == koncnr ? &*it : nullptr;
}

// Scans from the top because the table is ordered by number and not by routine. With a shared
// routine the lowest number wins: CalcGrundform161_165 gives the row of 161, even when the caller
// is working on 162 or 165. Use FindMedlemFakta when the facts of one particular number are
// needed, since rows that share a routine can differ, as 135 and 136 do in their premium routine.
const TMedlemFakta* FaktaForRutine(TMedlemRutine rutine) {
    for (const auto& f : Tabel)
        if (f.Info.Rutine == rutine) return &f;
    return nullptr;
}

// Upper bound for MedlemNr: valid positions run from 0 to this count minus 1.
int MedlemAntal() { return static_cast<int>(Tabel.size()); }

// Takes a position and not a concession number: 0 gives the row of 11 and 1 the row of 110. at()
// throws std::out_of_range past the end, and a negative i ends there too, because the cast turns
// it into a huge index.
const TMedlemFakta& MedlemNr(int i) { return Tabel.at(static_cast<std::size_t>(i)); }

// Narrows the row to its number and routine. The null test is needed because a number without a
// member has no row to take Info from; the pointer handed out refers to the table row itself and
// not to a copy.
const TMedlemInfo* FindMedlem(int koncnr) {
    const TMedlemFakta* f = FindMedlemFakta(koncnr);
    return f ? &f->Info : nullptr;
}
