#pragma once
// Sample movies from a small JSON recipe: a background colour and shapes
// moving in straight lines, drawn frame by frame, encoded to VP8 with libvpx
// and, when the recipe asks for sound, a tone encoded to Vorbis; both muxed
// into WebM. Used by the movie-build tool and by tests that need a movie
// whose source frames they know.
//
// {"width": 640, "height": 360, "fps": 25, "seconds": 6, "keyframeInterval": 1,
//  "background": [16, 24, 48],
//  "shapes": [{"kind": "rect" | "circle", "color": [r, g, b], "size": [w, h] | "radius": r,
//              "from": [x, y], "to": [x, y]}],
//  "audio": {"rate": 48000, "channels": 2, "tone": 440, "volume": 0.25}}
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "movie/webmwriter.h"

namespace orrin::movie {

struct Shape {
  bool circle = false;
  uint8_t color[3] = {255, 255, 255};
  double width = 0, height = 0, radius = 0;
  double fromX = 0, fromY = 0, toX = 0, toY = 0;
};

struct Recipe {
  uint32_t width = 320, height = 180;  // even
  uint32_t fps = 25;
  double seconds = 6.0;
  double keyframeInterval = 1.0;
  uint8_t background[3] = {0, 0, 0};
  std::vector<Shape> shapes;
  bool audio = false;
  uint32_t rate = 48000, channels = 2;
  double tone = 440.0, volume = 0.25;

  uint32_t frameCount() const;
};

// The recipe in `json`; empty with `error` set when a field is missing or
// out of range.
std::optional<Recipe> parseRecipe(const std::string& json, std::string& error);

// Frame `index` as RGB bytes, rows top to bottom.
std::vector<uint8_t> renderFrame(const Recipe& recipe, uint32_t index);
// RGB to 8-bit 4:2:0 Y'CbCr, BT.709 video range (Y 16..235): Y plane, then U, then V.
std::vector<uint8_t> rgbToI420(const std::vector<uint8_t>& rgb, uint32_t width, uint32_t height);

// The whole movie; empty with `error` set when an encoder fails.
std::optional<WebmMovie> buildMovie(const Recipe& recipe, std::string& error);

}  // namespace orrin::movie
