// "Dungeon": where the run stands and how it goes on (floors, dungeons,
// teleports, outcome flags, resume data). The functions only set requests;
// the visit carries them out when the floor ends (but a teleport to the fixed
// layout the floor was built from, which moves the player within the floor).
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "game/actor/actor.h"
#include "game/dictionaries/routedesc.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/dungeonrelay.h"
#include "game/dungeon/messagelogview.h"
#include "game/dungeon/script/dungeoncommand.h"
#include "game/dungeon/script/scriptargs.h"
#include "game/services/gameservices.h"
#include "game/state/gamedata.h"
#include "vx/system/logging.h"

namespace {

// May be null; the getters below then answer with a fixed default, and the functions that change
// the game state do nothing.
GameData* runGame() { return GameServices::getInstance().gameData; }

// The visit the module was built for.
CDungeon* runDungeon(lua_State* L) {
  DungeonCommand* self = FindDungeonCommand(L);
  return self ? self->GetDungeon() : nullptr;
}

// Null without a visit or when the visit has no record for its dungeon. Both callers turn that
// into 0.
const RouteDesc* runRoute(lua_State* L) {
  CDungeon* dungeon = runDungeon(L);
  return dungeon ? dungeon->GetCurrentDungeonRecord() : nullptr;
}

// The player on the floor and the live partners beside him.
struct RunParty {
  // Plain pointers to actors owned elsewhere: a RunParty is for use within one call and must not
  // be kept, as an actor may be released later.
  CActor* player = nullptr;
  std::vector<CActor*> partners;
};

// Builds the party that store_resume and restore_resume hand on, so both apply the same selection.
// Without a map it is empty: a null player and no partners.
RunParty runParty(lua_State* L) {
  RunParty party;
  CDungeon* dungeon = runDungeon(L);
  CDungeonMap* map = dungeon ? dungeon->GetMap() : nullptr;
  if (!map) return party;
  CActor* viewer = map->GetViewer();
  // Being the viewer isn't enough: a released actor, or one whose category is no longer Player,
  // leaves the player null.
  if (viewer && !viewer->IsReleased() && viewer->category_ == eActorCategory::Player) party.player = viewer;
  for (CActor* actor : map->GetFriends()) {
    // Skips null entries, released actors and those that are no longer of the Friend category. The
    // rest keep the order of the map's list.
    if (actor && !actor->IsReleased() && actor->category_ == eActorCategory::Friend) party.partners.push_back(actor);
  }
  return party;
}

}  // namespace

int DungeonCommand::get_dungeon_id(lua_State* L) {
  const GameData* game = runGame();
  // Read from the run record. goto_dungeon writes a different field, currentDungeon, so the two
  // can differ after such a request.
  return ScriptReturnInt(L, game ? game->run.dungeon : 0);
}

int DungeonCommand::get_floor_count(lua_State* L) {
  const GameData* game = runGame();
  // The stored floor counts from 0 and scripts count from 1, so stored 4 is reported as 5.
  // goto_floor subtracts the 1 again, which lets a script pass this value back.
  return ScriptReturnInt(L, game ? static_cast<int64_t>(game->run.floor) + 1 : 1);
}

int DungeonCommand::get_max_floor_count(lua_State* L) {
  const RouteDesc* route = runRoute(L);
  return ScriptReturnInt(L, route ? route->floorCount : 0);
}

int DungeonCommand::get_floor_turn(lua_State* L) {
  const GameData* game = runGame();
  return ScriptReturnInt(L, game ? game->run.floorState.floorTurns : 0);
}

int DungeonCommand::goto_dungeon(lua_State* L) {
  const ScriptArgs args(L);
  GameData* game = runGame();
  CDungeon* dungeon = runDungeon(L);
  if (!game || !dungeon) return ScriptReturnNone(L);
  const int32_t id = args.Int(1);
  // Checked before anything is written, so an unknown dungeon leaves the game state, the relay and
  // the outcome as they were.
  if (!dungeon->GetRoutes().GetRoute(id)) {
    VX_LOG_WARNING << "Dungeon.goto_dungeon: dungeon " << id << " is not among the route records; ignored";
    return ScriptReturnNone(L);
  }
  game->currentDungeon = static_cast<uint16_t>(id);
  DungeonRelay& relay = DungeonRelay::getInstance();
  // Both extra arguments are optional. The floor is converted from 1-based to an index, so 3 is
  // stored as 2, while the script number is stored as given. When an argument is omitted or not
  // positive, the relay keeps the value it already had.
  if (args.HasInt(2) && args.Int(2) > 0) relay.pendingFloorIndex = static_cast<int16_t>(args.Int(2) - 1);
  if (args.HasInt(3) && args.Int(3) > 0) relay.pendingFloorScript = static_cast<int16_t>(args.Int(3));
  dungeon->SetOutcome(eGameFlags::NextDungeon);
  return ScriptReturnNone(L);
}

int DungeonCommand::goto_floor(lua_State* L) {
  const ScriptArgs args(L);
  CDungeon* dungeon = runDungeon(L);
  const int32_t floor = args.Int(1);
  // Floors start at 1 for scripts, so 0 and negative numbers are ignored without a log line.
  if (!dungeon || floor <= 0) return ScriptReturnNone(L);
  DungeonRelay::getInstance().pendingFloorIndex = static_cast<int16_t>(floor - 1);
  dungeon->SetOutcome(eGameFlags::NextFloor);
  return ScriptReturnNone(L);
}

int DungeonCommand::set_next_dungeon_id(lua_State* L) {
  const ScriptArgs args(L);
  // Only notes the dungeon in the relay. No outcome is set, so unlike goto_dungeon this asks for
  // no departure.
  DungeonRelay::getInstance().pendingNextDungeon = static_cast<int16_t>(args.Int(1));
  return ScriptReturnNone(L);
}

int DungeonCommand::teleport(lua_State* L) {
  const ScriptArgs args(L);
  CDungeon* dungeon = runDungeon(L);
  if (!dungeon) return ScriptReturnNone(L);
  DungeonRelay& relay = DungeonRelay::getInstance();
  // The destination must be complete in the relay before Teleport is called, since a teleport
  // within the same layout moves the player at once.
  relay.teleportFloorScript = args.Int(1);
  relay.teleportColumn = args.Int(2);
  relay.teleportRow = args.Int(3);
  // The direction is optional; -1 marks that the script gave none.
  relay.teleportDirection = args.IntOr(4, -1);
  dungeon->Teleport();
  return ScriptReturnNone(L);
}

int DungeonCommand::set_game_flags(lua_State* L) {
  const ScriptArgs args(L);
  if (CDungeon* dungeon = runDungeon(L)) dungeon->SetOutcome(static_cast<uint32_t>(args.Int(1)));
  return ScriptReturnNone(L);
}

int DungeonCommand::clear_game_flags(lua_State* L) {
  const ScriptArgs args(L);
  if (CDungeon* dungeon = runDungeon(L)) dungeon->ClearOutcome(static_cast<uint32_t>(args.Int(1)));
  return ScriptReturnNone(L);
}

int DungeonCommand::clear_log(lua_State* L) {
  if (CDungeon* dungeon = runDungeon(L)) {
    // The view can be missing even while the visit exists, so it is tested separately.
    if (MessageLogView* view = dungeon->GetLogView()) view->Clear();
  }
  return ScriptReturnNone(L);
}

int DungeonCommand::is_game_flags(lua_State* L) {
  const ScriptArgs args(L);
  const CDungeon* dungeon = runDungeon(L);
  // True when at least one of the asked bits is set: a mask of 6 matches an outcome of 2. A mask
  // of 0 is always false. The inner parentheses matter, because != binds tighter than &.
  return ScriptReturnBool(L, dungeon && (dungeon->GetOutcome() & static_cast<uint32_t>(args.Int(1))) != 0);
}

int DungeonCommand::is_skindrive(lua_State* L) {
  const GameData* game = runGame();
  // Tests whether the run was entered empty-handed, as recorded in the run's flags; what the
  // player carries now plays no part.
  return ScriptReturnBool(L, game && (game->run.runFlags & DungeonRunRecord::kEnteredEmptyHanded) != 0);
}

int DungeonCommand::is_backfloor(lua_State* L) {
  const GameData* game = runGame();
  return ScriptReturnBool(L, game && (game->run.runFlags & DungeonRunRecord::kWentBackUp) != 0);
}

int DungeonCommand::store_resume(lua_State* L) {
  if (GameData* game = runGame()) {
    const RunParty party = runParty(L);
    // The player may be null and the partner list empty here; the call is made all the same.
    game->StoreResume(party.player, party.partners);
  }
  return ScriptReturnNone(L);
}

int DungeonCommand::restore_resume(lua_State* L) {
  if (GameData* game = runGame()) {
    const RunParty party = runParty(L);
    game->RestoreResume(party.player, party.partners);
  }
  return ScriptReturnNone(L);
}

int DungeonCommand::set_invisible_dungeon(lua_State* L) {
  const ScriptArgs args(L);
  if (CDungeon* dungeon = runDungeon(L)) dungeon->SetFloorHidden(args.Flag(1));
  return ScriptReturnNone(L);
}

int DungeonCommand::get_story_type(lua_State* L) {
  const RouteDesc* route = runRoute(L);
  return ScriptReturnInt(L, route ? route->storyType : 0);
}

int DungeonCommand::return_title(lua_State* L) {
  if (CDungeon* dungeon = runDungeon(L)) {
    // Any open menu dialog is closed along with the request, which itself is expressed as the
    // Suspend outcome.
    dungeon->CloseMenuDialog();
    dungeon->SetOutcome(eGameFlags::Suspend);
  }
  return ScriptReturnNone(L);
}

namespace {

// A script's set number, kept whole for the list's check and its log line;
// none beyond the range of exact integers (or not a number at all).
std::optional<int64_t> runAnimationId(double id) {
  constexpr double kExact = 9007199254740992.0;  // 2^53
  // Has to come before the cast, because converting NaN, an infinity or a value too large for the
  // integer type is undefined. The limit itself is excluded, since 2^53 + 1 rounds to the same
  // double. The cast then drops any fraction: 3.7 becomes 3.
  if (!std::isfinite(id) || std::fabs(id) >= kExact) return std::nullopt;
  return static_cast<int64_t>(id);
}

}  // namespace

int DungeonCommand::add_animation_object(lua_State* L) {
  const ScriptArgs args(L);
  CDungeon* dungeon = runDungeon(L);
  if (dungeon == nullptr) return ScriptReturnNone(L);
  // Read as a double rather than through Int, so that a huge or non-finite value reaches the check
  // unchanged and can be logged as given.
  const double given = args.Number(1);
  const std::optional<int64_t> id = runAnimationId(given);
  if (!id) {
    // The list names whole sets in its own line; this one names the value as the script gave it.
    VX_LOG_WARNING << "add_animation_object: set " << given << " ignored (sets 0 to "
                   << kFirstIgnoredScreenAnimation - 1 << ")";
    return ScriptReturnNone(L);
  }
  // Whole numbers outside the valid sets still get this far; the list decides on those.
  dungeon->GetAnimationObjects().Add(*id, static_cast<float>(args.Number(2)), static_cast<float>(args.Number(3)));
  return ScriptReturnNone(L);
}

int DungeonCommand::remove_animation_object(lua_State* L) {
  const ScriptArgs args(L);
  CDungeon* dungeon = runDungeon(L);
  // A value beyond whole sets names nothing listed.
  if (const std::optional<int64_t> id = runAnimationId(args.Number(1)); dungeon != nullptr && id) {
    dungeon->GetAnimationObjects().Remove(*id);
  }
  return ScriptReturnNone(L);
}
