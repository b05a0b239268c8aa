/*
 * Gives the program text access to the system clipboard through Qt, with strings in UTF-8.
 */
#include "window/qt/QtUdklipsholder.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

bool QtUdklipsholder::HasText() {
    // Qt may return null here, which counts as no text.
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasText();
}

std::string QtUdklipsholder::GetText() { return QGuiApplication::clipboard()->text().toStdString(); }

void QtUdklipsholder::Clear() { QGuiApplication::clipboard()->clear(); }

void QtUdklipsholder::SetText(const std::string& text) {
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}
