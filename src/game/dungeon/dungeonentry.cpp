// The floor entry of the dungeon visit: the room event under the player, the
// floor's music, the prizes waiting in the relay record.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "game/actor/actor.h"
#include "game/dictionaries/dungeondesc.h"
#include "game/dictionaries/dungeondescset.h"
#include "game/dictionaries/routedesc.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/clearprizes.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/dungeonrelay.h"
#include "game/dungeon/floorflags.h"
#include "game/dungeon/dungeontypes.h"
#include "game/dungeon/messagelog.h"
#include "game/dungeon/turnmanager.h"
#include "game/dungeon/visitscreens.h"
#include "game/item/dungeonitemmanager.h"
#include "game/services/gameservices.h"
#include "game/state/gamedata.h"

namespace {

// The music of a shop room on a normal floor.
constexpr int32_t kShopMusic = 36;

// Clamps before narrowing so that a large id cannot wrap into another one: 40000 becomes 32767,
// while -1 stays -1, which OnFloorEntered takes as no music.
int16_t ToMusicId(int32_t id) {
  return static_cast<int16_t>(
      std::clamp<int32_t>(id, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
}

}  // namespace

// Gives -1 without a map or a viewer, so a result of 0 or more also proves that map_ is set.
int CDungeon::PlayerRoom() const {
  const CActor* player = map_ ? map_->GetViewer() : nullptr;
  return player ? map_->GetRoomIndex(player->GetPoints().x, player->GetPoints().y) : -1;
}

// Tests neither map_ nor the upper bound: callers pass a room from PlayerRoom or check both first,
// as PlayMonsterHouseEvent does. A negative monsterHouseEntry, which a fired event leaves behind,
// gives null.
const MonsterHouseDesc* CDungeon::FindRoomEvent(int room) const {
  if (room < 0 || !desc_) return nullptr;
  const DungeonRoom& record = map_->GetRoom(room);
  if (record.kind != eRoomType::MonsterHouse || record.monsterHouseEntry < 0) return nullptr;
  return desc_->GetMonsterHouseDesc(record.monsterHouseEntry);
}

// Only stores the choice; OnFloorEntered plays it. It has to run before the room's event is spent,
// since FindRoomEvent then gives null and the floor's own music would be chosen.
void CDungeon::SelectFloorBgm() {
  GameData* game = GameServices::getInstance().gameData;
  if (!game || !desc_) return;
  int32_t music = desc_->GetFloorBgmId();
  if (const MonsterHouseDesc* event = FindRoomEvent(PlayerRoom())) music = event->bgmId;
  game->run.floorState.floorMusicId = ToMusicId(music);
}

// Returns true only on the call that fires the event; a spent room gives false.
bool CDungeon::PlayMonsterHouseEvent(int room) {
  if (!map_ || map_->floorType_ != eFloorType::Normal || room >= map_->GetRoomCount()) return false;
  const MonsterHouseDesc* event = FindRoomEvent(room);
  if (!event) return false;
  // After a theft the floor keeps its chase music.
  if ((GetFloorFlags() & FloorFlagThief) == 0) {
    if (GameData* game = GameServices::getInstance().gameData) game->run.floorState.floorMusicId = ToMusicId(event->bgmId);
    // A negative bgmId is stored but not played, so the current music goes on.
    if (event->bgmId >= 0 && host_.playBgm) host_.playBgm(event->bgmId);
  }
  MessageLog::getInstance().AddMessage(event->enterMessage);
  if (host_.playEffect) {
    host_.playEffect(kRoomEventEffectA, {});
    host_.playEffect(kRoomEventEffectB, {});
  }
  map_->GetRoom(room).monsterHouseEntry = -1;  // it fires once
  if (host_.unlockTrophy) host_.unlockTrophy(kMonsterHouseTrophy);
  return true;
}

// Posts a message for each limit still ahead: at turn 1100 with limits 1000 and 1200, only 1200 is
// posted, with index 1. A limit equal to the current turn is passed over.
void CDungeon::PostTurnLimitWarnings() {
  const RouteDesc* route = GetCurrentDungeonRecord();
  const CActor* player = map_ ? map_->GetViewer() : nullptr;
  if (!route || !player || map_->floorType_ != eFloorType::Normal) return;
  TurnManager* turns = TurnManager::getInstance();
  const int32_t now = turns->GetTurnCounter();
  for (size_t i = 0; i < route->cautionTurnCounts.size(); ++i) {
    const int32_t limit = route->cautionTurnCounts[i];
    if (now < limit) {
      turns->GetMessages().Post(eFloorMessage::TurnLimit, player->GetHandle(), limit,
                                static_cast<int64_t>(i));
    }
  }
}

// FloorPlay calls this before the enter_floor hook and the turn rules. A player who starts in a
// monster house sets off its event here, and spending it keeps PlayMonsterHouseEvent from firing
// it again.
void CDungeon::OnFloorEntered() {
  GameData* game = GameServices::getInstance().gameData;
  const int room = PlayerRoom();
  if (const MonsterHouseDesc* event = FindRoomEvent(room)) {
    if (host_.stopBgm) host_.stopBgm(0.0f);
    MessageLog::getInstance().AddMessage(event->enterMessage);
    if (host_.playEffect) {
      host_.playEffect(kRoomEventEffectA, {});
      host_.playEffect(kRoomEventEffectB, {});
    }
    map_->GetRoom(room).monsterHouseEntry = -1;  // it fires once
  }
  if (!(outcome_ & (eGameFlags::NextDungeon | eGameFlags::Teleport))) {
    const bool shop =
        room >= 0 && map_->floorType_ == eFloorType::Normal && map_->GetRoomType(room) == eRoomType::Shop;
    const int32_t music = game ? game->run.floorState.floorMusicId : -1;
    // A shop's music wins over the stored id but does not replace it.
    if (shop) {
      if (host_.playBgm) host_.playBgm(kShopMusic);
    } else if (music >= 0) {
      if (host_.playBgm) host_.playBgm(music);
    } else if (host_.stopBgm) {
      host_.stopBgm(1.0f);
    }
  }
  PostTurnLimitWarnings();
  screens_->ClearMenuFloorFlags();
  PrizeHandOut prizes;
  prizes.items = CDungeonItemManager::GetInstance();
  prizes.log = &MessageLog::getInstance();
  prizes.store = host_.storeItem;
  // ResolveOutcome collects these prizes when a route is cleared, and they wait in the relay until
  // this floor entry.
  GiveClearPrizes(DungeonRelay::getInstance().prizes, prizes);
}
