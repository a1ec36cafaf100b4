#pragma once
// ItemCommand: the binding module that publishes itself as the global
// "ItemCommand" and builds the table "Item": the dungeon scripts create,
// place, inspect and change items through it. An item travels to and from
// Lua as a light userdata holding its handle (ScriptPushItemRef); anything
// else, a stale handle or a pointer reads as no item (ItemCommand::Arg), and
// the function answers its neutral result. The functions follow the conventions of
// scriptargs.h and raise no Lua error.
//
// The table is built by RegisterItemTable, also used by states without a
// dungeon (the crafting recipes' check_terms). The functions are defined in
// itemlibraryplace.cpp (creation, placement, orbs, abilities, resonance) and
// itemlibrarygrowth.cpp (names, prices, identification, state flags,
// equipment growth, use counts). Main thread only.
#include <span>

#include <lua.hpp>

#include "game/dungeon/script/scriptargs.h"
#include "game/script/scriptcommand.h"

class CDungeonItemManager;
class IItemImpl;

class ItemCommand : public ScriptCommandBase<ItemCommand> {
 public:
  static constexpr const char* kName = "ItemCommand";

  bool RegisterFunctions(lua_State* L) override;
  const char* GetName() const override { return kName; }

  // Builds the global table "Item" with the 97 functions in order.
  static void RegisterItemTable(lua_State* L);
  // The table's functions in registration order.
  static std::span<const ScriptLibraryFunction> Functions();

  // The item named by argument i: a light userdata naming a live item, else
  // null; a non-nil value that names no live item is logged with the
  // function's name.
  static IItemImpl* Arg(lua_State* L, int i, const char* function);
  // The run's item manager, never made here; null, logged with the
  // function's name, when there is none.
  static CDungeonItemManager* RunItems(const char* function);
  // The run's item manager when it lists `consumed`, the item the function
  // uses up; null, logged, otherwise: an item a storage keeps, or one no
  // manager lists, would outlive its use and count twice.
  static CDungeonItemManager* RunItemsOwning(const IItemImpl* consumed, const char* function);

  // Creation, placement, orbs, abilities, resonance (itemlibraryplace.cpp).
  static int create_item(lua_State* L);
  static int create_copy(lua_State* L);
  static int append_item(lua_State* L);
  static int equip_item(lua_State* L);
  static int drop_item(lua_State* L);
  static int store_item(lua_State* L);
  static int swap_item(lua_State* L);
  static int remove_item(lua_State* L);
  static int get_category(lua_State* L);
  static int get_type(lua_State* L);
  static int combine(lua_State* L);
  static int can_combine(lua_State* L);
  static int get_num_orbs(lua_State* L);
  static int get_max_orb_slot(lua_State* L);
  static int get_orb(lua_State* L);
  static int set_orb(lua_State* L);
  static int has_orb(lua_State* L);
  static int has_orb_in_allslot(lua_State* L);
  static int remove_orb(lua_State* L);
  static int remove_orb_from(lua_State* L);
  static int remove_all_orb(lua_State* L);
  static int expand_orb_slot(lua_State* L);
  static int extract_orb(lua_State* L);
  static int get_orb_name(lua_State* L);
  static int get_num_abilities(lua_State* L);
  static int get_ability(lua_State* L);
  static int has_ability(lua_State* L);
  static int remove_ability(lua_State* L);
  static int remove_ability_from(lua_State* L);
  static int remove_all_ability(lua_State* L);
  static int get_ability_name(lua_State* L);
  static int get_num_resonance(lua_State* L);
  static int get_resonance(lua_State* L);
  static int has_resonance(lua_State* L);

  // Names, prices, identification, flags, growth, use counts (itemlibrarygrowth.cpp).
  static int get_name(lua_State* L);
  static int get_yomi(lua_State* L);
  static int get_caption(lua_State* L);
  static int get_log_name(lua_State* L);
  static int get_item_name(lua_State* L);
  static int is_shop_item(lua_State* L);
  static int set_shop_flag(lua_State* L);
  static int clear_shop_flag(lua_State* L);
  static int get_buy_price(lua_State* L);
  static int get_sell_price(lua_State* L);
  static int is_unidentified(lua_State* L);
  static int identify(lua_State* L);
  static int unidentified(lua_State* L);
  static int forget(lua_State* L);
  static int recollect(lua_State* L);
  static int is_curse(lua_State* L);
  static int curse(lua_State* L);
  static int uncurse(lua_State* L);
  static int is_curseable(lua_State* L);
  static int is_bless(lua_State* L);
  static int bless(lua_State* L);
  static int unbless(lua_State* L);
  static int is_frozen(lua_State* L);
  static int frozen(lua_State* L);
  static int unfrozen(lua_State* L);
  static int is_equipping(lua_State* L);
  static int is_bakeable(lua_State* L);
  static int bake_item(lua_State* L);
  static int is_mimic(lua_State* L);
  static int get_rank(lua_State* L);
  static int set_rank(lua_State* L);
  static int get_max_rank(lua_State* L);
  static int get_level(lua_State* L);
  static int update_level(lua_State* L);
  static int update_level_max(lua_State* L);
  static int get_max_level(lua_State* L);
  static int is_max_level(lua_State* L);
  static int get_aug(lua_State* L);
  static int get_max_aug(lua_State* L);
  static int get_min_aug(lua_State* L);
  static int set_aug(lua_State* L);
  static int reincarnation(lua_State* L);
  static int reincarnation_self(lua_State* L);
  static int get_reincarnation(lua_State* L);
  static int get_max_reincarnation(lua_State* L);
  static int is_max_reincarnation(lua_State* L);
  static int get_attack(lua_State* L);
  static int get_defense(lua_State* L);
  static int get_attack_factor(lua_State* L);
  static int get_defense_factor(lua_State* L);
  static int get_kill_count(lua_State* L);
  static int get_exp(lua_State* L);
  static int clear_exp(lua_State* L);
  static int get_necessary_exp(lua_State* L);
  static int get_rarity(lua_State* L);
  static int is_twohanded(lua_State* L);
  static int set_fixed_texture(lua_State* L);
  static int set_fixed_hiteffect(lua_State* L);
  static int reset_fixed_texture(lua_State* L);
  static int reset_fixed_hiteffect(lua_State* L);
  static int get_use_count(lua_State* L);
  static int set_use_count(lua_State* L);
  static int set_trap_detect(lua_State* L);
};
