#pragma once
// The earlier title's save file, read into plain records for the take-over.
//
// The file is a 16-byte header (magic "MF6K", compressed size, uncompressed
// size, format version, all u32 little-endian) and one zstd frame, checked by
// SaveImage::DecodeFrame as this game's images are: the compressed size must fit
// the file, the uncompressed size may not exceed SaveImage::kMaxPayload
// before anything is allocated, and the frame must give exactly that size.
// The payload is a row of blobs; the third is the earlier title's game
// record. A file that does not start with "MF6K" is the even older format,
// whose header and payload are scrambled; it is refused.
//
// The game record is read field by field with BinaryReader's rules: a record
// that ends early reads zeros and empty lists for what is missing. Nested
// records (stocks, storages, snapshots) are kept as their bytes; the
// take-over hands them to this game's loaders with Record::version.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

class BinaryReader;

namespace EarlierSaveFile {

inline constexpr uint32_t kMagic = 0x4B36464D;  // "MF6K" in file order
// Records of this version and later hold storages 1 and 2.
inline constexpr uint32_t kFirstVersionWithStorages = 3;
// Defeat-mark lists kept: one per actor type this game shares with it.
inline constexpr size_t kDefeatMarkTypes = 140;
// Dungeons the carry table covers; any other index carries nothing.
inline constexpr size_t kCarryDungeons = 71;
// The storages besides storage 0 that a record of version 3 holds.
inline constexpr size_t kExtraStorages = 2;

using Bytes = std::vector<uint8_t>;

struct Record {
  uint32_t version = 0;  // the header's: the nested records' format too

  uint32_t moneyCarried = 0;
  uint32_t moneyBank0 = 0;
  uint16_t currentDungeon = 0;  // decides whether the carried things come over
  uint32_t fuelCarried = 0;     // dwimble
  uint32_t fuelBank0 = 0;
  Bytes gameVars;               // game variables and flags
  Bytes materialStock0;
  Bytes carriedMaterialStock;
  std::vector<Bytes> characterEquipment;  // every entry as stored, empty ones too
  std::vector<Bytes> defeatMarks;         // at most kDefeatMarkTypes, by actor type
  Bytes itemStorage0;
  Bytes dungeonItems;           // the run's dungeon item manager
  Bytes playerSnapshot;
  std::vector<Bytes> partnerSnapshots;

  // Only in a record of version kFirstVersionWithStorages or later; zero and
  // empty otherwise.
  std::array<uint32_t, kExtraStorages> moneyBanks{};  // storages 1 and 2
  std::array<uint32_t, kExtraStorages> fuelBanks{};
  uint8_t storageIndex = 0;
  uint8_t workshopIndex = 0;
  std::vector<Bytes> materialStocks;  // at most kExtraStorages: storages 1, 2
  std::vector<Bytes> itemStorages;    // likewise

  bool operator==(const Record&) const = default;
};

// Whether the carried items, money and dwimble come over from a record whose
// current dungeon is `dungeon`.
bool CarryAllowed(uint16_t dungeon);

// Reads the game record from `in` (its version is the record's).
Record ReadRecord(BinaryReader& in);

enum class Fault {
  None,
  ShortHeader,    // fewer bytes than the header
  OlderFormat,    // not "MF6K": the scrambled format, which is not read
  BadImage,       // a size the file cannot back, or a frame that does not decompress
};

// Decodes the whole file into `out` (reset first). Every fault other than None
// is logged once with `file` and the reason; `out` then stays empty.
Fault Decode(std::span<const uint8_t> bytes, std::string_view file, Record& out);

}  // namespace EarlierSaveFile
