// The condition set's save record.
#include <algorithm>
#include <bit>
#include <optional>

#include "game/condition/conditionset.h"
#include "game/files/binaryio.h"

void ConditionSet::Save(BinaryWriter& writer) const {
  writer.WriteI32(flags_);
  writer.WriteI32(kTypeCount);
  for (const ConditionSlot& slot : slots_) {
    writer.WriteU16(slot.flags);
    writer.WriteI16(slot.duration);
    writer.WriteI16(slot.counter);
    writer.WriteU16(0);
    writer.WriteU32(std::bit_cast<uint32_t>(slot.elapsed));
  }
}

void ConditionSet::Load(BinaryReader& reader) {
  flags_ = reader.ReadI32();
  const int32_t count = reader.ReadI32();
  const uint32_t named = count > 0 ? static_cast<uint32_t>(count) : 0;
  const uint32_t held = reader.CapCount(named, kSlotRecordSize);
  for (uint32_t i = 0; i < held; ++i) {
    ConditionSlot read;
    read.flags = reader.ReadU16();
    read.duration = reader.ReadI16();
    read.counter = reader.ReadI16();
    reader.ReadU16();  // reserved
    read.elapsed = std::bit_cast<float>(reader.ReadU32());
    if (i < static_cast<uint32_t>(kTypeCount)) slots_[i] = read;
  }
  for (uint32_t i = held; i < static_cast<uint32_t>(kTypeCount); ++i) slots_[i] = ConditionSlot{};
  // Records the count names but the data cuts short: the reader ends here.
  if (held < named) {
    while (!reader.Exhausted()) reader.ReadU8();
  }

  for (int type = 0; type < kTypeCount; ++type) {
    ConditionSlot& slot = slots_[static_cast<size_t>(type)];
    Condition* live = Find(type);
    if (slot.IsActive() && live == nullptr) {
      std::unique_ptr<Condition> made(CreateCondition(this, type));
      if (!made) continue;
      made->Attach(owner_, this, &slot, std::nullopt);
      live_.push_back(std::move(made));
    } else if (!slot.IsActive() && live != nullptr) {
      RemoveAt(FindIterator(live));
    }
  }
}
