#pragma once
// The slot information file "slotinfo.dat": three UTF-8 texts, each after its
// byte length (u32), then the slot's total size (u64) and the time of saving
// (u64, local milliseconds since 1601-01-01), all little-endian, no header.
#include <cstdint>
#include <string>

#include "vx/archive/datastream.h"
#include "vx/platform/savedata.h"

namespace vx {

inline constexpr char16_t kSlotInfoFileName[] = u"slotinfo.dat";

std::string encodeSlotInfo(const SaveData::SlotInfo& info, uint64_t totalSize, uint64_t savedTime);

enum class SlotInfoRead {
  Ok,
  Missing,  // the file did not open
  Damaged,  // it ends before its last field; what could not be read is empty or 0
};

// Reads from the stream's position, never past its end. Extra bytes at the
// end are ignored. The outputs are always set.
SlotInfoRead decodeSlotInfo(DataStream& stream, SaveData::SlotInfo& info, uint64_t* totalSize, uint64_t* savedTime);
SlotInfoRead readSlotInfo(WStringView path, SaveData::SlotInfo& info, uint64_t* totalSize, uint64_t* savedTime);

}  // namespace vx
