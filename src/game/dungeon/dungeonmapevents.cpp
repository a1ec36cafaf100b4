// Stepping on items, picking up and the events of cells and faced actors.
#include <memory>

#include "game/action/actionmanager.h"
#include "game/action/collectitemaction.h"
#include "game/action/eventaction.h"
#include "game/actor/actor.h"
#include "game/actor/damagepopup.h"
#include "game/actor/playercontroller.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/events.h"
#include "game/dungeon/floorflags.h"
#include "game/dungeon/floorstatus.h"
#include "game/dungeon/itemarrival.h"
#include "game/dungeon/messagelog.h"
#include "game/dungeon/turnmanager.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/inventory.h"
#include "game/item/item.h"
#include "game/item/itemservices.h"
#include "game/item/moneyimpl.h"
#include "game/item/trapimpl.h"
#include "game/services/gameservices.h"
#include "game/sound/soundmanager.h"
#include "game/state/gamedata.h"
#include "game/state/textformat.h"

namespace {

// Settles what happens when the player arrives on an item, and starts the events of cells and
// faced actors. ArrivalOnItem only classifies the arrival; OnStepOnItem acts on its answer for the
// cell where a move ends, and PickUpPassedItem heeds only the pick-up answer for cells on the way.
// Both hand the taking to PickUpItem. Events do not run here but are queued as actions, and the
// methods that start them report whether the queuing worked.
constexpr char kTakenText[] = "const_g_pszTakeMessage_0";
constexpr char kBagFullText[] = "const_g_pszTakeMessage_1";
constexpr char kStandingOnText[] = "const_g_pszTakeMessage_2";
constexpr char kFixedTrapText[] = "const_g_pszTakeMessage_3";
constexpr char kGravityText[] = "const_g_szGravityMessage_0";
constexpr int kMoneySound = 32;
constexpr int kTakeSound = 17;

void PlayTakeSound(int id) {
  if (CSoundManager* sounds = CSoundManager::getInstance()) sounds->playSe(id);
}

// Gives false when there is no action manager or it turns the action down, and callers pass that
// on as "no event started".
bool QueueEvent(CActor* actor, const EventInfo& info, IGameObj* other = nullptr) {
  CActionManager* actions = CActionManager::FindInstance();
  return actions != nullptr && actions->AddAction(std::make_unique<CEventAction>(actor, info, other));
}

void CheckShoplifting() {
  if (const auto& check = ItemServices::getInstance().checkShoplifting) check();
}

}  // namespace

bool CDungeonMap::OnStepOnItem(CActor* actor) { return actor != nullptr && OnStepOnItem(actor, actor->GetPoints()); }

// True means only that a stair event was queued. A pick-up, a shop prompt or a message gives
// false, though something did happen.
bool CDungeonMap::OnStepOnItem(CActor* actor, const QzPoint& at) {
  CItem* object = nullptr;
  switch (ArrivalOnItem(*this, actor, at, object)) {
    case eItemArrival::None: return false;
    case eItemArrival::PickUp: PickUpItem(actor, object); return false;
    case eItemArrival::Stair: {
      // Leaving by the stairs with unpaid goods has to be noticed before the stair event is
      // queued.
      CheckShoplifting();
      EventInfo stair;
      stair.type = static_cast<int32_t>(eEventType::Stair);
      stair.itemCategory = static_cast<int32_t>(eItemCategory::Stair);
      // GetImpl needs no test: ArrivalOnItem answers Stair only for an object that has an impl.
      stair.itemType = object->GetImpl()->type_;
      const bool queued = QueueEvent(actor, stair);
      if (IPlayerScreens* screens = EventHost::getInstance().screens) screens->SetModeIconVisible(false);
      return queued;
    }
    case eItemArrival::ShopPrompt:
      if (CActor* viewer = GetViewer()) viewer->SetPlayerPickupPrompt(1);
      return false;
    case eItemArrival::StandingOn:
      MessageLog::getInstance().AddMessage(FormatConstText(kStandingOnText, {object->GetLogName()}));
      return false;
  }
  return false;
}

// Changes nothing on the floor. The object may be filled in even when the answer is None, so
// callers must go by the answer and not by the pointer.
eItemArrival ArrivalOnItem(const CDungeonMap& map, const CActor* actor, const Orrin::Primitive::QzPoint& at,
                           CItem*& object) {
  object = nullptr;
  if (actor == nullptr || actor->category_ != eActorCategory::Player || !actor->IsAlive() ||
      actor->HasCondition(eConditionType::Berserk)) {
    return eItemArrival::None;
  }
  const CCell* cell = map.GetCellAt(at);
  object = cell != nullptr ? static_cast<CItem*>(cell->GetObj(eGameObjType::Item)) : nullptr;
  const IItemImpl* item = object != nullptr ? object->GetImpl() : nullptr;
  if (item == nullptr) return eItemArrival::None;
  switch (item->GetCategory()) {
    // These two return before the Sealed and auto-pickup tests below, so they are collected even
    // with auto-pickup off.
    case eItemCategory::Material:
    case eItemCategory::Power: return eItemArrival::PickUp;
    case eItemCategory::Trap:
    case eItemCategory::Newspaper:
      // Outside the players' trap dungeon, traps and newspapers cause nothing here; inside it they
      // go through the same tests as ordinary items.
      if (!CTrapImpl::IsPlayersTrapDungeon()) return eItemArrival::None;
      break;
    case eItemCategory::Stair: {
      // Stairs answer only during a run: no run record, or dungeon 0, gives None.
      const DungeonRunRecord* status = GetFloorStatus();
      return status == nullptr || status->dungeon == 0 ? eItemArrival::None : eItemArrival::Stair;
    }
    default: break;
  }
  if (actor->HasCondition(eConditionType::Sealed)) return eItemArrival::None;
  if (!actor->IsAutoPickup()) return eItemArrival::StandingOn;
  // Shop goods are not taken merely by walking onto them; the player gets a prompt instead.
  return item->IsShopItem() ? eItemArrival::ShopPrompt : eItemArrival::PickUp;
}

// On a walk over three cells, the first two only let items be picked up, while the third may also
// start the stairs, a shop prompt or the standing-on message.
void ArriveOnCell(CDungeonMap& map, CActor* player, const Orrin::Primitive::QzPoint& cell, bool last) {
  if (last) {
    map.OnStepOnItem(player, cell);
  } else {
    PickUpPassedItem(map, player, cell);
  }
}

void PickUpPassedItem(CDungeonMap& map, CActor* actor, const Orrin::Primitive::QzPoint& at) {
  CItem* object = nullptr;
  if (ArrivalOnItem(map, actor, at, object) == eItemArrival::PickUp) map.PickUpItem(actor, object);
}

// The refusals come first: under gravity or for a trap already placed, the item stays and no event
// is queued. After that money, collected materials and bag items each go their own way.
void CDungeonMap::PickUpItem(CActor* actor, CItem* object) {
  IItemImpl* item = object != nullptr ? object->GetImpl() : nullptr;
  if (actor == nullptr || item == nullptr) return;
  MessageLog& log = MessageLog::getInstance();
  if ((GetFloorFlags() & FloorFlagGravity) != 0) {
    log.AddMessage(FormatConstText(kGravityText, {}));
    return;
  }
  if (const auto* trap = dynamic_cast<const CTrapImpl*>(item); trap != nullptr && trap->placed_ != 0) {
    log.AddMessage(FormatConstText(kFixedTrapText, {object->GetLogName()}));
    return;
  }
  int logFlag = 0;
  if (const EventInfo* event = object->GetEvent(static_cast<int>(ObjectEventMode::TakeItem))) {
    QueueEvent(actor, *event);
    logFlag = 1;  // the event speaks for the pick-up: its lines go to the backlog only
  }
  if (IsMoneyItem(*item)) {
    // The amount is read at the start and the item deleted at the end, because the message, the
    // credit and the popup still need it.
    const uint32_t amount = static_cast<Money*>(item)->GetAmount();
    log.AddMessage(FormatConstText(kTakenText, {object->GetLogName()}), logFlag);
    PlayTakeSound(kMoneySound);
    if (GameData* game = GameServices::getInstance().gameData) game->CreditMoney(amount);
    actor->ShowDamagePopup(CDamagePopup::Money, static_cast<int>(amount), 0.0f);
    if (population_.items) population_.items->DeleteItem(item, false);
    return;
  }
  if (item->IsCategory(eItemCategory::Material) || item->IsCategory(eItemCategory::Power)) {
    // The action is given the item and the place where it lay; this method neither detaches the
    // item nor writes a message for it.
    if (CActionManager* actions = CActionManager::FindInstance()) {
      actions->AddConcurrentAction(std::make_unique<CCollectItemAction>(actor, item, object->GetPoints()));
    }
    return;
  }
  CInventory* bag = actor->inventory_;
  // An actor without a bag is treated like one whose bag is full.
  if (bag == nullptr || bag->IsFull()) {
    log.AddMessage(FormatConstText(kBagFullText, {object->GetLogName()}), logFlag);
    return;
  }
  log.AddMessage(FormatConstText(kTakenText, {object->GetLogName()}), logFlag);
  PlayTakeSound(kTakeSound);
  // The item leaves its floor object before the bag takes it, so the two do not hold it together.
  // The message above is made first, while the object still has the item to name.
  item->Detach();
  bag->Append(item);
  // The shop is asked only after the goods are in the bag, so that the check can find them there.
  if (item->IsShopItem()) CheckShoplifting();
}

// Only events of the OnCell mode start here; a Talk event on the same cell waits for
// TriggerFacingEvent.
bool CDungeonMap::TriggerCellEvent(CActor* actor) {
  const CCell* cell = actor != nullptr ? GetCellAt(actor->GetPoints()) : nullptr;
  const EventInfo* event = cell != nullptr ? cell->GetEvent() : nullptr;
  if (event == nullptr || event->mode != static_cast<int32_t>(eEventMode::OnCell)) return false;
  return QueueEvent(actor, *event);
}

bool CDungeonMap::TriggerFacingEvent(CActor* player) {
  if (player == nullptr) return false;
  const CCell* standing = GetCellAt(player->GetPoints());
  const CCell* cell = standing != nullptr ? standing->GetNeighbour(player->facing_) : nullptr;
  if (cell == nullptr) return false;
  // The cell's own Talk event comes before the actor standing there, and is not held back by
  // stopped time.
  if (const EventInfo* event = cell->GetEvent(); event != nullptr && event->mode == static_cast<int32_t>(eEventMode::Talk)) {
    return QueueEvent(player, *event);
  }
  CActor* other = AsActor(cell->GetObj(eGameObjType::Actor));
  if (other == nullptr || other == player) return false;
  // Only partners and non-player characters can be talked to; facing an enemy gives false.
  if (other->category_ != eActorCategory::Friend && other->category_ != eActorCategory::NonPlayer) return false;
  const EventInfo* talk = other->GetEvent(static_cast<int>(ObjectEventMode::Actor));
  if (talk == nullptr || (GetFloorFlags() & FloorFlagTimeStopped) != 0) return false;
  // The faced actor goes along, so the event knows whom the player addressed.
  return QueueEvent(player, *talk, other);
}
