// The blending screen's material frame: the recipe's slots filled by hand or
// automatically, the side panels, undo, and the blend itself.
#include "game/ui/craftshop/blend/obbertfusionblending.h"

#include <algorithm>
#include <utility>

#include "game/actor/actor.h"
#include "game/dictionaries/craftingtables.h"
#include "game/dungeon/dungeonmap.h"
#include "game/item/equipimpl.h"
#include "game/item/inventory.h"
#include "game/item/item.h"
#include "game/item/itemdatabase.h"
#include "game/item/itemservices.h"
#include "game/item/storageitemmanager.h"
#include "game/item/sukimaimpl.h"
#include "game/services/gameservices.h"
#include "game/state/gamedata.h"
#include "game/state/materialstock.h"
#include "game/ui/craftshop/blend/blendingparts.h"
#include "game/ui/craftshop/craftshopart.h"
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

// ---- Material frame ----

ObbertFusionBlendingMaterialFrame::ObbertFusionBlendingMaterialFrame() : UIObject(kClassId, true) {}

ObbertFusionBlendingMaterialFrame::~ObbertFusionBlendingMaterialFrame() = default;

void ObbertFusionBlendingMaterialFrame::Build() {
  const ScopedUITexture atlas(kMenuTextureGroup, craftart::kCommonTexture, kAtlasLoadFlags);
  auto* grid = new UIGrid(0.0f, 32.0f, 1, false);
  grid->SetPosition(710.0f, 490.0f);
  // Rows are added from the last slot to the first, so slot 0 ends up as the grid's last child.
  // The array index still equals the slot index, which RefreshRows and CursorRowNode depend on.
  for (int32_t i = kBlendingMaxSlots - 1; i >= 0; --i) {
    materialRows_[static_cast<size_t>(i)] = new ObbertFusionBlendingRecipeMaterial();
    grid->AddChild(materialRows_[static_cast<size_t>(i)]);
  }
  // Laid out now: the frame is drawn before it is first active.
  grid->Arrange();
  productRow_ = new ObbertFusionBlendingRecipeList(1);
  productRow_->SetPosition(660.0f, 448.0f);
  UITextureHandle handle = atlas.Share();
  auto* background = new UISprite(0, handle, SpriteFrameDef{&kBlendMaterialBackground, 0, 0, 0});
  background->SetPosition(660.0f, 490.0f);
  AddChild(grid);
  AddChild(productRow_);
  AddChild(background);
}

// Finds the sibling panels by class id under the shared parent. OnEvent tells senders apart by
// comparing them with these pointers, so this has to run before focus messages arrive. A panel
// that is not found stays null, and the code that uses it checks for that.
void ObbertFusionBlendingMaterialFrame::OnTreeBuilt() {
  UIObject* screen = GetParent();
  recipeFrame_ = BlendFind<ObbertFusionBlendingRecipeFrame>(screen, ObbertFusionBlendingRecipeFrame::kClassId);
  itemsFrame_ = BlendFind<ObbertFusionBlendingItemsFrame>(screen, ObbertFusionBlendingItemsFrame::kClassId);
  errorDialog_ = BlendFind<ObbertFusionErrorDialog>(screen, ObbertFusionErrorDialog::kClassId);
  confirmDialog_ = BlendFind<UIObject>(screen, ObbertFusionBlendingConfirmDialog::kClassId);
  completeDialog_ = BlendFind<UIObject>(screen, ObbertFusionBlendingCompleteDialog::kClassId);
  itemInfo_ = BlendFind<ObbertFusionBlendingItemInfo>(screen, ObbertFusionBlendingItemInfo::kClassId);
  helpBar_ = BlendFind<ObbertFusionHelpBar>(screen, ObbertFusionHelpBar::kClassId);
  orbDetails_ = BlendFind<UIObject>(screen, ObbertFusionOrbDetailsFrame::kClassId);
  moneyFrame_ = BlendFind<ObbertFusionMoneyFrame>(screen, ObbertFusionMoneyFrame::kClassId);
  focusList_ = BlendFind<ObbertFusionBlendingFocusList>(screen, ObbertFusionBlendingFocusList::kClassId);
}

void ObbertFusionBlendingMaterialFrame::OnActivate() {
  if (helpBar_ != nullptr) helpBar_->SetMode(kHelpLine);
}

// Shows a recipe without giving the frame focus. Null hides the rows. The chosen materials and the
// cursor are left alone here; Enter is what resets them.
void ObbertFusionBlendingMaterialFrame::SetRecipe(const BlendingRecipeEntry* entry) {
  entry_ = entry;
  RefreshRows(false, false, false);
}

// The slot is the zero-based index into the recipe's slots, not the cursor row, which is one
// higher.
bool ObbertFusionBlendingMaterialFrame::HasChosen(int32_t slot) const {
  return std::any_of(chosen_.begin(), chosen_.end(), [&](const ChosenMaterial& c) { return c.slot == slot; });
}

// Returns the first obstacle found, in a fixed order: full stock, missing materials, then the fee.
// OnOk turns the result into an error message, and RefreshRows uses it to draw the product row as
// ready or not.
int32_t ObbertFusionBlendingMaterialFrame::CanBlend() const {
  if (entry_ == nullptr || entry_->recipe == nullptr) return CheckMissing;
  const BlendingRecipe& recipe = *entry_->recipe;
  // Only products of the material category go into a counted stock, so only they can be refused
  // for lack of room. A count equal to the maximum already refuses, because one more is about to
  // be added.
  if (recipe.productCategory == kBlendMaterialCategory) {
    const MaterialStock* carried = BlendingStock(false);
    if (carried != nullptr && carried->GetCount(recipe.productType) >= carried->MaxCount()) return CheckStockFull;
  }
  // Comparing sizes is enough because chosen_ holds at most one entry per slot: Choose clears the
  // slot first, and Enter and AutoFill add to a slot only once.
  if (chosen_.size() < entry_->slots.size()) return CheckMissing;
  // Without a money frame the blend counts as free. Both amounts are compared as signed 64-bit
  // values, and money exactly equal to the fee passes.
  const int64_t fee = moneyFrame_ != nullptr ? moneyFrame_->GetCostValue() : 0;
  if (static_cast<int64_t>(ObbertFusionDwimbles()) < fee) return CheckFee;
  return CheckPassed;
}

// Redraws the product row and the slot rows from entry_, chosen_ and cursor_. The flags say
// whether the cursor is drawn, whether readiness is shown, and whether the focused slot is drawn
// as opening its item list. It changes no selection, so it can be called after each change of
// state.
void ObbertFusionBlendingMaterialFrame::RefreshRows(bool focused, bool showReadiness, bool opening) {
  if (entry_ == nullptr) {
    productRow_->Hide();
    for (ObbertFusionBlendingRecipeMaterial* row : materialRows_) row->Hide();
    return;
  }
  // Row 0 is the product and row i + 1 is slot i, so cursor 3 highlights materialRows_[2]. The
  // value -1 matches no row and draws the frame without a cursor.
  const int32_t focusRow = focused ? cursor_.cursor : -1;
  // 0 shows no readiness, 1 means something still blocks the blend, and 2 means CanBlend passes.
  const int32_t readiness = !showReadiness ? 0 : (CanBlend() == CheckPassed ? 2 : 1);
  const bool unknown = entry_->IsProductUnknown(BlendRoute());
  productRow_->Show();
  productRow_->SetRecipe(entry_, focusRow == 0, readiness, unknown);
  // The row widgets are a fixed array, so the count is capped at its size, and rows past the
  // recipe's slots are hidden.
  const int32_t shown = std::min(static_cast<int32_t>(entry_->slots.size()), kBlendingMaxSlots);
  for (int32_t i = 0; i < kBlendingMaxSlots; ++i) {
    ObbertFusionBlendingRecipeMaterial* row = materialRows_[static_cast<size_t>(i)];
    if (i >= shown) {
      row->Hide();
      continue;
    }
    const BlendingMaterialSlot& slot = entry_->slots[static_cast<size_t>(i)];
    // Owning at least one overrides the unidentified state, so such a slot is drawn as available.
    const bool unavailable = BlendIsRunUnidentified(slot.category, slot.type) && slot.owned <= 0;
    const char* terms = slot.material != nullptr && slot.material->hasTerms ? slot.material->termsMessage.c_str()
                                                                             : nullptr;
    // A chosen slot gets state 2 even when readiness is not shown; otherwise the state is 1 or 0
    // according to showReadiness.
    row->SetSlot(&slot, focusRow == i + 1 ? (opening ? 2 : 1) : 0, HasChosen(i) ? 2 : (showReadiness ? 1 : 0),
                 slot.owned >= slot.required, unavailable, slot.owned, terms);
  }
}

void ObbertFusionBlendingMaterialFrame::RefreshItemInfo() {
  if (itemInfo_ == nullptr) return;
  const bool unknown = entry_ == nullptr || entry_->IsProductUnknown(BlendRoute());
  itemInfo_->SetItem(0, preview_, nullptr, unknown, !unknown);
}

// Swaps the two side panels by cursor row: the product row shows the recipe list, a slot row shows
// that slot's candidates. Call it after cursor_ changes, or the panel will show the items of the
// previous row.
void ObbertFusionBlendingMaterialFrame::RefreshSidePanels() {
  if (cursor_.cursor > 0) {
    if (recipeFrame_ != nullptr) recipeFrame_->SetInvisible();
    if (itemsFrame_ != nullptr && entry_ != nullptr) {
      itemsFrame_->SetVisible();
      const size_t slot = static_cast<size_t>(cursor_.cursor - 1);
      if (slot < entry_->slots.size()) itemsFrame_->SetItems(&entry_->slots[slot].candidates, &chosen_);
    }
  } else {
    if (recipeFrame_ != nullptr) recipeFrame_->SetVisible();
    if (itemsFrame_ != nullptr) itemsFrame_->SetInvisible();
  }
}

// Gives each empty slot its best free candidate and keeps the choices already made. Slots are
// filled in order and each pick is recorded at once, so a later slot cannot take the same item.
void ObbertFusionBlendingMaterialFrame::AutoFill() {
  if (entry_ == nullptr) return;
  for (size_t i = 0; i < entry_->slots.size(); ++i) {
    const BlendingMaterialSlot& slot = entry_->slots[i];
    if (HasChosen(static_cast<int32_t>(i)) || slot.owned <= 0) continue;
    std::vector<IItemImpl*> free;
    for (IItemImpl* item : slot.candidates) {
      if (std::none_of(chosen_.begin(), chosen_.end(), [&](const ChosenMaterial& c) { return c.item == item; })) {
        free.push_back(item);
      }
    }
    if (free.empty()) continue;
    // The lowest MaterialUseOrder wins, and the stable sort keeps candidate order on ties. If A, B
    // and C have orders 5, 2 and 2 and B is already used, C is picked.
    std::stable_sort(free.begin(), free.end(),
                     [](const IItemImpl* a, const IItemImpl* b) { return MaterialUseOrder(a) < MaterialUseOrder(b); });
    // The position stored is the index in the full candidate list, not in the filtered one. In the
    // example above C gets position 2, which FindChosenSlot later compares with what the items
    // frame sends.
    const auto at = std::find(slot.candidates.begin(), slot.candidates.end(), free.front());
    chosen_.emplace_front(static_cast<int32_t>(i), free.front(),
                          static_cast<int32_t>(std::distance(slot.candidates.begin(), at)));
  }
}

// Returns a cursor row, not a slot index. 0 is the product row, so the cursor lands there once the
// slots are full.
int32_t ObbertFusionBlendingMaterialFrame::NextEmptySlotRow() const {
  if (entry_ == nullptr) return 0;
  for (size_t i = 0; i < entry_->slots.size(); ++i) {
    if (!HasChosen(static_cast<int32_t>(i))) return static_cast<int32_t>(i) + 1;
  }
  return 0;
}

void ObbertFusionBlendingMaterialFrame::RemoveSlotEntry(int32_t slot) {
  const auto it = std::find_if(chosen_.begin(), chosen_.end(), [&](const ChosenMaterial& c) { return c.slot == slot; });
  if (it != chosen_.end()) chosen_.erase(it);
}

// Both the item and its list position must match. Returns the zero-based slot, or -1 when the item
// is not in use.
int32_t ObbertFusionBlendingMaterialFrame::FindChosenSlot(const IItemImpl* item, int32_t position) const {
  for (const ChosenMaterial& c : chosen_) {
    if (c.item == item && c.position == position) return c.slot;
  }
  return -1;
}

UIObject* ObbertFusionBlendingMaterialFrame::CursorRowNode() const {
  if (cursor_.cursor <= 0) return productRow_;
  return materialRows_[static_cast<size_t>(std::min(cursor_.cursor, kBlendingMaxSlots) - 1)];
}

// Takes focus back without touching the choices or the cursor, then redraws everything that
// depends on them.
void ObbertFusionBlendingMaterialFrame::Refocus() {
  Activate();
  RefreshRows(true, true, false);
  RefreshItemInfo();
  RefreshSidePanels();
}

// Starts a fresh selection for entry_, which the caller must set first. Earlier choices are
// dropped, and slots of the material category are filled at once, since OnOk refuses to open an
// item list for them.
void ObbertFusionBlendingMaterialFrame::Enter(const IItemImpl* preview) {
  preview_ = preview;
  Activate();
  // The extra row is the product: a recipe with three slots gives four rows. Without a recipe only
  // the product row remains.
  cursor_ = BlendingListCursor{0, 0, entry_ != nullptr ? static_cast<int32_t>(entry_->slots.size()) + 1 : 1,
                               kVisibleRows};
  chosen_.clear();
  if (entry_ != nullptr) {
    for (size_t i = 0; i < entry_->slots.size(); ++i) {
      const BlendingMaterialSlot& slot = entry_->slots[i];
      if (slot.category != kBlendMaterialCategory || slot.candidates.empty()) continue;
      // Slots that ask for the same material draw on one count. With 2 owned and three such slots,
      // the first two see 0 and 1 used and are filled; the third sees 2 used and stays empty.
      const int32_t used = static_cast<int32_t>(std::count_if(chosen_.begin(), chosen_.end(), [&](const ChosenMaterial& c) {
        return c.item->category_ == kBlendMaterialCategory && c.item->type_ == slot.type;
      }));
      if (slot.owned - used > 0) chosen_.emplace_front(static_cast<int32_t>(i), slot.candidates.front());
    }
  }
  RefreshRows(true, true, false);
  RefreshItemInfo();
}

// Puts the item into the slot under the cursor. Picking the item that slot already holds takes it
// out and stays on the row. Picking one held by another slot moves it here and empties the other.
// For example, with the cursor on row 3 and the item in slot 0, slot 2 receives it and the cursor
// goes to row 1 if slot 0 is the first empty one.
void ObbertFusionBlendingMaterialFrame::Choose(IItemImpl* item, int32_t position) {
  const int32_t held = FindChosenSlot(item, position);
  if (held >= 0) {
    RemoveSlotEntry(held);
    if (held == cursor_.cursor - 1) {
      Refocus();
      return;
    }
  }
  // Drops what this slot held before, which keeps one entry per slot. Adding at the front makes
  // the newest choice the first one Undo takes back.
  RemoveSlotEntry(cursor_.cursor - 1);
  chosen_.emplace_front(cursor_.cursor - 1, item, position);
  const int32_t row = NextEmptySlotRow();
  cursor_.cursor = row;
  // Scrolls the new row to the top unless that would run past the end. With 8 rows and 5 visible,
  // for instance, row 6 would give top 3.
  cursor_.top = cursor_.count <= kVisibleRows ? 0 : std::min(row, cursor_.count - kVisibleRows);
  Refocus();
}

// Abandons the selection and returns focus to the recipe frame. The cursor is reset before the
// side panels are refreshed, because row 0 is what brings the recipe list back.
void ObbertFusionBlendingMaterialFrame::Leave() {
  cursor_.top = cursor_.cursor = 0;
  chosen_.clear();
  RefreshRows(false, false, false);
  RefreshSidePanels();
  Deactivate();
  if (recipeFrame_ != nullptr) {
    recipeFrame_->SendEventTo(std::make_shared<EvtSetFocusMsg>(this, recipeFrame_, 0));
    if (focusList_ != nullptr) focusList_->MoveHighlight(productRow_, recipeFrame_->GetCurrentRowNode());
  }
}

// Takes back the newest choice and moves the cursor to its slot. chosen_ must not be empty;
// OnEvent checks this before calling.
void ObbertFusionBlendingMaterialFrame::Undo() {
  const ChosenMaterial& front = chosen_.front();
  const int32_t row = front.slot + 1;
  // Moves the view by as much as the cursor, so the highlight keeps its place on screen where the
  // limits allow. With 8 rows, 5 visible, cursor 6 and top 3, undoing slot 2 gives row 3 and top 3
  // + (3 - 6) = 0.
  int32_t top = cursor_.top + (row - cursor_.cursor);
  if (top < 0 || cursor_.count <= kVisibleRows) top = 0;
  top = std::min(top, std::max(cursor_.count - kVisibleRows, 0));
  cursor_.cursor = row;
  cursor_.top = top;
  chosen_.pop_front();
  RefreshRows(true, true, false);
  RefreshSidePanels();
}

// On the product row this checks the blend and asks for confirmation; on a slot row it opens the
// item list. In both cases the frame deactivates before handing over focus, and the answer comes
// back through OnEvent as a focus message.
void ObbertFusionBlendingMaterialFrame::OnOk() {
  UIServices& ui = UIServices::getInstance();
  if (entry_ == nullptr) return;
  if (cursor_.cursor > 0) {
    const size_t at = static_cast<size_t>(cursor_.cursor - 1);
    if (at >= entry_->slots.size()) return;
    const BlendingMaterialSlot& slot = entry_->slots[at];
    // Material slots are filled from the stock count by Enter or AutoFill, so there is no item to
    // pick by hand.
    if (slot.category == kBlendMaterialCategory) {
      if (errorDialog_ != nullptr) errorDialog_->ShowError(3);
      ui.PlaySe(SoundMenuRefused);
    } else if (slot.candidates.empty()) {
      if (errorDialog_ != nullptr) errorDialog_->ShowError(2);
      ui.PlaySe(SoundMenuRefused);
    } else {
      ui.PlaySe(SoundDecide);
      RefreshRows(true, true, true);
      Deactivate();
      if (itemsFrame_ != nullptr) {
        itemsFrame_->SendEventTo(std::make_shared<EvtSetFocusMsg>(this, itemsFrame_, 0));
        if (focusList_ != nullptr) focusList_->MoveHighlight(CursorRowNode(), itemsFrame_->GetRow(0));
      }
    }
    return;
  }
  switch (CanBlend()) {
    case CheckStockFull:
      if (errorDialog_ != nullptr) errorDialog_->ShowError(4);
      ui.PlaySe(SoundMenuRefused);
      break;
    case CheckMissing:
      if (errorDialog_ != nullptr) errorDialog_->ShowError(1);
      ui.PlaySe(SoundMenuRefused);
      break;
    case CheckFee:
      if (errorDialog_ != nullptr) errorDialog_->ShowError(0);
      ui.PlaySe(SoundMenuRefused);
      break;
    default:
      ui.PlaySe(SoundDecide);
      Deactivate();
      if (confirmDialog_ != nullptr) confirmDialog_->SendEventTo(std::make_shared<EvtSetFocusMsg>(this, confirmDialog_, 0));
      break;
  }
}

// Creates the product but consumes nothing yet. product_ keeps ownership, and the complete dialog
// gets only a raw pointer to show. Materials and fee are taken in RunBlend, when that dialog
// returns focus.
void ObbertFusionBlendingMaterialFrame::MakeProduct() {
  std::vector<IItemImpl*> items;
  items.reserve(chosen_.size());
  for (const ChosenMaterial& c : chosen_) items.push_back(c.item);
  product_ = entry_ != nullptr ? CraftingTables::Instance().Blend(static_cast<int>(entry_->recipeIndex), items)
                               : nullptr;
  if (product_ == nullptr) {
    // The materials no longer fit the recipe (a condition answered
    // otherwise): refused, nothing changed.
    UIServices::getInstance().PlaySe(SoundMenuRefused);
    Refocus();
    return;
  }
  product_->Identify();
  if (completeDialog_ != nullptr) {
    completeDialog_->SendEventTo(std::make_shared<EvtSetFocusMsg>(this, completeDialog_, 0,
                                                                  reinterpret_cast<uintptr_t>(product_.get())));
  }
}

// Commits the blend prepared by MakeProduct: consumes the materials, hands over the product, takes
// the fee and unlocks trophies, then returns focus to the recipe frame. Without a recipe or a
// product it stops before changing the inventory or money.
void ObbertFusionBlendingMaterialFrame::RunBlend() {
  Deactivate();
  RefreshRows(false, false, false);
  RefreshSidePanels();
  if (entry_ == nullptr || product_ == nullptr) return;
  CraftingTables::Instance().MarkMade(static_cast<int>(entry_->recipeIndex));
  MaterialStock* stock = BlendingStock(storageMode_);
  // Containers go after the rest, so the items inside them are deleted first.
  std::stable_partition(chosen_.begin(), chosen_.end(),
                        [](const ChosenMaterial& c) { return c.item->category_ != kBlendSukimaCategory; });
  bool rareUsed = false;
  ItemServices& services = ItemServices::getInstance();
  StorageItemManager* storage = storageMode_ ? StorageItemManager::GetCurrent() : nullptr;
  for (const ChosenMaterial& c : chosen_) {
    IItemImpl* item = c.item;
    // Using up a shop item adds its price to the debt. This has to happen while the item still
    // exists. A negative price is raised to 0 so that the unsigned cast cannot turn it into a huge
    // debt.
    if (item->IsShopItem()) {
      if (services.addShopDebt) services.addShopDebt(static_cast<uint32_t>(std::max(item->GetBuyPrice(), 0)));
      if (services.checkShoplifting) services.checkShoplifting();
    }
    // Materials are a count in the stock, so one unit is removed and the item object is not
    // deleted. Two slots may also share the same candidate pointer, as Enter allows.
    if (item->category_ == kBlendMaterialCategory) {
      if (stock != nullptr) stock->Remove(static_cast<uint32_t>(item->type_), 1);
      const MaterialDesc* desc = GetMaterialDesc(item->type_);
      rareUsed = rareUsed || (desc != nullptr && desc->rarity >= kBlendRareMaterial);
      continue;
    }
    // The recipe frame is told before the item is removed, while the pointer still refers to a
    // live object.
    if (recipeFrame_ != nullptr) recipeFrame_->RemoveCandidate(item);
    if (storageMode_) {
      if (storage != nullptr) storage->RemoveItem(item);
    } else if (services.deleteItem) {
      services.deleteItem(item);
    }
  }
  // The entries hold raw pointers to items that have just been removed, so they must not outlive
  // the loop.
  chosen_.clear();
  if (product_->category_ == kBlendMaterialCategory) {
    if (stock != nullptr) stock->Add(static_cast<uint32_t>(product_->type_), 1);
  } else if (const auto& give = BlendingHandOver::getInstance().give) {
    give(*product_);
  }
  if (GameData* game = GameServices::getInstance().gameData) {
    const int64_t fee = moneyFrame_ != nullptr ? moneyFrame_->GetCostValue() : 0;
    // The subtraction is done in signed 64-bit and held at 0, because an unsigned result would
    // wrap. Carrying 300 with a fee of 500 leaves 0.
    game->SetFuel(static_cast<uint32_t>(std::max<int64_t>(static_cast<int64_t>(game->FuelCarried()) - fee, 0)));
  }
  if (services.unlockTrophy) {
    // The rare material trophy is considered only for products of category 2 or lower.
    if (product_->category_ > 2) {
      services.unlockTrophy(kBlendItemTrophy);
    } else {
      services.unlockTrophy(kBlendEquipTrophy);
      if (rareUsed) services.unlockTrophy(kBlendRareTrophy);
    }
  }
  // Moving the product out leaves product_ null before the recipe frame is notified. The object is
  // destroyed when this function returns, so the pointer in the message is valid only until then.
  const std::unique_ptr<IItemImpl> product = std::move(product_);
  if (recipeFrame_ != nullptr) {
    recipeFrame_->SendEventTo(std::make_shared<EvtSetFocusMsg>(this, recipeFrame_, 0,
                                                               reinterpret_cast<uintptr_t>(product.get())));
  }
}

// Focus messages drive the blend from step to step and are handled even while the frame is
// inactive; the sender decides what the arguments mean. Key input is handled only while active.
bool ObbertFusionBlendingMaterialFrame::OnEvent(const std::shared_ptr<UIEvent>& event) {
  const UIEvent& e = *event;
  if (e.GetTypeId() == EvtSetFocusMsg::kTypeId) {
    const auto& focus = static_cast<const EvtSetFocusMsg&>(e);
    if (focus.target != this) return false;
    UIObject* sender = focus.sender;
    if (sender != nullptr && sender == recipeFrame_) {
      entry_ = reinterpret_cast<const BlendingRecipeEntry*>(focus.argument1);
      Enter(reinterpret_cast<const IItemImpl*>(focus.argument2));
    } else if (sender != nullptr && sender == itemsFrame_) {
      // A non-zero first argument is the picked item, with its list position in the second. Zero
      // means the list was closed without a pick, so the choices stay.
      if (focus.argument1 != 0) {
        Choose(reinterpret_cast<IItemImpl*>(focus.argument1), static_cast<int32_t>(focus.argument2));
      } else {
        Refocus();
      }
    } else if (sender != nullptr && sender == confirmDialog_) {
      // The argument is the address of the answer byte, not the answer itself. Null counts as a
      // refusal, which only reactivates the frame with the choices intact.
      const auto* answer = reinterpret_cast<const uint8_t*>(focus.argument1);
      if (answer != nullptr && *answer != 0) {
        MakeProduct();
      } else {
        Activate();
      }
    } else if (sender != nullptr && sender == completeDialog_) {
      RunBlend();
    } else {
      Activate();
    }
    return true;
  }
  if (!IsActive()) return false;
  UIServices& ui = UIServices::getInstance();
  if (cursor_.count >= 1) {
    bool moved = true;
    if (ObbertFusionHasKey<EvtVKeyRepeat>(e, MenuCursorDown)) {
      cursor_.Move(1);
    } else if (ObbertFusionHasKey<EvtVKeyRepeat>(e, MenuCursorUp)) {
      cursor_.Move(-1);
    } else if (ObbertFusionHasKey<EvtVKeyRepeat>(e, MenuCursorRight)) {
      cursor_.PageDown();
    } else if (ObbertFusionHasKey<EvtVKeyRepeat>(e, MenuCursorLeft)) {
      cursor_.PageUp();
    } else {
      moved = false;
    }
    if (moved) {
      RefreshRows(true, true, false);
      RefreshSidePanels();
      ui.PlaySe(SoundCursor);
      return false;
    }
  }
  if (ObbertFusionHasKey<EvtVKeyDown>(e, MenuOk)) {
    OnOk();
  } else if (ObbertFusionHasKey<EvtVKeyDown>(e, MenuCancel)) {
    ui.PlaySe(SoundCancel);
    // Cancel undoes one choice at a time, newest first. Enter's automatic materials lie behind the
    // hand-picked items, so once one of them is in front there is nothing picked by hand left to
    // undo, and the frame is left.
    if (chosen_.empty() || chosen_.front().item->category_ == kBlendMaterialCategory) {
      Leave();
    } else {
      Undo();
    }
  } else if (ObbertFusionHasKey<EvtVKeyDown>(e, MenuFunction3)) {
    if (orbDetails_ == nullptr) return false;
    ui.PlaySe(SoundDecide);
    Deactivate();
    const bool unknown = entry_ == nullptr || entry_->IsProductUnknown(BlendRoute());
    orbDetails_->SendEventTo(std::make_shared<EvtSetFocusMsg>(
        this, orbDetails_, unknown ? ObbertFusionOrbDetailsFrame::kOpenUnknownName : ObbertFusionOrbDetailsFrame::kOpen,
        reinterpret_cast<uintptr_t>(preview_), 0));
  } else if (ObbertFusionHasKey<EvtVKeyDown>(e, MenuFunction4)) {
    ui.PlaySe(SoundDecide);
    AutoFill();
    // Returns to the product row, so that OK can start the blend straight after filling.
    cursor_.top = cursor_.cursor = 0;
    RefreshRows(true, true, false);
    RefreshItemInfo();
    RefreshSidePanels();
  }
  return false;
}

}  // namespace Orrin::UI
