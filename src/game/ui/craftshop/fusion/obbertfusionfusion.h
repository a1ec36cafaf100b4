#pragma once
// The crafting shop's equipment fusion screen (service 5). The equipment
// frame lists weapons, shields and amulets at their maximum level from the
// party, or at a stronghold from every unit of the storage; a chosen base
// opens its category's tab, listing every piece of it as a material, with a
// preview of the fused item. The orb frame then lets the player mark which
// abilities and orbs the result keeps, prices it, warns about what is left,
// asks, shows the result and fuses: the material is gone and the orbs not
// kept come back as orb items. Away from a stronghold one fusion ends the
// shop. Main thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "game/ui/craftshop/combine/obbertfusioncombine.h"
#include "game/ui/craftshop/fusion/fusionrules.h"
#include "game/ui/craftshop/obbertfusiondialogs.h"
#include "game/ui/craftshop/obbertfusionframes.h"
#include "game/ui/craftshop/obbertfusionlistcursor.h"
#include "game/ui/uiobject.h"

class CEquipImpl;
class IItemImpl;

namespace Orrin::UI {

class ObbertFusionErrorDialog;
class ObbertFusionHelpBar;
class ObbertFusionItemInfo;
class ObbertFusionMoneyFrame;
class ObbertFusionNameLabel;
class ObbertFusionNavigationBar;
class ObbertFusionOrbTable;
class ObbertFusionWarningDialog;
class TiledSprite;
class UIEvent;
class UIGrid;
class UIScrollBar;

// The fusion's category tab: the combining tab with the fusion's base marker.
class ObbertFusionFusionTab final : public ObbertFusionCombineTab {
 public:
  explicit ObbertFusionFusionTab(int32_t index);
};

// The fusion's information panel: its own headline and connector strip.
class ObbertFusionFusionInfo final : public ObbertFusionCombineInfo {
 public:
  ObbertFusionFusionInfo();
};

class ObbertFusionFusionFrame final : public UIObject {
 public:
  static constexpr int32_t kClassId = UIClassId("ObbertFusionFusionFrame");
  static constexpr int32_t kTabCount = kCombineTabCount;

  // Out of line: the preview's deleter needs the whole item.
  ObbertFusionFusionFrame();
  ~ObbertFusionFusionFrame() override;
  void Build() override;
  void OnTreeBuilt() override;
  void OnActivate() override;
  void OnDeactivate() override;
  bool OnEvent(const std::shared_ptr<UIEvent>& event) override;

  void BuildCandidateList(const FusionItem* base, bool fromStorage, uint32_t mask);
  void FillTabs(uint32_t enableMask);
  void SelectTab(int32_t index);
  void Refresh();

  ObbertFusionFusionTab* GetTab(int32_t i) const { return tabs_[static_cast<size_t>(i)]; }
  int32_t GetCurrentTab() const { return currentTab_; }
  const std::optional<FusionItem>& GetBase() const { return base_; }
  // The material of the preview shown, or null.
  IItemImpl* GetMaterial() const { return material_; }
  const IItemImpl* GetPreview() const { return material_ != nullptr ? preview_.get() : nullptr; }
  bool IsFromStorage() const { return fromStorage_; }
  ObbertFusionItemInfo* GetPane(int32_t i) const { return info_->GetPane(i); }

 private:
  ObbertFusionFusionTab& Current() const { return *tabs_[static_cast<size_t>(currentTab_)]; }
  void Resume();
  void Decide();
  void Cancel();
  void SwitchSource();
  void DropBase(int32_t tab, bool keepRow);
  int32_t FindEnabledTab(bool forward) const;

  std::array<ObbertFusionFusionTab*, kTabCount> tabs_{};
  ObbertFusionFusionInfo* info_ = nullptr;
  UISprite* partyLabel_ = nullptr;
  UISprite* storageLabel_ = nullptr;
  UIObject* orbFrame_ = nullptr;
  UIObject* orbDetails_ = nullptr;
  ObbertFusionHelpBar* helpBar_ = nullptr;
  ObbertFusionNavigationBar* navigation_ = nullptr;
  ObbertFusionMoneyFrame* money_ = nullptr;
  std::shared_ptr<const FusionSet> set_ = std::make_shared<const FusionSet>();
  std::vector<const FusionItem*> sorted_;
  std::optional<FusionItem> base_;
  IItemImpl* material_ = nullptr;
  std::unique_ptr<IItemImpl> preview_;
  int32_t currentTab_ = 0;
  bool fromStorage_ = false;
  bool resuming_ = false;
};

class ObbertFusionFusionOrbList final : public UIObject {
 public:
  ObbertFusionFusionOrbList() : UIObject(0, true) {}
  void Build() override;
  // Nothing for an entry without an orb; the keep mark when kept.
  void SetEntry(const OrbCompareEntry& entry, bool focused, bool kept);

  TiledSprite* GetBackground() const { return background_; }
  ObbertFusionNameLabel* GetName() const { return name_; }

 private:
  TiledSprite* background_ = nullptr;
  ObbertFusionNameLabel* name_ = nullptr;
};

class ObbertFusionFusionOrbSlot final : public UIObject {
 public:
  static constexpr int32_t kClassId = UIClassId("ObbertFusionFusionOrbSlot");
  static constexpr int32_t kVisibleRows = ObbertFusionListCursor::kVisibleRows;
  enum List : int32_t { ListAbilities = 0, ListOrbs = 1 };

  ObbertFusionFusionOrbSlot() : UIObject(kClassId, true) {}
  void Build() override;
  void Start() override;

  // Both lists from the two items, none kept; the abilities shown.
  void SetItems(const IItemImpl* base, const IItemImpl* material, const IItemImpl* preview);
  void SwitchList(int32_t delta);
  void ToggleKeep();
  void Refresh();
  ObbertFusionListCursor& Cursor() { return cursor_; }

  const FusionChoices& GetList(int32_t list) const { return lists_[static_cast<size_t>(list)]; }
  int32_t GetCurrentList() const { return currentList_; }
  int32_t GetCursor() const { return cursor_.cursor; }
  int32_t GetCount() const { return static_cast<int32_t>(lists_[static_cast<size_t>(currentList_)].size()); }
  ObbertFusionFusionOrbList* GetRow(int32_t r) const { return rows_[static_cast<size_t>(r)]; }
  ObbertFusionOrbTable* GetOrbTable() const { return orbTable_; }
  UIScrollBar* GetScrollBar() const { return scrollBar_; }

 private:
  std::array<FusionChoices, 2> lists_;
  int32_t currentList_ = ListAbilities;
  ObbertFusionListCursor cursor_;
  ObbertFusionOrbTable* orbTable_ = nullptr;
  UIGrid* list_ = nullptr;
  std::array<ObbertFusionFusionOrbList*, kVisibleRows> rows_{};
  UIScrollBar* scrollBar_ = nullptr;
  const IItemImpl* base_ = nullptr;
  const IItemImpl* preview_ = nullptr;
};

class ObbertFusionFusionOrbFrame final : public UIObject {
 public:
  static constexpr int32_t kClassId = UIClassId("ObbertFusionFusionOrbFrame");
  static constexpr int32_t kHelpLine = 12;

  // Out of line: the preview's deleter needs the whole item.
  ObbertFusionFusionOrbFrame();
  ~ObbertFusionFusionOrbFrame() override;
  void Build() override;
  void OnTreeBuilt() override;
  void OnActivate() override;
  void OnDeactivate() override {}
  bool OnEvent(const std::shared_ptr<UIEvent>& event) override;
  void SetFromStorage(bool fromStorage) { fromStorage_ = fromStorage; }

  // A new selection over the base and the material: the preview fused, no
  // ability or orb kept.
  void Begin(IItemImpl* base, IItemImpl* material);
  void UpdatePrice();
  // The item keeps exactly the marked abilities and orbs; committing gives the
  // unmarked orbs back to the player.
  void ApplyOrbChoices(CEquipImpl& item, bool commit);

  ObbertFusionFusionOrbSlot* GetSlot() const { return slot_; }
  const IItemImpl* GetPreview() const { return preview_.get(); }
  int32_t GetCost() const { return cost_; }
  bool IsFromStorage() const { return fromStorage_; }
  ObbertFusionItemInfo* GetPane(int32_t i) const { return info_->GetPane(i); }
  // The text key of the last warning shown, null when the last fuse had none.
  const char* GetWarningKey() const { return warningKey_; }

 private:
  void Resume();
  void Fuse();
  void Perform();
  void ShowPreview();
  // An unmarked orb back to the player: logged and stored at a stronghold,
  // elsewhere into the bag or, when it is full, dropped at the player's cell.
  void ReturnOrb(const OrbData& orb);
  void SendToConfirm();

  ObbertFusionFusionOrbSlot* slot_ = nullptr;
  ObbertFusionFusionInfo* info_ = nullptr;
  UIObject* confirm_ = nullptr;
  UIObject* messageBox_ = nullptr;
  UIObject* orbDetails_ = nullptr;
  UIObject* fusionFrame_ = nullptr;
  ObbertFusionHelpBar* helpBar_ = nullptr;
  ObbertFusionNavigationBar* navigation_ = nullptr;
  ObbertFusionMoneyFrame* money_ = nullptr;
  ObbertFusionErrorDialog* error_ = nullptr;
  ObbertFusionWarningDialog* warning_ = nullptr;
  IItemImpl* base_ = nullptr;
  CEquipImpl* material_ = nullptr;
  std::unique_ptr<IItemImpl> preview_;
  int32_t cost_ = 0;
  bool fromStorage_ = false;
  const char* warningKey_ = nullptr;
};

class ObbertFusionFusionConfirm final : public ObbertFusionItemConfirm {
 public:
  static constexpr int32_t kClassId = UIClassId("ObbertFusionFusionConfirm");
  static constexpr int32_t kHelpLine = 2;

  ObbertFusionFusionConfirm()
      : ObbertFusionItemConfirm(kClassId, ObbertFusionFusionOrbFrame::kClassId, kHelpLine, ObbertFusionConfirmFrame::KindFusion) {}
};

class ObbertFusionFusionMessageBox final : public ObbertFusionItemMessageBox {
 public:
  static constexpr int32_t kClassId = UIClassId("ObbertFusionFusionMessageBox");
  static constexpr int32_t kHelpLine = 3;

  ObbertFusionFusionMessageBox() : ObbertFusionItemMessageBox(kClassId, 4, ObbertFusionFusionOrbFrame::kClassId, kHelpLine) {}
};

class ObbertFusionFusionMenu final : public ObbertFusionServiceScreen {
 public:
  static constexpr int32_t kClassId = UIClassId("ObbertFusionFusionMenu");

  ObbertFusionFusionMenu() : ObbertFusionServiceScreen(kClassId, ObbertFusionFusionFrame::kClassId, 0) {}
  void Build() override;
  void OnActivate() override;

  ObbertFusionFusionFrame* GetFrame() const { return frame_; }
  ObbertFusionFusionOrbFrame* GetOrbFrame() const { return orbFrame_; }
  ObbertFusionFusionConfirm* GetConfirm() const { return confirm_; }
  ObbertFusionFusionMessageBox* GetMessageBox() const { return messageBox_; }
  ObbertFusionWarningDialog* GetWarning() const { return warning_; }

 private:
  ObbertFusionWarningDialog* warning_ = nullptr;
  ObbertFusionFusionMessageBox* messageBox_ = nullptr;
  ObbertFusionFusionConfirm* confirm_ = nullptr;
  ObbertFusionFusionFrame* frame_ = nullptr;
  ObbertFusionFusionOrbFrame* orbFrame_ = nullptr;
};

}  // namespace Orrin::UI
