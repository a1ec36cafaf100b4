/*
 * Runs a boss drawn as screen animations, together with its stance, quake and death shows. Turn
 * hooks read counters and flags, then queue attack methods by their place in one table; the
 * methods push timed steps and call back into the behaviour. Falling health asks for the stance,
 * whose show ends by setting it; it then heals and counters until its turns run out or another
 * actor helps the boss. The quake call starts a separate count that triggers three later strikes.
 * Setup must come first, since the hooks depend on its method list and cleared state.
 */
#include "game/actor/chars/greatglendrove.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "game/action/actionmanager.h"
#include "game/action/attackaction.h"
#include "game/action/damagesequences.h"
#include "game/action/screenactions.h"
#include "game/actor/actor.h"
#include "game/actor/actorservices.h"
#include "game/actor/actorstatus.h"
#include "game/actor/chars/charsteps.h"
#include "game/actor/damagerecords.h"
#include "game/anim/animcontainer.h"
#include "game/command/cmdcamera.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/command/deferredcall.h"
#include "game/condition/condition.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/turnrules.h"
#include "game/resource/effecttextures.h"
#include "game/script/drawenums.h"
#include "game/sound/soundenums.h"
#include "game/state/textformat.h"

namespace {

using namespace glendrove;

// The order of the rows is part of the contract: Queue and GetAttackMethod address them by index.
// Two ids appear in two rows each, so an id alone does not tell which method is meant. A row put
// in the middle shifts all that follow, and the death method has to stay last.
constexpr SkillRow kGlendroveMethods[] = {
    SkillRowOf<GreatGlendroveOnbashira>(eSkillId::None, eAttackType::Melee, eDamageFormula::Normal,
                                        eReachShape::Square, 2, 0),
    SkillRowOf<EmpyrathSword>(eSkillId::EmpyrathSword, eAttackType::Skill, eDamageFormula::Normal,
                              eReachShape::Adjacent, 1, 40),
    SkillRowOf<OverlyBrightGuestStars>(eSkillId::OverlyBrightGuestStars, eAttackType::Skill, eDamageFormula::Skill,
                                       eReachShape::SameRoom, 1, 10),
    SkillRowOf<GreatGlendroveCounter>(eSkillId::GreatGlendroveCounter, eAttackType::Skill, eDamageFormula::Normal,
                                      eReachShape::SameRoom, 1, 0),
    SkillRowOf<GreatGlendroveCounterHeal>(eSkillId::GreatGlendroveCounter, eAttackType::Skill,
                                          eDamageFormula::Normal, eReachShape::SameRoom, 1, 0),
    SkillRowOf<GodCounterSpark>(eSkillId::GodCounterSpark, eAttackType::Skill, eDamageFormula::Fixed,
                                eReachShape::SameRoom, 1, 0),
    SkillRowOf<GodCounterOnbashira>(eSkillId::GodCounterOnbashira, eAttackType::Skill, eDamageFormula::Normal,
                                    eReachShape::SameRoom, 1, 0),
    SkillRowOf<GodSevereEarthQuakeCreate>(eSkillId::GodSevereEarthQuake, eAttackType::Skill, eDamageFormula::Normal,
                                          eReachShape::SameRoom, 1, 0),
    SkillRowOf<GodSevereEarthQuake>(eSkillId::GodSevereEarthQuake, eAttackType::Skill, eDamageFormula::Skill,
                                    eReachShape::SameRoom, 1, 0),
    SkillRowOf<GodGlendroveIronRing>(eSkillId::GodGlendroveIronRing, eAttackType::Skill, eDamageFormula::Normal,
                                     eReachShape::Diamond, 5, 20),
    SkillRowOf<GreatGlendroveAngelDead>(eSkillId::None, eAttackType::Skill, eDamageFormula::Normal,
                                        eReachShape::SameRoom, 1, 0),
};
// Rows that share an id look alike to this check, so the order within such a pair has to be kept
// by hand.
static_assert(kGlendroveMethods[GreatGlendroveAngel::kSparkIndex].id == eSkillId::GodCounterSpark &&
                  kGlendroveMethods[GreatGlendroveAngel::kQuakeIndex].id == eSkillId::GodSevereEarthQuake &&
                  kGlendroveMethods[GreatGlendroveAngel::kIronRingIndex].id == eSkillId::GodGlendroveIronRing &&
                  std::size(kGlendroveMethods) == GreatGlendroveAngel::kDeadIndex + 1,
              "the hooks address the list by index");

constexpr eAnim kGlendroveBody[] = {eAnim::GreatGlendroveAngel_Idle};
// Kept over the angel while they play: its stance and its hurt.
constexpr eAnim kGlendroveFollowed[] = {eAnim::GreatGlendroveAngel_TenChiShinTouNoKamae_Loop,
                                        eAnim::GreatGlendroveAngel_Damage};

// Setup hands these to the owner to be kept loaded.
constexpr int kGlendrovePictures[] = {
    static_cast<int>(eEffectTex::GreatGlendroveAngel_Parts_00), static_cast<int>(eEffectTex::GreatGlendroveAngel_Parts_01),
    static_cast<int>(eEffectTex::GreatGlendroveAngel_Parts_02), static_cast<int>(eEffectTex::GreatGlendroveAngel_Parts_03),
    static_cast<int>(eEffectTex::GreatGlendroveAngel_Parts_04), static_cast<int>(eEffectTex::GreatGlendroveAngel_Parts_05),
    static_cast<int>(eEffectTex::GreatGlendroveAngel_Parts_06), static_cast<int>(eEffectTex::GreatGlendroveAngel_Parts_07),
    static_cast<int>(eEffectTex::GreatGlendroveAngel_Parts_08), static_cast<int>(eEffectTex::GreatGlendroveAngel_Parts_09),
    static_cast<int>(eEffectTex::GreatGlendroveAngel_Parts_10), static_cast<int>(eEffectTex::GreatGlendroveAngel_Parts_11),
    static_cast<int>(eEffectTex::GreatGlendroveAngel_Parts_12), static_cast<int>(eEffectTex::GreatGlendroveAngel_Parts_13),
    static_cast<int>(eEffectTex::GreatGlendroveAngel_Parts_14), static_cast<int>(eEffectTex::GreatGlendroveAngel_Parts_15),
    static_cast<int>(eEffectTex::GreatGlendroveAngel_Parts_16), static_cast<int>(eEffectTex::GreatGlendroveAngel_Halo),
};

constexpr const char* kStanceKey = "const_g_pszGreatGlendroveCounter";
constexpr const char* kQuakeKey = "const_g_pszGodSevereEarthQuake";
constexpr int kGlendroveSmooth = 1;

// The screen animation calls take plain numbers, so the scoped enum has to be cast.
int Set(eAnim set) { return static_cast<int>(set); }

}  // namespace

// The length of a set in seconds; the shows below derive their end times from it.
float glendrove::PlayTime(eAnim set) {
  return CAnimContainer::getInstance().GetDuration(static_cast<unsigned>(set));
}

// The product is made in 64 bits: 30,000,000 times 75 would already overflow 32. The share is
// rounded down and the test is strict, so 25 percent of 150 is 37, and 36 is below it while 37 is
// not.
bool IsBelowShare(int32_t value, int32_t maximum, int32_t percent) {
  return int64_t{value} < int64_t{maximum} * percent / 100;
}

GreatGlendroveAngel::GreatGlendroveAngel(CActor* actor)
    : ScreenBodyBoss(actor, kGlendroveBody, kGlendroveFollowed) {}

// Null for another actor type, for no actor, and for a behaviour of another class, so callers test
// the result before using it.
GreatGlendroveAngel* GreatGlendroveAngelOf(IGameObj* user) {
  CActor* actor = AsActor(user);
  if (actor == nullptr || actor->actorType_ != GreatGlendroveAngel::kActorType) return nullptr;
  return dynamic_cast<GreatGlendroveAngel*>(actor->GetBehaviour());
}

void GreatGlendroveAngel::Setup() {
  CActor* owner = GetActor();
  owner->SetVisibleShadow(false);
  // Cleared first: a second set-up must not stack a second list.
  ClearAttackMethods();
  AddSkills(*this, kGlendroveMethods);
  // Set by hand after the table is loaded, since the method object does not exist before
  // AddSkills.
  GetAttackMethod(kStarsIndex)->power_ = OverlyBrightGuestStars::kPower;
  PlayScreenAnimationAt(BodySet(), 0.0f, 0.0f);
  owner->KeepEffectPicturesLoaded(kGlendrovePictures);
  // Every counter and flag goes back to its start, so a second set-up does not inherit a stance or
  // a running quake count.
  stance_ = false;
  restoreDefence_ = false;
  stanceRequest_ = false;
  hpStage_ = 0;
  stanceTurns_ = 0;
  quakeCounter_ = 0;
  turnCounter_ = 0;
  flashTimer_ = 0.0f;
  charsteps::ReportMissingLooks(*owner, "GreatGlendroveAngel", kActorType);
}

void GreatGlendroveAngel::OnUpdate(float dt) {
  // Zero means no hurt animation is playing. OnDamaged starts the timer just above zero; once it
  // passes kFlashSeconds the body set is put back and the timer is switched off.
  if (flashTimer_ > 0.0f) {
    flashTimer_ += dt;
    if (flashTimer_ > kFlashSeconds) {
      StopScreenAnimation(Set(eAnim::GreatGlendroveAngel_Damage));
      PlayScreenAnimationAt(BodySet(), 0.0f, 0.0f);
      flashTimer_ = 0.0f;
    }
  }
  ScreenBodyBoss::OnUpdate(dt);
}

// Queues the method with no target; the attack runs when the action manager reaches it, not inside
// this call. Without a manager nothing happens.
void GreatGlendroveAngel::Queue(int index) {
  if (CActionManager* actions = CActionManager::GetInstance()) {
    actions->Add(std::make_unique<CAttackAction>(GetActor(), nullptr, GetAttackMethod(index)));
  }
}

void GreatGlendroveAngel::OnTurnAI() {
  CActor* owner = GetActor();
  // The strike starts at once: its power is read before the count goes on.
  if (quakeCounter_ == 3 || quakeCounter_ == 6 || quakeCounter_ == 11) Queue(kQuakeIndex);
  // Zero means no quake is under way. The quake call lifts the count to 1, so the strikes fall on
  // the third, sixth and eleventh of these turns; on the eleventh it goes from 11 to 12 and back
  // to 0.
  if (quakeCounter_ != 0 && ++quakeCounter_ >= 12) quakeCounter_ = 0;
  // Undoes the halving made by EndStance, one turn later. It has to stand before the stance block:
  // placed after it, a stance ending this turn would get its defence back at once.
  if (restoreDefence_) {
    restoreDefence_ = false;
    const ActorStatusData& status = ActorStatusTable::Instance().GetStatus(owner->actorType_, owner->category_,
                                                                         owner->rank_);
    const uint32_t value = status.def.Evaluate(owner->level_);
    // The table value is unsigned, so it is capped before the cast to keep a huge one from turning
    // negative.
    owner->baseDefense_ = static_cast<int32_t>(std::min<uint32_t>(value, INT32_MAX));
    owner->RecalcDefense();
  }
  // Each stance turn heals, including the one that ends it, as the heal is queued before the test.
  // The return keeps turnCounter_ still during the stance, while the quake count above goes on.
  if (stance_) {
    Queue(kCounterHealIndex);
    if (++stanceTurns_ > kStanceTurns) EndStance();
    return;
  }
  // The counter stays at kQuakeCallAgain for one whole turn, so that DecideAttack and
  // PerformAttack can match it; the turn after sends it to kTurnWrap.
  if (++turnCounter_ > kQuakeCallAgain) turnCounter_ = kTurnWrap;
}

int GreatGlendroveAngel::DecideAttack() {
  const CActor* owner = GetActor();
  // Each share asks for the stance once: hpStage_ moves on and does not come back when the boss is
  // healed. One call takes one step, so a blow that crosses two shares leaves the second for a
  // later decision. The size test comes first to keep the index in range.
  if (hpStage_ < std::size(kStanceShares) && IsBelowShare(owner->hp_, owner->maxHp_, kStanceShares[hpStage_])) {
    stanceRequest_ = true;
    ++hpStage_;
    return 1;
  }
  if (turnCounter_ == kQuakeCallFirst || turnCounter_ == kQuakeCallAgain) return 1;
  return IActorImpl::DecideAttack();
}

bool GreatGlendroveAngel::PerformAttack() {
  // A request raised during a stance is not lost, as this return comes before the flag is cleared.
  if (stance_) return false;
  if (stanceRequest_) {
    Queue(kCounterIndex);
    stanceRequest_ = false;
    return true;
  }
  // The same test as in DecideAttack; the two must be changed together, or the turn is claimed
  // without the quake call. A waiting stance request goes first.
  if (turnCounter_ == kQuakeCallFirst || turnCounter_ == kQuakeCallAgain) {
    Queue(kQuakeCreateIndex);
    return true;
  }
  return IActorImpl::PerformAttack();
}

// Reached through TakeStance at the end of the stance show. From then on attacks are refused,
// turns heal and blows are countered.
void GreatGlendroveAngel::BeginStance() { stance_ = true; }

// Called when the turns run out or when another actor heals or strengthens the boss.
void GreatGlendroveAngel::EndStance() {
  CActor* owner = GetActor();
  stanceTurns_ = 0;
  stance_ = false;
  restoreDefence_ = true;
  // The boss pays for the stance with half its current defence, 41 becoming 20, until OnTurnAI
  // restores the base value. A negative defence becomes 0.
  owner->baseDefense_ = std::max(owner->defense_ / 2, 0);
  owner->RecalcDefense();
  StopScreenAnimation(Set(eAnim::GreatGlendroveAngel_TenChiShinTouNoKamae_Loop));
  PlayScreenAnimationAt(BodySet(), 0.0f, 0.0f);
}

void GreatGlendroveAngel::OnDamaged(const DamageResult& result) {
  CActor* owner = GetActor();
  CActor* attacker = result.attacker;
  const bool fromOther = attacker != nullptr && attacker != owner;
  // A negative condition means that none was given, so it must not reach IsBadType.
  const bool goodCondition = result.condition >= 0 && !Condition::IsBadType(result.condition);
  // The boss heals itself on stance turns, so only help from another actor may break the stance.
  if (stance_ && fromOther && (result.heal > 0 || goodCondition)) EndStance();
  // In the stance any damage from another actor is answered. Outside it, only a blow without a
  // skill from at least kFarBlow away is.
  if (result.damage > 0 && fromOther &&
      (stance_ || (result.skillId == 0 && CDungeonMap::GetDistance(owner->GetPoints(), attacker->GetPoints()) >= kFarBlow))) {
    const CAttackMethod* spark = GetAttackMethod(kSparkIndex);
    // The spark is preferred; the other counter steps in when the spark cannot target the
    // attacker. The index travels with the queued reaction and comes back in TryCounterAttack as
    // record.parameter.
    const int index = spark != nullptr && spark->CanTarget(owner, attacker) ? kSparkIndex : kCounterOnbashiraIndex;
    charsteps::QueueBehaviourReaction(owner, attacker, index);
  }
  // Only real hits below a third of the maximum show the hurt set, and not during the stance,
  // whose own loop is on screen. With a maximum of 1000 the limit is 333, so 332 shows it.
  if (!stance_ && result.hit != 0 && result.damage > 0 && owner->hp_ < owner->maxHp_ / 3) {
    StopScreenAnimation(BodySet());
    PlayScreenAnimationAt(Set(eAnim::GreatGlendroveAngel_Damage), 0.0f, 0.0f);
    // Any value above zero starts the timer in OnUpdate; zero would leave the hurt set playing. A
    // new hit starts the time afresh.
    flashTimer_ = 0.01f;
  }
}

bool GreatGlendroveAngel::TryCounterAttack(const ReactionRecord& record) {
  // The parameter is a row of the method table, chosen in OnDamaged.
  CAttackMethod* method = GetAttackMethod(record.parameter);
  CActor* other = record.other;
  if (method == nullptr || other == nullptr) return false;
  return CAttackAction::QueueCounter(*GetActor(), *other, *method);
}

// Queues the death show and accepts the death. The trophy hook may be unset, so it is tested
// before the call.
bool GreatGlendroveAngel::ConfirmDeath(const DeadInfo& /*info*/) {
  Queue(kDeadIndex);
  if (const auto& unlock = ActorServices::getInstance().unlockTrophy) unlock(kTrophy);
  return true;
}

void GreatGlendroveAngel::FilterIncomingDamage(DamageResult& result, DamageRequest& request) {
  IActorImpl::FilterIncomingDamage(result, request);
  // Only the hit flag is cleared. The damage figure is left as it is, and OnDamaged needs it above
  // zero to queue the counter.
  if (stance_ && result.damage > 0) result.hit = 0;
}

// ---- the shows' camera ----

void PushGlendroveLook(CCommandController& sequence, FloatPoint point) {
  // Sends the camera to a fixed point, with no actor to follow. The shows add kLookSeconds to
  // their times so that they begin once it is there.
  sequence.Emplace<CCmdMoveCamera>(nullptr, point, 0.0f, kLookSeconds, kGlendroveSmooth);
}

// The counterpart of PushGlendroveLook: brings the camera back to the viewer from time at on.
// Without a floor or a viewer no move is pushed.
void PushGlendroveLookBack(CCommandController& sequence, CDungeonMap* floor, FloatPoint from, float at) {
  CActor* viewer = floor != nullptr ? floor->GetViewer() : nullptr;
  if (viewer == nullptr) return;
  sequence.Emplace<CCmdMoveCamera>(viewer, from, viewer->pixelPos_, at, at + kLookSeconds, kGlendroveSmooth);
}

// ---- GreatGlendroveCounter ----

void GreatGlendroveCounter::Execute() {
  CActor* angel = AsActor(user_);
  if (angel == nullptr || sequence_ == nullptr) return;
  CCommandController& seq = *sequence_;
  const float t = PlayTime(eAnim::GreatGlendroveAngel_TenChiShinTouNoKamae_Start) + kLookSeconds;
  PushLogMessage(FormatConstText(kStanceKey, {angel->GetLogName()}), 0, 0.0f);
  PushGlendroveLook(seq, angel->pixelPos_);
  PushStopScreenAnimation(seq, Set(eAnim::GreatGlendroveAngel_Idle), kLookSeconds);
  // Both possible body sets are stopped, so the opening does not play over either of them.
  PushStopScreenAnimation(seq, Set(eAnim::GreatGlendroveAngel_TenChiShinTouNoKamae_Loop), kLookSeconds);
  PushPlayAnimation(seq, Set(eAnim::GreatGlendroveAngel_TenChiShinTouNoKamae_Start), kLookSeconds, nullptr);
  // The loop starts kSetLag before the opening ends, so the two overlap and the body does not
  // vanish in between.
  PushPlayAnimation(seq, Set(eAnim::GreatGlendroveAngel_TenChiShinTouNoKamae_Loop), t - kSetLag, angel);
  PushGlendroveLookBack(seq, map_, angel->pixelPos_, t);
  seq.Emplace<CCmdSystemVoice>(angel, eVoiceGroup::Spell, kLookSeconds);
  // The stance begins only at t, when the show is over, so the boss is not yet in it while the
  // opening plays.
  if (GreatGlendroveAngelOf(angel) != nullptr) PushCall(MakeDelegator(this, &GreatGlendroveCounter::TakeStance), t);
}

void GreatGlendroveCounter::TakeStance() {
  if (GreatGlendroveAngel* angel = GreatGlendroveAngelOf(user_)) angel->BeginStance();
}

// ---- GreatGlendroveCounterHeal ----

int32_t GreatGlendroveCounterHeal::AmountOf(int32_t maxHp) {
  // Three percent, rounded down and never negative: 1000 gives 30, 33 gives 0. The product is made
  // in 64 bits because three times a maximum above 715,827,882 no longer fits in 32.
  return static_cast<int32_t>(std::max<int64_t>(int64_t{maxHp} * 3 / 100, 0));
}

void GreatGlendroveCounterHeal::Execute() {
  CActor* angel = AsActor(user_);
  if (angel == nullptr || sequence_ == nullptr) return;
  const int32_t amount = AmountOf(angel->maxHp_);
  // A small maximum can round to nothing, and then no heal is pushed.
  if (amount <= 0) return;
  // The boss is both giver and receiver, which is how OnDamaged tells this heal from one that ends
  // the stance.
  sequence_->PushFixedHeal(angel, angel, eAttackType::Skill, GetSkillId(), amount, 0.0f, false);
}

// ---- GodSevereEarthQuakeCreate ----

bool GodSevereEarthQuakeCreate::CanExecute() {
  // The quake count starts here and not in Execute, so it runs even if the show cannot play. Each
  // call adds one, so asking twice for one use would bring the strikes forward.
  if (GreatGlendroveAngel* angel = GreatGlendroveAngelOf(user_)) ++angel->quakeCounter_;
  return true;
}

void GodSevereEarthQuakeCreate::Execute() {
  CActor* angel = AsActor(user_);
  if (angel == nullptr || sequence_ == nullptr) return;
  CCommandController& seq = *sequence_;
  const float t = PlayTime(eAnim::GreatGlendroveAngel_EmpyrathnoTurugi_Create) + kLookSeconds;
  PushLogMessage(FormatConstText(kQuakeKey, {angel->GetLogName()}), 0, 0.0f);
  PushGlendroveLook(seq, angel->pixelPos_);
  PushStopScreenAnimation(seq, Set(eAnim::GreatGlendroveAngel_Idle), kLookSeconds);
  PushPlayAnimation(seq, Set(eAnim::GreatGlendroveAngel_Attack_Face), kLookSeconds, nullptr);
  PushPlayAnimation(seq, Set(eAnim::GreatGlendroveAngel_EmpyrathnoTurugi_Create), kLookSeconds, nullptr);
  // The face set is stopped by hand at t; the idle body is started kSetLag earlier to cover the
  // change.
  PushStopScreenAnimation(seq, Set(eAnim::GreatGlendroveAngel_Attack_Face), t);
  PushPlayAnimation(seq, Set(eAnim::GreatGlendroveAngel_Idle), t - kSetLag, angel);
  seq.Emplace<CCmdSystemVoice>(angel, eVoiceGroup::Spell, kLookSeconds);
  PushGlendroveLookBack(seq, map_, angel->pixelPos_, t);
}

// ---- GreatGlendroveAngelDead ----

void GreatGlendroveAngelDead::Execute() {
  CActor* angel = AsActor(user_);
  if (angel == nullptr || sequence_ == nullptr) return;
  CCommandController& seq = *sequence_;
  const float t = PlayTime(eAnim::GreatGlendroveAngel_DeathEffect) + kLookSeconds;
  PushGlendroveLook(seq, angel->pixelPos_);
  // Death can come in or out of the stance, so both body sets are stopped. Unlike the other shows,
  // this one puts no body back.
  PushStopScreenAnimation(seq, Set(eAnim::GreatGlendroveAngel_Idle), kLookSeconds);
  PushStopScreenAnimation(seq, Set(eAnim::GreatGlendroveAngel_TenChiShinTouNoKamae_Loop), kLookSeconds);
  PushPlayAnimation(seq, Set(eAnim::GreatGlendroveAngel_DeathEffect), kLookSeconds, nullptr);
  PushGlendroveLookBack(seq, map_, angel->pixelPos_, t);
}
