/*
 * Checks, cuts and converts text one whole character at a time, so that no result ends inside a
 * character. WholeCharacterAt decides whether a valid UTF-8 character starts at a position, and
 * Utf8LengthWithinUnits steps along with it, counting the UTF-16 units used. The whole-text checks
 * are that same walk with a limit that cannot be reached. In the other direction WholeUtf16ToUtf8
 * joins surrogate pairs and has AppendUtf8 write the bytes.
 */
#include "game/item/itemnamechars.h"

#include <cstdint>

namespace {

bool IsContinuation(uint8_t byte) { return (byte & 0xC0) == 0x80; }
bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// The length (1..4) of the valid character at `at`, 0 when there is none.
size_t WholeCharacterAt(std::string_view text, size_t at) {
  // `at` must be inside the text, since the lead byte is read without a check.
  const size_t left = text.size() - at;
  const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[at + i]); };
  const uint8_t lead = byte(0);
  if (lead == 0) return 0;
  if (lead < 0x80) return 1;
  // The second byte's range depends on the lead: it rules out the overlong
  // forms, the surrogates and everything above U+10FFFF.
  size_t length = 0;
  uint8_t low = 0x80;
  uint8_t high = 0xBF;
  // 0xC0 and 0xC1 are left out: they could only start a two-byte form of a character below 0x80.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    // E0 80 80 would spell zero in three bytes, so after E0 the second byte starts at A0. ED A0 80
    // would be U+D800, so after ED it ends at 9F.
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // The length is tested first, which keeps byte(1) and the loop below inside the text.
  if (left < length || byte(1) < low || byte(1) > high) return 0;
  for (size_t i = 2; i < length; ++i) {
    if (!IsContinuation(byte(i))) return 0;
  }
  return length;
}

void AppendUtf8(std::string& out, uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

}  // namespace

// A character never has more UTF-16 units than bytes, so the byte count is a limit that never
// cuts.
size_t WholeUtf8Length(std::string_view text) { return Utf8LengthWithinUnits(text, text.size()); }

void KeepWholeUtf8(std::string& text) { text.resize(WholeUtf8Length(text)); }

size_t Utf8LengthWithinUnits(std::string_view text, size_t maxUnits) {
  size_t at = 0;
  size_t units = 0;
  while (at < text.size()) {
    const size_t length = WholeCharacterAt(text, at);
    if (length == 0) break;
    const size_t width = length == 4 ? 2 : 1;
    // With 15 of 16 units used, a four-byte character needs two more and is left out whole; the
    // walk ends there, even if a narrower one follows.
    if (units + width > maxUnits) break;
    units += width;
    at += length;
  }
  return at;
}

std::string WholeUtf16ToUtf8(vx::WStringView text) {
  std::string out;
  // Three bytes per unit is the most that can be needed; a pair takes four bytes for two units.
  out.reserve(text.size() * 3);
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    if (unit == 0) break;
    if (IsHighSurrogate(unit)) {
      if (i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
        // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
        AppendUtf8(out, 0x10000 + ((static_cast<uint32_t>(unit) - 0xD800) << 10) + (text[i + 1] - 0xDC00u));
        ++i;
      }
    } else if (!IsLowSurrogate(unit)) {
      AppendUtf8(out, unit);
    }
  }
  return out;
}

size_t Utf16LengthWithinUnits(vx::WStringView text, size_t maxUnits) {
  if (text.size() <= maxUnits) return text.size();
  // A cut between a high and a low surrogate moves back before the pair.
  if (maxUnits > 0 && IsHighSurrogate(text[maxUnits - 1]) && IsLowSurrogate(text[maxUnits])) return maxUnits - 1;
  return maxUnits;
}
