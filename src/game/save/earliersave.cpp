/*
 * Decode checks the header, has SaveImage unpack the frame, steps over the leading blobs and
 * passes the next one to ReadRecord. ReadRecord follows the stored order strictly, so values that
 * are not kept are still read and dropped to hold the position.
 */
#include "game/save/earliersave.h"

#include <algorithm>
#include <cstdint>

#include "game/files/binaryio.h"
#include "game/save/saveimage.h"
#include "vx/system/logging.h"

namespace EarlierSaveFile {

namespace {

// 0 where the carried things come over, by the earlier title's dungeon.
constexpr std::array<uint8_t, kCarryDungeons> kCarryTable = {
    0, 1, 1, 0, 1, 0, 1, 1, 1, 0,  //  0- 9
    1, 1, 0, 1, 1, 0, 0, 0, 0, 1,  // 10-19
    1, 1, 0, 1, 1, 0, 1, 0, 1, 0,  // 20-29
    1, 0, 1, 1, 1, 1, 0, 0, 1, 1,  // 30-39
    1, 1, 1, 1, 1, 1, 0, 1, 1, 1,  // 40-49
    1, 1, 0, 1, 1, 1, 0, 1, 0, 0,  // 50-59
    0, 0, 0, 0, 0, 0, 1, 0, 0, 1,  // 60-69
    0,                             // 70
};

// Blobs of the payload before the game record: records not taken over.
constexpr int kSkippedPayloadBlobs = 2;

// The whole list is consumed whatever `keep` is, so the reader ends up behind it: 0 skips a list,
// SIZE_MAX keeps all of it.
std::vector<Bytes> readBlobList(BinaryReader& in, size_t keep) {
  std::vector<BinaryReader> elements;
  in.ReadBlobArray(elements);
  std::vector<Bytes> out;
  out.reserve(std::min(keep, elements.size()));
  for (size_t i = 0; i < elements.size() && i < keep; ++i) out.push_back(elements[i].Data());
  return out;
}

// The count is capped by the bytes that are left: with 5 stored and 7 bytes remaining, three
// values are read and the odd byte is drained, so later fields read as zero instead of taking list
// data.
void skipU16List(BinaryReader& in) {
  const uint32_t stored = in.ReadU32();
  const uint32_t whole = in.CapCount(stored, 2);
  for (uint32_t i = 0; i < whole; ++i) in.ReadU16();
  // The data ends inside the list: nothing after it is there.
  if (whole < stored) {
    while (!in.Exhausted()) in.ReadU8();
  }
}

}  // namespace

// The bounds test must come first, as it guards the table: 71 and above give false without a
// lookup. Dungeon 0 has a 0 in the table and gives true, dungeon 1 has a 1 and gives false.
bool CarryAllowed(uint16_t dungeon) { return dungeon < kCarryDungeons && kCarryTable[dungeon] == 0; }

Record ReadRecord(BinaryReader& in) {
  Record r;
  r.version = in.Version();
  r.moneyCarried = in.ReadU32();
  r.moneyBank0 = in.ReadU32();
  in.ReadU32();
  r.currentDungeon = in.ReadU16();
  in.ReadU16();
  in.ReadU8();
  in.ReadU8();
  in.ReadU16();
  r.fuelCarried = in.ReadU32();
  r.fuelBank0 = in.ReadU32();
  for (int i = 0; i < 4; ++i) in.ReadU32();
  r.gameVars = in.ReadBlobBytes();
  skipU16List(in);
  r.materialStock0 = in.ReadBlobBytes();
  r.carriedMaterialStock = in.ReadBlobBytes();
  r.characterEquipment = readBlobList(in, SIZE_MAX);
  in.ReadBlobBytes();
  in.ReadBlobBytes();
  r.defeatMarks = readBlobList(in, kDefeatMarkTypes);
  readBlobList(in, 0);
  in.ReadBlobBytes();
  r.itemStorage0 = in.ReadBlobBytes();
  {
    // The run and the party inside it have readers of their own, so bytes left unread in either do
    // not shift the fields that follow in the record.
    BinaryReader run;
    in.ReadBlob(run);
    r.dungeonItems = run.ReadBlobBytes();
    BinaryReader party;
    run.ReadBlob(party);
    r.playerSnapshot = party.ReadBlobBytes();
    r.partnerSnapshots = readBlobList(party, SIZE_MAX);
  }
  if (r.version >= kFirstVersionWithStorages) {
    in.ReadWordArray(r.moneyBanks.data(), kExtraStorages);
    in.ReadWordArray(r.fuelBanks.data(), kExtraStorages);
    r.storageIndex = in.ReadU8();
    r.workshopIndex = in.ReadU8();
    r.materialStocks = readBlobList(in, kExtraStorages);
    r.itemStorages = readBlobList(in, kExtraStorages);
  }
  return r;
}

Fault Decode(std::span<const uint8_t> bytes, std::string_view file, Record& out) {
  out = Record();
  if (bytes.size() < SaveImage::kHeaderSize) {
    VX_LOG_WARNING << file << ": the earlier title's save of " << bytes.size() << " bytes is shorter than its header.";
    return Fault::ShortHeader;
  }
  // Built byte by byte, so the host's byte order does not matter: 4D 46 36 4B gives 0x4B36464D.
  // The length test above guarantees that the four bytes exist.
  const uint32_t magic = static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
                         static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
  if (magic != kMagic) {
    VX_LOG_WARNING << file << ": the earlier title's save is in its older scrambled format, which is not taken over.";
    return Fault::OlderFormat;
  }
  BinaryReader payload;
  if (!SaveImage::DecodeFrame(bytes, file, payload)) return Fault::BadImage;
  for (int i = 0; i < kSkippedPayloadBlobs; ++i) payload.ReadBlobBytes();
  BinaryReader record;
  payload.ReadBlob(record);
  out = ReadRecord(record);
  return Fault::None;
}

}  // namespace EarlierSaveFile
