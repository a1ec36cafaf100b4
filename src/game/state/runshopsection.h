#pragma once
// RunShopSection: how the floor's shop reaches its section of the run record
// (DungeonRunRecord). While the dungeon visit has installed the hooks, the
// record's Write asks the shop for the section and Read hands it to the shop;
// without them the section's bytes are kept in the record and written back
// unchanged, for the shop to take when a visit starts. `release` lets go of
// the shop's items before the item manager is read again, so no list keeps
// pointers into the old items. Main thread only.
#include <functional>

class BinaryReader;
class BinaryWriter;

struct RunShopSection {
  std::function<void(BinaryWriter&)> save;
  std::function<void(BinaryReader&)> load;
  std::function<void()> release;

  // The game's one set of hooks (the game holds one run record).
  static RunShopSection& getInstance();
};
