// The tree boss's eyes over the room: the forgetting eye, which strips the
// foes' good conditions and the player's knowledge of his items, and the
// floor eye's skill damage on every foe. Both always play, the camera raised
// above the tree while its eye opens.
#include <algorithm>
#include <string>
#include <vector>

#include "game/action/damagesequences.h"
#include "game/action/screenactions.h"
#include "game/actor/actor.h"
#include "game/actor/chars/charsteps.h"
#include "game/actor/chars/deviltreant.h"
#include "game/command/cmdactor.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/command/deferredcall.h"
#include "game/condition/condition.h"
#include "game/condition/conditionset.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/messagelog.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/inventory.h"
#include "game/item/item.h"
#include "game/item/orbdata.h"
#include "game/script/drawenums.h"
#include "game/sound/soundenums.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

constexpr const char* kForgetEyeKey = "const_g_pszForgetEye";
constexpr const char* kFloorEyeKey = "const_g_pszFloorEye";
constexpr const char* kForgotKey = "const_g_pszForgettingTrapMessage_0";
constexpr const char* kRememberedKey = "const_g_pszForgettingTrapMessage_1";
constexpr const char* kDispelKey = "const_g_szInactivateConditionMessage_0";
// In pixels: the camera rises by this much and the eye's motion set is pushed down by it, which
// keeps the eye over the tree.
constexpr float kEyeLift = 400.0f;
// The opening lasts until kEyeOpen, which is also when the forgetting takes hold. Victims of
// either eye go back to idle at kEyeHurtEnd.
constexpr float kEyeOpen = 0.6f;
constexpr float kEyeHurtEnd = 0.9f;

// The eye's opening over the tree, shared by both eyes: the line, the camera
// raised above the tree and back, the idle body swapped for the eye's sets.
void PushEyeOpening(CAttackMethod& method, CCommandController& seq, CActor& tree, const char* key) {
  // Everything here starts at 0 and hands back to the idle tree and the viewer's camera at
  // kEyeOpen. Callers push their effects on victims at that time or later, once the eye is open.
  method.PushLogMessage(FormatConstText(key, {tree.GetLogName()}), 0, 0.0f);
  CDungeonMap* floor = method.map_;
  charsteps::PushFixCamera(seq, floor, {tree.pixelPos_.x, tree.pixelPos_.y - kEyeLift}, 0.0f);
  PushTreantIdleStop(seq, 0.03f);
  PushPlayAnimation(seq, static_cast<int>(eAnim::DevilTrent_ForgetEye_Trigger), 0.0f, nullptr);
  const int motion = static_cast<int>(eAnim::DevilTrent_ForgetEye_Motion);
  PushPlayScreenAnimationAt(seq, motion, 0.0f, kEyeLift, 0.0f);
  charsteps::PushFollowViewer(seq, floor, kEyeOpen);
  // Stops just after the idle body returns, so the tree does not vanish between the two sets.
  PushStopScreenAnimation(seq, motion, kEyeOpen + 0.03f);
  PushTreantIdleStart(seq, tree, kEyeOpen);
  seq.Emplace<CCmdSystemVoice>(&tree, eVoiceGroup::Spell, 0.0f);
}

// Relies on the order of eItemCategory: the categories before Orb count, except Food. A new
// category placed before Orb would become forgettable without any change here.
bool ForgettableCategory(const IItemImpl& item) {
  const auto category = static_cast<eItemCategory>(item.category_);
  return category != eItemCategory::Food && item.category_ < static_cast<uint8_t>(eItemCategory::Orb);
}

}  // namespace

// ---- ForgetEye ----

bool ForgetEye::CanTarget(IGameObj* user, IGameObj* target) const {
  const CActor* actor = AsActor(target);
  if (AsActor(user) == nullptr || actor == nullptr) return false;
  // One active condition is enough if it is neither bad nor floor-persistent. A floor-persistent
  // one does not count here, although ForgetConditions removes it once the eye strikes.
  for (int type = 0; type < ConditionSet::kTypeCount; ++type) {
    if (actor->conditions_.IsActive(type) && !Condition::IsBadType(type) && !Condition::IsFloorPersistent(type)) {
      return true;
    }
  }
  return false;
}

// Returns true whatever was gathered, so the eye opens even with no foe in reach.
bool ForgetEye::CanExecute() {
  charsteps::CollectLiveInReach(*this, true);
  return true;
}

// Nothing is forgotten while this runs; the stripping is pushed as calls for kEyeOpen. The loop
// uses each target without a null check, so targets_ may hold only actors.
void ForgetEye::Execute() {
  CActor* tree = AsActor(user_);
  if (tree == nullptr || sequence_ == nullptr) return;
  CCommandController& seq = *sequence_;
  PushEyeOpening(*this, seq, *tree, kForgetEyeKey);
  PushPlayAnimation(seq, static_cast<int>(eAnim::DevilTrent_ForgetEye_Hit), kEyeOpen, nullptr);
  for (IGameObj* obj : targets_) {
    CActor* x = AsActor(obj);
    PushCall(MakeDelegator(this, &ForgetEye::ForgetConditions, x), kEyeOpen);
    if (x->category_ == eActorCategory::Player) {
      // The Recording orb is looked up now, not at kEyeOpen. It guards only the player's item
      // knowledge, as the call that strips conditions has already been pushed.
      if (x->FindEquipOrb(static_cast<int>(eOrbType::Recording))) {
        PushLogMessage(FormatConstText(kRememberedKey, {x->GetLogName()}), 0, kEyeOpen);
      } else {
        PushCall(MakeDelegator(this, &ForgetEye::ForgetItems, x), kEyeOpen);
      }
    }
    seq.Emplace<CCmdDamageAnim>(x, false, kEyeOpen);
    seq.Emplace<CCmdSystemVoice>(x, eVoiceGroup::Damage, kEyeOpen);
    seq.Emplace<CCmdIdleAnim>(x, kEyeHurtEnd, true);
  }
}

void ForgetEye::ForgetConditions(CActor* target) {
  // Floor-persistent good conditions go too; innate ones stay.
  if (target != nullptr) charsteps::DispelGoodConditions(*target, kDispelKey, false);
}

// Collects the items that can be forgotten, shuffles them and takes the first few, so no item is
// picked twice. Equipped items and those already unidentified are left out and do not use up a
// pick.
void ForgetEye::ForgetItems(CActor* target) {
  if (target == nullptr || target->inventory_ == nullptr) return;
  std::vector<IItemImpl*> known;
  for (IItemImpl* item : target->inventory_->Items()) {
    if (ForgettableCategory(*item) && !item->HasFlags(ItemStateFlags::Equipped) && !item->IsUnidentified()) {
      known.push_back(item);
    }
  }
  // With nothing to forget, the player gets no message either.
  if (known.empty()) return;
  ShuffleArray(known.data(), static_cast<int>(known.size()));
  const CActor* tree = AsActor(user_);
  // One more than the tree's rank, but no more than there are. At rank 2, five known items lose
  // three and two known items lose both.
  const size_t forgotten = std::min<size_t>(static_cast<size_t>(tree != nullptr ? tree->rank_ : 0) + 1, known.size());
  CDungeonItemManager* items = CDungeonItemManager::FindInstance();
  for (size_t i = 0; i < forgotten; ++i) {
    known[i]->MakeUnidentified();
    // Beside the single item, its category and type are reported to the item manager, if there is
    // one, so the forgetting is not confined to the copy in the bag.
    if (items != nullptr) items->UnidentifyType(known[i]->category_, known[i]->type_);
  }
  MessageLog::getInstance().AddMessage(FormatConstText(kForgotKey, {target->GetLogName()}));
}

// ---- FloorEye ----

bool FloorEye::CanExecute() {
  charsteps::CollectLiveInReach(*this, true);
  return true;
}

// Like the beam, it pushes damage for every gathered target first and leaves only the show to
// depend on sight.
void FloorEye::Execute() {
  CActor* tree = AsActor(user_);
  if (tree == nullptr || sequence_ == nullptr) return;
  CCommandController& seq = *sequence_;
  PushEyeOpening(*this, seq, *tree, kFloorEyeKey);
  // A little after kEyeOpen, so the blow falls once the eye's opening has finished.
  constexpr float kStrike = 0.7f;
  // Depends on how many were gathered, not on how many end up hurt, so it is known before the
  // first damage is worked out.
  const bool many = targets_.size() > 1;
  int64_t total = 0;
  int hits = 0;
  for (IGameObj* obj : targets_) {
    CActor* x = AsActor(obj);
    const int d = seq.PushMethodDamage(tree, x, this, kStrike, many, true);
    if (d > 0) {
      total += d;
      ++hits;
    }
    PushNotifyPlayerStruck(x, 0.0f);
    x->PlayStandAnim(x->facing_);
    // A foe out of sight has already had its damage pushed and counted in the total; it just gets
    // no animation, voice or spark.
    if (!IsSeenCell(x)) continue;
    if (d > 0) {
      if (CDungeonMap::IsAdjacent(x->GetPoints(), tree->GetPoints())) PushTurnToward(x, tree, kStrike);
      seq.Emplace<CCmdDamageAnim>(x, false, kStrike);
      seq.Emplace<CCmdSystemVoice>(x, eVoiceGroup::Damage, kStrike);
      seq.Emplace<CCmdIdleAnim>(x, kEyeHurtEnd, true);
    }
    charsteps::PushHitSpark(*this, x, kStrike);
  }
  // An empty line means there is nothing to report, and then no message is pushed.
  if (const std::string line = charsteps::AverageLine(total, hits, targets_.size(), 2); !line.empty()) {
    PushLogMessage(line, 0, kEyeHurtEnd);
  }
}
