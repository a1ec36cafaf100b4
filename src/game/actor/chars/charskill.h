#pragma once
// A character's attack methods as a table: one row per method, in the order
// the behaviour's list holds them (row 0 the basic attack), each with the
// skill id, the parameters the skill choice and the battle rules read and
// the rank from which the character has it. AddSkills sets the list up from
// a table; CharSkill is the base of the skills a character defines, which
// answers what every such skill shares from its row. Main thread only.
#include <cstdint>
#include <span>
#include <type_traits>

#include "game/actor/actoranimdef.h"
#include "game/actor/skillids.h"
#include "game/attack/attackmethod.h"
#include "game/battle/battlecontext.h"

class CActor;
class IActorImpl;
struct SkillRow;

using MethodMaker = CAttackMethod* (*)(const SkillRow& row);

struct SkillRow {
  MethodMaker make;
  eSkillId id = eSkillId::None;
  // Whether the row sets the parameter block below; a basic attack keeps
  // the defaults of its own class.
  bool setsParameters = false;
  eAttackType kind = eAttackType::Melee;
  eDamageFormula formula = eDamageFormula::Normal;
  eReachShape reach = eReachShape::Adjacent;
  int8_t range = 1;  // kRangeOfRank: the user's rank byte
  int8_t weight = 0;
  uint8_t fromRank = 0;  // the rank byte from which the character has it
};

// A range that grows with the user: its rank byte.
inline constexpr int8_t kRangeOfRank = -1;

template <class Method>
CAttackMethod* MakeMethod(const SkillRow&) {
  return new Method();
}
template <class Method>
CAttackMethod* MakeSkill(const SkillRow& row) {
  return new Method(row);
}

// A row for a method with its class's own parameters.
template <class Method>
constexpr SkillRow BasicRow() {
  return SkillRow{.make = &MakeMethod<Method>};
}
// A row for a method whose parameters the row sets; CharSkill classes take the row.
template <class Method>
constexpr SkillRow SkillRowOf(eSkillId id, eAttackType kind, eDamageFormula formula, eReachShape reach, int8_t range,
                              int8_t weight, uint8_t fromRank = 0) {
  MethodMaker make = nullptr;
  if constexpr (std::is_constructible_v<Method, const SkillRow&>) {
    make = &MakeSkill<Method>;
  } else {
    make = &MakeMethod<Method>;
  }
  return SkillRow{make, id, true, kind, formula, reach, range, weight, fromRank};
}

// The weapon strike alone (CStrikeAttack).
extern const SkillRow kStrikeOnlyMethods[1];
// The general attack and its barrage, spread and penetrating shots, the list
// of a player whose character brings no skills of its own.
extern const SkillRow kGeneralPlayerMethods[4];

// Appends the methods of every row the behaviour's actor has reached the rank
// for, in table order, with their parameters set.
void AddSkills(IActorImpl& behaviour, std::span<const SkillRow> rows);

// The list of a character whose one skill pose serves every category: the
// player's rows with the pose as her brandish and her skill motion
// (kPlayerSkillPose), anyone else's with it as the skill motion.
inline constexpr int kPlayerSkillPose = 50;
void AddPosedSkills(IActorImpl& behaviour, const AnimDef& pose, std::span<const SkillRow> playerRows,
                    std::span<const SkillRow> rows);
// The skill motion such a character plays: kPlayerSkillPose for the player,
// else the skill motion (SkillAttack).
int PosedSkillMotion(const CActor& user);

// The base of a character's own skills: the skill id of its row, the floor
// the user stands on as the use's map, and seen when the user or a
// collected target is.
class CharSkill : public CAttackMethod {
 public:
  explicit CharSkill(const SkillRow& row) : row_(&row) {}
  int16_t GetSkillId() const final { return SkillIdOf(row_->id); }
  // The base's, then the user's own floor when it stands on one.
  void Prepare(IGameObj* user, IGameObj* target, CCommandController* sequence) override;
  bool IsVisible() const override;
  const SkillRow& Row() const { return *row_; }

 private:
  const SkillRow* row_;
};
