#pragma once
// The layout check of a pictured frame: what a player reads must not be cut
// off or covered. While armed it hears every draw of the frame (the
// renderer's draw observer) and every run of glyphs of the game's three fonts
// (a glyph drawer put in front of each font's own), then reads the frame as
// the player sees it:
//
//  - A picture that covers nearly the whole canvas (a backdrop, a dimming
//    layer, a fade) puts what was drawn before it under the screen on top;
//    only what is drawn after the last such picture is checked, and a text
//    that a window drawn after it (a picture of a tenth of the canvas or
//    more, and a fifth of its width and height) covers in part or whole is
//    under that window.
//  - Each line of text lies inside the canvas.
//  - No two lines overlap, but for a shadow or outline (the same text at most
//    a few pixels away).
//  - No fill or solid picture drawn after a line covers part of it.
//  - A line lies inside its window or plate: inside one of the pictures
//    drawn under its centre before it, or inside the last of them with the
//    pictures drawn next to it in the same stretch (a frame drawn piece by
//    piece).
//
// A picture counts by its rectangle: a piece's clear pixels count as drawn.
// Draws into other targets (a post effect's) and additive ones (glows) are
// left out. Main thread only, within one frame's render.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/graphics/renderer.h"
#include "game/resource/bmpfont.h"

class CGameManager;

namespace play_layout {

struct Box {
  float left = 0, top = 0, right = 0, bottom = 0;
  float Width() const { return right - left; }
  float Height() const { return bottom - top; }
  float Area() const { return Width() * Height(); }
};

struct TextLine {
  Box box;
  // The letters alone, down to the baseline: the key caps a line shows
  // among them may stand higher and lower than its plate (they are pictures
  // of their own size), and descenders may dip below it.
  Box letters;
  bool hasLetters = false;
  std::vector<float> letterBottoms;
  std::u32string text;
  size_t order = 0;  // position among the frame's draws
};

struct Shape {
  Box box;
  float alpha = 0;
  size_t order = 0;
  // A fill or a picture without clear texels: it hides what lies under it
  // where it stands (a picture of an atlas may be clear anywhere in its box).
  bool solid = false;
};

// The faults of a frame's texts and pictures, one line each ("covered by",
// "overlaps", ...), in draw order; empty when the frame reads well.
std::vector<std::string> CheckLayout(const std::vector<TextLine>& lines, const std::vector<Shape>& shapes);

class LayoutRecorder final : public Orrin::Graphics::IDrawObserver {
 public:
  LayoutRecorder() = default;
  LayoutRecorder(const LayoutRecorder&) = delete;
  LayoutRecorder& operator=(const LayoutRecorder&) = delete;
  ~LayoutRecorder() override { Disarm(); }

  // Hears the next draws of the game's renderer and fonts.
  void Arm(CGameManager& game);
  // Stops hearing and gives the fonts their own drawers back; the faults of
  // what was heard since Arm.
  std::vector<std::string> Disarm();

  void onDraw(const Orrin::Graphics::Vertex48* vertices, int vertexCount, const uint16_t* indices, int indexCount,
              const Orrin::Graphics::IOrrinShader* shader, const vx::Texture* texture, const vx::RenderTarget* target,
              bool additive) override;

 private:
  // In front of one font's drawer: tells the recorder where each run of
  // glyphs begins and ends and which character each glyph is, and draws
  // through the renderer as the font's own drawer does.
  class GlyphTee final : public Orrin::FontLib::IGlyphDrawer {
   public:
    void Attach(LayoutRecorder* recorder, Orrin::FontLib::CBmpFont* font, Orrin::Graphics::IOrrinRenderer* renderer);
    void Detach();
    void begin(const float color[4]) override;
    void draw(vx::Texture* texture, const Orrin::FontLib::GlyphRect& destination, const float source[4]) override;
    void end() override;

   private:
    char32_t CodeOf(const vx::Texture* texture, const float source[4]) const;

    LayoutRecorder* recorder_ = nullptr;
    Orrin::FontLib::CBmpFont* font_ = nullptr;
    Orrin::FontLib::SpriteDrawGlyphDrawer drawer_;
    Orrin::Graphics::IOrrinRenderer* renderer_ = nullptr;
    struct Known {
      const vx::Texture* texture;
      float left, top;
      char32_t code;
    };
    std::vector<Known> known_;  // the font's glyphs by where they sit on their pages
  };

  void BeginRun();
  void Glyph(char32_t code);
  void EndRun();

  CGameManager* game_ = nullptr;
  GlyphTee tees_[3];
  bool inRun_ = false;
  char32_t pendingCode_ = 0;
  float lastGlyphLeft_ = 0;
  float lastGlyphRight_ = 0;
  std::vector<TextLine> lines_;
  std::vector<Shape> shapes_;
  size_t order_ = 0;
  size_t runOrder_ = 0;  // the draw count as the current run began
};

}  // namespace play_layout
