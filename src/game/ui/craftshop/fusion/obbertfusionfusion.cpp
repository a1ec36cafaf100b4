/*
 * Runs the fusion screen, from choosing a base and a material to replacing them with the fused
 * item. The equipment frame picks both items and passes them by focus message to the orb frame,
 * where the player marks the abilities and orbs to keep while a fused copy shows the outcome.
 * Focus then passes through an optional warning, the confirmation and the result box, and only
 * when that box answers does the orb frame change real items and take the price. The last message
 * back tells the equipment frame to forget its base. Item pointers in these messages are borrowed.
 */
#include "game/ui/craftshop/fusion/obbertfusionfusion.h"

#include <algorithm>
#include <string>
#include <utility>

#include "game/action/actionmanager.h"
#include "game/action/dropitemaction.h"
#include "game/actor/actor.h"
#include "game/dictionaries/routedesc.h"
#include "game/dungeon/messagelog.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/equipimpl.h"
#include "game/item/inventory.h"
#include "game/item/item.h"
#include "game/item/itemfactory.h"
#include "game/item/itemservices.h"
#include "game/item/orbdata.h"
#include "game/item/orbimpl.h"
#include "game/item/storagehandover.h"
#include "game/item/storageitemmanager.h"
#include "game/services/gameservices.h"
#include "game/state/gamedata.h"
#include "game/state/textformat.h"
#include "game/ui/craftshop/craftshopart.h"
#include "game/ui/craftshop/obbertfusiondialogs.h"
#include "game/ui/craftshop/obbertfusionitempanes.h"
#include "game/ui/craftshop/obbertfusionorbpanes.h"
#include "game/ui/craftshop/obbertfusionwidgets.h"
#include "game/ui/gradientsprite.h"
#include "game/ui/scrollbar.h"
#include "game/ui/slicedsprite.h"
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

constexpr const char* kFusionHeadlineKey = "ObbertFusionFusion_kHeadlineStr_0";
// The warnings by what is left unkept: orbs only, abilities only, both.
constexpr const char* kFusionWarningKeys[3] = {"ObbertFusionFusion_kWarning_0", "ObbertFusionFusion_kWarning_1",
                                               "ObbertFusionFusion_kWarning_2"};
constexpr char kFusionReturnedOrbMessage[] = "const_g_pszRetrievePrizeMsg_1";

// Pictures (menu texture group entries 6 and 9).
constexpr UvRect kFusionTitle{1, 1, 249, 116};
constexpr UvRect kFusionConnector{671, 972, 721, 1542};
constexpr UvRect kFusionPartyLabel{1752, 46, 2044, 89};
constexpr UvRect kFusionStorageLabel{1752, 1, 2044, 44};
constexpr UvRect kFusionRowPlate{868, 172, 1478, 182};
constexpr UvRect kFusionCornerMark{2034, 305, 2044, 315};
constexpr SliceBox kFusionThumb{1720, 138, 1728, 162};
constexpr SliceBox kFusionTrack{2034, 273, 2044, 303};
constexpr float kFusionRowAlpha = 0.6f;
constexpr float kFusionPulseTime = 0.6f;

constexpr int32_t kFusionHelpLine = ObbertFusionHelpBar::LineFusion;
constexpr int32_t kFusionNavigationBase = 0;
constexpr int32_t kFusionNavigationMaterial = 1;
constexpr int32_t kFusionTrophy = 30;

const RouteDesc* FusionRoute() { return ObbertFusionContext::getInstance().Route(); }
bool FusionAtStronghold() {
  const RouteDesc* route = FusionRoute();
  return route != nullptr && route->stronghold;
}

int32_t FusionCategoryToTab(int32_t category) { return CombineCategoryToTab(category); }
// Category 2 gives 4. The result serves as a gathering mask that lets one category through.
uint32_t FusionCategoryBit(int32_t category) { return 1u << (static_cast<uint32_t>(category) & 31u); }

// A fused copy of the base: made, set up, copied and fused with the material.
std::unique_ptr<IItemImpl> FusionPreviewOf(const IItemImpl& base, IItemImpl& material) {
  // The copy is filled from the base before Fuse, so the fusion acts on the copy and the base
  // keeps its state. Null comes back when the item cannot be made or either side is not equipment.
  std::unique_ptr<IItemImpl> made = CreateItemImpl(base.category_, base.type_);
  if (!made || !made->Init(base.category_, base.type_)) return nullptr;
  made->CopyFrom(base);
  auto* fused = dynamic_cast<CEquipImpl*>(made.get());
  auto* other = dynamic_cast<CEquipImpl*>(&material);
  if (fused == nullptr || other == nullptr) return nullptr;
  fused->Fuse(other);
  return made;
}

}  // namespace

ObbertFusionFusionTab::ObbertFusionFusionTab(int32_t index)
    : ObbertFusionCombineTab(index, &craftart::kFusionBaseMarker) {}

ObbertFusionFusionInfo::ObbertFusionFusionInfo()
    : ObbertFusionCombineInfo(kFusionHeadlineKey, &kFusionConnector, true) {}

// ---- Equipment frame ----

ObbertFusionFusionFrame::ObbertFusionFusionFrame() : UIObject(kClassId, true) {}

ObbertFusionFusionFrame::~ObbertFusionFusionFrame() = default;

void ObbertFusionFusionFrame::Build() {
  const ScopedUITexture icons(kMenuTextureGroup, craftart::kTopIconTexture, kAtlasLoadFlags);
  const ScopedUITexture atlas(kMenuTextureGroup, craftart::kCommonTexture, kAtlasLoadFlags);
  UITextureHandle handle = icons.Share();
  auto* title = new UISprite(0, handle, SpriteFrameDef{&kFusionTitle, 10.0f, 9.0f, 0});
  info_ = new ObbertFusionFusionInfo();
  info_->SetPosition(631.0f, 61.0f);
  auto* grid = new UIGrid(60.0f, 0.0f, kTabCount, false);
  grid->SetPosition(4.0f, 133.0f);
  for (int32_t i = kTabCount - 1; i >= 0; --i) {
    // Tabs are created from last to first, but each is stored under its own index, so tabs_[i] is
    // still tab i.
    tabs_[static_cast<size_t>(i)] = new ObbertFusionFusionTab(i);
    grid->AddChild(tabs_[static_cast<size_t>(i)]);
  }
  handle = atlas.Share();
  partyLabel_ = new UISprite(0, handle, SpriteFrameDef{&kFusionPartyLabel, 240.0f, 0.0f, 0});
  handle = atlas.Share();
  storageLabel_ = new UISprite(0, handle, SpriteFrameDef{&kFusionStorageLabel, 240.0f, 0.0f, 0});
  // Both labels occupy the same place, so only one may be visible; BuildCandidateList swaps them
  // with the source.
  storageLabel_->SetInvisible();
  AddChild(title);
  AddChild(info_);
  AddChild(grid);
  AddChild(partyLabel_);
  AddChild(storageLabel_);
}

// Finds the sibling frames and bars by class id through the parent. Those not found stay null, and
// later code tests for that.
void ObbertFusionFusionFrame::OnTreeBuilt() {
  if (UIObject* screen = GetParent()) {
    orbFrame_ = screen->FindById(ObbertFusionFusionOrbFrame::kClassId);
    orbDetails_ = screen->FindById(ObbertFusionOrbDetailsFrame::kClassId);
    helpBar_ = static_cast<ObbertFusionHelpBar*>(screen->FindById(ObbertFusionHelpBar::kClassId));
    navigation_ = static_cast<ObbertFusionNavigationBar*>(screen->FindById(ObbertFusionNavigationBar::kClassId));
    money_ = static_cast<ObbertFusionMoneyFrame*>(screen->FindById(ObbertFusionMoneyFrame::kClassId));
  }
  Hide();
}

// Rebuilds the candidates, since the items may have changed while another frame was in use, except
// when Resume asks for a plain return.
void ObbertFusionFusionFrame::OnActivate() {
  if (resuming_) {
    if (helpBar_ != nullptr) helpBar_->SetMode(kFusionHelpLine);
    return;
  }
  // A base that is still set narrows the list to its category and leaves only that category's tab
  // enabled. The cursor goes back to the base.
  if (base_.has_value()) {
    const FusionItem base = *base_;
    BuildCandidateList(&base, fromStorage_, FusionCategoryBit(base.item->category_));
    currentTab_ = FusionCategoryToTab(base.item->category_);
    FillTabs(1u << currentTab_);
    SelectTab(currentTab_);
    Current().SetCursorTo(base, true);
  } else {
    BuildCandidateList(nullptr, fromStorage_, kFusionBaseMask);
    FillTabs(kFusionBaseTabs);
    SelectTab(currentTab_);
  }
  Refresh();
  if (helpBar_ != nullptr) helpBar_->SetMode(kFusionHelpLine);
  if (navigation_ != nullptr) navigation_->SetMessage(kFusionNavigationBase);
}

void ObbertFusionFusionFrame::OnDeactivate() {
  // The tabs keep their lists (and the set), so the frame works on afterwards.
}

// The flag is up only during Activate, so OnActivate takes its short path and the lists, cursor
// and base stay as they were.
void ObbertFusionFusionFrame::Resume() {
  resuming_ = true;
  Activate();
  resuming_ = false;
}

// Replaces the set and the sorted view of it. FillTabs must follow before the tabs are used,
// because until then they still show the earlier set.
void ObbertFusionFusionFrame::BuildCandidateList(const FusionItem* base, bool fromStorage, uint32_t mask) {
  fromStorage_ = fromStorage;
  if (partyLabel_ != nullptr) {
    if (fromStorage) {
      partyLabel_->SetInvisible();
      storageLabel_->SetVisible();
    } else {
      storageLabel_->SetInvisible();
      partyLabel_->SetVisible();
    }
  }
  // A storage source without a current storage leaves the list empty; it does not fall back to the
  // party's items.
  StorageItemManager* storage = fromStorage ? StorageItemManager::GetCurrent() : nullptr;
  FusionSet gathered;
  if (!fromStorage || storage != nullptr) {
    gathered = GatherFusionCandidates(fromStorage ? std::vector<IItemImpl*>{} : ObbertFusionContext::getInstance().PartyItems(),
                                      storage, base, mask);
  }
  // The set is shared and constant because sorted_ and the tabs refer to entries inside it; the
  // tabs are handed the set together with those pointers.
  set_ = std::make_shared<const FusionSet>(std::move(gathered));
  sorted_ = SortCombineCandidates(*set_);
}

// Bit i of the mask enables tab i, so 15 enables tabs 0 to 3. A disabled tab is also emptied, so
// it keeps no entries of an older set.
void ObbertFusionFusionFrame::FillTabs(uint32_t enableMask) {
  std::vector<const FusionItem*> inOrder(set_->size());
  for (size_t i = 0; i < set_->size(); ++i) inOrder[i] = &(*set_)[i];
  for (int32_t i = 0; i < kTabCount; ++i) {
    ObbertFusionFusionTab* tab = tabs_[static_cast<size_t>(i)];
    if ((enableMask & (1u << i)) != 0) {
      // Tab 0 lists the entries in the order they were gathered, the others in sorted order.
      tab->SetItems(set_, i == 0 ? inOrder : sorted_);
      // The current tab keeps its state here; SelectTab, which callers run next, settles which tab
      // is current.
      if (tab->GetState() != ObbertFusionCombineTab::StateCurrent) tab->SetState(ObbertFusionCombineTab::StateNormal);
    } else {
      tab->SetItems(set_, {});
      tab->SetState(ObbertFusionCombineTab::StateDisabled);
    }
  }
}

void ObbertFusionFusionFrame::SelectTab(int32_t index) {
  currentTab_ = std::clamp<int32_t>(index, 0, kTabCount - 1);
  std::array<ObbertFusionCombineTab*, kTabCount> tabs{};
  // The shared helper works on base-class tab pointers, and an array of derived pointers does not
  // convert to one, so the pointers are copied over.
  std::copy(tabs_.begin(), tabs_.end(), tabs.begin());
  ObbertFusionSelectTab(tabs, currentTab_);
}

int32_t ObbertFusionFusionFrame::FindEnabledTab(bool forward) const {
  const int32_t step = forward ? 1 : -1;
  for (int32_t n = 1; n <= kTabCount; ++n) {
    // Adding kTabCount before the second remainder makes negative indices wrap: one step back from
    // tab 0 gives -1, which becomes the last tab. The final step reaches the current tab again, so
    // it is returned if it is the only one enabled.
    const int32_t i = ((currentTab_ + step * n) % kTabCount + kTabCount) % kTabCount;
    if (tabs_[static_cast<size_t>(i)]->GetState() != ObbertFusionCombineTab::StateDisabled) return i;
  }
  return 0;
}

// Redraws the rows and panes from base_ and the cursor, and sets material_ as a side effect.
// Decide relies on that, so Refresh must run after each change of cursor, tab or base.
void ObbertFusionFusionFrame::Refresh() {
  ObbertFusionFusionTab& tab = Current();
  tab.UpdateRows(base_);
  for (int32_t i = 0; i < 3; ++i) info_->GetPane(i)->Hide();
  const FusionItem* cursor = tab.GetCursorEntry();
  // Cleared first and set again only after a completed trial fusion, so a non-null material_ means
  // that the pair under the cursor can be fused.
  material_ = nullptr;
  if (base_.has_value()) {
    ObbertFusionItemInfo* basePane = info_->GetPane(ObbertFusionCombineInfo::PaneBase);
    basePane->SetItem(base_->item, nullptr, false, false, true);
    basePane->Show();
    if (cursor != nullptr && !base_->SameUnit(*cursor)) {
      ObbertFusionItemInfo* materialPane = info_->GetPane(ObbertFusionCombineInfo::PaneMaterial);
      materialPane->SetItem(cursor->item, nullptr, false, false, true);
      materialPane->Show();
      preview_.reset();
      std::unique_ptr<IItemImpl> copy = CreateItemImpl(base_->item->category_, base_->item->type_);
      if (copy && copy->Init(base_->item->category_, base_->item->type_)) {
        copy->CopyFrom(*base_->item);
        auto* fused = dynamic_cast<CEquipImpl*>(copy.get());
        auto* other = dynamic_cast<CEquipImpl*>(cursor->item);
        // The copy is still unfused here, so this tests the base's own level: a base below its
        // maximum gives no result.
        if (fused != nullptr && other != nullptr && static_cast<uint32_t>(fused->level_) >= fused->GetMaxLevel()) {
          fused->Fuse(other);
          material_ = cursor->item;
        }
        // preview_ may therefore hold a plain, unfused copy. The result pane below depends on
        // material_, not on preview_.
        preview_ = std::move(copy);
      }
      if (material_ != nullptr) {
        ObbertFusionItemInfo* previewPane = info_->GetPane(ObbertFusionCombineInfo::PaneResult);
        previewPane->SetItem(preview_.get(), base_->item, false, false, true);
        previewPane->Show();
      }
    }
  } else if (cursor != nullptr) {
    ObbertFusionItemInfo* basePane = info_->GetPane(ObbertFusionCombineInfo::PaneBase);
    basePane->SetItem(cursor->item, nullptr, false, false, true);
    basePane->Show();
  }
  // No price is shown on this frame; the orb frame works it out once the kept abilities are known.
  if (money_ != nullptr) money_->SetCost(0, false);
}

// Goes back to choosing a base and puts the cursor on the unit that was the base. base_ must hold
// a value when this is called.
void ObbertFusionFusionFrame::DropBase(int32_t tab, bool keepRow) {
  const FusionItem old = *base_;
  BuildCandidateList(nullptr, fromStorage_, kFusionBaseMask);
  FillTabs(kFusionBaseTabs);
  SelectTab(tab);
  Current().SetCursorTo(old, keepRow);
  // Reset before Refresh, which would otherwise still draw the panes for a chosen base.
  base_.reset();
  Refresh();
  if (navigation_ != nullptr) navigation_->SetMessage(kFusionNavigationBase);
}

// The confirm key has three outcomes: another unit than the base goes to the orb frame as
// material, the base itself is dropped, and without a base the unit becomes the base.
void ObbertFusionFusionFrame::Decide() {
  const FusionItem* entry = Current().GetCursorEntry();
  if (entry == nullptr) return;
  UIServices& ui = UIServices::getInstance();
  if (base_.has_value() && !base_->SameUnit(*entry)) {
    // The orb frame needs a material: nothing without a preview.
    auto* orbFrame = dynamic_cast<ObbertFusionFusionOrbFrame*>(orbFrame_);
    if (material_ == nullptr || orbFrame == nullptr) {
      ui.PlaySe(SoundMenuRefused);
      return;
    }
    ui.PlaySe(SoundDecide);
    Hide();
    // The source is set before the message is sent, because the orb frame uses it later to choose
    // between the storage and party ways of fusing.
    orbFrame->SetFromStorage(fromStorage_);
    orbFrame->SendEventTo(std::make_shared<EvtSetFocusMsg>(this, orbFrame, 0, reinterpret_cast<uintptr_t>(base_->item),
                                                           reinterpret_cast<uintptr_t>(material_)));
    return;
  }
  if (base_.has_value()) {
    const int32_t baseTab = FusionCategoryToTab(base_->item->category_);
    // On tab 0 or the base's own tab the view stays and the cursor keeps its screen row; from any
    // other tab the view moves to the base's tab.
    const bool kept = currentTab_ == 0 || currentTab_ == baseTab;
    DropBase(kept ? currentTab_ : baseTab, kept);
    ui.PlaySe(SoundCancel);
    return;
  }
  // Copied because entry points into the current set, which the next calls replace.
  const FusionItem chosen = *entry;
  BuildCandidateList(&chosen, fromStorage_, FusionCategoryBit(chosen.item->category_));
  currentTab_ = FusionCategoryToTab(chosen.item->category_);
  FillTabs(1u << currentTab_);
  SelectTab(currentTab_);
  // Set before Refresh, which reads it to draw the rows and to decide between the base and
  // material panes.
  base_ = chosen;
  Current().SetCursorTo(chosen, true);
  Refresh();
  ui.PlaySe(SoundDecide);
  if (navigation_ != nullptr) navigation_->SetMessage(kFusionNavigationMaterial);
}

// Steps back one stage at a time: with a base it returns to choosing one, and without a base it
// asks the shop to close.
void ObbertFusionFusionFrame::Cancel() {
  if (!base_.has_value()) {
    SendEventToAncestors(std::make_shared<EvtCloseRequestMsg>(kClassId, EvtCloseRequestMsg::kCancelled));
    return;
  }
  DropBase(currentTab_ != 0 ? FusionCategoryToTab(base_->item->category_) : 0, false);
}

void ObbertFusionFusionFrame::SwitchSource() {
  if (base_.has_value()) {
    // Base and material always come from one source.
    base_.reset();
    currentTab_ = 0;
  }
  // The opposite source is gathered with no base, so the base mask and tabs apply again.
  BuildCandidateList(nullptr, !fromStorage_, kFusionBaseMask);
  FillTabs(kFusionBaseTabs);
  SelectTab(currentTab_);
  Refresh();
  if (navigation_ != nullptr) navigation_->SetMessage(kFusionNavigationBase);
}

// Focus messages are read before the active test because they arrive while another frame has
// control. Keys are ignored unless this frame is both active and visible.
bool ObbertFusionFusionFrame::OnEvent(const std::shared_ptr<UIEvent>& event) {
  const UIEvent& e = *event;
  if (e.GetTypeId() == EvtSetFocusMsg::kTypeId) {
    const auto& focus = static_cast<const EvtSetFocusMsg&>(e);
    if (focus.target != this) return false;
    if (orbDetails_ != nullptr && focus.sender == orbDetails_) {
      // The details frame changes nothing in the list, so the frame resumes without rebuilding it.
      Resume();
      return true;
    }
    if (orbFrame_ != nullptr && focus.sender == orbFrame_) {
      // A non-zero argument means that the fusion was carried out, so the stored base may no
      // longer exist and is dropped before the frame is shown. A cancel sends 0 and keeps the
      // base.
      if (focus.argument1 != 0) base_.reset();
      Show();
      return false;
    }
    return false;
  }
  if (!IsActive() || !IsVisible()) return false;
  UIServices& ui = UIServices::getInstance();
  if (ObbertFusionHasKey<EvtVKeyRepeat>(e, MenuTabLeft) || ObbertFusionHasKey<EvtVKeyRepeat>(e, MenuTabRight)) {
    // Tabs that are disabled are skipped, so with a base chosen the selection stays on the single
    // enabled tab.
    SelectTab(FindEnabledTab(ObbertFusionHasKey<EvtVKeyRepeat>(e, MenuTabRight)));
    Refresh();
    ui.PlaySe(SoundCursor);
    return false;
  }
  ObbertFusionFusionTab& tab = Current();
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
    // Switching between party and storage works only at a stronghold; elsewhere the key does
    // nothing and makes no sound.
    if (!FusionAtStronghold()) return false;
    ui.PlaySe(SoundDecide);
    SwitchSource();
  } else if (ObbertFusionHasKey<EvtVKeyDown>(e, MenuFunction3)) {
    const FusionItem* entry = tab.GetCursorEntry();
    if (entry == nullptr || entry->item == nullptr || orbDetails_ == nullptr) return false;
    ui.PlaySe(SoundDecide);
    // Only deactivated, not hidden, so the frame keeps its content until the details frame sends
    // focus back.
    Deactivate();
    orbDetails_->SendEventTo(std::make_shared<EvtSetFocusMsg>(
        this, orbDetails_, ObbertFusionOrbDetailsFrame::kOpen, reinterpret_cast<uintptr_t>(entry->item)));
  }
  return false;
}

// ---- Orb rows and panel ----

void ObbertFusionFusionOrbList::Build() {
  const ScopedUITexture atlas(kMenuTextureGroup, craftart::kCommonTexture, kAtlasLoadFlags);
  name_ = new ObbertFusionNameLabel(0);
  name_->SetPosition(25.0f, 4.0f);
  UITextureHandle handle = atlas.Share();
  background_ = new TiledSprite(0, handle, 610.0f, 58.0f, SpriteFrameDef{&kFusionRowPlate, 0, 0, 0});
  handle = atlas.Share();
  background_->AddChild(new UISprite(0, handle, SpriteFrameDef{&kFusionCornerMark, 2.0f, 2.0f, 0}));
  // The plate swings between two yellow tones without end; SetEntry starts and stops this tween as
  // focus moves.
  TweenColor& pulse = background_->ColorTween();
  pulse.fromR = 1.0f;
  pulse.fromG = 235.0f / 255.0f;
  pulse.fromB = 4.0f / 255.0f;
  pulse.toR = pulse.toG = 220.0f / 255.0f;
  pulse.toB = 120.0f / 255.0f;
  pulse.duration = kFusionPulseTime;
  pulse.easing = EaseSmoothstep;
  pulse.loopMode = LoopPingPong;
  AddChild(name_);
  AddChild(background_);
}

// An entry without an orb leaves the row as it was, so the caller has to hide rows that have
// nothing to show.
void ObbertFusionFusionOrbList::SetEntry(const OrbCompareEntry& entry, bool focused, bool kept) {
  if (entry.orb == nullptr) return;
  TweenColor& pulse = background_->ColorTween();
  if (focused) {
    ObbertFusionRestart(pulse);
    background_->SetAlpha(1.0f);
  } else {
    pulse.playing = false;
    // Stopping the tween leaves the tint it had reached, so the colour is set back to white by
    // hand.
    background_->SetColor(1.0f, 1.0f, 1.0f);
    background_->SetAlpha(kFusionRowAlpha);
  }
  name_->SetOrb(&entry, kept);
}

void ObbertFusionFusionOrbSlot::Build() {
  const ScopedUITexture atlas(kMenuTextureGroup, craftart::kCommonTexture, kAtlasLoadFlags);
  orbTable_ = new ObbertFusionOrbTable();
  scrollBar_ = new UIScrollBar();
  UITextureHandle handle = atlas.Share();
  scrollBar_->SetThumb(new SlicedSprite(0, handle, kFusionThumb, SliceBox{4, 4, 4, 4}, 8.0f, 300.0f, 0));
  handle = atlas.Share();
  scrollBar_->SetTrack(new SlicedSprite(0, handle, kFusionTrack, SliceBox{5, 5, 5, 5}, 10.0f, 480.0f, 0));
  list_ = new UIGrid(0.0f, 60.0f, kVisibleRows, true);
  for (int32_t r = kVisibleRows - 1; r >= 0; --r) {
    rows_[static_cast<size_t>(r)] = new ObbertFusionFusionOrbList();
    list_->AddChild(rows_[static_cast<size_t>(r)]);
  }
  AddChild(orbTable_);
  AddChild(scrollBar_);
  AddChild(list_);
}

void ObbertFusionFusionOrbSlot::Start() {
  list_->SetWorldPosition(0.0f, 201.0f);
  scrollBar_->SetWorldPosition(615.0f, 200.0f);
}

// Starts a new choice: both lists are rebuilt with nothing kept, the ability list is selected and
// the cursor goes to its start. With a null base or material both lists stay empty. Base and
// preview are borrowed, so the caller must call this again when it replaces either.
void ObbertFusionFusionOrbSlot::SetItems(const IItemImpl* base, const IItemImpl* material, const IItemImpl* preview) {
  base_ = base;
  preview_ = preview;
  lists_[ListAbilities].clear();
  lists_[ListOrbs].clear();
  if (base != nullptr && material != nullptr) MakeFusionChoices(*base, *material, lists_[ListAbilities], lists_[ListOrbs]);
  currentList_ = ListAbilities;
  if (orbTable_ != nullptr) orbTable_->SetRowFocus(currentList_);
  cursor_.SetCount(GetCount());
  cursor_.Reset();
}

void ObbertFusionFusionOrbSlot::SwitchList(int32_t delta) {
  // Wraps in both directions: from list 0 a step of -1 gives -1, then 1, so either key reaches the
  // other list.
  currentList_ = ((currentList_ + delta) % 2 + 2) % 2;
  if (orbTable_ != nullptr) orbTable_->SetRowFocus(currentList_);
  cursor_.SetCount(GetCount());
  cursor_.Reset();
}

// Flips the mark under the cursor and redraws that row. The preview and the price do not follow by
// themselves; the orb frame updates them afterwards.
void ObbertFusionFusionOrbSlot::ToggleKeep() {
  FusionChoices& list = lists_[static_cast<size_t>(currentList_)];
  // Also covers an empty list, where there is no choice to index.
  if (cursor_.cursor < 0 || cursor_.cursor >= GetCount()) return;
  FusionChoice& choice = *list[static_cast<size_t>(cursor_.cursor)];
  choice.keep = !choice.keep;
  // The cursor counts from the start of the list and the rows from the top visible entry: cursor 7
  // with top 5 is row 2.
  const int32_t row = cursor_.cursor - cursor_.top;
  if (row >= 0 && row < kVisibleRows) rows_[static_cast<size_t>(row)]->SetEntry(choice.compare, true, choice.keep);
}

void ObbertFusionFusionOrbSlot::Refresh() {
  const FusionChoices& list = lists_[static_cast<size_t>(currentList_)];
  const int32_t count = GetCount();
  cursor_.SetCount(count);
  // A cursor left beyond a list that has become shorter goes back to its start before any row is
  // drawn.
  if (cursor_.cursor >= count) cursor_.Reset();
  for (int32_t i = 0; i < kVisibleRows; ++i) {
    ObbertFusionFusionOrbList* row = rows_[static_cast<size_t>(i)];
    if (row == nullptr) continue;
    const int32_t n = cursor_.top + i;
    if (n < count) {
      const FusionChoice& choice = *list[static_cast<size_t>(n)];
      row->Show();
      row->SetEntry(choice.compare, n == cursor_.cursor, choice.keep);
    } else {
      row->Hide();
    }
  }
  if (scrollBar_ != nullptr) {
    // The position runs from 0, with the first entry on top, to 1, with the last page showing.
    // Lists that fit take the other branch, which also avoids dividing by zero when the count
    // equals the visible rows.
    if (count > kVisibleRows) {
      scrollBar_->SetThumbRatio(static_cast<float>(kVisibleRows) / static_cast<float>(count));
      scrollBar_->SetScrollPosition(static_cast<float>(cursor_.top) / static_cast<float>(count - kVisibleRows));
    } else {
      scrollBar_->SetThumbRatio(1.0f);
      scrollBar_->SetScrollPosition(0.0f);
    }
  }
  if (orbTable_ != nullptr) orbTable_->SetItem(preview_, base_);
}

// ---- Orb frame ----

ObbertFusionFusionOrbFrame::ObbertFusionFusionOrbFrame() : UIObject(kClassId, true) {}

ObbertFusionFusionOrbFrame::~ObbertFusionFusionOrbFrame() = default;

void ObbertFusionFusionOrbFrame::Build() {
  const ScopedUITexture icons(kMenuTextureGroup, craftart::kTopIconTexture, kAtlasLoadFlags);
  UITextureHandle handle = icons.Share();
  auto* title = new UISprite(0, handle, SpriteFrameDef{&kFusionTitle, 10.0f, 9.0f, 0});
  info_ = new ObbertFusionFusionInfo();
  info_->SetPosition(631.0f, 61.0f);
  slot_ = new ObbertFusionFusionOrbSlot();
  slot_->SetPosition(4.0f, 133.0f);
  AddChild(title);
  AddChild(info_);
  AddChild(slot_);
}

void ObbertFusionFusionOrbFrame::OnTreeBuilt() {
  if (UIObject* screen = GetParent()) {
    confirm_ = screen->FindById(ObbertFusionFusionConfirm::kClassId);
    messageBox_ = screen->FindById(ObbertFusionFusionMessageBox::kClassId);
    orbDetails_ = screen->FindById(ObbertFusionOrbDetailsFrame::kClassId);
    fusionFrame_ = screen->FindById(ObbertFusionFusionFrame::kClassId);
    helpBar_ = static_cast<ObbertFusionHelpBar*>(screen->FindById(ObbertFusionHelpBar::kClassId));
    navigation_ = static_cast<ObbertFusionNavigationBar*>(screen->FindById(ObbertFusionNavigationBar::kClassId));
    money_ = static_cast<ObbertFusionMoneyFrame*>(screen->FindById(ObbertFusionMoneyFrame::kClassId));
    error_ = static_cast<ObbertFusionErrorDialog*>(screen->FindById(ObbertFusionErrorDialog::kClassId));
    warning_ = static_cast<ObbertFusionWarningDialog*>(screen->FindById(ObbertFusionWarningDialog::kClassId));
  }
  Hide();
}

void ObbertFusionFusionOrbFrame::OnActivate() {
  if (helpBar_ != nullptr) helpBar_->SetMode(kHelpLine);
  if (navigation_ != nullptr) navigation_->SetMessage(kFusionNavigationBase);
}

// Activation here only sets the help and navigation lines, so the marks, the preview and the price
// survive a trip through a dialog.
void ObbertFusionFusionOrbFrame::Resume() {
  Activate();
}

// Sets up one base and material pair. The order matters: the preview is fused first, the slot then
// lists the choices, those are applied to the preview, and the price is read from what remains on
// it.
void ObbertFusionFusionOrbFrame::Begin(IItemImpl* base, IItemImpl* material) {
  base_ = base;
  material_ = dynamic_cast<CEquipImpl*>(material);
  preview_ = base != nullptr && material != nullptr ? FusionPreviewOf(*base, *material) : nullptr;
  slot_->SetItems(base_, material_, preview_.get());
  // Nothing is marked at the start, so this strips the preview of all its orbs and abilities, and
  // the first price counts no abilities.
  if (auto* fused = dynamic_cast<CEquipImpl*>(preview_.get())) ApplyOrbChoices(*fused, false);
  UpdatePrice();
  slot_->Refresh();
  GetPane(ObbertFusionCombineInfo::PaneBase)->SetItem(base_, nullptr, false, false, true);
  GetPane(ObbertFusionCombineInfo::PaneMaterial)->SetItem(material_, nullptr, false, false, true);
  ShowPreview();
}

void ObbertFusionFusionOrbFrame::ShowPreview() {
  GetPane(ObbertFusionCombineInfo::PaneResult)->SetItem(preview_.get(), base_, false, false, true);
}

void ObbertFusionFusionOrbFrame::UpdatePrice() {
  const auto* base = dynamic_cast<const CEquipImpl*>(base_);
  // Counts the abilities actually on the preview, so one that the item refused is not charged. A
  // largest reincarnation count of 2 with three abilities gives 10 x 52 + 5 x 9 = 565. An
  // incomplete pair costs 0.
  cost_ = base != nullptr && material_ != nullptr && preview_ != nullptr
              ? FusionPrice(*base, *material_, preview_->GetNumAbilities())
              : 0;
  if (money_ != nullptr) money_->SetCost(cost_, false);
}

void ObbertFusionFusionOrbFrame::ApplyOrbChoices(CEquipImpl& item, bool commit) {
  std::function<void(const OrbData&)> discard;
  // Only the final fusion hands back unkept orbs. A preview passes no callback, since otherwise
  // each change of a mark would create orb items.
  if (commit) discard = [this](const OrbData& orb) { ReturnOrb(orb); };
  ApplyFusionChoices(item, slot_->GetList(ObbertFusionFusionOrbSlot::ListAbilities),
                     slot_->GetList(ObbertFusionFusionOrbSlot::ListOrbs), discard);
}

// Makes an item of an unkept orb and delivers it by place: to the storage at a stronghold,
// elsewhere onto the floor when the bag is full, and otherwise through the handover without a
// storage.
void ObbertFusionFusionOrbFrame::ReturnOrb(const OrbData& orb) {
  CDungeonItemManager* run = CDungeonItemManager::FindInstance();
  IItemImpl* made = run != nullptr ? run->CreateItem(static_cast<int>(eItemCategory::Orb), orb.GetType()) : nullptr;
  if (made == nullptr) {
    VX_LOG_WARNING << "Fusion: the unkept orb " << orb.GetType() << " could not be made into an item; it is lost";
    return;
  }
  // The new item takes over the data of the removed orb in place of what it was created with.
  if (auto* orbItem = dynamic_cast<COrbImpl*>(made)) orbItem->SetOrbData(&orb);
  CActor* player = ObbertFusionContext::getInstance().Player();
  if (FusionAtStronghold()) {
    // The item's name is read for the log before the item is handed over.
    MessageLog::getInstance().AddMessage(FormatConstText(kFusionReturnedOrbMessage, {made->GetLogName()}), 0);
    HandOverToStorage(made, StorageItemManager::GetCurrent(), player);
    return;
  }
  CActionManager* actions = CActionManager::FindInstance();
  // The drop action needs a player and an action manager; when either is absent, the handover
  // below takes the orb even if the bag is full.
  if (player != nullptr && player->inventory_ != nullptr && player->inventory_->IsFull() && actions != nullptr) {
    actions->AddConcurrentAction(std::make_unique<CDropItemAction>(player->GetPoints(), made, 0.0f));
    return;
  }
  // Into the bag; without a player or a floor nothing is lost either.
  HandOverToStorage(made, nullptr, player);
}

void ObbertFusionFusionOrbFrame::SendToConfirm() {
  if (confirm_ != nullptr) {
    confirm_->SendEventTo(std::make_shared<EvtSetFocusMsg>(this, confirm_, 0, reinterpret_cast<uintptr_t>(preview_.get()),
                                                           reinterpret_cast<uintptr_t>(base_)));
  }
}

// Checks the price and starts the dialogs; no item changes here. The fusion itself waits in
// Perform until the result box has been closed.
void ObbertFusionFusionOrbFrame::Fuse() {
  UIServices& ui = UIServices::getInstance();
  // A negative cost counts as 0, because the cast to unsigned would turn it into a huge price.
  if (ObbertFusionDwimbles() < static_cast<uint32_t>(std::max(cost_, 0))) {
    if (error_ != nullptr) error_->ShowError(0);
    ui.PlaySe(SoundMenuRefused);
    return;
  }
  ui.PlaySe(SoundDecide);
  // Keeps this frame from handling keys while the dialogs are open.
  Deactivate();
  const auto unkept = [](const FusionChoices& list) {
    return std::any_of(list.begin(), list.end(), [](const auto& choice) { return !choice->keep; });
  };
  const bool abilities = unkept(slot_->GetList(ObbertFusionFusionOrbSlot::ListAbilities));
  const bool orbs = unkept(slot_->GetList(ObbertFusionFusionOrbSlot::ListOrbs));
  // Both kinds unkept choose text 2, abilities alone text 1, orbs alone text 0. The key stays null
  // when everything is kept, and the confirmation then opens at once.
  warningKey_ = abilities || orbs ? kFusionWarningKeys[abilities && orbs ? 2 : abilities ? 1 : 0] : nullptr;
  if (warningKey_ != nullptr && warning_ != nullptr) {
    warning_->SetText(ObbertFusionText(warningKey_));
    warning_->SendEventTo(std::make_shared<EvtSetFocusMsg>(this, warning_, 0));
    return;
  }
  SendToConfirm();
}

// Carries out the fusion on the real items. When the base, the material or the item manager is
// missing it returns before any change, with the frame active again.
void ObbertFusionFusionOrbFrame::Perform() {
  Resume();
  if (helpBar_ != nullptr) helpBar_->SetMode(kHelpLine);
  if (navigation_ != nullptr) navigation_->SetMessage(kFusionNavigationBase);
  auto* base = dynamic_cast<CEquipImpl*>(base_);
  CDungeonItemManager* run = CDungeonItemManager::FindInstance();
  if (base == nullptr || material_ == nullptr || run == nullptr) return;
  if (fromStorage_) {
    StorageItemManager* storage = StorageItemManager::GetCurrent();
    // The storage way fuses a separate copy of the base, so the stored base stays as it is until
    // it is taken out.
    auto* made = dynamic_cast<CEquipImpl*>(run->CreateCopy(base));
    if (storage == nullptr || made == nullptr) return;
    made->Fuse(material_);
    // Runs before the removals, because the fusion still needs the stored base and material.
    ApplyOrbChoices(*made, true);
    // One unit of each out, then the result in; what the storage cannot take
    // goes to the bag or the floor rather than being lost.
    storage->RemoveItem(base);
    storage->RemoveItem(material_);
    HandOverToStorage(made, storage, ObbertFusionContext::getInstance().Player());
  } else {
    // In the party the base object itself becomes the result and keeps its place; only the
    // material is deleted, after Fuse has read it.
    base->Fuse(material_);
    ApplyOrbChoices(*base, true);
    run->DeleteItem(material_, false);
  }
  // Both pointers may now refer to items that are gone, so they are cleared before anything else
  // can use them.
  base_ = nullptr;
  material_ = nullptr;
  if (GameData* game = GameServices::getInstance().gameData) {
    const uint32_t carried = game->FuelCarried();
    const auto cost = static_cast<uint32_t>(std::max(cost_, 0));
    // The amounts are unsigned, so the floor at 0 prevents a wrap: 500 carried against a cost of
    // 610 leaves 0.
    game->SetFuel(carried > cost ? carried - cost : 0);
  }
  if (const auto& unlock = ItemServices::getInstance().unlockTrophy) unlock(kFusionTrophy);
  Hide();
  if (fusionFrame_ != nullptr) {
    // The third argument only has to be non-zero: it tells the equipment frame to drop its base.
    fusionFrame_->SendEventTo(
        std::make_shared<EvtSetFocusMsg>(this, fusionFrame_, 0, reinterpret_cast<uintptr_t>(this)));
  }
  // Away from a stronghold one fusion ends the visit, so the shop is asked to close.
  if (!FusionAtStronghold()) SendEventToAncestors(std::make_shared<EvtCloseRequestMsg>(kClassId, 1));
}

// The sender of a focus message decides the next step: the equipment frame starts a pair, the
// warning leads to the confirmation, the confirmation to the result box, and the result box to
// Perform. The details frame, or a refusal along the way, returns control here with the marks
// unchanged.
bool ObbertFusionFusionOrbFrame::OnEvent(const std::shared_ptr<UIEvent>& event) {
  const UIEvent& e = *event;
  if (e.GetTypeId() == EvtSetFocusMsg::kTypeId) {
    const auto& focus = static_cast<const EvtSetFocusMsg&>(e);
    if (focus.target != this) return false;
    if (fusionFrame_ != nullptr && focus.sender == fusionFrame_) {
      Begin(reinterpret_cast<IItemImpl*>(focus.argument1), reinterpret_cast<IItemImpl*>(focus.argument2));
      Show();
      return true;
    }
    if (warning_ != nullptr && focus.sender == warning_) {
      // Only the left answer goes on; any other reply counts as a refusal.
      if (focus.requestId == ObbertFusionWarningDialog::kWarningAnswer &&
          focus.argument1 == ObbertFusionWarningDialog::kAnswerLeft) {
        SendToConfirm();
      } else {
        Resume();
      }
      return true;
    }
    if (confirm_ != nullptr && focus.sender == confirm_) {
      // The confirmation reports agreement with 0; a non-zero argument goes back to the choices.
      if (focus.argument1 != 0 || preview_ == nullptr) {
        Resume();
        return true;
      }
      // The preview is identified whenever the base is, so the result box can show its properties.
      if (base_ != nullptr && !base_->IsUnidentified()) preview_->Identify();
      // The base is not yet changed: the result is shown against it, so the box says what the fusion does.
      if (messageBox_ != nullptr) {
        messageBox_->SendEventTo(std::make_shared<EvtSetFocusMsg>(
            this, messageBox_, 0, reinterpret_cast<uintptr_t>(preview_.get()), reinterpret_cast<uintptr_t>(base_)));
      }
      return true;
    }
    if (messageBox_ != nullptr && focus.sender == messageBox_) {
      // The player has seen the result by now, and this is the point where the items change.
      Perform();
      return true;
    }
    if (orbDetails_ != nullptr && focus.sender == orbDetails_) {
      Resume();
      return true;
    }
    return false;
  }
  if (!IsActive() || !IsVisible()) return false;
  UIServices& ui = UIServices::getInstance();
  if (ObbertFusionHasKey<EvtVKeyRepeat>(e, MenuTabLeft) || ObbertFusionHasKey<EvtVKeyRepeat>(e, MenuTabRight)) {
    slot_->SwitchList(ObbertFusionHasKey<EvtVKeyRepeat>(e, MenuTabRight) ? 1 : -1);
    slot_->Refresh();
    ui.PlaySe(SoundCursor);
    return false;
  }
  bool moved = false;
  if (ObbertFusionHasKey<EvtVKeyRepeat>(e, MenuCursorDown)) {
    moved = slot_->Cursor().CursorDown();
  } else if (ObbertFusionHasKey<EvtVKeyRepeat>(e, MenuCursorUp)) {
    moved = slot_->Cursor().CursorUp();
  } else if (ObbertFusionHasKey<EvtVKeyRepeat>(e, MenuCursorRight)) {
    moved = slot_->Cursor().PageDown();
  } else if (ObbertFusionHasKey<EvtVKeyRepeat>(e, MenuCursorLeft)) {
    moved = slot_->Cursor().PageUp();
  }
  if (moved) {
    slot_->Refresh();
    ui.PlaySe(SoundCursor);
    return false;
  }
  if (ObbertFusionHasKey<EvtVKeyDown>(e, MenuOk)) {
    Fuse();
  } else if (ObbertFusionHasKey<EvtVKeyDown>(e, MenuFunction2)) {
    slot_->ToggleKeep();
    // The toggle only changes a mark, so the preview is emptied and filled again from all marks.
    // The price follows because it counts the preview's abilities, and the panes are redrawn last.
    if (auto* fused = dynamic_cast<CEquipImpl*>(preview_.get())) ApplyOrbChoices(*fused, false);
    UpdatePrice();
    slot_->Refresh();
    ShowPreview();
  } else if (ObbertFusionHasKey<EvtVKeyDown>(e, MenuCancel)) {
    // The message carries no argument, so the equipment frame keeps its base and the player can
    // choose another material.
    Hide();
    if (fusionFrame_ != nullptr) fusionFrame_->SendEventTo(std::make_shared<EvtSetFocusMsg>(this, fusionFrame_, 0));
  } else if (ObbertFusionHasKey<EvtVKeyDown>(e, MenuFunction3)) {
    if (orbDetails_ == nullptr || preview_ == nullptr) return false;
    ui.PlaySe(SoundDecide);
    Deactivate();
    // The details frame gets the preview, so it shows the orbs and abilities as currently marked.
    orbDetails_->SendEventTo(std::make_shared<EvtSetFocusMsg>(this, orbDetails_, ObbertFusionOrbDetailsFrame::kOpen,
                                                              reinterpret_cast<uintptr_t>(preview_.get())));
  }
  return false;
}

// ---- Menu ----

void ObbertFusionFusionMenu::Build() {
  warning_ = new ObbertFusionWarningDialog(0);
  messageBox_ = new ObbertFusionFusionMessageBox();
  confirm_ = new ObbertFusionFusionConfirm();
  frame_ = new ObbertFusionFusionFrame();
  orbFrame_ = new ObbertFusionFusionOrbFrame();
  BuildScreen(warning_, messageBox_, confirm_, frame_);
  // BuildScreen takes only one main frame, so the orb frame is added separately. It still becomes
  // a child of this screen, which the lookups by class id need.
  AddChild(orbFrame_);
}

void ObbertFusionFusionMenu::OnActivate() {
  ObbertFusionServiceScreen::OnActivate();
  // Hidden after the shared activation, so the screen opens on the equipment frame; the orb frame
  // appears only when a pair is sent to it.
  orbFrame_->Hide();
}

}  // namespace Orrin::UI
