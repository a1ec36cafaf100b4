// Table-driven UTF-8 <-> UTF-16 conversion for the game's text handling.
// Lenient by design: overlong and five- to seven-byte forms are accepted and
// continuation bytes are not checked for their 10xxxxxx pattern; nothing here
// fails, unusable input is skipped or dropped.
#include <algorithm>
#include <array>

#include "vx/text/encoding.h"

namespace {

struct LeadByte {
  int8_t length;  // -1 for a continuation byte
  uint8_t mask;   // payload bits of the lead byte
};

constexpr std::array<LeadByte, 256> makeLeadTable() {
  std::array<LeadByte, 256> t{};
  for (int b = 0; b < 256; ++b) {
    if (b < 0x80) t[b] = {1, 0x7F};
    else if (b < 0xC0) t[b] = {-1, 0x3F};
    else if (b < 0xE0) t[b] = {2, 0x1F};
    else if (b < 0xF0) t[b] = {3, 0x0F};
    else if (b < 0xF8) t[b] = {4, 0x07};
    else if (b < 0xFC) t[b] = {5, 0x03};
    else if (b < 0xFE) t[b] = {6, 0x01};
    else t[b] = {7, 0x00};
  }
  return t;
}

constexpr std::array<LeadByte, 256> kLead = makeLeadTable();

constexpr uint32_t kMaxCodePoint = 0x10FFFF;
constexpr char16_t kByteOrderMark = 0xFEFF;

inline uint8_t byteAt(const char* p) { return static_cast<uint8_t>(*p); }

// Folds the payload of a sequence whose bytes are all present. 64-bit, so the
// seven-byte form (36 payload bits) cannot wrap back into the valid range.
inline uint64_t foldSequence(const char* p, int length) {
  const uint8_t lead = byteAt(p);
  uint64_t value = lead & kLead[lead].mask;
  for (int i = 1; i < length; ++i) value = value * 64 + (byteAt(p + i) & 0x3F);
  return value;
}

void appendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 + (cp >> 6));
    out += static_cast<char>(0x80 + (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 + (cp >> 12));
    out += static_cast<char>(0x80 + ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 + (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 + (cp >> 18));
    out += static_cast<char>(0x80 + ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 + ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 + (cp & 0x3F));
  }
}

// Decodes at p when [p, p + available) holds the whole sequence; 0 otherwise.
inline uint8_t decodeAvailable(uint32_t& codePoint, const char* p, size_t available) {
  codePoint = 0;
  if (available == 0) return 0;
  const int length = kLead[byteAt(p)].length;
  if (length <= 0 || static_cast<size_t>(length) > available) return 0;
  const uint64_t value = foldSequence(p, length);
  codePoint = value > kMaxCodePoint ? kInvalidCodePoint : static_cast<uint32_t>(value);
  return static_cast<uint8_t>(length);
}

}  // namespace

bool ConvertUtf8ToUtf16(std::string_view utf8, vx::WString& out) {
  // Every unit written consumes at least one byte (a pair consumes four), so
  // the input size bounds the output; write through a pointer and trim.
  out.clear();
  out.resize(utf8.size());
  char16_t* dst = out.data();
  const char* p = utf8.data();
  const char* const end = p + utf8.size();
  while (p < end) {
    const int length = kLead[byteAt(p)].length;
    if (length <= 0) {  // stray continuation byte
      ++p;
      continue;
    }
    if (end - p < length) break;  // cut short by the end: drop the partial character
    const uint64_t value = foldSequence(p, length);
    p += length;
    if (value < 0x10000) {
      *dst++ = static_cast<char16_t>(value);
    } else if (value <= kMaxCodePoint) {
      const uint32_t v = static_cast<uint32_t>(value) - 0x10000;
      *dst++ = static_cast<char16_t>(0xD800 + (v >> 10));
      *dst++ = static_cast<char16_t>(0xDC00 + (v & 0x3FF));
    }
  }
  out.resize(static_cast<size_t>(dst - out.data()));
  return true;
}

bool ConvertUtf16ToUtf8(vx::WStringView wide, std::string& out) {
  out.clear();
  out.reserve(wide.size());
  const size_t n = wide.size();
  for (size_t i = 0; i < n; ++i) {
    const char16_t unit = wide[i];
    if (unit < 0x800) {
      appendUtf8(out, unit);
    } else if (unit >= 0xD800 && unit <= 0xDBFF) {
      // The next unit is taken as the low surrogate as it is.
      if (i + 1 >= n) break;
      const char16_t low = wide[++i];
      appendUtf8(out, ((uint32_t(unit & 0x3FF) << 10) | (low & 0x3FF)) + 0x10000);
    } else if (unit == kByteOrderMark) {
      continue;
    } else {
      appendUtf8(out, unit);  // lone low surrogates included
    }
  }
  return true;
}

void EncodeUtf8CodePoint(std::string& out, uint32_t codePoint) {
  out.clear();
  if (codePoint == kByteOrderMark || codePoint > kMaxCodePoint) return;
  appendUtf8(out, codePoint);
}

uint8_t DecodeUtf8CodePoint(uint32_t& codePoint, const char* bytes, const char* end) {
  if (bytes == nullptr || end <= bytes) {
    codePoint = 0;
    return 0;
  }
  return decodeAvailable(codePoint, bytes, static_cast<size_t>(end - bytes));
}

uint8_t DecodeUtf8CodePoint(uint32_t& codePoint, const char* zeroTerminated) {
  codePoint = 0;
  if (zeroTerminated == nullptr) return 0;
  const int length = kLead[byteAt(zeroTerminated)].length;
  if (length <= 0) return 0;
  // Look no further than the terminator: a zero inside the sequence ends the text.
  size_t available = 1;
  while (available < static_cast<size_t>(length) && zeroTerminated[available] != '\0') ++available;
  return decodeAvailable(codePoint, zeroTerminated, available);
}

uint8_t Utf8SequenceLength(uint8_t leadByte) { return static_cast<uint8_t>(kLead[leadByte].length); }

size_t Utf8CutLength(std::string_view text, size_t limit) {
  size_t n = std::min(text.size(), limit);
  if (n < text.size()) {
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  }
  return n;
}

bool ConvertWideToAscii(vx::WStringView wide, std::string& out) {
  out.clear();
  out.reserve(wide.size());
  for (const char16_t unit : wide) {
    if (unit < 0x80) out += static_cast<char>(unit);
  }
  return true;
}
