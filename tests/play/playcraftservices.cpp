#include "play/playcraftservices.h"

#include <cstdint>
#include <map>
#include <string>

#include "game/app/gamemanager.h"
#include "game/item/item.h"
#include "game/state/gamedata.h"
#include "game/ui/craftshop/appraise/obbertfusionappraisal.h"
#include "game/ui/craftshop/dismantle/obbertfusiondismantle.h"
#include "game/ui/craftshop/obbertfusiondialogs.h"
#include "game/ui/craftshop/obbertfusionroot.h"

namespace play_craft {
namespace {

using namespace Orrin::UI;

std::string CraftNoteDwimble() {
  return ", dwimble " + std::to_string(CGameManager::GetInstance()->getGameData().FuelCarried());
}

std::string CraftNoteCursor(int32_t cursor, const IItemImpl* item) {
  return ", cursor " + std::to_string(cursor) + " " + (item != nullptr ? item->GetName() : std::string("-"));
}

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
  const DismantleEntry* entry = result ? nullptr : tab.GetCursorEntry();
  std::string line = std::string("dismantling: ") + (frame.IsFromStorage() ? "storage" : "party") + ", tab " +
                     std::to_string(frame.GetCurrentTab()) + ", " + std::to_string(tab.GetCount()) + " entries" +
                     CraftNoteCursor(tab.Cursor().cursor, entry != nullptr ? entry->item : nullptr) + ", marked " +
                     std::to_string(tab.GetMarkedCount()) + ", yield " +
                     (frame.IsShownYieldUnknown() ? std::string("?") : std::to_string(frame.GetShownYield())) +
                     CraftNoteDwimble();
  if (menu.GetWarning()->IsVisible()) line += ", warning";
  if (menu.GetConfirm()->IsVisible()) {
    line += ", confirming total " +
            (menu.GetConfirm()->IsTotalUnknown() ? std::string("?") : std::to_string(menu.GetConfirm()->GetTotal()));
  }
  if (result) {
    line += ", result";
    for (const auto& [type, count] : menu.GetMessageBox()->GetCounts()) {
      line += " " + std::to_string(type) + " x" + std::to_string(count);
    }
  }
  return line;
}

}  // namespace

std::string CraftServiceLine(const ObbertFusionRoot& root) {
  for (int32_t i = 0; i < kObbertFusionServiceCount; ++i) {
    const UIObject* service = root.GetService(i);
    if (service == nullptr || !service->IsVisible()) continue;
    if (const auto* appraisal = dynamic_cast<const ObbertFusionAppraisalMenu*>(service)) {
      return CraftNoteAppraisal(*appraisal);
    }
    if (const auto* dismantle = dynamic_cast<const ObbertFusionDismantleMenu*>(service)) {
      return CraftNoteDismantle(*dismantle);
    }
  }
  return {};
}

}  // namespace play_craft
