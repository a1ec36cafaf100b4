/*
 * Shows the key bindings of one category as a scrolling list and turns menu keys into cursor moves
 * or a capture request. The view keeps the entries and a fixed set of row nodes; scrolling changes
 * which entry a row shows, not the nodes. RefreshRows derives texts, selection and scroll bar from
 * the list box's count, top and cursor together with column_, so a change to any of these needs a
 * refresh afterwards. Calls from outside name an entry by its list index, which is turned into a
 * row by subtracting top.
 */
#include "game/ui/keyconfig/keyconfiglist.h"

#include <algorithm>
#include <utility>

#include "engine/input/keynames.h"
#include "game/save/keyconfig.h"
#include "game/state/consttext.h"
#include "game/ui/gradientsprite.h"
#include "game/ui/keyconfig/keyconfigart.h"
#include "game/ui/scrollbar.h"
#include "game/ui/slicedsprite.h"
#include "game/art/spriteframe.h"
#include "game/ui/textlabel.h"
#include "game/ui/uigrid.h"
#include "game/ui/uiroot.h"
#include "game/ui/uiservices.h"
#include "game/ui/uisprite.h"
#include "game/ui/uitextures.h"

namespace Orrin::UI {

namespace {

constexpr int32_t kKeyListFont = 1;
constexpr float kKeyListCellHeight = 30.0f;
constexpr float kKeyListBarAlpha = 0.5f;
constexpr uint32_t kKeyListNormalBar = 0xFFFFFFFFu;
constexpr uint32_t kKeyListSelectedBar = 0xFFF1FE4Eu;
constexpr uint32_t kKeyListCapturingBar = 0xFFFFA500u;
// The track piece is 10 texels wide, so borders of 5 on both sides take up its whole width, and of
// its 30 texels of height 20 remain between the end caps. The thumb works alike with borders of 4
// on a width of 8.
constexpr SliceBox kKeyListTrackBorders{5.0f, 5.0f, 5.0f, 5.0f};
constexpr SliceBox kKeyListThumbBorders{4.0f, 4.0f, 4.0f, 4.0f};
// The columns must not overlap: the pad cell covers x 350 to 500, the keyboard cell 530 to 730,
// and the scroll bar stands at 800.
constexpr float kKeyListPadX = 350.0f;
constexpr float kKeyListPadHeaderX = 362.0f;
constexpr float kKeyListKeyboardX = 530.0f;
constexpr float kKeyListPadWidth = 150.0f;
constexpr float kKeyListKeyboardWidth = 200.0f;
constexpr float kKeyListRowsTop = 40.0f;
constexpr float kKeyListRowPitch = 36.0f;
constexpr float kKeyListNameX = 24.0f;
// The row plate is 275 wide and starts at the same x as the name, so a right-aligned name ends 24
// before the plate's right edge.
constexpr float kKeyListNameWidth = 251.0f;
constexpr float kKeyListNameHeight = 40.0f;
constexpr float kKeyListScrollX = 800.0f;
// Eleven rows at a pitch of 36 make 396, so the track is as tall as the rows. It has to follow
// kRows and kKeyListRowPitch.
constexpr float kKeyListTrackHeight = 396.0f;
constexpr uint32_t kKeyListPadHeaderText = HashFnv1String("KeyConfigListView_Controller");
constexpr uint32_t kKeyListKeyboardHeaderText = HashFnv1String("KeyConfigListView_Keyboard");

// Both gradient ends get the same colour, which gives a flat bar.
GradientSprite* KeyListBar(float width, uint32_t colour) {
  auto* bar = new GradientSprite(0, width, kKeyListCellHeight, colour, colour, 1);
  bar->SetAlpha(kKeyListBarAlpha);
  return bar;
}

TextLabel* KeyListLabel(int32_t alignment, bool shrink) {
  return new TextLabel(0, UIServices::getInstance().Font(kKeyListFont), 0, 0, alignment, shrink, false);
}

std::string KeyCodeText(int32_t column, int16_t code) {
  if (column == KeyConfigPadColumn) return GameKeyConfigSetting::GetPadButtonGlyph(code);
  // A hand-edited file may hold a code that names no key.
  const char* name = InputSystem::getKeyName(code);
  // The check is needed because a std::string must not be built from a null pointer.
  return name != nullptr ? name : GameKeyConfigSetting::kNoGlyph;
}

// The list reacts to repeat events and the window to key-down events, so the two do not compete
// for one event.
bool IsKeyListRepeat(const UIEvent& event) { return event.GetTypeId() == EvtVKeyRepeat::kTypeId; }

}  // namespace

std::string KeyBindingText(int32_t column, std::span<const int16_t> codes) {
  // The first code decides whether the binding counts as empty: {kNoCode, 30} reads as unbound
  // although its second slot is set.
  if (codes.empty() || codes.front() == GameKeyConfigSetting::kNoCode) return GameKeyConfigSetting::kNoGlyph;
  std::string text;
  for (int16_t code : codes) {
    // An unset second slot adds neither text nor comma, so {30, kNoCode} reads as one name and
    // {30, 31} as two names with a comma between them.
    if (code == GameKeyConfigSetting::kNoCode) continue;
    if (!text.empty()) text += ',';
    text += KeyCodeText(column, code);
  }
  return text;
}

namespace KeyConfigUIObject {

// ---- KeyConfigLabelBox --------------------------------------------------

void KeyConfigLabelBox::Build() {
  label_ = KeyListLabel(TextLabel::AlignCentre | TextLabel::AlignMiddle, true);
  label_->LocalRect() = UIRect{0.0f, 0.0f, width_, kKeyListCellHeight};
  // Added before the bars, so the text is drawn over them.
  AddChild(label_);
  normalBar_ = KeyListBar(width_, kKeyListNormalBar);
  // The three bars have the same place and size. The methods below switch their visibility, and a
  // new cell starts with the normal bar.
  AddChild(normalBar_);
  selectedBar_ = KeyListBar(width_, kKeyListSelectedBar);
  AddChild(selectedBar_);
  selectedBar_->Hide();
  capturingBar_ = KeyListBar(width_, kKeyListCapturingBar);
  AddChild(capturingBar_);
  capturingBar_->Hide();
}

// Leaves the capturing bar alone: a running capture mark is removed by SetCapturing(false) or
// Deselect.
void KeyConfigLabelBox::Select() {
  selectedBar_->Show();
  normalBar_->Hide();
  selected_ = true;
}

// Hides the capturing bar too, so that no capture mark outlives the selection.
void KeyConfigLabelBox::Deselect() {
  selectedBar_->Hide();
  capturingBar_->Hide();
  normalBar_->Show();
  selected_ = false;
}

void KeyConfigLabelBox::SetCapturing(bool capturing) {
  // The row passes the call to both of its cells, and this test makes the selected one alone
  // react.
  if (!selected_) return;
  if (capturing) {
    capturingBar_->Show();
    selectedBar_->Hide();
  } else {
    capturingBar_->Hide();
    selectedBar_->Show();
  }
}

// The bar is null until Build has run; the cell then reports no capture.
bool KeyConfigLabelBox::IsCapturing() const { return capturingBar_ != nullptr && capturingBar_->IsVisible(); }

void KeyConfigLabelBox::SetText(const std::string& text) { label_->SetText(text); }

// ---- KeyConfigListItem --------------------------------------------------

void KeyConfigListItem::Build() {
  const ScopedUITexture common(kMenuTextureGroup, kCommonUiTexture, kAtlasLoadFlags);
  name_ = KeyListLabel(TextLabel::AlignRight, true);
  name_->LocalRect() = UIRect{0.0f, 0.0f, kKeyListNameWidth, kKeyListNameHeight};
  name_->SetPosition(kKeyListNameX, 0.0f);
  AddChild(name_);
  UITextureHandle plate = common.Share();
  plate_ = new UISprite(0, plate, SpriteFrameDef{&keyconfigart::kRowPlate, 0.0f, 0.0f, 0});
  plate_->SetPosition(kKeyListNameX, 4.0f);
  AddChild(plate_);
  pad_ = new KeyConfigLabelBox(kKeyListPadWidth);
  pad_->SetPosition(kKeyListPadX, 0.0f);
  AddChild(pad_);
  keyboard_ = new KeyConfigLabelBox(kKeyListKeyboardWidth);
  keyboard_->SetPosition(kKeyListKeyboardX, 0.0f);
  AddChild(keyboard_);
}

// Sets texts and leaves the selection bars as they are, so a row can be refreshed during a capture
// without losing its mark.
void KeyConfigListItem::SetEntry(const KeyConfigListEntry& entry) {
  name_->SetText(entry.name);
  pad_->SetText(entry.padText);
  keyboard_->SetText(entry.keyboardText);
}

void KeyConfigListItem::SelectColumn(int32_t column) {
  if (column == KeyConfigPadColumn) {
    pad_->Select();
    keyboard_->Deselect();
  } else {
    keyboard_->Select();
    pad_->Deselect();
  }
}

void KeyConfigListItem::DeselectBoth() {
  pad_->Deselect();
  keyboard_->Deselect();
}

void KeyConfigListItem::SetCapturing(bool capturing) {
  pad_->SetCapturing(capturing);
  keyboard_->SetCapturing(capturing);
}

// ---- KeyConfigListView --------------------------------------------------

void KeyConfigListView::Build() {
  const ScopedUITexture common(kMenuTextureGroup, kCommonUiTexture, kAtlasLoadFlags);
  UITextureHandle padPlate = common.Share();
  padHeaderPlate_ = new UISprite(0, padPlate, SpriteFrameDef{&keyconfigart::kPadHeaderPlate, 0.0f, 0.0f, 0});
  padHeaderPlate_->SetPosition(kKeyListPadHeaderX, 0.0f);
  AddChild(padHeaderPlate_);
  padHeader_ = KeyListLabel(0, false);
  padHeader_->SetPosition(4.0f, -4.0f);
  // The header text is a child of its plate, so its offset is relative to the plate and moves with
  // it.
  padHeaderPlate_->AddChild(padHeader_);
  padHeader_->SetText(GetConstText(kKeyListPadHeaderText));

  UITextureHandle keyboardPlate = common.Share();
  keyboardHeaderPlate_ = new UISprite(0, keyboardPlate, SpriteFrameDef{&keyconfigart::kKeyboardHeaderPlate, 0.0f, 0.0f, 0});
  keyboardHeaderPlate_->SetPosition(kKeyListKeyboardX, 0.0f);
  AddChild(keyboardHeaderPlate_);
  keyboardHeader_ = KeyListLabel(TextLabel::AlignCentre | TextLabel::AlignMiddle, true);
  keyboardHeader_->LocalRect() = UIRect{0.0f, 0.0f, kKeyListKeyboardWidth, kKeyListCellHeight};
  keyboardHeader_->SetPosition(0.0f, -4.0f);
  keyboardHeaderPlate_->AddChild(keyboardHeader_);
  keyboardHeader_->SetText(GetConstText(kKeyListKeyboardHeaderText));

  scrollBar_ = new UIScrollBar();
  scrollBar_->SetAnchor(AnchorCentreTop);
  scrollBar_->SetPosition(kKeyListScrollX, kKeyListRowsTop);
  UITextureHandle thumb = common.Share();
  scrollBar_->SetThumb(new SlicedSprite(0, thumb, keyconfigart::kScrollThumb, kKeyListThumbBorders, 8.0f, 8.0f, 0));
  UITextureHandle track = common.Share();
  scrollBar_->SetTrack(
      new SlicedSprite(0, track, keyconfigart::kScrollTrack, kKeyListTrackBorders, 10.0f, kKeyListTrackHeight, 0));
  AddChild(scrollBar_);

  auto* grid = new UIGrid(0.0f, kKeyListRowPitch, 1, false);
  grid->SetPosition(0.0f, kKeyListRowsTop);
  AddChild(grid);
  // From the last row up: a child added later stands before the earlier ones.
  for (int32_t i = kRows - 1; i >= 0; --i) {
    auto* row = new KeyConfigListItem();
    // Stored by row number from the top, whatever the order in which the rows join the grid.
    rows_[static_cast<size_t>(i)] = row;
    grid->AddChild(row);
  }
}

void KeyConfigListView::UpdateCount() {
  // The count is set first so that the ratio is asked for with the new count in place.
  SetCount(static_cast<int32_t>(entries_.size()));
  scrollBar_->SetThumbRatio(ThumbRatio());
}

void KeyConfigListView::RefreshRows() {
  // With 4 entries rows 0 to 3 are filled and rows 4 to 10 hidden. With 20 entries and top 5 the
  // rows show entries 5 to 15, and cursor 7 marks row 2. The entry index is not checked here: top
  // + shown must not exceed the number of entries.
  const int32_t shown = std::min(count, kRows);
  for (int32_t k = 0; k < kRows; ++k) {
    KeyConfigListItem* row = rows_[static_cast<size_t>(k)];
    if (k >= shown) {
      row->Hide();
      continue;
    }
    row->Show();
    const int32_t entry = top + k;
    row->SetEntry(entries_[static_cast<size_t>(entry)]);
    if (entry == cursor) {
      row->SelectColumn(column_);
    } else {
      row->DeselectBoth();
    }
  }
  scrollBar_->SetScrollPosition(ScrollPosition());
  scrollBar_->Relayout();
}

void KeyConfigListView::OnActivate() {
  UpdateCount();
  RefreshRows();
}

void KeyConfigListView::SetEntries(std::vector<KeyConfigListEntry> entries) {
  entries_ = std::move(entries);
  // Reset and UpdateCount have to come before RefreshRows. An old top of 9 kept with 4 new entries
  // would make the first row read entry 9, past the end.
  Reset();
  column_ = KeyConfigPadColumn;
  UpdateCount();
  RefreshRows();
}

void KeyConfigListView::RefreshRow(int32_t index) {
  const int32_t k = index - top;
  // With top 5, entry 7 is row 2, while entries 3 and 16 give -2 and 11 and are skipped. An entry
  // scrolled out of view gets its new text when RefreshRows next shows it.
  if (k < 0 || k >= kRows || index >= count) return;
  rows_[static_cast<size_t>(k)]->SetEntry(entries_[static_cast<size_t>(index)]);
}

void KeyConfigListView::SetCapturing(int32_t index, bool capturing) {
  const int32_t k = index - top;
  // The same mapping as in RefreshRow; an entry that is not shown gets no mark.
  if (k < 0 || k >= kRows || index >= count) return;
  rows_[static_cast<size_t>(k)]->SetCapturing(capturing);
}

bool KeyConfigListView::OnEvent(const std::shared_ptr<UIEvent>& event) {
  if (!IsKeyListRepeat(*event)) return false;
  const auto& keys = static_cast<const EvtVirtualKeyMsg&>(*event);
  bool moved = false;
  // One event leads to one action, and up is tested first: up and down together move up.
  if (keys.HasKey(MenuCursorUp)) {
    moved = CursorUp();
  } else if (keys.HasKey(MenuCursorDown)) {
    moved = CursorDown();
  } else if (keys.HasKey(MenuCursorLeft) || keys.HasKey(MenuCursorRight)) {
    // Two columns: either key goes to the other.
    column_ = column_ == KeyConfigPadColumn ? KeyConfigKeyboardColumn : KeyConfigPadColumn;
    moved = true;
  } else if (keys.HasKey(MenuOk)) {
    // An empty list has no entry for the cursor to name, so no request is sent, though the sound
    // still plays.
    if (count > 0) SendEventToAncestors(std::make_shared<EvtChangeKeybind>(cursor, column_));
    UIServices::getInstance().PlaySe(SoundCursor);
    return true;
  }
  if (moved) {
    // A move may also change top, so all rows are filled again, not just the two the cursor left
    // and reached.
    RefreshRows();
    UIServices::getInstance().PlaySe(SoundCursor);
  }
  // Repeat events are claimed even when no key in them means anything to the list.
  return true;
}

}  // namespace KeyConfigUIObject
}  // namespace Orrin::UI
