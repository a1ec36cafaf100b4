#pragma once
// The system clipboard's text through SDL (UTF-8 there, UTF-16 here). The
// line-end rules are applied on top by vx::getClipboardText and
// vx::setClipboardText.
#include "vx/platform/clipboard.h"

namespace vx::sdl {

class SdlClipboard final : public Clipboard {
 public:
  WString getText() override;
  bool setText(WStringView text) override;
};

}  // namespace vx::sdl
