// The game's text formatting: numbered and automatic placeholders with
// format options over numbers and strings; refused patterns (malformed, an
// argument missing or of the wrong kind, unbounded widths, over-long
// results) come back unformatted with one warning naming the text; the item
// messages follow the same rule; word choices by count, in the sample texts
// too; the play-time text.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "game/item/itemtext.h"
#include "game/state/playtime.h"
#include "game/state/textformat.h"
#include "support/const_texts.h"
#include "support/log_capture.h"
#include "support/sample_texts.h"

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

// A word choice takes its first word for the count 1 and its second for any
// other, whatever kind the count comes as.
TEST(TextFormat, AWordChoiceFollowsItsCount) {
  struct Case {
    TextArg count;
    const char* expected;
  };
  const Case cases[] = {
      {int32_t{0}, "0 coins"},  {int32_t{1}, "1 coin"},   {int32_t{2}, "2 coins"}, {uint32_t{1}, "1 coin"},
      {int64_t{-1}, "-1 coins"}, {1.0, "1 coin"},          {"1", "1 coin"},         {"01", "01 coins"},
      {"", " coins"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    std::string out;
    ASSERT_TRUE(TryFormatText(out, "{0} {0|coin|coins}", std::span<const TextArg>(&c.count, 1)));
    EXPECT_EQ(out, c.expected);
  }
  std::string out;
  ASSERT_TRUE(TryFormatText(out, "{0} took {2} {2|item|items} out of {1}{{|}}", std::vector<TextArg>{"Wren", "the bag", 1}));
  EXPECT_EQ(out, "Wren took 1 item out of the bag{|}");
  ASSERT_TRUE(TryFormatText(out, "{1|one|} {0|a b|c d}", std::vector<TextArg>{2, 1}));
  EXPECT_EQ(out, "one c d") << "a word may be empty or hold spaces";
}

// The sample texts that count coins and items, as the game fills them, for
// the counts 0, 1 and 2.
TEST(TextFormat, TheSampleTextsAgreeWithTheirCounts) {
  ScopedConstTexts texts;
  ASSERT_NO_FATAL_FAILURE(texts.set(orrin::test::SampleTexts()));
  struct Case {
    const char* key;
    std::vector<std::string> forms;  // the text for the counts 0, 1, 2
  };
  const Case cases[] = {
      {"OtherImpl_188", {"0 coins", "1 coin", "2 coins"}},
      {"DamagePopup_128", {"+0 coins", "+1 coin", "+2 coins"}},
      {"merchandise_menu_kConfirmMessage_0", {"Buy for 0 coins?", "Buy for 1 coin?", "Buy for 2 coins?"}},
      {"restore_computer_menu_kHealConfirmMessage_0",
       {"Restore the whole party for 0 coins?", "Restore the whole party for 1 coin?",
        "Restore the whole party for 2 coins?"}},
      {"const_g_pszThrowMessage_2",
       {"0 items spilled across the floor.", "1 item spilled across the floor.", "2 items spilled across the floor."}},
      {"npc_script_mornstel_0233",
       {"0 tokens of merit were sent to the storage.", "1 token of merit was sent to the storage.",
        "2 tokens of merit were sent to the storage."}},
  };
  for (const Case& c : cases) {
    for (int32_t count = 0; count < 3; ++count) {
      SCOPED_TRACE(std::string(c.key) + " " + std::to_string(count));
      // The counts come as numbers and as the text of a number, as the game passes them.
      EXPECT_EQ(FormatConstText(c.key, {count}), c.forms[static_cast<size_t>(count)]);
      EXPECT_EQ(FormatConstText(c.key, {std::to_string(count)}), c.forms[static_cast<size_t>(count)]);
    }
  }
  // Where the count is not the first argument, and the pickup and drop lines
  // that name the coins.
  for (int32_t count = 0; count < 3; ++count) {
    const std::string n = std::to_string(count);
    const std::string item = count == 1 ? " item " : " items ";
    const std::string coins = FormatConstText("OtherImpl_188", {count});
    EXPECT_EQ(FormatConstText("const_g_pszSukimaMessage_1", {"Wren", n, "the bag"}), "Wren put " + n + item + "into the bag.");
    EXPECT_EQ(FormatConstText("const_g_pszSukimaMessage_8", {"Wren", "the bag", n}), "Wren took " + n + item + "out of the bag.");
    EXPECT_EQ(FormatConstText("const_g_pszSukimaMessage_9", {"Wren", n}), "Wren took " + n + item + "out of the bags.");
    EXPECT_EQ(FormatConstText("const_g_pszTakeMessage_0", {coins}), "You picked up " + coins + ".");
    EXPECT_EQ(FormatConstText("const_g_pszDropMessage_2", {coins}), coins + " fell to the floor.");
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
      {"a word choice without its argument", "{1|coin|coins}", {1}},
      {"a word choice with one word", "{0|coins}", {1}},
      {"a word choice with three words", "{0|a|b|c}", {1}},
      {"a word choice not closed", "{0|coin|coins", {1}},
      {"a brace in a word", "{0|co{0}in|coins}", {1}},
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
