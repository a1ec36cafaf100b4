#pragma once
// GameObjCommand: the binding module that publishes itself as the global
// "GameObjCommand" and builds the tables "GameObj" (what every floor object
// has: look, place, animation) and "Actor" (an actor's status, conditions,
// inventory and equipment). The functions follow the conventions of
// scriptargs.h and raise no Lua error.
//
// Each table is built by its own registration function, defined next to its
// functions (gameobjlibrary.cpp, actorlibrary.cpp). Owned by the visit's
// ScriptManager; it does not own the object manager. Main thread only.
#include <lua.hpp>

#include "game/script/scriptcommand.h"

class CGameObjManager;

class GameObjCommand : public ScriptCommandBase<GameObjCommand> {
 public:
  static constexpr const char* kName = "GameObjCommand";

  explicit GameObjCommand(CGameObjManager* objects) : objects_(objects) {}

  // "GameObj", then "Actor".
  bool RegisterFunctions(lua_State* L) override;
  const char* GetName() const override { return kName; }

  // The module of the state; pushes it above the arguments (see scriptargs.h).
  static GameObjCommand* Self(lua_State* L) { return FromState(L, kName); }
  CGameObjManager* GetObjects() const { return objects_; }

  // Each builds its global table with every function in order.
  static void RegisterGameObjTable(lua_State* L);
  static void RegisterActorTable(lua_State* L);

  // "GameObj" (gameobjlibrary.cpp).
  static int get_gameobj_type(lua_State* L);
  static int get_name(lua_State* L);
  static int get_points(lua_State* L);
  static int get_prev_points(lua_State* L);
  static int set_center(lua_State* L);
  static int get_center(lua_State* L);
  static int set_scaling(lua_State* L);
  static int get_scaling(lua_State* L);
  static int set_rotation(lua_State* L);
  static int get_rotation(lua_State* L);
  static int set_visibility(lua_State* L);
  static int get_visibility(lua_State* L);
  static int set_color(lua_State* L);
  static int set_alpha(lua_State* L);
  static int get_alpha(lua_State* L);
  static int is_stop_anim(lua_State* L);
  static int get_prev_anim(lua_State* L);
  static int set_anim(lua_State* L);
  static int get_anim(lua_State* L);
  static int set_next_anim(lua_State* L);
  static int get_next_anim(lua_State* L);

  // "Actor" (actorlibrary.cpp, actoritemlibrary.cpp).
  static int get_actor_category(lua_State* L);
  static int get_actor_type(lua_State* L);
  static int get_actor_rank(lua_State* L);
  static int get_actor_level(lua_State* L);
  static int set_actor_level(lua_State* L);
  static int set_actor_race(lua_State* L);
  static int clear_actor_race(lua_State* L);
  static int is_actor_race(lua_State* L);
  static int set_stable_state(lua_State* L);
  static int get_log_name(lua_State* L);
  static int set_direction(lua_State* L);
  static int get_direction(lua_State* L);
  static int set_condition(lua_State* L);
  static int remove_condition(lua_State* L);
  static int is_condition(lua_State* L);
  static int set_hitpoint(lua_State* L);
  static int get_hitpoint(lua_State* L);
  static int set_max_hitpoint(lua_State* L);
  static int get_max_hitpoint(lua_State* L);
  static int set_defense(lua_State* L);
  static int get_defense(lua_State* L);
  static int set_attack(lua_State* L);
  static int get_attack(lua_State* L);
  static int set_add_defense(lua_State* L);
  static int get_add_defense(lua_State* L);
  static int set_add_attack(lua_State* L);
  static int get_add_attack(lua_State* L);
  static int set_power(lua_State* L);
  static int get_power(lua_State* L);
  static int get_max_power(lua_State* L);
  static int set_speed(lua_State* L);
  static int get_speed(lua_State* L);
  static int set_satiety(lua_State* L);
  static int get_satiety(lua_State* L);
  static int get_max_satiety(lua_State* L);
  static int set_exp(lua_State* L);
  static int get_exp(lua_State* L);
  static int set_visible_shadow(lua_State* L);
  static int get_visible_shadow(lua_State* L);
  static int is_alive(lua_State* L);
  static int is_dash(lua_State* L);
  static int stop_dash(lua_State* L);
  static int change_texture(lua_State* L);
  static int get_num_items(lua_State* L);
  static int has_item(lua_State* L);
  static int add_item(lua_State* L);
  static int is_inventory_full(lua_State* L);
  static int supply_item(lua_State* L);
  static int supply_item_with_orb(lua_State* L);
  static int get_item(lua_State* L);
  static int remove_item(lua_State* L);
  static int remove_shop_items(lua_State* L);
  static int clear_items(lua_State* L);
  static int kill(lua_State* L);
  static int prepare_equip(lua_State* L);
  static int play_voice(lua_State* L);
  static int get_weapon_type(lua_State* L);
  static int get_weapon_rank(lua_State* L);
  static int get_weapon_revision(lua_State* L);
  static int get_shield_type(lua_State* L);
  static int get_shield_rank(lua_State* L);
  static int get_shield_revision(lua_State* L);
  static int get_weapon(lua_State* L);
  static int get_shield(lua_State* L);
  static int get_amulet(lua_State* L);
  static int set_costume(lua_State* L);
  static int get_costume(lua_State* L);

 private:
  CGameObjManager* objects_ = nullptr;
};
