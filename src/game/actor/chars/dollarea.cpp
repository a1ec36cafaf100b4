// Dremola's area skills: the dolls' war over the room, the giant doll
// around its target, and the player's volley along her line.
#include <algorithm>
#include <string>
#include <vector>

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
#include "game/actor/chars/charsteps.h"
#include "game/actor/chars/dremola.h"
#include "game/attack/barragecommon.h"
#include "game/attack/skillattack.h"
#include "game/attack/spellcardmethod.h"
#include "game/attack/spellcardsteps.h"
#include "game/attack/strikeorbs.h"
#include "game/battle/battlecontext.h"
#include "game/condition/condition.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttypes.h"
#include "game/dungeon/messagelog.h"
#include "game/item/orbdata.h"
#include "game/item/orbeffects.h"
#include "game/script/drawenums.h"
#include "game/sound/setypes.h"
#include "game/sound/soundenums.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

constexpr const char* kWarLine = "const_g_pszDollsWar";
constexpr const char* kGoliathLine = "const_g_pszGoliathDollMessage";
constexpr const char* kVolleyLine = "const_g_pszShanghaiDollMessage";
constexpr int kWarCutIn = 81;
constexpr int kWarScreenSet = static_cast<int>(eAnim::Dremola_DollsWar);
constexpr int kGoliathScreenSet = static_cast<int>(eAnim::Dremola_GoliathDoll);
// First of eight consecutive screen sets, one for each facing; ScreenSet adds an offset of 0 to 7
// to it, so the eight ids must stay adjacent and in facing order.
constexpr int kVolleyFirstScreenSet = static_cast<int>(eAnim::DremolaBullet2_ShanghaiDoll_0);
constexpr int kAreaCueEffect = EffectTypeOf(eEffectType::hatsudoR);
constexpr int kAreaHitFlash = EffectTypeOf(eEffectType::speca_Hit);
constexpr int kGoliathFlash = EffectTypeOf(eEffectType::hit_strike);
constexpr int kAreaHitSound = SETypeOf(eSEType::SE0610);
constexpr int kGoliathSound = SETypeOf(eSEType::SE0100);
// Added to the war's skill damage against each target.
constexpr int32_t kWarBonus = 30;

// Wider than the ordinary foe test: whoever carries Scapegoat is struck as well, even an ally of
// the user. Only the condition of `other` counts, not the user's.
bool AreaFoe(const CActor& user, const CActor& other) {
  return charsteps::AreFoes(user, other) || other.HasCondition(eConditionType::Scapegoat);
}

// Null for a missing actor, another actor type or a behaviour that is no Dremola. Callers take
// null as "no doll state": the war then counts no sprites, and the giant doll can't be used.
Dremola* DremolaUser(CActor* actor) {
  return actor != nullptr && actor->actorType_ == Dremola::kActorType ? dynamic_cast<Dremola*>(actor->GetBehaviour())
                                                                       : nullptr;
}

// A missing description becomes an empty string, which PutAreaLine drops; a std::string must not
// be built from a null pointer.
std::string DescriptionOf(eConditionType type) {
  const char* key = Condition::GetDescriptionText(static_cast<int>(type));
  return key != nullptr ? std::string(key) : std::string();
}

// The two skill poses (25 then 26, or the player's 52 then 53) from `from`.
void PushAreaPoses(CCommandController& sequence, CActor& user, float from) {
  // A player's poses ignore `from`: the first starts at 0 and the hold follows once the first has
  // run its length.
  if (user.category_ == eActorCategory::Player) {
    sequence.Emplace<CCmdPlayAnim>(&user, Dremola::kPlayerSkillPose, false, 0.0f);
    sequence.Emplace<CCmdPlayAnim>(&user, Dremola::kPlayerSkillHold, false, user.GetAnimDuration(Dremola::kPlayerSkillPose));
    return;
  }
  // The second pose starts where the first ends: with `from` at 0.5 and a first pose lasting 0.4,
  // it begins at 0.9.
  sequence.Emplace<CCmdPlayAnim>(&user, AnimIndex::SkillAttack, false, from);
  sequence.Emplace<CCmdPlayAnim>(&user, AnimIndex::SkillAttack + 1, false,
                                 from + user.GetAnimDuration(AnimIndex::SkillAttack));
}

// A line queued at `time` when shown, else logged now; an empty text (a
// condition without a description) is neither.
void PutAreaLine(CAttackMethod& method, const std::string& line, float time) {
  if (!line.empty()) method.PutLogMessage(line, 0, time);
}

}  // namespace

// --- DollsWar ---

bool DollsWar::CanUse(IGameObj* obj) const {
  // Only Mute blocks the skill. Reach isn't looked at here, so it can be used with nobody to hit.
  const CActor* user = AsActor(obj);
  return user != nullptr && !user->HasCondition(eConditionType::Mute);
}

// Fills targets_, which IsVisible and Execute only read, so it has to run before both. It returns
// true even with no target found: the skill then still plays and logs its line. Clearing first
// keeps targets of an earlier use from being struck again.
bool DollsWar::CanExecute() {
  targets_.clear();
  CActor* user = AsActor(user_);
  if (user == nullptr) return true;
  for (CActor* actor : CollectLiveActors(user, false)) {
    if (actor != user && actor->IsAlive() && IsInReach(user, actor) && AreaFoe(*user, *actor)) targets_.push_back(actor);
  }
  return true;
}

// One seen cell is enough, the user's or a target's, so a war begun out of sight is still shown
// when it reaches someone in view.
bool DollsWar::IsVisible() const {
  return IsSeenCell(user_) || std::any_of(targets_.begin(), targets_.end(), [](const IGameObj* t) { return IsSeenCell(t); });
}

void DollsWar::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  const std::string text = FormatConstText(kWarLine, {user->GetLogName()});
  int sprites = 0;
  // The sprites are counted before they are cleared, because the war spends them and its power
  // depends on how many there were. A user without Dremola state fights with PowerFor(0).
  if (Dremola* self = DremolaUser(user)) {
    sprites = static_cast<int>(self->GetDollSprites().size());
    self->ClearDollSprites();
  }
  power_ = PowerFor(sprites);
  // With the Fixed formula the method carries a ready amount in fixedDamage_, worked out for each
  // target by valueFor, which therefore has to ask for the Skill formula by name.
  damageFormula_ = static_cast<int8_t>(eDamageFormula::Fixed);
  const bool several = targets_.size() > 1;
  const bool shown = shown_ && sequence_ != nullptr;
  const uint32_t bagua = GetEquippedOrbRate(OrbType(eOrbType::Bagua), user);
  // Leaves its result in fixedDamage_, a single field shared by all targets, so it must run just
  // before each target's damage call. The orb rate scales the bonus too: skill damage 100 and a
  // rate of 20 give (100 + 30) * 120 / 100 = 156. The 64-bit product can't overflow before the
  // clamp to the 32-bit range.
  const auto valueFor = [&](IGameObj& target) {
    BattleContext context;
    const BattleAttack attack = GetBattleAttack();
    context.Init(user, &target, &attack);
    int64_t value = context.CalcDamage(eDamageFormula::Skill) + kWarBonus;
    if (bagua != 0) value = value * (static_cast<int64_t>(bagua) + 100) / 100;
    fixedDamage_ = static_cast<int32_t>(std::clamp<int64_t>(value, 0, INT32_MAX));
  };
  int total = 0;
  int hits = 0;
  // The time on the sequence at which the hits land. It stays 0 in the unseen form, where
  // everything happens at once.
  float o = 0.0f;
  // The cut-in's draw is made unseen too, so that both forms go on from one generator state.
  const bool cutIn = ShouldPlayCutInOnce(kWarCutIn);
  if (shown) {
    if (cutIn) sequence_->Emplace<CCmdPlayCutIn>(kWarCutIn, 0.0f, true);
    sequence_->Emplace<CCmdLogMessage>(text, 0.0f);
    PushCall(MakeDelegator(&spellcard::CameraFollow, static_cast<const IGameObj*>(user), true), 0.0f);
    // A hostile user's cue effect plays first, and poses, voice and screen animation wait until it
    // has run. Other users start at 0.
    if (user->IsHostileSide()) {
      PlaySkillSeAndEffect(user, *sequence_, kAreaCueEffect, 0.0f);
      o = CEffect::GetDuration(kAreaCueEffect);
    }
    PushAreaPoses(*sequence_, *user, o);
    sequence_->Emplace<CCmdSystemVoice>(user, eVoiceGroup::Spell, o, false, false);
    PushPlayAnimation(*sequence_, kWarScreenSet, o, nullptr);
    // From here on `o` is the end of the screen animation, so damage, flashes and conditions fall
    // after it and not during it.
    o += spellcard::SetPlayTime(kWarScreenSet);
    sequence_->Emplace<CCmdIdleAnim>(user, o, true);
    // The user's own floor is preferred to the method's map. The camera, set on the user at 0,
    // goes over to that floor's viewer when the animation ends.
    const CDungeonMap* floor = user->floorMap_ != nullptr ? user->floorMap_ : map_;
    PushCall(MakeDelegator(&spellcard::CameraFollow, static_cast<const IGameObj*>(floor ? floor->GetViewer() : nullptr),
                           false),
             o);
  } else {
    MessageLog::getInstance().AddMessage(text);
  }
  for (IGameObj* obj : targets_) {
    CActor* target = AsActor(obj);
    if (target == nullptr) continue;
    valueFor(*target);
    // Both forms return the damage at once, even though the shown one only plays it at `o`; that
    // is why the sums and the test below can serve both.
    const int damage = shown ? sequence_->PushMethodDamage(user, target, this, o, several, true)
                             : ApplyMethodDamageNow(user, target, this, several, true);
    // Pushed ahead of the damage test, so a target is notified even when the hit comes to nothing.
    if (shown) PushNotifyPlayerStruck(target, 0.0f);
    // A hit without damage brings no condition, flash or sound, and it doesn't lower the average.
    if (damage <= 0) continue;
    total += damage;
    ++hits;
    // Each target's conditions are worked out after its hit in both forms
    // (the shown form's land later, their draws made now).
    for (eConditionType type : {eConditionType::Weaken, eConditionType::Soften}) {
      if (shown) {
        sequence_->PushApplyCondition(user, target, eAttackType::Skill, GetSkillId(), static_cast<int>(type), -1, o,
                                      false, several, false, false);
      } else {
        ApplyConditionNow(user, target, eAttackType::Skill, GetSkillId(), static_cast<int>(type), -1, false, several,
                          false, false);
      }
    }
    if (!shown) continue;
    PushHurtReaction(target, o);
    sequence_->Emplace<CCmdIdleAnim>(target, o + 0.4f, true);
    HitFlashLook look{.effectId = kAreaHitFlash, .offset = {50.0f, 15.0f}, .scale = 1.8f, .speed = 1.0f};
    PushHitFlash(target, look, o);
    sequence_->Emplace<CCmdPlaySE>(kAreaHitSound, o);
  }
  // The summary needs at least two damaging hits, which also rules out a division by zero. The
  // average drops its fraction: 100 damage over 3 hits is logged as 33. Each condition is
  // described once for the whole group.
  if (several && hits > 1) {
    PutAreaLine(*this, FormatConstText(kBarrageAverageKey, {total / hits}), o + 0.4f);
    PutAreaLine(*this, DescriptionOf(eConditionType::Weaken), o + 0.4f);
    PutAreaLine(*this, DescriptionOf(eConditionType::Soften), o + 0.4f);
  }
}

// --- GoliathDoll ---

bool GoliathDoll::CanUse(IGameObj* obj) const {
  // Only a Dremola in the Friend category can call the giant doll, and only when her cooldown has
  // run down to 0.
  CActor* user = AsActor(obj);
  if (user == nullptr || user->category_ != eActorCategory::Friend) return false;
  const Dremola* self = DremolaUser(user);
  return self != nullptr && self->goliathCooldown_ == 0;
}

// The cooldown starts here and not in Execute, so it is spent even if every hit fails. Without a
// target the method returns before that, and the cooldown stays as it was.
bool GoliathDoll::CanExecute() {
  targets_.clear();
  CActor* user = AsActor(user_);
  if (user == nullptr || target_ == nullptr) return true;
  if (Dremola* self = DremolaUser(user)) self->goliathCooldown_ = Dremola::kGoliathCooldownTurns;
  // The chosen target goes in first without a foe or life test. The search below passes over it,
  // so that it isn't struck twice.
  targets_.push_back(target_);
  const CDungeonMap* map = user->floorMap_ != nullptr ? user->floorMap_ : map_;
  if (map == nullptr) return true;
  const auto centre = target_->GetPoints();
  // Walks a diamond around the target, the cells at most kReach steps away when sideways and
  // vertical steps are added. A reach of 2 would give rows of 1, 3, 5, 3 and 1 cells. Rows or
  // columns off the map yield a null cell and are passed over.
  for (int dy = -kReach; dy <= kReach; ++dy) {
    const int span = kReach - std::abs(dy);
    for (int dx = -span; dx <= span; ++dx) {
      const CCell* cell = map->GetCell(centre.x + dx, centre.y + dy);
      CActor* there = cell != nullptr ? AsActor(cell->GetObj(eGameObjType::Actor)) : nullptr;
      // The user may well stand inside the diamond and must not strike itself.
      if (there == nullptr || there == user || there == target_ || !there->IsAlive()) continue;
      if (AreaFoe(*user, *there)) targets_.push_back(there);
    }
  }
  return true;
}

bool GoliathDoll::IsVisible() const {
  return IsSeenCell(user_) || std::any_of(targets_.begin(), targets_.end(), [](const IGameObj* t) { return IsSeenCell(t); });
}

void GoliathDoll::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  const std::string text = FormatConstText(kGoliathLine, {user->GetLogName()});
  const bool several = targets_.size() > 1;
  const bool shown = shown_ && sequence_ != nullptr;
  int total = 0;
  int hits = 0;
  float f = 0.0f;
  if (shown) {
    sequence_->Emplace<CCmdLogMessage>(text, 0.0f);
    if (user->IsHostileSide()) {
      PlaySkillSeAndEffect(user, *sequence_, kAreaCueEffect, 0.0f);
      f = CEffect::GetDuration(kAreaCueEffect);
    }
    PushAreaPoses(*sequence_, *user, f);
    sequence_->Emplace<CCmdSystemVoice>(user, eVoiceGroup::Spell, f, false, false);
    // Unlike the war's, this animation is given the target, since the doll appears around it.
    PushPlayAnimation(*sequence_, kGoliathScreenSet, f, target_);
    f += spellcard::SetPlayTime(kGoliathScreenSet);
    sequence_->Emplace<CCmdIdleAnim>(user, f, true);
  } else {
    MessageLog::getInstance().AddMessage(text);
  }
  // Damage lands at `f`; the slowing, the return to idle and the summary follow 0.3 later.
  const float h = f + 0.3f;
  std::vector<CActor*> slowed;  // unseen: slowed after every hit, as the shown form plays it
  for (IGameObj* obj : targets_) {
    CActor* target = AsActor(obj);
    if (target == nullptr) continue;
    if (shown) {
      PushNotifyPlayerStruck(target, 0.0f);
    } else {
      // With no sequence to play a reaction, the target is put straight into its standing pose,
      // still facing the same way.
      target->PlayStandAnim(target->facing_);
    }
    const int damage = shown ? sequence_->PushMethodDamage(user, target, this, f, several, true)
                             : ApplyMethodDamageNow(user, target, this, several, true);
    if (damage <= 0) continue;
    total += damage;
    ++hits;
    if (shown) {
      HitFlashLook look{.effectId = kGoliathFlash, .offset = {50.0f, 30.0f}, .scale = 1.5f, .speed = 1.5f};
      PushHitFlash(target, look, f);
      sequence_->Emplace<CCmdPlaySE>(kGoliathSound, f);
      PushHurtReaction(target, f);
      sequence_->Emplace<CCmdIdleAnim>(target, h, true);
      sequence_->PushApplyCondition(user, target, eAttackType::Skill, GetSkillId(), static_cast<int>(eConditionType::Slow),
                                    kSlowTurns, h, false, several, false, false);
    } else {
      slowed.push_back(target);
    }
  }
  // Kept apart from the damage loop: the shown form lands all hits at `f` and the slowing at `h`,
  // so slowing inside the loop would give the unseen form another order of events. Only targets
  // that took damage are in the list.
  for (CActor* target : slowed) {
    ApplyConditionNow(user, target, eAttackType::Skill, GetSkillId(), static_cast<int>(eConditionType::Slow),
                      kSlowTurns, false, several, false, false);
  }
  if (several && hits > 1) {
    PutAreaLine(*this, FormatConstText(kBarrageAverageKey, {total / hits}), h);
    PutAreaLine(*this, DescriptionOf(eConditionType::Slow), h);
  }
}

// --- ShanghaiDoll ---

int ShanghaiDoll::ScreenSet(int facing) { return kVolleyFirstScreenSet + (((facing - 2) % 8) + 8) % 8; }

// Only turns the user. The targets depend on the new facing, so Execute gathers them afterwards;
// with no target the user fires the way it already faces.
bool ShanghaiDoll::CanExecute() {
  if (target_ != nullptr) TurnToward(user_, target_);
  return true;
}

bool ShanghaiDoll::IsVisible() const {
  const CActor* user = AsActor(user_);
  if (user == nullptr || map_ == nullptr) return false;
  // Follows the line of fire from the user's own cell until there is no neighbour left, and stops
  // at the first visible cell. It reads the facing set by CanExecute.
  for (const CCell* cell = map_->GetCellAt(user->GetPoints()); cell != nullptr; cell = cell->GetNeighbour(user->facing_)) {
    if (map_->IsVisible(cell->GetPoint(), nullptr)) return true;
  }
  return false;
}

void ShanghaiDoll::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr || map_ == nullptr) return;
  // The mask keeps the facing within 0 to 7 for both the walk and the screen set.
  const int facing = user->facing_ & 7;
  targets_.clear();
  const CCell* cell = map_->GetCellAt(user->GetPoints());
  // Starts one cell ahead of the user and goes on past whoever it meets, so the volley pierces
  // everyone on the line instead of stopping at the first.
  for (cell = cell != nullptr ? cell->GetNeighbour(facing) : nullptr; cell != nullptr; cell = cell->GetNeighbour(facing)) {
    CActor* there = AsActor(cell->GetObj(eGameObjType::Actor));
    // There is no foe test here: allies on the line are hit too, unless they are excluded as
    // targets.
    if (there != nullptr && there != user && there->IsAlive() && !there->IsExcludedAsTarget()) targets_.push_back(there);
  }
  const bool several = targets_.size() > 1;
  const bool shown = shown_ && sequence_ != nullptr;
  const std::string text = FormatConstText(kVolleyLine, {user->GetLogName()});
  int total = 0;
  int hits = 0;
  if (!shown) {
    MessageLog::getInstance().AddMessage(text);
    for (IGameObj* obj : targets_) {
      // Only a target right beside the user turns to face it, and does so before its hit; those
      // further off keep their facing.
      if (CDungeonMap::IsAdjacent(user->GetPoints(), obj->GetPoints())) TurnToward(obj, user);
      const int damage = ApplyMethodDamageNow(user, obj, this, several, true);
      if (damage > 0) {
        total += damage;
        ++hits;
      }
    }
    // Here one damaging hit among several targets is enough for the average, unlike the two other
    // area skills; the test on `hits` also prevents a division by zero.
    if (several && hits > 0) MessageLog::getInstance().AddMessage(FormatConstText(kBarrageAverageKey, {total / hits}));
    return;
  }
  float g = PushOpeningPose(*user, eVoiceGroup::Barrage);
  sequence_->Emplace<CCmdLogMessage>(text, g);
  const int set = ScreenSet(facing);
  PushPlayAnimation(*sequence_, set, g, nullptr);
  // Taken before `g` moves on, so `m` is the true end of the animation, where the idle poses and
  // the average belong.
  const float m = g + spellcard::SetPlayTime(set);
  sequence_->Emplace<CCmdIdleAnim>(user, m, true);
  g += 0.1f;
  for (IGameObj* obj : targets_) {
    CActor* target = AsActor(obj);
    if (target == nullptr) continue;
    if (CDungeonMap::IsAdjacent(user->GetPoints(), target->GetPoints())) PushTurnToward(target, user, g);
    PushNotifyPlayerStruck(target, g);
    // The damage lands 0.7 after the first flash, just after the last of the five at 4 * 0.14 =
    // 0.56.
    const int damage = sequence_->PushMethodDamage(user, target, this, g + 0.7f, several, true);
    // Only a negative result skips the target. A hit of 0 still gets its flashes and reaction but
    // isn't counted in the average.
    if (damage < 0) continue;
    total += std::max(damage, 0);
    hits += damage > 0 ? 1 : 0;
    // Tested after the damage is queued: an unseen target is hurt and counted like the rest and
    // only goes without the effects.
    if (!IsSeenCell(target)) continue;
    PushHurtReaction(target, g);
    sequence_->Emplace<CCmdIdleAnim>(target, m, true);
    for (int i = 0; i < 5; ++i) {
      const float at = g + 0.14f * static_cast<float>(i);
      HitFlashLook look{.effectId = kAreaHitFlash, .offset = {50.0f, 15.0f}, .scale = 1.8f, .speed = 1.0f};
      PushHitFlash(target, look, at);
      sequence_->Emplace<CCmdPlaySE>(kAreaHitSound, at);
    }
  }
  if (several && hits > 0) sequence_->Emplace<CCmdLogMessage>(FormatConstText(kBarrageAverageKey, {total / hits}), m);
}
