/*
 * Drives a stationary boss from its turn hooks, which queue entries of its attack method list by
 * index with the action manager. The hooks share a few fields: fieldActive_ stops further calls
 * and weakens incoming damage, floorEyeNext_ replaces the next attack, and fruitCountdown_ times
 * the next fruits. Setup has to build the list before a hook runs, because the indices point into
 * it. The strike and the opening camera move are carried out here as well, as timed commands in
 * sequence_.
 */
#include "game/actor/chars/deviltreant.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "game/action/actionmanager.h"
#include "game/action/attackaction.h"
#include "game/action/damagesequences.h"
#include "game/action/screenactions.h"
#include "game/actor/actor.h"
#include "game/actor/actorflags.h"
#include "game/actor/actorservices.h"
#include "game/actor/chars/charsteps.h"
#include "game/actor/damagerecords.h"
#include "game/anim/animcontainer.h"
#include "game/battle/battlecontext.h"
#include "game/command/cmdactor.h"
#include "game/command/cmdcamera.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/condition/condition.h"
#include "game/condition/conditionset.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effecttypes.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/messagelog.h"
#include "game/dungeon/turnrules.h"
#include "game/resource/effecttextures.h"
#include "game/script/drawenums.h"
#include "game/sound/setypes.h"
#include "game/sound/soundenums.h"
#include "game/sound/soundmanager.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

// The order is part of the contract: each row's place is the index constant of the same skill in
// DevilTreant. Insert or move a row only together with those constants.
constexpr SkillRow kTreantMethods[] = {
    SkillRowOf<DevilTreantStrike>(eSkillId::None, eAttackType::Melee, eDamageFormula::Normal, eReachShape::Square, 4,
                                  0),
    SkillRowOf<ForbiddenFieldDeployment>(eSkillId::ForbiddenField, eAttackType::Skill, eDamageFormula::Normal,
                                         eReachShape::Adjacent, 1, 0),
    SkillRowOf<ForbiddenFieldDisappearance>(eSkillId::ForbiddenField, eAttackType::Skill, eDamageFormula::Normal,
                                            eReachShape::Adjacent, 1, 0),
    SkillRowOf<SummonForbiddenFruits>(eSkillId::ForbiddenField, eAttackType::Skill, eDamageFormula::Normal,
                                      eReachShape::SameRoom, 1, 0),
    SkillRowOf<ForgetEye>(eSkillId::ForgetEye, eAttackType::Skill, eDamageFormula::Normal, eReachShape::SameRoom, 1,
                          50),
    SkillRowOf<FloorEye>(eSkillId::FloorEye, eAttackType::Skill, eDamageFormula::Skill, eReachShape::SameRoom, 1, 5),
    SkillRowOf<DestructionBeam>(eSkillId::DestructionBeam, eAttackType::Skill, eDamageFormula::Fixed,
                                eReachShape::SameRoom, 1, 10),
    SkillRowOf<CaloricNail>(eSkillId::CaloricNail, eAttackType::Skill, eDamageFormula::Normal, eReachShape::SameRoom,
                            1, 10),
    SkillRowOf<FourOfAKind>(eSkillId::FourOfAKind, eAttackType::Skill, eDamageFormula::Normal, eReachShape::SameRoom,
                            1, 0),
    SkillRowOf<ForbiddenFruitsDeath>(eSkillId::None, eAttackType::Skill, eDamageFormula::Normal, eReachShape::Adjacent,
                                     1, 0),
    SkillRowOf<DevilTreantFocus>(eSkillId::None, eAttackType::Skill, eDamageFormula::Normal, eReachShape::Adjacent, 1,
                                 0),
};
// Covers three ids and the length. A swap among the other rows still compiles, for instance
// between the three that share the ForbiddenField id, so check their order by hand.
static_assert(kTreantMethods[DevilTreant::kFourOfAKindIndex].id == eSkillId::FourOfAKind &&
                  kTreantMethods[DevilTreant::kCaloricNailIndex].id == eSkillId::CaloricNail &&
                  kTreantMethods[DevilTreant::kFloorEyeIndex].id == eSkillId::FloorEye &&
                  std::size(kTreantMethods) == DevilTreant::kFocusIndex + 1,
              "the hooks address the list by index");

// The body started with the tree: its fruits, idle arms and trunk, and wings.
constexpr eAnim kTreantBody[] = {eAnim::DevilTrent_Fruit_Normal_L,
                                 eAnim::DevilTrent_Fruit_Normal_R,
                                 eAnim::DevilTrent_Body_Neutral_MainHand_L,
                                 eAnim::DevilTrent_Body_Neutral_MainHand_R,
                                 eAnim::DevilTrent_Body_Neutral,
                                 eAnim::DevilTrent_Wing};
// Kept over the tree while they play: its withered fruits, its hurt and its field.
constexpr eAnim kTreantFollowed[] = {eAnim::DevilTrent_Fruit_Dead_R, eAnim::DevilTrent_Fruit_Dead_L,
                                     eAnim::DevilTrent_Damage, eAnim::DevilTrent_ForbiddenField};

// Loaded with the body so that the skills find them ready.
constexpr int kTreantKeptPictures[] = {
    static_cast<int>(eEffectTex::DevilTrent_Trunk),       static_cast<int>(eEffectTex::DevilTrent_Canopy),
    static_cast<int>(eEffectTex::DevilTrent_Arm_L),       static_cast<int>(eEffectTex::DevilTrent_Arm_R),
    static_cast<int>(eEffectTex::DevilTrent_Hand_L),      static_cast<int>(eEffectTex::DevilTrent_Hand_R),
    static_cast<int>(eEffectTex::DevilTrent_Eye),         static_cast<int>(eEffectTex::DevilTrent_Wing_L),
    static_cast<int>(eEffectTex::DevilTrent_Wing_R),      static_cast<int>(eEffectTex::DevilTrent_Root),
    static_cast<int>(eEffectTex::DevilTrent_Face),        static_cast<int>(eEffectTex::DevilTrent_Fruit),
    static_cast<int>(eEffectTex::DevilTrent_Fruit_Withered), static_cast<int>(eEffectTex::DevilTrent_Field),
    static_cast<int>(eEffectTex::DevilTrent_Field_Shard), static_cast<int>(eEffectTex::DevilTrent_Eye_Glow),
    static_cast<int>(eEffectTex::DevilTrent_Eye_Flash),   static_cast<int>(eEffectTex::DevilTrent_Beam),
    static_cast<int>(eEffectTex::DevilTrent_Beam_Spark),  static_cast<int>(eEffectTex::DevilTrent_Nail),
    static_cast<int>(eEffectTex::DevilTrent_Nail_Flame),  static_cast<int>(eEffectTex::DevilTrent_Hurt),
};

constexpr int kTreantTerrainClass = 4;
constexpr int kTirnessaType = ActorTypeOf(eActorType::Tirnessa);
constexpr int kFruitType = ActorTypeOf(eActorType::ForbiddenFruits);
constexpr const char* kTreantTotalKey = "const_g_pszAttackActionMessage_1";
constexpr int kTreantSmooth = 1;

// A handle below 0 stands for no actor. The fruits are kept as handles and looked up on each call,
// because they can be removed from the floor between turns.
CActor* ActorByHandle(int32_t handle) {
  const CGameObjManager* objects = CGameObjManager::FindInstance();
  return handle >= 0 && objects != nullptr ? AsActor(objects->FindByHandle(handle)) : nullptr;
}

}  // namespace

DevilTreant::DevilTreant(CActor* actor) : ScreenBodyBoss(actor, kTreantBody, kTreantFollowed) {}

// Null comes back for a non-actor, for another actor type, and for an actor whose behaviour is of
// another class, so callers have one test to make.
DevilTreant* DevilTreantOf(IGameObj* user) {
  CActor* actor = AsActor(user);
  if (actor == nullptr || actor->actorType_ != DevilTreant::kActorType) return nullptr;
  return dynamic_cast<DevilTreant*>(actor->GetBehaviour());
}

void PushTreantIdleStop(CCommandController& sequence, float at) {
  for (eAnim set : kTreantIdle) PushStopScreenAnimation(sequence, static_cast<int>(set), at);
}

// The offset is read when the commands are queued, not when they run. That holds because the tree
// does not step in between.
void PushTreantIdleStart(CCommandController& sequence, const CActor& tree, float at) {
  const FloatPoint offset = ScreenOffsetOf(tree);
  for (eAnim set : kTreantIdle) PushPlayScreenAnimationAt(sequence, static_cast<int>(set), offset.x, offset.y, at);
}

// The base values go in before RecalcStatus, which has to work from them, and the conditions
// follow in the order given. State bits are added with OR, so flags the monster already has
// remain.
void FortifyCalled(CActor& monster, std::span<const eConditionType> conditions) {
  for (eStableState state : {eStableState::InvalidBomb, eStableState::InvalidDeath, eStableState::InvalidIde,
                             eStableState::InvalidCondition, eStableState::InvalidLevelChange}) {
    monster.stableFlags_ |= 1u << static_cast<unsigned>(state);
  }
  monster.baseMaxHp_ = kFortifiedHp;
  constexpr uint8_t kFullPower = 15;
  monster.power_ = monster.maxPower_ = kFullPower;
  monster.baseAttack_ = monster.baseDefense_ = INT32_MAX;
  monster.baseAddAttack_ = monster.baseAddDefense_ = INT32_MAX;
  monster.RecalcStatus();
  for (eConditionType type : conditions) {
    const int t = static_cast<int>(type);
    monster.conditions_.Add(t, -1, false);
    // A condition that did not take has no active slot and is passed over; only one that is really
    // there gets marked as innate.
    if (ConditionSlot* slot = monster.conditions_.GetSlot(t); slot != nullptr && slot->IsActive()) {
      slot->flags |= ConditionSlotFlag::Innate;
    }
  }
  monster.SetColor(64, 64, 128);
}

void DevilTreant::Setup() {
  GetActor()->SetVisibleShadow(false);
  // Cleared first: a second set-up must not stack a second list.
  ClearAttackMethods();
  AddSkills(*this, kTreantMethods);
  // Has to follow AddSkills, since it reaches into the list just built.
  GetAttackMethod(kFloorEyeIndex)->power_ = FloorEye::kPower;
  GetActor()->SetTerrainValue(kTreantTerrainClass, 1);
  introDone_ = false;
  fieldActive_ = false;
  floorEyeNext_ = false;
  // Zero means the fruits are due at once: the first OnTurnAI without a field counts down to -1
  // and summons them.
  fruitCountdown_ = 0;
  fourOfAKindCount_ = 0;
  hurtTimer_ = 0.0f;
  StartBody();
  GetActor()->KeepEffectPictures(kTreantKeptPictures);
  charsteps::ReportMissingLooks(*GetActor(), "DevilTreant", kActorType);
}

// A timer of 0 means no hurt is showing. Once the timer passes kHurtSeconds, the idle sets return
// at the tree's present offset. The base update comes last and so works with the sets as just
// changed.
void DevilTreant::OnUpdate(float dt) {
  if (hurtTimer_ > 0.0f) {
    hurtTimer_ += dt;
    if (hurtTimer_ > kHurtSeconds) {
      StopScreenAnimation(static_cast<int>(eAnim::DevilTrent_Damage));
      const FloatPoint at = ScreenOffsetOf(*GetActor());
      for (eAnim set : kTreantIdle) PlayScreenAnimationAt(static_cast<int>(set), at.x, at.y);
      hurtTimer_ = 0.0f;
    }
  }
  ScreenBodyBoss::OnUpdate(dt);
}

// Hands a new action over to the manager, which then owns it. Without a manager nothing is queued,
// yet the callers change their flags all the same.
void DevilTreant::Queue(int index, IGameObj* target) {
  if (CActionManager* actions = CActionManager::GetInstance()) {
    actions->Add(std::make_unique<CAttackAction>(GetActor(), target, GetAttackMethod(index)));
  }
}

CActor* DevilTreant::LeftFruit() const { return ActorByHandle(leftFruit_); }
CActor* DevilTreant::RightFruit() const { return ActorByHandle(rightFruit_); }

// Without an object manager the count is 0, which callers read as nobody alive.
int DevilTreant::LiveAllyCount(int actorType) const {
  const CGameObjManager* objects = CGameObjManager::FindInstance();
  if (objects == nullptr) return 0;
  const CActor* self = GetActor();
  int count = 0;
  for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
    const CActor* other = AsActor(obj);
    if (other != nullptr && other->actorType_ == actorType && other->IsAlive() && self->IsAllyOf(*other)) ++count;
  }
  return count;
}

bool DevilTreant::HasLiveFruit() const { return LiveAllyCount(kFruitType) > 0; }
int DevilTreant::LiveTirnessaCount() const { return LiveAllyCount(kTirnessaType); }

// The camera's look is queued ahead of anything else on the first turn. After that at most one
// thing happens: the field goes up if a fruit lives, or the Tirnessas are called if none is left.
void DevilTreant::OnTurnStartAI() {
  if (!introDone_) {
    Queue(kFocusIndex);
    introDone_ = true;
  }
  // While the field is up no Tirnessas are called, even when the last of them has fallen.
  if (fieldActive_) return;
  if (HasLiveFruit()) {
    fieldActive_ = true;
    Queue(kDeploymentIndex);
    return;
  }
  if (LiveTirnessaCount() == 0) {
    // The call runs at once, before the count goes up: the first 25 are calls of four.
    Queue(kFourOfAKindIndex);
    ++fourOfAKindCount_;
    floorEyeNext_ = true;
  }
}

// Ends the field or counts toward new fruits, never both in one call. The death of the last fruit
// does not lower the field by itself; that waits for this hook, and hits until then still deal 1.
void DevilTreant::OnTurnAI() {
  if (fieldActive_) {
    if (HasLiveFruit()) return;
    fieldActive_ = false;
    floorEyeNext_ = true;
    fruitCountdown_ = kFruitTurns;
    Queue(kDisappearanceIndex);
    return;
  }
  // The call that breaks the field sets 10 and returns, so the next nine calls count 9 down to 1
  // and the tenth reaches 0 and summons.
  --fruitCountdown_;
  if (fruitCountdown_ > 0) return;
  Queue(kSummonFruitsIndex);
  // Held at 0 so that, if no living fruit raises the field, the next call summons again.
  fruitCountdown_ = 0;
}

// With the floor eye due the base class is not asked to decide; PerformAttack then spends the
// flag.
int DevilTreant::DecideAttack() { return floorEyeNext_ ? 1 : IActorImpl::DecideAttack(); }

bool DevilTreant::PerformAttack() {
  if (floorEyeNext_) {
    // The chosen method waits: the floor eye takes this attack.
    Queue(kFloorEyeIndex);
    floorEyeNext_ = false;
    return true;
  }
  // Looked at only after the flag test above. The nails therefore go ahead as this attack, and the
  // floor eye takes the following one.
  const CAttackMethod* chosen = GetChosenMethod();
  if (chosen != nullptr && chosen->GetSkillId() == SkillIdOf(eSkillId::CaloricNail)) floorEyeNext_ = true;
  return IActorImpl::PerformAttack();
}

// Changes the screen sets directly instead of queueing commands. Another hit during the hurt
// starts the display over.
void DevilTreant::OnDamaged(const DamageResult& /*result*/) {
  for (eAnim set : kTreantIdle) StopScreenAnimation(static_cast<int>(set));
  const FloatPoint at = ScreenOffsetOf(*GetActor());
  PlayScreenAnimationAt(static_cast<int>(eAnim::DevilTrent_Damage), at.x, at.y);
  // Just above 0, because OnUpdate takes 0 as not running. The hurt therefore shows for about 0.17
  // seconds.
  hurtTimer_ = 0.01f;
  if (!fieldActive_) return;
  if (CSoundManager* sounds = CSoundManager::getInstance()) sounds->playSe(SETypeOf(eSEType::SE0228));
}

// The trophy callback may be unset, so it is tested before the call. Death goes ahead either way.
bool DevilTreant::ConfirmDeath(const DeadInfo& /*info*/) {
  if (const auto& unlock = ActorServices::getInstance().unlockTrophy) unlock(kTrophy);
  return true;
}

// Matches the removed actors against the two remembered handles, so a fruit that was never
// registered plays no death here. Each handle is set to -1 when matched, so that it cannot match
// again.
void DevilTreant::OnActorsRemoved(std::vector<DeadInfo>& deaths) {
  IActorImpl::OnActorsRemoved(deaths);
  for (const DeadInfo& death : deaths) {
    if (death.victim == nullptr) continue;
    const int32_t handle = death.victim->GetHandle();
    if (handle == leftFruit_) {
      leftFruit_ = -1;
      Queue(kFruitsDeathIndex, death.victim);
    } else if (handle == rightFruit_) {
      rightFruit_ = -1;
      Queue(kFruitsDeathIndex, death.victim);
    }
  }
}

void DevilTreant::FilterIncomingDamage(DamageResult& result, DamageRequest& request) {
  IActorImpl::FilterIncomingDamage(result, request);
  if (!fieldActive_) return;
  // With the field up a hit for 500 becomes 1, while one for 0 stays at 0. An attack that brings
  // nothing but a bad condition is turned into a miss instead.
  if (result.damage > 0) {
    result.damage = 1;
  } else if (request.formula == eDamageFormula::ConditionOnly && Condition::IsBadType(request.condition)) {
    result.hit = 0;
  }
}

// With the tree at x 10, a fruit at 6 is the left one and one at 14 the right one; an equal column
// counts as right. Each side holds one handle, so a later fruit on the same side replaces the
// earlier.
void DevilTreant::RegisterFruit(const CActor& fruit) {
  if (fruit.GetPoints().x < GetActor()->GetPoints().x) {
    leftFruit_ = fruit.GetHandle();
  } else {
    rightFruit_ = fruit.GetHandle();
  }
}

// ---- DevilTreantStrike ----

bool DevilTreantStrike::IsVisible() const { return IsSeenCell(user_) || (target_ != nullptr && IsSeenCell(target_)); }

DevilTreantStrike::Mode DevilTreantStrike::DrawMode(const CActor& tree, const CActor& target) {
  const int treeColumn = tree.GetPoints().x;
  const int column = target.GetPoints().x;
  // The coin is tossed only for a target in the tree's own column, because the test stops early
  // otherwise. A target to the west thus costs no draw at all, and one to the east only the
  // critical draw below.
  const bool single = column > treeColumn || (column == treeColumn && GameRandom::Instance().chance(0.5f));
  // Five blows at 0.3 add up to a power of 1.5 against 1.0 for the single blow, and none of them
  // is a sure critical.
  if (!single) return {5, kFivefoldPower, 0};
  const bool sure = GameRandom::Instance().nextUInt32() % 100 < kSureCriticalPercent;
  return {1, 1.0f, static_cast<int8_t>(sure ? 100 : 0)};
}

DevilTreantStrike::HitLook DevilTreantStrike::LookOf(int8_t criticalRate) {
  const bool sure = criticalRate >= 100;
  return {{.effectId = EffectTypeOf(sure ? eEffectType::Critical : eEffectType::hit_nail),
           .offset = {50.0f, 30.0f},
           .scale = sure ? 2.5f : 1.5f,
           .speed = 1.5f},
          SETypeOf(sure ? eSEType::SE0195 : eSEType::SE0156)};
}

void DevilTreantStrike::Execute() {
  CActor* tree = AsActor(user_);
  CActor* target = AsActor(target_);
  if (tree == nullptr || target == nullptr) return;
  const Mode mode = DrawMode(*tree, *target);
  // The damage calls receive this object, so power and critical rate have to be set before the
  // first of them. Each use overwrites both, and nothing carries over from the last strike.
  power_ = mode.power;
  criticalRate_ = mode.criticalRate;
  const bool fivefold = mode.hits > 1;
  const auto totalLine = [&](int sum) {
    return FormatConstText(kTreantTotalKey, {tree->GetLogName(), target->GetLogName(), sum});
  };
  if (!shown_ || sequence_ == nullptr) {
    int sum = 0;
    // Results below 0 count as 0, so blows of 12, -1 and 9 add 21 to the total.
    for (int i = 0; i < mode.hits; ++i) sum += std::max(ApplyMethodDamageNow(tree, target, this, fivefold, true), 0);
    if (fivefold) MessageLog::getInstance().AddMessage(totalLine(sum));
    return;
  }
  CCommandController& seq = *sequence_;
  PushNotifyPlayerStruck(target, 0.0f);
  target->PlayStandAnim(target->facing_);
  // The attack sets start at 0 while the idle ones stop 0.03 seconds later, and the idle ones
  // return at 0.7, 0.03 before the attack sets stop. The overlaps keep the body from blinking out
  // at either change.
  constexpr float kSwapLag = 0.03f;
  constexpr float kArmsDown = 0.73f;
  constexpr float kBackToIdle = 0.7f;
  PushStopScreenAnimation(seq, static_cast<int>(eAnim::DevilTrent_Body_Neutral_MainHand_R), kSwapLag);
  PushStopScreenAnimation(seq, static_cast<int>(eAnim::DevilTrent_Body_Neutral_MainHand_L), kSwapLag);
  // Both idle arms are stopped whichever arm strikes, because the idle start further down brings
  // both back.
  const int arm = static_cast<int>(fivefold ? eAnim::DevilTrent_Attack_Arm_Hand_R : eAnim::DevilTrent_Attack_Arm_Hand_L);
  PushPlayAnimation(seq, arm, 0.0f, tree);
  PushStopScreenAnimation(seq, arm, kArmsDown);
  PushStopScreenAnimation(seq, static_cast<int>(eAnim::DevilTrent_Body_Neutral), kSwapLag);
  const int body = static_cast<int>(eAnim::DevilTrent_Body_Attack);
  PushPlayAnimation(seq, body, 0.0f, tree);
  PushStopScreenAnimation(seq, body, kArmsDown);
  PushTreantIdleStart(seq, *tree, kBackToIdle);
  seq.Emplace<CCmdSystemVoice>(tree, eVoiceGroup::Attack, 0.0f);
  const bool adjacent = CDungeonMap::IsAdjacent(tree->GetPoints(), target->GetPoints());
  const HitLook hit = LookOf(criticalRate_);
  int sum = 0;
  for (int i = 0; i < mode.hits; ++i) {
    // Blows land 0.05 seconds apart: five of them at 0.2, 0.25, 0.3, 0.35 and 0.4.
    const float t = 0.2f + 0.05f * static_cast<float>(i);
    const int d = seq.PushMethodDamage(tree, target, this, t, fivefold, true);
    // A blow without damage gets no turn, flash, sound or share in the total, but the remaining
    // blows still follow.
    if (d <= 0) continue;
    if (adjacent) PushTurnToward(target, tree, t);
    seq.Emplace<CCmdDamageAnim>(target, false, t);
    seq.Emplace<CCmdSystemVoice>(target, eVoiceGroup::Damage, t);
    PushHitFlash(target, hit.look, t);
    seq.Emplace<CCmdPlaySE>(hit.se, t);
    sum += d;
  }
  // Always 0.3 seconds after the last blow: 0.5 for one, 0.7 for five. The return to idle and the
  // total line are queued even if no blow did damage.
  const float m = static_cast<float>(mode.hits) * 0.05f + 0.45f;
  seq.Emplace<CCmdIdleAnim>(target, m, true);
  if (fivefold) PushLogMessage(totalLine(sum), 0, m);
}

// ---- DevilTreantFocus ----

void DevilTreantFocus::Execute() {
  CActor* tree = AsActor(user_);
  if (tree == nullptr || sequence_ == nullptr) return;
  PushNotifyPlayerStruck(target_, 0.0f);
  // The camera reaches the tree at 0.7 seconds, rests there until 1.5 and is back on the viewer at
  // 1.9.
  sequence_->Emplace<CCmdMoveCamera>(nullptr, tree->pixelPos_, 0.3f, 0.7f, kTreantSmooth);
  CActor* viewer = map_ != nullptr ? map_->GetViewer() : nullptr;
  // With no viewer there is nobody to return to, so only the move to the tree stays queued.
  if (viewer == nullptr) return;
  sequence_->Emplace<CCmdMoveCamera>(viewer, tree->pixelPos_, viewer->pixelPos_, 1.5f, 1.9f, kTreantSmooth);
}
