/*
 * Lets the player dial a count of up to two digits and moves that many units between the carried
 * goods and the store. ItemCountInput takes out of the store, items or materials;
 * MaterialCountInput puts materials in. Each sets its own maximum through Reset, and the shared
 * Update handles the keys and hands a confirmed count to the subclass's Move. Materials go through
 * MoveMaterial, which works on counts, while items are taken out one unit at a time. Draw paints
 * the dial with the stored and carried counts given at Init, which do not change while it is up.
 */
#include "game/menu/storagecountinput.h"

#include <algorithm>

#include "engine/graphics/ispritedraw.h"
#include "game/actor/actor.h"
#include "game/files/textkeyhash.h"
#include "game/item/inventory.h"
#include "game/item/item.h"
#include "game/item/storageitemmanager.h"
#include "game/menu/inventorymenu.h"
#include "game/menu/itempanelart.h"
#include "game/menu/menu.h"
#include "game/menu/menudraw.h"
#include "game/art/menuframes.h"
#include "game/art/menupieces.h"
#include "game/render/textinrect.h"
#include "game/resource/bmpfont.h"
#include "game/services/gameservices.h"
#include "game/state/consttext.h"
#include "game/state/gamedata.h"
#include "game/state/materialstock.h"
#include "game/ui/uiroot.h"
#include "game/ui/uiservices.h"
#include "vx/system/logging.h"

namespace {

using Orrin::Graphics::Rect;

constexpr uint32_t kTakeOutTitle = HashFnv1String("ItemTypes_g_pszItemCommandText_19");
constexpr uint32_t kStoreTitle = HashFnv1String("ItemTypes_g_pszItemCommandText_20");
constexpr uint32_t kTakeOutQuestion = HashFnv1String("multiple_item_kLiteralText_0");
constexpr uint32_t kStoreQuestion = HashFnv1String("multiple_item_kLiteralText_2");
constexpr uint32_t kDialogUnitText = HashFnv1String("multiple_item_kLiteralText_1");
constexpr uint32_t kDialogHelp = HashFnv1String("HelpBar_StorageHelp1");
constexpr uint32_t kDialogStoredLabel = HashFnv1String("storage_menu_170");
constexpr uint32_t kDialogCarriedLabel = HashFnv1String("storage_menu_171");

// Index 0 is the units digit, the same order as digits_ and cursorDigit_.
constexpr int kPowersOfTen[StorageCountInput::kDigitCount] = {1, 10};

void CountSound(int32_t id) { Orrin::UI::UIServices::getInstance().PlaySe(id); }

}  // namespace

MaterialStock* GetCarriedMaterials() { return CInventoryMenu::GetMaterialStock(); }

// Null without game data, or when the current storage index lies outside the stock array.
MaterialStock* GetStoredMaterials() {
  GameData* game = GameServices::getInstance().gameData;
  if (game == nullptr || game->StorageIndex() >= GameData::kStorageCount) return nullptr;
  return &game->materialStocks[game->StorageIndex()];
}

// Returns how many units really moved, which may be fewer than asked or 0; nullopt means that a
// stock was missing and nothing was touched.
std::optional<uint32_t> MoveMaterial(uint32_t type, uint32_t count, bool toStore) {
  MaterialStock* carried = GetCarriedMaterials();
  MaterialStock* stored = GetStoredMaterials();
  if (carried == nullptr || stored == nullptr) {
    VX_LOG_WARNING << "Storage: no " << (carried == nullptr ? "game state" : "stored material stock for this story")
                   << "; material " << type << " stays where it is";
    return std::nullopt;
  }
  MaterialStock& from = toStore ? *carried : *stored;
  MaterialStock& to = toStore ? *stored : *carried;
  // The destination is filled first and the source then loses just what was accepted, so no unit
  // is lost or doubled. Asked for 30 with 20 in the source and room for 15, it moves 15 and leaves
  // 5 behind.
  const uint32_t moved = to.Add(type, std::min<uint32_t>(count, from.GetCount(type)));
  from.Remove(type, moved);
  return moved;
}

// ---- the dial ----

void StorageCountInput::Reset(bool material, int32_t stored, int32_t carried, int32_t maximum) {
  // Init comes through here and clears the item and the actor, so they have to be set after it;
  // without an item, Move does nothing.
  item_ = nullptr;
  actor_ = nullptr;
  position_ = {};
  material_ = material;
  stored_ = stored;
  carried_ = carried;
  // A negative maximum becomes 0, which leaves a dial that cannot leave 0.
  InitDigits(std::max(maximum, 0), kDigitCount);
}

void StorageCountInput::InitDigits(int32_t maximum, int32_t digitCount) {
  maximum_ = maximum;
  // The clamp keeps every later index within digits_ and kPowersOfTen, and keeps the count from
  // being 0, by which MoveDigitCursor divides.
  digitCount_ = std::clamp(digitCount, 1, kDigitCount);
  cursorDigit_ = 0;
  digits_.fill(0);
}

int32_t StorageCountInput::GetValue() const {
  int32_t value = 0;
  for (int i = 0; i < digitCount_; ++i) value += digits_[static_cast<size_t>(i)] * kPowersOfTen[i];
  return value;
}

// Digits beyond the dial are dropped: 42 gives 2 and 4, but 120 on two digits would give 20.
// StepDigit passes only a maximum below the value shown, so it always fits.
void StorageCountInput::SetDigits(int32_t value) {
  for (int i = 0; i < digitCount_; ++i) digits_[static_cast<size_t>(i)] = (std::max(value, 0) / kPowersOfTen[i]) % 10;
}

// Turns the digit under the cursor without carrying into the next one, then caps the whole number.
// With a maximum of 25, raising the tens of 20 gives 30, which becomes 25; raising them again
// gives 35, capped to 25, so nothing changed and the result is false.
bool StorageCountInput::StepDigit(int32_t delta) {
  const int32_t before = GetValue();
  int32_t& digit = digits_[static_cast<size_t>(cursorDigit_)];
  // The second modulo is for stepping down from 0: -1 % 10 is -1 in C++, and adding 10 makes it 9.
  digit = ((digit + delta) % 10 + 10) % 10;
  if (GetValue() > maximum_) SetDigits(maximum_);
  return GetValue() != before;
}

void StorageCountInput::MoveDigitCursor(int32_t delta) {
  cursorDigit_ = ((cursorDigit_ + delta) % digitCount_ + digitCount_) % digitCount_;
}

// One key is handled per frame, in the order sideways, up or down, OK, cancel.
int32_t StorageCountInput::Update(float) {
  using namespace Orrin::UI;
  if (MenuKeyRepeat(MenuCursorLeft) || MenuKeyRepeat(MenuCursorRight)) {
    const int32_t before = cursorDigit_;
    // Left adds 1 because digit 0 is the units, at the right end.
    MoveDigitCursor(MenuKeyRepeat(MenuCursorLeft) ? 1 : -1);
    if (cursorDigit_ != before) CountSound(SoundCursor);
    return kGoingOn;
  }
  if (MenuKeyRepeat(MenuCursorUp) || MenuKeyRepeat(MenuCursorDown)) {
    if (StepDigit(MenuKeyRepeat(MenuCursorUp) ? 1 : -1)) {
      CountSound(SoundCursor);
    } else {
      CountSound(SoundMenuRefused);
    }
    return kGoingOn;
  }
  if (MenuKeyPressed(MenuOk)) {
    // Confirming 0 also closes the dial, with the refusal sound and without calling Move.
    if (const int32_t count = GetValue(); count == 0) {
      CountSound(SoundMenuRefused);
    } else {
      Move(count);
    }
    return kFinished;
  }
  if (MenuKeyPressed(MenuCancel)) {
    CountSound(SoundCancel);
    return kFinished;
  }
  return kGoingOn;
}

// ---- the two dialogs ----

void ItemCountInput::Init(bool material, int32_t available, int32_t carried) {
  // A take-out never leaves more than 99 carried, which the dial could not show.
  const int64_t together = int64_t{available} + int64_t{carried};
  // With 50 stored and 60 carried the sum is 110, so at most 39 can be taken, which brings the
  // carried count to 99. Anyone already carrying more than 99 gets a negative number here, which
  // Reset turns into 0. The sum is 64-bit so that it cannot overflow.
  Reset(material, available, carried, together < 100 ? available : 99 - carried);
}

// The count is an upper limit: a full bag, an entry that has left the store, a failed take-out or
// a refused append ends the loop early, and what was moved until then stays moved.
void ItemCountInput::Move(int32_t count) {
  if (item_ == nullptr) return;
  if (material_) {
    MoveMaterial(static_cast<uint32_t>(item_->type_), static_cast<uint32_t>(std::max(count, 0)), false);
    return;
  }
  StorageItemManager* storage = StorageItemManager::GetCurrent();
  CInventory* bag = actor_ != nullptr ? actor_->inventory_ : nullptr;
  if (storage == nullptr || bag == nullptr) return;
  IItemImpl* entry = item_;
  for (int32_t n = 0; n < count && !bag->IsFull(); ++n) {
    // The last unit of a stack is the entry's item itself: once it has left,
    // there is nothing more to take.
    if (entry->location_ != eItemLocation::Storage && entry->location_ != eItemLocation::StoredContainer) break;
    IItemImpl* taken = storage->TakeOut(entry);
    if (taken == nullptr || bag->Append(taken) == nullptr) break;
    // Getting the entry itself back means that this was its last unit.
    if (taken == entry) break;
  }
}

StorageCountInput::Texts ItemCountInput::GetTexts() const { return {kTakeOutTitle, kTakeOutQuestion}; }

void MaterialCountInput::Init(bool material, int32_t stored, int32_t carried) {
  // The maximum is what is carried. How much the store still accepts is not checked here;
  // MoveMaterial settles that, and the rest stays with the player.
  Reset(material, stored, carried, carried);
}

void MaterialCountInput::Move(int32_t count) {
  if (item_ == nullptr || !material_) return;
  MoveMaterial(static_cast<uint32_t>(item_->type_), static_cast<uint32_t>(std::max(count, 0)), true);
}

StorageCountInput::Texts MaterialCountInput::GetTexts() const { return {kStoreTitle, kStoreQuestion}; }

// ---- the screen ----

void StorageCountInput::Draw(const vx::Color& colour) const {
  Orrin::Graphics::IOrrinSpriteDraw* sprites = GameServices::getInstance().sprites;
  if (sprites == nullptr) return;
  GameServices& services = GameServices::getInstance();
  Orrin::FontLib::CBmpFont* first = services.Font(0);
  Orrin::FontLib::CBmpFont* second = services.Font(kSecondFont);
  vx::Texture* parts = GetMenuTexture(MenuTexture::WindowParts);
  vx::Texture* digitTexture = GetMenuTexture(MenuTexture::Digits);
  const MenuFrame* large = Orrin::Tables::g_menuRectBlocks[menuframes::DigitsLarge].rects;
  const MenuFrame* medium = Orrin::Tables::g_menuRectBlocks[menuframes::DigitsMedium].rects;
  // Only the alpha of the given colour is used; it fades the panels, the shade and the text
  // together.
  const float alpha = colour.a;
  const vx::Color text{1.0f, 1.0f, 1.0f, alpha};
  const Texts texts = GetTexts();

  sprites->fillRect(vx::Color{0.0f, 0.0f, 0.0f, 0.7f * alpha}, nullptr);
  sprites->setColor(1.0f, 1.0f, 1.0f, alpha);

  // The title plate, moved by the position.
  const float px = position_[0];
  const float py = position_[1];
  DrawMenuThreePieces(sprites, parts, menuframes::TitleBar, Rect{311 + px, 81 + py, 969 + px, 136 + py}, 42.0f, 42.0f,
                      false);
  // A missing font drops only the texts drawn with it; the panels and digits still appear.
  if (first != nullptr) {
    const char* title = GetConstText(texts.title);
    const float width = static_cast<float>(first->getTextWidth(title, 0));
    // Centres the title on x = 640 and rounds to a whole pixel: a width of 201 gives 640 - 100.5 +
    // 0.5 = 540.
    DrawTextAt(sprites, first, title, static_cast<float>(static_cast<int>(640.0f - width / 2.0f + 0.5f)) + px, 85 + py,
               0.0f, kWhite);
  }

  // The window behind the boxes and the dial, its corner decoration.
  DrawMenuNineSlice(sprites, parts, menuframes::Window36A, Rect{406, 183, 874, 480}, 36.0f);
  DrawSpriteFlipped(sprites, parts, Orrin::Tables::g_menuRectBlocks[menuframes::TabRowA].rects[2], 403.0f, 183.0f,
                    MirrorsDecoration(), false);
  if (second != nullptr) {
    DrawTextInRect(sprites, *second, GetConstText(texts.question), Rect{426, 348, 846, 388}, false, TextAlignCentred,
                   0.0f, 0.0f, text);
  }

  // The carried box at the left, the stored box at the right.
  const auto box = [&](float left, uint32_t label, int32_t count) {
    DrawMenuThreePieces(sprites, parts, menuframes::PanelBarB, Rect{left - 7, 218, left + 203, 298}, 100.0f, 43.0f,
                        false);
    if (second == nullptr) return;
    DrawTextInRect(sprites, *second, GetConstText(label), Rect{left + 37, 215, left + 247, 253}, false,
                   TextAlignLeft | TextAlignMiddle, 0.0f, 0.0f, text);
    // Clamped before the cast, as a negative count would turn into a huge unsigned number.
    DrawNumberGrouped(sprites, digitTexture, large, static_cast<uint64_t>(std::max(count, 0)),
                      static_cast<int>(left) + 57, 247, 18);
    DrawTextInRect(sprites, *second, GetConstText(kDialogUnitText), Rect{left + 87, 238, left + 153, 276}, false,
                   TextAlignLeft | TextAlignMiddle, 0.0f, 0.0f, text);
  };
  box(463.0f, kDialogCarriedLabel, carried_);
  box(693.0f, kDialogStoredLabel, stored_);

  // The dial: two digits, the arrows above and below the cursor's digit.
  DrawNumberFixedDigits(sprites, digitTexture, medium, GetValue(), 638, 412, 30, digitCount_);
  const MenuFrame& arrow = itempanelart::kArrows[2];
  // Digits are 30 pixels apart and counted from the right, so the arrows stand at 642 for the
  // units and 612 for the tens.
  const float arrowX = 642.0f - 30.0f * static_cast<float>(cursorDigit_);
  DrawSpriteFlipped(sprites, parts, arrow, arrowX, 395.0f, false, false);
  // The lower arrow is the same picture turned upside down.
  DrawSpriteFlipped(sprites, parts, arrow, arrowX, 449.0f, false, true);
  if (second != nullptr) {
    DrawTextInRect(sprites, *second, GetConstText(kDialogUnitText), Rect{690, 408, 770, 448}, false,
                   TextAlignLeft | TextAlignMiddle, 0.0f, 0.0f, text);
  }
  DrawMenuHelpText(sprites, GetConstText(kDialogHelp), 0);
  // Puts the sprite colour back to opaque white so that the fade does not carry over into what is
  // drawn next.
  sprites->setColor(1.0f, 1.0f, 1.0f, 1.0f);
}
