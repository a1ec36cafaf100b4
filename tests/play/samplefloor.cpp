/*
 * Builds one dungeon floor from the mounted archives and writes it as text. MountData comes first,
 * since Open reads scripts and descriptions from the archives. Open starts the script host once,
 * loads the dungeon, fills the context and ends in Reseed, which loads and builds the floor.
 * Reseed can then be called alone for another seed, using the dungeon, floor number and context
 * that Open left.
 */
#include "play/samplefloor.h"

#include "game/dictionaries/routedesc.h"
#include "game/files/filesystem.h"
#include "game/script/gameenums.h"
#include "game/state/gamerandom.h"

namespace {

constexpr int32_t DungeonSubListBase = 2;  // dungeon d's files are sub-list d + 2 of "dungeon.spk"

char CellChar(eCellType type) {
  switch (type) {
    case eCellType::Floor: return '.';
    case eCellType::Corridor: return ',';
    case eCellType::Entrance: return '+';
    case eCellType::Wall: return '#';
    case eCellType::HardWall: return 'H';
    case eCellType::Impenetrable: return 'I';
    case eCellType::Water: return '~';
    case eCellType::Fire: return 'f';
    case eCellType::Door: return 'D';
    // Other types become a blank, so each cell still gives one character and the columns stay
    // aligned.
    default: return ' ';
  }
}

}  // namespace

bool SampleFloor::MountData(const std::string& folder) {
  std::string base = folder;
  // The empty test must come first, because back() on an empty string is undefined.
  if (base.empty() || base.back() != '/') base += '/';
  FileSystem& files = FileSystem::Instance();
  for (const char* name : kArchiveNames) files.addBaseMount(base, name);
  return files.createMountFileList();
}

bool SampleFloor::Open(int32_t dungeon, int32_t floor, uint32_t seed, std::string& error) {
  if (!started_) {
    if (!scripts_.Initialize()) {
      error = "the script host could not start";
      return false;
    }
    scripts_.OpenLibraries(ScriptManager::LibTable);
    // As the dungeon's own state: the dungeon files name the game's enumerations.
    LuaExportGameEnums(scripts_.GetState());
    if (!scripts_.RunArchiveScripts(FileGroup::Dungeon, 0)) {
      error = "the common dungeon scripts do not load";
      return false;
    }
    // Set only after each step above has succeeded, so an Open after a failure starts the host
    // again.
    started_ = true;
  }
  // The routes load in a host that ends with this call; scripts_ stays with the object because
  // desc_ was initialised with it and Reseed still loads floors through desc_.
  ScriptManager routeScripts;
  RouteDescSet routes;
  if (!routeScripts.Initialize()) {
    error = "the script host could not start";
    return false;
  }
  routeScripts.OpenLibraries(ScriptManager::LibTable);
  if (!routes.Load(&routeScripts) || !routes.GetRoute(dungeon)) {
    error = "the route file does not load or has no dungeon " + std::to_string(dungeon);
    return false;
  }
  if (!desc_.Init(FileGroup::Dungeon, dungeon + DungeonSubListBase, &scripts_) || !desc_.LoadDungeon()) {
    error = "dungeon " + std::to_string(dungeon) + " does not load";
    return false;
  }
  // Stored before Reseed, which reads both numbers.
  dungeon_ = dungeon;
  floor_ = floor;
  context_.desc = &desc_;
  context_.generators = &generators_;
  context_.nonCorridor = routes.GetRoute(dungeon)->nonCorridor;
  context_.dungeonId = dungeon;
  return Reseed(seed, error);
}

bool SampleFloor::Reseed(uint32_t seed, std::string& error) {
  seed_ = seed;
  // Seeded before the floor is loaded and built, so that random draws in either step follow from
  // the seed.
  GameRandom::Instance().setSeed(seed);
  // Floors count from 1 here and from 0 in the description: floor 1 loads index 0.
  if (!desc_.LoadFloor(floor_ - 1, -1)) {
    error = "floor " + std::to_string(floor_) + " of dungeon " + std::to_string(dungeon_) + " does not load";
    return false;
  }
  // Reseed may find an earlier floor in the map, which has to go before Setup builds the next.
  map_.ClearFloor();
  if (map_.Setup(context_) != eFloorSetup::Built) {
    error = "floor " + std::to_string(floor_) + " of dungeon " + std::to_string(dungeon_) + " could not be built";
    return false;
  }
  return true;
}

const char* RoomKindName(eRoomType kind) {
  switch (kind) {
    case eRoomType::Normal: return "Normal";
    case eRoomType::MonsterHouse: return "MonsterHouse";
    case eRoomType::Shop: return "Shop";
    case eRoomType::BuriedTreasure: return "BuriedTreasure";
    case eRoomType::Maze: return "Maze";
    case eRoomType::WaterMaze: return "WaterMaze";
  }
  return "Unknown";
}

std::string DumpFloor(const CDungeonMap& map) {
  std::string text;
  for (int y = 0; y < map.GetHeight(); ++y) {
    for (int x = 0; x < map.GetWidth(); ++x) text += CellChar(map.GetCell(x, y)->GetCellType());
    text += '\n';
  }
  for (int i = 0; i < map.GetRoomCount(); ++i) {
    const DungeonRoom& room = map.GetRoom(i);
    // A shop with corners 2,3 and 6,5 and a door at 7,4 gives "room 0 Shop 2 3 6 5 doors 7,4";
    // without doors the line ends at "doors".
    text += "room " + std::to_string(i) + " " + RoomKindName(room.kind) + " " + std::to_string(room.left) + " " +
            std::to_string(room.top) + " " + std::to_string(room.right) + " " + std::to_string(room.bottom) + " doors";
    for (const auto& door : room.doors) text += " " + std::to_string(door.x) + "," + std::to_string(door.y);
    text += '\n';
  }
  return text;
}
