/*
 * Converts text between UTF-8 and UTF-16 and hashes strings into 32-bit ids. Both converters walk
 * the input once, stop at the first zero unit and put U+FFFD in place of what is malformed, so
 * they report no error. The id functions answer 0 for null or empty input and otherwise end in
 * XXH32 with one shared seed.
 */
#include "vx/text/encoding.h"

#include <bit>
#include <cstring>
#include <xxhash.h>

namespace vx {

namespace {
constexpr char16_t kReplacement = 0xFFFD;
constexpr uint32_t kIdSeed = 0x9E3779B1u;

// Expects cp to be at most 0x10FFFF and not a surrogate, since it checks neither. U+20AC takes
// three bytes: E2 82 AC.
void appendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}
}  // namespace

// Strict UTF-8 decoding: each maximal ill-formed subpart becomes one U+FFFD.
WString utf8ToWide(std::string_view utf8) {
  WString out;
  // Each input byte yields at most one UTF-16 unit, so the string never has to grow.
  out.reserve(utf8.size());
  const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
  const size_t n = utf8.size();
  size_t i = 0;
  while (i < n) {
    const unsigned char b = s[i];
    if (b == 0) break;
    if (b < 0x80) {
      out += static_cast<char16_t>(b);
      ++i;
      continue;
    }
    int len = 0;
    uint32_t cp = 0;
    // Bounds for the second byte only; the narrowed ones below reject overlong forms (E0, F0),
    // surrogates (ED) and values above U+10FFFF (F4).
    unsigned char lo = 0x80, hi = 0xBF;
    if (b >= 0xC2 && b <= 0xDF) {
      len = 2; cp = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
      len = 3; cp = b & 0x0F;
      if (b == 0xE0) lo = 0xA0;
      if (b == 0xED) hi = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      len = 4; cp = b & 0x07;
      if (b == 0xF0) lo = 0x90;
      if (b == 0xF4) hi = 0x8F;
    } else {
      out += kReplacement;
      ++i;
      continue;
    }
    size_t j = 1;
    bool ok = true;
    for (; j < static_cast<size_t>(len); ++j) {
      if (i + j >= n) { ok = false; break; }
      const unsigned char c = s[i + j];
      const unsigned char l = (j == 1) ? lo : 0x80;
      const unsigned char h = (j == 1) ? hi : 0xBF;
      if (c < l || c > h) { ok = false; break; }
      cp = (cp << 6) | (c & 0x3F);
    }
    if (!ok) {
      out += kReplacement;
      // j covers the lead byte and the continuation bytes accepted so far, so the offending byte
      // is read again as a new start: E2 82 41 gives U+FFFD, then "A".
      i += j;
      continue;
    }
    if (cp >= 0x10000) {
      // U+1F600 leaves 0xF600, which splits into D83D and DE00.
      cp -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
    i += len;
  }
  return out;
}

// Lone surrogates become U+FFFD.
std::string wideToUtf8(WStringView wide) {
  std::string out;
  out.reserve(wide.size());
  const size_t n = wide.size();
  for (size_t i = 0; i < n; ++i) {
    const char16_t u = wide[i];
    if (u == 0) break;
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < n && wide[i + 1] >= 0xDC00 && wide[i + 1] <= 0xDFFF) {
      const uint32_t cp = 0x10000 + ((uint32_t(u) - 0xD800) << 10) + (uint32_t(wide[i + 1]) - 0xDC00);
      appendUtf8(out, cp);
      ++i;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      appendUtf8(out, kReplacement);
    } else {
      appendUtf8(out, u);
    }
  }
  return out;
}

uint32_t makeStringId(WStringView s) {
  // The hash runs over the units as they lie in memory, so another byte order would give other
  // ids.
  static_assert(std::endian::native == std::endian::little, "identifier hash assumes little-endian UTF-16");
  if (s.empty()) return 0;
  return XXH32(s.data(), s.size() * sizeof(char16_t), kIdSeed);
}

// "ab" hashes two bytes here but four in the wide overload, so do not expect ids from the two to
// agree.
uint32_t makeStringId(std::string_view s) {
  if (s.empty()) return 0;
  return XXH32(s.data(), s.size(), kIdSeed);
}

uint32_t makeStringIdFromChars(const char16_t* s) {
  if (s == nullptr) return 0;
  return makeStringId(WStringView(s));
}

uint32_t makeStringIdFromChars(const char* s) {
  if (s == nullptr) return 0;
  return makeStringId(std::string_view(s));
}

}  // namespace vx
