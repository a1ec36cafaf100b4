// Tulveth's arrows: the line search, the flight, the hits and their lines,
// and the penetrating arrow that crosses the whole floor.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "game/action/damagesequences.h"
#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/actor/chars/tulveth.h"
#include "game/command/cmdactor.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/command/deferredcall.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttypes.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/landform.h"
#include "game/dungeon/messagelog.h"
#include "game/item/orbdata.h"
#include "game/item/orbeffects.h"
#include "game/sound/setypes.h"
#include "game/sound/soundenums.h"
#include "game/state/textformat.h"

namespace {

using Orrin::Primitive::QzPoint;

constexpr const char* kArrowHitKey = "const_g_pszAttackActionMessage_0";
constexpr const char* kArrowTotalKey = "const_g_pszAttackActionMessage_1";
constexpr const char* kArrowAverageKey = "const_g_pszAttackActionMessage_2";
constexpr int32_t kArrowLayer = 2;
// Cells are 100 pixels wide, so this is the distance from a cell's middle to its edge.
constexpr float kArrowHalfCell = 50.0f;
constexpr float kArrowHeight = 15.0f;
constexpr int kCertainCritical = 100;

// The critical hit's flash: Critical, larger and at its own speed.
constexpr HitFlashLook kArrowCriticalLook{.effectId = EffectTypeOf(eEffectType::Critical), .scale = 2.5f, .speed = 1.0f};

// Indexed by direction: 0 is north, where y falls, and the numbers go on clockwise, so 2 is east
// and 6 is west. ArrowRotation relies on the same order.
constexpr QzPoint kArrowSteps[] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};

// The mask wraps any direction into the table: 9 becomes 1 and -1 becomes 7.
QzPoint ArrowStep(int direction) { return kArrowSteps[static_cast<size_t>(direction & 7)]; }

// A landform that neither lets walkers nor shots in stops the arrow.
bool StopsArrow(const CCell& cell) {
  const auto* landform = static_cast<const CLandform*>(cell.GetObj(eGameObjType::Landform));
  const ILandformImpl* kind = landform != nullptr ? landform->GetImpl() : nullptr;
  // Being passable in either way is enough to let the arrow through, and a cell without a landform
  // never stops it.
  return kind != nullptr && !kind->IsPassable() && !kind->IsShotPassable();
}

CActor* LiveActorOn(const CCell& cell) {
  CActor* actor = AsActor(cell.GetObj(eGameObjType::Actor));
  // An actor that is no longer alive counts as an empty cell, so arrows fly on over it.
  return actor != nullptr && actor->IsAlive() ? actor : nullptr;
}

float PixelDistance(FloatPoint a, FloatPoint b) { return std::hypot(b.x - a.x, b.y - a.y); }

// The pixel point of a cell's corner, where an actor standing on it is drawn from.
FloatPoint CellPixel(QzPoint cell) { return {static_cast<float>(cell.x) * 100.0f, static_cast<float>(cell.y) * 100.0f}; }

}  // namespace

// ---- the shot ----

bool ArrowAttack::CanExecute() {
  // Skills with an id keep the flags they were built with. For a plain arrow the wall flag is set
  // or cleared on each call, so taking the orb off takes effect at the next check; the other flags
  // stay untouched.
  if (GetSkillId() != 0) return true;
  const CActor* user = AsActor(user_);
  const bool liberated = user != nullptr && user->FindEquipOrb(OrbId(eOrbType::Liberation));
  flags_ = static_cast<uint8_t>(liberated ? flags_ | MethodFlags::IgnoreWalls : flags_ & ~MethodFlags::IgnoreWalls);
  return true;
}

const char* ArrowAttack::ShotMessageKey() const {
  switch (static_cast<eSkillId>(GetSkillId())) {
    case eSkillId::PoisonDrinkArrow: return "const_g_pszTulvethArrowMessage_1";
    case eSkillId::SleepDrinkArrow: return "const_g_pszTulvethArrowMessage_2";
    case eSkillId::DetonatingDrinkArrow: return "const_g_pszTulvethArrowMessage_3";
    // Any skill id without a case of its own, 0 included, shares this message.
    default: return "const_g_pszTulvethArrowMessage_0";
  }
}

int ArrowAttack::ShotCount(const CActor& user) const {
  if (GetSkillId() != 0) return 1;
  const uint32_t shots = GetEquippedOrbValue(OrbId(eOrbType::MultipleAttack), &user);
  // An orb value of 0 means one ordinary shot. The limit is applied before the cast, so a value of
  // 250 gives 99.
  return shots == 0 ? 1 : static_cast<int>(std::min<uint32_t>(shots, 99));
}

FloatPoint ArrowAttack::ArrowPoint(QzPoint cell, int direction, bool high) {
  const QzPoint step = ArrowStep(direction);
  // For cell (3, 2) facing east, x is 300 + 50 + 50 = 400, the edge towards the next cell, and y
  // is 200 + 15 = 215; a high arrow is drawn at y 190.
  return {static_cast<float>(cell.x) * 100.0f + kArrowHalfCell + static_cast<float>(step.x) * kArrowHalfCell,
          static_cast<float>(cell.y) * 100.0f + kArrowHeight + static_cast<float>(step.y) * kArrowHalfCell -
              (high ? kHighArrowLift : 0.0f)};
}

float ArrowAttack::ArrowRotation(int direction) {
  // Each direction is an eighth of a full turn. West (6) gives 0, the unturned image, and east (2)
  // gives pi. The direction is not masked here, so it must already be 0 to 7.
  return static_cast<float>((direction + 2) % 8) * std::numbers::pi_v<float> / 4.0f;
}

// Walks from the archer's cell, looking one cell ahead for a wall or an actor. It reads facing_,
// so the archer must already be turned. Visibility is tested on the cells walked, never on the
// target's own, so lastSeen is at most the cell before the target.
ArrowAttack::ShotLine ArrowAttack::SearchLine(const CActor& user) const {
  ShotLine line;
  if (map_ == nullptr) return line;
  const int d = user.facing_ & 7;
  const CCell* cell = map_->GetCellAt(user.GetPoints());
  const CCell* before = cell;
  bool seen = false;
  // n counts the cells looked at ahead of the archer: a range of 10 examines ten of them and ends
  // when n reaches 0.
  for (int n = range_; cell != nullptr;) {
    if (map_->IsVisible(cell->GetPoint(), &user)) {
      line.lastSeen = cell->GetPoint();
      // The arrow enters the picture from the cell before the first seen one. If the archer's own
      // cell is seen, before and cell are the same and the flight starts with her.
      if (!seen) line.start = before->GetPoint();
      seen = true;
    }
    const CCell* next = cell->GetNeighbour(d);
    if (next == nullptr) break;
    // IgnoreWalls skips both tests, walls and landforms alike. This comes before the actor test,
    // so nobody behind a wall becomes the target.
    if ((flags_ & MethodFlags::IgnoreWalls) == 0 && (!map_->CanReachNeighbour(cell, next) || StopsArrow(*next))) break;
    if (CActor* actor = LiveActorOn(*next)) {
      line.target = actor;
      break;
    }
    if (--n <= 0) break;
    before = cell;
    cell = next;
  }
  line.flight = seen;
  return line;
}

bool ArrowAttack::IsVisible() const {
  const CActor* user = AsActor(user_);
  if (user == nullptr || map_ == nullptr) return false;
  if (map_->IsVisible(user->GetPoints(), user)) return true;
  // Execute turns the archer towards target_, which may not have happened yet, so the direction is
  // worked out from the target and facing_ serves only without one.
  const int d = target_ != nullptr ? CDungeonMap::GetDirection(user->GetPoints(), target_->GetPoints()) : user->facing_;
  const CCell* cell = map_->GetCellAt(user->GetPoints());
  for (int n = range_; cell != nullptr;) {
    const CCell* next = cell->GetNeighbour(d & 7);
    if (next == nullptr) return false;
    if (map_->IsVisible(next->GetPoint(), user)) return true;
    // The cell just looked at is the last one when the range is used up or a live actor stands
    // there, since the arrow goes no further.
    if (--n <= 0 || LiveActorOn(*next) != nullptr) return false;
    if ((flags_ & MethodFlags::IgnoreWalls) == 0) {
      const auto* landform = static_cast<const CLandform*>(next->GetObj(eGameObjType::Landform));
      if (landform != nullptr && landform->GetImpl() != nullptr && !landform->GetImpl()->IsThrowPassable()) return false;
      if (!map_->CanReachNeighbour(cell, next)) return false;
    }
    cell = next;
  }
  return false;
}

float ArrowAttack::PushShotStart(CActor& user, CActor* target) {
  // Only a neighbour turns to face the archer; a target further off keeps its facing.
  if (target != nullptr && CDungeonMap::IsAdjacent(user.GetPoints(), target->GetPoints())) {
    PushTurnToward(target, &user, 0.0f);
  }
  PushNotifyPlayerStruck(target, 0.0f);
  // An unseen archer plays no draw, so the arrow leaves at 0 and nothing waits for a pose nobody
  // sees.
  if (map_ == nullptr || !map_->IsVisible(user.GetPoints(), &user)) return 0.0f;
  CCommandController& seq = *sequence_;
  // The equipment is hidden for the length of the pose, and the matching call at kPoseLength
  // brings it back. The two must stay a pair, or the archer would be left without it.
  PushCall(MakeDelegator(&user, &CActor::SetEquipmentShown, false), 0.0f);
  seq.Emplace<CCmdAttackAnim>(&user, AnimIndex::Attack, false, 0.0f);
  seq.Emplace<CCmdIdleAnim>(&user, kPoseLength, true);
  PushCall(MakeDelegator(&user, &CActor::SetEquipmentShown, true), kPoseLength);
  seq.Emplace<CCmdSystemVoice>(&user, GetSkillId() == 0 ? eVoiceGroup::Attack : eVoiceGroup::Spell, 0.0f);
  return kDrawTime;
}

float ArrowAttack::PushFlight(const CActor& user, FloatPoint from, FloatPoint to, float start) {
  // Ten cells in a straight line are 1000 pixels and take 0.5 s. A diagonal cell is about 141
  // pixels, so it takes longer to cross.
  const float arrival = start + kSecondsPerPixel * PixelDistance(from, to);
  CGameObjManager* objects = CGameObjManager::FindInstance();
  CEffect* arrow = objects != nullptr ? objects->CreateEffect(EffectTypeOf(eEffectType::arrow)) : nullptr;
  // The arrival is returned even when no effect can be made, so the hits keep their timing without
  // a picture.
  if (arrow == nullptr) return arrival;
  arrow->rotation_ = ArrowRotation(user.facing_);
  arrow->drawLayer_ = kArrowLayer;
  arrow->pixelPos_ = from;
  // Showing and moving share the same start and end, so the arrow disappears on arrival.
  sequence_->Emplace<CCmdPlayEffect>(arrow, false, start, arrival);
  sequence_->Emplace<CCmdMoveLocation>(arrow, from, to, start, arrival, 0);
  return arrival;
}

void ArrowAttack::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  // Must come before SearchLine, which follows facing_ and not target_.
  if (target_ != nullptr) TurnToward(user, target_);
  if (map_ == nullptr || map_->GetCellAt(user->GetPoints()) == nullptr) return;
  const ShotLine line = SearchLine(*user);
  // From here on the arrow's victim is whoever the line met first, which need not be target_ if
  // someone stands in between.
  CActor* target = line.target;
  const std::string text = FormatConstText(ShotMessageKey(), {user->GetLogName()});
  const int shots = ShotCount(*user);
  const int attackType = attackKind_;
  if (!shown_ || sequence_ == nullptr) {
    // PushShotStart does the same turn in the shown form.
    if (target != nullptr && CDungeonMap::IsAdjacent(user->GetPoints(), target->GetPoints())) TurnToward(target, user);
    AddLogMessage(text, 0);
    if (target == nullptr) return;
    if (shots == 1) {
      HitImmediate(target, false);
    } else {
      int sum = 0;
      // With several shots each hit goes to the backlog only, and a single line with the sum
      // follows. If every shot misses the sum is 0 and the line is left out.
      for (int s = 0; s < shots; ++s) sum += HitImmediate(target, true);
      if (sum > 0) AddLogMessage(FormatConstText(kArrowTotalKey, {user->GetLogName(), target->GetLogName(), sum}), 0);
    }
    // Checked once after the last shot, so all shots are applied before a death is dealt with.
    CheckDeathAfterDamage(target, user, attackType, GetSkillId());
    return;
  }
  CCommandController& seq = *sequence_;
  const float t0 = PushShotStart(*user, target);
  PushLogMessage(text, 0, t0);
  seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0103), t0);
  // If no cell of the line is seen there is no flight, and the hits fall at the moment the arrow
  // leaves.
  float t1 = t0;
  if (line.flight) {
    // From the edge of the first seen cell to the middle of the cell after the last.
    const bool high = user->rank_ == kHighArrowRank;
    const QzPoint step = ArrowStep(user->facing_);
    // ArrowPoint already reaches the edge of the last seen cell, and the next two lines add
    // another half. For an archer at x 2 facing east and a target at x 5, lastSeen is 4, giving
    // 500 and then 550, the middle of the target's cell.
    FloatPoint to = ArrowPoint(line.lastSeen, user->facing_, high);
    to.x += static_cast<float>(step.x) * kArrowHalfCell;
    to.y += static_cast<float>(step.y) * kArrowHalfCell;
    t1 = PushFlight(*user, ArrowPoint(line.start, user->facing_, high), to, t0);
  }
  if (target == nullptr) return;
  float t = t1;
  if (shots == 1) {
    HitAnimated(target, t, false);
  } else {
    int sum = 0;
    for (int s = 0; s < shots; ++s, t += kShotGap) sum += HitAnimated(target, t, true);
    // The loop leaves t one gap past the last hit. Three shots from 0.50 strike at 0.50, 0.58 and
    // 0.66 and end with t at 0.74; stepping back puts the sum and the death check at 0.66.
    t -= kShotGap;
    if (sum > 0) PushLogMessage(FormatConstText(kArrowTotalKey, {user->GetLogName(), target->GetLogName(), sum}), 0, t);
  }
  // Queued after the hits and not run now, because their damage is itself applied by queued calls.
  PushCall(MakeDelegator(&CheckDeathAfterDamage, target, user, attackType, GetSkillId()), t);
}

// ---- one hit ----

void ArrowAttack::SetArrowCritical(const CActor& user, const CActor& target) {
  // Written before every hit, as one method object strikes targets in different states and a
  // leftover 100 would make the next hit critical too.
  criticalRate_ = !user.HasCondition(eConditionType::Sealed) && target.HasCondition(eConditionType::Float)
                      ? static_cast<int8_t>(kCertainCritical)
                      : 0;
}

int ArrowAttack::HitAnimated(CActor* target, float time, bool multi) {
  CActor* user = AsActor(user_);
  if (user == nullptr || target == nullptr || sequence_ == nullptr) return 0;
  SetArrowCritical(*user, *target);
  bool critical = false;
  // The hit is computed now, while the sequence is being built; only its effects wait for `time`.
  // That is why the damage can be returned at once and callers can add up a total before anything
  // is shown.
  const DamageResult result = ComputeMethodHit(user, target, *this, true, kNoSwingSlot, multi, time, &critical);
  // The result may name another object as the one struck, and the damage goes to that one. The log
  // line and the animation below still use the original target.
  IGameObj* struck = result.target != nullptr ? result.target : target;
  PushCall(MakeDelegator(struck, &IGameObj::ApplyDamage, result), time);
  // The result has been queued for a miss as well; only the hit's line, sounds and animation are
  // skipped.
  if (result.hit == 0) return 0;
  PushLogMessage(FormatConstText(kArrowHitKey, {user->GetLogName(), target->GetLogName(), result.damage}),
                 multi ? MessageLog::kBacklogOnly : 0, time);
  // Drawn seen or not, so that both forms draw alike.
  const int shakes = critical ? DrawShakeCount() : 0;
  // The damage and the log line do not depend on sight; only what is drawn and heard does.
  if (map_ != nullptr && map_->IsVisible(target->GetPoints(), target)) {
    if (critical) {
      PushCriticalShake(shakes, time);
      sequence_->Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0113), time);
      PushHitFlash(target, kArrowCriticalLook, time);
    } else {
      sequence_->Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0100), time);
      PushHitFlash(target, HitFlashLook{}, time);
    }
    sequence_->Emplace<CCmdDamageAnim>(target, false, time);
    sequence_->Emplace<CCmdSystemVoice>(target, eVoiceGroup::Damage, time);
    sequence_->Emplace<CCmdIdleAnim>(target, time + kHurtLength, true);
  }
  return result.damage;
}

// Does at once what HitAnimated queues, and should be changed along with it: same computation,
// same receiver of the damage, same log line.
int ArrowAttack::HitImmediate(CActor* target, bool multi) {
  CActor* user = AsActor(user_);
  if (user == nullptr || target == nullptr) return 0;
  SetArrowCritical(*user, *target);
  bool critical = false;
  const DamageResult result = ComputeMethodHit(user, target, *this, true, kNoSwingSlot, multi, 0.0f, &critical);
  (result.target != nullptr ? result.target : target)->ApplyDamage(result);
  if (result.hit == 0) return 0;
  // The count is thrown away, but the draw must be made, so that the random numbers that follow
  // are the same whether or not the attack is shown.
  if (critical) (void)DrawShakeCount();
  AddLogMessage(FormatConstText(kArrowHitKey, {user->GetLogName(), target->GetLogName(), result.damage}),
                multi ? MessageLog::kBacklogOnly : 0);
  return result.damage;
}

// ---- the penetrating arrow ----

PenetrationArrow::PenetrationArrow(const SkillRow& row) : ArrowAttack(row) { flags_ = MethodFlags::IgnoreWalls; }

bool PenetrationArrow::IsVisible() const {
  const CActor* user = AsActor(user_);
  if (user == nullptr || map_ == nullptr) return false;
  // As in the base class, the direction comes from target_ when there is one, since Execute will
  // turn the archer that way.
  const int d = target_ != nullptr ? CDungeonMap::GetDirection(user->GetPoints(), target_->GetPoints()) : user->facing_;
  // Neither walls, range nor actors end this walk, matching the path Execute takes; it stops where
  // no neighbour is left.
  for (const CCell* cell = map_->GetCellAt(user->GetPoints()); cell != nullptr; cell = cell->GetNeighbour(d & 7)) {
    if (map_->IsVisible(cell->GetPoint(), user)) return true;
  }
  return false;
}

void PenetrationArrow::Execute() {
  // The list outlives a single use, so without this the actors of the last shot would be struck
  // again.
  targets_.clear();
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  if (target_ != nullptr) TurnToward(user, target_);
  if (map_ == nullptr) return;
  const CCell* origin = map_->GetCellAt(user->GetPoints());
  if (origin == nullptr) return;
  const int d = user->facing_ & 7;
  bool seen = false;
  QzPoint start;
  QzPoint lastSeen;
  const CCell* before = origin;
  // Starts at the neighbour, so the archer is never among her own targets. Neither range_ nor the
  // wall flag is read here; only the edge of the map ends the line.
  for (const CCell* cell = origin->GetNeighbour(d); cell != nullptr; cell = cell->GetNeighbour(d)) {
    if (map_->IsVisible(cell->GetPoint(), user)) {
      if (!seen) start = before->GetPoint();
      seen = true;
      lastSeen = cell->GetPoint();
    }
    // Actors are collected from near to far, and both forms below strike them in that order.
    // Unlike SearchLine, the walk goes on behind each one.
    if (CActor* actor = LiveActorOn(*cell)) targets_.push_back(actor);
    before = cell;
  }
  const std::string text = FormatConstText(ShotMessageKey(), {user->GetLogName()});
  const int shots = ShotCount(*user);
  // With more than one target the single hits go to the backlog, and one average line replaces the
  // totals per target.
  const bool several = targets_.size() > 1;
  const int attackType = attackKind_;
  // The aimed actor matters only for the turn and the struck notice; who is hit depends on the
  // line alone.
  CActor* aimed = AsActor(target_);
  int total = 0;
  if (!shown_ || sequence_ == nullptr) {
    if (aimed != nullptr && CDungeonMap::IsAdjacent(user->GetPoints(), aimed->GetPoints())) TurnToward(aimed, user);
    AddLogMessage(text, 0);
    for (IGameObj* obj : targets_) {
      CActor* target = AsActor(obj);
      if (shots == 1) {
        total += HitImmediate(target, several);
      } else {
        int sum = 0;
        for (int s = 0; s < shots; ++s) sum += HitImmediate(target, true);
        if (!several && sum > 0) {
          AddLogMessage(FormatConstText(kArrowTotalKey, {user->GetLogName(), target->GetLogName(), sum}), 0);
        }
        total += sum;
      }
      // Each target is checked right after its own hits, before the next one is struck.
      CheckDeathAfterDamage(target, user, attackType, GetSkillId());
    }
    if (several && total > 0) {
      // The average is taken over all actors on the line, missed ones included, and rounds down:
      // 50 damage on three targets gives 16. The test for several also keeps the divisor above 0.
      AddLogMessage(FormatConstText(kArrowAverageKey, {total / static_cast<int>(targets_.size())}), 0);
    }
    return;
  }
  CCommandController& seq = *sequence_;
  if (aimed != nullptr && CDungeonMap::IsAdjacent(user->GetPoints(), aimed->GetPoints())) {
    PushTurnToward(aimed, user, 0.0f);
  }
  PushNotifyPlayerStruck(aimed, 0.0f);
  // As in PushShotStart, the draw delays the arrow only when the archer is seen; here the
  // equipment stays visible.
  float t0 = 0.0f;
  if (map_->IsVisible(user->GetPoints(), user)) {
    seq.Emplace<CCmdAttackAnim>(user, AnimIndex::Attack, false, 0.0f);
    seq.Emplace<CCmdIdleAnim>(user, kPoseLength, true);
    t0 = kDrawTime;
  }
  PushLogMessage(text, 0, t0);
  seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0103), t0);
  const bool high = user->rank_ == kHighArrowRank;
  // Distances for the hit times are measured from the archer, unless the flight below sets a later
  // starting cell.
  FloatPoint originPixel = CellPixel(user->GetPoints());
  if (seen) {
    const FloatPoint from = ArrowPoint(start, d, high);
    // The flight ends at the far edge of the last seen cell. No half cell is added as in
    // ArrowAttack, because this arrow has no target to stop in.
    PushFlight(*user, from, ArrowPoint(lastSeen, d, high), t0);
    // Hits are timed from where the drawn arrow starts, so they keep pace with it. With start at x
    // 4, a target at x 9 in the same row is struck 500 * 0.0005 = 0.25 s after t0.
    originPixel = CellPixel(start);
  }
  float latest = t0;
  for (IGameObj* obj : targets_) {
    CActor* target = AsActor(obj);
    float t = t0 + kSecondsPerPixel * PixelDistance(originPixel, CellPixel(target->GetPoints()));
    // Taken before the shot loop moves t, so this is the latest time at which a target is first
    // struck.
    latest = std::max(latest, t);
    if (shots == 1) {
      total += HitAnimated(target, t, several);
    } else {
      int sum = 0;
      for (int s = 0; s < shots; ++s, t += kShotGap) sum += HitAnimated(target, t, true);
      // Steps back from the gap added after the last shot, as in ArrowAttack::Execute.
      t -= kShotGap;
      if (!several && sum > 0) {
        PushLogMessage(FormatConstText(kArrowTotalKey, {user->GetLogName(), target->GetLogName(), sum}), 0, t);
      }
      total += sum;
    }
    // Every target has its own check at the time of its last hit, so near ones can fall while the
    // arrow is still on its way to the far ones.
    PushCall(MakeDelegator(&CheckDeathAfterDamage, target, user, attackType, GetSkillId()), t);
  }
  if (several && total > 0) {
    // The average waits for the furthest target's first hit. Its value is already complete here,
    // because HitAnimated returns each damage while queuing it.
    PushLogMessage(FormatConstText(kArrowAverageKey, {total / static_cast<int>(targets_.size())}), 0, latest);
  }
}
