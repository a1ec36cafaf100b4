// Party membership on the floor: an actor joins the party as a friend,
// leaves it as a non-player actor, or is taken off the floor with its state
// stored in the run's party record; and the floor's items are deleted.
#include <algorithm>
#include <vector>

#include "game/actor/actor.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/partyrecord.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/item.h"
#include "game/state/gamedata.h"

void CDungeonMap::StoreFriendData(CActor* actor) {
  GameData* game = population_.game;
  if (!actor || !game) return;
  if (!game->AddPartyMember(static_cast<int16_t>(actor->actorType_))) return;
  actor->SetCategory(eActorCategory::Friend);
  actor->SetLevel(std::clamp(game->run.floor + 1, 1, kMaxActorLevel));
  actor->hp_ = std::max(actor->maxHp_, 0);
  if (floorType_ == eFloorType::Stronghold && population_.items) {
    RestoreCharacterEquipment(*game, *actor, *population_.items);
  } else {
    actor->ReleaseDelegate(static_cast<int>(ObjectEventMode::Actor));
    auto it = std::find(npcIds_.begin(), npcIds_.end(), actor->GetHandle());
    if (it != npcIds_.end()) npcIds_.erase(it);
    RestoreBehaviourOrder(*game, *actor);
  }
  friends_.push_back(actor);
}

void CDungeonMap::LeaveParty(CActor* actor) {
  if (!actor) return;
  auto it = std::find(friends_.begin(), friends_.end(), actor);
  if (it != friends_.end()) {
    friends_.erase(it);
    if (GameData* game = population_.game) {
      game->RemovePartyMember(static_cast<int16_t>(actor->actorType_));
      StoreActorEquipment(*game, *actor);
    }
    actor->ClearEquipmentAndInventory();
  }
  actor->SetCategory(eActorCategory::NonPlayer);
  // Every condition goes.
  actor->conditions_.RemoveAll();
}

void CDungeonMap::RemoveFriend(int actorType) {
  auto it = std::find_if(friends_.begin(), friends_.end(),
                         [actorType](const CActor* a) { return a->actorType_ == actorType; });
  if (it == friends_.end()) return;
  CActor* actor = *it;
  friends_.erase(it);
  if (GameData* game = population_.game) {
    game->RemovePartyMember(static_cast<int16_t>(actor->actorType_));
    StoreActorEquipment(*game, *actor);
  }
  DetachFromCell(actor);
  if (population_.objects) population_.objects->Release(actor);
}

void CDungeonMap::StoreAndReleaseFriends() { RemoveFriends(true); }

void CDungeonMap::SyncFriends() {
  GameData* game = population_.game;
  if (!game) return;
  // A copy: making a partner adds it to the party list.
  const std::vector<int16_t> party = game->Party();
  const bool same = std::equal(party.begin(), party.end(), friends_.begin(), friends_.end(),
                               [](int16_t type, const CActor* actor) { return actor->actorType_ == type; });
  if (same) return;
  StoreAndReleaseFriends();
  for (int16_t type : party) {
    if (type >= 0) CreateFriend(static_cast<unsigned>(type));
  }
}

void CDungeonMap::DeleteFloorItems(bool includeStairs) {
  CGameObjManager* objects = population_.objects;
  CDungeonItemManager* items = population_.items;
  if (!objects || !items) return;
  // Deleting takes the item off the list: collect first.
  std::vector<IItemImpl*> doomed;
  for (IGameObj* obj : objects->GetList(eGameObjType::Item)) {
    IItemImpl* impl = static_cast<CItem*>(obj)->GetImpl();
    if (!impl) continue;
    if (impl->IsCategory(eItemCategory::Stair) && !includeStairs) continue;
    doomed.push_back(impl);
  }
  for (IItemImpl* impl : doomed) items->DeleteItem(impl, true);
}
