#pragma once
// Stand-ins for the text-input editor's input-method and keyboard seams:
// the input method records every move of its composition window, the key
// state reports the keys a test holds down.
#include <set>
#include <vector>

#include "vx/platform/textinput.h"

namespace vx::null {

class RecordingInputMethod final : public InputMethod {
 public:
  struct Move {
    NativeWindowHandle window;
    int16_t x;
    int16_t y;
    bool operator==(const Move&) const = default;
  };

  bool setCompositionWindowPosition(NativeWindowHandle window, int16_t x, int16_t y) override;

  // Without a context the calls are recorded but move nothing (false).
  void setHasContext(bool hasContext) { hasContext_ = hasContext; }
  const std::vector<Move>& moves() const { return moves_; }

 private:
  bool hasContext_ = true;
  std::vector<Move> moves_;
};

class RecordingKeyState final : public KeyState {
 public:
  bool isKeyDown(uint16_t virtualKey) override;

  void press(uint16_t virtualKey) { held_.insert(virtualKey); }
  void release(uint16_t virtualKey) { held_.erase(virtualKey); }
  void releaseAll() { held_.clear(); }
  int queryCount() const { return queryCount_; }

 private:
  std::set<uint16_t> held_;
  int queryCount_ = 0;
};

}  // namespace vx::null
