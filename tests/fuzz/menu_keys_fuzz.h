#pragma once
// The menu keys of a fuzz target, held as its input says: a keyboard whose
// held codes the target sets, and the virtual keys that bind every menu key
// to its own code on it. Made once per process.
#include <memory>
#include <set>

#include "engine/input/virtualkey.h"
#include "game/ui/uiroot.h"

namespace menu_keys_fuzz {

class HeldKeys final : public Orrin::InputSystem::IOrrinKeyBase {
 public:
  bool isDown(int code) const override { return down.count(code) != 0; }
  std::set<int> down;
};

// The process's held keys and the virtual keys over them.
inline const std::shared_ptr<HeldKeys>& Keyboard() {
  static const auto keyboard = std::make_shared<HeldKeys>();
  return keyboard;
}

inline Orrin::InputSystem::QzVirtualKey* MenuKeys() {
  static Orrin::InputSystem::QzVirtualKey* keys = [] {
    auto* made = new Orrin::InputSystem::QzVirtualKey();
    made->addDevice(Keyboard());
    for (int k = Orrin::UI::kFirstMenuKey; k <= Orrin::UI::kLastMenuKey; ++k) made->bindKey(k, 0, k);
    return made;
  }();
  return keys;
}

}  // namespace menu_keys_fuzz
