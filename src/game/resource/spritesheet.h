#pragma once
// Sprite-sheet frame lists: one MessagePack array with a map per frame,
// {"texture": slot of the sheet's texture set, "frame": [x, y, width,
// height] on its page, "spriteSourceSize": [x, y, width, height] of the
// trimmed image within the untrimmed sprite}, numbers in logical pixels.
// A frame whose map lacks a key keeps that field from the frame before (the
// first frame from zeros); other keys are ignored.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct SpriteSheetFrame {
  int32_t texture = 0;
  float frame[4] = {0, 0, 0, 0};
  float source[4] = {0, 0, 0, 0};
};

// Replaces `frames` with the list's frames. A list of another shape (not an
// array of maps; a "texture" that is not an integer; a "frame" or
// "spriteSourceSize" that is not an array of at least four numbers) or bytes
// that don't unpack give an empty list and one log line naming the file
// (with `failure` set, no line: the reason is kept there).
// Integers stand for floating-point numbers in the arrays.
bool ParseSpriteSheetFrames(const uint8_t* data, size_t size, std::vector<SpriteSheetFrame>& frames,
                            std::string_view name, std::string* failure = nullptr);

// The frame list of `frames` as the sheet builder writes it: every key in
// every frame, the numbers as 32-bit floats.
std::vector<uint8_t> WriteSpriteSheetFrames(const std::vector<SpriteSheetFrame>& frames);
