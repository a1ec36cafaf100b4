#pragma once
// The process-wide archive system: factories by type, mounted archives by
// name, and an index from file id to the archive that serves it. A later mount
// takes over every id it also lists. The tables are changed only on the main
// thread while no other thread opens files (start-up and shutdown); lookups
// may come from any thread in between.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "vx/archive/archive.h"

namespace vx {

class ArchiveSystem {
 public:
  // Creates the instance when there is none; always true.
  static bool create();
  // Unmounts everything, deletes the factories and clears the instance.
  static void destroy();
  // Null before create and after destroy.
  static ArchiveSystem* get();

  ArchiveSystem() = default;
  ArchiveSystem(const ArchiveSystem&) = delete;
  ArchiveSystem& operator=(const ArchiveSystem&) = delete;
  ~ArchiveSystem();

  // Takes the factory unless it is null or its type is registered already
  // (the first one stays); true when it was taken.
  bool registerFactory(std::unique_ptr<ArchiveFactory> factory);
  // True when the archive was loaded and mounted under the name. False, with
  // a line saying why, when the name is mounted already (a WARNING: the
  // mounted one stays), the type has no factory, the factory makes no
  // archive, or the load fails (the archive then goes back to its factory).
  bool mount(WStringView path, WStringView archiveName, WStringView typeName);
  void unmount(WStringView archiveName);

  // Empty when no archive serves the id.
  std::shared_ptr<DataStream> openFile(uint32_t id);
  FileStatus findFile(uint32_t id);
  // Registered names matching the pattern ("*" any run), in table order.
  std::vector<WString> findFileNames(WStringView pattern) const;
  std::vector<WString> findFiles(WStringView pattern) const { return findFileNames(pattern); }

 private:
  void registerFiles(Archive* archive);
  void unregisterFiles(Archive* archive);
  void release(Archive* archive);

  std::unordered_map<uint32_t, std::unique_ptr<ArchiveFactory>> factories_;
  std::unordered_map<uint32_t, Archive*> archives_;
  std::unordered_map<uint32_t, Archive*> fileIndex_;
  std::unordered_map<uint32_t, WString> fileNames_;
};

}  // namespace vx
