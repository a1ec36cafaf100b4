// Brisvane's teleports: the enemy's warp behind its target with the strike
// that follows it, and the player's blink straight ahead. Both put her on
// the new cell as a walk would.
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
#include "game/action/relocation.h"
#include "game/actor/actor.h"
#include "game/actor/chars/brisvane.h"
#include "game/attack/skillattack.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttypes.h"
#include "game/dungeon/messagelog.h"
#include "game/sound/setypes.h"
#include "game/sound/soundenums.h"
#include "game/state/textformat.h"

namespace {

// Formatted with the user's log name first and the target's second; the log text is built only
// when there is a target.
constexpr const char* kTeleportMessageKey = "const_g_pszTeleportaionMessage_0";
constexpr eEffectType kTeleportCue = eEffectType::hatsudoY;
// The blink's timeline: she is hidden at 0, moved at 0.2 and put back to idle at 0.4, so the move
// happens while she can't be seen.
constexpr float kBlinkWarpAt = 0.2f;
constexpr float kBlinkIdleAt = 0.4f;
// Added to the length of the cue effect when there is no target: a cue of 1.0 would put the idle
// at 1.8, while the sound and the voice still come at 1.0.
constexpr float kUntargetedIdleExtra = 0.8f;

// Enemy and Boss count as one side. A user of any other category is matched by the other actor's
// IsPlayerSide alone.
bool OnSameSideAsUser(const CActor& user, const CActor& other) {
  const bool userHostile = user.category_ == eActorCategory::Enemy || user.category_ == eActorCategory::Boss;
  if (userHostile) return other.category_ == eActorCategory::Enemy || other.category_ == eActorCategory::Boss;
  return other.IsPlayerSide();
}

// The warp's strike: the user's basic attack at the target, queued as its own action.
void QueueWarpStrike(CActor* user, CActor* target) {
  // In the seen form this runs after the cue, not inside Execute, so the user's state is checked
  // again here; a user who has died in the meantime queues no strike.
  CActionManager* actions = CActionManager::FindInstance();
  if (actions == nullptr || user == nullptr || !user->IsAlive() || user->GetBehaviour() == nullptr) return;
  CAttackMethod* strike = user->GetBehaviour()->GetAttackMethod(0);
  if (strike == nullptr) return;
  actions->Add(std::make_unique<CAttackAction>(user, target, strike));
}

}  // namespace

// --- Teleportaion ---

std::optional<Orrin::Primitive::QzPoint> Teleportaion::CellBehind(const CDungeonMap& map, const CActor& user,
                                                                  const CActor& target) {
  // The mask keeps the facing within the eight directions 0 to 7. The result is empty when the
  // target's cell is not found, when nothing lies behind it, or when this user can't enter that
  // cell.
  const CCell* at = map.GetCellAt(target.GetPoints());
  const CCell* behind = at ? at->GetNeighbour(CDungeonMap::GetOppositeDirection(target.facing_ & 7)) : nullptr;
  if (behind == nullptr || !map.CanEnter(behind, &user, false)) return std::nullopt;
  return behind->GetPoint();
}

// Tests a candidate without touching destination_; CanExecute works the cell out again when the
// skill is used. Player and NonPlayer users need just a free cell behind the target, other users
// need an ally beside it as well.
bool Teleportaion::CanTarget(IGameObj* user, IGameObj* target) const {
  const CActor* u = AsActor(user);
  const CActor* t = AsActor(target);
  const CDungeonMap* map = u ? u->floorMap_ : nullptr;
  if (u == nullptr || t == nullptr || map == nullptr || !CellBehind(*map, *u, *t)) return false;
  if (u->category_ == eActorCategory::Player || u->category_ == eActorCategory::NonPlayer) return true;
  // Chosen only when an ally already stands by the target.
  IGameObj* around[DirectionCount] = {};
  // The array starts out all null, so a slot that is not filled in holds no stray pointer when the
  // loop below reads it.
  map->GetNeighbours(around, eGameObjType::Actor, t->GetPoints());
  for (IGameObj* obj : around) {
    const CActor* other = AsActor(obj);
    // The user may be standing next to the target already and must not count as her own ally.
    if (other != nullptr && other != u && other->IsAlive() && OnSameSideAsUser(*u, *other)) return true;
  }
  return false;
}

bool Teleportaion::CanExecute() {
  // Cleared first, so that no early return leaves the cell of a former use for IsVisible and
  // Execute to read.
  destination_.reset();
  const CActor* user = AsActor(user_);
  const CActor* target = AsActor(target_);
  // No target is still a valid use: destination_ stays empty and Execute plays the cue without a
  // move or a strike. With a target, a blocked cell behind it makes the skill fail.
  if (target == nullptr) return true;
  if (user == nullptr || map_ == nullptr) return false;
  destination_ = CellBehind(*map_, *user, *target);
  return destination_.has_value();
}

bool Teleportaion::IsVisible() const {
  if (IsSeenCell(user_)) return true;
  // A warp that starts out of sight still counts as visible when it ends on a seen cell. This
  // relies on CanExecute having filled destination_.
  return target_ != nullptr && destination_ && map_ && map_->IsVisible(*destination_, nullptr);
}

void Teleportaion::Execute() {
  CActor* user = AsActor(user_);
  CActor* target = AsActor(target_);
  if (user == nullptr) return;
  const bool shown = shown_ && sequence_ != nullptr;
  const float cue = CEffect::GetDuration(EffectTypeOf(kTeleportCue));
  if (target == nullptr) {
    // Without a target there is nothing but show, so an unseen use leaves no message and changes
    // nothing.
    if (!shown) return;
    PlaySkillSeAndEffect(user, *sequence_, EffectTypeOf(kTeleportCue), 0.0f);
    sequence_->Emplace<CCmdIdleAnim>(user, cue + kUntargetedIdleExtra, false);
    sequence_->Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0614), cue);
    sequence_->Emplace<CCmdSystemVoice>(user, eVoiceGroup::Spell, cue);
    return;
  }
  // Measured from the cell she will arrive on, not from the one she still stands on, so that she
  // faces the target once she has moved.
  if (destination_) user->facing_ = (CDungeonMap::GetDirection(*destination_, target->GetPoints()));
  const std::string text = FormatConstText(kTeleportMessageKey, {user->GetLogName(), target->GetLogName()});
  if (!shown) {
    MessageLog::getInstance().AddMessage(text);
    user->PlayStandAnim(user->facing_);
    // The move comes before the strike is queued, so that the attack starts from the new cell.
    if (destination_) {
      RelocateActor(user, *destination_);
      QueueWarpStrike(user, target);
    }
    return;
  }
  CCommandController& seq = *sequence_;
  seq.Emplace<CCmdLogMessage>(text, 0.0f);
  PlaySkillSeAndEffect(user, seq, EffectTypeOf(kTeleportCue), 0.0f);
  seq.Emplace<CCmdIdleAnim>(user, cue, false);
  seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0614), cue);
  seq.Emplace<CCmdSystemVoice>(user, eVoiceGroup::Spell, cue);
  if (destination_) {
    // Both calls wait for the end of the cue effect and are pushed in the order the unseen branch
    // runs them: move, then strike.
    PushCall(MakeDelegator(&RelocateActor, user, *destination_), cue);
    PushCall(MakeDelegator(&QueueWarpStrike, user, target), cue);
  }
}

// --- TeleportaionPlayer ---

bool TeleportaionPlayer::CanExecute() {
  destination_.reset();
  const CActor* user = AsActor(user_);
  const CCell* cell = user && map_ ? map_->GetCellAt(user->GetPoints()) : nullptr;
  if (cell == nullptr) return false;
  // Her own cell is the fallback, so a blink with no room ahead still succeeds and leaves her
  // where she is.
  destination_ = cell->GetPoint();
  const int direction = user->facing_ & 7;
  // Walks up to range_ cells ahead and keeps the last one she can enter. With a range of 4 and the
  // cells ahead free, occupied, free, wall, she lands on the third; if the third were occupied
  // too, she would land on the first.
  for (int step = 0; step < range_; ++step) {
    const CCell* next = cell->GetNeighbour(direction);
    // An edge, a wall or a passage closed between two neighbouring cells ends the walk, so nothing
    // beyond it can be reached. The last test needs the cell just before, which is why cell moves
    // on even over occupied ones.
    if (next == nullptr || next->IsWall() || !map_->CanReachNeighbour(cell, next)) break;
    if (map_->CanEnter(next, user, false)) destination_ = next->GetPoint();
    cell = next;  // occupied cells are jumped over
  }
  return true;
}

bool TeleportaionPlayer::IsVisible() const {
  return IsSeenCell(user_) || (destination_ && map_ && map_->IsVisible(*destination_, nullptr));
}

void TeleportaionPlayer::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  if (!shown_ || sequence_ == nullptr) {
    user->PlayStandAnim(user->facing_);
    if (destination_) RelocateActor(user, *destination_);
    return;
  }
  CCommandController& seq = *sequence_;
  seq.Emplace<CCmdIdleAnim>(user, 0.0f, false);
  seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0614), 0.0f);
  seq.Emplace<CCmdSystemVoice>(user, eVoiceGroup::Spell, 0.0f);
  seq.Emplace<CCmdSetVisibility>(user, false, 0.0f);
  if (destination_) {
    PushCall(MakeDelegator(&RelocateActor, user, *destination_), kBlinkWarpAt);
  } else {
    // With no move to make, the hiding at 0 is undone here, at the moment the move would have
    // come.
    seq.Emplace<CCmdSetVisibility>(user, true, kBlinkWarpAt);
  }
  seq.Emplace<CCmdIdleAnim>(user, kBlinkIdleAt, false);
}
