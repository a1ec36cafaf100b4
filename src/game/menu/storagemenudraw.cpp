// The storage menu's screen on the 1280 x 720 canvas, drawn immediate-mode
// every frame: the list window at the left (frame, tabs, ten rows, scroll
// bar, key guide, counter), the action list over it, the header at the top
// right and the description or contents panel at the right; the count
// dialogs over everything. Every alpha is times the menu's fade. Nothing is
// drawn while the controller's dialog is shown.
#include <algorithm>
#include <array>
#include <string>

#include "engine/graphics/ispritedraw.h"
#include "game/actor/actor.h"
#include "game/files/textkeyhash.h"
#include "game/item/inventory.h"
#include "game/item/item.h"
#include "game/item/itemdatabase.h"
#include "game/item/storageitemmanager.h"
#include "game/item/sukimaimpl.h"
#include "game/menu/dungeonmenucontroller.h"
#include "game/menu/itempanelart.h"
#include "game/menu/menudraw.h"
#include "game/art/menuframes.h"
#include "game/art/menupieces.h"
#include "game/menu/storagemenu.h"
#include "game/render/textinrect.h"
#include "game/resource/bmpfont.h"
#include "game/save/keyconfig.h"
#include "game/services/gameservices.h"
#include "game/state/consttext.h"
#include "game/state/materialstock.h"
#include "game/ui/uiroot.h"
#include "vx/rendering/color.h"

namespace {

using Orrin::Graphics::Rect;

// Index passed to Font() for the tab labels, the key guide's texts and the line under a browsed
// container. The result can be null, so the code that dereferences this font checks it first.
constexpr int kStorageThirdFont = 2;
// Ten rows from y 90 at this pitch end at y 690, the same span as the scroll bar's track. DrawRows
// places bands and row contents with the same sum, so a new pitch moves both, but the track's 90
// and 690 are written out separately.
constexpr float kStorageRowPitch = 60.0f;
// A tab is 60 wide, so this leaves a gap of 3: tab 0 covers x 47 to 107 and tab 1 starts at 110.
constexpr float kStorageTabPitch = 63.0f;
// The pixels shared between the thumb's length and its offset. The thumb is drawn from 91 + offset
// to 99 + offset + length, so with the list scrolled to its end it stops at or just above 690, the
// track's end.
constexpr int kStorageThumbRun = 591;

// The band under the cursor while the list has the keys. While the action list is open, that
// list's own cursor uses this colour and the row behind it changes to kChosenBand.
constexpr vx::Color kCursorBand{1.0f, 1.0f, 0.0f, 0.502f};
// Used for marked rows, and for the cursor's row while the action list is open.
constexpr vx::Color kChosenBand{0.3294f, 1.0f, 0.851f, 0.502f};
constexpr vx::Color kPlainBand{1.0f, 1.0f, 1.0f, 0.251f};

// Indexed by tab number, in step with kStorageTabIcons below. A new tab needs an entry at the same
// place in both arrays: an initialiser left out still compiles and is filled with zero, which is
// no label here and category 0 there.
constexpr std::array<uint32_t, StorageMenu::kTabCount> kStorageTabLabels = {
    HashFnv1String("storage_menu_145"), HashFnv1String("storage_menu_146"), HashFnv1String("storage_menu_147"),
    HashFnv1String("storage_menu_148"), HashFnv1String("storage_menu_149"), HashFnv1String("storage_menu_150"),
    HashFnv1String("storage_menu_151"), HashFnv1String("storage_menu_152"), HashFnv1String("storage_menu_153"),
    HashFnv1String("storage_menu_154"), HashFnv1String("storage_menu_155"),
};
// The category whose icon each tab shows; tab 0 shows none.
constexpr std::array<int, StorageMenu::kTabCount> kStorageTabIcons = {
    -1,
    static_cast<int>(eItemCategory::Weapon),
    static_cast<int>(eItemCategory::Shield),
    static_cast<int>(eItemCategory::Amulet),
    static_cast<int>(eItemCategory::Tag),
    static_cast<int>(eItemCategory::Drug),
    static_cast<int>(eItemCategory::Card),
    static_cast<int>(eItemCategory::Food),
    static_cast<int>(eItemCategory::Sukima),
    static_cast<int>(eItemCategory::Other),
    static_cast<int>(eItemCategory::Material),
};
// The names of the two sides. DrawHeader uses both in its arrow line and repeats the current
// side's one on the plate at the left.
constexpr uint32_t kStoredLabel = HashFnv1String("storage_menu_170");
constexpr uint32_t kCarriedLabel = HashFnv1String("storage_menu_171");
constexpr uint32_t kInsideLabel = HashFnv1String("storage_menu_141");
// The key guide: sort, mark, switch side (one text per side), back.
constexpr uint32_t kSortGuide = HashFnv1String("storage_menu_133");
constexpr uint32_t kMarkGuide = HashFnv1String("storage_menu_134");
constexpr uint32_t kToWarehouseGuide = HashFnv1String("storage_menu_135");
constexpr uint32_t kToCarriedGuide = HashFnv1String("storage_menu_136");
constexpr uint32_t kBackGuide = HashFnv1String("storage_menu_137");
// Before a sell price: side 0, side 1's item list, its entry list, a browsed container.
constexpr uint32_t kPriceCarried = HashFnv1String("storage_menu_1336");
constexpr uint32_t kPriceStoredItem = HashFnv1String("storage_menu_1551");
constexpr uint32_t kPriceStoredEntry = HashFnv1String("storage_menu_1521");
constexpr uint32_t kPriceBrowsed = HashFnv1String("storage_menu_1727");
// Before a mark's number: side 0, a browsed container.
constexpr uint32_t kMarkCarried = HashFnv1String("storage_menu_1340");
// Chosen whenever a container is browsed, whatever the side; DrawRows uses kMarkCarried for marks
// in the other lists.
constexpr uint32_t kMarkBrowsed = HashFnv1String("storage_menu_1731");
// Before a material's count: carried, stored; before an entry's stack count.
constexpr uint32_t kCountCarried = HashFnv1String("storage_menu_1346");
constexpr uint32_t kCountStored = HashFnv1String("storage_menu_1556");
constexpr uint32_t kStackCount = HashFnv1String("storage_menu_1513");

// Takes the colour by value and scales the alpha alone, so a band of alpha 0.502 at fade 0.5 is
// drawn at 0.251.
vx::Color StorageFaded(vx::Color colour, float fade) {
  colour.a *= fade;
  return colour;
}

vx::Color StorageShade(float brightness, float alpha) { return vx::Color{brightness, brightness, brightness, alpha}; }

void StorageFill(Orrin::Graphics::IOrrinSpriteDraw* sprites, const vx::Color& colour, const Rect& rect) {
  sprites->fillRect(colour, &rect);
}

// Adds the category to the first icon's index without a range check. A category of -1 would read
// the frame before the icons, so DrawTabs tests for it before calling.
const MenuFrame& CategoryIcon(int category) {
  return Orrin::Tables::g_menuRectBlocks[menuframes::RowIcons].rects[menuframes::CategoryIconFirst + category];
}

// The text right-aligned to end at x.
void DrawRightAligned(Orrin::Graphics::IOrrinSpriteDraw* sprites, Orrin::FontLib::CBmpFont* font,
                      const std::string& text, float right, float y) {
  if (font == nullptr) return;
  const auto width = static_cast<float>(font->getTextWidth(text.c_str(), 0));
  DrawTextAt(sprites, font, text.c_str(), right - width, y, 0.0f, kWhite);
}

}  // namespace

// The tests come before the first colour change, so an early return leaves the shared sprite
// colour alone. The draw order is the stacking order: the dark fill lies under everything and the
// count dialogs come last.
void StorageMenu::Draw() {
  Orrin::Graphics::IOrrinSpriteDraw* sprites = GameServices::getInstance().sprites;
  if (sprites == nullptr || !IsOpen() || controller_.GetDialog().IsShown()) return;
  const float fade = GetFade();
  sprites->fillRect(vx::Color{0.0f, 0.0f, 0.0f, 0.7f * fade}, nullptr);
  sprites->setColor(1.0f, 1.0f, 1.0f, fade);
  DrawFrame(fade);
  // DrawActionList needs at least one action. Its window starts at x 561 and y 95, right of the
  // row bands, which end at 539, and under the tab labels, which end at 94, so drawing those parts
  // later does not cover it.
  if (!actions_.empty()) DrawActionList(fade);
  DrawHeader(fade);
  DrawTabs(fade);
  DrawRows(fade);
  DrawScrollBar(fade);
  DrawKeyGuide(fade);
  DrawCounter(fade);
  const vx::Color colour{1.0f, 1.0f, 1.0f, fade};
  // UpdateListKeys picks the panel to update with the same ShowsContents() test, so the panel on
  // screen is the one that receives the keys.
  if (ShowsContents()) {
    contentsPanel_.Draw(colour);
  } else {
    descPanel_.Draw(colour);
  }
  if (countActive_) countInput_.Draw(colour);
  if (materialActive_) materialInput_.Draw(colour);
  // The sprite colour is state that outlasts the call, so it goes back to opaque white; otherwise
  // whatever draws next would inherit the menu's colour and fade.
  sprites->setColor(1.0f, 1.0f, 1.0f, 1.0f);
}

void StorageMenu::DrawFrame(float fade) const {
  Orrin::Graphics::IOrrinSpriteDraw* sprites = GameServices::getInstance().sprites;
  vx::Texture* parts = GetMenuTexture(MenuTexture::WindowParts);
  sprites->setColor(1.0f, 1.0f, 1.0f, fade);
  // One frame set for the lists, one while browsing, one on the material tab.
  if (browsed_ != nullptr) {
    DrawMenuNineSlice(sprites, parts, menuframes::Window36B, Rect{0, 15, 794, 705}, 36.0f);
  } else if (tab_ == kMaterialTab) {
    // This frame set is placed one pixel up and to the left of the other two, at the same size of
    // 794 by 690.
    DrawMenuNineSlice(sprites, parts, menuframes::Window36C, Rect{-1, 14, 793, 704}, 36.0f);
  } else {
    DrawMenuNineSlice(sprites, parts, menuframes::Window36A, Rect{0, 15, 794, 705}, 36.0f);
  }
  // The counter's plate starts below the key guide's box, which reaches y 640.
  DrawMenuThreePieces(sprites, parts, menuframes::PanelBarB, Rect{560, 641, 781, 686}, 100.0f, 43.0f, false);
}

void StorageMenu::DrawActionList(float fade) const {
  Orrin::Graphics::IOrrinSpriteDraw* sprites = GameServices::getInstance().sprites;
  Orrin::FontLib::CBmpFont* font = GameServices::getInstance().Font(kSecondFont);
  constexpr float kPitch = 40.0f;
  // The window fits one action at its base height and gains 40 for each further one: three actions
  // give grow 80 and a bottom edge at 247. With no actions the unsigned size() - 1 would wrap to a
  // huge number, which is why Draw checks first.
  const float grow = kPitch * static_cast<float>(actions_.size() - 1);
  sprites->setColor(1.0f, 1.0f, 1.0f, fade);
  DrawMenuNineSlice(sprites, GetMenuTexture(MenuTexture::WindowParts), menuframes::Window36A,
                    Rect{561, 95, 809, 167 + grow}, 36.0f);
  // Band, key glyph and action texts share the 40 pitch, so they stay lined up. With the cursor on
  // the third action the offset is 80, the band covers y 191 to 229 and the glyph sits at y 195,
  // level with that action's text.
  const float cursorY = kPitch * static_cast<float>(actionCursor_);
  StorageFill(sprites, StorageFaded(kCursorBand, fade), Rect{577, 111 + cursorY, 793, 149 + cursorY});
  DrawTextAt(sprites, font, GameKeyConfigSetting::GetGameKeyGlyphText(Orrin::UI::MenuOk).c_str(), 582.0f,
             115.0f + cursorY, 0.0f, kWhite);
  // The texts below dereference the font, so the method stops here without one; the window and the
  // cursor band are already drawn.
  if (font == nullptr) return;
  for (size_t i = 0; i < actions_.size(); ++i) {
    const float y = 115.0f + kPitch * static_cast<float>(i);
    // The action's own numeric value is the text id, so the values in actions_ have to stay
    // matched to the item system texts.
    DrawTextInRect(sprites, *font, GetItemSystemText(static_cast<int32_t>(actions_[i])), Rect{615, y, 795, y + 38},
                   false, TextAlignLeft | TextAlignMiddle, 0.0f, 0.0f, vx::Color{1.0f, 1.0f, 1.0f, fade});
  }
}

void StorageMenu::DrawHeader(float fade) const {
  Orrin::Graphics::IOrrinSpriteDraw* sprites = GameServices::getInstance().sprites;
  vx::Texture* parts = GetMenuTexture(MenuTexture::WindowParts);
  Orrin::FontLib::CBmpFont* second = GameServices::getInstance().Font(kSecondFont);
  // Equip mode, sell mode and a browsed container share this plain bar instead of the line with
  // the two sides. For equip and sell it is greyed to 0.8 and left empty; a browsed container gets
  // full brightness and its own row on top.
  if (IsEquipMode() || IsSellMode() || browsed_ != nullptr) {
    const float shade = browsed_ != nullptr ? 1.0f : 0.8f;
    sprites->setColor(shade, shade, shade, fade);
    DrawMenuThreePieces(sprites, parts, menuframes::PanelBarA, Rect{804, 15, 1285, 95}, 100.0f, 43.0f, false);
    DrawMenuThreePieces(sprites, parts, menuframes::TitleBar, Rect{1051, 31, 1274, 61}, 42.0f, 42.0f, false);
    sprites->setColor(1.0f, 1.0f, 1.0f, fade);
    if (browsed_ == nullptr) return;
    DrawItemRow(browsed_, 813.0f, 25.0f, vx::Color{1.0f, 1.0f, 1.0f, fade}, true, true, 300, false);
    // Set again after DrawItemRow, so the arrow below does not depend on the colour that call
    // leaves behind.
    sprites->setColor(1.0f, 1.0f, 1.0f, fade);
    DrawMenuPiece(sprites, parts, itempanelart::kArrows[0], Rect{906, 56, 930, 80});
    DrawTextAt(sprites, GameServices::getInstance().Font(kStorageThirdFont), GetConstText(kInsideLabel), 932.0f, 56.0f, 0.0f, kWhite);
    return;
  }
  sprites->setColor(1.0f, 1.0f, 1.0f, fade);
  DrawMenuThreePieces(sprites, parts, menuframes::PanelBarB, Rect{809, 18, 1289, 99}, 100.0f, 43.0f, false);
  // "Stored <arrow> Carried" at the right, the arrow pointing where items go.
  const std::string carried = GetConstText(kCarriedLabel);
  DrawRightAligned(sprites, second, carried, 1272.0f, 44.0f);
  const MenuFrame& arrow = itempanelart::kArrows[2];
  const float arrowWidth = static_cast<float>(arrow.right - arrow.left);
  const float textWidth = second != nullptr ? static_cast<float>(second->getTextWidth(carried.c_str(), 0)) : 0.0f;
  // The line is laid out from the right edge inwards, and e is the room taken by the arrow and the
  // text after it. With an arrow 24 wide and a text 100 wide, e is 134: the arrow runs from 1146
  // to 1170, the last text starts at 1172 and the first one ends at 1144, which leaves 2 pixels on
  // both sides of the arrow.
  const float e = arrowWidth + 2.0f + textWidth + 8.0f;
  // One arrow frame serves both directions; the side decides whether it is flipped.
  DrawSpriteFlipped(sprites, parts, arrow, 1280.0f - e, 48.0f, side_ == Carried, false);
  DrawRightAligned(sprites, second, GetConstText(kStoredLabel), 1278.0f - e, 44.0f);
  // The side's own plate.
  DrawMenuThreePieces(sprites, parts, menuframes::TitleBar, Rect{860, 35, side_ == Carried ? 964.0f : 998.0f, 82}, 42.0f,
                      42.0f, false);
  DrawTextAt(sprites, second, GetConstText(side_ == Carried ? kCarriedLabel : kStoredLabel), 876.0f, 44.0f, 0.0f,
             kWhite);
}

void StorageMenu::DrawTabs(float fade) const {
  Orrin::Graphics::IOrrinSpriteDraw* sprites = GameServices::getInstance().sprites;
  vx::Texture* parts = GetMenuTexture(MenuTexture::WindowParts);
  vx::Texture* icons = GetMenuTexture(MenuTexture::Icons);
  Orrin::FontLib::CBmpFont* third = GameServices::getInstance().Font(kStorageThirdFont);
  const float pulse = TabPulse();
  // place is the column and tab selects the icon and the label. They are separate so that a lone
  // tab can stand in the first column whatever its number. tab indexes both arrays unchecked and
  // has to stay below kTabCount.
  const auto tabAt = [&](int place, int tab, bool current, float scale) {
    const float x = 47.0f + kStorageTabPitch * static_cast<float>(place);
    const Rect box{x, 22, x + 60, 82};
    sprites->setColor(1.0f, 1.0f, 1.0f, fade);
    DrawMenuPiece(sprites, parts, Orrin::Tables::g_menuRectBlocks[menuframes::TabRowA].rects[current ? 1 : 0], box);
    // While a container is browsed its category icon replaces the tab's own, so the tab 0 passed
    // below brings just its label.
    const int icon = browsed_ != nullptr ? static_cast<int>(eItemCategory::Sukima) : kStorageTabIcons[static_cast<size_t>(tab)];
    if (icon >= 0) {
      const MenuFrame& frame = CategoryIcon(icon);
      // The pulse scales the icon of the current tab and nothing else; its box and label keep
      // their size.
      DrawSpriteScaled(sprites, icons, MenuFrame{x + 5, 27, x + 55, 77}, frame, current ? scale : 1.0f);
    }
    if (third != nullptr) {
      DrawTextInRect(sprites, *third, GetConstText(kStorageTabLabels[static_cast<size_t>(tab)]), Rect{x, 64, x + 65, 94}, false,
                     TextAlignCentred, 0.0f, 0.0f, vx::Color{1.0f, 1.0f, 1.0f, fade});
    }
  };
  if (browsed_ != nullptr) {
    tabAt(0, 0, true, pulse);
  } else if (IsEquipMode()) {
    // The equipment slot's number doubles as the tab number here, so slots have to follow the
    // order of the tab arrays. The tab is drawn as not current, so it does not pulse.
    tabAt(0, equipSlot_, false, 1.0f);
  } else {
    // The full row and the two tab keys appear in this branch alone, which matches UpdateListKeys:
    // tabs cannot be changed while browsing or in equip mode.
    for (int t = 0; t < kTabCount; ++t) tabAt(t, t, t == tab_, pulse);
    Orrin::FontLib::CBmpFont* second = GameServices::getInstance().Font(kSecondFont);
    sprites->setColor(1.0f, 1.0f, 1.0f, fade);
    DrawTextAt(sprites, second, GameKeyConfigSetting::GetGameKeyGlyphText(Orrin::UI::MenuTabLeft).c_str(), 5.0f, 45.0f,
               0.0f, kWhite);
    DrawTextAt(sprites, second, GameKeyConfigSetting::GetGameKeyGlyphText(Orrin::UI::MenuTabRight).c_str(), 731.0f,
               45.0f, 0.0f, kWhite);
  }
  sprites->setColor(1.0f, 1.0f, 1.0f, fade);
}

void StorageMenu::DrawKeyGuide(float fade) const {
  Orrin::Graphics::IOrrinSpriteDraw* sprites = GameServices::getInstance().sprites;
  Orrin::FontLib::CBmpFont* second = GameServices::getInstance().Font(kSecondFont);
  Orrin::FontLib::CBmpFont* third = GameServices::getInstance().Font(kStorageThirdFont);
  const bool actionsOpen = !actions_.empty();
  // With the action list open the box shrinks to its last 40 pixels, enough for the back line,
  // which frees the space above for the action window.
  StorageFill(sprites, vx::Color{1.0f, 1.0f, 1.0f, 0.502f * fade}, actionsOpen ? Rect{550, 600, 770, 640} : Rect{550, 510, 770, 640});
  struct GuideLine {
    int key;
    uint32_t text;
    float glyphY;
    float boxTop;
    bool bright;
  };
  // The back line has to stay last: the loop below starts at index 3 while the action list is open
  // and so shows that line alone. Lines are about 30 apart, with the glyph some 5 above its text
  // box.
  const std::array<GuideLine, 4> lines = {{
      {Orrin::UI::MenuFunction5, kSortGuide, 515.0f, 520.0f, true},
      {Orrin::UI::MenuFunction2, kMarkGuide, 545.0f, 550.0f, side_ == Carried && CanMark()},
      {Orrin::UI::MenuFunction1, side_ == Carried ? kToWarehouseGuide : kToCarriedGuide, 574.0f, 580.0f, true},
      {Orrin::UI::MenuCancel, kBackGuide, 604.0f, 610.0f, true},
  }};
  for (size_t i = actionsOpen ? 3 : 0; i < lines.size(); ++i) {
    const float brightness = lines[i].bright ? 1.0f : 0.5f;
    sprites->setColor(brightness, brightness, brightness, fade);
    DrawTextAt(sprites, second, GameKeyConfigSetting::GetGameKeyGlyphText(lines[i].key).c_str(), 555.0f,
               lines[i].glyphY, 0.0f, StorageShade(brightness, 1.0f));
    if (third != nullptr) {
      DrawTextInRect(sprites, *third, GetConstText(lines[i].text), Rect{594, lines[i].boxTop, 764, lines[i].boxTop + 26},
                     false, TextAlignLeft | TextAlignMiddle, 0.0f, 0.0f, StorageShade(brightness, fade));
    }
  }
  sprites->setColor(1.0f, 1.0f, 1.0f, fade);
}

void StorageMenu::DrawCounter(float fade) const {
  Orrin::Graphics::IOrrinSpriteDraw* sprites = GameServices::getInstance().sprites;
  vx::Texture* digits = GetMenuTexture(MenuTexture::Digits);
  const MenuFrame* large = Orrin::Tables::g_menuRectBlocks[menuframes::DigitsLarge].rects;
  const MenuFrame* medium = Orrin::Tables::g_menuRectBlocks[menuframes::DigitsMedium].rects;
  sprites->setColor(1.0f, 1.0f, 1.0f, fade);
  // For a browsed container the count ends at x 691 and the capacity follows in smaller digits.
  // This comes before the side test, because a container can be browsed from either side.
  if (const CSukimaImpl* container = AsSukima(browsed_)) {
    DrawNumberSprites(sprites, digits, large, container->GetCount(), 691, 647, 22);
    DrawNumberForward(sprites, digits, medium, container->GetCapacity(), 729, 655, 15);
    return;
  }
  // These lists show no capacity, so the number of rows stands alone, further right at 729.
  if (side_ == Warehouse || tab_ == kMaterialTab) {
    DrawNumberSprites(sprites, digits, large, static_cast<int>(GetRowCount()), 729, 647, 22);
    return;
  }
  // Takes the size of the whole bag and not the row count, which covers just the current tab; set
  // beside the capacity, it shows how full the bag is. Without an actor or a bag it shows 0.
  const int size = context_ != nullptr && context_->inventory_ != nullptr ? context_->inventory_->Size() : 0;
  DrawNumberSprites(sprites, digits, large, size, 691, 647, 22);
  DrawNumberForward(sprites, digits, medium, CInventory::GetCapacity(), 728, 655, 15);
}

void StorageMenu::DrawScrollBar(float fade) const {
  const auto rows = static_cast<int>(GetRowCount());
  // A list that fits needs no bar. Leaving here also keeps zero out of the divisions below and the
  // thumb from growing longer than its run.
  if (rows <= kVisibleRows) return;
  Orrin::Graphics::IOrrinSpriteDraw* sprites = GameServices::getInstance().sprites;
  vx::Texture* parts = GetMenuTexture(MenuTexture::WindowParts);
  sprites->setColor(1.0f, 1.0f, 1.0f, fade);
  DrawMenuThreePieces(sprites, parts, menuframes::SliderTrack, Rect{540, 90, 550, 690}, 6.0f, 6.0f, true);
  // The thumb takes the visible share of the run. With 25 rows the length is 591 * 10 / 25 = 236;
  // at top_ 15 the offset is 591 * 15 / 25 = 354, so the thumb runs from y 445 to 689.
  const auto length = static_cast<float>(kStorageThumbRun * kVisibleRows / rows);
  // The product is taken in 64 bits, so a long list cannot overflow it before the division.
  const auto offset = static_cast<float>(static_cast<int64_t>(top_) * kStorageThumbRun / rows);
  DrawMenuThreePieces(sprites, parts, menuframes::NarrowTrack, Rect{541, 91 + offset, 549, 99 + offset + length}, 4.0f,
                      4.0f, true);
}

void StorageMenu::DrawRows(float fade) const {
  Orrin::Graphics::IOrrinSpriteDraw* sprites = GameServices::getInstance().sprites;
  Orrin::FontLib::CBmpFont* second = GameServices::getInstance().Font(kSecondFont);
  vx::Texture* digits = GetMenuTexture(MenuTexture::Digits);
  const MenuFrame* small = Orrin::Tables::g_menuRectBlocks[menuframes::DigitsSmall].rects;
  const auto count = static_cast<uint32_t>(GetRowCount());
  const bool actionsOpen = !actions_.empty();
  const float s = std::min(dimTimer_ / kDimSeconds, 1.0f);
  // An eased fall from 1 to 0.5 as dimTimer_ runs up to kDimSeconds: halfway, s is 0.5 and the
  // brightness is 0.75. Past the end s is held at 1, so the rows stay at half.
  const float dimmed = 1.0f - (3.0f - 2.0f * s) * s * s * 0.5f;
  const bool materials = tab_ == kMaterialTab && browsed_ == nullptr && !IsEquipMode();
  // Stays null outside the material tab, which is how the row loop tells a material count from a
  // stack count.
  const MaterialStock* stock = materials ? (side_ == Carried ? GetCarriedMaterials() : GetStoredMaterials()) : nullptr;
  const IItemImpl* worn = GetSlotItem();
  // The bands first, for all ten places, then the rows over them.
  for (uint32_t k = 0; k < static_cast<uint32_t>(kVisibleRows); ++k) {
    const uint32_t row = top_ + k;
    const float y = 90.0f + kStorageRowPitch * static_cast<float>(k);
    // markOrder_ holds a row's place in the marking order, negative when unmarked. The size test
    // comes first because these ten places can reach past the end of the list.
    const bool marked = row < markOrder_.size() && markOrder_[row] >= 0;
    vx::Color band = kPlainBand;
    // The cursor's colour wins over a mark's. An empty list still has a cursor value, and without
    // the count test its first band would light up.
    if (count > 0 && row == cursor_) {
      band = actionsOpen ? kChosenBand : kCursorBand;
    } else if (marked) {
      band = kChosenBand;
    }
    StorageFill(sprites, StorageFaded(band, fade), Rect{0, y + 1, 539, y + 59});
  }
  for (uint32_t k = 0; k < static_cast<uint32_t>(kVisibleRows) && top_ + k < count; ++k) {
    const uint32_t row = top_ + k;
    const float y = 90.0f + kStorageRowPitch * static_cast<float>(k);
    IItemImpl* item = GetRowItem(row);
    const bool marked = row < markOrder_.size() && markOrder_[row] >= 0;
    // While the action list is open the marked rows stay bright, or the cursor's row when nothing
    // is marked; the others dim.
    const bool target = marked_.empty() ? row == cursor_ : marked;
    const float brightness = actionsOpen && !target ? dimmed : 1.0f;
    // The null test matters: worn is null when the slot is empty, and a row without an item would
    // otherwise count as worn.
    DrawItemRow(item, 0.0f, y, StorageShade(brightness, fade), false, false, 300, item != nullptr && item == worn);
    sprites->setColor(brightness, brightness, brightness, fade);
    if (item == nullptr) continue;
    if (IsSellMode()) {
      uint32_t label = kPriceCarried;
      if (browsed_ != nullptr) {
        label = kPriceBrowsed;
      } else if (side_ == Warehouse) {
        label = GetRowEntry(row) != nullptr ? kPriceStoredEntry : kPriceStoredItem;
      }
      // The price ends at x 515 and the returned width places the label before it: for a width of
      // 48 the label ends at 515 - 48 - 4 = 463.
      const int width = DrawNumberSprites(sprites, digits, small, item->GetSellPrice(), 515, static_cast<int>(y) + 29, 12);
      DrawRightAligned(sprites, second, GetConstText(label), 515.0f - static_cast<float>(width) - 4.0f, y + 25.0f);
    }
    if (marked) {
      DrawTextAt(sprites, second, GetConstText(browsed_ != nullptr ? kMarkBrowsed : kMarkCarried), 478.0f, y + 6.0f, 0.0f,
                 kWhite);
      // The order is stored from 0 and shown from 1, so the first row marked reads 1.
      DrawTextAt(sprites, second, std::to_string(markOrder_[row] + 1).c_str(), 512.0f, y + 6.0f, 0.0f, kWhite);
    }
    if (stock != nullptr) {
      const std::string text =
          std::string(GetConstText(side_ == Carried ? kCountCarried : kCountStored)) +
          std::to_string(stock->GetCount(static_cast<uint32_t>(item->type_)));
      DrawRightAligned(sprites, second, text, 530.0f, y + 6.0f);
    } else if (const StorageEntry* entry = GetRowEntry(row)) {
      DrawRightAligned(sprites, second, std::string(GetConstText(kStackCount)) + std::to_string(entry->count), 528.0f,
                       y + 6.0f);
    }
  }
  sprites->setColor(1.0f, 1.0f, 1.0f, fade);
}
