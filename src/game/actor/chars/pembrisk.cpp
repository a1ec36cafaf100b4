/*
 * Builds the attack list for a player or a non-player and carries out the area mute. A use depends
 * on its order: Prepare sets the reach from the user's rank, CanExecute collects the actors within
 * it, and Execute mutes those collected. Execute applies the condition at once when the use is not
 * shown, and otherwise queues it for the end of the pose.
 */
#include "game/actor/chars/pembrisk.h"

#include <string>

#include "game/action/damagesequences.h"
#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/actor/chars/charsteps.h"
#include "game/attack/attackmethod.h"
#include "game/attack/generalattack.h"
#include "game/attack/generalbarrage.h"
#include "game/attack/skillattack.h"
#include "game/attack/strikeattack.h"
#include "game/command/cmdactor.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttypes.h"
#include "game/dungeon/messagelog.h"
#include "game/sound/soundenums.h"

namespace {


// The Diamond of 3 is only the starting reach; SetReach replaces it according to rank.
constexpr SkillRow SilencerRow(uint8_t fromRank) {
  return SkillRowOf<Silencer>(eSkillId::Silencer, eAttackType::Skill, eDamageFormula::ConditionOnly,
                              eReachShape::Diamond, 3, 20, fromRank);
}
constexpr SkillRow kPemBriskPlayerMethods[] = {BasicRow<CStrikeAttack>(), BasicRow<CGeneralBarrage>(),
                                               BasicRow<CGeneralSpreadBarrage>(), BasicRow<CGeneralPenetrateBarrage>(), SilencerRow(0)};
constexpr SkillRow kPemBriskMethods[] = {BasicRow<CStrikeAttack>(), SilencerRow(PemBrisk::kSilencerFromRank)};
// Five rows put Silencer at index 4. Only the player's table is checked, so kSilencerIndex must be
// kept in step with kPemBriskMethods by hand.
static_assert(std::size(kPemBriskPlayerMethods) == PemBrisk::kPlayerSilencerIndex + 1);

AnimDef HushPose() { return charsteps::SheetAnim(1, 20, {0, 1, 2, 3, 4, 5, 6, 7, 8}, {4, 4, 4, 4, 4, 4, 4, 4, 4}); }

}  // namespace

void PemBrisk::Setup() {
  CActor* owner = GetActor();
  charsteps::ReportMissingLooks(*owner, "PemBrisk", kActorType);
  ClearAttackMethods();
  AddPosedSkills(*this, HushPose(), kPemBriskPlayerMethods, kPemBriskMethods);
  const int index = owner->category_ == eActorCategory::Player ? kPlayerSilencerIndex : kSilencerIndex;
  // The cast gives null when there is no method at the index or it is another kind, so an owner
  // without the skill is passed over.
  if (auto* silencer = dynamic_cast<Silencer*>(GetAttackMethod(index))) silencer->SetReach(owner->rank_);
}

// --- Silencer ---

int16_t Silencer::MuteTurns(int rank) { return rank <= 2 ? 10 : rank == 3 ? 15 : 20; }

// Shape and range change together, so nothing of a former rank remains: rank 1 gives Diamond 3,
// rank 3 Diamond 5, rank 4 SameRoom with range 1.
void Silencer::SetReach(int rank) {
  reachShape_ = rank >= 4 ? eReachShape::SameRoom : eReachShape::Diamond;
  range_ = rank >= 4 ? 1 : rank == 3 ? 5 : 3;
}

void Silencer::Prepare(IGameObj* user, IGameObj* target, CCommandController* sequence) {
  CharSkill::Prepare(user, target, sequence);
  // The rank is read again for each use, so a change since Setup counts before CanExecute collects
  // targets.
  if (const CActor* actor = AsActor(user)) SetReach(actor->rank_);
}

bool Silencer::CanExecute() {
  charsteps::CollectLiveInReach(*this, false);
  // An empty catch does not stop the use; Execute then shows the pose and mutes nobody.
  return true;
}

bool Silencer::CanTarget(IGameObj* user, IGameObj* target) const {
  const CActor* t = AsActor(target);
  return AsActor(user) != nullptr && t != nullptr && !t->HasCondition(eConditionType::Mute);
}

void Silencer::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  // One target gets no area line; two or more share a single one, written after the loop.
  const bool several = targets_.size() >= 2;
  const int16_t turns = MuteTurns(user->rank_);
  const int mute = static_cast<int>(eConditionType::Mute);
  const std::string area = charsteps::ConditionAreaLine(eConditionType::Mute);
  if (!shown_ || sequence_ == nullptr) {
    for (IGameObj* obj : targets_) {
      ApplyConditionNow(user, obj, eAttackType::Skill, GetSkillId(), mute, turns, false, several, false, false);
    }
    if (several && !area.empty()) MessageLog::getInstance().AddMessage(area);
    return;
  }
  CCommandController& seq = *sequence_;
  PlaySkillSeAndEffect(user, seq, EffectTypeOf(eEffectType::hatsudoY), 0.0f);
  const float c = CEffect::GetDuration(EffectTypeOf(eEffectType::hatsudoY));
  const int pose = PosedSkillMotion(*user);
  seq.Emplace<CCmdPlayAnim>(user, pose, false, c);
  // With an effect of 0.5 and a pose of 1.0, f is 1.5: the targets flinch at 0.5, and the mute
  // lands at 1.5 as everyone returns to idle.
  const float f = c + user->GetAnimDuration(pose);
  seq.Emplace<CCmdIdleAnim>(user, f, true);
  seq.Emplace<CCmdSystemVoice>(user, eVoiceGroup::Spell, c);
  for (IGameObj* obj : targets_) {
    CActor* target = AsActor(obj);
    if (target == nullptr) continue;
    PushNotifyPlayerStruck(target, 0.0f);
    seq.Emplace<CCmdDamageAnim>(target, false, c);
    seq.Emplace<CCmdSystemVoice>(target, eVoiceGroup::Damage, c);
    seq.Emplace<CCmdIdleAnim>(target, f, true);
    seq.PushApplyCondition(user, target, eAttackType::Skill, GetSkillId(), mute, turns, f, false, several, false, false);
  }
  if (several && !area.empty()) seq.Emplace<CCmdLogMessage>(area, f);
}
