/*
 * Fills the shared rectangle blocks that the old menus draw from, and offers small helpers for
 * textures, frames and text. InitMenuLayoutTables copies the sheet cuts, then the digit sets, then
 * the row icons into g_menuRectBlocks, and every copy stops at the size of the receiving block.
 * GetMenuWindowFramePieces returns a view into one of those blocks, not a copy, so its contents
 * are only useful after the fill. The two draw helpers keep no state of their own.
 */
#include "game/art/menuframes.h"

#include <cstddef>

#include "engine/graphics/ispritedraw.h"
#include "game/art/numberdigits.h"
#include "game/resource/bmpfont.h"
#include "game/services/gameservices.h"

namespace {

// Window36A, column 2, row 1: left 1224 + 74 = 1298, top 1072 + 36 = 1108, right 1298 + 36 = 1334,
// bottom 1108 + 38 = 1146.
constexpr MenuFrame FrameSlice(const menuframes::FrameSetCut& cut, int column, int row) {
  const float left = cut.x + cut.columnStart[column];
  const float top = cut.y + cut.rowStart[row];
  return {left, top, left + cut.columnWidth[column], top + cut.rowHeight[row]};
}

void CutFrameSet(const menuframes::FrameSetCut& cut) {
  const Orrin::Tables::MenuRectBlock& block = Orrin::Tables::g_menuRectBlocks[static_cast<size_t>(cut.block)];
  int next = 0;
  for (int row = 0; row < cut.rows; ++row) {
    // Rows are the outer loop, so a piece lands at row * columns + column, the index
    // DrawMenuNineSlice reads.
    for (int column = 0; column < cut.columns && next < block.count; ++column) block.rects[next++] = FrameSlice(cut, column, row);
  }
}

void CopyDigitSet(int blockIndex, const Orrin::UI::NumberDigitSet& set) {
  const Orrin::Tables::MenuRectBlock& block = Orrin::Tables::g_menuRectBlocks[static_cast<size_t>(blockIndex)];
  for (int i = 0; i < block.count && i < set.count; ++i) {
    // Only the rectangle is taken; the frame's offset and flags have no place in a block.
    const Orrin::UI::UvRect& r = *set.frames[i].rect;
    block.rects[i] = {r.left, r.top, r.right, r.bottom};
  }
}

}  // namespace

vx::Texture* GetMenuTexture(MenuTexture texture) {
  return GameServices::getInstance().CommonTexture(static_cast<int32_t>(texture));
}

void InitMenuLayoutTables() {
  using namespace menuframes;
  for (const FrameSetCut& cut : kFrameSetCuts) CutFrameSet(cut);
  CopyDigitSet(DigitsLarge, Orrin::UI::NumberLabel_kDigitSets[0]);
  CopyDigitSet(DigitsMedium, Orrin::UI::NumberLabel_kDigitSets[1]);
  CopyDigitSet(DigitsSmall, Orrin::UI::NumberLabel_kDigitSets[2]);
  const Orrin::Tables::MenuRectBlock& icons = Orrin::Tables::g_menuRectBlocks[RowIcons];
  for (int i = 0; i < icons.count && i < RowIconCount; ++i) icons.rects[i] = kRowIcons[static_cast<size_t>(i)];
}

std::span<const MenuFrame, 9> GetMenuWindowFramePieces() {
  static_assert(Orrin::Tables::kMenuRectBlockSizes[menuframes::Window36A] == 9);
  return std::span<const MenuFrame, 9>(Orrin::Tables::g_menuRectBlocks[menuframes::Window36A].rects, 9);
}

void DrawFrameAt(Orrin::Graphics::IOrrinSpriteDraw* sprites, vx::Texture* texture, const MenuFrame& frame, float x,
                 float y) {
  if (sprites == nullptr) return;
  const Orrin::Graphics::Rect source{frame.left, frame.top, frame.right, frame.bottom};
  // The destination takes the source's size, so nothing is scaled: kEquippedMark covers 25 x 25.
  const Orrin::Graphics::Rect destination{x, y, x + (frame.right - frame.left), y + (frame.bottom - frame.top)};
  sprites->draw(texture, &destination, &source);
}

void DrawTextAt(Orrin::Graphics::IOrrinSpriteDraw* sprites, Orrin::FontLib::CBmpFont* font, const char* text, float x,
                float y, float spacing, const vx::Color& colour) {
  if (sprites == nullptr || font == nullptr || text == nullptr) return;
  const vx::Color previous = sprites->getColor();
  // Alpha comes from the drawer, so text fades along with whatever set it.
  const float drawn[4] = {colour.r, colour.g, colour.b, previous.a};
  font->drawText(text, x, y, drawn, -1, spacing, 0.0f);
  sprites->setColor(previous.r, previous.g, previous.b, previous.a);
}
