/*
 * Equips the three types of this actor with their attack methods and drives the split and
 * explosion of type C. Setup fills the method list from a table per type, and later code picks
 * from it by index, so the order of the rows matters. A pending splitRequest_ makes DecideAttack
 * choose to attack, and PerformAttack uses it up. The explosion can also come from damage:
 * OnDamaged queues a reaction that TryCounterAttack later turns into an action.
 */
#include "game/actor/chars/alienbit.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/action/attackaction.h"
#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/actor/damagerecords.h"
#include "game/attack/strikeattack.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/turnmanager.h"
#include "game/dungeon/turnrules.h"
#include "game/state/gamerandom.h"

namespace {

// The skill motions Setup writes: page 4, 40 frames a second.
AnimDef AlienbitMotion(std::initializer_list<uint16_t> frames) {
  AnimDef def;
  def.flags = 0;
  def.loopFrame = 0;
  def.fps = 40;
  // The count is stored in 8 signed bits, so a motion can have at most 127 frames.
  def.frameCount = static_cast<int8_t>(frames.size());
  def.frames.assign(frames.begin(), frames.end());
  def.pages.assign(frames.size(), 4);
  return def;
}

constexpr int kWalkFrameCount = 10;

// Reach and formula are the same for all types; only the weight differs, 10 for A and B and 5 for
// C.
constexpr SkillRow kDivision(int8_t weight) {
  return SkillRowOf<AlienbitDivision>(eSkillId::AlienbitDivision, eAttackType::Skill, eDamageFormula::Normal,
                                      eReachShape::Diamond, 3, weight);
}

// A strikes; B shoots; C strikes in silence, arms a split from its skill
// entry and blows itself up. Each splits.
constexpr SkillRow kAlienbitAMethods[] = {BasicRow<CStrikeAttack>(), kDivision(10)};
constexpr SkillRow kAlienbitBMethods[] = {
    SkillRowOf<AlienbitBarrage>(eSkillId::None, eAttackType::Shot, eDamageFormula::Skill, eReachShape::Line, 10, 30),
    kDivision(10),
};
constexpr SkillRow kAlienbitCMethods[] = {
    BasicRow<AlienbitCStrike>(),
    SkillRowOf<AlienbitCStrike>(eSkillId::None, eAttackType::Skill, eDamageFormula::Normal, eReachShape::Diamond, 3,
                                30),
    kDivision(5),
    SkillRowOf<AlienbitExplosion>(eSkillId::AlienbitExplosion, eAttackType::Skill, eDamageFormula::Ratio,
                                  eReachShape::Diamond, 3, 25),
};
static_assert(std::size(kAlienbitCMethods) == Alienbit::kExplosionIndex + 1 &&
                  kAlienbitCMethods[Alienbit::kDivisionIndex].id == eSkillId::AlienbitDivision,
              "the split and the explosion sit where PerformAttack looks for them");

}  // namespace

bool IsAlienbitC(const IGameObj* obj) {
  const CActor* actor = AsActor(obj);
  return actor != nullptr && actor->actorType_ == Alienbit::kTypeC;
}

void Alienbit::Setup() {
  CActor* owner = GetActor();
  for (int d = 0; d < DirectionCount; ++d) owner->SetAnimFrameCount(AnimIndex::Walk + d, kWalkFrameCount);
  // Fifteen frames up and back last 0.375 seconds at this rate; the eight of the second motion
  // last 0.2.
  owner->SetAnimation(AnimIndex::SkillAttack, AlienbitMotion({0, 1, 2, 3, 4, 5, 6, 7, 6, 5, 4, 3, 2, 1, 0}));
  owner->SetAnimation(AnimIndex::SkillAttack + 1, AlienbitMotion({7, 6, 5, 4, 3, 2, 1, 0}));
  // Emptied first so that a repeated Setup does not append a second set of methods.
  ClearAttackMethods();
  const int type = owner->actorType_;
  if (type == kTypeA) AddSkills(*this, kAlienbitAMethods);
  if (type == kTypeB) AddSkills(*this, kAlienbitBMethods);
  if (type == kTypeC) AddSkills(*this, kAlienbitCMethods);
}

int Alienbit::DecideAttack() { return splitRequest_ ? 1 : IActorImpl::DecideAttack(); }

bool Alienbit::PerformAttack() {
  CActor* owner = GetActor();
  const bool armed = splitRequest_;
  // Used up before the tests, so a sealed actor loses its request and attacks in the ordinary way
  // instead of splitting later.
  splitRequest_ = false;
  if (!armed || owner->actorType_ != kTypeC || owner->HasCondition(eConditionType::Sealed)) {
    return IActorImpl::PerformAttack();
  }
  int chosen = kDivisionIndex;
  // Passing the roll is not enough: without a suitable living neighbour the actor still splits.
  if (GameRandom::Instance().nextUInt32() % 100 < kExplodeInsteadChance) {
    const CDungeonMap* floor = Floor();
    const CCell* cell = floor ? floor->GetCellAt(owner->GetPoints()) : nullptr;
    for (int d = 0; cell != nullptr && d < DirectionCount; ++d) {
      const CCell* next = cell->GetNeighbour(d);
      const CActor* other = next ? AsActor(next->GetObj(eGameObjType::Actor)) : nullptr;
      if (other == nullptr || !other->IsAlive()) continue;
      // For an actor on the hostile side only player-side neighbours count; for one that is not,
      // any living neighbour does.
      if (!owner->IsHostileSide() || other->IsPlayerSide()) {
        chosen = kExplosionIndex;
        break;
      }
    }
  }
  CActionManager::GetInstance()->Add(std::make_unique<CAttackAction>(owner, nullptr, GetAttackMethod(chosen)));
  return true;
}

// A living, unsealed enemy of type C answers a hit on its hit points with its explosion, but only
// if the damage used the Ratio formula. Its own explosion row uses that formula too.
void Alienbit::OnDamaged(const DamageResult& result) {
  CActor* owner = GetActor();
  if (result.target == nullptr || exploded_ || !owner->IsAlive() || owner->actorType_ != kTypeC) return;
  if (owner->category_ != eActorCategory::Enemy || owner->HasCondition(eConditionType::Sealed)) return;
  if (result.hit == 0 || result.request.stat != eDamageStat::Hp || result.request.formula != eDamageFormula::Ratio) {
    return;
  }
  TurnManager* turns = TurnManager::FindInstance();
  if (turns == nullptr) return;
  ReactionRecord record;
  record.actor = owner;
  record.other = result.attacker;
  record.kind = ReactionKind::Behaviour;
  // The method's index travels in the record, and TryCounterAttack looks the method up with it.
  record.parameter = kExplosionIndex;
  turns->GetRunner().QueueReaction(record);
}

bool Alienbit::TryCounterAttack(const ReactionRecord& record) {
  CAttackMethod* method = GetAttackMethod(record.parameter);
  // exploded_ is tested again because time passes between queueing and this call, and several hits
  // can each have queued a record.
  if (method == nullptr || exploded_) return false;
  CActionManager::GetInstance()->Add(std::make_unique<CAttackAction>(GetActor(), nullptr, method));
  return true;
}
