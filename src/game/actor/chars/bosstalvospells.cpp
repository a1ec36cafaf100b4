// The shrine maiden boss's three spells: the room-wide sealing, the binding
// circle and the double barrier. Each strikes every live actor in its area,
// the boss's own side too; only a player-side user's barrier spares its allies.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/action/blowoutaction.h"
#include "game/action/damagesequences.h"
#include "game/action/screenactions.h"
#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/actor/chars/bosstalvo.h"
#include "game/actor/chars/charsteps.h"
#include "game/attack/spellcardsteps.h"
#include "game/battle/battlecontext.h"
#include "game/command/cmdactor.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdobject.h"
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
#include "game/dungeon/messagelog.h"
#include "game/item/orbdata.h"
#include "game/item/orbeffects.h"
#include "game/script/drawenums.h"
#include "game/sound/setypes.h"
#include "game/sound/soundenums.h"
#include "game/sound/voiceids.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

constexpr const char* kSealingKey = "const_g_pszFantasticSealingAntiMethodMessage";
constexpr const char* kCircleKey = "const_g_pszDemonBindingCircleMethodMessage";
constexpr const char* kSanctuaryKey = "const_g_pszDoubleSanctuaryMethodMessage_0";
constexpr const char* kSpellLostKey = "const_g_szInactivateConditionMessage_0";
constexpr int kSealingSet = static_cast<int>(eAnim::FantasticSealing_BossQuessa);
constexpr int kCircleSet = static_cast<int>(eAnim::Happoryusatsujin);
constexpr float kVeilLag = 0.1f;
constexpr float kCircleLag = 0.2f;
constexpr float kSpellHurt = 0.4f;
// The barrier rings stand this far above the user's feet.
constexpr float kRingLift = 163.0f;
constexpr float kRingScale = 4.5f;
constexpr float kRingLead = 0.1f;
constexpr float kRingHurt = 0.3f;
// A spell without a line of its own for a BossTalvo user.
constexpr int kNoOwnLine = -1;

void FollowWithCamera(const IGameObj* obj) { spellcard::CameraFollow(obj, false); }

// The skill damage of the user against the target and `percent` of the
// target's maximum HP (in 64 bits: large HP would wrap), held in 32 bits.
int64_t SkillAndShare(const CAttackMethod& method, CActor& user, CActor& target, int64_t percent) {
  const BattleAttack attack = method.GetBattleAttack();
  BattleContext context;
  context.Init(&user, &target, &attack);
  return context.CalcDamage(eDamageFormula::Skill) + int64_t{target.maxHp_} * percent / 100;
}
int32_t Held(int64_t value) { return static_cast<int32_t>(std::clamp<int64_t>(value, 0, INT32_MAX)); }

// A seen target's hurt look and the hit sound at `at` when the blow took something.
int CountSeenHit(CCommandController& seq, CActor& struck, int dealt, float at) {
  if (dealt <= 0) return dealt;
  charsteps::PushSpecaStruck(seq, struck, at, at, at + kSpellHurt);
  seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0610), at);
  return dealt;
}

// The user's two cast motions, the second once the first has played.
void PushCast(CCommandController& seq, CActor& user) {
  seq.Emplace<CCmdPlayAnim>(&user, AnimIndex::SkillAttack, false, 0.0f);
  seq.Emplace<CCmdPlayAnim>(&user, AnimIndex::SkillAttack + 1, false, user.GetAnimDuration(AnimIndex::SkillAttack));
}

// A spell with a line of its own (`ownLine` >= 0) lets a BossTalvo user
// speak it half the time; anybody else, the other half and a spell without
// one sound a spell voice. The draw happens for a BossTalvo user alone.
void PushSpellVoice(CCommandController& seq, CActor& user, int ownLine) {
  if (ownLine >= 0 && user.actorType_ == BossTalvo::kActorType && GameRandom::Instance().chance(0.5f)) {
    seq.Emplace<CCmdCallFunction>(MakeDelegator(&user, &CActor::PlayVoice, ownLine), 0.0f);
  } else {
    seq.Emplace<CCmdSystemVoice>(&user, eVoiceGroup::Spell, 0.0f);
  }
}
// The same draw, for the form that shows nothing.
void DrawSpellVoice(const CActor& user, int ownLine) {
  if (ownLine >= 0 && user.actorType_ == BossTalvo::kActorType) (void)GameRandom::Instance().chance(0.5f);
}

// When a shown spell's blows land and its average line shows.
struct SpellTimes {
  float hit;
  float average;
};

// What the spells share: the voice, the cast line, one step per target in
// list order, and the average once `leastHits` targets were hit. Unseen, the
// step deals its blow at once (`seq` null); shown, `present` queues the
// spell's look and gives its times, and the step queues the blow at `at`.
// The step returns what the target took, 0 on a miss.
template <class Present, class Step>
void CastOnEachTarget(CAttackMethod& method, CActor& user, const char* textKey, int ownLine, int leastHits,
                      Present present, Step step) {
  const std::string text = FormatConstText(textKey, {user.GetLogName()});
  int64_t total = 0;
  int hits = 0;
  const auto strikeAll = [&](CCommandController* seq, float at) {
    for (IGameObj* obj : method.targets_) {
      if (const int dealt = step(*AsActor(obj), seq, at); dealt > 0) total += dealt, ++hits;
    }
    return charsteps::AverageLine(total, hits, method.targets_.size(), leastHits);
  };
  if (!method.shown_ || method.sequence_ == nullptr) {
    DrawSpellVoice(user, ownLine);
    MessageLog::getInstance().AddMessage(text);
    if (const std::string line = strikeAll(nullptr, 0.0f); !line.empty()) MessageLog::getInstance().AddMessage(line);
    return;
  }
  CCommandController& seq = *method.sequence_;
  method.PushLogMessage(text, 0, 0.0f);
  seq.Emplace<CCmdCallFunction>(MakeDelegator(&FollowWithCamera, static_cast<const IGameObj*>(&user)), 0.0f);
  PushSpellVoice(seq, user, ownLine);
  const SpellTimes times = present(seq);
  if (const std::string line = strikeAll(&seq, times.hit); !line.empty()) method.PushLogMessage(line, 0, times.average);
}

}  // namespace

// ---- FantasticSealingAnti ----

bool FantasticSealingAnti::CanExecute() {
  charsteps::CollectLiveInReach(*this, false);
  return true;
}

int32_t FantasticSealingAnti::ValueAgainst(CActor& user, CActor& target) const {
  int64_t value = SkillAndShare(*this, user, target, kHpPercent);
  if (const uint32_t rate = GetEquippedOrbRate(OrbId(eOrbType::Bagua), &user); rate != 0) {
    value = value * (int64_t{rate} + 100) / 100;
  }
  return Held(value);
}

void FantasticSealingAnti::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  const bool several = targets_.size() >= 2;
  const auto present = [&](CCommandController& seq) {
    PushCast(seq, *user);
    PushPlayAnimation(seq, kSealingSet, 0.0f, nullptr);
    const float f = spellcard::SetPlayTime(kSealingSet);
    spellcard::PushDarkTint(seq, user, 0.0f, f, f + kVeilLag);
    seq.Emplace<CCmdIdleAnim>(user, f, true);
    PushCall(MakeDelegator(&charsteps::FollowViewer, map_), f);
    return SpellTimes{f, f + kSpellHurt};
  };
  const auto step = [&](CActor& v, CCommandController* seq, float at) {
    fixedDamage_ = ValueAgainst(*user, v);
    if (seq == nullptr) return ApplyMethodDamageNow(user, &v, this, several, true);
    PushNotifyPlayerStruck(&v, 0.0f);
    return CountSeenHit(*seq, v, seq->PushMethodDamage(user, &v, this, at, several, true), at);
  };
  CastOnEachTarget(*this, *user, kSealingKey, kNoOwnLine, 2, present, step);
}

// ---- DemonBindingCircle ----

bool DemonBindingCircle::CanExecute() {
  charsteps::CollectLiveInReach(*this, false);
  return true;
}

std::vector<int> DemonBindingCircle::ChooseDispelled(const CActor& actor) const {
  std::vector<int32_t> types;
  for (int type = 0; type < ConditionTypeCount; ++type) {
    if (Condition::IsBadType(type) || Condition::IsFloorPersistent(type)) continue;
    const ConditionSlot* slot = actor.conditions_.GetSlot(type);
    if (slot == nullptr || !slot->IsActive() || (slot->flags & ConditionSlotFlag::Innate) != 0) continue;
    types.push_back(type);
  }
  ShuffleValues(types.data(), static_cast<int>(types.size()));
  if (types.size() > static_cast<size_t>(kMostDispelled)) types.resize(static_cast<size_t>(kMostDispelled));
  return {types.begin(), types.end()};
}

void DemonBindingCircle::DispelConditions(CActor* actor, std::vector<int> types) {
  if (actor == nullptr) return;
  for (int type : types) {
    if (!actor->conditions_.IsActive(type)) continue;
    actor->conditions_.Remove(type);
    MessageLog::getInstance().AddMessage(
        FormatConstText(kSpellLostKey, {actor->GetLogName(), std::string(Condition::GetNameText(type))}));
  }
}

void DemonBindingCircle::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  const bool several = targets_.size() >= 2;
  const auto present = [&](CCommandController& seq) {
    PushCast(seq, *user);
    PushPlayAnimation(seq, kCircleSet, 0.0f, nullptr);
    const float d = spellcard::SetPlayTime(kCircleSet) + kCircleLag;
    seq.Emplace<CCmdIdleAnim>(user, d, true);
    PushCall(MakeDelegator(&charsteps::FollowViewer, map_), d);
    return SpellTimes{d, d + kSpellHurt};
  };
  // The conditions each target loses are drawn as its damage is, hit or
  // miss, so that the seen and the unseen form draw alike.
  const auto step = [&](CActor& v, CCommandController* seq, float at) {
    if (seq == nullptr) {
      const int dealt = ApplyMethodDamageNow(user, &v, this, several, true);
      DispelConditions(&v, ChooseDispelled(v));
      return dealt;
    }
    PushNotifyPlayerStruck(&v, 0.0f);
    const int dealt = seq->PushMethodDamage(user, &v, this, at, several, true);
    PushCall(MakeDelegator(&DemonBindingCircle::DispelConditions, &v, ChooseDispelled(v)), at);
    return CountSeenHit(*seq, v, dealt, at);
  };
  CastOnEachTarget(*this, *user, kCircleKey, voiceid::Hesta_voice_Attack_005, 2, present, step);
}

// ---- DoubleSanctuaryBoss ----

bool DoubleSanctuaryBoss::CanExecute() {
  targets_.clear();
  const CActor* user = AsActor(user_);
  const CCell* cell = user != nullptr && map_ != nullptr ? map_->GetCellAt(user->GetPoints()) : nullptr;
  if (cell == nullptr) return true;
  for (int d = 0; d < DirectionCount; ++d) {
    const CCell* next = cell->GetNeighbour(d);
    CActor* other = next != nullptr ? AsActor(next->GetObj(eGameObjType::Actor)) : nullptr;
    if (other == nullptr || !other->IsAlive()) continue;
    if (user->IsPlayerSide() && !other->IsHostileSide()) continue;
    targets_.push_back(other);
  }
  return true;
}

void DoubleSanctuaryBoss::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  const bool several = targets_.size() >= 2;
  const auto present = [&](CCommandController& seq) {
    seq.Emplace<CCmdPlayAnim>(user, AnimIndex::SkillAttack + 2, false, 0.0f);
    seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0612), 0.0f);
    const FloatPoint above{user->pixelPos_.x, user->pixelPos_.y - kRingLift};
    const eEffectType rings[2] = {eEffectType::nijukekkai1, eEffectType::nijukekkai2};
    for (int i = 0; i < 2; ++i) {
      // The rings' rows loop: each is held for one play of its row.
      CEffect* ring = spellcard::PushEffectAt(seq, rings[i], above, {kRingScale, kRingScale}, 255, i + 1, 0.0f,
                                              CEffect::GetDuration(EffectTypeOf(rings[i])));
      if (ring != nullptr) ring->centre_ = {0.5f, 0.5f};
    }
    const float u = CEffect::GetDuration(EffectTypeOf(eEffectType::nijukekkai2));
    seq.Emplace<CCmdIdleAnim>(user, u, true);
    PushCall(MakeDelegator(&charsteps::FollowViewer, map_), u);
    return SpellTimes{u - kRingLead, u - kRingLead + kRingHurt};
  };
  const auto step = [&](CActor& v, CCommandController* seq, float at) {
    fixedDamage_ = Held(SkillAndShare(*this, *user, v, kHpPercent));
    if (seq == nullptr) return ApplyMethodDamageNow(user, &v, this, several, true);
    const int dealt = seq->PushMethodDamage(user, &v, this, at, several, true);
    // A miss, or a blow that takes nothing, shows no hurt.
    if (dealt <= 0 || !IsSeenCell(&v)) return dealt;
    if (v.IsPlayerSide()) PushNotifyPlayerStruck(&v, 0.0f);
    charsteps::PushSpecaStruck(*seq, v, 0.0f, at, at + kRingHurt);
    return dealt;
  };
  CastOnEachTarget(*this, *user, kSanctuaryKey, voiceid::Hesta_voice_Attack_004, 1, present, step);
  if (targets_.empty()) return;
  CActionManager* actions = CActionManager::GetInstance();
  if (actions == nullptr) return;
  auto blow = std::make_unique<CBlowOutAction>(user, user->GetPoints(), targets_, false);
  blow->attackKind_ = static_cast<int32_t>(eAttackType::Skill);
  blow->skillId_ = GetSkillId();
  blow->maxDistance_ = kKnockBack;
  blow->wallDamage_ = true;
  actions->Add(std::move(blow));
}
