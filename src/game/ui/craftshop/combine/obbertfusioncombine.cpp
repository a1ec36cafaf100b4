/*
 * Runs the combining screen: the player picks a base, then a material, sees a preview of the
 * result, confirms, and the pair is merged. The frame gathers one shared candidate set and hands
 * it to ten tabs, each of which filters it by category and shows a scrolling window of rows.
 * Whether a base is held decides what the lists contain, what the keys do and which panes are
 * filled. Confirmation passes by focus events from the frame to the confirm dialog, back, on to
 * the message box and back again, and the items change just at that last step. Lists, cursor,
 * preview and price are kept while the frame is inactive, since the final step reads them.
 */
#include "game/ui/craftshop/combine/obbertfusioncombine.h"

#include <algorithm>
#include <string>
#include <utility>

#include "game/actor/actor.h"
#include "game/dictionaries/routedesc.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/item.h"
#include "game/item/itemfactory.h"
#include "game/item/itemservices.h"
#include "game/item/storagehandover.h"
#include "game/item/storageitemmanager.h"
#include "game/services/gameservices.h"
#include "game/state/gamedata.h"
#include "game/ui/craftshop/craftshopart.h"
#include "game/ui/craftshop/obbertfusiondialogs.h"
#include "game/ui/craftshop/obbertfusionitempanes.h"
#include "game/ui/craftshop/obbertfusionorbpanes.h"
#include "game/ui/craftshop/obbertfusionwidgets.h"
#include "game/ui/gradientsprite.h"
#include "game/ui/scrollbar.h"
#include "game/ui/slicedsprite.h"
#include "game/ui/textlabel.h"
#include "game/ui/tiledsprite.h"
#include "game/ui/uievent.h"
#include "game/ui/uigrid.h"
#include "game/ui/uiroot.h"
#include "game/ui/uiservices.h"
#include "game/ui/uisprite.h"
#include "game/ui/uitextures.h"
#include "vx/system/logging.h"

namespace Orrin::UI {

namespace {

constexpr const char* kCombineTabNameKeys[kCombineTabCount] = {
    "ObbertFusionCombineTab_kCombineTabName_0", "ObbertFusionCombineTab_kCombineTabName_1",
    "ObbertFusionCombineTab_kCombineTabName_2", "ObbertFusionCombineTab_kCombineTabName_3",
    "ObbertFusionCombineTab_kCombineTabName_4", "ObbertFusionCombineTab_kCombineTabName_5",
    "ObbertFusionCombineTab_kCombineTabName_6", "ObbertFusionCombineTab_kCombineTabName_7",
    "ObbertFusionCombineTab_kCombineTabName_8", "ObbertFusionCombineTab_kCombineTabName_9"};
constexpr const char* kCombineHeadlineKey = "ObbertFusionCombineInfo_kHeadlineStr_0";

// Pictures (menu texture group entries 6, 8 and 9).
constexpr UvRect kCombinePartyLabel{1752, 46, 2044, 89};
constexpr UvRect kCombineStorageLabel{1752, 1, 2044, 44};
constexpr SliceBox kCombineHeaderPlate{308, 1, 522, 56};
constexpr UvRect kCombineCornerMark{2034, 305, 2044, 315};
constexpr UvRect kCombineConnector{728, 915, 778, 1485};
constexpr UvRect kCombineRowPlate{868, 172, 1478, 182};
constexpr UvRect kCombineTabIcons[kCombineTabCount] = {
    {966, 214, 1017, 265}, {54, 563, 105, 614},  {834, 240, 885, 291}, {966, 161, 1017, 212}, {586, 364, 637, 415},
    {692, 311, 743, 362},  {524, 373, 575, 424}, {167, 466, 218, 517}, {426, 424, 477, 475},  {745, 311, 796, 362}};
// Indexed by the tab's state, so the order of these three has to match the state values.
constexpr UvRect kCombineTabPlates[3] = {{365, 58, 437, 127}, {892, 159, 964, 228}, {892, 88, 964, 157}};
constexpr SliceBox kCombineThumb{1720, 138, 1728, 162};
constexpr SliceBox kCombineTrack{2034, 273, 2044, 303};

constexpr float kCombineGrey = 127.0f / 255.0f;
constexpr float kCombineRowAlpha = 0.6f;
constexpr float kCombinePulseTime = 0.6f;
// The combine trophy.
constexpr int32_t kCombineTrophy = 27;

// Swaps the picture of an existing sprite in place; the geometry is rebuilt because it is derived
// from the frame's rectangle.
void CombineSetFrame(UISprite& sprite, const UvRect& r) {
  if (sprite.frames_.empty()) return;
  SpriteFrame& f = sprite.frames_.front();
  f.left = r.left;
  f.top = r.top;
  f.right = r.right;
  f.bottom = r.bottom;
  sprite.BuildGeometry();
}

bool CombineTabHolds(const IItemImpl& item, uint32_t mask) {
  return (mask & (1u << (static_cast<uint32_t>(static_cast<int32_t>(item.category_)) & 31u))) != 0;
}

const RouteDesc* CombineRoute() { return ObbertFusionContext::getInstance().Route(); }
// Having no route counts as being away from the stronghold, which rules out switching to storage
// and closes the screen after one combination.
bool CombineAtStronghold() {
  const RouteDesc* route = CombineRoute();
  return route != nullptr && route->stronghold;
}

}  // namespace

// ---- List row ----

void ObbertFusionCombineList::Build() {
  const ScopedUITexture atlas(kMenuTextureGroup, craftart::kCommonTexture, kAtlasLoadFlags);
  UITextureHandle handle = atlas.Share();
  // A marker given to the constructor replaces the default base marker; the row keeps just the
  // pointer, so the rectangle has to outlive Build.
  baseMarker_ =
      new UISprite(0, handle, SpriteFrameDef{marker_ != nullptr ? marker_ : &craftart::kCombineBaseMarker, 0, 0, 0});
  baseMarker_->SetPosition(527.0f, 16.0f);
  baseMarker_->Hide();
  name_ = new ObbertFusionNameLabel(0);
  name_->SetPosition(25.0f, 4.0f);
  handle = atlas.Share();
  background_ = new TiledSprite(0, handle, 610.0f, 58.0f, SpriteFrameDef{&kCombineRowPlate, 0, 0, 0});
  handle = atlas.Share();
  background_->AddChild(new UISprite(0, handle, SpriteFrameDef{&kCombineCornerMark, 2.0f, 2.0f, 0}));
  // This sets up the pulse's colours and timing; SetRow starts and stops it as the cursor comes
  // and goes.
  TweenColor& pulse = background_->ColorTween();
  pulse.fromR = 1.0f;
  pulse.fromG = 235.0f / 255.0f;
  pulse.fromB = 4.0f / 255.0f;
  pulse.toR = pulse.toG = 220.0f / 255.0f;
  pulse.toB = 120.0f / 255.0f;
  pulse.duration = kCombinePulseTime;
  pulse.easing = EaseSmoothstep;
  pulse.loopMode = LoopPingPong;
  AddChild(baseMarker_);
  AddChild(name_);
  AddChild(background_);
}

void ObbertFusionCombineList::SetRow(const IItemImpl* item, bool selected, bool isBase) {
  // A null item leaves the row exactly as it was, so a row without an entry has to be hidden by
  // the caller, as UpdateRows does.
  if (item == nullptr) return;
  if (isBase) {
    baseMarker_->Show();
  } else {
    baseMarker_->Hide();
  }
  TweenColor& pulse = background_->ColorTween();
  // Selection wins over the base colouring: when the cursor stands on the base, the row pulses and
  // just the marker still tells that it is the base.
  if (selected) {
    ObbertFusionRestart(pulse);
    background_->SetAlpha(1.0f);
  } else {
    // The pulse is stopped before a fixed colour is set, so the row does not stay at whatever
    // shade the tween had reached.
    pulse.playing = false;
    if (isBase) {
      background_->SetColor(84.0f / 255.0f, 1.0f, 217.0f / 255.0f);
      background_->SetAlpha(1.0f);
    } else {
      background_->SetColor(1.0f, 1.0f, 1.0f);
      background_->SetAlpha(kCombineRowAlpha);
    }
  }
  name_->SetItem(item, false);
}

// ---- Tab ----

ObbertFusionCombineTab::ObbertFusionCombineTab(int32_t index, const UvRect* marker)
    : UIObject(0, true),
      index_(std::clamp<int32_t>(index, 0, kCombineTabCount - 1)),
      categoryMask_(kCombineTabMasks[index_]),
      marker_(marker) {}

void ObbertFusionCombineTab::Build() {
  const ScopedUITexture frames(kMenuTextureGroup, craftart::kIconTexture, kAtlasLoadFlags);
  const ScopedUITexture atlas(kMenuTextureGroup, craftart::kCommonTexture, kAtlasLoadFlags);
  label_ = new TextLabel(0, UIServices::getInstance().Font(2), 0, 0, TextLabel::AlignCentre | TextLabel::AlignMiddle, true,
                         false);
  label_->LocalRect() = UIRect{0.0f, 0.0f, 58.0f, 30.0f};
  label_->SetAnchor(AnchorCentre);
  UITextureHandle handle = frames.Share();
  icon_ = new UISprite(0, handle, SpriteFrameDef{&kCombineTabIcons[index_], 0, 0, 0});
  icon_->SetAnchor(AnchorCentreMiddle);
  TweenScale& pulse = icon_->ScaleTween();
  pulse.fromX = pulse.fromY = 1.0f;
  pulse.toX = pulse.toY = 1.3f;
  pulse.duration = kCombinePulseTime;
  pulse.easing = EaseSmoothstep;
  pulse.loopMode = LoopPingPong;
  handle = frames.Share();
  plate_ = new UISprite(0, handle, SpriteFrameDef{&kCombineTabPlates[0], 0, 0, 0});
  scrollBar_ = new UIScrollBar();
  handle = atlas.Share();
  scrollBar_->SetThumb(new SlicedSprite(0, handle, kCombineThumb, SliceBox{4, 4, 4, 4}, 8.0f, 300.0f, 0));
  handle = atlas.Share();
  scrollBar_->SetTrack(new SlicedSprite(0, handle, kCombineTrack, SliceBox{5, 5, 5, 5}, 10.0f, 480.0f, 0));
  list_ = new UIGrid(0.0f, 60.0f, kVisibleRows, true);
  // Rows are added from the last to the first, but rows_ keeps its own order: index 0 is the row
  // UpdateRows fills with the entry at the top of the window.
  for (int32_t r = kVisibleRows - 1; r >= 0; --r) {
    rows_[static_cast<size_t>(r)] = new ObbertFusionCombineList(marker_);
    list_->AddChild(rows_[static_cast<size_t>(r)]);
  }
  AddChild(label_);
  AddChild(icon_);
  AddChild(plate_);
  AddChild(scrollBar_);
  AddChild(list_);
}

void ObbertFusionCombineTab::Start() {
  icon_->SetPosition(36.0f, 30.0f);
  label_->SetPosition(36.0f, 39.0f);
  label_->SetText(ObbertFusionText(kCombineTabNameKeys[index_]));
  list_->SetWorldPosition(0.0f, 201.0f);
  scrollBar_->SetWorldPosition(615.0f, 200.0f);
  // A state may have been set before the sprites existed, in which case SetState recorded the
  // number without drawing anything. Resetting state_ to -1 gets past SetState's test for an
  // unchanged state, so the plate, colours and visibility are applied now. A negative state starts
  // as normal.
  const int32_t state = state_;
  state_ = -1;
  SetState(state < 0 ? StateNormal : state);
}

void ObbertFusionCombineTab::SetItems(std::shared_ptr<const CombineSet> set,
                                      const std::vector<const CombineItem*>& entries) {
  // entries_ holds raw pointers into the set, so the tab shares ownership of it. The pointers
  // passed in have to come from this same set; the old ones are cleared right after the old set is
  // let go.
  set_ = std::move(set);
  entries_.clear();
  for (const CombineItem* entry : entries) {
    if (entry->item != nullptr && CombineTabHolds(*entry->item, categoryMask_)) entries_.push_back(entry);
  }
  if (scrollBar_ != nullptr) {
    // An empty list uses a full thumb, which also avoids dividing by zero.
    scrollBar_->SetThumbRatio(entries_.empty() ? 1.0f
                                               : static_cast<float>(kVisibleRows) / static_cast<float>(GetCount()));
  }
  // The cursor has its own count, which has to follow entries_ whenever the list changes.
  cursor_.SetCount(GetCount());
}

void ObbertFusionCombineTab::SetState(int32_t state) {
  // The state indexes the plate pictures, so values outside the range are dropped here. Setting
  // the same state again does nothing, so the current tab's pulse is not restarted.
  if (state == state_ || state < StateNormal || state > StateDisabled) return;
  state_ = state;
  // Before Build there is nothing to draw on; the number is kept for Start to apply.
  if (plate_ == nullptr) return;
  CombineSetFrame(*plate_, kCombineTabPlates[state]);
  TweenScale& pulse = icon_->ScaleTween();
  const float shade = state == StateDisabled ? kCombineGrey : 1.0f;
  icon_->SetColor(shade, shade, shade);
  label_->SetColor(shade, shade, shade);
  if (state == StateCurrent) {
    ObbertFusionRestart(pulse);
    list_->Show();
    scrollBar_->Show();
  } else {
    pulse.playing = false;
    // The pulse can stop at any size between 1.0 and 1.3, so the icon is put back to its normal
    // scale.
    icon_->SetScale(1.0f, 1.0f);
    list_->Hide();
    scrollBar_->Hide();
  }
}

// Returns null for an empty list or a cursor out of range, so callers have to test the result. The
// pointer belongs to the shared set and goes stale once the tabs are refilled.
const CombineItem* ObbertFusionCombineTab::GetCursorEntry() const {
  return cursor_.cursor >= 0 && cursor_.cursor < GetCount() ? entries_[static_cast<size_t>(cursor_.cursor)] : nullptr;
}

// Draws the window of entries that starts at cursor_.top: row i shows entry top + i, and rows past
// the end of the list are hidden. It has to be called after a change of list, cursor or base,
// because the rows keep what they were last given.
void ObbertFusionCombineTab::UpdateRows(const std::optional<CombineItem>& base) {
  const int32_t count = GetCount();
  for (int32_t i = 0; i < kVisibleRows; ++i) {
    ObbertFusionCombineList* row = rows_[static_cast<size_t>(i)];
    if (row == nullptr) continue;
    const int32_t n = cursor_.top + i;
    if (n < count) {
      const CombineItem& entry = *entries_[static_cast<size_t>(n)];
      row->Show();
      row->SetRow(entry.item, n == cursor_.cursor, base.has_value() && base->SameUnit(entry));
    } else {
      row->Hide();
    }
  }
  // When the list fits the window there is nothing to scroll, and the divisor would be zero or
  // negative. Otherwise top runs from 0 to count - kVisibleRows: with 20 entries beyond the
  // window, a top of 5 gives 0.25.
  if (count > kVisibleRows && scrollBar_ != nullptr) {
    scrollBar_->SetScrollPosition(static_cast<float>(cursor_.top) / static_cast<float>(count - kVisibleRows));
  }
}

// Moves the cursor to the given unit after a list has been rebuilt. It matches by item and stack
// index rather than by pointer to the entry, because the entries belong to a new set.
void ObbertFusionCombineTab::SetCursorTo(const CombineItem& unit, bool keepRow) {
  const int32_t count = GetCount();
  const auto it = std::find_if(entries_.begin(), entries_.end(),
                               [&unit](const CombineItem* entry) { return entry->SameUnit(unit); });
  // The unit may be gone from this tab, for example after it was used up; the cursor then goes to
  // the first entry.
  if (it == entries_.end()) {
    cursor_.top = cursor_.cursor = 0;
    return;
  }
  const auto found = static_cast<int32_t>(it - entries_.begin());
  // cursor - top is the row the cursor stood on, so this has to be read before the cursor is
  // overwritten. With cursor 7 and top 4, a unit found at 12 gives top 9 and stays on row 3.
  // Without keepRow the unit becomes the top row.
  int32_t top = keepRow ? found + (cursor_.top - cursor_.cursor) : found;
  cursor_.cursor = found;
  // Keeps the window inside the list: a unit found at 1 with the cursor on row 3 would give top
  // -2, which becomes 0, and near the end top stops where the last entry fills the last row.
  if (top < 0 || count <= kVisibleRows) {
    top = 0;
  } else {
    top = std::min(top, count - kVisibleRows);
  }
  cursor_.top = top;
}

// ---- Information panel ----

ObbertFusionCombineInfo::ObbertFusionCombineInfo()
    : ObbertFusionCombineInfo(kCombineHeadlineKey, &kCombineConnector, false) {}

// Both pointers are stored and first used in Build, so the key and the rectangle have to live at
// least that long.
ObbertFusionCombineInfo::ObbertFusionCombineInfo(const char* headlineKey, const UvRect* connector, bool mirroredMarks)
    : UIObject(0, true), headlineKey_(headlineKey), connector_(connector), mirroredMarks_(mirroredMarks) {}

void ObbertFusionCombineInfo::Build() {
  const ScopedUITexture frames(kMenuTextureGroup, craftart::kIconTexture, kAtlasLoadFlags);
  const ScopedUITexture atlas(kMenuTextureGroup, craftart::kCommonTexture, kAtlasLoadFlags);
  UITextureHandle handle = frames.Share();
  auto* header = new SlicedSprite(0, handle, kCombineHeaderPlate, SliceBox{27.0f, 27.0f, 67.0f, 27.0f}, 659.0f, 55.0f, 0);
  auto* headline = new TextLabel(0, UIServices::getInstance().Font(1), 0, 0, 0, false, false);
  headline->SetPosition(45.0f, 15.0f);
  headline->SetText(ObbertFusionText(headlineKey_));
  handle = atlas.Share();
  auto* connector = new UISprite(0, handle, SpriteFrameDef{connector_, 0, 0, 0});
  connector->SetPosition(29.0f, 49.0f);
  // The panes are spaced 190 apart. The dark area covers the base and material panes, from 49 to
  // 49 + 380 = 429, and the result's tint takes the 190 below it. Changing the spacing means
  // changing the separators, marks and kPaneY together.
  auto* dark = new GradientSprite(0, 570.0f, 380.0f, 0xFF000000u, 0xFF000000u, 1);
  dark->SetAlpha(0.5f);
  dark->SetPosition(79.0f, 49.0f);
  auto* result = new GradientSprite(0, 570.0f, 190.0f, 0xFF5A0F00u, 0xFF5A0F00u, 1);
  result->SetAlpha(0.55f);
  result->SetPosition(79.0f, 429.0f);
  std::array<GradientSprite*, 2> separators{};
  for (size_t k = 0; k < separators.size(); ++k) {
    separators[k] = new GradientSprite(0, 580.0f, 1.0f, 0xFFFFFFFFu, 0xFFFFFFFFu, 1);
    separators[k]->SetAlpha(0.5f);
    separators[k]->SetPosition(69.0f, k == 0 ? 238.0f : 428.0f);
  }
  auto* marks = new UIObject(0, true);
  for (const float y : {51.0f, 241.0f, 431.0f}) {
    handle = atlas.Share();
    marks->AddChild(
        new UISprite(0, handle, SpriteFrameDef{&kCombineCornerMark, 637.0f, y, mirroredMarks_ ? uint32_t{FrameMirrorX} : 0u}));
  }
  constexpr float kPaneY[3] = {59.0f, 249.0f, 439.0f};
  for (size_t i = 0; i < panes_.size(); ++i) {
    panes_[i] = new ObbertFusionItemInfo();
    panes_[i]->SetPosition(89.0f, kPaneY[i]);
  }
  // Drawn from the last child added: the panes on top.
  AddChild(panes_[PaneBase]);
  AddChild(panes_[PaneMaterial]);
  AddChild(panes_[PaneResult]);
  AddChild(headline);
  AddChild(header);
  AddChild(connector);
  AddChild(marks);
  AddChild(separators[0]);
  AddChild(separators[1]);
  AddChild(dark);
  AddChild(result);
}

// ---- Frame ----

ObbertFusionCombineFrame::ObbertFusionCombineFrame() : UIObject(kClassId, true) {}

ObbertFusionCombineFrame::~ObbertFusionCombineFrame() = default;

void ObbertFusionCombineFrame::Build() {
  const ScopedUITexture icons(kMenuTextureGroup, craftart::kTopIconTexture, kAtlasLoadFlags);
  const ScopedUITexture atlas(kMenuTextureGroup, craftart::kCommonTexture, kAtlasLoadFlags);
  UITextureHandle handle = icons.Share();
  auto* title = new UISprite(0, handle, SpriteFrameDef{&craftart::kTopEntryIcons[0], 10.0f, 9.0f, 0});
  info_ = new ObbertFusionCombineInfo();
  info_->SetPosition(631.0f, 61.0f);
  auto* grid = new UIGrid(60.0f, 0.0f, kTabCount, false);
  grid->SetPosition(4.0f, 133.0f);
  // As with the rows, the tabs are added in reverse while tabs_ stays indexed by tab number, which
  // the enable masks and category masks rely on.
  for (int32_t i = kTabCount - 1; i >= 0; --i) {
    tabs_[static_cast<size_t>(i)] = new ObbertFusionCombineTab(i);
    grid->AddChild(tabs_[static_cast<size_t>(i)]);
  }
  handle = atlas.Share();
  partyLabel_ = new UISprite(0, handle, SpriteFrameDef{&kCombinePartyLabel, 240.0f, 0.0f, 0});
  handle = atlas.Share();
  storageLabel_ = new UISprite(0, handle, SpriteFrameDef{&kCombineStorageLabel, 240.0f, 0.0f, 0});
  storageLabel_->SetInvisible();
  AddChild(title);
  AddChild(info_);
  AddChild(grid);
  AddChild(partyLabel_);
  AddChild(storageLabel_);
}

void ObbertFusionCombineFrame::OnTreeBuilt() {
  // The partners are found through the common parent, so this has to wait until the whole screen
  // is built. One that is not found stays null, and the code below tests each of these pointers
  // before using it.
  if (UIObject* screen = GetParent()) {
    confirm_ = screen->FindById(ObbertFusionCombineConfirm::kClassId);
    messageBox_ = screen->FindById(ObbertFusionCombineMessageBox::kClassId);
    orbDetails_ = screen->FindById(ObbertFusionOrbDetailsFrame::kClassId);
    helpBar_ = static_cast<ObbertFusionHelpBar*>(screen->FindById(ObbertFusionHelpBar::kClassId));
    navigation_ = static_cast<ObbertFusionNavigationBar*>(screen->FindById(ObbertFusionNavigationBar::kClassId));
    money_ = static_cast<ObbertFusionMoneyFrame*>(screen->FindById(ObbertFusionMoneyFrame::kClassId));
    error_ = static_cast<ObbertFusionErrorDialog*>(screen->FindById(ObbertFusionErrorDialog::kClassId));
  }
  Hide();
}

void ObbertFusionCombineFrame::OnActivate() {
  // Coming back from a dialog must not rebuild anything: the base, the cursor and the preview
  // still describe the pair the player was looking at.
  if (resuming_) {
    if (helpBar_ != nullptr) helpBar_->SetMode(ObbertFusionHelpBar::LineCombine);
    return;
  }
  BuildCandidateList(nullptr, fromStorage_, kCombineBaseMask);
  FillTabs(kCombineBaseTabs);
  SelectTab(currentTab_);
  Refresh();
  if (helpBar_ != nullptr) helpBar_->SetMode(ObbertFusionHelpBar::LineCombine);
  if (navigation_ != nullptr) navigation_->SetMessage(kNavigationBase);
}

void ObbertFusionCombineFrame::OnDeactivate() {
  // The tabs keep their lists (and the set), so the screen resumes as it was.
}

void ObbertFusionCombineFrame::Resume() {
  // The flag is up just for the duration of Activate, so a later ordinary activation takes the
  // full path in OnActivate.
  resuming_ = true;
  Activate();
  resuming_ = false;
}

// Regathers the candidates and re-sorts them, and records the source. The tabs still point into
// the previous set afterwards, so FillTabs has to follow before a tab is read.
void ObbertFusionCombineFrame::BuildCandidateList(const CombineItem* base, bool fromStorage, uint32_t mask) {
  fromStorage_ = fromStorage;
  // Build creates both labels together, so testing one is enough.
  if (partyLabel_ != nullptr) {
    if (fromStorage) {
      partyLabel_->SetInvisible();
      storageLabel_->SetVisible();
    } else {
      storageLabel_->SetInvisible();
      partyLabel_->SetVisible();
    }
  }
  StorageItemManager* storage = fromStorage ? StorageItemManager::GetCurrent() : nullptr;
  CombineSet gathered;
  // A null storage would make the gathering fall back to the party's list, so when storage was
  // asked for and there is none, the set is left empty instead.
  if (!fromStorage || storage != nullptr) {
    gathered = GatherCombineCandidates(fromStorage ? std::vector<IItemImpl*>{} : ObbertFusionContext::getInstance().PartyItems(),
                                       storage, base, mask);
  }
  // A new set is made rather than the old one changed, because the tabs share the old one until
  // they are refilled. sorted_ points into this set and has to be rebuilt with it.
  set_ = std::make_shared<const CombineSet>(std::move(gathered));
  sorted_ = SortCombineCandidates(*set_);
}

void ObbertFusionCombineFrame::FillTabs(uint32_t enableMask) {
  std::vector<const CombineItem*> inOrder(set_->size());
  for (size_t i = 0; i < set_->size(); ++i) inOrder[i] = &(*set_)[i];
  for (int32_t i = 0; i < kTabCount; ++i) {
    ObbertFusionCombineTab* tab = tabs_[static_cast<size_t>(i)];
    if ((enableMask & (1u << i)) != 0) {
      // Tab 0 shows the units in gathering order; the others filter the sorted list, so both
      // orders refer to the same entries.
      tab->SetItems(set_, i == 0 ? inOrder : sorted_);
      // The current tab keeps its state, so refilling it does not hide its list or stop its pulse.
      if (tab->GetState() != ObbertFusionCombineTab::StateCurrent) tab->SetState(ObbertFusionCombineTab::StateNormal);
    } else {
      // Disabled tabs are handed the new set too, so they do not keep the old one alive. With mask
      // 31, that is tabs 5 to 9.
      tab->SetItems(set_, {});
      tab->SetState(ObbertFusionCombineTab::StateDisabled);
    }
  }
}

void ObbertFusionCombineFrame::SelectTab(int32_t index) {
  currentTab_ = std::clamp<int32_t>(index, 0, kTabCount - 1);
  ObbertFusionSelectTab(tabs_, currentTab_);
}

int32_t ObbertFusionCombineFrame::FindEnabledTab(bool forward) const {
  const int32_t step = forward ? 1 : -1;
  for (int32_t n = 1; n <= kTabCount - 1; ++n) {
    // Adding kTabCount before the second remainder wraps a step below zero: from tab 0 backwards,
    // -1 becomes 9. With tabs 5 to 9 disabled, going forward from 4 passes over them and reaches 0
    // at n = 6.
    const int32_t i = ((currentTab_ + step * n) % kTabCount + kTabCount) % kTabCount;
    if (tabs_[static_cast<size_t>(i)]->GetState() == ObbertFusionCombineTab::StateNormal) return i;
  }
  return 0;
}

// Builds the result on a private copy, so browsing materials leaves the real base as it is.
// previewShown_ ends up true just when the base takes the material, and Decide relies on it for
// that answer.
void ObbertFusionCombineFrame::RebuildPreview(const IItemImpl& base, const IItemImpl& material) {
  previewShown_ = false;
  std::unique_ptr<IItemImpl> made = CreateItemImpl(base.category_, base.type_);
  if (!made || !made->Init(base.category_, base.type_)) {
    preview_.reset();
    return;
  }
  preview_ = std::move(made);
  preview_->CopyFrom(base);
  // preview_ is by now a plain copy of the base, which is why the flag and not the pointer tells
  // whether there is a result.
  if (!preview_->CanCombine(&material)) return;
  preview_->Combine(const_cast<IItemImpl*>(&material));
  // If either part is unidentified, the result is shown unidentified too, so the preview does not
  // give away what the player has yet to learn.
  if (base.IsUnidentified() || material.IsUnidentified()) {
    if (preview_->IsCategory(eItemCategory::Amulet)) {
      preview_->SetUnidentified();
    } else {
      preview_->MakeUnidentified();
    }
  }
  previewShown_ = true;
}

// Brings rows, panes, preview and price in line with the cursor and the base. Decide and Combine
// use the preview and price stored here, so each change of cursor, tab or base has to end with
// this call.
void ObbertFusionCombineFrame::Refresh() {
  ObbertFusionCombineTab& tab = Current();
  tab.UpdateRows(base_);
  for (int32_t i = 0; i < 3; ++i) info_->GetPane(i)->Hide();
  const CombineItem* cursor = tab.GetCursorEntry();
  // Cleared first, so that a preview from an earlier cursor position cannot be confirmed when no
  // new one is built.
  previewShown_ = false;
  if (base_.has_value()) {
    ObbertFusionItemInfo* basePane = info_->GetPane(ObbertFusionCombineInfo::PaneBase);
    basePane->SetItem(base_->item, nullptr, false, false, true);
    basePane->Show();
    // With the cursor on the base itself there is no pair, and the material and result panes stay
    // hidden.
    if (cursor != nullptr && !base_->SameUnit(*cursor)) {
      ObbertFusionItemInfo* materialPane = info_->GetPane(ObbertFusionCombineInfo::PaneMaterial);
      materialPane->SetItem(cursor->item, nullptr, false, false, true);
      materialPane->Show();
      RebuildPreview(*base_->item, *cursor->item);
      if (previewShown_) {
        ObbertFusionItemInfo* resultPane = info_->GetPane(ObbertFusionCombineInfo::PaneResult);
        resultPane->SetItem(preview_.get(), base_->item, false, false, true);
        resultPane->Show();
      }
    }
  } else if (cursor != nullptr) {
    ObbertFusionItemInfo* basePane = info_->GetPane(ObbertFusionCombineInfo::PaneBase);
    basePane->SetItem(cursor->item, nullptr, false, false, true);
    basePane->Show();
  }
  // CombinePrice returns 0 while no base is held, so the cost display is cleared as well.
  cost_ = CombinePrice(CombineRoute(), base_.has_value() ? &*base_ : nullptr, cursor);
  if (money_ != nullptr) money_->SetCost(cost_, false);
}

void ObbertFusionCombineFrame::DropBase(int32_t tab, bool keepRow) {
  // Requires a base. It is copied because base_ is emptied below, while the cursor still has to
  // find the unit in the rebuilt list; Refresh comes after the reset so that it draws the state
  // without a base.
  const CombineItem old = *base_;
  BuildCandidateList(nullptr, fromStorage_, kCombineBaseMask);
  FillTabs(kCombineBaseTabs);
  SelectTab(tab);
  Current().SetCursorTo(old, keepRow);
  base_.reset();
  Refresh();
  if (navigation_ != nullptr) navigation_->SetMessage(kNavigationBase);
}

// The same key does three things: on another unit it asks to combine, on the base itself it lets
// the base go, and without a base it takes the entry as base.
void ObbertFusionCombineFrame::Decide() {
  const CombineItem* entry = Current().GetCursorEntry();
  if (entry == nullptr) return;
  UIServices& ui = UIServices::getInstance();
  if (base_.has_value() && !base_->SameUnit(*entry)) {
    // Money is tested before the material, so a player short of it gets the error dialog even for
    // a pair that would be refused. The clamp matters because a negative cost would turn into a
    // huge unsigned number.
    if (ObbertFusionDwimbles() < static_cast<uint32_t>(std::max(cost_, 0))) {
      if (error_ != nullptr) error_->ShowError(0);
      ui.PlaySe(SoundMenuRefused);
      return;
    }
    // Nothing to confirm when the base cannot take this material.
    if (!previewShown_ || confirm_ == nullptr) {
      ui.PlaySe(SoundMenuRefused);
      return;
    }
    ui.PlaySe(SoundDecide);
    Deactivate();
    // The event carries plain pointers to the preview and the base. The frame keeps owning the
    // preview, so it must not be rebuilt while the dialog shows it.
    confirm_->SendEventTo(std::make_shared<EvtSetFocusMsg>(this, confirm_, 0, reinterpret_cast<uintptr_t>(preview_.get()),
                                                           reinterpret_cast<uintptr_t>(base_->item)));
    return;
  }
  if (base_.has_value()) {
    const int32_t baseTab = CombineCategoryToTab(base_->item->category_);
    // Tab 0 and the tab of the base's own category both list the base, so the view can stay where
    // it is. From another material tab, the view moves to the base's category.
    const bool kept = currentTab_ == 0 || currentTab_ == baseTab;
    DropBase(kept ? currentTab_ : baseTab, kept);
    ui.PlaySe(SoundCancel);
    return;
  }
  // Copied by value, because entry points into the set that the next two calls replace.
  const CombineItem chosen = *entry;
  BuildCandidateList(&chosen, fromStorage_, kCombineAnyMask);
  FillTabs(kCombineAllTabs);
  SelectTab(currentTab_);
  base_ = chosen;
  Current().SetCursorTo(chosen, true);
  ui.PlaySe(SoundDecide);
  if (navigation_ != nullptr) navigation_->SetMessage(kNavigationMaterial);
  Refresh();
}

void ObbertFusionCombineFrame::Cancel() {
  if (!base_.has_value()) {
    SendEventToAncestors(std::make_shared<EvtCloseRequestMsg>(kClassId, EvtCloseRequestMsg::kCancelled));
    return;
  }
  // Cancelling with a base held goes back one step instead of closing. Tab 0 is kept, and from
  // elsewhere the view moves to the base's category, where the unit can be found again.
  DropBase(currentTab_ != 0 ? CombineCategoryToTab(base_->item->category_) : 0, false);
}

void ObbertFusionCombineFrame::SwitchSource() {
  if (base_.has_value()) {
    // Base and material always come from one source.
    base_.reset();
    currentTab_ = 0;
  }
  // The argument is the opposite of the present source, and BuildCandidateList stores it, which
  // completes the switch.
  BuildCandidateList(nullptr, !fromStorage_, kCombineBaseMask);
  FillTabs(kCombineBaseTabs);
  SelectTab(currentTab_);
  if (navigation_ != nullptr) navigation_->SetMessage(kNavigationBase);
  Refresh();
}

// Carries out the confirmed combination: items first, then payment and trophy, then the lists. It
// works on the base and cursor left from Decide, since the frame took no keys while the dialogs
// were open.
void ObbertFusionCombineFrame::Combine() {
  // Resume rather than a fresh activation, because rebuilding the lists here would lose the cursor
  // entry that names the material.
  Resume();
  if (helpBar_ != nullptr) helpBar_->SetMode(ObbertFusionHelpBar::LineCombine);
  if (navigation_ != nullptr) navigation_->SetMessage(kNavigationBase);
  const CombineItem* entry = Current().GetCursorEntry();
  if (!base_.has_value() || entry == nullptr || base_->SameUnit(*entry)) return;
  IItemImpl* material = entry->item;
  IItemImpl* base = base_->item;
  // The base's identity and category are saved now: the storage branch removes the base item, and
  // base_ is reset before the end.
  const CombineItem oldBase = *base_;
  const int32_t baseCategory = base->category_;
  if (fromStorage_) {
    StorageItemManager* storage = StorageItemManager::GetCurrent();
    CDungeonItemManager* run = CDungeonItemManager::FindInstance();
    // Both managers are checked before anything is touched, so leaving early costs the player
    // neither items nor money.
    if (storage == nullptr || run == nullptr) {
      VX_LOG_WARNING << "Combining: no " << (storage == nullptr ? "storage" : "run item manager")
                     << " to combine the stored base in; nothing changes";
      return;
    }
    // A stored item stands for all the units of its stack, so the combination is made on a copy in
    // the run and the stack just loses a unit.
    IItemImpl* made = run->CreateCopy(base);
    if (made == nullptr) {
      VX_LOG_WARNING << "Combining: the stored base could not be copied into the run; nothing changes";
      return;
    }
    // The material is merged in before the removals, while it is still in storage. Base and
    // material may be units of one stack; both removals then name the same item.
    made->Combine(material);
    // One unit of each out, then the result in: when the storage cannot take
    // it, it goes to the bag or the floor rather than being lost.
    storage->RemoveItem(base);
    storage->RemoveItem(material);
    HandOverToStorage(made, storage, ObbertFusionContext::getInstance().Player());
  } else {
    // The party's base is changed in place and keeps its identity; the material is deleted after
    // the merge has read it.
    base->Combine(material);
    if (CDungeonItemManager* run = CDungeonItemManager::FindInstance()) run->DeleteItem(material, false);
  }
  if (GameData* game = GameServices::getInstance().gameData) {
    const uint32_t carried = game->FuelCarried();
    const auto cost = static_cast<uint32_t>(std::max(cost_, 0));
    // The subtraction is unsigned, so it stops at zero: 130 carried at cost 100 leaves 30, while
    // 30 carried at cost 50 leaves 0 instead of wrapping round. cost_ is still the confirmed
    // pair's price, as Refresh has not run since.
    game->SetFuel(carried > cost ? carried - cost : 0);
  }
  if (const auto& unlock = ItemServices::getInstance().unlockTrophy) unlock(kCombineTrophy);
  // The old lists still point at items that were just removed, so they are replaced before Refresh
  // draws from them.
  BuildCandidateList(nullptr, fromStorage_, kCombineBaseMask);
  FillTabs(kCombineBaseTabs);
  SelectTab(CombineCategoryToTab(baseCategory));
  // In the party the changed base is the same item and is found again. From storage the result is
  // another item, so if no unit matches the old base, the cursor goes to the top.
  Current().SetCursorTo(oldBase, false);
  base_.reset();
  Refresh();
  if (!CombineAtStronghold()) SendEventToAncestors(std::make_shared<EvtCloseRequestMsg>(kClassId, 1));
}

bool ObbertFusionCombineFrame::OnEvent(const std::shared_ptr<UIEvent>& event) {
  const UIEvent& e = *event;
  if (e.GetTypeId() == EvtSetFocusMsg::kTypeId) {
    const auto& focus = static_cast<const EvtSetFocusMsg&>(e);
    // Focus events are told apart by their sender, and they are handled before the test for being
    // active because they arrive while a dialog has the focus.
    if (focus.target != this) return false;
    if (orbDetails_ != nullptr && focus.sender == orbDetails_) {
      Resume();
      return true;
    }
    if (confirm_ != nullptr && focus.sender == confirm_) {
      // A nonzero argument from the confirm dialog, or a missing preview or base, returns to the
      // list with nothing changed.
      if (focus.argument1 != 0 || !previewShown_ || !base_.has_value()) {
        Resume();
        return true;
      }
      // With an identified base the outcome is revealed in the message box, even if an
      // unidentified material kept it hidden until now. An unidentified base keeps the result
      // hidden.
      if (!base_->item->IsUnidentified()) preview_->Identify();
      // The base is not yet changed: the result is shown against it, so the box says what the combination does.
      if (messageBox_ != nullptr) {
        messageBox_->SendEventTo(std::make_shared<EvtSetFocusMsg>(this, messageBox_, 0,
                                                                  reinterpret_cast<uintptr_t>(preview_.get()),
                                                                  reinterpret_cast<uintptr_t>(base_->item)));
      }
      return true;
    }
    if (messageBox_ != nullptr && focus.sender == messageBox_) {
      // The combination waits for the message box to hand back the focus, so the box can still
      // compare the preview with the unchanged base.
      Combine();
      return true;
    }
    return false;
  }
  if (!IsActive()) return false;
  UIServices& ui = UIServices::getInstance();
  if (ObbertFusionHasKey<EvtVKeyRepeat>(e, MenuTabLeft) || ObbertFusionHasKey<EvtVKeyRepeat>(e, MenuTabRight)) {
    // The direction is read from the right key, so if an event matched both keys, it would go
    // right.
    SelectTab(FindEnabledTab(ObbertFusionHasKey<EvtVKeyRepeat>(e, MenuTabRight)));
    Refresh();
    ui.PlaySe(SoundCursor);
    return false;
  }
  ObbertFusionCombineTab& tab = Current();
  bool moved = false;
  if (ObbertFusionHasKey<EvtVKeyRepeat>(e, MenuCursorDown)) {
    moved = tab.Cursor().CursorDown();
  } else if (ObbertFusionHasKey<EvtVKeyRepeat>(e, MenuCursorUp)) {
    moved = tab.Cursor().CursorUp();
  } else if (ObbertFusionHasKey<EvtVKeyRepeat>(e, MenuCursorRight)) {
    moved = tab.Cursor().PageDown();
  } else if (ObbertFusionHasKey<EvtVKeyRepeat>(e, MenuCursorLeft)) {
    moved = tab.Cursor().PageUp();
  }
  // A cursor call that reports no movement makes no sound and no redraw. Movement reacts to key
  // repeats, while the keys below need a fresh press, so holding the confirm key does not run
  // through several steps.
  if (moved) {
    Refresh();
    ui.PlaySe(SoundCursor);
    return false;
  }
  if (ObbertFusionHasKey<EvtVKeyDown>(e, MenuOk)) {
    Decide();
  } else if (ObbertFusionHasKey<EvtVKeyDown>(e, MenuCancel)) {
    ui.PlaySe(SoundCancel);
    Cancel();
  } else if (ObbertFusionHasKey<EvtVKeyDown>(e, MenuFunction1)) {
    // Storage can be reached just from the stronghold; elsewhere the key is ignored without a
    // sound.
    if (!CombineAtStronghold()) return false;
    ui.PlaySe(SoundDecide);
    SwitchSource();
  } else if (ObbertFusionHasKey<EvtVKeyDown>(e, MenuFunction3)) {
    const CombineItem* entry = tab.GetCursorEntry();
    if (entry == nullptr || entry->item == nullptr || orbDetails_ == nullptr) return false;
    ui.PlaySe(SoundDecide);
    // The details view gives the focus back through OnEvent, which resumes with the base and
    // cursor as they are now.
    Deactivate();
    orbDetails_->SendEventTo(std::make_shared<EvtSetFocusMsg>(
        this, orbDetails_, ObbertFusionOrbDetailsFrame::kOpen, reinterpret_cast<uintptr_t>(entry->item)));
  }
  return false;
}

// ---- Menu ----

void ObbertFusionCombineMenu::Build() {
  // The frame looks up the two dialogs by class id once the tree is built, so they have to be part
  // of the same screen.
  messageBox_ = new ObbertFusionCombineMessageBox();
  confirm_ = new ObbertFusionCombineConfirm();
  frame_ = new ObbertFusionCombineFrame();
  BuildScreen(nullptr, messageBox_, confirm_, frame_);
}

}  // namespace Orrin::UI
