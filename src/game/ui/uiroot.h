#pragma once
// The node at the top of a screen's UI tree. Once per frame, as the first node
// of the update pass, it polls the fifteen menu keys of the game's virtual
// keys and broadcasts what it found down its tree: EvtVKeyDown (went down),
// EvtVKeyUp (went up), EvtVKeyPress (held) and EvtVKeyRepeat (auto-repeat
// fired), in that order, each only when some key is in it. So every key
// event of a frame is delivered before any other node is updated. Screens
// derive their own root and override Build and OnEvent.
#include <cstdint>
#include <vector>

#include "game/ui/uiobject.h"

namespace Orrin::UI {

// The menu keys: virtual-key codes polled in this (ascending) order.
enum MenuKey : int32_t {
  MenuCursorUp = 24,
  MenuCursorDown = 25,
  MenuCursorLeft = 26,
  MenuCursorRight = 27,
  MenuOk = 28,
  MenuCancel = 29,
  MenuTabLeft = 30,
  MenuTabRight = 31,
  MenuScrollUp = 32,
  MenuScrollDown = 33,
  MenuFunction1 = 34,
  MenuFunction2 = 35,
  MenuFunction3 = 36,
  MenuFunction4 = 37,
  MenuFunction5 = 38,
};
inline constexpr int32_t kFirstMenuKey = MenuCursorUp;
inline constexpr int32_t kLastMenuKey = MenuFunction5;
inline constexpr int32_t kMenuKeyCount = kLastMenuKey - kFirstMenuKey + 1;

class UIRoot : public UIObject {
 public:
  explicit UIRoot(int32_t id);

  // Polls the keys (UIServices::keys; none set: no key) and broadcasts.
  void Update(float frameTime) override;

  const std::vector<int32_t>& RepeatKeys() const { return repeatKeys_; }
  const std::vector<int32_t>& HeldKeys() const { return heldKeys_; }
  const std::vector<int32_t>& PressedKeys() const { return pressedKeys_; }
  const std::vector<int32_t>& ReleasedKeys() const { return releasedKeys_; }

 private:
  std::vector<int32_t> repeatKeys_;
  std::vector<int32_t> heldKeys_;
  std::vector<int32_t> pressedKeys_;
  std::vector<int32_t> releasedKeys_;
};

}  // namespace Orrin::UI
