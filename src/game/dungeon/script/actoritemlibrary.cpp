// The "Actor" table, second part: an actor's inventory and equipment, the
// items scripts supply, its death by script, its dash and its voice.
//
// Item references are light userdata pointing at the item (IItemImpl), the
// form the "Item" table takes. Each function takes the actor's handle as
// argument 1; a handle that names no live actor changes nothing, the readers
// then answer nil, -1 for the equipment numbers, false for the yes/no
// questions.
#include <cstdint>

#include "game/actor/actor.h"
#include "game/actor/actorimpl.h"
#include "game/attack/generalattack.h"
#include "game/battle/battlecontext.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/script/gameobjcommand.h"
#include "game/dungeon/script/scriptargs.h"
#include "game/dungeon/turnmanager.h"
#include "game/dungeon/turnrules.h"
#include "game/item/equipimpl.h"
#include "game/item/inventory.h"
#include "game/item/item.h"
#include "game/item/tagimpl.h"
#include "game/state/gamerandom.h"
#include "vx/system/logging.h"

namespace {

// The message that ends an actor's dash or continuous move.

CInventory* inventoryArg(const ScriptArgs& args) {
  CActor* actor = args.Actor(1);
  return actor ? actor->inventory_ : nullptr;
}

// The item worn in the slot by the actor the handle names; null for an empty
// slot or no actor.
IItemImpl* equipmentArg(const ScriptArgs& args, eEquipSlot slot) {
  const CActor* actor = args.Actor(1);
  return actor ? actor->GetEquipment(slot) : nullptr;
}

int returnItemReference(lua_State* L, IItemImpl* item) {
  lua_pushlightuserdata(L, item);
  return 1;
}

// What a script reads of a worn weapon or shield: its type, rank index or
// level; -1 for an empty slot or no actor.
enum class EquipNumber { Type, Rank, Level };
int returnEquipNumber(lua_State* L, eEquipSlot slot, EquipNumber what) {
  const ScriptArgs args(L);
  const IItemImpl* item = equipmentArg(args, slot);
  if (!item) return ScriptReturnInt(L, -1);
  if (what == EquipNumber::Type) return ScriptReturnInt(L, item->type_);
  const auto* equip = dynamic_cast<const CEquipImpl*>(item);
  if (!equip) return ScriptReturnInt(L, -1);
  return ScriptReturnInt(L, what == EquipNumber::Rank ? equip->rank_ : equip->level_);
}

int returnEquipment(lua_State* L, eEquipSlot slot) {
  const ScriptArgs args(L);
  return ScriptReturnItemRef(L, equipmentArg(args, slot));
}

// A percentage roll against one draw from 1 to 100 of the game generator:
// the item is cursed when the percentage reaches the draw (0 never, 100
// always).
void RollItemCurse(IItemImpl* item, int32_t percent) {
  if (percent >= GameRandom::Range(1, 100)) item->flags_ |= ItemStateFlags::Cursed;
}

}  // namespace

// --- inventory and equipment ---

int GameObjCommand::get_num_items(lua_State* L) {
  const ScriptArgs args(L);
  const CInventory* bag = inventoryArg(args);
  if (!bag) return ScriptReturnNil(L);
  // Every category when the script names none.
  const int32_t category = args.count < 2 ? -1 : args.Int(2);
  return ScriptReturnInt(L, bag->CountItems(category, -1));
}

int GameObjCommand::has_item(lua_State* L) {
  const ScriptArgs args(L);
  const CInventory* bag = inventoryArg(args);
  return ScriptReturnBool(L, bag && bag->HasItem(args.Int(2), args.Int(3), true, args.IntOr(4, -1)));
}

int GameObjCommand::add_item(lua_State* L) {
  const ScriptArgs args(L);
  ScriptCheckItemKind(L, 2);
  if (args.Actor(1) == nullptr) {
    // The item would be made for nobody: said, with the script's line.
    luaL_where(L, 1);
    VX_LOG_WARNING << lua_tostring(L, -1) << " Actor.add_item: handle " << args.Int(1)
                   << " names no actor on the floor; no item is made";
    lua_pop(L, 1);
    return ScriptReturnNone(L);
  }
  CInventory* bag = inventoryArg(args);
  if (!bag || bag->IsFull()) return ScriptReturnNone(L);
  IItemImpl* item = bag->CreateAndAppend(args.Int(2), args.Int(3));
  if (item && args.Passed(4) && args.Flag(4)) item->flags_ |= ItemStateFlags::Frozen;
  return ScriptReturnNone(L);
}

int GameObjCommand::is_inventory_full(lua_State* L) {
  const ScriptArgs args(L);
  const CInventory* bag = inventoryArg(args);
  return ScriptReturnBool(L, bag && bag->IsFull());
}

// n is the number of arguments the script passed; what follows the category
// and type depends on it and on the category.
int GameObjCommand::supply_item(lua_State* L) {
  const ScriptArgs args(L);
  ScriptCheckItemKind(L, 2);
  const int n = args.count;
  CActor* actor = args.Actor(1);
  if (!actor || !actor->inventory_) return ScriptReturnNone(L);
  const int32_t category = args.Int(2);
  // A partner takes only an amulet, and only while it wears none.
  if (actor->category_ == eActorCategory::Friend &&
      (category != static_cast<int32_t>(eItemCategory::Amulet) || actor->GetEquipment(eEquipSlot::Amulet))) {
    return ScriptReturnNone(L);
  }
  if (actor->inventory_->IsFull()) return ScriptReturnNone(L);
  IItemImpl* item = actor->inventory_->CreateAndAppend(category, args.Int(3));
  if (!item) return ScriptReturnNone(L);

  switch (static_cast<eItemCategory>(category)) {
    case eItemCategory::Weapon:
    case eItemCategory::Shield:
      if (auto* equip = dynamic_cast<CEquipImpl*>(item)) {
        if (n >= 4) equip->AddLevel(args.Int(5));
        if (n >= 5) equip->SetAug(args.Int(6));
      }
      if (n >= 6) RollItemCurse(item, args.Int(7));
      break;
    case eItemCategory::Amulet:
      if (actor->category_ == eActorCategory::Friend) actor->Equip(static_cast<int>(eEquipSlot::Amulet), item, true);
      [[fallthrough]];
    case eItemCategory::Food:
    case eItemCategory::Drug:
    case eItemCategory::Card:
    case eItemCategory::Orb:
    case eItemCategory::Other:
      if (n == 5) RollItemCurse(item, args.Int(4));
      break;
    case eItemCategory::Tag:
    case eItemCategory::Sukima:
      // Argument 4 is the tag's added uses or the bag's capacity; the curse
      // roll follows it.
      if (n >= 5) ApplyItemCount(*item, args.Int(4));
      if (n >= 6) RollItemCurse(item, args.Int(5));
      break;
    default:
      break;
  }
  return ScriptReturnNone(L);
}

int GameObjCommand::supply_item_with_orb(lua_State* L) { return supply_item(L); }

int GameObjCommand::get_item(lua_State* L) {
  const ScriptArgs args(L);
  const CInventory* bag = inventoryArg(args);
  if (!bag) return ScriptReturnNil(L);
  // Outside the bag: a reference that holds no item, not nil.
  return returnItemReference(L, bag->GetAt(args.Int(2)));
}

int GameObjCommand::remove_item(lua_State* L) {
  const ScriptArgs args(L);
  CInventory* bag = inventoryArg(args);
  if (!bag) return ScriptReturnNone(L);
  const int32_t category = args.Int(2);
  const int32_t type = args.Int(3);
  for (int i = 0; i < bag->Size(); ++i) {
    const IItemImpl* item = bag->GetAt(i);
    if (item->category_ == category && item->type_ == type) {
      bag->DeleteAt(i);
      break;
    }
  }
  return ScriptReturnNone(L);
}

int GameObjCommand::remove_shop_items(lua_State* L) {
  const ScriptArgs args(L);
  if (CInventory* bag = inventoryArg(args)) bag->DeleteShopItems();
  return ScriptReturnNone(L);
}

int GameObjCommand::clear_items(lua_State* L) {
  const ScriptArgs args(L);
  if (CActor* actor = args.Actor(1)) actor->ClearEquipmentAndInventory();
  return ScriptReturnNone(L);
}

int GameObjCommand::get_weapon(lua_State* L) { return returnEquipment(L, eEquipSlot::Weapon); }
int GameObjCommand::get_shield(lua_State* L) { return returnEquipment(L, eEquipSlot::Shield); }
int GameObjCommand::get_amulet(lua_State* L) { return returnEquipment(L, eEquipSlot::Amulet); }

int GameObjCommand::get_weapon_type(lua_State* L) {
  return returnEquipNumber(L, eEquipSlot::Weapon, EquipNumber::Type);
}
int GameObjCommand::get_weapon_rank(lua_State* L) {
  return returnEquipNumber(L, eEquipSlot::Weapon, EquipNumber::Rank);
}
int GameObjCommand::get_weapon_revision(lua_State* L) {
  return returnEquipNumber(L, eEquipSlot::Weapon, EquipNumber::Level);
}
int GameObjCommand::get_shield_type(lua_State* L) {
  return returnEquipNumber(L, eEquipSlot::Shield, EquipNumber::Type);
}
int GameObjCommand::get_shield_rank(lua_State* L) {
  return returnEquipNumber(L, eEquipSlot::Shield, EquipNumber::Rank);
}
int GameObjCommand::get_shield_revision(lua_State* L) {
  return returnEquipNumber(L, eEquipSlot::Shield, EquipNumber::Level);
}

// --- actions and voice ---

// A computer-driven actor (non-player, enemy or boss) gets a fresh normal
// attack as its basic attack; anyone else is left alone.
int GameObjCommand::prepare_equip(lua_State* L) {
  const ScriptArgs args(L);
  CActor* actor = args.Actor(1);
  if (!actor || !actor->GetBehaviour()) return ScriptReturnNone(L);
  const eActorCategory category = actor->category_;
  if (category == eActorCategory::NonPlayer || category == eActorCategory::Enemy || category == eActorCategory::Boss) {
    actor->GetBehaviour()->SetAttackMethod(0, new CGeneralAttack());
  }
  return ScriptReturnNone(L);
}

// The death is registered for the turn's resolution, marked as one no revival
// prevents; the victim's HP becomes 0 there.
int GameObjCommand::kill(lua_State* L) {
  const ScriptArgs args(L);
  CActor* actor = args.Actor(1);
  if (!actor) return ScriptReturnNone(L);
  actor->PlayDamageAnim(actor->facing_);
  const bool visible = actor->floorMap_ && actor->floorMap_->IsVisible(actor->GetPoints(), actor);
  DeadInfo record;
  record.victim = actor;
  record.visible = visible ? 1 : 0;
  record.attackType = static_cast<int32_t>(eAttackType::ScriptKill);
  record.skillId = args.Int(2);  // the script's cause value rides in the skill slot
  record.awardsExperience = 1;
  record.noRevival = 1;
  TurnManager::getInstance()->GetRunner().RegisterDeath(record);
  return ScriptReturnNone(L);
}

int GameObjCommand::is_dash(lua_State* L) {
  const ScriptArgs args(L);
  const CActor* actor = args.Actor(1);
  return ScriptReturnBool(L, actor && actor->GetInputState() != 0);
}

int GameObjCommand::stop_dash(lua_State* L) {
  const ScriptArgs args(L);
  const CActor* actor = args.Actor(1);
  TurnManager* turns = TurnManager::FindInstance();
  if (actor && turns) turns->GetMessages().Post(eFloorMessage::Stop, actor->GetHandle());
  return ScriptReturnNone(L);
}

int GameObjCommand::play_voice(lua_State* L) {
  const ScriptArgs args(L);
  // Groups outside the voice table play nothing.
  if (CActor* actor = args.Actor(1)) actor->PlaySystemVoice(args.Int(2));
  return ScriptReturnNone(L);
}
