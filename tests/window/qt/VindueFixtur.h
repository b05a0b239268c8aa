// The main window built afresh for each test, in a folder of its own, with
// scripted dialogs.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <cstring>
#include <memory>

#include "platform/ScriptedDialoger.h"
#include "records/DecU.h"
#include "window/qt/ZantuForm.h"
#include "VindueHjaelp.h"

class VindueFixtur : public ::testing::Test {
protected:
    void SetUp() override {
        // ctest runs these tests side by side: each starts in a folder of its
        // own, so a default case file written by one is never seen by another
        basis = QDir::currentPath();
        mappe = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(mappe->isValid());
        QDir::setCurrent(mappe->path());
        std::memset(static_cast<void*>(&Hendelser), 0, sizeof Hendelser);
        SletEndring(EndringAar);
        InstallDialoger(&dialoger);
        form = std::make_unique<TZantu_Form>();
        // The default insured is born in 1966: a start date of today makes him
        // too old for a new policy, so the tests calculate from 2007 as the case was made.
        form->Edit("Tbegynd")->setText("011207");
    }
    void TearDown() override {
        form.reset();
        InstallDialoger(nullptr);
        QDir::setCurrent(basis);
    }
    QAction* Handling(const char* navn) { return form->findChild<QAction*>(U(navn)); }
    // The window on the screen at 1280 x 720 and active, for the mouse and the keys.
    void VisVindue() {
        form->resize(1280, 720);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    QString basis;
    std::unique_ptr<QTemporaryDir> mappe;
    ScriptedDialoger dialoger;
    std::unique_ptr<TZantu_Form> form;
};
