// "Dungeon": the saved progress story scripts read and change: game
// variables and flags, the item dictionary's marks, summaries of the game and
// of the run, play time, the best equipment ranks and levels, defeat marks,
// the barrage stock, crafting recipes and trophies. Indices outside the
// store's variables and flags read 0 or false and are not written.
#include <algorithm>
#include <cstdint>

#include "game/dictionaries/craftingtables.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/script/dungeoncommand.h"
#include "game/dungeon/script/scriptargs.h"
#include "game/services/gameservices.h"
#include "game/state/gamedata.h"
#include "game/state/playrecord.h"
#include "game/state/playtime.h"

namespace {

// May be null, so callers test it; reads then answer 0, false or an empty set of fields, and
// writes are dropped.
GameData* progressGame() { return GameServices::getInstance().gameData; }

// Exactly `n` arguments, the first of them not nil.
bool progressCall(const ScriptArgs& args, int n) { return args.Passed(n) && !lua_isnil(args.L, 1); }

// Equipment record lists of the game state.
enum ProgressList : int { WeaponList = 0, ShieldList = 1, AmuletList = 2 };

// Shared by the three maxrank functions, which differ only in the list they pass. The result 0
// covers no game state and no record as well as a stored best rank of 0, so scripts can't tell
// these apart.
int maxRank(lua_State* L, ProgressList list) {
  const ScriptArgs args(L);
  GameData* game = progressGame();
  const EquipmentProgress* record = game ? game->GetItemRecord(list, args.Int(1)) : nullptr;
  return ScriptReturnInt(L, record ? record->bestRank : 0);
}

// Takes two script arguments: the item number that selects the record, and a second number that
// GetBestLevel uses to choose among the levels kept in it.
int maxLevel(lua_State* L, ProgressList list) {
  const ScriptArgs args(L);
  GameData* game = progressGame();
  const EquipmentProgress* record = game ? game->GetItemRecord(list, args.Int(1)) : nullptr;
  return ScriptReturnInt(L, record ? record->GetBestLevel(static_cast<uint32_t>(args.Int(2))) : 0);
}

// Blending products up to this category are equipment (weapon, shield, amulet).
constexpr uint8_t kLastEquipmentCategory = 2;

}  // namespace

int DungeonCommand::get_global_value(lua_State* L) {
  const ScriptArgs args(L);
  const GameData* game = progressGame();
  // The argument count must match exactly: a call with two arguments reads 0, just as a call with
  // nil does.
  return ScriptReturnInt(L, game && progressCall(args, 1) ? game->vars.GetVar(args.Int(1)) : 0);
}

int DungeonCommand::set_global_value(lua_State* L) {
  const ScriptArgs args(L);
  // Needs exactly two arguments, and only the first is tested for nil. A malformed call is dropped
  // without a log line.
  if (GameData* game = progressGame(); game && progressCall(args, 2)) game->vars.SetVar(args.Int(1), args.Int(2));
  return ScriptReturnNone(L);
}

int DungeonCommand::get_global_flags(lua_State* L) {
  const ScriptArgs args(L);
  const GameData* game = progressGame();
  return ScriptReturnBool(L, game && progressCall(args, 1) && game->vars.GetFlag(args.Int(1)));
}

int DungeonCommand::set_global_flags(lua_State* L) {
  const ScriptArgs args(L);
  if (GameData* game = progressGame(); game && progressCall(args, 2)) game->vars.SetFlag(args.Int(1), args.Flag(2));
  return ScriptReturnNone(L);
}

int DungeonCommand::set_global_flags_range(lua_State* L) {
  const ScriptArgs args(L);
  GameData* game = progressGame();
  // Only the count is checked here, not nil as in the single-flag functions; the clamping below
  // bounds whatever numbers arrive.
  if (!game || !args.Passed(3)) return ScriptReturnNone(L);
  // Flags outside the store are not written: the walk stays inside it.
  const int32_t first = std::max(args.Int(1), 0);
  // Both ends are inclusive. A call for -5 to 3 is cut to 0 to 3 and writes four flags; a range
  // that is reversed or wholly outside the store leaves first above last, so the loop writes
  // nothing.
  const int32_t last = std::min(args.Int(2), GameVarStore::kFlagCount - 1);
  const bool on = args.Flag(3);
  for (int32_t n = first; n <= last; ++n) game->vars.SetFlag(n, on);
  return ScriptReturnNone(L);
}

int DungeonCommand::get_item_obtaining_flag(lua_State* L) {
  const ScriptArgs args(L);
  const GameData* game = progressGame();
  return ScriptReturnBool(L, game && game->TestItemFlag(args.Int(1), args.Int(2)));
}

int DungeonCommand::get_game_data(lua_State* L) {
  const GameData* game = progressGame();
  // No fields rather than nil: the caller gets the same kind of result as on success, only without
  // entries.
  if (!game) return ScriptReturnFields(L, {});
  // The deposit is that of the storage currently selected in the game state, not a sum over all
  // storages.
  return ScriptReturnFields(L, {{"money", game->moneyCarried},
                                {"deposit", game->MoneyBank(game->StorageIndex())},
                                {"load_count", game->loadCount},
                                {"player_type", game->PlayerCharacter()}});
}

int DungeonCommand::get_dungeon_data(lua_State* L) {
  const GameData* game = progressGame();
  if (!game) return ScriptReturnFields(L, {});
  // Held by reference, so the run record isn't copied. These numbers belong to the current run;
  // the per-character totals come from the play records instead.
  const DungeonRunRecord& run = game->run;
  return ScriptReturnFields(L, {{"play_time", run.playTime},
                                {"turn_count", run.turns},
                                {"player_kill_count", run.playerKills},
                                {"partner_kill_count", run.partnerKills},
                                {"load_count", run.loadCount},
                                {"illegal_load_count", run.interruptionCount},
                                {"shopowner_killcount", run.shopkeeperKills},
                                {"robber_max_money", run.largestRobbery}});
}

// Adds up the play time of all characters, not just the current one. Without play records the loop
// never runs and the answer is 0.
int DungeonCommand::get_playtime(lua_State* L) {
  PlayRecord* records = GameServices::getInstance().playRecord;
  uint64_t sum = 0;
  for (size_t i = 0; records && i < records->CharacterPlayRecordCount(); ++i) {
    // A negative stored time counts as 0. Cast to unsigned as it stands, it would become a huge
    // number and push the sum straight to the cap.
    const uint64_t next = static_cast<uint64_t>(std::max<int64_t>(records->GetCharacterPlayRecord(i)->playTime, 0));
    // Saturating add: comparing with the room left avoids computing a sum past the cap. With a cap
    // of 100 and a sum of 90, 5 gives 95, while 15 is not below the remaining 10 and gives 100.
    // Once the cap is reached the room is 0, so the sum stays there.
    sum = next < kMaxShownPlayTime - sum ? sum + next : kMaxShownPlayTime;
  }
  return ScriptReturnInt(L, static_cast<int64_t>(sum));
}

int DungeonCommand::get_weapon_maxrank(lua_State* L) { return maxRank(L, WeaponList); }
int DungeonCommand::get_weapon_maxlevel(lua_State* L) { return maxLevel(L, WeaponList); }
int DungeonCommand::get_shield_maxrank(lua_State* L) { return maxRank(L, ShieldList); }
int DungeonCommand::get_shield_maxlevel(lua_State* L) { return maxLevel(L, ShieldList); }
int DungeonCommand::get_amulet_maxrank(lua_State* L) { return maxRank(L, AmuletList); }
int DungeonCommand::get_amulet_maxlevel(lua_State* L) { return maxLevel(L, AmuletList); }

int DungeonCommand::clear_enemy_killflag(lua_State* L) {
  if (GameData* game = progressGame()) game->ClearDefeatMarks();
  return ScriptReturnNone(L);
}

int DungeonCommand::unlock_trophy(lua_State* L) {
  const ScriptArgs args(L);
  DungeonCommand* self = FindDungeonCommand(L);
  CDungeon* dungeon = self ? self->GetDungeon() : nullptr;
  // The host's callback is optional and is tested before the call; when it is not set, the request
  // is dropped silently.
  if (dungeon && dungeon->GetHost().unlockTrophyLater) {
    dungeon->GetHost().unlockTrophyLater(args.Int(1), args.Float(2));
  }
  return ScriptReturnNone(L);
}

int DungeonCommand::get_barrage(lua_State* L) {
  const GameData* game = progressGame();
  return ScriptReturnInt(L, game ? game->BarrageStock() : 0);
}

int DungeonCommand::set_barrage(lua_State* L) {
  const ScriptArgs args(L);
  if (GameData* game = progressGame()) game->SetPower(static_cast<uint32_t>(args.Int(1)));
  return ScriptReturnNone(L);
}

int DungeonCommand::unlock_recipe(lua_State* L) {
  const ScriptArgs args(L);
  CraftingTables::Instance().SetRecipeFlag(args.Int(1));
  return ScriptReturnNone(L);
}

int DungeonCommand::is_unlock_recipe(lua_State* L) {
  const ScriptArgs args(L);
  return ScriptReturnBool(L, CraftingTables::Instance().IsRecipeFlagSet(args.Int(1)));
}

int DungeonCommand::unlock_recipe_rank(lua_State* L) {
  const ScriptArgs args(L);
  const int32_t rank = args.Int(1);
  // Chooses which half of the rank is unlocked: true for equipment only, false for everything else
  // only. Unlocking a whole rank takes two calls.
  const bool equipment = args.Flag(2);
  CraftingTables& tables = CraftingTables::Instance();
  for (const BlendingRecipe& recipe : tables.Recipes()) {
    if (recipe.rank != rank) continue;
    // Comparing the two booleans covers both cases. Category 1 is equipment, so it is unlocked
    // when the flag is true and skipped when it is false; category 3 is the reverse.
    if ((recipe.productCategory <= kLastEquipmentCategory) == equipment) tables.SetRecipeFlag(recipe.id);
  }
  return ScriptReturnNone(L);
}
