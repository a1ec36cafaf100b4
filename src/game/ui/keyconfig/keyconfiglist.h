#pragma once
// The list of the key configuration window: one row per game key of the
// chosen category, the key's name and two binding cells (pad on the left,
// keyboard on the right), eleven rows at a time beside a scroll bar. The
// cursor moves over rows and columns; OK tells the window which cell to
// capture (EvtChangeKeybind). The list never changes a binding: the window
// fills it with entries and refreshes single rows while it captures.
//
// Also the binding texts the list shows: key names for keyboard codes,
// button glyphs for pad codes, "---" for nothing. Main thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "game/files/textkeyhash.h"
#include "game/ui/listbox.h"
#include "game/ui/uievent.h"
#include "game/ui/uiobject.h"

namespace Orrin::UI {

class GradientSprite;
class TextLabel;
class UIGrid;
class UIScrollBar;
class UISprite;

// The binding columns: the pad's and the keyboard's.
enum KeyConfigColumn : int32_t { KeyConfigPadColumn = 0, KeyConfigKeyboardColumn = 1, KeyConfigColumnCount = 2 };

// The text of a binding's codes in a column: "---" with no codes or a first
// code of -1, else each set code's key name (keyboard) or button glyph (pad)
// joined by commas. A code without a name or glyph reads "---".
std::string KeyBindingText(int32_t column, std::span<const int16_t> codes);

// The list asks the window to capture the cell (list index, column).
class EvtChangeKeybind final : public UIEvent {
 public:
  ORRIN_UI_EVENT_TYPE(EvtChangeKeybind)

  EvtChangeKeybind(int32_t index, int32_t column) : index(index), column(column) {}
  int32_t GetDeliveryFlags() const override { return DeliverToFresh | DeliverToInactive; }

  int32_t index;
  int32_t column;
};

namespace KeyConfigUIObject {

// One row's entry: the game key, its name and the texts of its two bindings.
struct KeyConfigListEntry {
  int32_t keyId = 0;
  std::string name;
  std::string padText;
  std::string keyboardText;
};

// A binding cell: its text over a plain, a selected or a capturing bar.
class KeyConfigLabelBox : public UIObject {
 public:
  explicit KeyConfigLabelBox(float width)
      : UIObject(static_cast<int32_t>(HashFnv1String("KeyConfigLabelBox")), true), width_(width) {}

  void Build() override;

  void Select();
  void Deselect();
  // Only while selected: the capturing bar in place of the selected one.
  void SetCapturing(bool capturing);
  void SetText(const std::string& text);

  bool IsSelected() const { return selected_; }
  bool IsCapturing() const;
  TextLabel* GetLabel() const { return label_; }

 private:
  float width_;
  bool selected_ = false;
  GradientSprite* normalBar_ = nullptr;
  GradientSprite* selectedBar_ = nullptr;
  GradientSprite* capturingBar_ = nullptr;
  TextLabel* label_ = nullptr;
};

class KeyConfigListItem : public UIObject {
 public:
  KeyConfigListItem() : UIObject(static_cast<int32_t>(HashFnv1String("KeyConfigListItem")), true) {}

  void Build() override;

  void SetEntry(const KeyConfigListEntry& entry);
  // Column 0 selects the pad cell, 1 the keyboard cell; the other is deselected.
  void SelectColumn(int32_t column);
  void DeselectBoth();
  void SetCapturing(bool capturing);

  TextLabel* GetName() const { return name_; }
  KeyConfigLabelBox* GetCell(int32_t column) const { return column == KeyConfigPadColumn ? pad_ : keyboard_; }

 private:
  TextLabel* name_ = nullptr;
  UISprite* plate_ = nullptr;
  KeyConfigLabelBox* pad_ = nullptr;
  KeyConfigLabelBox* keyboard_ = nullptr;
};

class KeyConfigListView : public UIObject, public ListBox<KeyConfigListView> {
 public:
  static constexpr int32_t kRows = 11;

  KeyConfigListView()
      : UIObject(static_cast<int32_t>(HashFnv1String("KeyConfigListView")), true),
        ListBox<KeyConfigListView>(kRows) {}

  void Build() override;
  void OnActivate() override;
  bool OnEvent(const std::shared_ptr<UIEvent>& event) override;

  // New entries: cursor and first row on the first entry, the pad column.
  void SetEntries(std::vector<KeyConfigListEntry> entries);
  // Row texts of entry i again, when it is shown.
  void RefreshRow(int32_t index);
  // The shown row of entry i marks its selected cell as capturing, or not.
  void SetCapturing(int32_t index, bool capturing);

  const std::vector<KeyConfigListEntry>& GetEntries() const { return entries_; }
  std::vector<KeyConfigListEntry>& Entries() { return entries_; }
  int32_t GetColumn() const { return column_; }
  KeyConfigListItem* GetRow(int32_t i) const {
    return i >= 0 && i < kRows ? rows_[static_cast<size_t>(i)] : nullptr;
  }
  UIScrollBar* GetScrollBar() const { return scrollBar_; }

 private:
  void UpdateCount();
  void RefreshRows();

  UIScrollBar* scrollBar_ = nullptr;
  TextLabel* padHeader_ = nullptr;
  UISprite* padHeaderPlate_ = nullptr;
  TextLabel* keyboardHeader_ = nullptr;
  UISprite* keyboardHeaderPlate_ = nullptr;
  int32_t column_ = KeyConfigPadColumn;
  std::array<KeyConfigListItem*, kRows> rows_{};
  std::vector<KeyConfigListEntry> entries_;
};

}  // namespace KeyConfigUIObject
}  // namespace Orrin::UI
