// The window's texts between the core's UTF-8 strings and Qt, and the cells of
// its grids.
#pragma once

#include <QString>
#include <climits>
#include <string>

#include "window/text/KundeForm.h"

class QTableWidget;

inline QString Q(const std::string& s) { return QString::fromStdString(s); }
inline std::string S(const QString& s) { return s.toStdString(); }

// A cell without an item reads as empty.
QString CelleTekst(const QTableWidget* g, int kolonne, int raekke);
// An empty text makes no item; a cell outside the grid is left alone.
void SetCelle(QTableWidget* g, int kolonne, int raekke, const QString& tekst);

// The model's cells from row fraRaekke and columns fraKolonne..tilKolonne into
// the widget, as far as both reach.
void SkrivGrid(QTableWidget* g, const TTekstGrid& ind, int fraRaekke, int fraKolonne, int tilKolonne = INT_MAX);

// Every cell the model and the widget both have, read from the widget.
void LaesGrid(const QTableWidget* g, TTekstGrid& ud);
// The widget's cells in a model of its size.
TTekstGrid LaesGrid(const QTableWidget* g);
