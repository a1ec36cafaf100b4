/*
 * Builds vertex layouts slot by slot and gives each an id hashed from its own bytes. addElement
 * packs elements one after another, with the running stride as the next offset, so the order of
 * calls decides the layout. computeId belongs after the last addElement, because it covers every
 * field. The semantic lookups read a constant table indexed by slot number.
 */
#include "vx/graphics/vertexdeclaration.h"

#include <xxhash.h>

#include <array>
#include <cstring>

namespace vx {

namespace {

struct SemanticEntry {
  std::string_view name;
  uint32_t index;
};

// Row i describes slot i, so the rows must keep the order of VertexSemantic.
constexpr std::array<SemanticEntry, VertexSemanticCount> kSemantics = {{
    {"POSITION", 0}, {"NORMAL", 0},   {"TANGENT", 0},  {"BINORMAL", 0}, {"COLOR", 0},    {"COLOR", 1},
    {"INDICES", 0},  {"WEIGHTS", 0},  {"TEXCOORD", 0}, {"TEXCOORD", 1}, {"TEXCOORD", 2}, {"TEXCOORD", 3},
    {"TEXCOORD", 4}, {"TEXCOORD", 5}, {"TEXCOORD", 6}, {"TEXCOORD", 7}, {"IMATRIX", 0},  {"IMATRIX", 1},
    {"IMATRIX", 2},  {"IMATRIX", 3},  {"ICOLOR", 0},   {"IPALETTE", 0},
}};

constexpr uint32_t kIdSeed = 0x9E3779B1u;

}  // namespace

std::string_view getSemanticName(VertexSemantic slot) {
  const auto i = static_cast<uint32_t>(slot);
  // An out-of-range slot gives an empty name rather than a read past the table.
  return i < VertexSemanticCount ? kSemantics[i].name : std::string_view();
}

uint32_t getSemanticIndex(VertexSemantic slot) {
  const auto i = static_cast<uint32_t>(slot);
  return i < VertexSemanticCount ? kSemantics[i].index : 0;
}

bool isInstanceSemantic(VertexSemantic slot) {
  const auto i = static_cast<uint32_t>(slot);
  return i >= 16 && i < VertexSemanticCount;
}

void VertexDeclaration::reset() {
  id_ = 0;
  stride_ = 0;
  elementCount_ = 0;
  elementOrder_.fill(0);
  elementOffset_.fill(0);
  elementFormat_.fill(EmptySlot);
}

VertexDeclaration& VertexDeclaration::addElement(VertexSemantic slot, PixelFormat format) {
  const uint32_t i = index(slot);
  elementFormat_[i] = static_cast<uint16_t>(static_cast<uint32_t>(format) & 0x3F);
  elementOrder_[i] = static_cast<uint16_t>(elementCount_);
  // Taken before the stride grows: after a 96-bit element, the next one starts at byte 12.
  elementOffset_[i] = static_cast<uint16_t>(stride_);
  elementCount_ += 1;
  stride_ += static_cast<uint16_t>(getBitsPerPixel(format) / 8);
  return *this;
}

void VertexDeclaration::computeId() {
  // The id is part of the hashed bytes; clearing it makes repeated calls give the same value.
  id_ = 0;
  // The record is packed little-endian data; hash exactly its 144 bytes.
  std::array<unsigned char, sizeof(VertexDeclaration)> bytes;
  std::memcpy(bytes.data(), this, bytes.size());
  id_ = XXH32(bytes.data(), bytes.size(), kIdSeed);
}

}  // namespace vx
