/*
 * Keeps the drawing state of a frame and turns changes of it into framework views. beginFrame
 * resets the per-frame storage, the depth counter and the view number; the setters then record
 * state for later draws or, for target, viewport and scissor, go on to advanceView and setupView
 * at once. setupView writes the stored members to whichever view is current. initialize must
 * succeed before beginFrame is accepted, and finalize undoes it, also after a failure halfway.
 */
#include "engine/graphics/renderer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/graphics/shader.h"
#include "engine/graphics/spritedraw.h"
#include "vx/graphics/graphicsdevice.h"
#include "vx/graphics/graphicssystem.h"
#include "vx/graphics/resourcebuffer.h"
#include "vx/graphics/texture.h"
#include "vx/platform/backends.h"
#include "vx/platform/window.h"
#include "vx/platform/windowlist.h"
#include "vx/rendering/color.h"
#include "vx/rendering/renderer.h"
#include "vx/system/applicationsettings.h"
#include "vx/system/heldmemory.h"
#include "vx/system/logging.h"
#include "vx/text/encoding.h"

namespace Orrin::Graphics {

namespace {

constexpr size_t kVertexBytes = size_t{QzRenderer::VertexCapacity} * sizeof(Vertex48);
constexpr size_t kIndexBytes = size_t{QzRenderer::IndexCapacity} * sizeof(uint16_t);
// The 32 is the size of the private DrawRecord, held by a static_assert in the class; change both
// together.
constexpr size_t kRecordBytes = size_t{QzRenderer::DrawCapacity} * 32;
// 830,000 bytes: vertices, then indices, then draw records.
constexpr size_t kBlockBytes = kVertexBytes + kIndexBytes + kRecordBytes;
constexpr size_t kBlockAlignment = 64;
constexpr float kWideAspect = 16.0f / 9.0f;

// Solid fill, no culling, front faces counter-clockwise, depth clipping off
// (sprite z reaches 65535), scissor test off.
vx::RasterizerState frameRasterizer() {
  vx::RasterizerState r;
  r.setFillMode(vx::FillMode::Solid);
  r.setCullMode(vx::CullMode::None);
  r.setFrontCounterClockwise(1);
  r.setDepthClip(0);
  return r;
}

}  // namespace

QzRenderer* QzRenderer::createRenderer() { return new QzRenderer(); }

QzRenderer::QzRenderer() : spriteDraw_(new QzSpriteDraw(this)) {
  third_ = vx::Matrix::identity();
  second_ = vx::Matrix::identity();
  first_ = vx::Matrix::identity();
  combined_ = vx::Matrix::identity();
  projection_ = vx::Matrix::identity();
}

void QzRenderer::freeBlock() {
  // The early return lets finalize and the destructor both call this while the block leaves the
  // memory count once. The amount matches what initialize added, the unrounded kBlockBytes.
  if (block_ == nullptr) return;
  vx::countHeldMemory(vx::HeldMemory::RenderBuffers, -int64_t(kBlockBytes));
  std::free(block_);
  block_ = nullptr;
}

QzRenderer::~QzRenderer() {
  discardPendingParameters();
  destroyShaderSet();
  freeBlock();
  if (spriteDraw_) spriteDraw_->release();
}

vx::Renderer* QzRenderer::framework() const { return framework_ ? framework_ : vx::Renderer::getInstance(); }

vx::GraphicsContext* QzRenderer::getGraphicsContext() {
  vx::GraphicsSystem* system = vx::GraphicsSystem::getInstance();
  return system && system->getGraphicsContextCount() > 0 ? system->getGraphicsContext(0) : nullptr;
}

vx::GraphicsDevice* QzRenderer::getGraphicsDevice() {
  vx::GraphicsSystem* system = vx::GraphicsSystem::getInstance();
  return system ? system->getGraphicsDevice() : nullptr;
}

IOrrinSpriteDraw* QzRenderer::getSpriteDraw() { return spriteDraw_; }

QzResult QzRenderer::initialize() {
  if (initialized_) return ResultFailed;
  // finalize gives the sprite drawer up, also after a failed initialize, so a further initialize
  // has to make a new one.
  if (!spriteDraw_) spriteDraw_ = new QzSpriteDraw(this);

  if (vx::WindowList* windows = vx::getWindowList()) {
    window_ = windows->findWindow(vx::ApplicationSettings::getInstance().title);
  }
  third_ = vx::Matrix::identity();
  second_ = vx::Matrix::translation(0.0f, 0.0f, 1.0f);
  first_ = vx::Matrix::identity();
  recomputeCombined();

  // A 1920 x 1080 window gives that canvas; a zero side or no window leaves 1280 x 720. The cap
  // keeps larger sizes from wrapping in the 16-bit cast.
  uint16_t width = CanvasWidth;
  uint16_t height = CanvasHeight;
  if (const std::shared_ptr<vx::Window> active = vx::backends().mainWindow ? vx::backends().mainWindow() : nullptr) {
    const vx::WindowSize size = active->getClientSize();
    if (size.width > 0 && size.height > 0) {
      width = static_cast<uint16_t>(std::min(size.width, 65535));
      height = static_cast<uint16_t>(std::min(size.height, 65535));
    }
  }
  setCanvasSize(width, height);

  if (!createShaderSet()) {
    VX_LOG_ERROR << "Renderer: the built-in shader objects could not be made";
    finalize();
    return ResultFailed;
  }
  currentShader_ = nullptr;
  lastShader_ = nullptr;

  vx::GraphicsDevice* device = getGraphicsDevice();
  vx::TextureDesc desc;
  desc.type = vx::TextureType::Texture2D;
  desc.format = vx::PixelFormat::R8G8B8A8_UNORM;
  desc.usage = vx::ResourceUsage::GpuRead | vx::ResourceUsage::CpuWrite;
  desc.width = 1;
  desc.height = 1;
  desc.depth = 1;
  desc.mipLevels = 1;
  desc.arraySize = 1;
  nullTexture_ = device ? device->createTexture(vx::makeStringIdFromChars(u"Null Texture"), desc) : nullptr;
  vx::SurfaceBuffer* surface = nullTexture_ ? nullTexture_->getSurface(0, 0) : nullptr;
  if (!surface) {
    VX_LOG_ERROR << "Renderer: the 1 x 1 null texture could not be made"
                 << (device ? "" : " (no graphics device)");
    finalize();
    return ResultFailed;
  }
  const uint8_t white[4] = {255, 255, 255, 255};
  surface->writeRange(getGraphicsContext(), 0, sizeof(white), white);

  std::fill(std::begin(textures_), std::end(textures_), nullptr);
  // aligned_alloc takes a multiple of the alignment, so 830,000 is rounded up to 12,969 x 64 =
  // 830,016. The areas start at bytes 0, 480,000 and 510,000, all multiples of 16, which keeps the
  // pointers in the draw records aligned.
  block_ = static_cast<uint8_t*>(
      std::aligned_alloc(kBlockAlignment, (kBlockBytes + kBlockAlignment - 1) / kBlockAlignment * kBlockAlignment));
  if (!block_) {
    VX_LOG_ERROR << "Renderer: no memory for the " << kBlockBytes << "-byte frame block";
    finalize();
    return ResultFailed;
  }
  std::memset(block_, 0, kBlockBytes);
  vx::countHeldMemory(vx::HeldMemory::RenderBuffers, int64_t(kBlockBytes));
  vertexArea_.initialize(block_, kVertexBytes);
  indexArea_.initialize(block_ + kVertexBytes, kIndexBytes);
  recordArea_.initialize(block_ + kVertexBytes + kIndexBytes, kRecordBytes);

  viewport_ = {};
  scissor_ = {};
  // Set last, so after an earlier failure beginFrame still refuses and initialize can be called
  // again.
  initialized_ = true;
  return ResultOk;
}

QzResult QzRenderer::finalize() {
  discardPendingParameters();
  // The areas point into the block, so they are closed before freeBlock releases it.
  vertexArea_.finalize();
  indexArea_.finalize();
  recordArea_.finalize();
  freeBlock();
  destroyShaderSet();
  if (spriteDraw_) {
    spriteDraw_->release();
    spriteDraw_ = nullptr;
  }
  nullTexture_.reset();
  std::fill(std::begin(textures_), std::end(textures_), nullptr);
  currentShader_ = nullptr;
  lastShader_ = nullptr;
  frameTarget_ = currentTarget_ = nullptr;
  frameDepth_ = currentDepth_ = nullptr;
  window_.reset();
  initialized_ = false;
  return getRefCount() < 2 ? ResultOk : ResultFailed;
}

QzResult QzRenderer::clear(uint32_t color) {
  vx::Renderer* fw = framework();
  if (!fw) return ResultFailed;
  // 0x80FF4020 becomes red 255, green 64, blue 32, alpha 128. The clear goes to the current view,
  // which is view 0 only until another one opens.
  fw->clear(viewIndex_, 0,
            vx::Color::fromBytes(static_cast<int>((color >> 16) & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                                 static_cast<int>(color & 0xFF), static_cast<int>(color >> 24)));
  return ResultOk;
}

QzResult QzRenderer::beginFrame(vx::RenderTarget* target, vx::DepthBuffer* depthTarget) {
  vx::Renderer* fw = framework();
  if (!initialized_ || !fw) return ResultFailed;
  frameTarget_ = currentTarget_ = target;
  frameDepth_ = currentDepth_ = depthTarget;
  viewIndex_ = 0;
  drawsInView_ = 0;
  std::fill(std::begin(textures_), std::end(textures_), nullptr);

  // View 0 needs its target before getAspectViewport is asked below, since the letter-box is that
  // of the current view's target.
  vx::RenderTarget* targets[vx::GraphicsContext::MaxRenderTargets] = {target};
  fw->setRenderTargets(0, vx::GraphicsContext::MaxRenderTargets, targets, depthTarget);
  viewport_ = getAspectViewport(kWideAspect);
  scissor_ = getAspectViewport(1.0f);
  setupView();

  rasterizer_ = frameRasterizer();
  setBlendMode(BlendAlpha);
  lastShader_ = nullptr;
  setShaderByIndex(0);

  // Commands refer to records in this storage, so the framework must have run or dropped last
  // frame's commands before the areas are reused.
  recordArea_.reset();
  vertexArea_.reset();
  indexArea_.reset();
  depth_ = FirstDepth;

  // Parameter runs the last frame's flush did not consume (dropped commands).
  discardPendingParameters();
  paramsView_ = -1;
  viewsExhausted_ = false;
  dropLogged_ = false;
  droppedDraws_ = 0;
  return ResultOk;
}

QzResult QzRenderer::endFrame() {
  currentShader_ = nullptr;
  return ResultOk;
}

QzResult QzRenderer::present() { return ResultOk; }

QzResult QzRenderer::setBlendMode(int mode) {
  // Modes outside the three tested below, BlendNone among them, keep the defaults and still return
  // ResultOk. Additive differs in the destination factor: source 0.4 at alpha 0.5 over 0.8 gives
  // 0.2 + 0.8 = 1.0, otherwise 0.2 + 0.4 = 0.6.
  blend_.setDefaults();
  additive_ = mode == BlendAdditive;
  if (mode == BlendAlpha || mode == BlendAdditive || mode == BlendAlphaAlt) {
    blend_.setIndependentBlend(1);
    blend_.setBlendEnable(0, 1);
    blend_.setTargetBlend(0, vx::BlendFactor::SrcAlpha,
                          mode == BlendAdditive ? vx::BlendFactor::One : vx::BlendFactor::InvSrcAlpha,
                          vx::BlendOp::Add);
    blend_.setWriteMask(0, 0xF);
  }
  return ResultOk;
}

QzResult QzRenderer::setRenderTarget(vx::RenderTarget* target) {
  // Naming a target, even the frame's own, draws without a depth buffer; null brings the frame's
  // pair back. Viewport and scissor carry over, so for a target of another size set them
  // afterwards, which rewrites the view just opened.
  if (target == currentTarget_) return ResultOk;
  if (!target) {
    currentTarget_ = frameTarget_;
    currentDepth_ = frameDepth_;
  } else {
    currentTarget_ = target;
    currentDepth_ = nullptr;
  }
  if (advanceView()) setupView();
  return ResultOk;
}

QzResult QzRenderer::setTexture(int slot, vx::Texture* texture) {
  if (slot < 0 || slot >= TextureSlots) return ResultFailed;
  textures_[slot] = texture ? texture : nullTexture_.get();
  sampler_.setDefaults();
  sampler_.setFilter(vx::FilterMode::MinMagLinearMipPoint);
  sampler_.setAddressU(vx::AddressMode::Wrap);
  sampler_.setAddressV(vx::AddressMode::Wrap);
  sampler_.setAddressW(vx::AddressMode::Wrap);
  return ResultOk;
}

QzResult QzRenderer::setShader(IOrrinShader* shader) {
  currentShader_ = shader;
  paramsRequested_ = shader != nullptr;
  return ResultOk;
}

QzResult QzRenderer::setShaderByIndex(int index) {
  if (index < 0 || index >= ShaderCount) return ResultFailed;
  return setShader(shaders_[static_cast<size_t>(index)]);
}

IOrrinShader* QzRenderer::getShader(int index) {
  return index >= 0 && index < ShaderCount ? shaders_[static_cast<size_t>(index)] : nullptr;
}

vx::ViewRect QzRenderer::getAspectViewport(float aspect) {
  vx::Renderer* fw = framework();
  return fw ? fw->getAspectViewport(viewIndex_, aspect) : vx::ViewRect{};
}

QzResult QzRenderer::setViewport(const vx::ViewRect& viewport) {
  // The old rectangle is not compared: setting the same one again after a draw still uses up a
  // view.
  viewport_ = viewport;
  openOrRewriteView();
  return ResultOk;
}

void QzRenderer::resetViewport() { setViewport(getAspectViewport(kWideAspect)); }

QzResult QzRenderer::setScissor(const vx::ViewRect& scissor) {
  scissor_ = scissor;
  openOrRewriteView();
  return ResultOk;
}

void QzRenderer::setScissorTest(bool on) {
  rasterizer_ = frameRasterizer();
  if (on) rasterizer_.enableScissor();
}

QzResult QzRenderer::setProjection(const vx::Matrix& projection) {
  // Unlike a viewport, a new projection opens no view here; it is stored and flagged, and
  // setupView writes it to the next view it sets up.
  if (!(projection == projection_)) {
    projection_ = projection;
    dirty_ = true;
  }
  return ResultOk;
}

QzResult QzRenderer::setThirdTransform(const vx::Matrix& transform) {
  if (!(transform == third_)) {
    third_ = transform;
    recomputeCombined();
  }
  return ResultOk;
}

QzResult QzRenderer::setSecondTransform(const vx::Matrix& transform) {
  if (!(transform == second_)) {
    second_ = transform;
    recomputeCombined();
  }
  return ResultOk;
}

QzResult QzRenderer::setFirstTransform(const vx::Matrix& transform) {
  if (!(transform == first_)) {
    first_ = transform;
    recomputeCombined();
  }
  return ResultOk;
}

QzResult QzRenderer::setTransforms(const vx::Matrix& first, const vx::Matrix& second, const vx::Matrix& third) {
  if (!(first == first_) || !(second == second_) || !(third == third_)) {
    first_ = first;
    second_ = second;
    third_ = third;
    recomputeCombined();
  }
  return ResultOk;
}

void QzRenderer::recomputeCombined() {
  // Vertices are transformed as a draw copies them, so earlier draws keep the old matrix and no
  // view is needed. The order matters: with first scaling by 2 and second shifting by 10, x = 5
  // ends at 20, not 30.
  combined_ = vx::Matrix::multiply(vx::Matrix::multiply(first_, second_), third_);
}

uint16_t QzRenderer::nextDepth() {
  const uint16_t depth = depth_;
  // Both 1 and 0 lead to 0. Wrapping to 65535 instead would sort late draws as if they came first
  // in their view.
  depth_ = depth_ < 2 ? 0 : static_cast<uint16_t>(depth_ - 1);
  return depth;
}

QzResult QzRenderer::skipDepth(uint16_t count) {
  depth_ = count < depth_ ? static_cast<uint16_t>(depth_ - count) : 0;
  return ResultOk;
}

vx::NativeWindowHandle QzRenderer::getWindowHandle() {
  const std::shared_ptr<vx::Window> window = window_.lock();
  return window ? window->getNativeHandle() : nullptr;
}

void QzRenderer::setCanvasSize(uint16_t width, uint16_t height) {
  // With height as the bottom and 0 as the top, y grows downwards: on 1280 x 720, (0, 0) is the
  // top left corner. This replaces a projection set earlier.
  projection_ = vx::Matrix::orthographicOffCenter(0.0f, width, height, 0.0f, 0.0f, 1.0f);
  dirty_ = true;
}

uint8_t QzRenderer::nextView() {
  if (advanceView()) setupView();
  return viewIndex_;
}

void QzRenderer::setupView() {
  vx::Renderer* fw = framework();
  if (!fw) return;
  // The first matrix is the identity because the vertices arrive already transformed.
  fw->setMatrices(viewIndex_, vx::kIdentityMatrix, projection_);
  vx::RenderTarget* targets[vx::GraphicsContext::MaxRenderTargets] = {currentTarget_};
  fw->setRenderTargets(viewIndex_, vx::GraphicsContext::MaxRenderTargets, targets, currentDepth_);
  fw->setViewport(viewIndex_, viewport_);
  fw->setScissor(viewIndex_, scissor_);
  drawsInView_ = 0;
}

bool QzRenderer::advanceView() {
  // The index has 8 bits: a step beyond 255 would wrap to 0 and sort later draws ahead of the
  // whole frame.
  if (viewIndex_ == 255) {
    viewsExhausted_ = true;
    logDropOnce("all 256 views of the frame are in use");
    return false;
  }
  ++viewIndex_;
  return true;
}

void QzRenderer::openOrRewriteView() {
  // A view without draws is rewritten in place. If view 3 has a draw, setViewport opens view 4 and
  // a setScissor right after it rewrites view 4. View 0 is left alone here, as it carries
  // beginFrame's setup and clear.
  if (drawsInView_ > 0 || viewIndex_ == 0) {
    if (!advanceView()) return;
  }
  setupView();
}

void QzRenderer::dropDraw(const char* reason) {
  ++droppedDraws_;
  logDropOnce(reason);
}

void QzRenderer::logDropOnce(const char* reason) {
  // One flag covers all reasons, so the first one in a frame is logged and later ones are silent;
  // beginFrame rearms it.
  if (dropLogged_) return;
  dropLogged_ = true;
  VX_LOG_WARNING << "Renderer: " << reason << "; what does not fit is not drawn this frame";
}

void QzRenderer::discardPendingParameters() {
  for (int i = 0; i < pendingCount_; ++i) {
    ParameterInvocation& p = pending_[static_cast<size_t>(i)];
    if (p.context && p.discard) p.discard(p.context);
    // Clearing the entry keeps a later call, from beginFrame, finalize or the destructor, from
    // deleting the same heap copy twice.
    p = {};
  }
  pendingCount_ = 0;
}

}  // namespace Orrin::Graphics
