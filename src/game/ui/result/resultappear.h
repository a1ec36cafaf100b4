#pragma once
// The result screen's appear animation, shared by its window, titles and
// member panels: a node slides in from an offset of where it rests while it
// fades in from 0, both sine-out, once, after a delay. Main thread only.
#include "game/ui/tweener.h"

namespace Orrin::UI {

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
  TweenAlpha& fade = node.AlphaTween();
  fade.from = 0.0f;
  fade.to = 1.0f;
  for (ITween* tween : {static_cast<ITween*>(&slide), static_cast<ITween*>(&fade)}) {
    tween->duration = seconds;
    tween->easing = EaseSineOut;
    tween->loopMode = LoopOnce;
    tween->delay = delay;
    tween->Play();
  }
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
