#include "game/item/earliertakeover.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "game/dictionaries/craftingtables.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/equipimpl.h"
#include "game/item/item.h"
#include "game/item/itemcontainer.h"
#include "game/item/orbdata.h"
#include "game/item/storageitemmanager.h"
#include "game/files/binaryio.h"
#include "game/save/earliersave.h"
#include "game/state/dungeonrunrecord.h"
#include "game/state/gamedata.h"
#include "game/state/playrecord.h"
#include "game/state/storeditems.h"
#include "vx/system/logging.h"

namespace {

using EarlierSaveFile::Bytes;
using EarlierSaveFile::Record;
using Storages = std::array<StorageItemManager*, StorageItemManager::kStorageCount>;

// Card types the earlier title numbered otherwise: {its type, this game's}.
// The three share one card class, so a card is turned in place.
constexpr std::array<std::pair<int16_t, int16_t>, 3> kTurnedCardTypes = {{{31, 33}, {32, 31}, {33, 32}}};

bool isMissingOrbType(int type) {
  return std::find(std::begin(EarlierTakeOver::kMissingOrbTypes), std::end(EarlierTakeOver::kMissingOrbTypes),
                   type) != std::end(EarlierTakeOver::kMissingOrbTypes);
}

// The orbs keep no link to their description (they look it up by type), so
// the earlier title's orbs of type 55 need no re-linking here.
template <class Remove>
void dropMissingOrbs(const std::vector<std::unique_ptr<OrbData>>& orbs, Remove remove) {
  for (size_t i = orbs.size(); i-- > 0;) {
    if (orbs[i] && isMissingOrbType(orbs[i]->GetType())) remove(static_cast<int>(i));
  }
}

void turnCardType(IItemImpl& card) {
  for (const auto& [earlier, ours] : kTurnedCardTypes) {
    if (card.type_ != earlier) continue;
    // Its flags and place stay; the orbs and names are the new type's.
    card.type_ = ours;
    card.LoadDesc();
    card.Refresh();
    return;
  }
}

BinaryReader readerOf(const Bytes& bytes, uint32_t version) { return BinaryReader(bytes, version); }

// Copies of an actor snapshot's items into the storage. The snapshot's ids
// name items of the run's item manager, which holds the record's items.
void storeSnapshotCopies(const Bytes& bytes, uint32_t version, StorageItemManager& storage) {
  BinaryReader reader = readerOf(bytes, version);
  ActorSnapshot snapshot;
  snapshot.Read(reader);
  StoreSnapshotItems(snapshot, storage);
}

void storeKeptEquipmentCopies(const Bytes& bytes, uint32_t version, StorageItemManager& storage) {
  BinaryReader reader = readerOf(bytes, version);
  CharacterEquipment entry;
  entry.Read(reader);
  if (entry.IsEmpty()) return;
  for (const std::unique_ptr<IItemImpl>& item : entry.items) {
    if (item && !storage.StoreCopy(item.get())) {
      VX_LOG_WARNING << "Take-over: storage " << storage.GetIndex() << " kept no copy of the item "
                     << int{item->category_} << "/" << item->type_ << " of character " << entry.actorType
                     << "'s kept equipment";
    }
  }
}

void markDefeats(const std::vector<Bytes>& marks, GameData& data) {
  for (size_t type = 0; type < marks.size() && type < EarlierSaveFile::kDefeatMarkTypes; ++type) {
    for (int kind = 0; kind < EarlierTakeOver::kDefeatMarkKinds; ++kind) {
      const uint8_t bits = static_cast<size_t>(kind) < marks[type].size() ? marks[type][static_cast<size_t>(kind)] : 0;
      for (int rank = 0; rank < GameData::kDefeatRanks; ++rank) {
        if ((bits >> rank) & 1) data.MarkActorDefeated(static_cast<int>(type), kind, rank);
      }
    }
  }
}

void unlockRecipes(const GameData& data, CraftingTables& crafting) {
  for (const BlendingRecipe& recipe : crafting.Recipes()) {
    if (recipe.rank >= EarlierTakeOver::kUnlockedRecipeRanks) continue;
    const bool equipment = recipe.productCategory <= static_cast<uint8_t>(eItemCategory::Amulet);
    const eGF first = equipment ? eGF::Blend_Equip_01 : eGF::Blend_Item_01;
    const eGF second = equipment ? eGF::dlc01_Blend_Equip_01 : eGF::dlc01_Blend_Item_01;
    if (data.vars.GetFlag(static_cast<int>(first) + recipe.rank)) crafting.SetRecipeFlagIn(recipe.id, 0);
    if (data.vars.GetFlag(static_cast<int>(second) + recipe.rank)) crafting.SetRecipeFlagIn(recipe.id, 1);
  }
}

// The contents of a stored container, fixed up at every depth; those that
// must go are deleted.
void fixContents(StorageItemManager& storage, IItemImpl& container) {
  IItemContainer* contents = AsItemContainer(&container);
  if (!contents) return;
  for (int i = 0; i < contents->GetCount();) {
    IItemImpl* content = contents->GetAt(i);
    if (content && TakeOverFixItem(*content)) {
      fixContents(storage, *content);
      ++i;
      continue;
    }
    storage.RemoveItem(content);
    // An item the storage does not list is left to its owner, out of the container.
    if (i < contents->GetCount() && contents->GetAt(i) == content) contents->RemoveAt(i);
  }
}

void fixStoredItems(StorageItemManager& storage) {
  for (size_t i = 0; i < storage.GetEntryCount();) {
    StorageEntry* entry = storage.GetEntry(static_cast<int>(i), -1);
    if (!entry) break;
    if (entry->item && TakeOverFixItem(*entry->item)) {
      fixContents(storage, *entry->item);
      ++i;
    } else {
      const size_t before = storage.GetEntryCount();
      storage.RemoveEntry(entry);
      if (storage.GetEntryCount() == before) ++i;  // never stuck on an entry that stays
    }
  }
}

bool findStorages(std::string_view file, Storages& out) {
  for (int i = 0; i < StorageItemManager::kStorageCount; ++i) {
    out[static_cast<size_t>(i)] = StorageItemManager::GetAt(i);
    if (!out[static_cast<size_t>(i)]) {
      VX_LOG_ERROR << file << ": the earlier title's save is not taken over: item storage " << i
                   << " does not exist.";
      return false;
    }
  }
  return true;
}

// Elements 1 to 18: storage 0, the variables and flags, the stocks, the marks
// and the run's items.
// A storage block of the record; one that loads in part keeps what it read
// (the storage names the entries it skipped).
void loadStorage(std::string_view file, const Bytes& block, uint32_t version, StorageItemManager& storage) {
  BinaryReader reader = readerOf(block, version);
  if (!storage.Load(reader)) {
    VX_LOG_WARNING << file << ": storage " << storage.GetIndex() << " of the earlier title's save came over in part.";
  }
}

void takeOverFirstStorage(std::string_view file, const Record& record, GameData& data, StorageItemManager& storage) {
  const uint32_t version = record.version;
  data.SetBankedMoney(record.moneyBank0);
  data.SetBankedFuel(record.fuelBank0);
  BinaryReader vars = readerOf(record.gameVars, version);
  data.vars.Load(vars);
  BinaryReader stock = readerOf(record.materialStock0, version);
  data.materialStocks[0].Load(stock);
  BinaryReader carried = readerOf(record.carriedMaterialStock, version);
  data.carriedMaterials.Load(carried);
  markDefeats(record.defeatMarks, data);
  loadStorage(file, record.itemStorage0, version, storage);
  BinaryReader runItems = readerOf(record.dungeonItems, version);
  CDungeonItemManager::GetInstance()->Load(runItems);
}

// Elements 19 to 23: storages 1 and 2, and the storage and workshop index.
void takeOverExtraStorages(std::string_view file, const Record& record, GameData& data, const Storages& storages) {
  const uint32_t version = record.version;
  for (size_t j = 0; j < EarlierSaveFile::kExtraStorages; ++j) {
    data.SetStory(static_cast<uint32_t>(j + 1));
    data.SetBankedMoney(record.moneyBanks[j]);
    data.SetBankedFuel(record.fuelBanks[j]);
  }
  for (size_t j = 0; j < record.materialStocks.size(); ++j) {
    BinaryReader stock = readerOf(record.materialStocks[j], version);
    data.materialStocks[j + 1].Load(stock);
  }
  for (size_t j = 0; j < record.itemStorages.size(); ++j) {
    data.SetStory(static_cast<uint32_t>(j + 1));
    loadStorage(file, record.itemStorages[j], version, *storages[j + 1]);
  }
  // An index this game has no storage or workshop for leaves 0.
  data.SetStory(0);
  data.SetStory(record.storageIndex);
  data.SetWorkshop(record.workshopIndex);
}

}  // namespace

bool TakeOverSave(std::span<const uint8_t> bytes, std::string_view file, PlayRecord& play, GameData& data) {
  Storages storages{};
  if (!findStorages(file, storages)) return false;
  Record record;
  if (EarlierSaveFile::Decode(bytes, file, record) != EarlierSaveFile::Fault::None) return false;

  CraftingTables& crafting = CraftingTables::Instance();
  play.Clear();
  crafting.ResetAll();
  data.Reset();  // empties the storages too

  takeOverFirstStorage(file, record, data, *storages[0]);
  if (record.version >= EarlierSaveFile::kFirstVersionWithStorages) takeOverExtraStorages(file, record, data, storages);
  unlockRecipes(data, crafting);

  StorageItemManager& current = *storages[data.StorageIndex()];
  if (EarlierSaveFile::CarryAllowed(record.currentDungeon)) {
    storeSnapshotCopies(record.playerSnapshot, record.version, current);
    for (const Bytes& partner : record.partnerSnapshots) storeSnapshotCopies(partner, record.version, current);
    data.StoreDungeonItems();
    data.DepositMoney(record.moneyCarried);
    data.DepositFuel(record.fuelCarried);
  } else {
    data.carriedMaterials.Clear();
  }
  for (const Bytes& entry : record.characterEquipment) storeKeptEquipmentCopies(entry, record.version, current);

  CDungeonItemManager::GetInstance()->Clear();
  data.SetStory(0);
  data.SetWorkshop(0);
  for (StorageItemManager* storage : storages) fixStoredItems(*storage);
  VX_LOG_INFO << file << ": the earlier title's save (version " << record.version << ") was taken over.";
  return true;
}

bool TakeOverFixItem(IItemImpl& item) {
  switch (item.GetCategory()) {
    case eItemCategory::Orb:
      return !isMissingOrbType(item.type_);
    case eItemCategory::Card:
      turnCardType(item);
      return true;
    case eItemCategory::Weapon:
    case eItemCategory::Shield:
    case eItemCategory::Amulet:
      break;
    default:
      return true;
  }
  if (item.IsCategory(eItemCategory::Weapon) && item.type_ > EarlierTakeOver::kLastWeaponType) return false;
  CEquipImpl* equipment = AsEquipment(&item);
  if (!equipment) return true;
  // Its level may lag behind experience the earlier title counted.
  equipment->UpdateLevel();
  dropMissingOrbs(equipment->GetOrbs(), [&](int i) { equipment->RemoveOrbAt(i); });
  // Abilities removed go to the sealed list, which is emptied next.
  dropMissingOrbs(equipment->GetAbilities(), [&](int i) { equipment->RemoveAbilityAt(i); });
  equipment->ClearSealedAbilities();
  dropMissingOrbs(equipment->GetResonances(), [&](int i) { equipment->RemoveResonanceAt(i); });
  return true;
}
