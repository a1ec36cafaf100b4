/*
 * Redirects a frame into an off-screen target and brings it to the back buffer through the active
 * filters. Prepare comes before the frame is drawn, Begin just before the stage when a transition
 * runs, and Apply at the end. The renderer's current target tells Begin and Apply how far the
 * earlier steps got, and saved_ carries the frame's view across the passes. With nothing active or
 * no targets, the frame is drawn directly and the later steps do nothing.
 */
#include "game/posteffect/screenfilterset.h"

#include "engine/graphics/irenderer.h"
#include "engine/graphics/ishader.h"
#include "engine/graphics/ispritedraw.h"
#include "engine/graphics/renderer.h"
#include "game/services/gameservices.h"
#include "vx/graphics/graphicsdevice.h"
#include "vx/graphics/rendertarget.h"
#include "vx/system/logging.h"
#include "vx/text/encoding.h"

using Orrin::Graphics::QzRenderer;

namespace {

constexpr uint32_t kOpaqueBlack = 0xFF000000;
constexpr float kWideAspect = 16.0f / 9.0f;

FilterSurface otherTarget(FilterSurface s) {
  return s == FilterSurface::Default ? FilterSurface::Temporary : FilterSurface::Default;
}

}  // namespace

// Chains the active filters in a fixed order so that no pass reads the target it writes, and the
// last one lands on the back buffer. Monotone with gaussian gives Default to Temporary, across
// from Temporary to Default, then down from Default to BackBuffer. All four filters make five
// passes, since the blur takes two.
FilterPlan PlanFilterPasses(bool monotone, bool invert, bool gaussian, bool transfade) {
  FilterPlan plan;
  FilterStage stages[4];
  int n = 0;
  if (monotone) stages[n++] = FilterStage::Monotone;
  if (invert) stages[n++] = FilterStage::Invert;
  if (gaussian) stages[n++] = FilterStage::GaussianAcross;
  if (transfade) stages[n++] = FilterStage::Transfade;
  auto add = [&plan](FilterStage stage, FilterSurface from, FilterSurface to) {
    plan.passes[plan.count++] = {stage, from, to};
  };
  if (n == 0) {
    // Even without a filter the frame sits in the default target, so one plain copy is needed to
    // show it.
    add(FilterStage::Copy, FilterSurface::Default, FilterSurface::BackBuffer);
    return plan;
  }
  FilterSurface current = FilterSurface::Default;
  for (int i = 0; i < n; ++i) {
    const bool last = i == n - 1;
    if (stages[i] == FilterStage::GaussianAcross) {
      // Across into the other target, then down back into the one it read.
      add(FilterStage::GaussianAcross, current, otherTarget(current));
      const FilterSurface to = last ? FilterSurface::BackBuffer : current;
      add(FilterStage::GaussianDown, otherTarget(current), to);
      // A blur in mid-chain ends in the target it started from, overwriting a picture that has
      // already been read. The other stages swap targets.
      current = to;
    } else {
      const FilterSurface to = last ? FilterSurface::BackBuffer : otherTarget(current);
      add(stages[i], current, to);
      current = to;
    }
  }
  return plan;
}

// The corners span 0 to 1 to match the projection beginPass sets, where y grows downwards, so one
// quad fills any target whatever its size.
ScreenFilterSet::ScreenFilterSet(CTextureContainer* container) : transfade_(container), transition_(container) {
  const float corners[4][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};  // top-left, bottom-left, top-right, bottom-right
  for (int i = 0; i < 4; ++i) {
    const float u = corners[i][0], v = corners[i][1];
    quad_[i] = {{u, v, 0.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, {u, v, u, v}};
  }
}

ScreenFilterSet::~ScreenFilterSet() { Release(); }

bool ScreenFilterSet::Init(Orrin::Graphics::IOrrinRenderer* renderer) {
  // The chain stops at the first program that fails, and Release then clears up those already
  // made. renderer_ is set only on success, which keeps Prepare, Begin and Apply idle until then.
  // The targets wait for the first Prepare.
  const bool ok = monotone_.Init(renderer, ePostEffectProgram::MonotoneFilter) &&
                  invert_.Init(renderer, ePostEffectProgram::InvertFilter) &&
                  gaussian_.Init(renderer, ePostEffectProgram::Gaussian) &&
                  transfade_.Init(renderer, ePostEffectProgram::Transfade) &&
                  transition_.Init(renderer, ePostEffectProgram::TransitionFilter);
  if (!ok) {
    Release();
    return false;
  }
  renderer_ = renderer;
  recreate_ = true;
  return true;
}

void ScreenFilterSet::SetMonotone(float r, float g, float b, float amount, float time) {
  monotone_.Set(MonotoneConstants::ChromaB(r, g, b), MonotoneConstants::ChromaR(r, g, b), amount, time);
}

void ScreenFilterSet::StartTransfade(TextureEntry* rule, const float backColor[4], float vague, float duration,
                                     float tilingX, float tilingY) {
  transfade_.Start(rule, vague, duration, tilingX, tilingY);
  transfade_.SetBackColor(backColor[0], backColor[1], backColor[2], backColor[3]);
}

void ScreenFilterSet::StartTransition(TextureEntry* rule, float vague, float duration, float tilingX,
                                      float tilingY) {
  transition_.Start(rule, vague, duration, tilingX, tilingY);
}

void ScreenFilterSet::Update(float dt) {
  monotone_.Update(dt);
  gaussian_.Update(dt);
  transfade_.Update(dt);
  transition_.Update(dt);
}

// invert_ is a plain switch that doesn't run over time, so it's absent here as well as from Update
// and IsBusy.
void ScreenFilterSet::FinishStep() {
  monotone_.Finish();
  gaussian_.Finish();
  transfade_.End();
  transition_.End();
}

void ScreenFilterSet::ResetAll() {
  monotone_.Reset();
  invert_.Set(false);
  gaussian_.Reset();
  transfade_.End();
  transition_.End();
}

// Ends the two rule-driven effects along with the targets, while monotone, invert and gaussian
// keep their settings. recreate_ isn't raised here, and Prepare makes new targets only when it is.
void ScreenFilterSet::ReleaseTargets() {
  defaultTarget_.reset();
  tmpTarget_.reset();
  transfade_.End();
  transition_.End();
}

// Also runs after a partly failed Init and from the destructor. Clearing renderer_ turns later
// Prepare, Begin and Apply calls into no-ops.
void ScreenFilterSet::Release() {
  ReleaseTargets();
  ResetAll();
  monotone_.ReleaseProgram();
  invert_.ReleaseProgram();
  gaussian_.ReleaseProgram();
  transfade_.ReleaseProgram();
  transition_.ReleaseProgram();
  renderer_ = nullptr;
}

bool ScreenFilterSet::IsBusy() const {
  return monotone_.IsBusy() || gaussian_.IsBusy() || transfade_.IsBusy() || transition_.IsBusy();
}

// Unlike IsBusy this counts invert_, because a steady filter still needs the off-screen target.
bool ScreenFilterSet::AnyActive() const {
  return monotone_.IsActive() || invert_.IsActive() || gaussian_.IsActive() || transfade_.IsActive() ||
         transition_.IsActive();
}

void ScreenFilterSet::createTargets() {
  // Cleared before anything can fail, so a failed creation isn't tried again every frame.
  recreate_ = false;
  const vx::ViewRect full = renderer_->getAspectViewport(1.0f);
  gaussian_.SetViewport(renderer_->getAspectViewport(kWideAspect));
  // The old targets are let go first because the new ones are requested under the same ids.
  defaultTarget_.reset();
  tmpTarget_.reset();
  TargetMaker make = makeTarget_;
  if (!make) {
    make = [this](uint32_t id, int32_t width, int32_t height) -> std::shared_ptr<vx::RenderTarget> {
      vx::GraphicsDevice* device = renderer_->getGraphicsDevice();
      return device ? device->createRenderTarget(id, width, height, vx::PixelFormat::R8G8B8A8_UNORM) : nullptr;
    };
  }
  const auto width = static_cast<int32_t>(full.width);
  const auto height = static_cast<int32_t>(full.height);
  defaultTarget_ = make(vx::makeStringIdFromChars(u"m_default_target"), width, height);
  if (!defaultTarget_) {
    VX_LOG_ERROR << "Failed create render target: m_default_target";
    return;
  }
  tmpTarget_ = make(vx::makeStringIdFromChars(u"m_tmp_target"), width, height);
  if (!tmpTarget_) {
    VX_LOG_ERROR << "Failed create render target: m_tmp_target";
    // The chain needs both: without them the frame is drawn directly.
    defaultTarget_.reset();
    return;
  }
  // Reached only when both targets exist. A targetsMade_ callback takes the place of the game-wide
  // fixFrameTime service.
  if (targetsMade_) {
    targetsMade_();
  } else if (GameServices::getInstance().fixFrameTime) {
    GameServices::getInstance().fixFrameTime();
  }
}

ScreenFilterSet::SavedView ScreenFilterSet::saveView() const {
  return {renderer_->getProjection(),      renderer_->getFirstTransform(), renderer_->getSecondTransform(),
          renderer_->getThirdTransform(),  renderer_->getViewport(),       renderer_->getScissor()};
}

void ScreenFilterSet::restoreView(const SavedView& saved) {
  renderer_->setProjection(saved.projection);
  renderer_->setTransforms(saved.first, saved.second, saved.third);
  renderer_->setViewport(saved.viewport);
  renderer_->setScissor(saved.scissor);
}

vx::RenderTarget* ScreenFilterSet::surface(FilterSurface which) const {
  switch (which) {
    case FilterSurface::Default:
      return defaultTarget_.get();
    case FilterSurface::Temporary:
      return tmpTarget_.get();
    case FilterSurface::BackBuffer:
      break;
  }
  // Null stands for the back buffer, which is what beginPass hands to setRenderTarget in that
  // case.
  return nullptr;
}

void ScreenFilterSet::Prepare() {
  if (!renderer_) return;
  if (recreate_) createTargets();
  if (!AnyActive() || !defaultTarget_ || !tmpTarget_) return;
  // Must be taken before beginPass replaces the projection, transforms, viewport and scissor.
  // Begin and endPasses restore this same copy.
  saved_ = saveView();
  beginPass(defaultTarget_.get());
  // The clear covers the whole target; the frame's own view follows.
  renderer_->nextView();
  restoreView(saved_);
}

// Sets up a pass over the whole target in unit coordinates and clears it to opaque black. The
// caller's view is lost, so whoever draws the frame's own content afterwards must restore it.
void ScreenFilterSet::beginPass(vx::RenderTarget* target) {
  renderer_->setRenderTarget(target);
  renderer_->setProjection(vx::Matrix::orthographicOffCenter(0.0f, 1.0f, 1.0f, 0.0f, 0.0f, 1.0f));
  renderer_->setTransforms(vx::kIdentityMatrix, vx::kIdentityMatrix, vx::kIdentityMatrix);
  const vx::ViewRect full = renderer_->getAspectViewport(1.0f);
  renderer_->setViewport(full);
  renderer_->setScissor(full);
  renderer_->clear(kOpaqueBlack);
}

void ScreenFilterSet::drawUnitSquare() { renderer_->drawQuad(quad_); }

void ScreenFilterSet::Begin() {
  if (!renderer_ || !transition_.IsActive() || !defaultTarget_ || !tmpTarget_) return;
  // Goes on only if Prepare redirected this frame; otherwise saved_ would not belong to it.
  if (renderer_->getRenderTarget() != defaultTarget_.get()) return;
  // The frame so far, without the stage, into the temporary target; the
  // stage is then drawn over that copy.
  beginPass(tmpTarget_.get());
  renderer_->setShaderByIndex(static_cast<int>(ePostEffectProgram::Basic));
  renderer_->setBlendMode(QzRenderer::BlendNone);
  renderer_->setTexture(0, defaultTarget_->getTexture());
  drawUnitSquare();
  renderer_->nextView();
  // The stage needs the frame's own projection again, not the unit square's. The temporary target
  // stays bound, which is how Apply knows that Begin ran.
  restoreView(saved_);
  renderer_->setShaderByIndex(static_cast<int>(ePostEffectProgram::Basic));
  renderer_->setBlendMode(QzRenderer::BlendAlpha);
}

void ScreenFilterSet::copyToBackBuffer() { runPass({FilterStage::Copy, FilterSurface::Default, FilterSurface::BackBuffer}); }

void ScreenFilterSet::runPass(const FilterPass& pass) {
  beginPass(surface(pass.destination));
  Orrin::Graphics::IOrrinShader* program = nullptr;
  switch (pass.stage) {
    case FilterStage::Copy:
      program = renderer_->getShader(static_cast<int>(ePostEffectProgram::Basic));
      break;
    case FilterStage::Monotone:
      monotone_.ApplyConstants();
      program = monotone_.GetProgram();
      break;
    case FilterStage::Invert:
      program = invert_.GetProgram();
      break;
    case FilterStage::GaussianAcross:
    case FilterStage::GaussianDown:
      // The same program serves both blur passes; 0 selects the constants for across and 1 those
      // for down.
      gaussian_.ApplyConstants(pass.stage == FilterStage::GaussianAcross ? 0 : 1);
      program = gaussian_.GetProgram();
      break;
    case FilterStage::Transfade:
      transfade_.ApplyConstants();
      program = transfade_.GetProgram();
      break;
  }
  renderer_->setShader(program);
  // Blending is off so that each pass replaces the cleared target with its result instead of
  // mixing with the black.
  renderer_->setBlendMode(QzRenderer::BlendNone);
  vx::RenderTarget* source = surface(pass.source);
  renderer_->setTexture(0, source ? source->getTexture() : nullptr);
  drawUnitSquare();
}

void ScreenFilterSet::Apply() {
  if (!renderer_ || !defaultTarget_ || !tmpTarget_) return;
  vx::RenderTarget* current = renderer_->getRenderTarget();
  // A transition takes the whole frame: the other filters aren't applied while it's active. Slot 0
  // gets the picture with the stage and slot 1 the one without it. If Begin never ran, the default
  // target holds everything and is simply copied.
  if (transition_.IsActive()) {
    if (current == tmpTarget_.get()) {
      beginPass(nullptr);
      transition_.ApplyConstants();
      renderer_->setShader(transition_.GetProgram());
      renderer_->setBlendMode(QzRenderer::BlendNone);
      renderer_->setTexture(0, tmpTarget_->getTexture());
      renderer_->setTexture(1, defaultTarget_->getTexture());
      drawUnitSquare();
      endPasses();
    } else if (current == defaultTarget_.get()) {
      copyToBackBuffer();
      endPasses();
    }
    return;
  }
  if (current != defaultTarget_.get()) return;
  // The filters are read now, not as they stood in Prepare. If all were switched off in between,
  // the plan is the single copy.
  const FilterPlan plan = PlanFilterPasses(monotone_.IsActive(), invert_.IsActive(), gaussian_.IsActive(),
                                           transfade_.IsActive());
  for (int i = 0; i < plan.count; ++i) runPass(plan.passes[i]);
  endPasses();
}

void ScreenFilterSet::endPasses() {
  renderer_->nextView();
  restoreView(saved_);
  renderer_->setShaderByIndex(static_cast<int>(ePostEffectProgram::Basic));
  renderer_->setBlendMode(QzRenderer::BlendAlpha);
  // A transition leaves the default target in slot 1; unbinding it keeps it from being a texture
  // while the next frame draws into it. Slot 0 isn't touched.
  for (int slot = 1; slot < QzRenderer::TextureSlots; ++slot) renderer_->setTexture(slot, nullptr);
  // The passes changed shader, blend mode and textures directly on the renderer, so the sprite
  // drawer has to start from a fresh state.
  if (Orrin::Graphics::IOrrinSpriteDraw* sprites = renderer_->getSpriteDraw()) sprites->resetState();
}
