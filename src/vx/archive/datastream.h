#pragma once
// Byte streams: the abstract DataStream, FileStream over a file and
// MemoryStream over a buffer. Streams are held through shared pointers and
// used by one thread at a time. Nothing here throws; a stream that could not
// be opened answers every read and write with 0.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "vx/platform/fileutil.h"
#include "vx/text/wstring.h"

namespace vx {

class DataStream {
 public:
  // Empty name, read and write.
  DataStream() = default;
  DataStream(WString name, uint32_t mode) : name_(std::move(name)), mode_(mode) {}
  DataStream(const DataStream&) = delete;
  DataStream& operator=(const DataStream&) = delete;
  virtual ~DataStream() = default;

  // Bytes delivered; fewer at the end of the data.
  virtual uint64_t read(void* buffer, uint64_t n) = 0;
  virtual uint64_t write(const void* buffer, uint64_t n) = 0;
  // Absolute, from the start; never past the end.
  virtual void seek(uint64_t position) = 0;
  // Forward from the current position, at most to the end.
  virtual void skip(uint64_t n) = 0;
  // Backward from the current position, at most to the start.
  virtual void seekBack(uint64_t n) = 0;
  virtual uint64_t tell() const = 0;
  virtual uint64_t size() const = 0;
  virtual bool isEof() const = 0;
  virtual bool isOpen() const = 0;

  const WString& getName() const { return name_; }
  uint32_t getMode() const { return mode_; }
  bool isReadable() const { return (mode_ & IO_READ) != 0; }
  bool isWritable() const { return (mode_ & IO_WRITE) != 0; }
  bool isAppend() const { return (mode_ & IO_OPEN_ALWAYS) != 0; }

  // The whole content; the position is kept.
  std::string readAll();
  // Bytes from the position up to the first delimiter byte or zero byte,
  // which is consumed but not returned; at the end, what was collected.
  std::string readToken(std::string_view delimiters);
  // Tokens from the start until the first empty one; the position is kept.
  std::vector<std::string> readLines(std::string_view delimiters);

 protected:
  WString name_;
  uint32_t mode_ = IO_READ | IO_WRITE;
};

class FileStream : public DataStream {
 public:
  // Opens the file with the mode's access and creation bits; with bit 0x2 the
  // position starts at the end. A file that does not open gives a closed stream.
  FileStream(WStringView path, uint32_t mode);
  ~FileStream() override;

  uint64_t read(void* buffer, uint64_t n) override;
  uint64_t write(const void* buffer, uint64_t n) override;
  void seek(uint64_t position) override;
  void skip(uint64_t n) override;
  void seekBack(uint64_t n) override;
  uint64_t tell() const override { return position_; }
  uint64_t size() const override { return end_; }
  bool isEof() const override { return position_ >= end_; }
  bool isOpen() const override { return handle_ != kInvalidFileHandle; }

 private:
  void moveTo(uint64_t position);

  FileHandle handle_ = kInvalidFileHandle;
  uint64_t position_ = 0;
  uint64_t end_ = 0;
};

class MemoryStream : public DataStream {
 public:
  // With a null buffer the stream allocates size zeroed bytes itself. A stream
  // that allocated its buffer, or was given one with owns, frees it and grows
  // it on writes past the end (such a buffer must come from std::malloc);
  // a borrowed buffer cuts writes at its end.
  explicit MemoryStream(void* buffer = nullptr, uint64_t size = 0, bool owns = false);
  ~MemoryStream() override;

  uint64_t read(void* buffer, uint64_t n) override;
  uint64_t write(const void* buffer, uint64_t n) override;
  void seek(uint64_t position) override;
  void skip(uint64_t n) override;
  void seekBack(uint64_t n) override;
  uint64_t tell() const override { return static_cast<uint64_t>(position_ - start_); }
  uint64_t size() const override { return static_cast<uint64_t>(end_ - start_); }
  bool isEof() const override { return position_ >= end_; }
  bool isOpen() const override { return start_ != nullptr; }

  // For an owned buffer: moves the contents into a buffer of exactly size
  // bytes (cut when smaller), keeping the position's offset within it.
  void reserve(uint64_t size);

 private:
  bool resize(uint64_t size);

  uint8_t* start_ = nullptr;
  uint8_t* position_ = nullptr;
  uint8_t* end_ = nullptr;
};

}  // namespace vx
