/*
 * Fits an actor with two poses and two attacks, then carries the attacks out. Setup fills the
 * attack list from a constant table and overwrites the second row's weight by rank. Psychography's
 * Execute either calls Reveal at once or queues it on the command controller behind the effect and
 * the first pose. The item is therefore drawn and changed only when Reveal runs, and Reveal tests
 * its pointers and the pack again.
 */
#include "game/actor/chars/pemberlin.h"

#include <algorithm>
#include <string>

#include "game/action/damagesequences.h"
#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/actor/chars/charsteps.h"
#include "game/attack/attackmethod.h"
#include "game/attack/skillattack.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdactor.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdscreen.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/command/deferredcall.h"
#include "game/dictionaries/landformtable.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/landform.h"
#include "game/dungeon/messagelog.h"
#include "game/item/inventory.h"
#include "game/item/item.h"
#include "game/sound/soundenums.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

constexpr const char* kReadKey = "const_g_pszPsychographyMessage_0";
constexpr const char* kEmptyPackKey = "const_g_pszPsychographyMessage_1";
constexpr const char* kOtherKey = "const_g_pszPsychographyMessage_2";

constexpr SkillRow kPemberlinMethods[] = {
    BasicRow<FlashAttack>(),
    // The weight is the rank's (set in Setup).
    SkillRowOf<Psychography>(eSkillId::Psychography, eAttackType::Skill, eDamageFormula::Normal,
                             eReachShape::Adjacent, 1, 0),
};

// Her two skill poses: the reading, then the glance held.
AnimDef ReadingPose() { return charsteps::SheetAnim(0, 20, {0, 1, 2, 3, 4, 5, 6, 7}, {4, 4, 4, 4, 4, 4, 4, 4}); }
AnimDef GlancePose() { return charsteps::SheetAnim(0, 20, {6, 7, 6, 7, 6, 7, 6, 7}, {4, 4, 4, 4, 4, 4, 4, 4}); }

// A missing floor, cell or landform counts as no swamp. The cast relies on GetObj being asked for
// the Landform kind.
bool StandsOnPoisonswamp(const CActor& actor) {
  const CDungeonMap* floor = actor.floorMap_;
  const CCell* cell = floor != nullptr ? floor->GetCellAt(actor.GetPoints()) : nullptr;
  const auto* landform =
      cell != nullptr ? static_cast<const CLandform*>(cell->GetObj(eGameObjType::Landform)) : nullptr;
  return landform != nullptr && landform->GetLandformType() == static_cast<int32_t>(eLandformType::Poisonswamp);
}

}  // namespace

void Pemberlin::Setup() {
  CActor* owner = GetActor();
  charsteps::ReportMissingLooks(*owner, "Pemberlin", kActorType);
  owner->SetAnimation(AnimIndex::SkillAttack, ReadingPose());
  owner->SetAnimation(AnimIndex::SkillAttack + 1, GlancePose());
  ClearAttackMethods();
  // The table's order fixes the indices: the strike lands at 0 and Psychography at
  // kPsychographyIndex, 1, which holds only if the list was emptied first.
  AddSkills(*this, kPemberlinMethods);
  // Past the table's ranks she reads as often as at rank 2.
  const size_t row = std::min<size_t>(owner->rank_, kPsychographyWeights.size() - 1);
  // Rank 1 reads kPsychographyWeights[1], 20; rank 5 is cut to row 2 and gets 15. At rank 0 the
  // weight is 0.
  if (CAttackMethod* reading = GetAttackMethod(kPsychographyIndex)) reading->weight_ = kPsychographyWeights[row];
}

// --- FlashAttack ---

void FlashAttack::Prepare(IGameObj* user, IGameObj* target, CCommandController* sequence) {
  // The base goes first, so that its settings cannot overwrite the ones made below.
  CStrikeAttack::Prepare(user, target, sequence);
  map_ = charsteps::FloorOf(user, map_);
  hitEffects_[0].look.effectId = EffectTypeOf(kHitEffect);
  hitEffects_[0].seId = SETypeOf(kHitSe);
  hitEffects_[0].look.offset.y = 0.0f;
  noRush_ = true;
  const CActor* actor = AsActor(user);
  // This is an assignment, so at rank 2 or below any flags the base left are replaced; above that
  // they stay as they were.
  if (actor != nullptr && actor->rank_ <= kPiercingRanks) flags_ = MethodFlags::PierceDefense;
}

// --- Psychography ---

bool Psychography::CanTarget(IGameObj* user, IGameObj* target) const {
  const CActor* t = AsActor(target);
  if (AsActor(user) == nullptr || t == nullptr) return false;
  // Non-players pass whatever they carry, since Reveal never looks into their pack.
  if (t->category_ != eActorCategory::Player) return true;
  return t->inventory_ != nullptr && t->inventory_->Size() > 0;
}

bool Psychography::IsVisible() const { return IsSeenCell(user_) || IsSeenCell(target_); }

void Psychography::Execute() {
  CActor* user = AsActor(user_);
  CActor* target = AsActor(target_);
  if (user == nullptr) return;
  TurnToward(user, target);
  // Asked in both forms, so that both draw alike.
  const bool cutIn = ShouldPlayCutIn(kCutIn) && StandsOnPoisonswamp(*user);
  // Without a sequence there is nothing to wait for, so the result comes at once.
  if (!shown_ || sequence_ == nullptr) {
    Reveal(target);
    return;
  }
  CCommandController& seq = *sequence_;
  if (cutIn) seq.Emplace<CCmdPlayCutIn>(kCutIn, 0.0f, true);
  PlaySkillSeAndEffect(user, seq, EffectTypeOf(eEffectType::hatsudoY), 0.0f);
  PushNotifyPlayerStruck(target, 0.0f);
  // From here t is the running start time. If the effect lasted 0.5 and the first pose 1.5, the
  // pose would start at 0.5 and the glance at 2.0.
  float t = CEffect::GetDuration(EffectTypeOf(eEffectType::hatsudoY));
  seq.Emplace<CCmdPlayAnim>(user, AnimIndex::SkillAttack, false, t);
  seq.Emplace<CCmdSystemVoice>(user, eVoiceGroup::Spell, t);
  seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0152), t);
  t += user->GetAnimDuration(AnimIndex::SkillAttack);
  seq.Emplace<CCmdPlayAnim>(user, AnimIndex::SkillAttack + 1, false, t);
  seq.Emplace<CCmdIdleAnim>(user, t + user->GetAnimDuration(AnimIndex::SkillAttack + 1), true);
  // Reveal comes as the glance begins, not after it. The call holds this method and the target by
  // pointer, so both must live until then.
  PushCall(MakeDelegator(this, &Psychography::Reveal, target), t);
}

void Psychography::Reveal(CActor* target) {
  CActor* user = AsActor(user_);
  if (user == nullptr || target == nullptr) return;
  MessageLog& log = MessageLog::getInstance();
  if (target->category_ != eActorCategory::Player) {
    const std::string name = target->GetLogName();
    log.AddMessage(FormatConstText(kOtherKey, {user->GetLogName(), name, name}));
    return;
  }
  const int count = target->inventory_ != nullptr ? target->inventory_->Size() : 0;
  // Counted again here because a queued Reveal runs later than CanTarget; it also keeps the modulo
  // below from dividing by zero.
  if (count <= 0) {
    log.AddMessage(FormatConstText(kEmptyPackKey, {user->GetLogName()}));
    return;
  }
  // With 3 items a raw draw of 7 picks index 1.
  const uint32_t draw = GameRandom::Instance().nextUInt32() % static_cast<uint32_t>(count);
  IItemImpl* item = target->inventory_->GetAt(static_cast<int>(draw));
  if (item == nullptr) return;
  // The old name is taken before the item changes, as the line shows both names.
  const std::string before = item->GetLogName();
  if (item->IsDisguised()) {
    item = RevealMimic(item);
  } else {
    item->Identify();
  }
  log.AddMessage(FormatConstText(kReadKey, {user->GetLogName(), before, item->GetLogName()}));
}
