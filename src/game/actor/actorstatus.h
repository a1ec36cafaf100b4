#pragma once
// ActorStatusTable: what every actor type is, read once at start-up from the
// actor archive. Each type's chunk defines a global "Status" table with the
// type's full name, races, stable states, speed and, per category, one status
// record per rank with growth curves by level. The actor consults the table
// whenever it is made or changes type, category, rank or level.
//
// The chunks are outside input: every key falls back to its default when it
// is missing or of the wrong kind, and the reads are raw (no metamethod runs).
// A chunk that is missing, does not compile or raises fails the whole load,
// logged with the archive and chunk. Main thread only.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/actor/actorparams.h"
#include "game/dictionaries/itemtable.h"

class LuaDataReader;
class ScriptManager;

enum class eGrowthType : int32_t { Linear = 0, InvCos = 1, Sin = 2, Hermite = 3 };

struct ActorGrowthCurve {
  uint32_t min = 0;
  uint32_t max = 0;
  eGrowthType type = eGrowthType::Linear;
  uint32_t cap = 0;

  static ActorGrowthCurve Flat(uint32_t value) { return {value, value, eGrowthType::Linear, value}; }
  // The value at a level: the curve up to 99 (capped), extrapolated beyond.
  uint32_t Evaluate(int level) const;
};

struct ActorStatusData {
  static constexpr uint8_t kHovering = 0x01;

  uint32_t raceFlags = 0;
  uint32_t stableFlags = 0;
  int32_t textureId = -1;
  float scaling = 1.0f;
  ActorGrowthCurve hp = ActorGrowthCurve::Flat(999);
  ActorGrowthCurve pow = ActorGrowthCurve::Flat(8);
  ActorGrowthCurve atk = ActorGrowthCurve::Flat(255);
  ActorGrowthCurve def = ActorGrowthCurve::Flat(255);
  ActorGrowthCurve addAtk = ActorGrowthCurve::Flat(0);
  ActorGrowthCurve addDef = ActorGrowthCurve::Flat(0);
  ActorGrowthCurve exp = ActorGrowthCurve::Flat(0);
  std::array<uint16_t, 2> hpBonus{2, 8};
  uint8_t flags = 0;
  uint8_t speedType = 0;
  uint8_t dozingRate = kDefaultDozingRate;
  uint8_t uniqueDropRate = 0;
  std::vector<ItemTableEntry> dropTable;
  std::string name;
  std::string talkScript;
  std::vector<uint8_t> conditions;
  std::vector<uint8_t> effectiveConditions;
};

// The defaults a record takes from its Status table.
struct ActorStatusDefaults {
  uint32_t race = 0;
  uint32_t stable = 0;
  uint8_t speed = 0;
  std::string fullName;
};

class ActorStatusTable {
 public:
  static ActorStatusTable& Instance();

  // Empties every list and name and sets the default record (its name the
  // text "ActorDesc_100").
  void Clear();
  // Reads type `type`'s lists from the Status global the chunk left (none:
  // the type keeps empty lists).
  void ReadType(int type, LuaDataReader& reader);

  // The rank-th record; the last one past the list, the default record for an
  // empty list or an identity outside the table.
  const ActorStatusData& GetStatus(int type, eActorCategory category, int rank) const;
  int GetRankCount(int type, eActorCategory category) const;
  const std::string& GetFullName(int type) const;
  // The record's name; an enemy's or boss's of level 2 or more with the level.
  void GetName(std::string& out, int type, eActorCategory category, int rank, int level) const;
  // The player record's HP bonus (low, high).
  std::array<uint16_t, 2> GetHpBonus(int type, int rank) const;
  const ActorStatusData& GetDefault() const { return default_; }
  // Writes the texture number of the rank-th record; nothing outside the lists.
  void SetTextureId(int type, eActorCategory category, int rank, int32_t textureId);
  // The archive entry type `type`'s records were read from, named by the line
  // of a lookup that finds no record (Clear forgets it).
  void SetEntryName(int type, std::string name);

 private:
  std::vector<ActorStatusData>& List(int type, eActorCategory category);

  std::array<std::array<std::vector<ActorStatusData>, ActorCategoryCount>, ActorTypeCount> lists_;
  std::array<std::string, ActorTypeCount> fullNames_;
  std::array<std::string, ActorTypeCount> entryNames_;
  ActorStatusData default_;
};

// One record from the table at the reader's top, with the Status table's defaults.
ActorStatusData ReadActorStatusData(LuaDataReader& reader, const ActorStatusDefaults& defaults);

// Runs the actor archive's 164 chunks in order and fills the table; false
// (logged with the chunk) when a chunk is missing or fails.
bool LoadActorStatusTable(ScriptManager& scripts);
// The same over chunks in memory (chunk i for type i; fewer chunks leave the
// later types empty); the load test and the fuzz target use it.
bool LoadActorStatusChunks(ScriptManager& scripts, const std::vector<std::string>& chunks);

// The name of the actor that ended a run: empty for type -1; an enemy's or
// boss's with its level when above 1.
std::string GetDefeatingActorName(int type, int kind, int rank, int level);
