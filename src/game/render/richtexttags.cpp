/*
 * Splits inline markup in message text into name and value views, turns values into numbers,
 * colours and alignments, and classifies code points for line breaking. ParseTag comes first; its
 * name and value then go to the value parsers, and its end offset tells the caller where the text
 * resumes. The views point into the caller's text, so that text has to outlive the tag. The
 * functions keep no state.
 */
#include "game/render/richtexttags.h"

#include <algorithm>
#include <array>

#include "vx/text/encoding.h"

namespace richtext {

namespace {

bool endsName(char c) { return c == '\t' || c == ' ' || c == '=' || c == '>'; }

constexpr std::array<uint32_t, 23> kLineStartForbidden = {
    0x0029, 0x007D, 0xFF09, 0x005D, 0xFF5D, 0x3015, 0x3009, 0x300B, 0x300D, 0x300F, 0x3011, 0x003E,
    0x301F, 0x2019, 0x201D, 0x226B, 0x30FD, 0x30FE, 0x3005, 0x002E, 0x002C, 0x3002, 0x3001};
constexpr std::array<uint32_t, 16> kLineEndForbidden = {0x0028, 0x007B, 0xFF08, 0x005B, 0xFF5B, 0x3014,
                                                        0x3008, 0x300A, 0x300C, 0x300E, 0x3010, 0x003C,
                                                        0x301D, 0x2018, 0x201C, 0x226A};

}  // namespace

// For "<size=20>ab" at 0 the name is "size", the value "20" and the end 9. The tag is first
// written after the name has passed its check, so a false return leaves it unchanged.
bool ParseTag(std::string_view text, size_t at, Tag& tag) {
  size_t p = at + 1;
  if (at >= text.size() || text[at] != '<' || p >= text.size()) return false;
  const size_t nameStart = p;
  while (p < text.size() && !endsName(text[p])) {
    if (static_cast<uint8_t>(text[p]) >= 0x80) return false;
    ++p;
  }
  tag.name = text.substr(nameStart, p - nameStart);
  while (p < text.size() && (text[p] == '\t' || text[p] == ' ' || text[p] == '=')) ++p;
  const size_t valueStart = p;
  const char* end = text.data() + text.size();
  while (p < text.size() && text[p] != '>') {
    uint32_t code = 0;
    const uint8_t length = DecodeUtf8CodePoint(code, text.data() + p, end);
    // A decode length of 0 still moves one byte, or the loop would not end on malformed UTF-8.
    p += std::max<size_t>(length, 1);
  }
  p = std::min(p, text.size());
  tag.value = text.substr(valueStart, p - valueStart);
  tag.end = p < text.size() ? p + 1 : p;
  return true;
}

int32_t ParseInt(std::string_view value) {
  constexpr int64_t kLimit = 1000000;
  int64_t result = 0;
  bool negative = false;
  for (const char c : value) {
    if (c == '-') {
      negative = true;
    } else if (c >= '0' && c <= '9') {
      // Capping at each digit keeps the sum from overflowing however long the digits run, and lets
      // the result fit 32 bits.
      result = std::min<int64_t>(result * 10 + (c - '0'), kLimit);
    } else {
      break;
    }
  }
  return static_cast<int32_t>(negative ? -result : result);
}

void ParseColor(std::string_view value, float colour[4]) {
  int32_t components[4] = {0, 0, 0, 255};
  int32_t count = 0;
  bool inNumber = false;
  for (const char c : value) {
    if (c >= '0' && c <= '9') {
      if (!inNumber) {
        if (count == 4) break;
        components[count++] = 0;
        inNumber = true;
      }
      int32_t& component = components[count - 1];
      // The cap stops overflow on long digit runs; it lies above 255, so the later clamp still
      // gives 1.0.
      component = std::min(component * 10 + (c - '0'), 1000);
    } else {
      inNumber = false;
    }
  }
  for (int i = 0; i < 4; ++i) colour[i] = static_cast<float>(std::min(components[i], 255)) / 255.0f;
}

int32_t ParseAlign(std::string_view name, std::string_view value, int32_t fallback) {
  // For "<align=right>" the value decides; "<left>" has an empty value, so its name does.
  for (const std::string_view word : {value, name}) {
    if (word == "left") return 0;
    if (word == "center") return 1;
    if (word == "right") return 2;
  }
  return fallback;
}

bool IsLineStartForbidden(uint32_t code) {
  return std::find(kLineStartForbidden.begin(), kLineStartForbidden.end(), code) != kLineStartForbidden.end();
}

bool IsLineEndForbidden(uint32_t code) {
  return std::find(kLineEndForbidden.begin(), kLineEndForbidden.end(), code) != kLineEndForbidden.end();
}

}  // namespace richtext
