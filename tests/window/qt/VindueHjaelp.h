// Small helpers of the window tests: the tests' literals as Qt texts, a grid
// cell's text, pictures to look at and the messages the scripted dialogs were given.
#pragma once

#include <QString>
#include <QTableWidget>
#include <QWidget>
#include <string>

#include "platform/ScriptedDialoger.h"
#include "window/qt/QtTekst.h"

inline QString U(const char* s) { return QString::fromUtf8(s); }

// A cell without an item reads as empty.
inline std::string Celle(const QTableWidget* g, int kol, int raekke) { return S(CelleTekst(g, kol, raekke)); }

// Pictures for a person to look at; written only when ZANTU_SKAERMBILLEDER names a folder.
inline void Gem(QWidget* w, const char* navn) {
    const QByteArray mappe = qgetenv("ZANTU_SKAERMBILLEDER");
    if (!mappe.isEmpty()) w->grab().save(QString::fromUtf8(mappe) + "/" + navn + ".png");
}

// Every message shown, as "type:text" lines, for a failure's explanation.
inline std::string Beskeder(const ScriptedDialoger& d) {
    std::string s;
    for (const auto& b : d.Beskeder) s += std::to_string(b.Type) + ":" + b.Text + "\n";
    return s;
}
