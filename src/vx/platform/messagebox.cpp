/*
 * Routes error messages to the installed box, or to standard error as one UTF-8 line.
 */
#include "vx/platform/messagebox.h"

#include <cstdio>
#include <string>

#include "vx/text/encoding.h"

namespace vx {
namespace {
// Not owned, so whoever installs a box must keep it alive until it is replaced or cleared.
MessageBox* gMessageBox = nullptr;
}  // namespace

void setMessageBox(MessageBox* box) { gMessageBox = box; }
MessageBox* getMessageBox() { return gMessageBox; }

void showErrorMessage(WStringView caption, WStringView text) {
  if (gMessageBox != nullptr) {
    gMessageBox->showError(caption, text);
    return;
  }
  const std::string line = wideToUtf8(caption) + ": " + wideToUtf8(text) + "\n";
  std::fputs(line.c_str(), stderr);
}

}  // namespace vx
