#pragma once
// A dungeon descriptor set over a test script state, with its dungeon and
// floor files given as Lua text, and a fixed seed for the game random
// generator so picks can be compared.
#include <gtest/gtest.h>

#include <string>

#include "game/dictionaries/dungeondescset.h"
#include "game/state/gamerandom.h"
#include "script_state.h"

namespace orrin::test {

// The smallest data the readers take: a dungeon with its required drop
// ranges, and a floor with its required size and start.
inline const char kMinimalDungeon[] = "DropRangeTable = {}\n";
inline const char kMinimalFloor[] = "FloorDesc = { map_size = {60, 36}, player_point = {1, 1} }\n";
// The minimal floor with more fields.
inline std::string FloorWith(const std::string& fields) {
  return "FloorDesc = { map_size = {60, 36}, player_point = {1, 1}, " + fields + " }";
}

class DungeonDataTest : public ScriptStateTest {
 protected:
  void SetUp() override {
    ScriptStateTest::SetUp();
    ASSERT_TRUE(set_.Init(28, 3, &manager_));
    GameRandom::Instance().setSeed(12345);
  }
  bool loadDungeon(const std::string& chunk) {
    return set_.LoadDungeonChunk(chunk.data(), chunk.size(), "dungeon.spk[3/0]");
  }
  // floorIndex is 0-based, as the run's floor.
  bool loadFloor(const std::string& chunk, int floorIndex = 0) {
    return set_.LoadFloorChunk(floorIndex, chunk.data(), chunk.size(), "dungeon.spk[3/1]");
  }

  DungeonDescSet set_;
};

}  // namespace orrin::test
