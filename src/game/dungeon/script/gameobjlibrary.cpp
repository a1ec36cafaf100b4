// The "GameObj" table: what every floor object has in common, whatever its
// kind: its kind and name, its cell and previous cell, and how it is drawn
// (centre, scale, rotation, visibility, colour, alpha, animations). Event and
// floor scripts stage scenes with it.
//
// Each function takes the object's handle as argument 1. A handle that names
// no live object changes nothing; the readers then answer nil (false for the
// yes/no questions), except is_stop_anim, which answers true: a script that
// waits for an object's animation to end must not wait forever for an object
// that is gone.
#include <algorithm>
#include <array>
#include <cstdint>

#include "game/dungeon/gameobj.h"
#include "game/dungeon/script/gameobjcommand.h"
#include "game/dungeon/script/scriptargs.h"

namespace {

// A new table {k1 = a, k2 = b}; one result.
int returnNamedPair(lua_State* L, const char* k1, double a, const char* k2, double b) {
  lua_createtable(L, 0, 2);
  lua_pushnumber(L, a);
  lua_setfield(L, -2, k1);
  lua_pushnumber(L, b);
  lua_setfield(L, -2, k2);
  return 1;
}

// The alpha byte of a fraction: the integer part of alpha × 255 + 0.5 in
// single precision, kept within the byte (NaN reads as 0).
uint8_t alphaByte(float alpha) {
  const float scaled = alpha * 255.0f + 0.5f;
  if (!(scaled > 0.0f)) return 0;
  return static_cast<uint8_t>(std::min(scaled, 255.0f));
}

}  // namespace

int GameObjCommand::get_gameobj_type(lua_State* L) {
  const ScriptArgs args(L);
  const IGameObj* obj = args.Object(1);
  return obj ? ScriptReturnInt(L, static_cast<int>(obj->GetGameObjType())) : ScriptReturnNil(L);
}

int GameObjCommand::get_name(lua_State* L) {
  const ScriptArgs args(L);
  const IGameObj* obj = args.Object(1);
  if (!obj) return ScriptReturnNil(L);
  const std::string name = obj->GetName();
  lua_pushlstring(L, name.data(), name.size());
  return 1;
}

int GameObjCommand::get_points(lua_State* L) {
  const ScriptArgs args(L);
  const IGameObj* obj = args.Object(1);
  if (!obj) return ScriptReturnNil(L);
  return returnNamedPair(L, "x", obj->GetPoints().x, "y", obj->GetPoints().y);
}

int GameObjCommand::get_prev_points(lua_State* L) {
  const ScriptArgs args(L);
  const IGameObj* obj = args.Object(1);
  if (!obj) return ScriptReturnNil(L);
  return returnNamedPair(L, "x", obj->GetPrevPoints().x, "y", obj->GetPrevPoints().y);
}

int GameObjCommand::set_center(lua_State* L) {
  const ScriptArgs args(L);
  if (IGameObj* obj = args.Object(1)) obj->centre_ = {args.Float(2), args.Float(3)};
  return ScriptReturnNone(L);
}

int GameObjCommand::get_center(lua_State* L) {
  const ScriptArgs args(L);
  const IGameObj* obj = args.Object(1);
  return obj ? returnNamedPair(L, "cx", obj->centre_.x, "cy", obj->centre_.y) : ScriptReturnNil(L);
}

int GameObjCommand::set_scaling(lua_State* L) {
  const ScriptArgs args(L);
  if (IGameObj* obj = args.Object(1)) obj->scaling_ = {args.Float(2), args.Float(3)};
  return ScriptReturnNone(L);
}

int GameObjCommand::get_scaling(lua_State* L) {
  const ScriptArgs args(L);
  const IGameObj* obj = args.Object(1);
  return obj ? returnNamedPair(L, "sx", obj->scaling_.x, "sy", obj->scaling_.y) : ScriptReturnNil(L);
}

int GameObjCommand::set_rotation(lua_State* L) {
  const ScriptArgs args(L);
  if (IGameObj* obj = args.Object(1)) obj->rotation_ = args.Float(2);
  return ScriptReturnNone(L);
}

int GameObjCommand::get_rotation(lua_State* L) {
  const ScriptArgs args(L);
  const IGameObj* obj = args.Object(1);
  return obj ? ScriptReturnNumber(L, obj->rotation_) : ScriptReturnNil(L);
}

int GameObjCommand::set_visibility(lua_State* L) {
  const ScriptArgs args(L);
  // An omitted flag reads as the module value that follows the arguments: true.
  const bool visible = args.count < 2 || args.Flag(2);
  if (IGameObj* obj = args.Object(1)) obj->visible_ = visible ? 1 : 0;
  return ScriptReturnNone(L);
}

int GameObjCommand::get_visibility(lua_State* L) {
  const ScriptArgs args(L);
  const IGameObj* obj = args.Object(1);
  return ScriptReturnBool(L, obj && obj->visible_ != 0);
}

int GameObjCommand::set_color(lua_State* L) {
  const ScriptArgs args(L);
  // Red, blue, green in argument order; each cut to a byte.
  if (IGameObj* obj = args.Object(1)) {
    obj->SetColor(static_cast<uint8_t>(args.Int(2)), static_cast<uint8_t>(args.Int(4)),
                  static_cast<uint8_t>(args.Int(3)));
  }
  return ScriptReturnNone(L);
}

int GameObjCommand::set_alpha(lua_State* L) {
  const ScriptArgs args(L);
  if (IGameObj* obj = args.Object(1)) obj->alpha_ = alphaByte(args.Float(2));
  return ScriptReturnNone(L);
}

int GameObjCommand::get_alpha(lua_State* L) {
  const ScriptArgs args(L);
  const IGameObj* obj = args.Object(1);
  if (!obj) return ScriptReturnNil(L);
  const float alpha = static_cast<float>(obj->alpha_) * (1.0f / 255.0f);
  return ScriptReturnNumber(L, alpha);
}

int GameObjCommand::is_stop_anim(lua_State* L) {
  const ScriptArgs args(L);
  const IGameObj* obj = args.Object(1);
  return ScriptReturnBool(L, !obj || obj->IsStopAnim());
}

int GameObjCommand::get_prev_anim(lua_State* L) {
  const ScriptArgs args(L);
  const IGameObj* obj = args.Object(1);
  return obj ? ScriptReturnInt(L, obj->prevAnim_) : ScriptReturnNil(L);
}

int GameObjCommand::set_anim(lua_State* L) {
  const ScriptArgs args(L);
  if (IGameObj* obj = args.Object(1)) obj->SetAnim(args.Int(2));
  return ScriptReturnNone(L);
}

int GameObjCommand::get_anim(lua_State* L) {
  const ScriptArgs args(L);
  const IGameObj* obj = args.Object(1);
  return obj ? ScriptReturnInt(L, obj->curAnim_) : ScriptReturnNil(L);
}

int GameObjCommand::set_next_anim(lua_State* L) {
  const ScriptArgs args(L);
  if (IGameObj* obj = args.Object(1)) obj->nextAnim_ = static_cast<int16_t>(args.Int(2));
  return ScriptReturnNone(L);
}

int GameObjCommand::get_next_anim(lua_State* L) {
  const ScriptArgs args(L);
  const IGameObj* obj = args.Object(1);
  return obj ? ScriptReturnInt(L, obj->nextAnim_) : ScriptReturnNil(L);
}

// The "GameObj" table, its functions in their order; each takes a handle first.
void GameObjCommand::RegisterGameObjTable(lua_State* L) {
  static constexpr std::array<ScriptLibraryFunction, 21> kFunctions = {{
      {"get_gameobj_type", ScriptHandleFirst<get_gameobj_type>},
      {"get_name", ScriptHandleFirst<get_name>},
      {"get_points", ScriptHandleFirst<get_points>},
      {"get_prev_points", ScriptHandleFirst<get_prev_points>},
      {"set_center", ScriptHandleFirst<set_center>},
      {"get_center", ScriptHandleFirst<get_center>},
      {"set_scaling", ScriptHandleFirst<set_scaling>},
      {"get_scaling", ScriptHandleFirst<get_scaling>},
      {"set_rotation", ScriptHandleFirst<set_rotation>},
      {"get_rotation", ScriptHandleFirst<get_rotation>},
      {"set_visibility", ScriptHandleFirst<set_visibility>},
      {"get_visibility", ScriptHandleFirst<get_visibility>},
      {"set_color", ScriptHandleFirst<set_color>},
      {"set_alpha", ScriptHandleFirst<set_alpha>},
      {"get_alpha", ScriptHandleFirst<get_alpha>},
      {"is_stop_anim", ScriptHandleFirst<is_stop_anim>},
      {"get_prev_anim", ScriptHandleFirst<get_prev_anim>},
      {"set_anim", ScriptHandleFirst<set_anim>},
      {"get_anim", ScriptHandleFirst<get_anim>},
      {"set_next_anim", ScriptHandleFirst<set_next_anim>},
      {"get_next_anim", ScriptHandleFirst<get_next_anim>},
  }};
  ScriptRegisterLibrary(L, "GameObj", kFunctions);
}
