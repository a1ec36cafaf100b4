/*
 * Edits a password held as one UTF-8 character per cell, picked from an on-screen grid. cursor_ is
 * the place on the grid and caret_ the place in the text; typing, deleting and Reset change the
 * cells, and BuildText joins them for the checker. Update runs one of three modes, typing or one
 * of two answer screens, and returns false when the input is over; IsConfirmed then tells a
 * confirmed password from quitting. Draw follows drawnMode_, the mode as it was when the last
 * Update began.
 */
#include "game/menu/passwordinput.h"

#include <algorithm>
#include <cstring>

#include "engine/graphics/ispritedraw.h"
#include "game/menu/menu.h"
#include "game/menu/menudraw.h"
#include "game/art/menuframes.h"
#include "game/art/menupieces.h"
#include "game/resource/bmpfont.h"
#include "game/services/gameservices.h"
#include "game/state/consttext.h"
#include "game/art/layouttables.h"
#include "game/ui/uiroot.h"
#include "game/ui/uiservices.h"
#include "vx/rendering/color.h"
#include "vx/text/encoding.h"

namespace {

using namespace Orrin::UI;
using Orrin::Graphics::Rect;

// U+3000, the ideographic space that fills a gap left before a typed character.
constexpr char kGapFill[4] = {'\xE3', '\x80', '\x80', '\0'};

// The side of a text cell and of a key, and the height of the two wide buttons as well.
constexpr float kPasswordCellSize = 40.0f;
constexpr float kPasswordButtonWidth = 248.0f;
constexpr vx::Color kPasswordCaretColour{0.945f, 1.0f, 0.306f, 0.5f};
constexpr vx::Color kPasswordCellColour{1.0f, 1.0f, 1.0f, 0.5f};

void PasswordSound(int32_t id) { UIServices::getInstance().PlaySe(id); }

// Matches the whole label, so a longer string that merely begins with the character does not
// count.
bool IsLabel(const char* cell, char label) { return cell != nullptr && cell[0] == label && cell[1] == '\0'; }

// The text centred over the box's width with its top at y.
void DrawCentred(Orrin::Graphics::IOrrinSpriteDraw* sprites, Orrin::FontLib::CBmpFont* font, const char* text,
                 float left, float width, float y) {
  if (font == nullptr || text == nullptr) return;
  // A text 20 wide in a 40 wide box at 245 starts at 255. One wider than the box gets a negative
  // offset and sticks out equally on both sides.
  const auto textWidth = static_cast<float>(font->getTextWidth(text, 0));
  DrawTextAt(sprites, font, text, left + (width - textWidth) / 2.0f, y, 0.0f, kWhite);
}

}  // namespace

// The screens must not be null, as they are used without a test. An empty checker is allowed and
// turns down every password.
CQuelsworthPasswordInput::CQuelsworthPasswordInput(std::unique_ptr<IPasswordAnswerScreens> screens, Checker checker)
    : screens_(std::move(screens)), checker_(std::move(checker)) {
  screens_->HideAll();
}

CQuelsworthPasswordInput::~CQuelsworthPasswordInput() = default;

const char* CQuelsworthPasswordInput::GridCell(int32_t cell) {
  // The grid row by row: "@" cells send the cursor to the quit button, "/"
  // cells belong to the submit button.
  return cell >= 0 && cell < kGridCells ? Orrin::Tables::g_passwordKeyboardGlyphs[static_cast<size_t>(cell)] : nullptr;
}

// The length is bounded by the cell because a character that fills all its bytes leaves no
// terminator.
std::string CQuelsworthPasswordInput::TextCell(int32_t cell) const {
  if (cell < 0 || cell >= kTextCells) return {};
  const Cell& bytes = cells_[static_cast<size_t>(cell)];
  return std::string(bytes.data(), strnlen(bytes.data(), bytes.size()));
}

void CQuelsworthPasswordInput::Reset(const std::string& text, float alpha) {
  alpha_ = alpha;
  cursor_ = 0;
  caret_ = 0;
  count_ = 0;
  cells_ = {};
  // One character per cell; a lead byte that claims more than a cell holds,
  // or more than the text has left, ends the copy.
  size_t at = 0;
  while (at < text.size() && count_ < kTextCells) {
    const uint8_t length = Utf8SequenceLength(static_cast<uint8_t>(text[at]));
    // The bound check comes before the copy: a three-byte character with two bytes left stops the
    // loop, and the cells before it stay filled.
    if (length == 0 || length > 4 || at + length > text.size()) break;
    std::memcpy(cells_[static_cast<size_t>(count_)].data(), text.data() + at, length);
    at += length;
    ++count_;
  }
  // Only the count is capped; a text that reaches the last cell keeps its character there.
  count_ = std::min(count_, kTextCells - 1);
  // Both modes are set, or a Draw before the next Update could still show the former answer
  // screen.
  mode_ = drawnMode_ = Typing;
  confirmed_ = 0.0f;
}

std::string CQuelsworthPasswordInput::BuildText() const {
  std::string text;
  for (int32_t cell = 0; cell < kTextCells; ++cell) {
    const std::string character = TextCell(cell);
    // The first empty cell ends the text, which is why Type must leave no gap before a character.
    if (character.empty()) break;
    text += character;
  }
  return text;
}

bool CQuelsworthPasswordInput::Update(float dt) {
  // Taken before the mode can change, so an answer screen opened in this update is drawn from the
  // next one on.
  drawnMode_ = mode_;
  bool stay = true;
  switch (mode_) {
    case Confirming:
      if (screens_->IsConfirmationDone()) {
        // An answer other than 1 goes back to typing with the cells and the caret untouched.
        if (screens_->GetConfirmationAnswer() == 1) {
          confirmed_ = kConfirmed;
        } else {
          mode_ = Typing;
        }
        screens_->HideAll();
        stay = !IsConfirmed();
      }
      break;
    case BadPassword:
      if (screens_->IsBadPasswordDone()) {
        mode_ = Typing;
        screens_->HideAll();
      }
      break;
    case Typing: stay = UpdateTyping(); break;
  }
  // Runs after the mode's own step, so a screen just shown by Submit is updated before it is first
  // drawn.
  screens_->Update(dt);
  return stay;
}

bool CQuelsworthPasswordInput::UpdateTyping() {
  // Kept because the jump on a "/" cell depends on where the cursor came from.
  const int32_t before = cursor_;
  bool moved = true;
  if (MenuKeyRepeat(MenuCursorUp)) {
    MoveCursor(-kGridColumns, true);
  } else if (MenuKeyRepeat(MenuCursorDown)) {
    MoveCursor(kGridColumns, true);
  } else if (MenuKeyRepeat(MenuCursorLeft)) {
    MoveCursor(-1, false);
  } else if (MenuKeyRepeat(MenuCursorRight)) {
    MoveCursor(1, false);
  } else if (MenuKeyRepeat(MenuTabLeft)) {
    // The caret stops at both ends of the text cells, while the grid cursor wraps round.
    caret_ = static_cast<int8_t>(std::max(caret_ - 1, 0));
  } else if (MenuKeyRepeat(MenuTabRight)) {
    caret_ = static_cast<int8_t>(std::min(caret_ + 1, kTextCells - 1));
  } else {
    moved = false;
  }
  if (moved) {
    PasswordSound(SoundCursor);
    const char* cell = GridCell(cursor_);
    if (IsLabel(cell, '@')) cursor_ = kQuitCell;
    // A "/" cell normally pulls the cursor onto the submit button. Coming from that button, the
    // same pull would hold the cursor there for good, so it goes to kSubmitRowStart instead. The
    // label read before the jump is tested, so the line above does not affect this one.
    if (IsLabel(cell, '/')) cursor_ = before == kSubmitCell ? kSubmitRowStart : kSubmitCell;
    // A move ends the update, so OK or cancel pressed in the same update is not handled.
    return true;
  }
  if (MenuKeyPressed(MenuOk)) {
    const char* cell = GridCell(cursor_);
    if (cursor_ == kQuitCell) {
      PasswordSound(SoundCancel);
      // Quitting leaves confirmed_ as it is, which is how the caller can tell it from a confirmed
      // password.
      return false;
    }
    if (cursor_ == kSubmitCell) {
      PasswordSound(SoundDecide);
      Submit();
      return true;
    }
    Type(cell);
    PasswordSound(SoundDecide);
  } else if (MenuKeyPressed(MenuCancel)) {
    PasswordSound(SoundCancel);
    DeleteAtCaret();
  } else if (MenuKeyPressed(MenuFunction3)) {
    PasswordSound(SoundDecide);
    Submit();
  }
  return true;
}

void CQuelsworthPasswordInput::MoveCursor(int32_t step, bool vertical) {
  // Round the column or the row, over the cells that hold nothing; every row
  // and column holds a cell, so the walk ends.
  int32_t cell = cursor_;
  do {
    if (vertical) {
      // The size is added before the remainder because % keeps a negative sign in C++: from column
      // 0 a step of -1 gives kGridColumns - 1, the last column. The vertical walk wraps over the
      // whole grid in the same way.
      cell = (cell + step + kGridCells) % kGridCells;
    } else {
      const int32_t rowStart = cell - cell % kGridColumns;
      cell = rowStart + (cell - rowStart + step + kGridColumns) % kGridColumns;
    }
  } while (GridCell(cell) == nullptr);
  cursor_ = static_cast<int8_t>(cell);
}

// Overwrites the cell at the caret and does not push later characters along.
void CQuelsworthPasswordInput::Type(const char* character) {
  if (character == nullptr) return;
  Cell& target = cells_[static_cast<size_t>(caret_)];
  target = {};
  std::memcpy(target.data(), character, std::min(std::strlen(character), target.size()));
  // Fills backwards up to the nearest used cell. With text in cells 0 to 2 and the caret at 5,
  // cells 4 and 3 get the filler; without it BuildText would stop at cell 3 and lose the new
  // character.
  for (int32_t cell = caret_ - 1; cell >= 0 && TextCell(cell).empty(); --cell) {
    std::memcpy(cells_[static_cast<size_t>(cell)].data(), kGapFill, sizeof(kGapFill));
  }
  // At the last cell the caret stays, so the next character typed replaces that one.
  caret_ = static_cast<int8_t>(std::min(caret_ + 1, kTextCells - 1));
}

void CQuelsworthPasswordInput::DeleteAtCaret() {
  // On an empty cell this acts as a backspace: with ABC and the caret at 3, it steps to 2 and
  // removes C. On a filled cell the caret stays: at 1, B goes and AC remains.
  if (TextCell(caret_).empty()) caret_ = static_cast<int8_t>(std::max(caret_ - 1, 0));
  // The rest moves one cell left and the last cell is emptied. With the caret on the last cell the
  // moved range is empty and the clearing alone deletes.
  std::move(cells_.begin() + caret_ + 1, cells_.end(), cells_.begin() + caret_);
  cells_.back() = {};
}

void CQuelsworthPasswordInput::Submit() {
  // The key that submitted is not the answer screens' first key.
  LockKeysUntilReleased();
  const std::string text = BuildText();
  // The text passed to the checker is the same one the confirmation screen is given.
  if (checker_ && checker_(text)) {
    screens_->ShowConfirmation(text);
    mode_ = Confirming;
  } else {
    ShowBadPassword();
  }
}

void CQuelsworthPasswordInput::ShowBadPassword() {
  screens_->ShowBadPassword();
  mode_ = BadPassword;
  // Cleared so that a confirmation from before cannot be read as the result of this attempt.
  confirmed_ = 0.0f;
}

// ---- the screen ----

void CQuelsworthPasswordInput::Draw() {
  Orrin::Graphics::IOrrinSpriteDraw* sprites = GameServices::getInstance().sprites;
  // DrawTyping uses the sprites without a test of its own and relies on this one.
  if (sprites == nullptr) return;
  DrawTyping(alpha_);
  if (drawnMode_ == Typing) return;
  const float alpha = sprites->getColor().a;
  // A second layer of black over the typing screen, so that the answer screen stands out from it.
  sprites->fillRect(vx::Color{0.0f, 0.0f, 0.0f, 0.7f * alpha_ * alpha}, nullptr);
  screens_->Draw();
}

void CQuelsworthPasswordInput::DrawTyping(float alpha) const {
  Orrin::Graphics::IOrrinSpriteDraw* sprites = GameServices::getInstance().sprites;
  // The alpha of the current draw colour is the fade set from outside; the filled boxes below
  // multiply it in themselves.
  const float fade = sprites->getColor().a;
  sprites->fillRect(vx::Color{0.0f, 0.0f, 0.0f, 0.7f * alpha * fade}, nullptr);
  vx::Texture* parts = GetMenuTexture(MenuTexture::WindowParts);
  DrawMenuThreePieces(sprites, parts, menuframes::TitleBar, Rect{318, 28, 958, 83}, 42.0f, 42.0f, false);
  DrawMenuNineSlice(sprites, parts, menuframes::Window36A, Rect{141, 161, 1139, 269}, 36.0f);
  DrawMenuNineSlice(sprites, parts, menuframes::Window36A, Rect{141, 265, 1139, 683}, 36.0f);
  Orrin::FontLib::CBmpFont* first = GameServices::getInstance().Font(kFirstFont);
  Orrin::FontLib::CBmpFont* second = GameServices::getInstance().Font(kSecondFont);
  if (first != nullptr) DrawTextAt(sprites, first, GetConstText("QuelsworthPasswordInput_kMenuTitle_0"), 573, 32, 0, kWhite);
  if (second != nullptr) {
    DrawTextAt(sprites, second, "\xF0\x9F\x8C\x9E", 191, 200, 0, kWhite);  // U+1F31E
    DrawTextAt(sprites, second, "\xF0\x9F\x8C\x9F", 1051, 200, 0, kWhite);  // U+1F31F
  }
  const auto fill = [&](const vx::Color& colour, const Rect& box) {
    sprites->fillRect(vx::Color{colour.r, colour.g, colour.b, colour.a * fade}, &box);
  };
  for (int32_t cell = 0; cell < kTextCells; ++cell) {
    // Cells are 50 apart and 40 wide: cell 3 runs from 395 to 435, with a gap of 10 before the
    // next.
    const float left = 245.0f + 50.0f * static_cast<float>(cell);
    fill(cell == caret_ ? kPasswordCaretColour : kPasswordCellColour, Rect{left, 195, left + kPasswordCellSize, 235});
    const std::string character = TextCell(cell);
    if (!character.empty()) DrawCentred(sprites, first, character.c_str(), left, kPasswordCellSize, 192.0f);
  }
  for (int32_t cell = 0; cell < kGridCells; ++cell) {
    const char* label = GridCell(cell);
    // The "@" and "/" cells just steer the cursor and are not drawn; the two buttons are drawn
    // once, at their own cells.
    if (label == nullptr || IsLabel(label, '@') || IsLabel(label, '/')) continue;
    const Orrin::Tables::KeyboardCell& place = Orrin::Tables::g_passwordKeyboardCells[static_cast<size_t>(cell)];
    const float left = place.x;
    const float top = place.y;
    const bool button = cell == kQuitCell || cell == kSubmitCell;
    const float width = button ? kPasswordButtonWidth : kPasswordCellSize;
    fill(cell == cursor_ ? kPasswordCaretColour : kPasswordCellColour, Rect{left, top, left + width, top + kPasswordCellSize});
    // The buttons show a translated text in place of their grid label.
    const char* text = cell == kQuitCell     ? GetConstText("const_g_pszHelpText_2")
                       : cell == kSubmitCell ? GetConstText("game_setting_window_67")
                                             : label;
    DrawCentred(sprites, first, text, left, width, top - 3.0f);
  }
  DrawMenuHelpText(sprites, GetConstText("HelpBar_QuelsworthPasswordInput"), 0);
}
