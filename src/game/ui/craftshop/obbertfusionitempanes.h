#pragma once
// The crafting shop's panes of one item: the name line (icon, coloured name,
// holder, level, marks), the equipment line (level and gauge, attack and
// defence, the "+N" augmentation, with arrows against a compared item), the
// item pane that stacks them over the caption, and the one-line item row;
// and the icon rules of items and item kinds. The panes only read items and
// keep nothing of them after a setter returns. Main thread only.
#include <cstdint>
#include <string>

#include "game/art/spriteframe.h"
#include "game/ui/uiobject.h"

class IItemImpl;

namespace Orrin::UI {

class NumberLabel;
class ObbertFusionCaptionLabel;
class ObbertFusionOrb;
class ObbertFusionOrbTable;
struct OrbCompareEntry;
class SkewSprite;
class TextLabel;
class UISprite;

// The icon of an item on the icon sheet (menu texture 8); `unknownName`
// shows the category icon as for an unidentified item.
const UvRect& GetItemIcon(const IItemImpl& item, bool unknownName);
// The same rules for an item kind (no per-item equipment looks).
const UvRect& GetItemTypeIcon(int32_t category, int32_t type, bool frozen, bool hidden);

class ObbertFusionNameLabel final : public UIObject {
 public:
  // Style 0 white plate, 1 teal; any other black.
  explicit ObbertFusionNameLabel(int32_t style) : UIObject(0, true), style_(style) {}
  void Build() override;
  // Without an item only the plate and its stripe stay.
  void SetItem(const IItemImpl* item, bool unknownName);
  // The line of an orb in place of an item; without one only the plate stays.
  void SetOrb(const OrbCompareEntry* entry, bool showMark);

  UISprite* GetPlate() const { return plate_; }
  UISprite* GetStripe() const { return stripe_; }
  ObbertFusionOrb* GetOrbIcon() const { return orbIcon_; }
  UISprite* GetIcon() const { return icon_; }
  TextLabel* GetName() const { return name_; }
  TextLabel* GetHolder() const { return holder_; }
  NumberLabel* GetLevel() const { return level_; }
  UISprite* GetLevelCaption() const { return levelCaption_; }
  UISprite* GetEquippedMark() const { return equippedMark_; }
  UISprite* GetCursedMark() const { return cursedMark_; }
  UISprite* GetBlessedMark() const { return blessedMark_; }

 private:
  int32_t style_;
  UISprite* plate_ = nullptr;
  UISprite* stripe_ = nullptr;
  ObbertFusionOrb* orbIcon_ = nullptr;
  UISprite* icon_ = nullptr;
  UISprite* levelCaption_ = nullptr;
  NumberLabel* level_ = nullptr;
  UISprite* equippedMark_ = nullptr;
  UISprite* cursedMark_ = nullptr;
  UISprite* blessedMark_ = nullptr;
  TextLabel* holder_ = nullptr;
  TextLabel* name_ = nullptr;
};

class ObbertFusionEquipLabel final : public UIObject {
 public:
  ObbertFusionEquipLabel() : UIObject(0, true) {}
  void Build() override;
  // Hidden for no item or a non-equipment one.
  void SetItem(const IItemImpl* item, const IItemImpl* compared);

  UISprite* GetPlate() const { return plate_; }
  NumberLabel* GetLevel() const { return level_; }
  TextLabel* GetUnknownLevel() const { return unknownLevel_; }
  UISprite* GetLevelArrow() const { return levelArrow_; }
  SkewSprite* GetGauge() const { return gauge_; }
  UISprite* GetStatCaption(int32_t shield) const { return shield != 0 ? shieldCaption_ : weaponCaption_; }
  NumberLabel* GetFirstStat() const { return firstStat_; }
  NumberLabel* GetSecondStat() const { return secondStat_; }
  NumberLabel* GetAugmentation() const { return aug_; }
  UISprite* GetAugmentationSign() const { return augSign_; }
  UISprite* GetAugmentationArrow() const { return augArrow_; }

 private:
  void HideStats();

  UISprite* plate_ = nullptr;
  NumberLabel* level_ = nullptr;
  TextLabel* unknownLevel_ = nullptr;
  UISprite* levelArrow_ = nullptr;
  SkewSprite* gauge_ = nullptr;
  UISprite* weaponCaption_ = nullptr;
  UISprite* shieldCaption_ = nullptr;
  NumberLabel* firstStat_ = nullptr;
  NumberLabel* secondStat_ = nullptr;
  UISprite* augSign_ = nullptr;
  NumberLabel* aug_ = nullptr;
  UISprite* augArrow_ = nullptr;
};

class ObbertFusionItemInfo final : public UIObject {
 public:
  ObbertFusionItemInfo() : UIObject(0, true) {}
  void Build() override;
  // The name and equipment lines, the orb table (with details, for all but
  // materials), then (with an item) the caption when
  // asked: the item's description with `showDetails`, else the
  // not-yet-blended text.
  void SetItem(const IItemImpl* item, const IItemImpl* compared, bool showCaption, bool unknownName,
               bool showDetails);

  ObbertFusionNameLabel* GetNameLine() const { return nameLine_; }
  ObbertFusionEquipLabel* GetEquipLine() const { return equipLine_; }
  ObbertFusionCaptionLabel* GetCaption() const { return caption_; }
  ObbertFusionOrbTable* GetOrbTable() const { return orbTable_; }

 private:
  ObbertFusionNameLabel* nameLine_ = nullptr;
  ObbertFusionEquipLabel* equipLine_ = nullptr;
  ObbertFusionOrbTable* orbTable_ = nullptr;
  ObbertFusionCaptionLabel* caption_ = nullptr;
};

class ObbertFusionItemMiniInfo final : public UIObject {
 public:
  static constexpr int32_t kClassId = UIClassId("ObbertFusionItemMiniInfo");

  ObbertFusionItemMiniInfo(bool hideCount, float countX)
      : UIObject(kClassId, true), hideCount_(hideCount), countX_(countX) {}
  void Build() override;
  void SetTexts(const std::string& name, const std::string& count);
  void SetItem(const IItemImpl& item, const std::string& count);

  UISprite* GetIcon() const { return icon_; }
  TextLabel* GetName() const { return name_; }
  TextLabel* GetCount() const { return count_; }

 private:
  bool hideCount_;
  float countX_;
  UISprite* icon_ = nullptr;
  TextLabel* name_ = nullptr;
  TextLabel* count_ = nullptr;
};

}  // namespace Orrin::UI
