#pragma once
// Units scripts use where the game uses others: scripts give angles in
// degrees, the game turns in radians.
inline constexpr float kDegreesToRadians = 0.017453292f;
