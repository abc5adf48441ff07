/*
 * Checks how a date line is made: a locale's numeric date format picks the pattern, and the text
 * is then put in upper case.
 */
#include <gtest/gtest.h>

#include "QuorUI/window/DateLine.hpp"

namespace quor {
namespace {

TEST(DateLine, TheLocalesDateFormatOrdersWeekdayDayAndMonth) {
  struct Case {
    const char* localeFormat;  // D_FMT of a locale
    const char* pattern;
  };
  // What matters is the order of day and month and the separator: "%d.%m.%Y" gives a dot after the
  // day, "%d/%m/%Y" does not.
  for (const auto& c : {Case{"%m/%d/%y", "%A, %B %-d"},    // C, en_US
                        Case{"%d.%m.%Y", "%A, %-d. %B"},   // de_DE
                        Case{"%d/%m/%Y", "%A %-d %B"},     // en_GB, fr_FR
                        Case{"%d/%m/%y", "%A %-d %B"},     // es_ES
                        Case{"%Y-%m-%d", "%A %-d %B"},     // sv_SE: year first is not month first
                        Case{"%e.%m.%Y", "%A, %-d. %B"}})  // a blank-padded day
    EXPECT_EQ(DateLine::pattern(c.localeFormat), c.pattern) << c.localeFormat;
}

TEST(DateLine, UpperCaseIgnoresTheLocalesRules) {
  EXPECT_EQ(DateLine::upperCased("Saturday, December 12"), "SATURDAY, DECEMBER 12");
  EXPECT_EQ(DateLine::upperCased("samstag, 12. märz"), "SAMSTAG, 12. MÄRZ");
  // Upper-casing can lengthen the text, as one ß becomes SS.
  EXPECT_EQ(DateLine::upperCased("straße"), "STRASSE");
  EXPECT_EQ(DateLine::upperCased("çarşamba, 9 eylül"), "ÇARŞAMBA, 9 EYLÜL");
}

TEST(DateLine, TheCLocaleWritesTheUSOrder) {
  // Month first gives "%A, %B %-d", so this Saturday reads "Saturday, December 12" before
  // upper-casing.
  const auto date = Glib::DateTime::create_local(2026, 12, 12, 9, 30, 0);
  EXPECT_EQ(DateLine::text(date), "SATURDAY, DECEMBER 12");
}

}  // namespace
}  // namespace quor
