#pragma once
// Scripted menu keys for UI tests: virtual keys over a stand-in keyboard in
// which menu key k (24..38) is bound to key code k. Each frame() call is one
// update with exactly the given keys held; install() makes them the keys the
// UI root polls.
#include <memory>
#include <set>

#include "engine/input/virtualkey.h"
#include "game/ui/uiroot.h"
#include "game/ui/uiservices.h"

namespace orrin::test {

class ScriptedMenuKeys {
 public:
  ScriptedMenuKeys() {
    keys_.addDevice(keyboard_);
    for (int k = Orrin::UI::kFirstMenuKey; k <= Orrin::UI::kLastMenuKey; ++k) keys_.bindKey(k, 0, k);
  }
  void install() { Orrin::UI::UIServices::get().keys = &keys_; }
  void frame(std::set<int> held) {
    keyboard_->down = std::move(held);
    keys_.update();
  }
  Orrin::InputSystem::QzVirtualKey& keys() { return keys_; }

 private:
  class Keyboard final : public Orrin::InputSystem::IOrrinKeyBase {
   public:
    bool isDown(int code) const override { return down.count(code) != 0; }
    std::set<int> down;
  };
  std::shared_ptr<Keyboard> keyboard_ = std::make_shared<Keyboard>();
  Orrin::InputSystem::QzVirtualKey keys_;
};

}  // namespace orrin::test
