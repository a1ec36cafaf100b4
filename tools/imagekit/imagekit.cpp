/*
 * Turns JSON recipes into RGBA images and PNG files. readRecipeWithIncludes flattens nested
 * recipes into one list of operations, renderRecipe makes a clear canvas at the wanted scale, and
 * drawOps runs the list in order, multiplying logical coordinates by the scale before it calls the
 * Canvas methods. Shapes and words reach the pixels through Canvas::blend, which does the
 * clipping, while fill and noise work on the stored pixels directly. Later operations lie over
 * earlier ones, so their order matters. A bad recipe throws; a PNG that cannot be encoded or
 * written is told on the standard error and returned as false.
 */
#include "imagekit.h"

#include "imagekit/canvastext.h"
#include "vx/graphics/pngwriter.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>

namespace orrin::tools {

void Canvas::blend(int x, int y, Rgba c, int coverage) {
  // at() does no bounds check, so clipping here is what lets the shapes run over the canvas edge.
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || coverage <= 0) return;
  Rgba& d = at(x, y);
  // Colours are stored unmultiplied, so both weights are alphas: an opaque colour at coverage 128
  // over an opaque pixel gives sa 128, da 127 and outA 255, and the pixel stays opaque.
  const int sa = c.a * std::min(coverage, 255) / 255;
  const int da = d.a * (255 - sa) / 255;
  const int outA = sa + da;
  // Nothing shows in either layer; returning here keeps mix from dividing by zero.
  if (outA == 0) {
    d = Rgba{};
    return;
  }
  auto mix = [&](int s, int dst) { return uint8_t((s * sa + dst * da) / outA); };
  d = Rgba{mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), uint8_t(outA)};
}

// Replaces the pixels instead of blending, so a half-clear colour also wipes out what was drawn
// before.
void Canvas::fill(Rgba color) { std::fill(pixels_.begin(), pixels_.end(), color); }

void Canvas::fillRect(int x, int y, int w, int h, Rgba color) {
  for (int j = y; j < y + h; ++j) {
    for (int i = x; i < x + w; ++i) blend(i, j, color, 255);
  }
}

void Canvas::frame(int x, int y, int w, int h, int t, Rgba color) {
  fillRect(x, y, w, t, color);
  fillRect(x, y + h - t, w, t, color);
  // The sides run only between the top and bottom bars, so a half-clear colour is not blended
  // twice at the corners.
  fillRect(x, y + t, t, h - 2 * t, color);
  fillRect(x + w - t, y + t, t, h - 2 * t, color);
}

void Canvas::gradient(int x, int y, int w, int h, Rgba from, Rgba to, bool vertical) {
  // One less than the length, so the first line is exactly `from` and the last exactly `to`: with
  // h 5, row 2 is halfway. A single line would make it 0, hence the floor of 1.
  const int steps = std::max(1, (vertical ? h : w) - 1);
  for (int j = 0; j < h; ++j) {
    for (int i = 0; i < w; ++i) {
      const int t = vertical ? j : i;
      auto lerp = [&](uint8_t a, uint8_t b) { return uint8_t((a * (steps - t) + b * t) / steps); };
      blend(x + i, y + j, Rgba{lerp(from.r, to.r), lerp(from.g, to.g), lerp(from.b, to.b), lerp(from.a, to.a)}, 255);
    }
  }
}

void Canvas::radial(int cx, int cy, int radius, Rgba from, Rgba to) {
  // 64 bits, because the squared distances are multiplied by 65536 below.
  const int64_t r = std::max(1, radius);
  for (int j = 0; j < height_; ++j) {
    for (int i = 0; i < width_; ++i) {
      // The distance of the pixel's centre, in 1/256 of the radius (integer square root).
      const int64_t dx = int64_t(i) * 2 + 1 - int64_t(cx) * 2;
      const int64_t dy = int64_t(j) * 2 + 1 - int64_t(cy) * 2;
      // dx and dy are in half pixels, hence the 4. With radius 10, dx 9 and dy 1 this is 82 *
      // 65536 / 400 = 13434, whose root gives t = 115 of 256. Past the radius t stops at 256,
      // which is plain `to`.
      const int64_t d2 = (dx * dx + dy * dy) * 256 * 256 / (4 * r * r);
      int64_t t = 0;
      while ((t + 1) * (t + 1) <= d2 && t < 256) ++t;
      auto lerp = [&](uint8_t a, uint8_t b) { return uint8_t((a * (256 - t) + b * t) / 256); };
      blend(i, j, Rgba{lerp(from.r, to.r), lerp(from.g, to.g), lerp(from.b, to.b), lerp(from.a, to.a)}, 255);
    }
  }
}

void Canvas::softHole(int x, int y, int w, int h, int border, Rgba color) {
  // At least 1, as the squared border is a divisor below.
  const int64_t b = std::max(1, border);
  for (int j = 0; j < height_; ++j) {
    for (int i = 0; i < width_; ++i) {
      // Distances of the pixel's centre from the rectangle, in half pixels.
      const int64_t dx = std::max<int64_t>({int64_t(x) * 2 - (int64_t(i) * 2 + 1), int64_t(i) * 2 + 1 - int64_t(x + w) * 2, 0});
      // Zero while the row lies within the rectangle; with both distances zero the coverage is 0
      // and blend leaves the pixel alone.
      const int64_t dy = std::max<int64_t>({int64_t(y) * 2 - (int64_t(j) * 2 + 1), int64_t(j) * 2 + 1 - int64_t(y + h) * 2, 0});
      // Coverage 0..255 by integer square root of the squared distance, scaled to the border.
      const int64_t target = (dx * dx + dy * dy) * 255 * 255 / (4 * b * b);
      // Only a first guess, which the two loops settle to the exact whole root. With border 4 and
      // a pixel 1.5 pixels outside (dx 3, dy 0), target is 9 * 65025 / 64 = 9144 and coverage 95.
      int64_t coverage = std::min<int64_t>(255, int64_t(std::sqrt(double(target))));
      while (coverage * coverage > target) --coverage;  // exact whatever the floating point
      while (coverage < 255 && (coverage + 1) * (coverage + 1) <= target) ++coverage;
      blend(i, j, color, int(coverage));
    }
  }
}

void Canvas::ellipse(int x, int y, int w, int h, Rgba color) {
  // In eighths of a pixel from the centre; 4 x 4 samples per pixel at odd eighths.
  const int64_t rx = int64_t(w) * 4, ry = int64_t(h) * 4;
  for (int j = 0; j < h; ++j) {
    for (int i = 0; i < w; ++i) {
      int inside = 0;
      for (int sy = 0; sy < 4; ++sy) {
        for (int sx = 0; sx < 4; ++sx) {
          const int64_t dx = int64_t(i) * 8 + sx * 2 + 1 - rx;
          const int64_t dy = int64_t(j) * 8 + sy * 2 + 1 - ry;
          // The ellipse equation multiplied out, so it needs no division and stays exact. The
          // terms fit in 64 bits while w * h is below 2^27.
          if (dx * dx * ry * ry + dy * dy * rx * rx <= rx * rx * ry * ry) ++inside;
        }
      }
      // All 16 samples inside give 255, 8 give 127.
      blend(x + i, y + j, color, inside * 255 / 16);
    }
  }
}

void Canvas::noise(uint32_t seed, int amount) {
  // A xorshift state of zero would stay zero for good, so seed 0 gets another start.
  uint32_t state = seed == 0 ? 0x9E3779B9u : seed;
  for (Rgba& p : pixels_) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // Clear pixels are skipped only after the state has moved on, so the grain at a place depends
    // on the seed and the position, not on what is drawn elsewhere.
    if (p.a == 0) continue;
    // One delta serves all three channels, which changes brightness more than hue. Amount 3 takes
    // the remainder by 7, 0 to 6, and shifts it to -3 to 3.
    const int delta = int(state % uint32_t(2 * amount + 1)) - amount;
    auto add = [&](uint8_t v) { return uint8_t(std::clamp(int(v) + delta, 0, 255)); };
    p = Rgba{add(p.r), add(p.g), add(p.b), p.a};
  }
}

Canvas Canvas::halved() const {
  Canvas half(width_ / 2 + width_ % 2, height_ / 2 + height_ % 2);
  for (int y = 0; y < half.height(); ++y) {
    for (int x = 0; x < half.width(); ++x) {
      int sum[3] = {0, 0, 0};
      int alpha = 0;
      int samples = 0;
      for (int k = 0; k < 4; ++k) {
        const int sx = 2 * x + (k & 1), sy = 2 * y + (k >> 1);
        // Past the last column or row of an odd side; at least the block's first pixel is always
        // inside, so samples is never 0.
        if (sx >= width_ || sy >= height_) continue;
        const Rgba& p = at(sx, sy);
        // Colours weighted by their alpha, so transparent pixels don't darken edges.
        sum[0] += p.r * p.a;
        sum[1] += p.g * p.a;
        sum[2] += p.b * p.a;
        alpha += p.a;
        ++samples;
      }
      Rgba& out = half.at(x, y);
      // Divided by the pixels present, not by 4, so an odd edge does not fade. One opaque red
      // pixel beside three clear ones gives alpha 63 with red still 255.
      out.a = uint8_t(alpha / samples);
      if (alpha > 0) {
        out.r = uint8_t(sum[0] / alpha);
        out.g = uint8_t(sum[1] / alpha);
        out.b = uint8_t(sum[2] / alpha);
      }
    }
  }
  return half;
}

Canvas Canvas::fromPixels(int width, int height, const uint8_t* rgba) {
  Canvas canvas(width, height);
  // Copies width * height * 4 bytes, so the source must hold that many; it relies on Rgba being
  // four bytes in r, g, b, a order.
  std::memcpy(canvas.pixels_.data(), rgba, canvas.pixels_.size() * sizeof(Rgba));
  return canvas;
}

namespace {

// The file to `path`; a failure is told on the standard error with its cause.
bool writeBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A failed open or write leaves the stream in a failed state, so this one test catches those as
  // well as a failed flush.
  if (out.flush()) return true;
  std::cerr << path << ": the PNG file is not written: " << std::strerror(errno) << "\n";
  return false;
}

}  // namespace

bool Canvas::encodePng(std::vector<unsigned char>& out, std::string& why, const Placement* at) const {
  vx::PngWriteOptions options;
  options.alpha = true;
  if (at != nullptr) {
    options.placed = true;
    options.offsetX = at->x;
    options.offsetY = at->y;
  }
  // Hands out pointers straight into the canvas's own rows, without copying, and leaves its second
  // argument unused.
  const auto row = [this](uint32_t y, uint8_t*) {
    return reinterpret_cast<const uint8_t*>(pixels_.data() + size_t(y) * size_t(width_));
  };
  return vx::encodePng(uint32_t(width_), uint32_t(height_), options, row, out, &why);
}

// The null placement picks the private overload and means no oFFs chunk.
bool Canvas::writePng(const std::string& path) const { return writePngAt(path, nullptr); }

bool Canvas::writePngAt(const std::string& path, const Placement* at) const {
  std::vector<unsigned char> png;
  std::string why;
  // The whole PNG is built in memory first, so an encoding failure leaves a file already at the
  // path untouched.
  if (!encodePng(png, why, at)) {
    std::cerr << path << ": the PNG file is not written: " << why << "\n";
    return false;
  }
  return writeBytes(path, png);
}

Canvas::Box Canvas::shownBox(int margin, int align) const {
  // right and bottom are exclusive. The edges start crossed over, so the first pixel that shows
  // sets all four, and they stay crossed when none does.
  int left = width_, top = height_, right = 0, bottom = 0;
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      if (at(x, y).a == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x + 1);
      top = std::min(top, y);
      bottom = std::max(bottom, y + 1);
    }
  }
  if (right <= left) return {0, 0, width_, height_};
  // Both roundings go outwards, so the margin never shrinks except at the canvas edge. With margin
  // 4 and align 2, a left edge of 13 goes to 9, then 8, and a right edge of 21 to 25, then 26.
  // align must be above 0.
  const auto down = [align](int v) { return std::max(0, v / align * align); };
  const auto up = [align](int v, int limit) { return std::min(limit, (v + align - 1) / align * align); };
  const int x0 = down(left - margin), y0 = down(top - margin);
  return {x0, y0, up(right + margin, width_) - x0, up(bottom + margin, height_) - y0};
}

// The box must lie inside the canvas, as one from shownBox does: rows are copied without a bounds
// check.
Canvas Canvas::cropped(const Box& box) const {
  Canvas out(box.width, box.height);
  for (int y = 0; y < box.height; ++y) {
    std::copy_n(&at(box.x, box.y + y), box.width, &out.at(0, y));
  }
  return out;
}

bool Canvas::writePngAt(const std::string& path, int offsetX, int offsetY) const {
  const Placement at{offsetX, offsetY};
  return writePngAt(path, &at);
}

// Each step can be undone (a shift and xor, or a multiplication by an odd number), so different
// inputs never give the same hash. Zero stays zero.
uint32_t mixBits(uint32_t h) {
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  return h;
}

Rgba shade(Rgba c, int delta) {
  // Clamped while still an int, since 250 + 10 would wrap to 4 in a byte.
  auto clamp = [](int v) { return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v); };
  return {clamp(c.r + delta), clamp(c.g + delta), clamp(c.b + delta), c.a};
}

// Even segments use only `rise` and odd ones only `fall`, so a caller may pass both for a position
// without knowing which applies.
Rgba hueSegment(int segment, uint8_t rise, uint8_t fall, uint8_t low, uint8_t high) {
  switch (segment) {
    case 0: return {high, rise, low, 255};
    case 1: return {fall, high, low, 255};
    case 2: return {low, high, rise, 255};
    case 3: return {low, fall, high, 255};
    case 4: return {rise, low, high, 255};
    default: return {high, low, fall, 255};
  }
}

Rgba parseColor(const std::string& text) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
    throw std::runtime_error("colour \"" + text + "\" is not #rrggbb or #rrggbbaa");
  }
  // Six digits fill the low 24 bits and eight fill all 32, which is why the shifts differ: #336699
  // has its red at bit 16, #33669980 at bit 24.
  const uint32_t value = uint32_t(std::stoul(text.substr(1), nullptr, 16));
  if (text.size() == 7) return Rgba{uint8_t(value >> 16), uint8_t(value >> 8), uint8_t(value), 255};
  return Rgba{uint8_t(value >> 24), uint8_t(value >> 16), uint8_t(value >> 8), uint8_t(value)};
}

namespace {

// A blocky digit ('0'..'9') of strokes t thick in the box (x, y, w, h), in
// logical pixels drawn at scale s, so every bar lies on whole logical pixels
// and stays sharp at either scale.
void drawSegmentDigit(Canvas& canvas, int s, int x, int y, int w, int h, int t, char digit, Rgba color) {
  // These limits leave room for three bars across the height with gaps of about a stroke between
  // them, and a gap of at least one stroke between the sides.
  if (t <= 0 || w < 3 * t || h < 5 * t) throw std::runtime_error("a digit box too small for its strokes");
  auto bar = [&](int bx, int by, int bw, int bh) { canvas.fillRect(bx * s, by * s, bw * s, bh * s, color); };
  if (digit == '1') {
    // A stem with a flag a stroke below its top and a foot, so it reads apart from a 7.
    const int stem = x + (w - t) / 2;
    // With w 9 and t 3 the stem starts at x + 3 and the arm is 2, so the foot runs from x + 1 for
    // 7 pixels.
    const int arm = std::max(1, (w - t) / 2 - t / 2);
    bar(stem, y, t, h);
    bar(stem - arm, y + t, arm, t);
    bar(stem - arm, y + h - t, 2 * arm + t, t);
    return;
  }
  // Bars a (top), b, c (right, upper and lower), d (bottom), e, f (left, lower
  // and upper) and g (middle), by the digits that light them.
  const int middle = y + (h - t) / 2;
  // The upper and lower side bars both take in the middle stroke, so they join without a notch:
  // with y 0, h 15 and t 3, middle is 6, the upper ones cover rows 0 to 8 and the lower ones 6 to
  // 14.
  const struct {
    const char* digits;
    int x, y, w, h;
  } bars[] = {
      {"0235789", x, y, w, t},
      {"0234789", x + w - t, y, t, middle + t - y},
      {"013456789", x + w - t, middle, t, y + h - middle},
      {"0235689", x, y + h - t, w, t},
      {"0268", x, middle, t, y + h - middle},
      {"045689", x, y, t, middle + t - y},
      {"2345689", x, middle, w, t},
  };
  for (const auto& b : bars) {
    // A 4 is found in the strings of b, c, f and g only.
    if (std::strchr(b.digits, digit) != nullptr) bar(b.x, b.y, b.w, b.h);
  }
}

// A digit set's cells: the ten digits, then the separator.
constexpr size_t kDigitCells = 10;
constexpr size_t kSeparatorCell = kDigitCells;

// A whole number of logical pixels from 0 to limit; anything else is refused
// before it reaches an addition or a loop.
int logicalPixels(const nlohmann::json& value, int limit, const char* what) {
  if (!value.is_number_integer()) throw std::runtime_error(std::string(what) + " is not a whole number");
  // Read as 64 bits and narrowed only after the range check, so a huge number cannot wrap into the
  // range.
  const int64_t v = value.get<int64_t>();
  if (v < 0 || v > limit) {
    throw std::runtime_error(std::string(what) + " " + std::to_string(v) + " is outside 0 to " + std::to_string(limit));
  }
  return static_cast<int>(v);
}

// The "digits" operation (see drawOps): a digit set into its glyph cells.
void drawDigitSet(Canvas& canvas, const nlohmann::json& op, int s) {
  const nlohmann::json& cells = op.at("cells");
  if (cells.size() != kDigitCells + 1) throw std::runtime_error("a digit set has 11 cells (0 to 9, the separator)");
  const Rgba color = parseColor(op.at("color"));
  // Back to logical pixels, the unit of the recipe's numbers; the scale is applied again only when
  // filling.
  const int wide = canvas.width() / s;
  const int high = canvas.height() / s;
  const int w = logicalPixels(op.at("size").at(0), wide, "the digits' width");
  const int h = logicalPixels(op.at("size").at(1), high, "the digits' height");
  const int stroke = logicalPixels(op.at("stroke"), wide, "the stroke");
  for (size_t d = 0; d <= kSeparatorCell; ++d) {
    const nlohmann::json& cell = cells.at(d);
    const int left = logicalPixels(cell.at(0), wide, "a cell's left edge");
    const int top = logicalPixels(cell.at(1), high, "a cell's top edge");
    const int right = logicalPixels(cell.at(2), wide, "a cell's right edge");
    const int bottom = logicalPixels(cell.at(3), high, "a cell's bottom edge");
    if (right <= left || bottom <= top) throw std::runtime_error("a cell has no area");
    if (d == kSeparatorCell) {
      const nlohmann::json& separator = op.at("separator");
      const int sw = logicalPixels(separator.at(0), wide, "the separator's width");
      const int sh = logicalPixels(separator.at(1), high, "the separator's height");
      const int sx = left + (right - left - sw) / 2;
      const int sy = top + logicalPixels(separator.at(2), high, "the separator's drop");
      // Checked after centring: a separator wider than its cell fails on one side or the other. sh
      // must be at least sw because the dot alone takes sw rows.
      if (sw <= 0 || sh < sw || sx < left || sx + sw > right || sy < top || sy + sh > bottom) {
        throw std::runtime_error("the separator does not fit its cell");
      }
      canvas.fillRect(sx * s, sy * s, sw * s, sw * s, color);
      // The tail hangs from the dot's right half: with sw 5 it starts 2 pixels in and is 3 wide,
      // ending flush with the dot.
      canvas.fillRect((sx + sw / 2) * s, (sy + sw) * s, (sw - sw / 2) * s, (sh - sw) * s, color);
      continue;
    }
    // Keeps the centring offsets below from going negative.
    if (w > right - left || h > bottom - top) throw std::runtime_error("the digits are larger than their cells");
    // An odd remainder goes to the right and bottom: width 8 in a cell of 11 leaves 1 pixel on the
    // left and 2 on the right.
    drawSegmentDigit(canvas, s, left + (right - left - w) / 2, top + (bottom - top - h) / 2, w, h, stroke,
                     static_cast<char>('0' + d), color);
  }
}

}  // namespace

void drawOps(Canvas& canvas, const nlohmann::json& ops, int s) {
  for (const nlohmann::json& op : ops) {
    const std::string name = op.at("op").get<std::string>();
    try {
      // Reads one number of "rect" when called, so operations without a rectangle need not have
      // the key.
      auto rect = [&](int k) { return op.at("rect").at(size_t(k)).get<int>() * s; };
      if (name == "fill") {
        canvas.fill(parseColor(op.at("color")));
      } else if (name == "rect") {
        canvas.fillRect(rect(0), rect(1), rect(2), rect(3), parseColor(op.at("color")));
      } else if (name == "frame") {
        canvas.frame(rect(0), rect(1), rect(2), rect(3), op.at("thickness").get<int>() * s, parseColor(op.at("color")));
      } else if (name == "gradient") {
        canvas.gradient(rect(0), rect(1), rect(2), rect(3), parseColor(op.at("from")), parseColor(op.at("to")),
                        op.value("vertical", true));
      } else if (name == "radial") {
        canvas.radial(op.at("centre").at(0).get<int>() * s, op.at("centre").at(1).get<int>() * s,
                      op.at("radius").get<int>() * s, parseColor(op.at("from")), parseColor(op.at("to")));
      } else if (name == "softhole") {
        canvas.softHole(rect(0), rect(1), rect(2), rect(3), op.at("border").get<int>() * s, parseColor(op.at("color")));
      } else if (name == "ellipse") {
        canvas.ellipse(rect(0), rect(1), rect(2), rect(3), parseColor(op.at("color")));
      } else if (name == "digits") {
        drawDigitSet(canvas, op, s);
      } else if (name == "words") {
        // The face is opened for this operation alone, and its path is used as given, not taken
        // relative to the recipe as an include is.
        const TextFace face(op.at("face").get<std::string>());
        const std::string align = op.value("align", "centre");
        if (align != "centre" && align != "left") throw std::runtime_error("align is \"centre\" or \"left\"");
        if (align == "left") {
          face.drawLeft(canvas, op.at("text").get<std::string>(), rect(0), rect(1), rect(2), rect(3),
                        op.at("size").get<int>() * s, parseColor(op.at("color")));
        } else {
          face.drawCentred(canvas, op.at("text").get<std::string>(), rect(0), rect(1), rect(2), rect(3),
                           op.at("size").get<int>() * s, parseColor(op.at("color")));
        }
      } else if (name == "noise") {
        // Not scaled: the grain is one stored pixel in size at either scale.
        canvas.noise(op.at("seed").get<uint32_t>(), op.at("amount").get<int>());
      } else {
        throw std::runtime_error("unknown operation");
      }
    } catch (const nlohmann::json::exception& error) {
      // nlohmann's exceptions do not derive from std::runtime_error, so they need a clause of
      // their own to get the operation's name.
      throw std::runtime_error("operation \"" + name + "\": " + error.what());
    } catch (const std::runtime_error& error) {
      throw std::runtime_error("operation \"" + name + "\": " + error.what());
    }
  }
}

Canvas renderRecipe(const nlohmann::json& recipe, int scale) {
  // The new canvas is wholly clear, so what no operation covers stays transparent.
  Canvas canvas(recipe.at("width").get<int>() * scale, recipe.at("height").get<int>() * scale);
  drawOps(canvas, recipe.at("ops"), scale);
  return canvas;
}

nlohmann::json readJsonFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error(path + ": cannot be opened");
  try {
    return nlohmann::json::parse(in);
  } catch (const nlohmann::json::exception& error) {
    throw std::runtime_error(path + ": " + error.what());
  }
}

namespace {

nlohmann::json expandIncludes(const nlohmann::json& ops, const std::filesystem::path& dir, int depth) {
  // The top recipe is depth 0. The limit also ends a recipe that includes itself, directly or
  // through others.
  if (depth > 8) throw std::runtime_error("includes nested more than 8 deep");
  nlohmann::json out = nlohmann::json::array();
  for (const nlohmann::json& op : ops) {
    if (op.value("op", "") != "include") {
      out.push_back(op);
      continue;
    }
    const std::filesystem::path path = dir / op.at("recipe").get<std::string>();
    const nlohmann::json included = readJsonFile(path.string());
    // Only the included "ops" are taken, not its size or other keys. Its own includes are resolved
    // from its own directory, and its operations land where the include stood, which keeps the
    // drawing order.
    for (const nlohmann::json& inner : expandIncludes(included.at("ops"), path.parent_path(), depth + 1)) {
      out.push_back(inner);
    }
  }
  return out;
}

}  // namespace

nlohmann::json readRecipeWithIncludes(const std::string& path) {
  nlohmann::json recipe = readJsonFile(path);
  // Only "ops" is replaced; the width, height and other keys stay those of the outer recipe.
  recipe["ops"] = expandIncludes(recipe.at("ops"), std::filesystem::path(path).parent_path(), 0);
  return recipe;
}

}  // namespace orrin::tools
