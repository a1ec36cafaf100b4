/*
 * Runs the playable ice fairy: her animation records and skills by category, the Freeze Touch Me
 * state, and the partner's last stand. Setup installs records from one shared table and a method
 * list whose order the hooks rely on. While freezeTouchActive_ is set, the update, turn and damage
 * hooks move the background, queue touches and counters, and charge power until the state ends.
 * For the partner, OnDamaged or ConfirmDeath queues the last stand once, and a death put off for
 * it waits in pendingDeath_ until TakePendingDeath hands it over.
 */
#include "game/actor/chars/playerfrelka.h"

#include <array>
#include <cstdlib>
#include <memory>

#include "game/action/actionmanager.h"
#include "game/action/attackaction.h"
#include "game/actor/actoranim.h"
#include "game/actor/actorservices.h"
#include "game/actor/chars/charstance.h"
#include "game/actor/chars/charsteps.h"
#include "game/actor/damagerecords.h"
#include "game/anim/animcontainer.h"
#include "game/attack/generalattack.h"
#include "game/attack/strikeattack.h"
#include "game/condition/condition.h"
#include "game/dungeon/animationobjectlist.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/turnmanager.h"
#include "game/sound/soundmanager.h"
#include "game/state/gamedata.h"
#include "game/state/textformat.h"
#include "vx/system/logging.h"

namespace {

using charsteps::TimedAnim;

// The order is fixed, since the hooks fetch methods by index. The switch (3), the touch (5) and
// the counter (6) share one skill id, so an id cannot tell them apart.
constexpr SkillRow kPlayerFrelkaPlayerMethods[] = {
    BasicRow<CGeneralAttack>(),
    SkillRowOf<IcicleAttack>(eSkillId::Barrage, eAttackType::Barrage, eDamageFormula::Skill, eReachShape::Line, 10,
                             10),
    SkillRowOf<FrozenRayPlayer>(eSkillId::FrozenRay, eAttackType::Barrage, eDamageFormula::Skill, eReachShape::Line, 5,
                                10),
    SkillRowOf<FreezeTouchMePlayer>(eSkillId::FreezeTouchMe, eAttackType::Skill, eDamageFormula::Normal,
                                    eReachShape::Adjacent, 1, 0),
    SkillRowOf<IcicleMachineGunPlayer>(eSkillId::IcicleMachineGun, eAttackType::Barrage, eDamageFormula::Skill,
                                       eReachShape::SameRoom, 1, 5),
    SkillRowOf<FreezeTouchMeConditionPlayer>(eSkillId::FreezeTouchMe, eAttackType::Skill, eDamageFormula::Normal,
                                             eReachShape::Adjacent, 1, 0),
    SkillRowOf<FreezeTouchMePlayerCounter>(eSkillId::FreezeTouchMe, eAttackType::Skill, eDamageFormula::Fixed,
                                           eReachShape::Adjacent, 1, 0),
};
// This catches a row moved away from its index, but not the three changing places among
// themselves, as their ids are equal.
static_assert(kPlayerFrelkaPlayerMethods[PlayerFrelka::kSwitchIndex].id == eSkillId::FreezeTouchMe &&
                  kPlayerFrelkaPlayerMethods[PlayerFrelka::kTouchIndex].id == eSkillId::FreezeTouchMe &&
                  kPlayerFrelkaPlayerMethods[PlayerFrelka::kCounterIndex].id == eSkillId::FreezeTouchMe,
              "the state's hooks find its skills at these indices");

constexpr SkillRow kPlayerFrelkaFriendMethods[] = {
    BasicRow<CGeneralAttack>(),
    SkillRowOf<IcicleAttackPartner>(eSkillId::Barrage, eAttackType::Barrage, eDamageFormula::Skill,
                                    eReachShape::Diamond, 3, 15),
    SkillRowOf<FrozenRayParter>(eSkillId::FrozenRay, eAttackType::Barrage, eDamageFormula::Skill, eReachShape::Line,
                                10, 3),
    SkillRowOf<IceTornado>(eSkillId::IceTornado, eAttackType::Skill, eDamageFormula::Fixed, eReachShape::Diamond, 3,
                           10),
    SkillRowOf<FinalFreeze>(eSkillId::FinalFreeze, eAttackType::Skill, eDamageFormula::Fixed, eReachShape::Anywhere,
                            1, 0),
};
static_assert(kPlayerFrelkaFriendMethods[PlayerFrelka::kFinalFreezeIndex].id == eSkillId::FinalFreeze,
              "the last stand finds its skill at this index");

constexpr SkillRow kPlayerFrelkaOtherMethods[] = {BasicRow<CStrikeAttack>()};

// Her records: the standard 50 at her own pace, the fidget, and the 20 special
// records (51 spare, the two casting poses, the releasing pose, two frozen-ray
// poses per facing), played on the standard cells of her sheet.
struct PlayerFrelkaRecords {
  std::array<AnimDef, AnimIndex::Max> base;
  AnimDef fidget;
  std::array<AnimDef, PlayerFrelka::kSpecialCount> special;
  charsteps::DirAnims bareAttack, armedAttack, oneHandAttack, dualWalk, dualIdle, dualAttack, twoHandWalk, twoHandIdle,
      twoHandAttack, twoHandSwungAttack;

  PlayerFrelkaRecords() {
    // Every record starts from the default, so the loop below needs to replace only the walk,
    // attack and idle rows that have her own pace.
    for (int i = 0; i < AnimIndex::Max; ++i) base[static_cast<size_t>(i)] = DefaultAnimDef(i);
    for (int d = 0; d < DirectionCount; ++d) {
      const auto i = static_cast<size_t>(d);
      base[static_cast<size_t>(AnimIndex::Walk + d)] = TimedAnim(AnimIndex::Walk + d, 20, 14);
      base[static_cast<size_t>(AnimIndex::Attack + d)] = TimedAnim(AnimIndex::Attack + d, 30, 8);
      base[static_cast<size_t>(AnimIndex::Idle + d)] = TimedAnim(AnimIndex::Idle + d, 18, 14);
      // Bare hands keep the default attack timing, while the armed row copies her own from base
      // and so must follow its assignment above.
      bareAttack[i] = DefaultAnimDef(AnimIndex::Attack + d);
      armedAttack[i] = base[static_cast<size_t>(AnimIndex::Attack + d)];
      oneHandAttack[i] = TimedAnim(AnimIndex::Attack + d, 28, 8);
      dualWalk[i] = TimedAnim(AnimIndex::Walk + d, 22, 14);
      dualIdle[i] = TimedAnim(AnimIndex::Idle + d, 16, 14);
      dualAttack[i] = TimedAnim(AnimIndex::Attack + d, 26, 8);
      twoHandWalk[i] = TimedAnim(AnimIndex::Walk + d, 16, 14);
      twoHandIdle[i] = TimedAnim(AnimIndex::Idle + d, 14, 14);
      twoHandAttack[i] = TimedAnim(AnimIndex::Attack + d, 24, 8);
      twoHandSwungAttack[i] = TimedAnim(AnimIndex::Attack + d, 18, 8);
      // The ray: raising the hands (the skill cells), then holding the beam (the strike cells).
      special[static_cast<size_t>(PlayerFrelka::kRayPoseOffset + 2 * d)] = TimedAnim(AnimIndex::SkillAttack + d, 24, 8);
      // Facing d fills offsets 4 + 2d and 5 + 2d: facing 2 has 8 and 9, and facing 7 has 18 and
      // 19, the last of the 20.
      special[static_cast<size_t>(PlayerFrelka::kRayPoseOffset + 2 * d + 1)] = TimedAnim(AnimIndex::Attack + d, 16, 8);
    }
    // The fidget and the casting and releasing poses have one record each, taken from row 4 of
    // their set, so they look the same whichever way she faces.
    fidget = TimedAnim(AnimIndex::Idle + 4, 10, 15);
    special[0] = TimedAnim(AnimIndex::SkillAttack + 4, 12, 12);
    special[PlayerFrelka::kCastOffset] = TimedAnim(AnimIndex::SkillAttack + 4, 20, 10);
    special[PlayerFrelka::kHeldCastOffset] = TimedAnim(AnimIndex::SkillAttack + 4, 16, 4);
    special[PlayerFrelka::kReleaseOffset] = TimedAnim(AnimIndex::Idle + 4, 20, 10);
  }
};

// Built on the first call and kept until the program ends, so pointers into it, such as the stance
// rows below, stay valid.
const PlayerFrelkaRecords& Records() {
  static const PlayerFrelkaRecords records;
  return records;
}

// The enemies the state never slows: the other ice and snow fairies and the fire body.
bool SparedByTouch(const CActor& actor) {
  switch (static_cast<eActorType>(actor.actorType_)) {
    case eActorType::Frelka:
    case eActorType::Mivrosa:
    case eActorType::Jarvessa:
    case eActorType::BossFrelka: return true;
    default: return false;
  }
}

FloatPoint BackgroundOffset(const CActor& owner, const CDungeonMap* floor) {
  return ScreenAnimationOffset(floor != nullptr ? floor->GetCamera() : nullptr, owner.pixelPos_);
}

}  // namespace

PlayerFrelka::PlayerFrelka(CActor* actor) : IActorImpl(actor) { pendingDeath_.awardsExperience = 1; }

// The background and the loop sound belong to shared managers and would go on after she is gone.
PlayerFrelka::~PlayerFrelka() {
  if (freezeTouchActive_) StopLooks();
}

// The type number is checked before the cast, and an actor of this type that carries another
// behaviour still gives null.
PlayerFrelka* PlayerFrelka::Of(const CActor* actor) {
  if (actor == nullptr || actor->actorType_ != kActorType) return nullptr;
  return dynamic_cast<PlayerFrelka*>(actor->GetBehaviour());
}

bool PlayerFrelka::InFreezeTouch(const CActor* actor) {
  const PlayerFrelka* frelka = Of(actor);
  return frelka != nullptr && frelka->freezeTouchActive_;
}

// The category decides both the record numbers and the method list, so one index can mean
// different skills: 4 is the icicle volley for the player and the last stand for the partner.
void PlayerFrelka::Setup() {
  ClearAttackMethods();
  CActor* owner = GetActor();
  const PlayerFrelkaRecords& r = Records();
  switch (owner->category_) {
    case eActorCategory::Player:
      for (int i = 0; i < AnimIndex::Max; ++i) owner->SetAnimation(i, r.base[static_cast<size_t>(i)]);
      owner->SetAnimation(kPlayerFidgetAnim, r.fidget);
      for (int i = 0; i < kSpecialCount; ++i) owner->SetAnimation(kPlayerSpecialAnim + i, r.special[static_cast<size_t>(i)]);
      AddSkills(*this, kPlayerFrelkaPlayerMethods);
      break;
    case eActorCategory::Friend:
      // Copying stops at the last idle row because the partner's fidget is record 41 and her
      // special records are 42 to 61, numbers that partly belong to standard records in the
      // player's form.
      for (int i = 0; i <= AnimIndex::Idle + DirectionCount - 1; ++i) owner->SetAnimation(i, r.base[static_cast<size_t>(i)]);
      owner->SetAnimation(kPartnerFidgetAnim, r.fidget);
      for (int i = 0; i < kSpecialCount; ++i) owner->SetAnimation(kPartnerSpecialAnim + i, r.special[static_cast<size_t>(i)]);
      AddSkills(*this, kPlayerFrelkaFriendMethods);
      break;
    default: AddSkills(*this, kPlayerFrelkaOtherMethods); break;
  }
  charsteps::ReportMissingLooks(*owner, "PlayerFrelka", kActorType);
  // The looks are stopped while the flag still tells that they are running; clearing it first
  // would leave them on.
  if (freezeTouchActive_) StopLooks();
  freezeTouchActive_ = false;
  freezeTurns_ = 0;
}

// Leaves freezeTouchActive_ as it is, so a caller that ends the state must clear the flag itself.
void PlayerFrelka::StopLooks() {
  CAnimContainer::getInstance().Stop(kBackgroundSet);
  if (CSoundManager* sounds = CSoundManager::getInstance()) sounds->stopSe(SETypeOf(kLoopSe));
}

// Callers change freezeTouchActive_ before this call, so that a HUD asking ForwardedQuery in
// answer gets the new form.
void PlayerFrelka::TellHud() const {
  if (GetActor()->category_ != eActorCategory::Player) return;
  if (const auto& change = ActorServices::getInstance().changeHudActor) change(GetActor()->actorType_);
}

void PlayerFrelka::StartFreezeTouchMe() {
  freezeTouchActive_ = true;
  freezeTurns_ = 0;
  const FloatPoint at = BackgroundOffset(*GetActor(), Floor());
  CAnimContainer::getInstance().Play(kBackgroundSet, at.x, at.y);
  loopSoundTimer_ = 0.0f;
  if (CSoundManager* sounds = CSoundManager::getInstance()) sounds->playSe(SETypeOf(kLoopSe));
  TellHud();
}

void PlayerFrelka::EndFreezeTouchMe() {
  freezeTouchActive_ = false;
  freezeTurns_ = 0;
  StopLooks();
  TellHud();
}

void PlayerFrelka::OnUpdate(float dt) {
  IActorImpl::OnUpdate(dt);
  if (freezeTouchActive_) {
    // The place on screen depends on both the camera and her position, so it is worked out anew at
    // each update.
    const FloatPoint at = BackgroundOffset(*GetActor(), Floor());
    CAnimContainer::getInstance().SetPosition(kBackgroundSet, at.x, at.y);
    loopSoundTimer_ += dt;
    if (loopSoundTimer_ >= kLoopSoundSeconds) {
      if (CSoundManager* sounds = CSoundManager::getInstance()) sounds->playSe(SETypeOf(kLoopSe));
      // Set to zero instead of lowered by the interval, so one very long frame starts the sound
      // once and not several times in a row.
      loopSoundTimer_ = 0.0f;
    }
  }
  UpdateIdleAnimTimer(idleTimer_, dt, kPlayerFidgetAnim, kPartnerFidgetAnim);
}

void PlayerFrelka::OnTurnAI() {
  if (!freezeTouchActive_) return;
  CActor* owner = GetActor();
  // A restriction holds back only the touches; the Regenerate at the end is added either way.
  if (!IsActionRestricted()) {
    CAttackMethod* touch = GetAttackMethod(kTouchIndex);
    const CDungeonMap* floor = Floor();
    CGameObjManager* objects = CGameObjManager::FindInstance();
    if (touch != nullptr && floor != nullptr && objects != nullptr) {
      const auto at = owner->GetPoints();
      for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
        CActor* other = AsActor(obj);
        if (other == nullptr || other == owner || !other->IsAlive()) continue;
        if (other->category_ != eActorCategory::Enemy && other->category_ != eActorCategory::Boss) continue;
        if (other->HasCondition(eConditionType::Sheltered) || SparedByTouch(*other)) continue;
        const auto there = other->GetPoints();
        if (!floor->IsInRange(there, at, 1)) continue;
        // Steps in x and y are added together: an enemy one cell off on both axes gives 2 and
        // passes, while 2 and 1 give 3 and fail.
        if (std::abs(there.x - at.x) + std::abs(there.y - at.y) > 2) continue;
        charsteps::QueueAttack(owner, other, touch, false);
      }
    }
  }
  owner->conditions_.Add(static_cast<int>(eConditionType::Regenerate), kRegenerateTurns, false);
}

void PlayerFrelka::OnTurnEndHook() {
  if (GetActor()->category_ != eActorCategory::Player || !freezeTouchActive_) return;
  // The count rises before the test, so actions 1 to 4 return here and the fifth is the first to
  // pay.
  if (++freezeTurns_ <= kFreeActions) return;
  GameData* game = ActorServices::getInstance().gameData;
  if (game == nullptr) return;
  const uint32_t power = game->BarrageStock();
  // Power is unsigned, so taking 1 from 0 would wrap to a huge number; the test stops at 0
  // instead. The stock is then read again, and an action that spends the last point ends the state
  // at once.
  game->SetPower(power < kPowerPerAction ? 0 : power - kPowerPerAction);
  if (game->BarrageStock() == 0) EndFreezeTouchMe();
}

void PlayerFrelka::OnDamaged(const DamageResult& result) {
  IActorImpl::OnDamaged(result);
  CActor* owner = GetActor();
  if (freezeTouchActive_ && !IsActionRestricted() && charsteps::IsHurtingResult(result)) {
    CActor* attacker = result.attacker;
    const CDungeonMap* floor = Floor();
    // The counter needs a living attacker other than herself, on an adjacent cell, whose hit does
    // not forbid counters. The attacker may be null, so that is tested before its members are
    // read.
    if (attacker != nullptr && attacker != owner && result.request.noCounter == 0 && attacker->IsAlive() &&
        floor != nullptr && CDungeonMap::IsAdjacent(attacker->GetPoints(), owner->GetPoints())) {
      charsteps::QueueBehaviourReaction(owner, attacker, kCounterIndex);
    }
  }
  // The product is taken in 64 bits so that a large maximum cannot overflow, and the division
  // rounds down: with 50 maximum HP the limit is 12, so 12 HP sets off the last stand and 13 does
  // not. A hit that leaves 0 HP qualifies too.
  if (owner->category_ == eActorCategory::Friend && !finalFreezeUsed_ && !IsActionRestricted() &&
      static_cast<int64_t>(owner->hp_) <= static_cast<int64_t>(owner->maxHp_) * kLastStandPercent / 100) {
    charsteps::QueueBehaviourReaction(owner, result.attacker, kFinalFreezeIndex);
    finalFreezeUsed_ = true;
    // Tells ConfirmDeath that the last stand is already queued, so a death check that finds the
    // mark puts the death off without queueing a second one.
    deathDeferred_ = true;
  }
}

void PlayerFrelka::KeepAliveForLastStand(const DeadInfo& info) {
  CActor* owner = GetActor();
  pendingDeath_ = info;
  // The killer is kept as a handle and its pointer dropped, because that actor may be gone by the
  // time the death is carried out.
  pendingKillerHandle_ = info.killer != nullptr ? info.killer->GetHandle() : -1;
  pendingDeath_.killer = nullptr;
  // She stays at 1 HP for the last stand; a maximum below 2 is used as it is, so HP never exceeds
  // it.
  owner->hp_ = owner->maxHp_ < 2 ? owner->maxHp_ : 1;
}

bool PlayerFrelka::ConfirmDeath(const DeadInfo& info) {
  // A death check ends the state's looks even when the death is put off.
  StopLooks();
  // The mark is used up here, so it puts off one death only; the next check finds finalFreezeUsed_
  // set and lets her die.
  if (deathDeferred_) {
    deathDeferred_ = false;
    KeepAliveForLastStand(info);
    return false;
  }
  // A real death: any form but the partner, a last stand already used, or a restriction that keeps
  // her from acting. The stored death is emptied so that it cannot be carried out later.
  if (GetActor()->category_ != eActorCategory::Friend || finalFreezeUsed_ || IsActionRestricted()) {
    pendingDeath_ = DeadInfo{};
    pendingKillerHandle_ = -1;
    return true;
  }
  // Reached when death comes with the last stand still unused and unqueued, so it is queued here
  // with no attacker. deathDeferred_ stays off, as this call puts the death off itself.
  charsteps::QueueBehaviourReaction(GetActor(), nullptr, kFinalFreezeIndex);
  finalFreezeUsed_ = true;
  KeepAliveForLastStand(info);
  return false;
}

bool PlayerFrelka::HoldsDeathOf(const CActor* victim) const {
  // Null is refused first, or it could match the empty record that stands for no death put off.
  return victim != nullptr && pendingDeath_.victim == victim;
}

DeadInfo PlayerFrelka::TakePendingDeath() {
  DeadInfo info = pendingDeath_;
  // A handle of -1 means there was no killer. Without an object manager the killer stays null, and
  // the rest of the record is still returned.
  if (pendingKillerHandle_ >= 0) {
    if (CGameObjManager* objects = CGameObjManager::FindInstance()) {
      info.killer = AsActor(objects->FindByHandle(pendingKillerHandle_));
    }
  }
  // Emptied after the copy, so a second call cannot carry out the same death again.
  pendingDeath_ = DeadInfo{};
  pendingKillerHandle_ = -1;
  return info;
}

bool PlayerFrelka::TryCounterAttack(const ReactionRecord& record) {
  // The parameter is an index into the list of her present category, so a record that does not fit
  // that list is logged and refused.
  CAttackMethod* counter = GetAttackMethod(record.parameter);
  if (counter == nullptr) {
    VX_LOG_WARNING << "PlayerFrelka: her counter names method " << record.parameter
                   << ", which her list has not; no counter";
    return false;
  }
  charsteps::QueueAttack(GetActor(), record.other, counter, true);
  return true;
}

void PlayerFrelka::ResetAI() {
  // Goes through EndFreezeTouchMe and not just the flag, so that the background, the sound and the
  // HUD change with it.
  if (freezeTouchActive_) EndFreezeTouchMe();
  finalFreezeUsed_ = false;
  deathDeferred_ = false;
  IActorImpl::ResetAI();
}

int PlayerFrelka::GetBarrageCost(int index) const {
  // With the state on, this slot switches it off, and that costs nothing; the other slots keep
  // their usual cost.
  if (index == kSwitchSlot && freezeTouchActive_) return 0;
  return IActorImpl::GetBarrageCost(index);
}

std::string PlayerFrelka::GetBarrageName(int index) const {
  if (index == kSwitchSlot && freezeTouchActive_) return FormatConstText(kSwitchSlotNameKey, {});
  return IActorImpl::GetBarrageName(index);
}

int PlayerFrelka::ForwardedQuery(int, int, int) { return freezeTouchActive_ ? 1 : 0; }

void PlayerFrelka::RefreshEquipAnimations() {
  CActor* owner = GetActor();
  if (owner->category_ == eActorCategory::Enemy) return;
  // Built once and shared by every PlayerFrelka. The bare and armed attacks are then pointed at
  // her own rows in Records().
  static const CharacterStanceRows rows = [] {
    const PlayerFrelkaRecords& t = Records();
    CharacterStanceRows out = StanceRowsOf(t, t.base);
    out.bareAttack = &t.bareAttack;
    out.armedAttack = &t.armedAttack;
    return out;
  }();
  ApplyCharacterStance(*owner, rows);
}

bool PlayerFrelka::IsStandingAnim() const {
  if (IActorImpl::IsStandingAnim()) return true;
  const CActor* owner = GetActor();
  // The category must be checked with the number: 50 is the player's fidget, but for the partner
  // it is special record 8, the first ray pose of facing 2.
  return (owner->category_ == eActorCategory::Player && owner->curAnim_ == kPlayerFidgetAnim) ||
         (owner->category_ == eActorCategory::Friend && owner->curAnim_ == kPartnerFidgetAnim);
}
