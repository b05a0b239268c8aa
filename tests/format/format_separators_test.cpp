// The system's separators come from the C library's locale data for the
// user's LC_NUMERIC, read from the environment, never from the process's
// current locale (the window's application object changes that one).
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "format/Format.h"

namespace {

constexpr const char* kDansk = "da_DK.UTF-8";

bool HarDansk() { return SeparatorsOfLocale(kDansk).has_value(); }

// Saves and restores the three variables and the separators in use.
class Miljoe : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* n : kNavne) {
      const char* v = std::getenv(n);
      gemt_.push_back(v ? std::optional<std::string>(v) : std::nullopt);
    }
    forrige_ = SystemSeparators();
  }
  void TearDown() override {
    for (std::size_t i = 0; i < 3; ++i) Saet(kNavne[i], gemt_[i] ? gemt_[i]->c_str() : nullptr);
    SetSystemSeparators(forrige_);
  }
  static void Saet(const char* navn, const char* v) {
    if (v) setenv(navn, v, 1);
    else unsetenv(navn);
  }
  static void Saet(const char* all, const char* numeric, const char* lang) {
    Saet("LC_ALL", all);
    Saet("LC_NUMERIC", numeric);
    Saet("LANG", lang);
  }
  // The texts the user meets, with the pair the environment gives.
  static std::string Tekster() {
    SetSystemSeparators(SeparatorsFromEnvironment());
    return DoubleStr10_2n(50000.5) + "|" + FloatStr9_0n(61080.0f) + "|" + DoubleStr9_8(1.045) + "|" +
           DoubleStr10_0n(1022070.0) + "|" + FormatKroner(2, 100872.0) + "|" + FloatStr7_5(0.035f);
  }

  static constexpr const char* kNavne[3] = {"LC_ALL", "LC_NUMERIC", "LANG"};
  std::vector<std::optional<std::string>> gemt_;
  NumberSeparators forrige_;
};

TEST_F(Miljoe, TheCLocalesHaveAPointAndNoGrouping) {
  struct {
    const char* navn;
    char decimal, tusind;
  } cases[] = {{"C", '.', 0}, {"POSIX", '.', 0}, {"C.UTF-8", '.', 0}};
  for (const auto& c : cases) {
    const auto s = SeparatorsOfLocale(c.navn);
    ASSERT_TRUE(s) << c.navn;
    EXPECT_EQ(s->Decimal, c.decimal) << c.navn;
    EXPECT_EQ(s->Thousands, c.tusind) << c.navn;
  }
  EXPECT_FALSE(SeparatorsOfLocale("xx_YY.UTF-8"));
  EXPECT_FALSE(SeparatorsOfLocale("nonsense!"));

  // Debian's usual setting, and a locale the system lacks: no table of names
  // turns either into English marks.
  for (const char* lang : {"C.UTF-8", "xx_YY.UTF-8"}) {
    Saet(nullptr, nullptr, lang);
    EXPECT_EQ(Tekster(), "  50000.50|    61080|1.04500000| 1.022.070|100.872,00|0.03500") << lang;
  }
}

TEST_F(Miljoe, TheDanishLocaleGivesTheDanishMarks) {
  if (!HarDansk()) GTEST_SKIP() << kDansk << " is not installed here (test.sh generates it)";
  const auto s = SeparatorsOfLocale(kDansk);
  EXPECT_EQ(s->Decimal, ',');
  EXPECT_EQ(s->Thousands, '.');

  // LC_ALL over LC_NUMERIC over LANG; an empty one does not count.
  struct {
    const char *all, *numeric, *lang;
    char decimal;
  } cases[] = {
      {nullptr, nullptr, kDansk, ','},   {nullptr, kDansk, "C.UTF-8", ','},
      {"C.UTF-8", kDansk, kDansk, '.'},  {"", kDansk, "C.UTF-8", ','},
      {nullptr, "C.UTF-8", kDansk, '.'}, {nullptr, nullptr, nullptr, '.'},
  };
  for (const auto& c : cases) {
    Saet(c.all, c.numeric, c.lang);
    EXPECT_EQ(SeparatorsFromEnvironment().Decimal, c.decimal)
        << (c.all ? c.all : "-") << " " << (c.numeric ? c.numeric : "-") << " " << (c.lang ? c.lang : "-");
  }

  // The window resets the process's LC_NUMERIC to "C": the user's marks stay.
  Saet(nullptr, kDansk, "C.UTF-8");
  const std::string foer = std::setlocale(LC_NUMERIC, nullptr);
  std::setlocale(LC_NUMERIC, "C");
  EXPECT_EQ(Tekster(), " 50.000,50|   61.080|1,04500000| 1.022.070|100.872,00|0.03500");
  std::setlocale(LC_NUMERIC, foer.c_str());
}

}  // namespace
