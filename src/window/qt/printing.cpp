/*
 * Carries a printer choice to and from a QPrinter and draws a print plan on the page. TilPrinter
 * and FraPrinter are counterparts, so a choice can go through a print dialog and come back. The
 * plan has coordinates of its own, PlanBredde by PlanHoejde; PlanOmraade finds where that area
 * lies on the page, and both PaaSiden and TegnPrintPlan build on it. UdskrivPlan opens the painter
 * on the printer and leaves the drawing to TegnPrintPlan.
 */
#include "window/qt/Printing.h"

#include <algorithm>

#include <QFont>
#include <QPainter>
#include <QPrinter>

#include "window/qt/QtTekst.h"

void TilPrinter(const TPrinterValg& valg, QPrinter& printer) {
    // A file name wins over a printer name: with both filled in, the output is a PDF and
    // PrinterNavn is not used.
    if (!valg.FilNavn.empty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(Q(valg.FilNavn));
    } else {
        printer.setOutputFormat(QPrinter::NativeFormat);
        if (!valg.PrinterNavn.empty()) printer.setPrinterName(Q(valg.PrinterNavn));
    }
    // An empty Papir, or a key that matches none of Qt's page sizes, leaves the printer's own page
    // size in force.
    if (!valg.Papir.empty())
        for (int id = 0; id <= QPageSize::LastPageSize; ++id) {
            const QPageSize papir(static_cast<QPageSize::PageSizeId>(id));
            if (papir.key().toStdString() != valg.Papir) continue;
            printer.setPageSize(papir);
            break;
        }
    printer.setPageOrientation(valg.Liggende ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setCopyCount(valg.Kopier > 0 ? valg.Kopier : 1);
}

TPrinterValg FraPrinter(const QPrinter& printer) {
    TPrinterValg valg;
    if (printer.outputFormat() == QPrinter::PdfFormat)
        valg.FilNavn = printer.outputFileName().toStdString();
    else
        valg.PrinterNavn = printer.printerName().toStdString();
    valg.Papir = printer.pageLayout().pageSize().key().toStdString();
    valg.Liggende = printer.pageLayout().orientation() == QPageLayout::Landscape;
    valg.Kopier = printer.copyCount();
    return valg;
}

QRect PlanOmraade(const QRect& side) {
    if (side.width() <= 0 || side.height() <= 0) return side;
    int bredde = side.width();
    // The full width is tried first; if the height that follows is too large, the height rules
    // instead. The products are taken in long long because device pixels times plan units can
    // exceed an int.
    int hoejde = static_cast<int>(static_cast<long long>(bredde) * PlanHoejde / PlanBredde);
    if (hoejde > side.height()) {
        hoejde = side.height();
        bredde = static_cast<int>(static_cast<long long>(hoejde) * PlanBredde / PlanHoejde);
    }
    return QRect(side.left() + (side.width() - bredde) / 2, side.top(), bredde, hoejde);
}

QRect PaaSiden(const QRect& side, const TPlanRekt& r) {
    const QRect o = PlanOmraade(side);
    auto x = [&o](int v) { return o.left() + static_cast<int>(static_cast<long long>(v) * o.width() / PlanBredde); };
    auto y = [&o](int v) { return o.top() + static_cast<int>(static_cast<long long>(v) * o.height() / PlanHoejde); };
    // A QRect made from two points includes both, hence the - 1: rectangles that share an edge in
    // the plan do not overlap on paper.
    return QRect(QPoint(x(r.Venstre), y(r.Top)), QPoint(x(r.Hoejre) - 1, y(r.Bund) - 1));
}

void TegnPrintPlan(QPainter& maler, const QRect& side, const TPrintPlan& plan, const TSideBillede& billede) {
    const QRect o = PlanOmraade(side);
    if (o.width() <= 0 || o.height() <= 0) return;
    maler.save();
    maler.setWindow(0, 0, PlanBredde, PlanHoejde);
    maler.setViewport(o);
    // The font is given in points on paper: undo the area's scale.
    const double skala = static_cast<double>(o.width()) / PlanBredde;
    QFont skrift(Q(plan.Skrift));
    skrift.setStyleHint(QFont::TypeWriter);
    // With 4 device pixels to a plan unit, a 10-point font is set to 2.5 here and the
    // window-to-viewport mapping enlarges it to 10 again.
    skrift.setPointSizeF(plan.SkriftStoerrelse / skala);
    maler.setFont(skrift);
    // The lines stand where the plan puts them, but never on top of the line above:
    // on paper a 10-point line is taller than the plan's gap between heading and caption.
    int fri = 0;
    for (const TPlanTekst& t : plan.Tekster) {
        const int y = std::max(t.Y, fri);
        QRect brugt;
        maler.drawText(QRect(t.X, y, PlanBredde - t.X, PlanHoejde - y), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                       Q(t.Tekst), &brugt);
        fri = brugt.bottom() + 1;
    }
    maler.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const TPlanBillede& b : plan.Billeder) {
        const QImage billedet = billede ? billede(b.Side) : QImage();
        if (billedet.isNull()) continue;
        // nor does an image cover the lines above it (the caption's descenders):
        // it begins below them and keeps its bottom
        constexpr int kLuft = 10;
        // If the text ends at 129, fri is 130 and an image with Top 120 starts at 140. The outer
        // min leaves at least one unit of height when the text reaches past Bund.
        const int top = std::min(std::max(b.Rekt.Top, fri + kLuft), b.Rekt.Bund - 1);
        maler.drawImage(QRect(QPoint(b.Rekt.Venstre, top), QPoint(b.Rekt.Hoejre - 1, b.Rekt.Bund - 1)), billedet);
    }
    maler.restore();
}

bool UdskrivPlan(QPrinter& printer, const TPrintPlan& plan, const TSideBillede& billede) {
    printer.setDocName(Q(plan.JobTitel));
    QPainter maler;
    if (!maler.begin(&printer)) return false;
    // The painter's origin is the corner of the printable area.
    TegnPrintPlan(maler, QRect(0, 0, printer.width(), printer.height()), plan, billede);
    return maler.end();
}
