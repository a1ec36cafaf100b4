#pragma once
// Sprite frames stretched over canvas rectangles for the old menus: one piece,
// a three-piece bar and a nine-slice window from a reserved rectangle block
// (game/art/layouttables.h). They draw in the drawer's current colour; a
// block with too few rectangles draws nothing. Main thread only.
#include "engine/graphics/vertex48.h"
#include "game/art/menuframes.h"

// The source frame stretched over the destination.
void DrawMenuPiece(Orrin::Graphics::IOrrinSpriteDraw *sprites, vx::Texture *texture, const MenuFrame &source,
                   const Orrin::Graphics::Rect &destination);
// The same, over the rectangle from (left, top) to (right, bottom).
void DrawMenuPiece(Orrin::Graphics::IOrrinSpriteDraw *sprites, vx::Texture *texture, const MenuFrame &source,
                   float left, float top, float right, float bottom);
// The block's first nine frames, row by row, over the area with corners
// `border` wide.
void DrawMenuNineSlice(Orrin::Graphics::IOrrinSpriteDraw *sprites, vx::Texture *texture, int block,
                       const Orrin::Graphics::Rect &area, float border);
// The block's first three frames: caps of the given sizes at both ends, the
// middle stretched; vertical bars run top to bottom.
void DrawMenuThreePieces(Orrin::Graphics::IOrrinSpriteDraw *sprites, vx::Texture *texture, int block,
                         const Orrin::Graphics::Rect &area, float firstCap, float lastCap, bool vertical);
