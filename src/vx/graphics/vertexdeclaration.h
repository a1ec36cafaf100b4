#pragma once
// A vertex layout by semantic slot, as a fixed 144-byte record whose id is the
// hash of its bytes. Shader programs carry one; the graphics context builds
// its vertex-array state from it. Declarations are static data built once
// (reset, addElement..., computeId) and never changed afterwards.
#include <array>
#include <cstdint>
#include <string_view>

#include "vx/graphics/pixelformat.h"

namespace vx {

enum class VertexSemantic : uint32_t {
  Position = 0,
  Normal = 1,
  Tangent = 2,
  Binormal = 3,
  Color0 = 4,
  Color1 = 5,
  Indices = 6,
  Weights = 7,
  TexCoord0 = 8,
  TexCoord1 = 9,
  TexCoord2 = 10,
  TexCoord3 = 11,
  TexCoord4 = 12,
  TexCoord5 = 13,
  TexCoord6 = 14,
  TexCoord7 = 15,
  InstanceMatrix0 = 16,
  InstanceMatrix1 = 17,
  InstanceMatrix2 = 18,
  InstanceMatrix3 = 19,
  InstanceColor = 20,
  InstancePalette = 21,
};

inline constexpr uint32_t VertexSemanticCount = 22;

// "POSITION", "NORMAL", ..., "TEXCOORD", "IMATRIX", "ICOLOR", "IPALETTE".
std::string_view getSemanticName(VertexSemantic slot);
// The index within the name: 0 for most slots, 1 for Color1, 0..7 for the
// texture coordinates, 0..3 for the instance matrix rows.
uint32_t getSemanticIndex(VertexSemantic slot);
// Slots 16..21 carry per-instance data.
bool isInstanceSemantic(VertexSemantic slot);

#pragma pack(push, 1)
class VertexDeclaration {
 public:
  static constexpr uint16_t EmptySlot = 0xFFFF;

  // A declaration starts reset.
  VertexDeclaration() { reset(); }

  // Id, stride and count 0; every order and offset 0; every format EmptySlot.
  void reset();
  // Puts the element into the slot (the slot must be 0..21): its format's low
  // six bits, the number of elements added before it and the stride so far
  // as its offset; then the count grows by one and the stride by the format's
  // bytes. Adding to a filled slot overwrites the slot, while count and stride
  // still grow.
  VertexDeclaration& addElement(VertexSemantic slot, PixelFormat format);
  // id = XXH32 (seed 0x9E3779B1) of the 144 bytes with the id field still 0.
  void computeId();

  uint32_t getId() const { return id_; }
  uint32_t getStride() const { return stride_; }
  uint32_t getElementCount() const { return elementCount_; }
  bool hasElement(VertexSemantic slot) const { return elementFormat_[index(slot)] != EmptySlot; }
  // The slot's format (low six bits), or PixelFormat(0x3F) for an empty slot.
  PixelFormat getElementFormat(VertexSemantic slot) const {
    return static_cast<PixelFormat>(elementFormat_[index(slot)] & 0x3F);
  }
  // The raw format field: EmptySlot for an empty slot.
  uint16_t getElementFormatCode(VertexSemantic slot) const { return elementFormat_[index(slot)]; }
  uint16_t getElementOrder(VertexSemantic slot) const { return elementOrder_[index(slot)]; }
  uint16_t getElementOffset(VertexSemantic slot) const { return elementOffset_[index(slot)]; }

 private:
  static constexpr uint32_t index(VertexSemantic slot) { return static_cast<uint32_t>(slot); }

  uint32_t id_;
  uint32_t stride_;
  uint32_t elementCount_;
  std::array<uint16_t, VertexSemanticCount> elementOrder_;
  std::array<uint16_t, VertexSemanticCount> elementOffset_;
  std::array<uint16_t, VertexSemanticCount> elementFormat_;
};
#pragma pack(pop)

static_assert(sizeof(VertexDeclaration) == 144, "the declaration's bytes are its identity");

}  // namespace vx
