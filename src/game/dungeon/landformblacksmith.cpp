/*
 * Raises the augment of one weapon or shield and then removes the landform. An item reaches it
 * either from the equipment of an actor on the player's side or by being thrown. Both ways set
 * used_ at once and queue the remaining steps, with BuildUp ahead of DestroyLandform because
 * BuildUp is called on the landform's own implementation.
 */
#include "game/dungeon/landformblacksmith.h"

#include <vector>

#include "game/action/actionmanager.h"
#include "game/command/commandcontroller.h"
#include "game/command/deferredcall.h"
#include "game/actor/actor.h"
#include "game/dungeon/landformkinds.h"
#include "game/dungeon/messagelog.h"
#include "game/item/equipimpl.h"
#include "game/item/item.h"
#include "game/dictionaries/itemenums.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

constexpr char kBuildUpMessage[] = "const_g_pszBuildUpMessage_1";
// The metal blacksmith's gain; the plain one gives 1.
constexpr int32_t kMetalGain = 3;
// From this maximum augment on, the gain grows with the maximum (per 100).
constexpr int32_t kScaledFrom = 200;

// Serves both as the filter for worn equipment and as the last check before the raise. Null covers
// a missing item, another category and an augment already at its maximum.
CEquipImpl* BelowMaximum(IItemImpl* item) {
  if (item == nullptr || !(item->IsCategory(eItemCategory::Weapon) || item->IsCategory(eItemCategory::Shield))) {
    return nullptr;
  }
  auto* equip = dynamic_cast<CEquipImpl*>(item);
  return equip != nullptr && equip->aug_ < equip->GetMaxAug() ? equip : nullptr;
}

// The taken item must land: with no action manager yet, one is made rather
// than the drop being lost with the item.
void DropOnCell(Orrin::Primitive::QzPoint cell, IItemImpl* item) {
  QueueLandformDrop(CActionManager::GetInstance(), cell, item, true);
}

}  // namespace

void CBlacksmithImpl::Setup() {
  LandformLayer& layer = GetOwner()->GetLayer(0);
  layer.width = 110;
  layer.height = 110;
  used_ = 0;
}

// The multiplication comes before the division, so the metal kind keeps more of the remainder: a
// maximum of 250 gives 2 for the plain kind and 750 / 100 = 7 for the metal one. A maximum of 199
// still gives 1 and 3.
int32_t CBlacksmithImpl::GainFor(int32_t maxAug) const {
  const int32_t base = GetOwner()->IsType(eLandformType::MetalBlacksmith) ? kMetalGain : 1;
  return maxAug >= kScaledFrom ? base * maxAug / 100 : base;
}

bool CBlacksmithImpl::AffectObject(CCommandController& commands, IGameObj* object) {
  CActor* actor = AsActor(object);
  if (used_ || actor == nullptr || !actor->IsPlayerSide()) return false;
  std::vector<IItemImpl*> candidates;
  for (eEquipSlot slot : {eEquipSlot::Weapon, eEquipSlot::Shield}) {
    IItemImpl* item = actor->GetEquipment(slot);
    if (BelowMaximum(item) != nullptr) candidates.push_back(item);
  }
  // Leaving before used_ is set keeps the blacksmith available when the actor wears nothing that
  // can gain. It also keeps the modulo below from dividing by zero.
  if (candidates.empty()) return false;
  used_ = 1;
  commands.PushAppearEffect(actor, 0.0f, false);
  IItemImpl* chosen = candidates[GameRandom::Instance().nextUInt32() % candidates.size()];
  commands.Emplace<CCmdCallFunction>(MakeDelegator(this, &CBlacksmithImpl::BuildUp, chosen), 0.0f);
  commands.Emplace<CCmdCallFunction>(MakeDelegator(&DestroyLandform, GetOwner()), 0.0f);
  return true;
}

bool CBlacksmithImpl::OnThrownItemLands(CCommandController& commands, CItem* object, CActor*, int, float delay) {
  IItemImpl* item = object != nullptr ? object->GetImpl() : nullptr;
  if (used_ || item == nullptr || item->IsCategory(eItemCategory::Stair)) return false;
  // Set before the queued steps run, so no second item is taken meanwhile. It also turns
  // AcceptsItem true, which the drop on this cell relies on.
  used_ = 1;
  commands.Emplace<CCmdCallFunction>(MakeDelegator(this, &CBlacksmithImpl::BuildUp, item), delay);
  commands.Emplace<CCmdCallFunction>(MakeDelegator(&DropOnCell, GetOwner()->GetPoints(), item), delay);
  commands.Emplace<CCmdCallFunction>(MakeDelegator(&DestroyLandform, GetOwner()), delay);
  return true;
}

// The item is checked again because thrown items arrive here unfiltered, and a worn one may have
// changed since it was chosen.
void CBlacksmithImpl::BuildUp(IItemImpl* item) {
  CEquipImpl* equip = BelowMaximum(item);
  if (equip == nullptr) return;
  equip->SetAug(equip->aug_ + GainFor(equip->GetMaxAug()));
  MessageLog::getInstance().AddMessage(FormatConstText(kBuildUpMessage, {equip->GetLogName()}));
}
