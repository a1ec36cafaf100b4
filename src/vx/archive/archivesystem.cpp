/*
 * Mounts archives by name and answers file lookups by going from a file id to the one archive that
 * serves it. Mounting asks the factory registered for the type to make an archive, loads it, then
 * enters its files into fileIndex_ and fileNames_; a lookup consults fileIndex_ and hands the
 * request on. A factory therefore has to be registered before the first mount of its type, and it
 * should outlive the archives it made, since release hands them back to it.
 */
#include "vx/archive/archivesystem.h"

#include "vx/system/logging.h"
#include "vx/text/encoding.h"
#include "vx/text/wstringutil.h"

namespace vx {

namespace {
// A function-local static is built on first use, so create also works when called from another
// file's static initializer.
std::unique_ptr<ArchiveSystem>& instance() {
  static std::unique_ptr<ArchiveSystem> system;
  return system;
}
}  // namespace

// The list is a temporary that lives until the loop ends, so a visitor must copy what it wants to
// keep of info.
void Archive::forEachFile(const std::function<void(uint32_t id, const FileInfo& info)>& visit) {
  for (const FileInfo& info : listFiles()) visit(makeStringId(info.path), info);
}

bool ArchiveSystem::create() {
  if (!instance()) instance() = std::make_unique<ArchiveSystem>();
  return true;
}

// reset clears the pointer before it deletes the object, so get already returns null while the
// destructor runs.
void ArchiveSystem::destroy() { instance().reset(); }

ArchiveSystem* ArchiveSystem::get() { return instance().get(); }

ArchiveSystem::~ArchiveSystem() {
  // Every file goes at once: unregistering them archive by archive first took longer than the rest.
  fileIndex_.clear();
  fileNames_.clear();
  // release looks up factories_, so the archives go back before the factories are deleted.
  for (auto& [id, archive] : archives_) {
    archive->unload();
    release(archive);
  }
  archives_.clear();
  factories_.clear();
}

bool ArchiveSystem::registerFactory(std::unique_ptr<ArchiveFactory> factory) {
  if (!factory) return false;
  const uint32_t type = makeStringId(factory->getTypeName());
  if (factories_.count(type) != 0) return false;
  factories_.emplace(type, std::move(factory));
  return true;
}

void ArchiveSystem::release(Archive* archive) {
  const auto factory = factories_.find(makeStringId(archive->getTypeName()));
  if (factory != factories_.end()) {
    factory->second->destroyArchive(archive);
  } else {
    delete archive;  // its factory is gone; the archive's own destructor still runs
  }
}

bool ArchiveSystem::mount(WStringView path, WStringView archiveName, WStringView typeName) {
  const uint32_t nameId = makeStringId(archiveName);
  if (archives_.count(nameId) != 0) {
    VX_LOG_WARNING << "Archive \"" << archiveName << "\" is mounted already; the mount from \"" << path
                   << "\" is ignored.";
    return false;
  }
  const auto factory = factories_.find(makeStringId(typeName));
  if (factory == factories_.end()) {
    VX_LOG_ERROR << "Archive \"" << archiveName << "\" is not mounted: no archive type \"" << typeName
                 << "\" is registered.";
    return false;
  }
  Archive* archive = factory->second->createArchive(archiveName);
  if (archive == nullptr) {
    VX_LOG_ERROR << "Archive \"" << archiveName << "\" is not mounted: the \"" << typeName
                 << "\" factory made no archive.";
    return false;
  }
  if (!archive->load(path)) {
    // The archive's own load says what it could not read.
    VX_LOG_ERROR << "Archive \"" << archiveName << "\" is not mounted: it could not be loaded from \"" << path
                 << "\".";
    factory->second->destroyArchive(archive);
    return false;
  }
  registerFiles(archive);
  archives_.emplace(nameId, archive);
  return true;
}

void ArchiveSystem::unmount(WStringView archiveName) {
  const auto found = archives_.find(makeStringId(archiveName));
  if (found == archives_.end()) return;
  Archive* archive = found->second;
  // Must come before unload: it walks the archive's own file list, which FileSystemArchive's
  // unload empties.
  unregisterFiles(archive);
  archive->unload();
  release(archive);
  archives_.erase(found);
}

void ArchiveSystem::registerFiles(Archive* archive) {
  archive->forEachFile([this, archive](uint32_t id, const FileInfo& info) {
    const auto [entry, added] = fileIndex_.try_emplace(id, archive);
    if (added) {
      fileNames_.emplace(id, info.path);
    } else {
      entry->second = archive;  // the later mount serves it; the first name stays
    }
  });
}

void ArchiveSystem::unregisterFiles(Archive* archive) {
  archive->forEachFile([this, archive](uint32_t id, const FileInfo&) {
    const auto entry = fileIndex_.find(id);
    // An id that a later mount took over belongs to that archive and stays. With A mounted, then
    // B, both listing id 7, unmounting A leaves 7 served by B.
    if (entry == fileIndex_.end() || entry->second != archive) return;
    fileIndex_.erase(entry);
    fileNames_.erase(id);
  });
}

std::shared_ptr<DataStream> ArchiveSystem::openFile(uint32_t id) {
  const auto entry = fileIndex_.find(id);
  if (entry == fileIndex_.end()) return {};
  // An indexed id can still give an empty stream, for example when a folder's file was deleted
  // after the mount.
  return entry->second->openFile(id);
}

FileStatus ArchiveSystem::findFile(uint32_t id) {
  const auto entry = fileIndex_.find(id);
  if (entry == fileIndex_.end()) return {};
  return entry->second->findFile(id);
}

std::vector<WString> ArchiveSystem::findFileNames(WStringView pattern) const {
  std::vector<WString> names;
  for (const auto& [id, name] : fileNames_) {
    if (wildcardMatch(name, pattern)) names.push_back(name);
  }
  return names;
}

}  // namespace vx
