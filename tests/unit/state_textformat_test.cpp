// The game's text formatting: numbered and automatic placeholders with
// format options over numbers and strings; refused patterns (malformed, an
// argument missing or of the wrong kind, unbounded widths, over-long
// results) come back unformatted with one warning naming the text; the item
// messages follow the same rule; the play-time text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/item/itemtext.h"
#include "game/state/playtime.h"
#include "game/state/textformat.h"
#include "support/const_texts.h"
#include "support/log_capture.h"

namespace {

using orrin::test::LogCapture;
using orrin::test::ScopedConstTexts;

TEST(TextFormat, FillsPlaceholdersWithNumbersAndStrings) {
  struct Case {
    const char* name;
    const char* pattern;
    std::vector<TextArg> args;
    const char* expected;
  };
  const Case cases[] = {
      {"a date", "{0}/{1:02}/{2:02} {3:02}:{4:02}", {int32_t{2026}, 3, 7, 9, 5}, "2026/03/07 09:05"},
      {"numbered out of order", "{1} before {0}", {"b", "a"}, "a before b"},
      {"automatic numbering", "{} and {}", {1, "two"}, "1 and two"},
      {"unsigned and signed 64-bit", "{0} {1}", {uint64_t{18446744073709551615u}, int64_t{-5}},
       "18446744073709551615 -5"},
      {"a real with precision", "{:.2f}", {2.345}, "2.35"},
      {"escaped braces", "{{{0}}}", {7}, "{7}"},
      {"no placeholder, extra arguments", "plain", {1, 2}, "plain"},
      {"UTF-8 text", "\xE6\x99\x82{0}", {"x"}, "\xE6\x99\x82x"},
      {"a width of four digits", "{0:>1000}", {"x"}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string out;
    ASSERT_TRUE(TryFormatText(out, c.pattern, c.args));
    if (c.expected != nullptr) {
      EXPECT_EQ(out, c.expected);
    } else {
      EXPECT_EQ(out.size(), 1000u);
    }
  }
}

TEST(TextFormat, RefusedPatternsComeBackUnformatted) {
  struct Case {
    const char* name;
    const char* pattern;
    std::vector<TextArg> args;
  };
  const Case cases[] = {
      {"an argument missing", "{0} of {1}", {1}},
      {"an unclosed brace", "{0", {1}},
      {"a lone closing brace", "a } b", {}},
      {"an option that does not suit a string", "{0:d}", {"text"}},
      {"a number too large for an index", "{99999999999}", {1}},
      {"a width of five digits", "{0:>10000}", {1}},
      {"a width from an argument", "{0:>{1}}", {1, 2000000000}},
      {"a precision from an argument", "{0:.{1}f}", {1.5, 2000000000}},
      {"a result too long", "{0:>4000}{0:>4000}", {1}},
      // Fuzzing cases: the limit reached in fmt's last flush ended the process.
      {"a result too long at its very end", "{0:>4090}abcdefgh", {1}},
      {"a wide real", "{:4300f}{:43}", {1.5, 2}},
      {"automatic after numbered", "{0} {}", {1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string out = "stale";
    std::string reason;
    EXPECT_FALSE(TryFormatText(out, c.pattern, c.args, &reason));
    EXPECT_EQ(out, c.pattern);
    EXPECT_FALSE(reason.empty());
  }
}

TEST(TextFormat, PoolTextsAreFormattedAndARefusalIsLoggedOnceByKey) {
  ScopedConstTexts texts;
  ASSERT_NO_FATAL_FAILURE(texts.set({{"TitleRoot_1257", "Total {0}"}, {"TitleRoot_1258", "Broken {0:q}"}}));
  EXPECT_EQ(FormatConstText("TitleRoot_1257", {int64_t{999999999}}), "Total 999999999");
  LogCapture log;
  EXPECT_EQ(FormatConstText("TitleRoot_1258", {int64_t{5}}), "Broken {0:q}");
  EXPECT_EQ(log.count("TitleRoot_1258"), 1);
  // A key the pool lacks is the empty text, formatted without a word.
  EXPECT_EQ(FormatConstText("TitleRoot_missing", {1}), "");
  EXPECT_EQ(log.count("TitleRoot_missing"), 0);
}

TEST(TextFormat, ItemMessagesFollowTheSameRule) {
  EXPECT_EQ(FormatItemText("The {0} shattered.", {"orb"}), "The orb shattered.");
  EXPECT_EQ(FormatItemText("{1}:{0}", {"a", "b"}), "b:a");
  LogCapture log;
  // A placeholder without its argument: the whole text stays as written.
  EXPECT_EQ(FormatItemText("{0} and {5}", {"x"}), "{0} and {5}");
  EXPECT_EQ(log.count("item message"), 1);
}

TEST(PlayTime, SplitsAndCapsThePlayTime) {
  struct Case {
    uint64_t seconds;
    uint64_t h, m, s;
  };
  const Case cases[] = {{0, 0, 0, 0},
                        {59, 0, 0, 59},
                        {3661, 1, 1, 1},
                        {kMaxShownPlayTime, 875999, 59, 59},
                        {5000000000u, 875999, 59, 59},
                        {UINT64_MAX, 875999, 59, 59}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    const PlayTimeParts p = SplitPlayTime(c.seconds);
    EXPECT_EQ(p.hours, c.h);
    EXPECT_EQ(p.minutes, c.m);
    EXPECT_EQ(p.seconds, c.s);
  }
}

TEST(PlayTime, WritesThePoolTextIntoTheBufferAndCutsWholeCharacters) {
  ScopedConstTexts texts;
  ASSERT_NO_FATAL_FAILURE(texts.set({{"cross_menu_pszPlayStatus_0", "{0}\xE6\x99\x82{1:02}:{2:02}"}}));
  char buffer[128];
  EXPECT_STREQ(FormatPlayTime(buffer, sizeof buffer, 3661), "1\xE6\x99\x82" "01:01");
  EXPECT_STREQ(FormatPlayTime(buffer, sizeof buffer, 5000000000u), "875999\xE6\x99\x82" "59:59");
  // Seven bytes fit "875999" and part of the three-byte character: the cut
  // drops the whole character.
  char small[8];
  EXPECT_STREQ(FormatPlayTime(small, sizeof small, 5000000000u), "875999");
  EXPECT_EQ(FormatPlayTime(small, 0, 1), small);
}

}  // namespace
