// Brisvane's time skills: the player's switch that stops time and lets it
// run again, and the partner's room-wide flurry of ten knife hits.
#include <algorithm>
#include <numbers>
#include <string>
#include <vector>

#include "game/command/cmdactor.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/action/damagesequences.h"
#include "game/command/deferredcall.h"
#include "game/actor/actor.h"
#include "game/actor/chars/brisvane.h"
#include "game/actor/chars/charsteps.h"
#include "game/anim/animcontainer.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effecttypes.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/messagelog.h"
#include "game/sound/setypes.h"
#include "game/sound/soundenums.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

constexpr const char* kTimeStoperMessageKey = "const_g_pszTimeStoperMessage";
// Takes three values in this order: the user's name, the target's name and the target's summed
// damage.
constexpr const char* kTimeStopDamageKey = "const_g_pszAttackActionMessage_1";
constexpr int kTimeStopSlowCondition = static_cast<int>(eConditionType::PIrreversible);
constexpr float kTimeStopEndIdle = 0.6f;
// Seconds on the flurry's timeline: the first hit lands at 0.1 and the others follow 0.05 apart,
// so a tenth hit lands at 0.55.
constexpr float kFlurryStart = 0.1f;
constexpr float kFlurryStep = 0.05f;
constexpr float kFlurryIdle = 0.3f;
constexpr float kFlurryScale = 1.6f;
// The length must stay 8, because the pick below masks a random number with 7.
constexpr eSEType kFlurrySounds[8] = {eSEType::SE0139, eSEType::SE0140, eSEType::SE0141, eSEType::SE0156,
                                      eSEType::SE0175, eSEType::SE0176, eSEType::SE0177, eSEType::SE0178};

// Gives null for a null actor, for another actor type and for a behaviour of another class, so
// callers need a single null test.
Brisvane* BrisvaneOf(CActor* actor) {
  return actor != nullptr && actor->actorType_ == Brisvane::kActorType ? dynamic_cast<Brisvane*>(actor->GetBehaviour())
                                                                      : nullptr;
}

}  // namespace

// --- TimeStoper ---

bool TimeStoper::CanExecute() {
  Brisvane* behaviour = BrisvaneOf(AsActor(user_));
  if (behaviour == nullptr) return true;  // anyone else gets the show alone
  // The switch is thrown here, not in Execute, so this check has a side effect: a second call
  // before Execute would undo the first.
  if (IsFloorTimeStopped()) {
    behaviour->EndTimeStop();
  } else {
    behaviour->StartTimeStop();
  }
  return true;
}

bool TimeStoper::IsVisible() const { return IsSeenCell(user_); }

void TimeStoper::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  // Read after CanExecute has thrown the switch, so true means that time is stopped now. When it
  // has just been ended, Execute itself neither unpauses animations nor touches the condition.
  const bool started = IsFloorTimeStopped();
  if (!shown_ || sequence_ == nullptr) {
    user->PlayStandAnim(user->facing_);
    if (started) {
      CAnimContainer::getInstance().PauseAll(true);
      ApplyConditionNow(user, user, eAttackType::Skill, GetSkillId(), kTimeStopSlowCondition, -1, false, false, false,
                        false);
    }
    return;
  }
  CCommandController& seq = *sequence_;
  // The player goes straight to idle; any other user plays the skill animation and returns to idle
  // when its length has passed.
  if (user->category_ == eActorCategory::Player) {
    seq.Emplace<CCmdIdleAnim>(user, 0.0f, false);
  } else {
    seq.Emplace<CCmdPlayAnim>(user, AnimIndex::SkillAttack, false, 0.0f);
    seq.Emplace<CCmdIdleAnim>(user, user->GetAnimDuration(AnimIndex::SkillAttack), false);
  }
  seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0600), 0.0f);
  // She has no lines of her own in the voice tables yet: the Spell group speaks for her.
  seq.Emplace<CCmdSystemVoice>(user, eVoiceGroup::Spell, 0.0f);
  if (started) {
    // Queued rather than called here, so that the pause takes its place in the sequence, just as
    // the condition below does.
    PushCall(MakeDelegator(&CAnimContainer::getInstance(), &CAnimContainer::PauseAll, true), 0.0f);
    seq.PushApplyCondition(user, user, eAttackType::Skill, GetSkillId(), kTimeStopSlowCondition, -1, 0.0f, false,
                           false, false, false);
  }
  seq.Emplace<CCmdIdleAnim>(user, kTimeStopEndIdle, false);
}

// --- TimeStoperPartner ---

std::vector<int> TimeStoperPartner::HitOrder(int targets) {
  std::vector<int> hits;
  // Needed for more than speed: with no targets the filling loop below would add nothing and never
  // end.
  if (targets <= 0) return hits;
  std::vector<int> refs(static_cast<size_t>(targets));
  for (int i = 0; i < targets; ++i) refs[static_cast<size_t>(i)] = i;
  // More targets than hits: a random choice of kHits different targets, one hit for each. With ten
  // hits and twelve targets, two go unhurt.
  if (targets > kHits) {
    ShuffleArray(refs.data(), targets);
    hits.assign(refs.begin(), refs.begin() + kHits);
  } else {
    while (kHits - static_cast<int>(hits.size()) >= targets) hits.insert(hits.end(), refs.begin(), refs.end());
    // Whole rounds have given every target the same number of hits, and the rest goes to random
    // different ones. Ten hits on three targets make three rounds, nine hits, and one left over:
    // 4, 3 and 3. The loop stops when rest is below targets, so the copy stays within refs.
    const int rest = kHits - static_cast<int>(hits.size());
    if (rest > 0) {
      ShuffleArray(refs.data(), targets);
      hits.insert(hits.end(), refs.begin(), refs.begin() + rest);
    }
  }
  // Mixes the rounds together, so that the hits don't run through the targets in a repeating
  // order.
  ShuffleArray(hits.data(), static_cast<int>(hits.size()));
  return hits;
}

bool TimeStoperPartner::CanExecute() {
  if (target_ != nullptr) TurnToward(user_, target_);
  // Rebuilt on each use, since Execute strikes exactly what is listed here. An empty list does not
  // fail the skill; it plays without hits.
  targets_.clear();
  const CActor* user = AsActor(user_);
  CGameObjManager* objects = CGameObjManager::FindInstance();
  if (user == nullptr || objects == nullptr) return true;
  const bool playerSide = user->IsPlayerSide();
  const bool hostile = user->category_ == eActorCategory::Enemy || user->category_ == eActorCategory::Boss;
  for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
    CActor* other = AsActor(obj);
    if (other == nullptr || other == user || !other->IsAlive() || other->IsReleased()) continue;
    const bool otherHostile = other->category_ == eActorCategory::Enemy || other->category_ == eActorCategory::Boss;
    // A user on the player's side strikes Enemy and Boss actors, and a hostile one strikes the
    // player's side. A user who is neither passes both tests and strikes everyone in reach.
    if (playerSide && !otherHostile) continue;
    if (hostile && !other->IsPlayerSide()) continue;
    if (IsInReach(user, other)) targets_.push_back(other);
  }
  return true;
}

void TimeStoperPartner::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  // One entry per target, in the order of targets_, so the numbers from HitOrder index it
  // directly. The total gathers all hits on that target for a single log line.
  struct Struck {
    CActor* target;
    int64_t total = 0;
  };
  std::vector<Struck> struck;
  for (IGameObj* obj : targets_) struck.push_back({AsActor(obj)});
  const std::vector<int> hits = HitOrder(static_cast<int>(struck.size()));
  const std::string text = FormatConstText(kTimeStoperMessageKey, {user->GetLogName()});
  const auto damageLine = [&](const Struck& s) {
    return FormatConstText(kTimeStopDamageKey, {user->GetLogName(), s.target->GetLogName(), s.total});
  };
  vx::Random& random = GameRandom::Instance();
  if (!shown_ || sequence_ == nullptr) {
    // The hits as the seen form queues them, with its draws, taking effect now.
    MessageLog::getInstance().AddMessage(text);
    // A controller of its own collects the commands, and BrisvaneRunNow carries them out before it
    // goes out of scope.
    CCommandController quiet;
    for (int index : hits) {
      Struck& s = struck[static_cast<size_t>(index)];
      s.target->PlayStandAnim(s.target->facing_);
      const int damage = quiet.PushMethodDamage(user, s.target, this, 0.0f, true, true);
      // A hit without damage draws nothing in either form. Otherwise the three discarded draws
      // stand for the flash's sign, the slash's turn and the sound, so the shared random numbers
      // move on equally whether or not the skill is seen.
      if (damage <= 0) continue;
      (void)random.chance(0.5f);
      (void)random.nextUInt32();
      (void)random.nextUInt32();
      s.total += damage;
    }
    for (const Struck& s : struck) {
      if (s.total > 0) quiet.Emplace<CCmdLogMessage>(damageLine(s), 0.0f);
    }
    BrisvaneRunNow(quiet);
    return;
  }
  CCommandController& seq = *sequence_;
  seq.Emplace<CCmdLogMessage>(text, 0.0f);
  seq.Emplace<CCmdIdleAnim>(user, 0.0f, false);
  seq.Emplace<CCmdSystemVoice>(user, eVoiceGroup::Spell, 0.0f);
  seq.Emplace<CCmdSetVisibility>(user, false, 0.0f);
  seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0614), 0.0f);
  seq.Emplace<CCmdSetVisibility>(user, true, kFlurryStart);
  seq.Emplace<CCmdIdleAnim>(user, kFlurryStart, false);
  float t = kFlurryStart;
  for (int index : hits) {
    Struck& s = struck[static_cast<size_t>(index)];
    // Sent before the damage is known, so a hit that deals nothing is notified as well.
    PushNotifyPlayerStruck(s.target, 0.0f);
    // The amount comes back at once, although the hit is queued for t; the reactions and the total
    // below depend on it.
    const int damage = seq.PushMethodDamage(user, s.target, this, t, true, true);
    if (damage > 0) {
      seq.Emplace<CCmdDamageAnim>(s.target, false, t);
      seq.Emplace<CCmdSystemVoice>(s.target, eVoiceGroup::Damage, t);
      // Hits on one target may overlap: struck at 0.1 and 0.15, it gets idles at 0.4 and 0.45.
      seq.Emplace<CCmdIdleAnim>(s.target, t + kFlurryIdle, true);
      HitFlashLook look;
      look.effectId = EffectTypeOf(eEffectType::Hit_Zangeki_v3_yellow);
      // Half of the flashes get a negative scale of the same size, for variety between the hits.
      look.scale = random.chance(0.5f) ? kFlurryScale : -kFlurryScale;
      (void)random.nextUInt32();  // the slash's turn, drawn as the table asks; the flash has no rotation of its own
      PushHitFlash(s.target, look, t);
      seq.Emplace<CCmdPlaySE>(SETypeOf(kFlurrySounds[random.nextUInt32() & 7]), t);
      s.total += damage;
    }
    // Advances for hits without damage too, so the rhythm stays even. After ten hits t is 0.6, and
    // the summed lines below are logged then, one step after the last hit.
    t += kFlurryStep;
  }
  for (const Struck& s : struck) {
    if (s.total > 0) seq.Emplace<CCmdLogMessage>(damageLine(s), t);
  }
}
