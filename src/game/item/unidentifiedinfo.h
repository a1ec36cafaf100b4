#pragma once
// UnidentifiedInfo: which item types the player has not identified in this
// run, the made-up name each such type shows, and the player's own names.
// Amulets, drugs, cards, tags and gap bags are identified by type; each of
// those five categories has a table with one entry per type. Without tables
// every type counts as identified. The floor's item manager owns one for the
// run and saves it with its items. Main thread only.
//
// Every operation on a category and type does nothing (or answers null, false
// or 0) without tables, for a category without a table, or for a type outside
// its table.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class BinaryReader;
class BinaryWriter;
class IItemImpl;

class UnidentifiedInfo {
 public:
  static constexpr uint16_t kIdentified = 0x1;
  static constexpr uint16_t kForgotten = 0x2;
  static constexpr uint16_t kCustomNameHidden = 0x4;
  static constexpr uint16_t kStateBits = 0x7;
  static constexpr int kTableCount = 5;
  // Card type 24 (ReturnBase) is known in every run.
  static constexpr int kAlwaysKnownCard = 24;

  struct Entry {
    uint16_t fakeName = 0;
    uint16_t state = 0;
    std::string customName;
  };

  UnidentifiedInfo() = default;
  ~UnidentifiedInfo() { Clear(); }
  UnidentifiedInfo(const UnidentifiedInfo&) = delete;
  UnidentifiedInfo& operator=(const UnidentifiedInfo&) = delete;

  void Clear() { ClearTables(); }
  void ClearTables();
  bool HasTables() const { return hasTables_; }
  // New tables: each category's fake-name pool shuffled with the game
  // generator (one draw per pool position but the last, in table order).
  void Shuffle();

  bool IsUnidentified(int category, int type) const;
  // 0x01 when not identified, plus 0x80 when forgotten; 0 without an entry.
  uint16_t GetItemFlags(int category, int type) const;
  Entry* GetEntry(int category, int type);
  const Entry* GetEntry(int category, int type) const;
  // The shown name of an unknown type: the custom name unless hidden or
  // empty, else the fake name's text; null for a known type.
  const char* GetFakeName(int category, int type) const;
  const char* GetCustomName(int category, int type) const;
  void SetCustomName(int category, int type, const std::string& name);
  bool IdentifyType(int category, int type);
  bool IdentifyCategory(int category);
  void UnidentifyType(int category, int type);
  void ResetAll();
  void ForgetAll();
  void RecollectAll();

  // Nothing without tables; else a blob list of the five tables.
  void Save(BinaryWriter& writer) const;
  // The data Save wrote (possibly empty, short or damaged).
  void Load(BinaryReader& reader);

  // The table of a category, -1 for none.
  static int TableOf(int category);
  static int PoolSize(int table);
  static int TableCategory(int table);

 private:
  std::vector<Entry>* TableFor(int category);
  const std::vector<Entry>* TableFor(int category) const;
  static void IdentifyEntry(Entry& entry);

  bool hasTables_ = false;
  std::array<std::vector<Entry>, kTableCount> tables_;
};

// The run's shown name for the item's type while it is unknown (see
// GetFakeName); null when the type is known or no run's tables are installed
// (game/item/itemnames.cpp).
const char* FindRunFakeName(const IItemImpl& item);
