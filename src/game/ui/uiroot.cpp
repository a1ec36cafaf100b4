/*
 * Polls the menu keys into four lists and broadcasts one event for each list that holds a key. The
 * lists are members because each event is built from a list's address, so a list keeps its content
 * until the next Update.
 */
#include "game/ui/uiroot.h"

#include <memory>

#include "engine/input/virtualkey.h"
#include "game/ui/uievent.h"
#include "game/ui/uiservices.h"

namespace Orrin::UI {

namespace {

template <class Event>
void broadcastIfAny(UIObject& root, const std::vector<int32_t>& keys) {
  if (keys.empty()) return;
  root.BroadcastEvent(std::make_shared<Event>(&keys));
}

}  // namespace

UIRoot::UIRoot(int32_t id) : UIObject(id, true) {
  repeatKeys_.reserve(kMenuKeyCount);
  heldKeys_.reserve(kMenuKeyCount);
  pressedKeys_.reserve(kMenuKeyCount);
  releasedKeys_.reserve(kMenuKeyCount);
}

void UIRoot::Update(float /*frameTime*/) {
  // Cleared before the key source is tested: with none set the lists stay empty and no event
  // repeats last frame's keys.
  repeatKeys_.clear();
  heldKeys_.clear();
  pressedKeys_.clear();
  releasedKeys_.clear();
  const InputSystem::QzVirtualKey* keys = UIServices::getInstance().keys;
  if (keys != nullptr) {
    for (int32_t k = kFirstMenuKey; k <= kLastMenuKey; ++k) {
      if (keys->isRepeat(k)) repeatKeys_.push_back(k);
      if (keys->isDown(k)) heldKeys_.push_back(k);
      if (keys->isPressed(k)) pressedKeys_.push_back(k);
      if (keys->isReleased(k)) releasedKeys_.push_back(k);
    }
  }
  broadcastIfAny<EvtVKeyDown>(*this, pressedKeys_);
  broadcastIfAny<EvtVKeyUp>(*this, releasedKeys_);
  broadcastIfAny<EvtVKeyPress>(*this, heldKeys_);
  broadcastIfAny<EvtVKeyRepeat>(*this, repeatKeys_);
}

}  // namespace Orrin::UI
