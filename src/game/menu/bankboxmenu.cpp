/*
 * Moves money between what the player carries and what the bank keeps. Open starts in the Choosing
 * state, where the player picks one of four actions: the two "all" choices transfer at once and
 * close the menu, the two "amount" choices switch Update over to the digit entry. Each transfer is
 * bounded by DepositRoom or WithdrawRoom, which weigh the source balance against the limit on the
 * other side. During entry, entry_ holds the digits and cursor while amount_ is the value that is
 * drawn and moved, so the two must be changed together.
 */
#include "game/menu/bankboxmenu.h"

#include <algorithm>

#include "engine/graphics/ispritedraw.h"
#include "game/menu/bankboxart.h"
#include "game/menu/menudraw.h"
#include "game/art/menuframes.h"
#include "game/art/menupieces.h"
#include "game/render/textinrect.h"
#include "game/resource/bmpfont.h"
#include "game/services/gameservices.h"
#include "game/state/consttext.h"
#include "game/ui/uiroot.h"
#include "game/ui/uiservices.h"
#include "vx/rendering/color.h"

namespace {

using namespace Orrin::UI;
using Orrin::Graphics::Rect;

void BoxSound(int32_t id) { UIServices::getInstance().PlaySe(id); }

// How much lower than in the amount panel the balances stand while choosing: under the lowered choices.
constexpr float kChoosingBalancesDrop = 370.0f;

}  // namespace

BankBoxMenu::BankBoxMenu(const BankBoxLook& look) : look_(look) { entry_.Reset(0, look.digitCount); }

// The amount put in the entry after a deposit. It is 0 here whatever room is left, so pressing OK
// again is refused until a new amount is entered.
uint32_t BankBoxMenu::ShownAfterDeposit(uint32_t) const { return 0; }

// The balances are unsigned, so the comparison comes before the subtraction: a bank at or over its
// limit gives 0 instead of wrapping round. With 500 carried, 900 banked and a limit of 1000, the
// room is 100.
uint32_t BankBoxMenu::DepositRoom() const {
  const uint32_t room = BankLimit() > Banked() ? BankLimit() - Banked() : 0;
  return std::min(Carried(), room);
}

// The mirror of DepositRoom: with 5000 banked, 700 carried and a carrying limit of 1000, 300 can
// be taken out.
uint32_t BankBoxMenu::WithdrawRoom() const {
  const uint32_t space = CarriedLimit() > Carried() ? CarriedLimit() - Carried() : 0;
  return std::min(Banked(), space);
}

// The room is read before the move, because the move changes it. The answer is the amount passed
// on, which may be 0.
uint32_t BankBoxMenu::DepositAllNow() {
  const uint32_t amount = DepositRoom();
  MoveToBank(amount);
  return amount;
}

uint32_t BankBoxMenu::WithdrawAllNow() {
  const uint32_t amount = WithdrawRoom();
  MoveToCarried(amount);
  return amount;
}

void BankBoxMenu::Open(int32_t parameter) {
  Menu::Open(parameter);
  parameter_ = parameter;
  state_ = Choosing;
  choices_.Clear();
  // The order of look_.choices must match the choice constants, since UpdateChoosing switches on
  // the cursor's position in this list.
  for (const char* key : look_.choices) choices_.Add(GetConstText(key));
  choices_.Show();
  LockKeysUntilReleased();
}

// The choices get their time here and not in Update, which ignores its argument.
bool BankBoxMenu::StepFade(float dt) {
  choices_.Update(dt);
  return Menu::StepFade(dt);
}

int32_t BankBoxMenu::Update(float) { return state_ == Choosing ? UpdateChoosing() : UpdateEntry(); }

int32_t BankBoxMenu::UpdateChoosing() {
  if (choices_.IsDecided()) {
    // The keys wait for the confirmation to play out.
    if (!choices_.IsFinished()) return MenuCode::Stay;
    // Read before the list is hidden and emptied.
    const int32_t choice = choices_.GetCursor();
    choices_.Hide();
    choices_.Clear();
    switch (choice) {
      case DepositAmount:
        state_ = Depositing;
        // A deposit starts at the largest amount possible, so OK pressed at once deposits it all:
        // with 500 carried and room for 300, the entry opens at 300. A withdrawal starts at 0.
        amount_ = DepositRoom();
        entry_.Reset(amount_, look_.digitCount);
        entry_.SetValue(amount_);
        break;
      case DepositAll:
        DepositAllNow();
        BoxSound(kMoneySound);
        return MenuCode::CloseAll;
      case WithdrawAmount:
        state_ = Withdrawing;
        amount_ = 0;
        entry_.Reset(WithdrawRoom(), look_.digitCount);
        break;
      case WithdrawAll:
        WithdrawAllNow();
        BoxSound(kMoneySound);
        return MenuCode::CloseAll;
      default: return MenuCode::CloseAll;
    }
    return MenuCode::Stay;
  }
  return UpdateChoiceKeys(choices_, kConfirmSound) ? MenuCode::CloseAll : MenuCode::Stay;
}

// Handles one action per call, in the order of the tests: sideways keys, up and down, OK, then
// cancel.
int32_t BankBoxMenu::UpdateEntry() {
  const bool left = MenuKeyRepeat(MenuCursorLeft);
  const bool up = MenuKeyRepeat(MenuCursorUp);
  if (left || MenuKeyRepeat(MenuCursorRight)) {
    // Left goes towards the higher digits.
    if (entry_.MoveCursor(left ? 1 : -1)) BoxSound(SoundCursor);
  } else if (up || MenuKeyRepeat(MenuCursorDown)) {
    if (entry_.Step(up ? 1 : -1)) {
      // amount_ follows the entry only after an accepted step; a refused one leaves both as they
      // were.
      amount_ = entry_.GetValue();
      BoxSound(SoundCursor);
    } else {
      BoxSound(SoundRefused);
    }
  } else if (MenuKeyPressed(MenuOk)) {
    if (amount_ == 0) {
      BoxSound(SoundRefused);
      return MenuCode::Stay;
    }
    if (state_ == Depositing) {
      // The room is worked out afresh and caps the amount once more, so the move keeps to the
      // balances and limits of this moment.
      MoveToBank(std::min(amount_, DepositRoom()));
      // Asked again after the move, to give the entry its new bound. Depositing 200 of 500 carried
      // with a bank room of 300 leaves min(300, 100) = 100.
      const uint32_t next = DepositRoom();
      entry_.Reset(next, look_.digitCount);
      amount_ = ShownAfterDeposit(next);
      entry_.SetValue(amount_);
    } else {
      MoveToCarried(std::min(amount_, WithdrawRoom()));
      entry_.Reset(WithdrawRoom(), look_.digitCount);
      // The entry stays open after a transfer, ready for another withdrawal from 0.
      amount_ = 0;
    }
    BoxSound(kMoneySound);
  } else if (MenuKeyPressed(MenuCancel)) {
    // The whole menu closes: there is no step back to the choice.
    BoxSound(SoundCancel);
    return MenuCode::CloseAll;
  }
  return MenuCode::Stay;
}

// ---- the screen ----

void BankBoxMenu::DrawTitle(const char* key) const {
  Orrin::Graphics::IOrrinSpriteDraw* sprites = GameServices::getInstance().sprites;
  DrawMenuThreePieces(sprites, GetMenuTexture(MenuTexture::WindowParts), menuframes::TitleBar, Rect{311, 81, 969, 136},
                      42.0f, 42.0f, false);
  Orrin::FontLib::CBmpFont* font = GameServices::getInstance().Font(kFirstFont);
  if (font == nullptr) return;
  const char* text = GetConstText(key);
  const auto width = static_cast<float>(font->getTextWidth(text, 0));
  // Centred on x = 640, the middle of the title bar: a text 200 pixels wide starts at 540.
  DrawTextAt(sprites, font, text, 640.0f - width / 2.0f, 85.0f, 0.0f, kWhite);
}

void BankBoxMenu::Draw() {
  Orrin::Graphics::IOrrinSpriteDraw* sprites = GameServices::getInstance().sprites;
  if (sprites == nullptr || !IsOpen()) return;
  const float fade = GetFade();
  sprites->fillRect(vx::Color{0.0f, 0.0f, 0.0f, 0.7f * fade}, nullptr);
  sprites->setColor(1.0f, 1.0f, 1.0f, fade);
  if (state_ == Choosing) {
    DrawTitle(look_.choiceTitle);
    DrawMenuHelpText(sprites, GetConstText(look_.choiceHelp), 0);
    choices_.Draw();
    // What is carried and what is kept, under the choices, so that a choice is made knowing both.
    DrawBalances(fade, kChoosingBalancesDrop);
  } else {
    DrawEntry(fade);
    DrawTransferPanel(fade);
  }
  // The drawer is shared, so its colour goes back to opaque white for whatever is drawn next.
  sprites->setColor(1.0f, 1.0f, 1.0f, 1.0f);
}

void BankBoxMenu::DrawEntry(float fade) const {
  Orrin::Graphics::IOrrinSpriteDraw* sprites = GameServices::getInstance().sprites;
  vx::Texture* pieces = GetMenuTexture(MenuTexture::Arrows);
  sprites->setColor(1.0f, 1.0f, 1.0f, fade);
  DrawFrameAt(sprites, pieces, bankboxart::kEntryBox, 404.0f, 296.0f);
  if (Orrin::FontLib::CBmpFont* font = GameServices::getInstance().Font(kSecondFont)) {
    DrawTextInRect(sprites, *font, GetConstText(look_.unit), Rect{look_.entryUnitX, 408, look_.entryUnitX + 80, 448},
                   false, TextAlignCentred, 0.0f, 0.0f, vx::Color{1.0f, 1.0f, 1.0f, fade});
  }
  DrawNumberFixedDigits(sprites, GetMenuTexture(MenuTexture::Digits),
                        Orrin::Tables::g_menuRectBlocks[menuframes::DigitsLarge].rects, static_cast<int>(amount_),
                        static_cast<int>(look_.entryX), 412, 30, look_.digitCount);
  // The cursor counts digits from the lowest, at the right, and each digit is 30 pixels wide.
  // Cursor 2 therefore stands at entryX + 3 - 60, which is 57 left of entryX.
  const float cursorX = look_.entryX + 3.0f - 30.0f * static_cast<float>(entry_.cursor);
  DrawSpriteFlipped(sprites, pieces, bankboxart::kCursor, cursorX, 395.0f, false, false);
  DrawSpriteFlipped(sprites, pieces, bankboxart::kCursor, cursorX, 449.0f, false, true);
  DrawMenuHelpText(sprites, GetConstText(look_.entryHelp), 0);
}

void BankBoxMenu::DrawTransferPanel(float fade) const {
  Orrin::Graphics::IOrrinSpriteDraw* sprites = GameServices::getInstance().sprites;
  vx::Texture* pieces = GetMenuTexture(MenuTexture::Arrows);
  const bool deposit = state_ == Depositing;
  DrawTitle(deposit ? look_.depositTitle : look_.withdrawTitle);
  sprites->setColor(1.0f, 1.0f, 1.0f, fade);
  const vx::Color text{1.0f, 1.0f, 1.0f, fade};
  Orrin::FontLib::CBmpFont* second = GameServices::getInstance().Font(kSecondFont);
  if (second != nullptr) {
    DrawTextInRect(sprites, *second, GetConstText(deposit ? look_.depositPrompt : look_.withdrawPrompt),
                   Rect{426, 348, 846, 388}, false, TextAlignCentred, 0.0f, 0.0f, text);
  }
  // The arrow points from the purse to the bank, or back for a withdrawal.
  const Rect arrow{303, 183, 303 + bankboxart::kArrowWidth, 183 + bankboxart::kArrowHeight};
  if (deposit) {
    DrawMenuPiece(sprites, pieces, bankboxart::kArrow, arrow);
  } else {
    // Swapping left and right in the destination mirrors the arrow: it runs from x = 970 back to
    // 303.
    DrawMenuPiece(sprites, pieces, bankboxart::kArrow, Rect{arrow.right, arrow.top, arrow.left, arrow.bottom});
  }
  DrawBalances(fade, 0.0f);
}

// dy lowers the whole block together: with the choosing drop of 370 the icons move from y = 218 to
// 588.
void BankBoxMenu::DrawBalances(float fade, float dy) const {
  Orrin::Graphics::IOrrinSpriteDraw* sprites = GameServices::getInstance().sprites;
  vx::Texture* pieces = GetMenuTexture(MenuTexture::Arrows);
  sprites->setColor(1.0f, 1.0f, 1.0f, fade);
  const vx::Color text{1.0f, 1.0f, 1.0f, fade};
  Orrin::FontLib::CBmpFont* second = GameServices::getInstance().Font(kSecondFont);
  vx::Texture* digits = GetMenuTexture(MenuTexture::Digits);
  const MenuFrame* small = Orrin::Tables::g_menuRectBlocks[menuframes::DigitsSmall].rects;
  struct Side {
    const MenuFrame& icon;
    float iconX;
    const char* label;
    float labelX;
    float underlineX;
    uint32_t amount;
    float amountX;
    float unitX;
  };
  // Both balances are read anew on every draw, so a transfer shows at once. The bank's icon, label
  // and underline stand 330 pixels right of the purse's, while the amounts and units take their
  // places from look_.
  const Side sides[2] = {
      {bankboxart::kPurse, 363, look_.carriedLabel, 400, 356, Carried(), look_.carriedX, look_.carriedUnitX},
      {bankboxart::kBank, 693, look_.bankLabel, 730, 686, Banked(), look_.bankX, look_.bankUnitX},
  };
  for (const Side& side : sides) {
    DrawFrameAt(sprites, pieces, side.icon, side.iconX, 218.0f + dy);
    DrawFrameAt(sprites, pieces, bankboxart::kUnderline, side.underlineX, 271.0f + dy);
    // Without the font the labels and units are left out, but icons, underlines and amounts are
    // still drawn.
    if (second != nullptr) {
      DrawTextInRect(sprites, *second, GetConstText(side.label),
                     Rect{side.labelX, 215 + dy, side.labelX + 210, 253 + dy}, false, TextAlignLeft | TextAlignMiddle,
                     0.0f, 0.0f, text);
      DrawTextInRect(sprites, *second, GetConstText(look_.unit), Rect{side.unitX, 235 + dy, side.unitX + 66, 273 + dy},
                     false, TextAlignCentred, 0.0f, 0.0f, text);
    }
    DrawNumberGrouped(sprites, digits, small, side.amount, static_cast<int>(side.amountX), static_cast<int>(245 + dy),
                      18);
  }
}
