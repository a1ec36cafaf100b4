#pragma once
// The game's 2D renderer. Everything the game shows (pictures, glyphs, filled
// rectangles, screen effects) is a draw on it, usually through its sprite
// drawer (getSpriteDraw, spritedraw.h). It does not talk to the device: it
// copies and transforms each draw's vertices into per-frame storage and
// hands the draw to the framework renderer (vx::Renderer) as a render
// command, which the framework sorts and runs after the game's draw pass;
// consecutive draws of equal state share one draw call.
//
// How other code draws, once per frame on the main thread:
//
//   renderer->beginFrame(backBuffer, depthBuffer);
//   renderer->clear(0xFF000000);
//   IOrrinSpriteDraw* sprites = renderer->getSpriteDraw();
//   sprites->begin();
//   sprites->draw(texture, &destination, nullptr);   // and fills, sprites, ...
//   sprites->end();
//   renderer->endFrame();
//   // ... the framework's flush then executes the frame's commands.
//
// Two ideas carry the design:
// - Views. Each framework view (0..255) holds one target, viewport, scissor
//   and projection. A change of any of them, or of the shader, after
//   something was drawn opens the next view; the view index is the top of
//   every sort key, so views run in the order they were opened. View 0 is
//   beginFrame's and clear's.
// - A depth counter from 65535 down. Every command takes the next value as
//   its sort depth, and every vertex of a draw takes it as z. The keys sort by
//   depth before state, so within a view draws run in submission order
//   (painter's order) whatever their state. The sprite z reaches 65535, which
//   is why the rasterizer state turns depth clipping off.
//
// A frame holds at most 10,000 vertices, 15,000 indices, 10,000 draws and
// 255 views, within the framework's command space: what does not fit is
// dropped, with one log line per frame.
#include <array>
#include <cstdint>
#include <memory>

#include "engine/graphics/irenderer.h"
#include "engine/graphics/ishader.h"
#include "vx/graphics/states.h"
#include "vx/rendering/linearallocator.h"

namespace vx {
class Renderer;
class Window;
struct BatchRenderCommand;
}  // namespace vx

namespace Orrin::Graphics {

class QzShader;
class QzSpriteDraw;

// Told of each draw as the renderer takes it, for a check of what a frame
// shows (the play harness's layout check); the renderer has none unless one
// is set.
class IDrawObserver {
 public:
  virtual ~IDrawObserver() = default;
  // The draw's vertices after the transforms (canvas pixels), its indices
  // (null: a list of four-vertex quads), its shader, the texture in slot 0,
  // the target it goes to (null: the frame's) and whether it blends
  // additively.
  virtual void onDraw(const Vertex48* vertices, int vertexCount, const uint16_t* indices, int indexCount,
                      const IOrrinShader* shader, const vx::Texture* texture, const vx::RenderTarget* target,
                      bool additive) = 0;
};

class alignas(16) QzRenderer final : public IOrrinRenderer {
 public:
  static constexpr int ShaderCount = 12;
  static constexpr int TextureSlots = 3;
  static constexpr int VertexCapacity = 10000;
  static constexpr int IndexCapacity = 15000;
  static constexpr int DrawCapacity = 10000;
  static constexpr uint16_t FirstDepth = 65535;
  // The base canvas the game draws on; a window without a size gets it.
  static constexpr uint16_t CanvasWidth = 1280;
  static constexpr uint16_t CanvasHeight = 720;

  // Blend modes of setBlendMode.
  enum BlendMode : int { BlendNone = 1, BlendAlpha = 2, BlendAdditive = 3, BlendAlphaAlt = 4 };

  // A renderer with one reference, its sprite drawer made; initialize next.
  static QzRenderer* createRenderer();

  QzRenderer();
  ~QzRenderer() override;

  // The framework renderer the commands go to; vx::Renderer::getInstance()
  // unless set here (tests).
  void setFrameworkRenderer(vx::Renderer* renderer) { framework_ = renderer; }
  // That renderer (null without one); other framework drawers (the movie
  // renderer) submit to it beside this renderer's commands.
  vx::Renderer* getFrameworkRenderer() const { return framework(); }

  // 0x80000008 when already initialised, when the shader set or the null
  // texture cannot be made (after finalize), or the frame block is not obtained.
  QzResult initialize() override;
  // Releases everything initialize made; 0x80000008 when another reference
  // to the renderer is still held (the resources are released all the same).
  QzResult finalize() override;
  vx::GraphicsContext* getGraphicsContext() override;
  vx::GraphicsDevice* getGraphicsDevice() override;
  IOrrinSpriteDraw* getSpriteDraw() override;
  // A clear of the current view; each channel byte / 255.
  QzResult clear(uint32_t color) override;
  // 0x80000008 before initialize.
  QzResult beginFrame(vx::RenderTarget* target, vx::DepthBuffer* depthTarget) override;
  QzResult endFrame() override;
  QzResult present() override;
  QzResult setBlendMode(int mode) override;
  // Null selects the frame's target again; any change opens a new view.
  QzResult setRenderTarget(vx::RenderTarget* target) override;
  vx::RenderTarget* getRenderTarget() override { return currentTarget_; }
  // Slot 0..2; null binds the opaque white 1 x 1 null texture. Resets the
  // sampler to linear filtering, point mip selection, wrap addressing.
  QzResult setTexture(int slot, vx::Texture* texture) override;
  // Takes effect at the next draw, with the shader's parameters as they are
  // then, even when the previous draw used the same shader.
  QzResult setShader(IOrrinShader* shader) override;
  // One of the twelve built-in shaders; 0x80000008 outside 0..11.
  QzResult setShaderByIndex(int index) override;
  IOrrinShader* getShader(int index) override;
  IOrrinShader* getCurrentShader() override { return currentShader_; }
  vx::ViewRect getAspectViewport(float aspect) override;
  vx::ViewRect getViewport() override { return viewport_; }
  QzResult setViewport(const vx::ViewRect& viewport) override;
  // The 16:9 letter-box of the current target.
  void resetViewport() override;
  vx::ViewRect getScissor() override { return scissor_; }
  QzResult setScissor(const vx::ViewRect& scissor) override;
  QzResult setProjection(const vx::Matrix& projection) override;
  QzResult setThirdTransform(const vx::Matrix& transform) override;
  QzResult setSecondTransform(const vx::Matrix& transform) override;
  QzResult setFirstTransform(const vx::Matrix& transform) override;
  QzResult setTransforms(const vx::Matrix& first, const vx::Matrix& second, const vx::Matrix& third) override;
  const vx::Matrix& getProjection() override { return projection_; }
  const vx::Matrix& getThirdTransform() override { return third_; }
  const vx::Matrix& getSecondTransform() override { return second_; }
  const vx::Matrix& getFirstTransform() override { return first_; }
  // first x second x third: a position meets the first transform first.
  const vx::Matrix& getCombinedTransform() override { return combined_; }
  // 65535, 65534, ... 1, 0, 0, ...
  uint16_t nextDepth() override;
  QzResult skipDepth(uint16_t count) override;
  QzResult drawQuad(const Vertex48 vertices[4]) override;
  // Indices into `vertices`; three per triangle.
  QzResult drawIndexed(const Vertex48* vertices, int vertexCount, const uint16_t* indices,
                       int triangleCount) override;
  // Null when the window is gone.
  vx::NativeWindowHandle getWindowHandle() override;
  // The projection: 0..width left to right, 0..height top to bottom.
  void setCanvasSize(uint16_t width, uint16_t height) override;
  // Opens a new view (the same one once all 256 are used).
  uint8_t nextView() override;
  uint8_t getViewIndex() override { return viewIndex_; }
  // Quads of four vertices each (top-left, bottom-left, top-right,
  // bottom-right); vertices beyond the last whole quad are ignored.
  QzResult drawQuads(const Vertex48* vertices, int vertexCount);

  // Later draws are cut to the view's scissor (off: the frame's rasterizer,
  // which has no scissor test).
  void setScissorTest(bool on);

  // Not owned; null stops the telling.
  void setDrawObserver(IDrawObserver* observer) { observer_ = observer; }

  // Diagnostics of the current frame.
  int32_t getDrawsInView() const { return drawsInView_; }
  uint32_t getDroppedDraws() const { return droppedDraws_; }
  const vx::BlendDescription& getBlendDescription() const { return blend_; }
  vx::RasterizerState getRasterizerState() const { return rasterizer_; }
  vx::Texture* getTexture(int slot) const { return slot >= 0 && slot < TextureSlots ? textures_[slot] : nullptr; }
  vx::Texture* getNullTexture() const { return nullTexture_.get(); }

 private:
  // The draw record in the frame block that a draw command's payload names.
  struct DrawRecord {
    int32_t vertexCount;
    int32_t indexCount;
    const Vertex48* vertices;
    const uint16_t* indices;  // null for a quad list
    uint8_t quadList;
  };
  static_assert(sizeof(DrawRecord) == 32);

  static uint32_t executeDraw(void* userData, vx::LinearAllocator& vertices, vx::LinearAllocator& indices,
                              uint32_t baseVertex);
  static void runParameters(void* userData, vx::LinearAllocator& constants);

  vx::Renderer* framework() const;
  bool createShaderSet();
  void destroyShaderSet();
  void setupView();
  // Opens the next view; false (and the frame's later draws dropped) when
  // view 255 is in use.
  bool advanceView();
  // The view rule of viewport and scissor changes.
  void openOrRewriteView();
  void recomputeCombined();
  QzResult submitDraw(const Vertex48* vertices, int vertexCount, const uint16_t* indices, int indexCount);
  // Opens the view a draw needs and submits its state command; false when
  // the draw cannot be made (no view or command left).
  bool flushState(vx::Renderer& framework, const vx::BatchRenderCommand& draw);
  void fillCommandState(vx::BatchRenderCommand& command) const;
  static bool sameState(const vx::BatchRenderCommand& a, const vx::BatchRenderCommand& b);
  void dropDraw(const char* reason);
  void logDropOnce(const char* reason);
  void discardPendingParameters();

  vx::RenderTarget* frameTarget_ = nullptr;
  vx::DepthBuffer* frameDepth_ = nullptr;
  std::weak_ptr<vx::Window> window_;
  vx::ViewRect viewport_;
  vx::ViewRect scissor_;
  vx::RenderTarget* currentTarget_ = nullptr;
  vx::DepthBuffer* currentDepth_ = nullptr;
  std::array<QzShader*, ShaderCount> shaders_{};
  QzSpriteDraw* spriteDraw_ = nullptr;
  IOrrinShader* currentShader_ = nullptr;
  IOrrinShader* lastShader_ = nullptr;
  std::shared_ptr<vx::Texture> nullTexture_;
  vx::RasterizerState rasterizer_;
  vx::BlendDescription blend_;
  vx::SamplerState sampler_;
  vx::Matrix projection_;
  vx::Matrix third_;
  vx::Matrix second_;
  vx::Matrix first_;
  vx::Matrix combined_;
  bool dirty_ = true;
  vx::Texture* textures_[TextureSlots] = {};
  uint8_t* block_ = nullptr;
  // Frees the frame block (nothing when there is none).
  void freeBlock();
  vx::LinearAllocator recordArea_;
  vx::LinearAllocator vertexArea_;
  vx::LinearAllocator indexArea_;
  uint16_t depth_ = FirstDepth;
  uint8_t viewIndex_ = 0;
  int32_t drawsInView_ = 0;
  // The current view's last draw and the hash its key carries.
  const vx::BatchRenderCommand* lastDraw_ = nullptr;
  uint16_t lastDrawHash_ = 0;

  bool initialized_ = false;
  vx::Renderer* framework_ = nullptr;
  // The view whose constants last received the current shader's parameters
  // (-1: none); the framework rebuilds the constants at every view.
  int paramsView_ = -1;
  // setShader was called since the last draw: the shader's parameters go
  // with the next draw again.
  bool paramsRequested_ = false;
  bool viewsExhausted_ = false;
  bool additive_ = false;
  IDrawObserver* observer_ = nullptr;
  bool dropLogged_ = false;
  uint32_t droppedDraws_ = 0;
  // Parameter runs handed to this frame's state commands: at most one per view.
  std::array<ParameterInvocation, 256> pending_{};
  int pendingCount_ = 0;
};

}  // namespace Orrin::Graphics
