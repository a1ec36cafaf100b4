// The "Item" table: creation, placement and removal, identity, combining,
// orbs, abilities and resonance. Each function reads its item through
// ItemCommand::Arg and answers its neutral result without one (false, 0, -1,
// nil or nothing); every index is compared with the list it addresses. A
// function of two items reads the second only when the first is one, so a
// call logs at most one bad reference.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "game/actor/actor.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/script/dungeoncommand.h"
#include "game/dungeon/script/itemcommand.h"
#include "game/dungeon/script/scriptargs.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/equipimpl.h"
#include "game/item/inventory.h"
#include "game/item/item.h"
#include "game/item/orbdata.h"
#include "game/item/orbimpl.h"
#include "game/item/storageitemmanager.h"
#include "vx/system/logging.h"

namespace {

using Orrin::Primitive::QzPoint;

// Weapons, shields and amulets with their equipment part; null for the rest.
CEquipImpl* placeEquipOf(IItemImpl* item) {
  return item && item->IsEquipment() ? dynamic_cast<CEquipImpl*>(item) : nullptr;
}

// Whether `index` addresses one of `count` entries.
bool placeIndexWithin(int32_t index, size_t count) { return index >= 0 && static_cast<size_t>(index) < count; }

// Items a storage or the set-aside list owns stay out of the floor and the
// bags: moving one there would leave it in two lists, and the second owner's
// deletion would free it under the first.
bool placeMovable(const IItemImpl& item, const char* function) {
  switch (item.location_) {
    case eItemLocation::Storage:
    case eItemLocation::StoredContainer:
    case eItemLocation::Held:
      VX_LOG_WARNING << "Item." << function << ": the item is kept in a storage or set aside; it stays there";
      return false;
    default:
      return true;
  }
}

// The orb of the item's slot at index; null outside the list.
const OrbData* placeOrbAt(const IItemImpl& item, int32_t index) {
  const auto& orbs = item.GetOrbs();
  return placeIndexWithin(index, orbs.size()) ? orbs[static_cast<size_t>(index)].get() : nullptr;
}

}  // namespace

// Creation, placement and removal.

int ItemCommand::create_item(lua_State* L) {
  const ScriptArgs args(L);
  CDungeonItemManager* items = RunItems("create_item");
  return items ? ScriptReturnItemRef(L, items->CreateItem(args.Int(1), args.Int(2))) : ScriptReturnNil(L);
}

int ItemCommand::create_copy(lua_State* L) {
  IItemImpl* item = Arg(L, 1, "create_copy");
  CDungeonItemManager* items = item ? RunItems("create_copy") : nullptr;
  return items ? ScriptReturnItemRef(L, items->CreateCopy(item)) : ScriptReturnNil(L);
}

int ItemCommand::append_item(lua_State* L) {
  const ScriptArgs args(L);
  IItemImpl* item = Arg(L, 1, "append_item");
  CActor* actor = args.Actor(2);
  if (item == nullptr || actor == nullptr || actor->inventory_ == nullptr || !placeMovable(*item, "append_item")) {
    return ScriptReturnBool(L, false);
  }
  return ScriptReturnBool(L, actor->inventory_->Append(item) != nullptr);
}

int ItemCommand::equip_item(lua_State* L) {
  const ScriptArgs args(L);
  IItemImpl* item = Arg(L, 1, "equip_item");
  CActor* actor = args.Actor(2);
  if (placeEquipOf(item) == nullptr || actor == nullptr || actor->inventory_ == nullptr) {
    return ScriptReturnBool(L, false);
  }
  // An item already in this actor's bag is worn where it lies.
  const bool inBag = item->location_ == eItemLocation::Inventory && item->holder_ == actor;
  if (!inBag && (!placeMovable(*item, "equip_item") || actor->inventory_->Append(item) == nullptr)) {
    return ScriptReturnBool(L, false);
  }
  item->Equip();
  return ScriptReturnBool(L, item->HasFlags(ItemStateFlags::Equipped));
}

int ItemCommand::drop_item(lua_State* L) {
  const ScriptArgs args(L);
  IItemImpl* item = Arg(L, 1, "drop_item");
  const DungeonCommand* dungeon = FindDungeonCommand(L);
  CDungeonMap* map = dungeon ? dungeon->GetMap() : nullptr;
  if (item == nullptr || map == nullptr || !placeMovable(*item, "drop_item")) return ScriptReturnBool(L, false);
  // Out of its bag, container or floor object first: the new floor object is
  // then its only holder.
  item->Detach();
  const QzPoint cell{args.Int(2), args.Int(3)};
  return ScriptReturnBool(L, map->DropItem(item, cell, static_cast<unsigned>(args.Int(4))) != nullptr);
}

int ItemCommand::store_item(lua_State* L) {
  IItemImpl* item = Arg(L, 1, "store_item");
  StorageItemManager* storage = StorageItemManager::GetCurrent();
  if (item == nullptr || storage == nullptr || !placeMovable(*item, "store_item")) return ScriptReturnBool(L, false);
  return ScriptReturnBool(L, storage->Store(item) != nullptr);
}

// False when the swap would change nothing: an item with itself, two items
// that lie nowhere, or an item a storage keeps or set aside (SwapItems leaves
// those where they are).
int ItemCommand::swap_item(lua_State* L) {
  IItemImpl* a = Arg(L, 1, "swap_item");
  IItemImpl* b = a ? Arg(L, 2, "swap_item") : nullptr;
  if (a == nullptr || b == nullptr || a == b) return ScriptReturnBool(L, false);
  if (!placeMovable(*a, "swap_item") || !placeMovable(*b, "swap_item")) return ScriptReturnBool(L, false);
  if (a->holder_ == nullptr && b->holder_ == nullptr) return ScriptReturnBool(L, false);
  SwapItems(a, b);
  return ScriptReturnBool(L, true);
}

int ItemCommand::remove_item(lua_State* L) {
  IItemImpl* item = Arg(L, 1, "remove_item");
  CDungeonItemManager* items = CDungeonItemManager::FindInstance();
  if (item != nullptr && items != nullptr) items->DeleteItem(item, false);
  return ScriptReturnNone(L);
}

// Identity and combining.

int ItemCommand::get_category(lua_State* L) {
  const IItemImpl* item = Arg(L, 1, "get_category");
  return ScriptReturnInt(L, item ? item->category_ : -1);
}

int ItemCommand::get_type(lua_State* L) {
  const IItemImpl* item = Arg(L, 1, "get_type");
  return ScriptReturnInt(L, item ? item->type_ : -1);
}

int ItemCommand::combine(lua_State* L) {
  IItemImpl* item = Arg(L, 1, "combine");
  IItemImpl* other = item ? Arg(L, 2, "combine") : nullptr;
  // An item never takes itself in: the consumed one is deleted afterwards,
  // so it must be one the run's manager can end.
  if (item == nullptr || other == nullptr || item == other) return ScriptReturnBool(L, false);
  CDungeonItemManager* items = RunItemsOwning(other, "combine");
  if (items == nullptr || !item->Combine(other)) return ScriptReturnBool(L, false);
  items->DeleteItem(other, false);
  return ScriptReturnBool(L, true);
}

int ItemCommand::can_combine(lua_State* L) {
  const IItemImpl* item = Arg(L, 1, "can_combine");
  const IItemImpl* other = item ? Arg(L, 2, "can_combine") : nullptr;
  return ScriptReturnBool(L, item && other && item != other && item->CanCombine(other));
}

// Orbs.

int ItemCommand::get_num_orbs(lua_State* L) {
  const IItemImpl* item = Arg(L, 1, "get_num_orbs");
  return ScriptReturnInt(L, item ? static_cast<int64_t>(item->GetOrbs().size()) : 0);
}

int ItemCommand::get_max_orb_slot(lua_State* L) {
  const IItemImpl* item = Arg(L, 1, "get_max_orb_slot");
  return ScriptReturnInt(L, item ? item->GetMaxOrbSlot() : 0);
}

int ItemCommand::get_orb(lua_State* L) {
  const ScriptArgs args(L);
  const IItemImpl* item = Arg(L, 1, "get_orb");
  const OrbData* orb = item ? placeOrbAt(*item, args.Int(2)) : nullptr;
  return ScriptReturnInt(L, orb ? orb->GetType() : -1);
}

int ItemCommand::set_orb(lua_State* L) {
  const ScriptArgs args(L);
  CEquipImpl* equip = placeEquipOf(Arg(L, 1, "set_orb"));
  if (equip == nullptr) return ScriptReturnBool(L, false);
  std::unique_ptr<OrbData> orb =
      args.HasInt(3) ? CreateOrbDataForTarget(args.Int(2), args.Int(3)) : CreateOrbData(args.Int(2));
  if (!orb) return ScriptReturnBool(L, false);
  orb->ResetToDesc();
  // AddOrb copies or merges it; the temporary goes here.
  return ScriptReturnBool(L, equip->AddOrb(orb.get()));
}

int ItemCommand::has_orb(lua_State* L) {
  const ScriptArgs args(L);
  const IItemImpl* item = Arg(L, 1, "has_orb");
  return ScriptReturnBool(L, item && item->FindOrb(args.Int(2)) != nullptr);
}

int ItemCommand::has_orb_in_allslot(lua_State* L) {
  const ScriptArgs args(L);
  const IItemImpl* item = Arg(L, 1, "has_orb_in_allslot");
  return ScriptReturnBool(L, item && item->HasOrbInAllSlots(args.Int(2)));
}

int ItemCommand::remove_orb(lua_State* L) {
  const ScriptArgs args(L);
  IItemImpl* item = Arg(L, 1, "remove_orb");
  const int32_t index = args.Int(2);
  if (item != nullptr && placeIndexWithin(index, item->GetOrbs().size())) item->RemoveOrbAt(index);
  return ScriptReturnNone(L);
}

int ItemCommand::remove_orb_from(lua_State* L) {
  const ScriptArgs args(L);
  if (IItemImpl* item = Arg(L, 1, "remove_orb_from")) item->RemoveOrbByType(args.Int(2));
  return ScriptReturnNone(L);
}

int ItemCommand::remove_all_orb(lua_State* L) {
  if (IItemImpl* item = Arg(L, 1, "remove_all_orb")) item->RemoveAllOrbs();
  return ScriptReturnNone(L);
}

int ItemCommand::expand_orb_slot(lua_State* L) {
  const ScriptArgs args(L);
  CEquipImpl* equip = placeEquipOf(Arg(L, 1, "expand_orb_slot"));
  const int32_t n = args.Int(2);
  if (equip != nullptr && n > 0) equip->ExpandOrbSlot(static_cast<uint32_t>(n));
  return ScriptReturnNone(L);
}

int ItemCommand::extract_orb(lua_State* L) {
  const ScriptArgs args(L);
  IItemImpl* item = Arg(L, 1, "extract_orb");
  const int32_t index = args.Int(2);
  const OrbData* orb = item ? placeOrbAt(*item, index) : nullptr;
  CDungeonItemManager* items = orb ? RunItems("extract_orb") : nullptr;
  if (items == nullptr) return ScriptReturnNil(L);
  IItemImpl* made = items->CreateItem(static_cast<int>(eItemCategory::Orb), orb->GetType());
  auto* orbItem = dynamic_cast<COrbImpl*>(made);
  if (orbItem == nullptr || !orbItem->SetOrbData(orb)) {
    // No orb item of that type: the source keeps its orb.
    if (made != nullptr) items->DeleteItem(made, false);
    return ScriptReturnNil(L);
  }
  if (item->IsShopItem()) orbItem->SetShopFlag();
  item->RemoveOrbAt(index);
  return ScriptReturnItemRef(L, orbItem);
}

int ItemCommand::get_orb_name(lua_State* L) {
  const ScriptArgs args(L);
  const IItemImpl* item = Arg(L, 1, "get_orb_name");
  const OrbData* orb = item ? placeOrbAt(*item, args.Int(2)) : nullptr;
  return ScriptReturnString(L, orb ? orb->GetNameText() : nullptr);
}

// Abilities.

int ItemCommand::get_num_abilities(lua_State* L) {
  const IItemImpl* item = Arg(L, 1, "get_num_abilities");
  return ScriptReturnInt(L, item ? item->GetNumAbilities() : 0);
}

int ItemCommand::get_ability(lua_State* L) {
  const ScriptArgs args(L);
  const IItemImpl* item = Arg(L, 1, "get_ability");
  const int32_t index = args.Int(2);
  if (item == nullptr || index < 0 || index >= item->GetNumAbilities()) return ScriptReturnInt(L, -1);
  return ScriptReturnInt(L, item->GetAbilityType(index));
}

int ItemCommand::has_ability(lua_State* L) {
  const ScriptArgs args(L);
  const IItemImpl* item = Arg(L, 1, "has_ability");
  return ScriptReturnBool(L, item && item->FindAbility(args.Int(2)) != nullptr);
}

int ItemCommand::remove_ability(lua_State* L) {
  const ScriptArgs args(L);
  IItemImpl* item = Arg(L, 1, "remove_ability");
  const int32_t index = args.Int(2);
  if (item != nullptr && index >= 0 && index < item->GetNumAbilities()) item->RemoveAbilityAt(index);
  return ScriptReturnNone(L);
}

int ItemCommand::remove_ability_from(lua_State* L) {
  const ScriptArgs args(L);
  if (IItemImpl* item = Arg(L, 1, "remove_ability_from")) item->RemoveAbility(args.Int(2));
  return ScriptReturnNone(L);
}

int ItemCommand::remove_all_ability(lua_State* L) {
  if (IItemImpl* item = Arg(L, 1, "remove_all_ability")) item->RemoveAllAbilities();
  return ScriptReturnNone(L);
}

int ItemCommand::get_ability_name(lua_State* L) {
  const ScriptArgs args(L);
  const IItemImpl* item = Arg(L, 1, "get_ability_name");
  const int32_t index = args.Int(2);
  const OrbData* ability =
      item != nullptr && index >= 0 && index < item->GetNumAbilities() ? item->GetAbilityAt(index) : nullptr;
  return ScriptReturnString(L, ability ? ability->GetNameText() : nullptr);
}

// Resonance (equipment only).

int ItemCommand::get_num_resonance(lua_State* L) {
  const CEquipImpl* equip = placeEquipOf(Arg(L, 1, "get_num_resonance"));
  return ScriptReturnInt(L, equip ? equip->GetNumResonances() : 0);
}

int ItemCommand::get_resonance(lua_State* L) {
  const ScriptArgs args(L);
  const CEquipImpl* equip = placeEquipOf(Arg(L, 1, "get_resonance"));
  const int32_t index = args.Int(2);
  if (equip == nullptr || !placeIndexWithin(index, equip->GetResonances().size())) return ScriptReturnInt(L, -1);
  return ScriptReturnInt(L, equip->GetResonances()[static_cast<size_t>(index)]->GetType());
}

int ItemCommand::has_resonance(lua_State* L) {
  const ScriptArgs args(L);
  const CEquipImpl* equip = placeEquipOf(Arg(L, 1, "has_resonance"));
  return ScriptReturnBool(L, equip && equip->FindResonance(args.Int(2)) != nullptr);
}
