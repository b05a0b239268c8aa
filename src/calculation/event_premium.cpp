// Premium regulation by event and internal transfer: the policy stays in force.
#include "calculation/events.h"

namespace {
using LD = long double;
}  // namespace

void THendelseTrin::ApplyHendelseReguleringPremie() {
    // The new premium per payment sets the year's premium index for one
    // regulation; the case's method spreads it over the rows.
    const THendelse& h = Hendelse(F.HendelseNr);
    const LD premie = B.Kunde.Premie;
    if (premie == 0.0L) {
        TilfoejFejl(F.Prog(), "Præmieregulering kan ikke foretages når der ikke er nogen præmie");
        return;
    }
    TSats& s1 = F.AarSats(1);
    const float gemt = s1.PristalPremie;
    const float f = F.RestAndel > 0.0f ? F.RestAndel : 1.0f;
    s1.PristalPremie = F4(static_cast<LD>(h.Vaerdi[1]) / premie - 1.0L);
    F.ApplyRegulering(F.Alder(), f);
    F.AarSats(1).PristalPremie = gemt;
}

void THendelseTrin::ApplyHendelseInternOverforsel(int i) {
    const LD A = Hendelse(i).Vaerdi[1];
    LD T = 0.0L;
    for (int c = 1; c <= Antal(); ++c)
        if (!F.Skygge(c)) T += F.W(c)[ya::Res];
    for (int c = 1; c <= Antal(); ++c) {
        TArbRaekke& w = F.W(c);
        const LD andel = T > 0.01L ? A * static_cast<LD>(w[ya::Res]) / T : A / Antal();
        w[ya::Konto] = F4(static_cast<LD>(w[ya::Konto]) + andel);
    }
}
