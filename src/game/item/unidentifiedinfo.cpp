/*
 * Tracks, for the item types of five categories, whether the player knows them and which shuffled
 * fake name or player-given name they show until then. An entry is found by category, through
 * kTables, and then by type number. While hasTables_ is false there are no entries and every type
 * counts as known; Shuffle, called by ResetAll, ForgetAll, UnidentifyType and Load, creates them.
 * Forgetting hides a custom name instead of erasing it, so recollecting can bring it back.
 */
#include "game/item/unidentifiedinfo.h"

#include <algorithm>
#include <numeric>

#include "game/item/itemnamechars.h"
#include "game/files/binaryio.h"
#include "game/state/consttext.h"
#include "game/state/gamerandom.h"
#include "game/files/textkeytables.h"

namespace {

namespace T = Orrin::Tables;

struct TableInfo {
  int category;
  int typeCount;
  // Must be at least typeCount, since Shuffle reads one pool index per type, and must fit the
  // 16-bit fakeName.
  int poolSize;
  const uint32_t* nameKeys;
};

// Amulet, Drug, Card, Tag, Sukima.
const std::array<TableInfo, UnidentifiedInfo::kTableCount> kTables = {{
    {2, 55, T::kUnidentifiedAmuletNameCount, T::g_pszUnidentifiedAmuletNames.data()},
    {4, 84, T::kUnidentifiedDrugNameCount, T::g_pszUnidentifiedDrugNames.data()},
    {5, 70, T::kUnidentifiedSpellCardNameCount, T::g_pszUnidentifiedSpellCardNames.data()},
    {6, 20, T::kUnidentifiedTagNameCount, T::g_pszUnidentifiedTagNames.data()},
    {7, 24, T::kUnidentifiedSukimaNameCount, T::g_pszUnidentifiedSukimaNames.data()},
}};

constexpr int kCardCategory = 5;

bool KnownAndRemembered(uint16_t state) { return (state & 3) == UnidentifiedInfo::kIdentified; }

}  // namespace

int UnidentifiedInfo::TableOf(int category) {
  for (int t = 0; t < kTableCount; ++t) {
    if (kTables[static_cast<size_t>(t)].category == category) return t;
  }
  return -1;
}

// Takes a table index as TableOf gives it, not a category. The index isn't checked, so a -1 must
// be kept out by the caller.
int UnidentifiedInfo::PoolSize(int table) { return kTables[static_cast<size_t>(table)].poolSize; }
int UnidentifiedInfo::TableCategory(int table) { return kTables[static_cast<size_t>(table)].category; }

std::vector<UnidentifiedInfo::Entry>* UnidentifiedInfo::TableFor(int category) {
  const int t = TableOf(category);
  return hasTables_ && t >= 0 ? &tables_[static_cast<size_t>(t)] : nullptr;
}

const std::vector<UnidentifiedInfo::Entry>* UnidentifiedInfo::TableFor(int category) const {
  const int t = TableOf(category);
  return hasTables_ && t >= 0 ? &tables_[static_cast<size_t>(t)] : nullptr;
}

UnidentifiedInfo::Entry* UnidentifiedInfo::GetEntry(int category, int type) {
  std::vector<Entry>* table = TableFor(category);
  if (!table || type < 0 || static_cast<size_t>(type) >= table->size()) return nullptr;
  return &(*table)[static_cast<size_t>(type)];
}

const UnidentifiedInfo::Entry* UnidentifiedInfo::GetEntry(int category, int type) const {
  return const_cast<UnidentifiedInfo*>(this)->GetEntry(category, type);
}

void UnidentifiedInfo::ClearTables() {
  for (auto& table : tables_) table.clear();
  hasTables_ = false;
}

void UnidentifiedInfo::Shuffle() {
  ClearTables();
  for (int t = 0; t < kTableCount; ++t) {
    const TableInfo& info = kTables[static_cast<size_t>(t)];
    std::vector<uint16_t> pool(static_cast<size_t>(info.poolSize));
    std::iota(pool.begin(), pool.end(), uint16_t{0});
    ShuffleArray(pool.data(), info.poolSize);
    std::vector<Entry>& table = tables_[static_cast<size_t>(t)];
    table.resize(static_cast<size_t>(info.typeCount));
    // Each type takes the index at its own place in the permuted pool, so two types of a table
    // don't share a fake name.
    for (size_t type = 0; type < table.size(); ++type) table[type].fakeName = pool[type];
  }
  hasTables_ = true;
}

bool UnidentifiedInfo::IsUnidentified(int category, int type) const {
  const Entry* entry = GetEntry(category, type);
  // Forgotten counts as unidentified even with the identified bit set; a type without an entry
  // counts as known.
  return entry && ((entry->state & kIdentified) == 0 || (entry->state & kForgotten) != 0);
}

// The two flags are independent: a type identified and then forgotten gives 0x80, one forgotten
// before it was ever identified gives 0x81, and a known one gives 0.
uint16_t UnidentifiedInfo::GetItemFlags(int category, int type) const {
  const Entry* entry = GetEntry(category, type);
  if (!entry) return 0;
  uint16_t flags = 0;
  if ((entry->state & kIdentified) == 0) flags |= 0x01;
  if ((entry->state & kForgotten) != 0) flags |= 0x80;
  return flags;
}

const char* UnidentifiedInfo::GetFakeName(int category, int type) const {
  const Entry* entry = GetEntry(category, type);
  if (!entry || KnownAndRemembered(entry->state)) return nullptr;
  // A visible custom name wins over the fake one. The pointer returned for it points into the
  // entry, so it lasts only until that name changes or the tables are cleared.
  if ((entry->state & kCustomNameHidden) != 0 || entry->customName.empty()) {
    const TableInfo& info = kTables[static_cast<size_t>(TableOf(category))];
    return GetConstText(info.nameKeys[entry->fakeName % static_cast<uint16_t>(info.poolSize)]);
  }
  return entry->customName.c_str();
}

const char* UnidentifiedInfo::GetCustomName(int category, int type) const {
  const Entry* entry = GetEntry(category, type);
  if (!entry || entry->customName.empty() || (entry->state & kCustomNameHidden) != 0) return nullptr;
  return entry->customName.c_str();
}

void UnidentifiedInfo::SetCustomName(int category, int type, const std::string& name) {
  Entry* entry = GetEntry(category, type);
  if (!entry || KnownAndRemembered(entry->state)) return;
  entry->customName = name;
  // ForgetAll may have hidden an older name; with the bit still set, the new one wouldn't show.
  entry->state &= static_cast<uint16_t>(~kCustomNameHidden);
}

void UnidentifiedInfo::IdentifyEntry(Entry& entry) {
  // fakeName is kept, so a type forgotten later shows the same fake name as before.
  entry.state = static_cast<uint16_t>((entry.state & ~(kForgotten | kCustomNameHidden)) | kIdentified);
  entry.customName.clear();
}

bool UnidentifiedInfo::IdentifyType(int category, int type) {
  Entry* entry = GetEntry(category, type);
  if (!entry) return false;
  IdentifyEntry(*entry);
  return true;
}

bool UnidentifiedInfo::IdentifyCategory(int category) {
  std::vector<Entry>* table = TableFor(category);
  if (!table) return false;
  for (Entry& entry : *table) IdentifyEntry(entry);
  return true;
}

void UnidentifiedInfo::UnidentifyType(int category, int type) {
  if (!hasTables_) {
    Shuffle();
    for (auto& table : tables_) {
      // Without tables every type counted as known, but fresh entries start unidentified. Marking
      // them all identified keeps the others known and leaves just the requested type to be reset
      // below.
      for (Entry& entry : table) IdentifyEntry(entry);
    }
  }
  if (Entry* entry = GetEntry(category, type)) {
    entry->state = 0;
    entry->customName.clear();
  }
}

void UnidentifiedInfo::ResetAll() {
  // Existing tables keep their fake names and lose only states and custom names; names are drawn
  // anew only when there were no tables.
  if (hasTables_) {
    for (auto& table : tables_) {
      for (Entry& entry : table) {
        entry.state = 0;
        entry.customName.clear();
      }
    }
  } else {
    Shuffle();
  }
  IdentifyType(kCardCategory, kAlwaysKnownCard);
}

void UnidentifiedInfo::ForgetAll() {
  // Chosen before Shuffle sets hasTables_. Without tables everything was known, so kIdentified
  // goes in with kForgotten and RecollectAll makes the types known again. With tables, a type at
  // state 0 gets kForgotten and kCustomNameHidden: GetFakeName shows the fake name, and
  // recollecting returns the state to 0 with the custom name visible.
  const uint16_t added = hasTables_ ? (kForgotten | kCustomNameHidden) : (kIdentified | kForgotten);
  if (!hasTables_) Shuffle();
  for (auto& table : tables_) {
    for (Entry& entry : table) entry.state |= added;
  }
  IdentifyType(kCardCategory, kAlwaysKnownCard);
}

void UnidentifiedInfo::RecollectAll() {
  if (!hasTables_) return;
  for (auto& table : tables_) {
    for (Entry& entry : table) {
      entry.state &= static_cast<uint16_t>(~(kForgotten | kCustomNameHidden));
      // A type identified and then forgotten can be given a custom name; once known again, it
      // drops that name.
      if ((entry.state & kIdentified) != 0) entry.customName.clear();
    }
  }
}

void UnidentifiedInfo::Save(BinaryWriter& writer) const {
  // Writing nothing stands for having no tables: Load leaves them absent when its reader is
  // exhausted, so everything stays known.
  if (!hasTables_) return;
  std::vector<std::vector<uint8_t>> tableBlobs;
  BinaryWriter entryWriter;
  for (int t = 0; t < kTableCount; ++t) {
    std::vector<std::vector<uint8_t>> entryBlobs;
    for (const Entry& entry : tables_[static_cast<size_t>(t)]) {
      entryWriter.Clear();
      entryWriter.WriteU16(entry.fakeName);
      entryWriter.WriteU16(entry.state);
      entryWriter.WriteString(entry.customName);
      entryBlobs.push_back(entryWriter.Data());
    }
    BinaryWriter tableWriter;
    // The category number, not the table's position, marks the blob, so Load can match blobs in
    // any order.
    tableWriter.WriteU8(static_cast<uint8_t>(kTables[static_cast<size_t>(t)].category));
    tableWriter.WriteBlobArray(entryBlobs);
    tableBlobs.push_back(tableWriter.Take());
  }
  writer.WriteBlobArray(tableBlobs);
}

void UnidentifiedInfo::Load(BinaryReader& reader) {
  ClearTables();
  if (reader.Exhausted()) return;
  // Fresh tables come first so that types the data lacks still have an entry and a fake name.
  Shuffle();
  std::vector<BinaryReader> tableBlobs;
  reader.ReadBlobArray(tableBlobs);
  for (BinaryReader& tableBlob : tableBlobs) {
    const int category = tableBlob.ReadU8();
    const int t = TableOf(category);
    if (t < 0) continue;
    std::vector<Entry>& table = tables_[static_cast<size_t>(t)];
    const auto poolSize = static_cast<uint16_t>(PoolSize(t));
    std::vector<BinaryReader> entryBlobs;
    tableBlob.ReadBlobArray(entryBlobs);
    const size_t count = std::min(table.size(), entryBlobs.size());
    for (size_t type = 0; type < count; ++type) {
      BinaryReader& e = entryBlobs[type];
      Entry& entry = table[type];
      entry.fakeName = e.ReadU16();
      // Wraps an index past the pool back into it: with a pool of 60, 65 would become 5.
      if (entry.fakeName >= poolSize) entry.fakeName = static_cast<uint16_t>(entry.fakeName % poolSize);
      entry.state = static_cast<uint16_t>(e.ReadU16() & kStateBits);
      e.ReadString(entry.customName);
      KeepWholeUtf8(entry.customName);  // a damaged name shows up to its last whole character
    }
  }
}
