// The operations on GameData that keep its limits: banks, indices, workshop
// unlocks, party, kept equipment, item marks, defeat marks, variants, the
// material moves between the carried and the stored stocks, the end of a run.
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "game/dictionaries/craftingtables.h"
#include "game/item/item.h"
#include "game/state/gamedata.h"
#include "game/state/playrecord.h"
#include "game/state/storeditems.h"
#include "vx/system/logging.h"

namespace {

uint32_t SaturatingAdd(uint32_t bank, uint32_t amount, uint32_t limit) {
  // Tests against the room left instead of adding first, so the sum cannot wrap. The first test
  // keeps limit - amount from wrapping as well. With a limit of 999999999, a bank of 999999990 and
  // an amount of 20, the bank exceeds 999999979 and the result is the limit. A bank already above
  // the limit comes back lowered to it.
  if (amount > limit || bank > limit - amount) return limit;
  return bank + amount;
}

// Workshop unlock flags, by workshop 0, 1, 4 and 5; workshops 2 and 3 have none.
int WorkshopColumn(uint8_t workshop) {
  // The result is a position in the four-flag arrays that the unlock checks build, so workshop 4
  // reads the third flag and workshop 5 the fourth.
  switch (workshop) {
    case 0: return 0;
    case 1: return 1;
    case 4: return 2;
    case 5: return 3;
    default: return -1;
  }
}

// Adds each of the source's materials to the target as far as the target
// takes them, then takes what went over out of the source; what does not fit
// stays in the source.
void MoveMaterialsBetweenStocks(MaterialStock& source, MaterialStock& target) {
  // Amounts are noted first and removed after the loop, so the source does not change while its
  // entries are being walked. If the target holds 990 of a type with a maximum of 999 and the
  // source 20, Add takes 9, and 11 stay in the source.
  std::vector<std::pair<uint16_t, uint32_t>> taken;
  for (const MaterialStock::Entry& entry : source.Entries()) {
    if (entry.count == 0) continue;
    if (const uint32_t added = target.Add(entry.type, entry.count); added != 0) taken.emplace_back(entry.type, added);
  }
  for (const auto& [type, count] : taken) source.Remove(type, count);
}

}  // namespace

// Defaulted here and not in the header, because destroying a unique_ptr needs the complete item
// type and the header only declares it.
CharacterEquipment::CharacterEquipment() = default;
CharacterEquipment::~CharacterEquipment() = default;
CharacterEquipment::CharacterEquipment(CharacterEquipment&&) noexcept = default;
CharacterEquipment& CharacterEquipment::operator=(CharacterEquipment&&) noexcept = default;

// The actor type stays, so a cleared entry is still found under its character.
void CharacterEquipment::Clear() {
  behaviourOrder = 0;
  DestroyItems();
}

// The actor type does not count: an entry that names a character but holds no item and has order 0
// is empty.
bool CharacterEquipment::IsEmpty() const {
  return behaviourOrder == 0 && std::all_of(items.begin(), items.end(), [](const auto& item) { return item == nullptr; });
}

// The slots own their items, so a plain pointer taken from a slot earlier dangles after this. The
// behaviour order is left alone.
void CharacterEquipment::DestroyItems() {
  for (auto& item : items) item.reset();
}

// The rank only goes up. Ranks below the new one that had no level yet get 0, and levels already
// stored stay.
void EquipmentProgress::RaiseBestRank(uint32_t rank) {
  if (rank <= bestRank) return;
  bestRank = rank;
  if (bestLevels.size() < rank) bestLevels.resize(rank, 0);
}

void EquipmentProgress::RaiseBestLevel(uint32_t rank, uint32_t level) {
  // Widening the rank to size_t before adding 1 keeps the sum from wrapping in 32 bits. Rank 2 on
  // an empty list gives three entries, the first two 0. The best rank is not raised here; that
  // takes a call to RaiseBestRank.
  if (bestLevels.size() < static_cast<size_t>(rank) + 1) bestLevels.resize(static_cast<size_t>(rank) + 1, 0);
  bestLevels[rank] = std::max(bestLevels[rank], level);
}

void GameData::CreditMoney(uint32_t amount) {
  // The test is needed because SaturatingAdd would pull an amount above the limit down to it.
  if (moneyCarried < kMoneyCarriedLimit) moneyCarried = SaturatingAdd(moneyCarried, amount, kMoneyCarriedLimit);
  // The counter gets the full amount even when the money carried has no room for it. Before the
  // first selection there is no record, and nothing is counted.
  if (CharacterPlayRecord* record = CurrentPlayRecord()) AddRecordCount(record->totalMoney, amount);
}

void GameData::DepositMoney(uint32_t amount) {
  // The index needs no check here, since SetStory ignores values out of range and Read resets them
  // to 0.
  moneyBanks_[storageIndex_] = SaturatingAdd(moneyBanks_[storageIndex_], amount, kMoneyBankLimit);
}

void GameData::SetBankedMoney(uint32_t amount) { moneyBanks_[storageIndex_] = std::min(amount, kMoneyBankLimit); }

void GameData::DepositFuel(uint32_t amount) {
  fuelBanks_[storageIndex_] = SaturatingAdd(fuelBanks_[storageIndex_], amount, kFuelBankLimit);
}

void GameData::SetBankedFuel(uint32_t amount) { fuelBanks_[storageIndex_] = std::min(amount, kFuelBankLimit); }

void GameData::SetFuel(uint32_t amount) { fuelCarried_ = std::min(amount, kFuelCarriedLimit); }

uint32_t GameData::SetPower(uint32_t value) {
  // The limit has to apply before the cast: 70000 would otherwise wrap to 4464 instead of becoming
  // 65535.
  barrageStock_ = static_cast<uint16_t>(std::min(value, kBarrageStockLimit));
  const std::optional<uint32_t> most = maxBarrage_ ? maxBarrage_() : std::nullopt;
  if (!most) return 0;
  // With a value of 12 and a maximum of 8, the stock becomes 8. The return value is the maximum
  // and not the stock, so a value of 5 still returns 8.
  if (barrageStock_ >= *most) barrageStock_ = static_cast<uint16_t>(std::min(*most, kBarrageStockLimit));
  return *most;
}

void GameData::SetStory(uint32_t index) {
  // The index chosen here directs the money and dwimble banks, the material stock and the item
  // storage used at the end of a run. As it is unsigned, a negative argument arrives as a large
  // number and is ignored.
  if (index < kStorageCount) storageIndex_ = static_cast<uint8_t>(index);
}

void GameData::SetWorkshop(uint32_t index) {
  if (index < kWorkshopCount) workshopIndex_ = static_cast<uint8_t>(index);
}

bool GameData::IsWorkshopFlagSet(const std::array<eGF, 4>& flags) const {
  const int column = WorkshopColumn(workshopIndex_);
  // The column test must come first, since -1 would index outside the array; workshops without
  // flags therefore count as locked.
  return column >= 0 && vars.GetFlag(flags[column]);
}

// This check and the five after it list their flags in WorkshopColumn's order, for workshops 0, 1,
// 4 and 5. In workshop 5 the answer comes from the adc02 flag.
bool GameData::IsCombineUnlocked() const {
  return IsWorkshopFlagSet({eGF::Unlock_Combine, eGF::dlc01_Unlock_Combine, eGF::adc01_Unlock_Combine,
                            eGF::adc02_Unlock_Combine});
}

bool GameData::IsBlendItemUnlocked() const {
  return IsWorkshopFlagSet({eGF::Unlock_BlendItem, eGF::dlc01_Unlock_BlendItem, eGF::adc01_Unlock_BlendItem,
                            eGF::adc02_Unlock_BlendItem});
}

bool GameData::IsBlendEquipUnlocked() const {
  return IsWorkshopFlagSet({eGF::Unlock_BlendEquip, eGF::dlc01_Unlock_BlendEquip, eGF::adc01_Unlock_BlendEquip,
                            eGF::adc02_Unlock_BlendEquip});
}

bool GameData::IsDecompositionUnlocked() const {
  return IsWorkshopFlagSet({eGF::Unlock_Decomposition, eGF::dlc01_Unlock_Decomposition,
                            eGF::adc01_Unlock_Decomposition, eGF::adc02_Unlock_Decomposition});
}

bool GameData::IsIdentifyUnlocked() const {
  return IsWorkshopFlagSet({eGF::Unlock_Identify, eGF::dlc01_Unlock_Identify, eGF::adc01_Unlock_Identify,
                            eGF::adc02_Unlock_Identify});
}

bool GameData::IsFusionUnlocked() const {
  return IsWorkshopFlagSet({eGF::Unlock_Fusion, eGF::dlc01_Unlock_Fusion, eGF::adc01_Unlock_Fusion,
                            eGF::adc02_Unlock_Fusion});
}

bool GameData::IsAnyBlendUnlocked() const {
  // Decomposition, identifying and fusion do not count as blending here.
  return IsCombineUnlocked() || IsBlendItemUnlocked() || IsBlendEquipUnlocked();
}

bool GameData::AddPartyMember(int16_t actorType) {
  if (std::find(party_.begin(), party_.end(), actorType) != party_.end()) return false;
  party_.push_back(actorType);
  // Makes sure a new member has a play record. Adding one may move the others, so references to
  // records should not be held across this call.
  playRecord_.FindOrAddCharacterRecord(actorType);
  return true;
}

bool GameData::RemovePartyMember(int16_t actorType) {
  auto it = std::find(party_.begin(), party_.end(), actorType);
  if (it == party_.end()) return false;
  // The remaining members keep their order, and the character's play record stays.
  party_.erase(it);
  return true;
}

CharacterPlayRecord& GameData::SelectCharacter(int16_t actorType) {
  // The actor type and the position are set together, because CurrentPlayRecord compares the two
  // to tell whether the position still fits.
  playerCharacter_ = actorType;
  currentPlayRecord_ = playRecord_.FindOrAddCharacterPlayRecordIndex(actorType);
  return *playRecord_.GetCharacterPlayRecord(currentPlayRecord_);
}

CharacterPlayRecord* GameData::CurrentPlayRecord() {
  if (currentPlayRecord_ == kNoPlayRecord) return nullptr;
  // The position can outlive the record it was taken for, so both its existence and its actor type
  // are checked before it is used.
  CharacterPlayRecord* record = playRecord_.GetCharacterPlayRecord(currentPlayRecord_);
  // The play record was cleared or reloaded since: select again.
  if (record == nullptr || record->actorType != playerCharacter_) record = &SelectCharacter(playerCharacter_);
  return record;
}

CharacterEquipment* GameData::FindCharacterEquipment(uint16_t actorType) {
  auto it = std::find_if(equipment_.begin(), equipment_.end(),
                         [&](const CharacterEquipment& e) { return e.actorType == actorType; });
  return it == equipment_.end() ? nullptr : &*it;
}

CharacterEquipment& GameData::GetOrAddCharacterEquipment(uint16_t actorType) {
  if (CharacterEquipment* entry = FindCharacterEquipment(actorType)) return *entry;
  // Adding can move the whole list, which ends the validity of pointers and references handed out
  // earlier. An entry left without items and with order 0 is saved but dropped by the next load.
  CharacterEquipment& entry = equipment_.emplace_back();
  entry.actorType = actorType;
  return entry;
}

CharacterEquipment* GameData::GetCharacterEquipmentAt(size_t index) {
  return index < equipment_.size() ? &equipment_[index] : nullptr;
}

bool GameData::TestItemFlag(int category, int type) const {
  // The type is narrowed to 16 bits before the sign test, so 40000 turns negative and gives false.
  const int16_t t = static_cast<int16_t>(type);
  if (category < 0 || category >= kItemCategoryCount || t < 0) return false;
  const std::vector<uint8_t>& flags = itemObtained_[category];
  // Type 13 is bit 5 of byte 1. The bound is the actual array length, because a loaded array can
  // be longer than the type table asks for.
  return static_cast<size_t>(t / 8) < flags.size() && (flags[t / 8] & (1u << (t % 8))) != 0;
}

void GameData::SetItemFlag(int category, int type) {
  const int16_t t = static_cast<int16_t>(type);
  if (category < 0 || category >= kItemCategoryCount || t < 0) return;
  std::vector<uint8_t>& flags = itemObtained_[category];
  // Uses the same byte and bit as TestItemFlag. The array does not grow, so a type beyond it is
  // ignored.
  if (static_cast<size_t>(t / 8) < flags.size()) flags[t / 8] |= static_cast<uint8_t>(1u << (t % 8));
}

EquipmentProgress* GameData::GetItemRecord(int list, int type) {
  if (list < 0 || list >= kProgressLists || type < 0 || static_cast<size_t>(type) >= progress_[list].size()) {
    return nullptr;
  }
  // Points into the list, so it should not be kept across a load, which may resize the list.
  return &progress_[list][type];
}

void GameData::MarkActorDefeated(int actorType, int kind, int rank) {
  if (actorType < 0 || actorType >= kDefeatActorTypes || rank < 0 || rank >= kDefeatRanks) return;
  if (kind != kEnemyKind && kind != kBossKind) return;
  // Each of the six ranks has one bit, in the first byte for enemies and the second for bosses: a
  // boss of rank 2 sets the value 4 in the second byte. TestActorDefeated must use the same
  // mapping.
  defeatMarks_[actorType][kind == kEnemyKind ? 0 : 1] |= static_cast<uint8_t>(1u << rank);
}

bool GameData::TestActorDefeated(int actorType, int kind, int rank) const {
  if (actorType < 0 || actorType >= kDefeatActorTypes || rank < 0 || rank >= kDefeatRanks) return false;
  if (kind != kEnemyKind && kind != kBossKind) return false;
  return (defeatMarks_[actorType][kind == kEnemyKind ? 0 : 1] & (1u << rank)) != 0;
}

void GameData::ClearDefeatMarks() {
  for (std::array<uint8_t, 2>& marks : defeatMarks_) marks = {0, 0};
}

uint16_t GameData::GetCharacterVariant(uint16_t character) const {
  for (const CharacterVariant& v : variants_) {
    if (v.character == character) return v.variant;
  }
  // A character without a stored pair has variant 0, the default costume.
  return 0;
}

void GameData::SetCharacterVariant(uint16_t character, uint16_t variant) {
  // Changes the first matching pair, the same one GetCharacterVariant finds, and appends only when
  // there is none.
  for (CharacterVariant& v : variants_) {
    if (v.character == character) {
      v.variant = variant;
      return;
    }
  }
  variants_.push_back({character, variant});
}

int32_t GameData::GetDeepestFloor(int16_t dungeon) const {
  for (const DungeonResumeRecord& r : resumes_) {
    if (r.dungeon == dungeon) return r.deepestFloor;
  }
  return 0;
}

// The stored stock's own maximum decides how much moves. WithdrawMaterials runs the same move in
// the other direction, against the carried stock's maximum.
void GameData::StoreDungeonItems() { MoveMaterialsBetweenStocks(carriedMaterials, materialStocks[storageIndex_]); }

void GameData::WithdrawMaterials() { MoveMaterialsBetweenStocks(materialStocks[storageIndex_], carriedMaterials); }

void GameData::FinishRun() {
  if (currentDungeon >= kHubDungeonFirst && currentDungeon <= kHubDungeonLast) return;
  stateFlags &= static_cast<uint8_t>(~kFloorSetupFlag);
  // The money carried is dropped, not banked, whether or not the run allows banking.
  moneyCarried = 0;
  CraftingTables::Instance().ResetVisitFlags();
  // All banking has to happen before the resets below, which set the storage index and the dwimble
  // carried to 0 and empty the party and the carried stock.
  if ((run.runFlags & DungeonRunRecord::kNoBanking) == 0) {
    // What the player carried, the partners' worn items and the materials
    // are kept; copies go into storage, the run's own items go below.
    if (StorageItemManager* storage = FindItemStorage(storageIndex_)) {
      StoreSnapshotItems(run.party.player, *storage);
    } else if (!run.party.player.items.empty()) {
      VX_LOG_ERROR << "End of run: there is no item storage " << int{storageIndex_} << "; the "
                   << run.party.player.items.size() << " items carried are lost";
    }
    run.party.StorePartnerEquipment(*this);
    StoreDungeonItems();
    // Dwimble beyond the bank's limit is lost, as the amount carried is set to 0 below in either
    // case.
    DepositFuel(fuelCarried_);
  }
  currentDungeon = 0;
  barrageStock_ = 1;
  fuelCarried_ = 0;
  storageIndex_ = 0;
  workshopIndex_ = 0;
  // Further counting goes to the main character's record, whoever was played during the run.
  SelectCharacter(kMainCharacter);

  // The fields are cleared one by one because a full Reset would not fit here: the last run value
  // has to survive.
  run.runFlags = 0;
  run.dungeon = 0;
  run.excludedActorType = -1;
  run.floor = 0;
  run.playTime = 0;
  run.turns = run.playerKills = run.partnerKills = run.loadCount = 0;
  run.interruptionCount = run.shopkeeperKills = run.largestRobbery = 0;
  run.robberyValue = 0;  // the last run value stays
  run.ResetFloorState();

  // Drops what the storage's stock had no room for, or the whole carried stock when the run
  // forbids banking.
  carriedMaterials.Clear();
  run.party.Clear();
  ClearUnidentifiedItemNames();
}
