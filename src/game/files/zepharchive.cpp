/*
 * Presents the game's mounted files as an engine archive whose file names are Base64 text of a
 * group, an index and an optional entry. Loading walks the mounted groups and records a name and
 * size for each file, keyed by the name's string id. Opening looks the id up, decodes the name
 * back into its address and lets a reader open that address, so encoder and decoder must stay
 * exact inverses. The streams handed out keep a position of their own and read at explicit
 * offsets.
 */
#include "game/files/zepharchive.h"

#include <algorithm>

#include "vx/text/encoding.h"

namespace {

constexpr char16_t kAlphabet[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int base64Value(char16_t c) {
  if (c >= u'A' && c <= u'Z') return c - u'A';
  if (c >= u'a' && c <= u'z') return c - u'a' + 26;
  if (c >= u'0' && c <= u'9') return c - u'0' + 52;
  if (c == u'+') return 62;
  if (c == u'/') return 63;
  return -1;
}

}  // namespace

vx::WString encodeBase64(const uint8_t* bytes, size_t size) {
  vx::WString out;
  // Three bytes become four characters, with a partial last group rounded up: 4 bytes give (4 + 2)
  // / 3 * 4 = 8 characters.
  out.reserve((size + 2) / 3 * 4);
  for (size_t i = 0; i < size; i += 3) {
    const uint32_t b0 = bytes[i];
    const uint32_t b1 = i + 1 < size ? bytes[i + 1] : 0;
    const uint32_t b2 = i + 2 < size ? bytes[i + 2] : 0;
    const uint32_t v = (b0 << 16) | (b1 << 8) | b2;
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += i + 1 < size ? kAlphabet[(v >> 6) & 63] : u'=';
    out += i + 2 < size ? kAlphabet[v & 63] : u'=';
  }
  return out;
}

std::vector<uint8_t> decodeBase64(vx::WStringView text) {
  std::vector<uint8_t> out;
  uint32_t bits = 0;
  int count = 0;
  for (char16_t c : text) {
    const int v = base64Value(c);
    if (v < 0) break;  // "=" or a character outside the alphabet
    bits = (bits << 6) | static_cast<uint32_t>(v);
    count += 6;
    // At most 12 bits are pending at a time. The cast drops higher bits that were already written,
    // and leftover bits at the end, fewer than 8, are discarded.
    if (count >= 8) {
      count -= 8;
      out.push_back(static_cast<uint8_t>(bits >> count));
    }
  }
  return out;
}

vx::WString makeArchiveFileName(uint8_t group, int32_t index, int32_t entry) {
  const uint32_t i = static_cast<uint32_t>(index);
  // The index is stored low byte first. Group 1, index 258 and no entry give the bytes 1, 2, 1, 0,
  // 0, 255 and the name "AQIBAAD/". Six bytes always make eight characters without padding. An
  // entry must stay below 255, or it would read back as none or as another entry.
  const uint8_t bytes[6] = {group,
                            static_cast<uint8_t>(i),
                            static_cast<uint8_t>(i >> 8),
                            static_cast<uint8_t>(i >> 16),
                            static_cast<uint8_t>(i >> 24),
                            entry < 0 ? kArchiveNameNoEntry : static_cast<uint8_t>(entry)};
  return encodeBase64(bytes, sizeof bytes);
}

std::optional<ArchiveFileAddress> parseArchiveFileName(vx::WStringView name) {
  const std::vector<uint8_t> b = decodeBase64(name);
  // The length is the only check: text that decodes to six bytes is accepted whether or not such a
  // file is mounted.
  if (b.size() != 6) return std::nullopt;
  ArchiveFileAddress address;
  address.group = b[0];
  address.index = static_cast<int32_t>(static_cast<uint32_t>(b[1]) | (static_cast<uint32_t>(b[2]) << 8) |
                                       (static_cast<uint32_t>(b[3]) << 16) | (static_cast<uint32_t>(b[4]) << 24));
  address.entry = b[5] == kArchiveNameNoEntry ? -1 : b[5];
  return address;
}

// ---- ZEPHFileStream ----

std::shared_ptr<ZEPHFileStream> createZEPHFileStream() { return std::make_shared<ZEPHFileStream>(); }

uint64_t ZEPHFileStream::read(void* buffer, uint64_t n) {
  if (!reader_.isOpen() || !isReadable()) return 0;
  const uint64_t total = size();
  // The request is cut to what remains; the inner minimum keeps the unsigned subtraction from
  // wrapping if the position lies past the end.
  n = std::min(n, total - std::min(position_, total));
  if (n == 0) return 0;
  const uint32_t got = reader_.readAt(buffer, static_cast<uint32_t>(n), static_cast<uint32_t>(position_));
  // Advances by the bytes delivered, so a short read can be continued from where it stopped.
  position_ += got;
  return got;
}

void ZEPHFileStream::seek(uint64_t position) {
  // On a closed reader the position stays as it is.
  if (reader_.isOpen()) position_ = std::min(position, size());
}

void ZEPHFileStream::skip(uint64_t n) {
  if (reader_.isOpen()) position_ += std::min(n, size() - std::min(position_, size()));
}

void ZEPHFileStream::seekBack(uint64_t n) {
  if (reader_.isOpen()) position_ = n > position_ ? 0 : position_ - n;
}

// ---- ZEPHFileSystemArchive ----

ZEPHFileSystemArchive::ZEPHFileSystemArchive(vx::WStringView name) : vx::Archive(vx::WString(name), u"ZEPHFileSystem") {}

ZEPHFileSystemArchive::~ZEPHFileSystemArchive() { files_.clear(); }

void ZEPHFileSystemArchive::add(uint8_t group, int32_t index, int32_t entry, const FileRecord& record) {
  vx::FileInfo info;
  info.path = makeArchiveFileName(group, index, entry);
  info.fullPath = info.path;
  info.size = record.entry.storedSize;
  // The id is computed from the path before the assignment moves info away. Should two names share
  // an id, the later one replaces the earlier.
  files_[vx::makeStringId(info.path)] = std::move(info);
}

bool ZEPHFileSystemArchive::load(vx::WStringView) {
  const std::vector<MountGroup>& groups = FileSystem::Instance().groups();
  // Names hold the group in one byte: groups beyond 255 have no names.
  const size_t count = std::min<size_t>(groups.size(), 256);
  // Counts the names first so that the map can reserve room for them in one step; the cap on
  // subgroup entries must match the one used when adding.
  size_t files = 0;
  for (size_t g = 0; g < count; ++g) {
    files += groups[g].files.count;
    for (const FileRecordList& list : groups[g].subgroups) files += std::min<uint32_t>(list.count, kArchiveNameNoEntry);
  }
  files_.reserve(files_.size() + files);
  for (size_t g = 0; g < count; ++g) {
    const MountGroup& group = groups[g];
    // Files directly in a group carry entry -1; those in a subgroup use the subgroup's number as
    // index and their place in its list as entry.
    for (uint32_t i = 0; i < group.files.count; ++i) add(static_cast<uint8_t>(g), static_cast<int32_t>(i), -1, group.files.records[i]);
    for (size_t j = 0; j < group.subgroups.size(); ++j) {
      const FileRecordList& list = group.subgroups[j];
      // The entry takes one byte and 255 means none: entries 0 to 254 are named.
      const uint32_t named = std::min<uint32_t>(list.count, kArchiveNameNoEntry);
      for (uint32_t k = 0; k < named; ++k) add(static_cast<uint8_t>(g), static_cast<int32_t>(j), static_cast<int32_t>(k), list.records[k]);
    }
  }
  return true;
}

void ZEPHFileSystemArchive::unload() { files_.clear(); }

std::shared_ptr<vx::DataStream> ZEPHFileSystemArchive::openFile(uint32_t id) {
  const auto found = files_.find(id);
  if (found == files_.end()) return {};
  // The address is not stored beside the name, so it is recovered from the path that add wrote.
  const std::optional<ArchiveFileAddress> address = parseArchiveFileName(found->second.path);
  if (!address) return {};
  std::shared_ptr<ZEPHFileStream> stream = createZEPHFileStream();
  const uint32_t index = static_cast<uint32_t>(address->index);
  // A negative entry selects a file directly in the group, otherwise one inside a subgroup. Each
  // call opens a new stream, so callers do not share a position.
  const bool opened = address->entry < 0
                          ? stream->reader().open(address->group, index)
                          : stream->reader().openSubgroup(address->group, index, static_cast<uint32_t>(address->entry));
  if (!opened) return {};
  return stream;
}

vx::FileStatus ZEPHFileSystemArchive::findFile(uint32_t id) {
  const auto found = files_.find(id);
  // An unknown id gives a default-constructed status.
  if (found == files_.end()) return {};
  return found->second;
}

std::vector<vx::FileInfo> ZEPHFileSystemArchive::listFiles() {
  // The list holds copies and stays valid after unload.
  std::vector<vx::FileInfo> list;
  list.reserve(files_.size());
  for (const auto& [id, info] : files_) list.push_back(info);
  return list;
}

void ZEPHFileSystemArchive::forEachFile(
    const std::function<void(uint32_t id, const vx::FileInfo& info)>& visit) {
  // The visitor must not load or unload this archive, since that changes the map being walked.
  for (const auto& [id, info] : files_) visit(id, info);
}

// The caller holds a raw pointer and gives it back through destroyArchive, which deletes it.
vx::Archive* ZEPHFileSystemArchiveFactory::createArchive(vx::WStringView name) { return new ZEPHFileSystemArchive(name); }

void ZEPHFileSystemArchiveFactory::destroyArchive(vx::Archive* archive) { delete archive; }
