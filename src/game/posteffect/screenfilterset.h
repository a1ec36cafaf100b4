#pragma once
// The adventure scene's screen filters: the frame is drawn into a render
// target of the back buffer's size and, once the adventure's stage is on it,
// run through the active filters in full-screen passes into the back buffer.
// One per adventure scene, on the main thread:
//
//   filters.Init(renderer);          // at the scene's set-up
//   filters.Update(dt);              // every frame: tweens and rule clocks
//   filters.Prepare();               // before the frame is drawn: redirected when a filter is on
//   ... the frame up to the adventure's stage ...
//   filters.Begin();                 // transition: a copy of the frame without the stage
//   ... the adventure's stage ...
//   filters.Apply();                 // the chain, ending in the back buffer
//   ... the adventure's windows, unfiltered ...
//
// The chain runs monotone, invert, Gaussian (across, then down) and
// transfade in this order, each pass reading the previous result and writing
// the other of the two targets, the last one the back buffer. A transition
// in progress excludes the others: it blends the frame with the stage over
// the frame without it along its rule image. Passes draw the unit square
// under an orthographic projection (0..1 both ways, y down) with blending
// off. A target that cannot be made is logged and the frame is drawn
// directly, unfiltered.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/graphics/vertex48.h"
#include "game/posteffect/shaderfilter.h"
#include "vx/math/matrix.h"

namespace vx {
class RenderTarget;
}

// What one pass of the chain reads and writes.
enum class FilterSurface : uint8_t { Default, Temporary, BackBuffer };
enum class FilterStage : uint8_t { Copy, Monotone, Invert, GaussianAcross, GaussianDown, Transfade };

struct FilterPass {
  FilterStage stage;
  FilterSurface source;
  FilterSurface destination;
  bool operator==(const FilterPass&) const = default;
};

struct FilterPlan {
  static constexpr int MaxPasses = 5;
  FilterPass passes[MaxPasses];
  int count = 0;
};

// The passes of the chain for the active filters, starting from the frame in
// the default target; with none active, one copy to the back buffer.
FilterPlan PlanFilterPasses(bool monotone, bool invert, bool gaussian, bool transfade);

class ScreenFilterSet {
 public:
  // Makes a render target (id, width, height); empty on failure.
  using TargetMaker = std::function<std::shared_ptr<vx::RenderTarget>(uint32_t id, int32_t width, int32_t height)>;

  explicit ScreenFilterSet(CTextureContainer* container);
  ScreenFilterSet(const ScreenFilterSet&) = delete;
  ScreenFilterSet& operator=(const ScreenFilterSet&) = delete;
  ~ScreenFilterSet();

  // The programs of kinds 6, 7, 8, 10 and 9; false (everything released)
  // when one is missing. Targets are made at the next Prepare.
  bool Init(Orrin::Graphics::IOrrinRenderer* renderer);
  bool IsReady() const { return renderer_ != nullptr; }
  // The targets are made again at the next Prepare (the screen size changed).
  void Invalidate() { recreate_ = true; }

  void Prepare();
  void Begin();
  void Apply();
  void Update(float dt);

  // Tweens finished at their targets; transfade and transition ended.
  void FinishStep();
  void ResetAll();
  void ReleaseTargets();
  void Release();
  bool IsBusy() const;

  void SetGaussian(float sigma, float time) { gaussian_.Set(sigma, time); }
  void SetGrayscale(float amount, float time) { monotone_.Set(0.0f, 0.0f, amount, time); }
  void SetSepia(float amount, float time) { monotone_.Set(SepiaCb, SepiaCr, amount, time); }
  // r, g, b in 0..1.
  void SetMonotone(float r, float g, float b, float amount, float time);
  void SetInvert(bool on) { invert_.Set(on); }
  // The rule image is retained; a negative duration plays the effect backwards.
  void StartTransfade(TextureEntry* rule, const float backColor[4], float vague, float duration, float tilingX,
                      float tilingY);
  void StartTransition(TextureEntry* rule, float vague, float duration, float tilingX, float tilingY);

  static constexpr float SepiaCb = -0.2f;
  static constexpr float SepiaCr = 0.1f;

  // Where render targets come from (tests); by default the renderer's device.
  void setTargetMaker(TargetMaker maker) { makeTarget_ = std::move(maker); }
  // Run once both targets have been made; by default the services record's
  // fixFrameTime (the next frame takes the fixed frame time).
  void setTargetsMadeCallback(std::function<void()> callback) { targetsMade_ = std::move(callback); }

  bool AnyActive() const;
  const CMonotoneFilter& GetMonotone() const { return monotone_; }
  const CInvertFilter& GetInvert() const { return invert_; }
  const CGaussianFilter& GetGaussian() const { return gaussian_; }
  const CTransfadeFilter& GetTransfade() const { return transfade_; }
  const CTransitionFilter& GetTransition() const { return transition_; }
  vx::RenderTarget* GetDefaultTarget() const { return defaultTarget_.get(); }
  vx::RenderTarget* GetTemporaryTarget() const { return tmpTarget_.get(); }

 private:
  struct SavedView {
    vx::Matrix projection;
    vx::Matrix first, second, third;
    vx::ViewRect viewport;
    vx::ViewRect scissor;
  };

  void createTargets();
  SavedView saveView() const;
  void restoreView(const SavedView& saved);
  vx::RenderTarget* surface(FilterSurface which) const;
  // Switches to `target` (null: the back buffer), clearing it to opaque
  // black when it changes, and sets the unit-square projection over all of it.
  void beginPass(vx::RenderTarget* target);
  void drawUnitSquare();
  void runPass(const FilterPass& pass);
  void copyToBackBuffer();
  void endPasses();

  Orrin::Graphics::IOrrinRenderer* renderer_ = nullptr;
  std::shared_ptr<vx::RenderTarget> defaultTarget_;
  std::shared_ptr<vx::RenderTarget> tmpTarget_;
  CMonotoneFilter monotone_;
  CInvertFilter invert_;
  CGaussianFilter gaussian_;
  CTransfadeFilter transfade_;
  CTransitionFilter transition_;
  Orrin::Graphics::Vertex48 quad_[4] = {};
  bool recreate_ = false;
  SavedView saved_;
  TargetMaker makeTarget_;
  std::function<void()> targetsMade_;
};
