/*
 * Drives a boss that mixes ordinary attacks with summons, a line beam, a counter against distant
 * attackers and a meditation that takes up its turns. OnTurnAI advances the meditation and summon
 * counters, DecideAttack checks whether a special move is due, and PerformAttack queues it and
 * clears what called for it. The flag lineUp_ ties these together: low health or a distant hit
 * raises it, and it stays up until a beam or a summons is queued. Skills are queued as actions,
 * not run on the spot.
 */
#include "game/actor/chars/bossdorvath.h"

#include <initializer_list>
#include <memory>

#include "game/action/actionmanager.h"
#include "game/action/attackaction.h"
#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/actor/actorservices.h"
#include "game/actor/chars/charsteps.h"
#include "game/actor/damagerecords.h"
#include "game/attack/generalattack.h"
#include "game/condition/condition.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/turnrules.h"
#include "game/state/gamerandom.h"

namespace {

// Row 0 is the basic attack, so the skills start at index 1. ShukuchiCape and Meditation each
// stand on two rows with the same id, so only the index tells such a pair apart.
constexpr SkillRow kDorvathMethods[] = {
    BasicRow<CGeneralAttack>(),
    SkillRowOf<ShukuchiCape>(eSkillId::ShukuchiCape, eAttackType::Skill, eDamageFormula::Normal,
                             eReachShape::SameRoom, 1, 20),
    SkillRowOf<ShukuchiCapeDefection>(eSkillId::ShukuchiCape, eAttackType::Skill, eDamageFormula::Normal,
                                      eReachShape::SameRoom, 127, 0),
    SkillRowOf<AbsoluteCommands>(eSkillId::AbsoluteCommands, eAttackType::RangedSkill, eDamageFormula::Fixed,
                                 eReachShape::Line, 127, 10),
    SkillRowOf<RisingTao>(eSkillId::RisingTao, eAttackType::Skill, eDamageFormula::Fixed, eReachShape::SameRoom, 1,
                          15),
    SkillRowOf<SunmmonBoss>(eSkillId::SunmmonBoss, eAttackType::Skill, eDamageFormula::Normal, eReachShape::SameRoom,
                            1, 5),
    SkillRowOf<Meditation>(eSkillId::Meditation, eAttackType::Skill, eDamageFormula::Normal, eReachShape::SameRoom, 1,
                           10),
    SkillRowOf<MeditationInvoke>(eSkillId::Meditation, eAttackType::Skill, eDamageFormula::Normal,
                                 eReachShape::SameRoom, 1, 0),
};
static_assert(kDorvathMethods[BossDorvath::kShukuchiCapeIndex].id == eSkillId::ShukuchiCape &&
                  kDorvathMethods[BossDorvath::kAbsoluteCommandsIndex].id == eSkillId::AbsoluteCommands &&
                  kDorvathMethods[BossDorvath::kSummonIndex].id == eSkillId::SunmmonBoss &&
                  kDorvathMethods[BossDorvath::kMeditationInvokeIndex].id == eSkillId::Meditation,
              "the hooks address the list by index");

// Its own cells, frame-table page 6 of its sheet.
constexpr uint16_t kOwnPage = 6;
namespace cell {
// These numbers go unchanged into the animation records, each paired with kOwnPage, so they have
// to follow the cell order of that page.
constexpr uint16_t CapeRaised = 0;
constexpr uint16_t CapeSwept = 1;
constexpr uint16_t CapeClosed = 2;
constexpr uint16_t Landing = 3;
constexpr uint16_t ArmRaised = 4;
constexpr uint16_t Strike = 5;
constexpr uint16_t Cast = 6;
constexpr uint16_t CommandSouth = 7;
constexpr uint16_t CommandNorth = 8;
constexpr uint16_t CommandEast = 9;
constexpr uint16_t CommandWest = 10;
}  // namespace cell
// The command pose each facing shows, from the north clockwise.
constexpr uint16_t kCommandCells[8] = {cell::CommandNorth, cell::CommandNorth, cell::CommandEast,
                                       cell::CommandSouth, cell::CommandSouth, cell::CommandSouth,
                                       cell::CommandWest,  cell::CommandWest};

// A record over its own cells: frame i shows cells[i].
AnimDef OwnRecord(int fps, int8_t loops, std::initializer_list<uint16_t> cells) {
  // Frames and pages grow in step, one page for each frame. The cells 4, 4, 5 at 15 a second give
  // frameCount 3 and pages 6, 6, 6, lasting 0.2 seconds; naming a cell twice holds it twice as
  // long. The count is stored in an int8_t, so a record can have at most 127 cells.
  AnimDef def;
  def.flags = AnimFlags::Owned;
  def.loops = loops;
  def.fps = static_cast<int8_t>(fps);
  def.frameCount = static_cast<int8_t>(cells.size());
  for (uint16_t c : cells) {
    def.frames.push_back(c);
    def.pages.push_back(kOwnPage);
  }
  return def;
}
// Repeated without end (the records' repeat count of 255).
constexpr int8_t kEndless = -1;

// A null method or a missing action manager queues nothing, so callers may pass the result of
// GetAttackMethod unchecked. The counter flag is set before Add because the action is moved away
// there.
void QueueDorvathSkill(CActor* owner, IGameObj* target, CAttackMethod* method, bool counter) {
  CActionManager* actions = CActionManager::GetInstance();
  if (actions == nullptr || method == nullptr) return;
  auto action = std::make_unique<CAttackAction>(owner, target, method);
  action->SetCounter(counter);
  actions->Add(std::move(action));
}

}  // namespace

// Gives null for an actor of another type, or when its behaviour is not a BossDorvath.
BossDorvath* DorvathOf(const IGameObj* user) {
  const CActor* actor = AsActor(user);
  if (actor == nullptr || actor->actorType_ != BossDorvath::kActorType) return nullptr;
  return dynamic_cast<BossDorvath*>(actor->GetBehaviour());
}

void BossDorvath::Setup() {
  CActor* owner = GetActor();
  // The idle rows keep the shared frames: fourteen at 20 a second, forth and back.
  for (int d = 0; d < DirectionCount; ++d) owner->SetAnimation(AnimIndex::Idle + d, DefaultAnimDef(AnimIndex::Idle + d));
  using namespace cell;
  // Nine frames at 30 a second, 0.3 seconds in all: the cape is up for two, sweeps for three and
  // stays closed for four. The next record starts from the closed cape and ends in the landing.
  owner->SetAnimation(AnimIndex::SkillAttack,
                      OwnRecord(30, 1, {CapeRaised, CapeRaised, CapeSwept, CapeSwept, CapeSwept, CapeClosed,
                                        CapeClosed, CapeClosed, CapeClosed}));
  owner->SetAnimation(AnimIndex::SkillAttack + 1,
                      OwnRecord(30, 1, {CapeClosed, CapeClosed, CapeSwept, Landing, Landing, Landing, Landing}));
  owner->SetAnimation(AnimIndex::SkillAttack + 2, OwnRecord(15, 1, {ArmRaised, ArmRaised, Strike}));
  owner->SetAnimation(AnimIndex::SkillAttack + 3, OwnRecord(15, kEndless, {Strike, Strike, ArmRaised, Strike, Strike}));
  owner->SetAnimation(AnimIndex::SkillAttack + 4, OwnRecord(20, kEndless, {Cast, ArmRaised}));
  // One still frame for each facing, looked up in kCommandCells; facing 5, the south-west, shows
  // CommandSouth. The table has 8 entries, so DirectionCount may not exceed that.
  for (int d = 0; d < DirectionCount; ++d) owner->SetAnimation(kCommandPose + d, OwnRecord(20, 1, {kCommandCells[d]}));
  charsteps::ReportMissingLooks(*owner, "BossDorvath", kActorType);
  ClearAttackMethods();
  AddSkills(*this, kDorvathMethods);
  GetAttackMethod(kRisingTaoIndex)->power_ = 1.5f;
}

void BossDorvath::OnUpdate(float dt) {
  IActorImpl::OnUpdate(dt);
  CActor* owner = GetActor();
  // Checked after the base update, and only for the idle rows, so while it meditates the idle pose
  // turns into sleep but other animations are left to play.
  if (meditating_ && owner->curAnim_ >= AnimIndex::Idle && owner->curAnim_ < AnimIndex::Idle + DirectionCount) {
    owner->SetAnim(AnimIndex::Sleep);
  }
}

void BossDorvath::OnTurnAI() {
  CActor* owner = GetActor();
  if (meditating_) {
    // The Invincible condition is the sign that the meditation still holds; once it is gone, the
    // meditation counts as broken.
    if (owner->HasCondition(eConditionType::Invincible)) {
      // Counted first, then compared: from zero, kMeditationTurns turns pass and the one after
      // them ends it. The flag is dropped so that OnUpdate stops putting the sleep pose back, and
      // the invoke skill is then queued without a target.
      if (++meditationTurns_ > kMeditationTurns) {
        meditating_ = false;
        owner->PlayStandAnim(owner->facing_);
        owner->conditions_.Remove(static_cast<int>(eConditionType::Invincible));
        QueueDorvathSkill(owner, nullptr, GetAttackMethod(kMeditationInvokeIndex), false);
      }
    } else {
      // Broken early: it may meditate again.
      meditating_ = false;
      meditationTurns_ = 0;
      owner->PlayStandAnim(owner->facing_);
    }
  }
  int otherBosses = 0;
  if (const CGameObjManager* objects = CGameObjManager::FindInstance()) {
    for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
      const CActor* other = AsActor(obj);
      if (other != nullptr && other != owner && other->IsAlive() && other->category_ == eActorCategory::Boss) {
        ++otherBosses;
      }
    }
  }
  // With too many other living bosses the summon timer pauses but keeps its value, so it goes on
  // from there once enough of them have fallen.
  if (otherBosses > kMostOtherBosses) return;
  ++summonTimer_;
}

// The timer must pass kSummonDue, not just reach it. If the skill cannot be used yet, the summons
// stays due, since only PerformAttack resets the timer.
bool BossDorvath::SummonDue() const {
  const CAttackMethod* summon = GetAttackMethod(kSummonIndex);
  return summonTimer_ > kSummonDue && summon != nullptr && summon->CanUse(GetActor());
}

// Returns the first match in the order of the object list, which need not be the nearest foe.
CActor* BossDorvath::FirstFoeInBeam() const {
  const CActor* owner = GetActor();
  const CAttackMethod* beam = GetAttackMethod(kAbsoluteCommandsIndex);
  const CGameObjManager* objects = CGameObjManager::FindInstance();
  if (beam == nullptr || objects == nullptr) return nullptr;
  for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
    CActor* other = AsActor(obj);
    if (other == nullptr || other == owner || !other->IsAlive() || !owner->IsHostileTo(*other)) continue;
    if (beam->IsInReach(owner, other)) return other;
  }
  return nullptr;
}

// Tests the same conditions in the same order as PerformAttack, so a change to one needs the
// matching change in the other.
int BossDorvath::DecideAttack() {
  if (meditating_) return 1;
  if (SummonDue()) return 1;
  const CActor* owner = GetActor();
  // Happens once, strictly below half: with 100 maximum, 50 does nothing and 49 raises lineUp_.
  // While it meditates or a summons is due this line is not reached, which only delays the trigger
  // because halfHpUsed_ is still unset.
  if (!halfHpUsed_ && owner->hp_ < owner->maxHp_ / 2) {
    lineUp_ = true;
    halfHpUsed_ = true;
  }
  if (lineUp_ && FirstFoeInBeam() != nullptr) return 1;
  return -1;
}

bool BossDorvath::PerformAttack() {
  // Meditating, it spends the turn.
  if (meditating_) return false;
  CActor* owner = GetActor();
  if (SummonDue()) {
    // A summons also cancels a waiting beam.
    lineUp_ = false;
    summonTimer_ = 0;
    QueueDorvathSkill(owner, nullptr, GetAttackMethod(kSummonIndex), false);
    return true;
  }
  if (lineUp_) {
    // With no foe in the beam, lineUp_ stays set and the ordinary attack is used, so the beam is
    // tried again on a later turn.
    if (CActor* foe = FirstFoeInBeam()) {
      lineUp_ = false;
      fullPower_ = true;
      QueueDorvathSkill(owner, foe, GetAttackMethod(kAbsoluteCommandsIndex), false);
      return true;
    }
  }
  return IActorImpl::PerformAttack();
}

// Leaves the damage as it is and only queues an answer to it. A hit from distance 1 or less gets
// none; from 2 on it does. Once the even chance below raises lineUp_, further hits are ignored
// here until PerformAttack lowers it.
void BossDorvath::FilterIncomingDamage(DamageResult& result, DamageRequest& /*request*/) {
  if (meditating_ || lineUp_ || result.damage <= 0 || result.attacker == nullptr) return;
  const CActor* owner = GetActor();
  if (CDungeonMap::GetDistance(owner->GetPoints(), result.attacker->GetPoints()) <= 1) return;
  if (GameRandom::Instance().chance(0.5f)) {
    lineUp_ = true;
    fullPower_ = true;
  }
  charsteps::QueueBehaviourReaction(GetActor(), result.attacker, kShukuchiCapeIndex);
}

// The record's parameter is taken as a method index, the same kind of value the damage hook hands
// over with kShukuchiCapeIndex. The reaction counts as handled even if nothing could be queued.
bool BossDorvath::TryCounterAttack(const ReactionRecord& record) {
  QueueDorvathSkill(GetActor(), record.other, GetAttackMethod(record.parameter), true);
  return true;
}

// The death goes ahead whether or not a trophy callback is set.
bool BossDorvath::ConfirmDeath(const DeadInfo& /*info*/) {
  if (const auto& unlock = ActorServices::getInstance().unlockTrophy) unlock(static_cast<int>(kTrophy));
  return true;
}
