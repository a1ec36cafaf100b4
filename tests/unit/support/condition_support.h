#pragma once
// Tests that need an actor under a condition without the rules of adding one
// (immunities by category, durations): the slot is set through a save record
// of the condition set, which makes the live object the way a load does.
#include <cstdint>
#include <vector>

#include "game/actor/actor.h"
#include "game/files/binaryio.h"

namespace orrin::test {

inline void SetCondition(CActor& actor, eConditionType type, bool active) {
  BinaryWriter writer;
  actor.conditions_.Save(writer);
  std::vector<uint8_t> bytes = writer.Data();
  const size_t at = 8 + ConditionSet::kSlotRecordSize * static_cast<size_t>(type);
  bytes[at] = active ? 1 : 0;
  bytes[at + 1] = 0;
  BinaryReader reader(bytes, 0);
  actor.conditions_.Load(reader);
}

}  // namespace orrin::test
