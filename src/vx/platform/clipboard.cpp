/*
 * Translates line ends in both directions around a Clipboard that may be null.
 */
#include "vx/platform/clipboard.h"

namespace vx {

WString getClipboardText(Clipboard* clipboard) {
  if (clipboard == nullptr) return {};
  WString text = clipboard->getText();
  std::erase(text, u'\r');
  return text;
}

bool setClipboardText(Clipboard* clipboard, WStringView text) {
  if (clipboard == nullptr) return false;
  WString converted;
  converted.reserve(text.size());
  for (char16_t c : text) {
    // "a\nb" goes out as "a\r\nb", one unit longer, so the reserved size is only a starting point.
    if (c == u'\n') converted.push_back(u'\r');
    converted.push_back(c);
  }
  return clipboard->setText(converted);
}

}  // namespace vx
