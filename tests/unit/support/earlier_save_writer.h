#pragma once
// Writes the earlier title's save files the take-over reads: our own writer,
// the mirror of EarlierSaveFile::ReadRecord, with made-up bytes in the
// fields the reader skips so that a reader that does not skip them shows.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "game/files/compressionutil.h"
#include "game/files/binaryio.h"
#include "game/save/earliersave.h"

namespace orrin::test {

struct EarlierRecordBytes {
  std::vector<uint8_t> bytes;
  // Where each written element ends, in the order ReadRecord reads them
  // (skipped elements included).
  std::vector<size_t> ends;
};

inline EarlierRecordBytes writeEarlierRecord(const EarlierSaveFile::Record& r) {
  BinaryWriter w;
  EarlierRecordBytes out;
  const auto mark = [&] { out.ends.push_back(w.Size()); };
  const auto blobs = [&](const std::vector<EarlierSaveFile::Bytes>& list) {
    std::vector<std::vector<uint8_t>> copy(list.begin(), list.end());
    w.WriteBlobArray(copy);
  };
  const std::vector<uint8_t> filler = {0xEE, 0xDD, 0xCC};
  w.WriteU32(r.moneyCarried), mark();
  w.WriteU32(r.moneyBank0), mark();
  w.WriteU32(0xA5A5A5A5), mark();
  w.WriteU16(r.currentDungeon), mark();
  w.WriteU16(0x1111), w.WriteU8(0x22), w.WriteU8(0x33), w.WriteU16(0x4444), mark();
  w.WriteU32(r.fuelCarried), mark();
  w.WriteU32(r.fuelBank0), mark();
  for (uint32_t i = 0; i < 4; ++i) w.WriteU32(0xB0B0B0B0 + i);
  mark();
  w.WriteBlob(r.gameVars), mark();
  w.WriteU32(3), w.WriteU16(7), w.WriteU16(8), w.WriteU16(9), mark();
  w.WriteBlob(r.materialStock0), mark();
  w.WriteBlob(r.carriedMaterialStock), mark();
  blobs(r.characterEquipment), mark();
  w.WriteBlob(filler), w.WriteBlob(filler), mark();
  blobs(r.defeatMarks), mark();
  w.WriteBlobArray({filler, filler}), w.WriteBlob(filler), mark();
  w.WriteBlob(r.itemStorage0), mark();
  {
    BinaryWriter party;
    party.WriteBlob(r.playerSnapshot);
    party.WriteBlobArray(std::vector<std::vector<uint8_t>>(r.partnerSnapshots.begin(), r.partnerSnapshots.end()));
    BinaryWriter run;
    run.WriteBlob(r.dungeonItems);
    run.WriteBlob(party.Data());
    w.WriteBlob(run.Data()), mark();
  }
  if (r.version >= EarlierSaveFile::kFirstVersionWithStorages) {
    w.WriteWordArray(r.moneyBanks.data(), EarlierSaveFile::kExtraStorages), mark();
    w.WriteWordArray(r.fuelBanks.data(), EarlierSaveFile::kExtraStorages), mark();
    w.WriteU8(r.storageIndex), w.WriteU8(r.workshopIndex), mark();
    blobs(r.materialStocks), mark();
    blobs(r.itemStorages), mark();
  }
  out.bytes = w.Take();
  return out;
}

// The payload (two records not taken over, then the game record) in a file
// with a right header.
inline std::vector<uint8_t> writeEarlierFile(std::span<const uint8_t> record, uint32_t version) {
  BinaryWriter payload;
  payload.WriteBlob(std::vector<uint8_t>{1, 2, 3, 4});
  payload.WriteBlob(std::vector<uint8_t>(40, 0x5A));
  payload.WriteBlob(record);
  const std::vector<uint8_t>& plain = payload.Data();
  const size_t bound = zstdCompressBound(plain.size());
  std::vector<uint8_t> file(16 + bound);
  const int32_t packed = zstdCompress(file.data() + 16, bound, plain.data(), plain.size(), 1);
  if (packed < 0) return {};
  file.resize(16 + static_cast<size_t>(packed));
  const uint32_t header[4] = {EarlierSaveFile::kMagic, static_cast<uint32_t>(packed),
                              static_cast<uint32_t>(plain.size()), version};
  for (size_t f = 0; f < 4; ++f) {
    for (size_t b = 0; b < 4; ++b) file[f * 4 + b] = static_cast<uint8_t>(header[f] >> (8 * b));
  }
  return file;
}

inline std::vector<uint8_t> writeEarlierFile(const EarlierSaveFile::Record& r) {
  return writeEarlierFile(writeEarlierRecord(r).bytes, r.version);
}

}  // namespace orrin::test
