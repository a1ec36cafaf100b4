/*
 * Splits wide strings at delimiter characters and matches text against patterns with "*"; the two
 * functions are independent and keep no state between calls.
 */
#include "vx/text/wstringutil_tmp_storage.h"

namespace vx {

std::vector<WString> splitString(WStringView text, WStringView delimiters, int32_t maxSplits) {
  std::vector<WString> pieces;
  size_t pos = 0;
  int32_t count = 0;
  for (;;) {
    const size_t found = text.find_first_of(delimiters, pos);
    if (found == pos) {
      // A delimiter right at pos ends an empty piece, so "a,,b" gives "a", "" and "b".
      pieces.emplace_back();
      ++count;
      pos = found + 1;
      continue;
    }
    if (found == WStringView::npos || (maxSplits >= 0 && count == maxSplits)) {
      pieces.emplace_back(text.substr(pos));
      return pieces;
    }
    pieces.emplace_back(text.substr(pos, found - pos));
    ++count;
    pos = found + 1;
  }
}

bool wildcardMatch(WStringView text, WStringView pattern) {
  size_t t = 0, p = 0;
  size_t star = WStringView::npos;
  while (t < text.size()) {
    if (p < pattern.size() && pattern[p] == u'*') {
      // The "*" takes nothing at first; star marks where to return to when a later character does
      // not match.
      star = p++;
    } else if (p < pattern.size() && pattern[p] == text[t]) {
      ++t;
      ++p;
    } else if (star != WStringView::npos) {
      if (p != star + 1) {
        p = star + 1;
      } else {
        ++t;
      }
    } else {
      return false;
    }
  }
  return p == pattern.size();
}

}  // namespace vx
