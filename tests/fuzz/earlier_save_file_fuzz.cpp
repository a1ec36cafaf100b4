// libFuzzer target: the reader of the earlier title's save file. An input
// whose first byte is even is the whole file as it stands; one whose first
// byte is odd is a game record (the rest of the input) wrapped by the test
// writer in a file with a right header and frame, so that the fuzzer reaches
// the record's elements behind the compression. The header's version is then
// 2 or 3 by the second bit of that byte.
//
// A refused file leaves an empty record; an accepted one never holds more
// list elements than its bytes or the reader's limits allow. The same file
// then goes through the take-over (over item descriptions that are all
// empty): it is accepted exactly when the reader accepted it; a refused one
// leaves the game data's bytes as they were; after an accepted one the
// indices are 0, the run's item manager is empty and every stored item, down
// to the contents of containers, is fitted to this game.
#include <cstdint>
#include <span>
#include <vector>

#include "game/item/dungeonitemmanager.h"
#include "game/item/equipimpl.h"
#include "game/item/itemcontainer.h"
#include "game/item/itemservices.h"
#include "game/item/orbdata.h"
#include "game/item/storageitemmanager.h"
#include "game/files/binaryio.h"
#include "game/save/earliersave.h"
#include "game/item/earliertakeover.h"
#include "game/save/saveimage.h"
#include "game/state/gamedata.h"
#include "game/state/playrecord.h"
#include "unit/support/earlier_save_writer.h"
#include "unit/support/item_database_chunks.h"
#include "vx/system/logging.h"

namespace {

struct TakeOverFuzzState {
  orrin::test::LoadedItemDatabase items;
  PlayRecord play;
  GameData data{play, [] { return 1u; }};
  TakeOverFuzzState() {
    if (!items.load(orrin::test::EmptyItemDescChunks())) __builtin_trap();
    CreateStorageItemManagers();
    ItemServices::getInstance().gameData = &data;
  }
  std::vector<uint8_t> dataBytes() const {
    BinaryWriter w;
    data.Write(w);
    return w.Take();
  }
};

bool missingOrbType(int type) {
  for (int missing : EarlierTakeOver::kMissingOrbTypes) {
    if (type == missing) return true;
  }
  return false;
}
bool missingOrb(const OrbData* orb) { return orb && missingOrbType(orb->GetType()); }

bool fitted(IItemImpl* item) {
  if (!item) return false;
  if (item->IsCategory(eItemCategory::Orb)) return !missingOrbType(item->type_);
  if (item->IsCategory(eItemCategory::Weapon) && item->type_ > EarlierTakeOver::kLastWeaponType) return false;
  if (const CEquipImpl* equipment = AsEquipment(item)) {
    for (const auto* list : {&equipment->GetOrbs(), &equipment->GetAbilities(), &equipment->GetResonances()}) {
      for (const auto& orb : *list) {
        if (missingOrb(orb.get())) return false;
      }
    }
    if (!equipment->GetSealedAbilities().empty()) return false;
  }
  if (IItemContainer* contents = AsItemContainer(item)) {
    for (int i = 0; i < contents->GetCount(); ++i) {
      if (!fitted(contents->GetAt(i))) return false;
    }
  }
  return true;
}

void checkTakeOver(const std::vector<uint8_t>& file, bool readerAccepted) {
  static TakeOverFuzzState state;
  const std::vector<uint8_t> before = state.dataBytes();
  const bool taken = TakeOverSave(file, "fuzz/g00.sav", state.play, state.data);
  if (taken != readerAccepted) __builtin_trap();
  if (!taken) {
    if (state.dataBytes() != before) __builtin_trap();
    return;
  }
  if (state.data.StorageIndex() != 0 || state.data.WorkshopIndex() != 0) __builtin_trap();
  if (CDungeonItemManager::GetInstance()->GetItems().Size() != 0) __builtin_trap();
  for (int i = 0; i < StorageItemManager::kStorageCount; ++i) {
    const StorageItemManager* storage = StorageItemManager::GetAt(i);
    if (storage->GetEntryCount() > StorageItemManager::kMaxEntries) __builtin_trap();
    for (const StorageEntry& entry : storage->GetEntries()) {
      if (!fitted(entry.item)) __builtin_trap();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    vx::Logging::setThreshold(vx::LogFatal);
    return true;
  }();
  (void)quiet;
  if (size == 0) return 0;
  const std::span<const uint8_t> rest(data + 1, size - 1);
  std::vector<uint8_t> file;
  if ((data[0] & 1) != 0) {
    file = orrin::test::writeEarlierFile(rest, (data[0] & 2) != 0 ? 3 : 2);
    if (file.empty()) __builtin_trap();
  } else {
    file.assign(rest.begin(), rest.end());
  }
  EarlierSaveFile::Record record;
  const EarlierSaveFile::Fault fault = EarlierSaveFile::Decode(file, "fuzz/g00.sav", record);
  checkTakeOver(file, fault == EarlierSaveFile::Fault::None);
  if (fault != EarlierSaveFile::Fault::None) {
    if ((data[0] & 1) != 0 || record != EarlierSaveFile::Record()) __builtin_trap();
    return 0;
  }
  // A decoded payload is at most the header's size, itself bounded; every
  // list element took at least its four length bytes of it.
  const size_t bound = SaveImage::kMaxPayload / 4;
  if (record.defeatMarks.size() > EarlierSaveFile::kDefeatMarkTypes ||
      record.materialStocks.size() > EarlierSaveFile::kExtraStorages ||
      record.itemStorages.size() > EarlierSaveFile::kExtraStorages || record.characterEquipment.size() > bound ||
      record.partnerSnapshots.size() > bound) {
    __builtin_trap();
  }
  if (record.version < EarlierSaveFile::kFirstVersionWithStorages &&
      (!record.materialStocks.empty() || !record.itemStorages.empty() || record.storageIndex != 0)) {
    __builtin_trap();
  }
  return 0;
}
