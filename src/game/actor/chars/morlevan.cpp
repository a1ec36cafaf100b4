/*
 * Drives an actor that strengthens allied fairies and calls fallen Frelkas back, with a plain
 * strike besides. Setup decides what it can do: a Player owner gets the general methods alone, any
 * other gets the strike, the support and the revival with their poses. The support steers the
 * ordinary turn: the classify methods ask its CanTarget and mark a fairy with relation 1, and
 * MoveStep then holds position beside a chosen one. The revival runs outside that choice:
 * OnActorsRemoved takes a death out of the list and queues an attack action with the revive
 * method. Both skills have an immediate form and a queued form, which must lead to the same
 * result.
 */
#include "game/actor/chars/morlevan.h"

#include <algorithm>
#include <memory>
#include <string>

#include "game/action/actionmanager.h"
#include "game/action/attackaction.h"
#include "game/command/cmdactor.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/action/damagesequences.h"
#include "game/command/deferredcall.h"
#include "game/actor/actoranim.h"
#include "game/actor/actoranimdef.h"
#include "game/actor/actorflags.h"
#include "game/attack/skillattack.h"
#include "game/attack/spellcardsteps.h"
#include "game/attack/strikeattack.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/messagelog.h"
#include "game/sound/setypes.h"
#include "game/sound/soundenums.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

constexpr const char* kSupportFairyKey = "const_g_pszSupportFairySmash_0";
constexpr const char* kReviveFrelkaKey = "const_g_pszReviveMessage_2";
// A death the victim's own nature declared (melting, water): no revival.
constexpr int32_t kMorlevanOwnDeathKind = 16;
constexpr float kRiceShowerScale = 8.1f;
constexpr float kGyokuroScale = 2.0f;

// Setup, the classify methods and OnActorsRemoved fetch the support and the revival by index, so
// the order of these rows must agree with kSupportIndex and kReviveIndex. The revival has weight
// 0; OnActorsRemoved queues it directly.
constexpr SkillRow kMorlevanMethods[] = {
    BasicRow<CStrikeAttack>(),
    SkillRowOf<SupportFairy>(eSkillId::SupportFairy, eAttackType::Skill, eDamageFormula::Normal, eReachShape::Diamond,
                             1, 30),
    SkillRowOf<ReviveFrelka>(eSkillId::ReviveFrelka, eAttackType::Skill, eDamageFormula::Normal, eReachShape::Square,
                             1, 0),
};

void MorlevanCameraFollow(const IGameObj* obj) { spellcard::CameraFollow(obj, false); }

// Goes by category alone, so an actor of any other category on the enemies' side would not count
// here.
bool MorlevanIsHostile(const CActor& actor) {
  return actor.category_ == eActorCategory::Enemy || actor.category_ == eActorCategory::Boss;
}

// A one-shot effect on the object's cell, at the delay.
void PushMorlevanCellEffect(CAttackMethod& method, IGameObj* obj, eEffectType type, FloatPoint offset, float scale,
                    float delay) {
  HitFlashLook look;
  look.effectId = EffectTypeOf(type);
  look.offset = offset;
  look.scale = scale;
  look.speed = 1.0f;
  method.PushHitFlash(obj, look, delay);
}

}  // namespace

// --- Morlevan ---

AnimDef Morlevan::SkillRecord(int row) {
  // The three poses lie one after another on a single page: row 0 takes cells 0 to 7, row 1 cells
  // 8 to 15 and row 2 cells 16 to 21. A row outside 0 to 2 is clamped to the nearest one.
  static constexpr int kFirstCell[3] = {0, 8, 16};
  static constexpr int kCellCount[3] = {8, 8, 6};
  const int i = std::clamp(row, 0, 2);
  AnimDef def;
  def.loops = 1;
  def.fps = kSkillFps;
  def.frameCount = static_cast<int8_t>(kCellCount[i]);
  for (int f = 0; f < kCellCount[i]; ++f) {
    def.frames.push_back(static_cast<uint16_t>(kFirstCell[i] + f));
    def.pages.push_back(static_cast<uint16_t>(kSkillPage));
  }
  return def;
}

void Morlevan::Setup() {
  CActor* owner = GetActor();
  ClearAttackMethods();
  if (owner->category_ == eActorCategory::Player) {
    // A player leaves here, so it has neither the skill poses nor the support and revival. Code
    // that fetches those by index must allow for another method, or none, in their place.
    owner->SetSpellCardAnim(nullptr);
    AddSkills(*this, kGeneralPlayerMethods);
    return;
  }
  for (int row = 0; row < 3; ++row) owner->SetAnimation(AnimIndex::SkillAttack + row, SkillRecord(row));
  AddSkills(*this, kMorlevanMethods);
  // The support's reach grows with the rank it has now.
  if (CAttackMethod* support = GetAttackMethod(kSupportIndex)) {
    const int rank = owner->rank_;
    // Shape and range grow in turn: rank 1 is a diamond of 1, rank 2 a square of 1, rank 3 a
    // diamond of 2, and rank 4 or more a square of 2. This replaces the diamond of 1 given in the
    // row.
    support->reachShape_ = rank == 2 || rank >= 4 ? eReachShape::Square : eReachShape::Diamond;
    support->range_ = rank >= 3 ? 2 : 1;
  }
}

// Writes relation and bucket only on success, so on false the caller can hand both to the base
// rules untouched. MoveStep looks for the relation 1 set here.
bool Morlevan::ClassifyAsSupported(uint8_t& relation, int& bucket, CActor* target) {
  if (IsActionRestricted()) return false;
  const CAttackMethod* support = GetAttackMethod(kSupportIndex);
  if (support == nullptr || !support->CanTarget(GetActor(), target)) return false;
  relation = 1;
  bucket = 1;
  return true;
}

bool Morlevan::ClassifyTargetAsPlayerSide(uint8_t& relation, int& bucket, CActor* target) {
  // In a player's list the support's index does not lead to the support, so a player goes straight
  // to the base rules.
  if (GetActor()->category_ != eActorCategory::Player && ClassifyAsSupported(relation, bucket, target)) return true;
  return IActorImpl::ClassifyTargetAsPlayerSide(relation, bucket, target);
}

bool Morlevan::ClassifyTargetAsHostileSide(uint8_t& relation, int& bucket, CActor* target) {
  if (ClassifyAsSupported(relation, bucket, target)) return true;
  return IActorImpl::ClassifyTargetAsHostileSide(relation, bucket, target);
}

bool Morlevan::MoveStep() {
  // Beside a supported fairy there is nothing to gain by walking, so the step is refused; at a
  // distance, or with any other relation, the base moves as usual.
  const ActorTargetEntry* chosen = GetChosenTarget();
  if (chosen != nullptr && chosen->relation == 1 && chosen->target != nullptr &&
      CDungeonMap::IsAdjacent(chosen->target->GetPoints(), GetActor()->GetPoints())) {
    return false;
  }
  return IActorImpl::MoveStep();
}

void Morlevan::OnActorsRemoved(std::vector<DeadInfo>& deaths) {
  IActorImpl::OnActorsRemoved(deaths);
  CActor* owner = GetActor();
  if (IsActionRestricted()) return;
  // Any one of these conditions keeps the owner from reviving, in addition to the general
  // restriction above.
  for (eConditionType held : {eConditionType::Sleep, eConditionType::Freeze, eConditionType::Dozing,
                              eConditionType::Slumber, eConditionType::Hibernation, eConditionType::Sheltered}) {
    if (owner->HasCondition(held)) return;
  }
  CAttackMethod* revive = GetAttackMethod(kReviveIndex);
  if (revive == nullptr) return;
  // Reach is measured on the owner's floor, before any use has prepared the method.
  revive->map_ = Floor();
  // Takes the first death that passes every test. A victim whose roll fails stays in the list, and
  // the search goes on to the next, which gets a roll of its own.
  for (auto it = deaths.begin(); it != deaths.end(); ++it) {
    CActor* victim = it->victim;
    if (victim == nullptr || !MorlevanIsHostile(*victim)) continue;
    if (victim->actorType_ != ActorTypeOf(eActorType::Frelka) &&
        victim->actorType_ != ActorTypeOf(eActorType::BossFrelka)) {
      continue;
    }
    if (it->attackType == kMorlevanOwnDeathKind || !revive->IsInReach(owner, victim)) continue;
    // Rolled last, so random numbers are drawn only for victims that could be revived. The
    // remainder runs from 0 to 99, which makes kReviveChance a percentage.
    if (GameRandom::Instance().nextUInt32() % 100 >= kReviveChance) continue;
    // Erasing the record calls off the death, and the queued action then restores the HP. The
    // iterator is invalid from here on, so the loop must not continue; this also limits the owner
    // to one revival per list of deaths.
    deaths.erase(it);
    CActionManager::GetInstance()->Add(std::make_unique<CAttackAction>(owner, victim, revive));
    return;
  }
}

// --- SupportFairy ---

bool SupportFairy::IsCandidate(const CActor* user, const CActor* other) {
  // The user is never its own candidate, so the support does not strengthen its caster. The others
  // must be alive, allied and carry the Fairy bit, which may be one of several race bits.
  if (user == nullptr || other == nullptr || other == user || !other->IsAlive()) return false;
  const uint32_t fairy = 1u << static_cast<unsigned>(eActorRace::Fairy);
  return (other->raceBits_ & fairy) != 0 && user->IsAllyOf(*other);
}

// A boss counts as kBossLevel whatever its rank. The same level decides the buffs, whether a
// target still needs them, and the extra buff in Execute.
int SupportFairy::BuffLevel(const CActor& user) {
  return user.category_ == eActorCategory::Boss ? kBossLevel : user.rank_;
}

namespace {

// The buffs of a level, in the order they are laid.
std::vector<eConditionType> MorlevanSupportBuffs(int level) {
  std::vector<eConditionType> out = {eConditionType::Regenerate};
  // Strong belongs to levels 2 and 3 only. Level 1 gives Regenerate; level 3 gives Regenerate,
  // Strong and Hardening; level 4 drops Strong and gives Regenerate, Hardening, Strengthening and
  // Quick.
  if (level == 2 || level == 3) out.push_back(eConditionType::Strong);
  if (level >= 3) out.push_back(eConditionType::Hardening);
  if (level >= 4) {
    out.push_back(eConditionType::Strengthening);
    out.push_back(eConditionType::Quick);
  }
  return out;
}

}  // namespace

bool SupportFairy::CanTarget(IGameObj* user, IGameObj* target) const {
  const CActor* u = AsActor(user);
  const CActor* t = AsActor(target);
  if (u == nullptr || t == nullptr || !IsCandidate(u, t) || !MorlevanIsHostile(*u)) return false;
  // One missing buff is enough to make the fairy a target. Once it holds them all it is refused,
  // which keeps the support from being spent on it again; the random extra buff is not looked at.
  for (eConditionType buff : MorlevanSupportBuffs(BuffLevel(*u))) {
    if (!t->HasCondition(buff)) return true;
  }
  return false;
}

// Takes all candidates in reach, including those that already hold every buff: CanTarget decides
// whether a cast is worthwhile, not who shares in it. Gives an empty list without a user or an
// object manager.
std::vector<CActor*> SupportFairy::Collect() const {
  std::vector<CActor*> out;
  const CActor* user = AsActor(user_);
  CGameObjManager* objects = CGameObjManager::FindInstance();
  if (user == nullptr || objects == nullptr) return out;
  for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
    auto* other = static_cast<CActor*>(obj);
    if (!other->IsReleased() && IsCandidate(user, other) && IsInReach(user, other)) out.push_back(other);
  }
  return out;
}

// One seen fairy in reach is enough to show the cast, even when the caster itself is out of sight.
bool SupportFairy::IsVisible() const {
  if (IsSeenCell(user_)) return true;
  const std::vector<CActor*> reached = Collect();
  return std::any_of(reached.begin(), reached.end(), [](const CActor* a) { return IsSeenCell(a); });
}

void SupportFairy::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  const std::string text = FormatConstText(kSupportFairyKey, {user->GetLogName()});
  const std::vector<CActor*> reached = Collect();
  // Replaces whatever targets_ held, so that it names the fairies this cast really reaches.
  targets_.assign(reached.begin(), reached.end());
  const bool several = reached.size() > 1;
  const std::vector<eConditionType> buffs = MorlevanSupportBuffs(BuffLevel(*user));
  const bool extras = BuffLevel(*user) >= kBossLevel;
  // Each target's extra buff, drawn first in target order so that both forms draw alike.
  std::vector<int> extra(reached.size(), -1);
  // Below kBossLevel no number is drawn and the entry stays -1, meaning no extra. From there on
  // each target takes one percentage roll, and only a success draws again to pick Revival or
  // Invincible at even odds.
  for (int& e : extra) {
    if (!extras || GameRandom::Instance().nextUInt32() % 100 >= kExtraChance) continue;
    e = static_cast<int>(GameRandom::Instance().chance(0.5f) ? eConditionType::Revival : eConditionType::Invincible);
  }
  const int16_t skill = GetSkillId();
  if (!shown_ || sequence_ == nullptr) {
    MessageLog::getInstance().AddMessage(text);
    for (size_t i = 0; i < reached.size(); ++i) {
      for (eConditionType buff : buffs) {
        ApplyConditionNow(user, reached[i], eAttackType::Skill, skill, static_cast<int>(buff), -1, false, several,
                          false, false);
      }
      if (extra[i] >= 0) {
        ApplyConditionNow(user, reached[i], eAttackType::Skill, skill, extra[i], -1, false, several, false, false);
      }
    }
    return;
  }
  CCommandController& seq = *sequence_;
  // The caster's poses and the shower start at t0, and the buffs land at t1, when the shower ends.
  // With lengths of 1.0 and 2.0, that is 1.0 and 3.0. The poses run on their own lengths, so the
  // caster may be idle before or after t1.
  const float t0 = CEffect::GetDuration(EffectTypeOf(eEffectType::hatsudoB));
  const float t1 = t0 + CEffect::GetDuration(EffectTypeOf(eEffectType::RiceShowerEffects));
  const float first = user->GetAnimDuration(AnimIndex::SkillAttack);
  const float second = user->GetAnimDuration(AnimIndex::SkillAttack + 1);
  PushCall(MakeDelegator(&MorlevanCameraFollow, static_cast<const IGameObj*>(user)), 0.0f);
  seq.Emplace<CCmdLogMessage>(text, 0.0f);
  PlaySkillSeAndEffect(user, seq, EffectTypeOf(eEffectType::hatsudoB), 0.0f);
  seq.Emplace<CCmdPlayAnim>(user, AnimIndex::SkillAttack, false, t0);
  seq.Emplace<CCmdPlayAnim>(user, AnimIndex::SkillAttack + 1, false, t0 + first);
  seq.Emplace<CCmdIdleAnim>(user, t0 + first + second, true);
  seq.Emplace<CCmdSystemVoice>(user, eVoiceGroup::Spell, t0);
  PushMorlevanCellEffect(*this, user, eEffectType::RiceShowerEffects, {50.0f, 6.0f}, kRiceShowerScale, t0);
  seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0608), t0);
  // The camera follows the caster from the start and goes to the floor's viewer at t1, as the
  // buffs appear. Without a floor the call is given null.
  const CDungeonMap* floor = map_;
  PushCall(MakeDelegator(&MorlevanCameraFollow, static_cast<const IGameObj*>(floor ? floor->GetViewer() : nullptr)),
           t1);
  for (size_t i = 0; i < reached.size(); ++i) {
    CActor* target = reached[i];
    PushNotifyPlayerStruck(target, 0.0f);
    seq.Emplace<CCmdIdleAnim>(target, t1, true);
    PushMorlevanCellEffect(*this, target, eEffectType::Gyokuro, {50.0f, -20.0f}, kGyokuroScale, t1);
    seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0658), t1);
    for (eConditionType buff : buffs) {
      seq.PushApplyCondition(user, target, eAttackType::Skill, skill, static_cast<int>(buff), -1, t1, false, several,
                             false, false);
    }
    if (extra[i] >= 0) {
      seq.PushApplyCondition(user, target, eAttackType::Skill, skill, extra[i], -1, t1, false, several, false, false);
    }
  }
}

// --- ReviveFrelka ---

bool ReviveFrelka::IsVisible() const { return IsSeenCell(user_) || IsSeenCell(target_); }

// Heals by the difference between the goal and the present HP, so the fairy ends at the goal: with
// a maximum of 31 the goal is 15, and from 0 HP the heal is 15. The division rounds down. The
// fairy then goes into Hibernation for kHibernationTurns.
void ReviveFrelka::Execute() {
  CActor* user = AsActor(user_);
  CActor* target = AsActor(target_);
  if (user == nullptr || target == nullptr) return;
  TurnToward(user, target);
  const std::string text = FormatConstText(kReviveFrelkaKey, {user->GetLogName(), target->GetLogName()});
  // Half the maximum HP; a fairy of 1 maximum HP comes back with 1 rather
  // than stay on the floor at 0 with no death to come.
  const int32_t amount = std::max(target->maxHp_ / 2, 1) - target->hp_;
  const int16_t skill = GetSkillId();
  const int hibernation = static_cast<int>(eConditionType::Hibernation);
  if (!shown_ || sequence_ == nullptr) {
    MessageLog::getInstance().AddMessage(text);
    target->PlayStandAnim(target->facing_);
    ApplyFixedHealNow(user, target, eAttackType::Skill, skill, amount, false);
    ApplyConditionNow(user, target, eAttackType::Skill, skill, hibernation, kHibernationTurns, false, false, false,
                      false);
    return;
  }
  CCommandController& seq = *sequence_;
  const float t0 = CEffect::GetDuration(EffectTypeOf(eEffectType::hatsudoB));
  // The fairy gets up at t1, when the caster's third pose ends; the caster goes on with its second
  // pose and only then idles. With an effect of 1.0 and a pose of 0.6, t1 is 1.6.
  const float t1 = t0 + user->GetAnimDuration(AnimIndex::SkillAttack + 2);
  seq.Emplace<CCmdLogMessage>(text, 0.0f);
  PlaySkillSeAndEffect(user, seq, EffectTypeOf(eEffectType::hatsudoB), 0.0f);
  seq.Emplace<CCmdSystemVoice>(user, eVoiceGroup::Spell, t0);
  seq.Emplace<CCmdPlayAnim>(user, AnimIndex::SkillAttack + 2, false, t0);
  seq.Emplace<CCmdPlayAnim>(user, AnimIndex::SkillAttack + 1, false, t1);
  seq.Emplace<CCmdIdleAnim>(user, t1 + user->GetAnimDuration(AnimIndex::SkillAttack + 1), true);
  seq.Emplace<CCmdIdleAnim>(target, t1, true);
  // Heal and Hibernation share the time t1 and are queued in the same order as the immediate form
  // applies them, HP first.
  seq.PushFixedHeal(user, target, eAttackType::Skill, skill, amount, t1, false);
  seq.PushApplyCondition(user, target, eAttackType::Skill, skill, hibernation, kHibernationTurns, t1, false, false,
                         false, false);
}
