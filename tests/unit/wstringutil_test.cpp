/*
 * Pins down the exact results of the wide-string helpers for splitting, joining, replacing,
 * trimming, common prefixes and wildcard matching, corner cases included. Most tests run a table
 * of inputs and expected results through one helper in a loop; the join and prefix tests compare
 * directly. The cases share no state, so rows can be added or reordered freely. Failure messages
 * go through UTF-8 so that Japanese text stays readable.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vx/text/encoding.h"
#include "vx/text/wstringutil.h"

namespace {

using vx::WString;
using Pieces = std::vector<WString>;

// Quotes each piece so that empty ones stay visible: the pieces of "a," print as ['a', ''].
std::string show(const Pieces& pieces) {
  std::string out = "[";
  // The parentheses matter: + binds tighter than ?:, so without them every piece after the first
  // would print as a bare separator.
  for (size_t i = 0; i < pieces.size(); ++i) out += (i ? ", '" : "'") + vx::wideToUtf8(pieces[i]) + "'";
  return out + "]";
}

struct SplitCase {
  WString text;
  // A set of single characters, not one string: "/\\" cuts at either slash. An empty set cuts
  // nowhere.
  WString delimiters;
  // Counts cuts, not pieces: 2 turns "a,b,c" into three pieces. A negative value means no limit,
  // and 0 keeps "a,b,c" whole.
  int32_t maxSplits;
  Pieces expected;
};

TEST(SplitString, Cases) {
  const std::vector<SplitCase> cases = {
      {u"key=value=x", u"=", 1, {u"key", u"value=x"}},
      {u"key=value=x", u"=", -1, {u"key", u"value", u"x"}},
      {u"a,,b,", u",", -1, {u"a", u"", u"b", u""}},
      {u"", u",", -1, {u""}},
      {u"", u",", 1, {u""}},
      {u",", u",", -1, {u"", u""}},
      {u"a,b,c", u",", 0, {u"a,b,c"}},
      {u"a,b,c", u",", 2, {u"a", u"b", u"c"}},
      {u"a,b,c", u",", 5, {u"a", u"b", u"c"}},
      {u"a,", u",", 1, {u"a", u""}},
      {u"abc", u"", -1, {u"abc"}},
      {u"data/sound\\bgm/01.ogg", u"/\\", -1, {u"data", u"sound", u"bgm", u"01.ogg"}},
      // A delimiter right at the position always gives an empty piece, limit or not.
      {u",abc", u",", 0, {u"", u"abc"}},
      {u",a,b", u",", 1, {u"", u"a,b"}},
      // Once empty pieces have reached the limit, the rest stays whole.
      {u",,a,b", u",", 1, {u"", u"", u"a,b"}},
      {u",,a,b", u",", 0, {u"", u"", u"a,b"}},
      {u"\u3042\u3001\u3044", u"\u3001", -1, {u"\u3042", u"\u3044"}},
  };
  for (const auto& c : cases) {
    const Pieces got = vx::splitString(c.text, c.delimiters, c.maxSplits);
    EXPECT_EQ(got, c.expected) << "'" << vx::wideToUtf8(c.text) << "' max " << c.maxSplits << " -> " << show(got);
  }
  // The parentheses around Pieces keep the comma inside its braces from splitting the macro's
  // arguments.
  EXPECT_EQ(vx::splitString(u"a b", u" "), (Pieces{u"a", u"b"}));  // no limit by default
}

TEST(JoinStrings, SeparatorOnlyBetweenNeighbours) {
  EXPECT_EQ(vx::joinStrings({}, u","), u"");
  EXPECT_EQ(vx::joinStrings({u"a"}, u","), u"a");
  EXPECT_EQ(vx::joinStrings({u"a", u"", u"b"}, u", "), u"a, , b");
  // Empty pieces count as neighbours, so two of them still get one separator.
  EXPECT_EQ(vx::joinStrings({u"", u""}, u"/"), u"/");
  EXPECT_EQ(vx::joinStrings({u"a", u"b"}, u""), u"ab");
  // Split and join are inverse for a single-character delimiter.
  const WString text = u",a,,b,";
  // The five pieces are "", "a", "", "b" and "". Dropping any empty one would lose a comma here.
  EXPECT_EQ(vx::joinStrings(vx::splitString(text, u",", -1), u","), text);
}

TEST(ReplaceAll, Cases) {
  struct Case {
    // Rows are filled by position and all four fields have the same type, so a swapped pair still
    // compiles.
    WString text, from, to, expected;
  };
  // Matches are taken from left to right without overlap: "aaaa" holds two "aa", not three, and
  // becomes "bb".
  const Case cases[] = {
      // The replacement contains the pattern: it is not replaced again.
      {u"one\ntwo\nthree", u"\n", u"\r\n", u"one\r\ntwo\r\nthree"},
      {u"aaa", u"a", u"aa", u"aaaaaa"},
      {u"aaaa", u"aa", u"b", u"bb"},
      {u"abcabc", u"bc", u"", u"aa"},
      {u"abc", u"x", u"y", u"abc"},
      {u"", u"x", u"y", u""},
      {u"abc", u"abc", u"", u""},
      {u"\u3042\u3044\u3042", u"\u3042", u"A", u"A\u3044A"},
      // An empty pattern leaves the text as it is.
      {u"abc", u"", u"x", u"abc"},
      {u"", u"", u"x", u""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(vx::replaceAll(c.text, c.from, c.to), c.expected)
        << vx::wideToUtf8(c.text) << " / " << vx::wideToUtf8(c.from) << " -> " << vx::wideToUtf8(c.to);
  }
}

TEST(TrimString, Cases) {
  struct Case {
    // The characters form a set whose order is irrelevant: "=-" strips both ends of "-=a-b=-",
    // while the inner "-" stays.
    WString text, characters, expected;
  };
  const Case cases[] = {
      {u"  x y  ", u" ", u"x y"},
      {u"   ", u" ", u""},
      {u"", u" ", u""},
      {u"x", u" ", u"x"},
      {u"\t x\r\n", u" \t\r\n", u"x"},
      {u"xx", u"", u"xx"},
      {u"-=a-b=-", u"=-", u"a-b"},
      {u" only start", u" ", u"only start"},
      {u"only end ", u" ", u"only end"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(vx::trimString(c.text, c.characters), c.expected) << "'" << vx::wideToUtf8(c.text) << "'";
  }
}

TEST(CommonPrefix, Cases) {
  EXPECT_EQ(vx::commonPrefix(u"abcd", u"abx"), u"ab");
  EXPECT_EQ(vx::commonPrefix(u"", u"abc"), u"");
  EXPECT_EQ(vx::commonPrefix(u"abc", u""), u"");
  EXPECT_EQ(vx::commonPrefix(u"abc", u"abc"), u"abc");
  // When one text begins with the other, the shorter one is the result, whichever argument it is.
  EXPECT_EQ(vx::commonPrefix(u"abc", u"abcdef"), u"abc");
  EXPECT_EQ(vx::commonPrefix(u"abcdef", u"abc"), u"abc");
  EXPECT_EQ(vx::commonPrefix(u"xbc", u"abc"), u"");
  EXPECT_EQ(vx::commonPrefix(u"Abc", u"abc"), u"");
  EXPECT_EQ(vx::commonPrefix(u"\u3042\u3044\u3046", u"\u3042\u3044\u3048"), u"\u3042\u3044");
}

TEST(WildcardMatch, Cases) {
  struct Case {
    WString text, pattern;
    bool expected;
  };
  // The pattern must cover the whole text, and case counts. For "*aab" on "aaab", two "a" match,
  // then the third meets "b"; the search restarts at that third "a", with only "ab" left, and
  // fails. "*ab" on "aab" succeeds because its restart still has "ab" ahead.
  const Case cases[] = {
      {u"image.png", u"*.png", true},
      {u"image.pngx", u"*.png", false},
      {u"abc", u"a*c", true},
      {u"ABC", u"abc", false},
      {u"abc", u"abc", true},
      {u"abc", u"ab", false},
      {u"ab", u"abc", false},
      {u"", u"", true},
      {u"a", u"", false},
      {u"", u"a", false},
      {u"abc", u"*", true},
      {u"abc", u"a*", true},
      {u"abc", u"*c", true},
      {u"ac", u"a*c", true},
      {u"a.png.png", u"*.png", true},
      {u"a.b.png", u"*.png", true},
      {u"aab", u"*ab", true},
      {u"abab", u"*ab", true},
      {u"x.tar.gz", u"*.*", true},
      {u"ab", u"a**b", true},
      {u"bgm_01.ogg", u"bgm_*.ogg", true},
      {u"se_01.ogg", u"bgm_*.ogg", false},
      {u"\u3042\u3044.txt", u"*.txt", true},
      // This matcher's own corners, where a glob would answer the other way:
      // after a mismatch behind "*" the search resumes at the mismatching character,
      {u"aaab", u"*aab", false},
      // a "*" left over once the text is used up does not match,
      {u"ab", u"ab*", false},
      {u"a", u"a**", false},
      // and an empty text does not match "*".
      {u"", u"*", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(vx::wildcardMatch(c.text, c.pattern), c.expected)
        << "'" << vx::wideToUtf8(c.text) << "' against '" << vx::wideToUtf8(c.pattern) << "'";
  }
}

}  // namespace
