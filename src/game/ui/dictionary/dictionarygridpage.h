#pragma once
// What the encyclopedia's 3 x 3 grid pages do alike: an entry's icon,
// cursor moves and highlight, a page of records bound to the grid, and
// the page's tab, scroll and cancel keys. Each page keeps its own entries,
// pane and records. Main thread only.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/art/spriteframe.h"
#include "game/state/textformat.h"
#include "game/ui/dictionary/dictionarypieces.h"
#include "game/ui/textlabel.h"
#include "game/ui/tiledsprite.h"
#include "game/ui/toggle.h"
#include "game/ui/uievent.h"
#include "game/ui/uiobject.h"
#include "game/ui/uiroot.h"
#include "game/ui/uiservices.h"
#include "game/ui/uisprite.h"

namespace Orrin::UI::DictionaryUIObject {

// The sprite shows frame `icon` of the sheet's frames; one outside them
// keeps the frame shown, as -1 does.
template <size_t N>
void SetDictIconFrame(UISprite& sprite, const std::array<UvRect, N>& frames, int32_t icon) {
  if (icon < 0 || icon >= static_cast<int32_t>(N)) return;
  sprite.frames_.clear();
  sprite.frames_.push_back(SpriteFrame::From(SpriteFrameDef{&frames[static_cast<size_t>(icon)], 0, 0, 0}));
  sprite.BuildGeometry();
}

// A selected entry's cursor keys on a repeat event: the visible neighbour
// that way becomes the selected one, with the cursor sound. Every repeat
// event is the selected entry's; the others are left alone.
template <class Entry>
bool DictGridEntryMove(Entry& entry, const UIEvent& event) {
  if (event.GetTypeId() != EvtVKeyRepeat::kTypeId || !entry.IsSelected()) return false;
  const auto& keys = static_cast<const EvtVirtualKeyMsg&>(event);
  Entry* target = nullptr;
  if (keys.HasKey(MenuCursorUp)) target = entry.FindVisibleNeighbour(NavDirection::Up);
  if (keys.HasKey(MenuCursorDown)) target = entry.FindVisibleNeighbour(NavDirection::Down);
  if (keys.HasKey(MenuCursorLeft)) target = entry.FindVisibleNeighbour(NavDirection::Left);
  if (keys.HasKey(MenuCursorRight)) target = entry.FindVisibleNeighbour(NavDirection::Right);
  if (target != nullptr && target != &entry) {
    target->Select();
    UIServices::getInstance().PlaySe(SoundCursor);
  }
  return true;
}

// The highlight follows the entry's selection; a newly selected entry
// tells its page with a SelectMsg.
template <class SelectMsg, class Entry>
void DictGridEntryToggle(Entry& entry, UIObject& highlight, bool selected) {
  if (!selected) {
    highlight.SetInvisible();
    return;
  }
  highlight.SetVisible();
  entry.SendEventToAncestors(std::make_shared<SelectMsg>(&entry));
}

// A grid entry bound to a record, with its name, its icon and the
// highlight that follows its selection; a newly selected entry tells its
// page with a SelectMsg. Each page builds and binds its own entries.
template <class Derived, class Record, class SelectMsg>
class DictGridSelect : public UIObject, public Toggle, public KeyNavigation<Derived> {
 public:
  explicit DictGridSelect(std::vector<Toggle*>* group) : UIObject(0, true), Toggle(group, 0) {}

  void OnActivate() override { JoinGroup(); }
  void OnDeactivate() override { LeaveGroup(); }
  bool OnEvent(const std::shared_ptr<UIEvent>& event) override { return DictGridEntryMove(Self(), *event); }
  void OnToggle(bool selected) override { DictGridEntryToggle<SelectMsg>(Self(), *highlight_, selected); }

  Derived* FindVisibleNeighbour(NavDirection direction) const { return this->FindVisible(direction); }
  bool IsSelected() const { return highlight_ != nullptr && highlight_->IsVisible(); }

  const std::weak_ptr<Record>& GetRecord() const { return record_; }
  TextLabel* GetNameLabel() const { return nameLabel_; }
  UISprite* GetIcon() const { return icon_; }

 protected:
  Derived& Self() { return static_cast<Derived&>(*this); }

  TextLabel* nameLabel_ = nullptr;
  UISprite* icon_ = nullptr;
  TiledSprite* highlight_ = nullptr;
  std::weak_ptr<Record> record_;
};

// Binds the page's records to the grid and hides the entries past the
// last; with any pages, selects the first entry and names the page "n / m"
// by the text key. Nothing when the page is the one shown.
template <class Entry, class Record>
void DictShowGridPage(const std::array<Entry*, kDictGridEntries>& entries,
                      const std::vector<std::weak_ptr<Record>>& records, int32_t page, int32_t& currentPage,
                      int32_t pageCount, TextLabel& pageLabel, const char* pageText) {
  if (page == currentPage) return;
  for (int32_t k = 0; k < kDictGridEntries; ++k) {
    const int64_t i = static_cast<int64_t>(page) * kDictGridEntries + k;
    Entry* entry = entries[static_cast<size_t>(k)];
    if (i >= 0 && i < static_cast<int64_t>(records.size())) {
      entry->SetEntry(records[static_cast<size_t>(i)]);
      entry->Show();
    } else {
      entry->Hide();
    }
  }
  currentPage = page;
  if (pageCount > 0) {
    entries[0]->Select();
    pageLabel.SetText(FormatConstText(pageText, {page + 1, pageCount}));
  }
}

// A grid page's keys. On a repeat event the scroll keys move the
// description and the tab keys turn the page (DictTabStepAlways when
// `stepWithoutPages`, else DictTabStep), with the cursor sound; the event
// is taken only when the page turns. Cancel asks the root to close the
// page. False for every other event.
template <class ShowPage, class Scroll>
bool DictGridPageKeys(UIObject& page, const UIEvent& event, int32_t currentPage, int32_t pageCount,
                      bool stepWithoutPages, ShowPage&& showPage, Scroll&& scroll) {
  if (event.GetTypeId() == EvtVKeyRepeat::kTypeId) {
    const auto& keys = static_cast<const EvtVirtualKeyMsg&>(event);
    const int32_t nextPage = stepWithoutPages ? DictTabStepAlways(keys, currentPage, pageCount)
                                              : DictTabStep(keys, currentPage, pageCount);
    if (const int32_t kind = DictScrollKind(keys); kind != DictScrollWindow::Redraw) scroll(kind);
    if (nextPage != currentPage) {
      showPage(nextPage);
      UIServices::getInstance().PlaySe(SoundCursor);
      return true;
    }
    return false;
  }
  if (DictKeyDown(event, MenuCancel)) {
    page.SendEventToAncestors(std::make_shared<EvtCloseRequestMsg>(0, -1));
    return true;
  }
  return false;
}

}  // namespace Orrin::UI::DictionaryUIObject
