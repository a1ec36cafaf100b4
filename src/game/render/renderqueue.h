#pragma once
// The frame's draw work as prioritised callbacks. The parts of a scene
// (background, map, game objects, effects, head-up display, log, menus,
// adventure layers, animation sets) push their drawing during the game
// manager's draw in any order; the game manager then sorts the queue and
// draws it once, back to front:
//
//   queue.Clear();                                   // start of the frame's draw
//   queue.Push(eDrawPriority::BackGround, [this] { drawBackground(); });
//   queue.Push(eDrawPriority::GameMenu, [this] { drawMenu(); });
//   queue.Sort();
//   queue.Draw();                                    // BackGround, ..., GameMenu
//
// Sort orders by priority as an unsigned number, keeping the push order of
// equal priorities; Draw walks the sorted commands from the last to the
// first, so the largest priority is drawn first (BackGround, 13, at the back)
// and the smallest last (GameMenu, 0, on top), and among equal priorities the
// command pushed last is drawn first. Commands stay (callbacks alive) until
// the next Clear. Main thread only, within the frame's draw.
//
// A steady frame allocates nothing: the command storage and Sort's second
// array survive Clear, and callbacks whose captures fit
// RenderCallback::InlineBytes are stored inside their command.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/render/rendercallback.h"
#include "game/script/drawenums.h"

namespace Orrin::Graphics {

class QzRenderQueue {
 public:
  struct Command {
    uint32_t priority = 0;  // an eDrawPriority value, or a priority from data
    RenderCallback draw;
  };

  QzRenderQueue() = default;
  QzRenderQueue(const QzRenderQueue&) = delete;
  QzRenderQueue& operator=(const QzRenderQueue&) = delete;
  virtual ~QzRenderQueue() = default;

  // Appends a command. False, with a log line and nothing queued, for an
  // empty callback or a push from inside Draw.
  bool Push(uint32_t priority, RenderCallback callback);
  bool Push(eDrawPriority priority, RenderCallback callback) {
    return Push(static_cast<uint32_t>(priority), std::move(callback));
  }
  // Destroys every callback and empties the queue; its storage stays.
  void Clear();
  // Ascending priority, stable.
  void Sort();
  // Calls the callbacks from the last command to the first; the queue is not changed.
  void Draw();
  // A layer of `priority` hides the whole screen: Draw leaves out the commands
  // of larger priorities, drawn under it, until the next Clear.
  void HideBehind(uint32_t priority) { hiddenAbove_ = priority; }
  void HideBehind(eDrawPriority priority) { HideBehind(static_cast<uint32_t>(priority)); }

  std::size_t GetCount() const { return commands_.size(); }
  bool IsEmpty() const { return commands_.empty(); }
  // The priority of command i in the current order (push order before Sort).
  uint32_t GetPriority(std::size_t i) const { return commands_[i].priority; }

 private:
  std::vector<Command> commands_;
  std::vector<Command> sorted_;  // Sort's second array, empty between sorts
  std::vector<uint64_t> keys_;   // priority in the high half, push position in the low
  bool drawing_ = false;
  uint32_t hiddenAbove_ = UINT32_MAX;  // priorities above it are hidden
};

}  // namespace Orrin::Graphics
