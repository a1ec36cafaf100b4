#include "game/ui/result/runendmessage.h"

#include <cstdint>
#include <string>
#include <utility>

#include "game/actor/actorstatus.h"
#include "game/dictionaries/routedesc.h"
#include "game/files/textkeytables.h"
#include "game/item/item.h"
#include "game/item/itemdescqueries.h"
#include "game/state/consttext.h"
#include "game/state/rankingtable.h"
#include "game/state/textformat.h"

namespace {

// What ended a defeated run, as the defeat records it in causeKind. The
// actor kinds are the attacks of a defeating actor; the skill kinds name
// their skill in causeValue.
enum class eEndCauseKind : int16_t {
  Melee = 0,
  Shot = 1,
  Barrage = 2,
  Throw = 3,
  Skill = 4,
  RangedSkill = 5,
  Condition = 6,   // causeValue: the condition
  Item = 7,        // 7 to 13 name a skill: items, traps, landforms...
  Landform = 13,
  Starvation = 14,
  Debility = 15,
  EquipOrb = 17,   // causeValue: the orb type
  FloorRule = 18,  // causeValue 1 to 5: the rule, each with its own text
};

// The sentences, by their number in the key.
enum class eEndText : int {
  DefeatedBy = 0,       // {2} the defeating actor
  DefeatedBySkill = 1,  // {2} the defeating actor, {3} the skill
  Starved = 2,
  Debilitated = 3,
  FelledBy = 4,  // {2} a skill, condition or orb
  ReturnedHome = 5,
  GaveUp = 6,
  Fell = 7,
  FloorRuleFirst = 8,  // 8 to 12: the floor rules 1 to 5
};
constexpr int16_t kFloorRuleCount = 5;
constexpr int16_t kOrbTypeCount = 137;

constexpr const char* kEndTextPrefix = "const_g_pszCauseMessages_";

// The skill's name; empty for a number outside the table, without a name
// or whose name the texts do not hold.
std::string EndSkillName(int16_t skill) {
  if (skill < 0 || skill >= Orrin::Tables::kSkillNameCount) return {};
  const uint32_t key = Orrin::Tables::g_pszSkillName[static_cast<size_t>(skill)];
  return key != 0 ? GetConstText(key) : std::string();
}

struct EndTextChoice {
  eEndText text = eEndText::Fell;
  std::string name;       // {2}
  std::string skillName;  // {3}
};

EndTextChoice ChooseDefeatText(const RunResult& r, const std::string& killer) {
  const bool named = !killer.empty();
  const auto kind = static_cast<eEndCauseKind>(r.causeKind);
  const int16_t value = r.causeValue;
  if (r.causeKind >= static_cast<int16_t>(eEndCauseKind::Melee) &&
      r.causeKind <= static_cast<int16_t>(eEndCauseKind::Throw)) {
    return named ? EndTextChoice{eEndText::DefeatedBy, killer, {}} : EndTextChoice{};
  }
  // A cause whose name the texts lack is told without it: never "by 's".
  const auto felledBy = [](std::string name) {
    return name.empty() ? EndTextChoice{} : EndTextChoice{eEndText::FelledBy, std::move(name), {}};
  };
  if (kind == eEndCauseKind::Skill || kind == eEndCauseKind::RangedSkill) {
    std::string skill = EndSkillName(value);
    if (!named) return felledBy(std::move(skill));
    if (skill.empty()) return {eEndText::DefeatedBy, killer, {}};
    return {eEndText::DefeatedBySkill, killer, std::move(skill)};
  }
  if (kind == eEndCauseKind::Condition) {
    if (value < 0 || value >= Orrin::Tables::kConditionTypeCount) return {};
    return felledBy(GetConstText(Orrin::Tables::g_pszConditionName[static_cast<size_t>(value)]));
  }
  if (r.causeKind >= static_cast<int16_t>(eEndCauseKind::Item) &&
      r.causeKind <= static_cast<int16_t>(eEndCauseKind::Landform)) {
    return felledBy(EndSkillName(value));
  }
  switch (kind) {
    case eEndCauseKind::Starvation: return {eEndText::Starved, {}, {}};
    case eEndCauseKind::Debility: return {eEndText::Debilitated, {}, {}};
    case eEndCauseKind::EquipOrb:
      if (value < 0 || value >= kOrbTypeCount) return {};
      return felledBy(GetItemKindName(static_cast<int>(eItemCategory::Orb), value));
    case eEndCauseKind::FloorRule:
      if (value < 1 || value > kFloorRuleCount) return {};
      return {static_cast<eEndText>(static_cast<int>(eEndText::FloorRuleFirst) + value - 1), {}, {}};
    default: return {};
  }
}

}  // namespace

std::string GetItemKindName(int category, int type) { return ItemTextField(category, type, ItemTextPart::Name); }

std::string BuildRunEndMessage(const RunResult& result, const RouteDescSet* routes) {
  if (routes == nullptr) return {};
  if (result.Outcome() == RunOutcome::Cleared) {
    const int32_t index = result.outcomeValue;
    if (index < 0 || index >= routes->GetClearResultMessageCount()) return {};
    return routes->GetClearResultMessage(index);
  }
  const RouteDesc* route = routes->GetRoute(result.dungeon);
  if (route == nullptr) return {};  // a loaded result of a dungeon this table does not know
  const ZoneDesc* zone = routes->FindZone(result.dungeon, static_cast<int32_t>(result.floorReached));
  const std::string& dungeonName = zone != nullptr ? zone->name : route->name;

  EndTextChoice choice;
  switch (result.Outcome()) {
    case RunOutcome::Defeated:
      choice = ChooseDefeatText(result, GetDefeatingActorName(result.killerType, result.killerKind,
                                                              result.killerRank, result.killerLevel));
      break;
    case RunOutcome::GaveUp: choice.text = eEndText::GaveUp; break;
    case RunOutcome::ReturnedHome: choice.text = eEndText::ReturnedHome; break;
    default: break;
  }
  const std::string key = kEndTextPrefix + std::to_string(static_cast<int>(choice.text));
  const TextArg args[] = {dungeonName, result.floorReached, choice.name, choice.skillName};
  return FormatText(key, GetConstText(key.c_str()), args);
}
