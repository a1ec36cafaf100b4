/*
 * Converts between raw bytes and the archive header and index entries, and reads the names of a
 * file list. The get and put helpers work byte by byte, so the host's byte order and alignment do
 * not matter. ArchiveIndex::parse checks a whole block and builds a table sorted by hash; find
 * searches that table and confirms each candidate through name, which reads from the kept block.
 * parseFileList keeps no bytes of its own: its names are views, so the caller's buffer must
 * outlive the FileList.
 */
#include "game/files/archiveformat.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

uint16_t get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t get32(const uint8_t* p) {
  // Each byte is widened before its shift, since a promoted signed int could not hold a high byte
  // shifted by 24. The bytes 56 45 58 41 (hex) give 0x41584556.
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}
uint64_t get64(const uint8_t* p) { return static_cast<uint64_t>(get32(p)) | (static_cast<uint64_t>(get32(p + 4)) << 32); }

void put16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
void put32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
void put64(uint8_t* p, uint64_t v) {
  put32(p, static_cast<uint32_t>(v));
  put32(p + 4, static_cast<uint32_t>(v >> 32));
}

// The NUL-terminated string at offset, or false when the offset or the
// string's end lies outside the bytes.
bool stringAt(const uint8_t* bytes, size_t size, uint64_t offset, std::string_view& out) {
  // This test comes first because size - offset below would wrap round for an offset past the end.
  if (offset >= size) return false;
  const void* nul = std::memchr(bytes + offset, 0, size - offset);
  if (nul == nullptr) return false;
  out = std::string_view(reinterpret_cast<const char*>(bytes + offset),
                         static_cast<size_t>(static_cast<const uint8_t*>(nul) - (bytes + offset)));
  return true;
}

// A name from a damaged index as a log line can show it: bytes outside
// printable ASCII as \xNN, cut after kShownNameBytes.
std::string printableName(std::string_view name) {
  constexpr size_t kShownNameBytes = 64;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (size_t i = 0; i < name.size() && i < kShownNameBytes; ++i) {
    const auto c = static_cast<unsigned char>(name[i]);
    // Quotes and backslashes are escaped too, because the message puts the name in quotes and uses
    // backslashes for its escapes. A line feed becomes \x0a.
    if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
      out += static_cast<char>(c);
    } else {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
  if (name.size() > kShownNameBytes) out += "...";
  return out;
}

}  // namespace

uint32_t hashFileName(std::string_view name) {
  uint32_t h = 0;
  for (char c : name) {
    // The top four bits are folded into bits 8 to 11 before the multiplication pushes them out.
    // The cast to signed char gives the same hash whether plain char is signed or not: byte 0xE9
    // adds -23, modulo 2^32. For "ab", h is 97 and then 97 * 31 + 98 = 3105.
    h = (h ^ ((h >> 20) & 0xF00u)) * 31u + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(c)));
  }
  return h;
}

// Nothing is checked here: the caller must supply kArchiveHeaderSize readable bytes, as parse
// makes sure of before its call.
ArchiveHeader decodeArchiveHeader(const uint8_t* bytes) {
  ArchiveHeader header;
  header.magic = get32(bytes);
  header.flags = bytes[6];
  header.entryCount = get16(bytes + 8);
  header.indexSize = get64(bytes + 16);
  return header;
}

void encodeArchiveHeader(const ArchiveHeader& header, uint8_t* bytes) {
  // Clearing first writes the bytes that have no field as zeros, so whatever they held in a
  // decoded header is not carried over.
  std::memset(bytes, 0, kArchiveHeaderSize);
  put32(bytes, header.magic);
  bytes[6] = header.flags;
  put16(bytes + 8, header.entryCount);
  put64(bytes + 16, header.indexSize);
}

ArchiveIndexEntry decodeArchiveIndexEntry(const uint8_t* bytes) {
  ArchiveIndexEntry entry;
  entry.storedSize = get32(bytes);
  entry.unpackedSize = get32(bytes + 4);
  entry.nameHash = get32(bytes + 8);
  entry.flags = bytes[12];
  entry.nameOffset = get32(bytes + 20);
  entry.dataOffset = get64(bytes + 24);
  return entry;
}

void encodeArchiveIndexEntry(const ArchiveIndexEntry& entry, uint8_t* bytes) {
  // Bytes 13 to 19 have no field in the entry and stay zero.
  std::memset(bytes, 0, kArchiveIndexEntrySize);
  put32(bytes, entry.storedSize);
  put32(bytes + 4, entry.unpackedSize);
  put32(bytes + 8, entry.nameHash);
  bytes[12] = entry.flags;
  put32(bytes + 20, entry.nameOffset);
  put64(bytes + 24, entry.dataOffset);
}

bool ArchiveIndex::parse(std::vector<uint8_t> block, std::string& error) {
  // The old index goes first and the new one is built in locals, so a refusal at any later point
  // leaves the object empty rather than half filled.
  block_.clear();
  entries_.clear();
  byHash_.clear();
  if (block.size() < kArchiveHeaderSize) {
    error = "the header is cut short";
    return false;
  }
  const ArchiveHeader header = decodeArchiveHeader(block.data());
  if (header.magic != kArchiveMagic) {
    error = "not an archive (wrong magic)";
    return false;
  }
  if (header.flags & kArchiveIndexScrambled) {
    error = "its index is scrambled, which is not supported";
    return false;
  }
  // Computed in 64 bits from a 16-bit count, so it cannot overflow: two entries end at 24 + 2 * 32
  // = 88, and the largest count ends at 2097144.
  const uint64_t tableEnd = kArchiveHeaderSize + uint64_t{header.entryCount} * kArchiveIndexEntrySize;
  if (header.indexSize < tableEnd) {
    error = "its index size is smaller than its entry table";
    return false;
  }
  // This must precede the resize, which would otherwise lengthen a short block with zeros instead
  // of trimming it.
  if (header.indexSize > block.size()) {
    error = "its index is cut short";
    return false;
  }
  // Cutting off whatever follows the index makes the name checks below measure against the index's
  // end, not the end of the bytes handed in.
  block.resize(static_cast<size_t>(header.indexSize));

  std::vector<ArchiveIndexEntry> entries(header.entryCount);
  std::vector<std::pair<uint32_t, uint32_t>> byHash(header.entryCount);
  for (uint32_t i = 0; i < header.entryCount; ++i) {
    entries[i] = decodeArchiveIndexEntry(block.data() + kArchiveHeaderSize + i * kArchiveIndexEntrySize);
    std::string_view name;
    if (!stringAt(block.data(), block.size(), entries[i].nameOffset, name)) {
      error = "the name of entry " + std::to_string(i) + " lies outside its index";
      return false;
    }
    // A wiped or damaged index still points at some string; only a name that
    // gives its stored hash is the one the packer wrote.
    if (hashFileName(name) != entries[i].nameHash) {
      error = "entry " + std::to_string(i) + " (\"" + printableName(name) + "\") does not match its name hash";
      return false;
    }
    byHash[i] = {entries[i].nameHash, i};
  }
  // Pairs compare by hash and then by position, so entries with equal hashes keep their index
  // order although std::sort is not stable.
  std::sort(byHash.begin(), byHash.end());
  block_ = std::move(block);
  entries_ = std::move(entries);
  byHash_ = std::move(byHash);
  return true;
}

std::string_view ArchiveIndex::name(size_t i) const {
  std::string_view out;
  // The result can be ignored because parse has already checked this offset. The index i itself is
  // not checked and must be below entryCount(); the view lasts only until the next parse or the
  // end of this object.
  stringAt(block_.data(), block_.size(), entries_[i].nameOffset, out);
  return out;
}

int64_t ArchiveIndex::find(std::string_view wanted, uint32_t hash) const {
  // Position 0 is the lowest possible, so the search lands on the first entry with this hash.
  auto it = std::lower_bound(byHash_.begin(), byHash_.end(), std::pair<uint32_t, uint32_t>{hash, 0});
  for (; it != byHash_.end() && it->first == hash; ++it) {
    // Different names can share a hash, so the exact bytes decide. A hash that does not belong to
    // the wanted name finds nothing.
    if (name(it->second) == wanted) return it->second;
  }
  return -1;
}

namespace {

// The names of a list of count items starting at listOffset.
bool readNameList(const uint8_t* bytes, size_t size, uint64_t listOffset, uint64_t count,
                  std::vector<std::string_view>& out, std::string& error) {
  // Dividing the bytes left avoids a product that might overflow, and the first test keeps the
  // subtraction from wrapping. With size 100 and offset 84, 16 bytes remain, so two items fit and
  // a count of 3 is refused. Passing this also bounds the reserve below by the real data.
  if (listOffset > size || count > (size - listOffset) / kFileListItemSize) {
    error = "a name list lies outside the file list";
    return false;
  }
  out.reserve(static_cast<size_t>(count));
  for (uint64_t i = 0; i < count; ++i) {
    const uint64_t item = listOffset + i * kFileListItemSize;
    std::string_view name;
    // The stored offset counts from its own item: an item at 20 holding 12 names the string at 32.
    // The sum is 64-bit, so a large offset fails the bounds check instead of wrapping to a small
    // one.
    if (!stringAt(bytes, size, item + get32(bytes + item), name)) {
      error = "a name lies outside the file list";
      return false;
    }
    out.push_back(name);
  }
  return true;
}

}  // namespace

bool parseFileList(const uint8_t* bytes, size_t size, FileList& out, std::string& error) {
  out = FileList{};
  if (size < kFileListHeaderSize) {
    error = "the file list's header is cut short";
    return false;
  }
  const uint32_t topOffset = get32(bytes);
  const uint32_t tableOffset = get32(bytes + 4);
  const uint16_t topCount = get16(bytes + 8);
  const uint16_t subgroupCount = get16(bytes + 10);
  if (!readNameList(bytes, size, topOffset, topCount, out.topLevel, error)) {
    // Names read before the failure may already be in the list, so it is emptied again; the other
    // refusals below do the same.
    out = FileList{};
    return false;
  }
  // Once this passes, both 32-bit values of every subgroup item can be read in the loop. A count
  // of zero is valid and gives no subgroups.
  if (tableOffset > size || subgroupCount > (size - tableOffset) / kFileListItemSize) {
    error = "the subgroup table lies outside the file list";
    out = FileList{};
    return false;
  }
  out.subgroups.resize(subgroupCount);
  for (uint32_t j = 0; j < subgroupCount; ++j) {
    const uint64_t item = uint64_t{tableOffset} + j * kFileListItemSize;
    // The list's position is relative to the subgroup's item, not to the table's start. Both the
    // position and the count are still unchecked here; readNameList tests them against the size.
    if (!readNameList(bytes, size, item + get32(bytes + item), get32(bytes + item + 4), out.subgroups[j], error)) {
      out = FileList{};
      return false;
    }
  }
  return true;
}
