// The commander's room strike, its summons of the other bosses and its
// meditation with the waking that ends it.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>

#include "game/action/actionmanager.h"
#include "game/action/damagesequences.h"
#include "game/action/screenactions.h"
#include "game/action/spawnaction.h"
#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/actor/actorstatus.h"
#include "game/actor/chars/bossdorvath.h"
#include "game/actor/chars/charsteps.h"
#include "game/attack/spellcardsteps.h"
#include "game/battle/battlecontext.h"
#include "game/command/cmdactor.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdscreen.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/command/deferredcall.h"
#include "game/condition/condition.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/messagelog.h"
#include "game/script/drawenums.h"
#include "game/sound/setypes.h"
#include "game/sound/soundenums.h"
#include "game/sound/voiceids.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"
#include "vx/system/logging.h"

namespace {

constexpr const char* kTaoKey = "const_g_pszBossDorvathMessage_2";
constexpr const char* kMeditationKey = "const_g_pszBossDorvathMessage_3";
constexpr const char* kTaoLostKey = "const_g_szInactivateConditionMessage_0";
constexpr int kTaoSet = static_cast<int>(eAnim::BossDorvath_RisingTao);
// The same cut-in as the beam's.
constexpr int kTaoCutIn = AbsoluteCommands::kCutIn;
// Taken from the foe's present HP, whereas the beam takes half of the maximum.
constexpr int64_t kTaoHpPercent = 30;
constexpr float kTaoStrikeLag = 0.1f;
constexpr float kTaoHurt = 0.4f;
constexpr float kSummonIdle = 0.6f;
// The meditation's lines, one drawn each time.
constexpr int kMeditationLines[] = {voiceid::Fenna_Chapter_08_023, voiceid::Fenna_Chapter_08_024,
                                    voiceid::Fenna_Chapter_08_025};
constexpr eConditionType kWakingBoosts[] = {eConditionType::Strengthening, eConditionType::Hardening,
                                            eConditionType::Quick};

void FollowWithCamera(const IGameObj* obj) { spellcard::CameraFollow(obj, false); }

// The user's cast motions: the first row, then the second once it has played.
void PushCastMotions(CCommandController& seq, CActor& user) {
  seq.Emplace<CCmdPlayAnim>(&user, AnimIndex::SkillAttack + 2, false, 0.0f);
  // Starts at the first motion's duration, so the two play back to back.
  seq.Emplace<CCmdPlayAnim>(&user, AnimIndex::SkillAttack + 3, false, user.GetAnimDuration(AnimIndex::SkillAttack + 2));
}

}  // namespace

// ---- RisingTao ----

RisingTao::RisingTao(const SkillRow& row) : CharSkill(row) {}

// Fills targets_ for Execute and returns true even when nobody is in reach; the strike is then
// performed with an empty list.
bool RisingTao::CanExecute() {
  targets_.clear();
  const CActor* user = AsActor(user_);
  const CGameObjManager* objects = CGameObjManager::FindInstance();
  if (user == nullptr || objects == nullptr) return true;
  for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
    CActor* other = AsActor(obj);
    if (other == nullptr || other == user || !other->IsAlive() || !user->IsHostileTo(*other)) continue;
    if (IsInReach(user, other)) targets_.push_back(other);
  }
  return true;
}

bool RisingTao::IsVisible() const { return CharSkill::IsVisible(); }

// Strips a foe of its active conditions that are not bad ones, with a log line for each. It also
// runs as a deferred call from the seen form of Execute, so the messages appear as the blow lands.
void RisingTao::RemoveConditions(CActor* actor) {
  if (actor == nullptr) return;
  for (int type = 0; type < ConditionTypeCount; ++type) {
    if (Condition::IsBadType(type)) continue;
    const ConditionSlot* slot = actor->conditions_.GetSlot(type);
    // Conditions flagged as innate stay, as do empty and inactive slots, and none of them is
    // logged.
    if (slot == nullptr || !slot->IsActive() || (slot->flags & ConditionSlotFlag::Innate) != 0) continue;
    actor->conditions_.Remove(type);
    MessageLog::getInstance().AddMessage(
        FormatConstText(kTaoLostKey, {actor->GetLogName(), std::string(Condition::GetNameText(type))}));
  }
}

void RisingTao::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  if (target_ != nullptr) TurnToward(user, target_);
  const bool several = targets_.size() >= 2;
  const std::string text = FormatConstText(kTaoKey, {user->GetLogName()});
  const BattleAttack attack = GetBattleAttack();
  // The skill damage and 30 % of the foe's HP (in 64 bits: large HP would wrap).
  const auto valueAgainst = [&](CActor& foe) {
    BattleContext context;
    context.Init(user, &foe, &attack);
    // Multiplying before dividing keeps the fraction: 99 HP gives 2970 / 100 = 29, so skill damage
    // of 50 makes 79. Dividing first would give 0 for any HP below 100.
    const int64_t value = context.CalcDamage(eDamageFormula::Skill) + int64_t{foe.hp_} * kTaoHpPercent / 100;
    return static_cast<int32_t>(std::clamp<int64_t>(value, 0, INT32_MAX));
  };
  int64_t total = 0;
  int hits = 0;
  // Captures the counters by reference, so it must be called after the loop that fills them.
  const auto averageLine = [&] { return charsteps::AverageLine(total, hits, targets_.size(), 2); };
  if (!shown_ || sequence_ == nullptr) {
    (void)ShouldPlayCutIn(kTaoCutIn);  // the seen form's draw
    MessageLog::getInstance().AddMessage(text);
    for (IGameObj* obj : targets_) {
      CActor* foe = AsActor(obj);
      fixedDamage_ = valueAgainst(*foe);
      const int dealt = ApplyMethodDamageNow(user, foe, this, several, true);
      if (dealt > 0) total += dealt, ++hits;
      // Stands outside the test for damage, so a foe that took none loses its conditions too. It
      // follows the damage call, so the conditions are still in place while the blow is worked
      // out.
      RemoveConditions(foe);
    }
    if (const std::string line = averageLine(); !line.empty()) MessageLog::getInstance().AddMessage(line);
    return;
  }
  CCommandController& seq = *sequence_;
  PushLogMessage(text, 0, 0.0f);
  PushCall(MakeDelegator(&FollowWithCamera, static_cast<const IGameObj*>(user)), 0.0f);
  if (ShouldPlayCutIn(kTaoCutIn)) seq.Emplace<CCmdPlayCutIn>(kTaoCutIn, 0.0f, true);
  PushCastMotions(seq, *user);
  PushPlayAnimation(seq, kTaoSet, 0.0f, nullptr);
  if (user->actorType_ == BossDorvath::kActorType) {
    PushCall(MakeDelegator(user, &CActor::PlayVoice, voiceid::Fenna_Chapter_08_021), 0.0f);
  } else {
    seq.Emplace<CCmdSystemVoice>(user, eVoiceGroup::Spell, 0.0f);
  }
  const float b = spellcard::SetPlayTime(kTaoSet);
  seq.Emplace<CCmdIdleAnim>(user, b, true);
  PushCall(MakeDelegator(&charsteps::FollowViewer, map_), b);
  const float t = b + kTaoStrikeLag;
  const float u = t + kTaoHurt;
  for (IGameObj* obj : targets_) {
    CActor* foe = AsActor(obj);
    PushNotifyPlayerStruck(foe, 0.0f);
    fixedDamage_ = valueAgainst(*foe);
    const int dealt = seq.PushMethodDamage(user, foe, this, t, several, true);
    // Pushed after the damage for the same moment, and before the check below, so that foes who
    // took no damage are stripped as well.
    PushCall(MakeDelegator(this, &RisingTao::RemoveConditions, foe), t);
    if (dealt <= 0) continue;
    total += dealt;
    ++hits;
    charsteps::PushSpecaStruck(seq, *foe, t, t, u);
    seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0610), t);
  }
  // Waits until u, when the hurt time after the strike is over. For a set of 2.0 seconds the
  // strike is at 2.1 and this line at 2.5.
  if (const std::string line = averageLine(); !line.empty()) PushLogMessage(line, 0, u);
}

// ---- SunmmonBoss ----

bool SunmmonBoss::BossPresent(const IGameObj* user, eActorType type) {
  // The user itself is passed over, so a boss of a called type does not count as its own helper.
  // The dead, and actors of the same type outside the boss category, do not count either.
  const CGameObjManager* objects = CGameObjManager::FindInstance();
  if (objects == nullptr) return false;
  for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
    const CActor* other = AsActor(obj);
    if (other != nullptr && obj != user && other->IsAlive() && other->category_ == eActorCategory::Boss &&
        other->actorType_ == ActorTypeOf(type)) {
      return true;
    }
  }
  return false;
}

// One absent boss is enough to allow the summons; Execute then calls only those that are missing.
bool SunmmonBoss::CanUse(IGameObj* user) const {
  for (eActorType type : kCalled) {
    if (!BossPresent(user, type)) return true;
  }
  return false;
}

void SunmmonBoss::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  // The motions are optional. Without a sequence the summons below still takes place.
  if (sequence_ != nullptr) {
    PushCastMotions(*sequence_, *user);
    sequence_->Emplace<CCmdIdleAnim>(user, kSummonIdle, true);
    sequence_->Emplace<CCmdSystemVoice>(user, eVoiceGroup::Spell, 0.0f);
  }
  // Stays 0 for a user that is not a Dorvath.
  int level = 0;
  if (BossDorvath* boss = DorvathOf(user)) {
    // Uses the count before it is raised, so each further summons calls stronger bosses: at a
    // count of 2 they come at the user's level plus twice kLevelStep. The count rises even if no
    // boss is called in the end.
    level = user->level_ + kLevelStep * int{boss->summonCount_};
    ++boss->summonCount_;
  }
  CActionManager* actions = CActionManager::GetInstance();
  if (actions == nullptr) return;
  const int category = static_cast<int>(eActorCategory::Boss);
  for (eActorType type : kCalled) {
    // Checked again for each type, since CanUse only promised that at least one was absent.
    if (BossPresent(user, type)) continue;
    const int number = ActorTypeOf(type);
    // A type without boss records is skipped with a warning, and the remaining types are still
    // called.
    if (ActorStatusTable::Instance().GetRankCount(number, eActorCategory::Boss) == 0) {
      VX_LOG_WARNING << "SunmmonBoss: actor.spk chunk " << number << " holds no boss records; it is not called";
      continue;
    }
    // One that finds no free room cell simply does not come.
    actions->Add(std::make_unique<CSpawnAction>(number, category, kRank, level, Orrin::Primitive::QzPoint{-1, -1},
                                                false));
  }
}

// ---- Meditation ----

bool Meditation::CanUse(IGameObj* user) const {
  const CActor* actor = AsActor(user);
  // Half is rounded down: with a maximum of 101 the limit is 50, so 51 HP is still too much.
  if (actor == nullptr || actor->hp_ > actor->maxHp_ / 2) return false;
  const BossDorvath* boss = DorvathOf(actor);
  // A Dorvath must also have meditationTurns_ at 0. Other users are held back by their HP alone.
  return boss == nullptr || boss->meditationTurns_ == 0;
}

// The target only has to be far enough off: a distance of 2 is refused and 3 is accepted. The
// condition itself goes to the user.
bool Meditation::CanTarget(IGameObj* user, IGameObj* target) const {
  return AsActor(user) != nullptr && target != nullptr &&
         CDungeonMap::GetDistance(user->GetPoints(), target->GetPoints()) > 2;
}

bool Meditation::IsVisible() const { return IsSeenCell(user_); }

void Meditation::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  const std::string text = FormatConstText(kMeditationKey, {user->GetLogName()});
  BossDorvath* boss = DorvathOf(user);
  const int invincible = static_cast<int>(eConditionType::Invincible);
  if (!shown_ || sequence_ == nullptr) {
    if (boss != nullptr) (void)GameRandom::Instance().nextUInt32();  // the seen form's voice draw
    MessageLog::getInstance().AddMessage(text);
    ApplyConditionNow(user, user, eAttackType::Skill, GetSkillId(), invincible, -1, false, false, false, false);
  } else {
    CCommandController& seq = *sequence_;
    PushLogMessage(text, 0, 0.0f);
    // No idle motion is pushed after this one, so the sequence leaves the user in the sleeping
    // pose. MeditationInvoke pushes the idle motion when it ends the meditation.
    seq.Emplace<CCmdPlayAnim>(user, AnimIndex::Sleep, false, 0.0f);
    if (boss != nullptr) {
      // One draw, as in the unseen form. The remainder by the array's size always gives a valid
      // index: a draw of 7 picks index 1 of the three lines.
      const int line = kMeditationLines[GameRandom::Instance().nextUInt32() % std::size(kMeditationLines)];
      PushCall(MakeDelegator(user, &CActor::PlayVoice, line), 0.0f);
    } else {
      seq.Emplace<CCmdSystemVoice>(user, eVoiceGroup::Spell, 0.0f);
    }
    seq.PushApplyCondition(user, user, eAttackType::Skill, GetSkillId(), invincible, -1, 0.0f, false, false, false,
                           false);
  }
  // Set in both forms, and directly instead of through the sequence, so it holds as soon as
  // Execute returns.
  if (boss != nullptr) boss->meditating_ = true;
}

// ---- MeditationInvoke ----

bool MeditationInvoke::IsVisible() const { return IsSeenCell(user_); }

void MeditationInvoke::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  // Worked out before the heal and used by both forms: 180 of 500 HP gives 320, which fills the
  // user up. At full HP it is 0, and the boosts are still given.
  const int32_t missing = user->maxHp_ - user->hp_;
  if (!shown_ || sequence_ == nullptr) {
    ApplyFixedHealNow(user, user, eAttackType::Skill, GetSkillId(), missing, false);
    for (eConditionType boost : kWakingBoosts) {
      ApplyConditionNow(user, user, eAttackType::Skill, GetSkillId(), static_cast<int>(boost), -1, false, false,
                        false, false);
    }
    return;
  }
  CCommandController& seq = *sequence_;
  // Takes the user out of the sleeping pose at the very start. The heal and the boosts are pushed
  // for the same moment, in the same order as in the unseen form.
  seq.Emplace<CCmdIdleAnim>(user, 0.0f, true);
  seq.PushFixedHeal(user, user, eAttackType::Skill, GetSkillId(), missing, 0.0f, false);
  for (eConditionType boost : kWakingBoosts) {
    seq.PushApplyCondition(user, user, eAttackType::Skill, GetSkillId(), static_cast<int>(boost), -1, 0.0f, false,
                           false, false, false);
  }
}
