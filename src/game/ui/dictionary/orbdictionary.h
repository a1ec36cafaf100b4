#pragma once
// The encyclopedia's orb page: every orb record of the dictionary by name in
// one tab's list of ten rows with a cursor, and the detail pane of the orb
// under the cursor: its name, whether weapons, armour and accessories take
// it, and its description, fourteen lines at a time, which the scroll keys
// move. Nothing depends on the game's progress. The cursor keys move as on
// the item page; the tab keys only refresh. The cursor survives between
// visits. Main thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/dictionaries/dictionarydesc.h"
#include "game/files/textkeyhash.h"
#include "game/ui/dictionary/dictionarylists.h"
#include "game/ui/dictionary/dictionarypieces.h"
#include "game/ui/listbox.h"
#include "game/ui/uiobject.h"

namespace Orrin::UI {

class HelpBar;
class TextLabel;
class UIGrid;
class UISprite;

namespace DictionaryUIObject {

class OrbList final : public DictListRow {
 public:
  OrbList() : DictListRow(false) {}
  // Only with a live entry.
  void SetData(const std::weak_ptr<DictionaryDesc::OrbData>& entry, bool underCursor);
};

class OrbTab final : public DictListTab, public ListBox<OrbTab> {
 public:
  // The orb category; the tab lists every record regardless.
  static constexpr uint32_t kCategoryMask = 0x100;

  OrbTab();

  void Fill(const std::vector<std::weak_ptr<DictionaryDesc::OrbData>>& entries);
  void RefreshRows();

  const std::vector<std::weak_ptr<DictionaryDesc::OrbData>>& GetEntries() const { return entries_; }
  OrbList* GetOrbRow(int32_t i) const { return static_cast<OrbList*>(GetRow(i)); }

 protected:
  DictListRow* MakeRow() override { return new OrbList(); }

 private:
  std::vector<std::weak_ptr<DictionaryDesc::OrbData>> entries_;
};

class OrbInfo final : public UIObject {
 public:
  static constexpr int32_t kId = static_cast<int32_t>(HashFnv1String("OrbInfo"));
  static constexpr int32_t kVisibleLines = 14;
  static constexpr int32_t kEquipKinds = 3;

  OrbInfo() : UIObject(kId, true) {}

  void Build() override;

  void SetData(const std::weak_ptr<DictionaryDesc::OrbData>& entry);
  // DictScrollWindow's kinds: 0 redraw, 1 a line down, 2 a line up.
  void Scroll(int32_t kind);

  int32_t GetTop() const { return text_.GetTop(); }
  const std::vector<std::string>& GetLines() const { return text_.GetLines(); }
  TextLabel* GetNameLabel() const { return nameLabel_; }
  TextLabel* GetDescriptionLabel() const { return descriptionLabel_; }
  UISprite* GetSetMark(int32_t bit) const { return setMarks_[static_cast<size_t>(bit)]; }
  UISprite* GetClearMark(int32_t bit) const { return clearMarks_[static_cast<size_t>(bit)]; }
  UISprite* GetDescriptionPlate() const { return descriptionPlate_; }
  UISprite* GetUpArrow() const { return upArrow_; }
  UISprite* GetDownArrow() const { return downArrow_; }
  HelpBar* GetHelpBar() const { return helpBar_; }

 private:
  TextLabel* nameLabel_ = nullptr;
  UISprite* descriptionPlate_ = nullptr;
  TextLabel* descriptionLabel_ = nullptr;
  std::array<UISprite*, kEquipKinds> setMarks_{};
  std::array<UISprite*, kEquipKinds> clearMarks_{};
  UISprite* upArrow_ = nullptr;
  UISprite* downArrow_ = nullptr;
  HelpBar* helpBar_ = nullptr;
  DictScrollWindow text_{kVisibleLines};
};

class OrbDictionary final : public UIObject {
 public:
  OrbDictionary() : UIObject(0, true) {}
  ~OrbDictionary() override;

  void Build() override;
  void OnTreeBuilt() override { Hide(); }
  void OnActivate() override;
  void OnDeactivate() override { entries_.clear(); }
  bool OnEvent(const std::shared_ptr<UIEvent>& event) override;

  void SelectTab(int32_t tab);
  void Refresh();

  int32_t GetCurrentTab() const { return currentTab_; }
  OrbTab* GetTab() const { return tab_; }
  OrbInfo* GetInfo() const { return info_; }
  const std::vector<std::weak_ptr<DictionaryDesc::OrbData>>& GetEntries() const { return entries_; }

 private:
  UIGrid* tabStrip_ = nullptr;
  OrbTab* tab_ = nullptr;
  OrbInfo* info_ = nullptr;
  std::vector<std::weak_ptr<DictionaryDesc::OrbData>> entries_;
  int32_t currentTab_ = 0;
};

}  // namespace DictionaryUIObject
}  // namespace Orrin::UI
