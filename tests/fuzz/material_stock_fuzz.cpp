// libFuzzer target: a material stock read with MaterialStock::Load from
// arbitrary bytes; the first byte gives the format version. Every entry kept
// names a material below 163, the only entry of its type, with a count within
// the stock's maximum, and carries a material item of its type; what
// was read is written again and must read back the same entries and bytes.
// The stock read is then used the way the game uses a stock: sorted,
// priced, copied (Assign), moved into a story stock (MergeFrom) and taken
// out again entry by entry, so what a damaged record leaves behind is
// exercised, not just parsed. Material descriptions are loaded once, each
// with its own order and prices.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/item/item.h"
#include "game/files/binaryio.h"
#include "game/state/materialstock.h"
#include "unit/support/item_database_chunks.h"
#include "vx/system/logging.h"

namespace {

void LoadMaterialDescriptions() {
  // Kept to the end of the process: nothing is freed after the last input.
  static auto* database = new orrin::test::LoadedItemDatabase;
  std::vector<std::string> chunks = orrin::test::EmptyItemDescChunks();
  chunks[static_cast<size_t>(eItemCategory::Material)] +=
      "for i = 1, 163 do Desc[i] = { order = (i * 37) % 50, buy = i * 3, sell = i, rarity = 1 + i % 5 } end\n";
  if (!database->load(chunks)) __builtin_trap();
}

struct MaterialCount {
  uint16_t type;
  uint16_t count;
  bool operator==(const MaterialCount&) const = default;
};

// The entries as {type, count}; traps on an entry the stock must never keep.
std::vector<MaterialCount> CheckedCounts(const MaterialStock& stock) {
  std::vector<MaterialCount> counts;
  for (const MaterialStock::Entry& entry : stock.Entries()) {
    if (entry.type >= MaterialStock::kTypeCount || entry.item == nullptr ||
        !entry.item->IsCategory(eItemCategory::Material) || entry.item->type_ != entry.type ||
        entry.count > stock.MaxCount() || stock.IndexOf(entry.type) != static_cast<int>(counts.size())) {
      __builtin_trap();
    }
    counts.push_back({entry.type, entry.count});
  }
  return counts;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  vx::Logging::setOutputMode(0);  // every skipped entry is logged; keep the run quiet
  LoadMaterialDescriptions();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  BinaryReader reader(std::vector<uint8_t>(data + 1, data + size), data[0] & 7);
  MaterialStock stock;
  stock.Load(reader);
  const std::vector<MaterialCount> read = CheckedCounts(stock);

  // Written and read back: the same entries, the same bytes.
  const std::vector<uint8_t> bytes = stock.SaveBytes();
  BinaryReader back(bytes, 5);
  MaterialStock again;
  again.Load(back);
  if (CheckedCounts(again) != read || again.SaveBytes() != bytes || !back.Exhausted()) __builtin_trap();

  // Used: sorted (the same entries, reordered), priced, copied.
  again.Sort();
  if (again.Entries().size() != read.size()) __builtin_trap();
  uint64_t prices = 0;
  for (const MaterialStock::Entry& entry : again.Entries()) prices += static_cast<uint64_t>(entry.item->GetBuyPrice());
  static_cast<void>(prices);
  MaterialStock copy;
  copy.Assign(stock);
  if (CheckedCounts(copy) != read) __builtin_trap();

  // Moved into a story stock: one entry a type there, the source emptied.
  MaterialStock story;
  story.SetMaxCount(MaterialStock::kStoryMaxCount);
  story.Add(read.empty() ? 0 : read.front().type, 900);
  story.MergeFrom(stock);
  if (!stock.Empty()) __builtin_trap();
  const std::vector<MaterialCount> merged = CheckedCounts(story);
  for (const MaterialCount& entry : merged) {
    if (story.IndexOf(entry.type) < 0) __builtin_trap();
  }

  // Taken out again, one entry at a time: every count comes out.
  for (const MaterialCount& entry : merged) {
    const uint16_t before = story.GetCount(entry.type);
    if (story.Remove(entry.type, before == 0 ? 1 : before) != before && before != 0) __builtin_trap();
  }
  if (!story.Empty()) __builtin_trap();
  return 0;
}
