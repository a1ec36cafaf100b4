// Bendrel: her lists by category and rank, her animation records, the charge
// clock and the thief's flight.
#include "game/actor/chars/bendrel.h"

#include <array>
#include <cstdint>

#include "game/action/damagesequences.h"
#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/actor/chars/charstance.h"
#include "game/actor/chars/charsteps.h"
#include "game/actor/damagerecords.h"
#include "game/attack/generalattack.h"
#include "game/attack/strikeattack.h"
#include "game/condition/condition.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"

namespace {

using Row = SkillRow;

// The position of a row is its method index. Setup reaches the shower and the beam by index to set
// their power, so rows must not be reordered. The beam is the fifth row here and in the partner's
// list because both use kBeamIndex.
constexpr Row kBendrelPlayerMethods[] = {
    BasicRow<CGeneralAttack>(),
    SkillRowOf<Stardust>(eSkillId::Stardust, eAttackType::Barrage, eDamageFormula::Skill, eReachShape::Line,
                         Stardust::kRange, 10),
    SkillRowOf<SpreadStar>(eSkillId::SpreadStar, eAttackType::Barrage, eDamageFormula::Skill, eReachShape::Line,
                           SpreadStar::kRange, 10),
    SkillRowOf<MeteornikShower>(eSkillId::MeteornikShower, eAttackType::Barrage, eDamageFormula::Skill,
                                eReachShape::Diamond, 4, 10),
    SkillRowOf<ZizazoDiverMethod>(eSkillId::ZizazoDiver, eAttackType::Barrage, eDamageFormula::Skill,
                                  eReachShape::Line, 127, 100),
};
constexpr Row kBendrelPartnerMethods[] = {
    BasicRow<CGeneralAttack>(),
    SkillRowOf<MeteornikShowerPartner>(eSkillId::MeteornikShower, eAttackType::Barrage, eDamageFormula::Skill,
                                       eReachShape::Diamond, 3, 15),
    SkillRowOf<GoldStealFinger>(eSkillId::GoldStealFinger, eAttackType::Skill, eDamageFormula::Normal,
                                eReachShape::Adjacent, 1, 5),
    SkillRowOf<MagicAbsorber>(eSkillId::MagicAbsorber, eAttackType::Skill, eDamageFormula::Normal,
                              eReachShape::Diamond, 3, 15),
    SkillRowOf<FinalSparkMethod>(eSkillId::FinalSpark, eAttackType::RangedSkill, eDamageFormula::Fixed,
                                 eReachShape::Line, 127, 7),
};
// The hostile forms: the strike, then from the second rank the thefts, the
// charge and a beam by category and rank.
constexpr uint8_t kThief = Bendrel::kThiefRank;
// These four rows open all three hostile lists in the same order, so kChargeIndex finds the charge
// in each of them. The lists differ in their last row, the beam.
constexpr Row kBendrelStrike = BasicRow<BendrelAttack>();
constexpr Row kBendrelBorrow = SkillRowOf<BorrowMoney>(eSkillId::BorrowMoney, eAttackType::Skill,
                                                       eDamageFormula::Normal, eReachShape::Adjacent, 1, 15, kThief);
constexpr Row kBendrelSnatch = SkillRowOf<Snatch>(eSkillId::Snatch, eAttackType::Skill, eDamageFormula::Normal,
                                                  eReachShape::Adjacent, 1, 15, kThief);
constexpr Row kBendrelCharge = SkillRowOf<ZudizCharge>(eSkillId::ZudizCharge, eAttackType::Skill,
                                                       eDamageFormula::Normal, eReachShape::Line, 127, 10, kThief);
constexpr Row kBendrelEnemyMethods[] = {
    kBendrelStrike, kBendrelBorrow, kBendrelSnatch, kBendrelCharge,
    SkillRowOf<ZizazoDiverMethod>(eSkillId::ZizazoDiver, eAttackType::RangedSkill, eDamageFormula::Fixed,
                                  eReachShape::Line, 127, 100, kThief),
};
constexpr Row kBendrelSparkBossMethods[] = {
    kBendrelStrike, kBendrelBorrow, kBendrelSnatch, kBendrelCharge,
    SkillRowOf<FinalSparkMethod>(eSkillId::FinalSpark, eAttackType::RangedSkill, eDamageFormula::Fixed,
                                 eReachShape::Line, 127, 100, kThief),
};
constexpr Row kBendrelFinalBossMethods[] = {
    kBendrelStrike, kBendrelBorrow, kBendrelSnatch, kBendrelCharge,
    SkillRowOf<FinalZizazoDiverMethod>(eSkillId::FinalZizazoDiver, eAttackType::RangedSkill, eDamageFormula::Fixed,
                                       eReachShape::Line, 127, 100, kThief),
};
// Boss ranks whose beam is the final spark, and the final master spark.
constexpr uint8_t kSparkBossRank = 3;
// Compared with >=, so higher boss ranks keep this beam, while the spark rank above has to match
// exactly.
constexpr uint8_t kFinalBossRank = 4;

constexpr float kMeteorPower = 0.15f;
constexpr float kPlayerBeamPower = 3.0f;
constexpr float kPartnerSparkPower = 1.25f;
// The largest int32_t, so the charge's sight is in effect unlimited.
constexpr int32_t kFarSight = 2147483647;

// The records her sheet plays: the base set at her own speeds, the fidget,
// the beam poses, the flying walk and the ordinary walk, and the idle set
// the hostile forms stand in.
struct BendrelTables {
  std::array<AnimDef, AnimIndex::Max> base;
  AnimDef fidget;
  charsteps::DirAnims beam, flyingWalk, walk, idle;
  // The stances her gear picks: the rows of the base set at their own speeds.
  charsteps::DirAnims armedAttack, bareAttack, oneHandAttack, dualWalk, dualIdle, dualAttack, twoHandWalk,
      twoHandIdle, twoHandAttack, twoHandSwungAttack;

  BendrelTables() {
    // Every slot gets its default first. The loop below then replaces the walk and idle rows, so
    // the order of the two loops matters.
    for (int i = 0; i < AnimIndex::Max; ++i) base[static_cast<size_t>(i)] = DefaultAnimDef(i);
    for (int d = 0; d < DirectionCount; ++d) {
      const auto i = static_cast<size_t>(d);
      walk[i] = charsteps::TimedAnim(AnimIndex::Walk + d, 16, 12);
      flyingWalk[i] = charsteps::TimedAnim(AnimIndex::Walk + d, 8, 12);
      idle[i] = charsteps::TimedAnim(AnimIndex::Idle + d, 12, 12);
      // The beam poses reuse the attack rows of the sheet with a timing of their own. Most of the
      // stance sets below do the same with attack, walk and idle rows.
      beam[i] = charsteps::TimedAnim(AnimIndex::Attack + d, 10, 10);
      base[static_cast<size_t>(AnimIndex::Walk + d)] = walk[i];
      base[static_cast<size_t>(AnimIndex::Idle + d)] = idle[i];
      armedAttack[i] = oneHandAttack[i] = dualAttack[i] = charsteps::TimedAnim(AnimIndex::Attack + d, 30, 8);
      bareAttack[i] = charsteps::TimedAnim(AnimIndex::Attack + d, 24, 8);
      twoHandAttack[i] = charsteps::TimedAnim(AnimIndex::Attack + d, 22, 8);
      twoHandSwungAttack[i] = charsteps::TimedAnim(AnimIndex::Attack + d, 20, 8);
      dualWalk[i] = twoHandWalk[i] = charsteps::TimedAnim(AnimIndex::Walk + d, 14, 12);
      dualIdle[i] = twoHandIdle[i] = idle[i];
    }
    fidget = charsteps::TimedAnim(AnimIndex::Idle + 4, 8, 16);
  }
};

const BendrelTables& BendrelAnims() {
  // Built on the first call and kept until the program ends, so references and pointers into the
  // tables stay valid.
  static const BendrelTables tables;
  return tables;
}

void SetBase(CActor& owner, int first, int last) {
  const BendrelTables& t = BendrelAnims();
  // `last` is included, which is why callers pass Max - 1 or Starvation - 1.
  for (int i = first; i <= last; ++i) owner.SetAnimation(i, t.base[static_cast<size_t>(i)]);
}

// The conditions that drop a held charge when a condition-only attack lands them.
constexpr eConditionType kChargeBreakers[] = {
    eConditionType::Confusion, eConditionType::Sleep,    eConditionType::Freeze,  eConditionType::Scapegoat,
    eConditionType::Berserk,   eConditionType::Sheltered, eConditionType::Dozing, eConditionType::Slumber,
    eConditionType::Hibernation, eConditionType::Sealed,
};

void AddForGood(CActor& owner, eConditionType type) {
  const int t = static_cast<int>(type);
  owner.conditions_.Add(t, -1, false);
  // Adding may leave no active slot, so the slot is looked up and tested before it is marked as
  // never expiring.
  if (ConditionSlot* slot = owner.conditions_.GetSlot(t); slot != nullptr && slot->IsActive()) {
    slot->flags |= ConditionSlotFlag::NoExpiry;
  }
}

}  // namespace

Bendrel* BendrelOf(IGameObj* user) {
  CActor* actor = AsActor(user);
  // Gives null for an object that is no actor and for an actor with another behaviour, so callers
  // need only one test.
  return actor != nullptr ? dynamic_cast<Bendrel*>(actor->GetBehaviour()) : nullptr;
}
const Bendrel* BendrelOf(const IGameObj* user) {
  const CActor* actor = AsActor(user);
  return actor != nullptr ? dynamic_cast<const Bendrel*>(actor->GetBehaviour()) : nullptr;
}
bool BendrelLacks(const IGameObj* user, uint8_t bits) {
  const Bendrel* b = BendrelOf(user);
  // A user who is not Bendrel lacks everything, so the answer is true for it as well.
  return b == nullptr || !b->Has(bits);
}

void Bendrel::Setup() {
  CActor* owner = GetActor();
  charsteps::ReportMissingLooks(*owner, "Bendrel", owner->actorType_);
  // Clears what an earlier Setup left behind, and the method list with it: the rows are appended,
  // and the index constants hold only if the list starts empty.
  state_ = 0;
  chargeTurns_ = 0;
  hold_ = 0;
  absorberCooldown_ = 0;
  owner->weaponHand_ = 1;
  owner->shieldHand_ = 1;
  ClearAttackMethods();
  const BendrelTables& t = BendrelAnims();
  switch (owner->category_) {
    case eActorCategory::Player:
      // The shared set goes in first. The fidget and beam slots are written after it, so they win
      // wherever the ranges overlap.
      SetBase(*owner, 0, AnimIndex::Max - 1);
      owner->SetAnimation(kPlayerFidgetAnim, t.fidget);
      owner->SetAnimation(kPlayerFidgetAnim + 1, t.base[static_cast<size_t>(AnimIndex::SpellCardBrandish)]);
      charsteps::SetDirAnims(*owner, kPlayerBeamAnim, t.beam);
      AddSkills(*this, kBendrelPlayerMethods);
      // The tables carry no power, so it is set on the finished method. This has to follow
      // AddSkills, which creates it.
      if (CAttackMethod* shower = GetAttackMethod(kPlayerShowerIndex)) shower->power_ = kMeteorPower;
      if (CAttackMethod* beam = GetAttackMethod(kBeamIndex)) beam->power_ = kPlayerBeamPower;
      break;
    case eActorCategory::Friend:
      SetBase(*owner, 0, AnimIndex::Starvation - 1);
      owner->SetAnimation(AnimIndex::SkillAttack, t.base[static_cast<size_t>(AnimIndex::SpellCardBrandish)]);
      owner->SetAnimation(AnimIndex::SkillAttack + 1, t.base[static_cast<size_t>(AnimIndex::SpellCardChant)]);
      owner->SetAnimation(kPartnerFidgetAnim, t.fidget);
      charsteps::SetDirAnims(*owner, kPartnerBeamAnim, t.beam);
      AddSkills(*this, kBendrelPartnerMethods);
      if (CAttackMethod* shower = GetAttackMethod(kPartnerShowerIndex)) shower->sightRange_ = 3;
      if (CAttackMethod* beam = GetAttackMethod(kBeamIndex)) {
        beam->power_ = kPartnerSparkPower;
        beam->sightRange_ = 1;
      }
      break;
    case eActorCategory::NonPlayer:
      SetBase(*owner, 0, AnimIndex::Starvation - 1);
      AddSkills(*this, kStrikeOnlyMethods);
      break;
    case eActorCategory::Enemy:
    case eActorCategory::Boss: {
      charsteps::SetDirAnims(*owner, AnimIndex::Idle, t.idle);
      const bool boss = owner->category_ == eActorCategory::Boss;
      // A boss of rank 4 or more gets the final list and one of rank 3 the spark list. Lower
      // bosses and enemies of every rank share the enemy list.
      if (boss && owner->rank_ >= kFinalBossRank) {
        AddSkills(*this, kBendrelFinalBossMethods);
      } else if (boss && owner->rank_ == kSparkBossRank) {
        AddSkills(*this, kBendrelSparkBossMethods);
      } else {
        AddSkills(*this, kBendrelEnemyMethods);
      }
      if (CAttackMethod* charge = GetAttackMethod(kChargeIndex)) charge->sightRange_ = kFarSight;
      // From this rank on she starts in the air and already armed. Below it both wait for later
      // events.
      if (owner->rank_ >= kArmedRank) {
        TakeFlight();
        state_ |= kArmed;
      }
      break;
    }
  }
}

// Higher ranks need a shorter hold: rank 2 gives 4 and rank 4 gives 2. The same number limits the
// hold and the life of the charge in OnTurnAI.
int Bendrel::HoldLimit() const { return 6 - static_cast<int>(GetActor()->rank_); }

void Bendrel::SetFlightWalk(bool flying) {
  CActor* owner = GetActor();
  // The rows fit her own sheet, so an actor of another type that carries this behaviour keeps its
  // walk.
  if (owner->actorType_ != kActorType) return;
  const BendrelTables& t = BendrelAnims();
  charsteps::SetDirAnims(*owner, AnimIndex::Walk, flying ? t.flyingWalk : t.walk);
}

void Bendrel::TakeFlight() {
  CActor* owner = GetActor();
  SetFlightWalk(true);
  AddForGood(*owner, eConditionType::Float);
  // The body's lift follows Float as it is drawn.
  if (owner->rank_ >= kQuickRank) AddForGood(*owner, eConditionType::Quick);
}

void Bendrel::CompleteCharge() {
  CActor* owner = GetActor();
  // The hold starts at 1, not 0, because 0 means that no hold is running. The pose goes to idle at
  // once, and OnUpdate keeps it there.
  state_ |= kCharged;
  hold_ = 1;
  owner->SetAnim(AnimIndex::Idle + (owner->facing_ & 7));
}

void Bendrel::SpendCharge() {
  chargeTurns_ = 0;
  hold_ = 0;
  // Drops the armed bit along with the charge. A charge that runs out in OnTurnAI, or is broken by
  // a condition, leaves that bit set.
  state_ &= static_cast<uint8_t>(~(kCharged | kArmed));
}

void Bendrel::OnUpdate(float dt) {
  CActor* owner = GetActor();
  // While charged, walking and other low-numbered motions are replaced by the idle row of the
  // current facing at each update. Attack motions above the walk rows play on undisturbed.
  if (Has(kCharged) && owner->curAnim_ >= 0 && owner->curAnim_ <= AnimIndex::Walk + 7) {
    owner->SetAnim(AnimIndex::Idle + (owner->facing_ & 7));
  }
  UpdateIdleAnimTimer(idleTimer_, dt, kPlayerFidgetAnim, kPartnerFidgetAnim);
}

void Bendrel::OnTurnAI() {
  // Two phases follow: the hold counts up to the limit, then the clock runs until the charge is
  // lost. With limit 2, hold_ 1 and chargeTurns_ 0, the first turn gives hold_ 2 and chargeTurns_
  // 1, the second hold_ 0 and chargeTurns_ 2, and the third drops the charge.
  const int limit = HoldLimit();
  if (Has(kCharged)) {
    bool clock = true;
    if (hold_ != 0) {
      if (hold_ >= limit) {
        hold_ = 0;
      } else {
        ++hold_;
        ++chargeTurns_;
        // A turn spent holding raises chargeTurns_ itself, so the clock must not count the same
        // turn twice.
        clock = false;
      }
    }
    if (clock) {
      if (chargeTurns_ >= limit) {
        state_ &= static_cast<uint8_t>(~kCharged);
        chargeTurns_ = 0;
        hold_ = 0;
        CActor* owner = GetActor();
        owner->PlayStandAnim(owner->facing_);
      } else {
        ++chargeTurns_;
      }
    }
  }
  // Runs on each turn, charged or not.
  if (absorberCooldown_ > 0) --absorberCooldown_;
}

// A held charge skips the base's decision, so that PerformAttack can keep her turned to the target
// and judge the hold.
int Bendrel::DecideAttack() { return Has(kCharged) ? 1 : IActorImpl::DecideAttack(); }

bool Bendrel::PerformAttack() {
  if (Has(kCharged)) {
    CActor* owner = GetActor();
    const bool hasTarget = chosenTarget_ != nullptr && chosenTarget_->target != nullptr;
    if (hasTarget) {
      owner->facing_ = CDungeonMap::GetDirection(owner->GetPoints(), chosenTarget_->target->GetPoints());
      owner->SetAnim(AnimIndex::Idle + (owner->facing_ & 7));
      // A target that shows up after the hold has lapsed starts it again at 1. A running hold is
      // left as it is, since resetting it here would keep it from ever reaching the limit.
      if (hold_ == 0) hold_ = 1;
    }
    // Refuses the attack until the hold is full: with limit 4, hold_ values 1 to 3 return false
    // and 4 goes on to the base's attack.
    if (hold_ < HoldLimit()) return false;
  }
  return IActorImpl::PerformAttack();
}

bool Bendrel::MoveStep() {
  CActor* owner = GetActor();
  const bool hasTarget = chosenTarget_ != nullptr && chosenTarget_->target != nullptr;
  // The flight needs the fleeing bit, a hostile side, a target and freedom to act. If one is
  // missing, the base moves her as usual.
  if (!Has(kFleeing) || !owner->IsHostileSide() || !hasTarget || IsActionRestricted()) return IActorImpl::MoveStep();
  CCell* goal = GetWanderCell();
  // On arrival the goal is dropped and this step falls to the corridor choice. The next call finds
  // no goal and looks for a new exit, so one step is taken between two searches.
  if (goal != nullptr && goal->GetPoint() == owner->GetPoints()) {
    SetWanderCell(nullptr);
    goal = nullptr;
  } else if (goal == nullptr) {
    goal = moveAI_.FindRoomExitToward();
    SetWanderCell(goal);
  }
  // Also covers a search that found no exit. If no step comes out of either choice, the method
  // reports false and nothing is queued.
  const CCell* next = goal != nullptr ? moveAI_.StepToward(goal->GetPoint()) : moveAI_.ChooseCorridorStep();
  return next != nullptr && QueueStep(next);
}

void Bendrel::ResetAI() {
  // Drops every bit at once, so charge, arming and flight with loot all end here.
  state_ = 0;
  absorberCooldown_ = 0;
  CActor* owner = GetActor();
  // The flying walk is undone for these categories, while a player or partner keeps the walk rows
  // set for them.
  if (owner->category_ == eActorCategory::NonPlayer || owner->IsHostileSide()) SetFlightWalk(false);
  owner->stateFlags_ &= static_cast<uint16_t>(~ActorState::Hovering);
  IActorImpl::ResetAI();
}

void Bendrel::FilterIncomingDamage(DamageResult& /*result*/, DamageRequest& request) {
  // An attack that deals damage and brings a condition along does not break the charge. Neither
  // the result nor the request is changed: only her own state is.
  if (!Has(kCharged) || request.formula != eDamageFormula::ConditionOnly) return;
  for (eConditionType breaker : kChargeBreakers) {
    if (request.condition != static_cast<int32_t>(breaker)) continue;
    state_ &= static_cast<uint8_t>(~kCharged);
    chargeTurns_ = 0;
    hold_ = 0;
    return;
  }
}

void Bendrel::RefreshEquipAnimations() {
  CActor* owner = GetActor();
  // Hostile forms keep the idle and walk rows that Setup and the flight gave them, whatever gear
  // they hold.
  if (owner->IsHostileSide()) return;
  // Her stances wear the base set's rows and the shared overlay shapes.
  static const CharacterStanceRows rows = [] {
    const BendrelTables& t = BendrelAnims();
    CharacterStanceRows r = StanceRowsOf(t, t.base);
    // The two attack rows replace what the general builder chose, so they have to be assigned
    // after it.
    r.bareAttack = &t.bareAttack;
    r.armedAttack = &t.armedAttack;
    return r;
  }();
  ApplyCharacterStance(*owner, rows);
}

bool Bendrel::IsStandingAnim() const {
  if (IActorImpl::IsStandingAnim()) return true;
  const CActor* owner = GetActor();
  // The fidget sits in a different slot for player and partner, so the number counts only together
  // with the category. In the other category it may belong to another motion.
  return (owner->category_ == eActorCategory::Player && owner->curAnim_ == kPlayerFidgetAnim) ||
         (owner->category_ == eActorCategory::Friend && owner->curAnim_ == kPartnerFidgetAnim);
}
