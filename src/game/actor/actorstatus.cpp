#include "game/actor/actorstatus.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <set>
#include <tuple>
#include <utility>

#include "game/files/textkeyhash.h"
#include "game/state/consttext.h"
#include "vx/system/logging.h"

namespace {

constexpr int kLastCurveLevel = 99;
constexpr uint64_t kCurveLimit = 0xFFFFFFFFull;

bool ValidIdentity(int type, eActorCategory category) {
  return type >= 0 && type < ActorTypeCount && static_cast<int>(category) < ActorCategoryCount;
}

// A rank byte past the type's records reads its last one. An enemy's or a
// boss's rank comes from a floor or a script and names a record of its own,
// so one past them is said, once for each type, category and rank until the
// records are read again (every lookup of such an actor would say it again).
// The party's ranks follow their levels past short lists by design.
std::mutex gPastRankMutex;
std::set<std::tuple<int, int, int>> gPastRanksNamed;

void NamePastRank(int type, eActorCategory category, int rank, size_t records) {
  if (category != eActorCategory::Enemy && category != eActorCategory::Boss) return;
  const std::lock_guard lock(gPastRankMutex);
  if (!gPastRanksNamed.insert({type, static_cast<int>(category), rank}).second) return;
  VX_LOG_WARNING << "Actor type " << type << " (category " << static_cast<int>(category) << ") has rank byte " << rank
                 << ", past its " << records << " records; its last record is used";
}

// A type whose entry holds no record for a category plays with the default
// record; said once for each type and category until the records are read
// again. Said only for a type whose entry was read: a table that was never
// loaded has nothing to name.
std::set<std::pair<int, int>> gMissingRecordsNamed;

void NameMissingRecords(int type, eActorCategory category, const std::string& entry) {
  if (entry.empty()) return;
  const std::lock_guard lock(gPastRankMutex);
  if (!gMissingRecordsNamed.insert({type, static_cast<int>(category)}).second) return;
  VX_LOG_WARNING << "Actor type " << type << " (category " << static_cast<int>(category) << ") has no status record in "
                 << entry << "; it plays with the default record";
}

}  // namespace

uint32_t ActorGrowthCurve::Evaluate(int level) const {
  if (level <= 0) return min;
  if (level <= kLastCurveLevel) {
    if (min == max) return min;
    const float t = static_cast<float>(level - 1) / 98.0f;
    float w = 0.0f;
    switch (type) {
      case eGrowthType::Linear: w = t; break;
      case eGrowthType::InvCos: w = t * t; break;
      case eGrowthType::Sin: w = (2.0f - t) * t; break;
      case eGrowthType::Hermite: w = (3.0f - 2.0f * t) * t * t; break;
      default: return min;
    }
    const float g = static_cast<float>(min) + (static_cast<float>(max) - static_cast<float>(min)) * w;
    const float capped = std::min(g, static_cast<float>(cap));
    // Truncated; a value beyond the 32-bit range (a cap above what a float
    // holds exactly) stays at the largest.
    if (!(capped > 0.0f)) return 0;
    return capped >= 4294967295.0f ? 0xFFFFFFFFu : static_cast<uint32_t>(capped);
  }
  // Extrapolation past the table's last level, without the cap.
  const uint64_t l = static_cast<uint64_t>(level);
  uint64_t value = 0;
  if (min < max) {
    value = (uint64_t{max} - min) * (l - 1) / 98 + min;
  } else {
    value = uint64_t{max} * (l - 99) / 98 + max;
  }
  return static_cast<uint32_t>(std::min(value, kCurveLimit));
}

ActorStatusTable& ActorStatusTable::Instance() {
  static ActorStatusTable table;
  return table;
}

void ActorStatusTable::Clear() {
  {
    const std::lock_guard lock(gPastRankMutex);
    gPastRanksNamed.clear();
    gMissingRecordsNamed.clear();
  }
  for (auto& perType : lists_) {
    for (auto& list : perType) list.clear();
  }
  for (std::string& name : fullNames_) name.clear();
  for (std::string& name : entryNames_) name.clear();
  default_ = ActorStatusData{};
  default_.hpBonus = {0, 0};
  const char* name = GetConstText(HashFnv1String("ActorDesc_100"));
  default_.name = name ? name : "";
}

std::vector<ActorStatusData>& ActorStatusTable::List(int type, eActorCategory category) {
  return lists_[static_cast<size_t>(type)][static_cast<size_t>(category)];
}

void ActorStatusTable::SetTextureId(int type, eActorCategory category, int rank, int32_t textureId) {
  if (!ValidIdentity(type, category) || rank < 0) return;
  std::vector<ActorStatusData>& list = List(type, category);
  if (static_cast<size_t>(rank) < list.size()) list[static_cast<size_t>(rank)].textureId = textureId;
}

void ActorStatusTable::SetEntryName(int type, std::string name) {
  if (type >= 0 && type < ActorTypeCount) entryNames_[static_cast<size_t>(type)] = std::move(name);
}

const ActorStatusData& ActorStatusTable::GetStatus(int type, eActorCategory category, int rank) const {
  if (!ValidIdentity(type, category)) return default_;
  const auto& list = lists_[static_cast<size_t>(type)][static_cast<size_t>(category)];
  if (list.empty()) {
    NameMissingRecords(type, category, entryNames_[static_cast<size_t>(type)]);
    return default_;
  }
  if (rank >= 0 && static_cast<size_t>(rank) >= list.size()) {
    NamePastRank(type, category, rank, list.size());
    return list.back();
  }
  return list[rank < 0 ? 0 : static_cast<size_t>(rank)];
}

int ActorStatusTable::GetRankCount(int type, eActorCategory category) const {
  if (!ValidIdentity(type, category)) return 0;
  return static_cast<int>(lists_[static_cast<size_t>(type)][static_cast<size_t>(category)].size());
}

const std::string& ActorStatusTable::GetFullName(int type) const {
  static const std::string none;
  return type >= 0 && type < ActorTypeCount ? fullNames_[static_cast<size_t>(type)] : none;
}

void ActorStatusTable::GetName(std::string& out, int type, eActorCategory category, int rank, int level) const {
  out = GetStatus(type, category, rank).name;
  if ((category == eActorCategory::Enemy || category == eActorCategory::Boss) && level >= 2) {
    out += std::to_string(level);
  }
}

std::array<uint16_t, 2> ActorStatusTable::GetHpBonus(int type, int rank) const {
  return GetStatus(type, eActorCategory::Player, rank).hpBonus;
}

std::string GetDefeatingActorName(int type, int kind, int rank, int level) {
  if (type == -1 || kind < 0 || kind >= ActorCategoryCount) return {};
  std::string name;
  ActorStatusTable::Instance().GetName(name, type, static_cast<eActorCategory>(kind), rank, level);
  return name;
}
