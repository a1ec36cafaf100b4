/*
 * Runs the name entry frame by frame: Update turns a key into an edit of the shared text editor,
 * and Draw reads that editor back to paint the field, the tabs and the grid. Setup picks the pages
 * and Begin empties the editor, so both belong before the first Update. The edits find their place
 * from the editor's own caret, so no second copy of the text or caret is kept here. In keyboard
 * mode Update handles nothing but Escape. Update answers false in the frame that calls Commit.
 */
#include "game/menu/nameinput.h"

#include <algorithm>
#include <array>
#include <memory>

#include "engine/graphics/ispritedraw.h"
#include "engine/input/inputsystem.h"
#include "engine/input/keyboarddevice.h"
#include "engine/input/virtualkey.h"
#include "engine/system/singleton.h"
#include "game/files/textkeyhash.h"
#include "game/item/itemnamechars.h"
#include "game/menu/menu.h"
#include "game/menu/menudraw.h"
#include "game/art/menuframes.h"
#include "game/art/menupieces.h"
#include "game/render/textinrect.h"
#include "game/resource/bmpfont.h"
#include "game/save/keyconfig.h"
#include "game/services/gamelanguage.h"
#include "game/services/gameservices.h"
#include "game/state/consttext.h"
#include "game/ui/uiroot.h"
#include "game/ui/uiservices.h"
#include "vx/platform/textinput.h"
#include "vx/rendering/color.h"
#include "vx/text/encoding.h"

namespace {

using Orrin::Graphics::Rect;
using namespace Orrin::UI;

constexpr int kEscapeKey = 0;  // the engine's key code of Escape
constexpr int kKeyboardDevice = 0;
constexpr char16_t kFirstKatakanaOffset = 0x60;  // katakana sit this far above their hiragana

constexpr uint32_t kTitleText = HashFnv1String("name_input_kMenuTitle_0");
constexpr uint32_t kGridHelpText = HashFnv1String("HelpBar_nameHelp");
constexpr uint32_t kKeyboardHelpText = HashFnv1String("HelpBar_nameKeybordHelp");
// Indexed by page id, not by tab position: an entry with the Latin page alone shows caption 2 on
// its first tab.
constexpr uint32_t kTabCaptions[] = {HashFnv1String("name_input_kTabCaption_0"),
                                     HashFnv1String("name_input_kTabCaption_1"),
                                     HashFnv1String("name_input_kTabCaption_2")};

// Each page row by row, 15 characters a row; U+3000 is a real cell.
constexpr const char16_t* kPageRows[CNameInput::PageCount][CNameInput::kRows] = {
    {u"あいうえおはひふへほがぎぐげご", u"かきくけこまみむめもざじずぜぞ", u"さしすせそや　ゆ　よだぢづでど",
     u"たちつてとらりるれろばびぶべぼ", u"なにぬねのわ　を　んぱぴぷぺぽ", u"ぁぃぅぇぉゃゅょっ・ー！？、。"},
    {u"アイウエオハヒフヘホガギグゲゴ", u"カキクケコマミムメモザジズゼゾ", u"サシスセソヤ　ユ　ヨダヂヅデド",
     u"タチツテトラリルレロバビブベボ", u"ナニヌネノワ　ヲ　ンパピプペポ", u"ァィゥェォャュョッ・ー！？、。"},
    {u"ABCDEabcde12345", u"FGHIJfghij67890", u"KLMNOklmno「」○△□", u"PQRSTpqrst（）￥％＠",
     u"UVWXYuvwxy【】＆＝※", u"Z…～★♪z＋×：・ー！？、。"},
};

// The hiragana variant groups; the katakana ones are the same shifted.
constexpr const char16_t* kVariantGroups[] = {
    u"あぁ", u"いぃ", u"うぅ", u"えぇ", u"おぉ", u"かが", u"きぎ", u"くぐ", u"けげ", u"こご",
    u"さざ", u"しじ", u"すず", u"せぜ", u"そぞ", u"ただ", u"ちぢ", u"つづっ", u"てで", u"とど",
    u"はばぱ", u"ひびぴ", u"ふぶぷ", u"へべぺ", u"ほぼぽ", u"やゃ", u"ゆゅ", u"よょ", u"わゎ",
};

// Both colours are half transparent by themselves and Shaded multiplies the entry's alpha on top,
// so at alpha 0.5 a box is filled at 0.25.
constexpr vx::Color kLit{0.945f, 1.0f, 0.306f, 0.5f};
constexpr vx::Color kPlain{1.0f, 1.0f, 1.0f, 0.5f};

// Grid and text field places on the 1280 x 720 canvas.
constexpr float kCellSize = 40.0f;
constexpr float kCellPitch = 52.0f;
constexpr float kGridLeft = 220.0f;
constexpr float kGridTop = 355.0f;
// Measured from the left edge of one group of five columns to the next: a group is 4 x 52 + 40 =
// 248 wide, which leaves 52 between the groups.
constexpr float kGroupPitch = 300.0f;
constexpr int kGroupColumns = 5;
constexpr float kFieldLeft = 245.0f;
constexpr float kFieldTop = 195.0f;
constexpr float kFieldRight = 1045.0f;
constexpr float kFieldBottom = 235.0f;
constexpr float kMinCaretWidth = 4.0f;
constexpr int kFieldSpacing = 2;
constexpr float kTabSpacing = 3.0f;
constexpr float kDim = 0.7f;

bool IsHigh(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLow(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

void NameInputSound(int32_t id) { UIServices::getInstance().PlaySe(id); }

// Reads Escape from the keyboard device itself and not through the menu keys, because
// ToggleKeyboardMode disables the keyboard for those while the player types. Without an input
// system or a free keyboard the key counts as not pressed.
bool FreeKeyboardEscape() {
  auto* input = Orrin::System::singleton<Orrin::InputSystem::QzInputSystem>::findInstance();
  if (input == nullptr) return false;
  const auto device = input->findFreeKeyboard();
  const auto* keyboard = dynamic_cast<const Orrin::InputSystem::QzKeyboardDevice*>(device.get());
  return keyboard != nullptr && keyboard->isPressed(kEscapeKey);
}

// The whole character at a position: its length in units (2 for a pair), 0 at the end.
int32_t CharacterLength(vx::WStringView text, int32_t at) {
  // A position outside the text has length 0, so a caret at the end selects nothing in TypeOver
  // and stays put in StepCaret.
  if (at < 0 || static_cast<size_t>(at) >= text.size()) return 0;
  const bool pair = IsHigh(text[static_cast<size_t>(at)]) && static_cast<size_t>(at) + 1 < text.size() &&
                    IsLow(text[static_cast<size_t>(at) + 1]);
  return pair ? 2 : 1;
}

// The start of the whole character that ends at a position.
int32_t PreviousCharacter(vx::WStringView text, int32_t at) {
  if (at <= 0) return 0;
  const int32_t before = at - 1;
  // A pair needs two units before the position, hence the test of before: with a pair at 0 and 1,
  // position 2 gives before = 1 and the answer 0. A low half without a high half in front counts
  // as a character of its own.
  if (before > 0 && IsLow(text[static_cast<size_t>(before)]) && IsHigh(text[static_cast<size_t>(before - 1)])) {
    return before - 1;
  }
  return before;
}

// The cells' characters as UTF-8 for drawing, made once.
const std::string& CellText(int32_t page, int32_t cell) {
  // Built on the first call and then kept, since DrawGrid asks for 90 cells a frame. The index is
  // page x 90 + cell, so cell 16 of page 1 is entry 106. The arguments are not checked here;
  // GetPageId and the loop in DrawGrid keep them in range.
  static const auto texts = [] {
    auto table = std::make_unique<std::array<std::string, CNameInput::PageCount * CNameInput::kCells>>();
    for (int32_t p = 0; p < CNameInput::PageCount; ++p) {
      for (int32_t c = 0; c < CNameInput::kCells; ++c) {
        const char16_t unit = CNameInput::CellCharacter(p, c);
        (*table)[static_cast<size_t>(p * CNameInput::kCells + c)] = WholeUtf16ToUtf8(vx::WStringView(&unit, 1));
      }
    }
    return table;
  }();
  return (*texts)[static_cast<size_t>(page * CNameInput::kCells + cell)];
}

// The 15 columns stand in three groups of five. Cell 37 is row 2, column 7, which is the third
// column of the second group: x = 220 + 2 x 52 + 300 = 624 and y = 355 + 2 x 52 = 459.
Rect CellBox(int32_t cell) {
  const int32_t row = cell / CNameInput::kColumns;
  const int32_t column = cell % CNameInput::kColumns;
  const float x = kGridLeft + kCellPitch * static_cast<float>(column % kGroupColumns) +
                  kGroupPitch * static_cast<float>(column / kGroupColumns);
  const float y = kGridTop + kCellPitch * static_cast<float>(row);
  return Rect{x, y, x + kCellSize, y + kCellSize};
}

// The colour with its red, green and blue times `light` and its alpha times `alpha`.
vx::Color Shaded(vx::Color colour, float light, float alpha) {
  colour.r *= light;
  colour.g *= light;
  colour.b *= light;
  colour.a *= alpha;
  return colour;
}

}  // namespace

CNameInput::CNameInput() : escapePressed_(FreeKeyboardEscape) {}

char16_t CNameInput::CellCharacter(int32_t page, int32_t cell) {
  // SetCursor takes a cell without checking it, so this test is what keeps TypeCell inside the
  // table: a cell outside it gives 0 and nothing is typed.
  if (page < 0 || page >= PageCount || cell < 0 || cell >= kCells) return 0;
  return kPageRows[page][cell / kColumns][cell % kColumns];
}

// Tries each group as it stands and then shifted to katakana, and returns the member after the
// match, wrapping at the group's end. つ gives づ, then っ, then つ again; ツ (U+30C4) matches つ
// (U+3064) + 0x60 and gives ヅ.
char16_t CNameInput::NextVariant(char16_t c) {
  for (const char16_t* group : kVariantGroups) {
    const vx::WStringView members(group);
    for (const char16_t offset : {char16_t{0}, kFirstKatakanaOffset}) {
      for (size_t i = 0; i < members.size(); ++i) {
        if (static_cast<char16_t>(members[i] + offset) != c) continue;
        return static_cast<char16_t>(members[(i + 1) % members.size()] + offset);
      }
    }
  }
  return c;
}

// pages_ holds page ids while page_ is a position in that list: with the Latin page alone page_ is
// 0 and GetPageId gives 2. The editor's text is not touched here.
void CNameInput::Setup(float alpha) {
  pages_.clear();
  if (GameServices::getInstance().language == GameLanguage::Japanese) {
    pages_ = {Hiragana, Katakana, Latin};
  } else {
    pages_ = {Latin};
  }
  alpha_ = alpha;
  page_ = 0;
  cursor_ = 0;
  candidates_.clear();
  candidateIndex_ = 0;
}

void CNameInput::Begin() {
  cursor_ = 0;
  vx::TextInput* editor = vx::getTextInput();
  if (editor == nullptr) return;
  // The keyboard's menu keys come back with the mode's end, as Escape brings them back.
  if (editor->isActive()) ToggleKeyboardMode();
  // The limit is set after the reset, so the entry does not rely on a reset keeping it.
  editor->reset();
  editor->setMaxLength(static_cast<uint32_t>(kItemNameUnits));
}

bool CNameInput::IsKeyboardMode() const {
  const vx::TextInput* editor = vx::getTextInput();
  return editor != nullptr && editor->isActive();
}

void CNameInput::SetText(std::string_view utf8) {
  vx::TextInput* editor = vx::getTextInput();
  if (editor == nullptr) return;
  // The mode is read before the reset and put back after it, whatever the reset does to the flag.
  // setActive is called directly because the mode does not really change, so the keyboard's menu
  // keys must stay as they are.
  const bool keyboardMode = editor->isActive();
  editor->reset();
  editor->setActive(keyboardMode);
  editor->setMaxLength(static_cast<uint32_t>(kItemNameUnits));
  vx::WString wide;
  // The cut is made in the UTF-8 text but counts UTF-16 units, so the converted text already fits
  // the limit when it is inserted.
  static_cast<void>(ConvertUtf8ToUtf16(utf8.substr(0, Utf8LengthWithinUnits(utf8, kItemNameUnits)), wide));
  editor->insertText(wide);
}

std::string CNameInput::GetText() const {
  const vx::TextInput* editor = vx::getTextInput();
  return editor != nullptr ? WholeUtf16ToUtf8(editor->getText()) : std::string();
}

// Overwrites instead of inserting: the character at the caret is selected and deleted, and the new
// text goes into the gap. With "abc" and the caret at 1, typing X gives "aXc". At the end of the
// text nothing is deleted, so the text grows if there is room.
void CNameInput::TypeOver(vx::WStringView text) {
  vx::TextInput* editor = vx::getTextInput();
  if (editor == nullptr) return;
  const int32_t caret = editor->getSelectionStart();
  editor->setSelection(caret, caret + CharacterLength(editor->getText(), caret));
  editor->deleteSelection();
  // Counted after the deletion, so a full name can still have a character replaced. The min keeps
  // the unsigned subtraction from wrapping should the editor hold more than the limit.
  const size_t room = kItemNameUnits - std::min<size_t>(kItemNameUnits, editor->getLength());
  const vx::WStringView kept = text.substr(0, Utf16LengthWithinUnits(text, room));
  // The step back happens only after a successful insert; otherwise the caret would move off its
  // place with nothing typed.
  if (!kept.empty() && editor->replaceSelection(kept.data(), static_cast<uint32_t>(kept.size()))) StepCaret(-1);
}

// Works from the start of the selection and sets both ends to the same place, so a step also drops
// a selection. At either end of the text the caret stays where it is.
void CNameInput::StepCaret(int direction) {
  vx::TextInput* editor = vx::getTextInput();
  if (editor == nullptr) return;
  const vx::WStringView text = editor->getText();
  int32_t caret = editor->getSelectionStart();
  caret = direction < 0 ? PreviousCharacter(text, caret) : caret + CharacterLength(text, caret);
  editor->setSelection(caret, caret);
}

void CNameInput::Backspace() {
  vx::TextInput* editor = vx::getTextInput();
  if (editor == nullptr) return;
  const int32_t caret = editor->getSelectionStart();
  // An existing selection, which the keyboard can leave behind, is deleted as it is. With the
  // caret at 0 the new selection is empty and nothing goes.
  if (editor->getSelectionEnd() == caret) editor->setSelection(PreviousCharacter(editor->getText(), caret), caret);
  editor->deleteSelection();
}

// The editor's flag and the disabled keyboard change together. If the keyboard kept feeding the
// menu keys while it types, a letter could also act as a menu key once the mode's checks let it
// through.
void CNameInput::ToggleKeyboardMode() {
  vx::TextInput* editor = vx::getTextInput();
  if (editor == nullptr) return;
  const bool on = !editor->isActive();
  editor->setActive(on);
  if (Orrin::InputSystem::QzVirtualKey* keys = GameServices::getInstance().keys) {
    static_cast<void>(keys->setDeviceDisabled(kKeyboardDevice, on));
  }
}

// Moves wrap within the same column or row. Up from cell 3 gives 3 - 15 + 90 = 78, the bottom row
// of column 3; Right from cell 29, the end of row 1, gives 15. The highest cell, 89, fits the
// int8_t.
void CNameInput::MoveCursor(int key) {
  int32_t cell = cursor_;
  const int32_t column = cell % kColumns;
  switch (key) {
    case MenuCursorUp: cell = cell - kColumns < 0 ? cell - kColumns + kCells : cell - kColumns; break;
    case MenuCursorDown: cell = cell + kColumns >= kCells ? cell + kColumns - kCells : cell + kColumns; break;
    case MenuCursorLeft: cell = column == 0 ? cell + kColumns - 1 : cell - 1; break;
    case MenuCursorRight: cell = column == kColumns - 1 ? cell - (kColumns - 1) : cell + 1; break;
    default: break;
  }
  cursor_ = static_cast<int8_t>(cell);
}

void CNameInput::TypeCell() {
  const char16_t c = CellCharacter(GetPageId(), cursor_);
  if (c != 0) TypeOver(vx::WStringView(&c, 1));
  // TypeOver leaves the caret on the new character, so this step moves past it and the next cell
  // typed follows on. The candidates go because they were made for the earlier text.
  StepCaret(1);
  candidates_.clear();
}

void CNameInput::CycleVariant() {
  candidates_.clear();
  vx::TextInput* editor = vx::getTextInput();
  if (editor == nullptr) return;
  const vx::WStringView text = editor->getText();
  // The variant replaces the character at the caret, not the one before it. The caret rests on the
  // result, so pressing again walks on through the group; after typing from the grid the player
  // first steps left.
  const auto caret = static_cast<size_t>(editor->getSelectionStart());
  if (caret >= text.size()) return;
  const char16_t next = NextVariant(text[caret]);
  if (next != text[caret]) TypeOver(vx::WStringView(&next, 1));
}

// The list is filled on the first press and walked by later ones, as SetText leaves candidates_
// alone. With three candidates, three presses show them in turn, the fourth only sets the index
// back to 0, and the fifth shows the first again.
void CNameInput::NextCandidate() {
  if (candidates_.empty()) FillCandidates();
  if (candidates_.empty()) return;
  if (candidateIndex_ >= 0 && static_cast<size_t>(candidateIndex_) < candidates_.size()) {
    SetText(candidates_[static_cast<size_t>(candidateIndex_)]);
    ++candidateIndex_;
  } else {
    candidateIndex_ = 0;
  }
}

bool CNameInput::Update() {
  // Escape comes before the keyboard mode's return below; after it, the player could not leave
  // that mode.
  if (escapePressed_ && escapePressed_()) {
    ToggleKeyboardMode();
    return true;
  }
  if (IsKeyboardMode()) return true;
  // The first key that fires ends the frame, so a held direction comes before the buttons further
  // down and no frame makes two edits.
  for (const int key : {MenuCursorUp, MenuCursorDown, MenuCursorLeft, MenuCursorRight}) {
    if (!MenuKeyRepeat(key)) continue;
    NameInputSound(SoundCursor);
    MoveCursor(key);
    return true;
  }
  for (const int key : {MenuTabLeft, MenuTabRight}) {
    if (!MenuKeyRepeat(key)) continue;
    NameInputSound(SoundCursor);
    StepCaret(key == MenuTabLeft ? -1 : 1);
    return true;
  }
  if (MenuKeyPressed(MenuOk)) {
    NameInputSound(SoundDecide);
    TypeCell();
  } else if (MenuKeyPressed(MenuFunction2)) {
    NameInputSound(SoundDecide);
    NextCandidate();
  } else if (MenuKeyPressed(MenuFunction4)) {
    NameInputSound(SoundCursor);
    // The cursor keeps its cell across pages, so the same place on the next page is lit. With one
    // page the remainder is 0 and nothing changes.
    if (!pages_.empty()) page_ = static_cast<uint8_t>((page_ + 1) % pages_.size());
  } else if (MenuKeyPressed(MenuFunction1)) {
    NameInputSound(SoundDecide);
    CycleVariant();
  } else if (MenuKeyPressed(MenuCancel)) {
    NameInputSound(SoundCancel);
    Backspace();
    candidates_.clear();
  } else if (MenuKeyPressed(MenuFunction3)) {
    NameInputSound(SoundDecide);
    Commit();
    return false;
  }
  return true;
}

void CNameInput::Draw() {
  Orrin::Graphics::IOrrinSpriteDraw* sprites = GameServices::getInstance().sprites;
  if (sprites == nullptr) return;
  // The drawer's colour is shared with other code, so it is kept here and put back at the end. The
  // parts are painted back to front: dimmed screen, the owner's header, frames, then field and
  // grid.
  const vx::Color before = sprites->getColor();
  static_cast<void>(sprites->setColor(1.0f, 1.0f, 1.0f, alpha_));
  const Rect screen{0.0f, 0.0f, 1280.0f, 720.0f};
  static_cast<void>(sprites->fillRect(vx::Color{0.0f, 0.0f, 0.0f, kDim * alpha_}, &screen));
  DrawHeader();
  vx::Texture* parts = GetMenuTexture(MenuTexture::WindowParts);
  DrawMenuThreePieces(sprites, parts, menuframes::TitleBar, Rect{318, 28, 958, 83}, 42.0f, 42.0f, false);
  DrawTextAt(sprites, GameServices::getInstance().Font(kFirstFont), GetConstText(kTitleText), 573.0f, 32.0f, 0.0f, kWhite);
  DrawMenuNineSlice(sprites, parts, menuframes::Window36A, Rect{141, 161, 1139, 269}, 36.0f);
  DrawMenuNineSlice(sprites, parts, menuframes::Window36A, Rect{141, 265, 1139, 683}, 36.0f);
  Orrin::FontLib::CBmpFont* second = GameServices::getInstance().Font(kSecondFont);
  DrawTextAt(sprites, second, GameKeyConfigSetting::GetGameKeyGlyphText(MenuTabLeft).c_str(), 191.0f, 200.0f, 0.0f,
             kWhite);
  DrawTextAt(sprites, second, GameKeyConfigSetting::GetGameKeyGlyphText(MenuTabRight).c_str(), 1051.0f, 200.0f, 0.0f,
             kWhite);
  DrawTextField(alpha_);
  DrawGrid(alpha_);
  DrawMenuHelpText(sprites, GetConstText(IsKeyboardMode() ? kKeyboardHelpText : kGridHelpText), 0);
  static_cast<void>(sprites->setColor(before.r, before.g, before.b, before.a));
}

void CNameInput::DrawTextField(float alpha) const {
  Orrin::Graphics::IOrrinSpriteDraw* sprites = GameServices::getInstance().sprites;
  const vx::TextInput* editor = vx::getTextInput();
  const bool keyboard = IsKeyboardMode();
  const Rect field{kFieldLeft, kFieldTop, kFieldRight, kFieldBottom};
  // The field is painted even without an editor; its lit colour tells the player that the keyboard
  // has the input.
  static_cast<void>(sprites->fillRect(Shaded(keyboard ? kLit : kPlain, 1.0f, alpha), &field));
  if (editor == nullptr) return;
  Orrin::FontLib::CBmpFont* font = GameServices::getInstance().Font(kFirstFont);
  const vx::WStringView text = editor->getText();
  // The ends are clamped to the text so that the substr calls below start inside it; substr throws
  // for a start past the end.
  const auto start = static_cast<size_t>(std::clamp<int32_t>(editor->getSelectionStart(), 0, editor->getLength()));
  const auto end = static_cast<size_t>(std::clamp<int32_t>(editor->getSelectionEnd(), 0, editor->getLength()));
  const std::string shown = WholeUtf16ToUtf8(text);
  const std::string before = WholeUtf16ToUtf8(text.substr(0, start));
  const std::string selected = WholeUtf16ToUtf8(text.substr(start, end - start));
  const auto width = [font](const std::string& part) {
    return font != nullptr ? static_cast<float>(font->getTextWidth(part, kFieldSpacing)) : 0.0f;
  };
  // The caret's place is the width of the text before it, measured with the same spacing the text
  // is drawn with. If that text is 50 wide, the caret starts at 245 + 50 = 295, and with nothing
  // selected it ends at 299.
  const float caretLeft = kFieldLeft + width(before);
  const float caretWidth = std::max(kMinCaretWidth, width(selected));
  const Rect caret{caretLeft, kFieldTop, caretLeft + caretWidth, kFieldBottom};
  static_cast<void>(sprites->fillRect(Shaded(kPlain, 1.0f, alpha), &caret));
  // Drawn after the caret's fill, so the characters stay on top of it.
  DrawTextAt(sprites, font, shown.c_str(), kFieldLeft, kFieldTop, static_cast<float>(kFieldSpacing), kWhite);
}

void CNameInput::DrawGrid(float alpha) const {
  Orrin::Graphics::IOrrinSpriteDraw* sprites = GameServices::getInstance().sprites;
  const bool keyboard = IsKeyboardMode();
  // In keyboard mode the tabs and cells go to half brightness and no cell is lit, since the menu
  // keys do not type then.
  const float light = keyboard ? 0.5f : 1.0f;
  Orrin::FontLib::CBmpFont* first = GameServices::getInstance().Font(kFirstFont);
  Orrin::FontLib::CBmpFont* gridFont = GameServices::getInstance().Font(kGridFont);
  for (size_t i = 0; i < pages_.size(); ++i) {
    const float left = 270.0f + 250.0f * static_cast<float>(i);
    const Rect tab{left, 295.0f, left + 240.0f, 335.0f};
    // The lit tab is found by position and its caption by page id, as the two differ when the
    // Latin page stands alone. Tabs are 240 wide and start 250 apart, at 270, 520 and 770.
    static_cast<void>(sprites->fillRect(Shaded(i == page_ ? kLit : kPlain, light, alpha), &tab));
    const int32_t id = pages_[i];
    if (first != nullptr && id >= 0 && id < PageCount) {
      DrawTextInRect(sprites, *first, GetConstText(kTabCaptions[id]), tab, false, TextAlignCentred, kTabSpacing, 0.0f,
                     Shaded(kWhite, light, 1.0f));
    }
  }
  const int32_t page = GetPageId();
  for (int32_t cell = 0; cell < kCells; ++cell) {
    const Rect box = CellBox(cell);
    const bool current = cell == cursor_ && !keyboard;
    static_cast<void>(sprites->fillRect(Shaded(current ? kLit : kPlain, light, alpha), &box));
    // Without the font the boxes are still drawn, just empty.
    if (gridFont == nullptr) continue;
    const std::string& text = CellText(page, cell);
    const float width = static_cast<float>(gridFont->getTextWidth(text, 0));
    DrawTextAt(sprites, gridFont, text.c_str(), box.left + (kCellSize - width) / 2.0f, box.top - 3.0f, 0.0f,
               Shaded(kWhite, light, 1.0f));
  }
}
