/*
 * Runs the appraisal screen of the craft shop: the player picks an item from tabbed lists,
 * confirms, and pays a price that depends on how many were appraised before. The frame gathers and
 * sorts the items, shares them out to the tabs and reprices in UpdateInfo. OK puts the item into
 * chosen_ and sends its address to the confirm box in an EvtSetFocusMsg; the answer comes back as
 * the same kind of message and leads to Appraise, then the message box, then Finish, which counts
 * and charges. The frame is inactive while a box is open, and chosen_ must stay in place until
 * Finish clears it.
 */
#include "game/ui/craftshop/appraise/obbertfusionappraisal.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "game/dictionaries/routedesc.h"
#include "game/item/item.h"
#include "game/item/sukimaimpl.h"
#include "game/services/gameservices.h"
#include "game/state/gamedata.h"
#include "game/state/gamevarstore.h"
#include "game/ui/craftshop/craftshopart.h"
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
#include "game/ui/uievent.h"
#include "game/ui/uigrid.h"
#include "game/ui/uiroot.h"
#include "game/ui/uiservices.h"
#include "game/ui/uisprite.h"
#include "game/ui/uitextures.h"

namespace Orrin::UI {

namespace {

// Category masks of the ten tabs (bit c = category c); tab 9 holds orbs and
// the other items.
constexpr uint32_t kAppraisalTabMasks[ObbertFusionAppraisalFrame::kTabCount] = {
    0xFFFFFFFFu, 1, 2, 4, 64, 16, 32, 8, 128, 768};
// The category whose icon each tab shows.
constexpr int32_t
    kAppraisalTabIconCategories[ObbertFusionAppraisalFrame::kTabCount] = {
        7, 0, 1, 2, 6, 4, 5, 3, 7, 9};
// This table, the masks and the icon categories share one index, the tab number, so tabs have to
// be reordered in all three together.
constexpr const char
    *kAppraisalTabNameKeys[ObbertFusionAppraisalFrame::kTabCount] = {
        "ObbertFusionCombineTab_kCombineTabName_0",
        "ObbertFusionCombineTab_kCombineTabName_1",
        "ObbertFusionCombineTab_kCombineTabName_2",
        "ObbertFusionCombineTab_kCombineTabName_3",
        "ObbertFusionCombineTab_kCombineTabName_4",
        "ObbertFusionCombineTab_kCombineTabName_5",
        "ObbertFusionCombineTab_kCombineTabName_6",
        "ObbertFusionCombineTab_kCombineTabName_7",
        "ObbertFusionCombineTab_kCombineTabName_8",
        "ObbertFusionCombineTab_kCombineTabName_9"};
constexpr const char *kAppraisalHeadlineKey =
    "ObbertFusionAppraisal_kHeadlineStr_0";

// The variable that counts the items appraised in this save.
constexpr int kAppraisalCountVar = kGameVarAppraisalCount;
// Containers whose contents may be taken out.
constexpr uint32_t kAppraisalRetrieveFlag = 4;

// Tab plates by state (normal, current, disabled), cut from the button plate.
constexpr UvRect kAppraisalTabPlates[3] = {
    {892, 31, 952, 86}, {935, 31, 995, 86}, {892, 31, 952, 86}};
constexpr float kAppraisalGrey = 127.0f / 255.0f;
constexpr float kAppraisalRowAlpha = 0.6f;
constexpr float kAppraisalPulseTime = 0.6f;

bool AppraisalShopGoods(const IItemImpl *item) { return item->IsShopItem(); }

bool AppraisalInMask(const IItemImpl *item, uint32_t mask) {
  // Category 2 tests bit 4, so a mask of 4 accepts it; 768 is 256 + 512 and accepts categories 8
  // and 9. The & 31 keeps the shift within the width of the mask.
  return (mask & (1u << (static_cast<uint32_t>(item->GetCategory()) & 31u))) !=
         0;
}

// Byte order of two names as unsigned bytes.
bool AppraisalNameLess(const IItemImpl *a, const IItemImpl *b) {
  return std::strcmp(a->GetNameText(), b->GetNameText()) < 0;
}

GameData *AppraisalGame() { return GameServices::getInstance().gameData; }

} // namespace

float AppraisalPrice(const RouteDesc &route, uint32_t n) {
  const uint64_t base = route.appraisalCosts[0];
  const uint64_t step = route.appraisalCosts[1];
  const uint64_t rise = route.appraisalCosts[2];
  // The flat part rises by `rise` after each `step` appraisals, and the factor is then applied n
  // times over. With costs 100, 5 and 50, n = 12 gives 100 + 2 * 50 = 200 before the factor. A
  // step of 0 means no rise and avoids a division by zero.
  const uint64_t flat = base + (step != 0 ? (n / step) * rise : 0);
  return static_cast<float>(flat) *
         std::pow(route.appraisalFactor, static_cast<float>(n));
}

int32_t AppraisalCost(const RouteDesc &route, uint32_t n) {
  const float rate = route.appraisalFactor;
  // The factor is tested by itself because a bad one can still give a plausible price: -2 to the
  // power 2 is 4, and NaN to the power 0 is 1.
  if (!std::isfinite(rate) || rate < 0.0f)
    return kAppraisalPriceOutOfReach;
  const float price = AppraisalPrice(route, n);
  // 2^31 is the first float past the range; truncating it or anything
  // larger is undefined, and a negative price would pay the player.
  if (!std::isfinite(price) || price < 0.0f || price >= 2147483648.0f)
    return kAppraisalPriceOutOfReach;
  // The fraction is cut off, so 99.9 costs 99.
  return static_cast<int32_t>(price);
}

// The store holds a signed value that is read back as unsigned, so counts above 2^31 - 1 survive
// the round trip made by AddAppraisalCount.
uint32_t AppraisalCount() {
  const GameData *game = AppraisalGame();
  return game != nullptr
             ? static_cast<uint32_t>(game->vars.GetVar(kAppraisalCountVar))
             : 0;
}

void AddAppraisalCount(uint32_t n) {
  GameData *game = AppraisalGame();
  if (game == nullptr)
    return;
  // Added in 64 bits and held at the largest 32-bit count. Wrapping round to a small number would
  // take the price back to its start.
  const uint64_t sum = static_cast<uint64_t>(AppraisalCount()) + n;
  const uint32_t count = static_cast<uint32_t>(
      std::min<uint64_t>(sum, std::numeric_limits<uint32_t>::max()));
  game->vars.SetVar(kAppraisalCountVar, static_cast<int32_t>(count));
}

// Collects items in carried order, with the contents of a container directly after the container
// itself. Contents are looked at even when the container's own category is not in the mask, but
// only one level deep: a container inside a container is listed without what it holds.
std::vector<IItemImpl *>
GatherAppraisalItems(const std::vector<IItemImpl *> &carried, uint32_t mask) {
  std::vector<IItemImpl *> out;
  for (IItemImpl *item : carried) {
    // Shop goods are left out whole: a container that belongs to the shop is skipped together with
    // its contents.
    if (item == nullptr || AppraisalShopGoods(item))
      continue;
    if (AppraisalInMask(item, mask))
      out.push_back(item);
    const CSukimaImpl *bag = AsSukima(item);
    // A container that is cursed, frozen or of a type that does not give up its contents offers
    // only itself.
    if (bag == nullptr ||
        item->HasFlags(ItemStateFlags::Cursed | ItemStateFlags::Frozen) ||
        !SukimaTypeHasFlags(item->type_, kAppraisalRetrieveFlag)) {
      continue;
    }
    for (IItemImpl *content : bag->Contents()) {
      // Tested for each content as well, since unpaid goods may lie in a container that is not the
      // shop's.
      if (content != nullptr && !AppraisalShopGoods(content) &&
          AppraisalInMask(content, mask))
        out.push_back(content);
    }
  }
  return out;
}

// Ordering for std::stable_sort: worn items first by slot, then by category, identified before
// unidentified, then by sort order and name. It must stay a strict ordering, false for equal
// items, or the sort is undefined. Items that tie on everything keep their carried order.
bool AppraisalLess(const IItemImpl *a, const IItemImpl *b) {
  const bool aWorn = a->HasFlags(ItemStateFlags::Equipped);
  const bool bWorn = b->HasFlags(ItemStateFlags::Equipped);
  if (aWorn != bWorn)
    return aWorn;
  if (aWorn)
    return a->GetEquipSlot() < b->GetEquipSlot();
  if (a->GetCategory() != b->GetCategory())
    return a->GetCategory() < b->GetCategory();
  const bool aUnknown = a->IsUnidentified();
  const bool bUnknown = b->IsUnidentified();
  if (aUnknown != bUnknown)
    return !aUnknown;
  // Both sides agree on being unidentified by now, so testing one is enough. Unidentified items
  // skip the sort order and go by name, so their place in the list does not reveal it.
  if (!aUnknown && a->GetSortOrder() != b->GetSortOrder())
    return a->GetSortOrder() < b->GetSortOrder();
  return AppraisalNameLess(a, b);
}

// ---- List row ----

void ObbertFusionAppraisalList::Build() {
  const ScopedUITexture atlas(kMenuTextureGroup, craftart::kCommonTexture,
                              kAtlasLoadFlags);
  UITextureHandle handle = atlas.Share();
  bar_ = new TiledSprite(0, handle, 610.0f, 58.0f,
                         SpriteFrameDef{&craftart::kTopEntryStripe, 0, 0, 0});
  handle = atlas.Share();
  auto *highlight =
      new UISprite(0, handle, SpriteFrameDef{&craftart::kCornerMark, 0, 0, 0});
  bar_->AddChild(highlight);
  // Only prepared here; SetItem starts the pulse when the row holds the cursor.
  TweenColor &pulse = bar_->ColorTween();
  pulse.fromR = 1.0f;
  pulse.fromG = 235.0f / 255.0f;
  pulse.fromB = 4.0f / 255.0f;
  pulse.toR = pulse.toG = 220.0f / 255.0f;
  pulse.toB = 120.0f / 255.0f;
  pulse.duration = kAppraisalPulseTime;
  pulse.easing = EaseSmoothstep;
  pulse.loopMode = LoopPingPong;
  name_ = new ObbertFusionNameLabel(0);
  name_->SetPosition(25.0f, 4.0f);
  price_ = new TextLabel(0, UIServices::getInstance().Font(1), 0, 0, 0, false, false);
  price_->SetPosition(600.0f, 14.0f);
  price_->SetAnchor(AnchorRight);
  // Price and name go in before the bar, so they are drawn over it.
  AddChild(price_);
  AddChild(name_);
  AddChild(bar_);
}

void ObbertFusionAppraisalList::SetItem(const IItemImpl *item, int32_t price,
                                        bool isCursor) {
  TweenColor &pulse = bar_->ColorTween();
  if (isCursor) {
    // UpdateInfo refreshes the rows after each move, so a pulse that is already running is left
    // alone and does not jump back to its start.
    if (!pulse.playing)
      ObbertFusionRestart(pulse);
    bar_->SetAlpha(1.0f);
  } else {
    // Stopping the tween leaves the bar in whatever colour it had reached, so white is set by
    // hand.
    pulse.playing = false;
    bar_->SetColor(1.0f, 1.0f, 1.0f);
    bar_->SetAlpha(kAppraisalRowAlpha);
  }
  name_->SetItem(item, false);
  price_->SetText("-" + std::to_string(price) + "pt");
}

// ---- Tab ----

ObbertFusionAppraisalTab::ObbertFusionAppraisalTab(int32_t kind)
    : UIObject(0, true),
      kind_(std::clamp<int32_t>(kind, 0,
                                ObbertFusionAppraisalFrame::kTabCount - 1)),
      categoryMask_(kAppraisalTabMasks[kind_]) {}

void ObbertFusionAppraisalTab::Build() {
  const ScopedUITexture frames(kMenuTextureGroup, craftart::kIconTexture,
                               kAtlasLoadFlags);
  const ScopedUITexture atlas(kMenuTextureGroup, craftart::kCommonTexture,
                              kAtlasLoadFlags);
  UITextureHandle handle = frames.Share();
  plate_ =
      new UISprite(0, handle, SpriteFrameDef{&kAppraisalTabPlates[0], 0, 0, 0});
  handle = frames.Share();
  icon_ = new UISprite(
      0, handle,
      SpriteFrameDef{
          &GetItemTypeIcon(kAppraisalTabIconCategories[kind_], 0, false, true),
          0, 0, 0});
  icon_->SetAnchor(AnchorCentreMiddle);
  TweenScale &pulse = icon_->ScaleTween();
  pulse.fromX = pulse.fromY = 1.0f;
  pulse.toX = pulse.toY = 1.3f;
  pulse.duration = kAppraisalPulseTime;
  pulse.easing = EaseSmoothstep;
  pulse.loopMode = LoopPingPong;
  caption_ = new TextLabel(0, UIServices::getInstance().Font(2), 0, 0,
                           TextLabel::AlignCentre, true, false);
  caption_->LocalRect() = UIRect{0.0f, 0.0f, 58.0f, 30.0f};
  list_ = new UIGrid(0.0f, 60.0f, kVisibleRows, true);
  // Added from the last row to the first, since the child added last comes first in the grid. Thus
  // rowNodes_[0] is the top row.
  for (int32_t r = kVisibleRows - 1; r >= 0; --r) {
    rowNodes_[static_cast<size_t>(r)] = new ObbertFusionAppraisalList();
    list_->AddChild(rowNodes_[static_cast<size_t>(r)]);
  }
  scrollBar_ = new UIScrollBar();
  handle = atlas.Share();
  scrollBar_->SetTrack(
      new SlicedSprite(0, handle, SliceBox{1314, 711, 1665, 759},
                       SliceBox{5, 5, 5, 5}, 10.0f, 480.0f, 0));
  handle = atlas.Share();
  scrollBar_->SetThumb(new SlicedSprite(0, handle,
                                        SliceBox{1314, 661, 1665, 709},
                                        SliceBox{4, 4, 4, 4}, 8.0f, 300.0f, 0));
  // Front to back: the plate goes in last and lies behind the icon and the caption.
  AddChild(scrollBar_);
  AddChild(list_);
  AddChild(caption_);
  AddChild(icon_);
  AddChild(plate_);
}

void ObbertFusionAppraisalTab::Start() {
  icon_->SetPosition(36.0f, 30.0f);
  // Half the caption's width of 58 is taken off, so its box is centred on the icon at 36.
  caption_->SetPosition(36.0f - 29.0f, 39.0f);
  caption_->SetText(ObbertFusionText(kAppraisalTabNameKeys[kind_]));
  // World positions, because each tab has its own place in the frame's grid while all lists and
  // scroll bars have to appear on the same spot.
  list_->SetWorldPosition(0.0f, 201.0f);
  scrollBar_->SetWorldPosition(615.0f, 200.0f);
  // SetState ignores a state that is already set, so state_ is cleared first to make it apply.
  // This carries a state chosen before the nodes existed over to them; with none chosen the tab
  // starts as normal.
  const int32_t state = state_;
  state_ = -1;
  SetState(state < 0 ? StateNormal : state);
}

void ObbertFusionAppraisalTab::SetState(int32_t state) {
  if (state == state_ || state < StateNormal || state > StateDisabled)
    return;
  state_ = state;
  // The existing frame is recut in place, and the geometry is rebuilt so that the new cut shows.
  if (plate_ != nullptr && !plate_->frames_.empty()) {
    const UvRect &r = kAppraisalTabPlates[state];
    SpriteFrame &f = plate_->frames_.front();
    f.left = r.left;
    f.top = r.top;
    f.right = r.right;
    f.bottom = r.bottom;
    plate_->BuildGeometry();
  }
  // Before Build only the state is recorded, and Start applies it.
  if (icon_ == nullptr)
    return;
  TweenScale &pulse = icon_->ScaleTween();
  // The normal and disabled plates use the same cut, so the grey icon and caption are what tells a
  // disabled tab apart.
  const float shade = state == StateDisabled ? kAppraisalGrey : 1.0f;
  icon_->SetColor(shade, shade, shade);
  caption_->SetColor(shade, shade, shade);
  if (state == StateCurrent) {
    ObbertFusionRestart(pulse);
    list_->Show();
    scrollBar_->Show();
  } else {
    pulse.playing = false;
    // A stopped pulse would leave the icon at whatever size it had reached.
    icon_->SetScale(1.0f, 1.0f);
    list_->Hide();
    scrollBar_->Hide();
  }
}

// Keeps the items of this tab's categories in the order given, so the caller decides the sorting.
void ObbertFusionAppraisalTab::SetItems(const std::vector<IItemImpl *> &items) {
  rows_.clear();
  for (IItemImpl *item : items) {
    if (AppraisalInMask(item, categoryMask_))
      rows_.push_back(item);
  }
  if (scrollBar_ != nullptr) {
    // An empty list gets a full-length thumb, which also avoids dividing by zero.
    scrollBar_->SetThumbRatio(rows_.empty()
                                  ? 1.0f
                                  : static_cast<float>(kVisibleRows) /
                                        static_cast<float>(GetCount()));
  }
  // The cursor learns the new count here; without it, it could point past a list that has become
  // shorter.
  cursor_.SetCount(GetCount());
}

IItemImpl *ObbertFusionAppraisalTab::GetCursorItem() const {
  return cursor_.cursor < GetCount()
             ? rows_[static_cast<size_t>(cursor_.cursor)]
             : nullptr;
}

void ObbertFusionAppraisalTab::RefreshRows(int32_t price) {
  const int32_t count = GetCount();
  for (int32_t r = 0; r < kVisibleRows; ++r) {
    ObbertFusionAppraisalList *row = rowNodes_[static_cast<size_t>(r)];
    if (row == nullptr)
      continue;
    // The rows are a window onto the list: with top at 3, screen row 2 shows item 5. Rows past the
    // end are hidden.
    const int32_t index = cursor_.top + r;
    if (index < count) {
      row->Show();
      row->SetItem(rows_[static_cast<size_t>(index)], price,
                   index == cursor_.cursor);
    } else {
      row->Hide();
    }
  }
  // Maps top to a position from 0, at the start, to 1, at count - kVisibleRows. The test keeps the
  // divisor above zero when everything fits.
  if (count > kVisibleRows && scrollBar_ != nullptr) {
    scrollBar_->SetScrollPosition(static_cast<float>(cursor_.top) /
                                  static_cast<float>(count - kVisibleRows));
  }
}

// These moves change only the cursor. The frame redraws through UpdateInfo when one returns true.
bool ObbertFusionAppraisalTab::MoveDown() { return cursor_.CursorDown(); }
bool ObbertFusionAppraisalTab::MoveUp() { return cursor_.CursorUp(); }
bool ObbertFusionAppraisalTab::PageForward() {
  return cursor_.PageDown();
}
bool ObbertFusionAppraisalTab::PageBack() {
  return cursor_.PageUp();
}

// ---- Info pane ----

void ObbertFusionAppraisalInfo::Build() {
  const ScopedUITexture frames(kMenuTextureGroup, craftart::kIconTexture,
                               kAtlasLoadFlags);
  const ScopedUITexture atlas(kMenuTextureGroup, craftart::kCommonTexture,
                              kAtlasLoadFlags);
  UITextureHandle handle = frames.Share();
  auto *plate =
      new SlicedSprite(0, handle, craftart::kOuterFrame,
                       SliceBox{27.0f, 27.0f, 67.0f, 27.0f}, 659.0f, 55.0f, 0);
  auto *headline =
      new TextLabel(0, UIServices::getInstance().Font(1), 0, 0, 0, false, false);
  headline->SetPosition(45.0f, 15.0f);
  headline->SetText(ObbertFusionText(kAppraisalHeadlineKey));
  handle = atlas.Share();
  auto *backdrop =
      new TiledSprite(0, handle, 590.0f, 620.0f,
                      SpriteFrameDef{&craftart::kInnerPattern, 0, 0, 0});
  backdrop->SetPosition(79.0f, 49.0f);
  handle = atlas.Share();
  auto *ornament = new UISprite(
      0, handle, SpriteFrameDef{&craftart::kAppraisalOrnament, 0, 0, 0});
  // Front to back: the ornament is drawn over the backdrop and the plate lies behind everything.
  AddChild(ornament);
  AddChild(backdrop);
  AddChild(headline);
  AddChild(plate);
}

// The frame calls this straight after constructing the node and so before its Build. The pane is
// therefore the earliest child, in front of the pieces Build adds.
void ObbertFusionAppraisalInfo::Place(ObbertFusionItemInfo *pane) {
  pane->SetPosition(89.0f, 59.0f);
  AddChild(pane);
}

// ---- Frame ----

void ObbertFusionAppraisalFrame::Build() {
  const ScopedUITexture icons(kMenuTextureGroup, craftart::kTopIconTexture,
                              kAtlasLoadFlags);
  auto *info = new ObbertFusionAppraisalInfo();
  info->SetPosition(631.0f, 11.0f);
  pane_ = new ObbertFusionItemInfo();
  info->Place(pane_);
  auto *grid = new UIGrid(60.0f, 0.0f, kTabCount, false);
  grid->SetPosition(4.0f, 133.0f);
  // Added in reverse so that tab 0 comes first in the grid.
  for (int32_t i = kTabCount - 1; i >= 0; --i) {
    tabs_[static_cast<size_t>(i)] = new ObbertFusionAppraisalTab(i);
    grid->AddChild(tabs_[static_cast<size_t>(i)]);
  }
  UITextureHandle handle = icons.Share();
  auto *background = new UISprite(
      0, handle, SpriteFrameDef{&craftart::kBackgroundGear, 0, 0, 0});
  background->SetAlpha(0.0f);
  AddChild(info);
  AddChild(grid);
  AddChild(background);
}

void ObbertFusionAppraisalFrame::OnTreeBuilt() {
  // The screen's other nodes are found by class id under the shared parent. Each of them may be
  // missing, so their uses test for null.
  UIObject *screen = GetParent();
  if (screen != nullptr) {
    confirm_ = screen->FindById(ObbertFusionAppraisalConfirm::kClassId);
    messageBox_ = screen->FindById(ObbertFusionAppraisalMessageBox::kClassId);
    helpBar_ = static_cast<ObbertFusionHelpBar *>(
        screen->FindById(ObbertFusionHelpBar::kClassId));
    navigation_ = static_cast<ObbertFusionNavigationBar *>(
        screen->FindById(ObbertFusionNavigationBar::kClassId));
    money_ = static_cast<ObbertFusionMoneyFrame *>(
        screen->FindById(ObbertFusionMoneyFrame::kClassId));
    error_ = static_cast<ObbertFusionErrorDialog *>(
        screen->FindById(ObbertFusionErrorDialog::kClassId));
  }
  Hide();
}

void ObbertFusionAppraisalFrame::OnActivate() {
  // Coming back from a box keeps the lists, cursor and price as they were, and only the help line
  // is set again.
  if (resuming_) {
    resuming_ = false;
    if (helpBar_ != nullptr)
      helpBar_->SetMode(kHelpLine);
    return;
  }
  GatherItems(kAllTabs);
  RefreshTabs(kAllTabs);
  // Follows RefreshTabs, which may have turned tabs from disabled to normal.
  SelectTab(currentTab_);
  UpdateInfo();
  if (helpBar_ != nullptr)
    helpBar_->SetMode(kHelpLine);
  if (navigation_ != nullptr)
    navigation_->SetMessage(kNavigationMessage);
}

void ObbertFusionAppraisalFrame::OnDeactivate() {
  // The tabs keep their own rows, so clearing gathered_ when a box opens does not empty what they
  // hold.
  if (!resuming_)
    gathered_.clear();
}

void ObbertFusionAppraisalFrame::Resume() {
  resuming_ = true;
  Activate();
  // OnActivate clears the flag itself; this covers an Activate that does not reach it, so that the
  // next real opening gathers afresh.
  resuming_ = false;
}

// The mask selects item categories here, unlike the one in RefreshTabs, whose bits are tab
// numbers.
void ObbertFusionAppraisalFrame::GatherItems(uint32_t mask) {
  gathered_ =
      GatherAppraisalItems(ObbertFusionContext::getInstance().PartyItems(), mask);
  sorted_ = gathered_;
  if (sorted_.size() >= 2)
    std::stable_sort(sorted_.begin(), sorted_.end(), AppraisalLess);
}

void ObbertFusionAppraisalFrame::RefreshTabs(uint32_t tabMask) {
  for (int32_t i = 0; i < kTabCount; ++i) {
    ObbertFusionAppraisalTab *tab = tabs_[static_cast<size_t>(i)];
    if ((tabMask & (1u << i)) != 0) {
      // Tab 0 shows the items in carried order, the others in sorted order.
      tab->SetItems(i == 0 ? gathered_ : sorted_);
      // The current tab keeps its state, so a refresh does not drop the selection.
      if (tab->GetState() == ObbertFusionAppraisalTab::StateDisabled ||
          tab->GetState() < 0) {
        tab->SetState(ObbertFusionAppraisalTab::StateNormal);
      }
    } else {
      tab->SetItems({});
      tab->SetState(ObbertFusionAppraisalTab::StateDisabled);
    }
  }
}

void ObbertFusionAppraisalFrame::SelectTab(int32_t tab) {
  ObbertFusionSelectTab(tabs_, tab);
  currentTab_ = tab;
}

void ObbertFusionAppraisalFrame::UpdateInfo() {
  ObbertFusionAppraisalTab *tab = tabs_[static_cast<size_t>(currentTab_)];
  if (IItemImpl *item = tab->GetCursorItem()) {
    pane_->Show();
    pane_->SetItem(item, nullptr, true, false, true);
  } else {
    pane_->Hide();
  }
  const RouteDesc *route = ObbertFusionContext::getInstance().Route();
  // cost_ is the price OnEvent checks against and Finish charges, so this method has to run after
  // a change of tab, cursor or count. Without a route the price is out of reach.
  cost_ = route != nullptr ? AppraisalCost(*route, AppraisalCount())
                           : kAppraisalPriceOutOfReach;
  tab->RefreshRows(cost_);
  if (money_ != nullptr)
    money_->SetCost(cost_, false);
}

void ObbertFusionAppraisalFrame::StepTab(int32_t step) {
  int32_t next = 0;
  // Tries the nine other tabs in the given direction, wrapping round and passing over disabled
  // ones: from tab 0, a step of -1 gives (-1 + 10) % 10 = 9. If none is in the normal state, tab 0
  // is selected.
  for (int32_t n = 1; n <= kTabCount - 1; ++n) {
    const int32_t i =
        ((currentTab_ + step * n) % kTabCount + kTabCount) % kTabCount;
    if (tabs_[static_cast<size_t>(i)]->GetState() ==
        ObbertFusionAppraisalTab::StateNormal) {
      next = i;
      break;
    }
  }
  SelectTab(next);
}

void ObbertFusionAppraisalFrame::Appraise() {
  // Taken by reference, because revealing a mimic yields another item, which must replace the old
  // pointer in chosen_ before the message box reads it.
  for (IItemImpl *&item : chosen_) {
    if (!item->IsDisguised()) {
      item->Identify();
    } else {
      item = RevealMimic(item);
    }
  }
  if (messageBox_ != nullptr)
    messageBox_->SendEventTo(std::make_shared<EvtSetFocusMsg>(
        this, messageBox_, 0, reinterpret_cast<uintptr_t>(&chosen_)));
}

void ObbertFusionAppraisalFrame::Finish() {
  // Resume takes the short path through OnActivate and leaves cost_ at the price the player
  // confirmed. The new price is worked out by UpdateInfo further down, after the charge.
  Resume();
  if (navigation_ != nullptr)
    navigation_->SetMessage(kNavigationMessage);
  // The number comes from chosen_, so it is added before the list is cleared.
  AddAppraisalCount(static_cast<uint32_t>(chosen_.size()));
  chosen_.clear();
  if (GameData *game = AppraisalGame()) {
    const uint32_t carried = game->FuelCarried();
    const uint32_t cost = static_cast<uint32_t>(std::max(cost_, 0));
    // Stops at zero, since the unsigned difference would wrap: 50 carried against a cost of 80
    // leaves 0.
    game->SetFuel(carried > cost ? carried - cost : 0);
  }
  // Gathered anew because identifying or revealing an item can change its name, its place in the
  // order or the item itself.
  GatherItems(kAllTabs);
  RefreshTabs(kAllTabs);
  SelectTab(currentTab_);
  UpdateInfo();
  const RouteDesc *route = ObbertFusionContext::getInstance().Route();
  // Away from a stronghold the screen asks to be closed after a single appraisal; in one the
  // player can go on.
  if (route == nullptr || !route->stronghold) {
    SendEventToAncestors(std::make_shared<EvtCloseRequestMsg>(kClassId, 1));
  }
}

bool ObbertFusionAppraisalFrame::OnEvent(
    const std::shared_ptr<UIEvent> &event) {
  const UIEvent &e = *event;
  // Handled ahead of the IsActive test, because the answers from the boxes arrive while the frame
  // is inactive.
  if (e.GetTypeId() == EvtSetFocusMsg::kTypeId) {
    const auto &focus = static_cast<const EvtSetFocusMsg &>(e);
    if (focus.target != this)
      return false;
    // The null test matters: a message without a sender would otherwise match a confirm box that
    // was not found.
    if (focus.sender == confirm_ && confirm_ != nullptr) {
      // A non-zero argument means the player declined; zero goes ahead.
      if (focus.argument1 != 0) {
        chosen_.clear();
        Resume();
      } else {
        Appraise();
      }
      return true;
    }
    if (focus.sender == messageBox_ && messageBox_ != nullptr) {
      Finish();
      return true;
    }
    return false;
  }
  if (!IsActive())
    return false;
  ObbertFusionAppraisalTab *tab = tabs_[static_cast<size_t>(currentTab_)];
  UIServices &ui = UIServices::getInstance();
  if (ObbertFusionHasKey<EvtVKeyRepeat>(e, MenuTabLeft) ||
      ObbertFusionHasKey<EvtVKeyRepeat>(e, MenuTabRight)) {
    StepTab(ObbertFusionHasKey<EvtVKeyRepeat>(e, MenuTabLeft) ? -1 : 1);
    UpdateInfo();
    ui.PlaySe(SoundCursor);
    return false;
  }
  bool moved = false;
  if (ObbertFusionHasKey<EvtVKeyRepeat>(e, MenuCursorDown)) {
    moved = tab->MoveDown();
  } else if (ObbertFusionHasKey<EvtVKeyRepeat>(e, MenuCursorUp)) {
    moved = tab->MoveUp();
  } else if (ObbertFusionHasKey<EvtVKeyRepeat>(e, MenuCursorRight)) {
    moved = tab->PageForward();
  } else if (ObbertFusionHasKey<EvtVKeyRepeat>(e, MenuCursorLeft)) {
    moved = tab->PageBack();
  }
  // At the end of a list nothing moves, so there is no sound and the event is still tested for
  // Cancel and OK.
  if (moved) {
    UpdateInfo();
    ui.PlaySe(SoundCursor);
    return false;
  }
  if (ObbertFusionHasKey<EvtVKeyDown>(e, MenuCancel)) {
    ui.PlaySe(SoundCancel);
    SendEventToAncestors(std::make_shared<EvtCloseRequestMsg>(
        kClassId, EvtCloseRequestMsg::kCancelled));
  } else if (ObbertFusionHasKey<EvtVKeyDown>(e, MenuOk)) {
    // The lower bound of 0 keeps a negative cost from turning into a huge unsigned one. Funds are
    // tested before the item, so the refusal also comes on an empty tab.
    if (ObbertFusionDwimbles() < static_cast<uint32_t>(std::max(cost_, 0))) {
      if (error_ != nullptr)
        error_->ShowError(0);
      ui.PlaySe(SoundMenuRefused);
      return false;
    }
    IItemImpl *item = tab->GetCursorItem();
    if (item == nullptr || confirm_ == nullptr)
      return false;
    // Filled before the message goes out, which carries the address of this vector and not a copy.
    chosen_.assign(1, item);
    // Deactivated first, so that the frame no longer answers keys once the box is open.
    Deactivate();
    if (confirm_ != nullptr)
      confirm_->SendEventTo(std::make_shared<EvtSetFocusMsg>(
          this, confirm_, 0, reinterpret_cast<uintptr_t>(&chosen_)));
    ui.PlaySe(SoundDecide);
  }
  return false;
}

// ---- Confirm ----

void ObbertFusionAppraisalConfirm::Build() {
  auto *shade = new GradientSprite(0, kCanvasWidth, kCanvasHeight, 0xFF000000u,
                                   0xFF000000u, 1);
  shade->SetAlpha(0.5f);
  frame_ =
      new ObbertFusionConfirmFrame(ObbertFusionConfirmFrame::KindAppraisal, 1);
  frame_->SetAnchor(15);
  frame_->SetPosition(310.0f, 105.0f);
  pane_ = new ObbertFusionItemInfo();
  pane_->SetPosition(66.0f, 76.0f);
  // The pane belongs to the frame and moves with it.
  frame_->AddChild(pane_);
  AddChild(frame_);
  AddChild(shade);
}

namespace {

// A focus message for `box` carries the chosen items: the first is shown in
// its pane, and the box opens. A message for another node is not taken.
bool AppraisalShowChosen(const UIEvent &e, UIObject &box,
                         ObbertFusionItemInfo &pane) {
  const auto &focus = static_cast<const EvtSetFocusMsg &>(e);
  if (focus.target != &box)
    return false;
  const auto *chosen =
      reinterpret_cast<const std::vector<IItemImpl *> *>(focus.argument1);
  // A missing or empty list gives a null item, and the box opens all the same.
  const IItemImpl *item =
      chosen != nullptr && !chosen->empty() ? chosen->front() : nullptr;
  pane.SetItem(item, nullptr, true, false, true);
  box.Show();
  return true;
}

} // namespace

ObbertFusionAppraisalConfirm::ObbertFusionAppraisalConfirm()
    : ObbertFusionConfirmScreen(kClassId, ObbertFusionAppraisalFrame::kClassId,
                                kHelpLine) {}

bool ObbertFusionAppraisalConfirm::OnEvent(
    const std::shared_ptr<UIEvent> &event) {
  const UIEvent &e = *event;
  if (e.GetTypeId() == EvtSetFocusMsg::kTypeId)
    return AppraisalShowChosen(e, *this, *pane_);
  HandleChoiceKeys(e);
  return false;
}

// ---- Message box ----

void ObbertFusionAppraisalMessageBox::Build() {
  auto *shade = new GradientSprite(0, kCanvasWidth, kCanvasHeight, 0xFF000000u,
                                   0xFF000000u, 1);
  shade->SetAlpha(0.5f);
  window_ = new ObbertFusionMessageBox(3);
  pane_ = new ObbertFusionItemInfo();
  pane_->SetPosition(365.0f, 210.0f);
  window_->AddChild(pane_);
  AddChild(window_);
  AddChild(shade);
}

void ObbertFusionAppraisalMessageBox::OnTreeBuilt() {
  if (UIObject *screen = GetParent()) {
    owner_ = screen->FindById(ObbertFusionAppraisalFrame::kClassId);
    helpBar_ = static_cast<ObbertFusionHelpBar *>(
        screen->FindById(ObbertFusionHelpBar::kClassId));
  }
  // The window slides 50 pixels to its place in half a second and is fully opaque after a third,
  // before it comes to rest. Both tweens run once, so OnActivate restarts them at each showing.
  TweenPosition &slide = window_->PositionTween();
  slide.fromX = slide.toX = 0.0f;
  slide.fromY = 50.0f;
  slide.toY = 0.0f;
  slide.local = true;
  slide.duration = 0.5f;
  slide.easing = EaseSineOut;
  slide.loopMode = LoopOnce;
  TweenAlpha &fade = window_->AlphaTween();
  fade.from = 0.0f;
  fade.to = 1.0f;
  fade.duration = 1.0f / 3.0f;
  fade.easing = EaseLinear;
  fade.loopMode = LoopOnce;
}

void ObbertFusionAppraisalMessageBox::OnActivate() {
  if (helpBar_ != nullptr)
    helpBar_->SetMode(kHelpLine);
  ObbertFusionRestart(window_->PositionTween());
  ObbertFusionRestart(window_->AlphaTween());
}

bool ObbertFusionAppraisalMessageBox::OnEvent(
    const std::shared_ptr<UIEvent> &event) {
  const UIEvent &e = *event;
  if (e.GetTypeId() == EvtSetFocusMsg::kTypeId)
    return AppraisalShowChosen(e, *this, *pane_);
  if (IsActive() && ObbertFusionHasKey<EvtVKeyDown>(e, MenuOk)) {
    UIServices::getInstance().PlaySe(SoundDecide);
    // Hidden before the message is sent, because the frame becomes active again while handling it.
    Hide();
    if (owner_ != nullptr)
      owner_->SendEventTo(std::make_shared<EvtSetFocusMsg>(this, owner_, 0));
  }
  return false;
}

// ---- Menu ----

void ObbertFusionAppraisalMenu::Build() {
  messageBox_ = new ObbertFusionAppraisalMessageBox();
  confirm_ = new ObbertFusionAppraisalConfirm();
  frame_ = new ObbertFusionAppraisalFrame();
  // All three go into one screen, since the frame and the message box look for each other through
  // their parent.
  BuildScreen(nullptr, messageBox_, confirm_, frame_);
}

} // namespace Orrin::UI
