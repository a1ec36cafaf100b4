/*
 * Builds the script table "Dungeon" for one dungeon visit and holds the pointers its functions
 * work on. A constant list pairs script names with static functions, and RegisterFunctions hands
 * that list to the shared registration helper. Being static, the functions have no object of their
 * own; the module is found again through the Lua state, either with Self, which leaves it on the
 * stack, or with FindDungeonCommand, which does not. The map and the object manager are looked up
 * during construction, so both should exist by then.
 */
#include "game/dungeon/script/dungeoncommand.h"

#include <array>

#include "game/dungeon/dungeon.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/script/scriptargs.h"

namespace {

// The functions of "Dungeon" in their order: run control, then the floor's
// objects. The floor map, party, progress, money and presentation groups come
// in between and after as they are built.
constexpr ScriptLibraryFunction kDungeonFunctions[] = {
    {"get_dungeon_id", &DungeonCommand::get_dungeon_id},
    {"get_floor_count", &DungeonCommand::get_floor_count},
    {"get_max_floor_count", &DungeonCommand::get_max_floor_count},
    {"get_floor_turn", &DungeonCommand::get_floor_turn},
    {"goto_dungeon", &DungeonCommand::goto_dungeon},
    {"goto_floor", &DungeonCommand::goto_floor},
    {"set_next_dungeon_id", &DungeonCommand::set_next_dungeon_id},
    {"teleport", &DungeonCommand::teleport},
    {"set_game_flags", &DungeonCommand::set_game_flags},
    {"clear_game_flags", &DungeonCommand::clear_game_flags},
    {"is_game_flags", &DungeonCommand::is_game_flags},
    {"is_skindrive", &DungeonCommand::is_skindrive},
    {"is_backfloor", &DungeonCommand::is_backfloor},
    {"store_resume", &DungeonCommand::store_resume},
    {"restore_resume", &DungeonCommand::restore_resume},
    {"set_invisible_dungeon", &DungeonCommand::set_invisible_dungeon},
    {"get_story_type", &DungeonCommand::get_story_type},
    {"return_title", &DungeonCommand::return_title},
    // Floor map, cells, layers, rooms and events.
    {"set_cell_event", &DungeonCommand::set_cell_event},
    {"set_gameobj_event", ScriptHandleFirst<&DungeonCommand::set_gameobj_event>},
    {"remove_cell_event", &DungeonCommand::remove_cell_event},
    {"remove_gameobj_event", ScriptHandleFirst<&DungeonCommand::remove_gameobj_event>},
    {"set_teleporter", &DungeonCommand::set_teleporter},
    {"create_shop", &DungeonCommand::create_shop},
    {"set_current_merchandise", &DungeonCommand::set_current_merchandise},
    {"get_npcs_count", &DungeonCommand::get_npcs_count},
    {"get_npcs_handle", &DungeonCommand::get_npcs_handle},
    {"add_npcs_handle", ScriptHandleFirst<&DungeonCommand::add_npcs_handle>},
    {"get_boss_count", &DungeonCommand::get_boss_count},
    {"get_boss_handle", &DungeonCommand::get_boss_handle},
    {"add_boss_handle", ScriptHandleFirst<&DungeonCommand::add_boss_handle>},
    {"create_actor", &DungeonCommand::create_actor},
    {"create_item", &DungeonCommand::create_item},
    {"create_landform", &DungeonCommand::create_landform},
    {"put_gameobj", ScriptHandleFirst<&DungeonCommand::put_gameobj>},
    {"inactivate_gameobj", ScriptHandleFirst<&DungeonCommand::inactivate_gameobj>},
    {"find_actor", &DungeonCommand::find_actor},
    {"find_item", &DungeonCommand::find_item},
    {"find_landform", &DungeonCommand::find_landform},
    {"get_actor_count", &DungeonCommand::get_actor_count},
    {"remove_all_enemies", &DungeonCommand::remove_all_enemies},
    {"add_enemy_list", &DungeonCommand::add_enemy_list},
    {"clear_enemy_list", &DungeonCommand::clear_enemy_list},
    // Presentation.
    {"clear_log", &DungeonCommand::clear_log},
    {"add_animation_object", &DungeonCommand::add_animation_object},
    {"remove_animation_object", &DungeonCommand::remove_animation_object},
};

}  // namespace

// The pointers are taken once and not refreshed, so a map or manager that appears later is not
// seen by this module. A null dungeon gives a null map, while the object manager is looked up
// either way.
DungeonCommand::DungeonCommand(CDungeon* dungeon)
    : dungeon_(dungeon), map_(dungeon ? dungeon->GetMap() : nullptr), objects_(CGameObjManager::FindInstance()) {}

DungeonCommand* FindDungeonCommand(lua_State* L) {
  DungeonCommand* self = DungeonCommand::Self(L);
  // Self pushes one value, so one pop restores the caller's stack height. The pointer outlives the
  // pop because the script manager owns the module, not the stack.
  lua_pop(L, 1);
  return self;
}

bool DungeonCommand::RegisterFunctions(lua_State* L) {
  // The table's name differs from kName, so registering it does not replace the global under which
  // the module itself is found.
  ScriptRegisterLibrary(L, "Dungeon", kDungeonFunctions);
  return true;
}
