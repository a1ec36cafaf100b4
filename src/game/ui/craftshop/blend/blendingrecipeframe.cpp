// The blending screen's recipe frame: the category tabs, the recipe list and
// the candidates gathered from the bag and the storage, the cursor.
#include "game/ui/craftshop/blend/obbertfusionblending.h"

#include <algorithm>

#include "game/actor/actor.h"
#include "game/dictionaries/craftingtables.h"
#include "game/dictionaries/routedesc.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/item/equipimpl.h"
#include "game/item/item.h"
#include "game/item/itemfactory.h"
#include "game/item/storageitemmanager.h"
#include "game/item/sukimaimpl.h"
#include "game/item/unidentifiedinfo.h"
#include "game/state/materialstock.h"
#include "game/ui/craftshop/blend/blendingparts.h"
#include "game/ui/craftshop/craftshopart.h"
#include "game/ui/craftshop/craftstorage.h"
#include "game/ui/craftshop/obbertfusiondialogs.h"
#include "game/ui/craftshop/obbertfusionitempanes.h"
#include "game/ui/craftshop/obbertfusionorbpanes.h"
#include "game/ui/craftshop/obbertfusionroot.h"
#include "game/ui/craftshop/obbertfusionwidgets.h"
#include "game/ui/gradientsprite.h"
#include "game/ui/numberlabel.h"
#include "game/ui/scrollbar.h"
#include "game/ui/slicedsprite.h"
#include "game/ui/tiledsprite.h"
#include "game/ui/uievent.h"
#include "game/ui/uigrid.h"
#include "game/ui/uiroot.h"
#include "game/ui/uiservices.h"
#include "game/ui/uisprite.h"
#include "game/ui/uitextures.h"

namespace Orrin::UI {

// ---- Recipe frame ----

ObbertFusionBlendingRecipeFrame::ObbertFusionBlendingRecipeFrame(int32_t mode) : UIObject(kClassId, true), mode_(mode) {}

ObbertFusionBlendingRecipeFrame::~ObbertFusionBlendingRecipeFrame() = default;

// Makes a fixed set of nodes once. Scrolling never adds rows: RefreshRows gives the same
// kVisibleRows rows other entries.
void ObbertFusionBlendingRecipeFrame::Build() {
  const ScopedUITexture atlas(kMenuTextureGroup, craftart::kCommonTexture, kAtlasLoadFlags);
  auto* tabGrid = new UIGrid(60.0f, 0.0f, kBlendingTabCount, false);
  tabGrid->SetPosition(4.0f, 133.0f);
  // Added from last to first, yet tabs_[i] is still tab i, so the rest of the class can use the
  // tab number as the index.
  for (int32_t i = kBlendingTabCount - 1; i >= 0; --i) {
    tabs_[static_cast<size_t>(i)] = new ObbertFusionBlendingTab(i);
    tabGrid->AddChild(tabs_[static_cast<size_t>(i)]);
  }
  scrollBar_ = new UIScrollBar();
  UITextureHandle handle = atlas.Share();
  scrollBar_->SetThumb(new SlicedSprite(0, handle, kBlendThumb, SliceBox{4, 4, 4, 4}, 8.0f, 300.0f, 0));
  handle = atlas.Share();
  scrollBar_->SetTrack(new SlicedSprite(0, handle, kBlendTrack, SliceBox{5, 5, 5, 5}, 10.0f, 480.0f, 0));
  scrollBar_->SetPosition(615.0f, 200.0f);
  auto* rowGrid = new UIGrid(0.0f, 40.0f, 1, false);
  rowGrid->SetPosition(0.0f, 201.0f);
  for (int32_t r = kVisibleRows - 1; r >= 0; --r) {
    rows_[static_cast<size_t>(r)] = new ObbertFusionBlendingRecipeList(0);
    rowGrid->AddChild(rows_[static_cast<size_t>(r)]);
  }
  handle = atlas.Share();
  carriedMark_ = new UISprite(0, handle, SpriteFrameDef{&kBlendCarriedMark, 240.0f, 0.0f, 0});
  handle = atlas.Share();
  // Both marks use the same offsets, so one of them has to be hidden. GatherCandidates shows the
  // one that matches fromStorage_.
  storageMark_ = new UISprite(0, handle, SpriteFrameDef{&kBlendStorageMark, 240.0f, 0.0f, 0});
  storageMark_->SetInvisible();
  AddChild(tabGrid);
  AddChild(scrollBar_);
  AddChild(rowGrid);
  AddChild(carriedMark_);
  AddChild(storageMark_);
}

// Looks up the sibling panes through the parent, which needs the whole tree in place. Any of them
// may come back null, hence the null tests before they are used elsewhere.
void ObbertFusionBlendingRecipeFrame::OnTreeBuilt() {
  UIObject* screen = GetParent();
  itemInfo_ = BlendFind<ObbertFusionBlendingItemInfo>(screen, ObbertFusionBlendingItemInfo::kClassId);
  materialFrame_ = BlendFind<ObbertFusionBlendingMaterialFrame>(screen, ObbertFusionBlendingMaterialFrame::kClassId);
  helpBar_ = BlendFind<ObbertFusionHelpBar>(screen, ObbertFusionHelpBar::kClassId);
  orbDetails_ = BlendFind<UIObject>(screen, ObbertFusionOrbDetailsFrame::kClassId);
  navigation_ = BlendFind<ObbertFusionNavigationBar>(screen, ObbertFusionNavigationBar::kClassId);
  focusList_ = BlendFind<ObbertFusionBlendingFocusList>(screen, ObbertFusionBlendingFocusList::kClassId);
  tabLists_ = {};
  selectedEntry_ = nullptr;
  preview_.reset();
  // Mode 1 works with tabs 0 to 2 and starts on 0; any other mode works with tabs 3 to 9 and
  // starts on 3. The disabled state set below is what keeps StepTab inside that range.
  currentTab_ = mode_ == 1 ? 0 : 3;
  for (int32_t i = 0; i < kBlendingTabCount; ++i) {
    const bool enabled = mode_ == 1 ? i <= 2 : i >= 3;
    tabs_[static_cast<size_t>(i)]->SetState(!enabled                ? ObbertFusionBlendingTab::StateDisabled
                                            : i == currentTab_       ? ObbertFusionBlendingTab::StateCurrent
                                                                     : ObbertFusionBlendingTab::StateNormal);
  }
  Hide();
}

// Frees the entries but leaves top, cursor and count alone, so the position survives a rebuild.
// Until BuildRecipeList has run, count may exceed the real number of entries, so rows must not be
// refreshed in between.
void ObbertFusionBlendingRecipeFrame::MarkAllDirty() {
  for (RecipeTabList& list : tabLists_) {
    list.entries.clear();
    list.dirty = true;
  }
}

void ObbertFusionBlendingRecipeFrame::OnActivate() {
  // Handed the focus back: the lists stay as they are.
  if (resuming_) return;
  MarkAllDirty();
  // The order matters: entries copy raw pointers out of the candidate lists, rows point at
  // entries, and the product is read from the entry under the cursor. Only the current tab is
  // built here; the others stay dirty until they are visited.
  GatherCandidates();
  BuildRecipeList(currentTab_);
  RefreshRows();
  RefreshProduct();
  if (helpBar_ != nullptr) helpBar_->SetMode(ObbertFusionHelpBar::LineBlendRecipes);
  if (navigation_ != nullptr) navigation_->SetMessage(kNavigationMessage);
}

// Dropping the last handle deletes a temporary material item and leaves the game's own items
// alone. Entries built earlier still hold raw pointers to those materials, so their candidates
// must not be used until the lists are gathered and built again.
void ObbertFusionBlendingRecipeFrame::ReleaseCandidates() {
  for (std::vector<BlendingCandidate>& list : candidates_) list.clear();
}

// Refills the candidate lists from one source, either the storage or the party's items, and then
// the material tab from the matching stock. Without a storage manager or a stock the lists
// concerned just stay empty.
void ObbertFusionBlendingRecipeFrame::GatherCandidates() {
  if (fromStorage_) {
    carriedMark_->SetInvisible();
    storageMark_->SetVisible();
  } else {
    storageMark_->SetInvisible();
    carriedMark_->SetVisible();
  }
  // Entries point into the lists: they go first.
  MarkAllDirty();
  ReleaseCandidates();
  if (fromStorage_) {
    if (StorageItemManager* storage = StorageItemManager::GetCurrent()) {
      ForEachCraftStorageUnit(CollectCraftStacks(*storage, kBlendStorageMask),
                              [this](const StorageEntry& stack, uint32_t) { AddCandidate(stack.item); });
    }
  } else {
    for (IItemImpl* item : ObbertFusionContext::getInstance().PartyItems()) AddCandidate(item);
  }
  // This list is indexed by material type, not packed, because BuildSlots reads it as
  // list[source.type]. A stock entry of type 5 with count 3 puts one item at place 5; the 3 is not
  // kept here, since BuildSlots asks the stock for it.
  std::vector<BlendingCandidate>& materials = candidates_[kBlendingMaterialTab];
  materials.assign(MaterialStock::kTypeCount, nullptr);
  if (const MaterialStock* stock = BlendingStock(fromStorage_)) {
    for (const MaterialStock::Entry& entry : stock->Entries()) {
      // The type test also guards the write to materials[entry.type] below.
      if (entry.count == 0 || entry.type >= MaterialStock::kTypeCount) continue;
      std::unique_ptr<IItemImpl> item = CreateItemImpl(kBlendMaterialCategory, entry.type);
      // When Init fails, the unique_ptr frees the item and its place stays null.
      if (item == nullptr || !item->Init(kBlendMaterialCategory, entry.type)) continue;
      // Ownership passes from the unique_ptr to the shared handle, whose deleter frees the item
      // because its category is Material.
      materials[entry.type] = MakeBlendingCandidate(item.release());
    }
  }
}

// Files an item under the tab of its category and, for a bag that allows it, files the contents
// too. An item turned away by the early returns is skipped together with whatever it holds.
void ObbertFusionBlendingRecipeFrame::AddCandidate(IItemImpl* item) {
  if (item == nullptr || item->IsShopItem() || item->IsDisguised()) return;
  // Both flags are needed to reject an item: one that is cursed but not worn, or worn but not
  // cursed, remains a candidate.
  if (item->HasFlags(ItemStateFlags::Cursed) && item->HasFlags(ItemStateFlags::Equipped)) return;
  if (BlendReincarnated(item)) return;
  const int32_t tab = BlendingCategoryToTab(item->category_);
  // The material tab is kept out because its list is indexed by type; appending an item would put
  // it at a place that means nothing.
  if (tab == kBlendingNoTab || tab == kBlendingMaterialTab) return;
  candidates_[static_cast<size_t>(tab)].push_back(MakeBlendingCandidate(item));
  const CSukimaImpl* bag = AsSukima(item);
  if (bag == nullptr || item->HasFlags(ItemStateFlags::Cursed | ItemStateFlags::Frozen) ||
      !SukimaTypeHasFlags(item->type_, kBlendRetrieveFlag)) {
    return;
  }
  // Goes one level deep: a bag found inside this bag can be a candidate itself, but its own
  // contents are not visited.
  for (IItemImpl* content : bag->Contents()) {
    if (content == nullptr || content->IsShopItem() || content->IsDisguised()) continue;
    const int32_t contentTab = BlendingCategoryToTab(content->category_);
    if (contentTab == kBlendingNoTab || contentTab == kBlendingMaterialTab) continue;
    candidates_[static_cast<size_t>(contentTab)].push_back(MakeBlendingCandidate(content));
  }
}

// Does nothing unless the tab is marked dirty, so callers may call it on every tab change.
// Rebuilding moves the entries in memory, so any pointer to an old one, selectedEntry_ included,
// is invalid afterwards.
void ObbertFusionBlendingRecipeFrame::BuildRecipeList(int32_t tab) {
  if (tab < 0 || tab >= kBlendingTabCount) return;
  RecipeTabList& list = tabLists_[static_cast<size_t>(tab)];
  if (!list.dirty) return;
  list.dirty = false;
  list.entries.clear();
  const int32_t category = BlendingTabToCategory(tab);
  const RouteDesc* route = BlendRoute();
  const DungeonDescSet* floor = ObbertFusionContext::getInstance().Floor();
  const std::vector<BlendingRecipe>& recipes = CraftingTables::Instance().Recipes();
  for (size_t i = 0; i < recipes.size(); ++i) {
    const BlendingRecipe& recipe = recipes[i];
    if (recipe.productCategory != category || !IsBlendingRecipeOffered(recipe, mode_, route, floor)) continue;
    // The index stored is the recipe's place in the crafting table, not its row. It stays right
    // after sorting and is what the known-product and source checks expect. The constructor also
    // works out canBlend, which the sort below needs.
    list.entries.emplace_back(static_cast<uint32_t>(i), &recipe, candidates_, fromStorage_);
  }
  if (canBlendFirst_) {
    // A stable sort keeps the table order inside both groups: with A no, B yes, C no, D yes the
    // list becomes B, D, A, C.
    std::stable_sort(list.entries.begin(), list.entries.end(),
                     [](const BlendingRecipeEntry& a, const BlendingRecipeEntry& b) { return a.canBlend && !b.canBlend; });
  }
  list.visibleRows = kVisibleRows;
  list.count = static_cast<int32_t>(list.entries.size());
  // A kept cursor may lie past the end of a shorter list, for instance cursor 8 with 8 entries
  // left; it then returns to the first row. An empty list leaves both values at 0.
  if (list.cursor >= list.count) {
    list.top = list.cursor = 0;
    if (list.count == 0) return;
  }
  if (list.top < 0 || list.count <= kVisibleRows) {
    list.top = 0;
  } else if (list.top + kVisibleRows >= list.count) {
    // The last page is kept full: with kVisibleRows + 2 entries, top can be at most 2. Lowering
    // top this way cannot push the cursor out of view, as the last entry then sits on the last
    // row.
    list.top = list.count - kVisibleRows;
  }
}

// Switches the tab without building its list, which may still be dirty; the caller has to run
// BuildRecipeList before refreshing.
void ObbertFusionBlendingRecipeFrame::SelectTab(int32_t tab) {
  ObbertFusionSelectTab(tabs_, tab);
  currentTab_ = tab;
}

// Walks round the tabs in the given direction to the next one in the normal state, skipping
// disabled ones. In mode 1, stepping left from tab 0 passes 9 down to 3 and stops on 2; otherwise,
// stepping right from 9 passes 0, 1 and 2 and stops on 3.
void ObbertFusionBlendingRecipeFrame::StepTab(int32_t step) {
  int32_t next = 0;
  for (int32_t n = 1; n <= kBlendingTabCount - 1; ++n) {
    // In C++ the remainder of a negative number is negative: -1 % 10 gives -1, and adding 10
    // before the second remainder turns it into 9.
    const int32_t i = ((currentTab_ + step * n) % kBlendingTabCount + kBlendingTabCount) % kBlendingTabCount;
    if (tabs_[static_cast<size_t>(i)]->GetState() == ObbertFusionBlendingTab::StateNormal) {
      next = i;
      break;
    }
  }
  SelectTab(next);
}

// Has to run after any change to the entries, the cursor or the selection, because the rows are
// handed addresses inside list.entries.
void ObbertFusionBlendingRecipeFrame::RefreshRows() {
  RecipeTabList& list = Current();
  const RouteDesc* route = BlendRoute();
  for (int32_t r = 0; r < kVisibleRows; ++r) {
    ObbertFusionBlendingRecipeList* row = rows_[static_cast<size_t>(r)];
    const int32_t at = list.top + r;
    if (at < list.count) {
      const BlendingRecipeEntry& entry = list.entries[static_cast<size_t>(at)];
      row->Show();
      // The chosen row is recognised by address, which works only while the list has not been
      // rebuilt since Choose.
      row->SetEntry(&entry, at == list.cursor, &entry == selectedEntry_, entry.IsProductUnknown(route));
    } else {
      row->Hide();
    }
  }
  // Position runs from 0 at the top to 1 when top equals count - kVisibleRows. The test also
  // avoids dividing by zero when the list exactly fills the rows.
  const bool scrolls = list.count > kVisibleRows;
  scrollBar_->SetThumbRatio(scrolls ? static_cast<float>(kVisibleRows) / static_cast<float>(list.count) : 1.0f);
  scrollBar_->SetScrollPosition(scrolls ? static_cast<float>(list.top) / static_cast<float>(list.count - kVisibleRows)
                                        : 0.0f);
}

// Makes a temporary item of the recipe under the cursor and shows it in the panes. The frame owns
// that item, and replacing it destroys the previous one, so the item pane has to be given the new
// pointer, or null, each time.
void ObbertFusionBlendingRecipeFrame::RefreshProduct() {
  RecipeTabList& list = Current();
  const BlendingRecipeEntry* entry = nullptr;
  previewUnknown_ = true;
  if (list.count == 0 || list.cursor >= list.count) {
    preview_.reset();
  } else {
    entry = &list.entries[static_cast<size_t>(list.cursor)];
    preview_ = CreateItemImpl(entry->recipe->productCategory, entry->recipe->productType);
    if (preview_ != nullptr && !preview_->Init(entry->recipe->productCategory, entry->recipe->productType)) {
      preview_.reset();
    }
    // The item is still created for an unknown product, but marked unidentified, and the flag
    // tells the panes how to treat it.
    previewUnknown_ = !IsBlendingProductKnown(entry->recipeIndex, BlendRoute());
    if (preview_ != nullptr && previewUnknown_) preview_->MakeUnidentified();
  }
  if (materialFrame_ != nullptr) materialFrame_->SetRecipe(entry);
  if (itemInfo_ != nullptr) itemInfo_->SetItem(0, preview_.get(), nullptr, previewUnknown_, !previewUnknown_);
}

// Finds the handle by address in the list of the item's category. The category is read from the
// item, so it must still be alive. Entries already built keep their raw pointers until they are
// rebuilt.
void ObbertFusionBlendingRecipeFrame::RemoveCandidate(const IItemImpl* item) {
  if (item == nullptr) return;
  const int32_t tab = BlendingCategoryToTab(item->category_);
  if (tab == kBlendingNoTab) return;
  std::vector<BlendingCandidate>& list = candidates_[static_cast<size_t>(tab)];
  const auto it = std::find_if(list.begin(), list.end(), [&](const BlendingCandidate& c) { return c.get() == item; });
  if (it != list.end()) list.erase(it);
}

UIObject* ObbertFusionBlendingRecipeFrame::GetCurrentRowNode() const {
  const RecipeTabList& list = tabLists_[static_cast<size_t>(currentTab_)];
  // Clamped so that a row is returned even for an empty list, where it is the first one.
  const int32_t r = std::clamp(list.cursor - list.top, 0, kVisibleRows - 1);
  return rows_[static_cast<size_t>(r)];
}

// Returns true when a direction key was handled, even if the cursor had nowhere to go. Works on a
// copy of the position and writes it back only for such a key.
bool ObbertFusionBlendingRecipeFrame::MoveCursor(const UIEvent& e) {
  RecipeTabList& list = Current();
  if (list.count < 1) return false;
  BlendingListCursor cursor{list.top, list.cursor, list.count, kVisibleRows};
  if (ObbertFusionHasKey<EvtVKeyRepeat>(e, MenuCursorDown)) {
    cursor.Move(1);
  } else if (ObbertFusionHasKey<EvtVKeyRepeat>(e, MenuCursorUp)) {
    cursor.Move(-1);
  } else if (ObbertFusionHasKey<EvtVKeyRepeat>(e, MenuCursorRight)) {
    cursor.PageDown();
  } else if (ObbertFusionHasKey<EvtVKeyRepeat>(e, MenuCursorLeft)) {
    cursor.PageUp();
  } else {
    return false;
  }
  list.top = cursor.top;
  list.cursor = cursor.cursor;
  return true;
}

// Restores the help line and message after a resume, when OnActivate returns before setting them.
void ObbertFusionBlendingRecipeFrame::Reopen() {
  if (helpBar_ != nullptr) helpBar_->SetMode(ObbertFusionHelpBar::LineBlendRecipes);
  if (navigation_ != nullptr) navigation_->SetMessage(kNavigationMessage);
}

// Needs a non-empty list with the cursor inside it; OnEvent checks that before calling.
void ObbertFusionBlendingRecipeFrame::Choose() {
  RecipeTabList& list = Current();
  // Set before RefreshRows, so that the row is drawn as selected before the focus moves on.
  selectedEntry_ = &list.entries[static_cast<size_t>(list.cursor)];
  RefreshRows();
  UIServices::getInstance().PlaySe(SoundDecide);
  Deactivate();
  if (materialFrame_ != nullptr) {
    // The storage mode is passed on before the focus message, so the material frame already has it
    // when the message arrives. The entry and the preview travel as plain addresses and remain
    // owned by this frame.
    materialFrame_->SetStorageMode(fromStorage_);
    materialFrame_->SendEventTo(std::make_shared<EvtSetFocusMsg>(this, materialFrame_, 0,
                                                                 reinterpret_cast<uintptr_t>(selectedEntry_),
                                                                 reinterpret_cast<uintptr_t>(preview_.get())));
  }
  if (navigation_ != nullptr) navigation_->SetMessage(1);
  if (focusList_ != nullptr && materialFrame_ != nullptr) {
    focusList_->MoveHighlight(GetCurrentRowNode(), materialFrame_->GetProductRow());
  }
}

bool ObbertFusionBlendingRecipeFrame::OnEvent(const std::shared_ptr<UIEvent>& event) {
  const UIEvent& e = *event;
  // Focus messages are handled before the IsActive test, since they arrive while another pane has
  // the focus. They return true when aimed at this frame; the key branches further down return
  // false even when they acted.
  if (e.GetTypeId() == EvtSetFocusMsg::kTypeId) {
    const auto& focus = static_cast<const EvtSetFocusMsg&>(e);
    if (focus.target != this) return false;
    if (focus.sender != nullptr && focus.sender == materialFrame_ && focus.argument1 != 0) {
      // Cleared before Activate, because a nonzero result leads to a full rebuild that frees the
      // entry it points to.
      selectedEntry_ = nullptr;
      Activate();
      // Away from the stronghold the screen closes at this point instead of offering the recipes
      // again.
      if (!BlendAtStronghold()) {
        ReleaseCandidates();
        SendEventToAncestors(std::make_shared<EvtCloseRequestMsg>(kClassId, 1));
      } else if (focusList_ != nullptr) {
        // The list is shown again: the highlight flies back from the product row.
        focusList_->MoveHighlight(materialFrame_->GetProductRow(), GetCurrentRowNode());
      }
      return true;
    }
    if (focus.sender != nullptr && focus.sender == materialFrame_) selectedEntry_ = nullptr;
    if (focus.sender != nullptr && (focus.sender == materialFrame_ || focus.sender == orbDetails_)) {
      // The flag is raised just for this call. Left on, it would make the next real opening skip
      // gathering and show old lists.
      resuming_ = true;
      Activate();
      resuming_ = false;
      RefreshRows();
      RefreshProduct();
      Reopen();
    }
    return true;
  }
  if (!IsActive()) return false;
  UIServices& ui = UIServices::getInstance();
  if (ObbertFusionHasKey<EvtVKeyRepeat>(e, MenuTabLeft) || ObbertFusionHasKey<EvtVKeyRepeat>(e, MenuTabRight)) {
    StepTab(ObbertFusionHasKey<EvtVKeyRepeat>(e, MenuTabLeft) ? -1 : 1);
    // Must come before the refreshes, as the new tab may not have been built yet; for a tab
    // already built it returns at once.
    BuildRecipeList(currentTab_);
    RefreshRows();
    RefreshProduct();
    ui.PlaySe(SoundCursor);
    return false;
  }
  if (MoveCursor(e)) {
    RefreshRows();
    RefreshProduct();
    ui.PlaySe(SoundCursor);
    return false;
  }
  if (ObbertFusionHasKey<EvtVKeyDown>(e, MenuOk)) {
    if (Current().cursor < Current().count) Choose();
  } else if (ObbertFusionHasKey<EvtVKeyDown>(e, MenuCancel)) {
    ui.PlaySe(SoundCancel);
    ReleaseCandidates();
    SendEventToAncestors(std::make_shared<EvtCloseRequestMsg>(kClassId, EvtCloseRequestMsg::kCancelled));
  } else if (ObbertFusionHasKey<EvtVKeyDown>(e, MenuFunction1)) {
    if (!BlendAtStronghold()) return false;
    fromStorage_ = !fromStorage_;
    ui.PlaySe(SoundDecide);
    // Called directly because the frame is already active. With resuming_ off it gathers
    // everything again from the newly chosen source.
    OnActivate();
  } else if (ObbertFusionHasKey<EvtVKeyDown>(e, MenuFunction3)) {
    if (preview_ == nullptr || orbDetails_ == nullptr) return false;
    ui.PlaySe(SoundDecide);
    Deactivate();
    // The preview is lent to the details pane. It stays valid because this inactive frame ignores
    // keys and makes a new one only after the focus returns.
    orbDetails_->SendEventTo(std::make_shared<EvtSetFocusMsg>(
        this, orbDetails_,
        previewUnknown_ ? ObbertFusionOrbDetailsFrame::kOpenUnknownName : ObbertFusionOrbDetailsFrame::kOpen,
        reinterpret_cast<uintptr_t>(preview_.get()), 0));
  } else if (ObbertFusionHasKey<EvtVKeyDown>(e, MenuFunction5)) {
    canBlendFirst_ = !canBlendFirst_;
    // Only the order changes, so the candidates are kept and just the entries are rebuilt. The
    // cursor keeps its row number and may therefore land on a different recipe.
    MarkAllDirty();
    BuildRecipeList(currentTab_);
    RefreshRows();
    RefreshProduct();
    ui.PlaySe(SoundCursor);
  }
  return false;
}

}  // namespace Orrin::UI
