/*
 * Runs a boss whose rank selects its form: animation rows, attack list and behaviour each turn.
 * Setup installs the rows and the list, and the other methods then address that list by fixed
 * indices, so list order and index constants must change together. OnTurnAI queues extra actions
 * from two turn counters, one for support skills and one for the beams of rank 3. Death in the
 * rank 1 form is refused: ConfirmDeath leaves a pending flag, and the next OnTurnAI turns it into
 * the revival skill. A charge, shown by an aura the boss itself owns, raises the sword's power
 * until certain attacks have been queued.
 */
#include "game/actor/chars/grathol.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <span>

#include "game/action/actionmanager.h"
#include "game/action/attackaction.h"
#include "game/action/damagesequences.h"
#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/actor/actoranimdef.h"
#include "game/actor/chars/charsteps.h"
#include "game/actor/damagerecords.h"
#include "game/actor/actorservices.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effecttypes.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/turnmanager.h"
#include "game/dungeon/turnphaserunner.h"
#include "game/dungeon/turnrules.h"
#include "game/script/drawenums.h"
#include "game/state/gamedata.h"

namespace {

// Rank 0: the sword, the call and the ghosts.
constexpr SkillRow kGratholFirstMethods[] = {
    BasicRow<SwordOfKusanagi>(),
    SkillRowOf<CallDesire>(eSkillId::CallDesire, eAttackType::Skill, eDamageFormula::Skill, eReachShape::Diamond, 5,
                           15),
    SkillRowOf<SummonGhost>(eSkillId::SummonSmabbit, eAttackType::Skill, eDamageFormula::Normal,
                            eReachShape::SameRoom, 1, 5),
};
// Ranks 2 and 3, the beams from rank 3; the still form of rank 1 has the first
// kStillMethods of them.
constexpr SkillRow kGratholLaterMethods[] = {
    BasicRow<SwordOfKusanagi>(),
    SkillRowOf<CallDesire>(eSkillId::CallDesire, eAttackType::Skill, eDamageFormula::Skill, eReachShape::Diamond, 5,
                           15),
    SkillRowOf<Ryujin>(eSkillId::Ryujin, eAttackType::Skill, eDamageFormula::Normal, eReachShape::SameRoom, 1, 0),
    SkillRowOf<RapidStorm>(eSkillId::RapidStorm, eAttackType::Skill, eDamageFormula::Normal, eReachShape::SameRoom, 1,
                           0),
    SkillRowOf<MuFace>(eSkillId::MuFace, eAttackType::Skill, eDamageFormula::Normal, eReachShape::SameRoom, 1, 0),
    SkillRowOf<ReviveGrathol>(eSkillId::ReviveGrathol, eAttackType::Skill, eDamageFormula::Normal,
                              eReachShape::Anywhere, 1, 0),
    SkillRowOf<SummonSmabbit>(eSkillId::SummonSmabbit, eAttackType::Skill, eDamageFormula::Normal,
                              eReachShape::SameRoom, 1, 0),
    SkillRowOf<Slashwaltz>(eSkillId::Slashwaltz, eAttackType::Skill, eDamageFormula::Normal, eReachShape::Diamond, 2,
                           10),
    SkillRowOf<BlackThunderSword>(eSkillId::BlackThunderSword, eAttackType::Skill, eDamageFormula::Normal,
                                  eReachShape::Anywhere, 1, 10),
    SkillRowOf<PlorvikRealization>(eSkillId::PlorvikRealization, eAttackType::Skill, eDamageFormula::Normal,
                                   eReachShape::Square, 1, 5),
    SkillRowOf<GoldenBallBridge>(eSkillId::GoldenBallBridge, eAttackType::Skill, eDamageFormula::Normal,
                                 eReachShape::Square, 1, 5),
    SkillRowOf<GratholProtonBeam>(eSkillId::ProtonBeam, eAttackType::Skill, eDamageFormula::Fixed,
                                  eReachShape::SameRoom, 1, 0, 3),
    SkillRowOf<GratholAentacle>(eSkillId::EvilGratholAentacle, eAttackType::Skill, eDamageFormula::Normal,
                                eReachShape::Anywhere, 1, 0, 3),
    SkillRowOf<GratholApostropheRay>(eSkillId::ApostropheRay, eAttackType::Skill, eDamageFormula::Skill,
                                     eReachShape::Anywhere, 1, 0, 3),
    SkillRowOf<GratholFistStrike>(eSkillId::FistStrike, eAttackType::Skill, eDamageFormula::Normal,
                                  eReachShape::Diamond, 5, 0, 3),
};
// Counts the rows up to and including the revival, which the still form needs to leave its rank. A
// row inserted before that one shifts the later indices, and the assertion below then stops the
// build for those it checks.
constexpr size_t kStillMethods = Grathol::kReviveIndex + 1;
static_assert(kGratholFirstMethods[Grathol::kSummonGhostIndex].weight == 5 &&
                  kGratholLaterMethods[Grathol::kReviveIndex].id == eSkillId::ReviveGrathol &&
                  kGratholLaterMethods[Grathol::kSummonSmabbitIndex].id == eSkillId::SummonSmabbit &&
                  kGratholLaterMethods[Grathol::kGoldenBallIndex].id == eSkillId::GoldenBallBridge &&
                  kGratholLaterMethods[Grathol::kFistStrikeIndex].id == eSkillId::FistStrike,
              "the schedule addresses the list by index");

// The forms by rank, and the turns of the support and beam cycles.
constexpr int kFrailRank = 0;
constexpr int kStillRank = 1;
constexpr int kThirdRank = 2;
constexpr int kLastRank = 3;
// Values of support_ on which a skill falls due; the beam values further down are compared with
// beam_. Each must stay below the length of its cycle, or the counter never reaches it.
constexpr uint8_t kRyujinTurn = 0;
constexpr uint8_t kRapidStormTurn = 4;
constexpr uint8_t kMuFaceTurn = 8;
constexpr uint8_t kReviveTurn = 10;
constexpr uint8_t kProtonBeamTurn = 1;
constexpr uint8_t kAentacleTurn = 3;
constexpr uint8_t kApostropheTurn = 5;
constexpr uint8_t kFistStrikeTurn = 7;

// A run of animation rows of one look: loops (-1 without end), frames a second, frames.
struct GratholRows {
  // Both ends are included, so Idle to Idle + 7 covers the eight directions.
  int first, last;
  int8_t loops;
  int fps, frames;
};
constexpr GratholRows kGratholFirstRows[] = {
    {AnimIndex::Idle, AnimIndex::Idle + 7, -1, 20, 14}, {25, 25, 1, 20, 8}, {26, 26, 1, 20, 16}};
// Not interchangeable with the other tables: row 26 has 10 frames here and 16 in the other two.
constexpr GratholRows kGratholStillRows[] = {{AnimIndex::Walk, AnimIndex::Walk + 7, -1, 20, 14},
                                             {AnimIndex::Attack, AnimIndex::Attack + 7, 1, 30, 8},
                                             {AnimIndex::Damage, AnimIndex::Damage + 7, 1, 20, 1},
                                             {AnimIndex::Sleep, AnimIndex::Sleep, -1, 12, 1},
                                             {25, 25, 1, 20, 8},
                                             {26, 26, 1, 20, 10}};
constexpr GratholRows kGratholLaterRows[] = {
    {AnimIndex::Idle, AnimIndex::Idle + 7, -1, 20, 14}, {25, 25, 1, 20, 8}, {26, 26, 1, 20, 16},
    {27, 27, 1, 20, 16}, {28, 28, 1, 20, 24}, {29, 29, -1, 20, 2}, {30, 30, 1, 20, 6}, {31, 31, 1, 20, 7}};

// The aura of the charge.
constexpr int kAuraLayer = 2;
// Middle of the lower edge, so the aura stands on the point DrawInFront copies from the owner.
constexpr FloatPoint kAuraCentre{0.5f, 1.0f};
constexpr FloatPoint kAuraScale{1.5f, 1.5f};

// The first living actor of the Player category in the manager's list, or null when there is none.
// OnTurnAI tests for null before it asks the summon whether it can target.
CActor* GratholFloorPlayer() {
  CGameObjManager* objects = CGameObjManager::FindInstance();
  if (objects == nullptr) return nullptr;
  for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
    CActor* actor = AsActor(obj);
    if (actor != nullptr && actor->category_ == eActorCategory::Player && actor->IsAlive()) return actor;
  }
  return nullptr;
}

// A range test with both ends included, so it holds only while the minions' type numbers stay next
// to each other.
bool IsGratholMinion(const CActor& actor) {
  return actor.actorType_ >= Grathol::kFirstMinion && actor.actorType_ <= Grathol::kLastMinion;
}

}  // namespace

// Gives null for a user that is not this boss, so skills can ask about the charge whoever uses
// them; GratholSwordPower then falls back to the plain factor 1.
Grathol* GratholOf(IGameObj* user) {
  CActor* actor = AsActor(user);
  if (actor == nullptr || actor->actorType_ != Grathol::kActorType) return nullptr;
  return dynamic_cast<Grathol*>(actor->GetBehaviour());
}

float GratholSwordPower(IGameObj* user) {
  const Grathol* boss = GratholOf(user);
  return boss != nullptr && boss->IsCharged() ? Grathol::kChargedPower : 1.0f;
}

bool GratholMinionsAlive() {
  CGameObjManager* objects = CGameObjManager::FindInstance();
  if (objects == nullptr) return false;
  for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
    const CActor* actor = AsActor(obj);
    if (actor != nullptr && actor->IsAlive() && IsGratholMinion(*actor)) return true;
  }
  return false;
}

Grathol::Grathol(CActor* actor) : IActorImpl(actor) {}

Grathol::~Grathol() = default;

// Overwrites single rows of a table that must already be built. A rank without a form leaves the
// table as it was.
void Grathol::SetFormAnimations(int rank) {
  std::span<const GratholRows> rows;
  switch (rank) {
    case kFrailRank:
      rows = kGratholFirstRows;
      break;
    case kStillRank:
      rows = kGratholStillRows;
      break;
    case kThirdRank:
    case kLastRank:
      rows = kGratholLaterRows;
      break;
    default:
      return;
  }
  CActor* owner = GetActor();
  for (const GratholRows& run : rows) {
    for (int index = run.first; index <= run.last; ++index) {
      AnimDef def = charsteps::TimedAnim(index, run.fps, run.frames);
      // Each run's own loop count replaces the one TimedAnim gave, so the order of these two lines
      // matters.
      def.loops = run.loops;
      owner->SetAnimation(index, def);
    }
  }
}

void Grathol::Setup() {
  CActor* owner = GetActor();
  owner->SetVisibleShadow(true);
  // Setup adds a whole list, so the old one goes first; otherwise a second call would leave both
  // in place.
  ClearAttackMethods();
  owner->BuildAnimationTable();
  const int rank = owner->rank_;
  SetFormAnimations(rank);
  switch (rank) {
    case kFrailRank:
      AddSkills(*this, kGratholFirstMethods);
      break;
    case kStillRank:
      owner->SetVisibleShadow(false);
      // The still form takes the front part of the later list rather than a list of its own, so
      // kReviveIndex and kRapidStormIndex mean the same skills in ranks 1 to 3.
      AddSkills(*this, std::span<const SkillRow>(kGratholLaterMethods, kStillMethods));
      break;
    case kThirdRank:
    case kLastRank:
      AddSkills(*this, kGratholLaterMethods);
      if (rank == 3) KeepEvilBossPictures(*owner);
      break;
    default:
      AddSkills(*this, std::span<const SkillRow>(kGratholFirstMethods, 1));
      break;
  }
}

void Grathol::OnDetach() {
  if (GetActor()->rank_ == 1) GetActor()->SetVisibleShadow(false);
}

void Grathol::OnUpdate(float dt) {
  IActorImpl::OnUpdate(dt);
  // The aura is held by this object and not by the object manager, so its animation moves on only
  // through this call and it is drawn only by DrawInFront.
  if (aura_ != nullptr) aura_->Update(dt);
}

void Grathol::DrawInFront(Orrin::Graphics::IOrrinSpriteDraw* drawer, const FloatPoint& camera) {
  if (aura_ == nullptr) return;
  aura_->pixelPos_ = GetActor()->pixelPos_;
  aura_->Draw(drawer, camera);
}

void Grathol::Charge() {
  charged_ = true;
  // Charging again keeps the running aura, so its animation does not jump back to the start.
  if (aura_ != nullptr) return;
  CActor* owner = GetActor();
  aura_ = std::make_unique<CEffect>(owner->GetTextures());
  aura_->SetEffectType(EffectTypeOf(eEffectType::kegare));
  aura_->drawLayer_ = kAuraLayer;
  aura_->centre_ = kAuraCentre;
  aura_->scaling_ = kAuraScale;
  aura_->playOnce_ = 0;
  aura_->visible_ = 1;
  aura_->SetAnim(0);
}

void Grathol::Discharge() {
  charged_ = false;
  aura_.reset();
}

// The still form never takes a step; the others move by the common rule.
bool Grathol::MoveStep() {
  if (GetActor()->rank_ == 1) return false;
  return IActorImpl::MoveStep();
}

bool Grathol::PerformAttack() {
  // Read before the base call, so that the id tested below belongs to the attack being performed
  // even if the base changes the choice. The charge is spent only when the attack was really
  // queued, and only by the three ids listed; RapidStorm, for one, leaves it.
  CAttackMethod* method = GetChosenMethod();
  const bool queued = IActorImpl::PerformAttack();
  if (queued && method != nullptr) {
    const int16_t id = method->GetSkillId();
    if (id == SkillIdOf(eSkillId::None) || id == SkillIdOf(eSkillId::CallDesire) ||
        id == SkillIdOf(eSkillId::Slashwaltz)) {
      Discharge();
    }
  }
  return queued;
}

// More than one action can be queued in a turn: a summon, a support skill and, at rank 3, a beam.
// Rank 0 leaves at once, and neither counter moves for it.
void Grathol::OnTurnAI() {
  CActor* owner = GetActor();
  const int rank = owner->rank_;
  CActionManager* actions = CActionManager::GetInstance();
  if (rank == 0 || actions == nullptr) return;
  CActor* player = GratholFloorPlayer();
  const auto queue = [&](int index, IGameObj* target) {
    if (CAttackMethod* method = GetAttackMethod(index)) {
      actions->Add(std::make_unique<CAttackAction>(owner, target, method));
    }
  };
  // The revival has the turn to itself: the flag is cleared first so that it is queued once, and
  // the early return leaves both counters where they were.
  if (revivalPending_) {
    revivalPending_ = false;
    queue(kReviveIndex, nullptr);
    return;
  }
  if (rank > 1 && player != nullptr) {
    const CAttackMethod* summon = GetAttackMethod(kSummonSmabbitIndex);
    if (summon != nullptr && summon->CanTarget(owner, player)) queue(kSummonSmabbitIndex, player);
  }
  const bool minions = GratholMinionsAlive();
  switch (support_) {
    case kRyujinTurn:
      if (minions) queue(kRyujinIndex, player);
      break;
    case kRapidStormTurn:
      if (minions) queue(kRapidStormIndex, player);
      break;
    case kMuFaceTurn:
      if (minions) queue(kMuFaceIndex, player);
      break;
    case kReviveTurn:
      // Strictly below half, with the half rounded down: of 101 HP the half is 50, so 49 qualifies
      // and 50 does not.
      if (rank == 2 && owner->hp_ < owner->maxHp_ / 2) queue(kReviveIndex, nullptr);
      break;
    default:
      break;
  }
  // Advances whether or not the skill was queued. If support_ is 4 and no minion lives, RapidStorm
  // is passed over and must wait for the next round of the cycle.
  support_ = static_cast<uint8_t>((support_ + 1) % kSupportCycle);
  if (rank != 3) return;
  switch (beam_) {
    case kProtonBeamTurn:
      queue(kProtonBeamIndex, player);
      break;
    case kAentacleTurn:
      queue(kAentacleIndex, player);
      break;
    case kApostropheTurn:
      queue(kApostropheIndex, player);
      break;
    case kFistStrikeTurn:
      queue(kFistStrikeIndex, player);
      break;
    default:
      break;
  }
  // Moves only at rank 3 and wraps by its own length, so beams and support skills do not keep a
  // fixed pairing unless the cycles are equally long.
  beam_ = static_cast<uint8_t>((beam_ + 1) % kBeamCycle);
}

// Returning false refuses the death. Only rank 1 does so: it stays on 1 HP, its minions fall, and
// the flag set here makes the next OnTurnAI queue the revival.
bool Grathol::ConfirmDeath(const DeadInfo& /*info*/) {
  CActor* owner = GetActor();
  if (owner->rank_ != 1) return true;
  revivalPending_ = true;
  // Ends at 1 HP in each case: a maximum of 300 gives 1 directly, while a maximum of 0 first gives
  // 0 and the next line lifts it to 1.
  owner->SetHp(owner->maxHp_ <= 1 ? owner->maxHp_ : 1);
  if (owner->hp_ < 1) owner->hp_ = 1;
  // The refused death is noted as a defeat here, while rank_ still names the form that fell.
  if (GameData* game = ActorServices::getInstance().gameData) {
    game->MarkActorDefeated(owner->actorType_, static_cast<int>(owner->category_), owner->rank_);
  }
  CGameObjManager* objects = CGameObjManager::FindInstance();
  if (objects == nullptr) return false;
  // Minions fall through death records credited to the boss, not through damage. Without an object
  // manager this step is skipped, but the death is still refused.
  for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
    CActor* minion = AsActor(obj);
    if (minion == nullptr || !minion->IsAlive() || !IsGratholMinion(*minion)) continue;
    minion->PlayDamageAnim(minion->facing_);
    (void)RegisterDeathRecord(minion, owner, false, static_cast<int>(eAttackType::Skill),
                              SkillIdOf(eSkillId::ReviveGrathol));
  }
  return false;
}

bool Grathol::TryCounterAttack(const ReactionRecord& record) {
  CActionManager* actions = CActionManager::GetInstance();
  // The record's parameter is an index into the attack list, put there by FilterIncomingDamage.
  // The action is aimed at the floor's player, not at whoever caused the reaction.
  CAttackMethod* method = GetAttackMethod(record.parameter);
  if (actions == nullptr || method == nullptr) return false;
  actions->Add(std::make_unique<CAttackAction>(GetActor(), GratholFloorPlayer(), method));
  return true;
}

void Grathol::FilterIncomingDamage(DamageResult& result, DamageRequest& /*request*/) {
  CActor* owner = GetActor();
  if (owner->rank_ == 0) {
    // Widened so that a huge hit stays the largest one, not a wrapped one.
    const int64_t taken = int64_t{result.damage} * kFrailty;
    result.damage = static_cast<int32_t>(std::min<int64_t>(taken, std::numeric_limits<int32_t>::max()));
    // Leaves before the reaction below: kRapidStormIndex belongs to the later list, and the rank 0
    // list has only three entries.
    return;
  }
  // The damage stays as it is; the hit only queues a reaction, which TryCounterAttack turns into
  // RapidStorm by its index.
  if (result.skillId == SkillIdOf(eSkillId::PlanetMavekSlow)) {
    charsteps::QueueBehaviourReaction(owner, result.attacker, kRapidStormIndex);
  }
}
