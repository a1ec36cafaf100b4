/*
 * Gives a non-player character a strike and a skill that turns the live actors around its user
 * berserk, and turns that condition away from the character itself. Setup installs the methods and
 * fits the skill's reach to the rank. CanUse and CanExecute share one target test: the first asks
 * whether anyone passes it, the second gathers those who do into targets_. IsVisible and Execute
 * read targets_, so CanExecute has to run before them. Execute then either applies the conditions
 * at once or queues them on sequence_ together with animations, effects and sounds.
 */
#include "game/actor/chars/dravosk.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "game/command/cmdactor.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdscreen.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/action/damagesequences.h"
#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/actor/chars/charsteps.h"
#include "game/actor/damagerecords.h"
#include "game/attack/skillattack.h"
#include "game/attack/strikeattack.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/messagelog.h"
#include "game/sound/setypes.h"
#include "game/sound/soundenums.h"
#include "game/state/textformat.h"

namespace {

constexpr const char* kCreatingBerserkKey = "const_g_pszCreatingBerserk";
// The player's own skill pose.
constexpr int kDravoskPlayerSkillAnim = 51;
// Delay from the start of the area effect to the moment the targets are struck.
constexpr float kDravoskTargetLag = 0.2f;
constexpr float kDravoskHurtLength = 0.3f;

constexpr SkillRow kDravoskMethods[] = {
    BasicRow<CStrikeAttack>(),
    SkillRowOf<CreatingBerserk>(eSkillId::CreatingBerserk, eAttackType::Skill, eDamageFormula::Normal,
                                eReachShape::Square, 1, 15, Dravosk::kBerserkFromRank),
};

// Returns a copy of the floor's actor list without the released ones, empty when there is no
// object manager. The pointers are borrowed: the manager keeps the actors.
std::vector<CActor*> DravoskFloorActors() {
  std::vector<CActor*> out;
  if (CGameObjManager* objects = CGameObjManager::FindInstance()) {
    for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
      auto* actor = static_cast<CActor*>(obj);
      if (!actor->IsReleased()) out.push_back(actor);
    }
  }
  return out;
}

}  // namespace

void Dravosk::Setup() {
  CActor* owner = GetActor();
  ClearAttackMethods();
  if (owner->category_ == eActorCategory::Player) {
    owner->SetSpellCardAnim(nullptr);
    AddSkills(*this, kGeneralPlayerMethods);
    return;
  }
  AddSkills(*this, kDravoskMethods);
  // The choice's reach grows with the rank: a target must stand within it.
  if (CAttackMethod* berserk = GetAttackMethod(kBerserkIndex)) {
    const int rank = owner->rank_;
    // Rank 2 gets range 1, rank 3 range 2, higher ranks 3. This stays within the area IsInArea
    // accepts: at rank 2 a diagonal neighbour is 1 + 1 = 2 steps away, exactly the limit there.
    berserk->reachShape_ = rank == kBerserkFromRank ? eReachShape::Square : eReachShape::Diamond;
    berserk->range_ = static_cast<int8_t>(rank == kBerserkFromRank ? 1 : (rank == 3 ? 2 : 3));
  }
}

void Dravosk::FilterIncomingDamage(DamageResult& result, DamageRequest& request) {
  // Looks at requests that carry nothing but a condition; a damaging hit passes through unchanged.
  if (result.hit != 0 && request.formula == eDamageFormula::ConditionOnly &&
      request.condition == static_cast<int>(eConditionType::Berserk)) {
    result.hit = 0;
  }
}

// --- CreatingBerserk ---

bool CreatingBerserk::IsInArea(const CActor& user, const CActor& other) {
  // An actor already berserk counts as outside the area, so its turns are not renewed and it gives
  // no reason to use the skill.
  if (other.HasCondition(eConditionType::Berserk)) return false;
  const CDungeonMap* floor = user.floorMap_;
  if (floor == nullptr || !floor->IsInRange(other.GetPoints(), user.GetPoints(), 1)) return false;
  const int dx = std::abs(other.GetPoints().x - user.GetPoints().x);
  const int dy = std::abs(other.GetPoints().y - user.GetPoints().y);
  const int rank = user.rank_;
  if (rank < 2) return dx <= 1 && dy <= 1;
  // A target two columns and one row away is three steps off: out of the area at rank 2, inside it
  // from rank 3.
  return dx + dy <= (rank == 2 ? 2 : 3);
}

bool CreatingBerserk::IsTarget(const CActor& user, const CActor& other) {
  return &other != &user && other.IsAlive() && other.actorType_ != Dravosk::kActorType && IsInArea(user, other);
}

bool CreatingBerserk::CanUse(IGameObj* obj) const {
  const CActor* user = AsActor(obj);
  if (user == nullptr) return false;
  // A player may use it with nobody near; Execute then still logs the message and plays the effect
  // with an empty targets_.
  if (user->category_ == eActorCategory::Player) return true;
  const std::vector<CActor*> actors = DravoskFloorActors();
  return std::any_of(actors.begin(), actors.end(), [user](const CActor* a) { return IsTarget(*user, *a); });
}

// Rebuilds targets_ from scratch, so nothing remains from an earlier use. It returns true even
// with no targets, leaving that question to CanUse.
bool CreatingBerserk::CanExecute() {
  targets_.clear();
  const CActor* user = AsActor(user_);
  if (user == nullptr) return true;
  for (CActor* actor : DravoskFloorActors()) {
    if (IsTarget(*user, *actor)) targets_.push_back(actor);
  }
  return true;
}

// A use from an unseen cell still counts as visible when one of the gathered targets stands in a
// seen one.
bool CreatingBerserk::IsVisible() const {
  if (IsSeenCell(user_)) return true;
  return std::any_of(targets_.begin(), targets_.end(), [](const IGameObj* t) { return IsSeenCell(t); });
}

void CreatingBerserk::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  const int rank = user->rank_;
  // The cap keeps the result at 127 or less: rank 2 gives 4 turns, rank 4 gives 6, rank 200 gives
  // 127.
  const int16_t turns = static_cast<int16_t>(std::min(rank, 125) + 2);
  const bool quick = rank > 2;
  const bool several = targets_.size() > 1;
  const int16_t skill = GetSkillId();
  const int berserk = static_cast<int>(eConditionType::Berserk);
  const int quickType = static_cast<int>(eConditionType::Quick);
  const std::string text = FormatConstText(kCreatingBerserkKey, {user->GetLogName()});
  // The cut-in's draw is made unseen too, so that both forms draw alike.
  const bool cutIn = user->actorType_ == Dravosk::kActorType && ShouldPlayCutIn(kCutIn);
  // Without a shown sequence the conditions take effect here and now, and the rest of the method,
  // which only queues commands, is skipped.
  if (!shown_ || sequence_ == nullptr) {
    MessageLog::getInstance().AddMessage(text);
    for (IGameObj* target : targets_) {
      ApplyConditionNow(user, target, eAttackType::Skill, skill, berserk, turns, false, several, false, false);
      if (quick) {
        ApplyConditionNow(user, target, eAttackType::Skill, skill, quickType, kQuickTurns, false, several, false, false);
      }
    }
    // With more than one target a single line speaks for the whole group, and the flag is also
    // handed to each condition call.
    if (several) {
      MessageLog::getInstance().AddMessage(charsteps::ConditionAreaLine(eConditionType::Berserk));
      if (quick) MessageLog::getInstance().AddMessage(charsteps::ConditionAreaLine(eConditionType::Quick));
    }
    return;
  }
  CCommandController& seq = *sequence_;
  if (cutIn) seq.Emplace<CCmdPlayCutIn>(kCutIn, 0.0f, true);
  seq.Emplace<CCmdLogMessage>(text, 0.0f);
  const int derange = EffectTypeOf(eEffectType::DravoskDerange);
  // Start time of the skill itself. It stays 0 unless a seen enemy first plays its activation
  // effect, which pushes everything below back by that effect's length.
  float e = 0.0f;
  if (IsSeenCell(user)) {
    if (user->category_ == eActorCategory::Enemy) {
      PlaySkillSeAndEffect(user, seq, EffectTypeOf(eEffectType::hatsudoB), 0.0f);
      e = CEffect::GetDuration(EffectTypeOf(eEffectType::hatsudoB));
    }
    const int pose = user->category_ == eActorCategory::Player ? kDravoskPlayerSkillAnim : AnimIndex::SkillAttack;
    seq.Emplace<CCmdPlayAnim>(user, pose, false, e);
    seq.Emplace<CCmdIdleAnim>(user, e + CEffect::GetDuration(derange), true);
    seq.Emplace<CCmdSystemVoice>(user, eVoiceGroup::Spell, e);
  }
  if (CGameObjManager* objects = CGameObjManager::FindInstance()) {
    // Made even when the user is unseen, since a target may stand in view.
    if (CEffect* wave = objects->CreateEffect(derange)) {
      const float scale = charsteps::RankEntry(kEffectScale, rank, "CreatingBerserk", user->actorType_);
      wave->scaling_ = {scale, scale};
      wave->pixelOffset_ = {50.0f, 30.0f};
      wave->SetPoints(user->GetPoints());
      // Its row loops: it is held for one play of it.
      seq.Emplace<CCmdPlayEffect>(wave, false, e, e + CEffect::GetDuration(derange));
    }
  }
  for (eSEType se : {eSEType::SE0121, eSEType::SE0342, eSEType::SE0659}) seq.Emplace<CCmdPlaySE>(SETypeOf(se), e);
  // If the activation effect lasts 1.0, the targets are struck at 1.2 and go back to idle at 1.5.
  const float t = e + kDravoskTargetLag;
  for (IGameObj* obj : targets_) {
    CActor* target = AsActor(obj);
    if (target == nullptr) continue;
    PushNotifyPlayerStruck(target, 0.0f);
    seq.PushApplyCondition(user, target, eAttackType::Skill, skill, berserk, turns, t, false, several, false, false);
    if (quick) {
      seq.PushApplyCondition(user, target, eAttackType::Skill, skill, quickType, kQuickTurns, t, false, several, false,
                             false);
    }
    // The conditions are queued before this check, so an unseen target still receives them and
    // merely goes without the hurt pose, flash, voice and sound.
    if (!IsSeenCell(target)) continue;
    seq.Emplace<CCmdDamageAnim>(target, false, t);
    seq.Emplace<CCmdSystemVoice>(target, eVoiceGroup::Damage, t);
    seq.Emplace<CCmdIdleAnim>(target, t + kDravoskHurtLength, true);
    HitFlashLook look;
    look.effectId = EffectTypeOf(eEffectType::AbnormalState_Addition_Bad);
    look.scale = 1.5f;
    look.offset = {50.0f, 10.0f};
    look.speed = 1.0f;
    PushHitFlash(target, look, t);
    seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0505), t);
  }
  if (several) {
    seq.Emplace<CCmdLogMessage>(charsteps::ConditionAreaLine(eConditionType::Berserk), t);
    if (quick) seq.Emplace<CCmdLogMessage>(charsteps::ConditionAreaLine(eConditionType::Quick), t);
  }
}
