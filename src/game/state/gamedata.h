#pragma once
// state/ holds two concepts: the game-state records and the game-wide text constants and random generators.
//
// GameData: the player's progress in one save slot apart from the play
// statistics: money and dwimble carried and banked per storage, the party,
// game variables and flags, material stocks, item storages, equipment kept
// per character between runs, encyclopedia marks, best equipment levels,
// per-dungeon resume records, costume variants and the run in progress.
// The game manager holds one for the whole program, next to its PlayRecord.
//
// Its limits are kept by its operations (gamedataops.cpp): banks saturate,
// indices out of range are ignored. Read never fails: a short, older or
// damaged blob loads with the missing fields at their reset values.
//
// Kept equipment items are item objects, saved as item records; the material
// stocks are MaterialStocks (999 a type per story, 99 for the run). The item
// storages are the six StorageItemManagers: the record writes and reads their
// save blocks and a new game clears them; while they do not exist (tools,
// some tests) it writes empty storages and skips the stored ones. The
// crafting progress lives in the crafting tables (CraftingTables::Instance),
// which write and read it here.
// Main thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "game/state/dungeonrunrecord.h"
#include "game/state/gamevarstore.h"
#include "game/state/materialstock.h"

class BinaryReader;
class BinaryWriter;
class CActor;
class IItemImpl;
class PlayRecord;
struct CharacterPlayRecord;

// Costume variants of the main character (scripts know them as eCosType).
enum class eCosType : uint16_t { TalvoDefault = 0, TalvoSanta, TalvoR, TalvoSwim, CosTypeMax };

struct CharacterEquipment {
  static constexpr int kSlots = 3;  // weapon, shield, amulet
  uint16_t actorType = 0;
  int16_t behaviourOrder = 0;
  // Each slot's item; null for an empty slot. Saved as item records.
  std::array<std::unique_ptr<IItemImpl>, kSlots> items;

  CharacterEquipment();
  ~CharacterEquipment();
  CharacterEquipment(CharacterEquipment&&) noexcept;
  CharacterEquipment& operator=(CharacterEquipment&&) noexcept;

  void Clear();
  bool IsEmpty() const;
  void DestroyItems();
  // One saved entry: actor type, behaviour order and a blob list of up to
  // three item records (an empty blob for an empty slot). Items that cannot
  // be made are left out.
  void Read(BinaryReader& reader);
};

struct EquipmentProgress {
  // An equipment's rank is a byte; its level saturates at kLevelLimit.
  static constexpr uint32_t kRankLimit = 255;
  static constexpr uint32_t kLevelLimit = 99999999;

  uint32_t bestRank = 0;
  std::vector<uint32_t> bestLevels;  // per rank

  uint32_t GetBestLevel(uint32_t rank) const { return rank < bestLevels.size() ? bestLevels[rank] : 0; }
  void RaiseBestRank(uint32_t rank);
  void RaiseBestLevel(uint32_t rank, uint32_t level);
};

struct GrowthRecord {
  int32_t level = 0;
  int64_t experience = 0;
  int32_t baseMaxHp = 0;
  uint8_t maxSatiety = 0;
  uint8_t maxPower = 0;
  int16_t actorType = -1;

  // The record's growth on an actor (level, experience, base max HP, max
  // satiety and power), then full HP, power and (for the player) satiety.
  void Apply(CActor& actor) const;
};

struct DungeonResumeRecord {
  int16_t dungeon = -1;
  uint16_t barrageStock = 1;
  int32_t deepestFloor = 0;
  GrowthRecord player;
  std::vector<GrowthRecord> partners;
};

struct CharacterVariant {
  uint16_t character = 0;
  uint16_t variant = 0;
};

class GameData {
 public:
  static constexpr int kStorageCount = 6;
  static constexpr int kWorkshopCount = 6;
  static constexpr uint32_t kMoneyBankLimit = 999999999;
  static constexpr uint32_t kMoneyCarriedLimit = 999999999;
  static constexpr uint32_t kFuelBankLimit = 999999;
  static constexpr uint32_t kFuelCarriedLimit = 99999;
  static constexpr uint32_t kBarrageStockLimit = 0xFFFF;
  static constexpr uint8_t kBarrageKindLimit = 4;
  static constexpr int16_t kMainCharacter = 45;
  static constexpr int kItemCategoryCount = 11;  // Weapon .. Material
  static constexpr std::array<uint32_t, kItemCategoryCount> kItemTypeCounts{197, 221, 55, 64, 84, 70,
                                                                            20,  24,  137, 96, 163};
  static constexpr int kProgressLists = 3;  // Weapon, Shield, Amulet
  static constexpr int kDefeatActorTypes = 164;
  static constexpr int kDefeatRanks = 6;
  static constexpr int kEnemyKind = 3;
  static constexpr int kBossKind = 4;
  // State flag bits.
  static constexpr uint8_t kInDungeon = 1 << 0;
  static constexpr uint8_t kSuspendedRun = 1 << 1;
  static constexpr uint8_t kFloorSetupFlag = 1 << 2;
  // Dungeons whose end of run leaves the record alone.
  static constexpr uint16_t kHubDungeonFirst = 1;
  static constexpr uint16_t kHubDungeonLast = 2;

  // Draws the two seeds of a new game (the game manager's seed source).
  using SeedSource = std::function<uint32_t()>;

  GameData(PlayRecord& playRecord, SeedSource seeds);

  void Reset();
  void Write(BinaryWriter& writer) const;
  void Read(BinaryReader& reader);

  // Money gained in a dungeon (picked up, paid by a shop): the whole amount
  // goes to the money carried and to the current character's money counter,
  // each held at its limit. Money already above the limit stays as it is.
  void CreditMoney(uint32_t amount);
  // Money and dwimble, in the current storage.
  void DepositMoney(uint32_t amount);
  void SetBankedMoney(uint32_t amount);
  void DepositFuel(uint32_t amount);
  void SetBankedFuel(uint32_t amount);
  void SetFuel(uint32_t amount);
  // Stores the barrage stock (at most 0xFFFF); while a dungeon exists it is
  // then lowered to the player's maximum barrage count when not below it.
  // Returns that maximum, 0 while no dungeon exists.
  uint32_t SetPower(uint32_t value);
  // The player's maximum barrage count while a dungeon exists, none outside
  // one; the dungeon visit installs it for its lifetime.
  using MaxBarrageSource = std::function<std::optional<uint32_t>()>;
  void SetMaxBarrageSource(MaxBarrageSource source) { maxBarrage_ = std::move(source); }

  void SetStory(uint32_t index);
  void SetWorkshop(uint32_t index);
  bool IsCombineUnlocked() const;
  bool IsBlendItemUnlocked() const;
  bool IsBlendEquipUnlocked() const;
  bool IsDecompositionUnlocked() const;
  bool IsIdentifyUnlocked() const;
  bool IsFusionUnlocked() const;
  bool IsAnyBlendUnlocked() const;

  bool AddPartyMember(int16_t actorType);
  bool RemovePartyMember(int16_t actorType);
  void ClearParty() { party_.clear(); }
  int16_t GetPartyMember(size_t index) const { return index < party_.size() ? party_[index] : int16_t{-1}; }
  const std::vector<int16_t>& Party() const { return party_; }
  CharacterPlayRecord& SelectCharacter(int16_t actorType);
  // The player character's play record; none before the first selection.
  CharacterPlayRecord* CurrentPlayRecord();

  CharacterEquipment* FindCharacterEquipment(uint16_t actorType);
  CharacterEquipment& GetOrAddCharacterEquipment(uint16_t actorType);
  CharacterEquipment* GetCharacterEquipmentAt(size_t index);
  size_t CharacterEquipmentCount() const { return equipment_.size(); }

  bool TestItemFlag(int category, int type) const;
  void SetItemFlag(int category, int type);
  const std::vector<uint8_t>& ItemFlagBytes(int category) const { return itemObtained_[category]; }
  EquipmentProgress* GetItemRecord(int list, int type);

  void MarkActorDefeated(int actorType, int kind, int rank);
  bool TestActorDefeated(int actorType, int kind, int rank) const;
  void ClearDefeatMarks();

  uint16_t GetCharacterVariant(uint16_t character) const;
  void SetCharacterVariant(uint16_t character, uint16_t variant);
  // What puts a character's stored variant into effect after a load (the game
  // manager's costume switch); without one Read only keeps the pair.
  using VariantApplier = std::function<void(uint16_t character, uint16_t variant)>;
  void SetVariantApplier(VariantApplier applier) { applyVariant_ = std::move(applier); }

  int32_t GetDeepestFloor(int16_t dungeon) const;
  // The party's growth kept per dungeon between visits. StoreResume captures
  // the barrage stock, the deepest floor reached and the growth of the player
  // (when there is one) and of each partner into the record of the current
  // dungeon, appending one when there is none. RestoreResume applies that
  // record: the player's growth, each partner's by its actor type, and the
  // barrage stock limited to the player's maximum; nothing without a record.
  void StoreResume(CActor* player, std::span<CActor* const> partners);
  void RestoreResume(CActor* player, std::span<CActor* const> partners);
  std::vector<DungeonResumeRecord>& ResumeRecords() { return resumes_; }

  // The carried materials into the current storage's stock, as far as it
  // takes them (999 of a type); what does not fit stays carried.
  void StoreDungeonItems();
  // The current storage's materials into the carried stock, as far as it
  // takes them (99 of a type); what does not fit stays stored.
  void WithdrawMaterials();

  // The end of a run: clears what a run leaves behind; unless the run forbids
  // banking, copies of the player's carried items go into the current item
  // storage, the partners' worn items into their equipment entries, the
  // carried materials into the current stock and the dwimble into its bank.
  // Nothing in the hub dungeons.
  void FinishRun();

  // Fields without limits of their own, set by the dungeon flow and the save manager.
  uint32_t moneyCarried = 0;
  uint32_t loadCount = 0;
  uint16_t currentDungeon = 0;
  uint8_t stateFlags = 0;
  uint8_t barrageKind = 0;
  uint32_t floorSeed = 0;
  uint32_t fixedRandomCounter = 0;
  uint32_t buildupInvestment = 0;
  uint32_t removeOrbInvestment = 0;
  uint32_t warpServiceInvestment = 0;
  // Marks of the way into the current dungeon, set by the dungeon flow: the
  // entry mark is 1 once a run has entered (0 after a puzzle dungeon's reset),
  // the entry byte 0. Not saved.
  uint16_t entryMark = 0;
  uint8_t entryByte = 0;
  // Marks that item effects leave for the rest of the game (kItemEvent...
  // bits); not saved.
  uint16_t itemEventFlags = 0;
  static constexpr uint16_t kItemEventFirstHint = 0x20;   // the lucky pick's first one-time message was given
  static constexpr uint16_t kItemEventSecondHint = 0x40;  // and its second
  static constexpr uint16_t kItemEventGoldenLeaf = 0x80;
  GameVarStore vars;
  DungeonRunRecord run;
  // Material stocks per storage and the run's carried stock.
  std::array<MaterialStock, kStorageCount> materialStocks;
  MaterialStock carriedMaterials;

  int16_t PlayerCharacter() const { return playerCharacter_; }
  uint32_t MoneyBank(int storage) const { return moneyBanks_[storage]; }
  uint32_t FuelBank(int storage) const { return fuelBanks_[storage]; }
  uint32_t FuelCarried() const { return fuelCarried_; }
  uint16_t BarrageStock() const { return barrageStock_; }
  uint8_t StorageIndex() const { return storageIndex_; }
  uint8_t WorkshopIndex() const { return workshopIndex_; }
  const std::vector<EquipmentProgress>& ProgressList(int list) const { return progress_[list]; }

  // The bytes an empty item storage writes: no items, no entries.
  static std::vector<uint8_t> EmptyItemStorage() { return std::vector<uint8_t>(8, 0); }
  // Whether the carried material stock lists no material.
  bool IsCarriedStockEmpty() const { return carriedMaterials.Empty(); }

 private:
  bool IsWorkshopFlagSet(const std::array<eGF, 4>& flags) const;
  // Notes on the reader the first value read that no save of this game can
  // hold (a field beyond its limit); the save's decode then refuses it.
  void RefuseImpossibleValues(BinaryReader& reader) const;
  void ReadEquipment(BinaryReader& reader);
  void ReadItemFlags(BinaryReader& reader);
  void ReadProgress(BinaryReader& reader);
  void ReadResumes(BinaryReader& reader);
  // Empties every material stock and sets the maximum of each.
  void ResetMaterialStocks();

  PlayRecord& playRecord_;
  SeedSource seeds_;
  std::array<uint32_t, kStorageCount> moneyBanks_{};
  int16_t playerCharacter_ = -1;
  std::vector<int16_t> party_;
  MaxBarrageSource maxBarrage_;
  VariantApplier applyVariant_;
  uint16_t barrageStock_ = 1;
  uint32_t fuelCarried_ = 0;
  std::array<uint32_t, kStorageCount> fuelBanks_{};
  uint8_t storageIndex_ = 0;
  uint8_t workshopIndex_ = 0;
  static constexpr size_t kNoPlayRecord = static_cast<size_t>(-1);
  size_t currentPlayRecord_ = kNoPlayRecord;  // a position: appends move the records
  std::vector<CharacterEquipment> equipment_;
  std::array<std::vector<uint8_t>, kItemCategoryCount> itemObtained_;
  std::array<std::vector<EquipmentProgress>, kProgressLists> progress_;
  std::array<std::array<uint8_t, 2>, kDefeatActorTypes> defeatMarks_{};
  std::vector<DungeonResumeRecord> resumes_;
  std::vector<CharacterVariant> variants_;
};
