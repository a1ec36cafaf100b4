/*
 * Brings items to the floor, either falling near a cell or laid down by an actor. CDropItemAction
 * settles the item's fate in Start: picked up, landed or lost. What follows in its sequence is
 * mostly the flight and the effects of landing; when nothing can be seen, those effects run at
 * once and Start returns false. CPutItemAction decides nothing until Begin, where BuildSequence
 * pushes either a refusal or the put-down. Both detach the item before giving it to the map, and
 * both leave the flight, shop and landform rules to the ItemFlight helpers.
 */
#include "game/action/dropitemaction.h"

#include <memory>
#include <string>

#include "game/action/actionmanager.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/action/collectitemaction.h"
#include "game/command/deferredcall.h"
#include "game/action/itemactionsteps.h"
#include "game/action/itemflight.h"
#include "game/actor/actor.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/landform.h"
#include "game/dungeon/messagelog.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/item.h"
#include "game/item/trapimpl.h"
#include "game/state/textformat.h"

namespace {

using QzPoint = Orrin::Primitive::QzPoint;

constexpr char kFellMessage[] = "const_g_pszDropMessage_2";
constexpr char kLostMessage[] = "const_g_pszItemLostMessage_0";
constexpr char kPutMessage[] = "const_g_pszDropMessage_0";
constexpr char kNoRoomMessage[] = "const_g_pszDropMessage_1";
constexpr char kCursedEquipMessage[] = "const_g_pszEquipMessage_3";

// The item of a lost drop vanishes where it fell (the map object goes with it).
void VanishCarried(CItem* object) {
  // Runs at the end of the flight of an item that found no cell. The item manager is looked up
  // through the object's own map, and a null object or one without an item is ignored.
  IItemImpl* item = object ? object->GetImpl() : nullptr;
  if (item == nullptr) return;
  if (CDungeonItemManager* items = ItemFlight::ItemsOf(object->GetMap())) items->DeleteItem(item, true);
}

}  // namespace

// No actor performs a drop, hence the null. The origin is copied, so the caller's point may go
// away once the constructor returns.
CDropItemAction::CDropItemAction(const QzPoint& cell, IItemImpl* item, float delay, const QzPoint* origin)
    : ActAction(nullptr), item_(item), cell_(cell), origin_(origin != nullptr ? *origin : cell), delay_(delay) {}

bool CDropItemAction::QueueMoneyDrop(CActor& actor, IItemImpl& money) {
  CActionManager* actions = CActionManager::FindInstance();
  // Without an action manager nothing could ever place the money, so it is deleted here rather
  // than left without a place.
  if (actions == nullptr) {
    if (CDungeonItemManager* items = ItemFlight::ItemsOf(actor.floorMap_)) items->DeleteItem(&money, false);
    return false;
  }
  return actions->AddAction(std::make_unique<CDropItemAction>(actor.GetPoints(), &money, 0.0f));
}

// False means the matter is closed and no sequence is needed. True means the flight still has to
// be played, with its remaining effects tied to the landing time.
bool CDropItemAction::Start() {
  sequence_.Clear();
  if (item_ == nullptr || map_ == nullptr) return false;
  CDungeonMap& map = *map_;
  const bool takenAtOnce = ItemFlight::IsTakenAtOnce(*item_);
  CActor* player = map.GetViewer();
  // The item never touches the floor in this case. It is not detached here either: it goes to the
  // pick-up action as it stands, with the target cell as its starting point.
  if (takenAtOnce && player != nullptr && CDungeonMap::IsAdjacent(cell_, player->GetPoints())) {
    shown_ = false;
    if (CActionManager* actions = CActionManager::FindInstance()) {
      actions->AddConcurrentAction(std::make_unique<CCollectItemAction>(player, item_, cell_));
    }
    return false;
  }

  // From here on the item has left its former place, so the paths below must either lay it on the
  // floor or have it deleted.
  item_->Detach();
  const float appear = delay_;
  // With a delay of 0.5 the item appears at 0.5 seconds and lands at 0.65.
  const float land = delay_ + kFallTime;
  QzPoint landing;
  const bool found = map.FindItemDropCell(landing, item_, cell_);
  CItem* object = nullptr;
  // The item is put on its cell right away, before any flight is seen. The sequence then shows a
  // move that the floor has already recorded.
  if (found) {
    object = map.DropItem(item_, landing, 0);
    // The map refused the cell and deleted the item.
    if (object == nullptr) return false;
    if (item_->IsCategory(eItemCategory::Trap)) ItemFlight::ApplyTrapRule(object);
    // Judged by the cell where the item really landed, which can differ from the target cell.
    ItemFlight::ChargeIfLeftShop(map, *item_, landing.x, landing.y);
    // Seeing either end of the flight is enough to play it.
    const bool seen = map.IsVisible(origin_, object) || map.IsVisible(landing, object);
    if (!takenAtOnce) {
      const std::string text = FormatConstText(kFellMessage, {item_->GetLogName()});
      // With no sequence to carry them, the line, the shoplifting check and the landform's effect
      // happen now, in place of the commands queued for a seen landing.
      if (!seen) {
        shown_ = false;
        MessageLog::getInstance().AddMessage(text);
        ItemFlight::CheckShoplifting();
        ItemFlight::LandOnLandform(object);
        return false;
      }
      sequence_.Emplace<CCmdLogMessage>(text, land, 0);
      sequence_.Emplace<CCmdPlaySE>(ItemFlight::kItemSound, land);
    } else if (!seen) {
      shown_ = false;
      // The test at the top used the target cell. The drop search may have moved the item next to
      // the player since, so adjacency is tested again from the landing cell.
      CollectIfAdjacent(object);
      ItemFlight::LandOnLandform(object);
      return false;
    }
  } else {
    // No cell would take the item, so it flies to the target cell itself and vanishes there.
    landing = cell_;
    // Unpaid goods that are lost still have to be paid for.
    if (item_->IsShopItem()) ItemFlight::AddDebtFor(*item_);
    CDungeonItemManager* items = ItemFlight::ItemsOf(&map);
    if (!takenAtOnce) {
      // The text is made before DeleteItem, since it needs the item's name and the item is gone by
      // the time the line is written.
      const std::string text = FormatConstText(kLostMessage, {item_->GetLogName()});
      if (!map.IsVisible(origin_, nullptr) && !map.IsVisible(cell_, nullptr)) {
        shown_ = false;
        if (items != nullptr) items->DeleteItem(item_, true);
        MessageLog::getInstance().AddMessage(text);
        ItemFlight::CheckShoplifting();
        return false;
      }
      sequence_.Emplace<CCmdLogMessage>(text, land, 0);
    } else if (!map.IsVisible(cell_, nullptr)) {
      shown_ = false;
      if (items != nullptr) items->DeleteItem(item_, true);
      return false;
    }
    // The floor's own object manager comes first and the running one is the fallback. With
    // neither, no flight can be shown: the item is deleted and the line already pushed is cleared
    // away.
    CGameObjManager* objects = map.GetPopulation().objects;
    if (objects == nullptr) objects = CGameObjManager::FindInstance();
    if (objects == nullptr) {
      if (items != nullptr) items->DeleteItem(item_, true);
      sequence_.Clear();
      return false;
    }
    // This object exists for the flight alone and is not placed on the map; VanishCarried ends it
    // together with the item.
    object = objects->CreateItem(item_);
  }

  ItemFlight::TakeOff(*object);
  // Hidden until the appear time, when ShowObject reveals it. Without this the item would lie in
  // view during the whole delay.
  object->visible_ = 0;
  FloatPoint from;
  FloatPoint to;
  object->CellToPixel(from, origin_);
  object->CellToPixel(to, landing);
  IGameObj* flying = object;
  sequence_.Emplace<CCmdCallFunction>(MakeDelegator(&ItemFlight::ShowObject, flying), appear);
  sequence_.Emplace<CCmdParabolicMove>(object, from, to, ItemFlight::kArcHeight, appear, land);
  sequence_.Emplace<CCmdCallFunction>(MakeDelegator(&ItemFlight::ClearFlying, flying), land);
  sequence_.Emplace<CCmdCallFunction>(MakeDelegator(&ItemFlight::SetGroundLayer, flying), land);
  if (found) {
    // The pick-up is pushed ahead of the landform's effect, the same order the unseen path uses.
    sequence_.Emplace<CCmdCallFunction>(MakeDelegator(this, &CDropItemAction::CollectIfAdjacent, object), land);
    sequence_.Emplace<CCmdCallFunction>(MakeDelegator(&ItemFlight::LandOnLandform, object), land);
  } else {
    sequence_.Emplace<CCmdCallFunction>(MakeDelegator(&VanishCarried, object), land);
  }
  // The debt was settled above, but the check waits for the landing so that its outcome does not
  // come before the item is seen to fall.
  sequence_.Emplace<CCmdCallFunction>(MakeDelegator(&ItemFlight::CheckShoplifting), land);
  return true;
}

void CDropItemAction::Begin() {
  ActAction::Begin();
  sequence_.Start();
}

bool CDropItemAction::Update(float dt) {
  sequence_.Update(dt);
  return sequence_.IsFinished();
}

// Tests everything anew because it may run as late as the end of the flight. The object's present
// cell and the player's present cell count, not the cell the drop was aimed at.
void CDropItemAction::CollectIfAdjacent(CItem* object) {
  IItemImpl* item = object != nullptr ? object->GetImpl() : nullptr;
  if (item == nullptr || !ItemFlight::IsTakenAtOnce(*item)) return;
  const CDungeonMap* map = map_ != nullptr ? map_ : object->GetMap();
  CActor* player = map != nullptr ? map->GetViewer() : nullptr;
  if (player == nullptr || !CDungeonMap::IsAdjacent(object->GetPoints(), player->GetPoints())) return;
  if (CActionManager* actions = CActionManager::FindInstance()) {
    actions->AddConcurrentAction(std::make_unique<CCollectItemAction>(player, item, object->GetPoints()));
  }
}

CPutItemAction::CPutItemAction(CActor* actor, IItemImpl* item) : ActAction(actor), item_(item) {}

bool CPutItemAction::Start() {
  sequence_.Clear();
  // Nothing is checked yet. The bag and the floor are examined in Begin, as they stand when the
  // action really starts.
  return true;
}

void CPutItemAction::Begin() {
  ActAction::Begin();
  BuildSequence();
  sequence_.Start();
}

bool CPutItemAction::Update(float dt) {
  sequence_.Update(dt);
  return sequence_.IsFinished();
}

void CPutItemAction::BuildSequence() {
  // Leaves the sequence empty, so there is neither a put-down nor a message.
  if (item_ == nullptr || actor_ == nullptr || map_ == nullptr) return;
  CDungeonMap& map = *map_;
  // An item inside a container answers to the container's lock; the worn and cursed tests are for
  // items held directly.
  if (ItemActionSteps::HoldingContainer(*item_) != nullptr) {
    if (ItemActionSteps::PushLockedContainerRefusal(sequence_, *item_)) return;
  } else if (item_->HasFlags(ItemStateFlags::Equipped)) {
    if (item_->HasFlags(ItemStateFlags::Cursed)) {
      sequence_.Emplace<CCmdLogMessage>(FormatConstText(kCursedEquipMessage, {item_->GetLogName()}), 0.0f);
      sequence_.Emplace<CCmdPlayJingle>(ItemActionSteps::kCurseJingle, 0.0f);
      return;
    }
    // Taken off before it leaves the bag, so that no equipment slot goes on holding an item that
    // lies on the floor.
    item_->Unequip();
  }

  const QzPoint feet = actor_->GetPoints();
  QzPoint landing;
  // The landing cell is tested as the map will test it, before the item
  // leaves the bag: a refused item stays where it is.
  if (!map.FindItemDropCell(landing, item_, feet) || !map.AcceptsDroppedItem(item_, landing)) {
    sequence_.Emplace<CCmdLogMessage>(FormatConstText(kNoRoomMessage, {}), 0.0f);
    return;
  }
  item_->Detach();
  CItem* object = map.DropItem(item_, landing, 0);
  if (object == nullptr) return;
  // The moment the item touches the floor: 0 when it lands at the actor's feet, 0.1 seconds when
  // it has to fly to another cell. The line, the sound and the landing effects all use it.
  float at = 0.0f;
  if (!(landing == feet)) {
    ItemFlight::TakeOff(*object);
    FloatPoint from;
    FloatPoint to;
    object->CellToPixel(from, feet);
    object->CellToPixel(to, landing);
    IGameObj* flying = object;
    sequence_.Emplace<CCmdParabolicMove>(object, from, to, ItemFlight::kArcHeight, 0.0f, kFlightTime);
    sequence_.Emplace<CCmdCallFunction>(MakeDelegator(&ItemFlight::ClearFlying, flying), kFlightTime);
    sequence_.Emplace<CCmdCallFunction>(MakeDelegator(&ItemFlight::SetGroundLayer, flying), kFlightTime);
    at = kFlightTime;
  }
  ItemFlight::ChargeIfLeftShop(map, *item_, landing.x, landing.y);
  // Queued for the landing, unlike in a drop, where the trap rule is applied as soon as the item
  // is on its cell.
  if (item_->IsCategory(eItemCategory::Trap)) {
    sequence_.Emplace<CCmdCallFunction>(MakeDelegator(&ItemFlight::ApplyTrapRule, object), at);
  }
  // The name is read now, though the line appears at the landing.
  sequence_.Emplace<CCmdLogMessage>(FormatConstText(kPutMessage, {item_->GetLogName()}), at);
  sequence_.Emplace<CCmdPlaySE>(ItemFlight::kItemSound, at);
  sequence_.Emplace<CCmdCallFunction>(MakeDelegator(&ItemFlight::CheckShoplifting), at);
  sequence_.Emplace<CCmdCallFunction>(MakeDelegator(&ItemFlight::LandOnLandform, object), at);
}
