// The "Item" table, second part: names, prices, identification, state flags,
// equipment growth and use counts.
//
// Argument 1 is the item (ItemCommand::Arg) unless a function says otherwise.
// Without one, or without equipment (category 0..2) where a function needs
// it, the function answers its neutral result: false, 0, nil, or nothing.
// Further integer arguments read as ScriptArgs::Int does (a non-number is 0).
#include <algorithm>
#include <cstdint>
#include <string>

#include "game/actor/actor.h"
#include "game/dungeon/script/itemcommand.h"
#include "game/dungeon/script/scriptargs.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/equipimpl.h"
#include "game/item/inventory.h"
#include "game/item/item.h"
#include "game/item/itemdatabase.h"
#include "game/item/itemgrowth.h"
#include "game/item/moneyimpl.h"
#include "game/item/otherimpl.h"
#include "game/item/powerimpl.h"
#include "game/item/sukimaimpl.h"
#include "game/item/tagimpl.h"
#include "game/item/trapimpl.h"
#include "vx/system/logging.h"

namespace {

// Raising an item to its level cap takes one AddLevel as a rule; a rank walk
// on the way can move the cap (it follows the rank's rarity), so a round per
// rank passed may follow. A rank whose experience curve is flat (exp_mag 0)
// never climbs: the raise stops when a round leaves the level where it was,
// and after this many rounds in any case.
constexpr int kGrowthLevelMaxRounds = 16;

// The most rounds one "reincarnation_self" call runs: a script asking for
// millions would hold the game for hours.
constexpr int32_t kGrowthReincarnateSelfMaxCount = 999;

IItemImpl* GrowthItem(lua_State* L, const char* function) { return ItemCommand::Arg(L, 1, function); }

// Argument 1 as equipment of category 0..2; null otherwise.
CEquipImpl* GrowthEquipment(lua_State* L, const char* function) {
  IItemImpl* item = GrowthItem(L, function);
  return item && item->IsEquipment() ? AsEquipment(item) : nullptr;
}

// Argument 1 as equipment of the given categories only (weapons, or weapons and shields).
CEquipImpl* GrowthEquipmentOf(lua_State* L, const char* function, bool shieldsToo) {
  CEquipImpl* equip = GrowthEquipment(L, function);
  if (!equip) return nullptr;
  if (equip->IsCategory(eItemCategory::Weapon)) return equip;
  return shieldsToo && equip->IsCategory(eItemCategory::Shield) ? equip : nullptr;
}

int GrowthReturnString(lua_State* L, const std::string& text) {
  lua_pushlstring(L, text.data(), text.size());
  return 1;
}

int GrowthReturnUnsigned64(lua_State* L, uint64_t value) {
  return ScriptReturnNumber(L, static_cast<double>(value));
}

// Test, set or clear one state bit; setting and clearing change only the bit.
int GrowthTestFlag(lua_State* L, const char* function, uint16_t bit) {
  const IItemImpl* item = GrowthItem(L, function);
  return ScriptReturnBool(L, item && item->HasFlags(bit));
}
int GrowthChangeFlag(lua_State* L, const char* function, uint16_t bit, bool set) {
  if (IItemImpl* item = GrowthItem(L, function)) {
    item->flags_ = static_cast<uint16_t>(set ? item->flags_ | bit : item->flags_ & ~bit);
  }
  return ScriptReturnNone(L);
}

// Raises the item towards its level cap, one AddLevel of the cap a round,
// until it reaches it, a round leaves the level where it was, or the rounds
// run out.
void GrowthRaiseToMaxLevel(CEquipImpl& item) {
  for (int round = 0; round < kGrowthLevelMaxRounds; ++round) {
    const uint32_t maxLevel = item.GetMaxLevel();
    if (int64_t{item.level_} >= int64_t{maxLevel}) return;
    const int32_t before = item.level_;
    item.AddLevel(static_cast<int32_t>(std::min<uint32_t>(maxLevel, INT32_MAX)));
    if (item.level_ == before) return;
  }
}

}  // namespace

// --- names and prices ---

int ItemCommand::get_name(lua_State* L) {
  const IItemImpl* item = GrowthItem(L, "get_name");
  return item ? GrowthReturnString(L, item->GetName()) : ScriptReturnNil(L);
}

int ItemCommand::get_yomi(lua_State* L) {
  const IItemImpl* item = GrowthItem(L, "get_yomi");
  return item ? GrowthReturnString(L, item->GetYomi()) : ScriptReturnNil(L);
}

int ItemCommand::get_caption(lua_State* L) {
  const IItemImpl* item = GrowthItem(L, "get_caption");
  return item ? GrowthReturnString(L, item->GetCaption()) : ScriptReturnNil(L);
}

int ItemCommand::get_log_name(lua_State* L) {
  IItemImpl* item = GrowthItem(L, "get_log_name");
  return item ? GrowthReturnString(L, item->GetLogName()) : ScriptReturnNil(L);
}

// (category, type[, variant]): no item argument.
int ItemCommand::get_item_name(lua_State* L) {
  const ScriptArgs args(L);
  const int32_t variant = lua_type(L, 3) == LUA_TNUMBER ? args.Int(3) : 0;
  const ItemTextRecord* record = GetItemText(args.Int(1), args.Int(2), variant);
  return record ? GrowthReturnString(L, record->name) : ScriptReturnNil(L);
}

int ItemCommand::is_shop_item(lua_State* L) {
  const IItemImpl* item = GrowthItem(L, "is_shop_item");
  return ScriptReturnBool(L, item && item->IsShopItem());
}

int ItemCommand::set_shop_flag(lua_State* L) {
  if (IItemImpl* item = GrowthItem(L, "set_shop_flag")) item->SetShopFlag();
  return ScriptReturnNone(L);
}

int ItemCommand::clear_shop_flag(lua_State* L) {
  if (IItemImpl* item = GrowthItem(L, "clear_shop_flag")) item->ClearShopFlag();
  return ScriptReturnNone(L);
}

int ItemCommand::get_buy_price(lua_State* L) {
  const IItemImpl* item = GrowthItem(L, "get_buy_price");
  return ScriptReturnInt(L, item ? item->GetBuyPrice() : 0);
}

int ItemCommand::get_sell_price(lua_State* L) {
  const IItemImpl* item = GrowthItem(L, "get_sell_price");
  return ScriptReturnInt(L, item ? item->GetSellPrice() : 0);
}

// --- identification ---

int ItemCommand::is_unidentified(lua_State* L) {
  const IItemImpl* item = GrowthItem(L, "is_unidentified");
  return ScriptReturnBool(L, item && item->IsUnidentified());
}

int ItemCommand::identify(lua_State* L) {
  if (IItemImpl* item = GrowthItem(L, "identify")) item->Identify();
  return ScriptReturnNone(L);
}

// The item, then its whole type for the run (when a run's item manager exists).
int ItemCommand::unidentified(lua_State* L) {
  IItemImpl* item = GrowthItem(L, "unidentified");
  if (!item) return ScriptReturnNone(L);
  item->MakeUnidentified();
  if (CDungeonItemManager* items = CDungeonItemManager::FindInstance()) {
    items->UnidentifyType(item->category_, item->type_);
  }
  return ScriptReturnNone(L);
}

int ItemCommand::forget(lua_State* L) {
  if (IItemImpl* item = GrowthItem(L, "forget")) item->Forget();
  return ScriptReturnNone(L);
}

int ItemCommand::recollect(lua_State* L) {
  if (IItemImpl* item = GrowthItem(L, "recollect")) item->Recollect();
  return ScriptReturnNone(L);
}

// --- state flags ---

int ItemCommand::is_curse(lua_State* L) { return GrowthTestFlag(L, "is_curse", ItemStateFlags::Cursed); }
int ItemCommand::curse(lua_State* L) { return GrowthChangeFlag(L, "curse", ItemStateFlags::Cursed, true); }
int ItemCommand::uncurse(lua_State* L) { return GrowthChangeFlag(L, "uncurse", ItemStateFlags::Cursed, false); }

int ItemCommand::is_curseable(lua_State* L) {
  const IItemImpl* item = GrowthItem(L, "is_curseable");
  return ScriptReturnBool(L, item && item->IsCurseable());
}

int ItemCommand::is_bless(lua_State* L) { return GrowthTestFlag(L, "is_bless", ItemStateFlags::Blessed); }
int ItemCommand::bless(lua_State* L) { return GrowthChangeFlag(L, "bless", ItemStateFlags::Blessed, true); }
int ItemCommand::unbless(lua_State* L) { return GrowthChangeFlag(L, "unbless", ItemStateFlags::Blessed, false); }
int ItemCommand::is_frozen(lua_State* L) { return GrowthTestFlag(L, "is_frozen", ItemStateFlags::Frozen); }
int ItemCommand::frozen(lua_State* L) { return GrowthChangeFlag(L, "frozen", ItemStateFlags::Frozen, true); }
int ItemCommand::unfrozen(lua_State* L) { return GrowthChangeFlag(L, "unfrozen", ItemStateFlags::Frozen, false); }
int ItemCommand::is_equipping(lua_State* L) { return GrowthTestFlag(L, "is_equipping", ItemStateFlags::Equipped); }

int ItemCommand::is_bakeable(lua_State* L) {
  const IItemImpl* item = GrowthItem(L, "is_bakeable");
  return ScriptReturnBool(L, item && item->IsBakeable());
}

// Only a food in an actor's bag: the bag bakes it in place.
int ItemCommand::bake_item(lua_State* L) {
  IItemImpl* item = GrowthItem(L, "bake_item");
  if (!item || !item->IsCategory(eItemCategory::Food) || item->location_ != eItemLocation::Inventory ||
      item->holder_ == nullptr) {
    return ScriptReturnBool(L, false);
  }
  CInventory* bag = static_cast<CActor*>(item->holder_)->inventory_;
  return ScriptReturnBool(L, bag != nullptr && bag->BakeItem(item));
}

int ItemCommand::is_mimic(lua_State* L) {
  const IItemImpl* item = GrowthItem(L, "is_mimic");
  return ScriptReturnBool(L, item && item->IsDisguised());
}

// --- equipment growth: rank and level ---

int ItemCommand::get_rank(lua_State* L) {
  const CEquipImpl* equip = GrowthEquipment(L, "get_rank");
  return ScriptReturnInt(L, equip ? equip->rank_ : 0);
}

int ItemCommand::set_rank(lua_State* L) {
  const ScriptArgs args(L);
  CEquipImpl* equip = GrowthEquipment(L, "set_rank");
  return ScriptReturnBool(L, equip && equip->SetRank(static_cast<uint32_t>(args.Int(2))));
}

// The number of ranks of the type minus one; 0 without a rank list.
int ItemCommand::get_max_rank(lua_State* L) {
  const IItemImpl* item = GrowthItem(L, "get_max_rank");
  const EquipRankList* ranks = item && item->IsEquipment() ? GetEquipRankTable(item->category_, item->type_) : nullptr;
  return ScriptReturnInt(L, ranks && !ranks->empty() ? static_cast<int64_t>(ranks->size()) - 1 : 0);
}

int ItemCommand::get_level(lua_State* L) {
  const CEquipImpl* equip = GrowthEquipment(L, "get_level");
  return ScriptReturnInt(L, equip ? equip->level_ : 0);
}

int ItemCommand::update_level(lua_State* L) {
  const ScriptArgs args(L);
  if (CEquipImpl* equip = GrowthEquipment(L, "update_level")) equip->AddLevel(args.Int(2));
  return ScriptReturnNone(L);
}

int ItemCommand::update_level_max(lua_State* L) {
  if (CEquipImpl* equip = GrowthEquipment(L, "update_level_max")) GrowthRaiseToMaxLevel(*equip);
  return ScriptReturnNone(L);
}

int ItemCommand::get_max_level(lua_State* L) {
  const CEquipImpl* equip = GrowthEquipment(L, "get_max_level");
  return ScriptReturnInt(L, equip ? equip->GetMaxLevel() : 0);
}

int ItemCommand::is_max_level(lua_State* L) {
  const CEquipImpl* equip = GrowthEquipment(L, "is_max_level");
  return ScriptReturnBool(L, equip && int64_t{equip->level_} >= int64_t{equip->GetMaxLevel()});
}

// --- augment ---

int ItemCommand::get_aug(lua_State* L) {
  const CEquipImpl* equip = GrowthEquipment(L, "get_aug");
  return ScriptReturnInt(L, equip ? equip->aug_ : 0);
}

int ItemCommand::get_max_aug(lua_State* L) {
  const CEquipImpl* equip = GrowthEquipment(L, "get_max_aug");
  return ScriptReturnInt(L, equip ? equip->GetMaxAug() : 0);
}

int ItemCommand::get_min_aug(lua_State* L) {
  const CEquipImpl* equip = GrowthEquipment(L, "get_min_aug");
  return ScriptReturnInt(L, equip ? -int64_t{equip->GetMaxAug()} : 0);
}

int ItemCommand::set_aug(lua_State* L) {
  const ScriptArgs args(L);
  if (CEquipImpl* equip = GrowthEquipment(L, "set_aug")) equip->SetAug(args.Int(2));
  return ScriptReturnNone(L);
}

// --- reincarnation ---

// (item, source): the item is reborn from the source, which is used up.
int ItemCommand::reincarnation(lua_State* L) {
  CEquipImpl* equip = GrowthEquipment(L, "reincarnation");
  IItemImpl* sourceItem = ItemCommand::Arg(L, 2, "reincarnation");
  CEquipImpl* source = sourceItem && sourceItem->IsEquipment() ? AsEquipment(sourceItem) : nullptr;
  if (!equip || !source || source == equip) return ScriptReturnBool(L, false);
  // The source is used up: it must be one the run's manager can end.
  CDungeonItemManager* items = ItemCommand::RunItemsOwning(source, "reincarnation");
  if (items == nullptr || !equip->Reincarnate(source)) return ScriptReturnBool(L, false);
  items->DeleteItem(source, false);
  return ScriptReturnBool(L, true);
}

// (item[, count]): count times, the item is reborn from a copy of itself at
// its level cap. True when at least one round took place; a round whose copy
// cannot be made leaves the item as it was.
int ItemCommand::reincarnation_self(lua_State* L) {
  const ScriptArgs args(L);
  CEquipImpl* equip = GrowthEquipment(L, "reincarnation_self");
  const int32_t count = std::min(args.IntOr(2, 1), kGrowthReincarnateSelfMaxCount);
  CDungeonItemManager* items = equip && count > 0 ? ItemCommand::RunItems("reincarnation_self") : nullptr;
  if (items == nullptr) return ScriptReturnBool(L, false);
  int32_t reborn = 0;
  for (int32_t round = 0; round < count; ++round) {
    IItemImpl* copyItem = items->CreateCopy(equip);
    CEquipImpl* copy = AsEquipment(copyItem);
    if (copy) {
      GrowthRaiseToMaxLevel(*copy);
      if (equip->Reincarnate(copy)) ++reborn;
    }
    if (copyItem) items->DeleteItem(copyItem, false);
  }
  if (reborn == 0) VX_LOG_WARNING << "Item.reincarnation_self: no copy of the item could be made; nothing is done";
  return ScriptReturnBool(L, reborn > 0);
}

int ItemCommand::get_reincarnation(lua_State* L) {
  const CEquipImpl* equip = GrowthEquipment(L, "get_reincarnation");
  return ScriptReturnInt(L, equip ? equip->reincarnations_ : 0);
}

// No item argument.
int ItemCommand::get_max_reincarnation(lua_State* L) { return ScriptReturnInt(L, GetMaxReincarnation()); }

int ItemCommand::is_max_reincarnation(lua_State* L) {
  const CEquipImpl* equip = GrowthEquipment(L, "is_max_reincarnation");
  return ScriptReturnBool(L, equip && equip->reincarnations_ >= GetMaxReincarnation());
}

// --- stats, kills and experience ---

int ItemCommand::get_attack(lua_State* L) {
  const CEquipImpl* equip = GrowthEquipment(L, "get_attack");
  return ScriptReturnInt(L, equip ? equip->attack_ : 0);
}

int ItemCommand::get_defense(lua_State* L) {
  const CEquipImpl* equip = GrowthEquipment(L, "get_defense");
  return ScriptReturnInt(L, equip ? equip->defense_ : 0);
}

int ItemCommand::get_attack_factor(lua_State* L) {
  const CEquipImpl* equip = GrowthEquipment(L, "get_attack_factor");
  return ScriptReturnNumber(L, equip ? equip->GetAttackFactor() : 0.0);
}

int ItemCommand::get_defense_factor(lua_State* L) {
  const CEquipImpl* equip = GrowthEquipment(L, "get_defense_factor");
  return ScriptReturnNumber(L, equip ? equip->GetDefenseFactor() : 0.0);
}

int ItemCommand::get_kill_count(lua_State* L) {
  const CEquipImpl* equip = GrowthEquipment(L, "get_kill_count");
  return ScriptReturnInt(L, equip ? equip->kills_ : 0);
}

int ItemCommand::get_exp(lua_State* L) {
  const CEquipImpl* equip = GrowthEquipment(L, "get_exp");
  return GrowthReturnUnsigned64(L, equip ? equip->exp_ : 0);
}

int ItemCommand::clear_exp(lua_State* L) {
  if (CEquipImpl* equip = GrowthEquipment(L, "clear_exp")) equip->ClearExp();
  return ScriptReturnNone(L);
}

// (item, level): the experience the level takes on the current rank's curve.
int ItemCommand::get_necessary_exp(lua_State* L) {
  const ScriptArgs args(L);
  const CEquipImpl* equip = GrowthEquipment(L, "get_necessary_exp");
  return GrowthReturnUnsigned64(L, equip ? equip->GetNecessaryExp(static_cast<uint32_t>(args.Int(2))) : 0);
}

// The current rank entry's rarity; 0 when the rank is beyond the list.
int ItemCommand::get_rarity(lua_State* L) {
  const CEquipImpl* equip = GrowthEquipment(L, "get_rarity");
  const EquipRankDesc* desc = equip ? equip->GetRankDesc() : nullptr;
  return ScriptReturnInt(L, desc ? desc->rarity : 0);
}

int ItemCommand::is_twohanded(lua_State* L) {
  const CEquipImpl* weapon = GrowthEquipmentOf(L, "is_twohanded", false);
  return ScriptReturnBool(L, weapon && weapon->HasWeaponFlag(static_cast<uint8_t>(eWeaponFlags::TWOHANDED)));
}

// --- borrowed looks (weapons and shields) ---

int ItemCommand::set_fixed_texture(lua_State* L) {
  const ScriptArgs args(L);
  if (CEquipImpl* equip = GrowthEquipmentOf(L, "set_fixed_texture", true)) {
    equip->SetFixedTexture(args.Int(2), args.Int(3));
  }
  return ScriptReturnNone(L);
}

int ItemCommand::set_fixed_hiteffect(lua_State* L) {
  const ScriptArgs args(L);
  if (CEquipImpl* equip = GrowthEquipmentOf(L, "set_fixed_hiteffect", true)) {
    equip->SetFixedHitEffect(args.Int(2), args.Int(3));
  }
  return ScriptReturnNone(L);
}

int ItemCommand::reset_fixed_texture(lua_State* L) {
  if (CEquipImpl* equip = GrowthEquipmentOf(L, "reset_fixed_texture", true)) equip->ResetFixedTexture();
  return ScriptReturnNone(L);
}

int ItemCommand::reset_fixed_hiteffect(lua_State* L) {
  if (CEquipImpl* equip = GrowthEquipmentOf(L, "reset_fixed_hiteffect", true)) equip->ResetFixedHitEffect();
  return ScriptReturnNone(L);
}

// --- use counts and traps ---

// A tag's uses, a gap bag's capacity, a power item's value, the amount of
// money and the experience of experience pieces; 0 for everything else.
int ItemCommand::get_use_count(lua_State* L) {
  IItemImpl* item = GrowthItem(L, "get_use_count");
  if (!item) return ScriptReturnInt(L, 0);
  switch (item->GetCategory()) {
    case eItemCategory::Tag:
      if (const auto* tag = dynamic_cast<const CTagImpl*>(item)) return ScriptReturnInt(L, tag->GetUses());
      break;
    case eItemCategory::Sukima:
      if (const auto* bag = dynamic_cast<const CSukimaImpl*>(item)) {
        return ScriptReturnInt(L, static_cast<uint8_t>(bag->GetCapacity()));
      }
      break;
    case eItemCategory::Power:
      if (const auto* power = dynamic_cast<const CPowerImpl*>(item)) {
        return ScriptReturnInt(L, static_cast<int32_t>(power->GetValue()));
      }
      break;
    case eItemCategory::Other:
      if (const auto* money = dynamic_cast<const Money*>(item)) return ScriptReturnInt(L, money->GetAmount());
      if (const auto* piece = dynamic_cast<const ExpPiece*>(item)) {
        return ScriptReturnInt(L, static_cast<uint32_t>(piece->value_));
      }
      break;
    default: break;
  }
  return ScriptReturnInt(L, 0);
}

// (item, n): a tag takes or gains uses up to n, a gap bag's capacity becomes
// n (within what it holds and its most), Money's amount n (held to 0..the money limit), a power item's value n.
int ItemCommand::set_use_count(lua_State* L) {
  const ScriptArgs args(L);
  IItemImpl* item = GrowthItem(L, "set_use_count");
  if (!item) return ScriptReturnNone(L);
  const int32_t n = args.Int(2);
  switch (item->GetCategory()) {
    case eItemCategory::Tag:
      if (auto* tag = dynamic_cast<CTagImpl*>(item)) {
        // Counts are bytes: a wanted count held to 0..255 keeps the sum of
        // uses and added uses from wrapping.
        const int32_t uses = tag->GetUses();
        const int32_t wanted = std::clamp<int32_t>(n, 0, UINT8_MAX);
        if (wanted < uses) tag->ConsumeUses(uses - wanted);
        if (wanted > uses) tag->AddUses(wanted - uses);
      }
      break;
    case eItemCategory::Sukima:
      // Held to a byte's range rather than wrapped: 260 asks for the most, not 4.
      if (auto* bag = dynamic_cast<CSukimaImpl*>(item)) bag->SetCapacity(std::clamp<int32_t>(n, 0, UINT8_MAX));
      break;
    case eItemCategory::Power:
      if (auto* power = dynamic_cast<CPowerImpl*>(item)) power->SetValue(static_cast<uint32_t>(n));
      break;
    case eItemCategory::Other:
      if (item->type_ == Money::kType) {
        if (auto* money = dynamic_cast<Money*>(item)) {
          money->SetAmount(static_cast<uint32_t>(std::clamp<int64_t>(n, 0, Money::kMaxAmount)));
        }
      }
      break;
    default: break;
  }
  return ScriptReturnNone(L);
}

// (item, flag): a trap is detected while the flag is true.
int ItemCommand::set_trap_detect(lua_State* L) {
  const ScriptArgs args(L);
  IItemImpl* item = GrowthItem(L, "set_trap_detect");
  if (item && item->IsCategory(eItemCategory::Trap)) {
    if (auto* trap = dynamic_cast<CTrapImpl*>(item)) trap->SetDetected(args.Flag(2));
  }
  return ScriptReturnNone(L);
}
