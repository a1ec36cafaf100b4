/*
 * Converts a slot's description, total size and save time to and from the bytes of the slot
 * information file. Encoding and decoding walk the same fields in the same order with no tags
 * between them, so a change to one side must be matched in the other.
 */
#include "vx/platform/savedata_slotinfo.h"

#include <bit>

#include "vx/text/encoding.h"

namespace vx {

// put and get copy integers in the machine's own byte order.
static_assert(std::endian::native == std::endian::little, "slot information is stored little-endian");

namespace {

template <class T>
void put(std::string& out, T value) {
  out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

template <class T>
bool get(DataStream& in, T& value) {
  value = 0;
  if (in.size() - in.tell() < sizeof value) return false;
  return in.read(&value, sizeof value) == sizeof value;
}

bool getText(DataStream& in, WString& text) {
  uint32_t length = 0;
  // The length comes from the file, so it is checked against the bytes left before a string of
  // that size is allocated.
  if (!get(in, length) || in.size() - in.tell() < length) return false;
  std::string bytes(length, '\0');
  if (length != 0 && in.read(bytes.data(), length) != length) return false;
  text = utf8ToWide(bytes);
  return true;
}

}  // namespace

std::string encodeSlotInfo(const SaveData::SlotInfo& info, uint64_t totalSize, uint64_t savedTime) {
  std::string out;
  // Texts "A", "" and "" give 4 + 1 + 4 + 4 + 8 + 8 = 29 bytes.
  for (const WString* text : {&info.text1, &info.text2, &info.text3}) {
    const std::string utf8 = wideToUtf8(*text);
    put(out, static_cast<uint32_t>(utf8.size()));
    out += utf8;
  }
  put(out, totalSize);
  put(out, savedTime);
  return out;
}

SlotInfoRead decodeSlotInfo(DataStream& stream, SaveData::SlotInfo& info, uint64_t* totalSize, uint64_t* savedTime) {
  info = {};
  uint64_t size = 0, time = 0;
  // The first field that fails ends the chain; those after it keep their empty or zero values.
  const bool whole = getText(stream, info.text1) && getText(stream, info.text2) && getText(stream, info.text3) &&
                     get(stream, size) && get(stream, time);
  if (totalSize) *totalSize = size;
  if (savedTime) *savedTime = time;
  return whole ? SlotInfoRead::Ok : SlotInfoRead::Damaged;
}

SlotInfoRead readSlotInfo(WStringView path, SaveData::SlotInfo& info, uint64_t* totalSize, uint64_t* savedTime) {
  FileStream stream(path, IO_READ);
  if (!stream.isOpen()) {
    info = {};
    if (totalSize) *totalSize = 0;
    if (savedTime) *savedTime = 0;
    return SlotInfoRead::Missing;
  }
  return decodeSlotInfo(stream, info, totalSize, savedTime);
}

}  // namespace vx
