#pragma once
// Under X, SDL takes a release and a press of one key that come together
// (key automation, a key tapped again at once) for the server's autorepeat:
// the release is dropped and the press comes as a repeat of the key held.
// An autorepeat never comes this soon after the key went down, so a repeat
// this soon is such a tap. Any thread.
#include <cstdint>

namespace vx::sdl {

inline constexpr uint32_t kMergedTapMilliseconds = 20;

// pressedAt: the key's last press (SDL ticks); at: the repeat's.
constexpr bool IsMergedTap(uint32_t pressedAt, uint32_t at) { return at - pressedAt < kMergedTapMilliseconds; }

}  // namespace vx::sdl
