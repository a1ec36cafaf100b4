// Vossamer: her lists, the cloud's loss and return, her flight, the boss's big
// cloud, and the two skills that send the cloud away (TrobbleHold,
// TrobbleTransfer).
#include "game/actor/chars/vossamer.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/action/damagesequences.h"
#include "game/action/screenactions.h"
#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/actor/chars/charsteps.h"
#include "game/actor/chars/charsummons.h"
#include "game/actor/chars/vossamerstrikes.h"
#include "game/anim/animcontainer.h"
#include "game/attack/generalbarrage.h"
#include "game/attack/skillattack.h"
#include "game/attack/strikeattack.h"
#include "game/command/cmdactor.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/command/deferredcall.h"
#include "game/condition/condition.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttypes.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/files/binaryio.h"
#include "game/sound/setypes.h"
#include "game/sound/soundenums.h"
#include "game/state/textformat.h"
#include "vx/system/logging.h"

namespace {

constexpr const char* kTrobbleHoldMessageKey = "const_g_pszTrobbleHoldMessage_0";
constexpr const char* kTrobbleTransferMessageKey = "const_g_pszTrobbleHoldMessage_1";
constexpr int kVossamerArmor = static_cast<int>(eConditionType::Armor);
constexpr int kVossamerBind = static_cast<int>(eConditionType::Bind);

// The partner and boss tables below copy rows from here by position (0, 3 and 4), so inserting or
// reordering a row changes their skills too. The transfer row carries the skill id TrobbleHold,
// the same id the hold has in the last table.
constexpr SkillRow kVossamerPlayerMethods[] = {
    BasicRow<TrobblePunch>(),
    BasicRow<CGeneralBarrage>(),
    BasicRow<CGeneralSpreadBarrage>(),
    SkillRowOf<TrobbleTransfer>(eSkillId::TrobbleHold, eAttackType::Melee, eDamageFormula::Normal,
                                eReachShape::SameRoom, 1, 25),
    SkillRowOf<KrakenStrike>(eSkillId::KrakenStrike, eAttackType::Melee, eDamageFormula::Normal, eReachShape::Line, 5,
                             10),
};
constexpr SkillRow kVossamerPartnerMethods[] = {kVossamerPlayerMethods[0], kVossamerPlayerMethods[4],
                                                kVossamerPlayerMethods[3]};
constexpr SkillRow kVossamerBossMethods[] = {kVossamerPlayerMethods[0], kVossamerPlayerMethods[4]};
constexpr SkillRow kVossamerOtherMethods[] = {
    BasicRow<CStrikeAttack>(),
    SkillRowOf<TrobbleHold>(eSkillId::TrobbleHold, eAttackType::Melee, eDamageFormula::Normal, eReachShape::Square, 5,
                            100),
};

// How the cloud leaves its owner and reaches its new holder.
constexpr float kCloudLeavesScale = 1.125f;
constexpr FloatPoint kCloudLeavesOffset{50.0f, -42.0f};
constexpr float kCloudArrivesScale = 2.0f;
constexpr FloatPoint kCloudArrivesOffset{50.0f, -30.0f};
// The cloud's arrival: row 155 of the effect table, whose picture the
// yin-yang shot shares.
constexpr eEffectType kCloudArrives = eEffectType::Barrage_YinYang;
// Offsets in seconds from the moment the cloud leaves. With a lead-in of 1.0 s, the arrival
// picture starts at 1.2, her pose ends at 1.4 and the conditions are applied at 1.8.
constexpr float kVossamerCloudFlight = 0.2f;
constexpr float kVossamerPoseSeconds = 0.4f;
constexpr float kVossamerCloudLands = 0.8f;

void PlaceVossamerCloudEffect(CCommandController& seq, eEffectType type, const IGameObj& on, float scale,
                              FloatPoint offset, float start) {
  CEffect* effect = charsteps::EffectOnCell(type, on, scale, offset);
  // An effect that could not be made is skipped, and the rest of the sequence still plays.
  if (effect != nullptr) charsteps::PushEffectPlayedOnce(seq, effect, start);
}

// The user's part of both skills: the rush, the pose, the spell voice and the
// cloud leaving her, with its two sounds.
void PushVossamerCloudLeaves(CCommandController& seq, CActor& user, float t0) {
  seq.Emplace<CCmdRushMove>(&user, t0);
  seq.Emplace<CCmdAttackAnim>(&user, AnimIndex::Attack, false, t0);
  seq.Emplace<CCmdIdleAnim>(&user, t0 + kVossamerPoseSeconds, true);
  seq.Emplace<CCmdSystemVoice>(&user, eVoiceGroup::Spell, t0);
  PlaceVossamerCloudEffect(seq, eEffectType::Pawk_Purge, user, kCloudLeavesScale, kCloudLeavesOffset, t0);
  seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0123), t0);
  // This second sound uses the same offset as the arrival picture that both skills place on the
  // target, so changing the flight time moves the two together.
  seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0118), t0 + kVossamerCloudFlight);
}

}  // namespace

// --- Vossamer ---

Vossamer::~Vossamer() { StopCloud(); }

// Stops the facing set and the aura together and forgets any running attack. Death, destruction
// and a repeated Setup all come through here; once cloudSet_ is kNoCloudSet a further call does
// nothing.
void Vossamer::StopCloud() {
  if (cloudSet_ == kNoCloudSet) return;
  StopScreenAnimation(cloudSet_);
  StopScreenAnimation(kCloudAuraSet);
  cloudSet_ = kNoCloudSet;
  cloudAttackTime_ = 0.0f;
}

void Vossamer::ShowCloudSet(int set) {
  // The old set must be stopped before the field is overwritten, because cloudSet_ is the sole
  // record of which one is playing. The aura is left alone and runs on across changes of set.
  if (cloudSet_ != kNoCloudSet) StopScreenAnimation(cloudSet_);
  cloudSet_ = set;
  PlayScreenAnimationAt(set, 0.0f, 0.0f);
}

// Can be run again on the same actor: the cloud is stopped and the attack list emptied before
// either is built anew, so nothing is doubled. The category alone decides which skills she gets.
void Vossamer::Setup() {
  CActor* owner = GetActor();
  charsteps::ReportMissingLooks(*owner, "Vossamer", kActorType);
  StopCloud();
  ClearAttackMethods();
  switch (owner->category_) {
    case eActorCategory::Player:
      owner->SetSpellCardAnim(nullptr);
      AddSkills(*this, kVossamerPlayerMethods);
      break;
    case eActorCategory::Friend: AddSkills(*this, kVossamerPartnerMethods); break;
    case eActorCategory::Boss:
      AddSkills(*this, kVossamerBossMethods);
      // The sets lie one after another by facing, so facing 3 plays kCloudWaitSet + 3. The mask
      // keeps the index within 0 to 7.
      ShowCloudSet(kCloudWaitSet + (owner->facing_ & 7));
      PlayScreenAnimationAt(kCloudAuraSet, 0.0f, 0.0f);
      break;
    default: AddSkills(*this, kVossamerOtherMethods); break;
  }
  // This wipes the count, so a saved one survives only if Load runs after Setup.
  cloudCounter_ = 0;
  fleeExit_.reset();
}

void Vossamer::Save(BinaryWriter& writer) const {
  IActorImpl::Save(writer);
  // Load must read in this same order: the base record, then one 32-bit count. The flight's exit
  // and the cloud's animations are not saved.
  writer.WriteI32(cloudCounter_);
}

void Vossamer::Load(BinaryReader& reader) {
  IActorImpl::Load(reader);
  const int32_t counter = reader.ReadI32();
  // A negative count would keep the cloud away for up to 2^31 turns.
  if (counter < 0) {
    VX_LOG_WARNING << "Vossamer " << GetActor()->GetHandle() << ": cloud counter " << counter
                   << " in her record is negative; she loads with 0";
  }
  cloudCounter_ = std::max(counter, 0);
}

// Partners wait a number of turns looked up by rank; everyone else waits the fixed enemy count.
int32_t Vossamer::CloudReturnTurns() const {
  const CActor* owner = GetActor();
  if (owner->category_ != eActorCategory::Friend) return kEnemyCloudTurns;
  return charsteps::RankEntry(kPartnerCloudTurns, owner->rank_, "the cloud's return", kActorType);
}

// Counts the turns a partner or enemy spends without her cloud and gives it back when the wait is
// over. Players and bosses leave at once, so theirs never returns by this route.
void Vossamer::OnTurnStartAI() {
  CActor* owner = GetActor();
  const eActorCategory category = owner->category_;
  if (category != eActorCategory::Friend && category != eActorCategory::Enemy) return;
  // Turns on which she is restricted are not counted, so being held lengthens the wait.
  if (IsActionRestricted() || CarriesCloud(*owner)) return;
  // A loaded count may stand anywhere; it does not wrap.
  if (cloudCounter_ < INT32_MAX) ++cloudCounter_;
  // The first counted turn starts a new flight, so an exit remembered from an earlier one is
  // dropped.
  if (category == eActorCategory::Enemy && cloudCounter_ == 1) {
    fleeExit_.reset();
    return;
  }
  // The comparison lets the full wait pass first: with a wait of 10 the tenth counted turn still
  // ends here, and the eleventh restores the cloud.
  if (cloudCounter_ <= CloudReturnTurns()) return;
  owner->conditions_.Add(kVossamerArmor, -1, false);
  cloudCounter_ = 0;
}

// Returns 0 for an enemy without her cloud, the state in which MoveStep makes her flee, and -1 for
// everyone else.
int Vossamer::DecideAttack() {
  const CActor* owner = GetActor();
  return owner->category_ == eActorCategory::Enemy && !CarriesCloud(*owner) ? 0 : -1;
}

// An enemy who has lost her cloud and has a target runs for a room exit; in every other case the
// base movement decides.
bool Vossamer::MoveStep() {
  CActor* owner = GetActor();
  const bool hasTarget = chosenTarget_ != nullptr && chosenTarget_->target != nullptr;
  if (owner->category_ != eActorCategory::Enemy || IsActionRestricted() || CarriesCloud(*owner) || !hasTarget) {
    return IActorImpl::MoveStep();
  }
  // On reaching the exit she forgets it, so the next one is looked for from where she now stands.
  // Until then she keeps to the same exit from step to step.
  if (fleeExit_ && *fleeExit_ == owner->GetPoints()) fleeExit_.reset();
  if (!fleeExit_) {
    if (const CCell* exit = moveAI_.FindRoomExitToward()) fleeExit_ = exit->GetPoint();
  }
  // With no exit found she takes a corridor step instead. If neither way yields a cell, nothing is
  // queued and the result is false.
  const CCell* next = fleeExit_ ? moveAI_.StepToward(*fleeExit_) : moveAI_.ChooseCorridorStep();
  return next != nullptr && QueueStep(next);
}

bool Vossamer::ConfirmDeath(const DeadInfo& /*info*/) {
  StopCloud();
  return true;
}

// Switches a boss to the attack set of her current facing. OnUpdate counts the duration down and
// brings the waiting set back.
void Vossamer::PlayCloudAttack(float duration) {
  if (GetActor()->category_ != eActorCategory::Boss) return;
  ShowCloudSet(kCloudAttackSet + (GetActor()->facing_ & 7));
  cloudAttackTime_ = duration;
}

void Vossamer::OnUpdate(float dt) {
  const CActor* owner = GetActor();
  if (owner->category_ != eActorCategory::Boss || cloudSet_ == kNoCloudSet) return;
  const int facing = owner->facing_ & 7;
  int wanted = kCloudWaitSet + facing;
  if (cloudAttackTime_ > 0.0f) {
    // The attack set stays up for the update in which its time runs out: with 0.01 s left and a dt
    // of 0.02 the time becomes 0, and the next update picks the waiting set.
    cloudAttackTime_ = std::max(cloudAttackTime_ - dt, 0.0f);
    wanted = cloudSet_;
    // If she turns during the attack, the set playing no longer fits her facing, so the attack
    // picture ends early and the waiting set of the new facing takes over.
    if (cloudSet_ != kCloudAttackSet + facing) {
      cloudAttackTime_ = 0.0f;
      wanted = kCloudWaitSet + facing;
    }
  }
  // Switching only on a change matters, since ShowCloudSet stops and restarts the animation;
  // calling it on every update would hold it at its beginning.
  if (wanted != cloudSet_) ShowCloudSet(wanted);
  const FloatPoint at = ScreenOffsetOf(*owner);
  CAnimContainer& anims = CAnimContainer::getInstance();
  // New sets start at 0, 0, so this must follow the switch above for a fresh set to be placed in
  // the same update. Set and aura both follow her on the screen.
  anims.SetPosition(static_cast<unsigned>(cloudSet_), at.x, at.y);
  anims.SetPosition(static_cast<unsigned>(kCloudAuraSet), at.x, at.y);
}

// --- TrobbleHold ---

bool TrobbleHold::CanUse(IGameObj* user) const {
  // Asks whether using the skill is worthwhile at all: she must carry the cloud and have at least
  // one living enemy or boss within range 1. The target itself is not chosen here.
  const CActor* u = AsActor(user);
  const CDungeonMap* map = charsteps::FloorOf(user, map_);
  const CGameObjManager* objects = CGameObjManager::FindInstance();
  if (u == nullptr || !CarriesCloud(*u) || map == nullptr || objects == nullptr) return false;
  for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
    const CActor* other = AsActor(obj);
    if (other == nullptr || other == u || !other->IsAlive()) continue;
    if (other->category_ != eActorCategory::Enemy && other->category_ != eActorCategory::Boss) continue;
    if (other->HasCondition(eConditionType::Sheltered) || other->HasCondition(eConditionType::Scapegoat)) continue;
    if (map->IsInRange(u->GetPoints(), other->GetPoints(), 1)) return true;
  }
  return false;
}

bool TrobbleHold::CanTarget(IGameObj* user, IGameObj* target) const {
  const CActor* t = AsActor(target);
  if (AsActor(user) == nullptr || t == nullptr || t->actorType_ == ActorTypeOf(eActorType::Trobble)) return false;
  // Only the two together rule a target out; one with the cloud but no Bind, or Bind but no cloud,
  // can still be chosen.
  return !(CarriesCloud(*t) && t->HasCondition(eConditionType::Bind));
}

bool TrobbleHold::IsVisible() const { return IsSeenCell(user_) || IsSeenCell(target_); }

void TrobbleHold::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  CActor* target = AsActor(target_);
  if (target != nullptr) TurnToward(user, target);
  const std::string text = FormatConstText(kTrobbleHoldMessageKey, {user->GetLogName()});
  const bool adjacent = target != nullptr && CDungeonMap::IsAdjacent(user->GetPoints(), target->GetPoints());
  const int16_t id = GetSkillId();
  // Unseen, or without a sequence, everything takes effect at once and in order. Otherwise the
  // same results are queued to match the pictures.
  if (!shown_ || sequence_ == nullptr) {
    if (adjacent) {
      TurnToward(target, user);
      target->PlayStandAnim(target->facing_);
    }
    AddLogMessage(text, 0);
    // Removed before the check for a target, so the cloud is spent even when there is nobody to
    // receive it.
    user->conditions_.Remove(kVossamerArmor);
    if (target == nullptr) return;
    (void)ApplyConditionNow(user, target, eAttackType::Skill, id, kVossamerArmor, -1, false, false, false, false);
    (void)ApplyConditionNow(user, target, eAttackType::Skill, id, kVossamerBind, kBindTurns, false, false, false, false);
    return;
  }
  CCommandController& seq = *sequence_;
  // The lead-in effect plays first; its length is the zero point for all that follows.
  const float t0 = CEffect::GetDuration(EffectTypeOf(eEffectType::hatsudoY));
  seq.Emplace<CCmdLogMessage>(text, 0.0f, 0);
  PlaySkillSeAndEffect(user, seq, EffectTypeOf(eEffectType::hatsudoY), 0.0f);
  PushVossamerCloudLeaves(seq, *user, t0);
  // The cloud leaves her now: a target that resists it leaves her without it all the same.
  user->conditions_.Remove(kVossamerArmor);
  if (target == nullptr) return;
  PushNotifyPlayerStruck(target, 0.0f);
  if (adjacent) PushTurnToward(target, user, t0);
  seq.Emplace<CCmdDamageAnim>(target, false, t0);
  seq.Emplace<CCmdSystemVoice>(target, eVoiceGroup::Damage, t0);
  // The target recovers at the very moment the conditions land, so both times must use the same
  // constant.
  seq.Emplace<CCmdIdleAnim>(target, t0 + kVossamerCloudLands, true);
  PlaceVossamerCloudEffect(seq, kCloudArrives, *target, kCloudArrivesScale, kCloudArrivesOffset, t0 + kVossamerCloudFlight);
  (void)seq.PushApplyCondition(user, target, eAttackType::Skill, id, kVossamerArmor, -1, t0 + kVossamerCloudLands, false, false, false,
                               false);
  (void)seq.PushApplyCondition(user, target, eAttackType::Skill, id, kVossamerBind, kBindTurns, t0 + kVossamerCloudLands, false,
                               false, false, false);
}

// --- TrobbleTransfer ---

int64_t TrobbleTransfer::HpRatio(const CActor& actor) {
  // HP share in ten-thousandths: 37 of 120 gives 3083. Widening before the multiplication keeps
  // 300000 x 10000 from overflowing 32 bits. No maximum gives 0, which sorts first.
  if (actor.maxHp_ <= 0) return 0;
  return static_cast<int64_t>(actor.hp_) * 10000 / actor.maxHp_;
}

bool TrobbleTransfer::IsEligibleAlly(const CActor& user, const CActor& other) {
  if (!user.IsAllyOf(other) || CarriesCloud(other)) return false;
  // A player may give the cloud to any ally without one; others only to an ally at a quarter of
  // its HP or less. Cross-multiplying avoids rounding: of 30 HP, 7 passes (700 <= 750) and 8 does
  // not (800 > 750).
  return user.category_ == eActorCategory::Player ||
         static_cast<int64_t>(other.hp_) * 100 <= static_cast<int64_t>(other.maxHp_) * 25;
}

namespace {

// Every other live actor but the cloud itself that the skill reaches and that may take the cloud.
std::vector<CActor*> TrobbleTransferCandidates(const CAttackMethod& method, const CActor& user) {
  std::vector<CActor*> out;
  const CGameObjManager* objects = CGameObjManager::FindInstance();
  if (objects == nullptr) return out;
  for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
    CActor* other = AsActor(obj);
    if (other == nullptr || other == &user || !other->IsAlive()) continue;
    if (other->actorType_ == ActorTypeOf(eActorType::Trobble)) continue;
    // CanUse and CanExecute share this filter, so a non-player is offered the skill under the same
    // rules by which its targets are then picked.
    if (method.IsInReach(&user, other) && TrobbleTransfer::IsEligibleAlly(user, *other)) out.push_back(other);
  }
  return out;
}

}  // namespace

bool TrobbleTransfer::CanUse(IGameObj* user) const {
  const CActor* u = AsActor(user);
  if (u == nullptr) return false;
  // A player may use it without a cloud or a candidate; the target list is then simply empty and
  // Execute still runs.
  if (u->category_ == eActorCategory::Player) return true;
  return CarriesCloud(*u) && !TrobbleTransferCandidates(*this, *u).empty();
}

// Fills targets_, which IsVisible and Execute read, so it has to run before both. It never
// refuses, even when nobody qualifies.
bool TrobbleTransfer::CanExecute() {
  targets_.clear();
  const CActor* user = AsActor(user_);
  if (user == nullptr) return true;
  std::vector<CActor*> candidates = TrobbleTransferCandidates(*this, *user);
  // Other users reach as many allies as their rank, held between 1 and kMostTargets, so rank 0
  // still reaches one.
  const int wanted = user->category_ == eActorCategory::Player ? kPlayerTargets
                                                               : std::clamp(static_cast<int>(user->rank_), 1, kMostTargets);
  // Capping at the number found keeps the iterators below inside the vector; with no candidates
  // the sort and the copy do nothing.
  const size_t kept = std::min(static_cast<size_t>(wanted), candidates.size());
  // Only the chosen front part needs ordering, lowest HP share first. Allies with equal shares
  // come in no guaranteed order.
  std::partial_sort(candidates.begin(), candidates.begin() + static_cast<std::ptrdiff_t>(kept), candidates.end(),
                    [](const CActor* a, const CActor* b) { return HpRatio(*a) < HpRatio(*b); });
  targets_.assign(candidates.begin(), candidates.begin() + static_cast<std::ptrdiff_t>(kept));
  return true;
}

bool TrobbleTransfer::IsVisible() const {
  if (IsSeenCell(user_)) return true;
  return std::any_of(targets_.begin(), targets_.end(), [](const IGameObj* t) { return IsSeenCell(t); });
}

void TrobbleTransfer::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  const std::string text = FormatConstText(kTrobbleTransferMessageKey, {user->GetLogName()});
  // Taken from her ahead of both branches, so she loses the cloud whether or not the skill is seen
  // and however many targets there are.
  user->conditions_.Remove(kVossamerArmor);
  // With two or more targets one shared area line is logged, and each application is told that it
  // belongs to a group.
  const bool several = targets_.size() >= 2;
  const std::string areaLine = several ? charsteps::ConditionAreaLine(eConditionType::Armor) : std::string();
  const int16_t id = GetSkillId();
  if (!shown_ || sequence_ == nullptr) {
    AddLogMessage(text, 0);
    for (IGameObj* target : targets_) {
      (void)ApplyConditionNow(user, target, eAttackType::Skill, id, kVossamerArmor, -1, false, several, false, false);
    }
    if (!areaLine.empty()) AddLogMessage(areaLine, 0);
    return;
  }
  CCommandController& seq = *sequence_;
  const float t0 = CEffect::GetDuration(EffectTypeOf(eEffectType::hatsudoY));
  seq.Emplace<CCmdLogMessage>(text, 0.0f, 0);
  PlaySkillSeAndEffect(user, seq, EffectTypeOf(eEffectType::hatsudoY), 0.0f);
  if (target_ != nullptr) PushNotifyPlayerStruck(target_, 0.0f);
  // Her weapon and shield are hidden while the cloud leaves.
  PushCall(MakeDelegator(user, &CActor::SetEquipmentShown, false), t0);
  // Must stay paired with the call above, or her equipment would remain hidden. It returns as her
  // pose ends.
  PushCall(MakeDelegator(user, &CActor::SetEquipmentShown, true), t0 + kVossamerPoseSeconds);
  PushVossamerCloudLeaves(seq, *user, t0);
  // Every target gets the same start times, so the cloud reaches them all at once and not one
  // after another.
  for (IGameObj* target : targets_) {
    PlaceVossamerCloudEffect(seq, kCloudArrives, *target, kCloudArrivesScale, kCloudArrivesOffset, t0 + kVossamerCloudFlight);
    (void)seq.PushApplyCondition(user, target, eAttackType::Skill, id, kVossamerArmor, -1, t0 + kVossamerCloudLands, false, several,
                                 false, false);
  }
  if (!areaLine.empty()) seq.Emplace<CCmdLogMessage>(areaLine, 0.0f, 0);
}
