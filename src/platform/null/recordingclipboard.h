#pragma once
// A clipboard in memory that records every write, for tests and headless runs.
// It can be made unavailable, as a clipboard that can't be opened.
#include <vector>

#include "vx/platform/clipboard.h"

namespace vx::null {

class RecordingClipboard final : public Clipboard {
 public:
  WString getText() override;
  bool setText(WStringView text) override;

  // The text as held (CR LF line ends when written through setClipboardText).
  const WString& text() const { return text_; }
  void putText(WString text) { text_ = std::move(text); }
  // Unavailable: reads give empty text and writes fail, leaving the text.
  void setAvailable(bool available) { available_ = available; }

  const std::vector<WString>& writes() const { return writes_; }
  int readCount() const { return readCount_; }

 private:
  WString text_;
  bool available_ = true;
  std::vector<WString> writes_;
  int readCount_ = 0;
};

}  // namespace vx::null
