// libFuzzer target: the reader of the earlier title's save file. An input
// whose first byte is even is the whole file as it stands; one whose first
// byte is odd is a game record (the rest of the input) wrapped by the test
// writer in a file with a right header and frame, so that the fuzzer reaches
// the record's elements behind the compression. The header's version is then
// 2 or 3 by the second bit of that byte.
//
// A refused file leaves an empty record; an accepted one never holds more
// list elements than its bytes or the reader's limits allow.
#include <cstdint>
#include <span>
#include <vector>

#include "game/save/earliersave.h"
#include "game/save/saveimage.h"
#include "unit/support/earlier_save_writer.h"
#include "vx/system/logging.h"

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
