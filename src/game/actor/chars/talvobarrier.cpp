// Talvo's double barrier and the partner's fantasy nature.
#include <algorithm>
#include <string>

#include "game/command/cmdactor.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/action/damagesequences.h"
#include "game/command/deferredcall.h"
#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/actor/chars/talvo.h"
#include "game/attack/barragecommon.h"
#include "game/attack/skillattack.h"
#include "game/attack/spellcardsteps.h"
#include "game/condition/condition.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/messagelog.h"
#include "game/sound/soundenums.h"
#include "game/sound/voiceids.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

constexpr const char* kBarrierKey = "const_g_pszDoubleSanctuaryMethodMessage_0";
constexpr const char* kFantasyKey = "const_g_pszFantasyNatureMethodMessage";
// The barrier rings stand this far above the user's feet.
constexpr float kBarrierLift = 163.0f;
constexpr float kBarrierScale = 4.5f;
constexpr float kBarrierHitScale = 1.8f;
// Float lands, and the fantasy body follows, this long into the skill.
constexpr float kFantasyDelay = 0.4f;

// Binds the second argument of CameraFollow to false, so that a deferred call has to carry only
// the object to follow.
void FollowWithCamera(const IGameObj* obj) { spellcard::CameraFollow(obj, false); }

CActor* ViewerOf(const CDungeonMap* map) { return map ? map->GetViewer() : nullptr; }

}  // namespace

// --- DoubleSanctuaryMethod ---

DoubleSanctuaryMethod::DoubleSanctuaryMethod(const SkillRow& row) : CharSkill(row) { power_ = kPower; }

int8_t DoubleSanctuaryMethod::WeightFor(eActorCategory category) {
  switch (category) {
    case eActorCategory::Player:
    case eActorCategory::Friend: return 10;
    case eActorCategory::Boss: return 15;
    default: return 20;
  }
}

// Refills targets_ with the live actors on the neighbouring cells, and Execute strikes exactly
// that list, so this has to run first for each use. It returns true even when nobody is near or
// the user has no cell: the barrier can be raised without a target. Walls between the cells are
// not asked about.
bool DoubleSanctuaryMethod::CanExecute() {
  targets_.clear();
  CActor* user = AsActor(user_);
  const CCell* cell = user && map_ ? map_->GetCellAt(user->GetPoints()) : nullptr;
  if (cell == nullptr) return true;
  for (int d = 0; d < DirectionCount; ++d) {
    const CCell* next = cell->GetNeighbour(d);
    CActor* other = next ? AsActor(next->GetObj(eGameObjType::Actor)) : nullptr;
    if (other == nullptr || !other->IsAlive()) continue;
    // Only a player-side user filters by side. For another user each live neighbour becomes a
    // target.
    if (user->IsPlayerSide() && !other->IsHostileSide()) continue;
    targets_.push_back(other);
  }
  return true;
}

// Works in two forms. Unseen, the damage and the log lines happen at once. Seen, everything is
// queued on the sequence with start times counted from the beginning of the skill, and the second
// ring's length sets the moment of impact.
void DoubleSanctuaryMethod::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  const std::string text = FormatConstText(kBarrierKey, {user->GetLogName()});
  const bool several = targets_.size() > 1;
  int64_t sum = 0;
  int hits = 0;
  // Only positive damage enters the average, so a target that took nothing does not pull it down:
  // 12, 0 and 8 give 20 / 2 = 10.
  const auto count = [&sum, &hits](int damage) {
    if (damage > 0) {
      sum += damage;
      ++hits;
    }
  };
  if (!shown_ || sequence_ == nullptr) {
    (void)GameRandom::Instance().nextUInt32();  // the voice's draw of the seen form
    MessageLog::getInstance().AddMessage(text);
    for (IGameObj* target : targets_) count(ApplyMethodDamageNow(user, target, this, several, true));
    if (several && hits > 0) MessageLog::getInstance().AddMessage(FormatConstText(kBarrageAverageKey, {sum / hits}));
    return;
  }
  CCommandController& seq = *sequence_;
  seq.Emplace<CCmdLogMessage>(text, 0.0f);
  PushCall(MakeDelegator(&FollowWithCamera, static_cast<const IGameObj*>(user)), 0.0f);
  // Motions that follow one another are chained by adding up durations. In the default case, an
  // effect of 0.5 s and a first motion of 0.4 s would start the second motion at 0.9 s.
  switch (user->category_) {
    case eActorCategory::Player:
      if (user->actorType_ == Talvo::kActorType) {
        seq.Emplace<CCmdPlayAnim>(user, Talvo::kPlayerCastAnim, false, 0.0f);
      } else {
        seq.Emplace<CCmdPlayAnim>(user, AnimIndex::SpellCardBrandish, false, 0.0f);
        seq.Emplace<CCmdPlayAnim>(user, AnimIndex::SpellCardChant, false,
                                  user->GetAnimDuration(AnimIndex::SpellCardBrandish));
      }
      break;
    case eActorCategory::Boss: seq.Emplace<CCmdPlayAnim>(user, AnimIndex::SkillAttack, false, 0.0f); break;
    default: {
      PlaySkillSeAndEffect(user, seq, EffectTypeOf(eEffectType::hatsudoR), 0.0f);
      const float d = CEffect::GetDuration(EffectTypeOf(eEffectType::hatsudoR));
      seq.Emplace<CCmdPlayAnim>(user, AnimIndex::SkillAttack, false, d);
      seq.Emplace<CCmdPlayAnim>(user, AnimIndex::SkillAttack + 1, false,
                                d + user->GetAnimDuration(AnimIndex::SkillAttack));
      break;
    }
  }
  seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0612), 0.0f);
  // Drawn even if the voice stays silent, and before the damage is worked out, as in the unseen
  // form. Moving it behind the target loop would change the order in which the two forms use the
  // random numbers.
  if (GameRandom::Instance().nextUInt32() % 100 < 50) {
    if (user->actorType_ == Talvo::kActorType) {
      PushCall(MakeDelegator(user, &CActor::PlayVoice, voiceid::Talvo_voice_Scapegoat_000), 0.0f);
    } else {
      seq.Emplace<CCmdSystemVoice>(user, eVoiceGroup::Spell, 0.0f);
    }
  }
  // Without an object manager, or when a ring cannot be created, only the picture is lost; the
  // timing and the damage below do not depend on the rings.
  if (CGameObjManager* objects = CGameObjManager::FindInstance()) {
    const eEffectType rings[2] = {eEffectType::nijukekkai1, eEffectType::nijukekkai2};
    for (int i = 0; i < 2; ++i) {
      CEffect* ring = objects->CreateEffect(EffectTypeOf(rings[i]));
      if (ring == nullptr) continue;
      ring->pixelPos_ = {user->pixelPos_.x, user->pixelPos_.y - kBarrierLift};
      ring->centre_ = {0.5f, 0.5f};
      ring->scaling_ = {kBarrierScale, kBarrierScale};
      // The second ring lies one layer above the first.
      ring->drawLayer_ = i + 1;
      // The rings' rows loop: each is held for one play of its row.
      seq.Emplace<CCmdPlayEffect>(ring, false, 0.0f, CEffect::GetDuration(EffectTypeOf(rings[i])));
    }
  }
  // The clock for the rest. With a ring of 1.0 s the user goes idle and the camera returns to the
  // viewer at 1.0, the blow lands at t1 = 0.9, and the targets recover at t2 = 1.2, when the
  // average line also appears.
  const float t = CEffect::GetDuration(EffectTypeOf(eEffectType::nijukekkai2));
  seq.Emplace<CCmdIdleAnim>(user, t, true);
  PushCall(MakeDelegator(&FollowWithCamera, static_cast<const IGameObj*>(ViewerOf(map_))), t);
  const float t1 = t - 0.1f;
  const float t2 = t1 + 0.3f;
  for (IGameObj* obj : targets_) {
    CActor* target = AsActor(obj);
    if (target == nullptr) continue;
    // Sight decides only about the reactions. The damage below this block is pushed for unseen
    // targets too.
    if (IsSeenCell(target)) {
      if (target->IsPlayerSide()) PushNotifyPlayerStruck(target, 0.0f);
      // The damage pose is held from the start of the skill until t2, while the cry and the flash
      // wait for the blow at t1.
      seq.Emplace<CCmdDamageAnim>(target, false, 0.0f);
      seq.Emplace<CCmdSystemVoice>(target, eVoiceGroup::Damage, t1);
      seq.Emplace<CCmdIdleAnim>(target, t2, true);
      HitFlashLook look;
      look.effectId = EffectTypeOf(eEffectType::speca_Hit);
      look.scale = kBarrierHitScale;
      look.offset = {50.0f, 15.0f};
      PushHitFlash(target, look, t1);
    }
    // The amount comes back while the sequence is still being built, which is why the average can
    // be put into a log line that appears later.
    count(seq.PushMethodDamage(user, target, this, t1, several, true));
  }
  // Testing hits also keeps the integer division from dividing by zero when nobody was hurt.
  if (several && hits > 0) seq.Emplace<CCmdLogMessage>(FormatConstText(kBarrageAverageKey, {sum / hits}), t2);
}

// --- FantasyNature ---

bool FantasyNature::CanExecute() {
  // More than a question: asking already removes the user's active bad conditions, before Execute
  // adds Float. The answer is true in any case.
  if (CActor* user = AsActor(user_)) {
    for (int type = 0; type < ConditionTypeCount; ++type) {
      if (Condition::IsBadType(type) && user->conditions_.IsActive(type)) user->conditions_.Remove(type);
    }
  }
  return true;
}

bool FantasyNature::IsVisible() const { return IsSeenCell(user_); }

// Needs nothing but the actor, so it can run as a deferred call after Execute has returned. Actors
// of another type leave here unchanged, though Execute still gives them Float and the log line.
void FantasyNature::Apply(CActor* actor) {
  if (actor == nullptr || actor->actorType_ != Talvo::kActorType) return;
  actor->hp_ = std::max(actor->maxHp_, 0);
  // The maximum is raised to at least 1 before it is set as power, and RecalcPower runs only after
  // the new value is in place.
  actor->SetPower(std::max<int>(actor->maxPower_, 1));
  actor->RecalcPower();
  actor->alpha_ = Talvo::kFantasyAlpha;
  // The auras belong to the Talvo behaviour, so an actor driven by a different one goes without
  // them.
  if (auto* talvo = dynamic_cast<Talvo*>(actor->GetBehaviour())) talvo->CreateAuras();
}

void FantasyNature::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  const std::string text = FormatConstText(kFantasyKey, {user->GetLogName()});
  const int floatType = static_cast<int>(eConditionType::Float);
  // Both forms apply Float first and the fantasy body second; unseen they follow at once, seen
  // both are queued for 0.4 s.
  if (!shown_ || sequence_ == nullptr) {
    (void)GameRandom::Instance().chance(0.5f);  // the voice's draw of the seen form
    MessageLog::getInstance().AddMessage(text);
    ApplyConditionNow(user, user, eAttackType::Skill, GetSkillId(), floatType, -1, false, false, false, false);
    Apply(user);
    return;
  }
  CCommandController& seq = *sequence_;
  seq.Emplace<CCmdLogMessage>(text, 0.0f);
  seq.Emplace<CCmdPlayAnim>(user, AnimIndex::SkillAttack + 1, false, 0.0f);
  seq.Emplace<CCmdIdleAnim>(user, user->GetAnimDuration(AnimIndex::SkillAttack + 1), true);
  // One of the two lines is spoken each time; the draw only picks which, and the unseen form makes
  // the same single draw.
  const int line = GameRandom::Instance().chance(0.5f) ? voiceid::Talvo_Battle_040 : voiceid::Talvo_Battle_041;
  PushCall(MakeDelegator(user, &CActor::PlayVoice, line), 0.0f);
  seq.PushApplyCondition(user, user, eAttackType::Skill, GetSkillId(), floatType, -1, kFantasyDelay, false, false,
                         false, false);
  PushCall(MakeDelegator(&FantasyNature::Apply, user), kFantasyDelay);
}
