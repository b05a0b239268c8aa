/*
 * Moves text between table widgets and TTekstGrid, cell by cell through CelleTekst and SetCelle.
 * Columns come before rows here, the reverse of Qt's item calls.
 */
#include "window/qt/QtTekst.h"

#include <QTableWidget>

QString CelleTekst(const QTableWidget* g, int kolonne, int raekke) {
    const QTableWidgetItem* item = g->item(raekke, kolonne);
    return item ? item->text() : QString();
}

void SetCelle(QTableWidget* g, int kolonne, int raekke, const QString& tekst) {
    // Cells outside the table are ignored. An empty text creates no item, but does clear an
    // existing one.
    if (kolonne < 0 || raekke < 0 || kolonne >= g->columnCount() || raekke >= g->rowCount()) return;
    QTableWidgetItem* item = g->item(raekke, kolonne);
    if (!item) {
        if (tekst.isEmpty()) return;
        item = new QTableWidgetItem;
        g->setItem(raekke, kolonne, item);
    }
    // An unchanged text is not set again, which spares the table a change signal.
    if (item->text() != tekst) item->setText(tekst);
}

void SkrivGrid(QTableWidget* g, const TTekstGrid& ind, int fraRaekke, int fraKolonne, int tilKolonne) {
    for (int r = fraRaekke; r < ind.Raekker() && r < g->rowCount(); ++r)
        for (int k = fraKolonne; k <= tilKolonne && k < ind.Kolonner() && k < g->columnCount(); ++k)
            SetCelle(g, k, r, Q(ind.Celle(k, r)));
}

// Only the part common to both is read; cells of ud beyond the table keep their content.
void LaesGrid(const QTableWidget* g, TTekstGrid& ud) {
    for (int r = 0; r < ud.Raekker() && r < g->rowCount(); ++r)
        for (int k = 0; k < ud.Kolonner() && k < g->columnCount(); ++k) ud.SetCelle(k, r, S(CelleTekst(g, k, r)));
}

TTekstGrid LaesGrid(const QTableWidget* g) {
    TTekstGrid ud(g->columnCount(), g->rowCount());
    LaesGrid(g, ud);
    return ud;
}
