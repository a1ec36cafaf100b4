/*
 * Checks that compact state words for sampling, rasterizing, depth-stencil and blending expand
 * into full descriptors, and that their setters change just the bits they own. Most cases start
 * from a known word, apply setters and compare the raw value, then decode it or read it back
 * through getters. The raw values fix the bit layout, so moving a field breaks them even when
 * setter and getter still agree. The blend description spans eight words and also has a hash,
 * which depends on the exact contents of those words.
 */
#include <gtest/gtest.h>
#include <xxhash.h>

#include <cfloat>

#include "vx/graphics/states.h"

namespace {

using namespace vx;

TEST(SamplerState, DecodesFilterAndAddressModes) {
  // 0xC5 is 11 00 01 01 in binary: W, V, U and filter from the top pair down, giving MirrorOnce,
  // Clamp, Wrap and Linear.
  const SamplerDesc d = decode(SamplerState(0xC5));
  EXPECT_EQ(d.filter, FilterMode::Linear);
  EXPECT_EQ(d.addressU, AddressMode::Wrap);
  EXPECT_EQ(d.addressV, AddressMode::Clamp);
  EXPECT_EQ(d.addressW, AddressMode::MirrorOnce);
  // The four two-bit fields use up the byte, so the values from here on are constants that decode
  // fills in.
  EXPECT_EQ(d.maxAnisotropy, 16u);
  EXPECT_EQ(d.comparison, ComparisonFunc::Never);
  EXPECT_EQ(d.mipLodBias, 0.0f);
  EXPECT_EQ(d.minLod, -FLT_MAX);
  EXPECT_EQ(d.maxLod, FLT_MAX);
  for (float c : d.borderColor) EXPECT_EQ(c, 0.0f);

  const SamplerDesc defaults = decode(SamplerState());
  EXPECT_EQ(defaults.filter, FilterMode::MinMagLinearMipPoint);
  EXPECT_EQ(defaults.addressU, AddressMode::Clamp);
}

TEST(SamplerState, SettersTouchOnlyTheirBits) {
  // Starting from all ones exposes a setter that clears too much: V owns bits 4 and 5, so storing
  // Clamp (0) turns 0xFF into 0xCF.
  SamplerState s(0xFF);
  s.setAddressV(AddressMode::Clamp);
  EXPECT_EQ(s.value, 0xCF);
  s.setFilter(FilterMode::Point);
  EXPECT_EQ(s.value, 0xCE);
  s.setAddressU(AddressMode::Mirror);
  s.setAddressW(AddressMode::Wrap);
  EXPECT_EQ(s.getFilter(), FilterMode::Point);
  EXPECT_EQ(s.getAddressU(), AddressMode::Mirror);
  EXPECT_EQ(s.getAddressV(), AddressMode::Clamp);
  EXPECT_EQ(s.getAddressW(), AddressMode::Wrap);
  s.setDefaults();
  EXPECT_EQ(s.value, 0);
}

TEST(RasterizerState, DecodesItsWord) {
  struct Case {
    uint32_t word;
    FillMode fill;
    CullMode cull;
    bool ccw, clip, scissor;
  };
  // Bit 0 is the fill mode, bits 1 and 2 the cull mode, bit 3 the winding, bit 4 depth clip and
  // bit 5 scissor. The word 5 therefore means wireframe with cull value 2, which is None.
  const Case cases[] = {
      {16, FillMode::Solid, CullMode::Back, false, true, false},
      {5, FillMode::Wireframe, CullMode::None, false, false, false},
      {0, FillMode::Solid, CullMode::Back, false, false, false},
      {2 | 8 | 32, FillMode::Solid, CullMode::Front, true, false, true},
      {0xFFFFFFC0u | 16, FillMode::Solid, CullMode::Back, false, true, false},  // high bits ignored
  };
  for (const Case& c : cases) {
    const RasterizerDesc d = decode(RasterizerState(c.word));
    EXPECT_EQ(d.fill, c.fill) << c.word;
    EXPECT_EQ(d.cull, c.cull) << c.word;
    EXPECT_EQ(d.frontCounterClockwise, c.ccw) << c.word;
    EXPECT_EQ(d.depthClip, c.clip) << c.word;
    EXPECT_EQ(d.scissor, c.scissor) << c.word;
  }
  EXPECT_EQ(RasterizerState().value, 16u);
}

TEST(RasterizerState, SettersTouchOnlyTheirBits) {
  RasterizerState r(0xFFFFFFFFu);
  r.setCullMode(CullMode::Back);
  EXPECT_EQ(r.value, 0xFFFFFFF9u);
  r.setDepthClip(0);
  r.setFillMode(FillMode::Solid);
  r.setFrontCounterClockwise(0);
  // Bits 0 to 4 are now clear, while scissor and the unused high bits keep their ones: setters
  // preserve the bits that decode ignores.
  EXPECT_EQ(r.value, 0xFFFFFFE0u);
  r = RasterizerState(0);
  r.enableScissor();
  EXPECT_EQ(r.value, 32u);
  EXPECT_EQ(r.getScissor(), 1u);
}

TEST(DepthStencilState, DecodesDefaultsAndAlways) {
  const DepthStencilDesc d = decode(DepthStencilState());
  EXPECT_TRUE(d.depthEnable);
  EXPECT_TRUE(d.depthWrite);
  EXPECT_EQ(d.depthFunc, ComparisonFunc::Less);
  EXPECT_FALSE(d.stencilEnable);
  EXPECT_EQ(d.stencilReadMask, 0xFF);
  EXPECT_EQ(d.stencilWriteMask, 0xFF);
  for (const DepthStencilState::Face& f : {d.front, d.back}) {
    EXPECT_EQ(f.func, ComparisonFunc::Always);
    EXPECT_EQ(f.failOp, StencilOp::Keep);
    EXPECT_EQ(f.depthFailOp, StencilOp::Keep);
    EXPECT_EQ(f.passOp, StencilOp::Keep);
  }

  // The 7 at bit 8 and the 7 at bit 20 are the front and back stencil functions, both Always; the
  // zeros above each are Keep operations.
  const DepthStencilDesc always = decode(DepthStencilState(0x007007DF));
  EXPECT_TRUE(always.depthEnable);
  EXPECT_TRUE(always.depthWrite);
  EXPECT_EQ(always.depthFunc, ComparisonFunc::Always);

  DepthStencilState s;
  s.setDepthFuncAlways();
  EXPECT_EQ(s.value, 0x007007DFu);
}

TEST(DepthStencilState, FaceSettersPackFourFields) {
  DepthStencilState s(0);
  s.setFrontFace(ComparisonFunc::Equal, StencilOp::Zero, StencilOp::Replace, StencilOp::Decrement);
  // From bit 8 up, three bits each: function, fail, depth fail, pass. The fields 2, 1, 2 and 7
  // combine to 0xE8A, which lands in the word as 0xE8A00.
  EXPECT_EQ(s.value, (2u | 1u << 3 | 2u << 6 | 7u << 9) << 8);
  s.setBackFace(ComparisonFunc::Greater, StencilOp::Invert, StencilOp::IncrementSaturate, StencilOp::Increment);
  EXPECT_EQ(s.getBackFunc(), ComparisonFunc::Greater);
  EXPECT_EQ(s.getBackFailOp(), StencilOp::Invert);
  EXPECT_EQ(s.getBackDepthFailOp(), StencilOp::IncrementSaturate);
  EXPECT_EQ(s.getBackPassOp(), StencilOp::Increment);
  // The front pass operation sits directly below the back face's bits, so this shows that setting
  // the back face left it alone.
  EXPECT_EQ(s.getFrontPassOp(), StencilOp::Decrement);
  s.setStencilEnable(1);
  // Each stencil mask is a single switch in the word: 0 decodes to 0x00 and 1 to 0xFF.
  s.setStencilReadMask(0);
  s.setStencilWriteMask(1);
  const DepthStencilDesc d = decode(s);
  EXPECT_TRUE(d.stencilEnable);
  EXPECT_EQ(d.stencilReadMask, 0x00);
  EXPECT_EQ(d.stencilWriteMask, 0xFF);
  EXPECT_FALSE(d.depthEnable);
}

TEST(BlendDescription, DefaultsWriteRgbaWithoutBlending) {
  BlendDescription b;
  // Word 0 holds the switches, word 1 the write masks, words 2 to 4 the colour fields and words 5
  // to 7 the alpha fields. The ones in words 2 and 5 are source One for target 0.
  const uint32_t expected[8] = {0, 0xF, 1, 0, 0, 1, 0, 0};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(b.words[i], expected[i]);
  const BlendDesc d = decode(b);
  EXPECT_FALSE(d.targets[0].enable);
  EXPECT_EQ(d.targets[0].writeMask, 0xF);
  EXPECT_EQ(d.targets[0].color.source, BlendFactor::One);
  EXPECT_EQ(d.targets[0].color.destination, BlendFactor::Zero);
  EXPECT_EQ(d.targets[0].alpha.source, BlendFactor::One);
  EXPECT_EQ(d.targets[1].writeMask, 0);

  EXPECT_EQ(BlendDescription::getHash(nullptr), 0u);
  // The hash covers all eight words, 32 bytes, so changing any field feeds into it.
  EXPECT_EQ(b.getHash(), XXH32(b.words, 32, 0x9E3779B1u));
}

TEST(BlendDescription, PresetsSetTargetZero) {
  struct Case {
    int mode;
    uint32_t w0;
    uint32_t field;
  };
  // field = source | destination << 4 | operation << 8
  const Case cases[] = {
      {0, 0x4, 4 | 5 << 4}, {1, 0x4, 4 | 1 << 4}, {2, 0x4, 1 | 3 << 4},
      {3, 0x4, 8 | 0 << 4}, {4, 0x4, 1 | 5 << 4}, {7, 0x0, 1},       {-1, 0x0, 1},
  };
  for (const Case& c : cases) {
    BlendDescription b;
    b.setPreset(c.mode);
    EXPECT_EQ(b.words[0], c.w0) << c.mode;
    EXPECT_EQ(b.words[2] & 0x7FF, c.field) << c.mode;
    EXPECT_EQ(b.words[5] & 0x7FF, 1u) << c.mode;
  }
  // Switching blending off again keeps the other words.
  BlendDescription b;
  b.setPreset(0);
  b.setAlphaToCoverage(1);
  b.setPreset(9);
  // Bit 0 is alpha to coverage, which survives; only the enable bit at position 2 was cleared.
  EXPECT_EQ(b.words[0], 1u);
  EXPECT_EQ(b.words[2], 1u);
}

TEST(BlendDescription, TargetFieldsSitInTheirWords) {
  BlendDescription b;
  b.setTargetBlend(4, BlendFactor::SrcAlpha, BlendFactor::InvSrcAlpha, BlendOp::Add);
  // Three targets share a word at 11 bits apiece, so target 4 is the second field of word 3 and
  // starts at bit 11.
  EXPECT_EQ(b.words[3], (4u | 5u << 4) << 11);
  b.setBlendEnable(4, 1);
  b.setWriteMask(4, 0x7);
  // Enable bits start at bit 2, which puts target 4 at bit 6; write masks take four bits each,
  // which puts it at bit 16 of word 1.
  EXPECT_EQ(b.words[0], 1u << 6);
  EXPECT_EQ(b.words[1], 0xFu | 0x7u << 16);
  const BlendDesc d = decode(b);
  EXPECT_TRUE(d.targets[4].enable);
  EXPECT_EQ(d.targets[4].color.source, BlendFactor::SrcAlpha);
  EXPECT_EQ(d.targets[4].color.destination, BlendFactor::InvSrcAlpha);
  EXPECT_EQ(d.targets[4].writeMask, 0x7);

  // Target 2 starts at bit 22: only the operation's two low bits fit.
  BlendDescription t;
  t.setTargetBlend(2, BlendFactor::SrcAlphaSaturate, BlendFactor::DestColor, BlendOp::Max);
  EXPECT_EQ(t.words[2] >> 22, 10u | 8u << 4);
  EXPECT_EQ(t.getTargetBlend(2).operation, BlendOp::Add);  // Max (4) loses its high bit
  t.setTargetBlend(2, BlendFactor::One, BlendFactor::One, BlendOp::Min);
  EXPECT_EQ(t.getTargetBlend(2).operation, BlendOp::Min);
  EXPECT_EQ(t.words[2] & 0x3FFFFF, 1u);  // targets 0 and 1 untouched

  // Target 7: colour field in word 4 at bit 11.
  BlendDescription a;
  a.setIndependentBlend(1);
  a.setTargetBlend(7, BlendFactor::Zero, BlendFactor::One, BlendOp::RevSubtract);
  EXPECT_EQ(a.words[4], (0u | 1u << 4 | 2u << 8) << 11);
  EXPECT_EQ(a.getTargetBlend(7).operation, BlendOp::RevSubtract);
  // Only the independent blend bit is set: choosing factors for a target does not enable its
  // blending.
  EXPECT_EQ(a.words[0], 2u);
}

}  // namespace
