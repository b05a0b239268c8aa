/*
 * Sends a graph, or the text of the assumptions, for the customer in the form. The form is read
 * through a callback, and nothing goes out unless Prognose.FejlAntal is 0 afterwards.
 */
#include "window/text/Grafik.h"

#include "calculation/Beregning.h"
#include "exchange/Eksport.h"
#include "exchange/Grafik.h"
#include "records/DecU.h"
#include "window/text/Beregn.h"

void ShowGrafik(int kind, bool deflater, bool foersteAar, const std::function<void()>& readKundeForm,
                const std::string& programMappe, const std::function<void()>& beregn) {
    bool sagens = true;
    bool beregnet = false;
    // The comparison comes before SetGrafikForudsetning gets hold of Kunde, so sagens tells about
    // the case as the form gave it.
    auto laes = [&] {
        readKundeForm();
        sagens = GrafikSomSagen(Kunde, foersteAar);
        SetGrafikForudsetning(Kunde);
    };
    auto koer = [&] {
        beregnet = true;
        if (beregn)
            beregn();
        else
            RunBeregning(1);
    };
    // The pending change goes to this calculation as to every other.
    CalcFromForm(0, laes, koer, [&] { return foersteAar ? static_cast<int>(Kunde.Begynd.year) : 0; });
    // The grids now hold the graph's calculation, not the case's.
    if (beregnet && !sagens) MarkResultaterForaeldede();
    // An error count of 0 is not enough: if koer never ran, Prognose does not hold this graph's
    // calculation.
    if (!beregnet || Prognose.FejlAntal != 0) return;
    SendGrafik(BygGrafikBlok(kind, deflater, Prognose, Kunde), GrafikTitel(kind, deflater), programMappe);
}

void VisForudsaetninger(const std::function<void()>& readKundeForm,
                        const std::function<std::string()>& forudsaetninger) {
    Prognose.FejlAntal = 0;
    readKundeForm();
    if (Prognose.FejlAntal == 0) ExportExcel(forudsaetninger ? forudsaetninger() : std::string(),
                                             "Forudsætninger for prognose");
}
