/*
 * Collects callbacks with a priority, orders them through 64-bit keys and calls them from the last
 * to the first. Push refuses work while drawing_ is set, so Draw can walk commands_ without the
 * vector growing under it. Sort goes between the pushes and Draw; Clear also lifts the limit that
 * HideBehind set.
 */
#include "game/render/renderqueue.h"

#include <algorithm>

#include "vx/system/logging.h"

namespace Orrin::Graphics {

bool QzRenderQueue::Push(uint32_t priority, RenderCallback callback) {
  if (!callback) {
    VX_LOG_ERROR << "Render queue: a command of priority " << priority << " has no draw callback; it is not queued.";
    return false;
  }
  if (drawing_) {
    VX_LOG_ERROR << "Render queue: a command of priority " << priority
                 << " was pushed while the queue draws; it is not queued.";
    return false;
  }
  commands_.push_back(Command{priority, std::move(callback)});
  return true;
}

void QzRenderQueue::Clear() {
  commands_.clear();
  sorted_.clear();
  hiddenAbove_ = UINT32_MAX;
}

void QzRenderQueue::Sort() {
  // The push position below the priority makes the order total, so an
  // ordinary sort of the keys is stable in the commands and allocates nothing.
  keys_.clear();
  for (std::size_t i = 0; i < commands_.size(); ++i) {
    // Priority 13 pushed third gives 0x0000000D00000002; the low half leads back to the command.
    keys_.push_back(static_cast<uint64_t>(commands_[i].priority) << 32 | static_cast<uint32_t>(i));
  }
  std::sort(keys_.begin(), keys_.end());
  sorted_.clear();
  for (const uint64_t key : keys_) sorted_.push_back(std::move(commands_[static_cast<uint32_t>(key)]));
  commands_.swap(sorted_);
  sorted_.clear();
}

void QzRenderQueue::Draw() {
  drawing_ = true;
  // The destructor lowers the flag even if a callback throws; otherwise Push would go on refusing.
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{drawing_};
  for (std::size_t i = commands_.size(); i-- > 0;) {
    // A command of exactly the hiding priority still draws.
    if (commands_[i].priority > hiddenAbove_) continue;
    commands_[i].draw();
  }
}

}  // namespace Orrin::Graphics
