/*
 * Brings an item from a cell to an actor, either at once inside Start or through a timed sequence
 * whose last step is Take. Start answers false when there is no flight to run; otherwise Begin
 * starts the sequence and Update drives it to its end. Take sorts the item by category, and
 * PutBack deals with one that found no place in a bag.
 */
#include "game/action/collectitemaction.h"

#include <string>

#include "game/command/cmdobject.h"
#include "game/command/deferredcall.h"
#include "game/action/itemflight.h"
#include "game/actor/actor.h"
#include "game/actor/damagepopup.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/messagelog.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/inventory.h"
#include "game/item/item.h"
#include "game/item/itemservices.h"
#include "game/item/powerimpl.h"
#include "game/sound/soundmanager.h"
#include "game/state/textformat.h"

namespace {

using QzPoint = Orrin::Primitive::QzPoint;

// The flight eases in quadratically.
constexpr int kFlightEasing = 2;
// Power pickup sounds: the fuel kinds (types 2 and 3) have their own.
constexpr int kPowerSound = 41;
constexpr int kFuelSound = 211;
constexpr int16_t kFirstFuelType = 2;
constexpr int16_t kLastFuelType = 3;

constexpr char kMaterialMessage[] = "const_g_pszTakeMessage_0";
constexpr char kLostMessage[] = "const_g_pszItemLostMessage_0";

void PlaySound(int id) {
  if (CSoundManager* sound = CSoundManager::getInstance()) sound->playSe(id);
}

}  // namespace

CCollectItemAction::CCollectItemAction(CActor* actor, IItemImpl* item, const QzPoint& cell)
    : ActAction(actor), item_(item), cell_(cell) {}

bool CCollectItemAction::Start() {
  sequence_.Clear();
  flying_ = nullptr;
  if (actor_ == nullptr || item_ == nullptr) return false;
  const QzPoint& actorCell = actor_->GetPoints();
  const bool onCell = actorCell == cell_;
  // Without a map nothing counts as seen, so the item is taken at once.
  const bool seen = map_ != nullptr && (map_->IsVisible(cell_, nullptr) || map_->IsVisible(actorCell, actor_));
  CGameObjManager* objects = map_ != nullptr ? map_->GetPopulation().objects : nullptr;
  if (objects == nullptr) objects = CGameObjManager::FindInstance();
  if (onCell || !seen || objects == nullptr) {
    shown_ = false;
    Take();
    return false;
  }
  CItem* object = nullptr;
  // An item lying on the floor flies as the map object it already has. Any other item must leave
  // its present holder before a new object is made for it.
  if (item_->location_ == eItemLocation::Floor && item_->holder_ != nullptr) {
    object = static_cast<CItem*>(item_->holder_);
  } else {
    item_->Detach();
    object = objects->CreateItem(item_);
  }
  flying_ = object;
  ItemFlight::TakeOff(*object);
  FloatPoint from;
  FloatPoint to;
  object->CellToPixel(from, cell_);
  object->CellToPixel(to, actorCell);
  sequence_.Emplace<CCmdMoveLocation>(object, from, to, 0.0f, kFlightTime, kFlightEasing);
  IGameObj* moved = object;
  // These calls and Take fall due at the same moment and run in push order. The flying state and
  // the layer are therefore restored before Take, which may delete the item or put its object down
  // on another cell.
  sequence_.Emplace<CCmdCallFunction>(MakeDelegator(&ItemFlight::ClearFlying, moved), kFlightTime);
  sequence_.Emplace<CCmdCallFunction>(MakeDelegator(&ItemFlight::SetGroundLayer, moved), kFlightTime);
  sequence_.Emplace<CCmdCallFunction>(MakeDelegator(this, &CCollectItemAction::Take), kFlightTime);
  return true;
}

void CCollectItemAction::Begin() {
  ActAction::Begin();
  sequence_.Start();
}

bool CCollectItemAction::Update(float dt) {
  sequence_.Update(dt);
  return sequence_.IsFinished();
}

void CCollectItemAction::Take() {
  // The flown object is only released (never deleted) while the turn runs:
  // it still tells whether the item was taken elsewhere during the flight.
  if (flying_ != nullptr && flying_->GetImpl() != item_) return;
  CDungeonItemManager* items = ItemFlight::ItemsOf(map_);
  if (item_->IsCategory(eItemCategory::Material)) {
    // The name and type are read before DeleteItem, which has to stay the last use of the item in
    // this branch.
    MessageLog::getInstance().AddMessage(FormatConstText(kMaterialMessage, {item_->GetLogName()}));
    PlaySound(ItemFlight::kItemSound);
    if (const auto& addMaterial = ItemServices::getInstance().addMaterial) addMaterial(item_->type_, 1);
    if (items != nullptr) items->DeleteItem(item_, false);
    return;
  }
  if (item_->IsCategory(eItemCategory::Power)) {
    const bool fuel = item_->type_ >= kFirstFuelType && item_->type_ <= kLastFuelType;
    PlaySound(fuel ? kFuelSound : kPowerSound);
    int amount = 0;
    auto* power = dynamic_cast<CPowerImpl*>(item_);
    // Under PIrreversible the power is not applied and the amount stays 0, yet the popup is shown
    // and the item is used up all the same.
    if (power != nullptr && !actor_->HasCondition(eConditionType::PIrreversible)) {
      power->ApplyPower(actor_);
      amount = static_cast<int>(power->GetValue());
    }
    actor_->ShowDamagePopup(CDamagePopup::Power, amount, 0.0f);
    if (items != nullptr) items->DeleteItem(item_, false);
    return;
  }
  CInventory* bag = actor_->inventory_;
  // A null answer from Append means the bag did not take the item; an actor without a bag ends up
  // in the same place.
  if (bag == nullptr || bag->Append(item_) == nullptr) PutBack();
}

void CCollectItemAction::PutBack() {
  CItem* lying = item_->location_ == eItemLocation::Floor ? static_cast<CItem*>(item_->holder_) : nullptr;
  QzPoint landing;
  // The search starts from the actor's cell. An item that still has its map object is moved with
  // it, while one without is detached from its holder before it is dropped.
  if (map_ != nullptr && map_->FindItemDropCell(landing, item_, actor_->GetPoints())) {
    if (lying != nullptr) {
      map_->PutGameObj(landing.x, landing.y, lying);
    } else {
      item_->Detach();
      map_->DropItem(item_, landing, 0);
    }
    return;
  }
  // No room around the actor: an item still on its cell stays there.
  const CCell* cell = lying != nullptr && map_ != nullptr ? map_->GetCellAt(lying->GetPoints()) : nullptr;
  if (cell != nullptr && cell->GetObj(eGameObjType::Item) == lying) {
    lying->SetPoints(lying->GetPoints());
    return;
  }
  // The text needs the item's name, so it is built before the item is deleted and logged
  // afterwards.
  const std::string text = FormatConstText(kLostMessage, {item_->GetLogName()});
  if (CDungeonItemManager* items = ItemFlight::ItemsOf(map_)) items->DeleteItem(item_, true);
  MessageLog::getInstance().AddMessage(text);
}
