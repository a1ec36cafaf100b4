/*
 * Keeps the clipboard in memory; reads count even while it is unavailable, refused writes leave no
 * record.
 */
#include "platform/null/recordingclipboard.h"

namespace vx::null {

WString RecordingClipboard::getText() {
  ++readCount_;
  return available_ ? text_ : WString();
}

bool RecordingClipboard::setText(WStringView text) {
  if (!available_) return false;
  text_.assign(text);
  writes_.push_back(text_);
  return true;
}

}  // namespace vx::null
