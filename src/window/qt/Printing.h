// The Qt side of printing: the printer's settings to and from a QPrinter, and a
// print plan replayed on a printer with its logical area mapped onto the page.
#pragma once

#include <QImage>
#include <QRect>
#include <functional>

#include "platform/Dialoger.h"
#include "window/text/PrintPlan.h"

class QPainter;
class QPrinter;

void TilPrinter(const TPrinterValg& valg, QPrinter& printer);
TPrinterValg FraPrinter(const QPrinter& printer);

// Where the plan's logical area lies in a page rectangle: as large as fits, its
// proportions kept, at the top and centred across.
QRect PlanOmraade(const QRect& side);
// A rectangle of the plan in page coordinates.
QRect PaaSiden(const QRect& side, const TPlanRekt& r);

// The window's image on a page of the window (by page index).
using TSideBillede = std::function<QImage(int side)>;

// Draws the plan onto a painter already started on a device whose page is side.
void TegnPrintPlan(QPainter& maler, const QRect& side, const TPrintPlan& plan, const TSideBillede& billede);
// One print job: the title, the plan on the printable page, the end. False when
// the printer could not be started (nothing is drawn then).
bool UdskrivPlan(QPrinter& printer, const TPrintPlan& plan, const TSideBillede& billede);
