// Festrel's partner skills (the smoke screen, the strip strike) and her
// enemy forms' alert and paint ball.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/action/attackaction.h"
#include "game/action/damagesequences.h"
#include "game/action/screenactions.h"
#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/actor/chars/charsteps.h"
#include "game/actor/chars/festrel.h"
#include "game/anim/animcontainer.h"
#include "game/attack/barragecommon.h"
#include "game/attack/skillattack.h"
#include "game/battle/battlecontext.h"
#include "game/command/cmdactor.h"
#include "game/command/cmdanim.h"
#include "game/command/cmdcamera.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdscreen.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/command/deferredcall.h"
#include "game/condition/condition.h"
#include "game/condition/conditionset.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttypes.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/messagelog.h"
#include "game/script/drawenums.h"
#include "game/sound/setypes.h"
#include "game/sound/soundenums.h"
#include "game/sound/voiceids.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

// Carries out four skills, each of which either applies its outcome at once or pushes it as timed
// commands on sequence_. The smoke screen works on target_ alone; the other three gather targets_
// in CanExecute, and IsVisible and Execute then read that list, so CanExecute has to come first.
// The smoke screen and the alert make their random draw in both forms, so that what the player
// sees does not change it. The paint ball ends by queuing the alert as a separate action when the
// user has it and may use it.
constexpr const char* kSmokeKey = "const_g_pszSmokeScreenMessage_0";
constexpr const char* kStripKey = "const_g_pszChewingSatisfactionMessage_0";
constexpr const char* kConchKey = "const_g_pszConchAlertMessage_0";
constexpr const char* kPaintKey = "const_g_pszPaintBallMessage";
constexpr const char* kInactivateKey = "const_g_szInactivateConditionMessage_0";
constexpr const char* kStealthNameKey = "const_g_pszConditionName_18";
constexpr const char* kStealthExNameKey = "const_g_pszConditionName_25";

// Picked by a random number modulo 3, so the list and that divisor must change together: a draw of
// 7 gives index 1, Weaken.
constexpr eConditionType kSmokeConditions[] = {eConditionType::Sleep, eConditionType::Weaken, eConditionType::Soften};
constexpr int16_t kSmokeTurns = 3;
constexpr float kSmokeLead = 0.15f;
constexpr float kSmokeLift = 100.0f;
constexpr float kSmokeArc = 180.0f;
constexpr float kSmokeSecondsPerUnit = 0.000625f;
constexpr float kPuffScale = 2.5f;
constexpr FloatPoint kPuffOffset{50.0f, 25.0f};
constexpr float kStruckIdle = 0.3f;

// Counted from the centre cell: one column to either side and four rows up and down make 3 x 9
// cells, the 27 that kStripCells reserves.
constexpr int kStripHalfWidth = 1;
constexpr int kStripHalfHeight = 4;
constexpr size_t kStripCells = 27;
constexpr float kStripLead = 0.25f;
constexpr float kStripBlowAfter = 0.3f;
constexpr float kStripShakeAfter = 0.2f;
constexpr float kStripShake = 40.0f;
constexpr FloatPoint kStripShakePeriod{0.09f, 0.06f};
constexpr float kStripHitScale = 1.5f;
constexpr FloatPoint kStripHitOffset{50.0f, 30.0f};

constexpr int kConchCutIn = 29;
constexpr int16_t kUnhingedTurns = 6;
constexpr float kConchSeAfter = 0.2f;
constexpr float kPaintAfterCue = 0.2f;
constexpr float kStruckAfter = 0.3f;

// The alert's conditions by the user's rank byte, with their turns.
struct AlertCondition {
  eConditionType type;
  int16_t turns;
};
// The conditions build up with rank: below 3 Sleepless alone, at 3 Strong and Quick as well, and
// from 4 also Unhinged for 6 turns. Execute applies them and logs their area lines in this order.
std::vector<AlertCondition> AlertConditions(int rank) {
  std::vector<AlertCondition> out{{eConditionType::Sleepless, -1}};
  if (rank >= 3) {
    out.push_back({eConditionType::Strong, -1});
    out.push_back({eConditionType::Quick, -1});
  }
  if (rank >= 4) out.push_back({eConditionType::Unhinged, kUnhingedTurns});
  return out;
}

// An empty list leaves the answer to the user's own cell, so a skill that finds nobody is still
// shown when she is seen.
bool AnySeen(const IGameObj* user, const std::vector<IGameObj*>& targets) {
  return IsSeenCell(user) || std::any_of(targets.begin(), targets.end(), [](const IGameObj* t) { return IsSeenCell(t); });
}

}  // namespace

// ---- SmokeScreen ----

bool SmokeScreen::CanUse(IGameObj* user) const {
  const CActor* actor = AsActor(user);
  if (actor == nullptr || !CAttackMethod::CanUse(user)) return false;
  return !charsteps::FoeBeside(*actor, charsteps::FloorOf(user, map_));
}

// As a Friend she may aim just at those beside the floor's viewer, wherever she stands herself;
// other users get the ordinary test. Her own floor is preferred, and map_ serves when she has
// none. Without a map or a viewer the partner has no valid target.
bool SmokeScreen::CanTarget(IGameObj* user, IGameObj* target) const {
  const CActor* actor = AsActor(user);
  if (actor == nullptr || target == nullptr) return false;
  if (actor->category_ != eActorCategory::Friend) return CAttackMethod::CanTarget(user, target);
  const CDungeonMap* map = actor->floorMap_ != nullptr ? actor->floorMap_ : map_;
  const CActor* player = map != nullptr ? map->GetViewer() : nullptr;
  return player != nullptr && CDungeonMap::IsAdjacent(player->GetPoints(), target->GetPoints()) &&
         CAttackMethod::CanTarget(user, target);
}

bool SmokeScreen::IsVisible() const { return IsSeenCell(user_) || IsSeenCell(target_); }

void SmokeScreen::Execute() {
  CActor* user = AsActor(user_);
  CActor* target = AsActor(target_);
  if (user == nullptr || target == nullptr) return;
  // The turn comes first because the stand animation and the swing's duration below both go by
  // facing_.
  TurnToward(user, target);
  user->PlayStandAnim(user->facing_);
  const std::string text = FormatConstText(kSmokeKey, {user->GetLogName(), target->GetLogName()});
  // Drawn before the two forms part and before the damage is known, so this draw is made seen or
  // unseen, hit or miss.
  const int condition = static_cast<int>(kSmokeConditions[GameRandom::Instance().nextUInt32() % 3]);
  if (!shown_ || sequence_ == nullptr) {
    MessageLog::getInstance().AddMessage(text);
    if (ApplyMethodDamageNow(user, target, this, false, true) > 0) {
      (void)ApplyConditionNow(user, target, eAttackType::Barrage, GetSkillId(), condition, kSmokeTurns, false, false,
                              false, false);
    }
    return;
  }
  CCommandController& seq = *sequence_;
  float t = 0.0f;
  if (IsSeenCell(user)) {
    const float swing = user->GetAnimDuration(AnimIndex::Attack + (user->facing_ & 7));
    // Her equipment is hidden for the throw and shown again when the swing ends. The two calls
    // belong together: without the second she would stay without it.
    seq.Emplace<CCmdCallFunction>(MakeDelegator(user, &CActor::SetEquipmentShown, false), 0.0f);
    seq.Emplace<CCmdAttackAnim>(user, AnimIndex::Attack, false, 0.0f);
    seq.Emplace<CCmdIdleAnim>(user, swing, true);
    seq.Emplace<CCmdCallFunction>(MakeDelegator(user, &CActor::SetEquipmentShown, true), swing);
    seq.Emplace<CCmdSystemVoice>(user, eVoiceGroup::Barrage, 0.0f);
    // The shot leaves 0.15 into the swing. With her out of view there is no swing to wait for, and
    // it leaves at 0.
    t = kSmokeLead;
  }
  seq.Emplace<CCmdLogMessage>(text, t, 0);
  seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0101), t);
  const FloatPoint from{user->pixelPos_.x, user->pixelPos_.y - kSmokeLift};
  const FloatPoint to{target->pixelPos_.x, target->pixelPos_.y - kSmokeLift};
  // Worked out apart from the effect, since damage, condition and flinch hang on the arrival even
  // when no shot could be created. Both ends are lifted alike, so the lift does not change the
  // distance: 320 units at this rate take 320 x 0.000625 = 0.2.
  const float arrival = FlightArrival(from, to, t, kSmokeSecondsPerUnit);
  CGameObjManager* objects = CGameObjManager::FindInstance();
  if (CEffect* shot = objects != nullptr ? objects->CreateEffect(EffectTypeOf(eEffectType::fireBall)) : nullptr) {
    shot->drawLayer_ = 2;
    shot->pixelPos_ = from;
    seq.Emplace<CCmdPlayEffect>(shot, false, t, arrival);
    seq.Emplace<CCmdParabolicMove>(shot, from, to, kSmokeArc, t, arrival);
  }
  const int dealt = seq.PushMethodDamage(user, target, this, arrival, false, true);
  if (dealt > 0) {
    (void)seq.PushApplyCondition(user, target, eAttackType::Barrage, GetSkillId(), condition, kSmokeTurns, arrival,
                                 false, false, false, false);
  }
  PushNotifyPlayerStruck(target, 0.0f);
  // Damage and condition are already pushed, so leaving here drops just the flinch, puff and sound
  // for a target that is unhurt or out of view.
  if (dealt <= 0 || !IsSeenCell(target)) return;
  seq.Emplace<CCmdDamageAnim>(target, false, arrival);
  seq.Emplace<CCmdSystemVoice>(target, eVoiceGroup::Damage, arrival);
  seq.Emplace<CCmdIdleAnim>(target, arrival + kStruckIdle, true);
  if (CEffect* puff = objects != nullptr ? objects->CreateEffect(EffectTypeOf(eEffectType::Effect_LvUpSmoke)) : nullptr) {
    puff->scaling_ = {kPuffScale, kPuffScale};
    puff->pixelOffset_ = kPuffOffset;
    puff->SetPoints(target->GetPoints());
    seq.Emplace<CCmdPlayOneShotEffect>(puff, arrival);
  }
  seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0307), arrival);
}

// ---- ChewingSatisfactionMethod ----

bool ChewingSatisfactionMethod::CanExecute() {
  // Emptied before the checks, so that an early return leaves nothing of the last run for
  // IsVisible and Execute. The answer is yes even when nobody stands in the strip.
  targets_.clear();
  targets_.reserve(kStripCells);
  const CActor* user = AsActor(user_);
  const IGameObj* centre = target_ != nullptr ? target_ : user_;
  if (user == nullptr || centre == nullptr || map_ == nullptr) return true;
  const Orrin::Primitive::QzPoint c = centre->GetPoints();
  // With the centre at column 10, row 20 the loops cover columns 9 to 11 and rows 16 to 24.
  // Positions where the map gives no cell are passed over.
  for (int row = c.y - kStripHalfHeight; row <= c.y + kStripHalfHeight; ++row) {
    for (int col = c.x - kStripHalfWidth; col <= c.x + kStripHalfWidth; ++col) {
      const CCell* cell = map_->GetCell(col, row);
      CActor* other = cell != nullptr ? AsActor(cell->GetObj(eGameObjType::Actor)) : nullptr;
      if (other != nullptr && other != user && other->IsAlive() && charsteps::AreFoes(*user, *other)) {
        targets_.push_back(other);
      }
    }
  }
  return true;
}

bool ChewingSatisfactionMethod::IsVisible() const { return AnySeen(user_, targets_); }

// Works out the blow for one pair of user and target and leaves it in fixedDamage_. That is one
// field for the whole strip, so the method has to run again for each target. A normal damage of 20
// at level 30 gives 20 + 3 + 10 = 33.
void ChewingSatisfactionMethod::SetStripDamage(CActor& user, CActor& target) {
  const BattleAttack attack = GetBattleAttack();
  BattleContext context;
  context.Init(&user, &target, &attack);
  fixedDamage_ = context.CalcDamage(eDamageFormula::Normal) + user.level_ / 10 + 10;
}

void ChewingSatisfactionMethod::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  const std::string text = FormatConstText(kStripKey, {user->GetLogName()});
  const std::vector<IGameObj*> listed = targets_;
  const bool several = listed.size() > 1;
  int64_t total = 0;
  int hits = 0;
  if (!shown_ || sequence_ == nullptr) {
    MessageLog::getInstance().AddMessage(text);
    for (IGameObj* obj : listed) {
      CActor* target = AsActor(obj);
      if (target == nullptr) continue;
      // Must come right before the damage call: otherwise this target would be struck with the
      // amount worked out for the one before it.
      SetStripDamage(*user, *target);
      const int dealt = ApplyMethodDamageNow(user, target, this, several, true);
      if (dealt <= 0) continue;
      total += dealt;
      ++hits;
    }
    if (const std::string line = charsteps::AverageLine(total, hits, listed.size(), 1); !line.empty()) {
      MessageLog::getInstance().AddMessage(line);
    }
    return;
  }
  CCommandController& seq = *sequence_;
  float t = 0.0f;
  if (IsSeenCell(user)) {
    seq.Emplace<CCmdPlayAnim>(user, AnimIndex::SkillAttack + 3, false, 0.0f);
    seq.Emplace<CCmdPlayAnim>(user, AnimIndex::SkillAttack + 4, false,
                              user->GetAnimDuration(AnimIndex::SkillAttack + 3));
    // Counted from the start of the first pose, not from its end. Out of view there are no poses,
    // and the strike begins at 0.
    t = kStripLead;
  }
  seq.Emplace<CCmdLogMessage>(text, t, 0);
  PushCall(MakeDelegator(user, &CActor::PlayVoice, voiceid::Brisa_Chapter_10_044), t);
  if (target_ != nullptr) PushCall(MakeDelegator(&charsteps::FollowActor, map_, static_cast<const IGameObj*>(target_)), t);
  const int set = static_cast<int>(eAnim::Sosyakuganmi);
  PushPlayAnimation(seq, set, t, nullptr);
  // The end of the animation and of both shakes. With t = 0.25 and a set of 2.0 it is 2.25; the
  // shakes start at 0.45 and the blow falls at b = 0.55.
  const float w = t + CAnimContainer::getInstance().GetDuration(set);
  // The same choice of centre as in CanExecute, so the camera shakes around the strip that is
  // struck.
  const IGameObj* around = target_ != nullptr ? target_ : user_;
  seq.Emplace<CCmdAnimationShakeCamera>(around->pixelPos_, kStripShake, kStripShakePeriod, t + kStripShakeAfter, w,
                                        true, true, 0.0f);
  // Uses the camera's strength, period and times, so that the animation and the floor shake in
  // step.
  seq.Emplace<CCmdShakeAnimation>(static_cast<unsigned>(set), FloatPoint{0.0f, 0.0f}, kStripShake, kStripShakePeriod,
                                  t + kStripShakeAfter, w, true, true, 0.0f);
  seq.Emplace<CCmdIdleAnim>(user, w, true);
  charsteps::PushFollowViewer(seq, map_, w);
  const float b = t + kStripBlowAfter;
  CGameObjManager* objects = CGameObjManager::FindInstance();
  for (IGameObj* obj : listed) {
    CActor* target = AsActor(obj);
    if (target == nullptr) continue;
    SetStripDamage(*user, *target);
    const int dealt = seq.PushMethodDamage(user, target, this, b, several, true);
    // The notice is pushed even when the blow does no damage; the total and the hits for the
    // average take in just those above 0.
    PushNotifyPlayerStruck(target, 0.0f);
    if (dealt <= 0) continue;
    total += dealt;
    ++hits;
    if (!IsSeenCell(target)) continue;
    seq.Emplace<CCmdDamageAnim>(target, false, t);
    seq.Emplace<CCmdSystemVoice>(target, eVoiceGroup::Damage, t);
    seq.Emplace<CCmdIdleAnim>(target, w, true);
    if (CEffect* hit = objects != nullptr ? objects->CreateEffect(EffectTypeOf(eEffectType::hit_strike)) : nullptr) {
      hit->scaling_ = {kStripHitScale, kStripHitScale};
      hit->pixelOffset_ = kStripHitOffset;
      hit->SetPoints(target->GetPoints());
      charsteps::PushEffectPlayedOnce(seq, hit, b);
    }
    seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0100), b);
  }
  if (const std::string line = charsteps::AverageLine(total, hits, listed.size(), 1); !line.empty()) {
    seq.Emplace<CCmdLogMessage>(line, b, 0);
  }
}

// ---- ConchAlert ----

bool ConchAlert::CanUse(IGameObj* user) const {
  // A muted user cannot call. At least one living ally in reach must still lack Sleepless, so the
  // alert is not open again while those in reach all have it.
  const CActor* actor = AsActor(user);
  if (actor == nullptr || actor->HasCondition(eConditionType::Mute) || !CAttackMethod::CanUse(user)) return false;
  const CGameObjManager* objects = CGameObjManager::FindInstance();
  if (objects == nullptr) return false;
  for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
    const CActor* other = AsActor(obj);
    if (other != nullptr && other != actor && other->IsAlive() && other->IsAllyOf(*actor) &&
        !other->HasCondition(eConditionType::Sleepless) && IsInReach(user, obj)) {
      return true;
    }
  }
  return false;
}

bool ConchAlert::CanExecute() {
  const CActor* user = AsActor(user_);
  if (user == nullptr) {
    targets_.clear();
    return true;
  }
  // Takes in allies who are already Sleepless. CanUse needs one who is not, but the call then goes
  // to the whole group, so the others receive the higher ranks' conditions too.
  charsteps::CollectLiveInReach(*this, [user](const CActor& other) { return other.IsAllyOf(*user); });
  return true;
}

bool ConchAlert::IsVisible() const { return AnySeen(user_, targets_); }

void ConchAlert::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  const std::string text = FormatConstText(kConchKey, {user->GetLogName()});
  const std::vector<IGameObj*> listed = targets_;
  const bool several = listed.size() > 1;
  const std::vector<AlertCondition> conditions = AlertConditions(user->rank_);
  if (!shown_ || sequence_ == nullptr) {
    // The cut-in's draw is made unseen too, so that both forms leave the generator alike.
    (void)ShouldPlayCutIn(kConchCutIn);
    MessageLog::getInstance().AddMessage(text);
    for (IGameObj* target : listed) {
      for (const AlertCondition& c : conditions) {
        (void)ApplyConditionNow(user, target, eAttackType::Skill, GetSkillId(), static_cast<int>(c.type), c.turns,
                                false, several, false, false);
      }
    }
    // With several targets one line per condition sums up the group; a single target gets none of
    // these lines.
    if (several) {
      for (const AlertCondition& c : conditions) {
        MessageLog::getInstance().AddMessage(charsteps::ConditionAreaLine(c.type));
      }
    }
    return;
  }
  CCommandController& seq = *sequence_;
  if (ShouldPlayCutIn(kConchCutIn)) seq.Emplace<CCmdPlayCutIn>(kConchCutIn, 0.0f, true);
  seq.Emplace<CCmdLogMessage>(text, 0.0f, 0);
  if (map_ != nullptr) PushNotifyPlayerStruck(map_->GetViewer(), 0.0f);
  PlaySkillSeAndEffect(user, seq, EffectTypeOf(eEffectType::hatsudoB), 0.0f);
  PushNotifyPlayerStruck(target_, 0.0f);
  const float f = CEffect::GetDuration(EffectTypeOf(eEffectType::hatsudoB));
  seq.Emplace<CCmdPlayAnim>(user, AnimIndex::SkillAttack + 1, false, f);
  // The conditions land when her pose is over. With a cue of 1.0 and a pose of 0.5, the pose
  // starts at f = 1.0, the sound plays at 1.2 and the allies are affected at g = 1.5.
  const float g = f + user->GetAnimDuration(AnimIndex::SkillAttack + 1);
  seq.Emplace<CCmdIdleAnim>(user, g, true);
  seq.Emplace<CCmdSystemVoice>(user, eVoiceGroup::Spell, f);
  seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0137), f + kConchSeAfter);
  for (IGameObj* target : listed) {
    PushNotifyPlayerStruck(target, 0.0f);
    for (const AlertCondition& c : conditions) {
      (void)seq.PushApplyCondition(user, target, eAttackType::Skill, GetSkillId(), static_cast<int>(c.type), c.turns, g,
                                   false, several, false, false);
    }
  }
  if (several) {
    for (const AlertCondition& c : conditions) seq.Emplace<CCmdLogMessage>(charsteps::ConditionAreaLine(c.type), g, 0);
  }
}

// ---- PaintBall ----

bool PaintBall::IsCandidate(const CActor& user, const CActor& other) const {
  // Shared by CanUse and CanExecute, so that both agree on who counts. Besides foes it accepts an
  // ally under Scapegoat, who must still be hidden and in reach like the rest.
  if (&other == &user || !other.IsAlive()) return false;
  if (!charsteps::AreFoes(user, other) && !other.HasCondition(eConditionType::Scapegoat)) return false;
  if (!other.HasCondition(eConditionType::Stealth) && !other.HasCondition(eConditionType::StealthEx)) return false;
  return IsInReach(&user, &other);
}

bool PaintBall::CanUse(IGameObj* user) const {
  const CActor* actor = AsActor(user);
  if (actor == nullptr || !CAttackMethod::CanUse(user)) return false;
  // The player may throw it with nobody to find; other users need at least one candidate.
  if (actor->category_ == eActorCategory::Player) return true;
  const CGameObjManager* objects = CGameObjManager::FindInstance();
  if (objects == nullptr) return false;
  for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
    const CActor* other = AsActor(obj);
    if (other != nullptr && IsCandidate(*actor, *other)) return true;
  }
  return false;
}

bool PaintBall::CanExecute() {
  const CActor* user = AsActor(user_);
  if (user == nullptr) {
    targets_.clear();
    return true;
  }
  charsteps::CollectLiveInReach(*this, [this, user](const CActor& other) { return IsCandidate(*user, other); });
  return true;
}

bool PaintBall::IsVisible() const { return AnySeen(user_, targets_); }

void PaintBall::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  const std::string text = FormatConstText(kPaintKey, {user->GetLogName()});
  const std::vector<IGameObj*> listed = targets_;
  struct Stripped {
    eConditionType type;
    const char* nameKey;
  };
  // A target that has both conditions loses both, with a log line for each. Type and name key must
  // stay paired, or the log names the wrong condition.
  constexpr Stripped kStripped[] = {{eConditionType::Stealth, kStealthNameKey},
                                    {eConditionType::StealthEx, kStealthExNameKey}};
  if (!shown_ || sequence_ == nullptr) {
    MessageLog::getInstance().AddMessage(text);
    for (IGameObj* obj : listed) {
      CActor* target = AsActor(obj);
      if (target == nullptr) continue;
      for (const Stripped& s : kStripped) {
        if (!target->HasCondition(s.type)) continue;
        target->conditions_.Remove(static_cast<int>(s.type));
        MessageLog::getInstance().AddMessage(
            FormatConstText(kInactivateKey, {target->GetLogName(), FormatConstText(s.nameKey, {})}));
      }
    }
    // Called in both forms, so that the alert follows whether or not the player sees the throw.
    FollowWithAlert(*user);
    return;
  }
  CCommandController& seq = *sequence_;
  seq.Emplace<CCmdLogMessage>(text, 0.0f, 0);
  PushCall(MakeDelegator(&charsteps::FollowActor, map_, static_cast<const IGameObj*>(user)), 0.0f);
  if (map_ != nullptr) PushNotifyPlayerStruck(map_->GetViewer(), 0.0f);
  PlaySkillSeAndEffect(user, seq, EffectTypeOf(eEffectType::hatsudoB), 0.0f);
  const float m = CEffect::GetDuration(EffectTypeOf(eEffectType::hatsudoB));
  // The throw starts and the targets flinch at this moment, shortly after the cue ends at m. With
  // a cue of 1.0 and a set of 2.0, m is 1.0, o is 1.2 and u, the end, is 3.2.
  const float o = m + kPaintAfterCue;
  const int set = static_cast<int>(eAnim::PaintBall);
  const float u = o + CAnimContainer::getInstance().GetDuration(set);
  seq.Emplace<CCmdPlayAnim>(user, AnimIndex::SkillAttack, false, m);
  seq.Emplace<CCmdIdleAnim>(user, u, true);
  seq.Emplace<CCmdSystemVoice>(user, eVoiceGroup::Spell, m);
  PushPlayAnimation(seq, set, o, nullptr);
  charsteps::PushFollowViewer(seq, map_, u);
  for (IGameObj* obj : listed) {
    CActor* target = AsActor(obj);
    if (target == nullptr) continue;
    PushNotifyPlayerStruck(target, 0.0f);
    seq.Emplace<CCmdDamageAnim>(target, false, o);
    seq.Emplace<CCmdSystemVoice>(target, eVoiceGroup::Damage, o);
    seq.Emplace<CCmdIdleAnim>(target, o + kStruckAfter, true);
    for (const Stripped& s : kStripped) {
      if (!target->HasCondition(s.type)) continue;
      // The condition was tested while the sequence is being built, but it is removed later, at o,
      // and the target keeps it until then. The call holds a pointer to the target's own condition
      // set, so the target must still exist when it runs.
      PushCall(MakeDelegator(&target->conditions_, &ConditionSet::Remove, static_cast<int>(s.type)), o);
      seq.Emplace<CCmdLogMessage>(FormatConstText(kInactivateKey, {target->GetLogName(), FormatConstText(s.nameKey, {})}),
                                  o, 0);
    }
  }
  FollowWithAlert(*user);
}

void PaintBall::FollowWithAlert(CActor& user) {
  // The alert is looked up by its place in the enemy list, which means nothing for another actor
  // type. Her player list has the straight barrage at that index, and the cast below turns it
  // away.
  if (user.actorType_ != Festrel::kActorType) return;
  CAttackMethod* alert = user.GetBehaviour()->GetAttackMethod(Festrel::kConchAlertIndex);
  CActionManager* actions = CActionManager::GetInstance();
  // The alert keeps its own conditions of use: a muted user, or allies in reach who are all
  // Sleepless already, bring no follow-up.
  if (alert == nullptr || actions == nullptr || dynamic_cast<ConchAlert*>(alert) == nullptr || !alert->CanUse(&user)) {
    return;
  }
  // Added without a target, since the alert gathers its allies in its own CanExecute. The action
  // gets a plain pointer to the method, which still belongs to the user's behaviour.
  actions->Add(std::make_unique<CAttackAction>(&user, nullptr, alert));
}
