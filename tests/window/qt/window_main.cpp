// The window tests run on Qt's offscreen platform, with one application object, each test process
// in a scratch folder of its own (tests write my.txt and case files side by side).
#include <gtest/gtest.h>

#include <QApplication>
#include <clocale>

#include "format/Format.h"
#include "support/EgenMappe.h"

int main(int argc, char** argv) {
    EgenMappe mappe;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    // the tests expect the C marks, whatever the user's locale
    SetSystemSeparators(SeparatorsOfLocale("C").value());
    ::testing::InitGoogleTest(&argc, argv);
    const int rc = RUN_ALL_TESTS();
    mappe.Afslut(rc);
    return rc;
}
