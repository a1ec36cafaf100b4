#pragma once
// The pages of an actor's sheet an animation is drawn from: its frames
// through the sheet's frame table, walked in frame order. The actor's
// preload of its current animation and the next floor's pictures asked for
// ahead take the same walk.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/actor/actoranimdef.h"
#include "game/resource/spritesheet.h"

// Calls page(slot) for each frame of `anim` that `frames` holds (once per
// frame: a page several frames share comes as often).
template <class F>
void ForEachAnimPage(const AnimDef& anim, const std::vector<SpriteSheetFrame>& frames, F&& page) {
  for (int i = 0; i < anim.frameCount; ++i) {
    const auto frame = static_cast<size_t>(anim.SheetFrame(i));
    if (frame < frames.size()) page(frames[frame].texture);
  }
}
