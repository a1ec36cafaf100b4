// Drawing of the rich-text layout's entries: the message window's body and
// name, the backlog's pages, the dungeon log's view and the newest-message
// popup. Fonts draw the text runs; icons go through the sprite drawer.
#include <algorithm>

#include "engine/graphics/ispritedraw.h"
#include "game/render/richtextlayout.h"
#include "game/resource/bmpfont.h"

// Callers pass -1 as maxBytes to draw the run whole; 0 leaves before the font is reached. For a
// text run pitchOrIcon is the letter spacing, the same value LayoutText measured the run with.
void RichTextLayout::drawRun(const GlyphRun& run, float x, float y, const float colour[4], int32_t maxBytes) const {
  if (run.font == nullptr || run.text.empty() || maxBytes == 0) return;
  run.font->drawText(run.text.c_str(), x + run.x, y + run.y, colour, maxBytes, static_cast<float>(run.pitchOrIcon),
                     0.0f);
}

void RichTextLayout::drawIcon(const GlyphRun& run, float x, float y, const float colour[4]) const {
  if (spriteDraw_ == nullptr || iconTexture_ == nullptr || iconRects_.empty()) return;
  // For an icon run pitchOrIcon is the rectangle's number; it is tested again because
  // SetDrawTargets may have changed the table since the layout.
  if (run.pitchOrIcon < 0 || static_cast<size_t>(run.pitchOrIcon) >= iconRects_.size()) return;
  const Orrin::UI::UvRect& rect = iconRects_[static_cast<size_t>(run.pitchOrIcon)];
  const Orrin::Graphics::Rect source{rect.left, rect.top, rect.right, rect.bottom};
  const Orrin::Graphics::Rect destination{x + run.x, y + run.y, x + run.x + (rect.right - rect.left),
                                          y + run.y + (rect.bottom - rect.top)};
  // The colour stays set on the drawer afterwards, which is why DrawLog puts the earlier one back.
  spriteDraw_->setColor(colour[0], colour[1], colour[2], colour[3]);
  spriteDraw_->draw(iconTexture_, &destination, &source);
}

void RichTextLayout::DrawBody(float x, float y, uint32_t revealed, int32_t back) const {
  const RichTextEntry* entry = entryAt(back);
  if (entry == nullptr) return;
  for (const GlyphRun& run : entry->runs) {
    if (run.isIcon() || !run.isBody()) continue;
    const auto offset = static_cast<uint32_t>(run.offset());
    if (run.isRuby()) {
      // centreRuby moved a reading's offset to about the middle of its base, so it is tested by
      // itself and appears whole.
      if (IsRubyVisible() && revealed >= offset) drawRun(run, x, y, run.colour, -1);
      continue;
    }
    // Base runs are stored with rising offsets, so those after this one are not revealed either.
    // With an offset of 6 and 12 bytes revealed, two three-byte characters of the run are drawn.
    if (revealed < offset) break;
    const uint32_t shown = std::min<uint32_t>(static_cast<uint32_t>(run.text.size()), revealed - offset);
    drawRun(run, x, y, run.colour, static_cast<int32_t>(shown));
  }
}

void RichTextLayout::DrawName(float x, float y, int32_t back) const {
  const RichTextEntry* entry = entryAt(back);
  if (entry == nullptr) return;
  for (const GlyphRun& run : entry->runs) {
    // The name shows at once, without a reveal count; the voice mark is an icon and is left out
    // here.
    if (run.isBody() || run.isIcon() || (run.isRuby() && !IsRubyVisible())) continue;
    drawRun(run, x, y, run.colour, -1);
  }
}

void RichTextLayout::DrawPages(float x, float y, int32_t firstBack, int32_t count, float entryPitch,
                               int32_t highlightBack) const {
  static constexpr float kGreen[4] = {0.0f, 1.0f, 0.0f, 1.0f};
  float top = y;
  // The oldest entry of the page comes first, at the top. The step in the loop header also runs on
  // continue, so a place without an entry stays blank instead of closing up.
  for (int32_t back = firstBack + count - 1; back >= firstBack; --back, top += entryPitch) {
    // entryAt answers a back past the oldest entry with the oldest, which would show it twice.
    if (back < 0 || back >= used_) continue;
    const RichTextEntry* entry = entryAt(back);
    for (const GlyphRun& run : entry->runs) {
      const float ox = run.isBody() ? x + 61.0f : x;
      const float oy = run.isBody() ? top + 55.0f : top;
      if (run.isIcon()) {
        drawIcon(run, ox, oy, run.colour);
      } else if (!run.isRuby() || IsRubyVisible()) {
        drawRun(run, ox, oy, back == highlightBack ? kGreen : run.colour, -1);
      }
    }
  }
}

void RichTextLayout::DrawLog(float x, float y, int32_t firstBack, int32_t firstLine, int32_t maxLines) const {
  if (used_ == 0 || maxLines <= 0) return;
  firstBack = std::clamp<int32_t>(firstBack, 0, used_ - 1);
  const RichTextEntry* first = entryAt(firstBack);
  firstLine = std::clamp<int32_t>(firstLine, 0, std::max(0, (first->lines & RichTextEntry::LineCountMask) - 1));
  vx::Color tint{1.0f, 1.0f, 1.0f, 1.0f};
  if (spriteDraw_) {
    tint = spriteDraw_->getColor();
    spriteDraw_->setBlendKind(2);
  }
  float top = y;
  bool any = false;
  float lowest = 0.0f;
  for (const GlyphRun& run : first->runs) {
    if (run.line() < firstLine) continue;
    // y grows downwards, so the smallest one is the top of what is shown; taking it off top puts
    // that edge at the caller's y.
    lowest = any ? std::min(lowest, run.y) : run.y;
    any = true;
  }
  top -= lowest;
  int32_t drawn = 0;
  for (int32_t back = firstBack; back >= 0; --back) {
    const RichTextEntry* entry = entryAt(back);
    const int32_t skip = back == firstBack ? firstLine : 0;
    for (const GlyphRun& run : entry->runs) {
      if (run.line() < skip || run.line() - skip + drawn >= maxLines) continue;
      const float colour[4] = {run.colour[0] * tint.r, run.colour[1] * tint.g, run.colour[2] * tint.b,
                               run.colour[3] * tint.a};
      if (run.isIcon()) {
        drawIcon(run, x, top, colour);
      } else {
        drawRun(run, x, top, colour, -1);
      }
    }
    drawn += (entry->lines & RichTextEntry::LineCountMask) - skip;
    if (drawn >= maxLines) break;
    // top still stands for the entry's own origin, skipped lines included, so the full height is
    // added.
    top += static_cast<float>(entry->height);
  }
  if (spriteDraw_) spriteDraw_->setColor(tint.r, tint.g, tint.b, tint.a);
}

void RichTextLayout::DrawEntry(float x, float y, int32_t back, const float colour[4]) const {
  const RichTextEntry* entry = entryAt(back);
  if (entry == nullptr) return;
  if (spriteDraw_) spriteDraw_->setBlendKind(2);
  for (const GlyphRun& run : entry->runs) {
    // The factors multiply, so an alpha of 0.5 handed in fades the runs to half and keeps the
    // colours their tags gave them.
    const float tinted[4] = {run.colour[0] * colour[0], run.colour[1] * colour[1], run.colour[2] * colour[2],
                             run.colour[3] * colour[3]};
    if (run.isIcon()) {
      drawIcon(run, x, y, tinted);
    } else {
      drawRun(run, x, y, tinted, -1);
    }
  }
}
