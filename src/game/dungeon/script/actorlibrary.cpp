// The "Actor" table, first part: an actor's identity, race and innate
// properties, its status values, conditions and facing; and the table's
// registration. Inventory, equipment, kill, dash and voice are in
// actoritemlibrary.cpp.
//
// Each function takes the actor's handle as argument 1. A handle that names
// no live actor changes nothing; the readers then answer nil (false for the
// yes/no questions).
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "game/actor/actor.h"
#include "game/dungeon/dungeontypes.h"
#include "game/dungeon/script/gameobjcommand.h"
#include "game/dungeon/script/scriptargs.h"
#include "game/services/gameservices.h"
#include "game/state/gamedata.h"

namespace {

// The bit of a race or stable-state number: its low five bits.
uint32_t scriptBit(int32_t value) { return 1u << (static_cast<uint32_t>(value) & 31u); }

// The length goes along with the data, so text with embedded zero bytes arrives whole. Lua makes
// its own copy, so the string may be a temporary that ends with the caller's statement. The 1 is
// the number of results for Lua; empty text gives an empty string, not nil.
int returnActorText(lua_State* L, const std::string& text) {
  lua_pushlstring(L, text.data(), text.size());
  return 1;
}

// Experience from a script number: whole, not below 0, at most the largest
// 64-bit value a double holds exactly below 2^64.
uint64_t expFromNumber(double value) {
  // Written as a negated comparison so that NaN, which compares false with everything, gives 0
  // along with zero and the negative numbers.
  if (!(value > 0.0)) return 0;
  // Doubles just below 2^64 lie 2048 apart, so this is 2^64 - 2048. The largest uint64_t would not
  // serve as the cap: as a double it rounds up to 2^64, which no longer fits.
  constexpr double kTop = 18446744073709549568.0;  // the largest double below 2^64
  // The cap has to come before the cast, because converting a double outside the target's range is
  // undefined. 12.9 becomes 12, 0.5 becomes 0, and 1e30 or infinity becomes kTop.
  return static_cast<uint64_t>(std::min(std::trunc(value), kTop));
}

}  // namespace

// --- identity, race and innate properties ---

int GameObjCommand::get_actor_category(lua_State* L) {
  // The plain readers share this shape: look the handle up once, then answer the field or nil, so
  // a script can tell a missing actor from a stored 0.
  const ScriptArgs args(L);
  const CActor* actor = args.Actor(1);
  // Scripts see the category as a bare number, so renumbering the categories changes what existing
  // scripts compare against.
  return actor ? ScriptReturnInt(L, static_cast<int>(actor->category_)) : ScriptReturnNil(L);
}

int GameObjCommand::get_actor_type(lua_State* L) {
  const ScriptArgs args(L);
  const CActor* actor = args.Actor(1);
  return actor ? ScriptReturnInt(L, actor->actorType_) : ScriptReturnNil(L);
}

int GameObjCommand::get_actor_rank(lua_State* L) {
  const ScriptArgs args(L);
  const CActor* actor = args.Actor(1);
  return actor ? ScriptReturnInt(L, actor->rank_) : ScriptReturnNil(L);
}

int GameObjCommand::get_actor_level(lua_State* L) {
  const ScriptArgs args(L);
  const CActor* actor = args.Actor(1);
  return actor ? ScriptReturnInt(L, actor->level_) : ScriptReturnNil(L);
}

int GameObjCommand::set_actor_level(lua_State* L) {
  const ScriptArgs args(L);
  // The level is held to 0..kMaxActorLevel before SetLevel sees it, so -3 arrives as 0.
  if (CActor* actor = args.Actor(1)) actor->SetLevel(std::clamp(args.Int(2), 0, kMaxActorLevel));
  return ScriptReturnNone(L);
}

int GameObjCommand::set_actor_race(lua_State* L) {
  const ScriptArgs args(L);
  // Adds one race and keeps those already set, so an actor can have several; replacing a race
  // takes a clear and a set. Number 3 sets the bit worth 8, and 35 sets the same one, since 35 &
  // 31 is 3.
  if (CActor* actor = args.Actor(1)) actor->raceBits_ |= scriptBit(args.Int(2));
  return ScriptReturnNone(L);
}

int GameObjCommand::clear_actor_race(lua_State* L) {
  const ScriptArgs args(L);
  // Removes just the named race: bits 1010 with number 3 become 0010. Clearing a race the actor
  // lacks changes nothing.
  if (CActor* actor = args.Actor(1)) actor->raceBits_ &= ~scriptBit(args.Int(2));
  return ScriptReturnNone(L);
}

int GameObjCommand::is_actor_race(lua_State* L) {
  const ScriptArgs args(L);
  const CActor* actor = args.Actor(1);
  // The actor test comes first, so the bits are not read through a null pointer and a missing
  // actor answers false.
  return ScriptReturnBool(L, actor && (actor->raceBits_ & scriptBit(args.Int(2))) != 0);
}

// Numbers map to bits as they do for races, but in a field of their own, so race 2 and stable
// state 2 are independent. Setting a state twice has no further effect.
int GameObjCommand::set_stable_state(lua_State* L) {
  const ScriptArgs args(L);
  // Scripts can only add stable states.
  if (CActor* actor = args.Actor(1)) actor->stableFlags_ |= scriptBit(args.Int(2));
  return ScriptReturnNone(L);
}

int GameObjCommand::get_log_name(lua_State* L) {
  const ScriptArgs args(L);
  const CActor* actor = args.Actor(1);
  return actor ? returnActorText(L, actor->GetLogName()) : ScriptReturnNil(L);
}

int GameObjCommand::change_texture(lua_State* L) {
  const ScriptArgs args(L);
  if (CActor* actor = args.Actor(1)) actor->SetTexture(args.Int(2));
  return ScriptReturnNone(L);
}

int GameObjCommand::set_visible_shadow(lua_State* L) {
  // The count is tested first so that a call with the handle alone turns the shadow on; an
  // explicit false turns it off.
  const ScriptArgs args(L);
  // An omitted flag reads as the module value that follows the arguments: true.
  const bool on = args.count < 2 || args.Flag(2);
  if (CActor* actor = args.Actor(1)) actor->SetVisibleShadow(on);
  return ScriptReturnNone(L);
}

int GameObjCommand::get_visible_shadow(lua_State* L) {
  const ScriptArgs args(L);
  const CActor* actor = args.Actor(1);
  // The answer is the number 1 or 0, not a boolean. Lua treats 0 as true, so a script has to
  // compare the result instead of testing it directly.
  return actor ? ScriptReturnInt(L, actor->HasVisibleShadow() ? 1 : 0) : ScriptReturnNil(L);
}

// Costumes by actor type; only the main character has them, and the game
// manager's switch ignores every other type.
int GameObjCommand::set_costume(lua_State* L) {
  const ScriptArgs args(L);
  const GameServices& services = GameServices::getInstance();
  // Argument 1 is an actor type here, not a handle, which is why the table lists the costume pair
  // without the handle wrapper. While the service has no callback set, the call does nothing.
  if (services.setCharacterVariant) services.setCharacterVariant(args.Int(1), args.Int(2));
  return ScriptReturnNone(L);
}

int GameObjCommand::get_costume(lua_State* L) {
  const ScriptArgs args(L);
  const int32_t type = args.Int(1);
  const GameData* game = GameServices::getInstance().gameData;
  // The range test must precede the narrowing below: 65537 would wrap to 1 as a uint16_t and
  // answer for another type. Missing game data and unknown types answer 0 instead of nil, so a
  // script cannot tell them from variant 0.
  if (!game || type < 0 || type >= ActorTypeCount) return ScriptReturnInt(L, 0);
  return ScriptReturnInt(L, game->GetCharacterVariant(static_cast<uint16_t>(type)));
}

// --- status values ---

int GameObjCommand::get_hitpoint(lua_State* L) {
  const ScriptArgs args(L);
  const CActor* actor = args.Actor(1);
  return actor ? ScriptReturnInt(L, actor->hp_) : ScriptReturnNil(L);
}

int GameObjCommand::set_hitpoint(lua_State* L) {
  const ScriptArgs args(L);
  // With a maximum of 50, 80 becomes 50 and -5 becomes 0. The lower bound is applied last, so the
  // result is not negative whatever maxHp_ holds. Only the field is written; reaching 0 triggers
  // nothing else here.
  if (CActor* actor = args.Actor(1)) actor->hp_ = std::max(0, std::min(args.Int(2), actor->maxHp_));
  return ScriptReturnNone(L);
}

int GameObjCommand::get_max_hitpoint(lua_State* L) {
  const ScriptArgs args(L);
  const CActor* actor = args.Actor(1);
  // This is the effective maximum, not baseMaxHp_, so it can differ from the number a script gave
  // to set_max_hitpoint.
  return actor ? ScriptReturnInt(L, actor->maxHp_) : ScriptReturnNil(L);
}

int GameObjCommand::set_max_hitpoint(lua_State* L) {
  const ScriptArgs args(L);
  if (CActor* actor = args.Actor(1)) {
    const int32_t value = args.Int(2);
    actor->baseMaxHp_ = std::clamp(value, 1, kMaxActorHp);
    // Must run between the two assignments: the line below caps by maxHp_, which would otherwise
    // still be the old maximum and hold a raised actor at its former limit.
    actor->RecalcMaxHp();
    // Current hit points follow the requested value, so raising the maximum also heals: an actor
    // at 10 of 50 given 80 ends at 80 if the recomputed maximum is at least 80.
    actor->hp_ = std::max(0, std::min(value, actor->maxHp_));
  }
  return ScriptReturnNone(L);
}

int GameObjCommand::get_attack(lua_State* L) {
  const ScriptArgs args(L);
  const CActor* actor = args.Actor(1);
  // Answers the base that set_attack stores, not the effective attack_, so a script reads back its
  // own number after the lower bound.
  return actor ? ScriptReturnInt(L, actor->baseAttack_) : ScriptReturnNil(L);
}

int GameObjCommand::set_attack(lua_State* L) {
  const ScriptArgs args(L);
  if (CActor* actor = args.Actor(1)) {
    const int32_t value = args.Int(2);
    // The base attack is at least 1: 1, 0 and -7 are all stored as 1. There is no upper limit at
    // this point.
    actor->baseAttack_ = value < 2 ? 1 : value;
    // RecalcAttack returns its result, which has to be assigned; the other recomputations in these
    // setters are called as plain statements.
    actor->attack_ = actor->RecalcAttack();
  }
  return ScriptReturnNone(L);
}

int GameObjCommand::get_defense(lua_State* L) {
  const ScriptArgs args(L);
  const CActor* actor = args.Actor(1);
  return actor ? ScriptReturnInt(L, actor->baseDefense_) : ScriptReturnNil(L);
}

int GameObjCommand::set_defense(lua_State* L) {
  const ScriptArgs args(L);
  if (CActor* actor = args.Actor(1)) {
    // Unlike attack, defense may be 0; only negative numbers are raised. The base is written
    // before the recomputation so that it works from the new value.
    actor->baseDefense_ = std::max(args.Int(2), 0);
    actor->RecalcDefense();
  }
  return ScriptReturnNone(L);
}

int GameObjCommand::set_add_defense(lua_State* L) {
  const ScriptArgs args(L);
  if (CActor* actor = args.Actor(1)) {
    // This base is separate from baseDefense_, so neither defense setter overwrites the number
    // stored by the other.
    actor->baseAddDefense_ = std::max(args.Int(2), 0);
    actor->RecalcAddDefense();
  }
  return ScriptReturnNone(L);
}

int GameObjCommand::get_add_defense(lua_State* L) {
  const ScriptArgs args(L);
  const CActor* actor = args.Actor(1);
  // Reads the base after its lower bound: following set_add_defense with -4, the answer is 0.
  return actor ? ScriptReturnInt(L, actor->baseAddDefense_) : ScriptReturnNil(L);
}

int GameObjCommand::set_add_attack(lua_State* L) {
  const ScriptArgs args(L);
  if (CActor* actor = args.Actor(1)) {
    // Mirrors the added defense: negatives become 0, the base is stored, then the effective value
    // is recomputed.
    actor->baseAddAttack_ = std::max(args.Int(2), 0);
    actor->RecalcAddAttack();
  }
  return ScriptReturnNone(L);
}

int GameObjCommand::get_add_attack(lua_State* L) {
  const ScriptArgs args(L);
  const CActor* actor = args.Actor(1);
  return actor ? ScriptReturnInt(L, actor->baseAddAttack_) : ScriptReturnNil(L);
}

int GameObjCommand::set_power(lua_State* L) {
  const ScriptArgs args(L);
  if (CActor* actor = args.Actor(1)) {
    // Clamping comes before the narrowing, since 256 would turn into 0 as a uint8_t. The int{}
    // conversion gives std::clamp three arguments of one type, which its template needs.
    const auto power = static_cast<uint8_t>(std::clamp(args.Int(2), 1, int{kMaxActorPower}));
    actor->maxPower_ = power;
    // Current power is set along with the maximum, so the call also refills or cuts it: an actor
    // at 3 of 8 given 5 stands at 5 of 5 before the recomputation.
    actor->power_ = power;
    actor->RecalcPower();
  }
  return ScriptReturnNone(L);
}

int GameObjCommand::get_power(lua_State* L) {
  const ScriptArgs args(L);
  const CActor* actor = args.Actor(1);
  return actor ? ScriptReturnInt(L, actor->power_) : ScriptReturnNil(L);
}

int GameObjCommand::get_max_power(lua_State* L) {
  const ScriptArgs args(L);
  const CActor* actor = args.Actor(1);
  return actor ? ScriptReturnInt(L, actor->maxPower_) : ScriptReturnNil(L);
}

int GameObjCommand::set_speed(lua_State* L) {
  const ScriptArgs args(L);
  if (CActor* actor = args.Actor(1)) {
    // The base keeps what a script may name (0..5); the effective type the
    // recomputation derives stays within the speed table.
    constexpr int kMaxScriptSpeedType = 5;
    // Clamped before the cast so that the base stays a speed scripts may name: 9 becomes 5 and -1
    // becomes 0.
    actor->baseSpeedType_ = static_cast<eSpeedType>(std::clamp(args.Int(2), 0, kMaxScriptSpeedType));
    actor->RecalcSpeed();
  }
  return ScriptReturnNone(L);
}

int GameObjCommand::get_speed(lua_State* L) {
  const ScriptArgs args(L);
  const CActor* actor = args.Actor(1);
  // Reads the effective type while set_speed writes the base, so the answer can differ from the
  // number last set.
  return actor ? ScriptReturnInt(L, static_cast<int>(actor->speedType_)) : ScriptReturnNil(L);
}

int GameObjCommand::set_satiety(lua_State* L) {
  const ScriptArgs args(L);
  // The number is passed on as given, without the clamp that the hit point and power setters apply
  // first.
  if (CActor* actor = args.Actor(1)) actor->SetSatiety(args.Int(2));
  return ScriptReturnNone(L);
}

int GameObjCommand::get_satiety(lua_State* L) {
  const ScriptArgs args(L);
  const CActor* actor = args.Actor(1);
  return actor ? ScriptReturnInt(L, actor->satiety_) : ScriptReturnNil(L);
}

int GameObjCommand::get_max_satiety(lua_State* L) {
  const ScriptArgs args(L);
  const CActor* actor = args.Actor(1);
  return actor ? ScriptReturnInt(L, actor->maxSatiety_) : ScriptReturnNil(L);
}

int GameObjCommand::set_exp(lua_State* L) {
  const ScriptArgs args(L);
  // The level is not recomputed.
  if (CActor* actor = args.Actor(1)) actor->exp_ = expFromNumber(args.Number(2));
  return ScriptReturnNone(L);
}

int GameObjCommand::get_exp(lua_State* L) {
  const ScriptArgs args(L);
  const CActor* actor = args.Actor(1);
  // Lua receives a double, so whole values up to 2^53 are exact and larger ones may be rounded:
  // 2^53 + 1 reads as 2^53. The cap used by set_exp comes back unchanged.
  return actor ? ScriptReturnNumber(L, static_cast<double>(actor->exp_)) : ScriptReturnNil(L);
}

int GameObjCommand::is_alive(lua_State* L) {
  const ScriptArgs args(L);
  const CActor* actor = args.Actor(1);
  // False covers both a dead actor and a handle that names none; a reader such as get_hitpoint
  // tells them apart by answering nil for the latter.
  return ScriptReturnBool(L, actor && actor->IsAlive());
}

// --- conditions and facing ---

int GameObjCommand::set_condition(lua_State* L) {
  const ScriptArgs args(L);
  CActor* actor = args.Actor(1);
  if (!actor) return ScriptReturnNone(L);
  const int32_t type = args.Int(2);
  // Added before the third argument is looked at, because the flag below belongs to the slot this
  // call fills.
  actor->conditions_.Add(type, -1, false);
  // A third argument of false or nil keeps the condition from running out.
  if (args.count >= 3 && !args.Flag(3)) {
    // The slot is looked up after the add and checked, so a condition that did not take effect
    // gets no flag. The flag is or-ed in, which keeps the slot's other flags. Leaving the third
    // argument out is different from passing nil: only the latter stops the expiry.
    ConditionSlot* slot = actor->conditions_.GetSlot(type);
    if (slot && slot->IsActive()) slot->flags |= ConditionSlotFlag::NoExpiry;
  }
  return ScriptReturnNone(L);
}

int GameObjCommand::remove_condition(lua_State* L) {
  const ScriptArgs args(L);
  if (CActor* actor = args.Actor(1)) actor->conditions_.Remove(args.Int(2));
  return ScriptReturnNone(L);
}

int GameObjCommand::is_condition(lua_State* L) {
  const ScriptArgs args(L);
  const CActor* actor = args.Actor(1);
  return ScriptReturnBool(L, actor && actor->conditions_.IsActive(args.Int(2)));
}

int GameObjCommand::set_direction(lua_State* L) {
  const ScriptArgs args(L);
  CActor* actor = args.Actor(1);
  const int32_t direction = args.Int(2);
  // Only the eight directions: others name no animation and no neighbour.
  if (!actor || direction < 0 || direction >= DirectionCount) return ScriptReturnNone(L);
  // Stored together with the matching stand animation, so what get_direction reports and what is
  // drawn agree.
  actor->facing_ = direction;
  actor->PlayStandAnim(direction);
  return ScriptReturnNone(L);
}

int GameObjCommand::get_direction(lua_State* L) {
  const ScriptArgs args(L);
  const CActor* actor = args.Actor(1);
  return actor ? ScriptReturnInt(L, actor->facing_) : ScriptReturnNil(L);
}

// The "Actor" table, its functions in their order; all but the costume pair take a handle first.
void GameObjCommand::RegisterActorTable(lua_State* L) {
  // The size has to match the rows: an extra row does not compile, while a missing one leaves an
  // empty entry at the end that would still be handed to the registration. Change the number
  // whenever a row is added or removed.
  static constexpr std::array<ScriptLibraryFunction, 67> kFunctions = {{
      {"get_actor_category", ScriptHandleFirst<get_actor_category>},
      {"get_actor_type", ScriptHandleFirst<get_actor_type>},
      {"get_actor_rank", ScriptHandleFirst<get_actor_rank>},
      {"get_actor_level", ScriptHandleFirst<get_actor_level>},
      {"set_actor_level", ScriptHandleFirst<set_actor_level>},
      {"set_actor_race", ScriptHandleFirst<set_actor_race>},
      {"clear_actor_race", ScriptHandleFirst<clear_actor_race>},
      {"is_actor_race", ScriptHandleFirst<is_actor_race>},
      {"set_stable_state", ScriptHandleFirst<set_stable_state>},
      {"get_log_name", ScriptHandleFirst<get_log_name>},
      {"set_direction", ScriptHandleFirst<set_direction>},
      {"get_direction", ScriptHandleFirst<get_direction>},
      {"set_condition", ScriptHandleFirst<set_condition>},
      {"remove_condition", ScriptHandleFirst<remove_condition>},
      {"is_condition", ScriptHandleFirst<is_condition>},
      {"set_hitpoint", ScriptHandleFirst<set_hitpoint>},
      {"get_hitpoint", ScriptHandleFirst<get_hitpoint>},
      {"set_max_hitpoint", ScriptHandleFirst<set_max_hitpoint>},
      {"get_max_hitpoint", ScriptHandleFirst<get_max_hitpoint>},
      {"set_defense", ScriptHandleFirst<set_defense>},
      {"get_defense", ScriptHandleFirst<get_defense>},
      {"set_attack", ScriptHandleFirst<set_attack>},
      {"get_attack", ScriptHandleFirst<get_attack>},
      {"set_add_defense", ScriptHandleFirst<set_add_defense>},
      {"get_add_defense", ScriptHandleFirst<get_add_defense>},
      {"set_add_attack", ScriptHandleFirst<set_add_attack>},
      {"get_add_attack", ScriptHandleFirst<get_add_attack>},
      {"set_power", ScriptHandleFirst<set_power>},
      {"get_power", ScriptHandleFirst<get_power>},
      {"get_max_power", ScriptHandleFirst<get_max_power>},
      {"set_speed", ScriptHandleFirst<set_speed>},
      {"get_speed", ScriptHandleFirst<get_speed>},
      {"set_satiety", ScriptHandleFirst<set_satiety>},
      {"get_satiety", ScriptHandleFirst<get_satiety>},
      {"get_max_satiety", ScriptHandleFirst<get_max_satiety>},
      {"set_exp", ScriptHandleFirst<set_exp>},
      {"get_exp", ScriptHandleFirst<get_exp>},
      {"set_visible_shadow", ScriptHandleFirst<set_visible_shadow>},
      {"get_visible_shadow", ScriptHandleFirst<get_visible_shadow>},
      {"is_alive", ScriptHandleFirst<is_alive>},
      {"is_dash", ScriptHandleFirst<is_dash>},
      {"stop_dash", ScriptHandleFirst<stop_dash>},
      {"change_texture", ScriptHandleFirst<change_texture>},
      {"get_num_items", ScriptHandleFirst<get_num_items>},
      {"has_item", ScriptHandleFirst<has_item>},
      {"add_item", ScriptHandleFirst<add_item>},
      {"is_inventory_full", ScriptHandleFirst<is_inventory_full>},
      {"supply_item", ScriptHandleFirst<supply_item>},
      {"supply_item_with_orb", ScriptHandleFirst<supply_item_with_orb>},
      {"get_item", ScriptHandleFirst<get_item>},
      {"remove_item", ScriptHandleFirst<remove_item>},
      {"remove_shop_items", ScriptHandleFirst<remove_shop_items>},
      {"clear_items", ScriptHandleFirst<clear_items>},
      {"kill", ScriptHandleFirst<kill>},
      {"play_voice", ScriptHandleFirst<play_voice>},
      {"prepare_equip", ScriptHandleFirst<prepare_equip>},
      {"get_weapon_type", ScriptHandleFirst<get_weapon_type>},
      {"get_weapon_rank", ScriptHandleFirst<get_weapon_rank>},
      {"get_weapon_revision", ScriptHandleFirst<get_weapon_revision>},
      {"get_shield_type", ScriptHandleFirst<get_shield_type>},
      {"get_shield_rank", ScriptHandleFirst<get_shield_rank>},
      {"get_shield_revision", ScriptHandleFirst<get_shield_revision>},
      {"get_weapon", ScriptHandleFirst<get_weapon>},
      {"get_shield", ScriptHandleFirst<get_shield>},
      {"get_amulet", ScriptHandleFirst<get_amulet>},
      {"set_costume", set_costume},
      {"get_costume", get_costume},
  }};
  ScriptRegisterLibrary(L, "Actor", kFunctions);
}
