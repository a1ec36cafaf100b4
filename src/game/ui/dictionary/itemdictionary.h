#pragma once
// The encyclopedia's item page: the items of the item list in ten category
// tabs, each a list of ten rows at a time with a cursor, and the detail pane
// of the entry under the cursor (name, the equipment's picture, the orbs the
// item's kind comes with, the reading and description). Weapons, shields
// and amulets have one entry per rank. An entry the player has not obtained
// shows the unknown name, a black picture and masked orbs.
//
// The tab keys change tab, wrapping round; the cursor keys move on the
// current tab's list (up and down wrap, left and right page by ten). The
// current tab and each tab's cursor survive between visits; each visit
// reads the list and the obtained state anew. Main thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/dictionaries/dictionarydesc.h"
#include "game/files/textkeyhash.h"
#include "game/ui/dictionary/dictionarylists.h"
#include "game/ui/listbox.h"
#include "game/ui/uiobject.h"

struct TextureEntry;

namespace Orrin::UI {

class ObbertFusionOrbTable;
class TextLabel;
class UIGrid;
class UISprite;

namespace DictionaryUIObject {

inline constexpr int32_t kItemTabCount = 10;
inline constexpr uint32_t kItemUnknownName = HashFnv1String("ObbertFusionNameLabel_kUnknownName_0");

// Obtained: the item type's obtained flag, and for weapons, shields and
// amulets a recorded best rank at least `rank`.
bool IsItemObtained(int32_t category, int32_t type, int32_t rank);

class ItemList final : public DictListRow {
 public:
  ItemList() : DictListRow(true) {}
  // Only with a live entry.
  void SetData(const std::weak_ptr<DictionaryDesc::ItemData>& entry, bool underCursor);
};

class ItemTab final : public DictListTab, public ListBox<ItemTab> {
 public:
  // Categories by tab (bit n = category n); tab 8 holds orbs and other items.
  static constexpr std::array<uint32_t, kItemTabCount> kCategoryMasks{0x1, 0x2, 0x4, 0x40, 0x10,
                                                                      0x20, 0x8, 0x80, 0x300, 0x400};

  explicit ItemTab(int32_t index);

  // The page's entries of this tab's categories, in page order.
  void Fill(const std::vector<std::weak_ptr<DictionaryDesc::ItemData>>& entries);
  void RefreshRows();

  uint32_t GetCategoryMask() const { return kCategoryMasks[static_cast<size_t>(GetIndex())]; }
  const std::vector<std::weak_ptr<DictionaryDesc::ItemData>>& GetEntries() const { return entries_; }
  ItemList* GetItemRow(int32_t i) const { return static_cast<ItemList*>(GetRow(i)); }

 protected:
  DictListRow* MakeRow() override { return new ItemList(); }

 private:
  std::vector<std::weak_ptr<DictionaryDesc::ItemData>> entries_;
};

class ItemInfo final : public UIObject {
 public:
  static constexpr int32_t kId = static_cast<int32_t>(HashFnv1String("ItemInfo"));

  ItemInfo() : UIObject(kId, true) {}
  ~ItemInfo() override;

  void Build() override;
  void OnActivate() override {}
  void OnDeactivate() override { ReleasePicture(); }

  void SetData(const std::weak_ptr<DictionaryDesc::ItemData>& entry);
  void ReleasePicture();

  UISprite* GetPicture() const { return picture_; }
  TextLabel* GetNameLabel() const { return nameLabel_; }
  UISprite* GetDescriptionPlate() const { return descriptionPlate_; }
  TextLabel* GetDescriptionLabel() const { return descriptionLabel_; }
  ObbertFusionOrbTable* GetOrbTable() const { return orbTable_; }
  TextureEntry* GetPictureTexture() const { return pictureTexture_; }

 private:
  UISprite* picture_ = nullptr;
  TextLabel* nameLabel_ = nullptr;
  UISprite* descriptionPlate_ = nullptr;
  TextLabel* descriptionLabel_ = nullptr;
  ObbertFusionOrbTable* orbTable_ = nullptr;
  TextureEntry* pictureTexture_ = nullptr;
};

class ItemDictionary final : public UIObject {
 public:
  ItemDictionary() : UIObject(0, true) {}
  ~ItemDictionary() override;

  void Build() override;
  void OnTreeBuilt() override { Hide(); }
  void OnActivate() override;
  void OnDeactivate() override;
  bool OnEvent(const std::shared_ptr<UIEvent>& event) override;

  void SelectTab(int32_t tab);
  // The pane of the entry under the current tab's cursor (hidden without a
  // live one), then the tab's rows.
  void Refresh();

  int32_t GetCurrentTab() const { return currentTab_; }
  ItemTab* GetTab(int32_t i) const { return tabs_[static_cast<size_t>(i)]; }
  ItemInfo* GetInfo() const { return info_; }
  UIGrid* GetTabStrip() const { return tabStrip_; }
  const std::vector<std::weak_ptr<DictionaryDesc::ItemData>>& GetEntries() const { return entries_; }

 private:
  UIGrid* tabStrip_ = nullptr;
  std::array<ItemTab*, kItemTabCount> tabs_{};
  ItemInfo* info_ = nullptr;
  std::vector<std::weak_ptr<DictionaryDesc::ItemData>> entries_;
  int32_t currentTab_ = 0;
};

}  // namespace DictionaryUIObject
}  // namespace Orrin::UI
