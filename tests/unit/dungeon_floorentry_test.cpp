// The dungeon visit's floor entry and the set-up steps around it, over the
// run folder's sample dungeons: the room event under the player (once, its
// music), the floor music, the waiting prizes, the fresh entry's counters and
// marks, the puzzle dungeon's reset and the minimap's orb question.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/actor/actor.h"
#include "game/actor/actorturnservices.h"
#include "game/actor/playercontroller.h"
#include "game/app/gamemanager.h"
#include "game/dungeon/clearprizes.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dictionaries/routedesc.h"
#include "game/dungeon/dungeonrelay.h"
#include "game/dungeon/floorflags.h"
#include "game/dungeon/messagelog.h"
#include "game/dungeon/minimap.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/equipimpl.h"
#include "game/item/inventory.h"
#include "game/item/item.h"
#include "game/item/itemdatabase.h"
#include "game/resource/fileid.h"
#include "game/item/orbdata.h"
#include "game/state/gamedata.h"
#include "game/script/scriptmanager.h"
#include "game/state/playrecord.h"
#include "support/const_texts.h"
#include "support/dungeon_visit.h"
#include "support/log_capture.h"

namespace {

using orrin::test::kFrame;

class DungeonFloorEntryTest : public orrin::test::DungeonVisitFixture {
 protected:
  void SetUp() override {
    DungeonVisitFixture::SetUp();
    MessageLog::getInstance().Clear();
  }
  // The message log is a singleton and outlives the test, so it is emptied on both sides of a
  // visit. The item database goes last, after the base class has closed the visit.
  void TearDown() override {
    MessageLog::getInstance().Clear();
    DungeonVisitFixture::TearDown();
    FreeItemDatabase();
  }

  // The sample item database, as the start-up data load reads it: equipment
  // ranks and orb descriptions for the items a test makes.
  void LoadItems() {
    ASSERT_TRUE(itemScripts_.Initialize());
    itemScripts_.OpenLibraries(ScriptManager::LibTable);
    // The exports are published into this Lua state before the database scripts run in it, so that
    // the scripts find the names they use. A failed ASSERT leaves only this helper, which is why
    // callers wrap it in ASSERT_NO_FATAL_FAILURE.
    for (const CGameManager::GameDataExport& e : CGameManager::gameDataExports()) e.publish(itemScripts_.GetState());
    FileId id;
    ASSERT_TRUE(LoadItemDatabase(id, itemScripts_, 1));
  }

  // The room under the player; the player is moved into room 0 when he
  // stands in none.
  int PlayerRoom() {
    CDungeonMap* map = dungeon_->GetMap();
    CActor* player = map->GetViewer();
    int room = map->GetRoomIndex(player->GetPoints().x, player->GetPoints().y);
    if (room >= 0) return room;
    // ASSERT needs a function that returns void, so this one can only note the failure and go on.
    EXPECT_GT(map->GetRoomCount(), 0);
    RoomRect rect;
    map->GetRoomRect(0, rect);
    // The player leaves his old cell before he is put down in the middle of the room. The map is
    // then asked again instead of 0 being returned, so a player who did not arrive in a room shows
    // up in the caller's check.
    map->DetachFromCell(player);
    map->PutGameObj((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2, player);
    return map->GetRoomIndex(player->GetPoints().x, player->GetPoints().y);
  }
  static std::vector<std::string> LogLines() {
    std::vector<std::string> lines;
    for (const MessageLog::Line& line : MessageLog::getInstance().GetLines()) lines.push_back(line.text);
    return lines;
  }

  ScriptManager itemScripts_;
};

TEST_F(DungeonFloorEntryTest, ARoomEventFiresOnceAndItsMusicReplacesTheFloors) {
  ASSERT_NO_FATAL_FAILURE(Open());
  RunUntilPlay();
  ASSERT_EQ(dungeon_->GetState(), CDungeon::FloorPlayState);
  EXPECT_EQ(game_.run.floorState.floorMusicId, 5) << "floor 1's own music";
  EXPECT_EQ(std::count(music_.begin(), music_.end(), 5), 2) << "the announcement's and the entry's";
  const int room = PlayerRoom();
  ASSERT_GE(room, 0);
  DungeonRoom& record = dungeon_->GetMap()->GetRoom(room);

  struct Case {
    const char* what;
    eRoomType kind;
    int16_t entry;
    int16_t music;        // GameData's floor music afterwards
    const char* message;  // null: the event does not fire
  };
  // The cases share one visit and one room record. In the first two the event fires and the room's
  // description decides the music, 12 or the negative id. In the other three the floor keeps its
  // own music 5, because the description is missing, the room is ordinary or the entry has already
  // been used up.
  const Case cases[] = {
      {"a monster house with music", eRoomType::MonsterHouse, 0, 12, "The hall is full of sleeping eyes!"},
      {"a negative music id", eRoomType::MonsterHouse, 1, -1, "Something stirs in the moss."},
      {"no such description", eRoomType::MonsterHouse, 99, 5, nullptr},
      {"not a monster house", eRoomType::Normal, 0, 5, nullptr},
      {"already fired", eRoomType::MonsterHouse, -1, 5, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    record.kind = c.kind;
    record.monsterHouseEntry = c.entry;
    // The music is chosen from the room's record while its event is still pending, so this has to
    // come before OnFloorEntered, which sets the entry to -1. Chosen afterwards, the first case
    // would give 5 instead of 12.
    dungeon_->SelectFloorBgm();
    EXPECT_EQ(game_.run.floorState.floorMusicId, c.music);
    music_.clear();
    musicStops_.clear();
    effects_.clear();
    MessageLog::getInstance().Clear();

    dungeon_->OnFloorEntered();
    if (c.message) {
      ASSERT_FALSE(musicStops_.empty());
      // The first stop belongs to the event and the last to the floor music. With a negative id
      // both are recorded, 0 for the event and then 1 for the fade, hence front here and back
      // further down.
      EXPECT_EQ(musicStops_.front(), 0.0f) << "the music stops at once";
      EXPECT_EQ(LogLines(), std::vector<std::string>{c.message});
      EXPECT_EQ(effects_, (std::vector<int32_t>{CDungeon::kRoomEventEffectA, CDungeon::kRoomEventEffectB}));
      EXPECT_EQ(record.monsterHouseEntry, -1);
    } else {
      EXPECT_TRUE(LogLines().empty());
      EXPECT_TRUE(effects_.empty());
    }
    if (c.music >= 0) {
      EXPECT_EQ(music_, std::vector<int32_t>{c.music});
    } else {
      EXPECT_TRUE(music_.empty());
      EXPECT_EQ(musicStops_.back(), 1.0f) << "a negative id fades the music out";
    }

    effects_.clear();
    // The message log is not emptied before this second entry. A case that fired must still show
    // its single line, and a case that did not must still show none.
    dungeon_->OnFloorEntered();
    EXPECT_TRUE(effects_.empty()) << "an event fires once";
    EXPECT_EQ(LogLines().size(), c.message ? 1u : 0u);
  }
  record.kind = eRoomType::Normal;
}

TEST_F(DungeonFloorEntryTest, APartyMemberEnteringAPendingMonsterHousePlaysItsEventOnce) {
  ASSERT_NO_FATAL_FAILURE(Open());
  std::vector<int32_t> trophies;
  // The trophy hook belongs to the visit's host, so it can be set only after Open.
  dungeon_->GetHost().unlockTrophy = [&trophies](int32_t id) { trophies.push_back(id); };
  RunUntilPlay();
  ASSERT_EQ(dungeon_->GetState(), CDungeon::FloorPlayState);
  CDungeonMap* map = dungeon_->GetMap();
  ASSERT_GT(map->GetRoomCount(), 0);
  DungeonRoom& record = map->GetRoom(0);
  // The party's room entries reach the visit through the actors' turn
  // services, installed as the turns begin.
  for (int frame = 0; frame < 600 && dungeon_->GetSubState() != 1; ++frame) {
    // Ending the fade in each pass keeps the visit from waiting on it. The 600 frames bound the
    // loop; should the hooks not be installed by then, the ASSERT below stops the test.
    fade_.Finish();
    dungeon_->Update(kFrame);
  }
  // The cases call the hook that the actors' turns use, while the repeat further down calls the
  // visit's method directly. An event played through one must be spent for the other as well.
  const auto& play = ActorTurnServices::getInstance().playMonsterHouseEvent;
  ASSERT_TRUE(play);

  struct Case {
    const char* what;
    eRoomType kind;
    int16_t entry;
    eFloorType floor;
    bool thief;
    const char* message;  // null: nothing happens
    int16_t music;        // GameData's floor music afterwards
    std::vector<int32_t> played;
  };
  // A thief still gets the message, the effects and the trophy, but the floor music stays at 5 and
  // nothing new is played. A stronghold floor or a missing description stops the event altogether
  // and leaves the room's entry as it was.
  const Case cases[] = {
      {"pending, with music", eRoomType::MonsterHouse, 0, eFloorType::Normal, false,
       "The hall is full of sleeping eyes!", 12, {12}},
      {"pending, no music", eRoomType::MonsterHouse, 1, eFloorType::Normal, false, "Something stirs in the moss.", -1,
       {}},
      {"after a theft the music stays", eRoomType::MonsterHouse, 0, eFloorType::Normal, true,
       "The hall is full of sleeping eyes!", 5, {}},
      {"already used", eRoomType::MonsterHouse, -1, eFloorType::Normal, false, nullptr, 5, {}},
      {"a stronghold floor", eRoomType::MonsterHouse, 0, eFloorType::Stronghold, false, nullptr, 5, {}},
      {"not a monster house", eRoomType::Normal, 0, eFloorType::Normal, false, nullptr, 5, {}},
      {"no such description", eRoomType::MonsterHouse, 99, eFloorType::Normal, false, nullptr, 5, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    record.kind = c.kind;
    record.monsterHouseEntry = c.entry;
    // The floor's type, flags and music are written afresh in each round, because a case that
    // fires changes the music id and the rows differ in type and theft.
    map->floorType_ = c.floor;
    game_.run.floorState.floorRuleFlags = c.thief ? FloorFlagThief : 0;
    game_.run.floorState.floorMusicId = 5;
    music_.clear();
    effects_.clear();
    trophies.clear();
    MessageLog::getInstance().Clear();

    EXPECT_EQ(play(0), c.message != nullptr);
    EXPECT_EQ(game_.run.floorState.floorMusicId, c.music);
    EXPECT_EQ(music_, c.played);
    if (c.message) {
      EXPECT_EQ(LogLines(), std::vector<std::string>{c.message});
      EXPECT_EQ(effects_, (std::vector<int32_t>{CDungeon::kRoomEventEffectA, CDungeon::kRoomEventEffectB}));
      EXPECT_EQ(record.monsterHouseEntry, -1);
      EXPECT_EQ(trophies, std::vector<int32_t>{CDungeon::kMonsterHouseTrophy});
      EXPECT_FALSE(dungeon_->PlayMonsterHouseEvent(0)) << "once";
    } else {
      EXPECT_TRUE(LogLines().empty());
      EXPECT_TRUE(effects_.empty());
      EXPECT_TRUE(trophies.empty());
      EXPECT_EQ(record.monsterHouseEntry, c.entry);
    }
  }
  // These are the nearest indices outside the valid range, one below the first room and one past
  // the last.
  for (int room : {-1, map->GetRoomCount()}) EXPECT_FALSE(dungeon_->PlayMonsterHouseEvent(room)) << room;

  // The player walking in gets the same welcome through his controller's room hook.
  const auto& entered = PlayerControlServices::getInstance().roomEntered;
  ASSERT_TRUE(entered);
  record.kind = eRoomType::MonsterHouse;
  // The last case left entry 99 in the record, which has no description. Entry 0 arms the room
  // again for the controller's hook.
  record.monsterHouseEntry = 0;
  map->floorType_ = eFloorType::Normal;
  game_.run.floorState.floorRuleFlags = 0;
  MessageLog::getInstance().Clear();
  // The hook is told the room's number, so an actor that stands on no cell is enough here.
  CActor walker;
  entered(walker, 0);
  EXPECT_EQ(LogLines(), std::vector<std::string>{"The hall is full of sleeping eyes!"});
  EXPECT_EQ(record.monsterHouseEntry, -1);
  MessageLog::getInstance().Clear();
  entered(walker, 0);
  EXPECT_TRUE(LogLines().empty()) << "once";
  record.kind = eRoomType::Normal;
  map->floorType_ = eFloorType::Normal;
  game_.run.floorState.floorRuleFlags = 0;
}

TEST_F(DungeonFloorEntryTest, WaitingPrizesAreHandedOutAtTheFloorEntry) {
  orrin::test::ScopedConstTexts texts;
  ASSERT_NO_FATAL_FAILURE(texts.set({{"const_g_pszRetrievePrizeMsg_0", "Prizes!"},
                                     {"const_g_pszRetrievePrizeMsg_1", "Got {0}."},
                                     {"npc_script_mornstel_0233", "{0} tokens."}}));
  ASSERT_NO_FATAL_FAILURE(LoadItems());
  struct Case {
    bool storage;
  };
  for (const Case c : {Case{true}, Case{false}}) {
    SCOPED_TRACE(c.storage ? "with a storage" : "without a storage");
    MessageLog::getInstance().Clear();
    DungeonRelay::getInstance().Reset();
    game_.stateFlags = GameData::kSuspendedRun;
    const auto weapon = static_cast<int16_t>(eItemCategory::Weapon);
    const auto other = static_cast<int16_t>(eItemCategory::Other);
    const auto food = static_cast<int16_t>(eItemCategory::Food);
    // Each prize is a category, a type and a value. The four prizes make four lines: the opening,
    // the weapon, the food, and one line that sums up both counted prizes. The storage still
    // receives four separate items in list order, so the second one stored is a counted prize
    // although its line comes last.
    DungeonRelay::getInstance().prizes = {{weapon, 1, 5}, {other, kCountedPrizeType, 0}, {other, kCountedPrizeType, 0}, {food, 1, 0}};
    std::vector<IItemImpl*> stored;
    // The function is cleared in each round, because the one from the round before refers to that
    // round's vector, which no longer exists. Left empty, it stands for a visit without a storage.
    storeItem_ = nullptr;
    if (c.storage) storeItem_ = [&](IItemImpl* item) { stored.push_back(item); };
    ASSERT_NO_FATAL_FAILURE(Open());
    orrin::test::LogCapture log;
    RunUntilPlay();
    ASSERT_EQ(dungeon_->GetState(), CDungeon::FloorPlayState);
    EXPECT_TRUE(DungeonRelay::getInstance().prizes.empty());

    const std::vector<std::string> lines = LogLines();
    const auto opening = std::find(lines.begin(), lines.end(), "Prizes!");
    ASSERT_NE(opening, lines.end());
    const std::vector<std::string> handOut(opening, lines.end());
    ASSERT_EQ(handOut.size(), 4u) << "opening, weapon, food, the counted ones";
    EXPECT_EQ(handOut[1].rfind("Got ", 0), 0u);
    EXPECT_EQ(handOut[2].rfind("Got ", 0), 0u);
    EXPECT_EQ(handOut[3], "2 tokens.");
    if (c.storage) {
      ASSERT_EQ(stored.size(), 4u);
      EXPECT_TRUE(stored[0]->IsCategory(eItemCategory::Weapon));
      // A plain weapon of the same type gives the level to compare with, so the check holds
      // whatever level the sample data starts a weapon at. The prize's value 5 must come on top of
      // it.
      IItemImpl* plain = CDungeonItemManager::GetInstance()->CreateItem(weapon, 1);
      auto* given = dynamic_cast<CEquipImpl*>(stored[0]);
      auto* fresh = dynamic_cast<CEquipImpl*>(plain);
      ASSERT_NE(given, nullptr);
      ASSERT_NE(fresh, nullptr);
      EXPECT_EQ(given->level_, fresh->level_ + 5) << "a weapon takes the value as levels";
      EXPECT_EQ(stored[1]->type_, kCountedPrizeType);
      EXPECT_EQ(log.count("prize items were dropped"), 0);
    } else {
      // Without a storage the message lines are the same as with one; the loss of the items shows
      // in the program log alone.
      EXPECT_EQ(log.count("4 prize items were dropped"), 1) << log.text();
    }
    // The visit is closed before the item manager goes, and both are gone before the next round
    // opens a new visit.
    dungeon_.reset();
    DestroyDungeonItemManager();
  }
}

TEST_F(DungeonFloorEntryTest, AFreshEntryCountsItsEntriesAndSetsTheEntryMarks) {
  constexpr int16_t kPartner = 46;
  constexpr int32_t kMax = 999999999;
  struct Case {
    const char* what;
    uint16_t dungeon;
    bool fresh;
    bool carriesMaterials;
    int32_t usesBefore;  // negative: no record
    int32_t usesAfter;   // negative: still no record
    int32_t challenges;
    bool emptyHanded;
    uint16_t entryMark;
  };
  // The partner's use is counted on a fresh entry into a dungeon that takes partners: no record
  // becomes 1, 3 becomes 4, and the full counter stays at 999999999 instead of running over. The
  // solo dungeon still counts the player's challenge but not the partner. A later floor changes
  // none of these figures.
  const Case cases[] = {
      {"a fresh entry", 1, true, false, -1, 1, 1, true, 1},
      {"carried materials", 1, true, true, 3, 4, 1, false, 1},
      {"a full counter", 1, true, false, kMax, kMax, 1, true, 1},
      {"a solo dungeon", 2, true, false, -1, -1, 1, true, 1},
      {"a later floor", 1, false, false, 3, 3, 0, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    record_.Clear();
    // Reset wipes the game state, so the seed, the dungeon, the flags and the party have to be set
    // after it. The fixed seed keeps the floors the same from run to run.
    game_.Reset();
    game_.floorSeed = 4242;
    game_.currentDungeon = c.dungeon;
    game_.stateFlags = c.fresh ? GameData::kSuspendedRun : 0;
    game_.AddPartyMember(kPartner);
    if (c.carriesMaterials) game_.carriedMaterials.Add(6, 2);
    if (c.usesBefore >= 0) record_.FindOrAddCharacterRecord(kPartner).uses = c.usesBefore;
    // The 9 is there to be seen: a fresh entry has to replace it with 0, a later floor has to
    // leave it alone.
    game_.entryByte = 9;
    ASSERT_NO_FATAL_FAILURE(Open());
    RunUntilPlay();
    ASSERT_EQ(dungeon_->GetState(), CDungeon::FloorPlayState);
    const PartnerRecord* partner = record_.FindCharacterRecord(kPartner);
    if (c.usesAfter < 0) {
      // Both a missing record and one that counts no use are accepted here, since either means
      // that the partner was not counted.
      EXPECT_TRUE(partner == nullptr || partner->uses == 0);
    } else {
      ASSERT_NE(partner, nullptr);
      EXPECT_EQ(partner->uses, c.usesAfter);
    }
    ASSERT_NE(game_.CurrentPlayRecord(), nullptr);
    EXPECT_EQ(game_.CurrentPlayRecord()->challenges, c.challenges);
    EXPECT_EQ((game_.run.runFlags & DungeonRunRecord::kEnteredEmptyHanded) != 0, c.emptyHanded);
    EXPECT_EQ(game_.entryMark, c.entryMark);
    EXPECT_EQ(game_.entryByte, c.fresh ? 0 : 9);
    dungeon_.reset();
    DestroyDungeonItemManager();
  }
}

// A bag carried home is given back whole, and what the stronghold's pack
// cannot hold goes to the storage in bag order: nothing is lost on the way.
TEST_F(DungeonFloorEntryTest, AFreshEntryIntoAStrongholdStoresWhatItsPackCannotHold) {
  ASSERT_NO_FATAL_FAILURE(LoadItems());
  struct Case {
    const char* what;
    int over;  // items carried beyond the camp's pack
  };
  for (const Case c : {Case{"three too many", 3}, Case{"a full pack", 0}}) {
    SCOPED_TRACE(c.what);
    game_.Reset();
    game_.floorSeed = 4242;
    game_.currentDungeon = 0;  // the camp
    game_.stateFlags = GameData::kSuspendedRun;
    std::vector<IItemImpl*> stored;
    storeItem_ = [&](IItemImpl* item) { stored.push_back(item); };
    ASSERT_NO_FATAL_FAILURE(Open());
    const RouteDesc* camp = dungeon_->GetCurrentDungeonRecord();
    ASSERT_TRUE(camp != nullptr && camp->stronghold);
    // The pack's size is read from the camp's record, so the visit must be open before the bag is
    // filled. With a capacity of n, the first case carries n + 3 items: n stay in the bag and the
    // last 3 go to the storage.
    const int pack = camp->inventoryCapacity;
    std::vector<IItemImpl*> carried;
    for (int i = 0; i < pack + c.over; ++i) {
      carried.push_back(CDungeonItemManager::GetInstance()->CreateItem(static_cast<int>(eItemCategory::Food), 1));
      ASSERT_NE(carried.back(), nullptr);
    }
    // The entry takes the bag from the carried snapshot, so the items have to be in place before
    // the visit runs on.
    game_.run.party.player.items = carried;
    RunUntilPlay();
    ASSERT_EQ(dungeon_->GetState(), CDungeon::FloorPlayState);
    const CActor* player = dungeon_->GetMap()->GetViewer();
    ASSERT_NE(player, nullptr);
    // The comparison is by pointer and in order: the player must hold the very items he carried,
    // not equal ones made anew.
    EXPECT_EQ(player->inventory_->Items(), std::vector<IItemImpl*>(carried.begin(), carried.begin() + pack));
    EXPECT_EQ(stored, std::vector<IItemImpl*>(carried.begin() + pack, carried.end())) << "the rest, in bag order";
    // The function refers to this round's vector, so it is taken away before the visit closes and
    // the vector goes out of scope.
    storeItem_ = nullptr;
    dungeon_.reset();
    DestroyDungeonItemManager();
  }
}

TEST_F(DungeonFloorEntryTest, AFreshEntryStartsWithOneShotOnTheFirstBarrage) {
  struct Case {
    const char* what;
    bool fresh;
    uint32_t stockBefore;
    uint32_t stockAfter;
    uint8_t kindAfter;
  };
  // A fresh entry sets the stock to 1 whether it was 0 or 12 before, and puts the kind back to 0.
  // On a later floor an empty stock stays empty and kind 2 stays chosen.
  const Case cases[] = {
      {"spent before the entry", true, 0, 1, 0},
      {"more held before the entry", true, 12, 1, 0},
      {"a later floor keeps what is left", false, 0, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game_.Reset();
    game_.floorSeed = 4242;
    game_.currentDungeon = 1;
    game_.stateFlags = c.fresh ? GameData::kSuspendedRun : 0;
    game_.SetPower(c.stockBefore);
    game_.barrageKind = 2;
    ASSERT_NO_FATAL_FAILURE(Open());
    RunUntilPlay();
    ASSERT_EQ(dungeon_->GetState(), CDungeon::FloorPlayState);
    EXPECT_EQ(game_.BarrageStock(), c.stockAfter);
    EXPECT_EQ(game_.barrageKind, c.kindAfter);
    dungeon_.reset();
    DestroyDungeonItemManager();
  }
}

TEST_F(DungeonFloorEntryTest, APuzzleDungeonStartsEachFloorFromNothing) {
  struct Case {
    const char* what;
    uint16_t dungeon;
    bool puzzle;
  };
  // Both rows start with the same level, money, fuel, materials and weapon. The ordinary dungeon
  // is the control: it shows that these do reach the floor, so their absence in the puzzle comes
  // from its reset.
  const Case cases[] = {{"the puzzle dungeon", 3, true}, {"an ordinary dungeon", 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game_.Reset();
    game_.floorSeed = 4242;
    game_.currentDungeon = c.dungeon;
    game_.stateFlags = GameData::kSuspendedRun;
    game_.moneyCarried = 500;
    game_.SetFuel(40);
    game_.carriedMaterials.Add(6, 2);
    ActorSnapshot& carried = game_.run.party.player;
    carried.actorType = GameData::kMainCharacter;
    carried.level = 7;
    carried.baseMaxHp = 300;
    carried.hp = 120;
    carried.maxSatiety = carried.satiety = 100;
    carried.maxPower = carried.power = 8;
    IItemImpl* weapon = CDungeonItemManager::GetInstance()->CreateItem(static_cast<int>(eItemCategory::Weapon), 1);
    ASSERT_NE(weapon, nullptr);
    carried.HoldItem(weapon);
    // The slot names the item at index 0, the weapon just added to the snapshot; without it the
    // ordinary dungeon's player would set out with the weapon unequipped.
    carried.equippedSlots[0] = 0;
    ASSERT_NO_FATAL_FAILURE(Open());
    RunUntilPlay();
    ASSERT_EQ(dungeon_->GetState(), CDungeon::FloorPlayState);
    const CActor* player = dungeon_->GetMap()->GetViewer();
    ASSERT_NE(player, nullptr);
    if (c.puzzle) {
      EXPECT_EQ(player->level_, 1);
      EXPECT_EQ(player->hp_, player->maxHp_);
      // Comparing the HP with the maximum alone would also pass if both were 0.
      EXPECT_GT(player->hp_, 0);
      EXPECT_EQ(player->GetEquipment(eEquipSlot::Weapon), nullptr);
      EXPECT_EQ(player->inventory_->Size(), 0);
      EXPECT_EQ(game_.moneyCarried, 0u);
      EXPECT_EQ(game_.FuelCarried(), 0u);
      EXPECT_EQ(game_.entryMark, 0) << "set by the fresh entry, then cleared";
      EXPECT_TRUE(game_.IsCarriedStockEmpty());
    } else {
      EXPECT_EQ(player->level_, 7);
      EXPECT_NE(player->GetEquipment(eEquipSlot::Weapon), nullptr);
      EXPECT_EQ(game_.moneyCarried, 500u);
      EXPECT_EQ(game_.entryMark, 1);
      EXPECT_FALSE(game_.IsCarriedStockEmpty());
    }
    dungeon_.reset();
    DestroyDungeonItemManager();
  }
}

TEST_F(DungeonFloorEntryTest, TheMinimapAsksThePlayersEquipmentForItsOrbs) {
  ASSERT_NO_FATAL_FAILURE(LoadItems());
  ASSERT_NO_FATAL_FAILURE(Open());
  RunUntilPlay();
  CDungeonMap* map = dungeon_->GetMap();
  auto* minimap = dynamic_cast<CMiniMap*>(map->GetMiniMap());
  ASSERT_NE(minimap, nullptr);
  CActor* player = map->GetViewer();
  ASSERT_NE(player, nullptr);
  constexpr int kSplashOrb = 88;
  constexpr int kItemSenseOrb = 87;
  EXPECT_FALSE(minimap->HasOrb(*player, kSplashOrb));
  IItemImpl* weapon = player->inventory_->CreateAndAppend(static_cast<int>(eItemCategory::Weapon), 1);
  ASSERT_NE(weapon, nullptr);
  weapon->AppendOrb(CreateOrbData(kSplashOrb));
  // The orb is attached before the weapon is equipped. The ASSERT that follows checks the
  // equipment itself, so a weapon that refuses the orb is not mistaken for a wrong answer from the
  // minimap.
  player->Equip(0, weapon, true);
  ASSERT_TRUE(player->HasEquipSplashOrb(kSplashOrb)) << "the sample weapon takes the orb";
  EXPECT_TRUE(minimap->HasOrb(*player, kSplashOrb));
  // A second orb id shows that the answer depends on the orb asked for and not merely on some orb
  // being worn.
  EXPECT_FALSE(minimap->HasOrb(*player, kItemSenseOrb));
}

}  // namespace
