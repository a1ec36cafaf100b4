// Pelk's shared skill steps, its two barrages and its crow.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <numbers>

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
#include "game/actor/chars/pelk.h"
#include "game/attack/spellcardmethod.h"
#include "game/attack/strikeattack.h"
#include "game/attack/strikeorbs.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/dungeontypes.h"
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

constexpr const char* kBarrageLine = "const_g_pszBarrageMessage_0";
constexpr const char* kCrowLine = "const_g_pszCrowBarrageMessage_0";
// Returned by OpeningPose as the start of what follows, so changing it moves the log line, the
// sound and the flight together.
constexpr float kPoseDelay = 0.15f;
// The first crow's climb, and also the moment the second crow sets out, so the two read as one
// continuous flight.
constexpr float kCrowRise = 0.2f;
constexpr float kCrowOverlaysBack = 0.4f;
// Used twice: as the height in pixels the first crow climbs, and as the arc of the player's dive.
constexpr float kCrowArc = 170.0f;
constexpr float kCrowHeading = 500.0f;


// Wider than IsStrictlyHostile for a non-player user, who may send the crow at anyone; the two
// sides may aim only at each other.
bool AcceptsCrowTarget(const CActor& user, const CActor& target) {
  if (user.category_ == eActorCategory::NonPlayer) return true;
  if (user.IsPlayerSide()) return target.IsHostileSide();
  return target.IsPlayerSide();
}


}  // namespace

namespace pelkrules {

// A diagonal step counts as one: (1, 0) to (3, 1) is 2.
int Chebyshev(const QzPoint& a, const QzPoint& b) { return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y)); }

float Length(FloatPoint a, FloatPoint b) { return std::hypot(b.x - a.x, b.y - a.y); }

// Covers both wall types. The cell is read without a test, so it must not be null.
bool IsWallCell(const CCell* cell) {
  return cell->GetCellType() == eCellType::Wall || cell->GetCellType() == eCellType::HardWall;
}

// Callers add the value to a reach in cells, and PelkNormalBarrage also takes a value above 0 as
// leave to pass through walls.
uint32_t CannonShot(const CActor& user) { return GetEquippedOrbValue(OrbType(eOrbType::CannonShot), &user); }

// Callers store the result in criticalRate_ just before dealing damage to that target. The beam
// also compares it with 100 to choose the hit picture, so the two results must stay 0 and 100.
int8_t CriticalOn(const CActor& user, const CActor& target) {
  return target.HasCondition(eConditionType::Float) && !user.HasCondition(eConditionType::Sealed) ? 100 : 0;
}

// kQuarter is an eighth of a turn. Direction 6 gives (6 + 2) % 8 = 0 and no rotation, and
// direction 0 gives two steps, a quarter turn.
float StormRotation(int direction) {
  constexpr float kQuarter = std::numbers::pi_v<float> / 4.0f;
  return static_cast<float>((direction + 2) % 8) * kQuarter;
}

}  // namespace pelkrules

using namespace pelkrules;

// --- PelkSkill ---

float PelkSkill::OpeningPose(CActor& user, int row, float overlaysBack, int voiceGroup) {
  // With nothing to show, no commands are queued and the delay is 0, so callers can use the result
  // as their start time in either case.
  if (!shown_ || sequence_ == nullptr || !IsSeenCell(&user)) return 0.0f;
  PushCall(MakeDelegator(&user, &CActor::SetEquipmentShown, false), 0.0f);
  sequence_->Emplace<CCmdAttackAnim>(&user, row, false, 0.0f);
  // The motion's real length is needed for the standing pose and for the default return of the
  // equipment. The returned delay is shorter: an attack of 8 frames at 30 fps runs about 0.27 s,
  // so the shot leaves during it.
  const float motion = user.GetAnimDuration(row);
  sequence_->Emplace<CCmdIdleAnim>(&user, motion, true);
  // This undoes the hiding queued above; the two calls must stay a pair or the equipment would
  // remain hidden.
  PushCall(MakeDelegator(&user, &CActor::SetEquipmentShown, true), overlaysBack >= 0.0f ? overlaysBack : motion);
  sequence_->Emplace<CCmdSystemVoice>(&user, voiceGroup, 0.0f, false, false);
  return kPoseDelay;
}

PelkSkill::Stretch PelkSkill::SeenStretch(const CCell* from, int direction, const CCell* end) const {
  Stretch out;
  if (from == nullptr || map_ == nullptr) return out;
  // A visible start cell opens the stretch by itself, so Drawn() is true even if the walk below
  // finds nothing more.
  if (map_->IsVisible(from->GetPoint(), nullptr)) out.first = out.last = from;
  const CCell* previous = from;
  // `end` is itself examined, since c is advanced before the test; when `from` is already `end`
  // the loop does not run. With a null `end` only a break leaves the loop.
  for (const CCell* c = from; c != end;) {
    c = c->GetNeighbour(direction);
    if (c == nullptr) break;
    if (map_->IsVisible(c->GetPoint(), nullptr)) {
      // The stretch opens one cell before the first seen one, so the picture comes in from out of
      // sight instead of popping up.
      if (out.first == nullptr) out.first = previous;
      out.last = c;
    } else if (end == nullptr && out.last != nullptr) {
      break;
    }
    previous = c;
  }
  return out;
}

void PelkSkill::PushHitShow(CActor& target, float time, bool critical) {
  if (sequence_ == nullptr) return;
  PushImpact(target, time, critical);
  PushHurtReaction(&target, time);
  // The 0.3 s equals the length of the hop the piercing beam adds, so the target lands as it
  // returns to its standing pose.
  sequence_->Emplace<CCmdIdleAnim>(&target, time + 0.3f, true);
}

void PelkSkill::PushImpact(CActor& target, float time, bool critical) {
  if (sequence_ == nullptr) return;
  // A normal hit leaves this look at its defaults; the critical branch replaces the effect, its
  // scale and its speed before the flash is pushed.
  HitFlashLook look;
  if (critical) {
    PushCriticalShake(DrawShakeCount(), time);
    sequence_->Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0113), time);
    look.effectId = EffectTypeOf(eEffectType::Critical);
    look.scale = 2.5f;
    look.speed = 1.0f;
  } else {
    sequence_->Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0100), time);
  }
  PushHitFlash(&target, look, time);
}

FloatPoint PelkSkill::PixelAt(const CCell& cell, FloatPoint add) const {
  FloatPoint out;
  // The conversion goes through user_ whatever the cell, so user_ must be set.
  user_->CellToPixel(out, cell.GetPoint());
  return {out.x + add.x, out.y + add.y};
}

float PelkSkill::PushFlight(int effect, FloatPoint from, FloatPoint to, float rotation, FloatPoint scale, float speed,
                            float start) {
  CGameObjManager* objects = CGameObjManager::FindInstance();
  // The effect is created only when there is a sequence to play it.
  CEffect* flight = objects != nullptr && sequence_ != nullptr ? objects->CreateEffect(effect) : nullptr;
  // Without an effect the arrival is the start itself, so a hit that the caller times by the
  // result still happens, with no travel time.
  if (flight == nullptr) return start;
  flight->drawLayer_ = 2;
  flight->rotation_ = rotation;
  flight->scaling_ = scale;
  flight->animSpeed_ = speed;
  flight->pixelPos_ = from;
  // The flight time follows from the distance, so speed on screen is constant: 400 pixels take
  // 0.25 s. Playing and moving share the same end, and the picture goes away as it arrives.
  const float end = start + Length(from, to) * kSecondsPerPixel;
  sequence_->Emplace<CCmdPlayEffect>(flight, false, start, end);
  sequence_->Emplace<CCmdMoveLocation>(flight, from, to, start, end, static_cast<int>(eCmdEasing::Linear));
  return end;
}

float PelkSkill::PushCrows(CActor& user, const IGameObj* target, float f, bool curved) {
  // map_ and sequence_ are used unchecked from here on; both Execute methods that call this test
  // them first.
  const CCell* from = map_->GetCellAt(user.GetPoints());
  // No target makes the goal the user's own cell, which the early return below takes as "first
  // crow alone".
  const CCell* to = target != nullptr ? map_->GetCellAt(target->GetPoints()) : from;
  CGameObjManager* objects = CGameObjManager::FindInstance();
  if (from == nullptr || to == nullptr || objects == nullptr) return f;
  const int d = user.facing_;
  const float dx = static_cast<float>(DirectionStepX[d]);
  const float dy = static_cast<float>(DirectionStepY[d]);
  const FloatPoint p = PixelAt(*from, {0.0f, 15.0f - user.pixelOffset_.y});
  // Twenty pixels ahead and 170 up, since a smaller y is higher on the screen: facing along +x, r
  // is p + (20, -170).
  const FloatPoint r{p.x + dx * 20.0f, p.y + dy * 20.0f - kCrowArc};
  const int frame = CCmdIporateMoveLocation::kHeadingFrame[d];
  const auto crowAt = [&](FloatPoint at) {
    CEffect* crow = objects->CreateEffect(EffectTypeOf(eEffectType::fx417));
    if (crow == nullptr) return crow;
    crow->drawLayer_ = 2;
    // A negative x scale mirrors the picture, so one frame can serve two opposite headings.
    crow->scaling_ = {CCmdIporateMoveLocation::kHeadingMirrored[d] ? -CCmdIporateMoveLocation::kScale
                                                                    : CCmdIporateMoveLocation::kScale,
                      CCmdIporateMoveLocation::kScale};
    crow->pixelPos_ = at;
    return crow;
  };
  // A crow that could not be created is skipped without touching the times, so the damage is still
  // due at the same moment.
  if (CEffect* crow = crowAt(p)) {
    sequence_->Emplace<CCmdPlayEffectPause>(crow, frame, f, f + kCrowRise);
    sequence_->Emplace<CCmdMoveLocation>(crow, p, r, f, f + kCrowRise, static_cast<int>(eCmdEasing::QuadOut));
  }
  sequence_->Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0196), f);
  // Also taken when the target shares the user's cell; the result is then the top of the climb.
  if (to == from) return f + kCrowRise;
  const FloatPoint t = PixelAt(*to, {0.0f, -user.pixelOffset_.y});
  // The player's crow dives in a curve from beside the user, the partner's
  // flies straight from where the first one stopped.
  const FloatPoint s{p.x + dx * 20.0f, p.y + dy * 20.0f};
  // Flight time is taken from the straight distance even for the curved dive, which therefore
  // covers its longer path in the same time. With f = 0.15 and 320 pixels to go, the crow arrives
  // at 0.15 + 0.2 + 0.2 = 0.55 s.
  const float h = f + kCrowRise + Length(curved ? s : r, t) * kSecondsPerPixel;
  if (CEffect* crow = crowAt(r)) {
    sequence_->Emplace<CCmdPlayEffectPause>(crow, frame, f + kCrowRise, h);
    if (curved) {
      // The facing step times kCrowHeading gives the dive its initial heading, so the curve leaves
      // in the direction the user faces.
      sequence_->Emplace<CCmdIporateMoveLocation>(crow, s, t, kCrowArc, FloatPoint{kCrowHeading * dx, kCrowHeading * dy},
                                                  f + kCrowRise, h);
    } else {
      sequence_->Emplace<CCmdMoveLocation>(crow, r, t, f + kCrowRise, h, static_cast<int>(eCmdEasing::QuadOut));
    }
  }
  sequence_->Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0132), f + kCrowRise);
  return h;
}

void PelkSkill::PutLine(const char* key, float time) {
  // The text is built now in both cases, so a queued message keeps the name the user had at this
  // moment.
  const std::string text = FormatConstText(key, {LogNameOf(user_)});
  if (shown_ && sequence_ != nullptr) {
    sequence_->Emplace<CCmdLogMessage>(text, time);
  } else {
    MessageLog::getInstance().AddMessage(text);
  }
}

// --- PelkNormalBarrage ---

bool PelkNormalBarrage::CanExecute() {
  // The target only sets the facing. Execute then follows the facing and ignores target_, so an
  // actor standing nearer on the line takes the shot instead.
  if (target_ != nullptr && user_ != nullptr) TurnToward(user_, target_);
  return true;
}

bool PelkNormalBarrage::IsVisible() const {
  if (IsSeenCell(user_)) return true;
  const CActor* user = AsActor(user_);
  if (user == nullptr || map_ == nullptr) return false;
  const uint32_t c = CannonShot(*user);
  const CCell* cell = map_->GetCellAt(user->GetPoints());
  // Walks the path the shot would take and answers true at the first visible cell, ending where a
  // wall, a live actor or a landform would stop it.
  for (int step = 0; cell != nullptr && step < kReach + static_cast<int>(c); ++step) {
    const CCell* next = cell->GetNeighbour(user->facing_);
    if (next == nullptr || (c == 0 && !map_->CanReachNeighbour(cell, next))) return false;
    // Tested before the occupant, so a shot whose first visible cell is the one where it strikes
    // still counts as seen.
    if (map_->IsVisible(next->GetPoint(), nullptr)) return true;
    const CActor* occupant = AsActor(next->GetObj(eGameObjType::Actor));
    if (occupant != nullptr && occupant->IsAlive()) return false;
    const auto* landform = static_cast<const CLandform*>(next->GetObj(eGameObjType::Landform));
    if (landform != nullptr && landform->GetImpl() != nullptr && !landform->GetImpl()->IsShotPassable()) return false;
    cell = next;
  }
  return false;
}

void PelkNormalBarrage::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr || map_ == nullptr) return;
  const uint32_t c = CannonShot(*user);
  // The reach is rebuilt from kReach each time, so the orb value does not pile up over several
  // uses. The cap keeps the sum within int8_t: an orb value of 3 gives 13, one of 200 gives 127.
  range_ = static_cast<int8_t>(std::min<uint32_t>(kReach + c, INT8_MAX));
  const int direction = user->facing_;
  std::vector<CActor*> line;
  // An orb value above 0 lets the trace go through walls. The returned end cell bounds the drawing
  // further down, while `line` holds the actors met, of which the first is struck.
  const CCell* end = map_->TraceLine(line, user->GetPoints(), direction, range_, c > 0, true, false);
  CActor* struck = line.empty() ? nullptr : line.front();
  const bool adjacent = struck != nullptr && CDungeonMap::IsAdjacent(user->GetPoints(), struck->GetPoints());

  // The branch without a show keeps the same order as the shown one: the line, the turn, then the
  // damage, all applied at once.
  if (!shown_ || sequence_ == nullptr) {
    PutLine(kBarrageLine, 0.0f);
    if (struck == nullptr) return;
    if (adjacent) TurnToward(struck, user);
    ApplyMethodDamageNow(user, struck, this, false, true);
    return;
  }
  const float f = OpeningPose(*user, user->category_ == eActorCategory::Player ? AnimIndex::SkillAttack
                                                                                : AnimIndex::Attack,
                              -1.0f, static_cast<int>(eVoiceGroup::Attack));
  PutLine(kBarrageLine, f);
  sequence_->Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0143), f);
  // If no part of the line is seen, the hit falls at f, with no flight to wait for.
  float h = f;
  const Stretch seen = SeenStretch(map_->GetCellAt(user->GetPoints()), direction, end);
  if (seen.Drawn()) {
    const float dx = static_cast<float>(DirectionStepX[direction]) * 50.0f;
    const float dy = static_cast<float>(DirectionStepY[direction]) * 50.0f;
    const float lift = 15.0f - user->pixelOffset_.y;
    const FloatPoint from = PixelAt(*seen.first, {dx, dy + lift});
    // When the visible stretch stops short of the true end, the picture flies 50 pixels past the
    // last seen cell and so leaves the view; otherwise it stops on the end cell.
    const FloatPoint to = PixelAt(*seen.last, seen.last != end ? FloatPoint{dx, dy + lift} : FloatPoint{0.0f, lift});
    h = PushFlight(EffectTypeOf(eEffectType::fx416), from, to,
                   static_cast<float>(direction) * std::numbers::pi_v<float> / 4.0f, {0.8f, 0.8f}, 2.0f, f);
  }
  // A miss has already queued its line, sound and flight; only the hit is left out.
  if (struck == nullptr) return;
  if (adjacent) PushTurnToward(struck, user, h);
  PushNotifyPlayerStruck(struck, h);
  const int damage = sequence_->PushMethodDamage(user, struck, this, h, false, true);
  // A hit that does no damage gets no flash and no hurt motion.
  if (damage > 0 && IsSeenCell(struck)) PushHitShow(*struck, h, false);
}

// --- PelkPenetrateBarrage ---

bool PelkPenetrateBarrage::CanExecute() {
  if (target_ != nullptr && user_ != nullptr) TurnToward(user_, target_);
  return true;
}

void PelkPenetrateBarrage::CollectLine() {
  // Rebuilt from scratch on each use and filled from the nearest cell outward. The walk starts
  // beside the user, who is therefore not on the list, and neither walls nor actors end it.
  targets_.clear();
  const CActor* user = AsActor(user_);
  if (user == nullptr || map_ == nullptr) return;
  const int reach = kReach + static_cast<int>(CannonShot(*user));
  const CCell* cell = map_->GetCellAt(user->GetPoints());
  for (int step = 0; cell != nullptr && step < reach; ++step) {
    cell = cell->GetNeighbour(user->facing_);
    if (cell == nullptr) break;
    CActor* occupant = AsActor(cell->GetObj(eGameObjType::Actor));
    if (occupant != nullptr && occupant->IsAlive() && !occupant->IsExcludedAsTarget()) targets_.push_back(occupant);
  }
}

bool PelkPenetrateBarrage::IsVisible() const {
  if (IsSeenCell(user_)) return true;
  const CActor* user = AsActor(user_);
  if (user == nullptr || map_ == nullptr) return false;
  const int reach = kReach + static_cast<int>(CannonShot(*user));
  const CCell* cell = map_->GetCellAt(user->GetPoints());
  for (int step = 0; cell != nullptr && step < reach; ++step) {
    cell = cell->GetNeighbour(user->facing_);
    if (cell == nullptr) return false;
    if (map_->IsVisible(cell->GetPoint(), nullptr)) return true;
    const CActor* occupant = AsActor(cell->GetObj(eGameObjType::Actor));
    if (occupant != nullptr && occupant->IsAlive()) return false;
  }
  return false;
}

void PelkPenetrateBarrage::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr || map_ == nullptr) return;
  CollectLine();
  // Counts the actors on the line, not those damaged. It is handed to the damage call and decides
  // whether an average is logged.
  const bool several = targets_.size() >= 2;
  const int direction = user->facing_;
  int total = 0;
  int damaged = 0;

  if (!shown_ || sequence_ == nullptr) {
    PutLine(kBarrageLine, 0.0f);
    for (IGameObj* obj : targets_) {
      CActor* target = AsActor(obj);
      // Not tested for null, because CollectLine puts only actors on the list.
      if (CDungeonMap::IsAdjacent(user->GetPoints(), target->GetPoints())) TurnToward(target, user);
      // The rate is a member shared by the targets, so it is set anew before each damage call;
      // otherwise a floating target's 100 would carry over to the next one.
      criticalRate_ = CriticalOn(*user, *target);
      const int damage = ApplyMethodDamageNow(user, target, this, several, true);
      if (damage > 0) {
        total += damage;
        ++damaged;
      }
    }
    // The average covers only those who took damage and is cut to a whole number: 12, 0 and 9 give
    // 21 / 2 = 10. The test on `damaged` also keeps the division from being by zero.
    if (several && damaged > 0) MessageLog::getInstance().AddMessage(FormatConstText(kAverageLine, {total / damaged}));
    return;
  }
  const float f = OpeningPose(*user, user->category_ == eActorCategory::Player ? AnimIndex::SkillAttack
                                                                                : AnimIndex::Attack,
                              -1.0f, static_cast<int>(eVoiceGroup::Attack));
  PutLine(kBarrageLine, f);
  sequence_->Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0168), f);
  float q = f;
  // With a null end the beam is drawn over the first seen run of cells, however far its reach
  // goes.
  const Stretch seen = SeenStretch(map_->GetCellAt(user->GetPoints()), direction, nullptr);
  if (seen.Drawn()) {
    const float dx = static_cast<float>(DirectionStepX[direction]) * 50.0f;
    const float dy = static_cast<float>(DirectionStepY[direction]) * 50.0f;
    const float lift = 50.0f + user->pixelOffset_.y;
    q = PushFlight(EffectTypeOf(eEffectType::fx261), PixelAt(*seen.first, {dx, dy - lift}),
                   PixelAt(*seen.last, {0.0f, -lift}), std::numbers::pi_v<float> / 2.0f, {3.0f, 2.0f}, 2.0f, f);
  }
  FloatPoint origin;
  user->CellToPixel(origin, user->GetPoints());
  for (IGameObj* obj : targets_) {
    CActor* target = AsActor(obj);
    FloatPoint at;
    target->CellToPixel(at, target->GetPoints());
    // A target is struck as the beam's front gets to it, 0.03 s early, but no later than the
    // beam's own end q. With f = 0.15 and 320 pixels that is 0.15 + 0.2 - 0.03 = 0.32 s. If the
    // beam was not drawn, q is f and caps the time there.
    const float t = std::min(q, f + Length(at, origin) * kSecondsPerPixel - 0.03f);
    if (CDungeonMap::IsAdjacent(user->GetPoints(), target->GetPoints())) PushTurnToward(target, user, f);
    PushNotifyPlayerStruck(target, f);
    criticalRate_ = CriticalOn(*user, *target);
    const int damage = sequence_->PushMethodDamage(user, target, this, t, several, true);
    if (damage <= 0) continue;
    total += damage;
    ++damaged;
    if (!IsSeenCell(target)) continue;
    // Everyone but a boss is tossed 80 pixels up and back in 0.3 s. Both moves are built from the
    // current pixelPos_, so the target comes down exactly where it stood.
    if (target->category_ != eActorCategory::Boss) {
      const FloatPoint up{target->pixelPos_.x, target->pixelPos_.y - 80.0f};
      sequence_->Emplace<CCmdMoveLocation>(target, target->pixelPos_, up, t, t + 0.15f,
                                           static_cast<int>(eCmdEasing::QuadOut));
      sequence_->Emplace<CCmdMoveLocation>(target, up, target->pixelPos_, t + 0.15f, t + 0.3f,
                                           static_cast<int>(eCmdEasing::QuadIn));
    }
    // criticalRate_ still belongs to this target here, because the next pass of the loop has not
    // yet replaced it.
    PushHitShow(*target, t, criticalRate_ == 100);
  }
  // Held back until q so the average is not read before the beam has run its course.
  if (several && damaged > 0) sequence_->Emplace<CCmdLogMessage>(FormatConstText(kAverageLine, {total / damaged}), q);
}

// --- CrowBarrage ---

bool CrowBarrage::CanExecute() {
  // Dropping the old target first means that finding nobody leaves target_ null. The skill can
  // still be used then: the crow rises and no damage follows.
  target_ = nullptr;
  CActor* user = AsActor(user_);
  if (user == nullptr || map_ == nullptr) return true;
  const CCell* cell = map_->GetCellAt(user->GetPoints());
  const CCell* front = cell != nullptr ? cell->GetNeighbour(user->facing_) : nullptr;
  CActor* ahead = front != nullptr ? AsActor(front->GetObj(eGameObjType::Actor)) : nullptr;
  // An acceptable actor directly ahead is taken at once, before the range and sight tests, even if
  // another is just as near.
  if (ahead != nullptr && ahead != user && ahead->IsAlive() && AcceptsCrowTarget(*user, *ahead)) {
    target_ = ahead;
    return true;
  }
  // With range_ 3 and an orb value of 12 the sum of 15 is cut to 10.
  const int reach = std::min(static_cast<int>(range_) + static_cast<int>(CannonShot(*user)), kMaxReach);
  int best = INT_MAX;
  for (CActor* other : CollectLiveActors(user, false)) {
    if (!AcceptsCrowTarget(*user, *other)) continue;
    if (!map_->IsInRange(other->GetPoints(), user->GetPoints(), sightRange_)) continue;
    const QzPoint a = other->GetPoints();
    const QzPoint b = user->GetPoints();
    // Two measures are at work: reach adds both axes, nearness takes the larger. At reach 3 an
    // actor at offset (2, 2) is out with a sum of 4, while (1, 2) is in and, at distance 2, beats
    // (3, 0).
    if (std::abs(a.x - b.x) + std::abs(a.y - b.y) > reach) continue;
    const int distance = Chebyshev(a, b);
    // The strict comparison keeps the first of equally near actors, in the order CollectLiveActors
    // returns them.
    if (distance < best) {
      best = distance;
      target_ = other;
    }
  }
  return true;
}

bool CrowBarrage::IsVisible() const { return IsSeenCell(user_) || (target_ != nullptr && IsSeenCell(target_)); }

void CrowBarrage::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr || map_ == nullptr) return;
  // The target is the one CanExecute chose, so that call must come before this one.
  CActor* target = AsActor(target_);
  const bool adjacent = target != nullptr && CDungeonMap::IsAdjacent(user->GetPoints(), target->GetPoints());
  if (!shown_ || sequence_ == nullptr) {
    PutLine(kCrowLine, 0.0f);
    if (target == nullptr) return;
    if (adjacent) TurnToward(target, user);
    ApplyMethodDamageNow(user, target, this, false, true);
    return;
  }
  const float f = OpeningPose(*user, AnimIndex::Attack, kCrowOverlaysBack, static_cast<int>(eVoiceGroup::Attack));
  PutLine(kCrowLine, f);
  // The returned arrival time drives the turn, the notice and the damage, which keeps them in step
  // with the crow's dive.
  const float h = PushCrows(*user, target, f, true);
  if (target == nullptr) return;
  if (adjacent) PushTurnToward(target, user, h);
  PushNotifyPlayerStruck(target, h);
  const int damage = sequence_->PushMethodDamage(user, target, this, h, false, true);
  if (damage > 0) PushHitShow(*target, h, false);
}

// --- CrowBarragePartner ---

bool CrowBarragePartner::CanUse(IGameObj* obj) const {
  const CActor* user = AsActor(obj);
  if (user == nullptr) return false;
  // The user's own floor is preferred and map_ is the fallback. With neither, the cell is null,
  // the loop does not run and the answer is true.
  const CDungeonMap* floor = user->floorMap_ != nullptr ? user->floorMap_ : map_;
  const CCell* cell = floor != nullptr ? floor->GetCellAt(user->GetPoints()) : nullptr;
  for (int d = 0; cell != nullptr && d < DirectionCount; ++d) {
    const CCell* next = cell->GetNeighbour(d);
    const CActor* other = next != nullptr ? AsActor(next->GetObj(eGameObjType::Actor)) : nullptr;
    if (other != nullptr && other->IsAlive() && IsStrictlyHostile(*user, *other)) return false;
  }
  return true;
}

bool CrowBarragePartner::CanTarget(IGameObj* obj, IGameObj* target) const {
  const CActor* user = AsActor(obj);
  if (user == nullptr) return false;
  // The rule about standing beside the viewer binds partners alone; for other users the target is
  // not examined here.
  if (user->category_ != eActorCategory::Friend) return true;
  const CDungeonMap* floor = user->floorMap_ != nullptr ? user->floorMap_ : map_;
  const CActor* viewer = floor != nullptr ? floor->GetViewer() : nullptr;
  // Without a viewer on the floor a partner has no valid target.
  return viewer != nullptr && target != nullptr && CDungeonMap::IsAdjacent(viewer->GetPoints(), target->GetPoints());
}

bool CrowBarragePartner::IsVisible() const {
  return IsSeenCell(user_) || (target_ != nullptr && IsSeenCell(target_));
}

void CrowBarragePartner::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr || map_ == nullptr) return;
  // Turning comes before the standing pose, which reads facing_; PushCrows later takes the crow's
  // heading from the same field.
  if (target_ != nullptr) TurnToward(user, target_);
  user->PlayStandAnim(user->facing_);
  if (!shown_ || sequence_ == nullptr) {
    PutLine(kCrowLine, 0.0f);
    if (target_ != nullptr) ApplyMethodDamageNow(user, target_, this, false, true);
    return;
  }
  const float f = OpeningPose(*user, AnimIndex::Attack, -1.0f, static_cast<int>(eVoiceGroup::Barrage));
  PutLine(kCrowLine, f);
  // Not curved: the second crow flies straight from the height where the first one stopped.
  const float h = PushCrows(*user, target_, f, false);
  if (target_ == nullptr) return;
  const int damage = sequence_->PushMethodDamage(user, target_, this, h, false, true);
  PushNotifyPlayerStruck(target_, 0.0f);
  // Damage goes to target_ as a plain object, but the hurt motion needs an actor, so a target of
  // another kind is damaged without that show.
  CActor* target = AsActor(target_);
  if (damage > 0 && target != nullptr && IsSeenCell(target)) PushHitShow(*target, h, false);
}
