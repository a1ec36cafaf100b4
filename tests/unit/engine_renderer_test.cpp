// The engine's 2D renderer on the null device: its life cycle, the views and
// commands a frame submits, the depth counter, the transforms, blend modes,
// textures, shader parameters and what happens past a frame's limits.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/graphics/shader.h"
#include "support/engine_renderer.h"
#include "vx/graphics/texture.h"
#include "vx/platform/window.h"
#include "vx/platform/windowlist.h"
#include "vx/system/applicationsettings.h"
#include "vx/text/encoding.h"

namespace {

using Orrin::ResultFailed;
using Orrin::ResultOk;
using Orrin::Graphics::QzRenderer;
using Orrin::Graphics::Vertex48;
using orrin::test::QueuedCommand;

class EngineRenderer : public orrin::test::EngineRendererTest {
 protected:
  // The ASSERT leaves only this helper when it fails; the calling test is marked failed but runs
  // on.
  void drawQuadAt(float l, float t, float r, float b) {
    Vertex48 v[4];
    quad(v, l, t, r, b);
    ASSERT_EQ(renderer_->drawQuad(v), ResultOk);
  }
  // The id is what tests vary: textures of one id give equal state hashes, though they are
  // different objects.
  std::shared_ptr<vx::Texture> texture(uint32_t id) { return makeTexture(id, 4, 4); }
};

TEST_F(EngineRenderer, InitializeMakesTheShaderSetAndAWhiteNullTexture) {
  // Valid indices run from 0 to ShaderCount - 1; the two lookups after the loop take the values
  // just outside that range and must give null.
  for (int i = 0; i < QzRenderer::ShaderCount; ++i) EXPECT_NE(renderer_->getShader(i), nullptr) << i;
  EXPECT_EQ(renderer_->getShader(-1), nullptr);
  EXPECT_EQ(renderer_->getShader(QzRenderer::ShaderCount), nullptr);
  // The monotone and invert programs back two objects each.
  EXPECT_NE(renderer_->getShader(2), renderer_->getShader(6));
  // Sharing a program must not mean sharing the shader object, since a parameter callback is set
  // on the object.
  EXPECT_NE(renderer_->getShader(3), renderer_->getShader(7));
  using namespace Orrin::Graphics;
  // dynamic_cast gives null for the wrong type, so each line ties an index to its shader class.
  // Reordering the set would break callers that select shaders by index.
  EXPECT_NE(dynamic_cast<QzFillShader*>(renderer_->getShader(1)), nullptr);
  EXPECT_NE(dynamic_cast<QzMonotoneShader*>(renderer_->getShader(6)), nullptr);
  EXPECT_NE(dynamic_cast<QzGaussianShader*>(renderer_->getShader(8)), nullptr);
  EXPECT_NE(dynamic_cast<QzTransitionShader*>(renderer_->getShader(9)), nullptr);
  EXPECT_NE(dynamic_cast<QzTransfadeShader*>(renderer_->getShader(10)), nullptr);
  EXPECT_NE(dynamic_cast<QzTransblendShader*>(renderer_->getShader(11)), nullptr);

  vx::Texture* white = renderer_->getNullTexture();
  ASSERT_NE(white, nullptr);
  EXPECT_EQ(white->getId(), vx::makeStringIdFromChars(u"Null Texture"));
  EXPECT_EQ(white->getWidth(), 1);
  EXPECT_EQ(white->getHeight(), 1);
  uint8_t texel[4] = {};
  // Reads the single texel back from the device: four bytes, all 255, so sampling it gives one in
  // every channel.
  white->getSurface(0, 0)->readRange(&context(), 0, 4, texel);
  EXPECT_EQ(std::vector<uint8_t>(texel, texel + 4), (std::vector<uint8_t>{255, 255, 255, 255}));
  EXPECT_NE(renderer_->getSpriteDraw(), nullptr);
}

TEST_F(EngineRenderer, InitializeTwiceAndFinalizeWithAReferenceHeldFail) {
  // The fixture has already initialised the renderer, so this second call is refused.
  EXPECT_EQ(renderer_->initialize(), ResultFailed);
  // The extra reference makes finalize report failure, yet the resources go all the same. Once the
  // reference is given back, the renderer can go through its whole life cycle again.
  renderer_->addRef();
  EXPECT_EQ(renderer_->finalize(), ResultFailed);
  // Released all the same: nothing draws, and it can start again.
  EXPECT_EQ(renderer_->getNullTexture(), nullptr);
  EXPECT_EQ(renderer_->beginFrame(target_.get(), nullptr), ResultFailed);
  renderer_->release();
  EXPECT_EQ(renderer_->initialize(), ResultOk);
  EXPECT_NE(renderer_->getSpriteDraw(), nullptr);
  EXPECT_EQ(renderer_->finalize(), ResultOk);
  EXPECT_EQ(renderer_->initialize(), ResultOk);
}

TEST_F(EngineRenderer, InitializeKeepsTheApplicationWindowAndTakesItsSizeAsTheCanvas) {
  // With no window at initialisation the handle is null and the canvas falls back to 1280 by 720.
  EXPECT_EQ(renderer_->getWindowHandle(), nullptr);
  EXPECT_EQ(renderer_->getProjection(), vx::Matrix::orthographicOffCenter(0, 1280, 720, 0, 0, 1));
  ASSERT_TRUE(vx::createWindowList());
  std::shared_ptr<vx::Window> window =
      vx::getWindowList()->createWindow(vx::ApplicationSettings::getInstance(), 1920, 1080);
  ASSERT_NE(window, nullptr);
  // The window is looked up during initialize, so the renderer has to be taken down and started
  // again to find the one just created.
  renderer_->finalize();
  ASSERT_EQ(renderer_->initialize(), ResultOk);
  EXPECT_EQ(renderer_->getWindowHandle(), window->getNativeHandle());
  EXPECT_NE(renderer_->getWindowHandle(), nullptr);
  EXPECT_EQ(renderer_->getProjection(), vx::Matrix::orthographicOffCenter(0, 1920, 1080, 0, 0, 1));
  // A weak reference: the window's end is seen.
  vx::destroyWindowList();
  // The list goes first, then the test's own pointer. If the renderer held a strong reference, the
  // window would outlive both and `gone` would not expire.
  const std::weak_ptr<vx::Window> gone = window;
  window.reset();
  EXPECT_TRUE(gone.expired());
  EXPECT_EQ(renderer_->getWindowHandle(), nullptr);
}

TEST_F(EngineRenderer, AFrameThatOnlyClearsHasOneClearInViewZero) {
  beginFrame();
  // The colour is given as alpha, red, green, blue: alpha 0x80, red 0xFF, green 0x40, blue 0.
  ASSERT_EQ(renderer_->clear(0x80FF4000), ResultOk);
  ASSERT_EQ(renderer_->endFrame(), ResultOk);
  const std::vector<QueuedCommand> q = queued();
  ASSERT_EQ(q.size(), 1u);
  EXPECT_TRUE(q[0].isClear());
  EXPECT_EQ(q[0].view, 0);
  uint32_t rgba = 0;
  // The clear command carries its colour as raw bytes, so it is copied out rather than read
  // through a cast pointer. Red is now in the lowest byte and alpha stays in the highest: 0xFF4000
  // becomes 0x0040FF.
  std::memcpy(&rgba, q[0].state()->userData, 4);
  EXPECT_EQ(rgba, 0x800040FFu);  // r 255, g 64, b 0, a 128
  // Clearing opens no further view; the first draw would. After endFrame no shader is current,
  // although beginFrame selects shader 0.
  EXPECT_EQ(renderer_->getViewIndex(), 0);
  EXPECT_EQ(renderer_->getCurrentShader(), nullptr);
}

TEST_F(EngineRenderer, BeginFrameWritesViewZeroWithTheLetterBoxedViewport) {
  // The canvas is 1280 by 720, so a width of 1920 gives a height of 1080. The 120 rows left of
  // 1200 are split into 60 above and 60 below; the scissor still covers the whole target.
  auto tall = device().createRenderTarget(2, 1920, 1200, vx::PixelFormat::R8G8B8A8_UNORM);
  ASSERT_EQ(renderer_->beginFrame(tall.get(), nullptr), ResultOk);
  const vx::RenderView& v = framework_.getView(0);
  EXPECT_EQ(v.targets[0], tall.get());
  EXPECT_EQ(v.viewport, (vx::ViewRect{0, 60, 1920, 1080}));
  EXPECT_EQ(v.scissor, (vx::ViewRect{0, 0, 1920, 1200}));
  EXPECT_EQ(v.view, vx::kIdentityMatrix);
  EXPECT_EQ(v.projection, renderer_->getProjection());
  EXPECT_EQ(renderer_->getCurrentShader(), renderer_->getShader(0));
  // Solid, no culling, counter-clockwise front faces, no depth clipping, no scissor.
  EXPECT_EQ(renderer_->getRasterizerState().value, 0x0Cu);
}

TEST_F(EngineRenderer, DrawsRunInSubmissionOrderWithinAViewWhateverTheirState) {
  auto a = texture(11);
  auto b = texture(12);
  beginFrame();
  renderer_->clear(0xFF000000);
  // The textures go a, b, a on purpose: sorting by state would bring the two draws with `a`
  // together and change what lies on top.
  renderer_->setTexture(0, a.get());
  drawQuadAt(0, 0, 10, 10);
  renderer_->setTexture(0, b.get());
  drawQuadAt(5, 5, 15, 15);
  renderer_->setTexture(0, a.get());
  drawQuadAt(8, 8, 20, 20);

  const std::vector<QueuedCommand> q = queued();
  ASSERT_EQ(q.size(), 5u);
  EXPECT_TRUE(q[0].isClear());
  // The first draw opens view 1 with a state command.
  EXPECT_TRUE(q[1].isState());
  EXPECT_EQ(q[1].view, 1);
  // Each command takes the next lower depth, and higher depths run first. The state command must
  // come before the draws that rely on it, so it has the highest value.
  EXPECT_EQ(q[1].depth, 65535);
  for (int i = 2; i < 5; ++i) {
    EXPECT_TRUE(q[static_cast<size_t>(i)].isDraw());
    EXPECT_EQ(q[static_cast<size_t>(i)].view, 1) << "equal states share the view";
    // The index in the queue gives the depth: 65534, 65533 and 65532 for entries 2, 3 and 4.
    EXPECT_EQ(q[static_cast<size_t>(i)].depth, 65536 - i);
  }
  EXPECT_NE(q[2].draw()->state.textures[0], q[3].draw()->state.textures[0]);

  // The framework runs them in that order: clear, then the three draws.
  const auto& drawn = flush();
  // The list holds the clear and three draws, so the draws start at entry 1. The state command
  // adds no entry, and the differing textures keep the neighbours from merging.
  ASSERT_EQ(drawn.size(), 4u);
  EXPECT_EQ(drawn[1].pixelTextures[0], a.get());
  EXPECT_EQ(drawn[2].pixelTextures[0], b.get());
  EXPECT_EQ(drawn[3].pixelTextures[0], a.get());
}

TEST_F(EngineRenderer, NeighboursBatchOnlyWhenTheirStatesAreEqual) {
  // Two textures of one id: equal state hashes, different states.
  auto first = texture(77);
  auto second = texture(77);
  beginFrame();
  renderer_->setTexture(0, first.get());
  drawQuadAt(0, 0, 4, 4);
  drawQuadAt(4, 0, 8, 4);
  renderer_->setTexture(0, second.get());
  drawQuadAt(8, 0, 12, 4);
  drawQuadAt(12, 0, 16, 4);
  const auto& drawn = flush();
  // Each pair of quads merges into one call of 2 x 6 = 12 indices. A batcher that compared hashes
  // alone would merge all four into one call of 24 and draw the last two with the wrong texture.
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].pixelTextures[0], first.get());
  EXPECT_EQ(drawn[0].count, 12u);
  EXPECT_EQ(drawn[1].pixelTextures[0], second.get());
  EXPECT_EQ(drawn[1].count, 12u);
}

TEST_F(EngineRenderer, ViewsOpenOrAreRewrittenByTheViewRule) {
  struct Step {
    const char* what;
    std::function<void(QzRenderer&)> change;
    bool drawBefore;  // something is drawn in the current view before the change
    // The view of the last queued command. A first draw opens view 1, so 1 means the change was
    // absorbed and 2 means it opened a view.
    uint8_t viewAfterNextDraw;
    bool stateCommand;  // the next draw submits one
  };
  auto other = device().createRenderTarget(3, 64, 64, vx::PixelFormat::R8G8B8A8_UNORM);
  const vx::ViewRect rect{10, 20, 300, 200};
  vx::Matrix moved = renderer_->getProjection();
  // One element differs by 1, which is enough for the projection to count as another one.
  moved.m[3][0] += 1.0f;
  const std::vector<Step> steps = {
      {"viewport after draws", [&](QzRenderer& r) { r.setViewport(rect); }, true, 2, false},
      // View 1 takes the viewport; the frame's first draw still opens view 2 for its shader.
      {"viewport before draws", [&](QzRenderer& r) { r.setViewport(rect); }, false, 2, true},
      {"viewport, then scissor before a draw rewrites that view",
       [&](QzRenderer& r) {
         // After a draw the viewport opens view 2. Nothing has been drawn there yet when the
         // scissor arrives, so the scissor rewrites view 2 instead of opening view 3.
         r.setViewport(rect);
         r.setScissor(rect);
       },
       true, 2, false},
      {"scissor after draws", [&](QzRenderer& r) { r.setScissor(rect); }, true, 2, false},
      {"reset viewport after draws", [&](QzRenderer& r) { r.resetViewport(); }, true, 2, false},
      {"render target before draws", [&](QzRenderer& r) { r.setRenderTarget(other.get()); }, false, 2, true},
      {"same render target", [&](QzRenderer& r) { r.setRenderTarget(r.getRenderTarget()); }, true, 1, false},
      {"next view", [&](QzRenderer& r) { r.nextView(); }, true, 2, false},
      {"shader after draws", [&](QzRenderer& r) { r.setShaderByIndex(3); }, true, 2, true},
      {"same shader again", [&](QzRenderer& r) { r.setShaderByIndex(0); }, true, 1, false},
      {"equal projection", [&](QzRenderer& r) { r.setProjection(r.getProjection()); }, true, 1, false},
      {"other projection after draws", [&](QzRenderer& r) { r.setProjection(moved); }, true, 2, false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    // The steps never flush, so the commands of the step before would still be queued.
    framework_.getQueue().reset();
    beginFrame();
    if (s.drawBefore) drawQuadAt(0, 0, 4, 4);
    s.change(*renderer_);
    // Taken after the change, so that only what the next draw submits is counted, not the earlier
    // draw or its state command.
    const size_t before = queued().size();
    drawQuadAt(0, 0, 4, 4);
    const std::vector<QueuedCommand> q = queued();
    ASSERT_GT(q.size(), before);
    EXPECT_EQ(q.back().view, s.viewAfterNextDraw);
    // A state command is due for the frame's first draw and after a change of shader. A new view
    // alone needs none here, because shader 0 has no parameter callback to run again.
    EXPECT_EQ(q.size() - before, s.stateCommand ? 2u : 1u);
    if (!s.drawBefore) {
      // The state command goes in ahead of the draw it serves.
      EXPECT_TRUE(q[before].isState());
    }
  }

  // A view that is rewritten or opened takes the renderer's state.
  framework_.getQueue().reset();
  beginFrame();
  drawQuadAt(0, 0, 4, 4);
  renderer_->setViewport(rect);
  // The view moves on when the viewport is set, not at the next draw.
  EXPECT_EQ(renderer_->getViewIndex(), 2);
  EXPECT_EQ(framework_.getView(2).viewport, rect);
  // A change of target opens a view even though view 2 is still empty, unlike the scissor after a
  // viewport. The view index therefore goes from 2 to 3, and to 4 when the target is set back.
  renderer_->setRenderTarget(other.get());
  EXPECT_EQ(framework_.getView(3).targets[0], other.get());
  EXPECT_EQ(framework_.getView(3).depthBuffer, nullptr);
  // Null stands for the target given to beginFrame, not for drawing without one.
  renderer_->setRenderTarget(nullptr);
  EXPECT_EQ(renderer_->getRenderTarget(), target_.get());
  EXPECT_EQ(framework_.getView(4).targets[0], target_.get());
}

TEST_F(EngineRenderer, TheDepthCounterRunsDownToZeroAndStays) {
  beginFrame();
  EXPECT_EQ(renderer_->nextDepth(), 65535);
  EXPECT_EQ(renderer_->nextDepth(), 65534);
  // Two values have been handed out, so the counter stands at 65533; skipping 65530 leaves 3,
  // which is the next value returned.
  renderer_->skipDepth(65530);
  EXPECT_EQ(renderer_->nextDepth(), 3);
  EXPECT_EQ(renderer_->nextDepth(), 2);
  EXPECT_EQ(renderer_->nextDepth(), 1);
  EXPECT_EQ(renderer_->nextDepth(), 0);
  // The counter stays at 0 rather than wrapping to 65535, which would run the latest command
  // before all the others.
  EXPECT_EQ(renderer_->nextDepth(), 0);
  // beginFrame sets the counter back to 65535.
  beginFrame();
  renderer_->skipDepth(65535);  // n at least the counter leaves 0
  EXPECT_EQ(renderer_->nextDepth(), 0);
  beginFrame();
  // One less than the full count: 65535 - 65534 leaves 1.
  renderer_->skipDepth(65534);
  EXPECT_EQ(renderer_->nextDepth(), 1);
}

TEST_F(EngineRenderer, VerticesAreTransformedFirstToThirdWithTheDepthAsZ) {
  const vx::Matrix first = vx::Matrix::translation(10, 0, 0);
  const vx::Matrix second = vx::Matrix::scaling(2, 2, 1);
  const vx::Matrix third = vx::Matrix::translation(0, 5, 0);
  renderer_->setTransforms(first, second, third);
  // The point (1, 1) moves to (11, 1), doubles to (22, 2) and moves down to (22, 7). The order
  // matters: doubling before the first move would give an x of 12.
  const vx::Vector4 p = vx::transform({1, 1, 0, 1}, renderer_->getCombinedTransform());
  EXPECT_FLOAT_EQ(p.x, 22.0f);
  EXPECT_FLOAT_EQ(p.y, 7.0f);
  // Initialisation's transforms: identity, translation (0, 0, 1), identity.
  renderer_->finalize();
  renderer_->initialize();
  EXPECT_EQ(renderer_->getSecondTransform(), vx::Matrix::translation(0, 0, 1));
  EXPECT_EQ(renderer_->getThirdTransform(), vx::Matrix::identity());
  // Scales about the origin, so each corner is multiplied by 1.5: 100 becomes 150 and 400 becomes
  // 600.
  renderer_->setThirdTransform(vx::Matrix::scaling(1.5f, 1.5f, 1));

  beginFrame();
  drawQuadAt(100, 200, 300, 400);
  const auto& drawn = flush();
  ASSERT_EQ(drawn.size(), 1u);
  const std::vector<Vertex48> v = verticesOf(drawn[0]);
  ASSERT_EQ(v.size(), 4u);
  // The corners come in the order left top, left bottom, right top, right bottom.
  const float expected[4][2] = {{150, 300}, {150, 600}, {450, 300}, {450, 600}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(v[static_cast<size_t>(i)].position[0], expected[i][0]) << i;
    EXPECT_FLOAT_EQ(v[static_cast<size_t>(i)].position[1], expected[i][1]) << i;
    // The state command took 65535, so the draw has 65534. It replaces the z that the transforms
    // would give.
    EXPECT_FLOAT_EQ(v[static_cast<size_t>(i)].position[2], 65534.0f) << "z is the draw's depth";
    EXPECT_FLOAT_EQ(v[static_cast<size_t>(i)].position[3], 1.0f);
  }
}

TEST_F(EngineRenderer, QuadListsAndIndexedDrawsWriteTheirIndicesFromTheirBaseVertex) {
  beginFrame();
  Vertex48 two[8];
  quad(two, 0, 0, 4, 4);
  quad(two + 4, 8, 8, 12, 12);
  renderer_->drawQuads(two, 8);
  // Indices count from the draw's own first vertex. The eight vertices before it are added when
  // they are written, so 0, 1, 2 become 8, 9, 10.
  const uint16_t fan[6] = {0, 1, 2, 0, 2, 3};
  renderer_->drawIndexed(two, 4, fan, 2);
  renderer_->drawQuads(two, 6);  // one whole quad; the two extra vertices are ignored
  renderer_->drawQuads(two, 3);  // no whole quad: nothing
  // Equal state: the three draws run as one call, each from its base vertex.
  const auto& drawn = flush();
  ASSERT_EQ(drawn.size(), 1u);
  // Two quads, two triangles and one quad: 12 + 6 + 6 indices.
  EXPECT_EQ(drawn[0].count, 24u);
  EXPECT_EQ(indicesOf(drawn[0], 24), (std::vector<uint32_t>{0, 3, 2, 0, 1, 3, 4, 7, 6, 4, 5, 7,  // two quads
                                                            8, 9, 10, 8, 10, 11,                  // indexed
                                                            12, 15, 14, 12, 13, 15}));            // one quad
  // 8 + 4 + 4 vertices. The two surplus vertices of the six and all of the three are not stored,
  // otherwise the base vertex of a later draw would shift.
  EXPECT_EQ(verticesOf(drawn[0]).size(), 16u);
  EXPECT_EQ(renderer_->getCombinedTransform(), vx::Matrix::translation(0, 0, 1));
}

TEST_F(EngineRenderer, BlendModesSetTheirFactors) {
  using vx::BlendFactor;
  struct Case {
    int mode;
    bool enabled;
    BlendFactor destination;
  };
  // Modes outside 1 to 4 behave like mode 1, with blending off. Mode 0 runs straight after mode 4
  // on the same renderer, so a factor left over from the mode before would show.
  const Case cases[] = {{1, false, BlendFactor::Zero},       {2, true, BlendFactor::InvSrcAlpha},
                        {3, true, BlendFactor::One},         {4, true, BlendFactor::InvSrcAlpha},
                        {0, false, BlendFactor::Zero},       {5, false, BlendFactor::Zero}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    renderer_->setBlendMode(c.mode);
    const vx::BlendDesc d = vx::decode(renderer_->getBlendDescription());
    EXPECT_EQ(d.targets[0].enable, c.enabled);
    EXPECT_EQ(d.independentBlend, c.enabled);
    EXPECT_EQ(d.targets[0].writeMask, 0xF);
    // With blending off the factors are One and Zero, which pass the source through unchanged.
    EXPECT_EQ(d.targets[0].color.source, c.enabled ? BlendFactor::SrcAlpha : BlendFactor::One);
    EXPECT_EQ(d.targets[0].color.destination, c.destination);
    EXPECT_EQ(d.targets[0].color.operation, vx::BlendOp::Add);
    // The alpha result is the source alpha.
    EXPECT_EQ(d.targets[0].alpha.source, BlendFactor::One);
    EXPECT_EQ(d.targets[0].alpha.destination, BlendFactor::Zero);
  }
}

TEST_F(EngineRenderer, TexturesBindWithAWrappingSamplerAndNullBindsWhite) {
  auto t = texture(21);
  beginFrame();
  // Slots 0 to 2 exist; 3 and -1 are refused.
  EXPECT_EQ(renderer_->setTexture(1, t.get()), ResultOk);
  EXPECT_EQ(renderer_->setTexture(2, nullptr), ResultOk);
  EXPECT_EQ(renderer_->setTexture(3, t.get()), ResultFailed);
  EXPECT_EQ(renderer_->setTexture(-1, t.get()), ResultFailed);
  EXPECT_EQ(renderer_->getTexture(1), t.get());
  EXPECT_EQ(renderer_->getTexture(2), renderer_->getNullTexture());
  drawQuadAt(0, 0, 1, 1);
  // The state command is queued before the draw, so the last entry is the draw itself.
  const vx::BatchRenderCommand* draw = queued().back().draw();
  ASSERT_NE(draw, nullptr);
  EXPECT_EQ(draw->state.textures[0], nullptr);  // beginFrame unbinds
  EXPECT_EQ(draw->state.textures[1], t.get());
  // Slot 2 was set to null and got the white texture, while slot 0 was not set in this frame and
  // stays null. The two cases differ.
  EXPECT_EQ(draw->state.textures[2], renderer_->getNullTexture());
  const vx::SamplerState s = draw->state.samplers[1];
  EXPECT_EQ(s.getFilter(), vx::FilterMode::MinMagLinearMipPoint);
  EXPECT_EQ(s.getAddressU(), vx::AddressMode::Wrap);
  EXPECT_EQ(s.getAddressV(), vx::AddressMode::Wrap);
  EXPECT_EQ(s.getAddressW(), vx::AddressMode::Wrap);
  // Depth test, depth writes and stencil off.
  EXPECT_EQ(draw->state.depthStencil.getDepthEnable(), 0u);
  EXPECT_EQ(draw->state.depthStencil.getDepthWrite(), 0u);
  EXPECT_EQ(draw->state.depthStencil.getStencilEnable(), 0u);
}

// Writes `count` floats after the view constants.
Orrin::Graphics::ParameterCallback writeFloats(std::vector<float> values, int* runs) {
  // The values are captured by copy, because the callback runs at flush, long after the argument
  // is gone. `runs` is only a pointer, so the counter must outlive the callback.
  return [values, runs](vx::LinearAllocator& constants) {
    ++*runs;
    void* at = constants.take(values.size() * sizeof(float));
    // take can give null when the space is used up; the run is then counted but nothing is
    // written.
    if (at) std::memcpy(at, values.data(), values.size() * sizeof(float));
  };
}

TEST_F(EngineRenderer, ParameterConstantsFollowTheViewConstantsOfEachViewTheShaderDrawsIn) {
  int runs = 0;
  Orrin::Graphics::IOrrinShader* monotone = renderer_->getShader(2);
  // Set before the draws: the state command that opens a view for this shader carries the
  // callback.
  monotone->setParameterCallback(writeFloats({0.25f, 0.5f, 0.75f, 1.0f}, &runs));
  beginFrame();
  drawQuadAt(0, 0, 4, 4);  // basic shader: no callback, none carried
  renderer_->setShader(monotone);
  drawQuadAt(0, 0, 4, 4);
  drawQuadAt(0, 0, 4, 4);
  renderer_->setViewport({0, 0, 64, 64});  // a new view of the same shader gets them again
  drawQuadAt(0, 0, 4, 4);
  const std::vector<QueuedCommand> q = queued();
  // State and draw for the basic shader, state and two draws for the monotone shader, then state
  // and draw in the new view: entries 0 to 6.
  ASSERT_EQ(q.size(), 7u);
  EXPECT_TRUE(q[0].isState());
  EXPECT_EQ(q[0].state()->constantsCallback, nullptr);
  EXPECT_TRUE(q[2].isState());
  EXPECT_NE(q[2].state()->constantsCallback, nullptr);
  EXPECT_TRUE(q[5].isState());
  EXPECT_EQ(q[5].view, q[6].view);
  EXPECT_NE(q[5].view, q[2].view);

  const auto& drawn = flush();
  // Drawing only queues the callback. It runs when the framework executes a state command that
  // carries one, and two of the three do.
  EXPECT_EQ(runs, 2) << "once per state command";
  ASSERT_EQ(drawn.size(), 3u);  // the two draws of one view and state share a call
  const auto* constants = static_cast<vx::null::NullConstantBuffer*>(drawn[2].pixelConstants);
  ASSERT_NE(constants, nullptr);
  float own[4];
  // The shader's four floats start straight after the view constants; a change in that layout must
  // be made on both sides.
  std::memcpy(own, constants->bytes().data() + sizeof(vx::ViewConstants), sizeof(own));
  EXPECT_EQ(std::vector<float>(own, own + 4), (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));

  // Without a callback the shader hands out nulls; a frame whose commands
  // never ran frees its copies at the next beginFrame (the sanitizers watch).
  monotone->setParameterCallback(nullptr);
  const Orrin::Graphics::ParameterInvocation none = monotone->getParameterCallback();
  EXPECT_EQ(none.invoke, nullptr);
  EXPECT_EQ(none.context, nullptr);
  monotone->setParameterCallback(writeFloats({1}, &runs));
  beginFrame();
  renderer_->setShader(monotone);
  drawQuadAt(0, 0, 4, 4);
  // Throws the queued commands away without running them, so the callback copy they point to is
  // left for beginFrame to free and `runs` stays at 2.
  framework_.getQueue().reset();
  beginFrame();
  EXPECT_EQ(runs, 2);
}

}  // namespace
