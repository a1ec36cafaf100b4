#pragma once
// Command steps that change how a floor object looks: its animation, where it
// stands, its scale, rotation, alpha, colour and visibility, an arc and an
// alpha flicker. Each targets an object that it does not own (objects are
// released, never deleted, while a floor runs); a step whose object is null
// finishes at once, doing nothing, unless said otherwise. Times follow
// cmdtiming.h. Main thread only.
#include <cstdint>

#include "game/command/cmdtiming.h"
#include "game/command/command.h"
#include "game/dungeon/gameobj.h"

// A colour of the colour step: red, green, blue and a fourth value, each 0..1.
// The fourth value is carried but not used.
struct CmdColor {
  float red = 1.0f;
  float green = 1.0f;
  float blue = 1.0f;
  float alpha = 1.0f;
};

// Window: eases one field of the object from -> to (MoveLocation, Scaling,
// Rotation).
template <typename Value>
class CCmdEasedField : public ICommand {
 public:
  bool Update(float dt) override;

 protected:
  CCmdEasedField(IGameObj* obj, Value IGameObj::*field, Value from, Value to, float start, float end, int easing)
      : obj_(obj), field_(field), from_(from), to_(to), easing_(easing), clock_(start, end) {}

 private:
  IGameObj* obj_;
  Value IGameObj::*field_;
  Value from_;
  Value to_;
  int easing_;
  CmdWindowClock clock_;
};

extern template class CCmdEasedField<float>;
extern template class CCmdEasedField<FloatPoint>;

// At the delay: sets one field of the object (SetScaling, SetRotation).
template <typename Value>
class CCmdSetField : public ICommand {
 public:
  bool Update(float dt) override {
    if (!obj_) return true;
    if (!clock_.Advance(dt)) return false;
    obj_->*field_ = value_;
    return true;
  }

 protected:
  CCmdSetField(IGameObj* obj, Value IGameObj::*field, Value value, float delay)
      : obj_(obj), field_(field), value_(value), clock_(delay) {}

 private:
  IGameObj* obj_;
  Value IGameObj::*field_;
  Value value_;
  CmdDelayClock clock_;
};

// Shows or hides the object once its delay has counted down to 0; a missing
// object finishes then too.
class CCmdSetVisibility final : public ICommand {
 public:
  CCmdSetVisibility(IGameObj* obj, bool visible, float delay) : obj_(obj), visible_(visible), delay_(delay) {}
  eCommandType GetType() const override { return eCommandType::SetVisibility; }
  bool Update(float dt) override;

 private:
  IGameObj* obj_;
  bool visible_;
  float delay_;
};

// Plays an animation of the object at the delay. Not blocking: finishes in
// that Update. Blocking: from the next Update, finishes once the animation
// has stopped or another has replaced it.
class CCmdPlayAnim final : public ICommand {
 public:
  CCmdPlayAnim(IGameObj* obj, int animation, bool blocking, float delay)
      : obj_(obj), animation_(animation), blocking_(blocking), clock_(delay) {}
  eCommandType GetType() const override { return eCommandType::PlayAnim; }
  bool IsBlocking() const override { return blocking_; }
  bool Update(float dt) override;

  int GetAnimation() const { return animation_; }
  float GetDelay() const { return clock_.delay; }

 private:
  IGameObj* obj_;
  int animation_;
  bool blocking_;
  bool started_ = false;
  CmdDelayClock clock_;
};

// At the delay: pixel position = (x, y), or the relative-to object's pixel
// position + (x, y) when one is given.
class CCmdSetLocation final : public ICommand {
 public:
  CCmdSetLocation(IGameObj* obj, float x, float y, float delay, const IGameObj* relativeTo = nullptr)
      : obj_(obj), relativeTo_(relativeTo), offset_{x, y}, clock_(delay) {}
  eCommandType GetType() const override { return eCommandType::SetLocation; }
  bool Update(float dt) override;

 private:
  IGameObj* obj_;
  const IGameObj* relativeTo_;
  FloatPoint offset_;
  CmdDelayClock clock_;
};

// Window: pixel position from -> to, eased.
class CCmdMoveLocation final : public CCmdEasedField<FloatPoint> {
 public:
  CCmdMoveLocation(IGameObj* obj, FloatPoint from, FloatPoint to, float start, float end, int easing)
      : CCmdEasedField(obj, &IGameObj::pixelPos_, from, to, start, end, easing) {}
  eCommandType GetType() const override { return eCommandType::MoveLocation; }
};

// At the delay: scaling x and y.
class CCmdSetScaling final : public CCmdSetField<FloatPoint> {
 public:
  CCmdSetScaling(IGameObj* obj, float x, float y, float delay)
      : CCmdSetField(obj, &IGameObj::scaling_, FloatPoint{x, y}, delay) {}
  eCommandType GetType() const override { return eCommandType::SetScaling; }
};

// Window: alpha (0..255) from -> to, truncated; a rise eases out, a fall
// eases in.
class CCmdSetAlpha final : public ICommand {
 public:
  CCmdSetAlpha(IGameObj* obj, int from, int to, float start, float end)
      : obj_(obj), from_(from), to_(to), clock_(start, end) {}
  eCommandType GetType() const override { return eCommandType::SetAlpha; }
  bool Update(float dt) override;

 private:
  IGameObj* obj_;
  int from_;
  int to_;
  CmdWindowClock clock_;
};

// Window, linear: an arc from -> to lifted by up to `height` pixels at its
// middle (screen y grows downward).
class CCmdParabolicMove final : public ICommand {
 public:
  CCmdParabolicMove(IGameObj* obj, FloatPoint from, FloatPoint to, float height, float start, float end)
      : obj_(obj), from_(from), to_(to), height_(height), clock_(start, end) {}
  eCommandType GetType() const override { return eCommandType::ParabolicMove; }
  bool Update(float dt) override;

 private:
  IGameObj* obj_;
  FloatPoint from_;
  FloatPoint to_;
  float height_;
  CmdWindowClock clock_;
};

// Window: a curved flight from -> to that leaves `from` along `heading`
// (pixels per unit of normalized time), starts `height` pixels above its
// curve and sinks onto it, arriving at `to`. The object is drawn at 0.6
// scale, mirrored for the eastward headings, its animation paused on the
// frame of its heading. A movement step, as CCmdMoveLocation is.
class CCmdIporateMoveLocation final : public ICommand {
 public:
  static constexpr float kScale = 0.6f;
  // By eDirectionType: the held frame, and whether the picture is mirrored.
  static constexpr int kHeadingFrame[8] = {0, 2, 4, 3, 1, 3, 4, 2};
  static constexpr bool kHeadingMirrored[8] = {false, true, true, true, false, false, false, false};

  CCmdIporateMoveLocation(IGameObj* obj, FloatPoint from, FloatPoint to, float height, FloatPoint heading,
                          float start, float end);
  eCommandType GetType() const override { return eCommandType::MoveLocation; }
  bool Update(float dt) override;

 private:
  IGameObj* obj_;
  FloatPoint from_;
  FloatPoint to_;
  float height_;
  // The cubic of each axis, a·t³ + b·t² + c·t + d.
  float ax_, bx_, cx_, dx_;
  float ay_, by_, cy_, dy_;
  CmdWindowClock clock_;
};

// Window: scaling x and y from -> to, eased.
class CCmdScaling final : public CCmdEasedField<FloatPoint> {
 public:
  CCmdScaling(IGameObj* obj, FloatPoint from, FloatPoint to, float start, float end, int easing)
      : CCmdEasedField(obj, &IGameObj::scaling_, from, to, start, end, easing) {}
  eCommandType GetType() const override { return eCommandType::Scaling; }
};

// Window: an alpha flicker of two sines around a base alpha (0..1), never
// below the base. At the end the alpha is left as it is.
class CCmdWiggle final : public ICommand {
 public:
  CCmdWiggle(IGameObj* obj, float frequency, float amplitude, float baseAlpha, float start, float end)
      : obj_(obj), frequency_(frequency), amplitude_(amplitude), baseAlpha_(baseAlpha), clock_(start, end) {}
  eCommandType GetType() const override { return eCommandType::Wiggle; }
  bool Update(float dt) override;

 private:
  IGameObj* obj_;
  float frequency_;
  float amplitude_;
  float baseAlpha_;
  CmdWindowClock clock_;
};

// At the delay: the rotation angle.
class CCmdSetRotation final : public CCmdSetField<float> {
 public:
  CCmdSetRotation(IGameObj* obj, float angle, float delay) : CCmdSetField(obj, &IGameObj::rotation_, angle, delay) {}
  eCommandType GetType() const override { return eCommandType::SetRotation; }
};

// Window: the rotation angle from -> to, eased.
class CCmdRotation final : public CCmdEasedField<float> {
 public:
  CCmdRotation(IGameObj* obj, float from, float to, float start, float end, int easing)
      : CCmdEasedField(obj, &IGameObj::rotation_, from, to, start, end, easing) {}
  eCommandType GetType() const override { return eCommandType::Rotation; }
};

// Window, linear: the object's colour from -> to, each channel times 255,
// truncated.
class CCmdSetColor final : public ICommand {
 public:
  CCmdSetColor(IGameObj* obj, CmdColor from, CmdColor to, float start, float end)
      : obj_(obj), from_(from), to_(to), clock_(start, end) {}
  eCommandType GetType() const override { return eCommandType::SetColor; }
  bool Update(float dt) override;

 private:
  void Apply(const CmdColor& colour);

  IGameObj* obj_;
  CmdColor from_;
  CmdColor to_;
  CmdWindowClock clock_;
};
