// The actors' hooks into the running game (ActorServices) as the game manager
// and a played floor install them: every hook answers, the game-wide ones go
// with the manager, enemies carry the floor's drops and the floor's reveal
// flag shows stealthy actors.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/actor/actor.h"
#include "game/actor/actorservices.h"
#include "game/app/gamemanager.h"
#include "game/condition/conditiontypes.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/floorflags.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/item/inventory.h"
#include "game/item/item.h"
#include "game/item/itemservices.h"
#include "game/files/textkeyhash.h"
#include "game/state/consttext.h"
#include "support/dungeon_visit.h"

namespace {

class ActorServicesHooksTest : public orrin::test::DungeonVisitFixture {
 protected:
  void SetUp() override {
    DungeonVisitFixture::SetUp();
    saved_ = ActorServices::getInstance();
    ActorServices& services = ActorServices::getInstance();
    services = ActorServices{};
    services.textures = saved_.textures;
    // The manager installs its hooks and takes over the services record; the
    // visit plays with the fixture's record. A manager an earlier test left
    // goes first: only a new one installs the hooks.
    CGameManager::DestroyInstance();
    CGameManager::GetInstance();
    Install();
  }
  void TearDown() override {
    dungeon_.reset();
    CGameManager::DestroyInstance();
    DungeonVisitFixture::TearDown();
    ActorServices::getInstance() = saved_;
  }
  void Play() {
    ASSERT_NO_FATAL_FAILURE(Open());
    RunUntilPlay();
    ASSERT_EQ(dungeon_->GetState(), CDungeon::FloorPlayState);
  }
  std::vector<CActor*> Enemies() {
    std::vector<CActor*> enemies;
    for (IGameObj* obj : CGameObjManager::GetInstance()->GetList(eGameObjType::Actor)) {
      auto* actor = static_cast<CActor*>(obj);
      if (actor->category_ == eActorCategory::Enemy) enemies.push_back(actor);
    }
    return enemies;
  }

  ActorServices saved_;
};

TEST_F(ActorServicesHooksTest, EveryHookIsInstalledOnAPlayedFloorAndTheGameWideOnesGoWithTheManager) {
  ASSERT_NO_FATAL_FAILURE(Play());
  const ActorServices& s = ActorServices::getInstance();
  struct Case {
    const char* name;
    bool installed;
    bool gameWide;  // withdrawn with the game manager
  };
  const Case cases[] = {
      {"findItem", bool(s.findItem), false},
      {"createFromItemDesc", bool(s.createFromItemDesc), false},
      {"applyRandomCurse", bool(s.applyRandomCurse), false},
      {"landformUnder", bool(s.landformUnder), false},
      {"floorIndex", bool(s.floorIndex), true},
      {"floorDrops", bool(s.floorDrops), false},
      {"stealthRevealed", bool(s.stealthRevealed), true},
      {"timeStopped", bool(s.timeStopped), true},
      {"scapegoatName", bool(s.scapegoatName), false},
      {"scapegoatLook", bool(s.scapegoatLook), false},
      {"gameSpeed", bool(s.gameSpeed), true},
      {"anyKeyHeld", bool(s.anyKeyHeld), true},
      {"conversationRunning", bool(s.conversationRunning), true},
      {"playRecord", bool(s.playRecord), true},
      {"unlockTrophy", bool(s.unlockTrophy), true},
  };
  for (const Case& c : cases) EXPECT_TRUE(c.installed) << c.name;
  EXPECT_NE(s.gameData, nullptr);
  EXPECT_TRUE(s.floorDrops().has_value()) << "the first floor drops items";
  EXPECT_FALSE(s.timeStopped());
  EXPECT_FALSE(s.conversationRunning()) << "no visit is current";

  dungeon_.reset();
  CGameManager::DestroyInstance();
  const std::vector<bool> after = {bool(s.floorIndex),      bool(s.stealthRevealed),     bool(s.timeStopped),
                                   bool(s.gameSpeed),       bool(s.anyKeyHeld),          bool(s.conversationRunning),
                                   bool(s.playRecord),      bool(s.unlockTrophy)};
  for (bool installed : after) EXPECT_FALSE(installed);
}

TEST_F(ActorServicesHooksTest, TheFloorsEnemiesCarryItsDropsAndAKilledOneCanDropFromItsList) {
  ASSERT_NO_FATAL_FAILURE(Play());
  const std::vector<CActor*> enemies = Enemies();
  ASSERT_FALSE(enemies.empty());
  int carrying = 0;
  for (const CActor* enemy : enemies) carrying += enemy->inventory_ != nullptr && enemy->inventory_->Size() > 0;
  // Seeded: at half a chance each for the power row, some of the floor's first enemies carry something.
  EXPECT_GT(carrying, 0) << "of " << enemies.size() << " enemies";

  // The drop a kill can shake loose comes from the floor's list when the
  // enemy's own table gives nothing.
  int dropped = 0;
  for (int n = 0; n < 20; ++n) {
    IItemImpl* item = enemies.front()->RollDropItem();
    if (item == nullptr) continue;
    ++dropped;
    if (const auto& discard = ItemServices::getInstance().deleteItem) discard(item);
  }
  EXPECT_EQ(dropped, 20);
}

TEST_F(ActorServicesHooksTest, StealthyActorsCountAsSeenOnlyWhileTheFloorRevealsThem) {
  ASSERT_NO_FATAL_FAILURE(Play());
  const auto& revealed = ActorServices::getInstance().stealthRevealed;
  ASSERT_TRUE(revealed);
  for (const bool flag : {false, true, false}) {
    if (flag) {
      game_.run.floorState.floorRuleFlags |= FloorFlagRevealed;
    } else {
      game_.run.floorState.floorRuleFlags &= static_cast<uint16_t>(~FloorFlagRevealed);
    }
    EXPECT_EQ(revealed(), flag);
  }
}

}  // namespace
