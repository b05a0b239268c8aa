// The ending every member shares: zero-coupon step, premium factor, Art and the
// zero-coupon message.
#include <string>

#include "engine/members.h"

void NulKuponBesked(TPrognose& p, int koncnr) {
    if (p.FejlAntal >= FejlLinjer) return;
    TilfoejFejl(p, "Grundform " + std::to_string(koncnr) + " kan ikke regne 0-kupon endnu");
}

namespace {

void NulKuponVaerdier(TGrundformKontekst& g, std::uint8_t c, TNulKuponMaade maade) {
    const TMedlem m(g, c);
    for (long long a = m.x0; a <= m.n; ++a) {
        double v = 0.0;
        switch (maade) {
            case TNulKuponMaade::VaerdiA: v = CalcNulKuponA(g, static_cast<int>(a)); break;
            case TNulKuponMaade::VaerdiB: v = CalcNulKuponB(g, static_cast<int>(a)); break;
            case TNulKuponMaade::VaerdiC: v = CalcNulKuponC(g, static_cast<int>(a)); break;
            // The other ways have no value routine here, so the function leaves at the first age
            // and the table stays as it was.
            default: return;
        }
        m.Saet(a, Vaerdi, v);
        m.Saet(a, VaerdiInvalid, v);
    }
}

void Premiefaktor(TGrundformKontekst& g, std::uint8_t c, TPremieRutine p) {
    switch (p) {
        case TPremieRutine::Ingen: break;
        case TPremieRutine::Enkelt: CalcPremieFaktor(g, c); break;
        case TPremieRutine::Tolivs: CalcPremieFaktorTolivs(g, c); break;
        case TPremieRutine::Brok: CalcPremieFaktorFrac(g, c, 0, 0.0f); break;
        case TPremieRutine::Ekstra136: CalcExtraColumn136(g, c); break;
        case TPremieRutine::Ekstra137: CalcExtraColumn137(g, c); break;
    }
}

}  // namespace

void AfslutMedlem(TGrundformKontekst& g, std::uint8_t c, TMedlemRutine self) {
    const TMedlemFakta* f = FindMedlemFakta(g.Ydelser[c].Koncnr);
    TPremieRutine premie = TPremieRutine::Ingen;
    // A member can also run as a part of another one. When 965 calls 212 on its row, the number's
    // own routine is not 212, so the facts are found by routine instead and premie stays Ingen;
    // the premium factor is left to the outer member's own call.
    if (f && f->Info.Rutine == self) {
        premie = f->Premie;
    } else {
        f = FaktaForRutine(self);
        if (!f) return;
    }
    const bool nulKupon = g.Kunde.NulKupon == 1;
    if (nulKupon) {
        if (f->NulKupon == TNulKuponMaade::Rente)
            ApplyNulKuponRente(g);
        else
            NulKuponVaerdier(g, c, f->NulKupon);
    }
    Premiefaktor(g, c, premie);
    // IngenArt leaves Art as an earlier step set it.
    if (f->Art != IngenArt) g.Ydelser[c].Art = static_cast<std::uint8_t>(f->Art);
    if (nulKupon && f->NulKupon == TNulKuponMaade::Besked) NulKuponBesked(g.Prognose, f->Info.Koncnr);
}

void LaanMedlem(TGrundformKontekst& g, std::uint8_t c, std::int32_t koncnr, TMedlemRutine rutine) {
    const TRaekkeFelter felter(g.Ydelser[c]);
    // The borrowed number must be on the row while the routine runs, since its AfslutMedlem looks
    // the facts up by Koncnr. felter is set up before the change for that reason.
    g.Ydelser[c].Koncnr = koncnr;
    rutine(g, c);
}

void KolonnerSom(TGrundformKontekst& g, std::uint8_t c, std::int32_t koncnr,
                 void (*rutine)(TGrundformKontekst&, const TYdelse&)) {
    // Only the copy gets koncnr. The results come back through g, and the row keeps its own
    // number.
    TYdelse y = g.Ydelser[c];
    y.Koncnr = koncnr;
    rutine(g, y);
}
