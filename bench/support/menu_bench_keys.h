#pragma once
// Menu keys over a keyboard the bench holds down: every menu key bound to
// its own code; frame() sets the keys held in this frame and updates.
#include <memory>
#include <set>
#include <utility>

#include "engine/input/virtualkey.h"
#include "game/ui/uiroot.h"

class MenuBenchKeys {
 public:
  MenuBenchKeys() {
    keys.addDevice(keyboard_);
    for (int k = Orrin::UI::kFirstMenuKey; k <= Orrin::UI::kLastMenuKey; ++k) keys.bindKey(k, 0, k);
  }
  void frame(std::set<int> held) {
    keyboard_->down = std::move(held);
    keys.update();
  }
  Orrin::InputSystem::QzVirtualKey keys;

 private:
  class Keyboard final : public Orrin::InputSystem::IOrrinKeyBase {
   public:
    bool isDown(int code) const override { return down.count(code) != 0; }
    std::set<int> down;
  };
  std::shared_ptr<Keyboard> keyboard_ = std::make_shared<Keyboard>();
};
