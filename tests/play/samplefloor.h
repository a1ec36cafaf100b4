#pragma once
// A sample floor of the run folder's dungeon data, set up the way the
// dungeon visit sets up a floor: the archives of a data folder mounted, the
// dungeon's descriptions read, the game random generator seeded, the floor
// built by its generator or from its fixed map, with its minimap and
// darkness. Used by the play harness only. Main thread only; one at a time
// (the file system and the random generator are the process's own).
#include <cstdint>
#include <memory>
#include <string>

#include "game/dictionaries/dungeondescset.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/floorsetup.h"
#include "game/map/generators/generatortable.h"
#include "game/script/scriptmanager.h"

class SampleFloor {
 public:
  // Mounts every archive of the data folder (a run folder's data/default/).
  static bool MountData(const std::string& folder);

  // Reads dungeon `dungeon`, then sets up its floor number `floor` (1-based)
  // from `seed`. False, with the reason in `error`, when the data does not
  // load or the floor could not be built.
  bool Open(int32_t dungeon, int32_t floor, uint32_t seed, std::string& error);
  // Sets up the same floor again from another seed.
  bool Reseed(uint32_t seed, std::string& error);

  CDungeonMap& Map() { return map_; }
  const DungeonDescSet& Desc() const { return desc_; }
  int32_t Dungeon() const { return dungeon_; }
  int32_t Floor() const { return floor_; }
  uint32_t Seed() const { return seed_; }
  // Where the floor's textures come from and its layers draw; the game's by default.
  void SetTextures(CTextureContainer* textures) { context_.textures = textures; }
  void SetLayerServices(const MapLayerServices* services) { context_.layerServices = services; }

 private:
  ScriptManager scripts_;
  DungeonDescSet desc_;
  GeneratorTable generators_ = CreateGeneratorTable();
  CDungeonMap map_;
  FloorSetupContext context_;
  int32_t dungeon_ = -1;
  int32_t floor_ = 0;
  uint32_t seed_ = 0;
  bool started_ = false;
};

// The floor dump: a character per cell ('.' floor, ',' corridor, '+'
// entrance, 'D' door, '#' wall, 'H' hard wall, 'I' impenetrable, '~' water,
// 'f' fire, ' ' none), a row per line; then one line per room:
//   room <index> <kind> <left> <top> <right> <bottom> doors <x>,<y> ...
std::string DumpFloor(const CDungeonMap& map);
// The room kind as the dumps write it ("MonsterHouse", "Shop", ...).
const char* RoomKindName(eRoomType kind);
