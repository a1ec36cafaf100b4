#pragma once
// What the encyclopedia's list pages (items and orbs) share: a tab of the
// tab strip with its plate, pulsing icon and caption, ten list rows and a
// scroll bar; a row with its cursor bar and name; and the cursor keys of a
// list, which wrap round at both ends and page by ten rows. The tab
// classes add the list cursor (ListBox) and their own entries. Main thread
// only.
#include <array>
#include <cstdint>
#include <string>

#include "game/art/spriteframe.h"
#include "game/ui/listbox.h"
#include "game/ui/uievent.h"
#include "game/ui/uiobject.h"
#include "game/ui/uiroot.h"

namespace Orrin::UI {

class TextLabel;
class TiledSprite;
class UIGrid;
class UIScrollBar;
class UISprite;

namespace DictionaryUIObject {

inline constexpr int32_t kDictListRows = 10;

// One row: the cursor bar (bright and pulsing under the cursor, dim
// elsewhere), the name and, on the item page, the added set's badge.
class DictListRow : public UIObject {
 public:
  explicit DictListRow(bool withBadge) : UIObject(0, true), withBadge_(withBadge) {}

  void Build() override;
  // The cursor bar's look for a row under the cursor or not.
  void SetUnderCursor(bool underCursor);
  void SetName(const std::string& name);

  TiledSprite* GetCursorBar() const { return cursorBar_; }
  TextLabel* GetNameLabel() const { return nameLabel_; }
  UISprite* GetBadge() const { return badge_; }

 private:
  bool withBadge_;
  TiledSprite* cursorBar_ = nullptr;
  TextLabel* nameLabel_ = nullptr;
  UISprite* badge_ = nullptr;
};

// How a tab looks: its icon, its plate's scale and place, its caption's box
// width and text key.
struct DictTabLook {
  const UvRect* icon;
  float plateScaleX;
  float plateX;
  float labelWidth;
  uint32_t labelKey;
};

// A tab: selected (state 1) it shows its rows and scroll bar with its icon
// pulsing; not selected (0) it hides them with the icon at rest; -1 as built.
class DictListTab : public UIObject {
 public:
  enum State : int32_t { Built = -1, NotSelected = 0, Selected = 1 };

  DictListTab(int32_t index, const DictTabLook& look) : UIObject(0, true), index_(index), look_(look) {}

  void Build() override;
  void Start() override;
  // Nothing when the state is the one held.
  void SetState(int32_t state);

  int32_t GetIndex() const { return index_; }
  int32_t GetState() const { return state_; }
  DictListRow* GetRow(int32_t i) const { return rows_[static_cast<size_t>(i)]; }
  UISprite* GetPlate() const { return plate_; }
  UISprite* GetIcon() const { return icon_; }
  TextLabel* GetLabel() const { return label_; }
  UIGrid* GetListGrid() const { return listGrid_; }
  UIScrollBar* GetScrollBar() const { return scrollBar_; }

 protected:
  virtual DictListRow* MakeRow() = 0;
  // Rows 0 .. shown - 1 shown, the rest hidden; the bar at `position` when
  // the list is longer than the rows.
  void ShowRows(int32_t shown, bool scrolls, float position);

 private:
  int32_t index_;
  DictTabLook look_;
  int32_t state_ = Built;
  UISprite* plate_ = nullptr;
  UISprite* icon_ = nullptr;
  TextLabel* label_ = nullptr;
  UIGrid* listGrid_ = nullptr;
  std::array<DictListRow*, kDictListRows> rows_{};
  UIScrollBar* scrollBar_ = nullptr;
};

// The cursor keys of a repeat event on a list, the first held of down, up,
// right (page down) and left (page up) acting.
enum class DictListMove { NoKey, EmptyList, Moved };
template <class T>
DictListMove DictListCursor(ListBox<T>& list, const EvtVirtualKeyMsg& keys) {
  bool (ListBox<T>::*move)() = nullptr;
  if (keys.HasKey(MenuCursorDown)) {
    move = &ListBox<T>::CursorDown;
  } else if (keys.HasKey(MenuCursorUp)) {
    move = &ListBox<T>::CursorUp;
  } else if (keys.HasKey(MenuCursorRight)) {
    move = &ListBox<T>::PageDown;
  } else if (keys.HasKey(MenuCursorLeft)) {
    move = &ListBox<T>::PageUp;
  }
  if (move == nullptr) return DictListMove::NoKey;
  return (list.*move)() ? DictListMove::Moved : DictListMove::EmptyList;
}

}  // namespace DictionaryUIObject
}  // namespace Orrin::UI
