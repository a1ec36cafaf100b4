/*
 * Builds an archive and a file list as byte strings in memory. Both writers first work out how
 * large their fixed tables are, because the offsets stored in those tables point at bytes that are
 * placed later. writeArchive checks the members, then in one pass compresses, shares equal data
 * and fills the index. It assigns out only at the very end, so a failure leaves the caller's
 * string as it was. writeFileList builds directly in out, so a failure there can leave a partial
 * image behind.
 */
#include "game/files/archivewriter.h"

#include <map>
#include <set>

#include "game/files/archiveformat.h"
#include "game/files/compressionutil.h"

namespace {

// Overwrites four bytes that must already exist, low byte first: 0x01020304 becomes 04 03 02 01.
// It never grows the string.
void put32(std::string& out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<char>(v >> (8 * i));
}
void put16(std::string& out, size_t at, uint16_t v) {
  out[at] = static_cast<char>(v);
  out[at + 1] = static_cast<char>(v >> 8);
}

// Reserves zstd's worst-case size, compresses into it and trims to the size really used, so a
// failure here is not a matter of too little room.
bool packMember(const ArchiveMember& member, int32_t level, std::string& stored, std::string& error) {
  stored.assign(zstdCompressBound(member.bytes.size()), '\0');
  const int32_t n = zstdCompress(stored.data(), stored.size(), member.bytes.data(), member.bytes.size(), level);
  if (n < 0) {
    error = "compressing \"" + member.name + "\" failed";
    return false;
  }
  stored.resize(static_cast<size_t>(n));
  return true;
}

}  // namespace

bool writeArchive(const std::vector<ArchiveMember>& members, int32_t zstdLevel, std::string& out, std::string& error) {
  // The header keeps the count in 16 bits; 65536 members would be stored as 0.
  if (members.size() > kMaxArchiveEntries) {
    error = "more than 65535 members";
    return false;
  }
  // Every name and size is checked before the first compression, so bad input fails before the
  // slow work starts.
  std::set<std::string> seen;
  uint64_t namesSize = 0;
  for (const ArchiveMember& m : members) {
    // Names are stored with a terminating NUL, so one inside a name would end it early for a
    // reader that stops there.
    if (m.name.empty() || m.name.find('\0') != std::string::npos) {
      error = "a member name is empty or holds a NUL";
      return false;
    }
    if (!seen.insert(m.name).second) {
      error = "the name \"" + m.name + "\" is given twice";
      return false;
    }
    if (m.bytes.size() > 0xFFFFFFFFu) {
      error = "\"" + m.name + "\" is larger than 4 GiB";
      return false;
    }
    namesSize += m.name.size() + 1;
  }

  // Data offsets count from the start of the archive, so the index size must be final before the
  // first entry is written. Names "a", "bc" and "def" add 2 + 3 + 4 = 9 bytes.
  const uint64_t indexSize = kArchiveHeaderSize + members.size() * kArchiveIndexEntrySize + namesSize;
  // The zero fill also supplies the terminators: each name is later copied over its own length
  // only, and nameAt then steps past the zero behind it.
  std::string index(static_cast<size_t>(indexSize), '\0');
  std::string data;
  std::map<std::string, uint64_t> offsetOfStored;  // stored bytes -> where they were written
  uint64_t nameAt = kArchiveHeaderSize + members.size() * kArchiveIndexEntrySize;
  for (size_t i = 0; i < members.size(); ++i) {
    const ArchiveMember& m = members[i];
    std::string stored;
    if (m.pack) {
      if (!packMember(m, zstdLevel, stored, error)) return false;
    } else {
      stored = m.bytes;
    }
    if (stored.size() > 0xFFFFFFFFu) {
      error = "\"" + m.name + "\" is larger than 4 GiB when stored";
      return false;
    }
    // The key is the stored form, after any packing. With an index of 200 bytes, a first member of
    // 50 bytes lands at 200, an identical second one adds nothing and also gets 200, and a
    // different third one gets 250.
    const auto [where, added] = offsetOfStored.try_emplace(stored, indexSize + data.size());
    if (added) data += stored;

    ArchiveIndexEntry entry;
    entry.storedSize = static_cast<uint32_t>(stored.size());
    entry.unpackedSize = static_cast<uint32_t>(m.bytes.size());
    entry.nameHash = hashFileName(m.name);
    entry.flags = m.pack ? kEntryPacked : 0;
    entry.nameOffset = static_cast<uint32_t>(nameAt);
    entry.dataOffset = where->second;
    encodeArchiveIndexEntry(entry, reinterpret_cast<uint8_t*>(index.data()) + kArchiveHeaderSize + i * kArchiveIndexEntrySize);
    index.replace(static_cast<size_t>(nameAt), m.name.size(), m.name);
    nameAt += m.name.size() + 1;
  }
  ArchiveHeader header;
  header.magic = kArchiveMagic;
  header.entryCount = static_cast<uint16_t>(members.size());
  header.indexSize = indexSize;
  encodeArchiveHeader(header, reinterpret_cast<uint8_t*>(index.data()));
  out = index + data;
  return true;
}

bool writeFileList(const FileListNames& names, std::string& out, std::string& error) {
  if (names.topLevel.size() > kMaxArchiveEntries || names.subgroups.size() > kMaxArchiveEntries) {
    error = "more than 65535 top-level names or subgroups";
    return false;
  }
  // One item for each top-level name, each subgroup and each name in a subgroup: 2 top-level names
  // and subgroups of 3 and 1 names make 2 + 2 + 4 = 8 items.
  size_t itemCount = names.topLevel.size() + names.subgroups.size();
  for (const auto& list : names.subgroups) itemCount += list.size();
  const size_t topAt = kFileListHeaderSize;
  const size_t tableAt = topAt + names.topLevel.size() * kFileListItemSize;
  out.assign(kFileListHeaderSize + itemCount * kFileListItemSize, '\0');
  put32(out, 0, static_cast<uint32_t>(topAt));
  put32(out, 4, static_cast<uint32_t>(tableAt));
  put16(out, 8, static_cast<uint16_t>(names.topLevel.size()));
  put16(out, 10, static_cast<uint16_t>(names.subgroups.size()));

  std::map<std::string, size_t> nameAt;
  // Appends a name on its first use and points the item at it. The offset counts from the item
  // itself: a name at 100 used by the item at 12 is stored as 88. Names lie behind all items, so
  // the subtraction cannot wrap.
  auto placeName = [&](const std::string& name, size_t item) -> bool {
    if (name.find('\0') != std::string::npos) {
      error = "a listed name holds a NUL";
      return false;
    }
    auto [where, added] = nameAt.try_emplace(name, out.size());
    if (added) {
      out += name;
      out += '\0';
    }
    const uint64_t relative = where->second - item;
    if (where->second > 0xFFFFFFFFu) {
      error = "the file list is larger than 4 GiB";
      return false;
    }
    put32(out, item, static_cast<uint32_t>(relative));
    return true;
  };
  for (size_t i = 0; i < names.topLevel.size(); ++i) {
    if (!placeName(names.topLevel[i], topAt + i * kFileListItemSize)) return false;
  }
  // The lists follow the subgroup table back to back. An empty list takes no room, so its offset
  // equals that of the next list and only its count of 0 tells them apart.
  size_t listAt = tableAt + names.subgroups.size() * kFileListItemSize;
  for (size_t j = 0; j < names.subgroups.size(); ++j) {
    const size_t item = tableAt + j * kFileListItemSize;
    const auto& list = names.subgroups[j];
    put32(out, item, static_cast<uint32_t>(listAt - item));
    put32(out, item + 4, static_cast<uint32_t>(list.size()));
    for (size_t k = 0; k < list.size(); ++k) {
      if (!placeName(list[k], listAt + k * kFileListItemSize)) return false;
    }
    listAt += list.size() * kFileListItemSize;
  }
  return true;
}
