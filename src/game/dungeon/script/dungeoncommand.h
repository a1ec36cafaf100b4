#pragma once
// DungeonCommand: the binding module of one dungeon visit. It publishes
// itself as the global "DungeonCommand" and builds the table "Dungeon", whose
// functions let the visit's scripts steer the run (floors, dungeons,
// teleports, outcome flags, resume data) and create, find and remove the
// objects on the floor. Every function follows the conventions of
// scriptargs.h: wrong arguments read as 0, false or no string, a missing
// object gives nil, -1, false or no effect, and nothing raises a Lua error.
//
// Owned by the visit's ScriptManager (added by CDungeon::Initialize after the
// adventure module) and deleted with it; it does not own what it points to,
// and serves only the visit that built it. Main thread only.
#include <lua.hpp>

#include "game/script/scriptcommand.h"

class CDungeon;
class CDungeonMap;
class CGameObjManager;

class DungeonCommand : public ScriptCommandBase<DungeonCommand> {
 public:
  static constexpr const char* kName = "DungeonCommand";

  // Takes the visit's floor and the object manager as they are now.
  explicit DungeonCommand(CDungeon* dungeon);

  bool RegisterFunctions(lua_State* L) override;
  const char* GetName() const override { return kName; }

  // The module of the state; pushes it above the arguments (see scriptargs.h).
  static DungeonCommand* Self(lua_State* L) { return FromState(L, kName); }

  CDungeon* GetDungeon() const { return dungeon_; }
  CDungeonMap* GetMap() const { return map_; }
  CGameObjManager* GetObjects() const { return objects_; }

  // Dungeon, floor and run control.
  static int get_dungeon_id(lua_State* L);
  static int get_floor_count(lua_State* L);
  static int get_max_floor_count(lua_State* L);
  static int get_floor_turn(lua_State* L);
  static int goto_dungeon(lua_State* L);
  static int goto_floor(lua_State* L);
  static int set_next_dungeon_id(lua_State* L);
  static int teleport(lua_State* L);
  static int set_game_flags(lua_State* L);
  static int clear_game_flags(lua_State* L);
  static int is_game_flags(lua_State* L);
  static int is_skindrive(lua_State* L);
  static int is_backfloor(lua_State* L);
  static int store_resume(lua_State* L);
  static int restore_resume(lua_State* L);
  static int set_invisible_dungeon(lua_State* L);
  static int get_story_type(lua_State* L);
  static int return_title(lua_State* L);

  // Events of cells and objects, teleporters.
  static int set_cell_event(lua_State* L);
  static int set_gameobj_event(lua_State* L);
  static int remove_cell_event(lua_State* L);
  static int remove_gameobj_event(lua_State* L);
  static int set_teleporter(lua_State* L);
  // Shops.
  static int create_shop(lua_State* L);
  static int set_current_merchandise(lua_State* L);

  // Game objects on the floor.
  static int get_npcs_count(lua_State* L);
  static int get_npcs_handle(lua_State* L);
  static int add_npcs_handle(lua_State* L);
  static int get_boss_count(lua_State* L);
  static int get_boss_handle(lua_State* L);
  static int add_boss_handle(lua_State* L);
  static int create_actor(lua_State* L);
  static int create_item(lua_State* L);
  static int create_landform(lua_State* L);
  static int put_gameobj(lua_State* L);
  static int inactivate_gameobj(lua_State* L);
  static int find_actor(lua_State* L);
  static int find_item(lua_State* L);
  static int find_landform(lua_State* L);
  static int get_actor_count(lua_State* L);
  static int remove_all_enemies(lua_State* L);
  static int add_enemy_list(lua_State* L);
  static int clear_enemy_list(lua_State* L);
  // Empties the on-screen message log (the backlog keeps its lines).
  static int clear_log(lua_State* L);
  // The floor's animation objects: (id, x, y) and (id).
  static int add_animation_object(lua_State* L);
  static int remove_animation_object(lua_State* L);

 private:
  CDungeon* dungeon_ = nullptr;
  CDungeonMap* map_ = nullptr;
  CGameObjManager* objects_ = nullptr;
};

// The visit's module in the state, without leaving anything on the stack;
// null when the state has none.
DungeonCommand* FindDungeonCommand(lua_State* L);
