// Reading the actor archive's "Status" tables and building the status table.
#include <algorithm>
#include <cmath>

#include "game/actor/actorenums.h"
#include "game/actor/actordatachunk.h"
#include "game/actor/actorstatus.h"
#include "game/condition/conditiontypes.h"
#include "game/dictionaries/luadatareader.h"
#include "game/files/filesystem.h"
#include "game/dictionaries/itemenums.h"
#include "game/script/scriptmanager.h"
#include "vx/system/logging.h"

namespace {

// Turns the "Status" global that each actor chunk leaves in Lua into records of the status table.
// A load clears the table, publishes the enumerators, then runs the chunks one after another in a
// single coroutine; after each, ReadType reads the type-wide defaults first and then one list per
// category, handing each rank's table to ReadActorStatusData. The field readers work on the table
// at the top of the Lua stack and pop whatever they push. The first chunk that fails ends the
// load, and the types read before it stay in the table.
constexpr const char* kCategoryKeys[ActorCategoryCount] = {"player", "friend", "npc", "enemy", "boss"};
constexpr int kMaxRanks = 256;  // the rank is a byte
constexpr int kMaxDropEntries = 256;
constexpr int kMaxConditions = 60;
constexpr uint32_t kFloorViewBit = 1u << 3;
constexpr uint32_t kConditionTypeCount = 60;

// Bit n for each number n of a number or a list of numbers; `fallback` for
// a missing value or one of another kind. Numbers outside 0..31 add nothing.
uint32_t ReadBits(LuaDataReader& r, const char* key, uint32_t fallback) {
  lua_State* L = r.L;
  r.PushField(key);
  uint32_t bits = fallback;
  // The range is tested on the double, before the cast: converting a NaN or an out-of-range double
  // to int is undefined. Fractions are cut, so 3.7 gives bit 3.
  auto bit = [](double d) { return d >= 0.0 && d < 32.0 ? 1u << static_cast<int>(d) : 0u; };
  if (lua_type(L, -1) == LUA_TNUMBER) {
    bits = bit(lua_tonumber(L, -1));
  } else if (lua_istable(L, -1)) {
    // A table replaces the fallback even when empty, so a record can drop the type-wide bits with
    // {}. {1, 4} gives 0x12.
    bits = 0;
    const int n = std::min(r.LengthOfTop(), 32);
    for (int i = 1; i <= n; ++i) {
      r.PushIndex(i);
      if (lua_type(L, -1) == LUA_TNUMBER) bits |= bit(lua_tonumber(L, -1));
      r.Pop();
    }
  }
  r.Pop();
  return bits;
}

// A number as a curve value: the default for anything but a number.
uint32_t CurveNumber(lua_State* L, uint32_t fallback) {
  if (lua_type(L, -1) != LUA_TNUMBER) return fallback;
  const double d = lua_tonumber(L, -1);
  // Negated so that a NaN, which fails every comparison, takes the fallback together with the
  // negative numbers.
  if (!(d >= 0.0)) return fallback;
  return d >= 4294967295.0 ? 0xFFFFFFFFu : static_cast<uint32_t>(d);
}

// A number gives a flat curve, a table {min, max, type, cap}. Missing elements follow the one
// before: max takes min and cap takes max. So {10, 200} is a linear curve capped at 200, which
// Evaluate puts at 105 for level 50.
ActorGrowthCurve ReadCurve(LuaDataReader& r, const char* key, uint32_t fallback) {
  lua_State* L = r.L;
  ActorGrowthCurve curve = ActorGrowthCurve::Flat(fallback);
  r.PushField(key);
  if (lua_type(L, -1) == LUA_TNUMBER) {
    curve = ActorGrowthCurve::Flat(CurveNumber(L, fallback));
  } else if (lua_istable(L, -1)) {
    r.PushIndex(1);
    curve.min = CurveNumber(L, fallback);
    r.Pop();
    r.PushIndex(2);
    curve.max = CurveNumber(L, curve.min);
    r.Pop();
    r.PushIndex(3);
    const double type = lua_type(L, -1) == LUA_TNUMBER ? lua_tonumber(L, -1) : 0.0;
    // Anything outside 0..3 is read as linear, so the cast yields only declared enumerators; 2.5
    // is cut to 2, but 3.5 is already outside.
    curve.type = type >= 0.0 && type <= 3.0 ? static_cast<eGrowthType>(static_cast<int>(type)) : eGrowthType::Linear;
    r.Pop();
    r.PushIndex(4);
    curve.cap = CurveNumber(L, curve.max);
    r.Pop();
  }
  r.Pop();
  return curve;
}

// The condition types of a list field (bytes 0..59); other elements are skipped.
std::vector<uint8_t> ReadConditions(LuaDataReader& r, const char* key) {
  std::vector<uint8_t> out;
  lua_State* L = r.L;
  r.PushField(key);
  if (lua_istable(L, -1)) {
    // The limit counts elements looked at, not types accepted; duplicates are kept, in list order.
    const int n = std::min(r.LengthOfTop(), kMaxConditions);
    for (int i = 1; i <= n; ++i) {
      r.PushIndex(i);
      if (lua_type(L, -1) == LUA_TNUMBER) {
        const double d = lua_tonumber(L, -1);
        if (d >= 0.0 && d < kConditionTypeCount) out.push_back(static_cast<uint8_t>(d));
      }
      r.Pop();
    }
  }
  r.Pop();
  return out;
}

// A pair {a, b} of element i of the table at the top into a and b (0, 0 when absent).
template <class T>
void ReadPair(LuaDataReader& r, int i, T& a, T& b) {
  r.PushIndex(i);
  if (lua_istable(r.L, -1)) {
    a = r.IntegerAt<T>(1, 0);
    b = r.IntegerAt<T>(2, 0);
  }
  r.Pop();
}

// Each element is {category, type, weight, {minimum, maximum}, {first floor, last floor}};
// elements that are no table are skipped. The weight is a byte and the list holds at most 256
// entries, which keeps the sum of weights far below 32 bits.
std::vector<ItemTableEntry> ReadDropTable(LuaDataReader& r) {
  std::vector<ItemTableEntry> out;
  lua_State* L = r.L;
  r.PushField("ItemDropTable");
  if (lua_istable(L, -1)) {
    const int n = std::min(r.LengthOfTop(), kMaxDropEntries);
    for (int i = 1; i <= n; ++i) {
      r.PushIndex(i);
      if (lua_istable(L, -1)) {
        ItemTableEntry entry;
        entry.category = r.IntegerAt<uint8_t>(1, 0);
        entry.type = r.IntegerAt<uint16_t>(2, 0);
        entry.weight = r.IntegerAt<uint8_t>(3, 0);
        ReadPair<int32_t>(r, 4, entry.minimum, entry.maximum);
        ReadPair<int16_t>(r, 5, entry.firstFloor, entry.lastFloor);
        out.push_back(std::move(entry));
      }
      r.Pop();
    }
  }
  r.Pop();
  return out;
}

// Characters of UTF-8 text (bytes that do not continue a character).
size_t CountCharacters(const std::string& text) {
  return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    // Continuation bytes have the form 10xxxxxx, so a three-byte character counts once, by its
    // lead byte.
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

}  // namespace

// Race, stable states, speed and name fall back to the type-wide defaults, the other fields to
// fixed values, so even an empty table gives a complete record.
ActorStatusData ReadActorStatusData(LuaDataReader& r, const ActorStatusDefaults& defaults) {
  ActorStatusData d;
  d.raceFlags = ReadBits(r, "race", defaults.race);
  // The bit is cleared after the fallback is applied, so neither the record nor the type-wide
  // default can set it: {3, 5} leaves 0x20.
  d.stableFlags = ReadBits(r, "stable", defaults.stable) & ~kFloorViewBit;
  const int32_t texture = r.Integer<int32_t>("texture", 0);
  // An absent texture and an explicit 0 both become -1, the value of a record without a texture.
  d.textureId = texture == 0 ? -1 : texture;
  const float scaling = r.Float("scaling", 1.0f);
  d.scaling = std::isfinite(scaling) ? scaling : 1.0f;
  d.hp = ReadCurve(r, "hp", 999);
  d.pow = ReadCurve(r, "pow", 8);
  d.atk = ReadCurve(r, "atk", 255);
  d.def = ReadCurve(r, "def", 255);
  d.addAtk = ReadCurve(r, "add_atk", 0);
  d.addDef = ReadCurve(r, "add_def", 0);
  d.exp = ReadCurve(r, "exp", 0);
  r.PushField("hp_bonus");
  if (lua_istable(r.L, -1)) {
    // The defaults are repeated for each element because the table may be short: {5} gives 5 and
    // 8.
    d.hpBonus = {r.IntegerAt<uint16_t>(1, 2), r.IntegerAt<uint16_t>(2, 8)};
  }
  r.Pop();
  d.flags = r.Flag("hovering", false) ? ActorStatusData::kHovering : 0;
  const int32_t speed = r.Integer<int32_t>("spd", defaults.speed);
  // An out-of-range speed takes the type-wide one, which ReadType has already checked against
  // SpeedTypeCount.
  d.speedType = speed >= 0 && speed < SpeedTypeCount ? static_cast<uint8_t>(speed) : defaults.speed;
  d.dozingRate = r.Integer<uint8_t>("dozing_rate", kDefaultDozingRate);
  d.uniqueDropRate = r.Integer<uint8_t>("unique_drop_rate", 0);
  if (d.uniqueDropRate != 0) d.dropTable = ReadDropTable(r);
  r.Text("name", d.name);
  // A name of fewer than two characters counts as none, so "" and "?" both give way to the full
  // name.
  if (CountCharacters(d.name) < 2) d.name = defaults.fullName;
  r.Text("talk_script", d.talkScript);
  d.conditions = ReadConditions(r, "conditions");
  d.effectiveConditions = ReadConditions(r, "effective_conditions");
  return d;
}

// Records are appended, not replaced, so a type must be read once after each Clear; a second read
// would put its records behind the first ones as higher ranks.
void ActorStatusTable::ReadType(int type, LuaDataReader& r) {
  if (type < 0 || type >= ActorTypeCount) return;
  lua_State* L = r.L;
  r.PushGlobal("Status");
  if (lua_istable(L, -1)) {
    ActorStatusDefaults defaults;
    r.Text("fullname", defaults.fullName);
    defaults.race = ReadBits(r, "race", 0);
    defaults.stable = ReadBits(r, "stable", 0);
    const int32_t speed = r.Integer<int32_t>("spd", 0);
    defaults.speed = speed >= 0 && speed < SpeedTypeCount ? static_cast<uint8_t>(speed) : 0;
    for (int c = 0; c < ActorCategoryCount; ++c) {
      std::vector<ActorStatusData>& list = List(type, static_cast<eActorCategory>(c));
      r.PushField(kCategoryKeys[c]);
      if (lua_istable(L, -1)) {
        // The first element decides the shape: {{...}, {...}} is one record per rank, while {hp =
        // 10} has no table at 1 and is itself the record of rank 0. An empty category table also
        // gives one record, of defaults; a category that is no table leaves its list empty.
        r.PushIndex(1);
        const bool isList = lua_istable(L, -1);
        r.Pop();
        if (isList) {
          const int n = std::min(r.LengthOfTop(), kMaxRanks);
          for (int i = 1; i <= n; ++i) {
            r.PushIndex(i);
            // An element that is no table is a record of defaults.
            if (lua_istable(L, -1)) {
              list.push_back(ReadActorStatusData(r, defaults));
            } else {
              // An empty table is pushed because ReadActorStatusData reads from the top. Skipping
              // the element instead would move every later record down a rank.
              lua_newtable(L);
              list.push_back(ReadActorStatusData(r, defaults));
              r.Pop();
            }
            r.Pop();
          }
        } else {
          list.push_back(ReadActorStatusData(r, defaults));
        }
      }
      r.Pop();
    }
    std::string& fullName = fullNames_[static_cast<size_t>(type)];
    fullName = defaults.fullName;
    // This has to wait until the lists are filled: a missing full name is borrowed from the first
    // category, in the order of kCategoryKeys, whose first record has a name.
    if (CountCharacters(fullName) < 2) {
      for (const auto& list : lists_[static_cast<size_t>(type)]) {
        if (!list.empty() && !list.front().name.empty()) {
          fullName = list.front().name;
          break;
        }
      }
    }
  }
  r.Pop();
}

namespace {

// The coroutine every status chunk of one load runs in; the state is
// collected once when it goes, not after each of the many chunks.
class StatusChunkRun {
 public:
  explicit StatusChunkRun(ScriptManager& scripts)
      : scripts_(scripts), coroutine_(scripts.GetState() ? scripts.CreateCoroutine() : nullptr) {}
  ~StatusChunkRun() { scripts_.DestroyCoroutine(coroutine_); }
  // A copy would destroy the same coroutine a second time.
  StatusChunkRun(const StatusChunkRun&) = delete;
  StatusChunkRun& operator=(const StatusChunkRun&) = delete;

  bool run(int type, const char* bytes, size_t size, const std::string& name) {
    // Set before the chunk runs, so a chunk that leaves no records still has a name for the
    // warning GetStatus logs; with an empty name that warning is left out.
    ActorStatusTable::Instance().SetEntryName(type, name);
    const bool ok = RunActorDataChunkIn(coroutine_, bytes, size, name, [type](LuaDataReader& r) {
      ActorStatusTable::Instance().ReadType(type, r);
    });
    if (!ok) VX_LOG_ERROR << "The actor status data stopped at " << name << ": the chunk did not run";
    return ok;
  }

 private:
  ScriptManager& scripts_;
  ScriptCoroutine* coroutine_;
};

// The records name actor and item enumerators (their drop tables) and
// condition enumerators (their innate conditions).
int ExportEnums(lua_State* L) {
  LuaExportActorEnums(L);
  LuaExportStartupItemEnums(L);
  LuaExportConditionTypes(L);
  return 0;
}

// Protected: a chunk run before may have given the globals a metatable that raises.
bool PublishEnums(ScriptManager& scripts) {
  lua_State* L = scripts.GetState();
  if (L == nullptr) return true;  // the chunk run reports the missing state
  // An error raised outside a protected call would end in Lua's panic function. On failure
  // lua_cpcall leaves one error value on the stack, popped below after logging.
  if (lua_cpcall(L, &ExportEnums, nullptr) == 0) return true;
  VX_LOG_ERROR << "The actor enumerations could not be published: " << lua_tostring(L, -1);
  lua_pop(L, 1);
  return false;
}

}  // namespace

bool LoadActorStatusTable(ScriptManager& scripts) {
  ActorStatusTable& table = ActorStatusTable::Instance();
  table.Clear();
  // This comes before the first chunk because the chunks use the enumerators while they run.
  if (!PublishEnums(scripts)) return false;
  StatusChunkRun chunks(scripts);
  for (int type = 0; type < ActorTypeCount; ++type) {
    std::vector<char> bytes;
    std::string name;
    if (!LoadDataFile(static_cast<int32_t>(FileGroup::Actor), -1, type, bytes, name)) return false;
    if (!chunks.run(type, bytes.data(), bytes.size(), name)) return false;
  }
  return true;
}

bool LoadActorStatusChunks(ScriptManager& scripts, const std::vector<std::string>& chunks) {
  ActorStatusTable& table = ActorStatusTable::Instance();
  table.Clear();
  if (!PublishEnums(scripts)) return false;
  // Chunks past the last actor type are ignored.
  const size_t count = std::min(chunks.size(), static_cast<size_t>(ActorTypeCount));
  StatusChunkRun run(scripts);
  for (size_t type = 0; type < count; ++type) {
    const std::string name = "actor.spk[" + std::to_string(type) + "]";
    if (!run.run(static_cast<int>(type), chunks[type].data(), chunks[type].size(), name)) return false;
  }
  return true;
}
