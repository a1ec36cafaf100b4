#pragma once
// Modal error messages for failures the user must see before the program
// ends (an unsupported video card). The program's main installs the
// system's message box; without one the message goes to standard error.
// Main thread only; showing blocks until the user closes the box.
#include "vx/text/wstring.h"

namespace vx {

class MessageBox {
 public:
  virtual ~MessageBox() = default;
  // A box with the error icon, no owner window, this caption and text.
  virtual void showError(WStringView caption, WStringView text) = 0;
};

// The installed message box (not owned); null restores standard error.
void setMessageBox(MessageBox* box);
MessageBox* getMessageBox();
void showErrorMessage(WStringView caption, WStringView text);

}  // namespace vx
