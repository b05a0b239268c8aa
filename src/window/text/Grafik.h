// The graph commands apart from the widgets: read the form, calculate with
// the graphs' settings and send the block (exchange/Grafik.h).
#pragma once

#include <functional>
#include <string>

// ShowGrafik(kind 0 or 3, deflated, only the first years). readKundeForm
// reads the window; beregn runs the calculation (default: RunBeregning in its
// showing mode). When the graph calculated with other settings than the
// case's own, the shown results are marked stale afterwards.
void ShowGrafik(int kind, bool deflater, bool foersteAar, const std::function<void()>& readKundeForm,
                const std::string& programMappe, const std::function<void()>& beregn = {});

// "Vis forudsætninger": reads the form and, without an input error, exports
// the assumptions text.
void VisForudsaetninger(const std::function<void()>& readKundeForm,
                        const std::function<std::string()>& forudsaetninger);
