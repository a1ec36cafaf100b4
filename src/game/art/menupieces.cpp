/*
 * Stretches frames from the reserved blocks over canvas rectangles, as single pieces, three-piece
 * bars or nine-slice windows. The bar and window functions look up a block, split the area at the
 * border or cap sizes, and pass each part to DrawMenuPiece. That function uses the drawer without
 * a null test, so callers must supply one. The block number is not range-checked either, and the
 * blocks need InitMenuLayoutTables to have run before.
 */
#include "game/art/menupieces.h"

#include "engine/graphics/ispritedraw.h"
#include "game/art/layouttables.h"

void DrawMenuPiece(Orrin::Graphics::IOrrinSpriteDraw *sprites, vx::Texture *texture, const MenuFrame &source,
                   const Orrin::Graphics::Rect &destination) {
  const Orrin::Graphics::Rect from{source.left, source.top, source.right, source.bottom};
  sprites->draw(texture, &destination, &from);
}

void DrawMenuPiece(Orrin::Graphics::IOrrinSpriteDraw *sprites, vx::Texture *texture, const MenuFrame &source,
                   float left, float top, float right, float bottom) {
  DrawMenuPiece(sprites, texture, source, Orrin::Graphics::Rect{left, top, right, bottom});
}

void DrawMenuNineSlice(Orrin::Graphics::IOrrinSpriteDraw *sprites, vx::Texture *texture, int block,
                       const Orrin::Graphics::Rect &area, float border) {
  const Orrin::Tables::MenuRectBlock &pieces = Orrin::Tables::g_menuRectBlocks[static_cast<size_t>(block)];
  if (pieces.count < 9) return;
  // Four edges bound three columns. For an area from 0 to 200 with a border of 36 they are 0, 36,
  // 164 and 200: the corners keep 36 and the middle takes 128. The area must be at least twice the
  // border in both directions, or the inner edges cross.
  const float xs[] = {area.left, area.left + border, area.right - border, area.right};
  const float ys[] = {area.top, area.top + border, area.bottom - border, area.bottom};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      DrawMenuPiece(sprites, texture, pieces.rects[row * 3 + column],
                    Orrin::Graphics::Rect{xs[column], ys[row], xs[column + 1], ys[row + 1]});
    }
  }
}

void DrawMenuThreePieces(Orrin::Graphics::IOrrinSpriteDraw *sprites, vx::Texture *texture, int block,
                         const Orrin::Graphics::Rect &area, float firstCap, float lastCap, bool vertical) {
  const Orrin::Tables::MenuRectBlock &pieces = Orrin::Tables::g_menuRectBlocks[static_cast<size_t>(block)];
  if (pieces.count < 3) return;
  // The caps keep their given length along the bar and stretch across it; the middle takes what is
  // left, so the area must be at least firstCap + lastCap long.
  if (vertical) {
    DrawMenuPiece(sprites, texture, pieces.rects[0],
                  Orrin::Graphics::Rect{area.left, area.top, area.right, area.top + firstCap});
    DrawMenuPiece(sprites, texture, pieces.rects[1],
                  Orrin::Graphics::Rect{area.left, area.top + firstCap, area.right, area.bottom - lastCap});
    DrawMenuPiece(sprites, texture, pieces.rects[2],
                  Orrin::Graphics::Rect{area.left, area.bottom - lastCap, area.right, area.bottom});
  } else {
    DrawMenuPiece(sprites, texture, pieces.rects[0],
                  Orrin::Graphics::Rect{area.left, area.top, area.left + firstCap, area.bottom});
    DrawMenuPiece(sprites, texture, pieces.rects[1],
                  Orrin::Graphics::Rect{area.left + firstCap, area.top, area.right - lastCap, area.bottom});
    DrawMenuPiece(sprites, texture, pieces.rects[2],
                  Orrin::Graphics::Rect{area.right - lastCap, area.top, area.right, area.bottom});
  }
}
