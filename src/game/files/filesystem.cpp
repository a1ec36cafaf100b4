/*
 * Turns numbered file requests into archive locations. Mount calls first collect archive paths per
 * group and per variant set; createMountFileList then reads each archive's index, takes the file
 * names from the group's file list, and resolves each name to the last archive holding it. Later
 * lookups just index the resulting record arrays. The records and variant records keep raw
 * pointers into the path lists and to each other, so those containers must stay put until
 * finalize. Variant switches rewrite a record's path and entry together under its lock, while a
 * separate mutex guards the map of open archives.
 */
#include "game/files/filesystem.h"

#include <cstring>
#include <mutex>
#include <utility>

#include "game/files/compressionutil.h"
#include "game/files/filereader.h"
#include "game/files/rangestreams.h"
#include "vx/platform/fileutil.h"
#include "vx/system/logging.h"
#include "vx/text/encoding.h"

namespace {

// A file list beyond this is refused before anything is allocated for it:
// two full lists of 65535 names fit many times over.
constexpr uint32_t kMaxFileListSize = 64u << 20;

// Adds no separators, so folder arguments must end in a slash: "./mod/", "Talvo_R", "/" and
// "se.snd" give "./mod/Talvo_R/se.snd".
std::string join(std::string_view a, std::string_view b, std::string_view c = {}, std::string_view d = {}) {
  std::string s;
  s.reserve(a.size() + b.size() + c.size() + d.size());
  s.append(a).append(b).append(c).append(d);
  return s;
}

bool existsAsFile(const std::string& path) { return vx::isFile(vx::utf8ToWide(path)); }

// Closes the handle when it goes.
struct OpenFile {
  explicit OpenFile(const std::string& path) : handle(vx::openFile(vx::utf8ToWide(path), vx::IO_READ)) {}
  ~OpenFile() { vx::closeFile(handle); }
  // A short read and a negative error result both fail the comparison, so callers need a single
  // check.
  bool readExactly(void* buffer, uint64_t n) const { return vx::readFile(handle, buffer, n) == static_cast<int64_t>(n); }
  vx::FileHandle handle;
};

// Reads and checks the index block of one archive.
bool loadArchiveIndex(const std::string& path, ArchiveIndex& index) {
  OpenFile file(path);
  if (file.handle == vx::kInvalidFileHandle) {
    VX_LOG_LAST_ERROR(vx::LogError) << "Archive " << path << ": cannot be opened";
    return false;
  }
  uint8_t headerBytes[kArchiveHeaderSize];
  if (!file.readExactly(headerBytes, sizeof headerBytes)) {
    VX_LOG_ERROR << "Archive " << path << ": the header is cut short";
    return false;
  }
  const ArchiveHeader header = decodeArchiveHeader(headerBytes);
  const int64_t fileSize = vx::getFileSize(file.handle);
  std::string error;
  // Both size bounds must hold before the block is allocated. The upper one stops a damaged header
  // from asking for more memory than the file has bytes; the lower one keeps the header copy
  // inside the block and the subtraction for the remaining bytes from wrapping below zero. A
  // negative file size is tested first because the cast would turn it into a huge number.
  if (header.magic != kArchiveMagic) {
    error = "not an archive (wrong magic)";
  } else if (fileSize < 0 || header.indexSize > static_cast<uint64_t>(fileSize) ||
             header.indexSize < kArchiveHeaderSize) {
    error = "its index size " + std::to_string(header.indexSize) + " does not fit the file's " +
            std::to_string(fileSize) + " bytes";
  }
  if (!error.empty()) {
    VX_LOG_ERROR << "Archive " << path << ": " << error;
    return false;
  }
  std::vector<uint8_t> block(static_cast<size_t>(header.indexSize));
  // The parser gets the index block from its very first byte, header included. The header was
  // already consumed from the file, so it is copied in and the next read carries on right behind
  // it.
  std::memcpy(block.data(), headerBytes, kArchiveHeaderSize);
  if (!file.readExactly(block.data() + kArchiveHeaderSize, block.size() - kArchiveHeaderSize)) {
    VX_LOG_ERROR << "Archive " << path << ": its index is cut short";
    return false;
  }
  if (!index.parse(std::move(block), error)) {
    VX_LOG_ERROR << "Archive " << path << ": " << error;
    return false;
  }
  return true;
}

// The path points at the string inside the group's or item's list, not at a copy. Records built
// from it keep that same pointer, which outlives this temporary object.
struct LoadedArchive {
  const std::string* path;
  ArchiveIndex index;
};

// Keeps mount order, on which the search relies. An empty path list succeeds with no archives; a
// single unreadable archive fails the whole load, leaving out partly filled.
bool loadArchives(const std::list<std::string>& paths, std::vector<LoadedArchive>& out) {
  out.clear();
  out.reserve(paths.size());
  for (const std::string& path : paths) {
    out.push_back(LoadedArchive{&path, {}});
    if (!loadArchiveIndex(path, out.back().index)) return false;
  }
  return true;
}

// Searches the archives from the last to the first.
bool findInArchives(const std::vector<LoadedArchive>& archives, std::string_view name, const std::string*& path,
                    ArchiveIndexEntry& entry) {
  // The hash does not depend on the archive, so it is computed once for the whole search.
  const uint32_t hash = hashFileName(name);
  for (auto a = archives.rbegin(); a != archives.rend(); ++a) {
    const int64_t i = a->index.find(name, hash);
    if (i >= 0) {
      // The outputs are written on a hit only. A record whose name is found nowhere therefore
      // keeps its null archivePath, which other methods test for.
      path = a->path;
      entry = a->index.entry(static_cast<size_t>(i));
      return true;
    }
  }
  return false;
}

// The unpacked bytes of the file list.
bool readFileList(const std::string& path, const ArchiveIndexEntry& entry, std::vector<uint8_t>& out) {
  std::string error;
  // These checks come before any allocation. The size cap also keeps unpackedSize within int32_t,
  // which the comparison with the decompressor's signed result needs.
  if (entry.isScrambled()) {
    error = "its file list is scrambled, which is not supported";
  } else if (entry.unpackedSize > kMaxFileListSize || entry.storedSize > kMaxFileListSize) {
    error = "its file list is larger than " + std::to_string(kMaxFileListSize) + " bytes";
  }
  if (!error.empty()) {
    VX_LOG_ERROR << "Archive " << path << ": " << error;
    return false;
  }
  // An unpacked entry is read by its unpacked size; its stored size counts only when the entry is
  // packed.
  const uint32_t readSize = entry.isPacked() ? entry.storedSize : entry.unpackedSize;
  std::vector<uint8_t> stored(readSize);
  OpenFile file(path);
  if (file.handle == vx::kInvalidFileHandle) {
    VX_LOG_LAST_ERROR(vx::LogError) << "Archive " << path << ": cannot be opened";
    return false;
  }
  if (vx::seekFile(file.handle, static_cast<int64_t>(entry.dataOffset), 0) < 0 || !file.readExactly(stored.data(), readSize)) {
    VX_LOG_ERROR << "Archive " << path << ": its file list is cut short";
    return false;
  }
  if (!entry.isPacked()) {
    out = std::move(stored);
    return true;
  }
  out.assign(entry.unpackedSize, 0);
  // Anything but the exact promised size is a failure, so a list that unpacks short is never
  // parsed with zero bytes at its end.
  if (zstdDecompress(out.data(), out.size(), stored.data(), stored.size()) != static_cast<int32_t>(entry.unpackedSize)) {
    VX_LOG_ERROR << "Archive " << path << ": its file list does not decompress to " << entry.unpackedSize << " bytes";
    return false;
  }
  return true;
}

}  // namespace

// Grows by whole chunks of 32, so earlier records keep their addresses; file records hold pointers
// to the locks inside them. With 32 records in one chunk, 32 == 1 * 32 adds a second chunk, and
// the new record 32 lands in chunk 1, slot 0.
VariantRecord& VariantSet::newRecord() {
  if (recordCount == chunks.size() * kChunkSize) chunks.push_back(std::make_unique<VariantRecord[]>(kChunkSize));
  return record(recordCount++);
}

FileSystem& FileSystem::Instance() {
  static FileSystem instance;
  return instance;
}

MountGroup* FileSystem::groupByHash(uint32_t hash) {
  for (MountGroup& g : groups_) {
    if (g.nameHash == hash) return &g;
  }
  return nullptr;
}

VariantSet* FileSystem::variantByHash(uint32_t hash) {
  for (VariantSet& v : variants_) {
    if (v.nameHash == hash) return &v;
  }
  return nullptr;
}

// The group is created even when the archive is absent, so group numbers follow the order of these
// calls and later folders can still supply the archive. A repeated name is ignored and does not
// add a second group.
void FileSystem::addBaseMount(std::string_view folder, std::string_view archiveName) {
  const uint32_t hash = hashFileName(archiveName);
  if (groupByHash(hash) != nullptr) return;
  MountGroup& group = groups_.emplace_back();
  group.nameHash = hash;
  std::string path = join(folder, archiveName);
  if (existsAsFile(path)) {
    group.archivePaths.push_back(std::move(path));
    group.hasBaseArchive = true;
  }
}

// Needs the group to exist already; a name without one is dropped silently. Each path goes to the
// end of the list, which gives it precedence over the paths before it.
void FileSystem::addMountPath(std::string_view folder, std::string_view archiveName) {
  std::string path = join(folder, archiveName);
  if (!existsAsFile(path)) return;
  if (MountGroup* group = groupByHash(hashFileName(archiveName))) group->archivePaths.push_back(std::move(path));
}

// The set's number, as applyVariant takes it, is its position in order of first registration; a
// repeated name adds nothing.
void FileSystem::addVariant(std::string_view variantName) {
  const uint32_t hash = hashFileName(variantName);
  if (variantByHash(hash) == nullptr) variants_.emplace_back().nameHash = hash;
}

// Starts a new item for the group without looking for an existing one. Because buildGroup uses a
// set's first item for a group, this belongs before addVariantMountPath for the same set and
// archive. Both the set and the group must be registered beforehand.
void FileSystem::addVariantMount(std::string_view folder, std::string_view variantName, std::string_view archiveName) {
  std::string path = join(folder, variantName, "/", archiveName);
  if (!existsAsFile(path)) return;
  VariantSet* set = variantByHash(hashFileName(variantName));
  const uint32_t group = findGroup(archiveName);
  if (set == nullptr || group == kNoGroup) return;
  VariantSet::Item& item = set->items.emplace_back();
  item.group = group;
  item.archivePaths.push_back(std::move(path));
}

// Appends to the set's item for this group, so this archive wins over the item's earlier ones.
// When the group has no item yet, for example because the first folder lacked the archive, it
// creates one.
void FileSystem::addVariantMountPath(std::string_view folder, std::string_view variantName,
                                     std::string_view archiveName) {
  std::string path = join(folder, variantName, "/", archiveName);
  if (!existsAsFile(path)) return;
  VariantSet* set = variantByHash(hashFileName(variantName));
  const uint32_t group = findGroup(archiveName);
  if (set == nullptr || group == kNoGroup) return;
  for (VariantSet::Item& item : set->items) {
    if (item.group == group) {
      item.archivePaths.push_back(std::move(path));
      return;
    }
  }
  VariantSet::Item& item = set->items.emplace_back();
  item.group = group;
  item.archivePaths.push_back(std::move(path));
}

bool FileSystem::createMountFileList() {
  // Archives may have changed on disk since they were last opened.
  closeArchiveFiles();
  for (uint32_t g = 0; g < groups_.size(); ++g) {
    if (!buildGroup(groups_[g], g)) return false;
  }
  return true;
}

// Works in three steps: choose the file list, resolve its names to records, then pair those
// records with the variant archives. The list is taken whole from one archive and not merged, so a
// later archive with its own list decides the numbering of the entire group.
bool FileSystem::buildGroup(MountGroup& group, uint32_t groupNumber) {
  std::vector<LoadedArchive> archives;
  if (!loadArchives(group.archivePaths, archives)) return false;

  const std::string* listPath = nullptr;
  ArchiveIndexEntry listEntry;
  if (!findInArchives(archives, kFileListName, listPath, listEntry)) {
    // A base archive that holds files names them in its list; without one
    // none of them can be found. An archive of no entries holds nothing.
    if (group.hasBaseArchive && archives.front().index.entryCount() > 0) {
      VX_LOG_ERROR << "Archive " << group.archivePaths.front() << ": holds no " << kFileListName
                   << ", so none of its files can be found";
      return false;
    }
    return true;  // a group without files
  }
  std::vector<uint8_t> listBytes;
  if (!readFileList(*listPath, listEntry, listBytes)) return false;
  FileList list;
  std::string error;
  if (!parseFileList(listBytes.data(), listBytes.size(), list, error)) {
    VX_LOG_ERROR << "Archive " << *listPath << ": " << error;
    return false;
  }

  // Records and the names they were found under, for the variants.
  std::vector<std::pair<FileRecord*, std::string_view>> found;
  auto resolve = [&](const std::vector<std::string_view>& names, FileRecordList& records) {
    records.count = static_cast<uint32_t>(names.size());
    // The array is allocated at its full size before pointers into it are collected. Names that
    // resolve nowhere still take a slot, because dropping them would shift the numbers of the
    // entries after them.
    records.records = std::make_unique<FileRecord[]>(names.size());
    for (size_t i = 0; i < names.size(); ++i) {
      FileRecord& record = records.records[i];
      record.name = names[i];
      if (findInArchives(archives, names[i], record.archivePath, record.entry)) found.emplace_back(&record, names[i]);
    }
  };
  resolve(list.topLevel, group.files);
  group.subgroups.resize(list.subgroups.size());
  for (size_t j = 0; j < list.subgroups.size(); ++j) resolve(list.subgroups[j], group.subgroups[j]);

  for (VariantSet& set : variants_) {
    for (VariantSet::Item& item : set.items) {
      if (item.group != groupNumber) continue;
      std::vector<LoadedArchive> variantArchives;
      if (!loadArchives(item.archivePaths, variantArchives)) return false;
      for (const auto& [record, name] : found) {
        const std::string* path = nullptr;
        ArchiveIndexEntry entry;
        if (!findInArchives(variantArchives, name, path, entry)) continue;
        // The standard location is saved next to the variant one, so switching back needs no new
        // search. Building leaves the record itself on its standard file; only switchVariant
        // changes it.
        VariantRecord& v = set.newRecord();
        v.record = record;
        v.standardPath = record->archivePath;
        v.standardEntry = record->entry;
        v.variantPath = path;
        v.variantEntry = entry;
        // If several sets replace the same file, the last set built provides the lock. The others
        // reach it through the record, so all of them contend for one mutex.
        record->lock = &v.lock;
      }
      break;  // only the set's first item for this group
    }
  }
  return true;
}

void FileSystem::finalize() {
  groups_.clear();
  variants_.clear();
  closeArchiveFiles();
}

// Drops the map's references only; a reader that still holds the shared pointer keeps its archive
// open.
void FileSystem::closeArchiveFiles() {
  std::lock_guard lock(archiveFilesMutex_);
  archiveFiles_.clear();
}

// The mutex stays held during the open, so two threads asking for the same path cannot open it
// twice. A failed open leaves an empty pointer in the map, which the next call sees as not open
// and tries again.
std::shared_ptr<const SharedArchiveFile> FileSystem::archiveFile(const std::string& path) {
  std::lock_guard lock(archiveFilesMutex_);
  std::shared_ptr<const SharedArchiveFile>& file = archiveFiles_[path];
  if (!file) {
    file = SharedArchiveFile::open(vx::utf8ToWide(path));
    // It was there when the mounts were built.
    if (!file) VX_LOG_LAST_ERROR(vx::LogError) << "Archive " << path << ": cannot be opened";
  }
  return file;
}

// The result can count two different things: with 3 top-level files and 5 subgroups it is 3, with
// no top-level files and 5 subgroups it is 5.
uint32_t FileSystem::getFileCount(uint32_t group) const {
  if (group >= groups_.size()) return 0;
  const MountGroup& g = groups_[group];
  return g.files.count != 0 ? g.files.count : static_cast<uint32_t>(g.subgroups.size());
}

uint32_t FileSystem::getSubgroupFileCount(uint32_t group, uint32_t subgroup) const {
  if (group >= groups_.size() || subgroup >= groups_[group].subgroups.size()) return 0;
  return groups_[group].subgroups[subgroup].count;
}

uint32_t FileSystem::getFileCountByName(std::string_view archiveName) const {
  const uint32_t group = findGroup(archiveName);
  return group == kNoGroup ? 0 : getFileCount(group);
}

uint32_t FileSystem::getSubgroupFileCountByName(std::string_view archiveName, uint32_t subgroup) const {
  const uint32_t group = findGroup(archiveName);
  return group == kNoGroup ? 0 : getSubgroupFileCount(group, subgroup);
}

// Compares name hashes, not the names themselves. The position returned is the same number that
// buildGroup matches against a variant item's group.
uint32_t FileSystem::findGroup(std::string_view archiveName) const {
  const uint32_t hash = hashFileName(archiveName);
  for (uint32_t g = 0; g < groups_.size(); ++g) {
    if (groups_[g].nameHash == hash) return g;
  }
  return kNoGroup;
}

// A non-null result means only that the number is listed; archivePath may still be null when no
// archive holds the file.
FileRecord* FileSystem::findRecord(uint32_t group, uint32_t entry) {
  if (group >= groups_.size() || entry >= groups_[group].files.count) return nullptr;
  return &groups_[group].files.records[entry];
}

FileRecord* FileSystem::findSubgroupRecord(uint32_t group, uint32_t subgroup, uint32_t entry) {
  if (group >= groups_.size() || subgroup >= groups_[group].subgroups.size()) return nullptr;
  FileRecordList& list = groups_[group].subgroups[subgroup];
  return entry < list.count ? &list.records[entry] : nullptr;
}

void FileSystem::switchVariant(uint32_t n, bool apply) {
  if (n >= variants_.size()) return;
  VariantSet& set = variants_[n];
  for (uint32_t i = 0; i < set.recordCount; ++i) {
    VariantRecord& v = set.record(i);
    // Locks through the record, not v.lock, because with overlapping sets the record may point at
    // another set's lock. Path and entry must change under one hold: a reader seeing the new path
    // with the old entry would read at the wrong offset.
    std::lock_guard<SharedMutex> hold(*v.record->lock);
    // Restoring goes back to the location found when the lists were built, whichever set was
    // applied last.
    v.record->archivePath = apply ? v.variantPath : v.standardPath;
    v.record->entry = apply ? v.variantEntry : v.standardEntry;
  }
}

void FileSystem::applyVariant(uint32_t n) { switchVariant(n, true); }
void FileSystem::restoreVariant(uint32_t n) { switchVariant(n, false); }

bool FileSystem::preload(uint32_t group, uint32_t entry, uint32_t limit) {
  FileRecord* record = findRecord(group, entry);
  return record != nullptr && preloadRecord(record, limit);
}

bool FileSystem::preloadSubgroup(uint32_t group, uint32_t subgroup, uint32_t entry, uint32_t limit) {
  FileRecord* record = findSubgroupRecord(group, subgroup, entry);
  return record != nullptr && preloadRecord(record, limit);
}

// Fills at most one of the two copies, and stores it only after a complete read, so a failure
// leaves the record as it was and a later call can try again.
bool FileSystem::preloadRecord(FileRecord* record, uint32_t limit) {
  if (record->plainCopy || record->storedCopy || record->archivePath == nullptr) return false;
  const ArchiveIndexEntry entry = record->entry;
  // A packed file is read straight from the archive to keep its bytes compressed. The limit is
  // ignored here, and copySize counts stored bytes, not unpacked ones.
  if (entry.isPacked()) {
    FileStream stream(vx::utf8ToWide(*record->archivePath), vx::IO_READ, 0, 0);
    if (!stream.isOpen()) return false;
    auto copy = std::make_unique_for_overwrite<uint8_t[]>(entry.storedSize);
    stream.seek(entry.dataOffset);
    if (stream.read(copy.get(), entry.storedSize) != entry.storedSize) {
      VX_LOG_ERROR << "Archive " << *record->archivePath << ": a packed file at " << entry.dataOffset
                   << " is cut short";
      return false;
    }
    record->storedCopy = std::move(copy);
    record->copySize = entry.storedSize;
    return true;
  }
  FileReader reader;
  if (!reader.openRecord(record)) return false;
  const uint32_t size = reader.getSize();
  // For a file of 1000 bytes, a limit of 300 gives 300, while 0 and 4000 both give 1000.
  const uint32_t want = (limit != 0 && limit < size) ? limit : size;
  auto copy = std::make_unique_for_overwrite<uint8_t[]>(want);
  const uint32_t got = want < size ? reader.readAt(copy.get(), want, 0) : reader.read(copy.get(), want);
  if (got != want) return false;
  reader.close();
  record->plainCopy = std::move(copy);
  record->copySize = want;
  return true;
}

// The meaning of index depends on entry: with a negative entry it is the top-level file number,
// otherwise the subgroup number. The archive name can be looked up by group number because
// addStandardMounts creates the groups in kArchiveNames order.
std::string describeGameFile(uint32_t group, int32_t index, int32_t entry) {
  std::string out = group < FileGroup::Count ? std::string(kArchiveNames[group]) : "file group " + std::to_string(group);
  if (entry < 0) {
    out += " entry " + std::to_string(index);
  } else {
    out += " subgroup " + std::to_string(index) + " entry " + std::to_string(entry);
  }
  FileSystem& fs = FileSystem::Instance();
  // Negative numbers are sorted out before the casts, which would otherwise turn them into huge
  // unsigned values.
  const FileRecord* record = index < 0                ? nullptr
                             : entry < 0              ? fs.findRecord(group, uint32_t(index))
                                                      : fs.findSubgroupRecord(group, uint32_t(index), uint32_t(entry));
  if (record == nullptr) return out + " (not in its file list)";
  out += " (\"" + record->name + "\"";
  out += record->archivePath != nullptr ? " in " + *record->archivePath + ")" : ", in no mounted archive)";
  return out;
}

// Unlike describeGameFile, entry is the file number in both cases and a negative subList selects
// the top level. When the record cannot give a name, group 31 with subList 3 and entry 7 yields
// "text.cat[3/7]", and with subList -1 "text.cat[7]".
std::string gameFileName(uint32_t group, int32_t subList, int32_t entry) {
  FileSystem& fs = FileSystem::Instance();
  const FileRecord* record = entry < 0     ? nullptr
                             : subList < 0 ? fs.findRecord(group, uint32_t(entry))
                                           : fs.findSubgroupRecord(group, uint32_t(subList), uint32_t(entry));
  if (record != nullptr && record->archivePath != nullptr && !record->name.empty()) return record->name;
  std::string name = group < FileGroup::Count ? kArchiveNames[group] : "?";
  name += "[";
  if (subList >= 0) name += std::to_string(subList) + "/";
  return name + std::to_string(entry) + "]";
}

// A plain prefix test on the path as it was mounted, so it depends on addStandardMounts building
// paths from these same constants, leading "./" included.
bool isHalfSizeArchivePath(std::string_view path) {
  return path.starts_with(kHalfSizeDataFolder) || path.starts_with(kHalfSizeVariantFolder);
}

// The order of the calls is the order of precedence. For English in low-end mode, a file in
// "./1_02/data/us/" beats one in "./1_01/data/us/", then "./data_half/us/", "./data/us/", the
// extension folders' "data/default/", "./data_half/default/" and finally "./data/default/".
void addStandardMounts(FileSystem& fs, uint32_t language, bool lowSpec) {
  std::vector<std::string> extensions;
  for (uint32_t e = 1; e <= kExtensionFolderCount; ++e) {
    // Pads to two digits: 7 gives "./1_07/" and 12 gives "./1_12/".
    extensions.push_back(std::string("./1_") + (e < 10 ? "0" : "") + std::to_string(e) + "/");
  }
  // Most of the folders are absent: each is looked for once, not once per archive.
  const auto mountFolder = [&fs](const std::string& folder) {
    if (!vx::isDirectory(vx::utf8ToWide(folder))) return;
    for (const char* name : kArchiveNames) fs.addMountPath(folder, name);
  };
  const auto mountVariantFolder = [&fs](const std::string& folder, const char* variant, bool first) {
    if (!vx::isDirectory(vx::utf8ToWide(folder + variant + "/"))) return;
    for (const char* name : kArchiveNames) {
      if (first) {
        fs.addVariantMount(folder, variant, name);
      } else {
        fs.addVariantMountPath(folder, variant, name);
      }
    }
  };
  // Must run first, since every later mount is dropped unless its group exists. It also fixes the
  // group numbers to match the FileGroup values.
  for (const char* name : kArchiveNames) fs.addBaseMount("./data/default/", name);
  const std::string halfData(kHalfSizeDataFolder);
  if (lowSpec) mountFolder(halfData + "default/");
  for (const std::string& e : extensions) mountFolder(e + "data/default/");
  // Language 0 needs no folder of its own because its entry is "default/", mounted above. A number
  // past the table also ends up with the default data alone.
  if (language != 0 && language < std::size(kLanguageFolders)) {
    const std::string l = kLanguageFolders[language];
    mountFolder("./data/" + l);
    if (lowSpec) mountFolder(halfData + l);
    for (const std::string& e : extensions) mountFolder(e + "data/" + l);
  }
  // Set numbers follow this table, so applyVariant(1) switches to "Talvo_R". Only the "./mod/"
  // pass starts items; the half-size and extension folders add to them and so take precedence.
  for (const char* variant : kVariantNames) {
    fs.addVariant(variant);
    mountVariantFolder("./mod/", variant, true);
    if (lowSpec) mountVariantFolder(std::string(kHalfSizeVariantFolder), variant, false);
    for (const std::string& e : extensions) mountVariantFolder(e + "mod/", variant, false);
  }
}
