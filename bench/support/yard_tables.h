#pragma once
// A Sparring Grounds yard's dungeon and floor tables for a benchmark's floor:
// a script state of its own reads a dungeon chunk and a floor chunk as the
// yards' files hold them, and the floor's population reads the tables.
#include <benchmark/benchmark.h>

#include <string>

#include "game/dictionaries/dungeondescset.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/floorpopulation.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/script/scriptmanager.h"

class CDungeonItemManager;

namespace orrin::bench {

class YardTables {
 public:
  // Reads both chunks for yard `floorId`; false, after reporting which step
  // failed on the state (SkipWithError), when one does not read.
  bool Load(benchmark::State& state, int floorId, const std::string& dungeon, const std::string& floor) {
    if (!scripts_.Initialize()) {
      state.SkipWithError("the script state did not start");
      return false;
    }
    scripts_.OpenLibraries(ScriptManager::LibTable);
    if (!desc_.Init(kSparringGrounds, floorId, &scripts_)) {
      state.SkipWithError("the yard's dungeon tables did not start");
      return false;
    }
    if (!desc_.LoadDungeonChunk(dungeon.data(), dungeon.size(), "d012/dungeon.lua") ||
        !desc_.LoadFloorChunk(0, floor.data(), floor.size(), "d012/floor.lua")) {
      state.SkipWithError("the yard's dungeon or floor table did not load");
      return false;
    }
    return true;
  }
  DungeonDescSet& desc() { return desc_; }
  // The floor's population reads these tables (and the item manager, when
  // given) from now on.
  void Attach(CDungeonMap& map, CDungeonItemManager* items = nullptr) {
    FloorPopulation population;
    population.objects = CGameObjManager::GetInstance();
    population.items = items;
    population.desc = &desc_;
    map.SetPopulation(population);
  }

 private:
  static constexpr int kSparringGrounds = 12;
  ScriptManager scripts_;
  DungeonDescSet desc_;
};

}  // namespace orrin::bench
