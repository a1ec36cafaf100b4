#pragma once
// An archive lists files and opens them by the id of their name
// (makeStringId); factories make archives of one type.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "vx/archive/datastream.h"
#include "vx/platform/fileutil.h"
#include "vx/text/wstring.h"

namespace vx {

class Archive {
 public:
  Archive(WString name, WString typeName) : name_(std::move(name)), typeName_(std::move(typeName)) {}
  Archive(const Archive&) = delete;
  Archive& operator=(const Archive&) = delete;
  virtual ~Archive() = default;

  // Reads the archive's contents from path; false when it can't.
  virtual bool load(WStringView path) = 0;
  virtual void unload() = 0;
  // Empty when the archive does not hold the file or can't open it.
  virtual std::shared_ptr<DataStream> openFile(uint32_t id) = 0;
  // The file's status; an empty status when the archive does not hold it.
  virtual FileStatus findFile(uint32_t id) = 0;
  virtual std::vector<FileInfo> listFiles() = 0;
  // Each file's id and information in turn, in no set order: by default from
  // listFiles; an archive that holds its list may visit it without a copy.
  virtual void forEachFile(const std::function<void(uint32_t id, const FileInfo& info)>& visit);

  const WString& getName() const { return name_; }
  const WString& getTypeName() const { return typeName_; }

 private:
  WString name_;
  WString typeName_;
};

class ArchiveFactory {
 public:
  ArchiveFactory() = default;
  ArchiveFactory(const ArchiveFactory&) = delete;
  ArchiveFactory& operator=(const ArchiveFactory&) = delete;
  virtual ~ArchiveFactory() = default;

  // A new archive of this factory's type; it goes back to destroyArchive.
  virtual Archive* createArchive(WStringView name) = 0;
  virtual void destroyArchive(Archive* archive) = 0;
  // Lives as long as the factory.
  virtual const WString& getTypeName() const = 0;
};

}  // namespace vx
