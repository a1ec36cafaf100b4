/*
 * Takes a list of objects, settles a destination cell for each and moves them, either at once or
 * inside a timed sequence of flashes, sounds and fades. The constructors record each object's
 * present cell; Start settles the destinations, drops entries that have none and then picks one of
 * the two ways for the whole list. In both, MoveToTarget does the actual move, called directly or
 * by a deferred step. Destinations must be settled before visibility is tested, since the new
 * cells count too.
 */
#include "game/action/warpaction.h"

#include <algorithm>

#include "game/command/cmdeffect.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/deferredcall.h"
#include "game/command/runningfloor.h"
#include "game/actor/actor.h"
#include "game/actor/actorimpl.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effectdurations.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/turnmanager.h"

namespace {

using Orrin::Primitive::QzPoint;

// The terrain class of plain ground: an object whose value for it is 0 or
// less lives in walls or water.
constexpr int kGroundTerrainClass = 1;
// The flash: size and place on the cell.
constexpr FloatPoint kFlashScaling{2.0f, 2.0f};
constexpr FloatPoint kFlashOffset{50.0f, 25.0f};
// The object message that tells the player he has arrived somewhere else.

bool IsWarpable(const IGameObj* object) {
  // Objects that are not actors have no flag to test and may always be warped; null is refused.
  const CActor* actor = AsActor(object);
  return object != nullptr && (actor == nullptr || (actor->objFlags_ & GameObjFlags::Unwarpable) == 0);
}

}  // namespace

CWarpAction::CWarpAction(IGameObj* object) : CWarpAction(object, nullptr) {}

CWarpAction::CWarpAction(IGameObj* object, const QzPoint* destination) : arrivalFacing_(Dir(eDirectionType::South)) {
  // The map must be set before AddEntry runs, because AddEntry looks up both cells in it.
  map_ = RunningFloorMap();
  AddEntry(object, destination);
}

CWarpAction::CWarpAction(const std::vector<IGameObj*>& objects) : arrivalFacing_(Dir(eDirectionType::South)) {
  map_ = RunningFloorMap();
  for (IGameObj* object : objects) AddEntry(object, nullptr);
}

void CWarpAction::AddEntry(IGameObj* object, const QzPoint* destination) {
  if (!IsWarpable(object)) return;
  TeleportObjInfo entry;
  entry.object = object;
  // Without a map the entry is stored with both cells null, and Start then refuses the whole
  // action.
  if (map_ != nullptr) {
    entry.from = map_->GetCellAt(object->GetPoints());
    if (destination != nullptr) entry.to = map_->GetCellAt(*destination);
  }
  entries_.push_back(entry);
}

bool CWarpAction::Start() {
  sequence_.Clear();
  if (entries_.empty() || map_ == nullptr) return false;
  ChooseDestinations();
  // One visible entry is enough to present the whole list, including objects that nobody sees. If
  // every entry was dropped this is false as well, and the action ends without moving anything.
  const bool visible = AnyVisible();
  shown_ = visible;
  const float sixth = Orrin::Tables::g_warpSmokeEffectSixth;
  for (const TeleportObjInfo& entry : entries_) {
    if (!visible) {
      MoveToTarget(entry);
      continue;
    }
    PushWarpOut(entry, 0.0f);
    // The way in starts at the moment the fade-out ends, so the object is fully transparent when
    // it changes cells.
    PushWarpIn(entry, sixth);
  }
  return visible;
}

void CWarpAction::Begin() {
  ActAction::Begin();
  sequence_.Start();
}

bool CWarpAction::Update(float dt) {
  sequence_.Update(dt);
  return sequence_.IsFinished();
}

void CWarpAction::ChooseDestinations() {
  const RoomRect inside{1, 1, map_->GetWidth() - 1, map_->GetHeight() - 1};
  for (TeleportObjInfo& entry : entries_) {
    IGameObj* object = entry.object;
    // The caller's cell was fixed when the action was made and may have been taken since, so it is
    // tested again. A refused cell is treated as if none had been given.
    if (entry.to != nullptr && !map_->CanEnter(entry.to, object, false)) entry.to = nullptr;
    if (entry.to != nullptr) continue;
    QzPoint cell;
    if (object->GetTerrainValue(kGroundTerrainClass) <= 0) {
      if (map_->FindFreeCellInRect(cell, object, inside, PlaceNoBuriedTreasure)) {
        entry.to = map_->GetCellAt(cell);
      } else {
        // Nowhere left in the walls: it is sealed for good and walks from now on.
        if (CActor* actor = AsActor(object)) actor->conditions_.Add(static_cast<int>(eConditionType::Sealed), -1, false);
        object->ResetTerrainTable();
      }
    }
    // This also serves wall and water dwellers that found no place above: once sealed, with their
    // terrain table reset, they get a room cell like the rest.
    if (entry.to == nullptr && map_->FindRandomRoomCell(cell, object, PlaceNoBuriedTreasure)) {
      entry.to = map_->GetCellAt(cell);
    }
  }
  // Entries are removed after the loop, as erasing inside it would invalidate the iteration. Later
  // steps can rely on a destination being present.
  std::erase_if(entries_, [](const TeleportObjInfo& entry) { return entry.to == nullptr; });
}

bool CWarpAction::AnyVisible() const {
  return std::any_of(entries_.begin(), entries_.end(), [this](const TeleportObjInfo& entry) {
    // Either end is enough: an object leaving a seen cell for an unseen one is still shown, and so
    // is the reverse.
    return (entry.from != nullptr && map_->IsVisible(entry.from->GetPoint(), entry.object)) ||
           (entry.to != nullptr && map_->IsVisible(entry.to->GetPoint(), entry.object));
  });
}

namespace {

// The flash on a cell from `start` to `end`; nothing without an object manager.
void PushFlash(CCommandController& sequence, const CCell* cell, float start, float end) {
  CGameObjManager* objects = CGameObjManager::FindInstance();
  CEffect* effect = objects != nullptr && cell != nullptr
                        ? objects->CreateEffect(static_cast<int>(eEffectType::Effect_LvUpSmoke))
                        : nullptr;
  // If no effect could be made, just the flash is missing; the callers still push the sound and
  // the fade.
  if (effect == nullptr) return;
  effect->scaling_ = kFlashScaling;
  effect->pixelOffset_ = kFlashOffset;
  effect->SetPoints(cell->GetPoint());
  sequence.Emplace<CCmdPlayEffect>(effect, false, start, end);
}

}  // namespace

void CWarpAction::PushWarpOut(const TeleportObjInfo& entry, float time) {
  const float flash = Orrin::Tables::g_warpSmokeEffectTime;
  PushFlash(sequence_, entry.from, time, time + flash);
  sequence_.Emplace<CCmdPlaySE>(kFlashSound, time);
  sequence_.Emplace<CCmdSetAlpha>(entry.object, 255, 0, time, time + Orrin::Tables::g_warpSmokeEffectSixth);
}

void CWarpAction::PushWarpIn(const TeleportObjInfo& entry, float time) {
  const float flash = Orrin::Tables::g_warpSmokeEffectTime;
  // The move is pushed ahead of the fade-in and flash that share its time, so that the object
  // reappears on the new cell and not on the old one.
  sequence_.Emplace<CCmdCallFunction>(MakeDelegator(this, &CWarpAction::MoveToTarget, entry), time);
  sequence_.Emplace<CCmdSetAlpha>(entry.object, 0, 255, time, time + flash);
  PushFlash(sequence_, entry.to, time, time + flash);
  sequence_.Emplace<CCmdPlaySE>(kFlashSound, time);
}

void CWarpAction::MoveToTarget(TeleportObjInfo entry) {
  IGameObj* object = entry.object;
  if (object == nullptr || entry.to == nullptr || map_ == nullptr) return;
  const QzPoint to = entry.to->GetPoint();
  map_->SetGameObjCell(to.x, to.y, object);
  // The drawn position is set along with the map cell; otherwise the object would still be drawn
  // at its old place.
  object->CellToPixel(object->pixelPos_, to);
  CActor* actor = AsActor(object);
  // Landing on the cell it came from changes nothing more, and items have no facing, room or
  // target to update.
  if (entry.to == entry.from || actor == nullptr) return;
  actor->facing_ = arrivalFacing_;
  actor->PlayStandAnim(actor->facing_);
  actor->UpdateCurrentRoom();
  if (IActorImpl* behaviour = actor->GetBehaviour()) behaviour->ForgetTarget(nullptr);
  if (actor->category_ == eActorCategory::Player) {
    map_->UpdateVisualDimness();
    if (TurnManager* turns = TurnManager::FindInstance()) {
      turns->GetMessages().Post(eFloorMessage::Stop, actor->GetHandle());
    }
  }
  if (actor->IsPlayerSide()) {
    // With no known old cell a null is passed in place of a made-up origin. The pointer refers to
    // a local and is good for this call only.
    const QzPoint from = entry.from != nullptr ? entry.from->GetPoint() : to;
    map_->MarkExplored(to, entry.from != nullptr ? &from : nullptr);
  }
}
