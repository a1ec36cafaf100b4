/*
 * Saves and restores a dungeon run: its counters, floor items, party snapshots and shop state,
 * largely as nested blobs. Each Write has a Read that takes the same fields in the same order, so
 * a change to one needs the matching change in the other. Items come before the party because
 * snapshots store only item ids, which Read resolves through the item manager. A snapshot owns the
 * items it holds and deletes them when reset or destroyed, while the shop takes part through the
 * optional hooks of RunShopSection.
 */
#include "game/state/dungeonrunrecord.h"

#include "game/dictionaries/actortypes.h"
#include "game/item/item.h"
#include "game/files/binaryio.h"
#include "game/state/playtime.h"
#include "game/state/runshopsection.h"
#include "game/state/storeditems.h"
#include "vx/system/logging.h"

namespace {
// The actor types a record may name.
constexpr int kRunRecordActorTypes = ActorTypeOf(eActorType::MaxType);
}  // namespace

ActorSnapshot::~ActorSnapshot() { Reset(); }

void ActorSnapshot::Reset() {
  // Only items the manager still lists are looked at: a load clears the
  // manager under a record it did not read.
  for (IItemImpl* item : items) {
    if (!FloorListsItem(item)) continue;
    // Deletes just what this snapshot owns: an item that has passed to another holder, or is
    // merely shared through the list, must survive the reset.
    if (item->location_ == eItemLocation::Held && item->holder_ == this) {
      item->ClearHolder();
      DeleteFloorItem(item);
    }
  }
  items.clear();
  sharesItems = 0;
  actorType = -1;
  behaviourOrder = 0;
  level = 0;
  experience = 0;
  hp = 0;
  baseMaxHp = 0;
  satiety = 0;
  maxSatiety = 0;
  power = 0;
  maxPower = 0;
  equippedSlots = {-1, -1, -1};
}

// Append order matters, since equippedSlots names items by their position in this list. A null
// item adds no entry.
void ActorSnapshot::HoldItem(IItemImpl* item) {
  if (!item) return;
  item->SetHolder(eItemLocation::Held, this);
  items.push_back(item);
}

IItemImpl* ActorSnapshot::GetEquippedItem(int slot) const {
  if (slot < 0 || static_cast<size_t>(slot) >= equippedSlots.size()) return nullptr;
  const int index = equippedSlots[static_cast<size_t>(slot)];
  // With slots {2, -1, 0} and three items, slot 0 gives items[2], slot 1 gives null and slot 2
  // gives items[0]; with only two items, slot 0 gives null as well.
  return index >= 0 && static_cast<size_t>(index) < items.size() ? items[static_cast<size_t>(index)] : nullptr;
}

void ActorSnapshot::Write(BinaryWriter& writer) const {
  BinaryWriter status;
  status.WriteI16(actorType);
  status.WriteI16(behaviourOrder);
  status.WriteI32(level);
  status.WriteI64(experience);
  status.WriteI32(hp);
  status.WriteI32(baseMaxHp);
  status.WriteU8(satiety);
  status.WriteU8(maxSatiety);
  status.WriteU8(power);
  status.WriteU8(maxPower);
  writer.WriteBlob(status.Data());

  BinaryWriter slots;
  slots.WriteByteRun(reinterpret_cast<const uint8_t*>(equippedSlots.data()), 3);
  writer.WriteBlob(slots.Data());
  // Only items the manager still lists have an id; a cleared manager leaves none.
  std::vector<int32_t> listed;
  for (const IItemImpl* item : items) {
    if (FloorListsItem(item)) listed.push_back(item->id_);
  }
  BinaryWriter ids;
  ids.WriteU32(static_cast<uint32_t>(listed.size()));
  for (int32_t id : listed) ids.WriteI32(id);
  writer.WriteBlob(ids.Data());
}

void ActorSnapshot::Read(BinaryReader& reader) {
  Reset();
  BinaryReader status;
  reader.ReadBlob(status);
  actorType = status.ReadI16();
  behaviourOrder = status.ReadI16();
  level = status.ReadI32();
  experience = status.ReadI64();
  hp = status.ReadI32();
  baseMaxHp = status.ReadI32();
  satiety = status.ReadU8();
  maxSatiety = status.ReadU8();
  power = status.ReadU8();
  maxPower = status.ReadU8();

  BinaryReader slots;
  reader.ReadBlob(slots);
  slots.ReadByteRun(reinterpret_cast<uint8_t*>(equippedSlots.data()), 3);
  BinaryReader ids;
  reader.ReadBlob(ids);
  const uint32_t count = ids.CapCount(ids.ReadU32(), 4);
  for (uint32_t i = 0; i < count; ++i) {
    const int32_t id = ids.ReadI32();
    IItemImpl* item = FindFloorItem(id);
    if (!item) {
      VX_LOG_WARNING << "Party snapshot load: item id " << id << " names no item; the id is dropped";
      continue;
    }
    // A loaded item has no place until an owner claims it. HoldItem places it, so for the ids 7, 7
    // the first takes the item and the second is dropped, which keeps one item from being listed
    // twice.
    if (item->location_ != eItemLocation::None) {
      VX_LOG_WARNING << "Party snapshot load: item id " << id << " is already placed; the id is dropped";
      continue;
    }
    HoldItem(item);
  }
  sharesItems = 0;
}

void PartySnapshot::Clear() {
  player.Reset();
  partners.clear();
  warningStates = {0, 0};
}

void PartySnapshot::StorePartnerEquipment(GameData& game) {
  // Equipment is copied out first, because clearing the deque runs each snapshot's destructor,
  // which deletes the items it holds.
  for (const ActorSnapshot& partner : partners) StoreSnapshotEquipment(game, partner);
  partners.clear();
}

void PartySnapshot::Write(BinaryWriter& writer) const {
  BinaryWriter scratch;
  scratch.Clear();
  player.Write(scratch);
  writer.WriteBlob(scratch.Data());
  std::vector<std::vector<uint8_t>> elements;
  elements.reserve(partners.size());
  for (const ActorSnapshot& partner : partners) {
    // The player and the partners share this writer; without the clear, a partner's blob would
    // also carry the bytes written before it.
    scratch.Clear();
    partner.Write(scratch);
    elements.push_back(scratch.Data());
  }
  writer.WriteBlobArray(elements);
  writer.WriteI16(warningStates[0]);
  writer.WriteI16(warningStates[1]);
}

void PartySnapshot::Read(BinaryReader& reader) {
  Clear();
  BinaryReader playerBlob;
  reader.ReadBlob(playerBlob);
  player.Read(playerBlob);
  std::vector<BinaryReader> elements;
  reader.ReadBlobArray(elements);
  // Clear left the deque empty, so this builds each snapshot at its final address before Read
  // makes it the holder of items.
  partners.resize(elements.size());
  for (size_t i = 0; i < elements.size(); ++i) partners[i].Read(elements[i]);
  warningStates[0] = reader.ReadI16();
  warningStates[1] = reader.ReadI16();
}

RunShopSection& RunShopSection::getInstance() {
  static RunShopSection section;
  return section;
}

// Each list becomes one blob, a u32 count followed by its ids: the lists {5, 9} and {} give blobs
// of 12 and 4 bytes. An empty list keeps its blob, so list positions survive the round trip.
void WriteShopSection(BinaryWriter& writer, const ShopIdLists& lists) {
  std::vector<std::vector<uint8_t>> blobs;
  BinaryWriter blob;
  for (const std::vector<int32_t>& list : lists) {
    blob.Clear();
    blob.WriteU32(static_cast<uint32_t>(list.size()));
    for (int32_t id : list) blob.WriteI32(id);
    blobs.push_back(blob.Data());
  }
  writer.WriteBlobArray(blobs);
}

ShopIdLists ReadShopSection(BinaryReader& reader) {
  std::vector<BinaryReader> blobs;
  reader.ReadBlobArray(blobs);
  ShopIdLists lists(blobs.size());
  for (size_t i = 0; i < blobs.size(); ++i) {
    BinaryReader& blob = blobs[i];
    lists[i].resize(blob.CapCount(blob.ReadU32(), 4));
    for (int32_t& id : lists[i]) id = blob.ReadI32();
  }
  return lists;
}

void DungeonRunRecord::Reset() {
  // Set aside because the whole floorState is replaced below, and this value has to outlive that.
  const int32_t firstValue = floorState.firstValue;
  party.Clear();
  runFlags = 0;
  dungeon = 0;
  excludedActorType = -1;
  floor = 0;
  playTime = 0;
  turns = playerKills = partnerKills = loadCount = interruptionCount = shopkeeperKills = largestRobbery = 0;
  robberyValue = 0;
  runValue = 0;
  floorState = RunFloorState{};
  floorState.firstValue = firstValue;
  shopState.clear();
}

void DungeonRunRecord::ResetFloorState() {
  const int32_t firstValue = floorState.firstValue;
  floorState = RunFloorState{};
  floorState.firstValue = firstValue;
}

bool DungeonRunRecord::TestCutInBit(int n) const {
  // The range test must come before the shift, since shifting a 64-bit value by a negative count
  // or by 64 or more is undefined.
  return n >= 0 && n < kCutInBits && (floorState.cutInsShown >> n & 1u) != 0;
}

void DungeonRunRecord::SetCutInBit(int n) {
  // The one is 64 bits wide so that high bits can be reached; n = 40 would be past the end of a
  // 32-bit int.
  if (n >= 0 && n < kCutInBits) floorState.cutInsShown |= uint64_t{1} << n;
}

void DungeonRunRecord::Write(BinaryWriter& writer) const {
  writer.WriteI32(runFlags);
  writer.WriteU16(dungeon);
  writer.WriteI16(excludedActorType);
  writer.WriteI32(floor);
  writer.WriteI64(playTime);
  for (int32_t v : {turns, playerKills, partnerKills, loadCount, interruptionCount, shopkeeperKills, largestRobbery}) {
    writer.WriteI32(v);
  }
  // When the save returns false, an empty section takes its place, so Read still finds an item
  // blob ahead of the party.
  if (BinaryWriter items; SaveFloorItems(items)) {
    writer.WriteBlob(items.Data());
  } else {
    writer.WriteBlob(EmptyItemManagerState());
  }
  BinaryWriter scratch;
  party.Write(scratch);
  writer.WriteBlob(scratch.Data());
  // The save hook comes first, as it gives the shop's present state; the bytes kept from an
  // earlier Read are used only when no hook is set.
  if (const RunShopSection& shop = RunShopSection::getInstance(); shop.save) {
    BinaryWriter section;
    shop.save(section);
    writer.WriteBlob(section.Data());
  } else if (shopState.empty()) {
    // No floor yet (a new game): the record still holds a whole section.
    BinaryWriter section;
    WriteShopSection(section, {});
    writer.WriteBlob(section.Data());
  } else {
    writer.WriteBlob(shopState);
  }
  writer.WriteI32(robberyValue);
  writer.WriteI32(runValue);
}

void DungeonRunRecord::Read(BinaryReader& reader) {
  // Runs before the items are loaded, so the old party's items are deleted while the manager still
  // lists them.
  Reset();
  runFlags = reader.ReadI32();
  dungeon = reader.ReadU16();
  excludedActorType = reader.ReadI16();
  floor = reader.ReadI32();
  playTime = reader.ReadI64();
  for (int32_t* v : {&turns, &playerKills, &partnerKills, &loadCount, &interruptionCount, &shopkeeperKills, &largestRobbery}) {
    *v = reader.ReadI32();
  }
  // The shop is released before LoadFloorItems changes the items under it.
  if (RunShopSection::getInstance().release) RunShopSection::getInstance().release();
  BinaryReader items;
  reader.ReadBlob(items);
  LoadFloorItems(items);
  BinaryReader partyBlob;
  reader.ReadBlob(partyBlob);
  party.Read(partyBlob);
  if (RunShopSection::getInstance().load) {
    BinaryReader section;
    reader.ReadBlob(section);
    RunShopSection::getInstance().load(section);
  } else {
    BinaryReader section;
    reader.ReadBlob(section);
    // Without a load hook the decoded lists are discarded, and the section's bytes are kept for a
    // later Write.
    static_cast<void>(ReadShopSection(section));
    shopState = section.Data();
  }
  robberyValue = reader.ReadI32();
  runValue = reader.ReadI32();
  // What a run never holds: the decode refuses the record.
  if (floor < 0) reader.Refuse("the run's floor is " + std::to_string(floor) + ", below 0");
  // -1 is the reset value and passes; the upper bound itself is refused.
  if (excludedActorType < -1 || excludedActorType >= kRunRecordActorTypes) {
    reader.Refuse("the run's excluded actor type is " + std::to_string(excludedActorType));
  }
  // The sign is tested first, so the cast to unsigned only sees values from 0 up.
  if (playTime < 0 || static_cast<uint64_t>(playTime) > kMaxShownPlayTime) {
    reader.Refuse("the run's play time " + std::to_string(playTime) + " is outside 0.." +
                  std::to_string(kMaxShownPlayTime));
  }
}
