#pragma once
// RunShopSection: how the floor's shop reaches its section of the run record
// (DungeonRunRecord). While the dungeon visit has installed the hooks, the
// record's Write asks the shop for the section and Read hands it to the shop;
// without them the section's bytes are kept in the record and written back
// unchanged, for the shop to take when a visit starts. `release` lets go of
// the shop's items before the item manager is read again, so no list keeps
// pointers into the old items. Main thread only.
#include <cstdint>
#include <functional>
#include <vector>

class BinaryReader;
class BinaryWriter;

// The section's bytes: a blob array of the shop's merchandise lists, each a
// u32 count and that many item ids. The shop reads and writes them through
// these, and the record checks a section it keeps with the same reader, so
// a slot that loads at the title loads in the dungeon too.
using ShopIdLists = std::vector<std::vector<int32_t>>;
void WriteShopSection(BinaryWriter& writer, const ShopIdLists& lists);
// A count the bytes cannot hold is cut to them and noted as the reader's fault.
ShopIdLists ReadShopSection(BinaryReader& reader);

struct RunShopSection {
  std::function<void(BinaryWriter&)> save;
  std::function<void(BinaryReader&)> load;
  std::function<void()> release;

  // The game's one set of hooks (the game holds one run record).
  static RunShopSection& getInstance();
};
