#pragma once
// A floor description for a character test's floor: a dungeon chunk and a
// floor chunk as the Sparring Grounds' files hold them, read by a script
// state of its own and handed to the floor's population with the run's game
// data, so calls read the floor's tables and the run's banned type.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/dictionaries/dungeondescset.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/floorpopulation.h"
#include "game/script/scriptmanager.h"
#include "game/state/gamedata.h"

namespace orrin::test {

class TestFloorDesc {
 public:
  // Reads both chunks for yard `floorId`; a chunk that does not read fails the test.
  void load(int floorId, const std::string& dungeon, const std::string& floor) {
    scripts_ = std::make_unique<ScriptManager>();
    desc_ = std::make_unique<DungeonDescSet>();
    ASSERT_TRUE(scripts_->Initialize());
    scripts_->OpenLibraries(ScriptManager::LibTable);
    ASSERT_TRUE(desc_->Init(12, floorId, scripts_.get()));
    ASSERT_TRUE(desc_->LoadDungeonChunk(dungeon.data(), dungeon.size(), "d012/dungeon.lua"));
    ASSERT_TRUE(desc_->LoadFloorChunk(0, floor.data(), floor.size(), "d012/floor.lua"));
  }
  DungeonDescSet& desc() { return *desc_; }
  // The floor's population reads this description and the game data from now on.
  void attach(CDungeonMap& map, GameData& game) {
    FloorPopulation population = map.GetPopulation();
    population.desc = desc_.get();
    population.game = &game;
    map.SetPopulation(population);
  }
  // The floor lets go of it; then it goes. Nothing without a description.
  void release(CDungeonMap& map) {
    if (desc_ == nullptr) return;
    FloorPopulation population = map.GetPopulation();
    population.desc = nullptr;
    population.game = nullptr;
    map.SetPopulation(population);
    desc_.reset();
    scripts_->Shutdown();
    scripts_.reset();
  }

 private:
  std::unique_ptr<ScriptManager> scripts_;
  std::unique_ptr<DungeonDescSet> desc_;
};

}  // namespace orrin::test
