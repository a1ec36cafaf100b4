#pragma once
// Read-only streams over the byte range that one game file occupies inside
// its archive. FileStream (the game's, in the global namespace; not
// vx::FileStream) reads the range from the archive file; FileCacheStream
// serves the range's first bytes from a copy held in memory and the rest from
// the file. Positions and sizes are those of the range. Each stream opens the
// archive anew and closes it when destroyed; one thread uses a stream at a
// time.
#include <cstdint>

#include "vx/archive/datastream.h"

class FileStream : public vx::DataStream {
 public:
  // The range [offset, offset + size) of the file, cut to the file's end;
  // offset and size both 0 mean the whole file. With mode bit 0x2 the
  // position starts at the range's end. A file that does not open gives a
  // closed stream.
  FileStream(vx::WStringView path, uint32_t mode, uint64_t offset, uint64_t size);
  ~FileStream() override;

  uint64_t read(void* buffer, uint64_t n) override;
  uint64_t write(const void*, uint64_t) override { return 0; }
  void seek(uint64_t position) override;
  void skip(uint64_t n) override;
  void seekBack(uint64_t n) override;
  uint64_t tell() const override { return position_ - start_; }
  uint64_t size() const override { return end_ - start_; }
  bool isEof() const override { return position_ >= end_; }
  bool isOpen() const override { return handle_ != vx::kInvalidFileHandle; }

 private:
  void moveTo(uint64_t absolute);

  vx::FileHandle handle_ = vx::kInvalidFileHandle;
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
  bool isOpen() const override { return handle_ != vx::kInvalidFileHandle; }

 private:
  void moveTo(uint64_t relative);

  vx::FileHandle handle_ = vx::kInvalidFileHandle;
  const uint8_t* head_ = nullptr;
  uint64_t headSize_ = 0;
  uint64_t position_ = 0;  // relative to start_
  uint64_t start_ = 0;
  uint64_t end_ = 0;
};
