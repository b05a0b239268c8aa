/*
 * Checks where a message goes: into the numbered list when there is no window, or to the dialog
 * sink when there is one. Both routes depend on the shared display mode and message count, which
 * the fixture resets around each test. The list tests cover its limit of sixty and the cut at
 * eighty characters, and the dialog tests check that the list stays as it was.
 */
#include <gtest/gtest.h>

#include <cfenv>
#include <string>

#include "format_fixture.h"

namespace {

using FormatShowFejl = MessageFixture;

// A count of 60 or more is left alone and nothing is stored. A count of -3 still rises to -2, but
// no line has that number, so none is written.
TEST_F(FormatShowFejl, WithoutWindowCollectsWhileBelowSixty) {
  struct {
    int32_t before;
    int32_t after;
    int storedAt;  // 0 = no line written
  } cases[] = {
      {0, 1, 1}, {1, 2, 2}, {59, 60, 60}, {60, 60, 0}, {75, 75, 0}, {99, 99, 0}, {-3, -2, 0},
  };
  for (const auto& c : cases) {
    // Clearing also sets the count to 0, so it has to come before the case's own starting count.
    ClearMessages();
    Prognose.FejlAntal = c.before;
    ShowFejl("Besked", mtWarning);
    EXPECT_EQ(Prognose.FejlAntal, c.after) << c.before;
    for (int line = 1; line <= FejlLinjer; ++line)
      EXPECT_EQ(FejlLinje(Prognose, line), line == c.storedAt ? "Besked" : "") << c.before << " line " << line;
  }
  EXPECT_TRUE(shown.empty());
}

TEST_F(FormatShowFejl, WithoutWindowKeepsTheFirstEightyCharacters) {
  std::string eighty;
  // Six of the ten characters take two bytes each in UTF-8, so the eighty characters fill 128
  // bytes. A cut by bytes would fail here.
  for (int i = 0; i < 8; ++i) eighty += "æøåÆØÅ" + std::to_string(i) + "xyz";  // 10 characters each
  ShowFejl(eighty + "cut off", mtError);
  EXPECT_EQ(FejlLinje(Prognose, 1), eighty);
}

TEST_F(FormatShowFejl, SixtyFirstMessageIsDropped) {
  for (int i = 1; i <= 61; ++i) ShowFejl("Linje " + std::to_string(i), mtInformation);
  EXPECT_EQ(Prognose.FejlAntal, 60);
  EXPECT_EQ(FejlLinje(Prognose, 60), "Linje 60");
  EXPECT_EQ(FejlLinje(Prognose, 61), "");
}

TEST_F(FormatShowFejl, WithWindowEveryMessageIsADialog) {
  VisningsMode = 1;
  Prognose.FejlAntal = 3;
  ShowFejl("Her er negativ pensionsydelse", mtWarning);
  EXPECT_EQ(TextToInt("12a"), -1);
  EXPECT_EQ(TextToFloat("x"), -1.0);  // a second parse error shows a second dialog
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].message, "Her er negativ pensionsydelse");
  EXPECT_EQ(shown[0].type, mtWarning);
  EXPECT_EQ(shown[1].message, "Der er et tal som ikke er korrekt 12a");
  EXPECT_EQ(shown[2].type, mtError);
  EXPECT_EQ(FejlLinje(Prognose, 4), "");  // the list is not touched
}

// The sink stands for a dialog that raises exception flags and changes the rounding mode. Neither
// may reach the caller, whose calculations depend on both.
TEST_F(FormatShowFejl, DialogLeavesTheFloatingPointEnvironmentAlone) {
  VisningsMode = 1;
  SetDialogSink([](const std::string&, int) {
    std::feraiseexcept(FE_DIVBYZERO | FE_INVALID);
    std::fesetround(FE_UPWARD);
  });
  std::feclearexcept(FE_ALL_EXCEPT);
  ShowFejl("Besked", mtInformation);
  EXPECT_EQ(std::fetestexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW), 0);
  EXPECT_EQ(std::fegetround(), FE_TONEAREST);
  std::fesetround(FE_TONEAREST);
}

TEST_F(FormatShowFejl, WithWindowButNoDialogTheListStaysUntouched) {
  VisningsMode = 1;
  SetDialogSink(nullptr);
  ShowFejl("Besked", mtWarning);
  EXPECT_EQ(Prognose.FejlAntal, 0);
  EXPECT_EQ(FejlLinje(Prognose, 1), "");
}

}  // namespace
