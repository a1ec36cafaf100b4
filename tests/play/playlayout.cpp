#include "play/playlayout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/graphics/spritedraw.h"
#include "game/app/gamemanager.h"
#include "vx/graphics/texture.h"

namespace play_layout {

namespace {

constexpr float kCanvasWidth = 1280.0f;
constexpr float kCanvasHeight = 720.0f;
constexpr float kCanvasArea = kCanvasWidth * kCanvasHeight;
// A picture this close to every canvas edge, this opaque, covers the screen.
constexpr float kScreenMargin = 0.025f;
constexpr float kScreenAlpha = 0.2f;
// A picture drawn over a text that is at least this share of the canvas, and
// of its width and height, is a window over it (a strip down the screen's
// edge is none).
constexpr float kWindowShare = 0.1f;
constexpr float kWindowSide = 0.2f;
// Opacity from which a picture covers what lies under it, and from which it
// is a plate for a text.
constexpr float kCoverAlpha = 0.5f;
constexpr float kPlateAlpha = 0.3f;
// The share of a text a picture drawn over it may touch: a frame's edge
// grazing a line's glyph boxes.
constexpr float kCoverShare = 0.1f;
// Pixels a text may stand past its plate or the canvas (glyph boxes hold a
// pixel of clear border), and the offsets of a shadow or outline.
constexpr float kSlack = 2.0f;
// How far a line may stand past its plate: the help bar puts its text 4
// pixels above its plate, the item lists their tab labels as far below the tab.
constexpr float kPlateSlack = 4.0f;
constexpr float kShadowReach = 4.0f;
// The clear border and frame of a key cap's picture.
constexpr float kIconBorder = 3.0f;

Box Intersection(const Box& a, const Box& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}
bool Overlap(const Box& a, const Box& b, float least) {
  const Box i = Intersection(a, b);
  return i.Width() > least && i.Height() > least;
}
float OverlapArea(const Box& a, const Box& b) {
  const Box i = Intersection(a, b);
  return i.Width() > 0 && i.Height() > 0 ? i.Area() : 0.0f;
}
bool Contains(const Box& outer, const Box& inner, float slack) {
  return inner.left >= outer.left - slack && inner.top >= outer.top - slack && inner.right <= outer.right + slack &&
         inner.bottom <= outer.bottom + slack;
}
bool ContainsPoint(const Box& b, float x, float y) { return x >= b.left && x <= b.right && y >= b.top && y <= b.bottom; }
Box Unite(const Box& a, const Box& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}
bool Touch(const Box& a, const Box& b) {
  return a.left <= b.right + 1 && b.left <= a.right + 1 && a.top <= b.bottom + 1 && b.top <= a.bottom + 1;
}

bool CoversScreen(const Shape& s) {
  return s.alpha >= kScreenAlpha && s.box.left <= kCanvasWidth * kScreenMargin &&
         s.box.top <= kCanvasHeight * kScreenMargin && s.box.right >= kCanvasWidth * (1 - kScreenMargin) &&
         s.box.bottom >= kCanvasHeight * (1 - kScreenMargin);
}

std::string Utf8(const std::u32string& text) {
  std::string out;
  for (char32_t c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c >= 0xE000 && c < 0xF900) {
      char icon[16];
      std::snprintf(icon, sizeof icon, "<U+%04X>", static_cast<unsigned>(c));
      out += icon;
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      char icon[16];
      std::snprintf(icon, sizeof icon, "<U+%05X>", static_cast<unsigned>(c));
      out += icon;
    }
  }
  return out;
}

std::string Where(const Box& b) {
  char text[64];
  std::snprintf(text, sizeof text, "%d,%d %dx%d", static_cast<int>(std::lround(b.left)),
                static_cast<int>(std::lround(b.top)), static_cast<int>(std::lround(b.Width())),
                static_cast<int>(std::lround(b.Height())));
  return text;
}

std::string Named(const TextLine& line) { return "\"" + Utf8(line.text) + "\" at " + Where(line.box); }

bool IsShadow(const TextLine& a, const TextLine& b) {
  return a.text == b.text && std::fabs(a.box.Width() - b.box.Width()) <= kSlack &&
         std::fabs(a.box.Height() - b.box.Height()) <= kSlack && std::fabs(a.box.left - b.box.left) <= kShadowReach &&
         std::fabs(a.box.top - b.box.top) <= kShadowReach;
}

// Whether the line lies in a window or plate: in one of the pictures drawn
// before it under its centre, or in the last of them grown by the pictures
// that touch it among those drawn between the texts before and after it (a
// frame drawn piece by piece). A line over no picture has none to lie in.
// `plate` is the picture named when it does not.
bool InItsPlate(const TextLine& line, const Box& held, const std::vector<const TextLine*>& texts,
                const std::vector<Shape>& shapes, size_t firstOrder, Box& plate) {
  const float cx = (line.box.left + line.box.right) / 2;
  const float cy = (line.box.top + line.box.bottom) / 2;
  const Shape* last = nullptr;
  for (const Shape& s : shapes) {
    if (s.order <= firstOrder || s.order >= line.order || s.alpha < kPlateAlpha || CoversScreen(s)) continue;
    if (!ContainsPoint(s.box, cx, cy)) continue;
    if (Contains(s.box, held, kPlateSlack)) return true;
    if (!last || s.order > last->order) last = &s;
  }
  if (!last) return true;
  size_t from = firstOrder;
  size_t to = SIZE_MAX;
  for (const TextLine* t : texts) {
    if (t->order < last->order) from = std::max(from, t->order);
    if (t->order > last->order) to = std::min(to, t->order);
  }
  plate = last->box;
  for (bool grew = true; grew;) {
    grew = false;
    for (const Shape& s : shapes) {
      if (s.order <= from || s.order >= to || s.alpha < kPlateAlpha || CoversScreen(s)) continue;
      if (Contains(plate, s.box, 0) || !Touch(plate, s.box)) continue;
      plate = Unite(plate, s.box);
      grew = true;
    }
  }
  return Contains(plate, held, kPlateSlack);
}

}  // namespace

std::vector<std::string> CheckLayout(const std::vector<TextLine>& lines, const std::vector<Shape>& shapes) {
  // What the last picture over the whole screen leaves on top.
  size_t firstOrder = 0;
  bool covered = false;
  for (const Shape& s : shapes) {
    if (CoversScreen(s) && (!covered || s.order > firstOrder)) {
      firstOrder = s.order;
      covered = true;
    }
  }
  auto onTop = [&](size_t order) { return !covered || order > firstOrder; };

  std::vector<const TextLine*> texts;
  for (const TextLine& line : lines) {
    if (!onTop(line.order)) continue;
    const bool underWindow = std::any_of(shapes.begin(), shapes.end(), [&](const Shape& s) {
      return s.order > line.order && s.alpha >= kCoverAlpha && s.box.Area() >= kCanvasArea * kWindowShare &&
             s.box.Width() >= kCanvasWidth * kWindowSide && s.box.Height() >= kCanvasHeight * kWindowSide &&
             OverlapArea(s.box, line.box) >= line.box.Area() * kCoverShare;
    });
    if (!underWindow) texts.push_back(&line);
  }

  std::vector<std::string> faults;
  const Box canvas{0, 0, kCanvasWidth, kCanvasHeight};
  for (size_t i = 0; i < texts.size(); ++i) {
    const TextLine& line = *texts[i];
    if (!Contains(canvas, line.box, kSlack)) faults.push_back(Named(line) + " runs past the screen's edge");
    for (size_t j = i + 1; j < texts.size(); ++j) {
      const TextLine& other = *texts[j];
      if (Overlap(line.box, other.box, 1.0f) && !IsShadow(line, other)) {
        faults.push_back(Named(line) + " overlaps " + Named(other));
      }
    }
    for (const Shape& s : shapes) {
      if (s.order <= line.order || s.alpha < kCoverAlpha || !s.solid || CoversScreen(s)) continue;
      if (OverlapArea(s.box, line.box) >= line.box.Area() * kCoverShare) {
        faults.push_back(Named(line) + " is covered by a picture drawn over it at " + Where(s.box));
        break;
      }
    }
    // Key caps may stand above and below the letters; descenders dip below the baseline.
    Box held = line.box;
    if (line.hasLetters) {
      held.top = line.letters.top;
      held.bottom = line.letters.bottom;
    } else {
      held.top = held.bottom = (held.top + held.bottom) / 2;
    }
    Box plate;
    if (!InItsPlate(line, held, texts, shapes, covered ? firstOrder : 0, plate)) {
      faults.push_back(Named(line) + " stands out of its window or plate at " + Where(plate));
    }
  }
  return faults;
}

void LayoutRecorder::GlyphTee::Attach(LayoutRecorder* recorder, Orrin::FontLib::CBmpFont* font,
                                      Orrin::Graphics::IOrrinRenderer* renderer) {
  recorder_ = recorder;
  font_ = font;
  renderer_ = renderer;
  drawer_.setRenderer(renderer);
  {
    // Where each character's glyph sits names the character of a glyph drawn
    // (anew each time: a key cap is redrawn when its key is bound anew).
    known_.clear();
    const std::pair<char32_t, char32_t> ranges[] = {{0x20, 0x2FFF}, {0x3000, 0x30FF}, {0xE000, 0xF8FF},
                                                    {0x1F300, 0x1F5FF}};
    for (const auto& [first, last] : ranges) {
      for (char32_t code = first; code <= last; ++code) {
        const Orrin::FontLib::CharDesc* glyph = font->findExact(code);
        if (glyph) known_.push_back({glyph->texture, glyph->source[0], glyph->source[1], code});
      }
    }
  }
  font->setGlyphDrawer(this);
}

void LayoutRecorder::GlyphTee::Detach() {
  if (font_) font_->setRenderer(renderer_);
  font_ = nullptr;
  recorder_ = nullptr;
}

char32_t LayoutRecorder::GlyphTee::CodeOf(const vx::Texture* texture, const float source[4]) const {
  char32_t pageCode = U'?';
  for (const Known& k : known_) {
    if (k.left != source[0] || k.top != source[1]) continue;
    if (k.texture == texture) return k.code;
    if (k.texture == nullptr && pageCode == U'?') pageCode = k.code;
  }
  return pageCode;
}

void LayoutRecorder::GlyphTee::begin(const float color[4]) {
  if (recorder_) recorder_->BeginRun();
  drawer_.begin(color);
}

void LayoutRecorder::GlyphTee::draw(vx::Texture* texture, const Orrin::FontLib::GlyphRect& destination,
                                    const float source[4]) {
  if (recorder_) recorder_->Glyph(CodeOf(texture, source));
  drawer_.draw(texture, destination, source);
}

void LayoutRecorder::GlyphTee::end() {
  drawer_.end();
  if (recorder_) recorder_->EndRun();
}

void LayoutRecorder::Arm(CGameManager& game) {
  Disarm();
  game_ = &game;
  lines_.clear();
  shapes_.clear();
  order_ = 0;
  Orrin::Graphics::QzRenderer* renderer = game.getRenderer();
  for (int i = 0; i < 3; ++i) tees_[i].Attach(this, &game.getFont(i), renderer);
  if (renderer) renderer->setDrawObserver(this);
}

std::vector<std::string> LayoutRecorder::Disarm() {
  if (!game_) return {};
  if (Orrin::Graphics::QzRenderer* renderer = game_->getRenderer()) renderer->setDrawObserver(nullptr);
  for (GlyphTee& tee : tees_) tee.Detach();
  game_ = nullptr;
  inRun_ = false;
  return CheckLayout(lines_, shapes_);
}

void LayoutRecorder::BeginRun() {
  inRun_ = true;
  runOrder_ = order_;
  pendingCode_ = 0;
  lastGlyphLeft_ = -1e9f;
  lines_.push_back({});
  lines_.back().order = order_;
}

void LayoutRecorder::Glyph(char32_t code) { pendingCode_ = code; }

void LayoutRecorder::EndRun() {
  inRun_ = false;
  // The baseline: where most letters end.
  for (size_t i = lines_.size(); i-- > 0 && lines_[i].order >= runOrder_;) {
    std::vector<float>& bottoms = lines_[i].letterBottoms;
    if (bottoms.empty()) continue;
    std::nth_element(bottoms.begin(), bottoms.begin() + static_cast<std::ptrdiff_t>(bottoms.size() / 2), bottoms.end());
    lines_[i].letters.bottom = bottoms[bottoms.size() / 2];
  }
  // A run that drew nothing (an empty text, spaces) is no line.
  if (!lines_.empty() && lines_.back().text.empty()) lines_.pop_back();
}

void LayoutRecorder::onDraw(const Orrin::Graphics::Vertex48* vertices, int vertexCount, const uint16_t* /*indices*/,
                            int /*indexCount*/, const Orrin::Graphics::IOrrinShader* shader,
                            const vx::Texture* texture, const vx::RenderTarget* target, bool additive) {
  ++order_;
  if (vertexCount <= 0 || target != nullptr) return;
  Box box{vertices[0].position[0], vertices[0].position[1], vertices[0].position[0], vertices[0].position[1]};
  float alpha = 0;
  for (int v = 0; v < vertexCount; ++v) {
    box = Unite(box, {vertices[v].position[0], vertices[v].position[1], vertices[v].position[0],
                      vertices[v].position[1]});
    alpha = std::max(alpha, vertices[v].color[3]);
  }
  if (inRun_) {
    if (alpha <= 0.0f) return;
    // A key cap's picture keeps a clear border and a frame inside its box.
    const bool icon = (pendingCode_ >= 0xE000 && pendingCode_ < 0xF900) || pendingCode_ >= 0x1F300;
    if (icon) box = {box.left + kIconBorder, box.top + kIconBorder, box.right - kIconBorder, box.bottom - kIconBorder};
    // The pen going back left starts the run's next line.
    if (!lines_.back().text.empty() && box.left < lastGlyphLeft_ - 1.0f) {
      lines_.push_back({});
      lines_.back().order = order_;
    }
    TextLine& line = lines_.back();
    // A gap of half the line's height or more is a space.
    if (!line.text.empty() && box.left - lastGlyphRight_ >= line.box.Height() / 2) line.text += U' ';
    line.box = line.text.empty() ? box : Unite(line.box, box);
    if (line.text.empty()) line.order = order_;
    if (!icon) {
      line.letters = line.hasLetters ? Unite(line.letters, box) : box;
      line.hasLetters = true;
      line.letterBottoms.push_back(box.bottom);
    }
    line.text += pendingCode_;
    lastGlyphLeft_ = box.left;
    lastGlyphRight_ = box.right;
    return;
  }
  if (additive || alpha <= 0.0f) return;
  Shape shape{box, alpha, order_, false};
  Orrin::Graphics::QzRenderer* renderer = game_ ? game_->getRenderer() : nullptr;
  shape.solid = (renderer && shader == renderer->getShader(Orrin::Graphics::QzSpriteDraw::FillShader)) ||
                (texture && (texture->isOpaque() || (renderer && texture == renderer->getNullTexture())));
  shapes_.push_back(shape);
}

}  // namespace play_layout
