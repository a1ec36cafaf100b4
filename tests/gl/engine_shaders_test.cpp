// The engine renderer's built-in shader programs on GL: their layout tables
// against GL's reflection, and each pixel program's result on known inputs,
// drawn through the renderer with its parameter callbacks.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "platform/gl/glshader.h"
#include "support/engine_gl.h"
#include "support/gl_shader_tables.h"
#include "vx/graphics/shaderprogramcache.h"
#include "vx/graphics/vertexdeclaration.h"
#include "vx/rendering/linearallocator.h"
#include "vx/text/encoding.h"

namespace {

using Orrin::Graphics::Vertex48;
using orrin::test::LayoutTable;
using orrin::test::Rgba;
using orrin::test::viewBlockAnd;

constexpr int kSize = 16;

// Built-in shader indices.
enum Shader { Basic = 0, Fill = 1, Monotone = 2, Invert = 3, Transition = 4, Grayscale = 5, MonotoneToo = 6,
              InvertToo = 7, Gaussian = 8, TransitionFilter = 9, Transfade = 10, Transblend = 11 };

// A parameter callback appending floats, four per constant.
Orrin::Graphics::ParameterCallback constants(std::vector<float> values) {
  return [values](vx::LinearAllocator& out) {
    if (void* at = out.take(values.size() * sizeof(float))) std::memcpy(at, values.data(), values.size() * 4);
  };
}

class EngineShaders : public orrin::test::EngineGLTest {
 protected:
  void SetUp() override {
    EngineGLTest::SetUp();
    target_ = makeTarget(kSize, kSize);
    renderer_->setCanvasSize(kSize, kSize);
  }

  // One quad over the whole target with the shader, no blending, the
  // textures in slots 0.. and the vertex colour; the mask coordinate
  // (texcoord z, w) is u, v unless `mirroredMask` runs it right to left.
  void drawWith(int shader, std::vector<vx::Texture*> textures, vx::Color color = {1, 1, 1, 1},
                bool mirroredMask = false) {
    frame(*target_, [&] {
      // The whole square target (beginFrame's viewport is its 16:9 letter-box).
      renderer_->setViewport({0, 0, kSize, kSize});
      renderer_->setBlendMode(Orrin::Graphics::QzRenderer::BlendNone);
      renderer_->setShaderByIndex(shader);
      for (size_t slot = 0; slot < textures.size(); ++slot) renderer_->setTexture(static_cast<int>(slot), textures[slot]);
      const float corners[4][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
      Vertex48 quad[4];
      for (int i = 0; i < 4; ++i) {
        const float u = corners[i][0], v = corners[i][1];
        quad[i] = {{u * kSize, v * kSize, 0, 1}, {color.r, color.g, color.b, color.a},
                   {u, v, mirroredMask ? 1 - u : u, v}};
      }
      renderer_->drawQuad(quad);
    });
  }

  // A mask whose red is `left` in the left half and `right` in the right half.
  std::shared_ptr<vx::Texture> halves(int left, int right) {
    std::vector<Rgba> texels;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) texels.push_back({x < kSize / 2 ? left : right, 0, 0, 255});
    return makeTexture(kSize, kSize, texels);
  }

  std::shared_ptr<vx::RenderTarget> target_;
};

TEST_F(EngineShaders, LayoutTablesMatchTheProgramsAndGLReflection) {
  const std::vector<LayoutTable> tables = {
      {u"dynamicbatch_vs", 416, orrin::test::viewBlockVars()},
      {u"basic_ps", 0, {}},
      {u"fill_ps", 0, {}},
      {u"monotone_ps", 528,
       viewBlockAnd({{"param", 416, 16, 0}, {"rgb_to_ybr", 432, 48, 3}, {"ybr_to_rgb", 480, 48, 3}})},
      {u"invert_ps", 0, {}},
      {u"gaussian_ps", 544, viewBlockAnd({{"offw", 416, 128, 8}})},
      {u"grayscale_ps", 0, {}},
      {u"transition_ps", 448, viewBlockAnd({{"vague", 416, 16, 0}, {"tiling", 432, 16, 0}})},
      {u"transition_filter_ps", 448, viewBlockAnd({{"vague", 416, 16, 0}, {"tiling", 432, 16, 0}})},
      {u"transfade_ps", 448, viewBlockAnd({{"param", 416, 16, 0}, {"backcolor", 432, 16, 0}})},
      {u"transblend_ps", 432, viewBlockAnd({{"param", 416, 16, 0}})},
  };
  vx::ShaderProgramCache& cache = vx::GraphicsSystem::getInstance()->getShaderProgramCache();
  for (const LayoutTable& t : tables) {
    const uint32_t id = vx::makeStringIdFromChars(t.program);
    const bool vertex = std::u16string_view(t.program) == u"dynamicbatch_vs";
    vx::ShaderProgram* shader = vertex ? cache.getVertexShader(id) : cache.getPixelShader(id);
    orrin::test::expectLayoutMatchesProgramAndGL(t, cache.getProgramData(id), dynamic_cast<vx::gl::GLShader*>(shader));
  }
  // Every shader object has both programs, and the vertex layout is Vertex48's.
  for (int i = 0; i < Orrin::Graphics::QzRenderer::ShaderCount; ++i) {
    EXPECT_NE(renderer_->getShader(i)->getVertexShader(), nullptr) << i;
    EXPECT_NE(renderer_->getShader(i)->getPixelShader(), nullptr) << i;
  }
  const vx::VertexDeclaration* layout =
      cache.getProgramData(vx::makeStringIdFromChars(u"dynamicbatch_vs"))->getVertexDeclaration();
  ASSERT_NE(layout, nullptr);
  EXPECT_EQ(layout->getStride(), 48u);
  EXPECT_EQ(layout->getElementOffset(vx::VertexSemantic::Color0), 16u);
  EXPECT_EQ(layout->getElementOffset(vx::VertexSemantic::TexCoord0), 32u);
}

TEST_F(EngineShaders, OneTexturePrograms) {
  auto texel = solidTexture({200, 100, 50, 128});
  auto red = solidTexture({255, 0, 0, 255});
  struct Case {
    const char* what;
    int shader;
    vx::Texture* texture;
    vx::Color color;
    Rgba want;
  };
  const Case cases[] = {
      {"fill: the colour", Fill, texel.get(), {0.2f, 0.4f, 0.6f, 0.8f}, {51, 102, 153, 204}},
      {"basic: texture times colour", Basic, texel.get(), {1, 0.5f, 1, 1}, {200, 50, 50, 128}},
      {"invert keeps alpha", Invert, texel.get(), {1, 1, 1, 1}, {55, 155, 205, 128}},
      {"invert, second object", InvertToo, texel.get(), {1, 1, 1, 1}, {55, 155, 205, 128}},
      // 0.298912 of full red.
      {"grayscale of pure red", Grayscale, red.get(), {1, 1, 1, 1}, {76, 76, 76, 255}},
      {"grayscale times colour", Grayscale, red.get(), {1, 1, 1, 0.5f}, {76, 76, 76, 128}},
      {"null texture: the vertex colour", Basic, nullptr, {0, 1, 0, 1}, {0, 255, 0, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    drawWith(c.shader, {c.texture}, c.color);
    expectNear(at(3, 3), c.want, 1);
    expectNear(at(kSize - 1, kSize - 1), c.want, 1);
  }
}

TEST_F(EngineShaders, MonotoneTintsThroughTheCallersMatrices) {
  auto texel = solidTexture({200, 100, 50, 255});
  // Identity matrices: Y = r, Cb = g, Cr = b. Colourfulness 0, tinted to
  // (0.5, 0.25) at full strength.
  const std::vector<float> identity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
  std::vector<float> values = {0.5f, 0.25f, 1.0f, 0.0f};
  values.insert(values.end(), identity.begin(), identity.end());
  values.insert(values.end(), identity.begin(), identity.end());
  for (int shader : {Monotone, MonotoneToo}) {
    SCOPED_TRACE(shader);
    renderer_->getShader(shader)->setParameterCallback(constants(values));
    drawWith(shader, {texel.get()});
    expectNear(at(5, 5), {200, 128, 64, 255}, 1);
  }
  // Colourfulness 1 and no tint keeps the picture.
  values[0] = values[1] = values[2] = 0.0f;
  values[3] = 1.0f;
  renderer_->getShader(Monotone)->setParameterCallback(constants(values));
  drawWith(Monotone, {texel.get()});
  expectNear(at(5, 5), {200, 100, 50, 255}, 1);
}

TEST_F(EngineShaders, GaussianWeighsFifteenTapsAlongItsOffsets) {
  // One white column (8) on black: pixel 8 +/- i receives exactly weight i.
  std::vector<Rgba> texels;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) texels.push_back(x == 8 ? Rgba{255, 255, 255, 255} : Rgba{0, 0, 0, 255});
  auto column = makeTexture(kSize, kSize, texels);
  const float weights[8] = {0.40f, 0.30f, 0.25f, 0.20f, 0.15f, 0.10f, 0.05f, 0.02f};
  std::vector<float> offw;
  for (int i = 0; i < 8; ++i) offw.insert(offw.end(), {i / static_cast<float>(kSize), 0.0f, weights[i], 0.0f});
  renderer_->getShader(Gaussian)->setParameterCallback(constants(offw));
  drawWith(Gaussian, {column.get()});
  for (int x = 1; x < kSize; ++x) {
    SCOPED_TRACE(x);
    const int w = static_cast<int>(weights[std::abs(x - 8)] * 255.0f + 0.5f);
    expectNear(at(x, 4), {w, w, w, 255}, 1);
  }
}

TEST_F(EngineShaders, MaskProgramsHaveAHardEdgeAtMaskValueOneHalf) {
  auto picture = solidTexture({255, 0, 0, 255});
  auto other = solidTexture({0, 255, 0, 255});
  // Mask reds 126 and 129 lie just either side of 0.5.
  auto mask = halves(126, 129);
  const Rgba red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255}, clearRed{255, 0, 0, 0};
  // a = -0.5, b large: m is 0 below mask 0.5 and 1 above.
  const std::vector<float> vague = {-0.5f, 1000.0f, 0, 0, /* tiling */ 0, 0, 1, 1};
  const std::vector<float> blend = {-0.5f, 1000.0f, 1, 1};
  const std::vector<float> fade = {-0.5f, 1000.0f, 1, 1, /* backcolor */ 0, 0, 1, 1};
  struct Case {
    const char* what;
    int shader;
    std::vector<float> values;
    std::vector<vx::Texture*> textures;
    bool mirroredMask;
    Rgba left, right;
  };
  const Case cases[] = {
      {"transition: alpha times m", Transition, vague, {picture.get(), mask.get()}, false, clearRed, red},
      {"transition filter: slot 0 over slot 1", TransitionFilter, vague,
       {picture.get(), other.get(), mask.get()}, false, green, red},
      {"transblend: slot 0 over slot 1", Transblend, blend, {picture.get(), other.get(), mask.get()}, false, green,
       red},
      {"transfade: slot 0 over the back colour", Transfade, fade, {picture.get(), mask.get()}, false, blue, red},
      {"transfade: the mask follows texcoord z, w", Transfade, fade, {picture.get(), mask.get()}, true, red, blue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    renderer_->getShader(c.shader)->setParameterCallback(constants(c.values));
    drawWith(c.shader, c.textures, {1, 1, 1, 1}, c.mirroredMask);
    expectNear(at(2, 8), c.left, 1);
    expectNear(at(kSize / 2 - 1, 8), c.left, 1);
    expectNear(at(kSize / 2, 8), c.right, 1);
    expectNear(at(kSize - 2, 8), c.right, 1);
  }
  // Tiling moves the transition's mask: shifted by half the picture, the halves swap.
  renderer_->getShader(TransitionFilter)->setParameterCallback(constants({-0.5f, 1000.0f, 0, 0, 0.5f, 0, 1, 1}));
  drawWith(TransitionFilter, {picture.get(), other.get(), mask.get()});
  expectNear(at(2, 8), red, 1);
  expectNear(at(kSize - 2, 8), green, 1);
}

}  // namespace
