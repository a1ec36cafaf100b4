/*
 * Turns a shared count of steps and attacks, plus a one-time half-HP trigger, into two area skills
 * that the boss queues as actions. Each skill gathers its targets in CanExecute and spends them in
 * Execute, so the list must be filled first. Execute has two forms: with the user or a target in
 * sight and a command sequence at hand, it queues timed animation, sound and damage; otherwise it
 * applies the results at once and writes log lines. A change to the effects or the random draws of
 * one form needs the same change in the other.
 */
#include "game/actor/chars/bossdravosk.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/action/attackaction.h"
#include "game/command/cmdactor.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdscreen.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/action/damagesequences.h"
#include "game/command/deferredcall.h"
#include "game/action/screenactions.h"
#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/actor/actorservices.h"
#include "game/actor/chars/charsteps.h"
#include "game/actor/chars/charsummons.h"
#include "game/actor/damagerecords.h"
#include "game/anim/animcontainer.h"
#include "game/attack/generalattack.h"
#include "game/attack/generalbarrage.h"
#include "game/attack/strikeattack.h"
#include "game/condition/condition.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttypes.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/messagelog.h"
#include "game/script/drawenums.h"
#include "game/sound/setypes.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

constexpr const char* kFrenzyKey = "const_g_pszCreatingBerserk";
constexpr const char* kStarsKey = "const_g_pszStarAndStripeMessage";
constexpr const char* kStarTotalKey = "const_g_pszAttackActionMessage_1";
constexpr int kFrenzyCutIn = 83;
constexpr int kDravoskIdleFps = 20;
constexpr float kFrenzyStep = 0.2f;
constexpr float kFrenzyIdle = 0.5f;
constexpr float kFrenzyAuraScale = 5.0f;
constexpr FloatPoint kFrenzyAuraOffset{50.0f, 30.0f};
constexpr float kFrenzyMarkScale = 1.5f;
constexpr FloatPoint kFrenzyMarkOffset{50.0f, 10.0f};
constexpr float kStarStep = 0.07f;
constexpr float kStarIdle = 0.3f;
constexpr float kStarScale = 1.75f;
constexpr FloatPoint kStarOffset{50.0f, 30.0f};
constexpr uint8_t kStarShadeAlpha = 220;
constexpr unsigned kStarsSet = static_cast<unsigned>(eAnim::StarAndStlipe);
// Given in this order, to targets that took berserk; areaLines walks the same array, so a
// condition added here is both applied and described.
constexpr eConditionType kFrenzyBoosts[] = {eConditionType::Quick, eConditionType::Strengthening,
                                            eConditionType::Strong};

// The order is part of the contract with PerformAttack, which fetches skills by index; a new row
// belongs at the end.
constexpr SkillRow kDravoskBossMethods[] = {
    BasicRow<CStrikeAttack>(),
    SkillRowOf<CreatingBerserkBoss>(eSkillId::CreatingBerserk, eAttackType::Skill, eDamageFormula::Normal,
                                    eReachShape::SameRoom, 1, 0),
    SkillRowOf<StarAndStripe>(eSkillId::StarAndStripe, eAttackType::Skill, eDamageFormula::Skill,
                              eReachShape::SameRoom, 1, 10),
};
// The frenzy row is borrowed from the boss list, so a change there reaches the player too. Here it
// sits at index 4, not at kFrenzyIndex, so the hooks' indexes do not fit this list.
constexpr SkillRow kDravoskPlayerMethods[] = {
    BasicRow<CGeneralAttack>(),         BasicRow<CGeneralBarrage>(), BasicRow<CGeneralSpreadBarrage>(),
    BasicRow<CGeneralPenetrateBarrage>(), kDravoskBossMethods[1],
};
static_assert(kDravoskBossMethods[BossDravosk::kFrenzyIndex].id == eSkillId::CreatingBerserk &&
                  kDravoskBossMethods[BossDravosk::kStarsIndex].id == eSkillId::StarAndStripe,
              "the hooks address the list by index");

// A missing map or object counts as unseen, which steers the skills to their immediate form.
bool DravoskSees(const CDungeonMap* map, const IGameObj* obj) {
  return map != nullptr && obj != nullptr && map->IsVisible(obj->GetPoints(), nullptr);
}

// One visible participant is enough: a user out of sight still gets the full presentation if a
// single target can be seen.
bool AnySeen(const CDungeonMap* map, const IGameObj* user, const std::vector<IGameObj*>& targets) {
  if (DravoskSees(map, user)) return true;
  for (const IGameObj* t : targets) {
    if (DravoskSees(map, t)) return true;
  }
  return false;
}

// The action carries no target because both skills collect their own. Without a manager or a
// method nothing is queued, though the caller has already counted the action.
void QueueDravoskSkill(CActor* owner, CAttackMethod* method) {
  CActionManager* actions = CActionManager::GetInstance();
  if (actions != nullptr && method != nullptr) actions->Add(std::make_unique<CAttackAction>(owner, nullptr, method));
}

// A star's turn, uniform over the full circle.
float StarAngle() { return RandomFacade::Instance().RangeFloat(0.0f, 2.0f * std::numbers::pi_v<float>); }

// A target's share of the stars and the damage they dealt.
struct StarShare {
  CActor* target = nullptr;
  // Sum of the positive results of this target's stars; while it stays 0 the target gets no line
  // in the closing totals.
  int64_t total = 0;
};

}  // namespace

void BossDravosk::Setup() {
  CActor* owner = GetActor();
  for (int d = 0; d < DirectionCount; ++d) {
    owner->SetAnimation(AnimIndex::Idle + d, DefaultAnimDef(AnimIndex::Idle + d));
    charsteps::SetAnimFps(*owner, AnimIndex::Idle + d, kDravoskIdleFps);
  }
  // Emptied before either list is added, so that running Setup again does not append a second set
  // behind the first and shift the indexes.
  ClearAttackMethods();
  if (owner->category_ == eActorCategory::Player) {
    owner->SetSpellCardAnim(nullptr);
    AddSkills(*this, kDravoskPlayerMethods);
  } else {
    AddSkills(*this, kDravoskBossMethods);
  }
  actionCount_ = 0;
  halfHpUsed_ = false;
}

// The half is rounded down and included: with a maximum of 101 the limit is 50, so 50 HP passes
// and 51 does not.
bool BossDravosk::AtHalfHp() const {
  const CActor* owner = GetActor();
  return int64_t{owner->hp_} <= int64_t{owner->maxHp_} / 2;
}

int BossDravosk::DecideAttack() {
  // Must agree with PerformAttack, which raises the count before testing it: a count of 0, 10 or
  // 20 here becomes 1, 11 or 21 there. The same half-HP test stands in both.
  if ((!halfHpUsed_ && AtHalfHp()) || actionCount_ % kFrenzyPeriod == 0) return 1;
  return -1;
}

bool BossDravosk::MoveStep() {
  // Steps feed the same count as attacks: after the opening frenzy has left it at 1, nine steps
  // bring it to 10 and the next frenzy is due.
  ++actionCount_;
  return IActorImpl::MoveStep();
}

bool BossDravosk::PerformAttack() {
  // Counted first, whichever branch follows, so a stars attack or an ordinary one also moves the
  // frenzy's period on.
  const int n = ++actionCount_;
  // Tested before the frenzy, so the stars win when both fall due. At n = 11 the stars are queued,
  // the count moves past the slot, and the next frenzy waits for n = 21.
  if (!halfHpUsed_ && AtHalfHp()) {
    QueueDravoskSkill(GetActor(), GetAttackMethod(kStarsIndex));
    // Set when the skill is queued rather than when it runs, so a second decision in between
    // cannot queue it again. Later healing does not clear it; Setup does.
    halfHpUsed_ = true;
    return true;
  }
  if (n % kFrenzyPeriod == 1) {
    QueueDravoskSkill(GetActor(), GetAttackMethod(kFrenzyIndex));
    return true;
  }
  return IActorImpl::PerformAttack();
}

bool BossDravosk::ConfirmDeath(const DeadInfo& /*info*/) {
  // The service is an optional callback; when it is not set, the death is still confirmed.
  if (const auto& unlock = ActorServices::getInstance().unlockTrophy) unlock(static_cast<int>(kTrophy));
  return true;
}

void BossDravosk::FilterIncomingDamage(DamageResult& result, DamageRequest& request) {
  // Matches requests that carry nothing but the condition. A request with another formula passes
  // through unchanged, even if it names berserk.
  if (result.hit != 0 && request.formula == eDamageFormula::ConditionOnly &&
      request.condition == static_cast<int>(eConditionType::Berserk)) {
    result.hit = 0;
  }
}

// ---- The frenzy ----

bool CreatingBerserkBoss::CanExecute() {
  // Takes friend and foe alike and makes no reach test, whatever the row's shape says. An empty
  // list still returns true, so the skill then runs with its opening line and no targets.
  targets_.clear();
  if (const CGameObjManager* objects = CGameObjManager::FindInstance()) {
    for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
      const CActor* other = AsActor(obj);
      if (other != nullptr && obj != user_ && other->IsAlive()) targets_.push_back(obj);
    }
  }
  return true;
}

void CreatingBerserkBoss::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  const bool several = targets_.size() >= 2;
  const std::string line = FormatConstText(kFrenzyKey, {user->GetLogName()});
  const int16_t skill = GetSkillId();
  const int berserk = static_cast<int>(eConditionType::Berserk);
  bool tookAny = false;
  // Lines for the group as a whole, used from two targets up. Berserk is described even if nobody
  // took it, the boosts only if somebody did: with three targets and one taken that makes four
  // lines. It reads tookAny by reference, so it has to be called after the target loop.
  const auto areaLines = [&](const auto& put) {
    if (!several) return;
    put(std::string(Condition::GetDescriptionText(berserk)));
    if (!tookAny) return;
    for (eConditionType boost : kFrenzyBoosts) put(std::string(Condition::GetDescriptionText(static_cast<int>(boost))));
  };
  // Drawn in both forms, so that both draw alike.
  const bool cutIn = ShouldPlayCutIn(kFrenzyCutIn);
  if (!AnySeen(map_, user_, targets_) || sequence_ == nullptr) {
    MessageLog::getInstance().AddMessage(line);
    for (IGameObj* obj : targets_) {
      // A target that does not take berserk gets no boosts either, so a resisted frenzy does not
      // strengthen it.
      if (!ApplyConditionNow(user, obj, eAttackType::Skill, skill, berserk, kBerserkTurns, false, several, false,
                             false)) {
        continue;
      }
      tookAny = true;
      for (eConditionType boost : kFrenzyBoosts) {
        ApplyConditionNow(user, obj, eAttackType::Skill, skill, static_cast<int>(boost), kBoostTurns, false, several,
                          false, false);
      }
    }
    areaLines([](const std::string& text) { MessageLog::getInstance().AddMessage(text); });
    return;
  }
  CCommandController& sequence = *sequence_;
  if (cutIn) sequence.Emplace<CCmdPlayCutIn>(kFrenzyCutIn, 0.0f, true);
  sequence.Emplace<CCmdLogMessage>(line, 0.0f);
  sequence.Emplace<CCmdPlayAnim>(user, AnimIndex::SkillAttack, false, 0.0f);
  sequence.Emplace<CCmdIdleAnim>(user, user->GetAnimDuration(AnimIndex::SkillAttack), true);
  sequence.Emplace<CCmdSystemVoice>(user, eVoiceGroup::Spell, 0.0f);
  if (CEffect* aura = charsteps::EffectOnCell(eEffectType::DravoskDerange, *user, kFrenzyAuraScale, kFrenzyAuraOffset)) {
    sequence.Emplace<CCmdPlayEffect>(aura, false, 0.0f, CEffect::GetDuration(EffectTypeOf(eEffectType::DravoskDerange)));
  }
  for (eSEType se : {eSEType::SE0121, eSEType::SE0342, eSEType::SE0659}) sequence.Emplace<CCmdPlaySE>(SETypeOf(se), 0.0f);
  for (IGameObj* obj : targets_) {
    PushNotifyPlayerStruck(obj, 0.0f);
    // The result is known while the sequence is still being built, which lets the boosts depend on
    // it just as in the immediate form.
    if (sequence.PushApplyCondition(user, obj, eAttackType::Skill, skill, berserk, kBerserkTurns, kFrenzyStep, false,
                                    several, false, false)) {
      tookAny = true;
      for (eConditionType boost : kFrenzyBoosts) {
        sequence.PushApplyCondition(user, obj, eAttackType::Skill, skill, static_cast<int>(boost), kBoostTurns,
                                    kFrenzyStep, false, several, false, false);
      }
    }
    // Placed after the conditions on purpose: a target out of sight is affected like the others
    // and merely goes without the animation, voice, mark and sound.
    if (!DravoskSees(map_, obj)) continue;
    sequence.Emplace<CCmdDamageAnim>(obj, false, kFrenzyStep);
    if (CActor* actor = AsActor(obj)) sequence.Emplace<CCmdSystemVoice>(actor, eVoiceGroup::Damage, kFrenzyStep);
    sequence.Emplace<CCmdIdleAnim>(obj, kFrenzyIdle, true);
    if (CEffect* mark = charsteps::EffectOnCell(eEffectType::AbnormalState_Addition_Bad, *obj, kFrenzyMarkScale,
                                        kFrenzyMarkOffset)) {
      sequence.Emplace<CCmdPlayOneShotEffect>(mark, kFrenzyStep);
    }
    sequence.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0505), kFrenzyStep);
  }
  areaLines([&](const std::string& text) { sequence.Emplace<CCmdLogMessage>(text, kFrenzyStep); });
}

// ---- The stars ----

bool StarAndStripe::CanExecute() {
  // Reach is tested here through the row's room shape. When the user or the manager is missing the
  // list stays empty and the result is still true; Execute copes with both cases.
  targets_.clear();
  CActor* user = AsActor(user_);
  const CGameObjManager* objects = CGameObjManager::FindInstance();
  if (user == nullptr || objects == nullptr) return true;
  for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
    CActor* other = AsActor(obj);
    if (other == nullptr || other == user || !other->IsAlive()) continue;
    // A non-player user treats every other actor as hostile, and an actor with the scapegoat
    // condition is a target whatever its side.
    const bool hostile = other->HasCondition(eConditionType::Scapegoat) ||
                         user->category_ == eActorCategory::NonPlayer || charsteps::AreFoes(*user, *other);
    if (hostile && IsInReach(user, other)) targets_.push_back(other);
  }
  return true;
}

void StarAndStripe::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  // Every target gets kStars / n stars or one more; more than kStars
  // targets: kStars of them one each.
  std::vector<StarShare> shares;
  // Filled completely before any address is taken: order and stars hold pointers into this vector,
  // and a later push_back could move its elements.
  for (IGameObj* obj : targets_) shares.push_back({AsActor(obj), 0});
  std::vector<StarShare*> stars;
  const int n = static_cast<int>(shares.size());
  // Guards the division by n below. Without targets no star falls, but the line and the user's
  // animation still come.
  if (n > 0) {
    std::vector<StarShare*> order;
    for (StarShare& share : shares) order.push_back(&share);
    // Whole rounds first: three targets get three rounds, nine stars, and one is left over; four
    // get two rounds, eight stars, and two are left. Above ten targets there is no whole round.
    if (n <= kStars) {
      for (int round = 0; round < kStars / n; ++round) stars.insert(stars.end(), order.begin(), order.end());
    }
    const int rest = kStars - static_cast<int>(stars.size());
    if (rest > 0) {
      // Shuffling decides who gets the leftover stars. Taking the first rest entries afterwards
      // gives nobody two of them; with twelve targets, ten get one star and two get none.
      ShuffleArray(order.data(), n);
      stars.insert(stars.end(), order.begin(), order.begin() + rest);
    }
    // A second shuffle mixes the falling order, which otherwise would run target by target in
    // rounds. It also settles which formula each star uses, since that goes by position.
    ShuffleArray(stars.data(), static_cast<int>(stars.size()));
  }
  const std::string line = FormatConstText(kStarsKey, {user->GetLogName()});
  // One line per target with its summed damage, in the order the targets were gathered. The sums
  // are complete only after the star loop, so it is called last in both forms.
  const auto totals = [&](const auto& put) {
    for (const StarShare& share : shares) {
      if (share.total > 0) {
        put(FormatConstText(kStarTotalKey, {user->GetLogName(), share.target->GetLogName(), share.total}));
      }
    }
  };
  if (!AnySeen(map_, user_, targets_) || sequence_ == nullptr) {
    MessageLog::getInstance().AddMessage(line);
    for (size_t i = 0; i < stars.size(); ++i) {
      CActor* target = stars[i]->target;
      target->PlayStandAnim(target->facing_);
      (void)StarAngle();  // the seen form's draw, so that both draw alike
      // Written before each star because the method passes itself to the damage call. The formula
      // follows the star's place in the fall, not the target: places 0, 2, 4 use the skill
      // formula, 1, 3, 5 the normal one.
      damageFormula_ = static_cast<int8_t>(i % 2 == 0 ? eDamageFormula::Skill : eDamageFormula::Normal);
      const int dealt = ApplyMethodDamageNow(user, target, this, true, true);
      if (dealt > 0) stars[i]->total += dealt;
    }
    totals([](const std::string& text) { MessageLog::getInstance().AddMessage(text); });
    return;
  }
  CCommandController& sequence = *sequence_;
  sequence.Emplace<CCmdLogMessage>(line, 0.0f);
  // The animation set's own length times the end of the scene: the user returns to idle and the
  // totals are logged at this moment.
  const float length = CAnimContainer::getInstance().GetDuration(kStarsSet);
  sequence.Emplace<CCmdPlayAnim>(user, AnimIndex::SkillAttack, false, 0.0f);
  sequence.Emplace<CCmdIdleAnim>(user, length, true);
  sequence.Emplace<CCmdCallFunction>(
      MakeDelegator(user, &CActor::PlaySystemVoice, static_cast<int>(eVoiceGroup::Barrage)), 0.0f);
  PushPlayAnimation(sequence, static_cast<int>(kStarsSet), 0.0f, nullptr);
  for (size_t i = 0; i < stars.size(); ++i) {
    CActor* target = stars[i]->target;
    // Stars overlap: the last of ten starts at 0.63 seconds, and its target goes back to idle at
    // 0.93.
    const float at = kStarStep * static_cast<float>(i);
    PushNotifyPlayerStruck(target, 0.0f);
    target->PlayStandAnim(target->facing_);
    sequence.Emplace<CCmdDamageAnim>(target, false, at);
    sequence.Emplace<CCmdSystemVoice>(target, eVoiceGroup::Damage, at);
    sequence.Emplace<CCmdIdleAnim>(target, at + kStarIdle, true);
    // Drawn once per star, outside the layer loop, so both layers lie at the same angle and the
    // number of draws matches the immediate form.
    const float angle = StarAngle();
    for (int layer = 0; layer < 2; ++layer) {
      CEffect* star = charsteps::EffectOnCell(eEffectType::StarAndStlipe_Hit, *target, kStarScale, kStarOffset);
      if (star == nullptr) continue;
      star->drawLayer_ = 2;
      star->rotation_ = angle;
      // The first layer is a nearly opaque black copy, the second the same star blended additively
      // on top, so the glow has a dark ground to stand out from.
      if (layer == 0) {
        star->SetColor(0, 0, 0);
        star->alpha_ = kStarShadeAlpha;
      } else {
        star->blendMode_ = static_cast<int32_t>(eBlendMode::Additive);
      }
      sequence.Emplace<CCmdPlayOneShotEffect>(star, at);
    }
    sequence.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0165), at);
    damageFormula_ = static_cast<int8_t>(i % 2 == 0 ? eDamageFormula::Skill : eDamageFormula::Normal);
    // Returns the damage while the sequence is being built, so the totals can be formatted below
    // before anything has played.
    const int dealt = sequence.PushMethodDamage(user, target, this, at, true, true);
    if (dealt > 0) stars[i]->total += dealt;
  }
  totals([&](const std::string& text) { sequence.Emplace<CCmdLogMessage>(text, length); });
}
