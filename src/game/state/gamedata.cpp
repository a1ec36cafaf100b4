/*
 * Saves one slot's progress as a single byte stream and loads it back, starting each load from the
 * new-game state that Reset sets up. Write puts out untagged fields in one fixed order, with the
 * variable-length parts nested as blobs, and Read takes them back in that order, so a change to
 * one needs the matching change to the other. Storage 0's values sit among the earlier fields,
 * those of storages 1 to 5 near the end. Once all is read, Read reports values out of range, then
 * corrects indices and limits and selects the loaded character. Item storages and crafting
 * progress live outside the object, so a load changes them too.
 */
#include "game/state/gamedata.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/dictionaries/actortypes.h"
#include "game/dictionaries/craftingtables.h"
#include "game/item/item.h"
#include "game/files/binaryio.h"
#include "game/state/playrecord.h"
#include "game/state/storeditems.h"
#include "vx/system/logging.h"

namespace {

// The actor types a party may name.
constexpr int kGameDataActorTypes = ActorTypeOf(eActorType::MaxType);

constexpr uint32_t kStoredStorages = GameData::kStorageCount - 1;  // storages 1 to 5 come at the end

// The field order and widths must match ReadGrowth, since nothing in the bytes names a field.
// Callers put each record into a blob of its own.
void WriteGrowth(BinaryWriter& writer, const GrowthRecord& g) {
  writer.WriteI32(g.level);
  writer.WriteI64(g.experience);
  writer.WriteI32(g.baseMaxHp);
  writer.WriteU8(g.maxSatiety);
  writer.WriteU8(g.maxPower);
  writer.WriteI16(g.actorType);
}

// Missing fields read as 0, the actor type too.
GrowthRecord ReadGrowth(BinaryReader& reader) {
  GrowthRecord g;
  g.level = reader.ReadI32();
  g.experience = reader.ReadI64();
  g.baseMaxHp = reader.ReadI32();
  g.maxSatiety = reader.ReadU8();
  g.maxPower = reader.ReadU8();
  g.actorType = reader.ReadI16();
  return g;
}

// The save block of a storage; an empty storage's while the storages do not exist.
std::vector<uint8_t> ItemStorageBlock(int index) {
  std::optional<std::vector<uint8_t>> block = SaveItemStorage(index);
  return block ? std::move(*block) : GameData::EmptyItemStorage();
}

// Reads a storage's save block into it. Without the storages the block is
// not read: true when it held anything (an empty storage's block is all
// zeros), so the caller can say what was left behind.
bool LoadItemStorageBlock(int index, BinaryReader& blob) {
  if (LoadItemStorage(index, blob)) return false;
  const auto& bytes = blob.Data();
  // The scan starts at the reader's position, so only bytes still unread count as left behind.
  return std::any_of(bytes.begin() + blob.Position(), bytes.end(), [](uint8_t b) { return b != 0; });
}

}  // namespace

// Only sizes the arrays and stocks: no seed is drawn and no character selected, so
// CurrentPlayRecord gives null until Reset, Read or SelectCharacter has run.
GameData::GameData(PlayRecord& playRecord, SeedSource seeds) : playRecord_(playRecord), seeds_(std::move(seeds)) {
  // One bit per item type, rounded up to whole bytes: 197 types give (197 + 7) / 8 = 25 bytes.
  for (int c = 0; c < kItemCategoryCount; ++c) itemObtained_[c].assign((kItemTypeCounts[c] + 7) / 8, 0);
  // The three progress lists share their indices with the first three item categories, so they
  // take their lengths from the same table: 197, 221 and 55.
  for (int l = 0; l < kProgressLists; ++l) progress_[l].resize(kItemTypeCounts[l]);
  ResetMaterialStocks();
}

void GameData::ResetMaterialStocks() {
  for (MaterialStock& stock : materialStocks) {
    stock.Clear();
    stock.SetMaxCount(MaterialStock::kStoryMaxCount);
  }
  carriedMaterials.Clear();
  carriedMaterials.SetMaxCount(MaterialStock::kDefaultMaxCount);
}

// Read relies on this running first: ReadEquipment appends to the list, and defeat marks, item
// flags and progress that the data does not hold keep the values set here.
void GameData::Reset() {
  moneyCarried = 0;
  moneyBanks_.fill(0);
  loadCount = 0;
  currentDungeon = 0;
  playerCharacter_ = -1;
  party_.clear();

  stateFlags = 0;
  barrageKind = 0;
  barrageStock_ = 1;
  fuelCarried_ = 0;
  fuelBanks_.fill(0);

  // The first draw goes to the floor seed and the second to the random counter; without a source
  // both are 0. A load passes through here as well, so it also takes two draws before the stored
  // values replace them.
  floorSeed = seeds_ ? seeds_() : 0;
  fixedRandomCounter = seeds_ ? seeds_() : 0;

  buildupInvestment = removeOrbInvestment = warpServiceInvestment = 0;
  entryMark = 0;
  entryByte = 0;
  itemEventFlags = 0;
  storageIndex_ = workshopIndex_ = 0;
  vars.Clear();
  ResetMaterialStocks();
  ClearItemStorages();

  run.Reset();
  currentPlayRecord_ = kNoPlayRecord;
  equipment_.clear();

  // Fills in place, so the arrays keep their lengths, including a length gained from an earlier
  // load. The progress lists below keep theirs too, while each entry loses its levels.
  for (std::vector<uint8_t>& flags : itemObtained_) std::fill(flags.begin(), flags.end(), uint8_t{0});
  for (std::vector<EquipmentProgress>& list : progress_) {
    for (EquipmentProgress& p : list) p = EquipmentProgress{};
  }
  ClearDefeatMarks();
  resumes_.clear();
  variants_.clear();
  // Replaces the -1 and the missing record position set above, so the main character is the player
  // character after a reset and has a play record to count into.
  SelectCharacter(kMainCharacter);
}

void GameData::Write(BinaryWriter& writer) const {
  writer.WriteU32(moneyCarried);
  writer.WriteU32(moneyBanks_[0]);
  writer.WriteU32(loadCount);
  writer.WriteU16(currentDungeon);
  writer.WriteI16(playerCharacter_);
  writer.WriteU8(stateFlags);
  writer.WriteU8(barrageKind);
  writer.WriteU16(barrageStock_);
  writer.WriteU32(fuelCarried_);
  writer.WriteU32(fuelBanks_[0]);
  writer.WriteU32(floorSeed);
  writer.WriteU32(buildupInvestment);
  writer.WriteU32(removeOrbInvestment);
  writer.WriteU32(warpServiceInvestment);

  // Reused for one nested part after another, so it has to be cleared before each further part or
  // the earlier bytes would be written again.
  BinaryWriter scratch;
  vars.Save(scratch);
  writer.WriteBlob(scratch.Data());

  // The count takes 32 bits and each member 16, which is why Read caps the count with an element
  // size of 2.
  writer.WriteU32(static_cast<uint32_t>(party_.size()));
  for (int16_t member : party_) writer.WriteI16(member);
  writer.WriteBlob(materialStocks[0].SaveBytes());
  writer.WriteBlob(carriedMaterials.SaveBytes());

  std::vector<std::vector<uint8_t>> elements;
  for (const CharacterEquipment& entry : equipment_) {
    scratch.Clear();
    scratch.WriteU16(entry.actorType);
    scratch.WriteI16(entry.behaviourOrder);
    std::vector<std::vector<uint8_t>> slots;
    for (const auto& item : entry.items) {
      BinaryWriter record;
      // An empty slot still adds an empty record, which keeps the positions. With only a shield
      // kept, the blobs are empty, shield, empty, and the shield returns to slot 1.
      if (item) WriteItemImpl(record, *item);
      slots.push_back(record.Take());
    }
    scratch.WriteBlobArray(slots);
    elements.push_back(scratch.Data());
  }
  writer.WriteBlobArray(elements);

  elements.clear();
  for (const std::vector<uint8_t>& flags : itemObtained_) {
    scratch.Clear();
    scratch.WriteByteRun(flags.data(), static_cast<uint32_t>(flags.size()));
    elements.push_back(scratch.Data());
  }
  // The array of flag runs is itself wrapped in a blob; ReadItemFlags opens that outer blob before
  // it reads the array.
  scratch.Clear();
  scratch.WriteBlobArray(elements);
  writer.WriteBlob(scratch.Data());

  // Holds three blob arrays back to back, one per progress list, without a count of lists.
  // ReadProgress takes them in the same order.
  BinaryWriter lists;
  for (const std::vector<EquipmentProgress>& list : progress_) {
    elements.clear();
    for (const EquipmentProgress& p : list) {
      scratch.Clear();
      scratch.WriteU32(p.bestRank);
      scratch.WriteU32(static_cast<uint32_t>(p.bestLevels.size()));
      for (uint32_t level : p.bestLevels) scratch.WriteU32(level);
      elements.push_back(scratch.Data());
    }
    lists.WriteBlobArray(elements);
  }
  writer.WriteBlob(lists.Data());

  elements.clear();
  // Two bytes per actor type, the enemy marks before the boss marks, with the actor type given by
  // the position alone.
  for (const std::array<uint8_t, 2>& marks : defeatMarks_) elements.push_back({marks[0], marks[1]});
  writer.WriteBlobArray(elements);

  elements.clear();
  for (const DungeonResumeRecord& r : resumes_) {
    scratch.Clear();
    scratch.WriteI16(r.dungeon);
    scratch.WriteU16(r.barrageStock);
    scratch.WriteI32(r.deepestFloor);
    // The growth records are nested so that the player's and each partner's end at their own
    // boundary; the same writer serves the partners after a Clear.
    BinaryWriter growth;
    WriteGrowth(growth, r.player);
    scratch.WriteBlob(growth.Data());
    std::vector<std::vector<uint8_t>> partners;
    for (const GrowthRecord& g : r.partners) {
      growth.Clear();
      WriteGrowth(growth, g);
      partners.push_back(growth.Data());
    }
    scratch.WriteBlobArray(partners);
    elements.push_back(scratch.Data());
  }
  writer.WriteBlobArray(elements);

  elements.clear();
  for (const CharacterVariant& v : variants_) {
    scratch.Clear();
    scratch.WriteU16(v.character);
    scratch.WriteU16(v.variant);
    elements.push_back(scratch.Data());
  }
  scratch.Clear();
  scratch.WriteBlobArray(elements);
  writer.WriteBlob(scratch.Data());

  scratch.Clear();
  CraftingTables::Instance().WriteState(scratch);
  writer.WriteBlob(scratch.Data());
  writer.WriteBlob(ItemStorageBlock(0));
  scratch.Clear();
  run.Write(scratch);
  writer.WriteBlob(scratch.Data());

  // Skips element 0, which was written with the early fields, and writes the five words for
  // storages 1 to 5.
  writer.WriteWordArray(moneyBanks_.data() + 1, kStoredStorages);
  writer.WriteWordArray(fuelBanks_.data() + 1, kStoredStorages);
  writer.WriteU8(storageIndex_);
  writer.WriteU8(workshopIndex_);
  std::vector<std::vector<uint8_t>> stocks;
  // Storage 1 becomes element 0 of the array, so Read adds 1 to the element index to find the
  // stock again. The item storages below follow the same scheme.
  for (size_t s = 1; s < materialStocks.size(); ++s) stocks.push_back(materialStocks[s].SaveBytes());
  writer.WriteBlobArray(stocks);
  std::vector<std::vector<uint8_t>> storages;
  for (int s = 1; s < kStorageCount; ++s) storages.push_back(ItemStorageBlock(s));
  writer.WriteBlobArray(storages);
  writer.WriteU32(fixedRandomCounter);
}

void GameData::Read(BinaryReader& reader) {
  Reset();
  moneyCarried = reader.ReadU32();
  moneyBanks_[0] = reader.ReadU32();
  loadCount = reader.ReadU32();
  currentDungeon = reader.ReadU16();
  playerCharacter_ = reader.ReadI16();
  stateFlags = reader.ReadU8();
  barrageKind = reader.ReadU8();
  barrageStock_ = reader.ReadU16();
  fuelCarried_ = reader.ReadU32();
  fuelBanks_[0] = reader.ReadU32();
  floorSeed = reader.ReadU32();
  buildupInvestment = reader.ReadU32();
  removeOrbInvestment = reader.ReadU32();
  warpServiceInvestment = reader.ReadU32();

  BinaryReader blob;
  reader.ReadBlob(blob);
  vars.Load(blob);

  // Members the data does not hold are not added.
  const uint32_t storedParty = reader.ReadU32();
  const uint32_t partyCount = reader.CapCount(storedParty, 2);
  party_.resize(partyCount);
  for (int16_t& member : party_) member = reader.ReadI16();

  reader.ReadBlob(blob);
  materialStocks[0].Load(blob, "Material stock 0");
  reader.ReadBlob(blob);
  carriedMaterials.Load(blob, "Carried material stock");
  ReadEquipment(reader);
  ReadItemFlags(reader);
  ReadProgress(reader);

  std::vector<BinaryReader> elements;
  reader.ReadBlobArray(elements);
  // Entries beyond the 164 actor types are ignored; with fewer, the remaining marks stay cleared
  // by Reset.
  const size_t marks = std::min<size_t>(elements.size(), kDefeatActorTypes);
  for (size_t i = 0; i < marks; ++i) {
    defeatMarks_[i][0] = elements[i].ReadU8();
    defeatMarks_[i][1] = elements[i].ReadU8();
  }

  ReadResumes(reader);

  reader.ReadBlob(blob);
  blob.ReadBlobArray(elements);
  variants_.resize(elements.size());
  for (size_t i = 0; i < elements.size(); ++i) {
    variants_[i].character = elements[i].ReadU16();
    variants_[i].variant = elements[i].ReadU16();
  }

  reader.ReadBlob(blob);
  CraftingTables::Instance().ReadState(blob);
  reader.ReadBlob(blob);
  // Counts storages whose stored contents could not be placed, so that one warning below covers
  // all six.
  int unreadStorages = LoadItemStorageBlock(0, blob) ? 1 : 0;
  reader.ReadBlob(blob);
  run.Read(blob);

  reader.ReadWordArray(moneyBanks_.data() + 1, kStoredStorages);
  reader.ReadWordArray(fuelBanks_.data() + 1, kStoredStorages);
  storageIndex_ = reader.ReadU8();
  workshopIndex_ = reader.ReadU8();
  reader.ReadBlobArray(elements);
  // Element j belongs to storage j + 1. The cap of five elements keeps the index at 5 or less,
  // inside the six stocks, however long the stored array is.
  for (size_t j = 0; j < std::min<size_t>(elements.size(), kStoredStorages); ++j) {
    materialStocks[j + 1].Load(elements[j], "Material stock " + std::to_string(j + 1));
  }
  reader.ReadBlobArray(elements);
  for (size_t j = 0; j < std::min<size_t>(elements.size(), kStoredStorages); ++j) {
    if (LoadItemStorageBlock(static_cast<int>(j + 1), elements[j])) ++unreadStorages;
  }
  if (unreadStorages != 0) {
    VX_LOG_WARNING << "Game data: the item storages do not exist; the stored items of " << unreadStorages
                   << " storages are not read";
  }
  fixedRandomCounter = reader.ReadU32();

  // Has to come before the corrections below, which would hide what was read: a storage index of 9
  // is first reported as outside 0..5 and only then set to 0.
  RefuseImpossibleValues(reader);
  // Indices beyond the six storages and workshops would index past the
  // per-storage arrays.
  if (storageIndex_ >= kStorageCount) storageIndex_ = 0;
  if (workshopIndex_ >= kWorkshopCount) workshopIndex_ = 0;

  // Reset left the main character selected. This makes the loaded one current and finds its
  // position in the play record.
  SelectCharacter(playerCharacter_);
  const auto mainCharacter = static_cast<uint16_t>(kMainCharacter);
  // Only the main character's variant is put into effect. With no applier the pair is stored
  // again, which adds one with variant 0 when the data held none.
  if (applyVariant_) {
    applyVariant_(mainCharacter, GetCharacterVariant(mainCharacter));
  } else {
    SetCharacterVariant(mainCharacter, GetCharacterVariant(mainCharacter));
  }
  // Barrage kind and dwimble are lowered to their limits without being reported as impossible:
  // 120000 dwimble carried loads as 99999.
  barrageKind = std::min(barrageKind, kBarrageKindLimit);
  fuelCarried_ = std::min(fuelCarried_, kFuelCarriedLimit);
  for (uint32_t& bank : fuelBanks_) bank = std::min(bank, kFuelBankLimit);
}

void GameData::RefuseImpossibleValues(BinaryReader& reader) const {
  // Comparing as 64-bit signed values lets unsigned amounts and the -1 of the player character
  // share one check without wrapping. A refusal does not end the checks, so the later fields are
  // still tested.
  const auto inRange = [&reader](const std::string& field, int64_t value, int64_t lo, int64_t hi) {
    if (value < lo || value > hi) {
      reader.Refuse("the game data's " + field + " is " + std::to_string(value) + ", outside " + std::to_string(lo) +
                    ".." + std::to_string(hi));
    }
  };
  inRange("money carried", moneyCarried, 0, kMoneyCarriedLimit);
  for (int s = 0; s < kStorageCount; ++s) {
    inRange("money bank " + std::to_string(s), moneyBanks_[s], 0, kMoneyBankLimit);
  }
  inRange("load count", loadCount, 0, kMaxRecordCount);
  // -1 is allowed here, as the value for no character, but not for the party members below.
  inRange("player character", playerCharacter_, -1, kGameDataActorTypes - 1);
  for (int16_t member : party_) inRange("party member", member, 0, kGameDataActorTypes - 1);
  inRange("storage index", storageIndex_, 0, kStorageCount - 1);
  inRange("workshop index", workshopIndex_, 0, kWorkshopCount - 1);
}

void GameData::ReadEquipment(BinaryReader& reader) {
  std::vector<BinaryReader> elements;
  reader.ReadBlobArray(elements);
  equipment_.reserve(elements.size());
  for (BinaryReader& element : elements) {
    CharacterEquipment entry;
    entry.Read(element);
    // An entry with behaviour order 0 and no items holds nothing but its actor type, so it is
    // dropped; GetOrAddCharacterEquipment makes a new one when it is needed.
    if (!entry.IsEmpty()) equipment_.push_back(std::move(entry));
  }
}

void CharacterEquipment::Read(BinaryReader& reader) {
  Clear();
  actorType = reader.ReadU16();
  behaviourOrder = reader.ReadI16();
  std::vector<BinaryReader> slots;
  reader.ReadBlobArray(slots);
  // Slots missing from the data stay null from the Clear above, and records beyond the third are
  // ignored.
  for (size_t slot = 0; slot < std::min<size_t>(slots.size(), kSlots); ++slot) {
    if (!slots[slot].Exhausted()) items[slot] = ReadItemImpl(slots[slot]);
  }
}

void GameData::ReadItemFlags(BinaryReader& reader) {
  BinaryReader blob;
  reader.ReadBlob(blob);
  std::vector<BinaryReader> arrays;
  blob.ReadBlobArray(arrays);
  for (size_t c = 0; c < std::min<size_t>(arrays.size(), kItemCategoryCount); ++c) {
    // The stored length may differ from the current one. A shorter array is padded with zeros, so
    // 20 stored weapon bytes become 25, and a longer one is kept whole and written back with the
    // next save.
    std::vector<uint8_t> stored = arrays[c].ReadByteRunBytes();
    // Arrays never shrink below their size.
    if (stored.size() < itemObtained_[c].size()) stored.resize(itemObtained_[c].size(), 0);
    itemObtained_[c] = std::move(stored);
  }
}

void GameData::ReadProgress(BinaryReader& reader) {
  BinaryReader blob;
  reader.ReadBlob(blob);
  for (std::vector<EquipmentProgress>& list : progress_) {
    std::vector<BinaryReader> elements;
    blob.ReadBlobArray(elements);
    // A list grows to hold more stored entries but does not shrink; with fewer stored, the entries
    // at the end keep their reset values.
    if (list.size() < elements.size()) list.resize(elements.size());
    for (size_t j = 0; j < elements.size(); ++j) {
      EquipmentProgress& p = list[j];
      BinaryReader& e = elements[j];
      p.bestRank = e.ReadU32();
      const uint32_t storedLevels = e.ReadU32();
      const uint32_t levels = e.CapCount(storedLevels, 4);
      // A level per rank the equipment can reach, each a level it can have.
      e.RequireRange("an equipment progress' best rank", p.bestRank, 0, EquipmentProgress::kRankLimit);
      e.RequireRange("an equipment progress' count of ranks", levels, 0, EquipmentProgress::kRankLimit + 1);
      // Ranks run from 0 to 255, so at most 256 levels are kept. A stored count of 300 fails the
      // range check above and still sizes the list to only 256.
      p.bestLevels.resize(std::min(levels, EquipmentProgress::kRankLimit + 1));
      for (uint32_t& level : p.bestLevels) {
        level = e.ReadU32();
        e.RequireRange("an equipment progress' best level", level, 0, EquipmentProgress::kLevelLimit);
      }
    }
  }
}

void GameData::ReadResumes(BinaryReader& reader) {
  std::vector<BinaryReader> elements;
  reader.ReadBlobArray(elements);
  // Replaces the whole list, and each record is filled in the nesting Write used: three plain
  // fields, a blob with the player's growth, then an array with one blob per partner.
  resumes_.resize(elements.size());
  for (size_t i = 0; i < elements.size(); ++i) {
    BinaryReader& e = elements[i];
    DungeonResumeRecord& r = resumes_[i];
    r.dungeon = e.ReadI16();
    r.barrageStock = e.ReadU16();
    r.deepestFloor = e.ReadI32();
    BinaryReader growth;
    e.ReadBlob(growth);
    r.player = ReadGrowth(growth);
    std::vector<BinaryReader> partners;
    e.ReadBlobArray(partners);
    r.partners.clear();
    for (BinaryReader& p : partners) r.partners.push_back(ReadGrowth(p));
  }
}
