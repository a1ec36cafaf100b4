// The inventory menu's screen: the list at the left (frame, tabs, rows,
// scroll bar, counter, key help), the step header and the panel at the
// right, drawn immediate-mode on the 1280 x 720 canvas every frame, every
// alpha times the menu's fade. The action list over it is the action part's.
#include <algorithm>
#include <array>
#include <string>

#include "engine/graphics/ispritedraw.h"
#include "game/actor/actor.h"
#include "game/files/textkeyhash.h"
#include "game/item/inventory.h"
#include "game/item/item.h"
#include "game/item/sukimaimpl.h"
#include "game/menu/inventorymenu.h"
#include "game/menu/itemlistcolours.h"
#include "game/menu/itempanelart.h"
#include "game/menu/menudraw.h"
#include "game/art/menuframes.h"
#include "game/art/menupieces.h"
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
using Mode = CInventoryMenu::Mode;

constexpr int kInventoryThirdFont = 2;
constexpr float kInventoryRowPitch = 60.0f;
constexpr float kTabPitch = 63.0f;
constexpr int kInventoryThumbRun = 591;

using itemlistcolours::Faded;
using itemlistcolours::kChosenRow;
using itemlistcolours::kCursorRow;
using itemlistcolours::kPlainRow;
// A bag's free place: a faint slot, so that it does not look like an entry.
constexpr vx::Color kFreePlaceRow{1.0f, 1.0f, 1.0f, 0.06f};

// The tabs' labels, tab 0 to 10, and the single titles of the untabbed modes.
constexpr std::array<uint32_t, CInventoryMenu::kTabCount> kTabLabels = {
    HashFnv1String("inventory_menu_164"), HashFnv1String("inventory_menu_165"), HashFnv1String("inventory_menu_166"),
    HashFnv1String("inventory_menu_167"), HashFnv1String("inventory_menu_168"), HashFnv1String("inventory_menu_169"),
    HashFnv1String("inventory_menu_170"), HashFnv1String("inventory_menu_171"), HashFnv1String("inventory_menu_172"),
    HashFnv1String("inventory_menu_173"), HashFnv1String("inventory_menu_174"),
};
constexpr uint32_t kFloorItemTitle = HashFnv1String("inventory_menu_175");
constexpr uint32_t kContainerTitle = HashFnv1String("inventory_menu_172");
// The step header's captions: looking inside, choosing a bag, choosing an item.
constexpr uint32_t kInsideCaption = HashFnv1String("inventory_menu_158");
constexpr uint32_t kBagCaption = HashFnv1String("inventory_menu_159");
constexpr uint32_t kItemCaption = HashFnv1String("inventory_menu_160");
// The key help: sort, mark, item underfoot (or back to the bag), back.
constexpr uint32_t kSortHelp = HashFnv1String("inventory_menu_150");
constexpr uint32_t kMarkHelp = HashFnv1String("inventory_menu_151");
constexpr uint32_t kFloorHelp = HashFnv1String("inventory_menu_152");
constexpr uint32_t kBagHelp = HashFnv1String("inventory_menu_153");
constexpr uint32_t kBackHelp = HashFnv1String("inventory_menu_154");
// The count sign before a material's stock count.
constexpr const char* kTimesSign = "\xC3\x97";

vx::Color InventoryShade(float brightness, float alpha) { return itemlistcolours::Shade(brightness, alpha); }

void FillInventory(Orrin::Graphics::IOrrinSpriteDraw* sprites, const vx::Color& colour, const Rect& rect) {
  sprites->fillRect(colour, &rect);
}

// The label centred in the rectangle with the second font, shrunk to
// `scale` at most (and to fit).
void DrawCentredLabel(Orrin::Graphics::IOrrinSpriteDraw* sprites, uint32_t key, const Rect& rect,
                      const vx::Color& colour, float scale = 1.0f) {
  Orrin::FontLib::CBmpFont* font = GameServices::getInstance().Font(kSecondFont);
  if (font == nullptr) return;
  const char* text = GetConstText(key);
  // A box as wide as the text at that scale: the text shrinks to it, no further.
  const float width = static_cast<float>(font->getTextWidth(text, 0)) * scale;
  const float middle = (rect.left + rect.right) / 2.0f;
  const float half = std::min(std::max(width, 1.0f), rect.right - rect.left) / 2.0f;
  DrawTextInRect(sprites, *font, text, Rect{middle - half, rect.top, middle + half, rect.bottom}, false,
                 TextAlignCentred, 0.0f, 0.0f, colour);
}

// The one scale at which every label fits its tab's width, so that the row
// reads in one size (never above the font's own).
float TabLabelScale(const std::array<uint32_t, CInventoryMenu::kTabCount>& labels, int count, float width) {
  Orrin::FontLib::CBmpFont* font = GameServices::getInstance().Font(kSecondFont);
  float scale = 1.0f;
  if (font == nullptr) return scale;
  for (int i = 0; i < count; ++i) {
    const auto text = static_cast<float>(font->getTextWidth(GetConstText(labels[static_cast<size_t>(i)]), 0));
    if (text > width) scale = std::min(scale, width / text);
  }
  return scale;
}

const MenuFrame& BlockFrame(int block, int index) { return Orrin::Tables::g_menuRectBlocks[block].rects[index]; }

}  // namespace

float CInventoryMenu::BlinkFactor() const {
  const float t = blinkPhase_;
  return 1.5f - 8.0f * t * t * (1.0f - t) * (1.0f - t);
}

void CInventoryMenu::Draw() {
  Orrin::Graphics::IOrrinSpriteDraw* sprites = GameServices::getInstance().sprites;
  if (sprites == nullptr || !IsOpen()) return;
  const float fade = GetFade();
  if (mode_ == Mode::Naming) {
    nameInput_.SetAlpha(fade);
    nameInput_.Draw();
    return;
  }
  sprites->fillRect(vx::Color{0.0f, 0.0f, 0.0f, 0.7f * fade}, nullptr);
  sprites->setColor(1.0f, 1.0f, 1.0f, fade);
  DrawFrame(fade);
  DrawHeader(fade);
  DrawTabs(fade);
  DrawRows(fade);
  DrawScrollBar(fade);
  DrawCounter(fade);
  DrawKeyHelp(fade);
  if (!actionList_.empty()) {
    sprites->setColor(1.0f, 1.0f, 1.0f, fade);
    DrawActionList(fade);
  }
  DrawPanel(fade);
  sprites->setColor(1.0f, 1.0f, 1.0f, 1.0f);
}

void CInventoryMenu::DrawFrame(float fade) const {
  Orrin::Graphics::IOrrinSpriteDraw* sprites = GameServices::getInstance().sprites;
  vx::Texture* parts = GetMenuTexture(MenuTexture::WindowParts);
  sprites->setColor(1.0f, 1.0f, 1.0f, fade);
  // One frame set at the top level, one while a step is pending, one on the material tab.
  int frameSet = menuframes::Window36A;
  if (tab_ == kMaterialTab && IsTabbed()) {
    frameSet = menuframes::Window36C;
  } else if (!states_.empty()) {
    frameSet = menuframes::Window36B;
  }
  DrawMenuNineSlice(sprites, parts, frameSet, Rect{0, 15, 794, 705}, 36.0f);
  // The count box's plate starts below the key guide's box, which reaches
  // down to y 640: the guide's last line is not drawn over the plate.
  constexpr float kCountPlateTop = 641.0f;
  DrawMenuThreePieces(sprites, parts, menuframes::PanelBarB, Rect{560, kCountPlateTop, 781, 686}, 100.0f, 43.0f,
                      false);
}

void CInventoryMenu::DrawHeader(float fade) const {
  Orrin::Graphics::IOrrinSpriteDraw* sprites = GameServices::getInstance().sprites;
  vx::Texture* parts = GetMenuTexture(MenuTexture::WindowParts);
  const float shade = states_.empty() ? 0.8f : 1.0f;
  sprites->setColor(shade, shade, shade, fade);
  DrawMenuThreePieces(sprites, parts, menuframes::PanelBarA, Rect{804, 15, 1285, 95}, 100.0f, 43.0f, false);
  DrawMenuThreePieces(sprites, parts, menuframes::TitleBar, Rect{1051, 31, 1274, 61}, 42.0f, 42.0f, false);
  sprites->setColor(1.0f, 1.0f, 1.0f, fade);
  if (states_.empty()) return;
  const StateEntry& step = states_.back();
  DrawItemRow(step.Item(), 813.0f, 25.0f, vx::Color{1.0f, 1.0f, 1.0f, fade}, true, true, 0, false);
  sprites->setColor(1.0f, 1.0f, 1.0f, fade);
  DrawMenuPiece(sprites, parts, itempanelart::kArrows[0], Rect{906, 56, 930, 80});
  uint32_t caption = kItemCaption;
  if (mode_ == Mode::ContainerInside) {
    caption = kInsideCaption;
  } else if (mode_ == Mode::PickContainer || IsOfCategory(step.Item(), eItemCategory::Sukima)) {
    caption = kBagCaption;
  }
  DrawTextAt(sprites, GameServices::getInstance().Font(kSecondFont), GetConstText(caption), 932.0f, 55.0f, 0.0f, kWhite);
}

void CInventoryMenu::DrawTabs(float fade) const {
  Orrin::Graphics::IOrrinSpriteDraw* sprites = GameServices::getInstance().sprites;
  vx::Texture* parts = GetMenuTexture(MenuTexture::WindowParts);
  const float blink = BlinkFactor();
  constexpr float kTabWidth = 60.0f;
  const auto tabAt = [&](int place, bool current, float brightness, uint32_t label, float scale) {
    const float x = 47.0f + kTabPitch * static_cast<float>(place);
    const float shine = current ? blink * brightness : brightness;
    sprites->setColor(shine, shine, shine, fade);
    DrawMenuPiece(sprites, parts, BlockFrame(menuframes::TabRowA, current ? 1 : 0), Rect{x, 22, x + kTabWidth, 82});
    sprites->setColor(1.0f, 1.0f, 1.0f, fade);
    DrawCentredLabel(sprites, label, Rect{x, 64, x + kTabWidth, 94}, InventoryShade(brightness, fade), scale);
  };
  if (IsTabbed()) {
    // The full row keeps its material tab, dimmed, while a step is pending.
    const int count = mode_ == Mode::Inventory || mode_ == Mode::PickAny ? kTabCount : GetLastTab() + 1;
    // A little room either side, so that neighbouring labels never touch.
    constexpr float kLabelMargin = 3.0f;
    const float scale = TabLabelScale(kTabLabels, count, kTabWidth - 2.0f * kLabelMargin);
    for (int i = 0; i < count; ++i) {
      const bool unreachable = i == kMaterialTab && !states_.empty();
      tabAt(i, i == tab_, unreachable ? 0.5f : 1.0f, kTabLabels[static_cast<size_t>(i)], scale);
    }
  } else {
    // The untabbed modes show one title in the first tab's place.
    uint32_t title = 0;
    switch (mode_) {
      case Mode::FloorItem: title = kFloorItemTitle; break;
      case Mode::ContainerInside: title = kContainerTitle; break;
      case Mode::PickFood: title = kTabLabels[7]; break;
      case Mode::PickContainer: title = kTabLabels[8]; break;
      case Mode::PartnerWeapon:
      case Mode::PickWeapon:
      case Mode::PickReincarnatedWeapon: title = kTabLabels[1]; break;
      case Mode::PartnerShield:
      case Mode::PickShield:
      case Mode::PickReincarnatedShield: title = kTabLabels[2]; break;
      case Mode::PartnerAmulet: title = kTabLabels[3]; break;
      default: break;
    }
    if (title != 0) tabAt(0, true, 1.0f, title, 1.0f);
  }
  sprites->setColor(1.0f, 1.0f, 1.0f, fade);
}

void CInventoryMenu::DrawRows(float fade) const {
  Orrin::Graphics::IOrrinSpriteDraw* sprites = GameServices::getInstance().sprites;
  const auto count = static_cast<uint32_t>(list_.size());
  const bool actionsOpen = !actionList_.empty();
  const float s = std::min(dimTimer_ / kDimSeconds, 1.0f);
  const float dimmed = 1.0f - 0.5f * s * s * (3.0f - 2.0f * s);
  vx::Texture* digits = GetMenuTexture(MenuTexture::Digits);
  const MenuFrame* small = Orrin::Tables::g_menuRectBlocks[menuframes::DigitsSmall].rects;
  Orrin::FontLib::CBmpFont* third = GameServices::getInstance().Font(kInventoryThirdFont);
  const MaterialStock* stock = tab_ == kMaterialTab && IsTabbed() ? GetMaterialStock() : nullptr;
  // Mode 2 shows the bag's free places as empty rows.
  uint32_t rows = count;
  if (mode_ == Mode::ContainerInside && !states_.empty()) {
    if (const CSukimaImpl* bag = AsSukima(states_.back().Item())) rows = std::max<uint32_t>(rows, static_cast<uint32_t>(bag->GetCapacity()));
  }
  for (uint32_t k = 0; k < static_cast<uint32_t>(kVisibleRows) && top_ + k < rows; ++k) {
    const uint32_t index = top_ + k;
    const float y = 91.0f + kInventoryRowPitch * static_cast<float>(k);
    const bool marked = index < markOrder_.size() && markOrder_[index] >= 0;
    vx::Color background = index < count ? kPlainRow : kFreePlaceRow;
    if (index < count && index == cursor_) {
      background = actionsOpen ? kChosenRow : kCursorRow;
    } else if (marked) {
      background = kChosenRow;
    }
    FillInventory(sprites, Faded(background, fade), Rect{0, y, 539, y + 58});
    if (index >= count) continue;
    // Behind an open action list only the chosen rows stay bright.
    const bool chosen = marked_.empty() ? index == cursor_ : marked;
    const float brightness = actionsOpen && !chosen ? dimmed : 1.0f;
    DrawItemRow(list_[index], 0.0f, y - 1.0f, InventoryShade(brightness, fade), false, false, 0, false);
    sprites->setColor(brightness, brightness, brightness, fade);
    if (marked) {
      DrawTextAt(sprites, third, "No", 478.0f, y + 6.0f, 0.0f, kWhite);
      DrawNumberForward(sprites, digits, small, markOrder_[index] + 1, 512, static_cast<int>(y) + 6, 12);
    }
    if (stock != nullptr) {
      for (const MaterialStock::Entry& entry : stock->Entries()) {
        if (entry.item.get() != list_[index]) continue;
        DrawTextAt(sprites, third, kTimesSign, 478.0f, y + 6.0f, 0.0f, kWhite);
        DrawNumberForward(sprites, digits, small, entry.count, 530, static_cast<int>(y) + 5, 12);
        break;
      }
    }
  }
  sprites->setColor(1.0f, 1.0f, 1.0f, fade);
}

void CInventoryMenu::DrawScrollBar(float fade) const {
  const auto count = static_cast<int>(list_.size());
  if (count <= kVisibleRows) return;
  Orrin::Graphics::IOrrinSpriteDraw* sprites = GameServices::getInstance().sprites;
  vx::Texture* parts = GetMenuTexture(MenuTexture::WindowParts);
  sprites->setColor(1.0f, 1.0f, 1.0f, fade);
  DrawMenuThreePieces(sprites, parts, menuframes::SliderTrack, Rect{540, 90, 550, 690}, 6.0f, 6.0f, true);
  const auto length = static_cast<float>(kInventoryThumbRun * kVisibleRows / count);
  const auto offset = static_cast<float>(kInventoryThumbRun * static_cast<int>(top_) / count);
  DrawMenuThreePieces(sprites, parts, menuframes::NarrowTrack, Rect{541, 95 + offset, 549, 95 + offset + length}, 4.0f,
                      4.0f, true);
}

void CInventoryMenu::DrawCounter(float fade) const {
  Orrin::Graphics::IOrrinSpriteDraw* sprites = GameServices::getInstance().sprites;
  vx::Texture* digits = GetMenuTexture(MenuTexture::Digits);
  const MenuFrame* large = Orrin::Tables::g_menuRectBlocks[menuframes::DigitsLarge].rects;
  const MenuFrame* medium = Orrin::Tables::g_menuRectBlocks[menuframes::DigitsMedium].rects;
  sprites->setColor(1.0f, 1.0f, 1.0f, fade);
  if (mode_ == Mode::ContainerInside) {
    const CSukimaImpl* bag = states_.empty() ? nullptr : AsSukima(states_.back().Item());
    if (bag == nullptr) return;
    DrawNumberSprites(sprites, digits, large, bag->GetCount(), 691, 647, 22);
    DrawNumberForward(sprites, digits, medium, bag->GetCapacity(), 728, 655, 15);
    return;
  }
  if (tab_ == kMaterialTab && IsTabbed()) {
    DrawNumberSprites(sprites, digits, large, static_cast<int>(list_.size()), 729, 647, 22);
    return;
  }
  const int size = actor_ != nullptr && actor_->inventory_ != nullptr ? actor_->inventory_->Size() : 0;
  DrawNumberSprites(sprites, digits, large, size, 691, 647, 22);
  DrawNumberForward(sprites, digits, medium, CInventory::GetCapacity(), 728, 655, 15);
}

void CInventoryMenu::DrawKeyHelp(float fade) const {
  Orrin::Graphics::IOrrinSpriteDraw* sprites = GameServices::getInstance().sprites;
  Orrin::FontLib::CBmpFont* font = GameServices::getInstance().Font(kSecondFont);
  const bool actionsOpen = !actionList_.empty();
  FillInventory(sprites, vx::Color{1.0f, 1.0f, 1.0f, 0.502f * fade},
                actionsOpen ? Rect{550, 600, 770, 640} : Rect{550, 510, 770, 640});
  struct HelpLine {
    int key;
    uint32_t text;
    bool bright;
  };
  const bool topLevel = mode_ == Mode::Inventory && states_.empty();
  const std::array<HelpLine, 4> lines = {{
      {Orrin::UI::MenuFunction5, kSortHelp, topLevel},
      {Orrin::UI::MenuFunction2, kMarkHelp, CanMark()},
      {Orrin::UI::MenuFunction1, mode_ == Mode::FloorItem ? kBagHelp : kFloorHelp,
       mode_ == Mode::FloorItem || CanShowFloorItem()},
      {Orrin::UI::MenuCancel, kBackHelp, true},
  }};
  constexpr float kGlyphY[4] = {515.0f, 545.0f, 574.0f, 604.0f};
  for (size_t i = actionsOpen ? 3 : 0; i < lines.size(); ++i) {
    const float brightness = lines[i].bright ? 1.0f : 0.5f;
    sprites->setColor(brightness, brightness, brightness, fade);
    DrawTextAt(sprites, font, GameKeyConfigSetting::GetGameKeyGlyphText(lines[i].key).c_str(), 555.0f, kGlyphY[i], 0.0f,
               InventoryShade(brightness, 1.0f));
    const float top = 517.0f + 30.0f * static_cast<float>(i);
    if (font != nullptr) {
      DrawTextInRect(sprites, *font, GetConstText(lines[i].text), Rect{594, top, 764, top + 26}, false,
                     TextAlignLeft | TextAlignMiddle, 0.0f, 0.0f, InventoryShade(brightness, fade));
    }
  }
  sprites->setColor(1.0f, 1.0f, 1.0f, fade);
}

void CInventoryMenu::DrawPanel(float fade) {
  const vx::Color colour{1.0f, 1.0f, 1.0f, fade};
  if (ShowsContents()) {
    contentsPanel_.Draw(colour);
  } else {
    descPanel_.Draw(colour);
  }
}
