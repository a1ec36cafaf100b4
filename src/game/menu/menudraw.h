#pragma once
// The old menus' immediate-mode drawing: the key-help bar at the bottom right
// of the 1280 x 720 canvas, flipped and scaled sprites, and the standard item
// row of the item lists (numbers made of digit sprites are
// game/render/numbersprites.h's). They draw every frame through the sprite
// drawer they are handed (the item row through the services record's), in its
// current colour, from the frames of game/art/menuframes.h, and allocate
// nothing. Texts and the item row's fonts are the services record's (first,
// second, third font). Main thread only.
#include <cstdint>

#include "game/art/menuframes.h"
#include "game/render/numbersprites.h"

namespace Orrin::Graphics {
class IOrrinSpriteDraw;
}
namespace vx {
class Texture;
struct Color;
}  // namespace vx
class IItemImpl;

// The key-help bar: the text in the second font on a bar that ends xOffset
// pixels right of the canvas's right edge (a negative offset moves it left).
// Nothing while the drawer's alpha is 0.
void DrawMenuHelpText(Orrin::Graphics::IOrrinSpriteDraw* sprites, const char* text, int xOffset);
// The width such a bar needs: the text's width in the second font plus 50.
int GetHelpBarWidth(const char* text);

// The source at its own size at (x, y); a flip swaps the destination's left
// and right (or top and bottom) edges.
void DrawSpriteFlipped(Orrin::Graphics::IOrrinSpriteDraw* sprites, vx::Texture* texture, const MenuFrame& source,
                       float x, float y, bool flipX, bool flipY);
// The source into the destination scaled by `scale` about its centre.
void DrawSpriteScaled(Orrin::Graphics::IOrrinSpriteDraw* sprites, vx::Texture* texture, const MenuFrame& destination,
                      const MenuFrame& source, float scale);

// One line of an item list at (x, y): frame, icon, marks, name bar, level,
// price, name and holder. Nothing for a null item or a negative type.
// nameWidth > 0 fits the name into that many pixels.
void DrawItemRow(const IItemImpl* item, float x, float y, const vx::Color& colour, bool hidePrice, bool hideHolder,
                 int nameWidth, bool equippedMark);

// The icon of the item row (texture 8) for the item.
const MenuFrame& GetItemRowIcon(const IItemImpl& item);
