#pragma once
// The characters of a name the player gives an item: strict UTF-8 checks and
// cuts on whole characters. A saved name is read back only up to its last
// whole character, so a damaged save shows what it can and never hands the
// fonts broken bytes; the name entry holds at most kItemNameUnits UTF-16
// units and never splits a surrogate pair.
//
// Strict here means: the shortest form only, no surrogate code points
// (U+D800..U+DFFF), nothing above U+10FFFF, and no zero byte.
#include <cstddef>
#include <string>
#include <string_view>

#include "vx/text/wstring.h"

inline constexpr size_t kItemNameUnits = 16;

// Bytes of the longest prefix of `text` made of whole, valid characters.
size_t WholeUtf8Length(std::string_view text);
// Cuts `text` to that prefix.
void KeepWholeUtf8(std::string& text);
// Bytes of the longest prefix of whole valid characters that fits in
// `maxUnits` UTF-16 units (a character above U+FFFF takes two).
size_t Utf8LengthWithinUnits(std::string_view text, size_t maxUnits);
// UTF-16 to UTF-8, leaving out every surrogate without its partner and
// stopping at a zero unit.
std::string WholeUtf16ToUtf8(vx::WStringView text);
// Units of the longest prefix of `text` within `maxUnits` that does not end
// between the halves of a surrogate pair.
size_t Utf16LengthWithinUnits(vx::WStringView text, size_t maxUnits);
