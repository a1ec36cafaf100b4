#pragma once
// Small stateless helpers on wide strings: split, join, replace, trim, common
// prefix and "*" pattern matching.
#include <cstdint>
#include <vector>

#include "vx/text/wstring.h"

namespace vx {

// Splits at any character of `delimiters`, keeping empty pieces ("a,,b," gives
// "a", "", "b", ""; an empty text gives one empty piece). After `maxSplits`
// pieces the rest is the last piece; -1 means no limit. A delimiter right at
// the current position always yields an empty piece, whatever the limit.
std::vector<WString> splitString(WStringView text, WStringView delimiters, int32_t maxSplits = -1);

// The pieces with `separator` between neighbours; empty for an empty list.
WString joinStrings(const std::vector<WString>& pieces, WStringView separator);

// Replaces every occurrence of `from`, left to right; the search resumes
// behind each inserted `to`, so `to` may contain `from`. An empty `from`
// leaves the text unchanged.
WString replaceAll(WStringView text, WStringView from, WStringView to);

// Removes characters of `characters` from the end, then from the start.
WString trimString(WStringView text, WStringView characters);

WString commonPrefix(WStringView a, WStringView b);

// Case-sensitive match where "*" stands for any run of characters. Text and
// pattern must both be used up. Unlike a glob, after a mismatch behind a "*"
// matching resumes at the mismatching character itself (so "aaab" does not
// match "*aab"), a "*" left over once the text is used up does not match
// ("ab" against "ab*"), and an empty text does not match "*".
bool wildcardMatch(WStringView text, WStringView pattern);

}  // namespace vx
