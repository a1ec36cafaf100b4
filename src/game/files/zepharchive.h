#pragma once
// The game file system as a framework archive. The framework opens files only
// through its archive system, by the id of a name; ZEPHFileSystemArchive
// names every game file after its numbers and opens it through a FileReader.
//
// A file's name is the standard Base64 of six bytes {u8 group, i32 LE index,
// u8 entry}: a top-level file (g, i) is {g, i, 255}, file k of subgroup j is
// {g, j, k}. Framework services driven by number build the same name:
//   uint32_t id = vx::makeStringId(makeArchiveFileName(FileGroup::Se, 12, -1));
//   std::shared_ptr<vx::DataStream> s = vx::ArchiveSystem::get()->openFile(id);
// The game manager mounts one archive of type "ZEPHFileSystem" under the name
// "dummy" once the file lists exist. Streams may be read on worker threads,
// each by one thread at a time; an open stream holds its file's variant lock.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/files/filereader.h"
#include "vx/archive/archive.h"

inline constexpr uint8_t kArchiveNameNoEntry = 255;

struct ArchiveFileAddress {
  uint8_t group = 0;
  int32_t index = 0;
  int32_t entry = -1;  // -1 for a top-level file
};

// Standard Base64 (RFC 4648, "=" padding).
vx::WString encodeBase64(const uint8_t* bytes, size_t size);
// Stops at the first "=" or at the first character outside the alphabet.
std::vector<uint8_t> decodeBase64(vx::WStringView text);

// A negative entry is written as 255 (top-level).
vx::WString makeArchiveFileName(uint8_t group, int32_t index, int32_t entry);
// Nothing unless the name decodes to six bytes; entry 255 reads as -1.
std::optional<ArchiveFileAddress> parseArchiveFileName(vx::WStringView name);

class ZEPHFileStream : public vx::DataStream {
 public:
  ZEPHFileStream() : vx::DataStream(vx::WString(), vx::IO_READ) {}
  FileReader& reader() { return reader_; }
  const FileReader& reader() const { return reader_; }

  uint64_t read(void* buffer, uint64_t n) override;
  uint64_t write(const void*, uint64_t) override { return 0; }
  void seek(uint64_t position) override;
  void skip(uint64_t n) override;
  void seekBack(uint64_t n) override;
  uint64_t tell() const override { return position_; }
  uint64_t size() const override { return reader_.getSize(); }
  bool isEof() const override { return position_ >= size(); }
  bool isOpen() const override { return reader_.isOpen(); }

 private:
  FileReader reader_;
  uint64_t position_ = 0;
};

std::shared_ptr<ZEPHFileStream> createZEPHFileStream();

class ZEPHFileSystemArchive : public vx::Archive {
 public:
  explicit ZEPHFileSystemArchive(vx::WStringView name);
  ~ZEPHFileSystemArchive() override;

  // Lists every file of FileSystem::Instance(); the path is not used.
  bool load(vx::WStringView path) override;
  void unload() override;
  // Empty for an id not listed or a file whose open fails.
  std::shared_ptr<vx::DataStream> openFile(uint32_t id) override;
  vx::FileStatus findFile(uint32_t id) override;
  std::vector<vx::FileInfo> listFiles() override;
  void forEachFile(const std::function<void(uint32_t id, const vx::FileInfo& info)>& visit) override;

 private:
  void add(uint8_t group, int32_t index, int32_t entry, const FileRecord& record);

  std::unordered_map<uint32_t, vx::FileInfo> files_;
};

class ZEPHFileSystemArchiveFactory : public vx::ArchiveFactory {
 public:
  vx::Archive* createArchive(vx::WStringView name) override;
  void destroyArchive(vx::Archive* archive) override;
  const vx::WString& getTypeName() const override { return typeName_; }

 private:
  vx::WString typeName_ = u"ZEPHFileSystem";
};
