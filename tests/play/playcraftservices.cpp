/*
 * Turns the crafting service that is on screen into one line of text. The entry point finds the
 * visible service, and its concrete type picks the function that writes the line; each of these
 * reads the menu's current frame and tab, then appends a word for each box that is up. The small
 * helpers return pieces that begin with their own comma, so they can be joined in any place after
 * the first. Nothing is kept between calls: the line is built anew from the widgets, the game data
 * and the shop's context.
 */
#include "play/playcraftservices.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "game/app/gamemanager.h"
#include "game/dictionaries/craftingtables.h"
#include "game/item/item.h"
#include "game/state/gamedata.h"
#include "game/item/equipimpl.h"
#include "game/ui/craftshop/appraise/obbertfusionappraisal.h"
#include "game/ui/craftshop/blend/obbertfusionblending.h"
#include "game/ui/craftshop/combine/obbertfusioncombine.h"
#include "game/ui/craftshop/dismantle/obbertfusiondismantle.h"
#include "game/ui/craftshop/fusion/obbertfusionfusion.h"
#include "game/ui/craftshop/obbertfusiondialogs.h"
#include "game/ui/craftshop/obbertfusionroot.h"
#include "game/ui/craftshop/obbertfusionwidgets.h"

namespace play_craft {
namespace {

using namespace Orrin::UI;

// Read from the live game data rather than from a widget, so the game manager must exist. The
// number is what is carried at the moment of the call, for example ", dwimble 120".
std::string CraftNoteDwimble() {
  return ", dwimble " + std::to_string(CGameManager::GetInstance()->getGameData().FuelCarried());
}

// A null item is written as "-", so an empty list still gives a complete piece such as ", cursor 0
// -" and the fields after it keep their places.
std::string CraftNoteCursor(int32_t cursor, const IItemImpl* item) {
  return ", cursor " + std::to_string(cursor) + " " + (item != nullptr ? item->GetName() : std::string("-"));
}

// The cursor and count come from the current tab, the price from the frame that holds the tabs.
// The boxes are tested one by one, not as alternatives, so two that are up together both appear,
// in this order.
std::string CraftNoteAppraisal(const ObbertFusionAppraisalMenu& menu) {
  const ObbertFusionAppraisalFrame& frame = *menu.GetFrame();
  const ObbertFusionAppraisalTab& tab = *frame.GetTab(frame.GetCurrentTab());
  std::string line = "appraisal: tab " + std::to_string(frame.GetCurrentTab()) + ", " +
                     std::to_string(tab.GetCount()) + " items" + CraftNoteCursor(tab.GetCursor(), tab.GetCursorItem()) +
                     ", price " + std::to_string(frame.GetCost()) + CraftNoteDwimble();
  if (menu.GetConfirm()->IsVisible()) line += ", confirming";
  if (menu.GetErrorDialog()->IsVisible()) line += ", too few points";
  if (menu.GetMessageBox()->IsVisible()) line += ", message";
  return line;
}

std::string CraftNoteDismantle(const ObbertFusionDismantleMenu& menu) {
  const ObbertFusionDismantleFrame& frame = *menu.GetFrame();
  ObbertFusionDismantleTab& tab = *frame.GetTab(frame.GetCurrentTab());
  // Behind the result box the list still names what was just destroyed
  // (it is refilled as the box closes): no item is read then.
  const bool result = menu.GetMessageBox()->IsVisible();
  // With no entry the name becomes "-", while the cursor's number, the count and the marks are
  // still written from the tab.
  const DismantleEntry* entry = result ? nullptr : tab.GetCursorEntry();
  std::string line = std::string("dismantling: ") + (frame.IsFromStorage() ? "storage" : "party") + ", tab " +
                     std::to_string(frame.GetCurrentTab()) + ", " + std::to_string(tab.GetCount()) + " entries" +
                     CraftNoteCursor(tab.Cursor().cursor, entry != nullptr ? entry->item : nullptr) + ", marked " +
                     std::to_string(tab.GetMarkedCount()) + ", yield " +
                     (frame.IsShownYieldUnknown() ? std::string("?") : std::to_string(frame.GetShownYield())) +
                     CraftNoteDwimble();
  if (menu.GetWarning()->IsVisible()) line += ", warning";
  // The total is asked of the confirmation box itself and may be unknown on its own account, apart
  // from the yield shown in the frame.
  if (menu.GetConfirm()->IsVisible()) {
    line += ", confirming total " +
            (menu.GetConfirm()->IsTotalUnknown() ? std::string("?") : std::to_string(menu.GetConfirm()->GetTotal()));
  }
  if (result) {
    line += ", result";
    // Each pair adds its type number and count: type 2 with count 5 appends " 2 x5" after ",
    // result".
    for (const auto& [type, count] : menu.GetMessageBox()->GetCounts()) {
      line += " " + std::to_string(type) + " x" + std::to_string(count);
    }
  }
  return line;
}

// The tab's cursor item and the chosen base, by name; "-" for none.
std::string CraftNoteUnits(bool fromStorage, int32_t tab, const ObbertFusionCombineTab& list,
                           const std::optional<CombineItem>& base) {
  // There may be no entry under the cursor, and an entry or a base may hold no item, so both steps
  // are tested before a name is read.
  const CombineItem* entry = list.GetCursorEntry();
  return std::string(fromStorage ? "storage" : "party") + ", tab " + std::to_string(tab) + ", " +
         std::to_string(list.GetCount()) + " entries" +
         CraftNoteCursor(list.GetCursor(), entry != nullptr ? entry->item : nullptr) + ", base " +
         (base.has_value() && base->item != nullptr ? base->item->GetName() : std::string("-"));
}

// The part up to the base is shared with the fusion's equipment list through CraftNoteUnits; the
// price and the boxes are added here.
std::string CraftNoteCombine(const ObbertFusionCombineMenu& menu) {
  const ObbertFusionCombineFrame& frame = *menu.GetFrame();
  std::string line = "combining: " + CraftNoteUnits(frame.IsFromStorage(), frame.GetCurrentTab(),
                                                    *frame.GetTab(frame.GetCurrentTab()), frame.GetBase()) +
                     ", price " + std::to_string(frame.GetCost()) + CraftNoteDwimble();
  if (menu.GetConfirm()->IsVisible()) line += ", confirming";
  if (menu.GetErrorDialog()->IsVisible()) line += ", too few points";
  if (menu.GetMessageBox()->IsVisible()) line += ", message";
  return line;
}

// The fusion's equipment list (with the cursor item's lives and orbs), or
// its orb frame: the current list, how many are kept, the price.
std::string CraftNoteFusion(const ObbertFusionFusionMenu& menu) {
  // Whether the orb frame is visible chooses between two lines of different shape. The equipment
  // line returns early, so the boxes at the end are written only with the orb line.
  const ObbertFusionFusionOrbFrame& orbs = *menu.GetOrbFrame();
  if (!orbs.IsVisible()) {
    const ObbertFusionFusionFrame& frame = *menu.GetFrame();
    const ObbertFusionFusionTab& tab = *frame.GetTab(frame.GetCurrentTab());
    std::string line = "fusion: " + CraftNoteUnits(frame.IsFromStorage(), frame.GetCurrentTab(), tab, frame.GetBase());
    const CombineItem* entry = tab.GetCursorEntry();
    // Lives and orbs exist only on CEquipImpl. No entry, a null item or an item of another class
    // makes the cast give null, and the two fields are left out.
    if (const auto* equip = entry != nullptr ? dynamic_cast<const CEquipImpl*>(entry->item) : nullptr) {
      line += ", lives " + std::to_string(equip->reincarnations_) + ", orbs " + std::to_string(equip->GetOrbs().size());
    }
    return line + CraftNoteDwimble();
  }
  const ObbertFusionFusionOrbSlot& slot = *orbs.GetSlot();
  size_t kept = 0;
  // The kept orbs are summed over both lists, unlike the count and cursor below, which belong to
  // the current one: 2 kept in list 0 and 1 in list 1 give "kept 3" whichever is shown.
  for (int32_t list = 0; list < 2; ++list) {
    for (const auto& choice : slot.GetList(list)) kept += choice->keep ? 1 : 0;
  }
  std::string line = "fusion orbs: list " + std::to_string(slot.GetCurrentList()) + ", " +
                     std::to_string(slot.GetCount()) + " entries, cursor " + std::to_string(slot.GetCursor()) +
                     ", kept " + std::to_string(kept) + ", price " + std::to_string(orbs.GetCost()) +
                     CraftNoteDwimble();
  if (menu.GetWarning()->IsVisible()) line += ", warning";
  if (menu.GetConfirm()->IsVisible()) line += ", confirming";
  if (menu.GetErrorDialog()->IsVisible()) line += ", too few points";
  if (menu.GetMessageBox()->IsVisible()) line += ", message";
  return line;
}

// Joins two frames: the recipe frame gives the tab and cursor, the material frame the entry whose
// slots are being filled. The mode is written as its bare number.
std::string CraftNoteBlending(const ObbertFusionBlendingMenu& menu) {
  const ObbertFusionBlendingRecipeFrame& recipes = *menu.GetRecipeFrame();
  const ObbertFusionBlendingMaterialFrame& materials = *menu.GetMaterialFrame();
  const auto& list = recipes.GetTabList(recipes.GetCurrentTab());
  std::string line = std::string("blending: mode ") + std::to_string(menu.GetMode()) + ", " +
                     (recipes.IsFromStorage() ? "storage" : "carried") + ", tab " +
                     std::to_string(recipes.GetCurrentTab()) + ", " + std::to_string(list.count) + " recipes, cursor " +
                     std::to_string(list.cursor);
  // Both tests are needed: the entry comes from the material frame and not from this tab's list,
  // so on an empty tab the recipe part is left out even if that frame has an entry.
  if (const BlendingRecipeEntry* entry = materials.GetEntry(); entry != nullptr && list.count > 0) {
    line += " recipe " + std::to_string(entry->recipeIndex) + (entry->canBlend ? " ready" : " short") + ", chosen " +
            std::to_string(materials.GetChosen().size()) + " of " + std::to_string(entry->slots.size());
    // Whether the product is known, and how many of it the party carries.
    int carried = 0;
    // Only the party's items are searched, also when the recipes are shown from storage. Category
    // and type must both match, and each matching item object adds one.
    for (const IItemImpl* item : ObbertFusionContext::getInstance().PartyItems()) {
      if (item->category_ == entry->recipe->productCategory && item->type_ == entry->recipe->productType) ++carried;
    }
    line += std::string(", product ") + (entry->IsProductUnknown(ObbertFusionContext::getInstance().Route()) ? "unknown" : "known") +
            " x" + std::to_string(carried);
  }
  line += ", fee " + std::to_string(menu.GetFee()) + CraftNoteDwimble();
  if (materials.IsActive()) line += ", materials row " + std::to_string(materials.GetCursor());
  if (menu.GetItemsFrame()->IsActive()) line += ", candidates";
  if (menu.GetConfirmDialog()->IsVisible()) line += ", confirming";
  if (menu.GetErrorDialog()->IsVisible()) line += ", refused";
  // The product is named only while the completion dialog is up, so a product the material frame
  // holds at another time is not reported as made.
  if (const IItemImpl* product = materials.GetProduct(); product != nullptr && menu.GetCompleteDialog()->IsVisible()) {
    line += ", made " + product->GetName();
  }
  return line;
}

}  // namespace

std::string CraftServiceLine(const ObbertFusionRoot& root) {
  // The first visible service in index order gives the line. A slot may be null, and a visible
  // service of a type not tested here is passed over, so the search goes on.
  for (int32_t i = 0; i < kObbertFusionServiceCount; ++i) {
    const UIObject* service = root.GetService(i);
    if (service == nullptr || !service->IsVisible()) continue;
    if (const auto* appraisal = dynamic_cast<const ObbertFusionAppraisalMenu*>(service)) {
      return CraftNoteAppraisal(*appraisal);
    }
    if (const auto* dismantle = dynamic_cast<const ObbertFusionDismantleMenu*>(service)) {
      return CraftNoteDismantle(*dismantle);
    }
    if (const auto* combine = dynamic_cast<const ObbertFusionCombineMenu*>(service)) return CraftNoteCombine(*combine);
    if (const auto* fusion = dynamic_cast<const ObbertFusionFusionMenu*>(service)) return CraftNoteFusion(*fusion);
    if (const auto* blending = dynamic_cast<const ObbertFusionBlendingMenu*>(service)) {
      return CraftNoteBlending(*blending);
    }
  }
  // No service is open; the caller gets an empty string, not a line.
  return {};
}

}  // namespace play_craft
