// The default case in the global records, shown in a form as the start-up
// leaves the controls: the set-up of the tests that read the form and calculate.
#pragma once

#include <cstring>
#include <string>

#include "calculation/Beregning.h"
#include "records/DecU.h"
#include "window/text/KundeForm.h"
#include "window/text/Lister.h"
#include "window/text/presets.h"

inline void StandardSagIGlobale() {
    ResetKunde(Selskab);
    SetStandardGrundlag(0.05f);
    std::memset(static_cast<void*>(&Hendelser), 0, sizeof Hendelser);
    SletEndring(EndringAar);
}

inline void VisStartForm(TKundeForm& form) {
    for (const TComboListe& l : ComboLister()) form.Valg[l.Navn] = l.Valgt;
    for (int n = 1; n <= 9; ++n) form.Tekst["vdag" + std::to_string(n)] = TomDatoMaske;
    ShowKundeForm(form, GlobaleFormRecords());
}
