/*
 * Checks an XXH32 identifier hash, two UTF-8/UTF-16 converter families and three 32-bit bit
 * counts, mostly from tables of named cases. The families part ways on bad input: utf8ToWide() and
 * wideToUtf8() put in U+FFFD and stop at a zero, while the Convert functions skip, drop or pass
 * such input on and keep zeros. They are therefore compared with each other only on well-formed
 * text. Both forms of DecodeUtf8CodePoint(), bounded and zero-terminated, run over the same
 * decodeCases(), so they must agree.
 */
#include <gtest/gtest.h>

#include <xxhash.h>

#include <bit>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "vx/text/encoding.h"

namespace {

using vx::WString;

std::string hex(std::string_view bytes) {
  std::string out;
  char buf[4];
  // The unsigned type matters: where plain char is signed, 0xC3 would widen to FFFFFFC3, and the
  // buffer, made for two digits, a space and the terminator, would cut it to FFF.
  for (unsigned char c : bytes) {
    std::snprintf(buf, sizeof buf, "%02X ", c);
    out += buf;
  }
  return out;
}

std::string hex(std::u16string_view units) {
  std::string out;
  char buf[6];
  for (char16_t u : units) {
    std::snprintf(buf, sizeof buf, "%04X ", static_cast<unsigned>(u));
    out += buf;
  }
  return out;
}

std::string bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s += static_cast<char>(v);
  return s;
}

WString units(std::initializer_list<int> values) {
  WString s;
  for (int v : values) s += static_cast<char16_t>(v);
  return s;
}

// The seed the identifier hash has to use; the first test also hashes with seed 0 to catch a seed
// that got lost.
constexpr uint32_t kSeed = 0x9E3779B1u;

// ---------------------------------------------------------------------------
// Identifier hash

TEST(MakeStringId, LoopStartIsXxh32OverItsUtf16LittleEndianBytes) {
  // Built byte by byte so the test does not share the code's view of memory.
  const char* ascii = "LOOPSTART";
  unsigned char le[18];
  for (int i = 0; i < 9; ++i) {
    le[2 * i] = static_cast<unsigned char>(ascii[i]);
    le[2 * i + 1] = 0;
  }
  const uint32_t expected = XXH32(le, sizeof le, kSeed);
  EXPECT_EQ(vx::makeStringId(u"LOOPSTART"), expected);
  EXPECT_EQ(vx::makeStringIdFromChars(u"LOOPSTART"), expected);
  EXPECT_NE(vx::makeStringId(u"LOOPSTART"), XXH32(le, sizeof le, 0));
}

TEST(MakeStringId, NonAsciiUnitsHashBothBytesLowFirst) {
  // U+3042 U+1F600 (a surrogate pair): 42 30 3D D8 00 DE.
  const unsigned char le[] = {0x42, 0x30, 0x3D, 0xD8, 0x00, 0xDE};
  EXPECT_EQ(vx::makeStringId(u"\u3042\U0001F600"), XXH32(le, sizeof le, kSeed));
}

TEST(MakeStringId, EmptyAndNullGiveZero) {
  EXPECT_EQ(vx::makeStringId(WString()), 0u);
  EXPECT_EQ(vx::makeStringId(std::string()), 0u);
  EXPECT_EQ(vx::makeStringIdFromChars(u""), 0u);
  // The casts choose the overload, since a bare nullptr would fit both pointer types. Null and
  // empty have to be caught before hashing, because XXH32 of no bytes is not 0 here.
  EXPECT_EQ(vx::makeStringIdFromChars(static_cast<const char16_t*>(nullptr)), 0u);
  EXPECT_EQ(vx::makeStringIdFromChars(""), 0u);
  EXPECT_EQ(vx::makeStringIdFromChars(static_cast<const char*>(nullptr)), 0u);
  // The empty string is not the hash of nothing.
  EXPECT_NE(XXH32("", 0, kSeed), 0u);
}

TEST(MakeStringId, NarrowOverloadHashesTheBytes) {
  EXPECT_EQ(vx::makeStringId(std::string("LOOPSTART")), XXH32("LOOPSTART", 9, kSeed));
  EXPECT_EQ(vx::makeStringIdFromChars("LOOPSTART"), XXH32("LOOPSTART", 9, kSeed));
  // Nine bytes against eighteen: one name gives two identifiers, so narrow and wide forms cannot
  // be mixed in a lookup.
  EXPECT_NE(vx::makeStringId(std::string("LOOPSTART")), vx::makeStringId(u"LOOPSTART"));
  // Embedded zeros are part of a sized string.
  EXPECT_EQ(vx::makeStringId(std::string_view("a\0b", 3)), XXH32("a\0b", 3, kSeed));
}

TEST(MakeStringId, FromCharsStopsAtTheTerminator) {
  const WString withZero(u"abc\0def", 7);
  // c_str() loses the length of 7, so the pointer form hashes only abc, up to the zero, while the
  // sized form hashes all 7 units.
  EXPECT_EQ(vx::makeStringIdFromChars(withZero.c_str()), vx::makeStringId(u"abc"));
  EXPECT_NE(vx::makeStringId(withZero), vx::makeStringId(u"abc"));
}

// ---------------------------------------------------------------------------
// System codec

struct Utf8ToWideCase {
  const char* name;
  std::string in;
  WString out;
};

// A cut-off but valid beginning such as E3 81 becomes one U+FFFD. Bytes that cannot begin a valid
// sequence get one each: E0 must be followed by A0 to BF, so in E0 80 80 the E0 fails alone, then
// each 80. A zero byte ends the conversion, even inside a sequence.
TEST(SystemCodec, Utf8ToWide) {
  const char16_t R = 0xFFFD;
  const std::vector<Utf8ToWideCase> cases = {
      {"empty", "", u""},
      {"ascii", "Orrin 42", u"Orrin 42"},
      {"kana", "\xE3\x81\x82", u"\u3042"},
      {"supplementary", "\xF0\x9F\x98\x80", units({0xD83D, 0xDE00})},
      {"largest", "\xF4\x8F\xBF\xBF", units({0xDBFF, 0xDFFF})},
      {"bom kept", "\xEF\xBB\xBF" "A", u"\uFEFFA"},
      {"embedded zero", std::string("ab\0cd", 5), u"ab"},
      {"leading zero", std::string("\0a", 2), u""},
      {"stray continuation", "a\x80" "b", units({'a', R, 'b'})},
      {"invalid lead C0", "\xC0\xAF", units({R, R})},
      {"invalid lead FF", "\xFF", units({R})},
      {"overlong three-byte", "\xE0\x80\x80", units({R, R, R})},
      {"encoded surrogate", "\xED\xA0\x80", units({R, R, R})},
      {"above U+10FFFF", "\xF4\x90\x80\x80", units({R, R, R, R})},
      {"five-byte form", "\xF8\x88\x80\x80\x80", units({R, R, R, R, R})},
      {"truncated at end", "a\xE3\x81", units({'a', R})},
      {"truncated by ascii", "\xE3\x81" "A", units({R, 'A'})},
      {"truncated by zero", std::string("\xE3\x81\0A", 4), units({R})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const WString got = vx::utf8ToWide(c.in);
    EXPECT_EQ(got, c.out) << hex(got);
  }
}

struct WideToUtf8Case {
  const char* name;
  WString in;
  std::string out;
};

// A surrogate without its partner costs one U+FFFD and the scan goes on with the very next unit,
// so in D83D D83D DE00 the second high half still pairs with DE00.
TEST(SystemCodec, WideToUtf8) {
  const std::string R = "\xEF\xBF\xBD";
  const std::vector<WideToUtf8Case> cases = {
      {"empty", u"", ""},
      {"ascii", u"Orrin 42", "Orrin 42"},
      {"two bytes", u"\u00E9\u07FF", "\xC3\xA9\xDF\xBF"},
      {"kana", u"\u3042", "\xE3\x81\x82"},
      {"pair", units({0xD83D, 0xDE00}), "\xF0\x9F\x98\x80"},
      {"bom kept", u"\uFEFFA", "\xEF\xBB\xBF" "A"},
      {"embedded zero", WString(u"ab\0cd", 5), "ab"},
      {"leading zero", WString(u"\0a", 2), ""},
      {"lone high at end", units({'a', 0xD800}), "a" + R},
      {"high before ascii", units({0xD800, 'A'}), R + "A"},
      {"lone low", units({0xDC00, 'b'}), R + "b"},
      {"reversed pair", units({0xDE00, 0xD83D}), R + R},
      {"two highs then low", units({0xD83D, 0xD83D, 0xDE00}), R + "\xF0\x9F\x98\x80"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string got = vx::wideToUtf8(c.in);
    EXPECT_EQ(got, c.out) << hex(got);
  }
}

TEST(SystemCodec, WellFormedTextRoundTrips) {
  const WString text = u"Orrin \u00E9\u3042\u6F22\U0001F600\U0010FFFF end";
  EXPECT_EQ(vx::utf8ToWide(vx::wideToUtf8(text)), text);
}

// ---------------------------------------------------------------------------
// Table-driven family

struct Utf8ToUtf16Case {
  const char* name;
  std::string in;
  WString out;
};

// The lead byte alone sets the length, and the bytes after it are masked to six bits unchecked: E3
// 41 42 gives 0x3000 + 0x40 + 2 = U+3042. A result above U+10FFFF is dropped with its whole
// sequence, so the z behind it survives; F4 90 80 80 is 0x110000, the first such value.
TEST(ConvertUtf8ToUtf16, Vectors) {
  const std::vector<Utf8ToUtf16Case> cases = {
      {"empty", "", u""},
      {"ascii", "abc", u"abc"},
      {"kana", "\xE3\x81\x82", u"\u3042"},
      {"supplementary", "\xF0\x9F\x98\x80", units({0xD83D, 0xDE00})},
      {"largest", "\xF4\x8F\xBF\xBF", units({0xDBFF, 0xDFFF})},
      {"two-byte high bytes", "\xC3\xA9\xDF\xBF", units({0xE9, 0x7FF})},
      {"bom kept", "\xEF\xBB\xBF" "A", units({0xFEFF, 'A'})},
      {"stray continuation skipped", "\x41\x80\x42", u"AB"},
      {"run of continuations skipped", "\x80\xBF\x9F" "a", u"a"},
      {"truncated at end", "\x41\xE3\x81", u"A"},
      {"lone lead at end", "ab\xF0", u"ab"},
      {"embedded zero kept", std::string("a\0b", 3), units({'a', 0, 'b'})},
      {"overlong two-byte", "\xC0\x81\xC1\xBF", units({0x01, 0x7F})},
      {"overlong zero", "\xC0\x80", units({0})},
      {"overlong three-byte", "\xE0\x80\xAF", units({0x2F})},
      {"encoded surrogate kept", "\xED\xA0\x80", units({0xD800})},
      {"continuations unchecked", "\xE3\x41\x42", u"\u3042"},
      {"five-byte in range", "\xF8\x80\x80\x80\x41", units({0x01})},
      {"six-byte in range", "\xFC\x80\x80\x80\x81\xA2", units({0x62})},
      {"above U+10FFFF dropped", "\xF4\x90\x80\x80" "z", u"z"},
      {"five-byte large dropped", "\xF8\x88\x80\x80\x80" "z", u"z"},
      // 2^32: wraps to 0 in 32-bit arithmetic, so it must not come out as a zero unit.
      {"seven-byte 2^32 dropped", "\xFE\x84\x80\x80\x80\x80\x80" "z", u"z"},
      {"seven-byte all ones dropped", "\xFF\xBF\xBF\xBF\xBF\xBF\xBF" "z", u"z"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Preset so that a converter that appends, or leaves the output alone on empty input, fails.
    // The result is true for malformed input too.
    WString got = u"stale";
    EXPECT_TRUE(ConvertUtf8ToUtf16(c.in, got));
    EXPECT_EQ(got, c.out) << hex(got);
  }
}

TEST(ConvertUtf8ToUtf16, EveryLoneHighByteIsSkippedOrDropped) {
  // High bytes are negative as plain char: each must be read as 0x80-0xFF.
  for (int b = 0x80; b <= 0xFF; ++b) {
    WString got;
    ConvertUtf8ToUtf16(bytes({b}), got);
    EXPECT_TRUE(got.empty()) << std::hex << b;
  }
}

struct Utf16ToUtf8Case {
  const char* name;
  WString in;
  std::string out;
};

// U+FEFF is dropped at the start and in mid-text, so it does not survive a round trip. In the last
// case D800 followed by 41 gives 0x10000 + 0x41 = U+10041, which is F0 90 81 81.
TEST(ConvertUtf16ToUtf8, Vectors) {
  const std::vector<Utf16ToUtf8Case> cases = {
      {"empty", u"", ""},
      {"ascii", u"abc", "abc"},
      {"zero unit", units({'a', 0, 'b'}), std::string("a\0b", 3)},
      {"boundaries", units({0x7F, 0x80, 0x7FF, 0x800, 0xFFFF}),
       bytes({0x7F, 0xC2, 0x80, 0xDF, 0xBF, 0xE0, 0xA0, 0x80, 0xEF, 0xBF, 0xBF})},
      {"kana", u"\u3042", "\xE3\x81\x82"},
      {"pair", units({0xD83D, 0xDE00}), "\xF0\x9F\x98\x80"},
      {"largest pair", units({0xDBFF, 0xDFFF}), "\xF4\x8F\xBF\xBF"},
      {"bom dropped", units({0xFEFF, 'A'}), "A"},
      {"bom dropped mid-text", units({'a', 0xFEFF, 'b'}), "ab"},
      {"trailing high ends", units({'A', 0xD83D}), "A"},
      {"lone low as three bytes", units({0xDC00}), "\xED\xB0\x80"},
      // The unit after a high surrogate is taken as its low half unchecked.
      {"high then ascii", units({0xD800, 'A'}), "\xF0\x90\x81\x81"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string got = "stale";
    EXPECT_TRUE(ConvertUtf16ToUtf8(c.in, got));
    EXPECT_EQ(got, c.out) << hex(got);
  }
}

// The samples leave out embedded zeros, U+FEFF and lone surrogates: the two families treat those
// differently, so adding one would fail here.
TEST(TableCodec, AgreesWithSystemCodecOnWellFormedText) {
  const WString samples[] = {
      u"",
      u"plain ascii",
      u"\u65E5\u672C\u8A9E\u306E\u30C6\u30AD\u30B9\u30C8",
      u"mixed \u00E9\u00E8 \u3042\u3044 \U0001F600 \U00020B9F end",
      u"\u007F\u0080\u07FF\u0800\uFFFD\uFFFF\U00010000\U0010FFFF",
  };
  for (const WString& s : samples) {
    std::string utf8;
    ConvertUtf16ToUtf8(s, utf8);
    EXPECT_EQ(utf8, vx::wideToUtf8(s)) << hex(s);
    WString back;
    ConvertUtf8ToUtf16(utf8, back);
    EXPECT_EQ(back, s) << hex(s);
  }
}

struct EncodeCase {
  uint32_t codePoint;
  std::string out;
};

// The string's old content has to go even when nothing is encoded, as for U+FEFF and 0x110000.
// Code point 0 needs std::string(1, '\0'), since an empty literal would mean no output.
TEST(EncodeUtf8CodePoint, Vectors) {
  const std::vector<EncodeCase> cases = {
      {0x00, std::string(1, '\0')},
      {0x41, "A"},
      {0x7F, "\x7F"},
      {0x80, "\xC2\x80"},
      {0x7FF, "\xDF\xBF"},
      {0x800, "\xE0\xA0\x80"},
      {0x3042, "\xE3\x81\x82"},
      {0xD800, "\xED\xA0\x80"},
      {0xFEFF, ""},
      {0xFFFF, "\xEF\xBF\xBF"},
      {0x10000, "\xF0\x90\x80\x80"},
      {0x1F600, "\xF0\x9F\x98\x80"},
      {0x10FFFF, "\xF4\x8F\xBF\xBF"},
      {0x110000, ""},
      {0xFFFFFFFF, ""},
  };
  for (const auto& c : cases) {
    std::string got = "stale";
    EncodeUtf8CodePoint(got, c.codePoint);
    EXPECT_EQ(got, c.out) << std::hex << c.codePoint << ": " << hex(got);
  }
}

struct DecodeCase {
  const char* name;
  std::string in;
  uint32_t codePoint;
  uint8_t length;
};

// Three outcomes are told apart. A decoded sequence gives its code point and length; one that is
// complete but above U+10FFFF gives kInvalidCodePoint and still its full length, so a caller can
// step over it; a continuation byte or cut-off sequence gives 0 and 0. For F8 A8 90 A0 80 the sum
// is 0xA00000 + 0x10000 + 0x800 = 0xA10800.
const std::vector<DecodeCase>& decodeCases() {
  static const std::vector<DecodeCase> cases = {
      {"ascii", "A", 0x41, 1},
      {"continuation 80", "\x80", 0, 0},
      {"continuation BF", "\xBF" "A", 0, 0},
      {"two-byte", "\xC3\xA9", 0xE9, 2},
      {"kana", "\xE3\x81\x82", 0x3042, 3},
      {"supplementary", "\xF0\x9F\x98\x80", 0x1F600, 4},
      {"only the first sequence", "\xE3\x81\x82\xE3\x81\x84", 0x3042, 3},
      {"overlong zero", "\xC0\x80", 0, 2},
      {"continuations unchecked", "\xE3\x41\x42", 0x3042, 3},
      {"six-byte in range", "\xFC\x80\x80\x80\x81\xA2", 0x62, 6},
      {"largest", "\xF4\x8F\xBF\xBF", 0x10FFFF, 4},
      {"above U+10FFFF", "\xF4\x90\x80\x80", kInvalidCodePoint, 4},
      // 0xA10800: a surrogate-style packing of it would give U+2DC00, a real ideograph.
      {"five-byte large", "\xF8\xA8\x90\xA0\x80", kInvalidCodePoint, 5},
      {"seven-byte 2^32", "\xFE\x84\x80\x80\x80\x80\x80", kInvalidCodePoint, 7},
      {"truncated two of three", "\xE3\x81", 0, 0},
      {"truncated lone lead", "\xF0", 0, 0},
      {"truncated seven-byte", "\xFE\x80\x80", 0, 0},
  };
  return cases;
}

TEST(DecodeUtf8CodePoint, BoundedNeverReadsPastTheEnd) {
  for (const auto& c : decodeCases()) {
    SCOPED_TRACE(c.name);
    // An exact-size heap copy: any read past the end is caught by AddressSanitizer.
    auto buf = std::make_unique<char[]>(c.in.size());
    std::memcpy(buf.get(), c.in.data(), c.in.size());
    // Cases of length 0 expect cp to be 0, so this preset shows that the decoder writes it even
    // then.
    uint32_t cp = 0xDEADBEEF;
    EXPECT_EQ(DecodeUtf8CodePoint(cp, buf.get(), buf.get() + c.in.size()), c.length);
    EXPECT_EQ(cp, c.codePoint) << std::hex << cp;
  }
}

TEST(DecodeUtf8CodePoint, ZeroTerminatedStopsAtTheTerminator) {
  for (const auto& c : decodeCases()) {
    SCOPED_TRACE(c.name);
    // One byte more than the text, for the terminator. For F0 alone the buffer is two bytes, so a
    // decoder that read all four announced bytes would leave it.
    auto buf = std::make_unique<char[]>(c.in.size() + 1);
    std::memcpy(buf.get(), c.in.data(), c.in.size());
    buf[c.in.size()] = '\0';
    uint32_t cp = 0xDEADBEEF;
    EXPECT_EQ(DecodeUtf8CodePoint(cp, buf.get()), c.length);
    EXPECT_EQ(cp, c.codePoint) << std::hex << cp;
  }
}

TEST(DecodeUtf8CodePoint, EmptyTextAndTerminator) {
  uint32_t cp = 7;
  const char text[] = "A";
  EXPECT_EQ(DecodeUtf8CodePoint(cp, text, text), 0);
  EXPECT_EQ(cp, 0u);
  cp = 7;
  EXPECT_EQ(DecodeUtf8CodePoint(cp, nullptr, nullptr), 0);
  EXPECT_EQ(cp, 0u);
  cp = 7;
  EXPECT_EQ(DecodeUtf8CodePoint(cp, ""), 1);  // the terminator is a one-byte code point 0
  EXPECT_EQ(cp, 0u);
  cp = 7;
  EXPECT_EQ(DecodeUtf8CodePoint(cp, static_cast<const char*>(nullptr)), 0);
  EXPECT_EQ(cp, 0u);
  // A zero inside a sequence is the end of the text, not a continuation byte.
  EXPECT_EQ(DecodeUtf8CodePoint(cp, "\xE3\x81\0\x82"), 0);
  EXPECT_EQ(cp, 0u);
}

TEST(DecodeUtf8CodePoint, CallerWalkOverZeroTerminatedText) {
  // Advance by the result, or by one byte when it is 0, until code point 0.
  const char text[] = "a\xE3\x81\x82\x80\xBF" "b\xF0\x9F\x98\x80\xE3\x81";
  std::vector<uint32_t> got;
  for (const char* p = text;;) {
    uint32_t cp = 0;
    const uint8_t n = DecodeUtf8CodePoint(cp, p);
    // Both conditions are needed: a stray byte also sets cp to 0, but with length 0, and an
    // overlong C0 80 gives length 2. Stopping on cp alone would end at byte 80 and lose the b.
    if (n == 1 && cp == 0) break;
    if (n != 0) got.push_back(cp);
    // A result of 0 must still move the pointer, or the loop would not end. The cut-off E3 81
    // takes two such steps and lands on the terminator, not past it.
    p += n == 0 ? 1 : n;
  }
  EXPECT_EQ(got, (std::vector<uint32_t>{'a', 0x3042, 'b', 0x1F600}));
}

TEST(Utf8SequenceLength, MatchesTheLeadByteTable) {
  struct Row {
    int first, last;
    uint8_t length;
  };
  // 255 marks a continuation byte and is no length to advance by. The rows meet without a gap,
  // which the count of 256 confirms.
  const Row rows[] = {{0x00, 0x7F, 1}, {0x80, 0xBF, 255}, {0xC0, 0xDF, 2}, {0xE0, 0xEF, 3},
                      {0xF0, 0xF7, 4}, {0xF8, 0xFB, 5},   {0xFC, 0xFD, 6}, {0xFE, 0xFF, 7}};
  int covered = 0;
  for (const Row& r : rows) {
    for (int b = r.first; b <= r.last; ++b, ++covered) {
      EXPECT_EQ(Utf8SequenceLength(static_cast<uint8_t>(b)), r.length) << std::hex << b;
    }
  }
  EXPECT_EQ(covered, 256);
  // A plain (signed) char holding a high byte.
  const char high = '\xBF';
  EXPECT_EQ(Utf8SequenceLength(static_cast<uint8_t>(high)), 255);
}

TEST(ConvertWideToAscii, KeepsUnitsBelow0x80) {
  std::string got = "stale";
  // Units from 0x80 up vanish without a substitute, yet the result is true. The zero stays: nine
  // units in, five bytes out.
  EXPECT_TRUE(ConvertWideToAscii(units({'a', 0x3042, 'b', 0x7F, 0x80, 0xD83D, 0xDE00, 0, 'c'}), got));
  EXPECT_EQ(got, std::string("ab\x7F\0c", 5));
  EXPECT_TRUE(ConvertWideToAscii(u"", got));
  EXPECT_TRUE(got.empty());
}

// ---------------------------------------------------------------------------
// Bit counts

TEST(BitCounts, KnownValues) {
  struct Row {
    uint32_t x, bits, trailing, leading;
  };
  // Zero has no set bit, so both scans must report the full width of 32. In 0x12345678 the lowest
  // digit is binary 1000 and the highest 0001, hence three zeros at either end.
  const Row rows[] = {
      {0, 0, 32, 32},          {1, 1, 0, 31},           {0x80000000u, 1, 31, 0},
      {0xFFFFFFFFu, 32, 0, 0}, {0xF0, 4, 4, 24},        {0x12345678u, 13, 3, 3},
      {0x00010000u, 1, 16, 15}, {0x7FFFFFFEu, 30, 1, 1},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(CountBits(r.x), r.bits) << std::hex << r.x;
    EXPECT_EQ(CountTrailingZeros(r.x), r.trailing) << std::hex << r.x;
    EXPECT_EQ(CountLeadingZeros(r.x), r.leading) << std::hex << r.x;
  }
}

TEST(BitCounts, AgreeWithTheStandardLibrary) {
  std::vector<uint32_t> values;
  for (int i = 0; i < 32; ++i) {
    values.push_back(1u << i);
    values.push_back((1u << i) - 1);
    values.push_back(~(1u << i));
  }
  std::mt19937 rng(1234);
  // The shift spreads the leading zeros, which are few in most unshifted random values; i % 32 =
  // 31 leaves just 0 or 1. The fixed seed makes a failure repeatable.
  for (int i = 0; i < 20000; ++i) values.push_back(rng() >> (i % 32));
  for (uint32_t x : values) {
    ASSERT_EQ(CountBits(x), static_cast<uint32_t>(std::popcount(x))) << std::hex << x;
    ASSERT_EQ(CountTrailingZeros(x), static_cast<uint32_t>(std::countr_zero(x))) << std::hex << x;
    ASSERT_EQ(CountLeadingZeros(x), static_cast<uint32_t>(std::countl_zero(x))) << std::hex << x;
  }
}

}  // namespace
