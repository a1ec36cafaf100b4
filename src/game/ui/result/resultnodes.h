#pragma once
// What the result screen's window, titles and member panels share: their
// numbers, right-anchored at a place with a sample value until filled, and
// their appear animation (a node slides in from an offset of where it rests
// while it fades in from 0, both sine-out, once, after a delay). Main thread
// only.
#include <cstdint>

#include "game/ui/hud/hudvalues.h"
#include "game/ui/numberlabel.h"
#include "game/ui/tweener.h"

namespace Orrin::UI {

// A number of the result screen: its digit set and width, thousands
// grouping, right anchor and the value shown until it is filled.
struct ResultNumberLayout {
  int32_t digitSet;
  int32_t maxDigits;
  bool grouping;
  float x, y;
  uint64_t sample;
};

inline NumberLabel* MakeResultNumber(const ResultNumberLayout& layout) {
  NumberLabel* label = MakeHudNumber(layout.digitSet, layout.maxDigits, layout.grouping);
  label->SetAnchor(UIObject::AnchorRight);
  label->SetPosition(layout.x, layout.y);
  label->SetValue(layout.sample);
  return label;
}

// Plays a sine-out tween once, over `seconds`, after `delay`.
inline void StartResultTween(ITween& tween, float seconds, float delay) {
  tween.duration = seconds;
  tween.easing = EaseSineOut;
  tween.loopMode = LoopOnce;
  tween.delay = delay;
  tween.Play();
}

// Fades `node` (a Tweener) in from 0 to 1 over `seconds`, after `delay`.
template <class T>
void PlayResultFadeIn(T& node, float seconds, float delay) {
  TweenAlpha& fade = node.AlphaTween();
  fade.from = 0.0f;
  fade.to = 1.0f;
  StartResultTween(fade, seconds, delay);
}

// Starts the appear of `node` (a Tweener) from (dx, dy) off its rest place.
// A slide still running is jumped to its end first, so the node rests where
// it was built; the node's own alpha is 0 until the fade starts.
template <class T>
void PlayResultAppear(T& node, float dx, float dy, float seconds, float delay) {
  node.PositionTween().Finish();
  node.RefreshWorldTransform();
  const auto [x, y] = node.GetWorldPosition();
  TweenPosition& slide = node.PositionTween();
  slide.local = false;
  slide.fromX = x + dx;
  slide.fromY = y + dy;
  slide.toX = x;
  slide.toY = y;
  StartResultTween(slide, seconds, delay);
  PlayResultFadeIn(node, seconds, delay);
  node.SetAlpha(0.0f);
}

// Jumps the appear to its end: the position first, then the alpha; tweens
// already stopped are left as they are.
template <class T>
void FinishResultAppear(T& node) {
  node.PositionTween().Finish();
  node.AlphaTween().Finish();
}

}  // namespace Orrin::UI
