#pragma once
// Fixed-function pipeline state as small packed values: a sampler byte, a
// rasterizer word, a depth-stencil word and a 32-byte blend description.
// They are compared and hashed as integers; the graphics context turns each
// distinct value into device state once and caches it.
//
// Every setter clears its own bits and ORs in the new value; the boolean
// setters take 0 or 1. The decode functions spell a value out field by field
// for the device layer.
#include <cstdint>

namespace vx {

// Indices held in the packed fields.
enum class FilterMode : uint32_t { MinMagLinearMipPoint = 0, Linear = 1, Point = 2, Anisotropic = 3 };
enum class AddressMode : uint32_t { Clamp = 0, Wrap = 1, Mirror = 2, MirrorOnce = 3 };
enum class ComparisonFunc : uint32_t {
  Less = 0,
  LessEqual = 1,
  Equal = 2,
  GreaterEqual = 3,
  Greater = 4,
  NotEqual = 5,
  Never = 6,
  Always = 7,
};
enum class StencilOp : uint32_t {
  Keep = 0,
  Zero = 1,
  Replace = 2,
  IncrementSaturate = 3,
  DecrementSaturate = 4,
  Invert = 5,
  Increment = 6,
  Decrement = 7,
};
enum class BlendFactor : uint32_t {
  Zero = 0,
  One = 1,
  SrcColor = 2,
  InvSrcColor = 3,
  SrcAlpha = 4,
  InvSrcAlpha = 5,
  DestAlpha = 6,
  InvDestAlpha = 7,
  DestColor = 8,
  InvDestColor = 9,
  SrcAlphaSaturate = 10,
};
enum class BlendOp : uint32_t { Add = 0, Subtract = 1, RevSubtract = 2, Min = 3, Max = 4 };
enum class CullMode : uint32_t { Back = 0, Front = 1, None = 2 };
enum class FillMode : uint32_t { Solid = 0, Wireframe = 1 };
// Topology index of a draw.
enum class PrimitiveTopology : int32_t { TriangleList = 0, TriangleStrip = 1, LineList = 2, LineStrip = 3, PointList = 4 };

// Bits 0-1 filter, 2-3 address U, 4-5 address V, 6-7 address W.
struct SamplerState {
  uint8_t value = 0;

  constexpr SamplerState() = default;
  constexpr explicit SamplerState(uint8_t v) : value(v) {}

  void setDefaults() { value = 0; }
  void setFilter(FilterMode f) { setField(0, static_cast<uint32_t>(f)); }
  void setAddressU(AddressMode m) { setField(2, static_cast<uint32_t>(m)); }
  void setAddressV(AddressMode m) { setField(4, static_cast<uint32_t>(m)); }
  void setAddressW(AddressMode m) { setField(6, static_cast<uint32_t>(m)); }
  constexpr FilterMode getFilter() const { return static_cast<FilterMode>(value & 3u); }
  constexpr AddressMode getAddressU() const { return static_cast<AddressMode>((value >> 2) & 3u); }
  constexpr AddressMode getAddressV() const { return static_cast<AddressMode>((value >> 4) & 3u); }
  constexpr AddressMode getAddressW() const { return static_cast<AddressMode>((value >> 6) & 3u); }

  constexpr bool operator==(const SamplerState&) const = default;

 private:
  void setField(int shift, uint32_t v) {
    value = static_cast<uint8_t>((value & ~(3u << shift)) | ((v & 3u) << shift));
  }
};

// Bit 0 fill mode, bits 1-2 cull mode, bit 3 front counter-clockwise,
// bit 4 depth clip, bit 5 scissor; other bits are ignored.
struct RasterizerState {
  static constexpr uint32_t Default = 16;  // solid, cull back, clockwise front, depth clip on
  uint32_t value = Default;

  constexpr RasterizerState() = default;
  constexpr explicit RasterizerState(uint32_t v) : value(v) {}

  void setDefaults() { value = Default; }
  void setFillMode(FillMode m) { setField(0, 1u, static_cast<uint32_t>(m)); }
  void setCullMode(CullMode m) { setField(1, 3u, static_cast<uint32_t>(m)); }
  void setFrontCounterClockwise(uint32_t on) { setField(3, 1u, on); }
  void setDepthClip(uint32_t on) { setField(4, 1u, on); }
  // Scissor can only be switched on.
  void enableScissor() { value |= 1u << 5; }
  constexpr FillMode getFillMode() const { return static_cast<FillMode>(value & 1u); }
  constexpr CullMode getCullMode() const { return static_cast<CullMode>((value >> 1) & 3u); }
  constexpr uint32_t getFrontCounterClockwise() const { return (value >> 3) & 1u; }
  constexpr uint32_t getDepthClip() const { return (value >> 4) & 1u; }
  constexpr uint32_t getScissor() const { return (value >> 5) & 1u; }

  constexpr bool operator==(const RasterizerState&) const = default;

 private:
  void setField(int shift, uint32_t mask, uint32_t v) { value = (value & ~(mask << shift)) | ((v & mask) << shift); }
};

// Bit 0 depth enable, bit 1 depth write, bits 2-4 depth function, bit 5
// stencil enable, bit 6 stencil read mask (0x00/0xFF), bit 7 stencil write
// mask; front face bits 8-19 and back face bits 20-31, each as function,
// fail, depth-fail and pass operation (3 bits each).
struct DepthStencilState {
  static constexpr uint32_t Default = 0x007007C3;  // depth LESS with writes, stencil off
  uint32_t value = Default;

  struct Face {
    ComparisonFunc func;
    StencilOp failOp;
    StencilOp depthFailOp;
    StencilOp passOp;
  };

  constexpr DepthStencilState() = default;
  constexpr explicit DepthStencilState(uint32_t v) : value(v) {}

  void setDefaults() { value = Default; }
  void setDepthEnable(uint32_t on) { setField(0, 1u, on); }
  void setDepthWrite(uint32_t on) { setField(1, 1u, on); }
  // The only depth-function setter: makes the test ALWAYS pass.
  void setDepthFuncAlways() { value |= 0x1Cu; }
  void setStencilEnable(uint32_t on) { setField(5, 1u, on); }
  void setStencilReadMask(uint32_t on) { setField(6, 1u, on); }
  void setStencilWriteMask(uint32_t on) { setField(7, 1u, on); }
  void setFrontFace(ComparisonFunc func, StencilOp fail, StencilOp depthFail, StencilOp pass) {
    setFace(8, func, fail, depthFail, pass);
  }
  void setBackFace(ComparisonFunc func, StencilOp fail, StencilOp depthFail, StencilOp pass) {
    setFace(20, func, fail, depthFail, pass);
  }

  constexpr uint32_t getDepthEnable() const { return value & 1u; }
  constexpr uint32_t getDepthWrite() const { return (value >> 1) & 1u; }
  constexpr ComparisonFunc getDepthFunc() const { return static_cast<ComparisonFunc>((value >> 2) & 7u); }
  constexpr uint32_t getStencilEnable() const { return (value >> 5) & 1u; }
  constexpr uint32_t getStencilReadMask() const { return (value >> 6) & 1u; }
  constexpr uint32_t getStencilWriteMask() const { return (value >> 7) & 1u; }
  constexpr ComparisonFunc getFrontFunc() const { return static_cast<ComparisonFunc>((value >> 8) & 7u); }
  constexpr StencilOp getFrontFailOp() const { return static_cast<StencilOp>((value >> 11) & 7u); }
  constexpr StencilOp getFrontDepthFailOp() const { return static_cast<StencilOp>((value >> 14) & 7u); }
  constexpr StencilOp getFrontPassOp() const { return static_cast<StencilOp>((value >> 17) & 7u); }
  constexpr ComparisonFunc getBackFunc() const { return static_cast<ComparisonFunc>((value >> 20) & 7u); }
  constexpr StencilOp getBackFailOp() const { return static_cast<StencilOp>((value >> 23) & 7u); }
  constexpr StencilOp getBackDepthFailOp() const { return static_cast<StencilOp>((value >> 26) & 7u); }
  constexpr StencilOp getBackPassOp() const { return static_cast<StencilOp>((value >> 29) & 7u); }

  constexpr bool operator==(const DepthStencilState&) const = default;

 private:
  void setField(int shift, uint32_t mask, uint32_t v) { value = (value & ~(mask << shift)) | ((v & mask) << shift); }
  void setFace(int shift, ComparisonFunc func, StencilOp fail, StencilOp depthFail, StencilOp pass) {
    const uint32_t bits = (static_cast<uint32_t>(func) & 7u) | (static_cast<uint32_t>(fail) & 7u) << 3 |
                          (static_cast<uint32_t>(depthFail) & 7u) << 6 | (static_cast<uint32_t>(pass) & 7u) << 9;
    value = (value & ~(0xFFFu << shift)) | (bits << shift);
  }
};

// Eight words:
//  w0    bit 0 alpha to coverage, bit 1 independent blend, bit 2+t blend enable of target t;
//  w1    write mask of target t in bits 4t..4t+3;
//  w2-w4 colour blend of target t in word 2 + t/3 at bit 11*(t%3): source (4 bits),
//        destination (4 bits), operation (3 bits; only its two low bits fit at bit 22);
//  w5-w7 alpha blend, same layout.
struct BlendDescription {
  uint32_t words[8] = {0, 0xF, 1, 0, 0, 1, 0, 0};

  struct TargetBlend {
    BlendFactor source;
    BlendFactor destination;
    BlendOp operation;
  };

  // No blending; target 0 writes RGBA with ONE, ZERO, ADD; targets 1-7 write nothing.
  void setDefaults();
  // XXH32 of the 32 bytes, seed 0x9E3779B1; 0 for a missing description.
  static uint32_t getHash(const BlendDescription* description);
  uint32_t getHash() const { return getHash(this); }

  void setAlphaToCoverage(uint32_t on) { setBit(0, 0, on); }
  void setIndependentBlend(uint32_t on) { setBit(0, 1, on); }
  void setBlendEnable(int target, uint32_t on) { setBit(0, 2 + target, on); }
  void setWriteMask(int target, uint32_t mask) {
    words[1] = (words[1] & ~(0xFu << (4 * target))) | ((mask & 0xFu) << (4 * target));
  }
  void setTargetBlend(int target, BlendFactor source, BlendFactor destination, BlendOp operation) {
    setField(2, target, source, destination, operation);
  }
  // Target 0's alpha blend back to ONE, ZERO, ADD.
  void resetAlphaBlend() { setField(5, 0, BlendFactor::One, BlendFactor::Zero, BlendOp::Add); }
  // Target 0 only: 0 alpha blend, 1 additive, 2 screen, 3 multiply,
  // 4 premultiplied alpha; any other mode switches blending off.
  void setPreset(int mode);

  constexpr uint32_t getAlphaToCoverage() const { return words[0] & 1u; }
  constexpr uint32_t getIndependentBlend() const { return (words[0] >> 1) & 1u; }
  constexpr uint32_t getBlendEnable(int target) const { return (words[0] >> (2 + target)) & 1u; }
  constexpr uint32_t getWriteMask(int target) const { return (words[1] >> (4 * target)) & 0xFu; }
  TargetBlend getTargetBlend(int target) const { return getField(2, target); }
  TargetBlend getAlphaBlend(int target) const { return getField(5, target); }

  bool operator==(const BlendDescription&) const = default;

 private:
  void setBit(int word, int bit, uint32_t on) { words[word] = (words[word] & ~(1u << bit)) | ((on & 1u) << bit); }
  void setField(int firstWord, int target, BlendFactor source, BlendFactor destination, BlendOp operation);
  TargetBlend getField(int firstWord, int target) const;
};

static_assert(sizeof(SamplerState) == 1);
static_assert(sizeof(RasterizerState) == 4);
static_assert(sizeof(DepthStencilState) == 4);
static_assert(sizeof(BlendDescription) == 32);

// Values spelled out for the device layer.
struct SamplerDesc {
  FilterMode filter;
  AddressMode addressU;
  AddressMode addressV;
  AddressMode addressW;
  float mipLodBias;
  uint32_t maxAnisotropy;
  ComparisonFunc comparison;
  float borderColor[4];
  float minLod;
  float maxLod;
};

struct RasterizerDesc {
  FillMode fill;
  CullMode cull;
  bool frontCounterClockwise;
  bool depthClip;
  bool scissor;
};

struct DepthStencilDesc {
  bool depthEnable;
  bool depthWrite;
  ComparisonFunc depthFunc;
  bool stencilEnable;
  uint8_t stencilReadMask;
  uint8_t stencilWriteMask;
  DepthStencilState::Face front;
  DepthStencilState::Face back;
};

struct BlendDesc {
  struct Target {
    bool enable;
    BlendDescription::TargetBlend color;
    BlendDescription::TargetBlend alpha;
    uint8_t writeMask;
  };
  bool alphaToCoverage;
  bool independentBlend;
  Target targets[8];
};

SamplerDesc decode(SamplerState state);
RasterizerDesc decode(RasterizerState state);
DepthStencilDesc decode(DepthStencilState state);
BlendDesc decode(const BlendDescription& description);

}  // namespace vx
