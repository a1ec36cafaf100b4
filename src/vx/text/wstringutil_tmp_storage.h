#pragma once
// Temporary stand-in for vx/text/wstringutil.h (splitString, wildcardMatch)
// until that header lands; remove this file and include the real one then.
#include <cstdint>
#include <vector>

#include "vx/text/wstring.h"

namespace vx {

std::vector<WString> splitString(WStringView text, WStringView delimiters, int32_t maxSplits);
bool wildcardMatch(WStringView text, WStringView pattern);

}  // namespace vx
