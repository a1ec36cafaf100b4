// The "Item" table: creation, placement, orbs, abilities, resonance. PLACEHOLDER bodies, replaced by the real functions.
#include "game/dungeon/script/itemcommand.h"

int ItemCommand::create_item(lua_State*) { return 0; }
int ItemCommand::create_copy(lua_State*) { return 0; }
int ItemCommand::append_item(lua_State*) { return 0; }
int ItemCommand::equip_item(lua_State*) { return 0; }
int ItemCommand::drop_item(lua_State*) { return 0; }
int ItemCommand::store_item(lua_State*) { return 0; }
int ItemCommand::swap_item(lua_State*) { return 0; }
int ItemCommand::remove_item(lua_State*) { return 0; }
int ItemCommand::get_category(lua_State*) { return 0; }
int ItemCommand::get_type(lua_State*) { return 0; }
int ItemCommand::combine(lua_State*) { return 0; }
int ItemCommand::can_combine(lua_State*) { return 0; }
int ItemCommand::get_num_orbs(lua_State*) { return 0; }
int ItemCommand::get_max_orb_slot(lua_State*) { return 0; }
int ItemCommand::get_orb(lua_State*) { return 0; }
int ItemCommand::set_orb(lua_State*) { return 0; }
int ItemCommand::has_orb(lua_State*) { return 0; }
int ItemCommand::has_orb_in_allslot(lua_State*) { return 0; }
int ItemCommand::remove_orb(lua_State*) { return 0; }
int ItemCommand::remove_orb_from(lua_State*) { return 0; }
int ItemCommand::remove_all_orb(lua_State*) { return 0; }
int ItemCommand::expand_orb_slot(lua_State*) { return 0; }
int ItemCommand::extract_orb(lua_State*) { return 0; }
int ItemCommand::get_orb_name(lua_State*) { return 0; }
int ItemCommand::get_num_abilities(lua_State*) { return 0; }
int ItemCommand::get_ability(lua_State*) { return 0; }
int ItemCommand::has_ability(lua_State*) { return 0; }
int ItemCommand::remove_ability(lua_State*) { return 0; }
int ItemCommand::remove_ability_from(lua_State*) { return 0; }
int ItemCommand::remove_all_ability(lua_State*) { return 0; }
int ItemCommand::get_ability_name(lua_State*) { return 0; }
int ItemCommand::get_num_resonance(lua_State*) { return 0; }
int ItemCommand::get_resonance(lua_State*) { return 0; }
int ItemCommand::has_resonance(lua_State*) { return 0; }
