#pragma once
// Words that are part of a picture (the key caps' names, the title windows'
// headers, the floor banners), drawn onto a Canvas with a TrueType face.
// FreeType renders each glyph's coverage, which is blended in one colour;
// the same face and library give the same pixels on every build.
#include <memory>
#include <string>

#include "imagekit/imagekit.h"

namespace orrin::tools {

class TextFace {
 public:
  // Throws std::runtime_error naming the file when FreeType cannot open it.
  explicit TextFace(const std::string& path);
  ~TextFace();
  TextFace(const TextFace&) = delete;
  TextFace& operator=(const TextFace&) = delete;

  // The pen width of the UTF-8 text at a size of `pixels`.
  int measure(const std::string& text, int pixels) const;
  // The text on one line, centred in the box both ways, at `pixels` or at
  // the largest smaller size whose width fits the box. Throws
  // std::runtime_error (naming the text) when it does not fit even at half
  // the size, or when the face lacks one of its characters.
  void drawCentred(Canvas& canvas, const std::string& text, int x, int y, int w, int h, int pixels, Rgba colour) const;
  // As drawCentred, but against the box's left edge (a row's caption).
  void drawLeft(Canvas& canvas, const std::string& text, int x, int y, int w, int h, int pixels, Rgba colour) const;

 private:
  void draw(Canvas& canvas, const std::string& text, int x, int y, int w, int h, int pixels, Rgba colour,
            bool centred) const;

  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace orrin::tools
