#pragma once
// How the crafting shop shows an item's orbs: one orb icon with its short
// text and comparison mark, and the two-row orb table of an item pane (the
// abilities, then the orb slots), each orb marked against a compared item
// as equal, absent there, or there with another value. The encyclopedia
// fills the table from plain lists (SetOrbs). Main thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/ui/uiobject.h"

class IItemImpl;
class OrbData;

namespace Orrin::UI {

class TextLabel;
class UIGrid;
class UISprite;

struct OrbCompareEntry {
  enum State : uint8_t { Equal = 0, Absent = 1, OtherValue = 2 };

  const OrbData* orb = nullptr;    // null for an empty slot
  const OrbData* match = nullptr;  // the compared item's orb it was matched with
  uint8_t state = Equal;
  bool ability = false;
};

// X against the compared list: the first orb of the same type and value
// makes it equal, else the first of the same type a different value; none
// of either, absent. Without X or without a list: equal, unmatched.
OrbCompareEntry CompareOrb(const OrbData* orb, const std::vector<const OrbData*>* compared, bool ability);
// An item's abilities and carried orbs as the comparison reads them.
std::vector<const OrbData*> ItemAbilities(const IItemImpl& item);
std::vector<const OrbData*> ItemOrbs(const IItemImpl& item);

class ObbertFusionOrb final : public UIObject {
 public:
  ObbertFusionOrb() : UIObject(0, true) {}
  void Build() override;
  // With an orb its short text, icon and mark; without, an empty slot (an
  // ability position shows nothing).
  void SetOrb(const OrbCompareEntry& entry);
  // Dimmed: no text, a black icon.
  void SetDimmed(bool dimmed);

  UISprite* GetIcon() const { return icon_; }
  TextLabel* GetText() const { return text_; }
  UISprite* GetMark() const { return mark_; }

 private:
  UISprite* icon_ = nullptr;
  TextLabel* text_ = nullptr;
  UISprite* mark_ = nullptr;
};

// One row of the table: its plate (which pulses while the row has the focus)
// holding a grid of 15 orb icons, icon 0 leftmost.
class ObbertFusionOrbRow final : public UIObject {
 public:
  static constexpr int32_t kIcons = 15;

  explicit ObbertFusionOrbRow(bool abilities) : UIObject(0, true), abilities_(abilities) {}
  // Made by the table's Build, so that the table can set the rows' focus at once.
  void Make();

  ObbertFusionOrb* GetIcon(int32_t i) const { return icons_[static_cast<size_t>(i)]; }
  UISprite* GetPlate() const { return plate_; }
  UIGrid* GetGrid() const { return grid_; }

 private:
  bool abilities_;
  UISprite* plate_ = nullptr;
  UIGrid* grid_ = nullptr;
  std::array<ObbertFusionOrb*, kIcons> icons_{};
};

class ObbertFusionOrbTable final : public UIObject {
 public:
  ObbertFusionOrbTable() : UIObject(0, true) {}
  void Build() override;
  // Both rows hidden for no item or an unidentified one; a non-equipment item
  // has only its orb-slot row, at the top.
  void SetItem(const IItemImpl* item, const IItemImpl* compared);
  // Plain lists, every orb equal; dimmed orbs show black icons without text.
  void SetOrbs(const std::vector<const OrbData*>* abilities, const std::vector<const OrbData*>* orbs, bool dimmed);
  // -1 neither row, 0 the abilities, 1 the orb slots pulse; the other is dimmed.
  void SetRowFocus(int32_t row);

  ObbertFusionOrbRow* GetAbilities() const { return abilities_; }
  ObbertFusionOrbRow* GetOrbSlots() const { return orbSlots_; }

 private:
  void PlaceOrbRow(bool withAbilities);

  ObbertFusionOrbRow* abilities_ = nullptr;
  ObbertFusionOrbRow* orbSlots_ = nullptr;
};

}  // namespace Orrin::UI

namespace Orrin::UI {

class GradientSprite;
class ObbertFusionCaptionLabel;
class ObbertFusionEquipLabel;
class ObbertFusionHelpBar;
class ObbertFusionNameLabel;
class UIScrollBar;
class UIEvent;
class TiledSprite;

// One row of the orb details list: its name and icon; the selected row pulses.
class ObbertFusionOrbList final : public UIObject {
 public:
  ObbertFusionOrbList() : UIObject(0, true) {}
  void Build() override;
  // Only with an orb.
  void SetRow(const OrbCompareEntry& entry, bool selected);

  TiledSprite* GetBackground() const { return background_; }
  TextLabel* GetName() const { return name_; }
  ObbertFusionOrb* GetIcon() const { return icon_; }

 private:
  TiledSprite* background_ = nullptr;
  TextLabel* name_ = nullptr;
  ObbertFusionOrb* icon_ = nullptr;
};

// Every ability and orb of an item in a scrolling list of 12 rows, the
// selected one's description beside it (both values when the compared item
// holds the same kind with another). It opens on an EvtSetFocusMsg whose
// request is kOpen (or kOpenUnknownName), first argument the item and second
// the compared item or null, and on cancel hides and sends its opener an
// EvtSetFocusMsg with the request kClosed.
class ObbertFusionOrbDetailsFrame final : public UIObject {
 public:
  static constexpr int32_t kClassId = UIClassId("ObbertFusionOrbDetailsFrame");
  static constexpr int32_t kRows = 12;
  static constexpr uintptr_t kOpen = static_cast<uint32_t>(UIClassId("ObbertFusionOrbDetailsOpen"));
  static constexpr uintptr_t kOpenUnknownName = static_cast<uint32_t>(UIClassId("ObbertFusionOrbDetailsOpenUnknown"));
  static constexpr uintptr_t kClosed = static_cast<uint32_t>(UIClassId("ObbertFusionOrbDetailsClosed"));

  // Built shown (a receiver of keys) and hidden once the tree is built.
  ObbertFusionOrbDetailsFrame() : UIObject(kClassId, true) {}
  void Build() override;
  void OnTreeBuilt() override;
  void OnActivate() override;
  bool OnEvent(const std::shared_ptr<UIEvent>& event) override;

  void BuildEntries(const IItemImpl* item, const IItemImpl* compared, bool unknownName);
  void Refresh(const IItemImpl* item, const IItemImpl* compared, bool unknownName);
  void UpdateRows();
  void UpdateDescription();

  const std::vector<OrbCompareEntry>& GetEntries() const { return entries_; }
  int32_t GetTop() const { return top_; }
  int32_t GetCursor() const { return cursor_; }
  ObbertFusionOrbList* GetRow(int32_t i) const { return rows_[static_cast<size_t>(i)]; }
  UIObject* GetSingleBox() const { return singleBox_; }
  UIObject* GetComparisonBox() const { return comparisonBox_; }
  TextLabel* GetFirstText() const { return firstText_; }
  TextLabel* GetSecondText() const { return secondText_; }
  UIScrollBar* GetScrollBar() const { return scrollBar_; }
  UIObject* GetReturnTarget() const { return returnTarget_; }

 private:
  void Move(int32_t key);

  std::vector<OrbCompareEntry> entries_;
  int32_t top_ = 0;
  int32_t cursor_ = 0;
  int32_t count_ = 0;
  UIObject* returnTarget_ = nullptr;
  ObbertFusionHelpBar* helpBar_ = nullptr;
  std::array<ObbertFusionOrbList*, kRows> rows_{};
  ObbertFusionNameLabel* itemName_ = nullptr;
  ObbertFusionEquipLabel* equipLine_ = nullptr;
  ObbertFusionNameLabel* selectedName_ = nullptr;
  ObbertFusionCaptionLabel* caption_ = nullptr;
  UIObject* singleBox_ = nullptr;
  UIObject* comparisonBox_ = nullptr;
  TextLabel* firstText_ = nullptr;
  TextLabel* secondText_ = nullptr;
  UIScrollBar* scrollBar_ = nullptr;
};

}  // namespace Orrin::UI
