#pragma once
// UI events: what nodes send one another along the tree. A node asks its
// surroundings for something by sending an event up its ancestor chain
// (EvtCloseRequestMsg, EvtSetFocusMsg); the UI root broadcasts the menu keys
// down the tree as key events. Each class has a name (kTypeName) and a type
// id, HashFnv1 of the name (kTypeId), both fixed at compile time; a handler
// compares GetTypeId with the class's kTypeId. Events are shared objects
// living as long as the delivery that carries them. Main thread only.
#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "game/files/textkeyhash.h"

namespace Orrin::UI {

class UIObject;

class UIEvent {
 public:
  enum DeliveryFlags : int32_t {
    DeliverToFresh = 1,     // also offered to nodes activated or focused since the last update pass
    DeliverToInactive = 2,  // also offered to inactive nodes; broadcasts enter inactive subtrees
  };

  virtual ~UIEvent() = default;
  virtual std::string_view GetTypeName() const = 0;
  virtual uint32_t GetTypeId() const = 0;
  virtual int32_t GetDeliveryFlags() const { return 0; }
};

// Declares kTypeName and kTypeId of an event class and its two getters.
#define ORRIN_UI_EVENT_TYPE(Name)                                                       \
  static constexpr std::string_view kTypeName = #Name;                                 \
  static constexpr uint32_t kTypeId = HashFnv1(kTypeName.data(), kTypeName.size());    \
  std::string_view GetTypeName() const override { return kTypeName; }                  \
  uint32_t GetTypeId() const override { return kTypeId; }

// A window or list asks its ancestors to close it.
class EvtCloseRequestMsg final : public UIEvent {
 public:
  ORRIN_UI_EVENT_TYPE(EvtCloseRequestMsg)
  // The result of a window closed without a choice.
  static constexpr int32_t kCancelled = -1;

  EvtCloseRequestMsg(int32_t senderId, int32_t result) : senderId(senderId), result(result) {}
  int32_t GetDeliveryFlags() const override { return DeliverToInactive; }

  int32_t senderId;
  int32_t result;
};

// A node asks an enclosing screen for an action named by requestId
// (HashFnv1 of the request's name); the arguments belong to the request.
class EvtSetFocusMsg final : public UIEvent {
 public:
  ORRIN_UI_EVENT_TYPE(EvtSetFocusMsg)

  EvtSetFocusMsg(UIObject* sender, UIObject* target, uintptr_t requestId, uintptr_t argument1 = 0,
                 uintptr_t argument2 = 0)
      : sender(sender), target(target), requestId(requestId), argument1(argument1), argument2(argument2) {}
  int32_t GetDeliveryFlags() const override { return DeliverToInactive; }

  UIObject* sender;
  UIObject* target;
  uintptr_t requestId;
  uintptr_t argument1;
  uintptr_t argument2;
};

// Tells a UI tree which character to show: the HUD frames, the status
// screens and the cross menu's information panel change their skin by it.
// Broadcast from a root it reaches every node once, inactive subtrees and
// nodes activated this frame included; no node consumes it.
class EvtChangeActor final : public UIEvent {
 public:
  ORRIN_UI_EVENT_TYPE(EvtChangeActor)

  explicit EvtChangeActor(int32_t actorType) : actorType(actorType) {}
  int32_t GetDeliveryFlags() const override { return DeliverToFresh | DeliverToInactive; }

  int32_t actorType;  // an actor type (character id)
};

// The key events: a list of virtual-key codes in ascending order, owned by
// the sender and valid only during the delivery.
class EvtVirtualKeyMsg : public UIEvent {
 public:
  explicit EvtVirtualKeyMsg(const std::vector<int32_t>* keys) : keys(keys) {}
  bool HasKey(int32_t code) const {
    return keys != nullptr && std::binary_search(keys->begin(), keys->end(), code);
  }

  const std::vector<int32_t>* keys;
};

// Keys pressed in this frame.
class EvtVKeyDown final : public EvtVirtualKeyMsg {
 public:
  ORRIN_UI_EVENT_TYPE(EvtVKeyDown)
  using EvtVirtualKeyMsg::EvtVirtualKeyMsg;
};
// Keys released in this frame.
class EvtVKeyUp final : public EvtVirtualKeyMsg {
 public:
  ORRIN_UI_EVENT_TYPE(EvtVKeyUp)
  using EvtVirtualKeyMsg::EvtVirtualKeyMsg;
};
// Keys held down in this frame.
class EvtVKeyPress final : public EvtVirtualKeyMsg {
 public:
  ORRIN_UI_EVENT_TYPE(EvtVKeyPress)
  using EvtVirtualKeyMsg::EvtVirtualKeyMsg;
};
// Keys whose auto-repeat fires in this frame.
class EvtVKeyRepeat final : public EvtVirtualKeyMsg {
 public:
  ORRIN_UI_EVENT_TYPE(EvtVKeyRepeat)
  using EvtVirtualKeyMsg::EvtVirtualKeyMsg;
};

inline bool IsVirtualKeyEvent(const UIEvent& event) {
  const uint32_t id = event.GetTypeId();
  return id == EvtVKeyDown::kTypeId || id == EvtVKeyUp::kTypeId || id == EvtVKeyPress::kTypeId ||
         id == EvtVKeyRepeat::kTypeId;
}

}  // namespace Orrin::UI
