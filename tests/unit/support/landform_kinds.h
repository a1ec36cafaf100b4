#pragma once
// The landform kinds' fixture: the death tests' floor (the player at (1, 1)
// sees the room (0,0)-(5,5); columns from 7 on are out of sight) with a
// loaded item database, the floor's item manager and landform maker.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/action/actiontype.h"
#include "game/command/commandcontroller.h"
#include "game/action/dropitemaction.h"
#include "game/actor/actor.h"
#include "game/actor/actorflags.h"
#include "game/actor/actorturnservices.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeontypes.h"
#include "game/dungeon/floorpopulation.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/landform.h"
#include "game/dungeon/landformair.h"
#include "game/dungeon/landformdraft.h"
#include "game/dungeon/landformfire.h"
#include "game/dungeon/landformkinds.h"
#include "game/dungeon/landformpoison.h"
#include "game/dungeon/turnmanager.h"
#include "game/item/bagfire.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/equippedorbs.h"
#include "game/item/foodkinds.h"
#include "game/item/inventory.h"
#include "game/item/item.h"
#include "game/item/itemfactory.h"
#include "game/item/itemservices.h"
#include "game/item/orbdata.h"
#include "game/state/gamerandom.h"
#include "game/dungeon/messagelog.h"
#include "const_texts.h"
#include "item_database_chunks.h"
#include "life_actions.h"

namespace orrin::test {

using LandformCell = Orrin::Primitive::QzPoint;

constexpr LandformCell kSeenLandformCell{3, 3};
constexpr LandformCell kUnseenLandformCell{9, 3};

// The death tests' floor with the run's item manager and the landform maker,
// the player at (1, 1), and the landform helpers.
class LandformFloorTest : public orrin::test::LifeActionTest {
 protected:
  // After LifeActionTest::SetUp: the item database from its chunks, the
  // floor's population and the generator's seed.
  void SetUpLandformFloor(const std::vector<std::string>& chunks, uint32_t seed) {
    ASSERT_TRUE(database_.load(chunks));
    CDungeonItemManager::GetInstance()->Clear();
    FloorPopulation population;
    population.objects = objects;
    population.items = CDungeonItemManager::GetInstance();
    population.makeLandform = [this](int32_t type) { return objects->CreateLandform(type); };
    map.SetPopulation(population);
    GameRandom::Instance().setSeed(seed);
    player = &Place(eActorCategory::Player, 1, 1);
  }
  // The run's item manager goes with the floor: a live one keeps its item
  // hooks installed, and a later suite's own deleting hook would be passed by.
  void TearDown() override {
    LifeActionTest::TearDown();
    DestroyDungeonItemManager();
  }

  CLandform* Make(eLandformType type, LandformCell at) {
    CLandform* landform = map.CreateLandform(static_cast<int>(type), at, PlaceExact);
    EXPECT_NE(landform, nullptr);
    return landform;
  }
  template <class Kind>
  static Kind* KindOf(CLandform* landform) {
    return landform ? dynamic_cast<Kind*>(landform->GetImpl()) : nullptr;
  }
  // One turn end of the landform, played out.
  void TurnEnd(CLandform* landform) {
    if (!landform->IsReleased()) landform->QueueTurnUpdate();
    ASSERT_TRUE(RunActions());
  }
  // A new item of the run's manager lying on the cell.
  CItem* FloorItem(int category, int type, LandformCell at) {
    IItemImpl* item = CDungeonItemManager::GetInstance()->CreateItem(category, type);
    EXPECT_NE(item, nullptr);
    CItem* object = objects->CreateItem(item);
    EXPECT_TRUE(map.SetGameObjCell(at.x, at.y, object));
    if (item) item->location_ = eItemLocation::Floor;
    return object;
  }
  static bool Standing(const CLandform* landform) { return landform && !landform->IsReleased(); }
  // The actor leaves the floor, and the party list when it is a partner.
  void Leave(CActor& actor) {
    std::erase(map.GetFriends(), &actor);
    map.DestroyGameObj(&actor);
  }

  CActor* player = nullptr;
  orrin::test::LoadedItemDatabase database_;
};

class LandformKindTest : public LandformFloorTest {
 protected:
  void SetUp() override {
    LifeActionTest::SetUp();
    // Every orb counts when worn.
    std::vector<std::string> chunks = orrin::test::EmptyItemDescChunks();
    chunks[8] += "for i = 1, 137 do Desc[i] = { flags = 7 } end\n";
    ASSERT_NO_FATAL_FAILURE(SetUpLandformFloor(chunks, 3));
  }
  void TearDown() override {
    ActorTurnServices::getInstance().puzzleDungeon = nullptr;
    LandformFloorTest::TearDown();
  }

  void Enter(CLandform* landform, IGameObj* object) {
    landform->AffectObject(object);
    ASSERT_TRUE(RunActions());
  }
  IItemImpl* Carried(CActor& actor, int category, int type) {
    return actor.inventory_->Append(CDungeonItemManager::GetInstance()->CreateItem(category, type));
  }
  // The steps a hook queued, played out.
  static void PlaySteps(CCommandController& commands) {
    commands.Start();
    for (int frame = 0; frame < 2000 && !commands.IsFinished(); ++frame) commands.Update(kFrame);
  }
  // The player on the cell, wearing the item (null: nothing) with the orb (negative: none).
  void Outfit(LandformCell at, eItemCategory category, eEquipSlot slot, int orb) {
    player->equipment_ = {};
    player->inventory_->DeleteAll();
    IItemImpl* item = Carried(*player, static_cast<int>(category), category == eItemCategory::Amulet ? 0 : 1);
    ASSERT_NE(item, nullptr);
    if (orb >= 0) item->AppendOrb(CreateOrbData(orb));
    player->Equip(static_cast<int>(slot), item, true);
    map.SetGameObjCell(at.x, at.y, player);
  }

};

}  // namespace orrin::test
