/*
 * Turns values into little-endian bytes and back. The writer only appends, and its strings, byte
 * runs and nested records share one form, a 32-bit length and then the bytes. The reader moves a
 * position through its own copy of the data; scalars go through ReadScalar, while lengths and
 * counts are cut to what is left before they are used. Damage does not stop reading but is noted
 * in a fault string shared between a reader and the readers filled from it. Values must be read in
 * the order in which they were written.
 */
#include "game/files/binaryio.h"

#include <algorithm>
#include <limits>
#include <string>

// Low byte first, whatever the machine's own order: 0x0102 with width 2 appends 02 01.
void BinaryWriter::Append(uint64_t v, int width) {
  for (int i = 0; i < width; ++i) bytes_.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void BinaryWriter::WriteU16(uint16_t v) { Append(v, 2); }
void BinaryWriter::WriteU32(uint32_t v) { Append(v, 4); }
void BinaryWriter::WriteU64(uint64_t v) { Append(v, 8); }

void BinaryWriter::WriteBlob(std::span<const uint8_t> bytes) {
  WriteU32(static_cast<uint32_t>(bytes.size()));
  bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
}

void BinaryWriter::WriteBlobArray(const std::vector<std::vector<uint8_t>>& blobs) {
  WriteU32(static_cast<uint32_t>(blobs.size()));
  for (const std::vector<uint8_t>& blob : blobs) WriteBlob(blob);
}

void BinaryWriter::WriteString(const std::string& text) {
  WriteBlob(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

void BinaryWriter::WriteWordArray(const uint32_t* values, uint32_t n) {
  WriteU32(n);
  for (uint32_t i = 0; i < n; ++i) WriteU32(values[i]);
}

void BinaryWriter::WriteWordArray(const int32_t* values, uint32_t n) {
  WriteU32(n);
  for (uint32_t i = 0; i < n; ++i) WriteI32(values[i]);
}

void BinaryWriter::WriteByteRun(const uint8_t* bytes, uint32_t n) {
  WriteBlob(std::span(bytes, n));
}

BinaryReader::BinaryReader(std::vector<uint8_t> data, uint32_t version)
    : data_(std::move(data)), version_(version) {
  // Offsets are u32: a larger buffer is read as its first 4 GiB.
  if (data_.size() > std::numeric_limits<uint32_t>::max()) data_.resize(std::numeric_limits<uint32_t>::max());
}

// ReadWholeBlob calls this even when nothing is wrong yet: parent and child must hold the same
// string before the child is read, or a fault found later in the child would not reach the parent.
std::shared_ptr<std::string>& BinaryReader::SharedFault() {
  if (!fault_) fault_ = std::make_shared<std::string>();
  return fault_;
}

// Call this before moving position_, which goes into the text. In a nested reader the position and
// size are those of the blob, not of the whole file.
void BinaryReader::NoteFault(const std::string& what) {
  std::string& fault = *SharedFault();
  if (fault.empty()) fault = what + " at byte " + std::to_string(position_) + " of " + std::to_string(data_.size());
}

void BinaryReader::Refuse(const std::string& why) {
  std::string& fault = *SharedFault();
  if (fault.empty()) fault = why;
}

bool BinaryReader::RequireRange(std::string_view field, int64_t value, int64_t lo, int64_t hi) {
  if (value >= lo && value <= hi) return true;
  Refuse(std::string(field) + " is " + std::to_string(value) + ", outside " + std::to_string(lo) + ".." +
         std::to_string(hi));
  return false;
}

// All or nothing: with 3 bytes left, a 4-byte read notes the fault, jumps to the end and returns
// 0. The leftover bytes are dropped so that later fields read as 0 too instead of picking up
// misplaced data.
uint64_t BinaryReader::ReadScalar(uint32_t width) {
  if (Remaining() < width) {
    NoteFault("the data ends inside a " + std::to_string(width) + "-byte field");
    position_ = static_cast<uint32_t>(data_.size());
    return 0;
  }
  uint64_t v = 0;
  for (uint32_t i = 0; i < width; ++i) v |= static_cast<uint64_t>(data_[position_ + i]) << (8 * i);
  position_ += width;
  return v;
}

uint32_t BinaryReader::ReadLength() { return ClampLength(ReadU32()); }

uint32_t BinaryReader::ClampLength(uint32_t stored) {
  if (stored > Remaining()) {
    NoteFault("a length of " + std::to_string(stored) + " with " + std::to_string(Remaining()) + " bytes left");
  }
  return std::min(stored, Remaining());
}

// Dividing the bytes left avoids the overflow that count * elementSize could have, and the max
// keeps an elementSize of 0 from dividing by zero. With 10 bytes left and elements of 4, a count
// of 5 becomes 2.
uint32_t BinaryReader::CapCount(uint32_t count, uint32_t elementSize) {
  const uint32_t fit = Remaining() / std::max<uint32_t>(elementSize, 1);
  if (count > fit) {
    NoteFault("a count of " + std::to_string(count) + " where " + std::to_string(fit) + " fit");
  }
  return std::min(count, fit);
}

std::vector<uint8_t> BinaryReader::ReadBlobBytes() {
  const uint32_t len = ReadLength();
  std::vector<uint8_t> bytes(data_.begin() + position_, data_.begin() + position_ + len);
  position_ += len;
  return bytes;
}

BinaryReader& BinaryReader::ReadBlob(BinaryReader& out) {
  ReadWholeBlob(out);
  return *this;
}

bool BinaryReader::ReadWholeBlob(BinaryReader& out) {
  // Must be tested before ReadU32: a missing prefix reads as 0 and would otherwise pass for a
  // complete empty blob.
  const bool prefixThere = Remaining() >= kBlobPrefixSize;
  const uint32_t stored = ReadU32();
  const uint32_t len = ClampLength(stored);
  // The child gets its own copy of the bytes, so it stays valid after this reader is gone. out
  // must be a different reader, since its data is replaced from this one's.
  out.data_.assign(data_.begin() + position_, data_.begin() + position_ + len);
  out.position_ = 0;
  out.version_ = version_;
  out.fault_ = SharedFault();
  position_ += len;
  return prefixThere && len == stored;
}

void BinaryReader::ReadBlobArray(std::vector<BinaryReader>& out) {
  out.clear();
  const uint32_t stored = ReadU32();
  // Capped before resize, so a damaged count cannot make the vector huge. Blobs longer than their
  // prefix may still use up the data early; the remaining elements then come out empty.
  const uint32_t count = CapCount(stored, kBlobPrefixSize);
  out.resize(count);
  for (BinaryReader& element : out) ReadBlob(element);
}

void BinaryReader::ReadString(std::string& out) {
  const std::vector<uint8_t> bytes = ReadBlobBytes();
  out.assign(bytes.begin(), bytes.end());
}

// With n = 3 and 5 stored values all present, three are copied and the other 8 bytes skipped. With
// 5 stored but 10 bytes left, two are copied, the third becomes 0 and the 2 odd bytes are dropped
// by moving to the end.
void BinaryReader::ReadWordArray(uint32_t* out, uint32_t n) {
  const uint32_t stored = ReadU32();
  const uint32_t whole = CapCount(stored, 4);
  for (uint32_t i = 0; i < n; ++i) out[i] = i < whole ? ReadU32() : 0;
  if (whole > n) position_ += (whole - n) * 4;
  // Fewer whole values than stored: the data ends inside the array.
  if (whole < stored) position_ = static_cast<uint32_t>(data_.size());
}

void BinaryReader::ReadWordArray(int32_t* out, uint32_t n) {
  ReadWordArray(reinterpret_cast<uint32_t*>(out), n);
}

// The position moves by the stored length, not by n, so the next field is found even when the
// sizes differ: a run of 6 read into 4 bytes passes all 6.
void BinaryReader::ReadByteRun(uint8_t* out, uint32_t n) {
  const uint32_t len = ReadLength();
  const uint32_t copied = std::min(len, n);
  std::copy_n(data_.begin() + position_, copied, out);
  std::fill(out + copied, out + n, uint8_t{0});
  position_ += len;
}

std::vector<uint8_t> BinaryReader::ReadByteRunBytes() { return ReadBlobBytes(); }
