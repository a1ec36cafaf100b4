// Reading the actors of a floor file ahead of the floor (DungeonDescSet::ReadFloorActorsAhead).
#include <string>

#include "game/dictionaries/dungeondescset.h"
#include "game/dictionaries/luadatareader.h"
#include "vx/system/logging.h"

namespace {

// The read ahead's one line: what failed there and why. What is wrong with
// the file is the floor's own read's to say when it comes.
bool sayAhead(const std::string& name, bool read, const std::string& failure) {
  if (!failure.empty()) {
    VX_LOG_WARNING << "Floor file " << name << ": its actors are " << (read ? "read ahead in part" : "not read ahead")
                   << ": " << failure;
  }
  return read;
}

}  // namespace

bool DungeonDescSet::ReadFloorActorsAhead(int32_t floorIndex, int32_t fileEntry, FloorActors& out) const {
  out = {};
  if (fileEntry < 0) fileEntry = FloorFileEntry(floorIndex);
  std::vector<char> bytes;
  std::string name;
  std::string failure;
  if (!LoadDataFile(fileId_.group, fileId_.subgroup, fileEntry, bytes, name, &failure)) {
    return sayAhead(name, false, "it " + failure);
  }
  return ReadFloorActorsAheadChunk(bytes.data(), bytes.size(), name, out);
}

bool DungeonDescSet::ReadFloorActorsAheadChunk(const char* bytes, size_t size, const std::string& name,
                                               FloorActors& out) const {
  out = {};
  std::string failure;
  const bool ok = RunDataChunk(
      scriptManager_, bytes, size, name,
      [&](LuaDataReader& r) {
        r.OpenGlobalList("FloorDesc");
        r.Enter("FloorDesc");
        readFloorActors(r, out.npcs, out.enemies);
        // Widened as the floor's own read widens them.
        out.mapType = r.Number<int8_t>("map_type");
        out.mapchipId = r.Number<int16_t>("mapchip_id");
        r.Leave();
      },
      DataChunkRun{true, &failure});
  if (!ok) out = {};
  return sayAhead(name, ok, failure);
}
