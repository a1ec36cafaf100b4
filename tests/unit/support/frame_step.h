#pragma once
// The time of one frame at the game's 60 frames a second, for tests that step
// the game by hand.

namespace orrin::test {

inline constexpr float kFrame = 1.0f / 60.0f;

}  // namespace orrin::test
