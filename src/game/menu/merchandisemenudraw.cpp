// The merchandise menu's screen: the list window at the left with its tabs,
// rows and scroll bar, the count box, the money, the confirm box and the key
// guide in the middle, and the item panel at the right, drawn immediate-mode
// on the 1280 x 720 canvas every frame, every alpha times the menu's fade.
#include <algorithm>
#include <array>

#include "engine/graphics/ispritedraw.h"
#include "game/actor/actor.h"
#include "game/dungeon/shop.h"
#include "game/files/textkeyhash.h"
#include "game/item/inventory.h"
#include "game/item/item.h"
#include "game/item/itemdatabase.h"
#include "game/menu/itemlistcolours.h"
#include "game/menu/itemtabs.h"
#include "game/menu/menudraw.h"
#include "game/art/menuframes.h"
#include "game/art/menupieces.h"
#include "game/menu/merchandisemenu.h"
#include "game/render/textinrect.h"
#include "game/resource/bmpfont.h"
#include "game/save/keyconfig.h"
#include "game/services/gameservices.h"
#include "game/state/consttext.h"
#include "game/state/gamedata.h"
#include "game/state/materialstock.h"
#include "game/ui/uiroot.h"
#include "vx/rendering/color.h"

namespace {

using Orrin::Graphics::Rect;

constexpr int kMerchandiseThirdFont = 2;
// Each bar in DrawRows is 58 tall, so this pitch leaves a 2-pixel gap; the tenth bar starts at 91
// + 9 * 60 = 631 and ends at 689.
constexpr float kRowPitch = 60.0f;
constexpr float kTabPitch = 63.0f;
// The full height of the scroll track, from y 96 to 684. The thumb's length and offset are both
// shares of this run, so the track and the thumb must keep using the same value.
constexpr int kThumbRun = 588;
// The item system texts of the confirm box: buy, sell.
constexpr int32_t kBuyWord = 16;
constexpr int32_t kSellWord = 17;

using itemlistcolours::Faded;
using itemlistcolours::kChosenRow;
using itemlistcolours::kCursorRow;
using itemlistcolours::kPlainRow;
using itemlistcolours::Shade;

// Indexed by tab number in DrawTabs, so the order here must follow the order of the item tabs.
constexpr std::array<uint32_t, kItemTabCount> kTabCaptions = {
    HashFnv1String("merchandise_menu_129"), HashFnv1String("merchandise_menu_130"),
    HashFnv1String("merchandise_menu_131"), HashFnv1String("merchandise_menu_132"),
    HashFnv1String("merchandise_menu_133"), HashFnv1String("merchandise_menu_134"),
    HashFnv1String("merchandise_menu_135"), HashFnv1String("merchandise_menu_136"),
    HashFnv1String("merchandise_menu_137"), HashFnv1String("merchandise_menu_138"),
    HashFnv1String("merchandise_menu_139"),
};
// The key guide: sort, mark, buy or sell instead, back.
constexpr uint32_t kSortGuide = HashFnv1String("merchandise_menu_121");
constexpr uint32_t kMarkGuide = HashFnv1String("merchandise_menu_122");
constexpr uint32_t kToSellGuide = HashFnv1String("merchandise_menu_123");
constexpr uint32_t kToBuyGuide = HashFnv1String("merchandise_menu_124");
constexpr uint32_t kBackGuide = HashFnv1String("merchandise_menu_125");
// The row texts: before a sell price, before a mark number, before a stock count.
constexpr uint32_t kPriceSign = HashFnv1String("merchandise_menu_789");
constexpr uint32_t kMarkSign = HashFnv1String("merchandise_menu_793");
constexpr uint32_t kCountSign = HashFnv1String("merchandise_menu_799");

Orrin::FontLib::CBmpFont* ThirdFont() { return GameServices::getInstance().Font(kMerchandiseThirdFont); }

const MenuFrame* DigitSet(int block) { return Orrin::Tables::g_menuRectBlocks[block].rects; }

const MenuFrame& BlockFrame(int block, int index) { return Orrin::Tables::g_menuRectBlocks[block].rects[index]; }

// The tab icon's scale: 1.5 at the start and end of each blink, 0.9 halfway.
float BlinkScale(float timer) {
  // The product j * j * (1 - j) * (1 - j) is 0 at both ends and peaks at 1/16 for j = 0.5, where
  // 9.6 / 16 takes 0.6 off the 1.5. A quarter of the way in (timer 0.2) the scale is about 1.16.
  // The curve only holds for a timer from 0 to kBlinkSeconds; beyond that the product grows
  // without limit and the scale falls below zero.
  const float j = timer / CMerchandiseMenu::kBlinkSeconds;
  return 1.5f - 9.6f * j * j * (1.0f - j) * (1.0f - j);
}

// Draws the text that the key configuration gives for a game key, in the second font. The string
// is fetched inside the call, so the pointer from c_str() stays valid until the drawing returns.
void DrawGlyph(Orrin::Graphics::IOrrinSpriteDraw* sprites, int key, float x, float y, const vx::Color& colour) {
  DrawTextAt(sprites, GameServices::getInstance().Font(kSecondFont), GameKeyConfigSetting::GetGameKeyGlyphText(key).c_str(), x,
             y, 0.0f, colour);
}

}  // namespace

// Draws nothing while a price question or a refusal is pending, so the list does not stand behind
// the controller's dialog. The order of the calls is the stacking order: the frame with its plates
// has to come before the numbers, tabs and rows that lie on it. The helpers set the sprite colour
// themselves and may leave it changed, so none of them can count on the colour left by the one
// before.
void CMerchandiseMenu::Draw() {
  Orrin::Graphics::IOrrinSpriteDraw* sprites = GameServices::getInstance().sprites;
  if (sprites == nullptr || !IsOpen() || pending_ != NoDialog) return;
  const float fade = GetFade();
  sprites->fillRect(vx::Color{0.0f, 0.0f, 0.0f, 0.7f * fade}, nullptr);
  sprites->setColor(1.0f, 1.0f, 1.0f, fade);
  DrawFrame(fade);
  DrawScrollBar(fade);
  DrawCounter(fade);
  DrawMoney(fade);
  DrawConfirmBox(fade);
  DrawTabs(fade);
  DrawKeyGuide(fade);
  DrawRows(fade);
  const vx::Color colour{1.0f, 1.0f, 1.0f, fade};
  if (ShowsContents()) {
    contentsPanel_.Draw(colour);
  } else {
    descPanel_.Draw(colour);
  }
  // The sprite colour is shared by everything drawn through this object, so it goes back to opaque
  // white; otherwise the menu's fade would tint whatever is drawn next.
  sprites->setColor(1.0f, 1.0f, 1.0f, 1.0f);
}

void CMerchandiseMenu::DrawFrame(float fade) const {
  Orrin::Graphics::IOrrinSpriteDraw* sprites = GameServices::getInstance().sprites;
  vx::Texture* parts = GetMenuTexture(MenuTexture::WindowParts);
  sprites->setColor(1.0f, 1.0f, 1.0f, fade);
  // The material tab has its own window piece. Both rectangles measure 794 x 690; the material one
  // sits one pixel further up and left.
  if (filter_ == kItemMaterialTab) {
    DrawMenuNineSlice(sprites, parts, menuframes::Window36C, Rect{-1, 14, 793, 704}, 36.0f);
  } else {
    DrawMenuNineSlice(sprites, parts, menuframes::Window36A, Rect{0, 15, 794, 705}, 36.0f);
  }
  // The two title bars are darkened to 0.8, and the colour has to return to full before the count
  // and money plates below.
  sprites->setColor(0.8f, 0.8f, 0.8f, fade);
  DrawMenuThreePieces(sprites, parts, menuframes::PanelBarA, Rect{804, 15, 1285, 95}, 100.0f, 43.0f, false);
  DrawMenuThreePieces(sprites, parts, menuframes::TitleBar, Rect{1051, 31, 1274, 61}, 42.0f, 42.0f, false);
  sprites->setColor(1.0f, 1.0f, 1.0f, fade);
  // The count box's plate starts below the key guide's box, which reaches
  // down to y 640: the guide's last line is not drawn over the plate.
  constexpr float kCountPlateTop = 641.0f;
  DrawMenuThreePieces(sprites, parts, menuframes::PanelBarB, Rect{560, kCountPlateTop, 781, 686}, 100.0f, 43.0f,
                      false);
  DrawMenuThreePieces(sprites, parts, menuframes::PanelBarB, Rect{558, 438, 767, 490}, 100.0f, 43.0f, false);
}

// Shows which part of the list the ten visible rows cover. A list that fits gets no bar, and that
// early return also keeps the divisions below away from a count of zero.
void CMerchandiseMenu::DrawScrollBar(float fade) const {
  const auto count = static_cast<int>(list_.size());
  if (count <= kVisibleRows) return;
  Orrin::Graphics::IOrrinSpriteDraw* sprites = GameServices::getInstance().sprites;
  vx::Texture* parts = GetMenuTexture(MenuTexture::WindowParts);
  sprites->setColor(1.0f, 1.0f, 1.0f, fade);
  DrawMenuThreePieces(sprites, parts, menuframes::SliderTrack, Rect{540, 96, 550, 96 + kThumbRun}, 6.0f, 6.0f, true);
  // Whole-number division rounds both values down, so the thumb cannot run past the track. With 25
  // entries the length is 5880 / 25 = 235; at the last page (first row 15) the offset is 8820 / 25
  // = 352, and the thumb ends at 96 + 352 + 235 = 683, just inside 684.
  const auto length = static_cast<float>(kThumbRun * kVisibleRows / count);
  const auto offset = static_cast<float>(kThumbRun * firstRow_ / count);
  DrawMenuThreePieces(sprites, parts, menuframes::NarrowTrack, Rect{541, 96 + offset, 549, 96 + offset + length}, 4.0f,
                      4.0f, true);
}

// The box has two forms: a single count when buying or on the material tab, and the bag's size
// beside its capacity when selling from any other tab.
void CMerchandiseMenu::DrawCounter(float fade) const {
  Orrin::Graphics::IOrrinSpriteDraw* sprites = GameServices::getInstance().sprites;
  vx::Texture* digits = GetMenuTexture(MenuTexture::Digits);
  sprites->setColor(1.0f, 1.0f, 1.0f, fade);
  if (mode_ == BuyMode || filter_ == kItemMaterialTab) {
    int count = static_cast<int>(list_.size());
    // When buying, the count is that of the shop's whole merchandise list and not of list_, which
    // holds the current tab's entries. Without a shop or a merchandise list it is 0. On the
    // material tab in sell mode the size of list_ stands.
    if (mode_ == BuyMode) {
      const CShop* shop = GetShop();
      const std::vector<IItemImpl*>* goods = shop != nullptr ? shop->GetCurrentMerchandise() : nullptr;
      count = goods != nullptr ? static_cast<int>(goods->size()) : 0;
    }
    DrawNumberSprites(sprites, digits, DigitSet(menuframes::DigitsLarge), count, 729, 647, 22);
    return;
  }
  // This is the size of the whole bag, whatever the tab shows, and 0 when there is no actor or no
  // inventory.
  const int size = actor_ != nullptr && actor_->inventory_ != nullptr ? actor_->inventory_->Size() : 0;
  DrawNumberSprites(sprites, digits, DigitSet(menuframes::DigitsLarge), size, 688, 647, 22);
  DrawNumberForward(sprites, digits, DigitSet(menuframes::DigitsMedium), CInventory::GetCapacity(), 729, 655, 15);
}

void CMerchandiseMenu::DrawMoney(float fade) const {
  const GameData* game = GameServices::getInstance().gameData;
  Orrin::Graphics::IOrrinSpriteDraw* sprites = GameServices::getInstance().sprites;
  sprites->setColor(1.0f, 1.0f, 1.0f, fade);
  DrawNumberGrouped(sprites, GetMenuTexture(MenuTexture::Digits), DigitSet(menuframes::DigitsMedium),
                    game != nullptr ? game->moneyCarried : 0, 710, 458, 15);
}

void CMerchandiseMenu::DrawConfirmBox(float fade) const {
  // The box belongs to the confirm stage alone, where it names the action that the next OK asks
  // about; the word follows the mode.
  if ((flags_ & kConfirmFlag) == 0) return;
  Orrin::Graphics::IOrrinSpriteDraw* sprites = GameServices::getInstance().sprites;
  sprites->setColor(1.0f, 1.0f, 1.0f, fade);
  DrawMenuNineSlice(sprites, GetMenuTexture(MenuTexture::WindowParts), menuframes::Window36A, Rect{561, 95, 769, 167},
                    36.0f);
  const Rect fill{577, 111, 753, 149};
  sprites->fillRect(vx::Color{1.0f, 1.0f, 0.0f, 0.502f * fade}, &fill);
  DrawGlyph(sprites, Orrin::UI::MenuOk, 582.0f, 115.0f, kWhite);
  DrawTextAt(sprites, GameServices::getInstance().Font(kSecondFont), GetItemSystemText(mode_ == BuyMode ? kBuyWord : kSellWord),
             615.0f, 115.0f, 0.0f, kWhite);
}

void CMerchandiseMenu::DrawTabs(float fade) const {
  Orrin::Graphics::IOrrinSpriteDraw* sprites = GameServices::getInstance().sprites;
  vx::Texture* parts = GetMenuTexture(MenuTexture::WindowParts);
  Orrin::FontLib::CBmpFont* third = ThirdFont();
  constexpr float kTabSize = 60.0f;
  // The icon's box for a tab number. Tab 3, for example, starts at x 47 + 3 * 63 = 236 and ends at
  // 296, which leaves 3 pixels before tab 4.
  const auto tabBox = [](int k) {
    const float x = 47.0f + kTabPitch * static_cast<float>(k);
    return MenuFrame{x, 22, x + kTabSize, 22 + kTabSize};
  };
  // The current tab first, pulsing; then the others at their own size.
  sprites->setColor(1.0f, 1.0f, 1.0f, fade);
  // At scale 1.5 the 60-pixel icon becomes 90 wide, far more than the gap between tabs. Drawing it
  // before the others lets its neighbours cover what spills over, so they stay readable during the
  // pulse.
  DrawSpriteScaled(sprites, parts, tabBox(filter_), BlockFrame(menuframes::TabRowA, 1), BlinkScale(blinkTimer_));
  for (int k = 0; k < kItemTabCount; ++k) {
    if (k == filter_) continue;
    const MenuFrame box = tabBox(k);
    DrawMenuPiece(sprites, parts, BlockFrame(menuframes::TabRowA, 0), box.left, box.top, box.right, box.bottom);
  }
  // The captions need a pass of their own after all the icons, because they start at y 64, inside
  // the icon boxes that reach down to 82. Without the third font the loop ends at once and the
  // tabs show icons alone.
  for (int k = 0; k < kItemTabCount && third != nullptr; ++k) {
    const float x = 47.0f + kTabPitch * static_cast<float>(k);
    DrawTextInRect(sprites, *third, GetConstText(kTabCaptions[static_cast<size_t>(k)]), Rect{x, 64, x + 65, 94}, false,
                   TextAlignCentred, 0.0f, 0.0f, Shade(1.0f, fade));
  }
  DrawGlyph(sprites, Orrin::UI::MenuTabLeft, 5.0f, 45.0f, kWhite);
  DrawGlyph(sprites, Orrin::UI::MenuTabRight, 731.0f, 45.0f, kWhite);
}

void CMerchandiseMenu::DrawKeyGuide(float fade) const {
  Orrin::Graphics::IOrrinSpriteDraw* sprites = GameServices::getInstance().sprites;
  Orrin::FontLib::CBmpFont* third = ThirdFont();
  const bool confirming = (flags_ & kConfirmFlag) != 0;
  // In the confirm stage only the back line remains, so the box shrinks from the top (600 instead
  // of 510) while its lower edge stays at 640.
  const Rect back = confirming ? Rect{550, 600, 770, 640} : Rect{550, 510, 770, 640};
  sprites->fillRect(vx::Color{1.0f, 1.0f, 1.0f, 0.502f * fade}, &back);
  struct GuideLine {
    int key;
    uint32_t text;
    bool bright;
    bool always;
  };
  // A line with bright off is drawn at half strength because its key has no use at the moment:
  // sorting belongs to sell mode, and marking depends on CanMark. The third line names the mode
  // the key switches to, not the current one. Lines with always set are the ones kept in the
  // confirm stage.
  const std::array<GuideLine, 4> lines = {{
      {Orrin::UI::MenuFunction5, kSortGuide, mode_ == SellMode, false},
      {Orrin::UI::MenuFunction2, kMarkGuide, CanMark() || confirming, false},
      {Orrin::UI::MenuFunction1, mode_ == BuyMode ? kToSellGuide : kToBuyGuide, true, false},
      {Orrin::UI::MenuCancel, kBackGuide, true, true},
  }};
  // Both position arrays run parallel to lines. Skipped lines leave their places empty, so the
  // back line stays at the same height in both stages.
  constexpr std::array<float, 4> kGlyphY = {515.0f, 545.0f, 574.0f, 604.0f};
  constexpr std::array<float, 4> kCaptionTop = {517.0f, 547.0f, 577.0f, 607.0f};
  for (size_t i = 0; i < lines.size(); ++i) {
    if (confirming && !lines[i].always) continue;
    const float brightness = lines[i].bright ? 1.0f : 0.5f;
    sprites->setColor(brightness, brightness, brightness, fade);
    DrawGlyph(sprites, lines[i].key, 555.0f, kGlyphY[i], Shade(brightness, 1.0f));
    if (third != nullptr) {
      DrawTextInRect(sprites, *third, GetConstText(lines[i].text), Rect{594, kCaptionTop[i], 764, kCaptionTop[i] + 26},
                     false, TextAlignLeft | TextAlignMiddle, 0.0f, 0.0f, Shade(brightness, fade));
    }
  }
  sprites->setColor(1.0f, 1.0f, 1.0f, fade);
}

void CMerchandiseMenu::DrawRows(float fade) const {
  Orrin::Graphics::IOrrinSpriteDraw* sprites = GameServices::getInstance().sprites;
  const bool confirming = (flags_ & kConfirmFlag) != 0;
  // The cap at 1 matters because the dimming curve turns back after that: at t = 1.5 it would give
  // full brightness again.
  const float t = std::min(confirmDelay_ / kConfirmDimSeconds, 1.0f);
  // A smooth step from 1.0 down to 0.5. Halfway, at a delay of 0.01 seconds, t is 0.5 and the
  // brightness 0.75.
  const float dimmed = 1.0f - 0.5f * (3.0f * t * t - 2.0f * t * t * t);
  vx::Texture* digits = GetMenuTexture(MenuTexture::Digits);
  const MenuFrame* small = DigitSet(menuframes::DigitsSmall);
  Orrin::FontLib::CBmpFont* third = ThirdFont();
  // Besides giving the counts, this pointer decides what a row shows: with a stock the held count,
  // without one, in sell mode, the sell price.
  const MaterialStock* stock = mode_ == SellMode && filter_ == kItemMaterialTab ? GetMaterialStock() : nullptr;
  const auto count = static_cast<int32_t>(list_.size());
  // The ten bars first, one per visible row whether or not it holds an entry.
  for (int32_t r = 0; r < kVisibleRows; ++r) {
    const int32_t index = firstRow_ + r;
    const float y = 91.0f + kRowPitch * static_cast<float>(r);
    vx::Color bar = kPlainRow;
    // The cursor is tested before the mark, so a marked row under the cursor shows the cursor
    // colour while browsing. The test of index against count must come first, since markNumbers_
    // has to hold one number for each list entry and none for the empty rows.
    if (index < count && index == cursor_) {
      bar = confirming ? kChosenRow : kCursorRow;
    } else if (index < count && markNumbers_[static_cast<size_t>(index)] >= 0) {
      bar = kChosenRow;
    }
    const Rect rect{0, y, 539, y + 58};
    sprites->fillRect(Faded(bar, fade), &rect);
  }
  // The contents come in a second pass, over bars that are all in place, and stop at the end of
  // the list. The entries are read directly, so the list must have been rebuilt after any trade
  // that removed items.
  for (int32_t r = 0; r < kVisibleRows && firstRow_ + r < count; ++r) {
    const auto index = static_cast<size_t>(firstRow_ + r);
    const IItemImpl* item = list_[index];
    const float y = 90.0f + kRowPitch * static_cast<float>(r);
    const bool marked = markNumbers_[index] >= 0;
    // Mirrors what a trade would take: the marked entries if there are any, even when the cursor
    // stands on an unmarked one, otherwise the entry under the cursor. The rest are dimmed while
    // confirming.
    const bool takesPart = marked_.empty() ? static_cast<int32_t>(index) == cursor_ : marked;
    const float brightness = confirming && !takesPart ? dimmed : 1.0f;
    DrawItemRow(item, 0.0f, y, Shade(brightness, fade), false, false, 0, false);
    sprites->setColor(brightness, brightness, brightness, fade);
    if (mode_ == SellMode && stock == nullptr) {
      const int width = DrawNumberSprites(sprites, digits, small, item->GetSellPrice(), 515, static_cast<int>(y) + 29, 12);
      if (third != nullptr) {
        const char* sign = GetConstText(kPriceSign);
        // The price grows leftwards from a last digit at x 515 that is 12 wide, so its right edge
        // is 527. For a price 36 pixels wide the left edge is 491, and the sign ends 4 pixels
        // before it at 487, whatever the sign's own width.
        const auto left = static_cast<float>(515 + 12 - width - 4 - third->getTextWidth(sign, 0));
        DrawTextAt(sprites, third, sign, left, y + 27.0f, 0.0f, kWhite);
      }
    }
    if (marked) {
      DrawTextAt(sprites, third, GetConstText(kMarkSign), 478.0f, y + 6.0f, 0.0f, kWhite);
      // Mark numbers count from 0 and are negative for unmarked entries; the player sees them from
      // 1.
      DrawNumberForward(sprites, digits, small, markNumbers_[index] + 1, 512, static_cast<int>(y) + 6, 12);
    }
    if (stock != nullptr) {
      const int held = stock->GetCount(static_cast<uint32_t>(item->type_));
      DrawTextAt(sprites, third, GetConstText(kCountSign), 478.0f, y + 6.0f, 0.0f, kWhite);
      DrawNumberSprites(sprites, digits, small, held, 518, static_cast<int>(y) + 5, 12);
    }
  }
  sprites->setColor(1.0f, 1.0f, 1.0f, fade);
}
