// Changes made to a floor while it is played: the whole floor made one room,
// items taken off it, the turn's reserved marks cleared, the player
// character replaced or swapped with a partner, and the partners removed,
// found or made again to match the party.
#include <algorithm>
#include <memory>
#include <vector>

#include "game/action/itemflight.h"
#include "game/actor/actor.h"
#include "game/actor/actorcontroller.h"
#include "game/dictionaries/actortypes.h"
#include "game/actor/experience.h"
#include "game/anim/animcontainer.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/floorstatus.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/partyrecord.h"
#include "game/dungeon/shop.h"
#include "game/dungeon/turnmanager.h"
#include "game/item/item.h"
#include "game/map/layers/maplayer.h"
#include "game/state/gamedata.h"

namespace {

using QzPoint = Orrin::Primitive::QzPoint;

// A Zevudere is the changed form of a Sarveth: as a player it is a Sarveth.
constexpr int kChangedFormType = ActorTypeOf(eActorType::Zevudere);
constexpr int kChangedFormBaseType = ActorTypeOf(eActorType::Sarveth);
// What an exchange of partners keeps power and satiety within.
constexpr int kMinSwappedPower = 1;
constexpr int kMaxSwappedPower = 15;
constexpr int kMinSwappedSatiety = 1;

// Both ways of changing the player pass the wanted type through here, so neither the player's
// actor nor the selected character is set to the changed form.
int PlayableType(int type) { return type == kChangedFormType ? kChangedFormBaseType : type; }

// The actor starts over as a new character: no conditions, no experience,
// level 1, its status read again, full HP.
void StartOver(CActor& actor) {
  // Experience and level are reset before RestartStatus, so that a status derived from them starts
  // from level 1.
  actor.conditions_.RemoveAll();
  actor.exp_ = 0;
  actor.level_ = 1;
  actor.RestartStatus();
}

}  // namespace

// The steps depend on their order: the cells become floor of room 0, the old room list is read for
// the new room's kind, one room replaces the list, and only then are guard posts and actors fitted
// to it.
void CDungeonMap::MakeOneBigRoom() {
  IMapLayer* layer = GetMapLayer(0);
  for (CCell& cell : cells_) {
    // Hard walls keep their type, flags and room index; the rest, corridors and doors included,
    // becomes plain floor.
    if (cell.GetCellType() == eCellType::HardWall) continue;
    cell.SetCellType(eCellType::Floor);
    cell.terrainFlags_ &= static_cast<uint8_t>(~TerrainBesideWater);
    cell.SetRoomIndex(0);
    if (layer) layer->UpdateCell(cell);
  }
  RebuildMiniMap();  // the walls are gone from the map too
  eRoomType kind = eRoomType::Normal;
  bool shop = false;
  // The old rooms decide the new kind, so this runs before rooms_ is cleared. A shop wins in
  // either order: a monster house at 0 and a shop at 3 end as Shop, and with the two reversed the
  // shop flag keeps the later house from taking over.
  for (int i = 0; i < GetRoomCount(); ++i) {
    const eRoomType old = GetRoomType(i);
    if (old == eRoomType::Shop) {
      kind = eRoomType::Shop;
      shop = true;
    } else if (old == eRoomType::MonsterHouse && !shop) {
      kind = eRoomType::MonsterHouse;
      // The house's welcome happens now: the viewer is inside it.
      if (viewer_ && viewer_->GetController()) viewer_->GetController()->OnEnterRoom(viewer_->GetBehaviour(), i);
    }
  }
  // The list is emptied first so that the added room gets index 0, the number already written into
  // the cells.
  rooms_.clear();
  auto room = std::make_unique<DungeonRoom>();
  // The bounds are inclusive and leave out the outermost ring: a floor 40 wide and 30 high gives
  // columns 1 to 38 and rows 1 to 28.
  room->SetRect(1, 1, width_ - 2, height_ - 2);
  room->kind = kind;
  AddRoom(std::move(room));
  CGameObjManager* objects = population_.objects;
  if (kind == eRoomType::Shop && objects) {
    // In a shop the guards are posted on the cells that hold stairs, in a drawn order. The list
    // may be empty when no stair lies on the floor.
    std::vector<QzPoint> posts;
    for (IGameObj* obj : objects->GetList(eGameObjType::Item)) {
      const IItemImpl* impl = static_cast<CItem*>(obj)->GetImpl();
      const CCell* cell = GetCellAt(obj->GetPoints());
      if (cell && impl && impl->IsCategory(eItemCategory::Stair)) posts.push_back(cell->GetPoint());
    }
    ShuffleDrawn(posts);
    GetShop().ReassignGuardPosts(0, posts);
  }
  if (objects) {
    for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
      auto* actor = static_cast<CActor*>(obj);
      // Room numbers from the old layout mean nothing now. Without the reset, an actor that stood
      // in old room 0 could pass for one already in the new room 0.
      actor->room_ = -1;
      actor->UpdateCurrentRoom();
    }
  }
}

// Returns false, with nothing changed, for null, a stair or a warp trap. An item object without an
// impl is still removed.
bool CDungeonMap::RemoveItem(CItem* item) {
  IItemImpl* impl = item ? item->GetImpl() : nullptr;
  if (!item) return false;
  if (impl && (impl->IsCategory(eItemCategory::Stair) ||
               (impl->IsCategory(eItemCategory::Trap) && impl->type_ == kWarpTrapType))) {
    return false;
  }
  // The player owes the price only for unpaid goods that cost something, and only while not
  // standing outside the shop. The price is read here because the item is released further down.
  if (impl && impl->IsShopItem() && viewer_ && impl->GetBuyPrice() > 0 &&
      !ItemFlight::IsOutsideShop(*this, viewer_->GetPoints().x, viewer_->GetPoints().y)) {
    GetShop().AddDebt(impl->GetBuyPrice());
  }
  // The item leaves the map before the manager lets go of it; the other order would hand
  // UnlinkGameObj a released object.
  UnlinkGameObj(item);
  if (population_.objects) population_.objects->Release(item);
  return true;
}

void CDungeonMap::ClearReservedMarks() {
  // Only the reserved bit is masked out, the other work flags stay. While the bit is set, CanEnter
  // refuses the cell unless told to ignore occupants.
  for (CCell& cell : cells_) cell.workFlags_ &= static_cast<uint8_t>(~WorkReserved);
}

// Asking for the type the player already has ends before any change, and so does asking for
// Zevudere while the player is a Sarveth.
void CDungeonMap::ChangePlayer(int actorType) {
  if (!viewer_) return;
  const int type = PlayableType(actorType);
  if (type == viewer_->actorType_) return;
  // The partner of the wanted type goes first, before the player takes that type, so that the two
  // do not stand on the floor together.
  RemoveFriend(type);
  viewer_->SetActorType(type, false);
  viewer_->conditions_.RemoveAll();
  viewer_->RefreshEquipOverlays();
  GameData* game = population_.game;
  if (game) game->SelectCharacter(static_cast<int16_t>(type));
  // Only in the stronghold or on floor 0 of the run does the new character begin at level 1;
  // elsewhere level and experience carry over to it.
  if (floorType_ == eFloorType::Stronghold || (game && game->run.floor == 0)) StartOver(*viewer_);
  // A new character does not inherit a stopped time; the screen's animations
  // run again and the shop check below sees the floor running.
  if (DungeonRunRecord* status = GetFloorStatus()) {
    uint16_t& flags = status->floorState.floorRuleFlags;
    if ((flags & FloorFlagTimeStopped) != 0) CAnimContainer::getInstance().PauseAll(false);
    flags = static_cast<uint16_t>(flags & ~FloorFlagTimeStopped);
  }
  AnnouncePlayerChange();
}

// The two actors trade types, not places: viewer_ stays the same object on the same cell. A
// partner in friends_ also trades its growth and condition values with the player, while for
// another actor only the type and, if it was listed, the party record change.
void CDungeonMap::SwapPlayer(CActor* other) {
  if (!viewer_ || !other || other == viewer_ || other->category_ == eActorCategory::Player) return;
  const int t = PlayableType(other->actorType_);
  const int former = viewer_->actorType_;
  other->SetActorType(former, false);
  viewer_->SetActorType(t, false);
  GameData* game = population_.game;
  const bool isFriend = std::find(friends_.begin(), friends_.end(), other) != friends_.end();
  if (isFriend) {
    viewer_->conditions_.RemoveAll();
    other->conditions_.RemoveAll();
    std::swap(viewer_->exp_, other->exp_);
    // Levels are worked out from the exchanged experience instead of being swapped, so level and
    // experience agree on both sides.
    viewer_->SetLevel(LevelForExp(viewer_->exp_));
    other->SetLevel(LevelForExp(other->exp_));
    std::swap(viewer_->hp_, other->hp_);
    // The player's own values are kept aside because the next lines overwrite them before the
    // partner receives them.
    const uint8_t viewerMax = viewer_->maxPower_;
    const uint8_t viewerPower = viewer_->power_;
    viewer_->maxPower_ = static_cast<uint8_t>(std::clamp<int>(other->maxPower_, kMinSwappedPower, kMaxSwappedPower));
    other->maxPower_ = static_cast<uint8_t>(std::clamp<int>(viewerMax, kMinSwappedPower, kMaxSwappedPower));
    // The maximum is settled before the power, which is clamped to it. A player with 6 of 8 and a
    // partner with 18 of 20 end as 15 of 15 and 6 of 8. Since a maximum is at least 1, the clamp's
    // lower bound never exceeds its upper one.
    viewer_->power_ = static_cast<uint8_t>(std::clamp<int>(other->power_, kMinSwappedPower, viewer_->maxPower_));
    other->power_ = static_cast<uint8_t>(std::clamp<int>(viewerPower, kMinSwappedPower, other->maxPower_));
    // Satiety keeps at least 1; its field caps it below the record's limit.
    std::swap(viewer_->satiety_, other->satiety_);
    viewer_->satiety_ = std::max<uint8_t>(viewer_->satiety_, kMinSwappedSatiety);
    other->satiety_ = std::max<uint8_t>(other->satiety_, kMinSwappedSatiety);
    viewer_->RecalcStatus();
    other->RecalcStatus();
    if (game) {
      // The party is rebuilt from a copy so that the former player takes the partner's place in
      // the order: types 3, 7, 9 with 7 chosen and 2 as the former player become 3, 2, 9.
      std::vector<int16_t> party = game->Party();
      std::replace(party.begin(), party.end(), static_cast<int16_t>(t), static_cast<int16_t>(former));
      game->ClearParty();
      for (int16_t member : party) game->AddPartyMember(member);
      RestoreBehaviourOrder(*game, *other);
    }
  } else if (game && game->RemovePartyMember(static_cast<int16_t>(t))) {
    // Reached when the actor is not in friends_ but the party record held its type; the former
    // player's type is then added in its stead.
    game->AddPartyMember(static_cast<int16_t>(former));
    RestoreBehaviourOrder(*game, *other);
  }
  if (game) game->SelectCharacter(static_cast<int16_t>(t));
  if (floorType_ == eFloorType::Stronghold) StartOver(*viewer_);
  viewer_->RefreshEquipOverlays();
  AnnouncePlayerChange();
}

// Both ways of changing the player end here, once types, status and overlays are settled, so the
// listener sees the finished character. The shop check runs even when no listener is set.
void CDungeonMap::AnnouncePlayerChange() {
  if (playerChanged_ && viewer_) playerChanged_(*viewer_);
  GetShop().CheckShoplifting();
}

// Takes the partners off the floor but leaves the party record alone. With store set, each one's
// equipment is saved before the actor is released.
void CDungeonMap::RemoveFriends(bool store) {
  GameData* game = population_.game;
  for (CActor* actor : friends_) {
    if (store && game) StoreActorEquipment(*game, *actor);
    DetachFromCell(actor);
    if (population_.objects) population_.objects->Release(actor);
  }
  friends_.clear();
}

// Unlike RemoveFriends, this also empties what the partners carry and clears the party record, so
// the record no longer names them.
void CDungeonMap::RemoveAllPartners() {
  for (CActor* actor : friends_) {
    actor->ClearEquipmentAndInventory();
    DetachFromCell(actor);
    if (population_.objects) population_.objects->Release(actor);
  }
  friends_.clear();
  if (population_.game) population_.game->ClearParty();
}

// kViewerIndex stands for the player and is tested first; other indices count through friends_,
// and one out of range gives null.
CActor* CDungeonMap::PartyMember(int index) const {
  if (index == kViewerIndex) return viewer_;
  return index >= 0 && static_cast<size_t>(index) < friends_.size() ? friends_[static_cast<size_t>(index)] : nullptr;
}

CActor* CDungeonMap::FindFriend(int actorType) const {
  auto it = std::find_if(friends_.begin(), friends_.end(),
                         [actorType](const CActor* a) { return a != nullptr && a->actorType_ == actorType; });
  return it == friends_.end() ? nullptr : *it;
}
