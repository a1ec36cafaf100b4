// Subtitles: SUB0 reading, the time lookup, the text import and writing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/files.h"
#include "support/memory_files.h"
#include "support/temp_dir.h"
#include "vx/archive/datastream.h"
#include "vx/movie/subtitle.h"

namespace {

using vx::Subtitle;
using vx::WString;

// Writes the value low byte first, whatever the host's byte order: 1000 (0x3E8) becomes E8 03 00
// 00. Every time and size in the test files goes through here.
std::string u32(uint32_t v) {
  std::string s;
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  return s;
}

// One line as stored: start, end, then the text closed by a zero byte. "A" takes 4 + 4 + 1 + 1 =
// 10 bytes. The zero is what separates records packed into the same chunk.
std::string record(uint32_t start, uint32_t end, const std::string& text) {
  return u32(start) + u32(end) + text + std::string(1, '\0');
}

// The size counts the payload alone, without the five header bytes before it. Cases that need a
// false size have to build the header by hand.
std::string chunk(uint8_t type, const std::string& payload) {
  return std::string(1, static_cast<char>(type)) + u32(static_cast<uint32_t>(payload.size())) + payload;
}

std::string sub0(const std::string& chunks) { return "SUB0" + chunks; }

bool load(Subtitle& s, const std::string& bytes) { return s.load(*orrin::test::memoryStream(bytes)); }

// getTexts hands back pointers, so the strings are copied out to compare by content instead of by
// address. The order of the lookup is kept.
std::vector<std::u16string> texts(const Subtitle& s, uint32_t t) {
  std::vector<std::u16string> out;
  for (const WString* text : s.getTexts(t)) out.push_back(*text);
  return out;
}

using Lines = std::vector<std::u16string>;

TEST(Subtitle, TwoOverlappingLinesShowFromTheirStartUpToTheirEnd) {
  Subtitle s;
  ASSERT_TRUE(load(s, sub0(chunk(1, record(1000, 3000, "A") + record(2000, 4000, "B")))));
  const std::pair<uint32_t, Lines> cases[] = {
      {0, {}}, {999, {}}, {1000, {u"A"}}, {2500, {u"A", u"B"}}, {2999, {u"B", u"A"}},  // past the centre: latest end first
      {3000, {u"B"}}, {3500, {u"B"}}, {3999, {u"B"}}, {4000, {}}, {0xFFFFFFFF, {}},
  };
  // Compared without sorting, so the order counts too: 2500 expects A before B, 2999 the reverse.
  // The end is exclusive: at 3000 A is gone and only B is left.
  for (const auto& [t, want] : cases) EXPECT_EQ(texts(s, t), want) << "at " << t;
}

TEST(Subtitle, ManyOverlappingLinesAgreeWithADirectScanAwayFromNodeCentres) {
  // Staggered lines of different lengths; lookups at times where no line
  // starts or ends, so the index's centre rule cannot show.
  std::string records;
  std::vector<Subtitle::Entry> entries;
  for (uint32_t i = 0; i < 40; ++i) {
    const uint32_t start = i * 250 + 10, end = start + 400 + (i % 7) * 300;
    records += record(start, end, "L" + std::to_string(i));
    // The text stays empty because the direct scan needs only the times.
    entries.push_back({start, end, {}});
  }
  Subtitle s;
  ASSERT_TRUE(load(s, sub0(chunk(1, records))));
  // The last line ends at 11360, so the final lookups also cover the empty stretch after it. The
  // step of 97 shares no factor with 250, so the lookups fall at shifting offsets from the starts.
  for (uint32_t t = 0; t < 13000; t += 97) {
    size_t want = 0;
    for (const auto& e : entries) want += e.start <= t && t < e.end;
    if (t % 250 == 10) continue;
    EXPECT_EQ(s.getTexts(t).size(), want) << "at " << t;
  }
}

TEST(Subtitle, ReadingTakesEveryEntriesChunkAndSurvivesBrokenFiles) {
  struct Case {
    const char* name;
    std::string bytes;
    bool loads;
    std::vector<Subtitle::Entry> entries;
  };
  // An ill-formed tail does not fail the load: what was read before it is kept and load returns
  // true. Only a missing or wrong magic gives false. In the oversized case the header claims
  // 0x7FFFFFFF bytes while 10 follow, and that one record must still come out.
  const Case cases[] = {
      {"only the magic: an empty table", "SUB0", true, {}},
      {"two chunks", sub0(chunk(1, record(1, 2, "x")) + chunk(1, record(3, 4, "y"))), true,
       {{1, 2, u"x"}, {3, 4, u"y"}}},
      {"UTF-8 text", sub0(chunk(1, record(0, 9, "\xE2\x98\x85 caf\xC3\xA9"))), true, {{0, 9, u"\u2605 caf\u00e9"}}},
      {"a chunk of another type is skipped", sub0(chunk(7, "\x01\x02\x03\x04\x05\x06") + chunk(1, record(5, 6, "k"))),
       true, {{5, 6, u"k"}}},
      {"a payload size of 0 ends the file", sub0(chunk(1, "") + chunk(1, record(5, 6, "k"))), true, {}},
      {"a text without its zero runs to the chunk's end", sub0(chunk(1, u32(1) + u32(2) + "abc")), true,
       {{1, 2, u"abc"}}},
      {"a record cut inside its times is dropped", sub0(chunk(1, record(1, 2, "a") + "\x05\x00\x00")), true,
       {{1, 2, u"a"}}},
      {"a payload size past the end reads what is there",
       "SUB0" + std::string(1, '\x01') + u32(0x7FFFFFFF) + record(7, 8, "z"), true, {{7, 8, u"z"}}},
      {"a cut chunk header", "SUB0\x01\x10", true, {}},
      {"a wrong magic", "SUB1" + chunk(1, record(1, 2, "x")), false, {}},
      {"nothing at all", "", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh object for each case, so a refused file must leave an empty table and no entries
    // carry over from the case before.
    Subtitle s;
    EXPECT_EQ(load(s, c.bytes), c.loads);
    EXPECT_EQ(s.getEntries(), c.entries);
  }
}

TEST(Subtitle, AFailedLoadKeepsTheTableAndAGoodOneReplacesIt) {
  Subtitle s;
  ASSERT_TRUE(load(s, sub0(chunk(1, record(0, 100, "old")))));
  EXPECT_FALSE(load(s, "JUNK"));
  EXPECT_FALSE(s.load(u"no/such/file.sub"));  // not in any archive
  EXPECT_EQ(texts(s, 50), Lines{u"old"});
  // The bare magic is a successful load of no lines, so it must clear "old" where the two failures
  // above left it in place.
  ASSERT_TRUE(load(s, "SUB0"));
  EXPECT_TRUE(texts(s, 50).empty());
}

TEST(Subtitle, LinesThatEndBeforeTheyStartOrLastUnderTwoMillisecondsStillIndex) {
  // Each alone in its list once made the index build never end.
  struct Case {
    const char* name;
    // Records only; the loop wraps them in a single chunk with the magic.
    std::string records;
    std::vector<std::pair<uint32_t, Lines>> lookups;
  };
  // A line shows while start <= t < end, so one lasting 0 ms or ending before it starts never
  // shows, yet it must not disturb the load. The last case lies where start + end no longer fits
  // in 32 bits.
  const Case cases[] = {
      {"ends before it starts", record(5000, 1000, "back"), {{500, {}}, {3000, {}}, {6000, {}}}},
      {"lasts 1 ms", record(700, 701, "one"), {{699, {}}, {700, {u"one"}}, {701, {}}}},
      {"lasts 0 ms", record(700, 700, "zero"), {{700, {}}}},
      {"1 ms lines among others", record(0, 10000, "long") + record(700, 701, "a") + record(700, 701, "b"),
       {{700, {u"long", u"a", u"b"}}, {701, {u"long"}}}},
      {"starts at the largest time", record(0xFFFFFFFE, 0xFFFFFFFF, "edge"), {{0xFFFFFFFE, {u"edge"}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Subtitle s;
    ASSERT_TRUE(load(s, sub0(chunk(1, c.records))));
    for (const auto& [t, want] : c.lookups) {
      Lines got = texts(s, t);
      // Both sides are sorted because these cases check which lines show, not their order.
      std::sort(got.begin(), got.end());
      Lines sorted = want;
      std::sort(sorted.begin(), sorted.end());
      EXPECT_EQ(got, sorted) << "at " << t;
    }
  }
}

TEST(Subtitle, TimeFieldsAreHoursMinutesSecondsAndWholeMilliseconds) {
  // The part after the dot is a count of milliseconds, not a decimal fraction: "1.5" is 1000 + 5.
  // More than three colon parts or a second dot gives 0, and characters after a number's digits
  // are ignored. "-1" is -1000 wrapped to 32 bits, 0xFFFFFC18; the oversized number must give the
  // same value, as 2147483647 * 1000 does when wrapped.
  const std::pair<const char16_t*, uint32_t> cases[] = {
      {u"00:01:02.345", 62345}, {u"1:02", 62000}, {u"5", 5000}, {u"1.5", 1005}, {u"1:2:3:4", 0},
      {u"1.2.3", 0},            {u"", 0},         {u" 7", 7000}, {u"-1", 0xFFFFFC18}, {u"2x.9", 2009},
      {u"1:00:00:00", 0},       {u"99999999999", 0xFFFFFC18}};
  for (const auto& [field, ms] : cases)
    EXPECT_EQ(Subtitle::parseTime(field), ms) << std::string(field, field + std::char_traits<char16_t>::length(field));
}

TEST(Subtitle, ImportSplitsLinesIntoThreeFieldsAndSaveThenLoadRoundTrips) {
  orrin::test::TempDir dir;
  const std::string source = dir.path() + "/lines.txt";
  orrin::test::writeText(source,
                         "0:01.000,0:02.500,First\r\n"
                         "1.0,2.0,Hello, world\n"
                         "broken line\n"
                         "3,4,\xE3\x81\x82 last");
  Subtitle s;
  // Copying char by char into a WString is right only for an ASCII path.
  ASSERT_TRUE(s.loadText(WString(source.begin(), source.end()), u","));
  // Only the third field becomes the text, so "Hello, world" is cut at its comma. The line without
  // separators is dropped, the carriage return is not part of "First", and the last line counts
  // without a newline. Entries keep the file's order, not that of their times.
  const std::vector<Subtitle::Entry> want = {
      {1000, 2500, u"First"}, {1000, 2000, u"Hello"}, {3000, 4000, u"\u3042 last"}};
  EXPECT_EQ(s.getEntries(), want);

  // Nothing here creates out/deeper, so save has to make the missing folders itself.
  const std::string saved = dir.path() + "/out/deeper/lines.sub";
  ASSERT_TRUE(s.save(WString(saved.begin(), saved.end())));
  vx::FileStream file(WString(saved.begin(), saved.end()), vx::IO_READ);
  Subtitle again;
  ASSERT_TRUE(again.load(file));
  EXPECT_EQ(again.getEntries(), want);

  // Without a table the file is a valid empty one.
  Subtitle empty;
  ASSERT_TRUE(empty.save(WString(saved.begin(), saved.end())));
  // The length is given because the literal holds zero bytes and would otherwise stop after the
  // type: 4 magic + 1 type + 4 size = 9. The exact match also shows that the longer file saved
  // before was replaced, not partly overwritten.
  EXPECT_EQ(orrin::test::readText(saved), std::string("SUB0\x01\x00\x00\x00\x00", 9));
  EXPECT_FALSE(empty.loadText(u"/no/such/lines.txt", u","));
}

}  // namespace
