// Writes starting inputs for fuzz_play_record and fuzz_game_data: a fresh and
// a filled record of each kind behind a version byte (5 and 4), one file each,
// a play record whose ranking table holds ten results for each of two
// dungeons with full snapshots (every slot of the player and two partners),
// a game record keeping a character's equipment in all three slots, and game
// records with a few stored items (a bag with contents among them) and with
// all six storages full.
//   fuzz_state_seeds <play-record dir> <game-data dir>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "game/files/binaryio.h"
#include "game/item/equipimpl.h"
#include "game/item/item.h"
#include "game/item/itemfactory.h"
#include "game/item/orbdata.h"
#include "game/item/storageitemmanager.h"
#include "game/item/sukimaimpl.h"
#include "game/state/gamedata.h"
#include "game/state/playrecord.h"
#include "unit/support/ranking_tables.h"

namespace {

template <typename Record>
std::vector<uint8_t> Bytes(const Record& record) {
  BinaryWriter w;
  record.Write(w);
  return w.Take();
}

bool Save(const std::string& dir, const std::string& name, const std::vector<uint8_t>& body) {
  for (const uint8_t version : {uint8_t{5}, uint8_t{4}}) {
    const std::string path = dir + "/" + name + "_v" + std::to_string(version);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) {
      std::perror(path.c_str());
      return false;
    }
    const bool ok = std::fputc(version, f) != EOF && std::fwrite(body.data(), 1, body.size(), f) == body.size();
    if (std::fclose(f) != 0 || !ok) {
      std::fprintf(stderr, "%s: write failed\n", path.c_str());
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <play-record dir> <game-data dir>\n", argv[0]);
    return 2;
  }
  PlayRecord play;
  play.SetClock([] { return uint64_t{1}; });
  GameData data(play, [] { return 7u; });
  bool ok = Save(argv[1], "fresh", Bytes(play)) && Save(argv[2], "fresh", Bytes(data));

  play.FindOrAddCharacterPlayRecord(45).playTime = 3600;
  play.FindOrAddCharacterRecord(30).kills = 3;
  // One ranked result with a partner, and one pending that is not saved.
  play.Ranking().Rank(orrin::test::MakeRankedResult(9, 5000, RunOutcome::Cleared, 900, 1), true);
  play.Ranking().Rank(orrin::test::MakeRankedResult(9, 10, RunOutcome::GaveUp, 20, 0), false);
  play.SetProgressBit(40);
  data.DepositMoney(5000);
  data.SelectCharacter(12);
  data.AddPartyMember(30);
  data.vars.SetFlag(eGF::chapter_01, true);
  data.GetOrAddCharacterEquipment(30).items[1] = CreateInitializedItem(9, 51);
  data.SetItemFlag(0, 196);
  data.GetItemRecord(2, 54)->RaiseBestLevel(3, 17);
  data.MarkActorDefeated(163, GameData::kBossKind, 5);
  DungeonResumeRecord resume;
  resume.dungeon = 9;
  resume.partners.push_back({.level = 3, .actorType = 30});
  data.ResumeRecords().push_back(resume);
  data.SetCharacterVariant(45, 3);
  data.run.floor = 6;
  data.run.party.partners.resize(2);
  ok = ok && Save(argv[1], "filled", Bytes(play)) && Save(argv[2], "filled", Bytes(data));

  PlayRecord ranked;
  ranked.SetClock([] { return uint64_t{1}; });
  orrin::test::FillRankingTable(ranked.Ranking(), {2, 9}, 10, 2);
  ok = ok && Save(argv[1], "ranking", Bytes(ranked));

  // Kept equipment in every slot: a cursed, levelled weapon with an orb, a
  // shield and an amulet, as a partner leaving the party stores them.
  CharacterEquipment& kept = data.GetOrAddCharacterEquipment(12);
  kept.behaviourOrder = 3;
  kept.items[0] = CreateInitializedItem(static_cast<int>(eItemCategory::Weapon), 1);
  kept.items[1] = CreateInitializedItem(static_cast<int>(eItemCategory::Shield), 2);
  kept.items[2] = CreateInitializedItem(static_cast<int>(eItemCategory::Amulet), 1);
  if (kept.items[0] == nullptr || kept.items[1] == nullptr || kept.items[2] == nullptr) {
    std::fprintf(stderr, "the kept equipment could not be made\n");
    return 1;
  }
  kept.items[0]->flags_ |= ItemStateFlags::Cursed;
  if (auto* weapon = dynamic_cast<CEquipImpl*>(kept.items[0].get())) weapon->AddLevel(4);
  if (std::unique_ptr<OrbData> orb = CreateOrbData(static_cast<int32_t>(eOrbType::Catch))) {
    kept.items[0]->AppendOrb(std::move(orb));
  }
  ok = ok && Save(argv[2], "equipment", Bytes(data));

  // Stored goods in stacks, a blessed one apart, and a bag holding goods.
  CreateStorageItemManagers();
  constexpr int kGoodsCategory = static_cast<int>(eItemCategory::Other);
  for (int s = 0; s < StorageItemManager::kStorageCount; ++s) {
    StorageItemManager& storage = *StorageItemManager::GetAt(s);
    for (int n = 0; n < 3 + s; ++n) storage.AddNew(kGoodsCategory, 13 + n % 2);
    std::unique_ptr<IItemImpl> blessed = CreateInitializedItem(kGoodsCategory, 13);
    blessed->flags_ |= ItemStateFlags::Blessed;
    storage.StoreCopy(blessed.get());
    std::unique_ptr<IItemImpl> bag = CreateInitializedItem(static_cast<int>(eItemCategory::Sukima), 12);
    std::unique_ptr<IItemImpl> inside = CreateInitializedItem(kGoodsCategory, 14);
    if (CSukimaImpl* sukima = AsSukima(bag.get())) {
      sukima->SetCapacity(3);
      sukima->Insert(inside.get());
    }
    storage.StoreCopy(bag.get());
    if (CSukimaImpl* sukima = AsSukima(bag.get())) sukima->RemoveAt(0);
  }
  ok = ok && Save(argv[2], "storages", Bytes(data));
  // Every storage full: 2560 distinct entries (goods of 40 types told apart by
  // an undisguised mimic parameter), each a stack of 999.
  for (int s = 0; s < StorageItemManager::kStorageCount; ++s) {
    StorageItemManager& storage = *StorageItemManager::GetAt(s);
    for (size_t n = storage.GetEntryCount(); n < StorageItemManager::kMaxEntries; ++n) {
      std::unique_ptr<IItemImpl> model = CreateInitializedItem(kGoodsCategory, 13 + static_cast<int>(n % 40));
      model->mimicParam_ = static_cast<int16_t>(n);
      if (StorageEntry* entry = storage.StoreCopy(model.get())) entry->count = StorageItemManager::kMaxStack;
    }
  }
  ok = ok && Save(argv[2], "storages_full", Bytes(data));
  DestroyStorageItemManagers();
  return ok ? 0 : 1;
}
