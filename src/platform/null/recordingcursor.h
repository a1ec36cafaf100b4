#pragma once
// A cursor that records what reaches the platform: each visibility change.
#include <vector>

#include "vx/platform/cursor.h"

namespace vx::null {

class RecordingCursor final : public Cursor {
 public:
  // true for shown, false for hidden, oldest first.
  const std::vector<bool>& changes() const { return changes_; }

 protected:
  void setVisible(bool visible) override { changes_.push_back(visible); }

 private:
  std::vector<bool> changes_;
};

}  // namespace vx::null
