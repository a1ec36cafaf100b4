#pragma once
// FileReader: reads one file of the game file system (filesystem.h) by its
// numbers. Open it, ask its size, read it whole or from an offset, close it;
// packed files are decompressed as they are read. While open, the reader
// holds the file's variant lock shared, so a costume switch cannot re-point
// the file under it: close readers before switching on the same thread.
// A reader is used by one thread at a time; readers may run on any thread.
//
//   FileReader reader;
//   if (!reader.open(FileGroup::Text, 0)) return false;
//   std::vector<uint8_t> bytes(reader.getSize());
//   if (reader.read(bytes.data(), bytes.size()) != bytes.size()) return false;
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "game/files/filesystem.h"
#include "vx/archive/datastream.h"

class FileReader {
 public:
  FileReader() = default;
  FileReader(const FileReader&) = delete;
  FileReader& operator=(const FileReader&) = delete;
  ~FileReader();

  // False, leaving the reader closed, when the numbers are out of range, no
  // archive holds the file, its archive does not open, or its entry cannot
  // be read here (scrambled, or lying outside its archive); the last two
  // are logged with the archive's path.
  bool open(uint32_t group, uint32_t entry);
  bool openSubgroup(uint32_t group, uint32_t subgroup, uint32_t entry);
  // The same, for the first group with this archive name.
  bool openByName(std::string_view archiveName, uint32_t entry);
  bool openSubgroupByName(std::string_view archiveName, uint32_t subgroup, uint32_t entry);
  // Opens a record of FileSystem::Instance() directly.
  bool openRecord(FileRecord* record);

  bool isOpen() const { return record_ != nullptr; }
  // The path of the archive that serves the open file, as it was when opened
  // (a costume switch waits for the reader); null when none is open.
  const std::string* getArchivePath() const { return record_ ? archivePath_ : nullptr; }
  // The unpacked size of the open file; 0 when none is open.
  uint32_t getSize() const;
  // The contents from the start, at most len bytes; the count delivered. A
  // packed file is decompressed whole into data, so a len below its size
  // gives 0, as does a damaged frame.
  uint32_t read(void* data, uint32_t len);
  // Up to len bytes from offset; 0 at or beyond the end. A packed file is
  // decompressed once into the reader and later pieces come from that copy;
  // the whole file asked for at once is decompressed straight into data.
  uint32_t readAt(void* data, uint32_t len, uint32_t offset);
  // Releases the stream and the lock; the decompressed copy stays until the
  // next open or the reader's end.
  void close();

 private:
  bool holdsWholeFileInMemory() const;

  std::unique_ptr<vx::DataStream> stream_;
  FileRecord* record_ = nullptr;
  ArchiveIndexEntry entry_;  // the record's entry as it was when opened
  const std::string* archivePath_ = nullptr;  // the record's archive as it was when opened
  std::unique_ptr<uint8_t[]> decompressed_;
};
