#pragma once
// The system's message box through SDL; when SDL cannot show one (no display)
// the message goes to standard error instead.
#include "vx/platform/messagebox.h"

namespace vx::sdl {

class SdlMessageBox final : public MessageBox {
 public:
  void showError(WStringView caption, WStringView text) override;
};

}  // namespace vx::sdl
