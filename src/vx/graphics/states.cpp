/*
 * Packs blend settings into the eight-word description and expands the packed state values into
 * plain structs. setField and getField are the two halves of the blend packing and must agree on
 * word, shift and mask; presets and the blend decode go through them. The decode overloads only
 * read their argument, and they fill in fixed values for settings the packed form does not hold.
 */
#include "vx/graphics/states.h"

#include <xxhash.h>

#include <cfloat>
#include <iterator>

namespace vx {

namespace {

constexpr uint32_t kHashSeed = 0x9E3779B1u;

// Bits of the 11-bit field that fit into the word at each position.
constexpr uint32_t fieldMask(int position) { return position == 2 ? 0x3FFu : 0x7FFu; }

}  // namespace

// Words 2 and 5 hold 1 because source One with destination Zero and Add packs to 1 for target 0.
// The 0xF in word 1 is target 0's full write mask.
void BlendDescription::setDefaults() {
  words[0] = 0;
  words[1] = 0xF;
  words[2] = 1;
  words[3] = 0;
  words[4] = 0;
  words[5] = 1;
  words[6] = 0;
  words[7] = 0;
}

uint32_t BlendDescription::getHash(const BlendDescription* description) {
  if (!description) return 0;
  return XXH32(description->words, sizeof(description->words), kHashSeed);
}

// Target must be 0 to 7. For target 4 with firstWord 2 the field lands in word 3 at shift 11;
// SrcAlpha (4), InvSrcAlpha (5) and Add pack to 0x54, stored as 0x2A000. Other targets' bits in
// the word are kept.
void BlendDescription::setField(int firstWord, int target, BlendFactor source, BlendFactor destination,
                                BlendOp operation) {
  const int word = firstWord + target / 3;
  const int position = target % 3;
  const int shift = 11 * position;
  // At shift 22 only ten bits remain, so targets 2 and 5 lose the operation's top bit: Max (4)
  // reads back as Add (0).
  const uint32_t mask = fieldMask(position);
  const uint32_t field = (static_cast<uint32_t>(source) & 0xFu) | (static_cast<uint32_t>(destination) & 0xFu) << 4 |
                         (static_cast<uint32_t>(operation) & 0x7u) << 8;
  words[word] = (words[word] & ~(mask << shift)) | ((field & mask) << shift);
}

BlendDescription::TargetBlend BlendDescription::getField(int firstWord, int target) const {
  const int position = target % 3;
  const uint32_t field = (words[firstWord + target / 3] >> (11 * position)) & fieldMask(position);
  return {static_cast<BlendFactor>(field & 0xFu), static_cast<BlendFactor>((field >> 4) & 0xFu),
          static_cast<BlendOp>((field >> 8) & 0x7u)};
}

// The mode is the index into kPresets, so the order of the rows is part of the interface. Write
// masks and the other targets are left alone, and target 0's alpha blend ends as One, Zero, Add
// for every mode.
void BlendDescription::setPreset(int mode) {
  struct Preset {
    BlendFactor source;
    BlendFactor destination;
  };
  static constexpr Preset kPresets[] = {
      {BlendFactor::SrcAlpha, BlendFactor::InvSrcAlpha},  // alpha blend
      {BlendFactor::SrcAlpha, BlendFactor::One},          // additive
      {BlendFactor::One, BlendFactor::InvSrcColor},       // screen
      {BlendFactor::DestColor, BlendFactor::Zero},        // multiply
      {BlendFactor::One, BlendFactor::InvSrcAlpha},       // premultiplied alpha
  };
  if (mode >= 0 && mode < static_cast<int>(std::size(kPresets))) {
    setTargetBlend(0, kPresets[mode].source, kPresets[mode].destination, BlendOp::Add);
    setBlendEnable(0, 1);
  } else {
    setBlendEnable(0, 0);
    setTargetBlend(0, BlendFactor::One, BlendFactor::Zero, BlendOp::Add);
  }
  resetAlphaBlend();
}

SamplerDesc decode(SamplerState state) {
  // Value initialization also zeroes borderColor, which is not set below.
  SamplerDesc d{};
  d.filter = state.getFilter();
  d.addressU = state.getAddressU();
  d.addressV = state.getAddressV();
  d.addressW = state.getAddressW();
  d.mipLodBias = 0.0f;
  d.maxAnisotropy = 16;
  d.comparison = ComparisonFunc::Never;
  d.minLod = -FLT_MAX;
  d.maxLod = FLT_MAX;
  return d;
}

RasterizerDesc decode(RasterizerState state) {
  // Filled by position, so the order must match the fields of RasterizerDesc.
  return {state.getFillMode(), state.getCullMode(), state.getFrontCounterClockwise() != 0, state.getDepthClip() != 0,
          state.getScissor() != 0};
}

// The default 0x007007C3 decodes to depth test and writes on with Less, stencil off, both masks
// 0xFF, and both faces Always with Keep for all three operations.
DepthStencilDesc decode(DepthStencilState state) {
  DepthStencilDesc d{};
  d.depthEnable = state.getDepthEnable() != 0;
  d.depthWrite = state.getDepthWrite() != 0;
  d.depthFunc = state.getDepthFunc();
  d.stencilEnable = state.getStencilEnable() != 0;
  // The packed state has one bit per mask, so only all or no stencil bits can be selected.
  d.stencilReadMask = state.getStencilReadMask() ? 0xFF : 0x00;
  d.stencilWriteMask = state.getStencilWriteMask() ? 0xFF : 0x00;
  d.front = {state.getFrontFunc(), state.getFrontFailOp(), state.getFrontDepthFailOp(), state.getFrontPassOp()};
  d.back = {state.getBackFunc(), state.getBackFailOp(), state.getBackDepthFailOp(), state.getBackPassOp()};
  return d;
}

BlendDesc decode(const BlendDescription& description) {
  BlendDesc d{};
  d.alphaToCoverage = description.getAlphaToCoverage() != 0;
  d.independentBlend = description.getIndependentBlend() != 0;
  // All eight targets are decoded even when independent blend is off.
  for (int t = 0; t < 8; ++t) {
    d.targets[t].enable = description.getBlendEnable(t) != 0;
    d.targets[t].color = description.getTargetBlend(t);
    d.targets[t].alpha = description.getAlphaBlend(t);
    d.targets[t].writeMask = static_cast<uint8_t>(description.getWriteMask(t));
  }
  return d;
}

}  // namespace vx
