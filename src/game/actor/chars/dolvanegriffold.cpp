/*
 * Sends a pet at a foe, either as a strike at a chosen target or as a barrage along the line the
 * user faces. Each Execute turns the user and then splits: the unseen form applies damage at once,
 * the seen form queues animation, sound and damage on one sequence. Random draws for the opening
 * call are made in both forms, so the generator stays in step whichever one runs. The seen forms
 * share the helpers below for the call and the hit, and lastHitTime_ records when the blow lands.
 * For the barrage, damage follows the traced line while the flight is drawn over the part of it in
 * view.
 */
#include <cmath>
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
#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/actor/actorenums.h"
#include "game/actor/chars/dolvane.h"
#include "game/attack/barragecommon.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/dungeontypes.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttypes.h"
#include "game/dungeon/floatvec.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/messagelog.h"
#include "game/item/orbdata.h"
#include "game/item/orbeffects.h"
#include "game/sound/setypes.h"
#include "game/sound/soundenums.h"
#include "game/sound/voiceids.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

constexpr const char* kGriffoldBarrageMessageKey = "const_g_pszGriffoldBarrageMessage";
// Her calls as the pet sets off: four voices in a row, heard 30 % of the time.
constexpr int kGriffoldFirstVoice = voiceid::Talvo_Battle_094;
constexpr uint32_t kGriffoldVoicePercent = 30;
constexpr float kGriffoldHitIdle = 0.3f;
constexpr float kGriffoldLaunchAt = 0.15f;
constexpr float kGriffoldStrikeAt = 0.25f;
// Twice as many pixels per second as one might read from the digits of a cell: 100 pixels take
// 0.05 seconds.
constexpr float kGriffoldSecondsPerPixel = 0.0005f;
constexpr float kGriffoldOvershoot = 120.0f;
constexpr float kGriffoldStrikeHold = 0.06f;

void GriffoldCall(CActor* user, int voice) {
  if (user != nullptr) (void)user->PlayVoice(voice);
}

// 30 %: one of her four calls at the start; -1 for none. Drawn seen or not,
// so that both forms go on with the same numbers.
int RollGriffoldCall() {
  // Takes one number from the generator when there is no call and two when there is. A first draw
  // of 130 leaves 30 and gives none; 129 leaves 29, and a second draw of 6 then picks the third
  // voice, since 6 & 3 is 2.
  if (GameRandom::Instance().nextUInt32() % 100 >= kGriffoldVoicePercent) return -1;
  return kGriffoldFirstVoice + static_cast<int>(GameRandom::Instance().nextUInt32() & 3);
}

// Makes the same draws as the bare roll in the unseen forms, so the one must stand wherever the
// other does.
void PushGriffoldCall(CCommandController& seq, CActor* user) {
  const int voice = RollGriffoldCall();
  if (voice >= 0) seq.Emplace<CCmdCallFunction>(MakeDelegator(&GriffoldCall, user, voice), 0.0f);
}

void PushGriffoldLunge(Dolvane* owner, Orrin::Primitive::QzPoint cell) {
  if (owner != nullptr) owner->LungePetAt(cell);
}

// The hit's spark, sound and the target's hurt motion at `t`.
void PushGriffoldHit(CAttackMethod& method, CCommandController& seq, CActor* target, float t) {
  // Queued after the damage came out positive; a blow that does nothing shows no spark and no
  // flinch.
  method.PushHitFlash(target, HitFlashLook{}, t);
  seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0100), t);
  seq.Emplace<CCmdDamageAnim>(target, false, t);
  seq.Emplace<CCmdSystemVoice>(target, eVoiceGroup::Damage, t);
  seq.Emplace<CCmdIdleAnim>(target, t + kGriffoldHitIdle, true);
}

// A flying pose of the pet from `from` to `to` over start .. end.
void PushGriffoldFlight(CCommandController& seq, int effectType, float speed, FloatPoint from, FloatPoint to,
                        float start, float end, int easing) {
  // Without a manager or an effect the flight is left out, and nothing else in the sequence
  // depends on it.
  CGameObjManager* objects = CGameObjManager::FindInstance();
  CEffect* effect = objects != nullptr ? objects->CreateEffect(effectType) : nullptr;
  if (effect == nullptr) return;
  effect->drawLayer_ = 2;
  effect->animSpeed_ = speed;
  effect->pixelPos_ = from;
  // Shown and moved over the same span, so consecutive flights that share a time and a point look
  // like one pet changing pose.
  seq.Emplace<CCmdPlayEffect>(effect, false, start, end);
  seq.Emplace<CCmdMoveLocation>(effect, from, to, start, end, easing);
}

}  // namespace

// --- GriffoldStrike ---

bool GriffoldStrike::IsVisible() const { return IsSeenCell(user_) || IsSeenCell(target_); }

// A strike without a target still turns into a swing with its voice and sound in the seen form,
// and does nothing but the roll in the unseen one.
void GriffoldStrike::Execute() {
  CActor* user = AsActor(user_);
  CActor* target = AsActor(target_);
  if (user == nullptr) return;
  if (target != nullptr) TurnToward(user, target);
  user->PlayStandAnim(user->facing_);
  const bool adjacent = target != nullptr && CDungeonMap::IsAdjacent(user->GetPoints(), target->GetPoints());
  if (!shown_ || sequence_ == nullptr) {
    // The result is dropped; the point is to use up the numbers the seen form would draw. Other
    // attack kinds make no such roll in either form.
    if (attackKind_ == static_cast<int8_t>(eAttackType::Barrage)) RollGriffoldCall();
    if (target == nullptr) return;
    if (adjacent) TurnToward(target, user);
    (void)ApplyMethodDamageNow(user, target, this, false, true);
    return;
  }
  CCommandController& seq = *sequence_;
  if (IsSeenCell(user)) {
    seq.Emplace<CCmdAttackAnim>(user, AnimIndex::Attack, false, 0.0f);
    seq.Emplace<CCmdIdleAnim>(user, user->GetAnimDuration(AnimIndex::Attack), true);
  }
  if (attackKind_ == static_cast<int8_t>(eAttackType::Barrage)) PushGriffoldCall(seq, user);
  else seq.Emplace<CCmdSystemVoice>(user, eVoiceGroup::Attack, 0.0f);
  seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0233), 0.0f);
  if (target == nullptr) return;
  if (adjacent) PushTurnToward(target, user, 0.0f);
  PushNotifyPlayerStruck(target, 0.0f);
  float hitAt = 0.0f;
  // Only Dolvane's own behaviour has a pet to lunge. For any other user the cast is skipped, owner
  // stays null and the blow lands at time 0.
  auto* owner = user->actorType_ == Dolvane::kActorType ? dynamic_cast<Dolvane*>(user->GetBehaviour()) : nullptr;
  if (owner != nullptr) {
    PushCall(MakeDelegator(&PushGriffoldLunge, owner, target->GetPoints()), 0.0f);
    hitAt = kLungeHitAt;
  }
  // Set before the damage is queued, and kept even if the blow does no damage.
  lastHitTime_ = hitAt;
  if (seq.PushMethodDamage(user, target, this, hitAt, false, true) > 0) PushGriffoldHit(*this, seq, target, hitAt);
}

// --- GriffoldBarrage ---

bool GriffoldBarrage::CanUse(IGameObj* user) const {
  const CActor* u = AsActor(user);
  const CDungeonMap* map = u ? u->floorMap_ : nullptr;
  if (u == nullptr || map == nullptr || map->GetCellAt(u->GetPoints()) == nullptr) return false;
  // Cleared to null first, so a slot that gets no actor is passed over by the test in the loop.
  IGameObj* around[DirectionCount] = {};
  map->GetNeighbours(around, eGameObjType::Actor, u->GetPoints());
  const auto hostileSide = [](const CActor& a) {
    return a.category_ == eActorCategory::Enemy || a.category_ == eActorCategory::Boss;
  };
  for (IGameObj* obj : around) {
    const CActor* other = AsActor(obj);
    if (other == nullptr || !other->IsAlive()) continue;
    // Refuses the barrage while a live opponent stands next to the user. The test is made from
    // both sides, so it also holds for a hostile user beside someone on the player's side.
    if ((u->IsPlayerSide() && hostileSide(*other)) || (hostileSide(*u) && other->IsPlayerSide())) return false;
  }
  return true;
}

bool GriffoldBarrage::CanTarget(IGameObj* user, IGameObj* target) const {
  const CActor* u = AsActor(user);
  if (u == nullptr) return false;
  // The limit concerns friends alone: they may pick just targets next to the player the floor is
  // viewed through. With no floor or no such player a friend has no valid target.
  if (u->category_ != eActorCategory::Friend) return true;
  const CActor* player = u->floorMap_ ? u->floorMap_->GetViewer() : nullptr;
  return player != nullptr && target != nullptr && CDungeonMap::IsAdjacent(player->GetPoints(), target->GetPoints());
}

// --- GriffoldBarragePlayer ---

bool GriffoldBarragePlayer::IsVisible() const {
  if (IsSeenCell(user_)) return true;
  const CActor* user = AsActor(user_);
  if (user == nullptr || map_ == nullptr) return false;
  const uint32_t orb = GetEquippedOrbValue(static_cast<int32_t>(eOrbType::CannonShot), user);
  const CCell* cell = map_->GetCellAt(user->GetPoints());
  const int direction = user->facing_ & 7;
  // Follows the line as far as the shot could go, with the orb's full value added to the range.
  // Without the orb a step the map does not allow ends the search. The view test stands before the
  // occupant test, so a foe who stops the shot in a visible cell makes it seen.
  for (int n = range_ + static_cast<int>(orb); cell != nullptr && n > 0; --n) {
    const CCell* next = cell->GetNeighbour(direction);
    if (next == nullptr || (orb == 0 && !map_->CanReachNeighbour(cell, next))) return false;
    if (map_->IsVisible(next->GetPoint(), user)) return true;
    const CActor* occupant = AsActor(next->GetObj(eGameObjType::Actor));
    if (occupant != nullptr && occupant->IsAlive()) return false;
    cell = next;
  }
  return false;
}

// Traces the line once and lets both forms use the same first actor. The turn comes before facing
// is read, because the trace and the flight both go by it.
void GriffoldBarragePlayer::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr || map_ == nullptr) return;
  if (target_ != nullptr) TurnToward(user, target_);
  user->PlayStandAnim(user->facing_);
  const int facing = user->facing_ & 7;
  const uint32_t orb = GetEquippedOrbValue(static_cast<int32_t>(eOrbType::CannonShot), user);
  const int reach = range_ + static_cast<int>(orb);
  std::vector<CActor*> met;
  const CCell* end = map_->TraceLine(met, user->GetPoints(), facing, reach, orb > 0, true, false);
  CActor* hit = met.empty() ? nullptr : met.front();
  const std::string text = FormatConstText(kGriffoldBarrageMessageKey, {user->GetLogName()});
  lastHitTime_ = kGriffoldLaunchAt;
  if (!shown_ || sequence_ == nullptr) {
    MessageLog::getInstance().AddMessage(text, 0);
    // Has to come before the return for an empty line, as the seen form makes its roll whether or
    // not anyone is hit.
    RollGriffoldCall();
    if (hit == nullptr) return;
    if (CDungeonMap::IsAdjacent(user->GetPoints(), hit->GetPoints())) TurnToward(hit, user);
    (void)ApplyMethodDamageNow(user, hit, this, false, true);
    return;
  }
  CCommandController& seq = *sequence_;
  seq.Emplace<CCmdLogMessage>(text, 0.0f, 0);
  seq.Emplace<CCmdAttackAnim>(user, AnimIndex::Attack, false, 0.0f);
  seq.Emplace<CCmdIdleAnim>(user, user->GetAnimDuration(AnimIndex::Attack), true);
  PushGriffoldCall(seq, user);
  float hitAt = kGriffoldLaunchAt;
  // The flight over the first unbroken stretch of the line in view.
  const std::vector<const CCell*> path = BarragePathCells(map_->GetCellAt(user->GetPoints()), facing, end, reach);
  // The path's size stands for "none found yet", so an empty path or one wholly out of view skips
  // the flight.
  size_t first = path.size();
  for (size_t i = 0; i < path.size() && first == path.size(); ++i) {
    if (map_->IsVisible(path[i]->GetPoint(), user)) first = i;
  }
  if (first < path.size()) {
    size_t last = first;
    while (last + 1 < path.size() && map_->IsVisible(path[last + 1]->GetPoint(), user)) ++last;
    // Begins one cell before the first visible one where there is such a cell, so the pet comes in
    // from outside the view.
    const CCell* from = path[first == 0 ? 0 : first - 1];
    const CCell* to = path[last];
    const float dx = static_cast<float>(DirectionStepX[facing]);
    const float dy = static_cast<float>(DirectionStepY[facing]);
    const FloatPoint s{static_cast<float>(from->GetColumn()) * 100.0f + user->pixelOffset_.x,
                       static_cast<float>(from->GetRow()) * 100.0f};
    const FloatPoint h{s.x + 20.0f * dx, s.y + 20.0f * dy - 80.0f};
    FloatPoint k{static_cast<float>(to->GetColumn()) * 100.0f + user->pixelOffset_.x,
                 static_cast<float>(to->GetRow()) * 100.0f};
    // If the view ends before the line, the strike point moves another 50 pixels on, past the last
    // visible cell.
    if (to != end) k = {k.x + 50.0f * dx, k.y + 50.0f * dy};
    FloatPoint aim{k.x - h.x, k.y - h.y};
    // Also turns aim into a unit vector, which the overshoot below relies on. A length of 600
    // pixels puts the strike at 0.25 + 0.3 = 0.55 seconds, the turn back at 0.61 and the end of
    // the return at 0.91.
    const float length = NormalizeVec2(aim);
    hitAt = kGriffoldStrikeAt + kGriffoldSecondsPerPixel * length;
    const FloatPoint over{k.x + kGriffoldOvershoot * aim.x, k.y + kGriffoldOvershoot * aim.y};
    const float back = hitAt + kGriffoldStrikeHold;
    // Three flights joined end to end: up from the user to h, past the strike point to `over`, and
    // back. Each starts at the time and place where the one before it stops, so a change to one
    // has to be carried into the next.
    PushGriffoldFlight(seq, EffectTypeOf(eEffectType::Griffold_N) + facing, 2.0f, s, h, kGriffoldLaunchAt,
                       kGriffoldStrikeAt, 3);
    seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0233), kGriffoldLaunchAt);
    PushGriffoldFlight(seq, EffectTypeOf(eEffectType::Griffold_Attack_N) + facing, 1.0f, h, over, kGriffoldStrikeAt,
                       back, 0);
    // Adding 4 and masking gives the opposite of eight directions: facing 6 flies home with pose
    // 2.
    PushGriffoldFlight(seq, EffectTypeOf(eEffectType::Griffold_N) + ((facing + 4) & 7), 2.0f, over,
                       {s.x, s.y - 40.0f}, back, back + kGriffoldSecondsPerPixel * length, 0);
    lastLaunch_ = h;
    lastStrike_ = k;
  }
  // Stays at the launch time of 0.15 when no part of the line was in view, as there is no flight
  // to wait for.
  lastHitTime_ = hitAt;
  // Comes after the flight, so the pet is seen to fly out and return even when the line is empty.
  if (hit == nullptr) return;
  if (CDungeonMap::IsAdjacent(user->GetPoints(), hit->GetPoints())) PushTurnToward(hit, user, hitAt);
  PushNotifyPlayerStruck(hit, hitAt);
  if (seq.PushMethodDamage(user, hit, this, hitAt, false, true) > 0) PushGriffoldHit(*this, seq, hit, hitAt);
}
