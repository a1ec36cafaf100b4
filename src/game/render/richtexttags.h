#pragma once
// The inline tags of message text and the line-breaking classes of
// characters, shared by the rich-text layout and its tests.
//
// A tag starts at "<": its name runs to the first tab, space, "=" or ">" and
// must be ASCII; tabs, spaces and "=" after it are skipped; the value runs to
// the next ">" (characters stepped whole). A tag without ">" takes the rest of
// the text as its value. Nothing past the text is read.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace richtext {

struct Tag {
  std::string_view name;
  std::string_view value;
  size_t end = 0;  // offset after the tag
};

// False for a "<" that is the text's last byte or whose name holds a non-ASCII byte.
bool ParseTag(std::string_view text, size_t at, Tag& tag);
// Decimal digits up to the first byte that is neither a digit nor "-"; a "-"
// among them makes the value negative; kept within +-1,000,000.
int32_t ParseInt(std::string_view value);
// Up to four numbers split by any non-digit bytes: r, g, b, a, each at most
// 255; missing r, g, b are 0, a missing alpha 255. Written as 0..1.
void ParseColor(std::string_view value, float colour[4]);
// The alignment of an "align", "left", "center" or "right" tag: the value
// first, then the name, else `fallback`.
int32_t ParseAlign(std::string_view name, std::string_view value, int32_t fallback);

// Characters that may hang past the line's limit (closing punctuation).
bool IsLineStartForbidden(uint32_t code);
// Characters that never end a line (opening brackets).
bool IsLineEndForbidden(uint32_t code);

}  // namespace richtext
