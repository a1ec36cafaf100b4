// Pellidor's jumps: the near and the long jump, the landing and the return,
// and the player's jump with its landing.
#include "game/actor/chars/pellidor.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/command/cmdactor.h"
#include "game/command/cmdcamera.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/action/damagesequences.h"
#include "game/command/deferredcall.h"
#include "game/action/relocation.h"
#include "game/action/screenactions.h"
#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/actor/actorparams.h"
#include "game/actor/chars/pellidorparts.h"
#include "game/actor/chars/talvo.h"
#include "game/actor/moveai.h"
#include "game/anim/animcontainer.h"
#include "game/attack/generalattack.h"
#include "game/attack/skillattack.h"
#include "game/attack/strikeattack.h"
#include "game/battle/battlecontext.h"
#include "game/dungeon/camera.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttypes.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/item.h"
#include "game/item/orbdata.h"
#include "game/item/orbeffects.h"
#include "game/sound/setypes.h"
#include "game/sound/soundenums.h"
#include "game/sound/soundmanager.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

// ---- the jumps ----

bool PellidorJumpPlayerSide(eActorCategory c) { return c == eActorCategory::Player || c == eActorCategory::Friend; }

// Player and Friend form one side, Enemy and Boss the other. A user that is not on the player's
// side counts only Player and Friend as hostile, so an Enemy and a Boss are never hostile to each
// other here.
bool PellidorJumpHostile(const CActor& user, const CActor& other) {
  if (PellidorJumpPlayerSide(user.category_)) {
    return other.category_ == eActorCategory::Enemy || other.category_ == eActorCategory::Boss;
  }
  return PellidorJumpPlayerSide(other.category_);
}

// The null test comes first, so the result of AsActor can be passed straight in.
bool PellidorJumpLive(const CActor* actor) { return actor != nullptr && !actor->IsReleased() && actor->IsAlive(); }

FloatPoint PellidorJumpCellPixel(const CActor& user, const Orrin::Primitive::QzPoint& cell) {
  FloatPoint out;
  user.CellToPixel(out, cell);
  return out;
}

std::string PellidorJumpLine(const char* key, const CActor& user) { return FormatConstText(key, {user.GetLogName()}); }

namespace {

using QzPoint = Orrin::Primitive::QzPoint;

constexpr const char* kPellidorJumpTakeOffKey = "const_g_pszJumpAttack_0";
constexpr const char* kPellidorJumpLandingKey = "const_g_pszJumpAttack_2";
// The screen animation of a landing blow.
constexpr int kPellidorJumpHitAnim = 256;
// Draw layers that PellidorJumpAirborne switches between: the higher one while in the air, the
// lower one once down.
constexpr int kPellidorJumpDrawAirborne = 2;
constexpr int kPellidorJumpDrawGrounded = 1;
// The partner's jump pose as a player's index: one past the player's own.
constexpr int kPellidorJumpPlayerPartnerPose = 53;
// Time between a blow and the struck target's return to its idle animation.
constexpr float kPellidorJumpHitIdle = 0.2f;
constexpr float kPellidorJumpSkyLift = 200.0f;       // above the camera's centre
constexpr float kPellidorJumpPlayerLift = 560.0f;    // the player's arc top above the midpoint
constexpr int kPellidorJumpNearManhattan = 3;        // a foe this close keeps the partner from the long jump
constexpr int kPellidorJumpPlayerCandidateSteps = 3;  // the player lands on one of her first three cells

// Steps along x plus steps along y, so a diagonal step counts as two: from (2,3) to (4,6) it is 2
// + 3 = 5. The code also uses CDungeonMap::GetDistance, and the two are not interchangeable.
int PellidorJumpManhattan(const QzPoint& a, const QzPoint& b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y); }

// A non-null result proves that the user is a non-null actor of Pellidor's type, which is why some
// callers test only the jumper and then use the actor freely. The type is compared before the
// behaviour is cast.
Pellidor* PellidorJumperOf(IGameObj* user) {
  CActor* actor = AsActor(user);
  if (actor == nullptr || actor->actorType_ != Pellidor::kActorType) return nullptr;
  return dynamic_cast<Pellidor*>(actor->GetBehaviour());
}

// The live actors around the cell but the user (and `except`); filtered by
// the hostile test for a player-side user.
std::vector<IGameObj*> PellidorJumpNeighbours(const CDungeonMap* map, const CActor& user, const QzPoint& at,
                                      const CActor* except) {
  std::vector<IGameObj*> out;
  // No map or no cell at the point gives an empty list, not a failure.
  const CCell* cell = map != nullptr ? map->GetCellAt(at) : nullptr;
  if (cell == nullptr) return out;
  for (int d = 0; d < DirectionCount; ++d) {
    const CCell* next = cell->GetNeighbour(d);
    CActor* other = next != nullptr ? AsActor(next->GetObj(eGameObjType::Actor)) : nullptr;
    if (!PellidorJumpLive(other) || other == &user || other == except) continue;
    // The hostile test applies only to a Player or Friend user. For other users each live
    // neighbour is listed, whatever its side.
    if (PellidorJumpPlayerSide(user.category_) && !PellidorJumpHostile(user, *other)) continue;
    out.push_back(other);
  }
  return out;
}

// Also run as a deferred call, so that the flags change when the sequence gets there and not while
// it is being built. Each up needs a later down: the shadow goes away while AlwaysDrawn is set,
// and only the down call swaps them back and restores the layer.
void PellidorJumpAirborne(CActor* actor, bool up) {
  if (actor == nullptr) return;
  actor->drawLayer_ = up ? kPellidorJumpDrawAirborne : kPellidorJumpDrawGrounded;
  if (up) {
    actor->stateFlags_ = static_cast<uint16_t>((actor->stateFlags_ & ~ActorState::VisibleShadow) |
                                               ActorState::AlwaysDrawn);
  } else {
    actor->stateFlags_ = static_cast<uint16_t>((actor->stateFlags_ | ActorState::VisibleShadow) &
                                               ~ActorState::AlwaysDrawn);
  }
}

// Off the floor: off its cell, hidden and out of the turns. A jumper already
// off its cell (a chained landing) is hidden again all the same.
void PellidorJumpUnlink(CDungeonMap* map, CActor* actor) {
  if (actor == nullptr) return;
  // The cell under the actor's points decides. With a cell the map does the unlinking; without one
  // there is nothing to unlink from, so the inactive flag and the visibility are set by hand.
  if (map != nullptr && map->GetCellAt(actor->GetPoints()) != nullptr) {
    map->UnlinkGameObj(actor);
    return;
  }
  actor->objFlags_ |= GameObjFlags::Inactive;
  actor->visible_ = 0;
}

// The floor's player: its viewer, else the first live actor of the player's category.
CActor* PellidorJumpFloorPlayer(const CDungeonMap* map) {
  // The viewer is taken as it is; only the search through the actor list tests for a live actor.
  // Null comes back when neither finds one.
  if (CActor* viewer = map != nullptr ? map->GetViewer() : nullptr) return viewer;
  const CGameObjManager* objects = CGameObjManager::FindInstance();
  if (objects == nullptr) return nullptr;
  for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
    CActor* actor = AsActor(obj);
    if (PellidorJumpLive(actor) && actor->category_ == eActorCategory::Player) return actor;
  }
  return nullptr;
}

// A pose index is a base plus the facing, masked to 0 to 7, so each base stands for eight
// consecutive animations. For a user other than a Friend, facing 3 without the player's skill
// gives 53 + 3 = 56.
int PellidorJumpPose(const CActor& user, bool playerSkill) {
  const int d = user.facing_ & 7;
  if (user.category_ == eActorCategory::Friend) return Pellidor::kPartnerJumpAnim + d;
  return (playerSkill ? Pellidor::kPlayerJumpAnim : kPellidorJumpPlayerPartnerPose) + d;
}

// The jump pose at `at`; an enemy first shows its cue, which delays the rest.
float PellidorPushJumpPose(CCommandController& seq, CActor* user, bool playerSkill, float at) {
  // The returned time is when the jump may start, and take-offs hang all later steps on it. An
  // enemy gets its cue first and uses its skill animations: with facing 2 that is SkillAttack + 3,
  // or plain SkillAttack for the player's skill. Other categories get the jump pose at once and
  // the time back unchanged.
  if (user->category_ == eActorCategory::Enemy) {
    PlaySkillSeAndEffect(user, seq, EffectTypeOf(eEffectType::hatsudoR), at);
    const float cue = CEffect::GetDuration(EffectTypeOf(eEffectType::hatsudoR));
    seq.Emplace<CCmdPlayAnim>(user, playerSkill ? AnimIndex::SkillAttack : AnimIndex::SkillAttack + 1 + (user->facing_ & 7),
                              false, at + cue);
    return at + cue;
  }
  seq.Emplace<CCmdPlayAnim>(user, PellidorJumpPose(*user, playerSkill), false, at);
  return at;
}

// Screen y grows downwards, so subtracting moves up. Without a camera the height is taken from the
// user's own position.
float PellidorJumpSkyY(const CDungeonMap* map, const CActor& user) {
  const CDungeonCamera* camera = map != nullptr ? map->GetCamera() : nullptr;
  return (camera != nullptr ? camera->centre_.y : user.pixelPos_.y) - kPellidorJumpSkyLift;
}

// The hit of one listed target at h, seen or at once.
void PellidorJumpStrike(CAttackMethod& m, CActor* user, IGameObj* target, float h, bool several, PellidorJumpTally& tally) {
  // Without a sequence, or when not shown, the damage is applied at once and the time h is not
  // used. Both ways add to the tally only when damage was really dealt, so misses do not pull the
  // average down.
  if (!m.shown_ || m.sequence_ == nullptr) {
    const int dealt = ApplyMethodDamageNow(user, target, &m, several, true);
    if (dealt > 0) {
      tally.total += dealt;
      ++tally.damaged;
    }
    return;
  }
  CCommandController& seq = *m.sequence_;
  m.PushNotifyPlayerStruck(target, 0.0f);
  // The amount comes back while the sequence is still being built, which lets the caller work out
  // the average right after its strikes.
  const int dealt = seq.PushMethodDamage(user, target, &m, h, several, true);
  // No damage means no hurt animation, voice, flash or hit sound.
  if (dealt <= 0) return;
  tally.total += dealt;
  ++tally.damaged;
  seq.Emplace<CCmdDamageAnim>(target, false, h);
  if (CActor* hurt = AsActor(target)) seq.Emplace<CCmdSystemVoice>(hurt, eVoiceGroup::Damage, h);
  seq.Emplace<CCmdIdleAnim>(target, h + kPellidorJumpHitIdle, true);
  CGameObjManager* objects = CGameObjManager::FindInstance();
  // The flash is optional: if no effect can be created, the hit sound is still queued.
  if (CEffect* flash = objects != nullptr ? objects->CreateEffect(EffectTypeOf(eEffectType::hit_strike)) : nullptr) {
    flash->scaling_ = {1.5f, 1.5f};
    flash->pixelOffset_ = {50.0f, 30.0f};
    flash->SetPoints(target->GetPoints());
    seq.Emplace<CCmdPlayEffect>(flash, false, h, h + CEffect::GetDuration(EffectTypeOf(eEffectType::hit_strike)));
  }
  seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0100), h);
}

void PellidorJumpAverage(CAttackMethod& m, const PellidorJumpTally& tally, bool several, float at) {
  // Needs a blow aimed at several and at least two targets hurt. The second test also keeps the
  // division below from dividing by zero. The division drops the remainder: 50 over 3 hurt targets
  // is reported as 16.
  if (!several || tally.damaged <= 1) return;
  m.PutLogMessage(FormatConstText(kPellidorJumpAverageKey, {std::to_string(tally.total / tally.damaged)}), 0, at);
}

// The landings' fixed damage: the normal damage plus 20 x power.
void PellidorJumpSetLandingDamage(CAttackMethod& m, CActor* user, IGameObj* target) {
  // Depends on the victim, so it must be worked out again before each strike. The power part is
  // cut to a whole number: power 1.75 adds 35 to the normal damage.
  CActor* victim = AsActor(target);
  if (user == nullptr || victim == nullptr) return;
  const BattleAttack attack = m.GetBattleAttack();
  BattleContext context;
  context.Init(user, victim, &attack);
  // Summed in 64 bits and then capped at INT32_MAX, so that a large normal damage cannot wrap
  // round to a negative value.
  const int64_t amount = int64_t{context.CalcDamage(eDamageFormula::Normal)} + static_cast<int64_t>(20.0f * m.power_);
  m.fixedDamage_ = static_cast<int32_t>(std::min<int64_t>(amount, INT32_MAX));
}

void PellidorJumpStrikeAll(CAttackMethod& m, CActor* user, float h, bool landing, PellidorJumpTally& tally) {
  // Counts the listed targets, not those hurt, and is the same for each strike of the blow.
  const bool several = m.targets_.size() > 1;
  for (IGameObj* t : m.targets_) {
    // Sets the method's fixed damage for this target, so it has to come directly before that
    // target's strike.
    if (landing) PellidorJumpSetLandingDamage(m, user, t);
    PellidorJumpStrike(m, user, t, h, several, tally);
  }
}

}  // namespace

// ---- JumpAttackNear ----

bool JumpAttackNear::CanExecute() {
  // The list is rebuilt on each call, with the chosen target first and then the live actors around
  // its cell. The target is passed as the exception so that it cannot be listed twice. A missing
  // user or target still returns true with an empty list, and Execute then does nothing.
  targets_.clear();
  CActor* user = AsActor(user_);
  CActor* target = AsActor(target_);
  if (user == nullptr || target == nullptr) return true;
  targets_.push_back(target);
  for (IGameObj* n : PellidorJumpNeighbours(map_, *user, target->GetPoints(), target)) targets_.push_back(n);
  return true;
}

bool JumpAttackNear::IsVisible() const { return CharSkill::IsVisible(); }

void JumpAttackNear::Execute() {
  CActor* user = AsActor(user_);
  CActor* target = AsActor(target_);
  if (user == nullptr || target == nullptr) return;
  // Has to come before the poses are queued, since they are picked from the facing.
  TurnToward(user, target);
  // A quarter more power for each unit of distance: 1.25 at distance 1, 1.75 at distance 3.
  power_ = static_cast<float>(CDungeonMap::GetDistance(user->GetPoints(), target->GetPoints())) * 0.25f + 1.0f;
  const std::string line = PellidorJumpLine(kPellidorJumpTakeOffKey, *user);
  PellidorJumpTally tally;
  const bool several = targets_.size() > 1;
  // Unseen, the blow is only logged and applied; the jumper's position and flags are left alone,
  // because the near jump ends where it began.
  if (!shown_ || sequence_ == nullptr) {
    AddLogMessage(line, 0);
    PellidorJumpStrikeAll(*this, user, 0.0f, false, tally);
    PellidorJumpAverage(*this, tally, several, 0.0f);
    return;
  }
  CCommandController& seq = *sequence_;
  PushLogMessage(line, 0, 0.0f);
  // The timeline: b is the take-off, f the touch on the target, g the return to the ground. With
  // no cue these are 0, 0.4 and 0.9; an enemy's cue shifts all three by its length.
  const float b = PellidorPushJumpPose(seq, user, false, 0.0f);
  const float f = b + 0.4f;
  const float g = f + 0.5f;
  seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0121), b);
  seq.Emplace<CCmdSystemVoice>(user, eVoiceGroup::Spell, b);
  PushCall(MakeDelegator(&PellidorJumpAirborne, user, true), b);
  // Both ends are read now and used for the way there and the way back. The near jump never leaves
  // its cell on the map, so only the drawn position moves and must come back to this same point.
  const FloatPoint from = user->pixelPos_;
  const FloatPoint to = target->pixelPos_;
  seq.Emplace<CCmdParabolicMove>(user, from, to, 300.0f, b, f);
  // Starts 0.2 before the touch, so the hit animation is already running when the blow falls.
  PushPlayAnimation(seq, kPellidorJumpHitAnim, f - 0.2f, target);
  // The pose index already contains the facing. It is taken off to get back to the base, and the
  // opposite direction is added, so the jumper faces the way it flies home. The facing itself does
  // not change.
  seq.Emplace<CCmdPlayAnim>(user, PellidorJumpPose(*user, false) - (user->facing_ & 7) +
                                      CDungeonMap::GetOppositeDirection(user->facing_ & 7),
                            false, f + 0.1f);
  seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0121), f);
  // Leaves 0.1 after the touch, together with the turned pose.
  seq.Emplace<CCmdParabolicMove>(user, to, from, 300.0f, f + 0.1f, g);
  PushCall(MakeDelegator(&PellidorJumpAirborne, user, false), g);
  seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0112), g);
  seq.Emplace<CCmdIdleAnim>(user, g, true);
  // The blows share the touch time f, and the average follows 0.2 later.
  PellidorJumpStrikeAll(*this, user, f, false, tally);
  PellidorJumpAverage(*this, tally, several, f + 0.2f);
}

// ---- JumpAttackFar ----

int JumpAttackFar::ReachOfLevel(int level) { return std::max(4, level / 10 + 4); }

// Gives the turns in the air and the power factor for a Manhattan distance. The factor grows with
// the distance, so a far target costs more turns but is hit harder: outside range one, distance 8
// gives 3 turns and a power of 8 x 0.75 + 1 = 7.
JumpAttackFar::Flight JumpAttackFar::FlightOf(bool inRangeOne, int distance) {
  if (inRangeOne) return distance <= 6 ? Flight{1, 0.25f} : Flight{2, 0.3f};
  if (distance <= 6) return {2, 0.6f};
  if (distance <= 9) return {3, 0.75f};
  return {4, 1.0f};
}

namespace {

// The long jump's candidates in the floor's actor order: not the user, not
// the current target, alive, unhidden, hostile.
std::vector<CActor*> PellidorJumpFarCandidates(const CActor& user, const IGameObj* currentTarget) {
  std::vector<CActor*> out;
  const CGameObjManager* objects = CGameObjManager::FindInstance();
  if (objects == nullptr) return out;
  for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
    CActor* other = AsActor(obj);
    // The current target is left out, so the long jump always goes for somebody else.
    if (other == nullptr || other == &user || other == currentTarget || !PellidorJumpLive(other)) continue;
    // Either stealth condition keeps an actor from being picked for the long jump.
    if (other->HasCondition(eConditionType::Stealth) || other->HasCondition(eConditionType::StealthEx)) continue;
    if (!PellidorJumpHostile(user, *other)) continue;
    out.push_back(other);
  }
  return out;
}

}  // namespace

bool JumpAttackFar::CanUse(IGameObj* user) const {
  const CActor* actor = AsActor(user);
  if (actor == nullptr || actor->actorType_ != Pellidor::kActorType) return false;
  // The reach is 4 for levels below 10 and grows by one every ten levels: level 35 gives 7.
  const int reach = ReachOfLevel(actor->level_);
  // The first foe that counts decides: too close, or within the long jump's reach.
  for (const CActor* other : PellidorJumpFarCandidates(*actor, target_)) {
    // A foe beyond the reach decides nothing and the search goes on, so the actor order matters.
    // With reach 5 and foes at 9, 5 and 2 in that order, the 9 is passed over and the 5 answers
    // true before the 2 is looked at.
    const int m = PellidorJumpManhattan(actor->GetPoints(), other->GetPoints());
    if (m <= kPellidorJumpNearManhattan) return false;
    if (m <= reach) return true;
  }
  return false;
}

bool JumpAttackFar::CanExecute() {
  CActor* user = AsActor(user_);
  Pellidor* jumper = PellidorJumperOf(user_);
  // Testing the jumper is enough: it is non-null only if the user is an actor.
  if (jumper == nullptr) return false;
  const int reach = ReachOfLevel(user->level_);
  std::vector<CActor*> nearest;
  int best = 0;
  for (CActor* other : PellidorJumpFarCandidates(*user, target_)) {
    const int m = PellidorJumpManhattan(user->GetPoints(), other->GetPoints());
    // Unlike in CanUse, a foe that is too close is only skipped and does not forbid the jump.
    // Valid distances run from 4 up to the reach.
    if (m <= kPellidorJumpNearManhattan || m > reach) continue;
    // A closer foe empties the list and sets the new best, and equals are added. With distances 6,
    // 5, 5 the list ends with the two foes at 5.
    if (nearest.empty() || m < best) {
      nearest.clear();
      best = m;
    }
    if (m == best) nearest.push_back(other);
  }
  if (nearest.empty()) return false;
  // Ties are broken at random. The list was checked for being empty just above, so the modulo
  // never gets zero.
  CActor* chosen = nearest[GameRandom::Instance().nextUInt32() % nearest.size()];
  const bool inRangeOne = map_ != nullptr && map_->IsInRange(chosen->GetPoints(), user->GetPoints(), 1);
  const Flight flight = FlightOf(inRangeOne, best);
  // The choice outlives this action in the jumper's state, since the landing is a separate action
  // that comes turns later. It is written only on success, so a refused jump leaves the earlier
  // state alone.
  jumper->jumpTargetHandle = chosen->GetHandle();
  jumper->jumpTurnsLeft = flight.turns;
  // Distance 5 outside range one gives 5 x 0.6 + 1 = 4; the landing takes this as its power.
  jumper->jumpPower = static_cast<float>(best) * flight.factor + 1.0f;
  return true;
}

bool JumpAttackFar::IsVisible() const { return IsSeenCell(user_); }

void JumpAttackFar::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  const std::string line = PellidorJumpLine(kPellidorJumpTakeOffKey, *user);
  // Nobody is struck at take-off. Unseen, the jumper simply gets its airborne flags and leaves the
  // floor at once.
  if (!shown_ || sequence_ == nullptr) {
    AddLogMessage(line, 0);
    PellidorJumpAirborne(user, true);
    PellidorJumpUnlink(map_, user);
    return;
  }
  CCommandController& seq = *sequence_;
  PushLogMessage(line, 0, 0.0f);
  const float b = PellidorPushJumpPose(seq, user, false, 0.0f);
  seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0121), b);
  seq.Emplace<CCmdSystemVoice>(user, eVoiceGroup::Spell, b);
  PushCall(MakeDelegator(&PellidorJumpAirborne, user, true), b);
  const FloatPoint from = user->pixelPos_;
  // Straight up: x stays the same and only y goes to the height above the camera.
  seq.Emplace<CCmdMoveLocation>(user, from, FloatPoint{from.x, PellidorJumpSkyY(map_, *user)}, b, b + 0.4f, 3);
  // Waits for the end of the climb, because unlinking also hides the jumper and would cut the
  // climb short on screen.
  PushCall(MakeDelegator(&PellidorJumpUnlink, map_, user), b + 0.4f);
}

// ---- JumpAttackLanding ----

bool JumpAttackLanding::CanExecute() {
  targets_.clear();
  CActor* user = AsActor(user_);
  Pellidor* jumper = PellidorJumperOf(user_);
  if (jumper == nullptr) return false;
  // Set at take-off by the long jump, or by the previous landing's ChooseNextTarget when jumps are
  // chained.
  power_ = jumper->jumpPower;
  CActor* target = AsActor(target_);
  // With no target left the landing still runs, with nobody to strike, so that the next target is
  // still chosen.
  if (target == nullptr) return true;
  targets_.push_back(target);
  for (IGameObj* n : PellidorJumpNeighbours(map_, *user, target->GetPoints(), target)) targets_.push_back(n);
  return true;
}

bool JumpAttackLanding::IsVisible() const {
  // Shown if either the jumper's cell or that of at least one target is seen, as the jumper itself
  // may be off the floor.
  if (IsSeenCell(user_)) return true;
  return std::any_of(targets_.begin(), targets_.end(), [](const IGameObj* t) { return IsSeenCell(t); });
}

void JumpAttackLanding::Execute() {
  CActor* user = AsActor(user_);
  CActor* target = AsActor(target_);
  if (user == nullptr) return;
  const std::string line = PellidorJumpLine(kPellidorJumpLandingKey, *user);
  PellidorJumpTally tally;
  const bool several = targets_.size() > 1;
  // The unseen order matters: the blows come first, then the jumper is taken off the floor again,
  // and only then is the next target chosen among those still alive.
  if (!shown_ || sequence_ == nullptr) {
    AddLogMessage(line, 0);
    PellidorJumpStrikeAll(*this, user, 0.0f, true, tally);
    PellidorJumpAverage(*this, tally, several, 0.0f);
    PellidorJumpUnlink(map_, user);
    ChooseNextTarget();
    return;
  }
  CCommandController& seq = *sequence_;
  PushLogMessage(line, 0, 0.0f);
  (void)PellidorPushJumpPose(seq, user, false, 0.0f);
  seq.Emplace<CCmdSystemVoice>(user, eVoiceGroup::Spell, 0.0f);
  // The take-off hid the jumper, so it has to be made visible before the descent.
  seq.Emplace<CCmdSetVisibility>(user, true, 0.0f);
  if (target != nullptr) {
    const FloatPoint down = target->pixelPos_;
    // The fall starts straight above the target, not where the jumper took off, and the jumper
    // rises again along the same line.
    const FloatPoint sky{down.x, PellidorJumpSkyY(map_, *user)};
    seq.Emplace<CCmdMoveLocation>(user, sky, down, 0.0f, 0.4f, 2);
    PushPlayAnimation(seq, kPellidorJumpHitAnim, 0.2f, target);
    seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0121), 0.5f);
    seq.Emplace<CCmdMoveLocation>(user, down, sky, 0.5f, 0.9f, 3);
  }
  // The jumper does not stay down. Once the climb ends at 0.9 it is hidden and unlinked again, to
  // wait in the air for the next landing.
  seq.Emplace<CCmdSetVisibility>(user, false, 0.9f);
  PushCall(MakeDelegator(&PellidorJumpUnlink, map_, user), 0.9f);
  PellidorJumpStrikeAll(*this, user, 0.4f, true, tally);
  PellidorJumpAverage(*this, tally, several, 0.6f);
  // Deferred until after the blows at 0.4, since the choice tests who is alive when it runs.
  PushCall(MakeDelegator(this, &JumpAttackLanding::ChooseNextTarget), 0.6f);
}

void JumpAttackLanding::ChooseNextTarget() {
  CActor* user = AsActor(user_);
  Pellidor* jumper = PellidorJumperOf(user_);
  if (user == nullptr || jumper == nullptr) return;
  const CActor* landed = AsActor(target_);
  // The jumper is off the floor, so distances count from the target it came down on; its own
  // points serve only when there was no target.
  const QzPoint from = landed != nullptr ? landed->GetPoints() : user->GetPoints();
  CActor* chosen = nullptr;
  // One time in two a foe near the landing is sought. Otherwise, or when no such foe is found, the
  // floor's player becomes the target.
  if (GameRandom::Instance().nextUInt32() % 2 == 0) {
    std::vector<CActor*> nearest;
    int best = 0;
    const CGameObjManager* objects = CGameObjManager::FindInstance();
    if (objects == nullptr) return;
    for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
      CActor* other = AsActor(obj);
      if (other == nullptr || other == user || other == landed || !PellidorJumpLive(other) || !PellidorJumpHostile(*user, *other)) {
        continue;
      }
      // Two measures are at work: the Manhattan distance limits who counts, while GetDistance
      // ranks those who do.
      if (PellidorJumpManhattan(from, other->GetPoints()) > kPellidorJumpNearManhattan) continue;
      const int d = CDungeonMap::GetDistance(from, other->GetPoints());
      if (nearest.empty() || d < best) {
        nearest.clear();
        best = d;
      }
      if (d == best) nearest.push_back(other);
    }
    if (!nearest.empty()) chosen = nearest[GameRandom::Instance().nextUInt32() % nearest.size()];
  }
  // The player may be the very target just struck, since only the search above leaves that one
  // out.
  if (chosen == nullptr) chosen = PellidorJumpFloorPlayer(map_);
  if (chosen == nullptr) {
    jumper->ResetJumpState();
    return;
  }
  jumper->jumpTargetHandle = chosen->GetHandle();
  // A chained jump always comes down after one turn, whatever the distance.
  jumper->jumpTurnsLeft = 1;
  // If the player was just struck and has not moved, the distance is 0 and the power is 1.
  jumper->jumpPower = static_cast<float>(CDungeonMap::GetDistance(from, chosen->GetPoints())) * 0.25f + 1.0f;
  // From a cell to itself there is no direction, so the old facing is kept in that case.
  if (from != chosen->GetPoints()) user->facing_ = CDungeonMap::GetDirection(from, chosen->GetPoints());
}

// ---- JumpAttackReturn ----

bool JumpAttackReturn::CanExecute() {
  targets_.clear();
  // Cleared first, so that after a refusal Execute finds no cell and returns without doing
  // anything.
  landingCell = nullptr;
  CActor* user = AsActor(user_);
  Pellidor* jumper = PellidorJumperOf(user_);
  if (jumper == nullptr || map_ == nullptr || target_ == nullptr) return false;
  QzPoint free{};
  // The longer side of the map, so a 40 by 30 map is searched with radius 40 and a free cell can
  // be found far from a crowded target.
  const int radius = std::max(map_->GetWidth(), map_->GetHeight());
  if (!map_->FindFreeCellAround(free, user, radius, target_->GetPoints(), false)) return false;
  landingCell = map_->GetCellAt(free);
  if (landingCell == nullptr) return false;
  power_ = jumper->jumpPower;
  // The blow is centred on the landing cell and not on the target, which is struck only if it
  // stands next to that cell.
  targets_ = PellidorJumpNeighbours(map_, *user, free, nullptr);
  return true;
}

bool JumpAttackReturn::IsVisible() const {
  // The landing cell is tested and not the jumper's own, because that is where the jumper will
  // appear.
  if (landingCell != nullptr && map_ != nullptr && map_->IsVisible(landingCell->GetPoint(), AsActor(user_))) {
    return true;
  }
  return std::any_of(targets_.begin(), targets_.end(), [](const IGameObj* t) { return IsSeenCell(t); });
}

void JumpAttackReturn::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr || landingCell == nullptr) return;
  // With nobody around, the jumper comes down without the landing message and with a plain landing
  // sound in place of the hit animation.
  const bool fighting = !targets_.empty();
  PellidorJumpTally tally;
  const bool several = targets_.size() > 1;
  if (!shown_ || sequence_ == nullptr) {
    if (fighting) AddLogMessage(PellidorJumpLine(kPellidorJumpLandingKey, *user), 0);
    PellidorJumpStrikeAll(*this, user, 0.0f, true, tally);
    PellidorJumpAverage(*this, tally, several, 0.0f);
    LandAtCell();
    return;
  }
  CCommandController& seq = *sequence_;
  if (fighting) PushLogMessage(PellidorJumpLine(kPellidorJumpLandingKey, *user), 0, 0.0f);
  (void)PellidorPushJumpPose(seq, user, false, 0.0f);
  seq.Emplace<CCmdSystemVoice>(user, eVoiceGroup::Spell, 0.0f);
  seq.Emplace<CCmdSetVisibility>(user, true, 0.0f);
  const FloatPoint down = PellidorJumpCellPixel(*user, landingCell->GetPoint());
  seq.Emplace<CCmdMoveLocation>(user, FloatPoint{down.x, PellidorJumpSkyY(map_, *user)}, down, 0.0f, 0.4f, 2);
  if (fighting) PushPlayAnimation(seq, kPellidorJumpHitAnim, 0.2f, nullptr);
  else seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0112), 0.4f);
  // The jumper is placed on the map only when the descent ends, which is also when the blows fall.
  PushCall(MakeDelegator(this, &JumpAttackReturn::LandAtCell), 0.4f);
  PellidorJumpStrikeAll(*this, user, 0.4f, true, tally);
  PellidorJumpAverage(*this, tally, several, 0.6f);
}

namespace {

// Down on the cell: grounded, placed, settled, listed as a mover, standing; the jump is over.
void PellidorJumpLandOn(CActor* user, const CCell* cell) {
  // Shared by the return and the player's landing. Without a cell nothing changes: the jumper
  // stays airborne and keeps its jump state.
  if (user == nullptr || cell == nullptr) return;
  // Undoes what the take-off did: the flags and layer here, then the visibility, then the place on
  // the map. The jump state is cleared last.
  PellidorJumpAirborne(user, false);
  user->visible_ = 1;
  RelocateActor(user, cell->GetPoint());
  user->PlayStandAnim(user->facing_);
  if (Pellidor* jumper = PellidorJumperOf(user)) jumper->ResetJumpState();
}

}  // namespace

void JumpAttackReturn::LandAtCell() { PellidorJumpLandOn(AsActor(user_), landingCell); }

// ---- JumpAttackPlayer ----

bool JumpAttackPlayer::CanExecute() {
  CActor* user = AsActor(user_);
  Pellidor* jumper = PellidorJumperOf(user_);
  CCell* start = user != nullptr && map_ != nullptr ? map_->GetCellAt(user->GetPoints()) : nullptr;
  // The walk needs a start cell, so the jump is refused when the user is not on the map.
  if (jumper == nullptr || start == nullptr) return false;
  const uint32_t cannon = GetEquippedOrbValue(static_cast<int32_t>(eOrbType::CannonShot), user);
  // Every four points of the orb value add one cell: a value of 10 adds 2.
  const int reach = range_ + (cannon != 0 ? static_cast<int>(cannon / 4) : 0);
  const int d = user->facing_ & 7;
  CCell* cell = start;
  CCell* candidate = nullptr;
  CActor* target = nullptr;
  // Walks cell by cell along the facing, with steps counting the cells from the start. Each round
  // first judges the current cell as a landing place, then moves on and looks for a foe.
  for (int steps = 0;; ++steps) {
    // Later cells overwrite earlier ones, so the farthest enterable cell of the first three wins.
    // If cells 1 and 2 can be entered and 3 cannot, the candidate is cell 2.
    if (steps <= kPellidorJumpPlayerCandidateSteps && cell != start && map_->CanEnter(cell, user, false)) candidate = cell;
    // Going beyond the reach is treated like having no neighbour, and both end the walk.
    CCell* next = steps < reach ? cell->GetNeighbour(d) : nullptr;
    // Only a hard wall stops the flight. Other cells that cannot be entered are flown over and
    // merely fail to become candidates.
    if (next == nullptr || next->GetCellType() == eCellType::HardWall) break;
    cell = next;
    CActor* other = AsActor(cell->GetObj(eGameObjType::Actor));
    if (!PellidorJumpLive(other) || other == user) continue;
    // Those on the jumper's own side are passed over, so the walk goes on behind them.
    if (PellidorJumpPlayerSide(user->category_) && !PellidorJumpHostile(*user, *other)) continue;
    if (map_->GetCellAt(other->GetPoints()) != nullptr) {
      target = other;
      break;
    }
  }
  // A handle of -1 stands for no target.
  jumper->jumpTargetHandle = target != nullptr ? target->GetHandle() : -1;
  // A target's cell is taken even though the target stands on it; where the jumper really ends up
  // is settled by the landing. With neither target nor candidate the jump goes straight up and
  // down on the start cell.
  jumper->jumpLandingCell = target != nullptr ? map_->GetCellAt(target->GetPoints())
                                              : (candidate != nullptr ? candidate : start);
  // The landing measures its power from here and uses the cell as the last place to stand.
  jumper->jumpStartCell = start;
  return true;
}

void JumpAttackPlayer::Execute() {
  CActor* user = AsActor(user_);
  Pellidor* jumper = PellidorJumperOf(user_);
  if (user == nullptr || jumper == nullptr) return;
  user->ClearActionPoints();
  const std::string line = PellidorJumpLine(kPellidorJumpTakeOffKey, *user);
  // Unlike the partner's jumps, the player's jump does not ask whether it is shown; only a missing
  // sequence makes it immediate.
  if (sequence_ == nullptr) {
    AddLogMessage(line, 0);
    PellidorJumpAirborne(user, true);
    PellidorJumpUnlink(map_, user);
    return;
  }
  CCommandController& seq = *sequence_;
  PushLogMessage(line, 0, 0.0f);
  const float b = PellidorPushJumpPose(seq, user, true, 0.0f);
  seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0121), b);
  seq.Emplace<CCmdSystemVoice>(user, eVoiceGroup::Barrage, b);
  PushCall(MakeDelegator(&PellidorJumpAirborne, user, true), b);
  const CCell* under = map_ != nullptr ? map_->GetCellAt(user->GetPoints()) : nullptr;
  CGameObjManager* objects = CGameObjManager::FindInstance();
  // Only over water: a ripple below the jumper, and a sound that is played even if the effect
  // cannot be created.
  if (under != nullptr && under->GetCellType() == eCellType::Water && objects != nullptr) {
    if (CEffect* ripple = objects->CreateEffect(EffectTypeOf(eEffectType::RippleWakeEffect))) {
      ripple->SetPoints(user->GetPoints());
      ripple->pixelPos_ = {user->pixelPos_.x, user->pixelPos_.y - Pellidor::kRippleLift};
      seq.Emplace<CCmdPlayEffect>(ripple, false, b,
                                  b + CEffect::GetDuration(EffectTypeOf(eEffectType::RippleWakeEffect)));
    }
    seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0636), b);
  }
  const FloatPoint from = user->pixelPos_;
  // Without a landing cell both ends are equal and the jump is vertical.
  const FloatPoint land = jumper->jumpLandingCell != nullptr ? PellidorJumpCellPixel(*user, jumper->jumpLandingCell->GetPoint())
                                                             : from;
  // The climb covers the first half of the way. From (100,200) to (300,200) the midpoint is
  // (200,200) and the top of the arc is (200,-360).
  const FloatPoint mid{(from.x + land.x) * 0.5f, (from.y + land.y) * 0.5f};
  seq.Emplace<CCmdMoveCamera>(nullptr, mid, b, b + 0.4f, 3);
  seq.Emplace<CCmdMoveLocation>(user, from, FloatPoint{mid.x, mid.y - kPellidorJumpPlayerLift}, b, b + 0.4f, 3);
  // Puts the position back on the ground at the midpoint once the climb is over. The landing
  // subtracts the same lift from the jumper's position, so it goes on from exactly the top of the
  // arc.
  seq.Emplace<CCmdSetLocation>(user, mid.x, mid.y, b + 0.4f);
  PushCall(MakeDelegator(&PellidorJumpUnlink, map_, user), b + 0.4f);
}

// ---- JumpAttackLandingPlayer ----

bool JumpAttackLandingPlayer::CanExecute() {
  targets_.clear();
  targetDropped_ = false;
  landingCell = nullptr;
  CActor* user = AsActor(user_);
  Pellidor* jumper = PellidorJumperOf(user_);
  // Needs both cells that the take-off stored, and only the Player category may land this way.
  if (jumper == nullptr || user->category_ != eActorCategory::Player || jumper->jumpStartCell == nullptr ||
      jumper->jumpLandingCell == nullptr || map_ == nullptr) {
    return false;
  }
  landingCell = jumper->jumpLandingCell;
  const uint32_t v = GetEquippedOrbValue(static_cast<int32_t>(eOrbType::CannonShot), user);
  const QzPoint start = jumper->jumpStartCell->GetPoint();
  CActor* target = AsActor(target_);
  if (target != nullptr) {
    // The target may have moved since the take-off. With an orb value of 8 it is followed up to
    // distance 9; beyond that it is dropped and the jumper comes down on the cell chosen at
    // take-off.
    if (CDungeonMap::GetDistance(start, target->GetPoints()) > static_cast<int>(v / 4 + 7)) {
      targetDropped_ = true;
    } else if (CCell* under = map_->GetCellAt(target->GetPoints())) {
      landingCell = under;
    }
  }
  // Measured to the final landing cell, so following a target changes the power: 1.25 at distance
  // 0, 2.25 at distance 4.
  power_ = static_cast<float>(CDungeonMap::GetDistance(start, landingCell->GetPoint())) * 0.25f + 1.25f;
  const int manhattan = static_cast<int>(v / 7 + 2);
  const CGameObjManager* objects = CGameObjManager::FindInstance();
  if (objects == nullptr) return true;
  for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
    CActor* other = AsActor(obj);
    // The main target is kept out of the list, because Execute strikes it on its own and with more
    // power.
    if (other == nullptr || other == user || other == target || !PellidorJumpLive(other) || !PellidorJumpHostile(*user, *other)) {
      continue;
    }
    // Both tests must pass: range one from the landing cell, and a Manhattan limit of 2 plus one
    // for every seven points of the orb value.
    if (!map_->IsInRange(landingCell->GetPoint(), other->GetPoints(), 1)) continue;
    if (PellidorJumpManhattan(landingCell->GetPoint(), other->GetPoints()) > manhattan) continue;
    targets_.push_back(other);
  }
  return true;
}

void JumpAttackLandingPlayer::Execute() {
  CActor* user = AsActor(user_);
  Pellidor* jumper = PellidorJumperOf(user_);
  if (user == nullptr || jumper == nullptr || landingCell == nullptr || map_ == nullptr) return;
  CActor* target = targetDropped_ ? nullptr : AsActor(target_);
  // Where to stand: the landing cell, else the nearest enterable within three steps.
  const CCell* standing = nullptr;
  // The landing cell is often taken, above all when the target survives on it, so the place to
  // stand is looked for separately.
  if (map_->CanEnter(landingCell, user, false)) {
    standing = landingCell;
  } else {
    std::vector<const CCell*> nearest;
    int best = 0;
    const QzPoint c = landingCell->GetPoint();
    for (int dy = -3; dy <= 3; ++dy) {
      for (int dx = -3; dx <= 3; ++dx) {
        const int m = std::abs(dx) + std::abs(dy);
        // Leaves the cells within three Manhattan steps, without the centre, out of the 7 by 7
        // square.
        if (m == 0 || m > 3) continue;
        const CCell* cell = map_->GetCell(c.x + dx, c.y + dy);
        if (cell == nullptr || !map_->CanEnter(cell, user, false)) continue;
        if (nearest.empty() || m < best) {
          nearest.clear();
          best = m;
        }
        if (m == best) nearest.push_back(cell);
      }
    }
    if (!nearest.empty()) standing = nearest[GameRandom::Instance().nextUInt32() % nearest.size()];
  }
  const CCell* fallback = nullptr;
  if (standing == nullptr) {
    QzPoint p{};
    // With no room nearby a random room cell is tried, and failing that the cell the jump started
    // from.
    fallback = map_->FindRandomRoomCell(p, user, 0) ? map_->GetCellAt(p) : nullptr;
    if (fallback == nullptr) fallback = jumper->jumpStartCell;
  }
  lastStanding_ = standing != nullptr ? standing : fallback;

  const std::string line = PellidorJumpLine(kPellidorJumpLandingKey, *user);
  // The list does not hold the main target, so a single entry is enough to call it a blow on
  // several.
  const bool several = !targets_.empty();
  PellidorJumpTally tally;
  const float basePower = power_;
  if (sequence_ == nullptr) {
    AddLogMessage(line, 0);
    if (target != nullptr) PellidorJumpStrike(*this, user, target, 0.0f, several, tally);
    // The main target is struck at full power, the rest at half: 2.25 becomes 1.125. The halving
    // must stay between the two strikes, since they are handed this method and not a power of
    // their own.
    power_ = basePower * 0.5f;
    for (IGameObj* t : targets_) PellidorJumpStrike(*this, user, t, 0.0f, several, tally);
    PellidorJumpAverage(*this, tally, several, 0.0f);
    LandOn(lastStanding_);
    return;
  }
  CCommandController& seq = *sequence_;
  PushLogMessage(line, 0, 0.0f);
  (void)PellidorPushJumpPose(seq, user, true, 0.0f);
  seq.Emplace<CCmdSystemVoice>(user, eVoiceGroup::Barrage, 0.0f);
  seq.Emplace<CCmdSetVisibility>(user, true, 0.0f);
  const FloatPoint down = PellidorJumpCellPixel(*user, landingCell->GetPoint());
  seq.Emplace<CCmdMoveCamera>(user, down, 0.0f, 0.4f, 2);
  // Starts from the midpoint where the take-off left the position, raised by the same lift, and
  // runs together with the camera.
  seq.Emplace<CCmdMoveLocation>(user, FloatPoint{user->pixelPos_.x, user->pixelPos_.y - kPellidorJumpPlayerLift}, down, 0.0f,
                                0.4f, 2);
  PushPlayAnimation(seq, kPellidorJumpHitAnim, 0.2f, nullptr);
  if (target != nullptr) PellidorJumpStrike(*this, user, target, 0.4f, several, tally);
  power_ = basePower * 0.5f;
  for (IGameObj* t : targets_) PellidorJumpStrike(*this, user, t, 0.4f, several, tally);
  PellidorJumpAverage(*this, tally, several, 0.6f);
  if (standing != nullptr) {
    // The blow always falls on the landing cell. If the jumper cannot stand there, a small hop
    // from 0.4 to 0.7 carries it to the chosen cell, and it is placed on the map only when the hop
    // ends.
    if (standing != landingCell) {
      seq.Emplace<CCmdParabolicMove>(user, down, PellidorJumpCellPixel(*user, standing->GetPoint()), 150.0f, 0.4f, 0.7f);
      PushCall(MakeDelegator(this, &JumpAttackLandingPlayer::LandOn, standing), 0.7f);
    } else {
      PushCall(MakeDelegator(this, &JumpAttackLandingPlayer::LandOn, standing), 0.4f);
    }
    return;
  }
  // Nowhere near to stand: she vanishes in smoke and comes out at the fallback.
  CGameObjManager* objects = CGameObjManager::FindInstance();
  const auto smoke = [&](const CCell* at, float when) {
    CEffect* puff = objects != nullptr ? objects->CreateEffect(EffectTypeOf(eEffectType::Effect_LvUpSmoke)) : nullptr;
    if (puff == nullptr || at == nullptr) return;
    puff->drawLayer_ = 2;
    puff->scaling_ = {2.0f, 2.0f};
    puff->animSpeed_ = 1.5f;
    puff->pixelOffset_ = {0.0f, -50.0f};
    puff->SetPoints(at->GetPoint());
    // The puff plays at 1.5 times the speed, so its time is divided by the same number: a length
    // of 1.2 takes 0.8.
    seq.Emplace<CCmdPlayEffect>(puff, false, when,
                                when + CEffect::GetDuration(EffectTypeOf(eEffectType::Effect_LvUpSmoke)) / 1.5f);
    seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0116), when);
  };
  // The first puff starts 0.2 before the jumper is hidden, so that the smoke covers the vanishing.
  smoke(landingCell, 0.6f);
  seq.Emplace<CCmdSetVisibility>(user, false, 0.8f);
  smoke(fallback, 1.0f);
  // Placed on the fallback cell at the moment the second puff starts there.
  PushCall(MakeDelegator(this, &JumpAttackLandingPlayer::LandOn, fallback), 1.0f);
  seq.Emplace<CCmdSetVisibility>(user, true, 1.2f);
}

void JumpAttackLandingPlayer::LandOn(const CCell* cell) { PellidorJumpLandOn(AsActor(user_), cell); }
