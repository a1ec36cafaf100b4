// PlayerMorlevan's partner skills: the fairies' shot, their support and the
// four seasons.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "game/action/damagesequences.h"
#include "game/action/screenactions.h"
#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/actor/actorflags.h"
#include "game/actor/chars/charsteps.h"
#include "game/actor/chars/playermorlevan.h"
#include "game/anim/animcontainer.h"
#include "game/attack/barragecommon.h"
#include "game/battle/battlecontext.h"
#include "game/command/cmdactor.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdscreen.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/command/deferredcall.h"
#include "game/condition/conditiontypes.h"
#include "game/dictionaries/actortypes.h"
#include "game/dictionaries/landformtable.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effecttypes.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/landform.h"
#include "game/dungeon/messagelog.h"
#include "game/dungeon/turnmanager.h"
#include "game/dungeon/turnrules.h"
#include "game/item/orbdata.h"
#include "game/item/orbeffects.h"
#include "game/script/drawenums.h"
#include "game/sound/setypes.h"
#include "game/sound/soundenums.h"
#include "game/sound/soundmanager.h"
#include "game/state/consttext.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

constexpr const char* kFairySupportKey = "const_g_pszSupportFairySmash_0";
constexpr const char* kFairySeasonsKey = "const_g_pszFourFairiesMessage";
constexpr std::array<const char*, 4> kFairySeasonKeys = {
    "const_g_pszFourFairiesMessage_1", "const_g_pszFourFairiesMessage_2", "const_g_pszFourFairiesMessage_3",
    "const_g_pszFourFairiesMessage_4"};
// The moment the support conditions take hold in the shown form; the caster and the targets go
// idle then too.
constexpr float kFairySupportSeconds = 0.83f;
constexpr float kFairyScreenLead = 0.03f;
// Counted from the end of the seasons' screen animation: the average line and the autumn growth
// wait this long.
constexpr float kFairyStruckIdle = 0.4f;
constexpr int kFairySupportSet = static_cast<int>(eAnim::Sylphy_yell);
constexpr int kFairySeasonsSet = static_cast<int>(eAnim::Four_fairies_forPartner);
constexpr int kFairyAdditive = 3;
constexpr int kFairyFireTries = 10;
// The cause of a fairy's end by the spring's sleep.
constexpr int32_t kFairySpringDeathCause = 16;
// CanUse tests this same list and Execute gives it out, so a change here alters both when a
// partner casts and what the allies receive.
constexpr std::array<int, 4> kFairySupportBuffs = {
    static_cast<int>(eConditionType::Regenerate), static_cast<int>(eConditionType::Strengthening),
    static_cast<int>(eConditionType::Hardening), static_cast<int>(eConditionType::Quick)};

bool FairyIsActorOfType(const CActor& actor, eActorType type) { return actor.actorType_ == ActorTypeOf(type); }

CGameObjManager* FairyObjects() { return CGameObjManager::FindInstance(); }

// Whether she stands in reach of the user and is its ally, alive.
bool FairySupportReaches(const CAttackMethod& method, const CActor& user, const CActor& other) {
  // Shared by CanUse and CanExecute, so the allies that justify the cast are picked by the same
  // rule as those that receive it. The caster is passed in because CanUse works on its argument,
  // not on user_.
  return other.IsAlive() && user.IsAllyOf(other) && method.IsInReach(&user, &other);
}

// One missing condition is enough: an ally with Regenerate, Strengthening and Hardening but no
// Quick still counts as lacking.
bool FairyLacksASupportBuff(const CActor& actor) {
  return std::any_of(kFairySupportBuffs.begin(), kFairySupportBuffs.end(),
                     [&](int c) { return !actor.conditions_.IsActive(c); });
}

}  // namespace

// Refuses an actor without a floor, since the foes beside her could not be looked up.
bool FairyBarrage::CanUse(IGameObj* user) const {
  const CActor* actor = AsActor(user);
  if (actor == nullptr || actor->floorMap_ == nullptr) return false;
  return !charsteps::FoeBeside(*actor, actor->floorMap_);
}

// The limit to foes beside the player binds only the Friend category; for the others each target
// passes. A partner on a floor without a viewer has nobody to guard, so nothing passes.
bool FairyBarrage::CanTarget(IGameObj* user, IGameObj* target) const {
  const CActor* actor = AsActor(user);
  if (actor == nullptr) return false;
  if (actor->category_ != eActorCategory::Friend) return true;
  const CActor* viewer = actor->floorMap_ != nullptr ? actor->floorMap_->GetViewer() : nullptr;
  return viewer != nullptr && target != nullptr && CDungeonMap::IsAdjacent(target->GetPoints(), viewer->GetPoints());
}

bool FairyBarrage::IsVisible() const { return IsSeenCell(user_) || IsSeenCell(target_); }

// Each branch writes the power, so the caller need not set it first. A matched kind is decided
// without a random draw; only the last branch uses one, and its lowest bit makes fire and water
// equally likely.
bool FairyBarrage::WaterAgainst(const CActor& target, float& power) {
  if (FairyIsActorOfType(target, eActorType::Frelka) || FairyIsActorOfType(target, eActorType::Mivrosa) ||
      FairyIsActorOfType(target, eActorType::BossFrelka)) {
    power = kMatchedPower;
    return false;
  }
  if (FairyIsActorOfType(target, eActorType::Jarvessa)) {
    power = kMatchedPower;
    return true;
  }
  power = kPlainPower;
  return (GameRandom::Instance().nextUInt32() & 1u) != 0;
}

// The element is chosen once and then steers everything after it: power, picture, sounds and
// flash. Unseen, the blow lands at once; shown, it waits for the flight to arrive, and a blow that
// does no harm ends the method early.
void FairyBarrage::Execute() {
  CActor* user = AsActor(user_);
  CActor* target = AsActor(target_);
  if (user == nullptr || target == nullptr) return;
  TurnToward(user, target);
  user->PlayStandAnim(user->facing_);
  // Writes straight into power_, which the damage calls take from this method, so it has to run
  // before either form deals the blow. It may use a random draw, so it should run only once per
  // shot.
  const bool water = WaterAgainst(*target, power_);
  const std::string text = FormatConstText(kBarrageOpeningKey, {user->GetLogName()});
  const bool adjacent = CDungeonMap::IsAdjacent(target->GetPoints(), user->GetPoints());
  if (!shown_ || sequence_ == nullptr) {
    MessageLog::getInstance().AddMessage(text);
    if (adjacent) TurnToward(target, user);
    (void)ApplyMethodDamageNow(user, target, this, false, true);
    return;
  }
  CCommandController& seq = *sequence_;
  const float t0 = charsteps::PushThrowPose(*this, *user, AnimIndex::Attack, static_cast<int>(eVoiceGroup::Barrage));
  seq.Emplace<CCmdLogMessage>(text, t0);
  // If either cell is missing on the floor no flight is drawn, and the blow falls at the moment of
  // the throw.
  float t = t0;
  const CDungeonMap* floor = user->floorMap_;
  if (floor != nullptr && floor->GetCellAt(user->GetPoints()) != nullptr &&
      floor->GetCellAt(target->GetPoints()) != nullptr) {
    // The start is pushed half a cell along her facing so the shot leaves from her edge. Both ends
    // carry the same horizontal offset, her own, and the same 15 pixels down, so neither tilts the
    // angle.
    FloatPoint from{static_cast<float>(user->GetPoints().x * CellPixels) + user->pixelOffset_.x,
                    static_cast<float>(user->GetPoints().y * CellPixels) + 15.0f};
    from.x += kBarrageHalfCell * static_cast<float>(DirectionStepX[user->facing_ & 7]);
    from.y += kBarrageHalfCell * static_cast<float>(DirectionStepY[user->facing_ & 7]);
    const FloatPoint to{static_cast<float>(target->GetPoints().x * CellPixels) + user->pixelOffset_.x,
                        static_cast<float>(target->GetPoints().y * CellPixels) + 15.0f};
    ProjectileLook look;
    look.effect = EffectTypeOf(water ? eEffectType::Tri_undine : eEffectType::Salamander_ball);
    look.scale = water ? 1.75f : 1.5f;
    // The angle comes from the two points and not from one of eight directions, since the target
    // need not lie on a straight line from her. A target on the same height to the right gives
    // atan2 of 0 over a positive number, which is no turn.
    look.rotation = std::atan2(to.y - from.y, to.x - from.x);
    seq.Emplace<CCmdPlaySE>(SETypeOf(water ? eSEType::SE0126 : eSEType::SE0687), t0);
    // One arrival time serves both the picture and the blow, which keeps them together over any
    // distance.
    t = FlightArrival(from, to, t0, kBarrageSecondsPerUnit);
    (void)PushFlyingProjectile(seq, look, from, to, t0, t);
  }
  if (adjacent) PushTurnToward(target, user, t);
  PushNotifyPlayerStruck(target, t);
  // Zero or less stops here, so a harmless shot shows its flight but no flash, hit sound or hurt
  // reaction.
  if (seq.PushMethodDamage(user, target, this, t, false, true) <= 0) return;
  if (water) {
    PushHitFlash(target, morlevanline::HitLook(eEffectType::hit_mizu2, 2.5f, {50.0f, 20.0f}, kFairyAdditive), t);
    seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0182), t);
  } else {
    PushHitFlash(target, morlevanline::HitLook(eEffectType::hit_fire, 2.5f, {50.0f, 20.0f}), t);
    seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0688), t);
  }
  PushHurtReaction(target, t);
  seq.Emplace<CCmdIdleAnim>(target, t + 0.3f, true);
}

// The check keeps a partner from casting when each ally in reach already has all four conditions.
// The player is free to cast regardless.
bool SupportFairyPartner::CanUse(IGameObj* user) const {
  const CActor* actor = AsActor(user);
  if (actor == nullptr) return false;
  if (actor->category_ == eActorCategory::Player) return true;
  CGameObjManager* objects = FairyObjects();
  if (objects == nullptr) return false;
  // Any ally in the room still lacking one of the four allows it.
  for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
    const CActor* other = AsActor(obj);
    if (other != nullptr && FairySupportReaches(*this, *actor, *other) && FairyLacksASupportBuff(*other)) return true;
  }
  return false;
}

// Takes all living allies in reach, including those who lack nothing: one ally in need is enough
// to renew the conditions on the whole group.
bool SupportFairyPartner::CanExecute() {
  targets_.clear();
  const CActor* user = AsActor(user_);
  CGameObjManager* objects = FairyObjects();
  if (user == nullptr || objects == nullptr) return true;
  for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
    CActor* other = AsActor(obj);
    if (other != nullptr && FairySupportReaches(*this, *user, *other)) targets_.push_back(other);
  }
  return true;
}

bool SupportFairyPartner::IsVisible() const { return CharSkill::IsVisible(); }

// The opening is queued or logged first, then each target gets the four conditions and perhaps a
// fifth. Shown, everything given waits for the same moment, the end of her motion; unseen, it is
// applied while the loop runs.
void SupportFairyPartner::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  const std::string text = FormatConstText(kFairySupportKey, {user->GetLogName()});
  const bool shown = shown_ && sequence_ != nullptr;
  const auto kind = eAttackType::Skill;
  if (shown) {
    CCommandController& seq = *sequence_;
    seq.Emplace<CCmdCallFunction>(MakeDelegator(&charsteps::FollowActor, map_, static_cast<const IGameObj*>(user)),
                                  0.0f);
    seq.Emplace<CCmdLogMessage>(text, 0.0f);
    seq.Emplace<CCmdPlayAnim>(user, PlayerMorlevan::MotionIndex(*user, 4), false, 0.0f);
    seq.Emplace<CCmdSystemVoice>(user, eVoiceGroup::Spell, 0.0f);
    PushPlayAnimation(seq, kFairySupportSet, kFairyScreenLead, user);
    seq.Emplace<CCmdIdleAnim>(user, kFairySupportSeconds, true);
    charsteps::PushFollowViewer(seq, map_, kFairySupportSeconds);
  } else {
    MessageLog::getInstance().AddMessage(text);
  }
  for (IGameObj* obj : targets_) {
    CActor* target = AsActor(obj);
    if (shown) {
      PushNotifyPlayerStruck(target, 0.0f);
      sequence_->Emplace<CCmdIdleAnim>(target, kFairySupportSeconds, true);
    }
    // Both forms pass the same condition and turn count; only the timing differs, so the result
    // does not depend on whether anyone watches.
    const auto give = [&](int condition) {
      if (shown) {
        sequence_->PushApplyCondition(user, target, kind, GetSkillId(), condition, -1, kFairySupportSeconds, false,
                                      false, false, false);
      } else {
        ApplyConditionNow(user, target, kind, GetSkillId(), condition, -1, false, false, false, false);
      }
    };
    for (int buff : kFairySupportBuffs) give(buff);
    // Remainders 0 to 4 pass. Only then is a coin tossed between the two, so each comes to about
    // 2.5 in 100 per target, and a target never gets both from one cast.
    if (GameRandom::Instance().nextUInt32() % 100 < kExtraChance) {
      give(
          static_cast<int>(GameRandom::Instance().chance(0.5f) ? eConditionType::Revival : eConditionType::Invincible));
    }
  }
}

// A muted caster is refused here, before any season is drawn.
bool FourSeasonsFairies::CanUse(IGameObj* user) const {
  const CActor* actor = AsActor(user);
  return actor != nullptr && !actor->HasCondition(eConditionType::Mute);
}

// Prepares both things Execute relies on, the targets and the seasons, so it has to run before
// each cast; otherwise the last cast's seasons would still be in force. It allows the cast even
// with no target.
bool FourSeasonsFairies::CanExecute() {
  targets_.clear();
  if (const CActor* user = AsActor(user_)) {
    charsteps::CollectLiveInReach(*this, [user](const CActor& other) {
      // A holder of Scapegoat is struck even when it is no foe of hers.
      return charsteps::AreFoes(*user, other) || other.HasCondition(eConditionType::Scapegoat);
    });
  }
  bool any = false;
  // Each season has its own draw, so several may come together. All four fail in 0.75 to the
  // fourth power of the cases, about 32 in 100, and then the fallback below picks exactly one.
  for (bool& season : seasons_) {
    season = GameRandom::Instance().nextUInt32() % 100 < kSeasonChance;
    any = any || season;
  }
  if (!any) seasons_[GameRandom::Instance().nextUInt32() % seasons_.size()] = true;
  return true;
}

bool FourSeasonsFairies::IsVisible() const { return CharSkill::IsVisible(); }

// Worked out anew for each target and kept in fixedDamage_, so it has to be called right before
// that target's blow. With parts of 12 and 20 the sum is 12 + 20 + 10 = 42; a summer part of 16
// makes it 58, and an orb rate of 50 turns that into 58 * 150 / 100 = 87.
int32_t FourSeasonsFairies::FixedDamageAgainst(CActor& user, CActor& target) {
  const auto calc = [&](eDamageFormula formula, float power) {
    // Set before the attack is built, so that each part of the sum is reckoned with its own power.
    power_ = power;
    const BattleAttack attack = GetBattleAttack();
    BattleContext context;
    context.Init(&user, &target, &attack);
    return static_cast<int64_t>(context.CalcDamage(formula));
  };
  int64_t f = calc(eDamageFormula::Normal, 0.2f) + calc(eDamageFormula::Skill, 0.25f) + 10;
  if (seasons_[1]) f += calc(eDamageFormula::Skill, 0.2f);
  // The calculations above left their last power behind; the blow itself starts again from 1.
  power_ = 1.0f;
  const uint32_t rate = GetEquippedOrbRate(static_cast<int32_t>(eOrbType::Bagua), &user);
  if (rate != 0) f = f * (static_cast<int64_t>(rate) + 100) / 100;
  // The sum is held in 64 bits and clamped to 0 and the damage cap before it is narrowed, so a
  // large orb rate cannot wrap it around.
  fixedDamage_ = static_cast<int32_t>(std::clamp<int64_t>(f, 0, BattleContext::kDamageCap));
  return fixedDamage_;
}

// Static, so the shown form can queue it and the cell is then chosen at playback, with the actors
// where they stand at that time.
void FourSeasonsFairies::PlaceFire(CDungeonMap* floor, CActor* user, bool shown) {
  CGameObjManager* objects = FairyObjects();
  if (floor == nullptr || objects == nullptr || user == nullptr) return;
  // A cell holding an ally costs one try and another is drawn. After ten such cells no fire is
  // set; a floor that offers no room cell, or a landform that cannot be made, ends the search at
  // once.
  for (int tries = 0; tries < kFairyFireTries; ++tries) {
    Orrin::Primitive::QzPoint at{};
    if (!floor->FindRandomRoomCell(at, nullptr, 0)) return;
    CCell* cell = floor->GetCellAt(at);
    if (cell == nullptr) continue;
    const CActor* there = AsActor(cell->GetObj(eGameObjType::Actor));
    if (there != nullptr && user->IsAllyOf(*there)) continue;
    CLandform* fire = floor->CreateLandform(static_cast<int>(eLandformType::Fire), at, 0);
    if (fire == nullptr) return;
    // Played directly and not queued, because in the shown form this function is itself run by the
    // queue at the right moment.
    if (shown) {
      if (CSoundManager* sounds = CSoundManager::getInstance()) sounds->playSe(SETypeOf(eSEType::SE0118));
    }
    // The new fire acts at once on what already lies or stands in the cell. Items that FireSpares
    // names are left alone; an actor here is never an ally of hers, as those cells were passed
    // over above.
    IGameObj* item = cell->GetObj(eGameObjType::Item);
    if (item != nullptr && !charsteps::FireSpares(item)) fire->AffectObject(item);
    if (IGameObj* actor = cell->GetObj(eGameObjType::Actor)) fire->AffectObject(actor);
    return;
  }
}

// The opening comes first, then the blows with their spring and winter effects, and last the
// autumn growth. Summer has no step of its own here, since its share is already in the fixed
// damage. Spring and winter touch only targets that were hurt, while autumn comes even if nobody
// was.
void FourSeasonsFairies::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  const bool several = targets_.size() > 1;
  const bool shown = shown_ && sequence_ != nullptr;
  std::string text = FormatConstText(kFairySeasonsKey, {user->GetLogName()});
  const auto kind = eAttackType::Skill;
  // The moment of the blows: the length of the screen animation when shown, and 0 when unseen.
  float g = 0.0f;
  // The cut-in's draw is made unseen too, so that both forms go on from one generator state.
  const bool cutIn = ShouldPlayCutInOnce(kCutIn);
  if (shown) {
    CCommandController& seq = *sequence_;
    if (cutIn) seq.Emplace<CCmdPlayCutIn>(kCutIn, 0.0f, true);
    seq.Emplace<CCmdLogMessage>(text, 0.0f);
    for (size_t k = 0; k < seasons_.size(); ++k) {
      if (seasons_[k]) seq.Emplace<CCmdLogMessage>(GetConstText(kFairySeasonKeys[k]), 0.0f);
    }
    seq.Emplace<CCmdCallFunction>(MakeDelegator(&charsteps::FollowActor, map_, static_cast<const IGameObj*>(user)),
                                  0.0f);
    const int first = PlayerMorlevan::MotionIndex(*user, 2);
    seq.Emplace<CCmdPlayAnim>(user, first, false, 0.0f);
    // Set to start when the first motion ends, so the two play as one.
    seq.Emplace<CCmdPlayAnim>(user, PlayerMorlevan::MotionIndex(*user, 3), false, user->GetAnimDuration(first));
    seq.Emplace<CCmdSystemVoice>(user, eVoiceGroup::Spell, 0.0f);
    PushPlayAnimation(seq, kFairySeasonsSet, 0.0f, user);
    g = CAnimContainer::getInstance().GetDuration(static_cast<unsigned>(kFairySeasonsSet));
    const int last = PlayerMorlevan::MotionIndex(*user, 6);
    // Started so that it ends together with the screen animation: with 3.0 seconds of animation
    // and a motion of 0.8 it begins at 2.2. A motion longer than the animation begins at 0.
    seq.Emplace<CCmdPlayAnim>(user, last, false, std::max(0.0f, g - user->GetAnimDuration(last)));
    seq.Emplace<CCmdIdleAnim>(user, g, true);
    charsteps::PushFollowViewer(seq, map_, g);
  } else {
    MessageLog::getInstance().AddMessage(text);
    for (size_t k = 0; k < seasons_.size(); ++k) {
      if (seasons_[k]) MessageLog::getInstance().AddMessage(GetConstText(kFairySeasonKeys[k]));
    }
  }
  int64_t sum = 0;
  int hits = 0;
  for (IGameObj* obj : targets_) {
    CActor* target = AsActor(obj);
    if (shown) PushNotifyPlayerStruck(target, 0.0f);
    (void)FixedDamageAgainst(*user, *target);
    const int damage = shown ? sequence_->PushMethodDamage(user, target, this, g, several, true)
                             : ApplyMethodDamageNow(user, target, this, several, true);
    // A target that took no damage is left out of the average and escapes sleep, death and
    // slowness alike.
    if (damage <= 0) continue;
    sum += damage;
    ++hits;
    if (shown) {
      charsteps::PushSpecaStruck(*sequence_, *target, g, g, g + kFairyStruckIdle);
      sequence_->Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0610), g);
    }
    const auto give = [&](eConditionType condition, int16_t turns) {
      if (shown) {
        sequence_->PushApplyCondition(user, target, kind, GetSkillId(), static_cast<int>(condition), turns, g, false,
                                      several, false, false);
      } else {
        ApplyConditionNow(user, target, kind, GetSkillId(), static_cast<int>(condition), turns, false, several, false,
                          false);
      }
    };
    if (seasons_[0]) {
      give(eConditionType::Sleep, kSleepTurns);
      // BossFrelka is not on this list, though FairyBarrage counts it with these two for matched
      // power; here it only falls asleep.
      const bool iceFairy =
          FairyIsActorOfType(*target, eActorType::Frelka) || FairyIsActorOfType(*target, eActorType::Mivrosa);
      if (iceFairy && !target->HasStable(static_cast<int>(eStableState::InvalidDeath))) {
        target->PlayDamageAnim(target->facing_);
        DeadInfo death;
        death.victim = target;
        death.visible = shown ? 1 : 0;
        death.attackType = kFairySpringDeathCause;
        death.skillId = -1;
        death.awardsExperience = 1;
        // The death is handed to the turn runner instead of being carried out inside this loop.
        // Without a turn manager none is registered, and the target is left asleep.
        if (TurnManager* turns = TurnManager::FindInstance()) turns->GetRunner().RegisterDeath(death);
      }
    }
    if (seasons_[3]) give(eConditionType::Slow, kSlowTurns);
  }
  // Asks for at least 2 hits, where the elements ask for 1.
  const std::string average = charsteps::AverageLine(sum, hits, targets_.size(), 2);
  if (!average.empty()) PutLogMessage(average, 0, g + kFairyStruckIdle);
  // Everything below belongs to autumn, so a step for another season has to go above this return.
  if (!seasons_[2]) return;
  // Autumn: mushrooms, bamboo shoots and fires on random cells.
  const auto grow = [&](eLandformType type) {
    // This cell names no place on the floor; CreateLandform is left to find one for each growth.
    constexpr Orrin::Primitive::QzPoint kAnyCell{-1, -1};
    if (shown) {
      sequence_->Emplace<CCmdCallFunction>(
          MakeDelegator(map_, &CDungeonMap::CreateLandform, static_cast<int>(type), kAnyCell, 0u),
          g + kFairyStruckIdle);
    } else if (map_ != nullptr) {
      map_->CreateLandform(static_cast<int>(type), kAnyCell, 0);
    }
  };
  for (int i = 0; i < kGrowthCount; ++i) grow(eLandformType::Mushroom);
  for (int i = 0; i < kGrowthCount; ++i) grow(eLandformType::BambooShoot);
  // Fires take their own route because PlaceFire avoids allies, which the plain growth above does
  // not check. Up to five are set, fewer when its tries run out.
  for (int i = 0; i < kGrowthCount; ++i) {
    if (shown) {
      sequence_->Emplace<CCmdCallFunction>(MakeDelegator(&FourSeasonsFairies::PlaceFire, map_, user, true),
                                           g + kFairyStruckIdle);
    } else {
      PlaceFire(map_, user, false);
    }
  }
}
