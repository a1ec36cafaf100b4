// libFuzzer target: the actor status loader over generated chunks. A few
// actor types get chunks written from the fuzz input that set "Status" (and
// parts of it) to records and lists with wrong types, NaN, huge numbers, long
// texts, metatables that raise, errors and loops; an input whose first byte
// is below 32 is taken as raw text of one chunk (the first byte picks the
// type: 0 the crawler's, then the characters' types, so a sample record
// with a leading byte is a seed for its type, as fuzz_actor_status_seeds
// writes them). Run time is bounded by a
// count hook that raises after a fixed number of Lua instructions. After a
// load every lookup runs over the table and an actor is made of each type
// in every category, the characters' types also at every rank byte to 6 and
// at 255.
#include <fuzzer/FuzzedDataProvider.h>

#include <iterator>
#include <string>
#include <vector>

#include "actor_status_fuzz.h"
#include "game/actor/actor.h"
#include "game/actor/actorstatus.h"
#include "game/actor/libraryability.h"
#include "game/script/scriptmanager.h"
#include "lua_chunk_writer.h"
#include "vx/system/logging.h"

namespace {

constexpr int kInstructionBudget = 300000;
constexpr int kTypes[] = {0, 12, 45, 163, 55, 101, 134, 135, 136};
// Types whose behaviour reads the rank byte (the performer's skill list) or
// hands it on (the bits' copies).
constexpr int kRankedTypes[] = {101, 136};

const char* const kTargets[] = {"Status",        "Status.enemy",    "Status.player",   "Status.boss",
                                "Status.friend", "Status.npc",      "Status.enemy[1]", "Status.enemy[2]",
                                "Status.race",   "Status.fullname", "LibraryAbility"};
const char* const kKeys[] = {"fullname", "race",       "stable",      "spd",          "player",        "friend",
                             "npc",      "enemy",      "boss",        "texture",      "scaling",       "hp",
                             "pow",      "atk",        "def",         "add_atk",      "add_def",       "exp",
                             "hp_bonus", "hovering",   "dozing_rate", "unique_drop_rate", "ItemDropTable", "name",
                             "talk_script", "conditions", "effective_conditions", "actor_type", "ability"};

void countHook(lua_State* L, lua_Debug*) { luaL_error(L, "instruction budget spent"); }

void exercise() {
  const ActorStatusTable& table = ActorStatusTable::Instance();
  std::string name;
  for (int type = -1; type <= ActorTypeCount; ++type) {
    for (int c = 0; c <= ActorCategoryCount; ++c) {
      const auto category = static_cast<eActorCategory>(c);
      const int ranks = table.GetRankCount(type, category);
      for (int rank = -1; rank <= ranks; ++rank) {
        const ActorStatusData& d = table.GetStatus(type, category, rank);
        for (int level : {0, 1, 50, 99, 100, 99999999}) {
          static_cast<void>(d.hp.Evaluate(level));
          static_cast<void>(d.exp.Evaluate(level));
        }
        table.GetName(name, type, category, rank, 7);
      }
    }
    static_cast<void>(table.GetHpBonus(type, 2));
  }
  for (int type : kTypes) {
    for (int c = 0; c < ActorCategoryCount; ++c) {
      CActor actor;
      actor.SetCategory(static_cast<eActorCategory>(c));
      actor.level_ = 42;
      actor.SetActorType(type, true);
      actor.InitAfterSpawn();
      static_cast<void>(actor.PickOwnDropEntry());
      static_cast<void>(actor.GetLogName());
    }
  }
  for (int type : kRankedTypes) {
    for (int rank : {0, 1, 2, 3, 4, 5, 6, 255}) {
      CActor actor;
      actor.SetCategory(eActorCategory::Enemy);
      actor.SetRank(rank);
      actor.SetActorType(type, true);
      actor.InitAfterSpawn();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  vx::Logging::setOutputMode(0);  // the loader logs every failing chunk; keep the run quiet
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  std::vector<std::string> chunks(ActorTypeCount, "Status = nil");
  const std::optional<orrin::fuzz::RawChunkLead> raw = orrin::fuzz::ReadRawChunkLead(data, size);
  if (raw && size > raw->textStart) {
    chunks[static_cast<size_t>(raw->type)].assign(reinterpret_cast<const char*>(data) + raw->textStart,
                                                  size - raw->textStart);
  } else {
    for (int type : kTypes) {
      if (in.remaining_bytes() == 0) break;
      chunks[static_cast<size_t>(type)].clear();
      orrin::fuzz::LuaChunkWriter(in, kTargets, kKeys).WriteStatements(chunks[static_cast<size_t>(type)], 8);
    }
  }
  ScriptManager scripts;
  if (!scripts.Initialize()) return 0;
  scripts.OpenLibraries(ScriptManager::LibTable);
  lua_sethook(scripts.GetState(), countHook, LUA_MASKCOUNT, kInstructionBudget);
  if (LoadActorStatusChunks(scripts, chunks)) exercise();
  static_cast<void>(LoadLibraryAbilityChunk(scripts, chunks[12]));
  ActorStatusTable::Instance().Clear();
  return 0;
}
