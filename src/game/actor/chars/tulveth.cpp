#include "game/actor/chars/tulveth.h"

#include <span>

#include "game/actor/actor.h"
#include "game/actor/chars/charsteps.h"
#include "game/actor/damagerecords.h"
#include "game/attack/generalbarrage.h"

namespace {

// The player's shot and barrage; the three drink arrows follow (kTulvethAllDrinkMethods).
constexpr SkillRow kTulvethPlayerMethods[] = {
    BasicRow<TulvethAttack>(),
    BasicRow<CGeneralBarrage>(),
};
// Every other role: the arrow, the penetrating arrow from rank byte 3.
constexpr uint8_t kPenetrationFromRank = 3;
constexpr SkillRow kTulvethArrowMethods[] = {
    SkillRowOf<ArrowAttack>(eSkillId::None, eAttackType::Shot, eDamageFormula::Normal, eReachShape::Line, 10, 0),
    SkillRowOf<PenetrationArrow>(eSkillId::None, eAttackType::Shot, eDamageFormula::Normal, eReachShape::Line, 127,
                                 30, kPenetrationFromRank),
};
// The drink arrows of the other roles, with the rank byte from which a
// partner carries each; an enemy carries the one of its rank byte alone.
constexpr SkillRow kTulvethDrinkMethods[] = {
    SkillRowOf<PoisonDrinkArrow>(eSkillId::PoisonDrinkArrow, eAttackType::Shot, eDamageFormula::Normal,
                                 eReachShape::Line, 10, 10, 2),
    SkillRowOf<SleepDrinkArrow>(eSkillId::SleepDrinkArrow, eAttackType::Shot, eDamageFormula::Normal,
                                eReachShape::Line, 10, 15, 3),
    SkillRowOf<DetonatingDrinkArrow>(eSkillId::DetonatingDrinkArrow, eAttackType::Shot, eDamageFormula::Normal,
                                     eReachShape::Line, 10, 10, 4),
};
// The player and a boss carry all three whatever the rank.
constexpr SkillRow kTulvethAllDrinkMethods[] = {
    SkillRowOf<PoisonDrinkArrow>(eSkillId::PoisonDrinkArrow, eAttackType::Shot, eDamageFormula::Normal,
                                 eReachShape::Line, 10, 10),
    SkillRowOf<SleepDrinkArrow>(eSkillId::SleepDrinkArrow, eAttackType::Shot, eDamageFormula::Normal,
                                eReachShape::Line, 10, 15),
    SkillRowOf<DetonatingDrinkArrow>(eSkillId::DetonatingDrinkArrow, eAttackType::Shot, eDamageFormula::Normal,
                                     eReachShape::Line, 10, 10),
};

}  // namespace

void Tulveth::Setup() {
  CActor* owner = GetActor();
  ClearAttackMethods();
  if (owner->category_ == eActorCategory::Player) {
    owner->SetSpellCardAnim(nullptr);
    AddSkills(*this, kTulvethPlayerMethods);
    AddSkills(*this, kTulvethAllDrinkMethods);
    charsteps::ReportMissingLooks(*owner, "Tulveth", kActorType);
    return;
  }
  AddSkills(*this, kTulvethArrowMethods);
  switch (owner->category_) {
    case eActorCategory::Friend:
      AddSkills(*this, kTulvethDrinkMethods);
      break;
    case eActorCategory::Boss:
      AddSkills(*this, kTulvethAllDrinkMethods);
      break;
    default:
      for (const SkillRow& row : kTulvethDrinkMethods) {
        if (owner->rank_ == row.fromRank) AddSkills(*this, std::span<const SkillRow>(&row, 1));
      }
      break;
  }
  charsteps::ReportMissingLooks(*owner, "Tulveth", kActorType);
}

void Tulveth::FilterIncomingDamage(DamageResult& result, DamageRequest& request) {
  if (request.formula != eDamageFormula::Ratio) return;
  const CActor* owner = GetActor();
  const bool ownBlast = owner->category_ == eActorCategory::Player && result.attacker == owner;
  if (owner->rank_ == kBombProofRank || ownBlast) result.damage = 0;
}
