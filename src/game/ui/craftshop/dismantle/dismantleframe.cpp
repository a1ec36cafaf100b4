// The dismantling screen's frame: the tabs, the list of what may be taken
// apart (the bag, the storage at a stronghold), marking, and the dismantling itself.
#include "game/ui/craftshop/dismantle/obbertfusiondismantle.h"

#include <algorithm>

#include "game/dictionaries/routedesc.h"
#include "game/item/equipimpl.h"
#include "game/item/item.h"
#include "game/item/itemservices.h"
#include "game/item/storageitemmanager.h"
#include "game/item/sukimaimpl.h"
#include "game/services/gameservices.h"
#include "game/state/gamedata.h"
#include "game/state/materialstock.h"
#include "game/ui/craftshop/craftshopart.h"
#include "game/ui/craftshop/craftstorage.h"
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
#include "game/ui/uievent.h"
#include "game/ui/uigrid.h"
#include "game/ui/uiroot.h"
#include "game/ui/uiservices.h"
#include "game/ui/uisprite.h"
#include "game/ui/uitextures.h"
#include "vx/system/logging.h"

namespace Orrin::UI {

// ---- Frame ----

void ObbertFusionDismantleFrame::Build() {
  // The three scoped textures are locals and end with this method, so no picture may lean on them.
  // Each picture takes its own Share of its atlas just before it is made, and a new one needs the
  // same step.
  const ScopedUITexture icons(kMenuTextureGroup, craftart::kTopIconTexture,
                              kAtlasLoadFlags);
  const ScopedUITexture atlas(kMenuTextureGroup, craftart::kCommonTexture,
                              kAtlasLoadFlags);
  const ScopedUITexture frames(kMenuTextureGroup, craftart::kIconTexture,
                               kAtlasLoadFlags);
  UITextureHandle handle = icons.Share();
  auto *title =
      new UISprite(0, handle, SpriteFrameDef{&kDismantleTitle, 10.0f, 9.0f, 0});
  // The information panel: the item pane, the materials pane, the headlines.
  auto *info = new UIObject(0, true);
  info->SetPosition(631.0f, 11.0f);
  pane_ = new ObbertFusionItemInfo();
  pane_->SetPosition(89.0f, 59.0f);
  materials_ = new ObbertFusionDismantleMaterials();
  materials_->SetPosition(30.0f, 486.0f);
  for (int32_t k = 0; k < 2; ++k) {
    auto *headline =
        new TextLabel(0, UIServices::getInstance().Font(1), 0, 0, 0, false, false);
    headline->SetPosition(45.0f, k == 0 ? 15.0f : 448.0f);
    headline->SetText(ObbertFusionText(kDismantleHeadlineKeys[k]));
    handle = frames.Share();
    auto *plate = new SlicedSprite(0, handle, kDismantleHeadlinePlate,
                                   SliceBox{27.0f, 27.0f, 67.0f, 27.0f}, 659.0f,
                                   55.0f, 0);
    plate->SetPosition(0.0f, k == 0 ? 0.0f : 435.0f);
    info->AddChild(headline);
    info->AddChild(plate);
  }
  handle = atlas.Share();
  info->AddChild(new UISprite(
      0, handle,
      SpriteFrameDef{&kDismantleFrameMark, 637.0f, 51.0f, FrameMirrorX}));
  handle = atlas.Share();
  auto *background =
      new TiledSprite(0, handle, 590.0f, 380.0f,
                      SpriteFrameDef{&kDismantlePaneBackground, 0, 0, 0});
  background->SetPosition(79.0f, 49.0f);
  info->AddChild(background);
  info->AddChild(materials_);
  info->AddChild(pane_);
  auto *grid = new UIGrid(60.0f, 0.0f, kTabCount, false);
  grid->SetPosition(4.0f, 133.0f);
  // The grid receives the tabs from last to first, but tabs_[i] still holds tab i. FillTabs relies
  // on that index to choose each tab's list and its bit in the mask.
  for (int32_t i = kTabCount - 1; i >= 0; --i) {
    tabs_[static_cast<size_t>(i)] = new ObbertFusionDismantleTab(i, i);
    grid->AddChild(tabs_[static_cast<size_t>(i)]);
  }
  handle = atlas.Share();
  partyLabel_ = new UISprite(
      0, handle, SpriteFrameDef{&kDismantlePartyLabel, 240.0f, 0.0f, 0});
  handle = atlas.Share();
  storageLabel_ = new UISprite(
      0, handle, SpriteFrameDef{&kDismantleStorageLabel, 240.0f, 0.0f, 0});
  // Hidden at first because OnActivate gathers from the bag; BuildCandidateList swaps the two
  // labels from then on.
  storageLabel_->SetInvisible();
  AddChild(title);
  AddChild(info);
  AddChild(grid);
  AddChild(partyLabel_);
  AddChild(storageLabel_);
  lastToggled_ = nullptr;
}

// Siblings can be looked up only once the whole screen exists, so this is not done in Build. A
// widget the screen does not have leaves a null pointer, which is why the users of these members
// test them first.
void ObbertFusionDismantleFrame::OnTreeBuilt() {
  if (UIObject *screen = GetParent()) {
    confirm_ = screen->FindById(ObbertFusionDismantleConfirm::kClassId);
    messageBox_ = screen->FindById(ObbertFusionDismantleMessageBox::kClassId);
    helpBar_ = static_cast<ObbertFusionHelpBar *>(
        screen->FindById(ObbertFusionHelpBar::kClassId));
    navigation_ = static_cast<ObbertFusionNavigationBar *>(
        screen->FindById(ObbertFusionNavigationBar::kClassId));
    money_ = static_cast<ObbertFusionMoneyFrame *>(
        screen->FindById(ObbertFusionMoneyFrame::kClassId));
    error_ = static_cast<ObbertFusionErrorDialog *>(
        screen->FindById(ObbertFusionErrorDialog::kClassId));
    warning_ = static_cast<ObbertFusionWarningDialog *>(
        screen->FindById(ObbertFusionWarningDialog::kClassId));
  }
  Hide();
}

int32_t ObbertFusionDismantleFrame::HelpLine() const {
  return DismantleAtStronghold() ? kDismantleHelpStronghold
                                 : kDismantleHelpParty;
}

// A fresh activation gathers from the bag and refills the tabs, which loses earlier marks. While
// Resume is running only the help line is set again, so the marks and the cursor stay as they were
// before the dialog.
void ObbertFusionDismantleFrame::OnActivate() {
  if (resuming_) {
    if (helpBar_ != nullptr)
      helpBar_->SetMode(HelpLine());
    return;
  }
  BuildCandidateList(kGatherMask, false);
  FillTabs(kTabMask);
  SelectTab(currentTab_);
  Refresh();
  if (helpBar_ != nullptr)
    helpBar_->SetMode(HelpLine());
  if (navigation_ != nullptr)
    navigation_->SetMessage(kNavigationMessage);
}

// The tabs keep entries of their own, so a resumed frame still has its rows. Tab 0 is filled from
// this list, however, so after a deactivation BuildCandidateList has to run before FillTabs.
void ObbertFusionDismantleFrame::OnDeactivate() { candidates_.clear(); }

// The flag makes OnActivate skip the rebuild. It must be dropped again at once, or the next
// ordinary activation would show old entries.
void ObbertFusionDismantleFrame::Resume() {
  resuming_ = true;
  Activate();
  resuming_ = false;
}

// Gathers the raw item pointers from one source and remembers which one, since Dismantle later
// removes items and credits materials according to fromStorage_. The tabs do not change until
// FillTabs is called.
void ObbertFusionDismantleFrame::BuildCandidateList(uint32_t mask,
                                                    bool fromStorage) {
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
  candidates_.clear();
  if (fromStorage) {
    if (StorageItemManager *storage = StorageItemManager::GetCurrent()) {
      // The callback adds the stack's item on every call, so a stack visited three times gives
      // three candidates with the same pointer. Entries therefore cannot be told apart by their
      // item alone.
      ForEachCraftStorageUnit(CollectCraftStacks(*storage, mask),
                              [this](const StorageEntry &stack, uint32_t) { candidates_.push_back(stack.item); });
    }
  } else {
    for (IItemImpl *item : ObbertFusionContext::getInstance().PartyItems())
      AddDismantleCandidate(item, mask, candidates_);
  }
  // candidates_ keeps the gathered order for tab 0, and the other tabs use this sorted copy. The
  // stable sort leaves items that compare equal in the order they were gathered.
  sorted_ = candidates_;
  std::stable_sort(sorted_.begin(), sorted_.end(), DismantleItemLess);
}

// Bit i of the mask enables tab i, so a mask of 5 would enable tabs 0 and 2 and empty the rest.
// Callers follow with SelectTab to settle which tab is current.
void ObbertFusionDismantleFrame::FillTabs(uint32_t enableMask) {
  // This pointer leads into a tab's entries, which SetItems is about to replace, so it must not
  // survive the refill.
  lastToggled_ = nullptr;
  for (int32_t i = 0; i < kTabCount; ++i) {
    ObbertFusionDismantleTab *tab = tabs_[static_cast<size_t>(i)];
    if ((enableMask & (1u << i)) != 0) {
      tab->SetItems(i == 0 ? candidates_ : sorted_);
      // The current tab keeps its state, since setting it to normal would hide its list.
      if (tab->GetState() != ObbertFusionDismantleTab::StateCurrent)
        tab->SetState(ObbertFusionDismantleTab::StateNormal);
    } else {
      tab->SetItems({});
      tab->SetState(ObbertFusionDismantleTab::StateDisabled);
    }
  }
}

void ObbertFusionDismantleFrame::SelectTab(int32_t index) {
  ObbertFusionSelectTab(tabs_, index);
  currentTab_ = index;
}

// Brings rows, panes and the money frame in line with the current tab. It has to follow every
// change of tab, cursor, mark or list, because Dismantle credits the shownYield_ computed here.
void ObbertFusionDismantleFrame::Refresh() {
  ObbertFusionDismantleTab &tab = Current();
  tab.UpdateRows();
  pane_->Hide();
  materials_->Hide();
  // An empty tab has no cursor entry; both panes then stay hidden and the yield is 0.
  const DismantleEntry *cursor = tab.GetCursorEntry();
  if (cursor != nullptr) {
    const IItemImpl *item = cursor->item;
    pane_->Show();
    pane_->SetItem(item, nullptr, false, false, true);
    materials_->Show();
    const DecompositionEntry *entry =
        CraftingTables::Instance().FindDecomposition(
            item->category_, item->type_, DismantleRank(item));
    // An unidentified item of category 2 or above must not give away its materials, so its row
    // shows the unknown text. In other cases a null entry is allowed and simply empties the pane.
    if (item->category_ >= 2 && item->IsUnidentified()) {
      materials_->ShowUnknown();
    } else {
      materials_->SetEntry(entry);
    }
  }
  int64_t yield = 0;
  bool unknown = false;
  const std::vector<const DismantleEntry *> marked =
      DismantleMarked(tab.GetEntries());
  // The sum can be lower than the rows suggest: if a bag's yield of 100 includes 30 for an item
  // inside it, marking both gives 100 and not 130.
  for (int32_t y : DismantleMarkedYields(marked))
    yield += y;
  for (const DismantleEntry *entry : marked)
    unknown = unknown || entry->item->IsUnidentified();
  // With nothing marked the figures are those of the cursor's entry, matching Decide, which then
  // dismantles that single item.
  if (marked.empty() && cursor != nullptr) {
    yield = cursor->yield;
    unknown = cursor->item->IsUnidentified();
  }
  // The sum is made in 64 bits and capped at the largest int32_t, so many large yields cannot wrap
  // to a negative figure.
  shownYield_ = static_cast<int32_t>(std::min<int64_t>(yield, 0x7FFFFFFF));
  shownUnknown_ = unknown;
  if (money_ != nullptr)
    money_->SetCost(shownYield_, shownUnknown_);
}

void ObbertFusionDismantleFrame::StepTab(int32_t step) {
  int32_t next = 0;
  // Looks for the nearest enabled tab in the given direction. C++ remainders keep the sign, hence
  // the second addition: with ten tabs, stepping -1 from tab 0 gives -1, then 9. The current tab
  // is never tried, and tab 0 is taken if no other is enabled.
  for (int32_t n = 1; n <= kTabCount - 1; ++n) {
    const int32_t i =
        ((currentTab_ + step * n) % kTabCount + kTabCount) % kTabCount;
    if (tabs_[static_cast<size_t>(i)]->GetState() ==
        ObbertFusionDismantleTab::StateNormal) {
      next = i;
      break;
    }
  }
  SelectTab(next);
}

void ObbertFusionDismantleFrame::ToggleCursorMark() {
  ObbertFusionDismantleTab &tab = Current();
  DismantleEntry *cursor = tab.GetCursorEntry();
  if (cursor == nullptr)
    return;
  // Counts the marks as they would be if this entry ended up marked. At the limit an unmarked
  // entry gives kMaxMarks + 1 and is refused, while a marked one adds nothing and can still be
  // cleared.
  const int32_t n = tab.GetMarkedCount() + (cursor->marked ? 0 : 1);
  if (n <= kMaxMarks) {
    tab.ToggleMark(cursor, true);
    Refresh();
    UIServices::getInstance().PlaySe(SoundDecide);
  } else {
    UIServices::getInstance().PlaySe(SoundMenuRefused);
  }
  // Also remembered after a refusal, so holding the key on the same entry does not repeat the
  // refusal sound.
  lastToggled_ = cursor;
}

void ObbertFusionDismantleFrame::SendToConfirm() {
  // The message carries the addresses of the two member vectors as integers. They must stay alive
  // and unchanged until the dialog has answered, so they cannot be locals.
  if (confirm_ != nullptr)
    confirm_->SendEventTo(std::make_shared<EvtSetFocusMsg>(
        this, confirm_, 0, reinterpret_cast<uintptr_t>(&selection_),
        reinterpret_cast<uintptr_t>(&selectionYields_)));
}

// Fixes what will be dismantled: the current tab's marked entries, or the cursor's entry if there
// are none. Marks in other tabs do not count. selection_ and selectionYields_ are filled in the
// same order, one yield for each item.
void ObbertFusionDismantleFrame::Decide() {
  ObbertFusionDismantleTab &tab = Current();
  selection_.clear();
  selectionYields_.clear();
  const std::vector<const DismantleEntry *> marked =
      DismantleMarked(tab.GetEntries());
  for (const DismantleEntry *entry : marked)
    selection_.push_back(entry->item);
  selectionYields_ = DismantleMarkedYields(marked);
  if (selection_.empty()) {
    const DismantleEntry *cursor = tab.GetCursorEntry();
    if (cursor == nullptr || confirm_ == nullptr)
      return;
    selection_.push_back(cursor->item);
    selectionYields_.push_back(cursor->yield);
  }
  // From here until Resume the frame ignores keys, so the selection cannot change while a dialog
  // is open. The tab's entries are not touched by this.
  Deactivate();
  // One item that DismantleHoldsItems accepts is enough to ask first; the confirmation then waits
  // for the answer handled in OnEvent.
  if (warning_ != nullptr &&
      std::any_of(selection_.begin(), selection_.end(), DismantleHoldsItems)) {
    warning_->SetText(ObbertFusionText(kDismantleWarningKey));
    if (warning_ != nullptr)
      warning_->SendEventTo(
          std::make_shared<EvtSetFocusMsg>(this, warning_, 0));
  } else {
    SendToConfirm();
  }
  UIServices::getInstance().PlaySe(SoundDecide);
}

void ObbertFusionDismantleFrame::Dismantle() {
  // Contents go before the gap bags that hold them, so that each is counted
  // once.
  std::stable_partition(selection_.begin(), selection_.end(),
                        [](const IItemImpl *item) {
                          return !item->IsCategory(eItemCategory::Sukima);
                        });
  result_ = DecompositionYield{};
  const RouteDesc *route = ObbertFusionContext::getInstance().Route();
  StorageItemManager *storage =
      fromStorage_ ? StorageItemManager::GetCurrent() : nullptr;
  for (IItemImpl *item : selection_) {
    DecompositionYield part;
    // The rule is read from the item, so this must come before the item is removed or deleted
    // below. If Decompose returns false no materials are added, yet the item is still taken away.
    if (route != nullptr &&
        CraftingTables::Instance().Decompose(part, item, *route)) {
      result_.materials.insert(result_.materials.end(), part.materials.begin(),
                               part.materials.end());
    }
    if (fromStorage_) {
      if (storage != nullptr)
        storage->RemoveItem(item);
    } else if (const auto &deleteItem = ItemServices::getInstance().deleteItem) {
      deleteItem(item);
    }
  }
  // These pointers may no longer lead to live items. The tabs' entries still hold them too, until
  // Finish refills the tabs.
  selection_.clear();
  GameData *game = GameServices::getInstance().gameData;
  if (game != nullptr) {
    // Materials go where the items came from: the stock at the current storage index, or the
    // carried stock.
    MaterialStock &stock = fromStorage_
                               ? game->materialStocks[game->StorageIndex()]
                               : game->carriedMaterials;
    // The list holds one element per unit, so types 5, 5, 7 add two of material 5 and one of
    // material 7.
    for (uint16_t type : result_.materials) {
      if (!DismantleIsMaterialType(type)) {
        VX_LOG_WARNING << "Dismantling: a rule gives material " << type
                       << ", which no table knows; it is not added";
        continue;
      }
      stock.Add(type, 1);
    }
    // Added in 64 bits so that the sum cannot wrap before it is capped: with 10 units of room
    // below the limit, a yield of 50 fills the fuel exactly to the limit.
    game->SetFuel(static_cast<uint32_t>(
        std::min<uint64_t>(static_cast<uint64_t>(game->FuelCarried()) +
                               static_cast<uint64_t>(std::max(shownYield_, 0)),
                           GameData::kFuelCarriedLimit)));
  }
  // The box shows what was credited: the yield shown, which counts each
  // unit once and the contents of a bag without a rule of its own too.
  result_.fuel = static_cast<uint32_t>(std::max(shownYield_, 0));
  // The message box receives the address of result_, which is a member so that it outlives this
  // call.
  if (messageBox_ != nullptr)
    messageBox_->SendEventTo(std::make_shared<EvtSetFocusMsg>(
        this, messageBox_, 0, reinterpret_cast<uintptr_t>(&result_)));
}

// Resume comes first and reads no entries. Refresh must wait until the tabs are refilled, because
// their old entries still point at the items just removed.
void ObbertFusionDismantleFrame::Finish() {
  Resume();
  if (navigation_ != nullptr)
    navigation_->SetMessage(kNavigationMessage);
  BuildCandidateList(kGatherMask, fromStorage_);
  FillTabs(kTabMask);
  SelectTab(currentTab_);
  Refresh();
  // Away from a stronghold one dismantling ends the visit, so the screen is asked to close; at a
  // stronghold the refilled list stays open.
  if (!DismantleAtStronghold())
    SendEventToAncestors(std::make_shared<EvtCloseRequestMsg>(kClassId, 1));
}

bool ObbertFusionDismantleFrame::OnEvent(
    const std::shared_ptr<UIEvent> &event) {
  const UIEvent &e = *event;
  // Answers from the dialogs are handled before the IsActive test, since Decide has deactivated
  // the frame by the time they arrive.
  if (e.GetTypeId() == EvtSetFocusMsg::kTypeId) {
    const auto &focus = static_cast<const EvtSetFocusMsg &>(e);
    if (focus.target != this)
      return false;
    // The null test keeps a message without a sender from matching a dialog that was not found and
    // is null as well.
    if (focus.sender != nullptr && focus.sender == warning_) {
      if (focus.requestId == ObbertFusionWarningDialog::kWarningAnswer &&
          focus.argument1 == ObbertFusionWarningDialog::kAnswerLeft) {
        SendToConfirm();
        UIServices::getInstance().PlaySe(SoundDecide);
      } else {
        // Any other answer returns to the list with its marks kept.
        Resume();
      }
      return true;
    }
    if (focus.sender != nullptr && focus.sender == confirm_) {
      if (focus.argument1 == 0) {
        Dismantle();
      } else {
        Resume();
      }
      return true;
    }
    if (focus.sender != nullptr && focus.sender == messageBox_) {
      Finish();
      return true;
    }
    return false;
  }
  if (!IsActive())
    return false;
  UIServices &ui = UIServices::getInstance();
  ObbertFusionDismantleTab &tab = Current();
  if (ObbertFusionHasKey<EvtVKeyRepeat>(e, MenuTabLeft) ||
      ObbertFusionHasKey<EvtVKeyRepeat>(e, MenuTabRight)) {
    StepTab(ObbertFusionHasKey<EvtVKeyRepeat>(e, MenuTabLeft) ? -1 : 1);
    Refresh();
    ui.PlaySe(SoundCursor);
    return false;
  }
  // A cursor that cannot move leaves this false, and the event goes on to the tests below without
  // a sound or a refresh.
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
  if (ObbertFusionHasKey<EvtVKeyDown>(e, MenuFunction2)) {
    ToggleCursorMark();
  } else if (ObbertFusionHasKey<EvtVKeyDown>(e, MenuOk)) {
    Decide();
  } else if (ObbertFusionHasKey<EvtVKeyDown>(e, MenuFunction1)) {
    if (!DismantleAtStronghold())
      return false;
    // Switches between bag and storage. All tabs are refilled, so marks made in one source are
    // lost and never mix with the other.
    BuildCandidateList(kGatherMask, !fromStorage_);
    FillTabs(kTabMask);
    SelectTab(currentTab_);
    Refresh();
    ui.PlaySe(SoundDecide);
  } else if (ObbertFusionHasKey<EvtVKeyDown>(e, MenuCancel)) {
    ui.PlaySe(SoundCancel);
    SendEventToAncestors(std::make_shared<EvtCloseRequestMsg>(
        kClassId, EvtCloseRequestMsg::kCancelled));
  } else if (ObbertFusionHasKey<EvtVKeyPress>(e, MenuFunction2)) {
    // Held: each entry the cursor reaches is toggled once.
    const DismantleEntry *cursor = tab.GetCursorEntry();
    // The first key press has already set lastToggled_, so holding the key does not undo that
    // mark. Only the last entry is remembered: going back to an earlier one toggles it again.
    if (cursor != nullptr && cursor != lastToggled_)
      ToggleCursorMark();
  }
  return false;
}

} // namespace Orrin::UI
