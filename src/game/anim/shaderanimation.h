#pragma once
// Shader animations: an animated image borrows a sprite shader (monotone,
// invert or transition) for a time window, and tracks move the shader's
// parameter (the monotone amount, the transition progress). While the
// image's shader animations play, the first one whose window holds its own
// clock supplies the shader the image is drawn with. Main thread only.
#include <cstdint>
#include <memory>

#include "game/anim/blocklist.h"
#include "game/anim/imagetracks.h"
#include "game/posteffect/spriteshader.h"

enum class eShaderAnimKind : int { Monotone = 0, Invert = 1, Transition = 2 };

// A parameter track: only target 0 (the shader's parameter) changes
// anything; other targets still count as running.
struct ShaderTrack {
  int16_t target;
  uint16_t curve;
  float value;
  float start;
  float end;
};
static_assert(sizeof(ShaderTrack) == 16);

class CShaderAnimation {
 public:
  CShaderAnimation(float start, float end) : start_(start), end_(end) {}
  CShaderAnimation(const CShaderAnimation&) = delete;
  CShaderAnimation& operator=(const CShaderAnimation&) = delete;
  virtual ~CShaderAnimation() = default;

  // The animation of a kind with its shader made on `renderer` (null: the
  // game's); null for a kind other than 0, 1 and 2.
  static std::unique_ptr<CShaderAnimation> Create(int kind, float start, float end,
                                                  Orrin::Graphics::IOrrinRenderer* renderer,
                                                  CTextureContainer* container);

  // Clock 0, parameter back to its base.
  virtual void Restart() { elapsed_ = 0.0f; }
  // Clock at the end; the parameter = base + the full values of the target-0
  // tracks whose curve is not periodic.
  virtual void Finish() { elapsed_ = end_; }
  // Clock += dt (wrapped modulo the end with loop), then the parameter.
  virtual void Advance(float dt, bool loop);
  virtual CShader& GetShader() = 0;
  // The shader while start <= clock <= end, else null.
  CShader* GetActiveShader() { return elapsed_ >= start_ && elapsed_ <= end_ ? &GetShader() : nullptr; }

  void AddTrack(int target, int curve, float value, float start, float end);
  // Some track ends beyond the clock.
  bool IsRunning() const;
  float GetElapsed() const { return elapsed_; }
  float GetStart() const { return start_; }
  float GetEnd() const { return end_; }

 protected:
  // Base + the target-0 tracks at the clock: the curve inside a track, its
  // full value after it (whatever the curve), nothing before it.
  float ParameterAt(float base) const;
  // Base + the full values of the non-periodic target-0 tracks.
  float FinishedParameter(float base) const;

  float elapsed_ = 0.0f;
  float start_;
  float end_;
  BlockList<ShaderTrack> tracks_;
};

class CMonotoneShaderAnim final : public CShaderAnimation {
 public:
  using CShaderAnimation::CShaderAnimation;
  void Restart() override;
  void Finish() override;
  void Advance(float dt, bool loop) override;
  CShader& GetShader() override { return shader_; }
  CMonotoneShader& GetMonotone() { return shader_; }
  void SetBaseAmount(float amount) { baseAmount_ = amount; }

 private:
  CMonotoneShader shader_;
  float baseAmount_ = 0.0f;
};

class CInvertShaderAnim final : public CShaderAnimation {
 public:
  using CShaderAnimation::CShaderAnimation;
  CShader& GetShader() override { return shader_; }

 private:
  CInvertShader shader_;
};

class CTransitionShaderAnim final : public CShaderAnimation {
 public:
  CTransitionShaderAnim(float start, float end, CTextureContainer* container)
      : CShaderAnimation(start, end), shader_(container) {}
  ~CTransitionShaderAnim() override { shader_.Release(); }
  void Restart() override;
  void Finish() override;
  void Advance(float dt, bool loop) override;
  CShader& GetShader() override { return shader_; }
  CTransitionShader& GetTransition() { return shader_; }
  void SetBaseProgress(float progress) { baseProgress_ = progress; }

 private:
  CTransitionShader shader_;
  float baseProgress_ = 0.0f;
};
