// "Dungeon": who plays. The player character and the partners beside him on
// the floor, the party list and party record of the game state, and the play
// and partner records the save keeps per character. The player actor himself
// never joins or leaves the party: a call naming him is refused (logged),
// since a player turned partner or bystander leaves the floor without one.
#include <cstdint>

#include "game/actor/actor.h"
#include "game/actor/actorparams.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/script/dungeoncommand.h"
#include "game/dungeon/script/scriptargs.h"
#include "game/services/gameservices.h"
#include "game/state/gamedata.h"
#include "game/state/playrecord.h"
#include "vx/system/logging.h"

namespace {

// Character types that may hold a play or partner record: every actor type
// and the one past them.
constexpr int32_t kLastRecordedType = ActorTypeCount;

// The game state is fetched anew on each use and may be null. Callers test it and fall back to -1,
// nil or doing nothing.
GameData* partyGame() { return GameServices::getInstance().gameData; }
PlayRecord* partyRecords() { return GameServices::getInstance().playRecord; }

// Null when the module isn't found for this Lua state or has no map at the moment. Functions that
// act on the floor then do nothing, and queries answer 0 or no handle.
CDungeonMap* partyMap(lua_State* L) {
  DungeonCommand* self = FindDungeonCommand(L);
  return self ? self->GetMap() : nullptr;
}

// The character type of argument 1 for the record functions: none for nil
// and outside 0..kLastRecordedType.
bool recordType(const ScriptArgs& args, int32_t& type) {
  // The count is tested before the value is read, because past the last argument the stack holds
  // something other than what the script passed.
  if (args.count < 1 || lua_isnil(args.L, 1)) return false;
  type = args.Int(1);
  // The upper bound is inclusive: with 10 actor types, 10 itself still passes here, while
  // actorTypeArg refuses it. On false, type may already hold the refused number, so callers must
  // go by the result.
  return type >= 0 && type <= kLastRecordedType;
}

// The actor of the handle at 1 for a party change; null for none and, with a
// line naming the function, for the player actor.
CActor* partyCandidate(lua_State* L, const ScriptArgs& args, const char* function) {
  CActor* actor = args.Actor(1);
  CDungeonMap* map = partyMap(L);
  // A non-null result therefore also proves that the map exists, which join_party and leave_party
  // rely on.
  if (!actor || !map) return nullptr;
  // The actor is known to be non-null here, so a floor without a viewer can't match by accident.
  if (actor == map->GetViewer()) {
    VX_LOG_WARNING << "Dungeon." << function << ": " << args.Int(1) << " is the player's own actor; ignored";
    return nullptr;
  }
  return actor;
}

// The actor type of argument 1 for the floor's actors; -1 (logged) outside
// the actor types.
int32_t actorTypeArg(const ScriptArgs& args, const char* function) {
  const int32_t type = args.Int(1);
  // Exclusive at the top, unlike recordType: only real actor types can be created on a floor or
  // become the player. The -1 returned on refusal can't collide with a type, since those start at
  // 0.
  if (type < 0 || type >= ActorTypeCount) {
    VX_LOG_WARNING << "Dungeon." << function << ": actor type " << type << " is outside 0.." << ActorTypeCount - 1
                   << "; ignored";
    return -1;
  }
  return type;
}

// A missing record gives nil, so a script can tell it from a record whose counters are all 0. The
// key strings are what scripts index by; several differ from the field names (robber_count is
// robberies), so renaming one breaks the scripts that read it.
int pushPlayRecord(lua_State* L, const CharacterPlayRecord* r) {
  if (!r) return ScriptReturnNil(L);
  return ScriptReturnFields(L, {{"player_type", r->actorType},
                        {"play_time", r->playTime},
                        {"turn_count", r->turns},
                        {"died_count", r->deaths},
                        {"challenge_count", r->challenges},
                        {"clear_count", r->clears},
                        {"total_money", r->totalMoney},
                        {"robber_count", r->robberies},
                        {"robber_success_count", r->successfulRobberies},
                        {"robber_total_money", r->moneyRobbed},
                        {"food_use_count", r->foodUsed},
                        {"revive_count", r->revivals},
                        {"player_kill_count", r->playerKills},
                        {"partner_kill_count", r->partnerKills}});
}

// Hands each stored record to the callback by reference, so what the callback writes lands in the
// record itself. Every index below the count must yield a record, as the pointer is dereferenced
// without a test.
template <typename Reset>
void forEachPlayRecord(Reset&& reset) {
  PlayRecord* records = partyRecords();
  if (!records) return;
  for (size_t i = 0; i < records->CharacterPlayRecordCount(); ++i) reset(*records->GetCharacterPlayRecord(i));
}

}  // namespace

int DungeonCommand::get_player_type(lua_State* L) {
  const GameData* game = partyGame();
  return ScriptReturnInt(L, game ? game->PlayerCharacter() : -1);
}

int DungeonCommand::get_player_handle(lua_State* L) {
  const CDungeonMap* map = partyMap(L);
  // A viewer that has been released counts as no player, so scripts don't get a handle to an actor
  // on its way out.
  const CActor* player = map ? map->GetViewer() : nullptr;
  return ScriptReturnHandle(L, player && !player->IsReleased() ? player : nullptr);
}

int DungeonCommand::change_player(lua_State* L) {
  const ScriptArgs args(L);
  CDungeonMap* map = partyMap(L);
  // Checked before the map is looked at, so a bad type is logged even when there is no floor to
  // change the player on.
  const int32_t type = actorTypeArg(args, "change_player");
  if (map && type >= 0) map->ChangePlayer(type);
  return ScriptReturnNone(L);
}

int DungeonCommand::swap_player(lua_State* L) {
  const ScriptArgs args(L);
  CActor* actor = args.Actor(1);
  if (CDungeonMap* map = partyMap(L); map && actor) map->SwapPlayer(actor);
  return ScriptReturnNone(L);
}

// Comes from the game state, which picks the record itself; get_player_data instead looks one up
// by the character type the script names.
int DungeonCommand::current_player_data(lua_State* L) {
  GameData* game = partyGame();
  return pushPlayRecord(L, game ? game->CurrentPlayRecord() : nullptr);
}

int DungeonCommand::get_player_data(lua_State* L) {
  const ScriptArgs args(L);
  PlayRecord* records = partyRecords();
  // A pure lookup: asking for a character without a record gives nil and creates nothing.
  // create_player_data is the call that adds one.
  return pushPlayRecord(L, records ? records->FindCharacterPlayRecord(args.Int(1)) : nullptr);
}

int DungeonCommand::create_player_data(lua_State* L) {
  const ScriptArgs args(L);
  int32_t type = 0;
  if (PlayRecord* records = partyRecords(); records && recordType(args, type)) {
    records->FindOrAddCharacterPlayRecord(type);
  }
  return ScriptReturnNone(L);
}

// True when the character has a play record, whoever is on the floor now. Nil or no argument is
// false without a lookup.
int DungeonCommand::is_join_player(lua_State* L) {
  const ScriptArgs args(L);
  PlayRecord* records = partyRecords();
  const bool given = args.count >= 1 && !lua_isnil(L, 1);
  return ScriptReturnBool(L, given && records && records->FindCharacterPlayRecord(args.Int(1)) != nullptr);
}

int DungeonCommand::get_friends_count(lua_State* L) {
  CDungeonMap* map = partyMap(L);
  return ScriptReturnInt(L, map ? static_cast<int64_t>(map->GetFriends().size()) : 0);
}

int DungeonCommand::get_friends_handle(lua_State* L) {
  const ScriptArgs args(L);
  CDungeonMap* map = partyMap(L);
  const int32_t index = args.Int(1);
  // Indices run from 0, not from 1 as in Lua tables: with two partners, 0 and 1 give handles and 2
  // gives nil. The sign is tested before the cast to an unsigned size.
  if (!map || index < 0 || static_cast<size_t>(index) >= map->GetFriends().size()) return ScriptReturnNil(L);
  return ScriptReturnHandle(L, map->GetFriends()[static_cast<size_t>(index)]);
}

int DungeonCommand::create_friend(lua_State* L) {
  const ScriptArgs args(L);
  CDungeonMap* map = partyMap(L);
  const int32_t type = actorTypeArg(args, "create_friend");
  // The type is cast to unsigned only once it is known not to be -1, which would otherwise turn
  // into a huge type number.
  return ScriptReturnHandle(L, map && type >= 0 ? map->CreateFriend(static_cast<unsigned>(type)) : nullptr);
}

int DungeonCommand::remove_friend(lua_State* L) {
  const ScriptArgs args(L);
  if (CDungeonMap* map = partyMap(L)) map->RemoveFriend(args.Int(1));
  return ScriptReturnNone(L);
}

int DungeonCommand::clear_friends(lua_State* L) {
  // Touches the floor only; clear_party_member makes this same call and then clears the party in
  // the game state too.
  if (CDungeonMap* map = partyMap(L)) map->RemoveFriends(true);
  return ScriptReturnNone(L);
}

int DungeonCommand::find_friend(lua_State* L) {
  const ScriptArgs args(L);
  CDungeonMap* map = partyMap(L);
  return ScriptReturnHandle(L, map ? map->FindFriend(args.Int(1)) : nullptr);
}

int DungeonCommand::join_party(lua_State* L) {
  const ScriptArgs args(L);
  // The second partyMap call needs no null test, because partyCandidate returns an actor only when
  // the map was found.
  if (CActor* actor = partyCandidate(L, args, "join_party")) partyMap(L)->StoreFriendData(actor);
  return ScriptReturnNone(L);
}

int DungeonCommand::leave_party(lua_State* L) {
  const ScriptArgs args(L);
  if (CActor* actor = partyCandidate(L, args, "leave_party")) partyMap(L)->LeaveParty(actor);
  return ScriptReturnNone(L);
}

// The two halves are guarded separately, so the saved party is cleared even when there is no map.
int DungeonCommand::clear_party_member(lua_State* L) {
  if (CDungeonMap* map = partyMap(L)) map->RemoveFriends(true);
  if (GameData* game = partyGame()) game->ClearParty();
  return ScriptReturnNone(L);
}

// Adds to the partner records only; no actor is created or moved. Bringing an actor on the floor
// into the party is join_party's work.
int DungeonCommand::join_partner(lua_State* L) {
  const ScriptArgs args(L);
  int32_t type = 0;
  if (PlayRecord* records = partyRecords(); records && recordType(args, type)) {
    records->FindOrAddCharacterRecord(type);
  }
  return ScriptReturnNone(L);
}

// Answers from the partner records, so a partner can be reported as joined without standing on the
// floor.
int DungeonCommand::is_join_partner(lua_State* L) {
  const ScriptArgs args(L);
  PlayRecord* records = partyRecords();
  const bool given = args.count >= 1 && !lua_isnil(L, 1);
  return ScriptReturnBool(L, given && records && records->FindCharacterRecord(args.Int(1)) != nullptr);
}

int DungeonCommand::get_join_partner_count(lua_State* L) {
  const PlayRecord* records = partyRecords();
  return ScriptReturnInt(L, records ? static_cast<int64_t>(records->PartnerRecords().size()) : 0);
}

int DungeonCommand::remove_partner_data(lua_State* L) {
  const ScriptArgs args(L);
  if (PlayRecord* records = partyRecords()) records->RemoveCharacterRecord(args.Int(1));
  return ScriptReturnNone(L);
}

int DungeonCommand::eliminate_partners(lua_State* L) {
  // Works on the map alone: unlike clear_party_member, it makes no call on the game state.
  if (CDungeonMap* map = partyMap(L)) map->RemoveAllPartners();
  return ScriptReturnNone(L);
}

int DungeonCommand::get_partner_data(lua_State* L) {
  const ScriptArgs args(L);
  PlayRecord* records = partyRecords();
  const PartnerRecord* r = records ? records->FindCharacterRecord(args.Int(1)) : nullptr;
  // Nil, as with play records, keeps a missing partner record apart from one with zero counts.
  if (!r) return ScriptReturnNil(L);
  return ScriptReturnFields(L, {{"partner_type", r->partnerType},
                        {"max_level", r->maxLevel},
                        {"use_count", r->uses},
                        {"kill_count", r->kills}});
}

// Zeroes one counter in every character's play record, not just the current player's, and leaves
// the other fields alone. The two resets below work the same way.
int DungeonCommand::reset_clear_count(lua_State* L) {
  forEachPlayRecord([](CharacterPlayRecord& r) { r.clears = 0; });
  return ScriptReturnNone(L);
}

int DungeonCommand::reset_challenge_count(lua_State* L) {
  forEachPlayRecord([](CharacterPlayRecord& r) { r.challenges = 0; });
  return ScriptReturnNone(L);
}

int DungeonCommand::reset_died_count(lua_State* L) {
  forEachPlayRecord([](CharacterPlayRecord& r) { r.deaths = 0; });
  return ScriptReturnNone(L);
}
