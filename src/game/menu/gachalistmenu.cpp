/*
 * Shows a list of materials grouped by rarity and closes on either of two keys. Open hands the
 * controller's list to SetList, which sorts the names into one list per rarity and then fixes the
 * column count, the row count and the window's place. Draw only walks those results each frame, so
 * its steps down the screen must add up to the rows RowsFor counted. Update reports the close, and
 * SetList must run again whenever the materials change.
 */
#include "game/menu/gachalistmenu.h"

#include "engine/graphics/ispritedraw.h"
#include "game/item/item.h"
#include "game/item/itemdatabase.h"
#include "game/menu/dungeonmenucontroller.h"
#include "game/menu/menudraw.h"
#include "game/art/menuframes.h"
#include "game/art/menupieces.h"
#include "game/services/gameservices.h"
#include "game/state/consttext.h"
#include "game/ui/uiroot.h"
#include "game/ui/uiservices.h"

namespace {

// The rarity headers, rarity 1 first.
constexpr const char* kGachaRarityKeys[GachaListMenu::kRarityCount] = {
    "const_g_gachalist_rarity_0", "const_g_gachalist_rarity_1", "const_g_gachalist_rarity_2",
    "const_g_gachalist_rarity_3", "const_g_gachalist_rarity_4"};
// Corner size handed to the nine-slice drawing of the Window62 frame.
constexpr float kGachaFrameCorner = 62.0f;
// The category icon shrunk into the row, beside the name.
constexpr float kGachaIconSize = 32.0f;
// The icon is 32 high in a 30 row, so it starts one pixel above the row and ends one below it.
constexpr float kGachaIconDrop = 1.0f;
constexpr float kGachaNameIndent = 50.0f;

}  // namespace

void GachaListMenu::Open(int32_t parameter) {
  Menu::Open(parameter);
  // Without a controller the names and layout of an earlier SetList stay as they are.
  if (controller_ != nullptr) SetList(controller_->GetGachaList());
}

void GachaListMenu::Close() {
  // Keeps the press that closed the list from counting again in whatever reads the keys next.
  LockKeysUntilReleased();
  Menu::Close();
}

int32_t GachaListMenu::Update(float) {
  using namespace Orrin::UI;
  if (!MenuKeyPressed(MenuOk) && !MenuKeyPressed(MenuCancel)) return MenuCode::Stay;
  UIServices::getInstance().PlaySe(SoundCancel);
  return MenuCode::CloseAll;
}

void GachaListMenu::SetList(const std::vector<int32_t>& materials) {
  // The lists are members, so a second call would otherwise add to the names of the first.
  for (std::vector<std::string>& names : names_) names.clear();
  for (const int32_t type : materials) {
    const MaterialDesc* desc = GetMaterialDesc(type);
    if (desc == nullptr || desc->rarity < 1 || desc->rarity > kRarityCount) continue;
    const ItemTextRecord* text = GetItemText(static_cast<int32_t>(eItemCategory::Material), type, 0);
    // Rarity 1 goes to index 0. A missing text still takes a place, so the row count and the icons
    // match the materials given.
    names_[desc->rarity - 1].push_back(text != nullptr ? text->name : std::string());
  }
  columns_ = 1;
  while (RowsFor(columns_) > kFittingRows && columns_ < kMaxColumns) ++columns_;
  // With 30 names in one rarity and 5 in another, one column needs 38 rows, two need 21 and three
  // need 15, so three are taken. At kMaxColumns the search stops, however many rows remain.
  rows_ = RowsFor(columns_);
  const float width = kColumnWidth * static_cast<float>(columns_);
  const float left = static_cast<float>(static_cast<int32_t>((1200.0f - width) / 2.0f));
  const float top = static_cast<float>(static_cast<int32_t>((660.0f - kRowHeight * static_cast<float>(rows_)) / 2.0f));
  // Three columns and 15 rows give left 120, top 105, right 1160 and bottom 615. The 80 and 60
  // added here are twice the text's insets of 40 and 30, which leaves an equal margin on both
  // sides.
  window_ = {left, top, left + width + 80.0f, top + kRowHeight * static_cast<float>(rows_) + 60.0f};
  textX_ = left + 40.0f;
  textY_ = top + 30.0f;
}

int32_t GachaListMenu::RowsFor(int32_t columns) const {
  // Per group a header, its name rows and a blank row; the last blank row is not counted.
  int32_t rows = 0;
  for (const std::vector<std::string>& names : names_) {
    if (names.empty()) continue;
    // Rounds the name rows up: 5 names in 3 columns take 2 rows, plus the header and the blank
    // row.
    rows += (static_cast<int32_t>(names.size()) + columns - 1) / columns + 2;
  }
  return rows > 0 ? rows - 1 : 0;
}

void GachaListMenu::Draw() {
  Orrin::Graphics::IOrrinSpriteDraw* sprites = GameServices::getInstance().sprites;
  if (sprites == nullptr || !IsOpen()) return;
  const float fade = GetFade();
  sprites->setColor(1.0f, 1.0f, 1.0f, fade);
  DrawMenuNineSlice(sprites, GetMenuTexture(MenuTexture::WindowParts), menuframes::Window62, window_,
                    kGachaFrameCorner);
  Orrin::FontLib::CBmpFont* font = GameServices::getInstance().Font(kSecondFont);
  vx::Texture* icons = GetMenuTexture(MenuTexture::Icons);
  const MenuFrame& icon =
      menuframes::kRowIcons[static_cast<size_t>(menuframes::CategoryIconFirst + static_cast<int>(eItemCategory::Material))];
  float y = textY_;
  // Counts down so that the highest rarity comes first; the header keys start at rarity 1, hence
  // the index of rarity - 1.
  for (int32_t rarity = kRarityCount; rarity >= 1; --rarity) {
    const std::vector<std::string>& names = GetNames(rarity);
    if (names.empty()) continue;
    DrawTextAt(sprites, font, GetConstText(kGachaRarityKeys[rarity - 1]), textX_, y, 0.0f, kWhite);
    y += kRowHeight;
    int32_t inRow = 0;
    for (const std::string& name : names) {
      const float x = textX_ + kColumnWidth * static_cast<float>(inRow);
      DrawMenuPiece(sprites, icons, icon, x + 4.0f, y - kGachaIconDrop, x + 4.0f + kGachaIconSize,
                    y - kGachaIconDrop + kGachaIconSize);
      DrawTextAt(sprites, font, name.c_str(), x + kGachaNameIndent, y, 0.0f, kWhite);
      // Moves down as soon as a row is full, so a group that fills its last row exactly ends with
      // inRow at 0.
      if (++inRow == columns_) {
        inRow = 0;
        y += kRowHeight;
      }
    }
    // A part-filled last row has not moved y yet. The step after it is the blank row between
    // groups.
    if (inRow != 0) y += kRowHeight;
    y += kRowHeight;
  }
  DrawMenuHelpText(sprites, GetConstText("HelpBar_gachaListHelp"), 0);
  // Puts the shared drawer back to opaque white, so that the fade does not carry over to what is
  // drawn next.
  sprites->setColor(1.0f, 1.0f, 1.0f, 1.0f);
}
