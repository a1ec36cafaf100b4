#pragma once
// Screen filters: what one full-screen pass of the adventure's filter chain
// does (ScreenFilterSet, screenfilterset.h, runs them). Each filter keeps its
// values and the renderer's pixel program of its kind, and installs its
// constants and textures when its pass runs. Main thread only.
//
// A filter is active while it has something to show: a monotone amount or a
// blur sigma above 0, inversion on, or a rule image held by the transfade or
// the transition (they hold their last frame until ended).
#include <cstdint>

#include "game/posteffect/spriteshader.h"
#include "vx/graphics/graphicscontext.h"

// A value moving linearly from start to target over a duration.
struct FilterTween {
  float start = 0.0f;
  float target = 0.0f;
  float elapsed = 0.0f;
  float duration = 0.0f;

  bool IsRunning() const { return duration > elapsed; }
  // Advances and writes the value; past the duration the value is the target and the tween ends.
  void Step(float dt, float& value);
  void Begin(float from, float to, float time) { *this = {from, to, 0.0f, time}; }
  // Ends a running tween at its target.
  void Finish(float& value);
};

// Progress of a rule-image effect from its clock: time / duration, run
// backwards (1 - time / duration) for a negative duration; a duration of
// exactly 0 shows the end state. Always within 0..1.
float RuleProgress(float time, float duration);
// The clock of a rule-image effect after dt: forwards for a positive
// duration, backwards otherwise, stopping at the duration.
float AdvanceRuleClock(float time, float duration, float dt);

class CShaderFilter {
 public:
  CShaderFilter() = default;
  CShaderFilter(const CShaderFilter&) = delete;
  CShaderFilter& operator=(const CShaderFilter&) = delete;
  virtual ~CShaderFilter() = default;

  // Keeps the renderer's program of `kind`; false when it has none.
  bool Init(Orrin::Graphics::IOrrinRenderer* renderer, ePostEffectProgram kind);
  void ReleaseProgram() {
    renderer_ = nullptr;
    program_ = nullptr;
  }
  // The 16:9 viewport of the back buffer.
  virtual void SetViewport(const vx::ViewRect&) {}
  Orrin::Graphics::IOrrinShader* GetProgram() const { return program_; }

 protected:
  Orrin::Graphics::IOrrinRenderer* renderer_ = nullptr;
  Orrin::Graphics::IOrrinShader* program_ = nullptr;
};

class CMonotoneFilter final : public CShaderFilter {
 public:
  bool IsActive() const { return amount_ > 0.0f; }
  // Cb, Cr of the tint; amount now, or tweened from the current amount over time > 0.
  void Set(float cb, float cr, float amount, float time);
  void Update(float dt);
  void Finish() { tween_.Finish(amount_), oneMinusAmount_ = 1.0f - amount_; }
  void Reset();
  bool IsBusy() const { return tween_.IsRunning(); }
  // The program with (Cb, Cr, amount, 1 - amount) and the matrices.
  void ApplyConstants();

  float GetCb() const { return cb_; }
  float GetCr() const { return cr_; }
  float GetAmount() const { return amount_; }

 private:
  float cb_ = 0.0f;
  float cr_ = 0.0f;
  float amount_ = 0.0f;
  float oneMinusAmount_ = 1.0f;
  FilterTween tween_;
};

class CInvertFilter final : public CShaderFilter {
 public:
  bool IsActive() const { return on_; }
  void Set(bool on) { on_ = on; }

 private:
  bool on_ = false;
};

class CGaussianFilter final : public CShaderFilter {
 public:
  static constexpr int Taps = 8;

  bool IsActive() const { return sigma_ > 0.0f; }
  // Offsets of both passes: k / viewport width across, k / viewport height down.
  void SetViewport(const vx::ViewRect& viewport) override;
  // Sigma now, or tweened from the current sigma over time > 0.
  void Set(float sigma, float time);
  void Update(float dt);
  void Finish();
  void Reset();
  bool IsBusy() const { return tween_.IsRunning(); }
  // The program with the `offw` of pass 0 (across) or 1 (down).
  void ApplyConstants(int pass);

  float GetSigma() const { return sigma_; }
  // Element k of a pass: (x offset, y offset, weight, spare).
  const float* GetTap(int pass, int k) const { return offw_[pass][k]; }

 private:
  void ComputeWeights();

  float sigma_ = 0.0f;
  float offw_[2][Taps][4] = {};
  FilterTween tween_;
};

// A rule-image effect's common state: the held rule image and its clock.
class CRuleFilter : public CShaderFilter {
 public:
  explicit CRuleFilter(CTextureContainer* container) : rule_(container) {}

  bool IsActive() const { return static_cast<bool>(rule_); }
  // Retains `rule` (null: the effect stays off); time 0.
  void Start(TextureEntry* rule, float vague, float duration, float tilingX, float tilingY);
  void Update(float dt);
  // Rule image released; vague, time and duration 0, tiling 1, 1.
  virtual void End();
  bool IsBusy() const { return time_ != duration_; }
  float GetProgress() const { return RuleProgress(time_, duration_); }
  float GetTime() const { return time_; }
  float GetVague() const { return vague_; }
  vx::Texture* ResolveRule() const { return rule_.resolve(); }

 protected:
  TextureHandlePtr rule_;
  float vague_ = 0.0f;
  float tilingX_ = 1.0f;
  float tilingY_ = 1.0f;
  float time_ = 0.0f;
  float duration_ = 0.0f;
};

class CTransfadeFilter final : public CRuleFilter {
 public:
  explicit CTransfadeFilter(CTextureContainer* container) : CRuleFilter(container) {}
  void SetBackColor(float r, float g, float b, float a);
  const float* GetBackColor() const { return back_; }
  void End() override;
  // The program with `param` and `backcolor` (clamped to 0..1); the rule in slot 1.
  void ApplyConstants();

 private:
  float back_[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};

class CTransitionFilter final : public CRuleFilter {
 public:
  explicit CTransitionFilter(CTextureContainer* container) : CRuleFilter(container) {}
  // The program with `vague` and `tiling`; the rule in slot 2.
  void ApplyConstants();
};
