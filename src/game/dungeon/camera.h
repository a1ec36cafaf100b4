#pragma once
// CDungeonCamera: which part of the floor is on screen. It follows an object
// (snapping, or through a spring) or stays where it is put, and shakes on
// request. Positions are floor pixels. The dungeon visit owns it and updates
// it once a frame; main thread only.
#include <cstdint>

#include "game/dungeon/gameobj.h"

struct ViewRect {
  float left = 0.0f;
  float top = 0.0f;
  float right = 0.0f;
  float bottom = 0.0f;

  // Inclusive overlap of two rectangles.
  bool Overlaps(const BoundsRect& b) const { return left <= b.x1 && b.x0 <= right && top <= b.y1 && b.y0 <= bottom; }
  // The object's bounds at that position do not overlap the view.
  static bool IsOutside(const ViewRect& view, const IGameObj* obj, const FloatPoint& position);
};

class CDungeonCamera {
 public:
  enum Mode : int32_t { Fixed = 0, Follow = 1 };

  bool Setup(int mode, int width, int height, const IGameObj* obj);
  void SetPosition(float x, float y);
  // The object the camera follows while in Follow mode.
  void SetTarget(const IGameObj* obj) { followed_ = obj; }
  ViewRect GetViewRect() const;
  void Shake(float amplitude, float duration, int count);
  void Update(float dt);

  const FloatPoint& GetCorner() const { return corner_; }
  const FloatPoint& GetShakeOffset() const { return shakeOffset_; }
  bool IsShaking() const { return shaking_; }

  int16_t viewWidth_ = 1280;
  int16_t viewHeight_ = 720;
  float lift_ = 0.0f;
  FloatPoint centre_;
  FloatPoint target_;
  FloatPoint prevTarget_;
  const IGameObj* followed_ = nullptr;
  float springRestLength_ = 0.0f;
  float springStiffness_ = 10.0f;
  float springDamping_ = 1.0f;
  bool springFollow_ = false;
  int32_t mode_ = Fixed;

 private:
  void UpdateCorner();

  FloatPoint corner_;
  bool shaking_ = false;
  float shakeDuration_ = 0.0f;
  float shakeElapsed_ = 0.0f;
  float shakeAmplitude_ = 0.0f;
  float shakePeriodX_ = 0.0f;
  float shakePeriodY_ = 0.0f;
  FloatPoint shakeOffset_;
};
