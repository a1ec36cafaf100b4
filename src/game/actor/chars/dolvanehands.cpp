/*
 * Runs three moves: a punch, a pull that moves its target, and a blink of the user. Each is either
 * laid out in the command sequence or, when it is not shown, applied at once. For the pull and the
 * blink, CanExecute sorts enterable cells into rings and draws a landing cell into destination_;
 * IsVisible and Execute read that member, so CanExecute has to run first. An empty destination_ is
 * a normal outcome, and the user still performs the gesture.
 */
#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/command/cmdactor.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/action/damagesequences.h"
#include "game/command/deferredcall.h"
#include "game/action/relocation.h"
#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/actor/actorenums.h"
#include "game/actor/chars/dolvane.h"
#include "game/attack/skillattack.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttypes.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/messagelog.h"
#include "game/item/item.h"
#include "game/dictionaries/itemenums.h"
#include "game/item/orbdata.h"
#include "game/sound/setypes.h"
#include "game/sound/soundenums.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

using QzPoint = Orrin::Primitive::QzPoint;

constexpr const char* kHandGrabMessageKey = "const_g_pszHandGravitateMessage_0";
constexpr const char* kHandMissMessageKey = "const_g_pszHandGravitateMessage_1";
// The hand reaches at 0.1 s into the punch or the grab.
constexpr float kHandReachAt = 0.1f;
constexpr float kHandPunchIdle = 0.4f;
// Counted from the start of the sequence, whereas kHandGrabHitIdle is added to the moment of the
// reach.
constexpr float kHandPunchHitIdle = 0.36f;
constexpr float kHandGrabHitIdle = 0.26f;
// Up to this rank a Heavy shield holds against the grab, and the grab takes only distant targets.
constexpr int kHandHeavyHoldsToRank = 3;
// Separate from the shield limit: at rank 4 a Heavy shield no longer holds, but near targets are
// still refused.
constexpr int kHandNearRankLimit = 4;
// Indexed by rank, so ranks 0 and 1 share a range of 2; RangeOfRank keeps the index inside the
// table.
constexpr std::array<int, 6> kBlinkRangeOfRank = {2, 2, 3, 4, 5, 5};

// The larger of the two axis distances, so a diagonal step counts as one: (0,0) to (3,-5) gives 5.
int Chebyshev(const QzPoint& a, const QzPoint& b) { return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y)); }

bool HandHeldByHeavyShield(const CActor& target) {
  const IItemImpl* shield = target.GetEquipment(eEquipSlot::Shield);
  // The slot alone is not enough: the item must also be of the Shield category and carry Heavy in
  // all its slots.
  return shield != nullptr && shield->IsCategory(eItemCategory::Shield) &&
         shield->HasOrbInAllSlots(static_cast<int>(eOrbType::Heavy));
}

// The hand's eight frames for the facing, on the cell, from `start`.
void PushHandEffect(CCommandController& seq, const QzPoint& cell, int facing, float start) {
  CGameObjManager* objects = CGameObjManager::FindInstance();
  CEffect* hand = objects != nullptr ? objects->CreateEffect(EffectTypeOf(eEffectType::Dolvane_AttackHand)) : nullptr;
  // Without a manager or an effect nothing is queued, and the rest of the sequence goes on without
  // the picture.
  if (hand == nullptr) return;
  hand->scaling_ = {1.5f, 1.5f};
  hand->pixelOffset_ = {50.0f, -20.0f};
  hand->SetPoints(cell);
  // The mask keeps the facing in 0 to 7, so the frame range stays within eight rows of eight:
  // facing 3 gives 24 and 32.
  const int d = facing & 7;
  seq.Emplace<CCmdPlayEffectRange>(hand, 8 * d, 8 * d + 8, start);
}

}  // namespace

// --- HandRelease ---

bool HandRelease::IsVisible() const { return IsSeenCell(user_) || IsSeenCell(target_); }

// With no target the shown punch still swings at the air, while the unshown one only sets the
// stance of nobody and returns without damage.
void HandRelease::Execute() {
  CActor* user = AsActor(user_);
  CActor* target = AsActor(target_);
  if (user == nullptr) return;
  if (target != nullptr) TurnToward(user, target);
  const bool adjacent = target != nullptr && CDungeonMap::IsAdjacent(user->GetPoints(), target->GetPoints());
  // Both conditions lead to the immediate branch, which is what lets the code below dereference
  // sequence_.
  if (!shown_ || sequence_ == nullptr) {
    if (target == nullptr) return;
    if (adjacent) {
      TurnToward(target, user);
      target->PlayStandAnim(target->facing_);
    }
    (void)ApplyMethodDamageNow(user, target, this, false, true);
    return;
  }
  CCommandController& seq = *sequence_;
  if (target != nullptr) PushNotifyPlayerStruck(target, 0.0f);
  seq.Emplace<CCmdRushMove>(user, 0.0f);
  seq.Emplace<CCmdAttackAnim>(user, AnimIndex::Attack, false, 0.0f);
  seq.Emplace<CCmdIdleAnim>(user, kHandPunchIdle, true);
  seq.Emplace<CCmdSystemVoice>(user, eVoiceGroup::Attack, 0.0f);
  if (target == nullptr) return;
  PushHandEffect(seq, target->GetPoints(), user->facing_, kHandReachAt);
  seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0103), kHandReachAt);
  if (adjacent) PushTurnToward(target, user, kHandReachAt);
  // Only a negative result counts as a miss here and ends with SE0101; a result of 0 still goes on
  // to the hurt animation and the hit sound.
  if (seq.PushMethodDamage(user, target, this, kHandReachAt, false, true) < 0) {
    seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0101), kHandReachAt);
    return;
  }
  seq.Emplace<CCmdDamageAnim>(target, false, kHandReachAt);
  seq.Emplace<CCmdSystemVoice>(target, eVoiceGroup::Damage, kHandReachAt);
  seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0100), kHandReachAt);
  seq.Emplace<CCmdIdleAnim>(target, kHandPunchHitIdle, true);
}

// --- HandGravitate ---

bool HandGravitate::CanTarget(IGameObj* user, IGameObj* target) const {
  // Up to rank 4, targets within rank cells are refused: at rank 3 a distance of 3 fails and 4
  // passes. From rank 5 on, distance no longer matters.
  const CActor* u = AsActor(user);
  if (u == nullptr || target == nullptr) return false;
  const int rank = u->rank_;
  return !(rank <= kHandNearRankLimit && Chebyshev(u->GetPoints(), target->GetPoints()) <= rank);
}

// The answer is true on every path; the real result is destination_. It is cleared first so that a
// cell from an earlier use cannot survive an early return.
bool HandGravitate::CanExecute() {
  destination_.reset();
  const CActor* user = AsActor(user_);
  const CActor* target = AsActor(target_);
  if (user == nullptr || target == nullptr || map_ == nullptr) return true;
  const int rank = user->rank_;
  if (rank <= kHandHeavyHoldsToRank && HandHeldByHeavyShield(*target)) return true;
  // Rings around the user by Chebyshev distance 1 .. rank, in visiting order.
  std::vector<std::vector<QzPoint>> rings(static_cast<size_t>(std::max(rank, 0)) + 1);
  const QzPoint at = user->GetPoints();
  // Scans the square of side 2 * rank + 1 around the user, 25 cells at rank 2. A negative rank
  // skips both loops, and the max() above keeps the vector size from wrapping.
  for (int dy = -rank; dy <= rank; ++dy) {
    for (int dx = -rank; dx <= rank; ++dx) {
      const int ring = std::max(std::abs(dx), std::abs(dy));
      const CCell* cell = map_->GetCell(at.x + dx, at.y + dy);
      // CanEnter is asked for the target, since that is the actor to be moved. Ring 0, the user's
      // own cell, is left out.
      if (ring == 0 || cell == nullptr || !map_->CanEnter(cell, target, false)) continue;
      rings[static_cast<size_t>(ring)].push_back(cell->GetPoint());
    }
  }
  // Outermost ring first, so the target ends as far from the user as the enterable cells allow, up
  // to rank.
  for (int ring = rank; ring >= 1; --ring) {
    const auto& cells = rings[static_cast<size_t>(ring)];
    if (cells.empty()) continue;
    // A number is drawn only when the ring has cells, which also keeps the modulo from dividing by
    // zero. The row-by-row scan order decides which cell a given number picks.
    destination_ = cells[GameRandom::Instance().nextUInt32() % cells.size()];
    break;
  }
  return true;
}

// The landing cell counts too, so a pull between two unseen cells is still shown if it ends in
// view.
bool HandGravitate::IsVisible() const {
  if (IsSeenCell(user_) || IsSeenCell(target_)) return true;
  return destination_ && map_ != nullptr && map_->IsVisible(*destination_, target_);
}

void HandGravitate::Execute() {
  CActor* user = AsActor(user_);
  CActor* target = AsActor(target_);
  if (user == nullptr || target == nullptr) return;
  const std::string grab = FormatConstText(kHandGrabMessageKey, {user->GetLogName(), target->GetLogName()});
  const std::string held = FormatConstText(kHandMissMessageKey, {user->GetLogName(), target->GetLogName()});
  // The user faces the landing cell, not the target, and PushHandEffect later picks its frames
  // from this facing.
  if (destination_) user->facing_ = CDungeonMap::GetDirection(user->GetPoints(), *destination_);
  if (!shown_ || sequence_ == nullptr) {
    user->PlayStandAnim(user->facing_);
    MessageLog::getInstance().AddMessage(grab, 0);
    if (destination_) RelocateActor(target, *destination_);
    else MessageLog::getInstance().AddMessage(held, 0);
    return;
  }
  CCommandController& seq = *sequence_;
  seq.Emplace<CCmdLogMessage>(grab, 0.0f, 0);
  PlaySkillSeAndEffect(user, seq, EffectTypeOf(eEffectType::hatsudoY), 0.0f);
  PushNotifyPlayerStruck(target, 0.0f);
  // The gesture waits for the opening effect to end. With a cue of 0.5 s the hand reaches at 0.6 s
  // and the target idles again at 0.86 s.
  const float cue = CEffect::GetDuration(EffectTypeOf(eEffectType::hatsudoY));
  seq.Emplace<CCmdPlayAnim>(user, AnimIndex::SkillAttack, false, cue);
  seq.Emplace<CCmdIdleAnim>(user, cue + 0.4f, true);
  seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0103), cue);
  seq.Emplace<CCmdSystemVoice>(user, eVoiceGroup::Spell, cue);
  const float reach = cue + kHandReachAt;
  // A held target gets the second message at the moment of the reach; the user's animation, sound
  // and voice are already queued by then.
  if (!destination_) {
    seq.Emplace<CCmdLogMessage>(held, reach, 0);
    return;
  }
  // The move is deferred to the reach, so until then the target stands where it was while the
  // sequence plays.
  PushCall(MakeDelegator(&RelocateActor, target, *destination_), reach);
  PushHandEffect(seq, *destination_, user->facing_, reach);
  seq.Emplace<CCmdDamageAnim>(target, false, reach);
  seq.Emplace<CCmdSystemVoice>(target, eVoiceGroup::Damage, reach);
  seq.Emplace<CCmdIdleAnim>(target, reach + kHandGrabHitIdle, true);
}

// --- Teleport ---

int Teleport::RangeOfRank(int rank) {
  // Out-of-range ranks take the nearest end of the table: -1 gives 2 and 9 gives 5.
  return kBlinkRangeOfRank[static_cast<size_t>(std::clamp<int>(rank, 0, kBlinkRangeOfRank.size() - 1))];
}

bool Teleport::CanExecute() {
  destination_.reset();
  const CActor* user = AsActor(user_);
  const CActor* target = AsActor(target_);
  if (user == nullptr || target == nullptr || map_ == nullptr) return true;
  const int range = range_;
  if (range <= 0) return true;
  // Rings by distance to the target beyond the nearest the square allows.
  const QzPoint at = user->GetPoints();
  // No cell in the square can be closer to the target than this. With the target 6 away and a
  // range of 2, nearest is 4 and the four rings hold distances 4 to 7.
  const int nearest = Chebyshev(at, target->GetPoints()) - range;
  std::vector<std::vector<QzPoint>> rings(static_cast<size_t>(2 * range));
  for (int j = -range; j <= range; ++j) {
    for (int i = -range; i <= range; ++i) {
      const CCell* cell = map_->GetCell(at.x + i, at.y + j);
      // Asked for the user this time, as the user is the one who moves. The user's own cell is not
      // left out of the scan; CanEnter decides on it.
      if (cell == nullptr || !map_->CanEnter(cell, user, false)) continue;
      const int k = Chebyshev(cell->GetPoint(), target->GetPoints()) - nearest;
      // The bound drops cells a full range farther from the target: distance 8 in the example
      // gives k = 4, one past the last ring.
      if (k >= 0 && k < 2 * range) rings[static_cast<size_t>(k)].push_back(cell->GetPoint());
    }
  }
  // Nearest ring first, the reverse of HandGravitate: the user lands as close to the target as
  // possible.
  for (const auto& cells : rings) {
    if (cells.empty()) continue;
    destination_ = cells[GameRandom::Instance().nextUInt32() % cells.size()];
    break;
  }
  return true;
}

bool Teleport::IsVisible() const {
  if (IsSeenCell(user_)) return true;
  return destination_ && map_ != nullptr && map_->IsVisible(*destination_, target_);
}

void Teleport::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  // Has to come before the relocation, because the direction is taken from the cell the user is
  // leaving.
  if (destination_) user->facing_ = CDungeonMap::GetDirection(user->GetPoints(), *destination_);
  if (!shown_ || sequence_ == nullptr) {
    user->PlayStandAnim(user->facing_);
    if (destination_) RelocateActor(user, *destination_);
    return;
  }
  CCommandController& seq = *sequence_;
  PlaySkillSeAndEffect(user, seq, EffectTypeOf(eEffectType::hatsudoY), 0.0f);
  const float cue = CEffect::GetDuration(EffectTypeOf(eEffectType::hatsudoY));
  seq.Emplace<CCmdIdleAnim>(user, cue, true);
  seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0614), cue);
  seq.Emplace<CCmdSystemVoice>(user, eVoiceGroup::Spell, cue);
  // Without a destination the effect, sound and voice still play and the user stays in place.
  if (destination_) PushCall(MakeDelegator(&RelocateActor, user, *destination_), cue);
}
