// Shared set-up of the message-routine tests: a clean message list, the
// display mode of the test, and a sink that records the dialogs shown.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/DecU.h"
#include "format/Format.h"

struct ShownDialog {
  std::string message;
  int type;
};

class MessageFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearMessages();
    VisningsMode = 0;
    SetDialogSink([this](const std::string& m, int t) { shown.push_back({m, t}); });
  }
  void TearDown() override {
    SetDialogSink(nullptr);
    VisningsMode = 0;
    ClearMessages();
  }
  static void ClearMessages() {
    Prognose.FejlAntal = 0;
    for (int i = 1; i <= FejlLinjer; ++i) SetFejlLinje(Prognose, i, "");
  }

  std::vector<ShownDialog> shown;
};
