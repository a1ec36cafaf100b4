/*
 * Lists the abilities, resonances and orbs of one item in a scrolling column and describes the row
 * under the cursor, with level, experience and values above when the item is equipment. The item
 * has to be set before the window is opened, because Open counts the rows and the setters put that
 * count back to zero. Update turns keys into changes of the cursor and the first visible row and
 * answers with a menu code; the drawing reads the same fields and fetches its rows through RowAt.
 * CountRows and RowAt must agree on which sections a mode lists, or the cursor would reach rows
 * that don't exist.
 */
#include "game/menu/orbdescwindow.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/graphics/ispritedraw.h"
#include "engine/input/virtualkey.h"
#include "game/files/textkeyhash.h"
#include "game/item/equipimpl.h"
#include "game/item/item.h"
#include "game/item/itemdatabase.h"
#include "game/item/orbdata.h"
#include "game/menu/itempanelart.h"
#include "game/menu/menudraw.h"
#include "game/art/menuframes.h"
#include "game/art/menupieces.h"
#include "game/render/textinrect.h"
#include "game/resource/bmpfont.h"
#include "game/services/gamelanguage.h"
#include "game/services/gameservices.h"
#include "game/state/consttext.h"
#include "game/ui/uiroot.h"
#include "game/ui/uiservices.h"
#include "vx/rendering/color.h"

namespace {

using Orrin::Graphics::Rect;

constexpr int kThirdFont = 2;
constexpr uint32_t kOrbDescHelpText = HashFnv1String("HelpBar_helpGousei2");

// Screen places of the 1280 x 720 canvas.
constexpr float kRowLeft = 150.0f;
constexpr float kRowTop = 161.0f;
constexpr float kRowRight = 554.0f;
constexpr float kRowBottom = 199.0f;
// Rows are 38 high on a pitch of 40, which leaves a gap of 2: the third visible row is shifted by
// 80 and runs from 241 to 279.
constexpr float kRowPitch = 40.0f;
constexpr float kIconLeft = 163.0f;
constexpr float kIconTop = 162.0f;
constexpr float kIconSize = 36.0f;
constexpr float kThumbRun = 471.0f;
constexpr vx::Color kGaugeFill{1.0f, 0.98f, 0.71f, 1.0f};
constexpr vx::Color kDisabledText{0.5f, 0.5f, 0.5f, 1.0f};

void OrbDescSound(int32_t id) { Orrin::UI::UIServices::getInstance().PlaySe(id); }

// Everything passes all three of these tests and each narrower mode passes its own. Nothing passes
// none of them, so it gives an empty list. CountRows and RowAt both rely on these tests to stay in
// step.
bool ListsAbilities(eOrbDescMode mode) { return mode == eOrbDescMode::Everything || mode == eOrbDescMode::Abilities; }
bool ListsResonances(eOrbDescMode mode) { return mode == eOrbDescMode::Everything || mode == eOrbDescMode::Resonances; }
bool ListsOrbs(eOrbDescMode mode) { return mode == eOrbDescMode::Everything || mode == eOrbDescMode::Orbs; }

// A filled rectangle in the colour, its alpha times the fade.
void FillFaded(Orrin::Graphics::IOrrinSpriteDraw *sprites, vx::Color colour, float fade, const Rect &rect) {
  // The fade is multiplied in by hand because the fill gets its whole colour as an argument: an
  // alpha of 0.502 at a fade of 0.5 is passed as 0.251.
  colour.a *= fade;
  sprites->fillRect(colour, &rect);
}

// The icon of a row: the orb's category icon, its marked form for a merged orb.
const MenuFrame &RowIconFrame(const COrbDescWindow::Row &row) {
  const Orrin::Tables::MenuRectBlock &icons = Orrin::Tables::g_menuRectBlocks[menuframes::RowIcons];
  // The kind is tested before the flags, so abilities and resonances keep the plain icon whatever
  // their flags say. An Orb row must have a non-null orb here; both callers leave out empty rows
  // first.
  const bool marked = row.kind == COrbDescWindow::RowKind::Orb && (row.orb->GetFlags() & OrbData::kMergedMark) != 0;
  const int index =
      marked ? menuframes::OrbMarked : menuframes::CategoryIconFirst + static_cast<int>(eItemCategory::Orb);
  return icons.rects[index];
}

// The row's short text (its abbreviation) centred in the icon box, shrunk to
// fit.
void DrawShortText(Orrin::Graphics::IOrrinSpriteDraw *sprites, const OrbData &orb, float x, float y, float size,
                   const vx::Color &colour) {
  Orrin::FontLib::CBmpFont *font = GameServices::getInstance().Font(kThirdFont);
  if (font == nullptr) return;
  const std::optional<std::string> text = orb.GetAbbreviation();
  if (!text || text->empty()) return;
  DrawTextInRect(sprites, *font, text->c_str(), Rect{x, y, x + size, y + size}, false, TextAlignCentred, 0.0f, 0.0f,
                 colour);
}

void DrawScaledText(Orrin::Graphics::IOrrinSpriteDraw *sprites, int fontIndex, const char *text, float x, float y,
                    float scale, const vx::Color &colour) {
  Orrin::FontLib::CBmpFont *font = GameServices::getInstance().Font(fontIndex);
  if (font == nullptr || text == nullptr) return;
  // The text takes its fade from the current sprite colour, so this must run after Draw has set
  // that colour. The caller's colour should therefore not contain the fade already, or it would
  // count twice.
  const float rgba[4] = {colour.r, colour.g, colour.b, colour.a * sprites->getColor().a};
  font->drawTextScaled(text, x, y, rgba, scale, 0.0f, 0.0f);
}

}  // namespace

// Drops the item as well as the list state, so SetItem has to follow this call, not precede it.
void COrbDescWindow::SetContext(CActor *actor) {
  context_ = actor;
  item_ = nullptr;
  mode_ = eOrbDescMode::Everything;
  cursor_ = 0;
  top_ = 0;
  count_ = 0;
}

// Keeps only the pointer, so the item must outlive its use here. With the count at zero RowAt
// returns empty rows until Open counts again; the mode is left as it was.
void COrbDescWindow::SetItem(const IItemImpl *item) {
  item_ = item;
  cursor_ = 0;
  top_ = 0;
  count_ = 0;
}

// Abilities and resonances exist only on equipment; other items can contribute orbs alone. A null
// or unidentified item gives 0, which also keeps Update from moving the cursor.
int COrbDescWindow::CountRows(const IItemImpl *item, eOrbDescMode mode) {
  if (item == nullptr || item->IsUnidentified()) return 0;
  int count = 0;
  if (const CEquipImpl *equip = AsEquipment(item)) {
    if (ListsAbilities(mode)) count += equip->GetNumAbilities();
    if (ListsResonances(mode)) count += equip->GetNumResonances();
  }
  if (ListsOrbs(mode)) count += static_cast<int>(item->GetOrbs().size());
  // The cursor is a signed byte: a longer list shows its first 127 rows.
  return std::min(count, static_cast<int>(INT8_MAX));
}

// Finds the row by walking the sections in display order and taking each section's length off the
// index. With 2 abilities, 1 resonance and 3 orbs in Everything mode, index 4 becomes 2, then 1,
// and gives the second orb. The orb pointer is borrowed from the item. An index outside the
// counted rows, or past what the item now holds, gives an empty row, so callers must test the orb
// for null.
COrbDescWindow::Row COrbDescWindow::RowAt(int index) const {
  if (item_ == nullptr || index < 0 || index >= count_) return {};
  if (const CEquipImpl *equip = AsEquipment(item_)) {
    if (ListsAbilities(mode_)) {
      if (index < equip->GetNumAbilities()) return {RowKind::Ability, equip->GetAbilities()[index].get()};
      index -= equip->GetNumAbilities();
    }
    if (ListsResonances(mode_)) {
      if (index < equip->GetNumResonances()) return {RowKind::Resonance, equip->GetResonances()[index].get()};
      index -= equip->GetNumResonances();
    }
  }
  if (ListsOrbs(mode_) && index < static_cast<int>(item_->GetOrbs().size())) {
    return {RowKind::Orb, item_->GetOrbs()[static_cast<size_t>(index)].get()};
  }
  return {};
}

void COrbDescWindow::Open(int32_t mode) {
  Menu::Open(mode);
  // A number outside the enumeration falls back to Everything instead of being cast to a mode that
  // no section test would accept.
  mode_ = mode >= 0 && mode <= static_cast<int32_t>(eOrbDescMode::Nothing) ? static_cast<eOrbDescMode>(mode)
                                                                           : eOrbDescMode::Everything;
  // Counted once per opening, from the item and mode set above. CountRows stops at 127, so the
  // narrowing cast loses nothing.
  count_ = static_cast<uint8_t>(CountRows(item_, mode_));
  cursor_ = 0;
  top_ = 0;
}

void COrbDescWindow::Close() {
  Menu::Close();
  top_ = 0;
  // Function key 3 both opens this window from the panel and ends it, so a press still held down
  // must not be taken as a new one.
  LockKeysUntilReleased();
}

// Wraps from the first row to the last and shows the last page. A negative cursor takes the same
// branch. Needs at least one row, which Update checks before calling any of the four moves.
void COrbDescWindow::MoveUp() {
  if (cursor_ <= 0) {
    cursor_ = static_cast<int8_t>(count_ - 1);
    top_ = static_cast<uint8_t>(std::max(0, count_ - kVisibleRows));
    return;
  }
  --cursor_;
  if (static_cast<uint8_t>(cursor_) < top_) top_ = static_cast<uint8_t>(cursor_);
}

void COrbDescWindow::MoveDown() {
  // Reading the cursor as unsigned turns -1 into 255, so next is 256, beyond any possible count,
  // and the wrap below selects the first row.
  const int next = static_cast<uint8_t>(cursor_) + 1;
  if (next >= count_) {
    cursor_ = 0;
    top_ = 0;
    return;
  }
  cursor_ = static_cast<int8_t>(next);
  // Scrolls just far enough to put the cursor on the last visible line.
  if (next - top_ >= kVisibleRows) top_ = static_cast<uint8_t>(next - (kVisibleRows - 1));
}

// Moves cursor and view back by the same page, so the cursor keeps its line on the screen unless
// the view stops at the top. Unlike MoveUp it doesn't wrap.
void COrbDescWindow::PageUp() {
  const int cursor = static_cast<uint8_t>(cursor_);
  if (cursor < kVisibleRows) {
    cursor_ = 0;
    top_ = 0;
    return;
  }
  cursor_ = static_cast<int8_t>(cursor - kVisibleRows);
  top_ = static_cast<uint8_t>(std::max(0, top_ - kVisibleRows));
}

void COrbDescWindow::PageDown() {
  const int cursor = std::min(static_cast<uint8_t>(cursor_) + kVisibleRows, count_ - 1);
  int top = top_ + kVisibleRows;
  // Pulls the view back so that the last page is full. With a page of 10, 25 rows, top 8 and
  // cursor 12, the cursor goes to 22 and top to 18; only 7 rows would remain, so top becomes 15. A
  // list shorter than a page stays at 0.
  if (count_ - top < kVisibleRows) top = std::max(0, count_ - kVisibleRows);
  cursor_ = static_cast<int8_t>(cursor);
  top_ = static_cast<uint8_t>(top);
}

int32_t COrbDescWindow::Update(float) {
  using namespace Orrin::UI;
  if (count_ > 0 && item_ != nullptr && !item_->IsUnidentified()) {
    // Only the narrower modes accept a decision. It returns before any movement and leaves the
    // cursor on the chosen row, whereas cancelling sets it to kNoRow.
    if (mode_ != eOrbDescMode::Everything && MenuKeyPressed(MenuOk)) {
      OrbDescSound(SoundDecide);
      return MenuCode::CloseAll;
    }
    bool moved = true;
    if (MenuKeyRepeat(MenuCursorUp)) {
      MoveUp();
    } else if (MenuKeyRepeat(MenuCursorDown)) {
      MoveDown();
    } else if (MenuKeyRepeat(MenuCursorLeft)) {
      PageUp();
    } else if (MenuKeyRepeat(MenuCursorRight)) {
      PageDown();
    } else {
      moved = false;
    }
    // Plays for the key and not for a changed row, so a list of one row still sounds when the
    // cursor wraps onto itself.
    if (moved) OrbDescSound(SoundCursor);
  }
  // Stands outside the row check so that an empty list can still be left.
  if (MenuKeyPressed(MenuCancel) || MenuKeyPressed(MenuFunction3)) {
    cursor_ = kNoRow;
    OrbDescSound(SoundCancel);
    return MenuCode::HandBack;
  }
  return MenuCode::Stay;
}

void COrbDescWindow::DrawFrame() const {
  Orrin::Graphics::IOrrinSpriteDraw *sprites = GameServices::getInstance().sprites;
  vx::Texture *parts = GetMenuTexture(MenuTexture::WindowParts);
  DrawMenuNineSlice(sprites, parts, menuframes::Window36A, Rect{130, 145, 1150, 655}, 36.0f);
  DrawMenuThreePieces(sprites, parts, menuframes::PanelBarA, Rect{111, 65, 1150, 145}, 100.0f, 43.0f, false);
  DrawMenuHelpText(sprites, GetConstText(kOrbDescHelpText), 0);
  if (item_ != nullptr) DrawItemRow(item_, 120.0f, 75.0f, vx::Color{1, 1, 1, GetFade()}, true, false, 350, false);
}

void COrbDescWindow::DrawRows() const {
  Orrin::Graphics::IOrrinSpriteDraw *sprites = GameServices::getInstance().sprites;
  vx::Texture *icons = GetMenuTexture(MenuTexture::Icons);
  vx::Texture *parts = GetMenuTexture(MenuTexture::WindowParts);
  const float fade = GetFade();
  const int last = std::min<int>(count_, top_ + kVisibleRows);
  for (int i = top_; i < last; ++i) {
    const float shift = kRowPitch * static_cast<float>(i - top_);
    const bool current = i == cursor_;
    FillFaded(sprites, current ? vx::Color{1, 1, 0, 0.502f} : vx::Color{1, 1, 1, 0.251f}, fade,
              Rect{kRowLeft, kRowTop + shift, kRowRight, kRowBottom + shift});
  }
  if (count_ > kVisibleRows) {
    DrawMenuThreePieces(sprites, parts, menuframes::NarrowTrack, Rect{555, 160, 565, 640}, 6.0f, 6.0f, true);
    // Where the thumb's middle piece begins; its end caps add 4 on both sides. With 20 rows and
    // top 4, 471 * 4 / 20 truncates to 94, giving 259. On the last page offset and length add up
    // to at most 471, so the lower cap ends no further than 640, the end of the track.
    const float middle = 165.0f + static_cast<float>(static_cast<int>(kThumbRun) * top_ / count_);
    const float length = static_cast<float>(static_cast<int>(kThumbRun) * kVisibleRows / count_);
    DrawMenuThreePieces(sprites, parts, menuframes::SliderTrack, Rect{556, middle - 4.0f, 564, middle + length + 4.0f},
                        4.0f, 4.0f, true);
  }
  FillFaded(sprites, vx::Color{0, 0, 0, 0.502f}, fade, Rect{575, 229, 1125, 230});
  FillFaded(sprites, vx::Color{0, 0, 0, 0.502f}, fade, Rect{575, 535, 1125, 635});
  for (int i = top_; i < last; ++i) {
    const Row row = RowAt(i);
    if (row.orb == nullptr) continue;
    const float y = kIconTop + kRowPitch * static_cast<float>(i - top_);
    const MenuFrame &icon = RowIconFrame(row);
    DrawMenuPiece(sprites, icons, icon, Rect{kIconLeft, y, kIconLeft + kIconSize, y + kIconSize});
    DrawShortText(sprites, *row.orb, kIconLeft, y, kIconSize, kWhite);
    // A resonance is listed even when it isn't in effect, and grey tells it apart.
    const bool grey = row.kind == RowKind::Resonance && !row.orb->IsEnabled();
    DrawScaledText(sprites, kSecondFont, row.orb->GetNameText(), kIconLeft + 42.0f, y + 4.0f, 2.0f,
                   grey ? kDisabledText : kWhite);
  }
}

void COrbDescWindow::DrawDetail() const {
  Orrin::Graphics::IOrrinSpriteDraw *sprites = GameServices::getInstance().sprites;
  // With no current row the lamps are still drawn, all dark, and the rest of the detail is left
  // out.
  const Row row = cursor_ >= 0 ? RowAt(cursor_) : Row{};
  constexpr Rect kLamps[] = {{575, 237, 660, 266}, {662, 237, 747, 266}, {747, 237, 832, 266}};
  constexpr uint32_t kLampFlags[] = {static_cast<uint32_t>(eOrbFlags::WEAPON), static_cast<uint32_t>(eOrbFlags::SHIELD),
                                     static_cast<uint32_t>(eOrbFlags::AMULET)};
  for (size_t i = 0; i < 3; ++i) {
    const bool lit = row.orb != nullptr && OrbDescHasFlags(row.orb->GetType(), kLampFlags[i]);
    DrawMenuPiece(sprites, GetMenuTexture(MenuTexture::WindowParts),
                  lit ? itempanelart::kLampsLit[i] : itempanelart::kLampsDark[i], kLamps[i]);
  }
  if (row.orb == nullptr) return;
  const OrbData &orb = *row.orb;
  DrawMenuPiece(sprites, GetMenuTexture(MenuTexture::Icons), RowIconFrame(row), Rect{582, 177, 618, 213});
  DrawShortText(sprites, orb, 582.0f, 177.0f, kIconSize, kWhite);
  DrawScaledText(sprites, kSecondFont, orb.GetNameText(), 642.0f, 181.0f, 2.0f,
                 orb.IsEnabled() ? kWhite : kDisabledText);
  if (const std::optional<std::string> yomi = orb.GetYomi()) {
    DrawScaledText(sprites, kSecondFont, yomi->c_str(), 575.0f, 275.0f, 1.0f, kWhite);
  }
  Orrin::FontLib::CBmpFont *font = GameServices::getInstance().Font(kSecondFont);
  if (const std::optional<std::string> caption = orb.GetCaption(); caption && font != nullptr) {
    const bool wrap = GameServices::getInstance().language == GameLanguage::English;
    DrawTextInRect(sprites, *font, caption->c_str(), Rect{575, 304, 1129, 526}, wrap, TextAlignLeft | TextAlignTop,
                   0.0f, 0.0f, kWhite);
  }
  if (!orb.GetText().empty()) DrawScaledText(sprites, kSecondFont, orb.GetText().c_str(), 585.0f, 542.0f, 1.0f, kWhite);
}

void COrbDescWindow::DrawEquipment() const {
  const CEquipImpl *equip = AsEquipment(item_);
  if (equip == nullptr || equip->IsUnidentified()) return;
  Orrin::Graphics::IOrrinSpriteDraw *sprites = GameServices::getInstance().sprites;
  vx::Texture *digitsTexture = GetMenuTexture(MenuTexture::Digits);
  const MenuFrame *large = Orrin::Tables::g_menuRectBlocks[menuframes::DigitsLarge].rects;
  const MenuFrame *medium = Orrin::Tables::g_menuRectBlocks[menuframes::DigitsMedium].rects;
  const float fade = GetFade();
  vx::Texture *parts = GetMenuTexture(MenuTexture::WindowParts);
  DrawMenuPiece(sprites, parts, itempanelart::kLevelPlate, Rect{570, 98, 687, 122});
  const auto level = static_cast<uint32_t>(std::max(0, equip->level_));
  const uint64_t floor = equip->GetNecessaryExp(level);
  const uint64_t next = equip->GetNecessaryExp(level + 1);
  float ratio = 0.0f;
  // The first test keeps the unsigned subtraction from wrapping below zero; the second prevents a
  // division by zero when two levels need the same experience. With thresholds 100 and 300 and 150
  // gained, the ratio is 0.25 and the bar ends at 600.75.
  if (equip->exp_ >= floor && next > floor) {
    ratio = std::min(1.0f, static_cast<float>(equip->exp_ - floor) / static_cast<float>(next - floor));
  }
  FillFaded(sprites, kGaugeFill, fade, Rect{572, 116, 572 + 115 * ratio, 122});
  DrawMenuPiece(sprites, parts, itempanelart::kGaugeFrame, Rect{571, 115, 688, 123});
  DrawNumberForward(sprites, digitsTexture, large, equip->level_, 604, 86, 22);
  const bool shield = equip->IsCategory(eItemCategory::Shield);
  // A shield leads with defence, other equipment with attack. The leading value is drawn even at
  // 0, the other only when it isn't 0.
  const int first = shield ? equip->defense_ : equip->attack_;
  const int second = shield ? equip->attack_ : equip->defense_;
  // The labels at their own size at the left of their places.
  DrawFrameAt(sprites, parts, shield ? itempanelart::kDefenceLabel : itempanelart::kAttackLabel, 706.0f, 103.0f);
  int x = 756 + DrawNumberForward(sprites, digitsTexture, medium, first, 756, 94, 15);
  if (equip->aug_ != 0) {
    DrawFrameAt(sprites, parts, equip->aug_ > 0 ? itempanelart::kPlus : itempanelart::kMinus, static_cast<float>(x),
                98.0f);
    // The sign is its own picture at x, so the digits get the absolute value and start 15 further
    // right.
    DrawNumberForward(sprites, digitsTexture, medium, std::abs(equip->aug_), x + 15, 94, 15);
  }
  if (second != 0) {
    DrawFrameAt(sprites, parts, shield ? itempanelart::kAttackLabel : itempanelart::kDefenceLabel, 1006.0f, 103.0f);
    DrawNumberForward(sprites, digitsTexture, medium, second, 1056, 94, 15);
  }
}

void COrbDescWindow::Draw() {
  Orrin::Graphics::IOrrinSpriteDraw *sprites = GameServices::getInstance().sprites;
  // The drawing methods below use the sprite interface without testing it, so this check covers
  // them all.
  if (sprites == nullptr || !IsOpen()) return;
  const float fade = GetFade();
  sprites->fillRect(vx::Color{0, 0, 0, 0.7f * fade}, nullptr);
  sprites->setColor(1.0f, 1.0f, 1.0f, fade);
  DrawFrame();
  DrawRows();
  DrawDetail();
  DrawEquipment();
  // Back to opaque white, so that whatever is drawn next doesn't inherit this window's fade.
  sprites->setColor(1.0f, 1.0f, 1.0f, 1.0f);
}
