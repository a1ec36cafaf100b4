// The game manager's game state: the floor status is the run record of its
// game data, and a new game draws its seeds from the manager's seed source.
#include <gtest/gtest.h>

#include <random>

#include "game/dungeon/floorstatus.h"
#include "game/app/gamemanager.h"

namespace {

TEST(FloorStatusTest, IsTheRunRecordOfTheManagersGameData) {
  ASSERT_EQ(CGameManager::FindInstance(), nullptr);
  EXPECT_EQ(GetFloorStatus(), nullptr);

  CGameManager* game = CGameManager::GetInstance();
  DungeonRunRecord* status = GetFloorStatus();
  ASSERT_EQ(status, &game->getGameData().run);
  status->floor = 12;
  game->getGameData().Reset();
  EXPECT_EQ(GetFloorStatus()->floor, 0);
  CGameManager::DestroyInstance();
  EXPECT_EQ(GetFloorStatus(), nullptr);
}

TEST(FloorStatusTest, ANewGameDrawsItsSeedsFromTheSeedSource) {
  CGameManager game;  // its seed source has the default seed until start-up seeds it
  std::mt19937 expected;
  game.getGameData().Reset();
  EXPECT_EQ(game.getGameData().floorSeed, expected());
  EXPECT_EQ(game.getGameData().fixedRandomCounter, expected());
}

}  // namespace
