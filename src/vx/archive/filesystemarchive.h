#pragma once
// The archive over a folder tree: every file below path/name, known by its
// path relative to that folder without its extension (cut at the first '.').
#include <unordered_map>

#include "vx/archive/archive.h"

namespace vx {

class FileSystemArchive : public Archive {
 public:
  explicit FileSystemArchive(WStringView name);
  ~FileSystemArchive() override;

  // Lists path/name/ recursively; true also when the folder is missing.
  bool load(WStringView path) override;
  void unload() override;
  // Opens the file for reading; empty when unknown or it does not open.
  std::shared_ptr<DataStream> openFile(uint32_t id) override;
  FileStatus findFile(uint32_t id) override;
  std::vector<FileInfo> listFiles() override;

 private:
  std::unordered_map<uint32_t, FileInfo> files_;
};

class FileSystemArchiveFactory : public ArchiveFactory {
 public:
  Archive* createArchive(WStringView name) override;
  void destroyArchive(Archive* archive) override;
  const WString& getTypeName() const override { return typeName_; }

 private:
  WString typeName_ = u"FileSystem";
};

}  // namespace vx
