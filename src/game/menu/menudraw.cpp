/*
 * Draws the menus' shared pieces by cutting frames out of the menu textures and placing them at
 * pixel offsets from a row's or bar's corner. DrawItemRow sets the row's colour on the drawer,
 * lays down frame, icon, marks and name bar, and then calls the DrawRow helpers, which put digits
 * and texts on top. GetItemRowIcon only picks the icon's frame. Pieces take the colour the drawer
 * holds at that moment, so a helper that changes it has to set it back before the next piece.
 */
#include "game/menu/menudraw.h"

#include <algorithm>
#include <string>

#include "engine/graphics/ispritedraw.h"
#include "game/actor/actor.h"
#include "game/files/textkeyhash.h"
#include "game/item/equipimpl.h"
#include "game/item/item.h"
#include "game/item/itemdatabase.h"
#include "game/item/itemnamecolour.h"
#include "game/item/itemservices.h"
#include "game/item/orbdata.h"
#include "game/art/menupieces.h"
#include "game/render/textinrect.h"
#include "game/resource/bmpfont.h"
#include "game/services/gameservices.h"
#include "game/state/consttext.h"
#include "vx/rendering/color.h"

namespace {

using Orrin::Graphics::Rect;

constexpr float kHelpBarTop = 695.0f;
constexpr float kHelpBarBottom = 720.0f;
constexpr float kHelpTextY = 691.0f;
constexpr int kHelpBarRight = 1255;     // where the text ends with offset 0
constexpr int kHelpBarMargin = 50;
constexpr int kMenuSecondFont = 1;
constexpr int kMenuThirdFont = 2;

float FrameWidth(const MenuFrame& f) { return f.right - f.left; }
float FrameHeight(const MenuFrame& f) { return f.bottom - f.top; }

Orrin::FontLib::CBmpFont* ServicesFont(int index) { return GameServices::getInstance().Font(index); }

vx::Color NameColourFactor(const ItemNameColour& c, float alpha) {
  return {static_cast<float>(c.r) / 255.0f, static_cast<float>(c.g) / 255.0f, static_cast<float>(c.b) / 255.0f, alpha};
}

// The colour factor of an item's name: frozen, unidentified, cursed, renamed.
vx::Color NameTint(const IItemImpl& item) {
  // Null means the name has no special colour; white then leaves the row's colour as it is when
  // Tinted multiplies by it.
  const ItemNameColour* colour = GetItemNameColour(item);
  return colour != nullptr ? NameColourFactor(*colour, 1.0f) : vx::Color{1.0f, 1.0f, 1.0f, 1.0f};
}

vx::Color Tinted(const vx::Color& colour, const vx::Color& tint) {
  return {colour.r * tint.r, colour.g * tint.g, colour.b * tint.b, colour.a};
}

void SetColour(Orrin::Graphics::IOrrinSpriteDraw* sprites, const vx::Color& c) { sprites->setColor(c.r, c.g, c.b, c.a); }

const MenuFrame& RowIconFrame(int index) { return menuframes::kRowIcons[static_cast<size_t>(index)]; }

const CEquipImpl* AsRowEquipment(const IItemImpl& item) {
  return item.IsEquipment() ? dynamic_cast<const CEquipImpl*>(&item) : nullptr;
}

// Without the foodGroup service every food falls into the last group. The clamp keeps the
// service's answer inside the food icons: with a count of 4, a 7 would become 3 and a -1 would
// become 0.
int FoodGroupOf(int foodType) {
  const ItemServices& services = ItemServices::getInstance();
  const int group = services.foodGroup ? services.foodGroup(foodType) : menuframes::kFoodGroupCount - 1;
  return std::clamp(group, 0, menuframes::kFoodGroupCount - 1);
}

// Step 7: the level digits and their label.
void DrawRowLevel(Orrin::Graphics::IOrrinSpriteDraw* sprites, const CEquipImpl& equip, float x, float y,
               const vx::Color& colour) {
  if (equip.level_ < 1) return;
  const MenuFrame* digits = Orrin::Tables::g_menuRectBlocks[menuframes::DigitsSmall].rects;
  const int level = equip.level_;
  // The anchor moves 6 pixels right from level 10 on. For a row at x 100, level 7 is anchored at
  // 152 and level 12 at 158.
  const int numberX = static_cast<int>(x) + (level < 10 ? 52 : 58);
  const int numberY = static_cast<int>(y) + 34;
  // The unsigned comparison cannot wrap, since level is at least 1 here. Equipment at or above its
  // maximum level gets its digits in the colour of cursed names.
  if (static_cast<uint32_t>(level) >= equip.GetMaxLevel()) {
    SetColour(sprites, NameColourFactor(kCursedNameColour, level < 10 ? 1.0f : colour.a));
  }
  const int width = DrawNumberSprites(sprites, GetMenuTexture(MenuTexture::Digits), digits, level, numberX, numberY, 12);
  // Back to the row's colour, or the label and the pieces after it would keep the colour of a
  // maximum level.
  SetColour(sprites, colour);
  // The label is placed from the width just drawn: with numberX 152 and a width of 12 it starts at
  // 128 and ends at 159.
  const float left = static_cast<float>(numberX - (12 + width));
  const float top = static_cast<float>(numberY + 3);
  DrawMenuPiece(sprites, GetMenuTexture(MenuTexture::WindowParts), menuframes::kLevelLabel, left, top, left + 31.0f,
            top + 21.0f);
}

// Step 8: the buy price of a shop item and the currency text before it.
void DrawRowPrice(Orrin::Graphics::IOrrinSpriteDraw* sprites, const IItemImpl& item, float x, float y,
               const vx::Color& colour) {
  if (!item.IsShopItem()) return;
  const MenuFrame* digits = Orrin::Tables::g_menuRectBlocks[menuframes::DigitsSmall].rects;
  const int width = DrawNumberSprites(sprites, GetMenuTexture(MenuTexture::Digits), digits, item.GetBuyPrice(),
                                      static_cast<int>(x) + 515, static_cast<int>(y) + 29, 12);
  static const uint32_t kCurrencyKey = HashFnv1String("draw_sprite_542");
  // The number's width decides where the text starts: a width of 48 puts it 463 pixels right of
  // the row's x.
  DrawTextAt(sprites, ServicesFont(kMenuThirdFont), GetConstText(kCurrencyKey), x + static_cast<float>(515 - 4 - width),
             y + 29.0f, 0.0f, colour);
}

// Step 9: the name, fitted into nameWidth pixels when asked.
void DrawRowName(Orrin::Graphics::IOrrinSpriteDraw* sprites, const IItemImpl& item, float x, float y,
              const vx::Color& colour, int nameWidth) {
  Orrin::FontLib::CBmpFont* font = ServicesFont(kMenuSecondFont);
  if (font == nullptr) return;
  const vx::Color tinted = Tinted(colour, NameTint(item));
  const char* name = item.GetNameText();
  if (nameWidth > 0) {
    const Rect box{x + 95.0f, y + 3.0f, x + 95.0f + static_cast<float>(nameWidth), y + 33.0f};
    DrawTextInRect(sprites, *font, name, box, false, TextAlignMiddle, 0.0f, 0.0f, tinted);
  } else {
    DrawTextAt(sprites, font, name, x + 95.0f, y + 3.0f, 0.0f, tinted);
  }
}

// Step 10: the container an item lies in, or the partner who carries it.
void DrawRowHolder(Orrin::Graphics::IOrrinSpriteDraw* sprites, const IItemImpl& item, float x, float y,
                const vx::Color& colour) {
  Orrin::FontLib::CBmpFont* font = ServicesFont(kMenuThirdFont);
  if (font == nullptr || item.holder_ == nullptr) return;
  // location_ alone tells what holder_ points to: an item for the two container places, an actor
  // for the inventory. The casts are not checked, so the two fields have to be changed together.
  if (item.location_ == eItemLocation::Container || item.location_ == eItemLocation::StoredContainer) {
    const auto* container = static_cast<const IItemImpl*>(item.holder_);
    DrawTextAt(sprites, font, container->GetNameText(), x + 102.0f, y + 31.0f, 0.0f,
               Tinted(colour, NameTint(*container)));
  } else if (item.location_ == eItemLocation::Inventory) {
    const auto* actor = static_cast<const CActor*>(item.holder_);
    if (actor->category_ != eActorCategory::Friend) return;
    DrawTextAt(sprites, font, actor->GetNameText(), x + 102.0f, y + 31.0f, 0.0f, colour);
  }
}

}  // namespace

void DrawMenuHelpText(Orrin::Graphics::IOrrinSpriteDraw* sprites, const char* text, int xOffset) {
  if (sprites == nullptr) return;
  if (text == nullptr) text = "";
  Orrin::FontLib::CBmpFont* font = ServicesFont(kMenuSecondFont);
  const int width = font != nullptr ? font->getTextWidth(text, 0) : 0;
  const vx::Color colour = sprites->getColor();
  if (colour.a == 0.0f) return;
  const MenuFrame& cap = menuframes::kHelpBarLeftCap;
  const float capWidth = FrameWidth(cap);
  // The middle is a single texture column just right of the cap, stretched over the text's width;
  // the right cap is an area as wide as the left one that begins at that same column.
  const MenuFrame middle{cap.right, cap.top, cap.right + 1.0f, cap.bottom};
  const MenuFrame rightCap{cap.right, cap.top, cap.right + capWidth, cap.bottom};
  // With a text width of 200 and offset 0 the middle runs from 1055 to 1255; an offset of -100
  // moves it to 955 and 1155. The caps lie outside this span.
  const auto textLeft = static_cast<float>(xOffset - width + kHelpBarRight);
  const auto barEnd = static_cast<float>(xOffset + kHelpBarRight);
  vx::Texture* icons = GetMenuTexture(MenuTexture::Icons);
  DrawMenuPiece(sprites, icons, cap, textLeft - capWidth, kHelpBarTop, textLeft, kHelpBarBottom);
  DrawMenuPiece(sprites, icons, middle, textLeft, kHelpBarTop, barEnd, kHelpBarBottom);
  DrawMenuPiece(sprites, icons, rightCap, barEnd, kHelpBarTop, barEnd + capWidth, kHelpBarBottom);
  DrawTextAt(sprites, font, text, textLeft, kHelpTextY, 0.0f, colour);
}

int GetHelpBarWidth(const char* text) {
  Orrin::FontLib::CBmpFont* font = ServicesFont(kMenuSecondFont);
  const int width = font != nullptr && text != nullptr ? font->getTextWidth(text, 0) : 0;
  return width + kHelpBarMargin;
}

void DrawSpriteFlipped(Orrin::Graphics::IOrrinSpriteDraw* sprites, vx::Texture* texture, const MenuFrame& source,
                       float x, float y, bool flipX, bool flipY) {
  if (sprites == nullptr) return;
  float left = x, right = x + FrameWidth(source);
  float top = y, bottom = y + FrameHeight(source);
  // Swapped edges reach DrawMenuPiece as a right smaller than the left, which mirrors the picture
  // while it covers the same pixels.
  if (flipX) std::swap(left, right);
  if (flipY) std::swap(top, bottom);
  DrawMenuPiece(sprites, texture, source, left, top, right, bottom);
}

void DrawSpriteScaled(Orrin::Graphics::IOrrinSpriteDraw* sprites, vx::Texture* texture, const MenuFrame& destination,
                      const MenuFrame& source, float scale) {
  if (sprites == nullptr) return;
  const float width = FrameWidth(destination) * scale;
  const float height = FrameHeight(destination) * scale;
  // Taking the size from the sum of the edges and halving centres the result. A destination from
  // 100 to 200 at scale 0.5 is 50 wide and runs from 125 to 175.
  const float left = (destination.left + destination.right - width) / 2.0f;
  const float top = (destination.top + destination.bottom - height) / 2.0f;
  DrawMenuPiece(sprites, texture, source, left, top, left + width, top + height);
}

// Goes from state to category to type: a frozen item shows the frozen icon whatever it is, and
// otherwise the category picks the icon, which flags or the type can refine. The result refers
// into kRowIcons.
const MenuFrame& GetItemRowIcon(const IItemImpl& item) {
  using namespace menuframes;
  if (item.HasFlags(ItemStateFlags::Frozen)) return RowIconFrame(Frozen);
  const int category = item.category_;
  const bool borrowedLooks = [&] {
    const CEquipImpl* equip = AsRowEquipment(item);
    return equip != nullptr && (equip->equipFlags_ & (EquipFlags::FixedTexture | EquipFlags::FixedHitEffect)) != 0;
  }();
  switch (item.GetCategory()) {
    case eItemCategory::Weapon: {
      const CEquipImpl* equip = AsRowEquipment(item);
      const bool twoHanded = equip != nullptr && equip->HasWeaponFlag(static_cast<uint8_t>(eWeaponFlags::TWOHANDED));
      if (borrowedLooks) return RowIconFrame(twoHanded ? WeaponBorrowedTwoHanded : WeaponBorrowed);
      return RowIconFrame(twoHanded ? WeaponTwoHanded : CategoryIconFirst + category);
    }
    case eItemCategory::Shield:
      return RowIconFrame(borrowedLooks ? ShieldBorrowed : CategoryIconFirst + category);
    case eItemCategory::Food: return RowIconFrame(FoodGroupFirst + FoodGroupOf(item.type_));
    case eItemCategory::Drug: {
      const ItemServices& services = ItemServices::getInstance();
      // An unidentified drug keeps the plain icon even where the service would pick the other one,
      // so the icon does not tell them apart.
      const bool alt = !item.IsUnidentified() && services.drugIconFlag && services.drugIconFlag(item.type_);
      return RowIconFrame(alt ? DrugAltIcon : CategoryIconFirst + category);
    }
    case eItemCategory::Orb: {
      const OrbData* orb = item.GetOrbData();
      const bool marked = orb != nullptr && (orb->GetFlags() & OrbData::kMergedMark) != 0;
      return RowIconFrame(marked ? OrbMarked : CategoryIconFirst + category);
    }
    case eItemCategory::Other:
      switch (item.type_) {
        case 1: case 2: return RowIconFrame(OtherMoney);
        case 3: return RowIconFrame(OtherMimic);
        case 8: case 9: case 10: return RowIconFrame(OtherGroupA);
        case 11: case 12: case 92: case 93: case 94: return RowIconFrame(OtherGroupB);
        case 20: case 90: return RowIconFrame(OtherGroupC);
        default: return RowIconFrame(CategoryIconFirst + category);
      }
    case eItemCategory::Trap:
      // The type serves as an index only within the trap icons; a trap type outside them gets the
      // icon of the Other category.
      if (item.type_ >= 0 && item.type_ < kTrapIconCount) return RowIconFrame(TrapIconFirst + item.type_);
      return RowIconFrame(CategoryIconFirst + static_cast<int>(eItemCategory::Other));
    default:
      if (category < 0 || category >= kCategoryIconCount) {
        return RowIconFrame(CategoryIconFirst + static_cast<int>(eItemCategory::Other));
      }
      return RowIconFrame(CategoryIconFirst + category);
  }
}

// Layers the row from back to front, so the order of the calls matters wherever pieces overlap.
// The colour the drawer had before is not put back afterwards.
void DrawItemRow(const IItemImpl* item, float x, float y, const vx::Color& colour, bool hidePrice, bool hideHolder,
                 int nameWidth, bool equippedMark) {
  Orrin::Graphics::IOrrinSpriteDraw* sprites = GameServices::getInstance().sprites;
  if (item == nullptr || item->type_ < 0 || sprites == nullptr) return;
  using namespace menuframes;
  vx::Texture* parts = GetMenuTexture(MenuTexture::WindowParts);
  vx::Texture* icons = GetMenuTexture(MenuTexture::Icons);
  SetColour(sprites, colour);

  const CEquipImpl* equip = AsRowEquipment(*item);
  // The rebirth-source flag is tested first, so it wins over a reincarnation count of 1 or more.
  const MenuFrame& frame = equip == nullptr                                   ? kRowFramePlain
                           : (equip->equipFlags_ & EquipFlags::RebirthSource) ? kRowFrameBright
                           : equip->reincarnations_ >= 1                      ? kRowFrameReincarnated
                                                                              : kRowFramePlain;
  DrawMenuPiece(sprites, parts, frame, x + 12.0f, y + 2.0f, x + 87.0f, y + 57.0f);
  DrawMenuPiece(sprites, icons, GetItemRowIcon(*item), x + 20.0f, y, x + 80.0f, y + 60.0f);

  // Only unidentified equipment hides its curse or blessing; other unidentified items show it.
  // Both marks share one spot, so with both flags set the blessing is drawn over the curse.
  if (!item->IsUnidentified() || !item->IsEquipment()) {
    if (item->HasFlags(ItemStateFlags::Cursed)) {
      DrawMenuPiece(sprites, icons, RowIconFrame(CursedMark), x + 4.0f, y + 23.0f, x + 38.0f, y + 57.0f);
    }
    if (item->HasFlags(ItemStateFlags::Blessed)) {
      DrawMenuPiece(sprites, icons, RowIconFrame(BlessedMark), x + 4.0f, y + 23.0f, x + 38.0f, y + 57.0f);
    }
  }
  // The Equipped flag counts only while an inventory holds the item and its holder is set;
  // equippedMark shows the mark regardless.
  const bool heldByActor = item->location_ == eItemLocation::Inventory && item->holder_ != nullptr;
  if (equippedMark || (item->HasFlags(ItemStateFlags::Equipped) && heldByActor)) {
    DrawMenuPiece(sprites, parts, kEquippedMark, x + 5.0f, y + 2.0f, x + 31.0f, y + 28.0f);
  }
  // The level digits and the holder's name fall within this bar's height, so it is drawn before
  // them.
  DrawMenuPiece(sprites, parts, kNameBar, x + 95.0f, y + 33.0f, x + 445.0f, y + 53.0f);
  if (equip != nullptr) DrawRowLevel(sprites, *equip, x, y, colour);
  if (!hidePrice) DrawRowPrice(sprites, *item, x, y, colour);
  DrawRowName(sprites, *item, x, y, colour, nameWidth);
  if (!hideHolder) DrawRowHolder(sprites, *item, x, y, colour);
}
