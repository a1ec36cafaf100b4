#include "game/dungeon/clearprizes.h"

#include <string>

#include "game/dungeon/messagelog.h"
#include "game/files/textkeyhash.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/equipimpl.h"
#include "game/item/item.h"
#include "game/state/consttext.h"
#include "game/state/textformat.h"
#include "vx/system/logging.h"

namespace {

constexpr const char* kOpeningLine = "const_g_pszRetrievePrizeMsg_0";
constexpr const char* kItemLine = "const_g_pszRetrievePrizeMsg_1";
constexpr const char* kCountedLine = "npc_script_mornstel_0233";

void AddLine(MessageLog* log, const std::string& text) {
  if (log && !text.empty()) log->AddMessage(text);
}

// The prize's value by kind. Tags, containers and money take theirs once
// their item kinds exist; until then the value is left unused.
void ApplyValue(IItemImpl& item, int32_t value) {
  if (!item.IsCategory(eItemCategory::Weapon) && !item.IsCategory(eItemCategory::Shield)) return;
  if (auto* equipment = dynamic_cast<CEquipImpl*>(&item)) equipment->AddLevel(value);
}

bool IsCounted(const PrizeItem& prize) {
  return prize.category == static_cast<int16_t>(eItemCategory::Other) && prize.type == kCountedPrizeType;
}

}  // namespace

int GiveClearPrizes(std::vector<PrizeItem>& pending, const PrizeHandOut& out) {
  if (pending.empty() || !out.items) return 0;
  AddLine(out.log, GetConstText(HashFnv1String(kOpeningLine)));
  int made = 0;
  int counted = 0;
  int unkept = 0;
  for (const PrizeItem& prize : pending) {
    IItemImpl* item = out.items->CreateItem(prize.category, prize.type);
    if (!item) {
      VX_LOG_WARNING << "Clear prizes: the item (" << prize.category << ", " << prize.type
                     << ") could not be made; the prize is lost";
      continue;
    }
    ++made;
    ApplyValue(*item, prize.value);
    if (IsCounted(prize)) {
      ++counted;
    } else {
      AddLine(out.log, FormatConstText(kItemLine, {item->GetLogName()}));
    }
    if (out.store) {
      out.store(item);
    } else {
      out.items->DeleteItem(item, false);
      ++unkept;
    }
  }
  if (counted > 0) AddLine(out.log, FormatConstText(kCountedLine, {counted}));
  if (unkept > 0) {
    VX_LOG_WARNING << "Clear prizes: there is no storage to keep them; " << unkept << " prize items were dropped";
  }
  pending.clear();
  return made;
}
