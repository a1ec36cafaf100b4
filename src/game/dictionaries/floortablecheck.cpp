/*
 * Mends a floor description in place and collects one line of text per problem. The enemy counts
 * are first brought into their fields and then compared with each other, next come the map size
 * and the player's start, and last the two actor lists. The helpers append to the same vector, so
 * the order of the calls is the order of the lines.
 */
#include "game/dictionaries/floortablecheck.h"

#include <algorithm>
#include <limits>

#include "game/dictionaries/actortypes.h"
#include "game/dictionaries/dungeondesc.h"

namespace {

constexpr int32_t kActorTypes = ActorTypeOf(eActorType::MaxType);
constexpr int64_t kCountMax = std::numeric_limits<uint16_t>::max();

bool IsActorType(int32_t type) { return type >= 0 && type < kActorTypes; }

// Drops the entries of no actor type, one line each ("enemies[5]: ...").
template <class Entry>
void DropUnknownActors(std::vector<Entry>& entries, const char* table, std::vector<std::string>& problems) {
  // Raised before the test, so positions count from 1 and include entries already dropped: with
  // the second and third entries bad, the lines say [2] and [3]. Captured by reference because the
  // algorithm may copy the predicate.
  size_t index = 0;
  std::erase_if(entries, [&](const Entry& e) {
    ++index;
    if (IsActorType(e.actorType)) return false;
    problems.push_back(std::string(table) + "[" + std::to_string(index) + "]: actor type " +
                       std::to_string(e.actorType) + " is no actor type; the entry is left out");
    return true;
  });
}

// A count brought into its 16-bit field, with a line when it had to be cut.
uint16_t FieldCount(const char* field, int64_t asked, std::vector<std::string>& problems) {
  // Clamped while still 64 bits wide: 70000 becomes 65535, where a bare cast would wrap to 4464,
  // and -3 becomes 0.
  const int64_t count = std::clamp<int64_t>(asked, 0, kCountMax);
  if (count != asked) {
    problems.push_back(std::string(field) + " " + std::to_string(asked) + " is outside 0.." +
                       std::to_string(kCountMax) + "; cut to " + std::to_string(count));
  }
  return static_cast<uint16_t>(count);
}

}  // namespace

std::vector<std::string> CheckFloorTables(FloorDesc& floor, const FloorAskedCounts& asked) {
  std::vector<std::string> problems;
  floor.initEnemyCount = FieldCount("init_enemy_count", asked.initEnemyCount, problems);
  floor.maxEnemyCount = FieldCount("max_enemy_count", asked.maxEnemyCount, problems);
  // Compares the counts after the cut, and the maximum wins. Asked for 10 with a maximum of -1,
  // the maximum becomes 0 and then the initial count does too, giving two lines.
  if (floor.initEnemyCount > floor.maxEnemyCount) {
    problems.push_back("init_enemy_count " + std::to_string(floor.initEnemyCount) + " is above max_enemy_count " +
                       std::to_string(floor.maxEnemyCount) + "; cut to " + std::to_string(floor.maxEnemyCount));
    floor.initEnemyCount = floor.maxEnemyCount;
  }
  const int32_t w = floor.mapWidth;
  const int32_t h = floor.mapHeight;
  const auto side = [](int32_t n) { return n >= FloorDesc::kMinSide && n <= FloorDesc::kMaxSide; };
  // The start is tested only against a map whose sides are both in range, so size and start never
  // both give a line. Neither branch changes the floor. Cells run from 0 to w - 1, so playerX
  // equal to w is already outside.
  if (!side(w) || !side(h)) {
    problems.push_back("map_size " + std::to_string(w) + " x " + std::to_string(h) + " is outside " +
                       std::to_string(FloorDesc::kMinSide) + ".." + std::to_string(FloorDesc::kMaxSide) +
                       " cells a side; the floor cannot be built");
  } else if (floor.playerX < 0 || floor.playerY < 0 || floor.playerX >= w || floor.playerY >= h) {
    problems.push_back("player_point (" + std::to_string(floor.playerX) + ", " + std::to_string(floor.playerY) +
                       ") is outside the " + std::to_string(w) + " x " + std::to_string(h) +
                       " map; the player starts on a free cell");
  }
  DropUnknownActors(floor.npcs, "npcs", problems);
  DropUnknownActors(floor.enemies, "enemies", problems);
  return problems;
}
