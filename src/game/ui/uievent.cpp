// Event delivery along the tree links of UIObject.
#include "game/ui/uievent.h"

#include "game/ui/uiobject.h"

namespace Orrin::UI {

// Only this node's own flags count here, not its ancestors'. Focus matters for key events alone.
bool UIObject::MayReceive(const UIEvent& event) const {
  const int32_t delivery = event.GetDeliveryFlags();
  if ((delivery & UIEvent::DeliverToInactive) == 0 && !IsActive()) return false;
  if ((delivery & UIEvent::DeliverToFresh) == 0 && HasFlag(Fresh)) return false;
  if (!HasFlag(Focused) && IsVirtualKeyEvent(event)) return false;
  return true;
}

// Walks the subtree in pre-order until a handler returns true, which ends the whole broadcast.
// Without DeliverToInactive, an inactive node is skipped with all its descendants, even active
// ones.
void UIObject::BroadcastEvent(const std::shared_ptr<UIEvent>& event) {
  const bool enterInactive = (event->GetDeliveryFlags() & UIEvent::DeliverToInactive) != 0;
  UIObject* end = GetNextSkipChildren();
  UIObject* n = this;
  while (n != end) {
    if (!enterInactive && !n->IsActive()) {
      n = n->GetNextSkipChildren();
      continue;
    }
    if (n->MayReceive(*event) && n->OnEvent(event)) return;
    n = n->next_;
  }
}

bool UIObject::SendEventTo(const std::shared_ptr<UIEvent>& event) {
  return MayReceive(*event) && OnEvent(event);
}

// Starts at this node itself; a node that may not receive is passed over and the climb goes on.
void UIObject::SendEventToAncestors(const std::shared_ptr<UIEvent>& event) {
  for (UIObject* n = this; n != nullptr; n = n->parent_) {
    if (n->MayReceive(*event) && n->OnEvent(event)) return;
  }
}

}  // namespace Orrin::UI
