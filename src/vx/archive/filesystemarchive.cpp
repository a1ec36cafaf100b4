/*
 * Turns a folder on disk into an archive: load lists the tree once into files_, and lookups use
 * that table until unload, so files added on disk later are not seen.
 */
#include "vx/archive/filesystemarchive.h"

#include "vx/text/encoding.h"
#include "vx/text/path.h"

namespace vx {

FileSystemArchive::FileSystemArchive(WStringView name) : Archive(WString(name), u"FileSystem") {}

FileSystemArchive::~FileSystemArchive() { files_.clear(); }

bool FileSystemArchive::load(WStringView path) {
  const WString folder = joinPath(path, {getName()}, true);
  for (FileInfo& info : vx::listFiles(path, getName(), u"*")) {
    WStringView relative = info.fullPath;
    // Turns the full path into the archive's own name: for path data and name ui,
    // data/ui/icons/ok.png becomes icons/ok.
    if (relative.substr(0, folder.size()) == folder) relative.remove_prefix(folder.size());
    WString stem, extension;
    splitExtension(relative, stem, extension);
    info.path = std::move(stem);
    // Hashed from the stripped path, as Archive::forEachFile does, so both give the same id, and
    // done before info is moved from.
    const uint32_t id = makeStringId(info.path);
    // ok.png and ok.txt share the id of ok; the one listed last wins.
    files_.insert_or_assign(id, std::move(info));
  }
  return true;
}

void FileSystemArchive::unload() { files_.clear(); }

std::shared_ptr<DataStream> FileSystemArchive::openFile(uint32_t id) {
  const auto entry = files_.find(id);
  if (entry == files_.end()) return {};
  auto stream = std::make_shared<FileStream>(entry->second.fullPath, IO_READ);
  if (!stream->isOpen()) return {};
  return stream;
}

FileStatus FileSystemArchive::findFile(uint32_t id) {
  const auto entry = files_.find(id);
  if (entry == files_.end()) return {};
  return entry->second;
}

std::vector<FileInfo> FileSystemArchive::listFiles() {
  std::vector<FileInfo> list;
  list.reserve(files_.size());
  for (const auto& [id, info] : files_) list.push_back(info);
  return list;
}

Archive* FileSystemArchiveFactory::createArchive(WStringView name) { return new FileSystemArchive(name); }

void FileSystemArchiveFactory::destroyArchive(Archive* archive) { delete archive; }

}  // namespace vx
