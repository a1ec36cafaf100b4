// libFuzzer target: arbitrary bytes read as a play record or a game data
// record (the first byte picks which and the format version), then written,
// read and written again: the second write must give the first write's bytes.
#include <cstdint>
#include <cstring>
#include <vector>

#include "game/state/binaryio.h"
#include "game/state/gamedata.h"
#include "game/state/playrecord.h"

namespace {

template <typename Record>
std::vector<uint8_t> WriteOf(const Record& record) {
  BinaryWriter w;
  record.Write(w);
  return w.Take();
}

std::vector<uint8_t> ReadWrite(bool gameData, const std::vector<uint8_t>& bytes, uint32_t version) {
  PlayRecord play;
  play.SetClock([] { return uint64_t{1}; });
  BinaryReader reader(bytes, version);
  if (!gameData) {
    play.Read(reader);
    return WriteOf(play);
  }
  GameData data(play, [] { return 7u; });
  data.Read(reader);
  return WriteOf(data);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool gameData = (data[0] & 0x80) != 0;
  const uint32_t version = data[0] & 0x07;
  const std::vector<uint8_t> input(data + 1, data + size);
  const std::vector<uint8_t> once = ReadWrite(gameData, input, version);
  // Written records carry the current version's fields.
  const std::vector<uint8_t> twice = ReadWrite(gameData, once, 5);
  if (once != twice) __builtin_trap();
  return 0;
}
