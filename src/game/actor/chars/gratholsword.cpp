// Grathol's sword skills: the sword, the ranged call, the waltz and the
// charge that makes the next of the three hit half as hard again.
#include <memory>
#include <string>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/action/blowoutaction.h"
#include "game/action/damagesequences.h"
#include "game/action/screenactions.h"
#include "game/actor/actor.h"
#include "game/actor/chars/charsteps.h"
#include "game/actor/chars/grathol.h"
#include "game/anim/animcontainer.h"
#include "game/command/cmdactor.h"
#include "game/command/cmdcamera.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdscreen.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/command/deferredcall.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effecttypes.h"
#include "game/dungeon/landform.h"
#include "game/dungeon/messagelog.h"
#include "game/script/drawenums.h"
#include "game/sound/setypes.h"
#include "game/sound/soundenums.h"
#include "game/sound/voiceids.h"
#include "game/state/textformat.h"

namespace {

constexpr int kSwordCutIn = 42;
// Seconds given to the camera in BlackThunderSword; the animation and the end of that show are
// both shifted by it.
constexpr float kSwordArrive = 0.8f;
constexpr int kSwordSmooth = 1;
constexpr const char* kCallDesireKey = "const_g_pszPlorvikMessage_0";
constexpr const char* kWaltzKey = "const_g_pszPlorvikMessage_4";
constexpr const char* kChargeKey = "const_g_pszPlorvikMessage_5";

// A holder of the Scapegoat condition is struck whatever its side; anyone else has to be a foe.
bool StruckBySword(const CActor& user, const CActor& other) {
  return other.HasCondition(eConditionType::Scapegoat) || charsteps::AreFoes(user, other);
}

}  // namespace

// ---- SwordOfKusanagi ----

void SwordOfKusanagi::Prepare(IGameObj* user, IGameObj* target, CCommandController* sequence) {
  // The base runs first, so that the effect, sound and swing values written below are the ones
  // that stay.
  CStrikeAttack::Prepare(user, target, sequence);
  hitEffects_[0].look.effectId = EffectTypeOf(eEffectType::hit_Zangeki_v2_1);
  hitEffects_[0].look.scale = 1.0f;
  hitEffects_[0].seId = SETypeOf(eSEType::SE0142);
  const CActor* actor = AsActor(user);
  // Rank decides the form, and a user that is no actor counts as rank 0. Rank 0 swings once, rank
  // 1 swings three times with noRush_ set, and rank 2 and above swing three times with the raised
  // critical rate.
  const int rank = actor != nullptr ? actor->rank_ : 0;
  noRush_ = rank == 1;
  swingCount_ = rank == 0 ? 1 : 3;
  if (rank >= 2) criticalRate_ = kCriticalRate;
  // Taken anew at each Prepare, as the power may have changed since the last use.
  power_ = GratholSwordPower(user);
}

int SwordOfKusanagi::SelectTargets(IGameObj* user, IGameObj* target) {
  CActor* actor = AsActor(user);
  // Below rank 2, or without a map, the base class picks the targets. From rank 2 on the sword
  // sweeps the cells around the user instead.
  if (actor == nullptr || actor->rank_ < 2 || map_ == nullptr) return CStrikeAttack::SelectTargets(user, target);
  targets_.clear();
  // The sweep is centred on the target. With no target, or one on the user's own cell, there is no
  // direction to take, so the facing is used, cut to 0 to 7.
  const int d = target != nullptr && !(target->GetPoints() == actor->GetPoints())
                    ? CDungeonMap::GetDirection(actor->GetPoints(), target->GetPoints())
                    : actor->facing_ & 7;
  CCell* at = map_->GetCellAt(actor->GetPoints());
  // targets_ is already empty here, so the count of 0 agrees with the list.
  if (at == nullptr) return 0;
  // Seven of the eight neighbours: never the one straight behind.
  for (int k = -3; k <= 3; ++k) {
    // Adding 8 keeps the sum from going negative before the mask. With d = 0, k = -3 gives 5 and k
    // = 3 gives 3, so 4, the opposite direction, is left out; with d = 6 it is 2.
    CCell* cell = at->GetNeighbour((d + k + 8) & 7);
    if (cell == nullptr || cell->IsWall()) continue;
    CActor* other = AsActor(cell->GetObj(eGameObjType::Actor));
    if (other != nullptr && other != actor && other->IsAlive() && StruckBySword(*actor, *other)) AddTarget(other);
    // Looked up apart from the actor, so one cell can add two targets: whoever stands there and
    // the landform beneath.
    auto* landform = static_cast<CLandform*>(cell->GetObj(eGameObjType::Landform));
    const ILandformImpl* kind = landform != nullptr ? landform->GetImpl() : nullptr;
    if (kind != nullptr && (kind->IsBreakable() || kind->CanBeAttacked(actor))) AddTarget(landform);
  }
  return static_cast<int>(targets_.size());
}

// ---- CallDesire ----

bool CallDesire::CanExecute() {
  // The damage calls in Execute are handed this method, so power_ has to be set before they run.
  // The skill itself is never refused here.
  power_ = GratholSwordPower(user_);
  return true;
}

void CallDesire::Execute() {
  CActor* user = AsActor(user_);
  CActor* target = AsActor(target_);
  if (user == nullptr) return;
  user->PlayStandAnim(user->facing_);
  const std::string line = FormatConstText(kCallDesireKey, {user->GetLogName()});
  // Unseen, the line goes straight into the log and the damage is dealt at once, with no time
  // line.
  if (!shown_ || sequence_ == nullptr) {
    MessageLog::getInstance().AddMessage(line);
    if (target != nullptr) {
      target->PlayStandAnim(target->facing_);
      (void)ApplyMethodDamageNow(user, target, this, false, true);
    }
    return;
  }
  PushLogMessage(line, 0, 0.0f);
  const float d = GratholSetDuration(eAnim::CallDesire);
  sequence_->Emplace<CCmdPlayAnim>(user, AnimIndex::SkillAttack, false, 0.0f);
  sequence_->Emplace<CCmdIdleAnim>(user, d, true);
  sequence_->Emplace<CCmdSystemVoice>(user, eVoiceGroup::Spell, 0.0f);
  // The caster's gesture and voice are queued by now, so a call without a target still shows them.
  if (target == nullptr) return;
  PushNotifyPlayerStruck(target, 0.0f);
  target->PlayStandAnim(target->facing_);
  PushPlayAnimation(*sequence_, static_cast<int>(eAnim::CallDesireUnder), 0.0f, target);
  PushPlayAnimation(*sequence_, static_cast<int>(eAnim::CallDesire), 0.0f, target);
  constexpr float kStrike = 1.4f;
  // The damage is pushed first and the sight test comes second. Swapped, an unseen target would
  // take no damage at all. A result of 0 skips the flinch, the cry, the flash and the sound.
  if (sequence_->PushMethodDamage(user, target, this, kStrike, false, true) > 0 && IsSeenCell(target)) {
    sequence_->Emplace<CCmdDamageAnim>(target, false, kStrike);
    sequence_->Emplace<CCmdSystemVoice>(target, eVoiceGroup::Damage, kStrike);
    // The flinch starts at 1.4 and the target goes back to idle together with the caster, when the
    // set ends.
    sequence_->Emplace<CCmdIdleAnim>(target, d, true);
    PushHitFlash(target, HitFlashLook{}, kStrike);
    sequence_->Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0100), kStrike);
  }
}

// ---- Slashwaltz ----

bool Slashwaltz::CanExecute() {
  // Fills in what Execute and Knock rely on: the power and the living targets within reach.
  power_ = GratholSwordPower(user_);
  charsteps::CollectLiveInReach(*this, false);
  return true;
}

void Slashwaltz::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  user->PlayStandAnim(user->facing_);
  const std::string line = FormatConstText(kWaltzKey, {user->GetLogName()});
  if (shown_ && sequence_ != nullptr) {
    if (ShouldPlayCutIn(kSwordCutIn)) sequence_->Emplace<CCmdPlayCutIn>(kSwordCutIn, 0.0f, true);
    PushLogMessage(line, 0, 0.0f);
    const float d = GratholSetDuration(eAnim::Slashwaltz);
    // The blows land 0.3 seconds before the set ends: a set of 2.0 seconds strikes at 1.7 and
    // knocks back at 2.0.
    const float t = d - 0.3f;
    sequence_->Emplace<CCmdPlayAnim>(user, 30, false, 0.0f);
    sequence_->Emplace<CCmdIdleAnim>(user, d, true);
    PushCall(MakeDelegator(user, &CActor::PlayVoice, voiceid::Fenna_voice_Warning_005), 0.0f);
    PushPlayAnimation(*sequence_, static_cast<int>(eAnim::Slashwaltz), 0.0f, user);
    std::vector<IGameObj*> foes;
    for (IGameObj* obj : targets_) {
      const CActor* other = AsActor(obj);
      if (other != nullptr && charsteps::AreFoes(*user, *other)) foes.push_back(obj);
    }
    PushGratholDamageBlock(*this, *sequence_, *user, foes, t, t, d, false, nullptr, targets_.size());
    // The knock-back once the blows have landed, as in the unseen form.
    PushCall(MakeDelegator(this, &Slashwaltz::Knock), d);
  } else {
    // The cut-in's draw is made unseen too, so that both forms roll the same blows.
    (void)ShouldPlayCutIn(kSwordCutIn);
    MessageLog::getInstance().AddMessage(line);
    // Counted over the whole target list, including those the loop below passes over.
    const bool several = targets_.size() > 1;
    int total = 0;
    int hits = 0;
    for (IGameObj* obj : targets_) {
      CActor* other = AsActor(obj);
      if (other == nullptr || !StruckBySword(*user, *other)) continue;
      const int dealt = ApplyMethodDamageNow(user, other, this, several, true);
      // Blows that deal nothing stay out of both sums: 10, 0 and 20 give a total of 30 from 2
      // hits.
      if (dealt > 0) {
        total += dealt;
        ++hits;
      }
    }
    // An empty text means there is no average to report, so nothing is logged.
    if (const std::string average = charsteps::AverageLine(total, hits, targets_.size(), 2); !average.empty()) {
      MessageLog::getInstance().AddMessage(average);
    }
    Knock();
  }
}

// In the shown form this is a queued call on the method itself, so user_ and targets_ are read
// when it fires and must still be in place then. An empty list adds no action.
void Slashwaltz::Knock() {
  CActor* user = AsActor(user_);
  if (user == nullptr || targets_.empty()) return;
  if (CActionManager* actions = CActionManager::GetInstance()) {
    // Built from the user's own point, where ReviveGrathol gives a fixed direction. As there, the
    // fields are set before ownership passes to the manager.
    auto blow = std::make_unique<CBlowOutAction>(user, user->GetPoints(), targets_, true);
    blow->attackKind_ = attackKind_;
    blow->skillId_ = GetSkillId();
    blow->maxDistance_ = kKnockDistance;
    blow->wallDamage_ = false;
    actions->Add(std::move(blow));
  }
}

// ---- BlackThunderSword ----

bool BlackThunderSword::CanUse(IGameObj* user) const {
  // A charged boss cannot charge again, and a user that is not Grathol has no charge to hold, so
  // it is refused too.
  const Grathol* boss = GratholOf(user);
  return boss != nullptr && !boss->IsCharged();
}

void BlackThunderSword::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr || sequence_ == nullptr) return;
  user->PlayStandAnim(user->facing_);
  const std::string name = user->GetLogName();
  // The name is passed twice because the text takes two arguments.
  PushLogMessage(FormatConstText(kChargeKey, {name, name}), 0, 0.0f);
  sequence_->Emplace<CCmdMoveCamera>(user, user->pixelPos_, 0.0f, kSwordArrive, kSwordSmooth);
  // The set starts once the camera has arrived, so a set of 2.0 seconds ends the show at 2.8.
  const float x = GratholSetDuration(eAnim::BlackThunderSword) + kSwordArrive;
  sequence_->Emplace<CCmdPlayAnim>(user, 31, false, kSwordArrive);
  sequence_->Emplace<CCmdIdleAnim>(user, x, true);
  PushCall(MakeDelegator(user, &CActor::PlayVoice, voiceid::Fenna_voice_Warning_006), 0.0f);
  PushPlayAnimation(*sequence_, static_cast<int>(eAnim::BlackThunderSword), kSwordArrive, nullptr);
  // The charge takes hold at the end of the show, not at its start; until then IsCharged does not
  // yet reflect this use. Without a Grathol behaviour only the show plays.
  if (Grathol* boss = GratholOf(user)) PushCall(MakeDelegator(boss, &Grathol::Charge), x);
  PushGratholCameraHome(*sequence_, map_, user->pixelPos_, x);
}
