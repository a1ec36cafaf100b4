#pragma once
// orrin-play-check --alike: two pictures of the same screen, drawn from
// different data (low-end mode's half-size pictures against normal mode's),
// show the same things in the same places. The softer pictures of the
// half-size data change every pixel a little, so they are compared by
// their mean absolute difference per colour channel: at most kAlikeMeanLimit
// over the whole picture, and at most kAlikeBlockLimit over each 32 x 32
// block (the last row and column of blocks as large as the picture leaves
// them). A block may match the other picture's up to kAlikeShift pixels off
// in each direction: low-end mode's fonts keep whole-pixel metrics (their
// halved metrics lose the half pixel), so its text may stand a pixel or two
// from normal mode's. A part drawn at twice its size or further off fails
// the blocks it covers. A rectangle given as excepted (a mark only one mode
// shows) is left out of every block and of the mean.
#include <optional>
#include <string>

inline constexpr double kAlikeMeanLimit = 8.0;
inline constexpr double kAlikeBlockLimit = 48.0;
inline constexpr int kAlikeBlockSide = 32;
inline constexpr int kAlikeShift = 2;

// Left, top, right and bottom in pixels, right and bottom excluded.
struct AlikeRect {
  int left = 0, top = 0, right = 0, bottom = 0;
};

// 0 when the pictures are alike; else each failure (the mean, or each block
// off with its place) is printed and the result is 1. The means go to
// standard output.
int CheckPicturesAlike(const std::string& first, const std::string& second, const std::optional<AlikeRect>& except);
