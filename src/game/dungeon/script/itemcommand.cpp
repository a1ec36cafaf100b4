/*
 * Holds the ordered list that ties each script-visible name of the "Item" table to its C++
 * function, and the checks those functions share. A script call enters through the table, and the
 * function then turns a stack slot into an item with Arg. A function that needs the run's manager
 * asks RunItems, or RunItemsOwning when it is about to use an item up. A failed check is a null
 * return, with a warning where something was wrong, so callers must test the pointer before
 * acting.
 */
#include "game/dungeon/script/itemcommand.h"

#include <iterator>

#include "game/dungeon/script/scriptargs.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/item.h"
#include "vx/system/logging.h"

namespace {
// The string is the name scripts look up, so a C++ function can be renamed freely while a changed
// string breaks the scripts that call it. Entries are registered bare, without the
// ScriptHandleFirst wrapper of the "GameObj" table, since argument 1 is not an item everywhere:
// get_item_name takes a category there and get_max_reincarnation reads no argument.
constexpr ScriptLibraryFunction kItemFunctions[] = {
    {"create_item", &ItemCommand::create_item},
    {"create_copy", &ItemCommand::create_copy},
    {"append_item", &ItemCommand::append_item},
    {"equip_item", &ItemCommand::equip_item},
    {"drop_item", &ItemCommand::drop_item},
    {"store_item", &ItemCommand::store_item},
    {"swap_item", &ItemCommand::swap_item},
    {"remove_item", &ItemCommand::remove_item},
    {"get_category", &ItemCommand::get_category},
    {"get_type", &ItemCommand::get_type},
    {"combine", &ItemCommand::combine},
    {"can_combine", &ItemCommand::can_combine},
    {"get_num_orbs", &ItemCommand::get_num_orbs},
    {"get_max_orb_slot", &ItemCommand::get_max_orb_slot},
    {"get_orb", &ItemCommand::get_orb},
    {"set_orb", &ItemCommand::set_orb},
    {"has_orb", &ItemCommand::has_orb},
    {"has_orb_in_allslot", &ItemCommand::has_orb_in_allslot},
    {"remove_orb", &ItemCommand::remove_orb},
    {"remove_orb_from", &ItemCommand::remove_orb_from},
    {"remove_all_orb", &ItemCommand::remove_all_orb},
    {"expand_orb_slot", &ItemCommand::expand_orb_slot},
    {"extract_orb", &ItemCommand::extract_orb},
    {"get_orb_name", &ItemCommand::get_orb_name},
    {"get_num_abilities", &ItemCommand::get_num_abilities},
    {"get_ability", &ItemCommand::get_ability},
    {"has_ability", &ItemCommand::has_ability},
    {"remove_ability", &ItemCommand::remove_ability},
    {"remove_ability_from", &ItemCommand::remove_ability_from},
    {"remove_all_ability", &ItemCommand::remove_all_ability},
    {"get_ability_name", &ItemCommand::get_ability_name},
    {"get_num_resonance", &ItemCommand::get_num_resonance},
    {"get_resonance", &ItemCommand::get_resonance},
    {"has_resonance", &ItemCommand::has_resonance},
    {"get_name", &ItemCommand::get_name},
    {"get_yomi", &ItemCommand::get_yomi},
    {"get_caption", &ItemCommand::get_caption},
    {"get_log_name", &ItemCommand::get_log_name},
    {"get_item_name", &ItemCommand::get_item_name},
    {"is_shop_item", &ItemCommand::is_shop_item},
    {"set_shop_flag", &ItemCommand::set_shop_flag},
    {"clear_shop_flag", &ItemCommand::clear_shop_flag},
    {"get_buy_price", &ItemCommand::get_buy_price},
    {"get_sell_price", &ItemCommand::get_sell_price},
    {"is_unidentified", &ItemCommand::is_unidentified},
    {"identify", &ItemCommand::identify},
    {"unidentified", &ItemCommand::unidentified},
    {"forget", &ItemCommand::forget},
    {"recollect", &ItemCommand::recollect},
    {"is_curse", &ItemCommand::is_curse},
    {"curse", &ItemCommand::curse},
    {"uncurse", &ItemCommand::uncurse},
    {"is_curseable", &ItemCommand::is_curseable},
    {"is_bless", &ItemCommand::is_bless},
    {"bless", &ItemCommand::bless},
    {"unbless", &ItemCommand::unbless},
    {"is_frozen", &ItemCommand::is_frozen},
    {"frozen", &ItemCommand::frozen},
    {"unfrozen", &ItemCommand::unfrozen},
    {"is_equipping", &ItemCommand::is_equipping},
    {"is_bakeable", &ItemCommand::is_bakeable},
    {"bake_item", &ItemCommand::bake_item},
    {"is_mimic", &ItemCommand::is_mimic},
    {"get_rank", &ItemCommand::get_rank},
    {"set_rank", &ItemCommand::set_rank},
    {"get_max_rank", &ItemCommand::get_max_rank},
    {"get_level", &ItemCommand::get_level},
    {"update_level", &ItemCommand::update_level},
    {"update_level_max", &ItemCommand::update_level_max},
    {"get_max_level", &ItemCommand::get_max_level},
    {"is_max_level", &ItemCommand::is_max_level},
    {"get_aug", &ItemCommand::get_aug},
    {"get_max_aug", &ItemCommand::get_max_aug},
    {"get_min_aug", &ItemCommand::get_min_aug},
    {"set_aug", &ItemCommand::set_aug},
    {"reincarnation", &ItemCommand::reincarnation},
    {"reincarnation_self", &ItemCommand::reincarnation_self},
    {"get_reincarnation", &ItemCommand::get_reincarnation},
    {"get_max_reincarnation", &ItemCommand::get_max_reincarnation},
    {"is_max_reincarnation", &ItemCommand::is_max_reincarnation},
    {"get_attack", &ItemCommand::get_attack},
    {"get_defense", &ItemCommand::get_defense},
    {"get_attack_factor", &ItemCommand::get_attack_factor},
    {"get_defense_factor", &ItemCommand::get_defense_factor},
    {"get_kill_count", &ItemCommand::get_kill_count},
    {"get_exp", &ItemCommand::get_exp},
    {"clear_exp", &ItemCommand::clear_exp},
    {"get_necessary_exp", &ItemCommand::get_necessary_exp},
    {"get_rarity", &ItemCommand::get_rarity},
    {"is_twohanded", &ItemCommand::is_twohanded},
    {"set_fixed_texture", &ItemCommand::set_fixed_texture},
    {"set_fixed_hiteffect", &ItemCommand::set_fixed_hiteffect},
    {"reset_fixed_texture", &ItemCommand::reset_fixed_texture},
    {"reset_fixed_hiteffect", &ItemCommand::reset_fixed_hiteffect},
    {"get_use_count", &ItemCommand::get_use_count},
    {"set_use_count", &ItemCommand::set_use_count},
    {"set_trap_detect", &ItemCommand::set_trap_detect},
};
// Adding or dropping an entry stops the build until this number is changed too. Only the count is
// checked, not the names or their order.
static_assert(std::size(kItemFunctions) == 97);
}  // namespace

bool ItemCommand::RegisterFunctions(lua_State* L) {
  RegisterItemTable(L);
  return true;
}

// Needs nothing but the Lua state. Without a run the table still builds; the lack shows only when
// a called function reaches RunItems.
void ItemCommand::RegisterItemTable(lua_State* L) { ScriptRegisterLibrary(L, "Item", kItemFunctions); }

// The span views an array of static storage, so it stays valid for the whole program and the
// caller frees nothing.
std::span<const ScriptLibraryFunction> ItemCommand::Functions() { return kItemFunctions; }

// A missing or nil argument gives null silently, while a number in slot 1 gives null and logs
// "argument 1 is a number, not an item".
IItemImpl* ItemCommand::Arg(lua_State* L, int i, const char* function) {
  // For an index past the last argument lua_type answers LUA_TNONE, so an omitted argument needs
  // no separate count check.
  const int type = lua_type(L, i);
  // Full userdata has a type of its own and takes the other branch, so only light userdata is ever
  // resolved as a handle.
  if (type == LUA_TLIGHTUSERDATA) {
    if (IItemImpl* item = ScriptItemRefAt(L, i)) return item;
    VX_LOG_WARNING << "Item." << function << ": argument " << i << " names no live item (a stale or foreign reference)";
  } else if (type != LUA_TNONE && type != LUA_TNIL) {
    VX_LOG_WARNING << "Item." << function << ": argument " << i << " is a " << lua_typename(L, type) << ", not an item";
  }
  return nullptr;
}

// Looks the manager up afresh on each call and keeps no pointer, so none is left over from an
// earlier run.
CDungeonItemManager* ItemCommand::RunItems(const char* function) {
  CDungeonItemManager* items = CDungeonItemManager::FindInstance();
  if (items == nullptr) VX_LOG_WARNING << "Item." << function << ": there is no run item manager; nothing is done";
  return items;
}

// Meant to be called before anything changes: reincarnation asks here first, then alters the item,
// then deletes the source through the manager returned.
CDungeonItemManager* ItemCommand::RunItemsOwning(const IItemImpl* consumed, const char* function) {
  CDungeonItemManager* items = RunItems(function);
  // One return serves two cases. A null manager was already logged by RunItems and must not reach
  // Owns; a manager that owns the item is the success result.
  if (items == nullptr || items->Owns(consumed)) return items;
  VX_LOG_WARNING << "Item." << function
                 << ": the item to use up is not one of the run's (a storage keeps it); nothing is done";
  // Null although a manager exists, so a single null test in the caller covers both refusals.
  return nullptr;
}
