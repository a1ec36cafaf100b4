// Kelvane's dish barrages: the straight, spread, burst and homing throws,
// the dish kinds' effects and the knock-back that follows a barrage.
#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>

#include "game/action/actionmanager.h"
#include "game/action/attackaction.h"
#include "game/action/blowoutaction.h"
#include "game/action/cmdaction.h"
#include "game/command/cmdactor.h"
#include "game/command/cmdcamera.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/action/damagesequences.h"
#include "game/command/deferredcall.h"
#include "game/action/screenactions.h"
#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/actor/chars/charsteps.h"
#include "game/actor/chars/kelvane.h"
#include "game/attack/barragecommon.h"
#include "game/attack/spellcardmethod.h"
#include "game/attack/strikeorbs.h"
#include "game/attack/spellcardsteps.h"
#include "game/dungeon/camera.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/dungeontypes.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttypes.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/landform.h"
#include "game/dungeon/landformfire.h"
#include "game/dungeon/messagelog.h"
#include "game/item/item.h"
#include "game/item/orbdata.h"
#include "game/item/orbeffects.h"
#include "game/sound/setypes.h"
#include "game/sound/soundmanager.h"
#include "game/sound/soundenums.h"
#include "game/sound/voiceids.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

constexpr const char* kDishBarrageLine = "const_g_pszThrowingDishMessage_1";
constexpr const char* kDishSpecialLine = "const_g_pszThrowingDishMessage_2";
constexpr const char* kDishAverageLine = "const_g_pszAttackActionMessage_2";
constexpr const char* kDishTotalLine = "const_g_pszAttackActionMessage_1";
// Handed to FlightArrival for the line throws and the homing dishes alike; at this rate 800 pixels
// take 0.5 s.
constexpr float kDishSecondsPerPixel = 0.000625f;
// The gap between two homing dishes: each one leaves this long after its pose starts, and the next
// pose starts at that moment, so ten dishes leave from 0.15 s to 1.5 s.
constexpr float kDishPoseDelay = 0.15f;
constexpr int kDishSlowTurns = 6;
constexpr int kDishFallScreen = 93;  // the falling dishes' screen animation
// About 3.67 s, so the hits begin inside the hard shake and 0.67 s before kDishRainEnd gives the
// camera back.
constexpr float kDishSpecialStart = 11.0f / 3.0f;
// The rain's second line, its two shakes (gentle, fading out; then hard,
// fading in and out) and its end, when the camera follows the viewer again.
constexpr float kDishSecondLineAt = 2.6f;
constexpr spellcard::Shake kDishRainShakes[] = {{20.0f, 0.0f, 1.6f, false, true, 0.0f},
                                                {100.0f, 1.6f, 13.0f / 3.0f, true, true, 0.0f}};
constexpr float kDishRainEnd = 13.0f / 3.0f;

// The camera held on the thrower, fixed where it stands.
void HoldCameraOn(const IGameObj* user) {
  spellcard::CameraFollow(user, false);
  // Written after CameraFollow so that Fixed is the mode that remains; with no running camera
  // there is nothing to hold. The FollowViewer call at kDishRainEnd ends the hold.
  if (CDungeonCamera* camera = RunningDungeonCamera()) camera->mode_ = CDungeonCamera::Fixed;
}

// Flight and hit pictures by kind.
constexpr eEffectType kDishFlight[kDishKindCount] = {
    eEffectType::KelvanePlateBullet_White, eEffectType::KelvanePlateBullet,       eEffectType::KelvanePlateBullet_Red,
    eEffectType::KelvanePlateBullet_Green, eEffectType::KelvanePlateBullet_Black, eEffectType::KelvanePlateBullet_gold,
    eEffectType::KelvanePlateBullet_DVD};
// Both picture tables are indexed by the number of the kind, so their order must stay that of
// eDishKind. A new kind needs an entry in each of them and in each shape's weights, because a
// missing initialiser would silently become zero.
constexpr eEffectType kDishHit[kDishKindCount] = {
    eEffectType::KelvanePlateBullet_Hit_white, eEffectType::KelvanePlateBullet_Hit,
    eEffectType::KelvanePlateBullet_Hit_Red,   eEffectType::KelvanePlateBullet_Hit_Green,
    eEffectType::KelvanePlateBullet_Hit_Black, eEffectType::KelvanePlateBullet_Hit_Gold,
    eEffectType::KelvanePlateBullet_Hit_DVD};

// Types a kind's condition passes by unless they are sealed.
constexpr eActorType kDishSlowProof[] = {eActorType::Frelka, eActorType::Mivrosa, eActorType::Jarvessa};
constexpr eActorType kDishPoisonProof[] = {eActorType::Drustelle, eActorType::Ostrevik};
constexpr eActorType kDishWeakenProof[] = {eActorType::Twelk};

template <size_t N>
bool DishSparedBy(const CActor& target, const eActorType (&types)[N]) {
  // Sealing lifts the exemption, so a sealed actor of a listed type takes the condition like
  // anyone else.
  if (target.HasCondition(eConditionType::Sealed)) return false;
  return std::any_of(std::begin(types), std::end(types),
                     [&](eActorType t) { return target.actorType_ == ActorTypeOf(t); });
}

// A flying dish of the kind: its colour's picture at 0.8 of its size.
ProjectileLook DishFlightLook(eDishKind kind) {
  ProjectileLook look;
  look.effect = EffectTypeOf(kDishFlight[static_cast<int>(kind)]);
  look.scale = 0.8f;
  return look;
}

// Moves `to` along the line toward `from` until it lies within the rectangle's
// columns, then its rows.
FloatPoint ClipToView(FloatPoint from, FloatPoint to, const ViewRect& view) {
  // With `from` inside the rectangle, f lies between 0 and 1, so the flight is shortened without
  // changing its slope. From (100, 100) to (500, 300) with the right edge at 300, f is 200 / 400 =
  // 0.5 and the end becomes (300, 200).
  const auto along = [&](float edge, bool onX) {
    const float span = onX ? (to.x - from.x) : (to.y - from.y);
    // A line parallel to the edge never crosses it, and dividing by its zero span would spoil both
    // coordinates.
    if (span == 0.0f) return;
    const float f = ((onX ? edge - from.x : edge - from.y)) / span;
    to = {from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f};
  };
  // Each test reads the end point as the tests before it left it, so the rows are checked against
  // the point already pulled in by columns.
  if (to.x < view.left) along(view.left, true);
  if (to.x > view.right) along(view.right, true);
  if (to.y < view.top) along(view.top, false);
  if (to.y > view.bottom) along(view.bottom, false);
  return to;
}

}  // namespace

eDishKind DishKindOf(const DishWeights& weights, uint32_t roll) {
  // Example with the straight weights {90, 2, 2, 2, 2, 2, 0}: a roll of 193 leaves 93; Plain takes
  // off 90, Slow takes off 2, and the remaining 1 is below Knock's 2, so the dish is Knock. A
  // weight of 0 can't be picked, since `left` never falls below 0.
  int left = static_cast<int>(roll % 100);
  for (int k = 0; k < kDishKindCount; ++k) {
    if (left < weights[static_cast<size_t>(k)]) return static_cast<eDishKind>(k);
    left -= weights[static_cast<size_t>(k)];
  }
  // Reached when the weights add up to less than 100. The four shapes' tables each add up to
  // exactly 100, so a change to one weight should be balanced by another, or Plain gains the
  // difference.
  return eDishKind::Plain;
}

// --- ThrowingDishBarrage ---

eDishKind ThrowingDishBarrage::RollKind(const DishWeights& weights) const {
  return DishKindOf(weights, GameRandom::Instance().nextUInt32());
}

bool ThrowingDishBarrage::CanExecute() {
  // The turn has to come before Execute, because the dishes are traced along the user's facing.
  // Without a target the throw still goes ahead, along the facing as it is.
  if (target_ != nullptr && user_ != nullptr) TurnToward(user_, target_);
  return true;
}

bool ThrowingDishBarrage::IsVisible() const { return IsSeenCell(user_); }

// When shown, the text waits in the sequence until `time`; otherwise it goes to the log at once
// and `time` is ignored.
void ThrowingDishBarrage::PutLine(const std::string& text, float time) {
  if (shown_ && sequence_ != nullptr) {
    sequence_->Emplace<CCmdLogMessage>(text, time);
  } else {
    MessageLog::getInstance().AddMessage(text);
  }
}

// The returned delay is handed on to ThrowDishes as `start`, which keeps the throwing sound and
// the flight behind the pose.
float ThrowingDishBarrage::ThrowMotion(CActor& user) {
  const int row = user.category_ == eActorCategory::Player ? Kelvane::kPlayerThrow : AnimIndex::Attack;
  return charsteps::PushThrowPose(*this, user, row);
}

ThrowingDishBarrage::Line ThrowingDishBarrage::TraceFrom(int direction, int count, bool passWalls) const {
  Line out;
  const CActor* user = AsActor(user_);
  if (user == nullptr || map_ == nullptr) return out;
  std::vector<CActor*> found;
  out.last = map_->TraceLine(found, user->GetPoints(), direction, count, passWalls, true, false);
  // Only the front of the found actors is kept, so a dish has one direct victim even when the line
  // passes through walls.
  if (!found.empty()) out.victim = found.front();
  return out;
}

void ThrowingDishBarrage::Execute() {
  // Both lists belong to a single throw; leftovers from an earlier use of the same skill would be
  // struck by effects or knocked away again.
  blowAwayList_.clear();
  pendingEffects_.clear();
  CActor* user = AsActor(user_);
  if (user == nullptr || map_ == nullptr) return;
  const uint32_t orbs = GetEquippedOrbValue(OrbType(eOrbType::CannonShot), user);
  PutLine(FormatConstText(kDishBarrageLine, {LogNameOf(user)}), 0.0f);
  const float start = ThrowMotion(*user);
  // The orb's value is capped at 100 while still unsigned, so a huge value can't turn negative in
  // the cast, and the sum is held to 127. Range 10 with an orb of 3 gives 13; range 100 with an
  // orb of 250 gives 127. Without an orb the range is used as it is.
  const int count = orbs >= 1 ? std::min<int>(static_cast<int>(range_) + static_cast<int>(std::min<uint32_t>(orbs, 100)),
                                              INT8_MAX)
                              : range_;
  ThrowDishes(start, count, orbs > 0);
  // Does nothing in the seen form, where HitWithDish has put the effects into the sequence and the
  // pending list stays empty.
  ApplyPendingEffects();
  QueueBlowAway();
}

void ThrowingDishBarrage::ApplyPendingEffects() {
  // The sort must be stable: unseen flights return their start time, so the dishes of a spread
  // share one time and have to keep the order left, facing, right.
  std::stable_sort(pendingEffects_.begin(), pendingEffects_.end(),
                   [](const PendingEffect& a, const PendingEffect& b) { return a.time < b.time; });
  // The effects are moved out before they run, so the member list is already empty while
  // ApplyDishEffect works.
  const std::vector<PendingEffect> due = std::move(pendingEffects_);
  pendingEffects_.clear();
  for (const PendingEffect& effect : due) ApplyDishEffect(effect.target, static_cast<int>(effect.kind));
}

void ThrowingDishBarrage::ThrowDishes(float start, int count, bool passWalls) {
  CActor* user = AsActor(user_);
  if (shown_ && sequence_ != nullptr) sequence_->Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0143), start);
  const Line line = TraceFrom(user->facing_, count, passWalls);
  // The kind is rolled even when the line found nobody: the flying dish needs its picture, and the
  // seen and unseen forms must spend the same draws.
  const eDishKind kind = RollKind(kWeights);
  const float arrival = PushDishFlight(kind, user->facing_, line.last, start);
  if (line.victim != nullptr) HitWithDish(kind, *line.victim, arrival, false);
}

float ThrowingDishBarrage::PushDishFlight(eDishKind kind, int direction, const CCell* last, float start) {
  // Without a shown sequence there is no flight, and the hit is dated to the moment of the throw.
  if (!shown_ || sequence_ == nullptr || map_ == nullptr) return start;
  CActor* user = AsActor(user_);
  const CCell* cell = map_->GetCellAt(user->GetPoints());
  const CCell* first = nullptr;
  const CCell* end = nullptr;
  const CCell* previous = cell;
  for (const CCell* c = cell; c != nullptr;) {
    // Trims the flight to the part of the line in view. `first` becomes the cell before the first
    // visible one, so the dish enters from outside, and `end` the last visible one. If cells 3 to
    // 5 of a line are visible, the dish flies from cell 2 to cell 5. The user's own cell, when
    // visible, is its own `first`.
    if (map_->IsVisible(c->GetPoint(), nullptr)) {
      if (first == nullptr) first = previous;
      end = c;
    }
    // Tested after the visibility check so that the last cell itself counts. A null `last` is
    // never met, and the walk then runs until there is no neighbour.
    if (c == last) break;
    previous = c;
    c = c->GetNeighbour(direction);
  }
  CGameObjManager* objects = CGameObjManager::FindInstance();
  // With no visible cell on the line no picture is pushed, but the caller still gets a time and
  // deals the hit at `start`.
  if (first == nullptr || end == nullptr || objects == nullptr) return start;
  const float lift = 15.0f - user->pixelOffset_.y;
  FloatPoint from;
  user->CellToPixel(from, first->GetPoint());
  // The dish leaves 50 pixels ahead of the cell's point on each axis the direction moves along, so
  // a diagonal throw shifts both. The same lift goes on both ends and doesn't tilt the path.
  from = {from.x + 50.0f * static_cast<float>(DirectionStepX[direction]),
          from.y + 50.0f * static_cast<float>(DirectionStepY[direction]) + lift};
  FloatPoint to;
  user->CellToPixel(to, end->GetPoint());
  to.y += lift;
  const float arrival = FlightArrival(from, to, start, kDishSecondsPerPixel);
  PushFlyingProjectile(*sequence_, DishFlightLook(kind), from, to, start, arrival);
  return arrival;
}

int ThrowingDishBarrage::HitWithDish(eDishKind kind, CActor& target, float time, bool quiet) {
  CActor* user = AsActor(user_);
  const bool adjacent = CDungeonMap::IsAdjacent(user->GetPoints(), target.GetPoints());
  if (!shown_ || sequence_ == nullptr) {
    // A neighbour is turned to face the thrower before the damage is worked out; the seen form
    // below keeps that order. Actors farther off keep their facing.
    if (adjacent) TurnToward(&target, user);
    const int damage = ApplyMethodDamageNow(user, &target, this, quiet, true);
    // A miss and a hit for 0 bring no effect. The effect is stored instead of applied so that the
    // remaining dishes of the throw draw their damage first.
    if (damage > 0) pendingEffects_.push_back({time, &target, kind});
    return damage;
  }
  if (adjacent) PushTurnToward(&target, user, time);
  PushNotifyPlayerStruck(&target, 0.0f);
  // The damage is known as soon as it is queued, though it lands at `time`; that lets the callers
  // add up totals and averages while still building the sequence.
  const int damage = sequence_->PushMethodDamage(user, &target, this, time, quiet, true);
  if (damage > 0) {
    // The queued call keeps raw pointers to this skill and to the target, so both must still exist
    // when the dish lands.
    PushCall(MakeDelegator(this, &ThrowingDishBarrage::ApplyDishEffect, &target, static_cast<int>(kind)), time);
  }
  // Pictures and sound depend on the target's cell being seen; the damage and the effect above do
  // not. A miss still gets the flash and the sound, but no hurt reaction.
  if (IsSeenCell(&target)) {
    if (damage > 0) {
      PushHurtReaction(&target, time);
      sequence_->Emplace<CCmdIdleAnim>(&target, time + 0.3f, true);
    }
    HitFlashLook look{.effectId = EffectTypeOf(kDishHit[static_cast<int>(kind)]), .offset = {50.0f, 30.0f},
                      .scale = 1.0f, .speed = 1.5f};
    PushHitFlash(&target, look, time);
    sequence_->Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0326), time);
  }
  return damage;
}

void ThrowingDishBarrage::ApplyDishEffect(CActor* target, int kind) {
  CActor* user = AsActor(user_);
  if (target == nullptr) return;
  const int16_t id = GetSkillId();
  const eAttackType type = static_cast<eAttackType>(attackKind_);
  const auto condition = [&](eConditionType c, int16_t turns) {
    ApplyConditionNow(user, target, type, id, static_cast<int>(c), turns, false, false, false, false);
  };
  switch (static_cast<eDishKind>(kind)) {
    case eDishKind::Slow:
      if (!DishSparedBy(*target, kDishSlowProof)) condition(eConditionType::Slow, kDishSlowTurns);
      break;
    case eDishKind::Knock:
      // Several knock-back dishes may strike one actor, as in the homing barrage, so each actor is
      // listed once. Nobody is moved here: that waits for the follow-up, so victims stay put while
      // the other dishes are dealt with.
      if (std::find(blowAwayList_.begin(), blowAwayList_.end(), target) == blowAwayList_.end()) {
        blowAwayList_.push_back(target);
      }
      break;
    case eDishKind::Poison:
      if (!DishSparedBy(*target, kDishPoisonProof)) condition(eConditionType::Poisoning, -1);
      break;
    case eDishKind::Bind: condition(eConditionType::Bind, -1); break;
    case eDishKind::Weaken:
      // One exemption check covers both conditions: an unsealed actor of a listed type is spared
      // Soften as well as Weaken.
      if (!DishSparedBy(*target, kDishWeakenProof)) {
        condition(eConditionType::Weaken, -1);
        condition(eConditionType::Soften, -1);
      }
      break;
    case eDishKind::Fire: {
      CDungeonMap* floor = target->floorMap_ != nullptr ? target->floorMap_ : map_;
      CCell* cell = floor != nullptr ? floor->GetCellAt(target->GetPoints()) : nullptr;
      if (cell == nullptr || !cell->IsFloor()) return;
      // What lies on the cell decides the outcome: a Fire is strengthened and keeps its source, a
      // Puddle gives way to a new Fire, and any other landform stays and stops the dish's fire.
      if (auto* landform = static_cast<CLandform*>(cell->GetObj(eGameObjType::Landform))) {
        if (landform->IsType(eLandformType::Fire)) {
          if (auto* fire = dynamic_cast<CFireImpl*>(landform->GetImpl())) fire->Strengthen(0);
          if (CSoundManager* sounds = CSoundManager::getInstance()) sounds->playSe(SETypeOf(eSEType::SE0118));
          return;
        }
        if (!landform->IsType(eLandformType::Puddle)) return;
        floor->RemoveLandform(landform);
      }
      auto* item = static_cast<CItem*>(cell->GetObj(eGameObjType::Item));
      const IItemImpl* impl = item != nullptr ? item->GetImpl() : nullptr;
      // No fire is made on a trap or a stair. Other items don't prevent it and are handed to the
      // new fire further down.
      if (impl != nullptr && (impl->IsCategory(eItemCategory::Trap) || impl->IsCategory(eItemCategory::Stair))) return;
      CLandform* made = floor->CreateLandform(static_cast<int>(eLandformType::Fire), cell->GetPoint(), PlaceExact);
      if (made == nullptr) return;
      if (auto* fire = dynamic_cast<CFireImpl*>(made->GetImpl())) {
        // The source is set before the fire is strengthened or touches the item, so both happen
        // with the thrower already recorded.
        fire->SetSource(user);
        fire->Strengthen(0);
      }
      if (item != nullptr) made->AffectObject(item);
      // Played directly and not through the sequence, because this method already runs at the
      // moment the effect is due.
      if (CSoundManager* sounds = CSoundManager::getInstance()) sounds->playSe(SETypeOf(eSEType::SE0118));
      break;
    }
    default: break;
  }
}

void ThrowingDishBarrage::BlowAwayStruck(std::vector<IGameObj*>* list) {
  CActor* user = AsActor(user_);
  // An empty list is the common case, as the follow-up is queued whether or not a knock-back dish
  // struck anyone; it then ends here without a blow-out.
  if (list == nullptr || list->empty() || user == nullptr) return;
  auto blow = std::make_unique<CBlowOutAction>(user, user->GetPoints(), *list, false);
  blow->attackKind_ = attackKind_;
  blow->skillId_ = GetSkillId();
  blow->maxDistance_ = kKnockDistance;
  blow->collisionDamage_ = kKnockCollision;
  blow->wallDamage_ = true;
  CActionManager::GetInstance()->Add(std::move(blow));
}

bool ThrowingDishBarrage::StartBlowAway(CCommandController& sequence, std::vector<IGameObj*>* list) {
  sequence.Emplace<CCmdCallFunction>(MakeDelegator(this, &ThrowingDishBarrage::BlowAwayStruck, list), 0.0f);
  return true;
}

void ThrowingDishBarrage::QueueBlowAway() {
  using FollowUp = CCmdAction<ThrowingDishBarrage, std::vector<IGameObj*>>;
  // The follow-up holds pointers to the list and to this skill, not a copy, so it sees actors
  // added by effects that fire after Execute has returned. The skill must therefore outlive the
  // action and must not be executed again before it runs, since Execute clears the list.
  CActionManager::GetInstance()->Add(std::make_unique<FollowUp>(
      &blowAwayList_, this, [](ThrowingDishBarrage* skill, CCommandController& sequence, std::vector<IGameObj*>* list) {
        return skill->StartBlowAway(sequence, list);
      }));
}

// --- ThrowingDishSpreadBarrage ---

void ThrowingDishSpreadBarrage::ThrowDishes(float start, int count, bool passWalls) {
  CActor* user = AsActor(user_);
  const bool shown = shown_ && sequence_ != nullptr;
  if (shown) sequence_->Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0143), start);
  Line lines[3];
  eDishKind kinds[3];
  float arrivals[3];
  int withVictim = 0;
  // Tracing and hitting are separate passes because the first hit already needs to know whether
  // two or more lines found a victim, which decides if it is dealt quietly.
  for (int i = 0; i < 3; ++i) {
    // The mask wraps the eight directions: facing 0 has direction 7 on its left (-1 & 7), and
    // facing 7 has direction 0 on its right (8 & 7).
    const int direction = (user->facing_ - 1 + i) & 7;
    lines[i] = TraceFrom(direction, count, passWalls);
    if (lines[i].victim != nullptr) ++withVictim;
    kinds[i] = RollKind(kWeights);
    arrivals[i] = PushDishFlight(kinds[i], direction, lines[i].last, start);
  }
  int64_t total = 0;
  int hits = 0;
  float lineAt = start;
  for (int i = 0; i < 3; ++i) {
    if (lines[i].victim == nullptr) continue;
    const int damage = HitWithDish(kinds[i], *lines[i].victim, arrivals[i], withVictim >= 2);
    // Misses (-1) and zero damage stay out of the average. Hits of 30 and 15 with one miss give 45
    // / 2 = 22, rounded down.
    if (damage <= 0) continue;
    ++hits;
    total += damage;
    lineAt = std::max(lineAt, arrivals[i]);
  }
  // Two victims of whom one was missed still get this line, since the single hit was dealt
  // quietly. The test on `hits` also prevents a division by zero.
  if (withVictim >= 2 && hits > 0) PutLine(FormatConstText(kDishAverageLine, {static_cast<int>(total / hits)}), lineAt);
}

// --- ThrowingDishBurstBarrage ---

void ThrowingDishBurstBarrage::ThrowDishes(float start, int count, bool passWalls) {
  CActor* user = AsActor(user_);
  if (shown_ && sequence_ != nullptr) sequence_->Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0143), start);
  const Line line = TraceFrom(user->facing_, count, passWalls);
  // The neighbours are gathered before any damage is dealt, so what happens to the centre can't
  // change who is caught in the burst. A cell missing at the map's edge is skipped.
  std::vector<CActor*> splash;
  if (line.victim != nullptr && map_ != nullptr) {
    const CCell* centre = map_->GetCellAt(line.victim->GetPoints());
    for (int d = 0; centre != nullptr && d < DirectionCount; ++d) {
      const CCell* next = centre->GetNeighbour(d);
      CActor* other = next != nullptr ? AsActor(next->GetObj(eGameObjType::Actor)) : nullptr;
      if (other != nullptr && other != user && IsKelvaneFoe(*user, *other, false)) splash.push_back(other);
    }
  }
  const eDishKind kind = RollKind(kWeights);
  const float arrival = PushDishFlight(kind, user->facing_, line.last, start);
  if (line.victim == nullptr) return;
  const bool quiet = !splash.empty();
  // HitWithDish passes this skill to the damage calculation, so the power has to be set before
  // each group of hits. It is left at the splash value afterwards, which is why the centre's value
  // is set anew on each throw.
  power_ = kCentrePower;
  int64_t total = 0;
  int hits = 0;
  const int centre = HitWithDish(kind, *line.victim, arrival, quiet);
  if (centre > 0) {
    total += centre;
    ++hits;
  }
  power_ = kSplashPower;
  for (CActor* other : splash) {
    // Landing 0.1 s after the centre puts the neighbours' effects behind the centre's, in the
    // unseen form's sort as well.
    const int damage = HitWithDish(kind, *other, arrival + 0.1f, quiet);
    if (damage > 0) {
      total += damage;
      ++hits;
    }
  }
  if (!splash.empty() && hits > 0) {
    PutLine(FormatConstText(kDishAverageLine, {static_cast<int>(total / hits)}), arrival + 0.1f);
  }
}

// --- ThrowingDishHomingBarrage ---

bool ThrowingDishHomingBarrage::CanExecute() {
  targets_.clear();
  CActor* user = AsActor(user_);
  if (user == nullptr) return true;
  if (target_ != nullptr) TurnToward(user, target_);
  for (CActor* other : CollectLiveActors(user, false)) {
    if (IsInReach(user, other) && IsKelvaneFoe(*user, *other, true)) targets_.push_back(other);
  }
  // An empty target list is no refusal: Execute then throws a single dish ahead.
  return true;
}

std::vector<IGameObj*> ThrowingDishHomingBarrage::SpreadDishes(std::vector<IGameObj*> targets, int dishes) {
  std::vector<IGameObj*> out;
  // Besides having nothing to share out, an empty list would make n zero and the loop below
  // endless.
  if (targets.empty()) return out;
  const int n = static_cast<int>(targets.size());
  // Whole rounds go to everybody first. Three targets and ten dishes make three rounds and one
  // dish left for a random target; with twelve targets no round fits, and ten distinct ones get a
  // dish each.
  while (dishes >= n) {
    out.insert(out.end(), targets.begin(), targets.end());
    dishes -= n;
  }
  if (dishes > 0) {
    // Shuffling and then taking the front keeps the leftover dishes on distinct targets. The list
    // came by value, so the caller's order is untouched.
    ShuffleArray(targets.data(), n);
    out.insert(out.end(), targets.begin(), targets.begin() + dishes);
  }
  // Mixes the rounds, so the dishes don't visit the targets in a repeating order.
  ShuffleArray(out.data(), static_cast<int>(out.size()));
  return out;
}

void ThrowingDishHomingBarrage::Execute() {
  blowAwayList_.clear();
  pendingEffects_.clear();
  CActor* user = AsActor(user_);
  if (user == nullptr || map_ == nullptr) return;
  // Without targets the roll isn't made at all, so an empty throw spends no draw on it.
  const bool special = !targets_.empty() && GameRandom::Instance().nextUInt32() % 100 < kSpecialChance;
  PutLine(FormatConstText(special ? kDishSpecialLine : kDishBarrageLine, {LogNameOf(user)}), 0.0f);
  // With nobody to strike, one dish flies to the next cell and no hit is dealt, so there are no
  // effects to apply and no knock-back to queue.
  if (targets_.empty()) {
    const float start = ThrowMotion(*user);
    if (shown_ && sequence_ != nullptr) sequence_->Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0143), start);
    const eDishKind kind = RollKind(kWeights);
    const CCell* cell = map_->GetCellAt(user->GetPoints());
    PushDishFlight(kind, user->facing_, cell != nullptr ? cell->GetNeighbour(user->facing_) : nullptr, start);
    return;
  }
  if (special) {
    ExecuteSpecial(*user);
  } else {
    ExecuteNormal(*user);
  }
  // The special form deals its damage without dish kinds, so after it this call and the follow-up
  // find empty lists.
  ApplyPendingEffects();
  QueueBlowAway();
}

void ThrowingDishHomingBarrage::ExecuteSpecial(CActor& user) {
  const bool shown = shown_ && sequence_ != nullptr;
  // Her own lines' draws are made unseen too, so that both forms draw alike.
  const bool own = user.actorType_ == Kelvane::kActorType;
  // For a user of another type `own` is false and neither chance is drawn.
  const bool firstLine = own && GameRandom::Instance().chance(0.5f);
  const bool secondLine = own && GameRandom::Instance().chance(0.5f);
  if (shown) {
    const int first = user.category_ == eActorCategory::Player ? 55
                      : user.category_ == eActorCategory::Boss ? 29
                                                               : AnimIndex::SkillAttack;
    // The camera holds on her while the dishes rain, and shakes with them.
    PushCall(MakeDelegator(&HoldCameraOn, static_cast<const IGameObj*>(&user)), 0.0f);
    sequence_->Emplace<CCmdPlayAnim>(&user, first, false, 0.0f);
    // The second row starts exactly when the first has played out.
    sequence_->Emplace<CCmdPlayAnim>(&user, first + 1, false, user.GetAnimDuration(first));
    if (firstLine) {
      PushCall(MakeDelegator(&user, &CActor::PlayVoice, voiceid::Talvo_Chapter_01_075), 0.0f);
    } else {
      sequence_->Emplace<CCmdSystemVoice>(&user, static_cast<int>(eVoiceGroup::Spell), 0.0f, false, false);
    }
    if (secondLine) PushCall(MakeDelegator(&user, &CActor::PlayVoice, voiceid::Talvo_Chapter_01_076), kDishSecondLineAt);
    PushPlayAnimation(*sequence_, kDishFallScreen, 0.0f, nullptr);
    sequence_->Emplace<CCmdIdleAnim>(&user, spellcard::SetPlayTime(kDishFallScreen), true);
    for (const spellcard::Shake& shake : kDishRainShakes) spellcard::PushShakePair(*sequence_, &user, kDishFallScreen, shake);
    PushCall(MakeDelegator(&charsteps::FollowViewer, map_), kDishRainEnd);
  }
  // Three more hits per point of the orb: a value of 2 gives 3 * 2 + 11 = 17. The cap of 100
  // points limits it to 311.
  const int hitsPerTarget =
      3 * static_cast<int>(std::min<uint32_t>(GetEquippedOrbValue(OrbType(eOrbType::CannonShot), &user), 100)) +
      kSpecialHits;
  float latest = kDishSpecialStart;
  int64_t grand = 0;
  int counted = 0;
  for (IGameObj* obj : targets_) {
    PushNotifyPlayerStruck(obj, 0.0f);
    CActor* target = AsActor(obj);
    int64_t total = 0;
    // The clock starts again for each target, so the hits rain on all of them at the same time and
    // not one after another.
    float t = kDishSpecialStart;
    for (int i = 0; i < hitsPerTarget; ++i) {
      const int damage = shown ? sequence_->PushMethodDamage(&user, obj, this, t, true, i == 0)
                               : ApplyMethodDamageNow(&user, obj, this, true, i == 0);
      if (damage > 0) total += damage;
      // A target out of sight leaves before the clock advances, so its hits all fall at the start
      // time; a seen one takes them 0.1 s apart, eleven hits spanning one second.
      if (!shown || target == nullptr || !IsSeenCell(target)) continue;
      if (damage > 0) {
        PushHurtReaction(target, t);
        sequence_->Emplace<CCmdIdleAnim>(target, t + 0.3f, true);
      }
      HitFlashLook look{.effectId = EffectTypeOf(eEffectType::hit_strike), .offset = {50.0f, 30.0f}, .scale = 1.5f,
                        .speed = 1.5f};
      PushHitFlash(target, look, t);
      sequence_->Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0100), t);
      t += 0.1f;
      latest = std::max(latest, t);
    }
    if (total >= 1) {
      // The sum is kept in 64 bits and clamped for the text, so many large hits can't overflow the
      // printed number.
      PutLine(FormatConstText(kDishTotalLine, {LogNameOf(&user), LogNameOf(obj), static_cast<int>(std::min<int64_t>(total, INT32_MAX))}), t);
      ++counted;
      grand += total;
    }
  }
  // The average is of the totals per target, not per hit: totals of 110 and 90 print 100. A lone
  // target already has its own total line.
  if (counted >= 2) PutLine(FormatConstText(kDishAverageLine, {static_cast<int>(grand / counted)}), latest);
}

void ThrowingDishHomingBarrage::ExecuteNormal(CActor& user) {
  const bool shown = shown_ && sequence_ != nullptr;
  const int dishes =
      static_cast<int>(std::min<uint32_t>(GetEquippedOrbValue(OrbType(eOrbType::CannonShot), &user), 100)) + kDishes;
  // From here on the list holds one entry per dish, not per target, so the same actor may appear
  // several times.
  targets_ = SpreadDishes(targets_, dishes);
  if (shown) {
    PushCall(MakeDelegator(&user, &CActor::SetEquipmentShown, false), 0.0f);
    sequence_->Emplace<CCmdSystemVoice>(&user, static_cast<int>(eVoiceGroup::Attack), 0.0f, false, false);
  }
  ViewRect view;
  if (const CDungeonCamera* camera = map_->GetCamera()) view = camera->GetViewRect();
  // The margin lets a dish aimed outside the view leave the screen before its flight ends.
  view = {view.left - kViewMargin, view.top - kViewMargin, view.right + kViewMargin, view.bottom + kViewMargin};
  CGameObjManager* objects = CGameObjManager::FindInstance();
  float s = 0.0f;
  float motionEnd = 0.0f;
  float latest = 0.0f;
  int64_t total = 0;
  int hits = 0;
  const CCell* from = map_->GetCellAt(user.GetPoints());
  for (IGameObj* obj : targets_) {
    // Rolled inside the loop in both forms, so kind and damage are drawn in turn, dish by dish.
    // Rolling the kinds only when shown would make the two forms diverge.
    const eDishKind kind = RollKind(kWeights);
    CActor* target = AsActor(obj);
    float arrival = s;
    if (shown) {
      const int direction = CDungeonMap::GetDirection(user.GetPoints(), obj->GetPoints());
      // The throw rows are laid out by direction, so direction 3 is row 28 for the player; the
      // clamp keeps any other value within the eight rows.
      const int row = (user.category_ == eActorCategory::Player ? Kelvane::kPlayerThrow : AnimIndex::Attack) +
                      std::clamp(direction, 0, 7);
      sequence_->Emplace<CCmdPlayAnim>(&user, row, false, s);
      // Overwritten by each dish, so the idle pose and the equipment come back after the last
      // throw's motion.
      motionEnd = s + user.GetAnimDuration(row);
      s += kDishPoseDelay;
      sequence_->Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0143), s);
      arrival = s;
      const CCell* to = map_->GetCellAt(obj->GetPoints());
      if (from != nullptr && to != nullptr && objects != nullptr) {
        const float lift = 15.0f - user.pixelOffset_.y;
        FloatPoint a;
        user.CellToPixel(a, from->GetPoint());
        a.y += lift;
        FloatPoint b;
        user.CellToPixel(b, to->GetPoint());
        b.y += lift;
        b = ClipToView(a, b, view);
        // Taken from the clipped end, so a target beyond the view is struck when its dish leaves
        // the picture.
        arrival = FlightArrival(a, b, s, kDishSecondsPerPixel);
        PushFlyingProjectile(*sequence_, DishFlightLook(kind), a, b, s, arrival);
      }
    }
    if (target == nullptr) continue;
    // Dealt quietly even for a single dish, because the average line at the end speaks for the
    // whole barrage.
    const int damage = HitWithDish(kind, *target, arrival, true);
    if (damage > 0) {
      total += damage;
      ++hits;
    }
    latest = std::max(latest, arrival);
  }
  if (shown) {
    sequence_->Emplace<CCmdIdleAnim>(&user, motionEnd, true);
    PushCall(MakeDelegator(&user, &CActor::SetEquipmentShown, true), motionEnd);
  }
  if (hits > 0) PutLine(FormatConstText(kDishAverageLine, {static_cast<int>(total / hits)}), latest);
}
