#pragma once
// The game's archive ("VEXA") and file-list ("filelist.dat") formats, read
// from bytes already in memory. Both parsers check every count and offset
// against the bytes given before they use it, and say why they refuse.
//
// Archive (little-endian): a 24-byte header {magic "VEXA", u16 -, u8 flags,
// u8 -, u16 entry count, 6 bytes -, u64 index size}, then entry count 32-byte
// entries {u32 stored size, u32 unpacked size, u32 name hash, u8 flags,
// 7 bytes -, u32 name offset, u64 data offset}, then the NUL-terminated names,
// all within the first index size bytes; offsets count from the file's start.
// The stored bytes of a packed entry are one zstd frame.
//
// File list: {u32 top-level list offset, u32 subgroup table offset, u16 top
// count, u16 subgroup count}; a name list is 8-byte items {u32 offset of the
// name from the item itself, u32 -}; the subgroup table holds 8-byte items
// {u32 offset of the subgroup's name list from the item itself, u32 count}.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// "VEXA" read as one little-endian 32-bit value.
inline constexpr uint32_t kArchiveMagic = 0x41584556u;
inline constexpr size_t kArchiveHeaderSize = 24;
inline constexpr size_t kArchiveIndexEntrySize = 32;
inline constexpr size_t kFileListHeaderSize = 12;
inline constexpr size_t kFileListItemSize = 8;
// Entry counts and file-list counts are 16-bit.
inline constexpr size_t kMaxArchiveEntries = 0xFFFF;
inline constexpr const char* kFileListName = "filelist.dat";

enum ArchiveFlags : uint8_t {
  kArchiveIndexScrambled = 0x01,  // header: the index bytes behind the header are scrambled
};
enum ArchiveEntryFlags : uint8_t {
  kEntryPacked = 0x01,     // the stored bytes are one zstd frame
  kEntryScrambled = 0x02,  // the stored bytes are scrambled
};

// The file-name hash of archive names, mount groups, variant sets and the
// names in archive indexes: from 0, per byte taken as signed,
// h = (h ^ ((h >> 20) & 0xF00)) * 31 + byte.
uint32_t hashFileName(std::string_view name);

struct ArchiveHeader {
  uint32_t magic = 0;
  uint8_t flags = 0;
  uint16_t entryCount = 0;
  uint64_t indexSize = 0;
};

struct ArchiveIndexEntry {
  uint32_t storedSize = 0;
  uint32_t unpackedSize = 0;
  uint32_t nameHash = 0;
  uint8_t flags = 0;
  uint32_t nameOffset = 0;
  uint64_t dataOffset = 0;

  bool isPacked() const { return (flags & kEntryPacked) != 0; }
  bool isScrambled() const { return (flags & kEntryScrambled) != 0; }
  bool operator==(const ArchiveIndexEntry&) const = default;
};

// The 24 header bytes; the magic is not judged here.
ArchiveHeader decodeArchiveHeader(const uint8_t* bytes);
void encodeArchiveHeader(const ArchiveHeader& header, uint8_t* bytes);
ArchiveIndexEntry decodeArchiveIndexEntry(const uint8_t* bytes);
void encodeArchiveIndexEntry(const ArchiveIndexEntry& entry, uint8_t* bytes);

// An archive's index block (its first index size bytes), checked and
// searchable by name. Names are compared by hash, then by their exact bytes;
// the first entry in index order that matches is the one found.
class ArchiveIndex {
 public:
  // Takes the block and checks it: magic, an unscrambled index, the entry
  // table inside the block, every name offset inside it and NUL-terminated
  // there, and every name giving its entry's name hash (a wiped or damaged
  // index is refused rather than read as names it never held). On refusal
  // the index is empty and error says why.
  bool parse(std::vector<uint8_t> block, std::string& error);

  size_t entryCount() const { return entries_.size(); }
  const ArchiveIndexEntry& entry(size_t i) const { return entries_[i]; }
  std::string_view name(size_t i) const;
  // The position of the first entry named so, or -1.
  int64_t find(std::string_view name) const { return find(name, hashFileName(name)); }
  int64_t find(std::string_view name, uint32_t hash) const;

 private:
  std::vector<uint8_t> block_;
  std::vector<ArchiveIndexEntry> entries_;
  // (name hash, entry position), sorted: the entries of one hash in index order.
  std::vector<std::pair<uint32_t, uint32_t>> byHash_;
};

// A file list's names, as views into the bytes it was parsed from.
struct FileList {
  std::vector<std::string_view> topLevel;
  std::vector<std::vector<std::string_view>> subgroups;
};

// False, with error saying why, when a list, an item or a name lies outside
// the bytes or a name has no NUL before their end.
bool parseFileList(const uint8_t* bytes, size_t size, FileList& out, std::string& error);
