#pragma once
// BinaryWriter and BinaryReader: the byte form of every saved game-state
// record. Fields are little-endian and follow each other without tags or
// padding; a nested record is a length-prefixed blob, a list a blob array.
//
// The reader never reads outside its bytes: a field that is not there reads
// as 0 (or empty) and exhausts the reader, a length larger than the bytes
// left is cut to them. A count read from the data is capped to what the bytes
// left could hold before anything is sized from it, so damaged counts cannot
// exhaust memory. Every nested reader inherits its parent's format version,
// so a record at any depth can test it.
//
// Each of those repairs is also noted: a reader and every reader nested in it
// share one fault, the first thing found that the writer cannot have written
// (the data ending inside a field, a length or a count that the bytes left
// cannot hold, or a value a record refuses). Readers go on reading; whoever
// decodes a file tests Damaged() and refuses it, naming the file and the
// fault.
//
// Main thread only, like the records they serve.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class BinaryWriter {
 public:
  // A scratch writer for nested records reserves this much up front.
  static constexpr size_t kScratchReserve = 1024;

  BinaryWriter() = default;

  void WriteU8(uint8_t v) { bytes_.push_back(v); }
  void WriteU16(uint16_t v);
  void WriteU32(uint32_t v);
  void WriteU64(uint64_t v);
  void WriteI8(int8_t v) { WriteU8(static_cast<uint8_t>(v)); }
  void WriteI16(int16_t v) { WriteU16(static_cast<uint16_t>(v)); }
  void WriteI32(int32_t v) { WriteU32(static_cast<uint32_t>(v)); }
  void WriteI64(int64_t v) { WriteU64(static_cast<uint64_t>(v)); }

  // u32 length, then the bytes.
  void WriteBlob(std::span<const uint8_t> bytes);
  // u32 count, then each as a blob.
  void WriteBlobArray(const std::vector<std::vector<uint8_t>>& blobs);
  // u32 length in bytes, then the bytes; no terminator.
  void WriteString(const std::string& text);
  // u32 n, then n 32-bit values.
  void WriteWordArray(const uint32_t* values, uint32_t n);
  void WriteWordArray(const int32_t* values, uint32_t n);
  // u32 n, then n bytes.
  void WriteByteRun(const uint8_t* bytes, uint32_t n);

  const std::vector<uint8_t>& Data() const { return bytes_; }
  std::vector<uint8_t> Take() { return std::move(bytes_); }
  size_t Size() const { return bytes_.size(); }
  // Empties the buffer and keeps its capacity, for reuse as a scratch writer.
  void Clear() { bytes_.clear(); }

 private:
  void Append(uint64_t v, int width);

  std::vector<uint8_t> bytes_;
};

class BinaryReader {
 public:
  // Every blob takes at least its 4-byte length prefix: the smallest element
  // of a blob array, for capping counts by the bytes left.
  static constexpr uint32_t kBlobPrefixSize = 4;

  BinaryReader() = default;
  BinaryReader(std::vector<uint8_t> data, uint32_t version);

  uint8_t ReadU8() { return static_cast<uint8_t>(ReadScalar(1)); }
  uint16_t ReadU16() { return static_cast<uint16_t>(ReadScalar(2)); }
  uint32_t ReadU32() { return static_cast<uint32_t>(ReadScalar(4)); }
  uint64_t ReadU64() { return ReadScalar(8); }
  int8_t ReadI8() { return static_cast<int8_t>(ReadU8()); }
  int16_t ReadI16() { return static_cast<int16_t>(ReadU16()); }
  int32_t ReadI32() { return static_cast<int32_t>(ReadU32()); }
  int64_t ReadI64() { return static_cast<int64_t>(ReadU64()); }

  // Empties out, reads one blob into it and hands it this reader's version.
  BinaryReader& ReadBlob(BinaryReader& out);
  // ReadBlob that tells whether the blob was there whole: false when its
  // length prefix or part of its bytes lies past the data (out then holds
  // what there was).
  bool ReadWholeBlob(BinaryReader& out);
  // One blob's bytes, for records kept as they are.
  std::vector<uint8_t> ReadBlobBytes();
  // Reads the count, then that many blobs into fresh readers; blobs the data
  // no longer holds give empty readers. Every element takes at least its
  // four length bytes, so the count is capped to the bytes left / 4.
  void ReadBlobArray(std::vector<BinaryReader>& out);
  void ReadString(std::string& out);
  // A word array into n values: the first min(stored, n) are copied, the rest
  // of out is zeroed, and every stored value (also those beyond n) is passed.
  void ReadWordArray(uint32_t* out, uint32_t n);
  void ReadWordArray(int32_t* out, uint32_t n);
  // A byte run into n bytes, the same way.
  void ReadByteRun(uint8_t* out, uint32_t n);
  // A byte run of any length (up to the bytes left).
  std::vector<uint8_t> ReadByteRunBytes();

  // The largest count of elements of at least elementSize bytes that the
  // bytes left could hold; loaders cap their stored counts with it (a count
  // that had to be cut is a fault).
  uint32_t CapCount(uint32_t count, uint32_t elementSize);

  // For a record's own checks: a value outside what its field allows. The
  // first fault is kept.
  void Refuse(const std::string& why);
  // Refuse("<field> is <value>, outside <lo>..<hi>") when the value lies
  // outside; false then. The text is made only for a value refused.
  bool RequireRange(std::string_view field, int64_t value, int64_t lo, int64_t hi);
  // The first fault of these bytes or of any blob read out of them; empty
  // while none is found.
  std::string Fault() const { return fault_ ? *fault_ : std::string(); }
  bool Damaged() const { return fault_ && !fault_->empty(); }

  uint32_t Version() const { return version_; }
  uint32_t Position() const { return position_; }
  uint32_t Remaining() const { return static_cast<uint32_t>(data_.size()) - position_; }
  bool Exhausted() const { return Remaining() == 0; }
  const std::vector<uint8_t>& Data() const { return data_; }

 private:
  uint64_t ReadScalar(uint32_t width);
  // Reads a u32 length and cuts it to the bytes left.
  uint32_t ReadLength();
  uint32_t ClampLength(uint32_t stored);
  // The fault shared with every nested reader, made on first need.
  std::shared_ptr<std::string>& SharedFault();
  // Notes "<what> at byte <position> of <size>" as the fault unless one is kept.
  void NoteFault(const std::string& what);

  std::vector<uint8_t> data_;
  uint32_t position_ = 0;
  uint32_t version_ = 0;
  std::shared_ptr<std::string> fault_;
};
