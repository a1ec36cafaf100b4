/*
 * Knocks objects back in a straight line and settles what they hit. Start decides each path and
 * each collision while the floor is still unmoved; then the result is either applied at once, when
 * no entry is visible, or laid out as a timed command sequence. Both routes go through the same
 * StepInto, ApplyResult, WarpTo and Finish, so a change to those affects seen and unseen
 * knock-backs alike. The entries carry all state between the steps: DecidePath fills path and
 * flags, ComputeCollision reads the flags and adds the damage results, StaggerEntries adds the
 * start delays that BuildSequence reads.
 */
#include "game/action/blowoutaction.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "game/action/actionmanager.h"
#include "game/command/cmdactor.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/action/damagesequences.h"
#include "game/command/deferredcall.h"
#include "game/action/dropitemaction.h"
#include "game/action/relocation.h"
#include "game/command/runningfloor.h"
#include "game/action/warpaction.h"
#include "game/actor/actor.h"
#include "game/actor/actorflags.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effectdurations.h"
#include "game/dungeon/effecttable.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/landform.h"
#include "game/dictionaries/landformtable.h"
#include "game/dungeon/messagelog.h"
#include "game/dungeon/turnmanager.h"
#include "game/dungeon/turnrules.h"
#include "game/item/item.h"
#include "game/item/itemdescqueries.h"
#include "game/dictionaries/itemenums.h"
#include "game/item/itemservices.h"
#include "game/item/orbdata.h"
#include "game/item/orbeffects.h"
#include "game/item/orbimpl.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

using Orrin::Primitive::QzPoint;

namespace {

constexpr FloatPoint kImpactScaling{1.5f, 1.5f};
constexpr FloatPoint kImpactOffset{50.0f, 30.0f};
constexpr FloatPoint kWindScaling{2.0f, 2.0f};
constexpr FloatPoint kWindOffset{50.0f, 0.0f};
constexpr float kFadeOutTime = 0.2f;
constexpr int kEaseLinear = 0;
constexpr int kSouth = 4;
// The shield orb that keeps its bearer standing, and the two orbs that guard
// a player's orbs against being shaken loose.
constexpr int kHeavyOrb = static_cast<int>(eOrbType::Heavy);
constexpr int kOrbGuardA = static_cast<int>(eOrbType::LostRes);         // a roll below its rate keeps every orb
constexpr int kOrbGuardB = static_cast<int>(eOrbType::SignStealGuard);  // a second such roll
constexpr int kMaxOrbsLost = 3;

// Null without an object manager or a cell, or when no effect could be created. Callers test for
// null and then leave out just the picture; sound and movement still go into the sequence.
CEffect* MakeCellEffect(eEffectType type, const CCell* cell, FloatPoint scaling, FloatPoint offset) {
  CGameObjManager* objects = CGameObjManager::FindInstance();
  CEffect* effect = objects != nullptr && cell != nullptr ? objects->CreateEffect(static_cast<int>(type)) : nullptr;
  if (effect == nullptr) return nullptr;
  effect->scaling_ = scaling;
  effect->pixelOffset_ = offset;
  effect->SetPoints(cell->GetPoint());
  return effect;
}

// The object may pass from `from` to its neighbour `to` in the direction on
// its own terrain table; a diagonal also needs both sides it cuts past.
bool MayPass(const IGameObj& object, const CCell* from, const CCell* to, int direction) {
  auto passes = [&object](const CCell* cell) { return cell != nullptr && object.CanCutCorner(cell->GetTerrainClass()); };
  // Odd directions are the diagonals, and their two sides are the directions one step to either
  // side, wrapped to 0..7. Direction 1 checks 0 and 2; direction 7 checks 6 and 0. A missing
  // neighbour counts as blocked.
  if ((direction & 1) != 0) {
    if (!passes(from->GetNeighbour((direction + 7) & 7)) || !passes(from->GetNeighbour((direction + 1) & 7))) {
      return false;
    }
  }
  return passes(to);
}

std::string PlainName(const IGameObj* obj) { return LogNameOf(obj); }

}  // namespace

// Looks at the shield slot alone, and an item of another category in that slot does not count even
// if it bears the orb.
bool CarriesHeavyShield(const CActor& actor) {
  const IItemImpl* shield = actor.GetEquipment(eEquipSlot::Shield);
  return shield != nullptr && shield->IsCategory(eItemCategory::Shield) && shield->FindOrb(kHeavyOrb) != nullptr;
}

// Pushes the objects apart: each gets its own direction, from the origin towards its cell. The
// user is kept in user_ and not passed to the base, so GetActor answers null and the action's
// handle stays -1; removing the user's queued actions by handle does not take a knock-back out.
CBlowOutAction::CBlowOutAction(CActor* user, const QzPoint& origin, const std::vector<IGameObj*>& objects, bool force)
    : user_(user) {
  // Needed before the entries are added: AddEntry looks up start cells, and the action manager
  // stamps its map in only later, when the action is added.
  map_ = RunningFloorMap();
  for (IGameObj* object : objects) {
    if (object != nullptr) AddEntry(object, CDungeonMap::GetDirection(origin, object->GetPoints()), force);
  }
}

// Pushes all the objects the same way, so StaggerEntries will make them move one after another.
CBlowOutAction::CBlowOutAction(CActor* user, const std::vector<IGameObj*>& objects, int direction, bool force)
    : user_(user) {
  map_ = RunningFloorMap();
  for (IGameObj* object : objects) AddEntry(object, direction, force);
}

CBlowOutAction::CBlowOutAction(CActor* user, IGameObj* object, int direction, bool force) : user_(user) {
  map_ = RunningFloorMap();
  AddEntry(object, direction, force);
}

// Leaves out null objects and those without a start cell, so later steps can use object and start
// unchecked. An actor with InvalidBlow is left out even when force is set; force overrides the
// heavy shield only. With every object left out, Start refuses the action.
void CBlowOutAction::AddEntry(IGameObj* object, int direction, bool force) {
  if (object == nullptr || map_ == nullptr) return;
  CCell* start = map_->GetCellAt(object->GetPoints());
  if (start == nullptr) return;
  if (const CActor* actor = AsActor(object)) {
    if (actor->HasStable(static_cast<int>(eStableState::InvalidBlow))) return;
    if (!force && CarriesHeavyShield(*actor)) return;
  }
  Entry entry;
  entry.object = object;
  // Wraps into 0..7: 8 becomes 0 and -1 becomes 7.
  entry.direction = direction & 7;
  entry.start = start;
  if (user_ != nullptr) {
    const QzPoint& u = user_->GetPoints();
    const QzPoint& s = object->GetPoints();
    const double dx = s.x - u.x;
    const double dy = s.y - u.y;
    // Truncated straight-line distance, used as the sorting key in StaggerEntries: offsets of 1
    // and 1 give 1.41, stored as 1; 3 and 4 give 5.
    entry.distance = static_cast<int>(std::sqrt(dx * dx + dy * dy));
  }
  entries_.push_back(entry);
}

// Walks up to maxDistance_ cells from the start and records where and why the walk ends, without
// moving the object. Each reason leaves the loop at once, so at most one of the stop flags and
// CarriedOff is set for an entry.
void CBlowOutAction::DecidePath(Entry& entry) {
  IGameObj& object = *entry.object;
  const CActor* actor = AsActor(&object);
  CCell* current = entry.start;
  int moved = 0;
  while (moved < maxDistance_) {
    // Tested on the cell the object stands on, before the next step, so the start cell counts too.
    // With maxDistance_ 3 the test is made after 0, 1 and 2 steps, not after the third.
    if (turbulentAir_ && actor != nullptr && actor->HasCondition(eConditionType::Float)) {
      const CLandform* air = static_cast<const CLandform*>(current->GetObj(eGameObjType::Landform));
      if (air != nullptr && air->IsType(eLandformType::TurbulentAir)) {
        entry.flags |= CarriedOff;
        QzPoint cell;
        if (map_->FindRandomRoomCell(cell, &object, PlaceNoBuriedTreasure)) entry.destination = map_->GetCellAt(cell);
        break;
      }
    }
    CCell* next = current->GetNeighbour(entry.direction);
    // A missing neighbour is treated as a wall. Hard walls stop the object even with
    // ignoreTerrain_, which only lifts the terrain and corner rules of MayPass.
    if (next == nullptr || next->GetCellType() == eCellType::HardWall ||
        (!ignoreTerrain_ && !MayPass(object, current, next, entry.direction))) {
      entry.flags |= StoppedByWall;
      break;
    }
    // Reads the floor as it stands now. An actor ahead that is itself being knocked back has not
    // moved yet, so it still stops the one behind it.
    if (IGameObj* other = next->GetObj(eGameObjType::Actor); other != nullptr && other != &object) {
      entry.flags |= StoppedByActor;
      entry.obstacle = other;
      break;
    }
    if (auto* landform = static_cast<CLandform*>(next->GetObj(eGameObjType::Landform));
        landform != nullptr && landform->GetImpl() != nullptr && !landform->GetImpl()->IsShotPassable()) {
      entry.flags |= StoppedByLandform;
      entry.obstacle = landform;
      break;
    }
    // Marks the cell being left, not the one entered. After 3 steps the start and the first two
    // path cells are marked and the end cell is not; Finish clears exactly this range.
    current->workFlags_ |= WorkReserved;
    ++moved;
    current = next;
  }
  entry.end = current;
  entry.moved = moved;
  // Carried off without a free room cell: the object stays at its end cell
  // as if the air had not taken it.
  if ((entry.flags & CarriedOff) != 0 && entry.destination == nullptr) entry.flags &= ~CarriedOff;
  if (map_->IsVisible(entry.start->GetPoint(), &object)) entry.flags |= StartVisible;
  if (map_->IsVisible(entry.end->GetPoint(), &object)) entry.flags |= EndVisible;
  // The obstacle's visibility matters for an actor only. The destination can be read in the other
  // branch because CarriedOff survives the lines above only together with a destination.
  if ((entry.flags & StoppedByActor) != 0) {
    if (map_->IsVisible(entry.obstacle->GetPoints(), entry.obstacle)) entry.flags |= ObstacleVisible;
  } else if ((entry.flags & CarriedOff) != 0 && map_->IsVisible(entry.destination->GetPoint(), &object)) {
    entry.flags |= DestinationVisible;
  }
  // Without wall damage a wall merely ends the walk: no stop flag is left, so no collision, impact
  // or orb loss follows from it.
  if (!wallDamage_) entry.flags &= ~StoppedByWall;
  // An actor that could not move and whose terrain value for its cell is 0 or less gets a warp of
  // its own. It is queued from inside Start, which the manager's Add allows for by searching for
  // this action again afterwards.
  if (moved == 0 && actor != nullptr && object.GetTerrainValue(current->GetTerrainClass()) <= 0) {
    if (CActionManager* actions = CActionManager::FindInstance()) {
      actions->AddAction(std::make_unique<CWarpAction>(&object));
    }
  }
}

// Works out the collision damage but does not deal it: OnAttacked gets the results stored in the
// entry, and ApplyResult hands them over at the moment of impact. Objects that are not actors,
// such as items, neither take nor cause collision damage.
void CBlowOutAction::ComputeCollision(Entry& entry) {
  if ((entry.flags & kStoppedMask) == 0 || AsActor(entry.object) == nullptr) return;
  BattleContext context;
  context.Init(user_, entry.object, nullptr);
  DamageRequest request;
  request.attacker = user_;
  request.target = entry.object;
  request.attackType = static_cast<eAttackType>(attackKind_);
  request.formula = eDamageFormula::Fixed;
  request.stat = eDamageStat::Hp;
  request.singleHit = 1;
  request.damage = context.CalcFixedDamageValue(static_cast<float>(collisionDamage_));
  const auto skill = static_cast<int16_t>(skillId_);
  entry.objectResult = DamageResult::Initial(true, false, skill, 0.0f);
  entry.object->OnAttacked(entry.objectResult, request);
  // Null after hitting a wall. The request is reused with only the target changed, so the fixed
  // damage worked out for the knocked-back object is not calculated anew for the obstacle.
  if (entry.obstacle != nullptr) {
    request.target = entry.obstacle;
    entry.obstacleResult = DamageResult::Initial(true, false, skill, 0.0f);
    entry.obstacle->OnAttacked(entry.obstacleResult, request);
  }
}

bool CBlowOutAction::Start() {
  sequence_.Clear();
  stoppedPlayer_ = nullptr;
  // A knock-back waits in the queue; an object taken off the floor meanwhile
  // (released, destroyed at the turn's end) is not moved back onto it.
  std::erase_if(entries_, [](const Entry& entry) { return entry.object->IsReleased(); });
  // shown_ is still true here, so the manager reports this as refused and not as applied unseen.
  if (entries_.empty() || map_ == nullptr) return false;
  // Every path is decided before any object moves, and the collisions need the finished flags and
  // obstacles.
  for (Entry& entry : entries_) DecidePath(entry);
  for (Entry& entry : entries_) ComputeCollision(entry);
  // One visible entry is enough to play the whole group as a sequence, unseen entries included.
  shown_ = std::any_of(entries_.begin(), entries_.end(),
                       [](const Entry& entry) { return (entry.flags & kVisibleMask) != 0; });
  // False together with a cleared shown_ tells the manager that the work is done and the action
  // can go.
  if (!shown_) {
    ApplyNow();
    return false;
  }
  // Has to come before BuildSequence, which takes each entry's start time from the delay set here.
  StaggerEntries();
  BuildSequence();
  return true;
}

void CBlowOutAction::Begin() {
  ActAction::Begin();
  sequence_.Start();
}

bool CBlowOutAction::Update(float dt) {
  sequence_.Update(dt);
  return sequence_.IsFinished();
}

// Makes objects pushed in the same direction move in turn, the one nearest the user first, while
// different directions start together. For three visible, unhindered objects moving 2, 3 and 1
// cells, the delays are 0, 2 and 5 times kCellTime.
void CBlowOutAction::StaggerEntries() {
  if (entries_.size() < 2) return;
  const float impact = Orrin::Tables::g_strikeEffectTime;
  const float wind = Orrin::Tables::g_darkWindEffectTime;
  for (int direction = 0; direction < DirectionCount; ++direction) {
    std::vector<Entry*> same;
    for (Entry& entry : entries_) {
      if (entry.direction == direction) same.push_back(&entry);
    }
    if (same.size() < 2) continue;
    // Stable, so objects at equal distance keep the order in which they were added.
    std::stable_sort(same.begin(), same.end(), [](const Entry* a, const Entry* b) { return a->distance < b->distance; });
    float t = 0.0f;
    for (Entry* entry : same) {
      entry->startDelay = t;
      // A move with neither end visible costs no time, matching BuildSequence, so nobody waits for
      // something that is not shown.
      if ((entry->flags & (StartVisible | EndVisible)) != 0) {
        t += static_cast<float>(entry->moved) * kCellTime;
        if ((entry->flags & kStoppedMask) != 0) t += impact;
      }
      // Both flags are required: the wait for the wind applies only when the object is seen
      // arriving.
      if ((entry->flags & (CarriedOff | DestinationVisible)) == (CarriedOff | DestinationVisible)) t += wind;
    }
  }
}

// The sound plays even when no effect could be made.
void CBlowOutAction::PushImpact(const CCell* cell, float t) {
  if (CEffect* effect = MakeCellEffect(eEffectType::hit_strike, cell, kImpactScaling, kImpactOffset)) {
    sequence_.Emplace<CCmdPlayOneShotEffect>(effect, t);
  }
  sequence_.Emplace<CCmdPlaySE>(kImpactSe, t);
}

// Relies on a non-null destination, which CarriedOff guarantees once DecidePath is done. The
// object is moved at the moment it starts to fade in, so it appears at the new cell and not at the
// old one.
void CBlowOutAction::PushTeleport(const Entry& entry, float t) {
  const float wind = Orrin::Tables::g_darkWindEffectTime;
  sequence_.Emplace<CCmdCallFunction>(
      MakeDelegator(this, &CBlowOutAction::WarpTo, entry.object, entry.destination->GetPoint()), t);
  if (CEffect* effect = MakeCellEffect(eEffectType::Blackwind, entry.destination, kWindScaling, kWindOffset)) {
    sequence_.Emplace<CCmdPlayEffect>(effect, false, t, t + wind);
  }
  sequence_.Emplace<CCmdPlaySE>(kCarriedSe, t);
  sequence_.Emplace<CCmdSetAlpha>(entry.object, 0, 255, t, t + wind);
}

// Lays out each entry on its own time line: b is when it starts, d the running end that each
// visible stage pushes further. Stages follow in the order slide, impact with damage, carrying
// off, messages; unseen stages are still applied but take no time.
void CBlowOutAction::BuildSequence() {
  const float impact = Orrin::Tables::g_strikeEffectTime;
  const float wind = Orrin::Tables::g_darkWindEffectTime;
  float last = 0.0f;
  for (const Entry& entry : entries_) {
    const bool seenMove = (entry.flags & (StartVisible | EndVisible)) != 0;
    const float b = entry.startDelay;
    float d = seenMove ? b + static_cast<float>(entry.moved) * kCellTime : b;
    CActor* actor = AsActor(entry.object);
    if (actor != nullptr) sequence_.Emplace<CCmdDamageAnim>(actor, false, b);
    FloatPoint to;
    entry.object->CellToPixel(to, entry.end->GetPoint());
    // Only slides the picture, from the present pixel position to the end cell. The object's place
    // on the map changes separately, through the StepInto calls below.
    sequence_.Emplace<CCmdMoveLocation>(entry.object, entry.object->pixelPos_, to, b, d, kEaseLinear);
    const CCell* cell = entry.start;
    for (int k = 0; k < entry.moved && cell != nullptr; ++k) {
      cell = cell->GetNeighbour(entry.direction);
      if (cell == nullptr) break;
      // The map cell changes as the object sets off for it: the first cell at b, the second at b +
      // kCellTime. An unseen move takes every step at b.
      const float at = seenMove ? b + static_cast<float>(k) * kCellTime : b;
      sequence_.Emplace<CCmdCallFunction>(MakeDelegator(this, &CBlowOutAction::StepInto, entry.object, cell->GetPoint()),
                                          at);
    }
    if ((entry.flags & kStoppedMask) != 0) {
      if ((entry.flags & EndVisible) != 0) PushImpact(entry.end, d);
      sequence_.Emplace<CCmdCallFunction>(
          MakeDelegator(this, &CBlowOutAction::ApplyResult, entry.object, entry.objectResult), d);
      if ((entry.flags & StoppedByActor) != 0) {
        // Only the animation and impact depend on a visible hit with damage above 0; the
        // obstacle's result is applied in any case.
        if ((entry.flags & ObstacleVisible) != 0 && entry.obstacleResult.hit != 0 && entry.obstacleResult.damage > 0) {
          sequence_.Emplace<CCmdDamageAnim>(entry.obstacle, false, d);
          PushImpact(map_->GetCellAt(entry.obstacle->GetPoints()), d);
        }
        sequence_.Emplace<CCmdCallFunction>(
            MakeDelegator(this, &CBlowOutAction::ApplyResult, entry.obstacle, entry.obstacleResult), d);
      }
      if ((entry.flags & (EndVisible | ObstacleVisible)) != 0) d += impact;
      // Remembered for the orb loss, which thus needs a collision: a player who slid to the end
      // unhindered or was carried off keeps the orbs.
      if (actor != nullptr && actor->category_ == eActorCategory::Player) stoppedPlayer_ = actor;
    }
    if ((entry.flags & CarriedOff) != 0) {
      if ((entry.flags & EndVisible) != 0) {
        if (CEffect* effect = MakeCellEffect(eEffectType::Blackwind, entry.end, kWindScaling, kWindOffset)) {
          sequence_.Emplace<CCmdPlayEffect>(effect, false, d, d + wind);
        }
        sequence_.Emplace<CCmdPlaySE>(kCarriedSe, d);
        sequence_.Emplace<CCmdSetAlpha>(entry.object, 255, 0, d, d + kFadeOutTime);
        // Only the fade-out is waited for, 0.2 and not the whole wind effect, so the warp may come
        // while the wind still blows at the old cell.
        d += kFadeOutTime;
      }
      if ((entry.flags & DestinationVisible) != 0) {
        PushTeleport(entry, d);
        d += wind;
      } else {
        sequence_.Emplace<CCmdCallFunction>(
            MakeDelegator(this, &CBlowOutAction::WarpTo, entry.object, entry.destination->GetPoint()), d);
        // Equal start and end times make the object opaque at once. Without this, one that had
        // faded out would stay invisible after an unseen arrival.
        sequence_.Emplace<CCmdSetAlpha>(entry.object, 0, 255, d, d);
      }
    }
    PushMessages(entry, d);
    // The slowest entry sets the time for Finish, which settles all entries together and so must
    // not run while one is still moving.
    last = std::max(last, d);
  }
  sequence_.Emplace<CCmdCallFunction>(MakeDelegator(this, &CBlowOutAction::Finish), last);
  if (orbLoss_ && stoppedPlayer_ != nullptr) {
    sequence_.Emplace<CCmdCallFunction>(MakeDelegator(this, &CBlowOutAction::OrbLoss, stoppedPlayer_), last);
  }
}

// The unseen counterpart of BuildSequence: the same steps in the same order, without delays,
// animation or sound. A rule added to one of the two has to be added to the other as well.
void CBlowOutAction::ApplyNow() {
  for (const Entry& entry : entries_) {
    // Set directly, as there is no slide command to carry the picture to the end cell.
    entry.object->CellToPixel(entry.object->pixelPos_, entry.end->GetPoint());
    const CCell* cell = entry.start;
    for (int k = 0; k < entry.moved && cell != nullptr; ++k) {
      cell = cell->GetNeighbour(entry.direction);
      if (cell != nullptr) StepInto(entry.object, cell->GetPoint());
    }
    if ((entry.flags & kStoppedMask) != 0) {
      ApplyResult(entry.object, entry.objectResult);
      if ((entry.flags & StoppedByActor) != 0) ApplyResult(entry.obstacle, entry.obstacleResult);
      CActor* actor = AsActor(entry.object);
      if (actor != nullptr && actor->category_ == eActorCategory::Player) stoppedPlayer_ = actor;
    }
    if ((entry.flags & CarriedOff) != 0) WarpTo(entry.object, entry.destination->GetPoint());
    LogMessagesNow(entry);
  }
  Finish();
  if (orbLoss_ && stoppedPlayer_ != nullptr) OrbLoss(stoppedPlayer_);
}

// Composes the log lines for one entry and passes each with a quiet flag, so the timed and the
// immediate route share the same texts. Only actors that collided or were carried off are
// reported.
void CBlowOutAction::ForEachMessage(const Entry& entry,
                                    const std::function<void(const std::string&, bool)>& out) const {
  if (AsActor(entry.object) == nullptr || (entry.flags & (kStoppedMask | CarriedOff)) == 0) return;
  if ((entry.flags & CarriedOff) != 0) {
    // Quiet depends on the end cell and the destination; having seen only the start is not enough
    // here, unlike for a collision. No damage line follows, since a carried-off object has hit
    // nothing.
    out(FormatConstText("const_g_szTurbulentAirMessage_0", {PlainName(entry.object)}),
        (entry.flags & (EndVisible | DestinationVisible)) == 0);
    return;
  }
  const bool objectQuiet = (entry.flags & (StartVisible | EndVisible)) == 0;
  // The user is named only when there is one and it is not the knocked-back object itself;
  // otherwise the text gives just the object and its damage.
  if (user_ != nullptr && user_ != entry.object) {
    out(FormatConstText("const_g_pszBlowOutMessage_0",
                        {PlainName(user_), PlainName(entry.object), entry.objectResult.damage}),
        objectQuiet);
  } else {
    out(FormatConstText("const_g_pszBlowOutMessage_2", {PlainName(entry.object), entry.objectResult.damage}),
        objectQuiet);
  }
  // Walls and landforms get no line of their own.
  if ((entry.flags & StoppedByActor) == 0 || AsActor(entry.obstacle) == nullptr) return;
  const bool obstacleQuiet = (entry.flags & ObstacleVisible) == 0;
  // When the obstacle is the user, or there is no user, the short text with only name and damage
  // is used.
  if (user_ != nullptr && user_ != entry.obstacle) {
    out(FormatConstText("const_g_pszBlowOutMessage_1",
                        {PlainName(entry.object), PlainName(entry.obstacle), entry.obstacleResult.damage}),
        obstacleQuiet);
  } else {
    out(FormatConstText("const_g_pszBlowOutMessage_2", {PlainName(entry.obstacle), entry.obstacleResult.damage}),
        obstacleQuiet);
  }
}

void CBlowOutAction::PushMessages(const Entry& entry, float t) {
  ForEachMessage(entry, [&](const std::string& text, bool quiet) {
    sequence_.Emplace<CCmdLogMessage>(text, t, quiet ? 1 : 0);
  });
}

void CBlowOutAction::LogMessagesNow(const Entry& entry) {
  ForEachMessage(entry, [](const std::string& text, bool quiet) {
    MessageLog::getInstance().AddMessage(text, quiet ? 1 : 0);
  });
}

// Called for each cell along the path, so SettleArrival runs for cells passed over as well as for
// the end cell. The pixel position is left alone: the slide command or ApplyNow takes care of it.
void CBlowOutAction::StepInto(IGameObj* object, QzPoint cell) {
  if (map_ == nullptr || object == nullptr) return;
  map_->SetGameObjCell(cell.x, cell.y, object);
  SettleArrival(*map_, object, cell);
}

// Unlike StepInto it also sets the pixel position, because no slide leads to the destination, and
// turns an actor to the south.
void CBlowOutAction::WarpTo(IGameObj* object, QzPoint cell) {
  if (map_ == nullptr || object == nullptr) return;
  map_->SetGameObjCell(cell.x, cell.y, object);
  object->CellToPixel(object->pixelPos_, cell);
  if (CActor* actor = AsActor(object)) {
    actor->facing_ = kSouth;
    actor->PlayStandAnim(kSouth);
  }
  SettleArrival(*map_, object, cell);
}

// Passes on the result already decided in ComputeCollision; anything but an actor is ignored.
void CBlowOutAction::ApplyResult(IGameObj* target, DamageResult result) {
  if (AsActor(target) != nullptr) target->ApplyDamage(result);
}

// Closes the knock-back after all damage has been applied: survivors return to their standing
// pose, the dead are registered, and the path marks are removed.
void CBlowOutAction::Finish() {
  TurnManager* turns = TurnManager::FindInstance();
  auto settle = [&](IGameObj* obj) {
    CActor* actor = AsActor(obj);
    if (actor == nullptr) return;
    if (actor->IsAlive()) {
      actor->PlayStandAnim(actor->facing_);
      return;
    }
    RegisterDeathRecord(actor, user_, shown_, attackKind_, static_cast<int16_t>(skillId_));
  };
  for (const Entry& entry : entries_) {
    settle(entry.object);
    if ((entry.flags & StoppedByActor) != 0) settle(entry.obstacle);
    CActor* actor = AsActor(entry.object);
    // Only actors pushed at least one cell are added; obstacles, and actors stopped or carried off
    // on their start cell, are not.
    if (actor != nullptr && entry.moved > 0 && turns != nullptr) turns->GetRunner().AddActedActor(actor);
  }
  // The marks this knock-back set along its paths.
  for (const Entry& entry : entries_) {
    CCell* cell = entry.start;
    // Repeats the walk of DecidePath: the start cell and the cells passed, but not the end cell.
    // With 0 moved nothing was marked and nothing is cleared.
    for (int k = 0; k < entry.moved && cell != nullptr; ++k) {
      cell->workFlags_ &= static_cast<uint8_t>(~WorkReserved);
      cell = cell->GetNeighbour(entry.direction);
    }
  }
}

// Shakes orbs out of the player's equipment and scatters them as items on the floor. Two
// independent guard rolls come first, and passing either one keeps all orbs.
void CBlowOutAction::OrbLoss(CActor* player) {
  if (player == nullptr) return;
  auto& random = GameRandom::Instance();
  // The roll is 0 to 99, so a rate of 30 holds for rolls 0 to 29, a rate of 0 for none and 100 for
  // all. With rates 30 and 20 the orbs are kept in about 44 of 100 cases.
  if (random.nextUInt32() % 100u < GetEquippedOrbRate(kOrbGuardA, player)) return;
  if (random.nextUInt32() % 100u < GetEquippedOrbRate(kOrbGuardB, player)) return;
  struct Slot {
    IItemImpl* item;
    int index;
  };
  std::vector<Slot> slots;
  for (int s = 0; s < EquipSlotCount; ++s) {
    IItemImpl* item = player->GetEquipment(static_cast<eEquipSlot>(s));
    if (item == nullptr) continue;
    // Empty slots are entered too, which lowers the chance of a loss: an item with 3 slots and one
    // orb gives three entries, two of them empty.
    const int count = std::max(item->GetMaxOrbSlot(), static_cast<int>(item->GetOrbs().size()));
    for (int i = 0; i < count; ++i) slots.push_back({item, i});
  }
  ShuffleArray(slots.data(), static_cast<int>(slots.size()));
  // Capped by the number of slots, so a player without any loses nothing and the loop below does
  // not run past the list.
  const int n = std::min<int>(GameRandom::Range(1, kMaxOrbsLost), static_cast<int>(slots.size()));
  // Indexes shift as orbs go: collect the orbs first, then take them off.
  std::vector<std::pair<IItemImpl*, const OrbData*>> lost;
  for (int i = 0; i < n; ++i) {
    const auto& orbs = slots[static_cast<size_t>(i)].item->GetOrbs();
    const auto index = static_cast<size_t>(slots[static_cast<size_t>(i)].index);
    // A drawn slot that is empty is not replaced by another draw, so fewer than n orbs may go, or
    // none.
    if (index < orbs.size() && orbs[index] != nullptr) lost.emplace_back(slots[static_cast<size_t>(i)].item, orbs[index].get());
  }
  const ItemServices& services = ItemServices::getInstance();
  CActionManager* actions = CActionManager::FindInstance();
  for (const auto& [item, orb] : lost) {
    const int type = orb->GetType();
    // Type and data are taken from the orb before RemoveOrb, because the equipment holds it and
    // the raw pointer may not outlive its removal. If no item can be made, the orb is still
    // removed but nothing drops.
    IItemImpl* made = services.createItem ? services.createItem(static_cast<int32_t>(eItemCategory::Orb), type) : nullptr;
    if (auto* orbItem = dynamic_cast<COrbImpl*>(made)) orbItem->SetOrbData(orb);
    item->RemoveOrb(orb);
    // An orb shaken out of an unpaid shop item adds its buying price to the debt, provided that an
    // orb item was made.
    if (item->IsShopItem() && services.addShopDebt && made != nullptr) services.addShopDebt(OrbDescBuyPrice(type));
    if (made != nullptr && actions != nullptr) {
      // Concurrent, so the orbs drop side by side at once and do not wait for the queued actions.
      actions->AddConcurrentAction(std::make_unique<CDropItemAction>(player->GetPoints(), made, 0.0f));
    }
  }
  // Once, after all removals, so the status reflects the remaining orbs; it also runs when no orb
  // was lost.
  player->RecalcStatus();
}
