#pragma once
// DungeonCommand: the binding module of one dungeon visit. It publishes
// itself as the global "DungeonCommand" and builds the table "Dungeon", whose
// functions let the visit's scripts steer the run (floors, dungeons,
// teleports, outcome flags, resume data), shape the floor (cells, layers,
// light, rooms, events), manage who plays and the per-character records,
// create, find and remove the objects on the floor, read and set the saved
// progress, move money and items between the run and the base, and present
// things (log lines, sounds, animations, cut-ins, camera focus, the HUD). Every function follows the conventions of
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

  // Cells, map layers, explored marks and light (dungeonfloormap.cpp).
  static int set_layer_priority(lua_State* L);
  static int get_layer_priority(lua_State* L);
  static int set_layer_visibility(lua_State* L);
  static int get_layer_visibility(lua_State* L);
  static int set_cell_type(lua_State* L);
  static int get_cell_type(lua_State* L);
  static int set_tracked(lua_State* L);
  // Events of cells and objects, teleporters.
  static int set_cell_event(lua_State* L);
  static int set_gameobj_event(lua_State* L);
  static int remove_cell_event(lua_State* L);
  static int remove_gameobj_event(lua_State* L);
  static int set_teleporter(lua_State* L);
  // Rooms (dungeonfloormap.cpp).
  static int get_room_id(lua_State* L);
  static int create_monster_house(lua_State* L);
  // Shops.
  static int create_shop(lua_State* L);
  static int set_current_merchandise(lua_State* L);
  static int set_light_state(lua_State* L);

  // The player, partners, party and per-character records (dungeonparty.cpp).
  static int get_player_type(lua_State* L);
  static int get_player_handle(lua_State* L);
  static int change_player(lua_State* L);
  static int swap_player(lua_State* L);
  static int current_player_data(lua_State* L);
  static int get_player_data(lua_State* L);
  static int create_player_data(lua_State* L);
  static int is_join_player(lua_State* L);
  static int get_friends_count(lua_State* L);
  static int get_friends_handle(lua_State* L);
  static int create_friend(lua_State* L);
  static int remove_friend(lua_State* L);
  static int clear_friends(lua_State* L);
  static int find_friend(lua_State* L);
  static int join_party(lua_State* L);
  static int leave_party(lua_State* L);
  static int clear_party_member(lua_State* L);
  static int join_partner(lua_State* L);
  static int is_join_partner(lua_State* L);
  static int get_join_partner_count(lua_State* L);
  static int remove_partner_data(lua_State* L);
  static int eliminate_partners(lua_State* L);
  static int get_partner_data(lua_State* L);
  static int reset_clear_count(lua_State* L);
  static int reset_challenge_count(lua_State* L);
  static int reset_died_count(lua_State* L);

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

  // Progress values, flags and records (dungeonprogress.cpp).
  static int get_global_value(lua_State* L);
  static int set_global_value(lua_State* L);
  static int get_global_flags(lua_State* L);
  static int set_global_flags(lua_State* L);
  static int set_global_flags_range(lua_State* L);
  static int get_item_obtaining_flag(lua_State* L);
  static int get_game_data(lua_State* L);
  static int get_dungeon_data(lua_State* L);
  static int get_playtime(lua_State* L);
  static int get_weapon_maxrank(lua_State* L);
  static int get_weapon_maxlevel(lua_State* L);
  static int get_shield_maxrank(lua_State* L);
  static int get_shield_maxlevel(lua_State* L);
  static int get_amulet_maxrank(lua_State* L);
  static int get_amulet_maxlevel(lua_State* L);
  static int clear_enemy_killflag(lua_State* L);
  static int unlock_trophy(lua_State* L);
  static int get_barrage(lua_State* L);
  static int set_barrage(lua_State* L);
  static int unlock_recipe(lua_State* L);
  static int is_unlock_recipe(lua_State* L);
  static int unlock_recipe_rank(lua_State* L);

  // Money, storage, materials and investments (dungeonmoney.cpp).
  static int add_item_to_storage(lua_State* L);
  static int storage_material(lua_State* L);
  static int clear_materials(lua_State* L);
  static int get_material_rarity(lua_State* L);
  static int get_material_count(lua_State* L);
  static int get_item_name(lua_State* L);
  static int storage_all_items(lua_State* L);
  static int storage_all_materials(lua_State* L);
  static int storage_all_friends_equipments(lua_State* L);
  static int get_inventory_item_count(lua_State* L);
  static int get_storage_item_count(lua_State* L);
  static int remove_inventory_item(lua_State* L);
  static int remove_storage_item(lua_State* L);
  static int set_current_storage(lua_State* L);
  static int set_current_zkr(lua_State* L);
  static int integrate_storage(lua_State* L);
  static int get_money(lua_State* L);
  static int pay_money(lua_State* L);
  static int get_deposit(lua_State* L);
  static int set_deposit(lua_State* L);
  static int storage_money(lua_State* L);
  static int get_dwimble(lua_State* L);
  static int set_dwimble(lua_State* L);
  static int storage_dwimble(lua_State* L);
  static int get_buildup_investment(lua_State* L);
  static int add_buildup_investment(lua_State* L);
  static int get_remove_orb_investment(lua_State* L);
  static int add_remove_orb_investment(lua_State* L);
  static int get_warp_service_investment(lua_State* L);
  static int add_warp_service_investment(lua_State* L);

  // Presentation (dungeonpresentation.cpp).
  static int game_speed(lua_State* L);
  static int post_log(lua_State* L);
  // Empties the on-screen message log (the backlog keeps its lines).
  static int clear_log(lua_State* L);
  static int play_voice(lua_State* L);
  static int stop_voice(lua_State* L);
  static int stop_voice_range(lua_State* L);
  static int play_se(lua_State* L);
  static int play_bgm(lua_State* L);
  static int stop_bgm(lua_State* L);
  static int play_animation(lua_State* L);
  static int stop_animation(lua_State* L);
  static int play_cutin(lua_State* L);
  static int play_battle_matching(lua_State* L);
  static int play_gacha_animation(lua_State* L);
  // The floor's animation objects: (id, x, y) and (id).
  static int add_animation_object(lua_State* L);
  static int remove_animation_object(lua_State* L);
  static int play_focus_location(lua_State* L);
  static int play_focus_object(lua_State* L);
  static int set_hud_visible(lua_State* L);

 private:
  CDungeon* dungeon_ = nullptr;
  CDungeonMap* map_ = nullptr;
  CGameObjManager* objects_ = nullptr;
};

// The visit's module in the state, without leaving anything on the stack;
// null when the state has none.
DungeonCommand* FindDungeonCommand(lua_State* L);
