// Small helpers of the window tests: the tests' literals as Qt texts, a grid
// cell's text, pictures to look at and the messages the scripted dialogs were given.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QString>
#include <QTableWidget>
#include <QTest>
#include <QWidget>
#include <QWindow>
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

// The widget's point brought into view within the page that scrolls it; true
// when the mouse there is over the widget itself.
inline bool BringIVisning(QWidget* w, QPoint p) {
    for (QWidget* o = w->parentWidget(); o; o = o->parentWidget())
        if (auto* rul = qobject_cast<QScrollArea*>(o); rul && rul->widget()) {
            const QPoint i = w->mapTo(rul->widget(), p);
            rul->ensureVisible(i.x(), i.y(), 20, 20);
            break;
        }
    QWidget* vindue = w->window();
    return vindue->childAt(w->mapTo(vindue, p)) == w;
}

// A click, or a double click, on a point of a widget of a shown window, as the
// window system delivers it: press and release on the window, twice for a
// double click (Qt makes the second press one).
inline void MusKlik(QWidget* w, QPoint p, bool dobbelt) {
    ASSERT_TRUE(BringIVisning(w, p)) << w->objectName().toStdString();
    QWidget* vindue = w->window();
    ASSERT_NE(vindue->windowHandle(), nullptr);
    const QPoint i = w->mapTo(vindue, p);
    if (dobbelt)
        QTest::mouseDClick(vindue->windowHandle(), Qt::LeftButton, {}, i);
    else
        QTest::mouseClick(vindue->windowHandle(), Qt::LeftButton, {}, i);
}

inline void MusKlikCelle(QTableWidget* g, int raekke, int kolonne, bool dobbelt) {
    const QModelIndex i = g->model()->index(raekke, kolonne);
    g->scrollTo(i);
    MusKlik(g->viewport(), g->visualRect(i).center(), dobbelt);
}

// The user's choice of an item in a list, by the keys of its open list: the
// first item, down to the one wanted, Return (which chooses it even when it was
// already chosen, as a click on it does).
inline void VaelgIListe(QComboBox* c, int item) {
    c->showPopup();
    QAbstractItemView* v = c->view();
    ASSERT_TRUE(v->isVisible());
    QTest::keyClick(v, Qt::Key_Home);
    for (int i = 0; i < item; ++i) QTest::keyClick(v, Qt::Key_Down);
    QTest::keyClick(v, Qt::Key_Return);
    EXPECT_FALSE(v->isVisible());  // chosen (its handler may choose another item)
}

// Typed into an edit, replacing its text, and left with Return.
inline void SkrivIEdit(QLineEdit* e, const QString& tekst) {
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, tekst);
    QTest::keyClick(e, Qt::Key_Return);
}
