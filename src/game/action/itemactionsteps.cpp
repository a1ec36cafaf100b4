/*
 * Steps shared by the item actions: finding out whether a container refuses to give up its item,
 * and queuing the actor's own event for an item. The refusal tests push their line into the
 * caller's sequence and return true, so the caller must stop there; false means nothing was
 * pushed.
 */
#include "game/action/itemactionsteps.h"

#include <memory>

#include "game/action/actionmanager.h"
#include "game/command/cmdpresent.h"
#include "game/command/commandcontroller.h"
#include "game/action/eventaction.h"
#include "game/actor/actor.h"
#include "game/dungeon/eventinfo.h"
#include "game/item/item.h"
#include "game/item/itemdatabase.h"
#include "game/state/textformat.h"

namespace ItemActionSteps {

IItemImpl* HoldingContainer(const IItemImpl& item) {
  if (item.location_ != eItemLocation::Container) return nullptr;
  return static_cast<IItemImpl*>(item.holder_);
}

bool PushLockedContainerRefusal(CCommandController& sequence, const IItemImpl& item) {
  IItemImpl* container = HoldingContainer(item);
  if (container == nullptr) return false;
  // Frozen is tested before cursed, so a container that is both gives one line and no curse
  // jingle.
  if (container->HasFlags(ItemStateFlags::Frozen)) {
    sequence.Emplace<CCmdLogMessage>(FormatConstText("const_g_pszSukimaMessage_13", {container->GetLogName()}), 0.0f);
    return true;
  }
  if (container->HasFlags(ItemStateFlags::Cursed)) {
    sequence.Emplace<CCmdLogMessage>(FormatConstText("const_g_pszSukimaMessage_12", {container->GetLogName()}), 0.0f);
    sequence.Emplace<CCmdPlayJingle>(kCurseJingle, 0.0f);
    return true;
  }
  return false;
}

bool PushContainerRefusal(CCommandController& sequence, const IItemImpl& item) {
  if (PushLockedContainerRefusal(sequence, item)) return true;
  IItemImpl* container = HoldingContainer(item);
  if (container == nullptr) return false;
  if (!SukimaTypeHasFlags(container->type_, static_cast<uint32_t>(eSukimaFlags::RETRIEVE))) {
    sequence.Emplace<CCmdLogMessage>(FormatConstText("const_g_pszSukimaMessage_10", {container->GetLogName()}), 0.0f);
    return true;
  }
  return false;
}

void QueueItemEvent(CActor& actor, ObjectEventMode slot, const IItemImpl& item) {
  EventInfo* event = actor.GetEvent(static_cast<int>(slot));
  if (event == nullptr) return;
  // The record is filled before the action is built, because CEventAction makes its running event
  // from a copy and later writes would not reach it.
  event->itemCategory = item.category_;
  event->itemType = item.type_;
  if (CActionManager* actions = CActionManager::FindInstance()) {
    actions->AddAction(std::make_unique<CEventAction>(&actor, *event, nullptr));
  }
}

}  // namespace ItemActionSteps
