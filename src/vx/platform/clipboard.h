#pragma once
// The system clipboard's text, behind a seam. Implementations move the text
// as it is; the helpers below apply the framework's line-end rules: the
// clipboard holds CR LF line ends, the framework's text only LF.
#include "vx/text/wstring.h"

namespace vx {

class Clipboard {
 public:
  virtual ~Clipboard() = default;

  // The clipboard's text exactly as held; empty when there is none or it can't be read.
  virtual WString getText() = 0;
  // Replaces the clipboard's contents with the text; false when it can't be written.
  virtual bool setText(WStringView text) = 0;
};

// The clipboard's text with every carriage return removed; empty without a clipboard.
WString getClipboardText(Clipboard* clipboard);

// Puts the text on the clipboard with every line feed written as CR LF.
// False without a clipboard or when it can't be written.
bool setClipboardText(Clipboard* clipboard, WStringView text);

}  // namespace vx
