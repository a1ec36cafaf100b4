// The dismantling screen's rows: a list row, the materials pane and a tab.
#include "game/ui/craftshop/dismantle/obbertfusiondismantle.h"

#include <algorithm>
#include <string>

#include "game/item/item.h"
#include "game/item/sukimaimpl.h"
#include "game/services/gameservices.h"
#include "game/state/materialstock.h"
#include "game/ui/craftshop/craftshopart.h"
#include "game/ui/craftshop/dismantle/dismantleparts.h"
#include "game/ui/craftshop/obbertfusiondialogs.h"
#include "game/ui/craftshop/obbertfusionframes.h"
#include "game/ui/craftshop/obbertfusionitempanes.h"
#include "game/ui/craftshop/obbertfusionorbpanes.h"
#include "game/ui/craftshop/obbertfusionwidgets.h"
#include "game/ui/gradientsprite.h"
#include "game/ui/scrollbar.h"
#include "game/ui/slicedsprite.h"
#include "game/ui/textlabel.h"
#include "game/ui/tiledsprite.h"
#include "game/ui/uigrid.h"
#include "game/ui/uiservices.h"
#include "game/ui/uisprite.h"
#include "game/ui/uitextures.h"

namespace Orrin::UI {

// ---- List row ----

void ObbertFusionDismantleList::Build() {
  // The row is built once and reused: SetRow gives it a new item whenever the tab scrolls, so
  // nothing that depends on an item belongs here.
  const ScopedUITexture atlas(kMenuTextureGroup, craftart::kCommonTexture,
                              kAtlasLoadFlags);
  yield_ = new TextLabel(0, UIServices::getInstance().Font(1), 0, 0, 0, false, false);
  yield_->SetAnchor(AnchorRight);
  yield_->SetPosition(600.0f, 14.0f);
  UITextureHandle handle = atlas.Share();
  yieldIcon_ =
      new UISprite(0, handle, SpriteFrameDef{&kDismantleYieldIcon, 0, 0, 0});
  yieldIcon_->SetAnchor(AnchorRight);
  yieldIcon_->SetPosition(600.0f, 14.0f);
  name_ = new ObbertFusionNameLabel(0);
  name_->SetPosition(25.0f, 4.0f);
  handle = atlas.Share();
  plate_ = new TiledSprite(0, handle, 610.0f, 58.0f,
                           SpriteFrameDef{&kDismantleRowPlate, 0, 0, 0});
  handle = atlas.Share();
  plate_->AddChild(new UISprite(
      0, handle, SpriteFrameDef{&kDismantleFrameMark, 2.0f, 2.0f, 0}));
  // The cursor's pulse runs from yellow (255, 235, 4) to a paler tone (220, 220, 120) and back.
  // Only its values are set here; SetRow starts and ends it.
  TweenColor &pulse = plate_->ColorTween();
  pulse.fromR = 1.0f;
  pulse.fromG = 235.0f / 255.0f;
  pulse.fromB = 4.0f / 255.0f;
  pulse.toR = pulse.toG = 220.0f / 255.0f;
  pulse.toB = 120.0f / 255.0f;
  pulse.duration = kDismantlePulseTime;
  pulse.easing = EaseSmoothstep;
  pulse.loopMode = LoopPingPong;
  AddChild(yield_);
  AddChild(yieldIcon_);
  AddChild(name_);
  AddChild(plate_);
}

// Draws one entry. The cursor takes precedence over the mark, so a marked row under the cursor
// pulses and shows its mark colour only after the cursor has left. A null item leaves the row as
// it was.
void ObbertFusionDismantleList::SetRow(const IItemImpl *item, int32_t yield,
                                       bool isCursor, bool marked) {
  if (item == nullptr)
    return;
  TweenColor &pulse = plate_->ColorTween();
  if (isCursor) {
    ObbertFusionRestart(pulse);
    plate_->SetAlpha(1.0f);
  } else {
    // The pulse works on the same plate colour, so it has to end before a fixed colour is set, or
    // it would write over it.
    pulse.Finish();
    if (marked) {
      plate_->SetColor(84.0f / 255.0f, 1.0f, 217.0f / 255.0f);
      plate_->SetAlpha(1.0f);
    } else {
      plate_->SetColor(1.0f, 1.0f, 1.0f);
      plate_->SetAlpha(kDismantleRowAlpha);
    }
  }
  name_->SetItem(item, false);
  // The yield of an unidentified item is kept from the player, so a fixed text replaces the
  // number.
  const std::string text = item->IsUnidentified()
                               ? ObbertFusionText(kDismantleUnknownKey)
                               : std::to_string(yield);
  yield_->SetText(text);
  // The text ends at 600 and grows to the left, so the icon is moved by its width: a text 40 wide
  // puts the icon's right edge at 560. It must be measured after the text is chosen.
  yieldIcon_->SetPosition(
      600.0f - static_cast<float>(yield_->MeasureWidth(text.c_str())), 14.0f);
}

// ---- Materials pane ----

void ObbertFusionDismantleMaterial::Build() {
  const ScopedUITexture frames(kMenuTextureGroup, craftart::kIconTexture,
                               kAtlasLoadFlags);
  const ScopedUITexture atlas(kMenuTextureGroup, craftart::kCommonTexture,
                              kAtlasLoadFlags);
  UITextureHandle handle = frames.Share();
  icon_ =
      new UISprite(0, handle, SpriteFrameDef{&kDismantleMaterialIcon, 0, 0, 0});
  icon_->SetAnchor(AnchorCentreMiddle);
  icon_->SetPosition(34.0f, 14.0f);
  name_ = new TextLabel(0, UIServices::getInstance().Font(2), 3, 0, 0, false, false);
  name_->SetPosition(55.0f, 0.0f);
  name_->SetText("玉露");
  chance_ = new TextLabel(0, UIServices::getInstance().Font(2), 3, 0, 0, false, false);
  chance_->SetAnchor(AnchorRight);
  // The number ends at 560, exactly where the percent sign begins, so the two stay together for
  // any number of digits.
  chance_->SetPosition(560.0f, 0.0f);
  chance_->SetText("100");
  handle = atlas.Share();
  auto *percent =
      new UISprite(0, handle, SpriteFrameDef{&kDismantlePercent, 0, 0, 0});
  percent->SetPosition(560.0f, 4.0f);
  handle = atlas.Share();
  auto *plate = new TiledSprite(0, handle, 610.0f, 28.0f,
                                SpriteFrameDef{&kDismantleRowPlate, 0, 0, 0});
  AddChild(icon_);
  AddChild(name_);
  AddChild(chance_);
  AddChild(percent);
  AddChild(plate);
}

// A type outside the tables gets an empty name and no icon, but its chance is still written. The
// row shows itself at the end, because an earlier SetEntry may have hidden it.
void ObbertFusionDismantleMaterial::SetMaterial(int32_t type, int32_t chance) {
  const char *name =
      DismantleIsMaterialType(type) ? DismantleMaterialName(type) : nullptr;
  name_->SetText(name != nullptr ? name : "");
  if (name != nullptr) {
    icon_->Show();
  } else {
    icon_->Hide();
  }
  chance_->SetText(std::to_string(chance));
  Show();
}

void ObbertFusionDismantleMaterial::ShowUnknown() {
  // The icon may still be hidden from an earlier SetMaterial with an unknown type, so it is shown
  // again here.
  icon_->Show();
  name_->SetText(ObbertFusionText(kDismantleUnknownNameKey));
  chance_->SetText(ObbertFusionText(kDismantleUnknownKey));
  Show();
}

void ObbertFusionDismantleMaterials::Build() {
  for (int32_t i = 0; i < kRows; ++i) {
    rows_[static_cast<size_t>(i)] = new ObbertFusionDismantleMaterial();
    rows_[static_cast<size_t>(i)]->SetPosition(0.0f,
                                               30.0f * static_cast<float>(i));
    AddChild(rows_[static_cast<size_t>(i)]);
  }
}

// Row i shows rarity i. An entry with one rarity fills the first row and hides the others, a null
// entry hides them all, and rarities beyond kRows are not shown.
void ObbertFusionDismantleMaterials::SetEntry(const DecompositionEntry *entry) {
  for (int32_t i = 0; i < kRows; ++i) {
    ObbertFusionDismantleMaterial *row = rows_[static_cast<size_t>(i)];
    if (entry != nullptr && static_cast<size_t>(i) < entry->rarities.size()) {
      const DecompositionRarity &rarity =
          entry->rarities[static_cast<size_t>(i)];
      row->SetMaterial(rarity.material, rarity.chance);
    } else {
      row->Hide();
    }
  }
}

// A single unknown line stands for the whole list, so that not even the number of possible
// materials is revealed.
void ObbertFusionDismantleMaterials::ShowUnknown() {
  rows_[0]->ShowUnknown();
  for (int32_t i = 1; i < kRows; ++i)
    rows_[static_cast<size_t>(i)]->Hide();
}

// ---- Tab ----

ObbertFusionDismantleTab::ObbertFusionDismantleTab(int32_t index,
                                                   int32_t /*number*/)
    : UIObject(0, true),
      index_(std::clamp<int32_t>(index, 0,
                                 ObbertFusionDismantleFrame::kTabCount - 1)),
      categoryMask_(kDismantleTabMasks[index_]) {}

void ObbertFusionDismantleTab::Build() {
  const ScopedUITexture frames(kMenuTextureGroup, craftart::kIconTexture,
                               kAtlasLoadFlags);
  const ScopedUITexture atlas(kMenuTextureGroup, craftart::kCommonTexture,
                              kAtlasLoadFlags);
  label_ = new TextLabel(0, UIServices::getInstance().Font(2), 0, 0,
                         TextLabel::AlignCentre | TextLabel::AlignMiddle, true,
                         false);
  label_->LocalRect() = UIRect{0.0f, 0.0f, 58.0f, 30.0f};
  label_->SetAnchor(AnchorCentre);
  UITextureHandle handle = frames.Share();
  // The sprite is given the address of a rectangle, which must outlive this method; the table is
  // at namespace scope, so it does. The constructor has clamped index_ to the table's range.
  icon_ = new UISprite(0, handle,
                       SpriteFrameDef{&kDismantleTabIcons[index_], 0, 0, 0});
  icon_->SetAnchor(AnchorCentreMiddle);
  TweenScale &pulse = icon_->ScaleTween();
  pulse.fromX = pulse.fromY = 1.0f;
  pulse.toX = pulse.toY = 1.3f;
  pulse.duration = kDismantlePulseTime;
  pulse.easing = EaseSmoothstep;
  pulse.loopMode = LoopPingPong;
  handle = frames.Share();
  plate_ =
      new UISprite(0, handle, SpriteFrameDef{&kDismantleTabPlates[0], 0, 0, 0});
  scrollBar_ = new UIScrollBar();
  handle = atlas.Share();
  scrollBar_->SetThumb(new SlicedSprite(0, handle, kDismantleThumb,
                                        SliceBox{4, 4, 4, 4}, 8.0f, 300.0f, 0));
  handle = atlas.Share();
  scrollBar_->SetTrack(new SlicedSprite(
      0, handle, kDismantleTrack, SliceBox{5, 5, 5, 5}, 10.0f, 480.0f, 0));
  list_ = new UIGrid(0.0f, 60.0f, kVisibleRows, true);
  // Rows are added from the bottom up, but rows_[r] remains row r of the list, which UpdateRows
  // depends on.
  for (int32_t r = kVisibleRows - 1; r >= 0; --r) {
    rows_[static_cast<size_t>(r)] = new ObbertFusionDismantleList();
    list_->AddChild(rows_[static_cast<size_t>(r)]);
  }
  AddChild(label_);
  AddChild(icon_);
  AddChild(plate_);
  AddChild(scrollBar_);
  AddChild(list_);
}

// Places the parts and applies a state that may have been set before the pictures existed.
void ObbertFusionDismantleTab::Start() {
  icon_->SetPosition(36.0f, 30.0f);
  label_->SetPosition(36.0f, 39.0f);
  label_->SetText(ObbertFusionText(kDismantleTabNameKeys[index_]));
  // List and scroll bar are placed in world coordinates, because each tab sits in its own grid
  // column. Local positions would shift the list sideways from tab to tab.
  list_->SetWorldPosition(0.0f, 201.0f);
  scrollBar_->SetWorldPosition(615.0f, 200.0f);
  const int32_t state = state_;
  // SetState ignores a state equal to the present one, so the stored value is cleared first to
  // make it run in full. A state never set becomes normal.
  state_ = -1;
  SetState(state < 0 ? StateNormal : state);
}

// Replaces the entries with those items that pass the tab's category mask. Marks live in the
// entries and are lost, and pointers from GetCursorEntry become invalid.
void ObbertFusionDismantleTab::SetItems(const std::vector<IItemImpl *> &items) {
  entries_.clear();
  for (IItemImpl *item : items) {
    if (item == nullptr || !DismantleInMask(item, categoryMask_))
      continue;
    DismantleEntry entry;
    entry.item = item;
    entry.yield = DismantleYield(item, entry.rolledMaterials);
    entries_.push_back(std::move(entry));
  }
  if (scrollBar_ != nullptr) {
    // An empty list takes the ratio 1, which avoids a division by zero.
    scrollBar_->SetThumbRatio(entries_.empty()
                                  ? 1.0f
                                  : static_cast<float>(kVisibleRows) /
                                        static_cast<float>(GetCount()));
  }
  // The cursor must learn the new count after each refill, or it could point past the end of a
  // shorter list.
  cursor_.SetCount(GetCount());
}

void ObbertFusionDismantleTab::SetState(int32_t state) {
  // The range test protects the plate table, which is indexed by the state below.
  if (state == state_ || state < StateNormal || state > StateDisabled)
    return;
  state_ = state;
  // Before Build there is nothing to draw on; the state is only stored, and Start applies it
  // later.
  if (plate_ == nullptr)
    return;
  DismantleSetFrame(*plate_, kDismantleTabPlates[state]);
  TweenScale &pulse = icon_->ScaleTween();
  const float shade = state == StateDisabled ? kDismantleGrey : 1.0f;
  icon_->SetColor(shade, shade, shade);
  label_->SetColor(shade, shade, shade);
  if (state == StateCurrent) {
    ObbertFusionRestart(pulse);
    list_->Show();
    scrollBar_->Show();
  } else {
    // Stopping the pulse can leave the icon at any size between 1.0 and 1.3, so its scale is set
    // back by hand.
    pulse.playing = false;
    icon_->SetScale(1.0f, 1.0f);
    list_->Hide();
    scrollBar_->Hide();
  }
}

// Returns null for an empty list, where cursor 0 is not below count 0. Otherwise the pointer leads
// into entries_ and is valid only until the next SetItems.
DismantleEntry *ObbertFusionDismantleTab::GetCursorEntry() {
  return cursor_.cursor < GetCount()
             ? &entries_[static_cast<size_t>(cursor_.cursor)]
             : nullptr;
}

int32_t ObbertFusionDismantleTab::GetMarkedCount() const {
  return static_cast<int32_t>(
      std::count_if(entries_.begin(), entries_.end(),
                    [](const DismantleEntry &e) { return e.marked; }));
}

void ObbertFusionDismantleTab::UpdateRows() {
  const int32_t count = GetCount();
  for (int32_t i = 0; i < kVisibleRows; ++i) {
    ObbertFusionDismantleList *row = rows_[static_cast<size_t>(i)];
    if (row == nullptr)
      continue;
    // The list is a window that starts at cursor_.top: with top 5, row 2 shows entry 7. Rows past
    // the last entry are hidden.
    const int32_t b = cursor_.top + i;
    if (b < count) {
      const DismantleEntry &entry = entries_[static_cast<size_t>(b)];
      row->Show();
      row->SetRow(entry.item, entry.yield, b == cursor_.cursor, entry.marked);
    } else {
      row->Hide();
    }
  }
  // Scrolling runs from 0 to 1 over the entries that do not fit: with 4 too many and top 1 the
  // position is 0.25. The test also keeps the divisor above zero.
  if (count > kVisibleRows && scrollBar_ != nullptr) {
    scrollBar_->SetScrollPosition(static_cast<float>(cursor_.top) /
                                  static_cast<float>(count - kVisibleRows));
  }
}

// Flips one entry's mark and puts the cursor on it. With keepRow the entry stays on the cursor's
// present screen row; otherwise it becomes the top row, as far as the list's end allows.
void ObbertFusionDismantleTab::ToggleMark(const DismantleEntry *entry,
                                          bool keepRow) {
  const int32_t count = GetCount();
  int32_t found = -1;
  for (int32_t i = 0; i < count; ++i) {
    // Compared by address and not by item, since two entries may hold the same item pointer.
    if (&entries_[static_cast<size_t>(i)] == entry)
      found = i;
  }
  if (found < 0) {
    // An entry that is not in this tab changes no mark and sends the cursor back to the start.
    cursor_.cursor = cursor_.top = 0;
    return;
  }
  entries_[static_cast<size_t>(found)].marked =
      !entries_[static_cast<size_t>(found)].marked;
  // Must be worked out before the cursor moves. With top 5 and cursor 8, entry 10 gives top 7,
  // which keeps it on the fourth row.
  int32_t top = keepRow ? cursor_.top + found - cursor_.cursor : found;
  cursor_.cursor = found;
  if (top < 0 || count <= kVisibleRows)
    top = 0;
  // Keeps the last page full: with 3 entries more than fit, top never goes above 3.
  if (count > kVisibleRows && top + kVisibleRows >= count)
    top = count - kVisibleRows;
  cursor_.top = top;
}

} // namespace Orrin::UI
