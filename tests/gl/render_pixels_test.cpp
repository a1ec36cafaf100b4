// Frames drawn through the renderer and the GL graphics context on the
// software GL of SDL's offscreen driver, read back pixel by pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "platform/gl/glgraphicsdevice.h"
#include "platform/gl/glstate.h"
#include "platform/gl/gltexture.h"
#include "support/gl_system.h"
#include "support/sprite_vertex.h"
#include "vx/graphics/graphicsdevice.h"
#include "vx/graphics/graphicssystem.h"
#include "vx/graphics/rendertarget.h"
#include "vx/graphics/resourcebuffer.h"
#include "vx/graphics/shaderprogramcache.h"
#include "vx/graphics/swapchain.h"
#include "vx/graphics/texture.h"
#include "vx/platform/backends.h"
#include "vx/rendering/renderer.h"
#include "vx/system/applicationsettings.h"
#include "vx/text/encoding.h"

namespace {

using namespace vx;
using orrin::test::pixelAt;
using orrin::test::readPixels;
using orrin::test::Rgba;

// Side of the square target, and also the row width that at() uses. The probe points in the tests
// assume 128: (32, 64) is the middle of the left half and (96, 64) the middle of the right.
constexpr int kSize = 128;
// View 0 is the main window's, which finds its target through a lookup, so these tests draw into
// view 1 with a target they set themselves.
constexpr uint8_t kView = 1;

using orrin::test::SpriteVertex;

// A quad (or, with `triangle`, the first three corners as one triangle) in
// pixels, top-left corner first.
struct Shape {
  // In the order top-left, top-right, bottom-left, bottom-right. Both index lists in shapeGeometry
  // rely on this order for their winding.
  SpriteVertex corners[4];
  bool triangle;
};

// Geometry callback of a sprite command: writes the shape's vertices and indices into the
// renderer's dynamic buffers and returns the vertex count. Room in both buffers is checked before
// anything is taken from either, so a full index buffer leaves no stray vertices behind; the
// result is then 0. Indices start at `base`, the position of this shape's first vertex.
uint32_t shapeGeometry(void* userData, LinearAllocator& vertices, LinearAllocator& indices, uint32_t base) {
  const auto* s = static_cast<const Shape*>(userData);
  const uint32_t n = s->triangle ? 3 : 4;
  const uint32_t indexCount = s->triangle ? 3 : 6;
  if (!vertices.hasRoom(n * sizeof(SpriteVertex)) || !indices.hasRoom(indexCount * 4)) return 0;
  std::memcpy(vertices.take(n * sizeof(SpriteVertex)), s->corners, n * sizeof(SpriteVertex));
  // Corners: 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right; both
  // triangles clockwise on screen, as the static quad list has them.
  const uint32_t quad[6] = {base, base + 3, base + 2, base, base + 1, base + 3};
  const uint32_t tri[3] = {base, base + 1, base + 2};
  std::memcpy(indices.take(indexCount * 4), s->triangle ? tri : quad, indexCount * 4);
  return n;
}

// All four corners share one depth and one colour, with bytes scaled to 0..1 (128 becomes about
// 0.502). The result is a full quad; a test that wants a triangle sets the flag afterwards.
Shape quad(float x0, float y0, float x1, float y1, float z, Rgba c) {
  auto v = [&](float x, float y, float u, float w) {
    return SpriteVertex{x, y, z, u, w, c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
  };
  return {{v(x0, y0, 0, 0), v(x1, y0, 1, 0), v(x0, y1, 0, 1), v(x1, y1, 1, 1)}, false};
}

// Tests queue clears and sprites, then call frame(), which runs the queue and copies the target
// into pixels_. at() reads that copy, so it shows the state at the last readback and not what has
// been queued since.
class RenderPixelsTest : public orrin::test::GLSystemTest {
 protected:
  // A failed assertion here makes gtest skip the test body, so the tests use the context and the
  // renderer without checking them again.
  void SetUp() override {
    ASSERT_EQ(initResult_, 0) << "no GL device";
    system_ = GraphicsSystem::getInstance();
    context_ = system_->getGraphicsContext(0);
    // The context belongs to the shared graphics system, so bindings left by an earlier test are
    // dropped before this one starts.
    context_->clearState();
    ApplicationSettings settings;
    settings.transientCommandBufferSize = 1 << 20;
    settings.dynamicVertexBufferSize = 1 << 20;
    settings.dynamicIndexBufferSize = 1 << 18;
    ASSERT_TRUE(renderer_.initialize(settings));
    target_ = device().createRenderTarget(1, kSize, kSize, PixelFormat::R8G8B8A8_UNORM);
    ASSERT_NE(target_, nullptr);
    setView(target_.get());
  }

  GraphicsDevice& device() { return *system_->getGraphicsDevice(); }
  ShaderProgramCache& cache() { return system_->getShaderProgramCache(); }
  ShaderProgram* vertexShader(const char16_t* name) { return cache().getVertexShader(makeStringId(WStringView(name))); }
  ShaderProgram* pixelShader(const char16_t* name) { return cache().getPixelShader(makeStringId(WStringView(name))); }

  // View kView draws into the target in pixel coordinates, y down, depth 0..1.
  void setView(RenderTarget* target) {
    // Size, projection, viewport and scissor all come from the target given, so the helper also
    // serves targets that are not kSize square.
    renderer_.setRenderTargets(kView, 1, &target, nullptr);
    const auto w = static_cast<float>(target->getTexture()->getWidth());
    const auto h = static_cast<float>(target->getTexture()->getHeight());
    // The bottom edge is h and the top edge 0, which is what makes y grow downwards. Swapping them
    // would turn the picture over and also reverse the winding of each shape.
    renderer_.setMatrices(kView, Matrix::identity(), Matrix::orthographicOffCenter(0, w, h, 0, 0, 1));
    renderer_.setViewport(kView, {0, 0, w, h});
    renderer_.setScissor(kView, {0, 0, w, h});
  }

  // A sprite command for the shape, with sprite_vs and sprite_solid.
  RenderCommand* sprite(const Shape& shape) {
    // The shape is copied into payload space allocated with the command, because geometryCallback
    // gets a pointer to it through userData and the caller's Shape is often a temporary that is
    // gone before the flush.
    RenderCommand* c = renderer_.allocateCommand(sizeof(Shape));
    EXPECT_NE(c, nullptr);
    if (!c) return nullptr;
    auto* payload = new (Renderer::getPayload(c)) Shape(shape);
    c->geometryCallback = shapeGeometry;
    c->userData = payload;
    c->vertexShader = vertexShader(u"sprite_vs");
    c->pixelShader = pixelShader(u"sprite_solid");
    c->state.depthStencil = DepthStencilState(0);  // no depth buffer bound
    return c;
  }

  // `depth` is the sort depth of the queue and has nothing to do with the z of the vertices. A
  // failed assertion in here returns from this helper alone; the test goes on, marked as failed.
  void submit(RenderCommand* c, int16_t depth = 0) { ASSERT_TRUE(renderer_.submitGenerated(kView, 1, depth, c)); }

  // Reads back target_ and no other. Tests that draw into a target of their own flush and call
  // readPixels themselves.
  void frame() {
    renderer_.flush();
    pixels_ = readPixels(context_, *target_);
  }

  Rgba at(int x, int y) const { return pixelAt(pixels_, kSize, x, y); }

  // Tolerance is per channel: 0 for plain opaque colours, 1 or 2 where blending or a shader's
  // arithmetic may round differently from the expected value.
  static void expectNear(const Rgba& got, const Rgba& want, int tolerance, const char* what) {
    EXPECT_NEAR(got.r, want.r, tolerance) << what;
    EXPECT_NEAR(got.g, want.g, tolerance) << what;
    EXPECT_NEAR(got.b, want.b, tolerance) << what;
    EXPECT_NEAR(got.a, want.a, tolerance) << what;
  }

  // Queued like a sprite, so it takes effect at the next flush and has to be called before the
  // sprites that should lie on top of it.
  void clear(Rgba c) { renderer_.clear(kView, 0, Color::fromBytes(c.r, c.g, c.b, c.a)); }

  GraphicsSystem* system_ = nullptr;
  GraphicsContext* context_ = nullptr;
  Renderer renderer_;
  std::shared_ptr<RenderTarget> target_;
  std::vector<uint8_t> pixels_;
};

TEST_F(RenderPixelsTest, ClearFillsTheViewport) {
  clear({10, 200, 30, 255});
  frame();
  ASSERT_EQ(pixels_.size(), size_t{kSize} * kSize * 4);
  expectNear(at(0, 0), {10, 200, 30, 255}, 0, "top-left");
  expectNear(at(kSize - 1, kSize - 1), {10, 200, 30, 255}, 0, "bottom-right");
}

TEST_F(RenderPixelsTest, AClockwiseTriangleSurvivesBackFaceCulling) {
  clear({0, 0, 0, 255});
  // Clockwise on screen: top-left, top-right, bottom-left (y down).
  Shape cw = quad(8, 8, 56, 56, 0.5f, {255, 0, 0, 255});
  // The triangle keeps the half of the square nearest its top-left corner: (20, 20) is inside, as
  // its offsets from (8, 8) add up to 24, less than the side of 48.
  cw.triangle = true;
  // The same corners the other way round, further right.
  Shape ccw = quad(72, 8, 120, 56, 0.5f, {0, 255, 0, 255});
  ccw.triangle = true;
  // Exchanging the second and third corner covers the same pixels with the opposite winding, so
  // culling is the one thing that can make the two triangles differ.
  std::swap(ccw.corners[1], ccw.corners[2]);
  submit(sprite(cw));
  submit(sprite(ccw));
  frame();
  expectNear(at(20, 20), {255, 0, 0, 255}, 0, "clockwise drawn");
  expectNear(at(84, 20), {0, 0, 0, 255}, 0, "counter-clockwise culled");

  // With front faces counter-clockwise the culling swaps.
  clear({0, 0, 0, 255});
  RenderCommand* a = sprite(cw);
  RenderCommand* b = sprite(ccw);
  // The flag changes which winding counts as the front while back faces are still the ones culled,
  // so the two results trade places.
  a->state.rasterizer.setFrontCounterClockwise(1);
  b->state.rasterizer.setFrontCounterClockwise(1);
  submit(a);
  submit(b);
  frame();
  expectNear(at(20, 20), {0, 0, 0, 255}, 0, "clockwise culled");
  expectNear(at(84, 20), {0, 255, 0, 255}, 0, "counter-clockwise drawn");
}

// GL counts rows from the bottom, so without a correction for that the strip, 4 pixels high, would
// turn up in the last row instead of the first.
TEST_F(RenderPixelsTest, TopOfTheProjectionIsMemoryRowZero) {
  clear({0, 0, 0, 255});
  submit(sprite(quad(0, 0, 16, 4, 0.5f, {255, 255, 255, 255})));
  frame();
  expectNear(at(0, 0), {255, 255, 255, 255}, 0, "row 0");
  expectNear(at(0, kSize - 1), {0, 0, 0, 255}, 0, "last row");
}

TEST_F(RenderPixelsTest, DepthBeyondTheFarPlaneDrawsOnlyWithoutDepthClip) {
  // Sprite depth counters reach 65535: with depth clip off they clamp.
  clear({0, 0, 0, 255});
  // The projection maps z 0..1, so 60000 is far behind the far plane for both quads. They differ
  // in the rasterizer state alone: the second keeps the default, which has depth clip on.
  RenderCommand* unclipped = sprite(quad(16, 16, 48, 48, 60000.0f, {0, 0, 255, 255}));
  unclipped->state.rasterizer = RasterizerState(0);
  RenderCommand* clipped = sprite(quad(80, 16, 112, 48, 60000.0f, {0, 0, 255, 255}));
  submit(unclipped);
  submit(clipped);
  frame();
  expectNear(at(32, 32), {0, 0, 255, 255}, 0, "depth clip off");
  expectNear(at(96, 32), {0, 0, 0, 255}, 0, "depth clip on");
}

TEST_F(RenderPixelsTest, EachBlendPresetMixesAsItsFactorsSay) {
  const Rgba dst = {60, 120, 200, 255};
  const Rgba src = {200, 100, 40, 128};
  // The expected blend per channel in 0..1: `s` source, `d` destination, `sa` source alpha. For
  // red in mode 0 that is 200 * 0.502 + 60 * 0.498, about 130; in mode 1 it is 100.4 + 60, about
  // 160; in mode 4 it is 200 + 29.9, about 230. Mode 5 falls to the default and replaces the
  // destination.
  auto mix = [](double s, double d, double sa, int mode) -> double {
    switch (mode) {
      case 0: return s * sa + d * (1 - sa);
      case 1: return s * sa + d;
      case 2: return s + d * (1 - s);
      case 3: return s * d;
      case 4: return s + d * (1 - sa);
      default: return s;
    }
  };
  for (int mode : {0, 1, 2, 3, 4, 5}) {
    // Each mode starts from a fresh destination; without the clear it would blend over the result
    // of the mode before.
    clear(dst);
    RenderCommand* c = sprite(quad(0, 0, kSize, kSize, 0.5f, src));
    c->state.blend.setPreset(mode);
    submit(c);
    frame();
    const double sa = src.a / 255.0;
    auto channel = [&](int s, int d) {
      return static_cast<int>(std::lround(std::clamp(mix(s / 255.0, d / 255.0, sa, mode), 0.0, 1.0) * 255.0));
    };
    // Alpha is expected to be the source's 128 in each mode, although the destination holds 255:
    // the presets mix the colour channels and write alpha unblended.
    const Rgba want = {channel(src.r, dst.r), channel(src.g, dst.g), channel(src.b, dst.b), src.a};
    const std::string what = "mode " + std::to_string(mode);
    expectNear(at(64, 64), want, 2, what.c_str());
  }
}

TEST_F(RenderPixelsTest, ScissorEdgesAreTruncated) {
  GLint box[4];
  // The edges are truncated, not the size. Left is 10.9, so 10; right is 10.9 + 100.2 = 111.1, so
  // 111; the width is 111 - 10 = 101. Truncating the width itself would give 100 and lose a
  // column. Likewise the height is 71 - 20 = 51.
  gl::GLGraphicsContext::scissorBox({10.9f, 20.5f, 100.2f, 50.9f}, box);
  EXPECT_EQ(box[0], 10);
  EXPECT_EQ(box[1], 20);
  EXPECT_EQ(box[2], 101);
  EXPECT_EQ(box[3], 51);

  clear({0, 0, 0, 255});
  renderer_.setScissor(kView, {10.9f, 20.5f, 100.2f, 50.9f});
  RenderCommand* c = sprite(quad(0, 0, kSize, kSize, 0.5f, {255, 255, 255, 255}));
  // Setting the view's scissor rectangle is not enough: a command is cut by it when its own
  // rasterizer state enables the scissor.
  c->state.rasterizer.enableScissor();
  submit(c);
  frame();
  struct Probe {
    int x, y;
    bool inside;
  };
  // Pairs on both sides of each edge. The box covers x 10 to 110 and y 20 to 70, so 110 and 70 are
  // the last white column and row, and 111 and 71 the first black ones.
  const Probe probes[] = {{10, 20, true},  {9, 20, false},  {10, 19, false}, {110, 70, true},
                          {111, 70, false}, {110, 71, false}, {60, 45, true}};
  for (const Probe& p : probes) {
    const Rgba want = p.inside ? Rgba{255, 255, 255, 255} : Rgba{0, 0, 0, 255};
    const std::string what = std::to_string(p.x) + "," + std::to_string(p.y);
    expectNear(at(p.x, p.y), want, 0, what.c_str());
  }
}

TEST_F(RenderPixelsTest, TheLetterboxOfEachAspectKeepsItsBars) {
  // A 128x96 target (4:3): 16:9 gets bars above and below, 1:1 at the sides.
  auto target = device().createRenderTarget(2, 128, 96, PixelFormat::R8G8B8A8_UNORM);
  ASSERT_NE(target, nullptr);
  setView(target.get());
  struct Case {
    float aspect;
    vx::ViewRect box;
  };
  // For 16:9 the full width of 128 gives a height of 72 and bars of (96 - 72) / 2 = 12. For 0.75
  // the full height of 96 gives a width of 72 and bars of (128 - 72) / 2 = 28. For 1.0 the
  // expected box is the whole target.
  const Case cases[] = {{16.0f / 9.0f, {0, 12, 128, 72}}, {1.0f, {0, 0, 128, 96}}, {0.75f, {28, 0, 72, 96}}};
  for (const Case& c : cases) {
    // Back to the full target first: the previous case left its box as the viewport, and a clear
    // limited to that box would leave old pixels in the bars.
    renderer_.setViewport(kView, {0, 0, 128, 96});
    clear({0, 0, 0, 255});
    // Flushed on its own so that the black is drawn with the full viewport before the smaller box
    // replaces it.
    renderer_.flush();
    // The clear covers the viewport only.
    const vx::ViewRect box = renderer_.getAspectViewport(kView, c.aspect);
    EXPECT_EQ(box, c.box) << c.aspect;
    renderer_.setViewport(kView, box);
    clear({255, 0, 0, 255});
    renderer_.flush();
    const std::vector<uint8_t> bytes = readPixels(context_, *target);
    ASSERT_EQ(bytes.size(), size_t{128} * 96 * 4);
    // Looks at the red byte alone, which is enough to tell the red clear from the black one.
    auto red = [&](int x, int y) { return bytes[(static_cast<size_t>(y) * 128 + x) * 4] == 255; };
    const int x0 = static_cast<int>(box.x), y0 = static_cast<int>(box.y);
    // x1 and y1 lie one past the box, so the last pixel inside is (x1 - 1, y1 - 1).
    const int x1 = x0 + static_cast<int>(box.width), y1 = y0 + static_cast<int>(box.height);
    EXPECT_TRUE(red(x0, y0)) << c.aspect;
    EXPECT_TRUE(red(x1 - 1, y1 - 1)) << c.aspect;
    // Outside each edge that has a bar, the black of the first clear.
    EXPECT_TRUE(x0 == 0 || !red(x0 - 1, y0)) << c.aspect;
    // The test for an edge without a bar comes first and short-circuits, so red() is not asked for
    // a pixel outside the target.
    EXPECT_TRUE(y0 == 0 || !red(x0, y0 - 1)) << c.aspect;
    EXPECT_TRUE(x1 == 128 || !red(x1, y1 - 1)) << c.aspect;
    EXPECT_TRUE(y1 == 96 || !red(x1 - 1, y1)) << c.aspect;
  }
}

TEST_F(RenderPixelsTest, TheDepthBufferHidesFartherSprites) {
  auto depth = device().createDepthBuffer(4, kSize, kSize, PixelFormat::D32_FLOAT);
  ASSERT_NE(depth, nullptr);
  RenderTarget* t = target_.get();
  // Replaces the binding made by setView with one that has a depth buffer; the view's matrices,
  // viewport and scissor stay as they were.
  renderer_.setRenderTargets(kView, 1, &t, depth.get());
  clear({0, 0, 0, 255});  // colour, and depth at the far plane
  auto withDepth = [&](const Shape& shape) {
    RenderCommand* c = sprite(shape);
    // sprite() turns depth testing off, so each command here has to turn it on again.
    c->state.depthStencil.setDefaults();  // LESS with writes
    return c;
  };
  // Drawn in this order: near red, then a farther green over it, then a nearer blue.
  submit(withDepth(quad(16, 16, 80, 80, 0.5f, {255, 0, 0, 255})), 3);
  // This is the draw that proves the test: green comes after red and overlaps it from 48 to 80, so
  // at (60, 60) it would win by order alone. Its z of 0.7 is not less than the stored 0.5, and red
  // stays.
  submit(withDepth(quad(48, 48, 112, 112, 0.7f, {0, 255, 0, 255})), 2);
  submit(withDepth(quad(64, 16, 96, 40, 0.3f, {0, 0, 255, 255})), 1);
  frame();
  expectNear(at(60, 60), {255, 0, 0, 255}, 0, "red in front of green");
  expectNear(at(100, 100), {0, 255, 0, 255}, 0, "green alone");
  expectNear(at(70, 30), {0, 0, 255, 255}, 0, "blue in front of red");
}

TEST_F(RenderPixelsTest, TheMainWindowTargetIsView0) {
  auto backBuffer = device().createRenderTarget(3, 64, 32, PixelFormat::R8G8B8A8_UNORM);
  ASSERT_NE(backBuffer, nullptr);
  // The test gives view 0 no target through setRenderTargets; the renderer gets it from this
  // callback, here with no depth buffer.
  renderer_.setMainWindowLookup([&](std::shared_ptr<RenderTarget>& bb, DepthBuffer*& depth) {
    bb = backBuffer;
    depth = nullptr;
    return true;
  });
  renderer_.clear(0, 0, Color(0, 1, 0, 1));
  renderer_.flush();
  const std::vector<uint8_t> bytes = readPixels(context_, *backBuffer);
  ASSERT_EQ(bytes.size(), size_t{64} * 32 * 4);
  // Pixels are four bytes in RGBA order, so byte 1 is the green of the first pixel and the third
  // byte from the end the green of the last.
  EXPECT_EQ(bytes[1], 255);
  EXPECT_EQ(bytes[bytes.size() - 3], 255);
}

// Direct use of the context: a texture, a constant buffer of our own and a
// pixel shader with a cut-off.
class RenderContextTest : public RenderPixelsTest {
 protected:
  // Makes a texture with a single mip level and fills it from `texels`, which must be tightly
  // packed and match the format and size. Failure is reported with EXPECT because ASSERT cannot be
  // used in a function that returns a value; callers check the pointer.
  std::shared_ptr<Texture> texture(PixelFormat format, int w, int h, const std::vector<uint8_t>& texels) {
    TextureDesc desc;
    desc.type = TextureType::Texture2D;
    desc.format = format;
    desc.usage = ResourceUsage::GpuRead | ResourceUsage::GpuWrite;
    desc.width = w;
    desc.height = h;
    desc.depth = 1;
    desc.mipLevels = 1;
    desc.arraySize = 1;
    auto t = device().createTexture(77, desc);
    EXPECT_NE(t, nullptr);
    if (t) t->getSurface(0, 0)->writeRange(context_, 0, texels.size(), texels.data());
    return t;
  }

  // Draws the vertices (a quad in the static order) with the given shaders.
  void drawQuad(ShaderProgram* vs, ShaderProgram* ps, const void* vertices, uint64_t stride,
                const std::vector<Texture*>& textures, ConstantBuffer* vertexConstants, ConstantBuffer* pixelConstants,
                SamplerState sampler) {
    // Goes past the renderer and its queue: the buffers are made for this one draw, each state it
    // depends on is set on the context directly, and the target is read back at the end. The
    // target is not cleared, so successive calls add to one picture.
    auto vb = device().createVertexBuffer(ResourceUsage::GpuRead, stride, 4, vertices);
    const uint32_t indices[6] = {0, 3, 2, 0, 1, 3};
    auto ib = device().createIndexBuffer(ResourceUsage::GpuRead, PixelFormat::R32_UINT, 6, indices);
    ASSERT_NE(vb, nullptr);
    ASSERT_NE(ib, nullptr);
    RenderTarget* t = target_.get();
    GraphicsContext& c = *context_;
    c.setRenderTargets(1, &t, nullptr);
    c.setViewport({0, 0, kSize, kSize});
    c.setScissor({0, 0, kSize, kSize});
    // The default state culls back faces, so the four vertices must be given top-left, top-right,
    // bottom-left, bottom-right for the index list to make clockwise triangles.
    c.setRasterizerState(RasterizerState());
    c.setDepthStencilState(DepthStencilState(0));
    c.setBlendState(BlendDescription());
    c.setVertexShader(vs);
    c.setPixelShader(ps);
    c.setVertexConstantBuffer(0, vertexConstants);
    c.setPixelConstantBuffer(0, pixelConstants);
    // The position in the list is the texture slot, and all slots share one sampler.
    for (size_t i = 0; i < textures.size(); ++i) {
      c.setPixelTexture(static_cast<int>(i), textures[i]);
      c.setPixelSampler(static_cast<int>(i), sampler);
    }
    c.setVertexStream(0, vb.get());
    c.setIndexBuffer(ib.get());
    c.setPrimitiveTopology(0);
    c.drawIndexed(6, 0, 0);
    pixels_ = readPixels(context_, *target_);
  }
};

TEST_F(RenderContextTest, SpriteCutoutDiscardsAtTheCutoff) {
  auto white = texture(PixelFormat::R8G8B8A8_UNORM, 1, 1, {255, 255, 255, 255});
  ASSERT_NE(white, nullptr);
  struct Cutoff {
    float value;
    float pad[3];
  };
  // Left half alpha 0.5 (discarded at cut-off 0.5), right half 0.75 (kept).
  auto v = [](float x, float y, float a) { return SpriteVertex{x, y, 0.5f, 0, 0, 1, 1, 1, a}; };
  // Alpha comes from the vertex, as the texture is opaque white. Both 0.5 and 0.75 are exact in
  // floating point, so the comparison at the cut-off itself does not depend on rounding.
  const Cutoff cutoff = {0.5f, {}};
  auto constants = device().createConstantBuffer(ResourceUsage::GpuRead, sizeof(cutoff), &cutoff);
  ASSERT_NE(constants, nullptr);
  // Clip-space positions: the vertex shader reads viewProj from its block,
  // so bind an identity there.
  const Matrix identity = Matrix::identity();
  // Zero apart from the matrix at byte 288. With an identity there, positions given in -1..1 pass
  // through unchanged.
  std::vector<uint8_t> block(416, 0);
  std::memcpy(block.data() + 288, &identity, sizeof(identity));
  auto view = device().createConstantBuffer(ResourceUsage::GpuRead, block.size(), block.data());
  ASSERT_NE(view, nullptr);

  renderer_.clear(kView, 0, Color(0, 0, 0, 1));
  // The clear is queued but drawQuad acts at once, so the queue has to run first or the clear
  // would come too late.
  renderer_.flush();
  const SpriteVertex left[4] = {v(-1, 1, 0.5f), v(0, 1, 0.5f), v(-1, -1, 0.5f), v(0, -1, 0.5f)};
  drawQuad(vertexShader(u"sprite_vs"), pixelShader(u"sprite_cutout"), left, sizeof(SpriteVertex), {white.get()},
           view.get(), constants.get(), SamplerState());
  const SpriteVertex right[4] = {v(0, 1, 0.75f), v(1, 1, 0.75f), v(0, -1, 0.75f), v(1, -1, 0.75f)};
  drawQuad(vertexShader(u"sprite_vs"), pixelShader(u"sprite_cutout"), right, sizeof(SpriteVertex), {white.get()},
           view.get(), constants.get(), SamplerState());
  expectNear(at(32, 64), {0, 0, 0, 255}, 0, "alpha at the cut-off");
  // 0.75 * 255 is 191.25, stored as 191: the quad is drawn without blending, so its alpha replaces
  // the 255 of the clear.
  expectNear(at(96, 64), {255, 255, 255, 191}, 1, "alpha above the cut-off");
}

TEST_F(RenderContextTest, MoviePixelShaderConvertsYCbCr) {
  struct Sample {
    int y, cb, cr;
  };
  // The first two are white and black in video range, where luma runs from 16 to 235; the others
  // have strong chroma, so a swap of Cb and Cr would show.
  const Sample samples[] = {{235, 128, 128}, {16, 128, 128}, {81, 90, 240}, {145, 54, 34}, {180, 100, 170}};
  for (const Sample& s : samples) {
    auto luma = texture(PixelFormat::R8_UNORM, 1, 1, {static_cast<uint8_t>(s.y)});
    // Cb in the upper half of the chroma texture, Cr in the lower.
    auto chroma = texture(PixelFormat::R8_UNORM, 1, 2, {static_cast<uint8_t>(s.cb), static_cast<uint8_t>(s.cr)});
    ASSERT_NE(luma, nullptr);
    ASSERT_NE(chroma, nullptr);
    struct MovieVertex {
      float x, y, u, v;
    };
    const MovieVertex quadVertices[4] = {{-1, 1, 0, 0}, {1, 1, 1, 0}, {-1, -1, 0, 1}, {1, -1, 1, 1}};
    SamplerState point;
    // Cb and Cr are neighbouring rows of one texture; linear filtering would mix them near the
    // border between them.
    point.setFilter(FilterMode::Point);
    drawQuad(vertexShader(u"movie_vs"), pixelShader(u"movie_ps"), quadVertices, sizeof(MovieVertex),
             {luma.get(), chroma.get()}, nullptr, nullptr, point);

    // Chroma is centred on 0.5, not on 128/255, so a chroma byte of 128 leaves a rest of about
    // 0.002. For Y 16 the expected colour is therefore (1, 0, 1) and not pure black.
    const double y = s.y / 255.0, cb = s.cb / 255.0 - 0.5, cr = s.cr / 255.0 - 0.5;
    // The black level is subtracted after the matrix, in the loop below. That equals taking it off
    // the luma first, because y enters each channel with a factor of 1.
    const double rgb[3] = {y + 1.5748 * cr, y - 0.187324 * cb - 0.468124 * cr, y + 1.8556 * cb};
    int want[3];
    for (int i = 0; i < 3; ++i)
      want[i] = static_cast<int>(std::lround(std::clamp((rgb[i] - 0.0627451) * 1.1643835, 0.0, 1.0) * 255.0));
    const std::string what = "Y'CbCr " + std::to_string(s.y) + " " + std::to_string(s.cb) + " " + std::to_string(s.cr);
    expectNear(at(64, 64), {want[0], want[1], want[2], 255}, 1, what.c_str());
  }
}

// Joint indices are integer attributes and colours normalized bytes: a
// vertex skinned to joint 1 moves by that joint's translation.
TEST_F(RenderContextTest, SkinningReadsIntegerJointIndices) {
  struct SkinnedVertex {
    float x, y, z;
    float u, v;
    uint8_t color[4];
    uint16_t indices[4];
    uint16_t weights[4];
  };
  // 12 bytes of position, 8 of texture coordinates, 4 of colour and 8 each of indices and weights.
  // The size is also the stride of the vertex buffer, so padding would shift what the shader
  // reads.
  static_assert(sizeof(SkinnedVertex) == 40);
  // The left half of clip space, skinned fully to joint 1.
  auto v = [](float x, float y) { return SkinnedVertex{x, y, 0, 0, 0, {255, 0, 0, 255}, {1, 0, 0, 0}, {65535, 0, 0, 0}}; };
  // Weight 65535 is the full weight, so joint 1 alone moves the vertex; the other three influences
  // have weight 0.
  const SkinnedVertex quadVertices[4] = {v(-1, 1), v(0, 1), v(-1, -1), v(0, -1)};

  // viewProj and model identity; joint 0 identity, joint 1 a move of +1 in x.
  // Registers are matrix columns: the translation sits in each register's w.
  std::vector<float> block(65504 / 4, 0.0f);
  // Takes a byte offset and copies one matrix of 16 floats, 64 bytes. The array reference in the
  // signature rejects arrays of another length.
  auto setRegisters = [&](uint32_t offset, const float (&r)[16]) { std::memcpy(&block[offset / 4], r, 64); };
  const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  const float moveRight[16] = {1, 0, 0, 1, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  setRegisters(288, identity);
  setRegisters(416, identity);
  setRegisters(544, identity);
  // Joint matrices follow each other from byte 544 in steps of 64, so this is joint 1. Were the
  // index read as a normalized value, 1 would become almost 0 and pick joint 0, whose identity
  // leaves the quad in the left half; the two probes below tell these cases apart.
  setRegisters(544 + 64, moveRight);
  auto constants = device().createConstantBuffer(ResourceUsage::GpuRead, block.size() * 4, block.data());
  ASSERT_NE(constants, nullptr);

  renderer_.clear(kView, 0, Color(0, 0, 0, 1));
  renderer_.flush();
  drawQuad(vertexShader(u"gltf_skinning_vs"), pixelShader(u"sprite_solid"), quadVertices, sizeof(SkinnedVertex), {},
           constants.get(), nullptr, SamplerState());
  expectNear(at(96, 64), {255, 0, 0, 255}, 0, "moved by joint 1");
  expectNear(at(32, 64), {0, 0, 0, 255}, 0, "nothing left behind");
}

TEST_F(RenderContextTest, StateCachesMakeEachValueOnce) {
  auto* gl = dynamic_cast<gl::GLGraphicsContext*>(context_);
  ASSERT_NE(gl, nullptr);
  // The cache may already hold states from earlier draws on this context, so the test compares the
  // growth and not the total. The growth of one relies on nothing having drawn with state 5
  // before.
  const size_t rasterizers = gl->getStateCache().rasterizerCount();
  for (int i = 0; i < 3; ++i) {
    RenderCommand* c = sprite(quad(0, 0, 8, 8, 0.5f, {255, 255, 255, 255}));
    c->state.rasterizer = RasterizerState(5);  // wireframe, no culling
    c->state.samplers[0] = SamplerState(0xC5);
    submit(c, static_cast<int16_t>(i));
    // Flushing inside the loop applies the same state in three separate runs, and the cache must
    // still gain a single entry.
    renderer_.flush();
  }
  EXPECT_EQ(gl->getStateCache().rasterizerCount(), rasterizers + 1);
  const gl::GLSamplerParameters p = gl::toGL(SamplerState(0xC5), true);
  EXPECT_EQ(p.minFilter, static_cast<GLenum>(GL_LINEAR_MIPMAP_LINEAR));
  // The three axes have different wrap modes, so address fields mixed up in the conversion would
  // be noticed.
  EXPECT_EQ(p.wrapS, static_cast<GLenum>(GL_REPEAT));
  EXPECT_EQ(p.wrapT, static_cast<GLenum>(GL_CLAMP_TO_EDGE));
  EXPECT_EQ(p.wrapR, static_cast<GLenum>(GL_MIRROR_CLAMP_TO_EDGE));
  const gl::GLRasterizer r = gl::toGL(RasterizerState(5));
  EXPECT_EQ(r.polygonMode, static_cast<GLenum>(GL_LINE));
  EXPECT_FALSE(r.cull);
  EXPECT_TRUE(r.depthClamp);
  EXPECT_FALSE(r.scissor);
  const gl::GLDepthStencil d = gl::toGL(DepthStencilState(0x007007DF));
  // GL writes no depth while the depth test is disabled, so a state that passes always but writes
  // depth still needs the test enabled.
  EXPECT_TRUE(d.depthTest);
  EXPECT_EQ(d.depthMask, GL_TRUE);
  EXPECT_EQ(d.depthFunc, static_cast<GLenum>(GL_ALWAYS));
  BlendDescription b;
  // Target 4 rather than 0, so that the conversion has to read the fields of the right target.
  b.setTargetBlend(4, BlendFactor::SrcAlpha, BlendFactor::InvSrcAlpha, BlendOp::Add);
  b.setIndependentBlend(1);
  const gl::GLBlend g = gl::toGL(b);
  EXPECT_EQ(g.targets[4].source, static_cast<GLenum>(GL_SRC_ALPHA));
  EXPECT_EQ(g.targets[4].destination, static_cast<GLenum>(GL_ONE_MINUS_SRC_ALPHA));
  // Without independent blending every target follows target 0.
  b.setIndependentBlend(0);
  // Target 0 was never changed and still has the default source factor of one; the SrcAlpha stored
  // for target 4 is ignored.
  EXPECT_EQ(gl::toGL(b).targets[4].source, static_cast<GLenum>(GL_ONE));
  EXPECT_EQ(gl::toGL(b).targets[4].mask[0], GL_TRUE);
}

TEST_F(RenderContextTest, PresentPassesSyncModesOneToFourAsTheInterval) {
  // Stands in for a window and records the interval of each present, so no display timing is
  // involved.
  struct RecordingSwapChain : SwapChain {
    std::shared_ptr<RenderTarget> getBackBuffer() override { return {}; }
    void present(uint32_t syncInterval) override { intervals.push_back(syncInterval); }
    std::vector<uint32_t> intervals;
  };
  RecordingSwapChain swapChain;
  for (int mode : {0, 1, 2, 4, 5, 7, -1}) context_->present(&swapChain, mode);
  // One entry per call, in order: 1, 2 and 4 pass through, while 0, 5, 7 and -1 all arrive as
  // interval 0.
  EXPECT_EQ(swapChain.intervals, (std::vector<uint32_t>{0, 1, 2, 4, 0, 0, 0}));
  context_->present(nullptr, 1);  // nothing to present to
}

TEST_F(RenderContextTest, ATextureMadeOnAnotherThreadWaitsForAPresentOrItsFirstDraw) {
  struct NullSwapChain : SwapChain {
    std::shared_ptr<RenderTarget> getBackBuffer() override { return {}; }
    void present(uint32_t) override {}
  };
  NullSwapChain swapChain;
  // The texture object is made on the test's thread, but create() runs on another. The join ends
  // that thread before the texture is returned, so the later checks do not race with it.
  auto madeElsewhere = [&] {
    std::shared_ptr<Texture> t = device().createTexture(78);
    std::thread([&] {
      EXPECT_TRUE(t->create({TextureType::Texture2D, PixelFormat::R8G8B8A8_UNORM,
                             ResourceUsage::GpuRead | ResourceUsage::GpuWrite, 8, 8, 1, 1, 1}));
    }).join();
    return t;
  };
  auto pending = [](const std::shared_ptr<Texture>& t) { return static_cast<gl::GLTexture*>(t.get())->isPending(); };

  // Starting a frame does not make it real: only a draw that binds it would.
  const std::shared_ptr<Texture> presented = madeElsewhere();
  context_->beginFrame();
  EXPECT_TRUE(pending(presented));
  context_->endFrame();
  // The present is the step that finishes the texture; the frame's begin and end have left it
  // pending.
  context_->present(&swapChain, 0);
  EXPECT_FALSE(pending(presented));

  // A draw that binds it makes it real then, without a present.
  const std::shared_ptr<Texture> drawn = madeElsewhere();
  // Never bound to a draw. It shows that the draw below completes the texture it uses and leaves
  // the others pending until the present.
  const std::shared_ptr<Texture> waiting = madeElsewhere();
  context_->beginFrame();
  const Matrix identity = Matrix::identity();
  std::vector<uint8_t> block(416, 0);
  std::memcpy(block.data() + 288, &identity, sizeof(identity));
  auto view = device().createConstantBuffer(ResourceUsage::GpuRead, block.size(), block.data());
  const float cutoff[4] = {};
  auto constants = device().createConstantBuffer(ResourceUsage::GpuRead, sizeof(cutoff), cutoff);
  auto v = [](float x, float y) { return SpriteVertex{x, y, 0.5f, 0, 0, 1, 1, 1, 1}; };
  const SpriteVertex quad[4] = {v(-1, 1), v(1, 1), v(-1, -1), v(1, -1)};
  // The pixels are not checked, as the texture was never filled; the draw is there to bind it.
  drawQuad(vertexShader(u"sprite_vs"), pixelShader(u"sprite_cutout"), quad, sizeof(SpriteVertex), {drawn.get()},
           view.get(), constants.get(), SamplerState());
  EXPECT_FALSE(pending(drawn));
  EXPECT_TRUE(pending(waiting));
  context_->clearState();
  context_->endFrame();
  context_->present(&swapChain, 0);
  EXPECT_FALSE(pending(waiting));
}

TEST_F(RenderContextTest, PresentCountsFramesAndNeedsNoTarget) {
  // Compared as a difference because the context is shared and has counted earlier frames. A begin
  // and end pair counts as one frame even with nothing drawn or presented.
  const uint64_t frames = context_->getFrameCount();
  context_->beginFrame();
  context_->endFrame();
  EXPECT_EQ(context_->getFrameCount(), frames + 1);
  // Drawing with no target bound does nothing (and does not crash).
  context_->clearState();
  // There is nothing to compare afterwards: the test passes if both draw calls return.
  context_->drawIndexed(6, 0, 0);
  context_->draw(3, 0);
}

}  // namespace
