#pragma once
// Read-only streams over the byte range that one game file occupies inside
// its archive. FileStream (the game's, in the global namespace; not
// vx::FileStream) reads the range from the archive file; FileCacheStream
// serves the range's first bytes from a copy held in memory and the rest from
// the file. Positions and sizes are those of the range. A FileStream reads an
// archive file that is open already or opens it itself; a FileCacheStream
// opens the archive anew. Reads name their offset and never move a shared
// file's position. One thread uses a stream at a time.
#include <cstdint>
#include <memory>

#include "vx/archive/datastream.h"

// An archive file open for reading, shared by the streams over its ranges.
// Reads name their offset, so threads may read it at once. Closed when the
// last holder lets it go.
class SharedArchiveFile {
 public:
  // Null when the file does not open (mode as vx::openFile's).
  static std::shared_ptr<const SharedArchiveFile> open(vx::WStringView path, uint32_t mode = vx::IO_READ);
  ~SharedArchiveFile();
  SharedArchiveFile(const SharedArchiveFile&) = delete;
  SharedArchiveFile& operator=(const SharedArchiveFile&) = delete;

  // The file's size now (0 when the system cannot tell).
  uint64_t size() const;
  // Bytes read, fewer at the file's end; -1 when the system refuses.
  int64_t readAt(uint64_t offset, void* buffer, uint64_t n) const;

 private:
  explicit SharedArchiveFile(vx::FileHandle handle) : handle_(handle) {}

  vx::FileHandle handle_;
};

class FileStream : public vx::DataStream {
 public:
  // The range [offset, offset + size) of the file, cut to the file's end;
  // offset and size both 0 mean the whole file. With mode bit 0x2 the
  // position starts at the range's end. A file that does not open gives a
  // closed stream.
  FileStream(vx::WStringView path, uint32_t mode, uint64_t offset, uint64_t size);
  // The same range of a file open already, read-only and from its start; a
  // null file gives a closed stream. `path` names the stream.
  FileStream(std::shared_ptr<const SharedArchiveFile> file, vx::WStringView path, uint64_t offset, uint64_t size);
  ~FileStream() override;

  uint64_t read(void* buffer, uint64_t n) override;
  uint64_t write(const void*, uint64_t) override { return 0; }
  void seek(uint64_t position) override;
  void skip(uint64_t n) override;
  void seekBack(uint64_t n) override;
  uint64_t tell() const override { return position_ - start_; }
  uint64_t size() const override { return end_ - start_; }
  bool isEof() const override { return position_ >= end_; }
  bool isOpen() const override { return file_ != nullptr; }

 private:
  std::shared_ptr<const SharedArchiveFile> file_;
  uint64_t position_ = 0;  // absolute file offset
  uint64_t start_ = 0;
  uint64_t end_ = 0;
};

class FileCacheStream : public vx::DataStream {
 public:
  // As FileStream, with the range's first headSize bytes at head (not owned;
  // it must outlive the stream).
  FileCacheStream(vx::WStringView path, uint32_t mode, const uint8_t* head, uint64_t headSize, uint64_t offset,
                  uint64_t size);
  ~FileCacheStream() override;

  uint64_t read(void* buffer, uint64_t n) override;
  uint64_t write(const void*, uint64_t) override { return 0; }
  void seek(uint64_t position) override;
  void skip(uint64_t n) override;
  void seekBack(uint64_t n) override;
  uint64_t tell() const override { return position_; }
  uint64_t size() const override { return end_ - start_; }
  bool isEof() const override { return start_ + position_ >= end_; }
  bool isOpen() const override { return file_ != nullptr; }

 private:
  std::shared_ptr<const SharedArchiveFile> file_;
  const uint8_t* head_ = nullptr;
  uint64_t headSize_ = 0;
  uint64_t position_ = 0;  // relative to start_
  uint64_t start_ = 0;
  uint64_t end_ = 0;
};
