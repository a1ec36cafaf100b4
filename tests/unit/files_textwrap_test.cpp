// Splitting at a character and wrapping to a width, measured with a fixed
// width of 10 pixels per byte (a space is 10 too).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/files/textwrap.h"

namespace {

int32_t tenPerByte(std::string_view text, int32_t) { return static_cast<int32_t>(text.size()) * 10; }

TEST(SplitByCharTest, PiecesFollowALineReadingLoop) {
  struct Case {
    const char* text;
    std::vector<std::string> pieces;
  };
  const Case cases[] = {
      {"", {}},
      {"abc", {"abc"}},
      {"a,,b", {"a", "", "b"}},
      {"a,b,", {"a", "b"}},
      {",a", {"", "a"}},
      {",", {""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(splitByChar(c.text, ','), c.pieces);
  }
}

TEST(WrapTextToWidthTest, BreaksBetweenWordsAsTheRoomRunsOut) {
  struct Case {
    const char* text;
    float maxWidth;
    const char* wrapped;
  };
  const Case cases[] = {
      {"", 50, ""},
      {"ab\ncd", 100, "ab\ncd"},               // lines that fit stay as written
      {"a  b  c", 100, "a  b  c"},             // spacing of a fitting line kept
      {"aaaa bbbb", 60, "aaaa\nbbbb"},         // second word to the next line
      {"abcdefgh", 50, "\nabcdefgh"},          // too wide: a break of its own, unbroken
      {"abcde fg", 60, "abcde\nfg"},           // width plus one space exactly fits
      {"abcdef g", 60, "\nabcdef\ng"},         // the first word's space counts too
      {"a  b ccccccc", 50, "a  b\nccccccc"},   // runs of spaces survive where they fit
      {"aaa bbb ", 60, "aaa\nbbb"},            // the last space is dropped
      {"aaaa bbbb\nok", 60, "aaaa\nbbbb\nok"}, // each line wrapped on its own
      {"\xE3\x80\x80x\xE3\x80\x80y", 50, "\n\xE3\x80\x80x\xE3\x80\x80y"},  // no break at an ideographic space
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(wrapTextToWidth(tenPerByte, c.text, c.maxWidth, 16.0f), c.wrapped);
  }
}

TEST(WrapTextToWidthTest, MeasuresAtTheFontSizeTruncated) {
  std::vector<int32_t> sizes;
  const TextWidthFunction recording = [&](std::string_view text, int32_t size) {
    sizes.push_back(size);
    return tenPerByte(text, size);
  };
  wrapTextToWidth(recording, "aaaa bbbb", 60, 12.9f);
  ASSERT_FALSE(sizes.empty());
  for (int32_t size : sizes) EXPECT_EQ(size, 12);
}

}  // namespace
