#include "vx/text/wstringutil.h"

#include <algorithm>

namespace vx {

std::vector<WString> splitString(WStringView text, WStringView delimiters, int32_t maxSplits) {
  std::vector<WString> pieces;
  size_t pos = 0;
  for (;;) {
    const size_t found = text.find_first_of(delimiters, pos);
    if (found == pos) {
      pieces.emplace_back();
      pos = found + 1;
      continue;
    }
    // ">=" rather than "==": empty pieces at delimiter runs may already have
    // taken the count past the limit, and the limit must still end the split.
    if (found == WStringView::npos || (maxSplits >= 0 && pieces.size() >= static_cast<size_t>(maxSplits))) {
      pieces.emplace_back(text.substr(pos));
      return pieces;
    }
    pieces.emplace_back(text.substr(pos, found - pos));
    pos = found + 1;
  }
}

WString joinStrings(const std::vector<WString>& pieces, WStringView separator) {
  WString out;
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (i != 0) out += separator;
    out += pieces[i];
  }
  return out;
}

WString replaceAll(WStringView text, WStringView from, WStringView to) {
  WString out(text);
  if (from.empty()) return out;
  size_t pos = 0;
  while ((pos = out.find(from, pos)) != WString::npos) {
    out.replace(pos, from.size(), to);
    pos += to.size();
  }
  return out;
}

WString trimString(WStringView text, WStringView characters) {
  const size_t last = text.find_last_not_of(characters);
  if (last == WStringView::npos) return WString();
  const size_t first = text.find_first_not_of(characters);
  return WString(text.substr(first, last - first + 1));
}

WString commonPrefix(WStringView a, WStringView b) {
  const auto mismatch = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
  return WString(a.substr(0, static_cast<size_t>(mismatch.first - a.begin())));
}

bool wildcardMatch(WStringView text, WStringView pattern) {
  size_t t = 0;
  size_t p = 0;
  bool afterStar = false;
  size_t resume = 0;  // pattern position right behind the last "*"
  while (t < text.size()) {
    if (p < pattern.size() && pattern[p] == u'*') {
      afterStar = true;
      resume = ++p;
      if (p == pattern.size()) return true;  // a trailing "*" takes the rest
    } else if (p < pattern.size() && pattern[p] == text[t]) {
      ++t;
      ++p;
    } else if (!afterStar) {
      return false;
    } else if (p == resume) {
      ++t;  // still looking for the character behind the "*"
    } else {
      p = resume;  // retry the same text character against the start after the "*"
    }
  }
  return p == pattern.size();
}

}  // namespace vx
