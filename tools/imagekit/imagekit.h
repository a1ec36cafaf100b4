#pragma once
// A small RGBA8 canvas for the content tools: images drawn from recipes
// (lists of drawing operations in logical pixels) at a scale (2 for the
// normal data, 1 for the half-size data) and written as PNG. Everything is
// integer or fixed-order arithmetic, so two builds give identical files.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace orrin::tools {

struct Rgba {
  uint8_t r = 0, g = 0, b = 0, a = 0;
};

class Canvas {
 public:
  Canvas(int width, int height) : width_(width), height_(height), pixels_(size_t(width) * size_t(height)) {}
  int width() const { return width_; }
  int height() const { return height_; }
  Rgba& at(int x, int y) { return pixels_[size_t(y) * size_t(width_) + size_t(x)]; }
  const Rgba& at(int x, int y) const { return pixels_[size_t(y) * size_t(width_) + size_t(x)]; }

  // Source-over blending of `color` with coverage 0..255 at (x, y); outside pixels are ignored.
  void blend(int x, int y, Rgba color, int coverage);
  void fill(Rgba color);
  void fillRect(int x, int y, int w, int h, Rgba color);
  void frame(int x, int y, int w, int h, int thickness, Rgba color);
  // Linear from `from` to `to`, top to bottom or left to right.
  void gradient(int x, int y, int w, int h, Rgba from, Rgba to, bool vertical);
  // From `from` at the point (cx, cy) to `to` at `radius` and beyond, over the whole canvas.
  void radial(int cx, int cy, int radius, Rgba from, Rgba to);
  // `color` everywhere outside the rectangle, its coverage growing from 0 at
  // the rectangle's edge to full at `border` pixels away (a soft-edged hole).
  void softHole(int x, int y, int w, int h, int border, Rgba color);
  // The ellipse inscribed in the rectangle, edges antialiased by 4 x 4 samples.
  void ellipse(int x, int y, int w, int h, Rgba color);
  // Adds seeded brightness noise of +-amount to every opaque pixel.
  void noise(uint32_t seed, int amount);
  // A half-size copy by an area filter: every 2 x 2 block averaged, its
  // colours weighted by their alpha. An odd side rounds up: its last column
  // or row averages the pixels it has.
  Canvas halved() const;
  // A canvas of `width` x `height` RGBA8 pixels, rows top first.
  static Canvas fromPixels(int width, int height, const uint8_t* rgba);

  // Where a stored image sits on its full canvas, in pixels (a PNG's oFFs chunk).
  struct Placement {
    int x = 0, y = 0;
  };
  // The canvas as an 8-bit RGBA PNG file appended to `out`, with an oFFs
  // chunk when placed; false, with why, when it cannot be encoded.
  bool encodePng(std::vector<unsigned char>& out, std::string& why, const Placement* at = nullptr) const;
  bool writePng(const std::string& path) const;

  // The part of the canvas that shows (alpha above 0) with `margin` clear
  // pixels around it, its edges on multiples of `align` and inside the
  // canvas; the whole canvas when nothing shows.
  struct Box {
    int x = 0, y = 0, width = 0, height = 0;
  };
  Box shownBox(int margin, int align) const;
  Canvas cropped(const Box& box) const;
  // As writePng, with an oFFs chunk (in pixels) saying where this image sits
  // on its full canvas: the game places it by the canvas and stores only this.
  bool writePngAt(const std::string& path, int offsetX, int offsetY) const;

 private:
  bool writePngAt(const std::string& path, const Placement* at) const;

  int width_;
  int height_;
  std::vector<Rgba> pixels_;
};

// "#rrggbb" or "#rrggbbaa".
Rgba parseColor(const std::string& text);
// A well-mixed 32-bit hash of `h`, for seeded grain that is the same on every run.
uint32_t mixBits(uint32_t h);
// `c` lighter (delta > 0) or darker, each colour channel held to 0..255.
Rgba shade(Rgba c, int delta);
// An opaque colour of one of the six segments of the hue wheel (red, yellow,
// green, cyan, blue, magenta, back to red): in each segment one channel is
// `high`, one `low`, and the third goes up (`rise`) or down (`fall`) between
// them. Segments past 5 are segment 5.
Rgba hueSegment(int segment, uint8_t rise, uint8_t fall, uint8_t low, uint8_t high);
// Runs a recipe's "ops" on the canvas with every coordinate times `scale`.
// {"op": "digits", "cells": [11 x [left, top, right, bottom]], "size": [w, h],
//  "stroke": t, "separator": [sw, sh, top], "color": c} draws a digit set: 0
// to 9 of size w x h centred in the first ten cells (to the whole pixel, so
// the bars stay sharp) as the bars of a segment display joined at their
// corners (a 1 is a stem with a flag and a foot), and a comma in the
// eleventh, sw wide and sh tall (an sw x sw dot with a tail at its right),
// centred across and `top` below the cell's top. Every number is a whole
// number of logical pixels within the picture, every cell inside it.
// {"op": "words", "face": TrueType file, "rect": [x, y, w, h], "text": t,
//  "size": pixels, "color": c, "align": "centre" (the default) or "left"}
// draws t on one line centred in the box (or against its left edge), at the
// size or the largest smaller one that fits its width (canvastext.h).
// Throws std::runtime_error naming the operation on a bad recipe.
void drawOps(Canvas& canvas, const nlohmann::json& ops, int scale);
// A whole recipe: {"width", "height" (logical), "ops"}.
Canvas renderRecipe(const nlohmann::json& recipe, int scale);
nlohmann::json readJsonFile(const std::string& path);
// The recipe file's operations with every {"op": "include", "recipe": <file>}
// replaced by that recipe's operations (a path relative to the including one),
// at most 8 deep. Throws std::runtime_error on an unreadable recipe.
nlohmann::json readRecipeWithIncludes(const std::string& path);

}  // namespace orrin::tools
