#pragma once
// Shared body of the game-state record fuzz targets: arbitrary bytes read as
// one record at a format version (the first input byte's low three bits), then
// written, read and written again; the second write must give the first
// write's bytes. The six storages exist, as in the game, so the storage
// blocks inside the game record are loaded and saved through them.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/item/storageitemmanager.h"
#include "game/files/binaryio.h"
#include "game/state/gamedata.h"
#include "game/state/playrecord.h"

namespace state_fuzz {

enum class Record { Play, Game };

inline std::vector<uint8_t> ReadWrite(Record record, const std::vector<uint8_t>& bytes, uint32_t version) {
  PlayRecord play;
  play.SetClock([] { return uint64_t{1}; });
  BinaryReader reader(bytes, version);
  BinaryWriter writer;
  if (record == Record::Play) {
    play.Read(reader);
    play.Write(writer);
  } else {
    GameData data(play, [] { return 7u; });
    data.Read(reader);
    data.Write(writer);
  }
  return writer.Take();
}

inline int Run(Record record, const uint8_t* data, size_t size) {
  static const bool storages = [] {
    CreateStorageItemManagers();
    return true;
  }();
  static_cast<void>(storages);
  if (size == 0) return 0;
  const uint32_t version = data[0] & 0x07;
  const std::vector<uint8_t> input(data + 1, data + size);
  const std::vector<uint8_t> once = ReadWrite(record, input, version);
  // Written records carry the current version's fields.
  const std::vector<uint8_t> twice = ReadWrite(record, once, 5);
  if (once != twice) __builtin_trap();
  return 0;
}

}  // namespace state_fuzz
