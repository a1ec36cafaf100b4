// The trap kinds that move actors or items: Blast (the actor to another
// room, the seen player by a flight), Warp (always fires, never breaks) and
// Wonder (the player's bag scattered over the 5 x 5 square around him).
#include <algorithm>
#include <memory>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/command/cmdcamera.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/commandcontroller.h"
#include "game/command/deferredcall.h"
#include "game/action/dropitemaction.h"
#include "game/action/warpaction.h"
#include "game/actor/actor.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/item/inventory.h"
#include "game/item/itemeffects.h"
#include "game/item/orbdata.h"
#include "game/item/orbeffects.h"
#include "game/item/trapkinds.h"
#include "game/state/gamerandom.h"

using Orrin::Primitive::QzPoint;

namespace {

// The Blast trap's flight of the seen player.
constexpr int kFlightEffect = 254;
constexpr int kFlightLaunchSe = 51;
constexpr int kFlightWindSe = 22;
// Offsets added to the activation time, and their order carries the flight: launch sound at
// 0.7667, hidden at 0.9333, moved and shown again at 2.2, shake and landing sound at 2.2667, idle
// at 3.0667. Moving before the hide would let the jump between cells be seen.
constexpr float kFlightLaunchAt = 0.7667f;
constexpr float kFlightWindAt = 0.9333f;
constexpr float kFlightLandAt = 2.2f;
constexpr float kFlightShakeAt = 2.2667f;
constexpr float kFlightShakeAmplitude = 100.0f;
constexpr float kFlightShakeSeconds = 0.4f;
constexpr int kFlightShakeSwings = 4;
constexpr int kFlightLandSe = 12;
constexpr float kFlightStandAt = 3.0667f;
// The Warp trap's swirl and its sound.
constexpr int kWarpEffect = 174;
constexpr float kWarpEffectScale = 5.0f;
constexpr int kWarpSe = 22;
// The Wonder trap.
constexpr int kWonderEffect = 240;
constexpr int kWonderSe = 51;
constexpr float kWonderLength = 1.767f;

// The 5 x 5 square around the actor in the order the Wonder trap fills it.
constexpr QzPoint kScatterOrder[] = {
    {0, 0},  {1, 0},   {-1, 0},  {0, -1}, {1, -1},  {-1, -1}, {0, 1},   {1, 1},  {-1, 1}, {2, 0},  {-2, 0}, {2, -1}, {-2, -1},
    {2, 1},  {-2, 1},  {0, -2},  {1, -2}, {-1, -2}, {2, -2},  {-2, -2}, {0, 2},  {1, 2},  {-1, 2}, {2, 2},  {-2, 2}};

bool HasHeavyShield(const CActor& actor) {
  const IItemImpl* shield = actor.GetEquipment(eEquipSlot::Shield);
  return shield != nullptr && shield->IsCategory(eItemCategory::Shield) &&
         shield->HasOrbInAllSlots(static_cast<int>(eOrbType::Heavy));
}

}  // namespace

// ---- Blast ----

int CBlastTrap::DrawDestinationRoom(const CActor& actor) {
  const CDungeonMap* map = actor.floorMap_;
  const int rooms = map != nullptr ? map->GetRoomCount() : 0;
  // With one room there is nothing to choose, and the modulo below would divide by zero.
  if (rooms <= 1) return 0;
  const QzPoint at = actor.GetPoints();
  const int own = map->GetRoomIndex(at.x, at.y);
  int n = static_cast<int>(GameRandom::Instance().nextUInt32() % static_cast<uint32_t>(rooms - 1));
  // The draw has one value fewer than there are rooms; values from the own room up shift by one,
  // so the own room can't come out. With 5 rooms and the actor in room 2, draws 0 and 1 stay,
  // while 2 and 3 become 3 and 4.
  if (n >= own) ++n;
  return n;
}

bool CBlastTrap::FindLanding(const CActor& actor, QzPoint& out) {
  const CDungeonMap* map = actor.floorMap_;
  // DrawDestinationRoom also returns 0 when there is no room at all, so that case ends here,
  // before 0 is taken for a room. `out` is then left as the caller set it.
  if (map == nullptr || map->GetRoomCount() == 0) return false;
  return map->FindFreeCellInRoom(out, &actor, DrawDestinationRoom(actor), 0);
}

// Runs as a delayed call queued by Activate, with both cells already fixed when the trap went off.
void CBlastTrap::LandFlight(CActor* actor, QzPoint from, QzPoint to) {
  CDungeonMap* map = actor != nullptr ? actor->floorMap_ : nullptr;
  if (map == nullptr) return;
  map->SetGameObjCell(to.x, to.y, actor);
  actor->CellToPixel(actor->pixelPos_, to);
  // The cells are equal when Activate found no landing: the actor comes down where it stood, with
  // its facing kept and no settling on the cell.
  if (to == from) return;
  actor->facing_ = static_cast<int32_t>(eDirectionType::South);
  actor->PlayStandAnim(actor->facing_);
  itemfx::SettleOnCell(actor, to, &from);
}

bool CBlastTrap::Activate(CCommandController* controller, CActor* actor, float time) {
  if (actor == nullptr) return false;
  PushTrapMessage(controller, actor, time);
  const bool seen = Seen(actor);
  // Tested before any room is drawn, so a held actor uses up no landing draw; the trap still takes
  // its break roll.
  if (HasHeavyShield(*actor)) {
    if (seen) controller->Emplace<CCmdPlaySE>(kTrapOpeningSe, time);
    PushNoEffect(controller, time);
    PushBreakRoll(controller);
    return true;
  }
  const QzPoint from = actor->GetPoints();
  QzPoint landing = from;
  // Whatever a failed search leaves in `landing`, the actor's own cell replaces it, which
  // LandFlight takes as no move.
  if (!FindLanding(*actor, landing)) landing = from;
  if (seen && actor->category_ == eActorCategory::Player) {
    PushOpening(controller, actor, time);
    PushActorEffect(controller, actor, kFlightEffect, time);
    controller->Emplace<CCmdPlaySE>(kFlightLaunchSe, time + kFlightLaunchAt);
    controller->Emplace<CCmdPlaySE>(kFlightWindSe, time + kFlightWindAt);
    // Up and out of sight, then down on the landing cell.
    controller->Emplace<CCmdSetVisibility>(actor, false, time + kFlightWindAt);
    // The move shares its time with the return to view below, so the actor reappears at the
    // landing cell and not at the one it left.
    controller->Emplace<CCmdCallFunction>(MakeDelegator(&CBlastTrap::LandFlight, actor, from, landing),
                                          time + kFlightLandAt);
    controller->Emplace<CCmdSetVisibility>(actor, true, time + kFlightLandAt);
    controller->Emplace<CCmdShakeCamera>(kFlightShakeAmplitude, kFlightShakeSeconds, kFlightShakeSwings,
                                         time + kFlightShakeAt, false);
    controller->Emplace<CCmdPlaySE>(kFlightLandSe, time + kFlightShakeAt);
    PushIdle(controller, actor, time + kFlightStandAt);
  } else {
    // An unseen player, and any other actor seen or not, skips the flight and is moved by a warp
    // action.
    CActionManager::GetInstance()->AddAction(std::make_unique<CWarpAction>(actor, &landing));
  }
  PushBreakRoll(controller);
  return true;
}

// ---- Warp ----

bool CWarpTrap::LoadDesc() {
  CTrapImpl::LoadDesc();
  // Set after the base load so that this value is the one that stays.
  detected_ = 1;
  return true;
}

bool CWarpTrap::Activate(CCommandController* controller, CActor* actor, float time) {
  if (actor == nullptr) return false;
  PushTrapMessage(controller, actor, time);
  float at = time;
  if (Seen(actor)) {
    PushOpening(controller, actor, time);
    PushActorEffect(controller, actor, kWarpEffect, time, kWarpEffectScale, 50.0f, 5.0f);
    controller->Emplace<CCmdPlaySE>(kWarpSe, time);
    // A negative duration counts as 0, so the idle and the no-effect line can't be queued before
    // the trap's own time.
    at = time + std::max(CEffect::GetDuration(kWarpEffect), 0.0f);
    PushIdle(controller, actor, at);
  }
  QzPoint landing;
  // No room or no free cell in the drawn one: the actor stays where it is.
  if (FindLanding(*actor, landing)) {
    CActionManager::GetInstance()->AddAction(std::make_unique<CWarpAction>(actor, &landing));
  } else {
    PushNoEffect(controller, at);
  }
  // A warp trap is never used up.
  return true;
}

// ---- Wonder ----

bool CWonderTrap::Activate(CCommandController* controller, CActor* actor, float time) {
  if (actor == nullptr) return false;
  PushTrapMessage(controller, actor, time);
  const float at = Seen(actor) ? PushScene(controller, actor, time, kWonderEffect, kWonderSe, kWonderLength) : time;
  switch (actor->category_) {
    case eActorCategory::Friend:
      // A partner's flustered skill is left to its behaviour; nothing is logged.
      break;
    case eActorCategory::Player: {
      if (OrbWardsOff(*actor, eOrbType::LostRes)) {
        PushNoEffect(controller, at);
        break;
      }
      std::vector<IItemImpl*> items;
      if (actor->inventory_ != nullptr) {
        for (IItemImpl* item : actor->inventory_->Items()) {
          // Worn equipment is left out. The pointers go into a separate list, so the shuffle below
          // doesn't reorder the bag.
          if (item != nullptr && !item->HasFlags(ItemStateFlags::Equipped)) items.push_back(item);
        }
      }
      if (items.empty()) {
        PushNoEffect(controller, at);
        break;
      }
      ShuffleArray(items.data(), static_cast<int>(items.size()));
      // Capped by what is there: a draw of 5 with 2 loose items gives 2. The cap also keeps
      // items[next] inside the list.
      const size_t count = std::min<size_t>(static_cast<size_t>(GameRandom::Range(kScatterMin, kScatterMax)), items.size());
      CDungeonMap* map = actor->floorMap_;
      CActionManager* actions = CActionManager::GetInstance();
      const QzPoint centre = actor->GetPoints();
      size_t next = 0;
      for (const QzPoint& offset : kScatterOrder) {
        if (next >= count || map == nullptr) break;
        const CCell* cell = map->GetCell(centre.x + offset.x, centre.y + offset.y);
        // A refused cell is passed over and the same item tries the next offset: if (1, 0) can't
        // take the second item, (-1, 0) is asked. Each cell is visited once, so two items don't
        // get the same target, and items still waiting when the square runs out are not dropped.
        if (cell == nullptr || !map->CanPlaceItem(cell, items[next])) continue;
        actions->AddConcurrentAction(std::make_unique<CDropItemAction>(cell->GetPoint(), items[next], at, &centre));
        ++next;
      }
      break;
    }
    default:
      PushCondition(controller, actor, eConditionType::Unhinged, at);
      break;
  }
  PushBreakRoll(controller);
  return true;
}
