#pragma once
// Six tweens per animated node, one per property: alpha, colour, position,
// rotation, scale and texture offset (the slot index is the tween's kind). A
// screen sets a tween's end points, duration, easing, loop mode and delay
// and calls Play; the node's Update advances the tweener by the frame time.
// Main thread only.
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>

#include "game/ui/uiobject.h"

namespace Orrin::UI {

enum class TweenKind : int32_t { Alpha = 0, Color = 1, Position = 2, Rotation = 3, Scale = 4, UV = 5 };
// Reverse's argument for all six tweens.
inline constexpr int32_t kAllTweens = 6;

enum TweenLoop : int32_t { LoopOnce = 0, LoopRepeat = 1, LoopPingPong = 2 };

// Easing codes; any other code is linear.
enum TweenEasing : int32_t {
  EaseLinear = 0,
  EaseSineIn = 1,
  EaseSineOut = 2,
  EaseSmoothstep = 3,
  EaseStep = 4,
  EaseSineWave = 5,  // 0, up to 1, down to -1, back to 0
  EaseQuadIn = 6,
  EaseQuadOut = 7,
  EaseCubicIn = 8,
  EaseQuartOut = 9,
};

float Ease(int32_t easing, float e);

// One tween: field writes configure it, Play starts it.
class ITween {
 public:
  virtual ~ITween() = default;
  virtual void Apply(float eased) = 0;

  void Play();
  void Seek(float t);
  void Finish();
  // One frame step (Tweener::Update).
  void Step(float frameTime);

  int32_t easing = EaseLinear;
  int32_t loopMode = LoopOnce;
  UIObject* owner = nullptr;
  float duration = 1.0f;
  float rate = 1.0f;
  float progress = 0.0f;
  float delay = 0.0f;
  float delayRemaining = 0.0f;
  bool playing = false;
};

inline float Lerp(float a, float b, float e) { return (1.0f - e) * a + e * b; }

class TweenAlpha final : public ITween {
 public:
  void Apply(float e) override { owner->SetAlpha(Lerp(from, to, e)); }
  float from = 1.0f, to = 1.0f;
};

class TweenColor final : public ITween {
 public:
  void Apply(float e) override {
    owner->SetColor(Lerp(fromR, toR, e), Lerp(fromG, toG, e), Lerp(fromB, toB, e));
  }
  float fromR = 1.0f, fromG = 1.0f, fromB = 1.0f;
  float toR = 1.0f, toG = 1.0f, toB = 1.0f;
};

// Positions are whole canvas units (truncated toward zero); without local
// the node is placed in canvas coordinates.
class TweenPosition final : public ITween {
 public:
  void Apply(float e) override {
    const float x = std::trunc(Lerp(fromX, toX, e));
    const float y = std::trunc(Lerp(fromY, toY, e));
    if (local) {
      owner->SetPosition(x, y);
    } else {
      owner->SetWorldPosition(x, y);
    }
  }
  float fromX = 0.0f, fromY = 0.0f, toX = 0.0f, toY = 0.0f;
  bool local = false;
};

class TweenRotation final : public ITween {
 public:
  void Apply(float e) override { owner->SetRotation(Lerp(from, to, e)); }
  float from = 0.0f, to = 0.0f;
};

class TweenScale final : public ITween {
 public:
  void Apply(float e) override { owner->SetScale(Lerp(fromX, toX, e), Lerp(fromY, toY, e)); }
  float fromX = 1.0f, fromY = 1.0f, toX = 1.0f, toY = 1.0f;
};

class TweenUV final : public ITween {
 public:
  void Apply(float e) override { owner->SetTextureOffset(Lerp(fromU, toU, e), Lerp(fromV, toV, e)); }
  float fromU = 0.0f, fromV = 0.0f, toU = 0.0f, toV = 0.0f;
};

// The tweens of one node. The node class derives from it (after UIObject) and
// calls Update from its own Update.
template <class T>
class Tweener {
 public:
  explicit Tweener(T* owner) {
    for (int32_t kind = 0; kind < 6; ++kind) {
      tweens_[kind] = CreateTween(kind);
      tweens_[kind]->owner = owner;
    }
  }
  virtual ~Tweener() = default;

  // A tween of the kind, or null for kinds outside 0..5.
  static std::unique_ptr<ITween> CreateTween(int32_t kind) {
    switch (static_cast<TweenKind>(kind)) {
      case TweenKind::Alpha: return std::make_unique<TweenAlpha>();
      case TweenKind::Color: return std::make_unique<TweenColor>();
      case TweenKind::Position: return std::make_unique<TweenPosition>();
      case TweenKind::Rotation: return std::make_unique<TweenRotation>();
      case TweenKind::Scale: return std::make_unique<TweenScale>();
      case TweenKind::UV: return std::make_unique<TweenUV>();
    }
    return nullptr;
  }

  void Update(float frameTime) {
    for (auto& tween : tweens_) {
      if (tween->playing) tween->Step(frameTime);
    }
  }

  // Plays the tween of the kind (or all six for kAllTweens) back from where
  // it is; a tween at progress 0 keeps its direction.
  void Reverse(int32_t kind) {
    for (int32_t k = 0; k < 6; ++k) {
      if (kind != kAllTweens && kind != k) continue;
      ITween& t = *tweens_[k];
      if (!t.playing) {
        t.delayRemaining = t.delay;
        t.playing = true;
      }
      if (t.progress > 0.0f) t.rate = -t.rate;
    }
  }

  TweenAlpha& AlphaTween() { return static_cast<TweenAlpha&>(*tweens_[0]); }
  TweenColor& ColorTween() { return static_cast<TweenColor&>(*tweens_[1]); }
  TweenPosition& PositionTween() { return static_cast<TweenPosition&>(*tweens_[2]); }
  TweenRotation& RotationTween() { return static_cast<TweenRotation&>(*tweens_[3]); }
  TweenScale& ScaleTween() { return static_cast<TweenScale&>(*tweens_[4]); }
  TweenUV& UVTween() { return static_cast<TweenUV&>(*tweens_[5]); }
  ITween& GetTween(TweenKind kind) { return *tweens_[static_cast<int32_t>(kind)]; }

 private:
  std::array<std::unique_ptr<ITween>, 6> tweens_;
};

}  // namespace Orrin::UI
