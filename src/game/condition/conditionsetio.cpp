// The condition set's save record.
#include <algorithm>
#include <bit>
#include <optional>
#include <string>

#include "game/actor/actor.h"
#include "game/actor/actorflags.h"
#include "game/condition/conditionset.h"
#include "game/files/binaryio.h"
#include "vx/system/logging.h"

namespace {

// The RaceKiller slot's two spare bytes keep the race its condition aims at,
// plus one: 0 is none, as every record written before the race was kept.
constexpr size_t kRaceKillerSlot = static_cast<size_t>(eConditionType::RaceKiller);

// The shift by one frees 0 for "none": race 0 is stored as 1, and a negative race or a missing
// owner as 0.
uint16_t RaceField(const CActor* owner) {
  return owner != nullptr && owner->raceKillerRace_ >= 0 ? static_cast<uint16_t>(owner->raceKillerRace_ + 1) : 0;
}

}  // namespace

// Only the slots are written, not the live objects, which Load rebuilds from the active bits. The
// size is fixed at 8 + 60 * 12 = 728 bytes.
void ConditionSet::Save(BinaryWriter& writer) const {
  writer.WriteI32(flags_);
  writer.WriteI32(kTypeCount);
  for (const ConditionSlot& slot : slots_) {
    writer.WriteU16(slot.flags);
    writer.WriteI16(slot.duration);
    writer.WriteI16(slot.counter);
    // The loop has no index, so the slot is recognised by its address in the table.
    writer.WriteU16(&slot == &slots_[kRaceKillerSlot] ? RaceField(owner_) : uint16_t{0});
    writer.WriteU32(std::bit_cast<uint32_t>(slot.elapsed));
  }
}

void ConditionSet::Load(BinaryReader& reader) {
  flags_ = reader.ReadI32();
  const int32_t count = reader.ReadI32();
  // A negative count is taken as no records, which keeps the cast from turning it into a huge
  // number.
  const uint32_t named = count > 0 ? static_cast<uint32_t>(count) : 0;
  const uint32_t held = reader.CapCount(named, kSlotRecordSize);
  uint16_t raceField = 0;
  for (uint32_t i = 0; i < held; ++i) {
    ConditionSlot read;
    read.flags = reader.ReadU16();
    read.duration = reader.ReadI16();
    read.counter = reader.ReadI16();
    const uint16_t spare = reader.ReadU16();  // reserved but for RaceKiller's race
    if (i == kRaceKillerSlot) raceField = spare;
    read.elapsed = std::bit_cast<float>(reader.ReadU32());
    // Records past the table are read and dropped so that the reader still moves over them: with a
    // count of 62, records 60 and 61 are discarded.
    if (i < static_cast<uint32_t>(kTypeCount)) slots_[i] = read;
  }
  for (uint32_t i = held; i < static_cast<uint32_t>(kTypeCount); ++i) slots_[i] = ConditionSlot{};
  // Records the count names but the data cuts short: the reader ends here.
  if (held < named) {
    while (!reader.Exhausted()) reader.ReadU8();
  }
  // The race is put back before the objects are attached below. Field 1 gives race 0; 0 or a value
  // above ActorRaceCount gives -1.
  if (owner_ != nullptr) {
    const bool known = raceField >= 1 && raceField <= ActorRaceCount;
    owner_->raceKillerRace_ = known ? static_cast<int8_t>(raceField - 1) : int8_t{-1};
    if (!known && slots_[kRaceKillerSlot].IsActive()) {
      VX_LOG_WARNING << "Conditions: the RaceKiller of actor type " << owner_->actorType_
                     << (raceField == 0 ? " keeps no race (a record written before the race was kept)"
                                        : " keeps race field " + std::to_string(raceField) + ", which names no race")
                     << "; it aims at none";
    }
  }

  // Brings the live list into line with the slots just read. An object whose slot is still active
  // is kept; its slot was overwritten in place, so a pointer to it stays good.
  for (int type = 0; type < kTypeCount; ++type) {
    ConditionSlot& slot = slots_[static_cast<size_t>(type)];
    Condition* live = Find(type);
    if (slot.IsActive() && live == nullptr) {
      std::unique_ptr<Condition> made(CreateCondition(this, type));
      if (!made) continue;
      // Attached without Apply, which would restart the duration and elapsed turns just loaded.
      // New objects join in type order, not in the order they were first added.
      made->Attach(owner_, this, &slot, std::nullopt);
      live_.push_back(std::move(made));
    } else if (!slot.IsActive() && live != nullptr) {
      RemoveAt(FindIterator(live));
    }
  }
}
