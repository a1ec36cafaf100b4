/*
 * Turns a cleared route's prize lists into items in two separate steps that share the pending
 * list. CollectClearPrizes refills the list, drawing at random where an entry asks for it, so the
 * outcome is settled before any item exists. GiveClearPrizes later makes, values, announces and
 * stores each item, then empties the list. The trophy check stands apart and only reads the play
 * record.
 */
#include "game/dungeon/clearprizes.h"

#include <algorithm>
#include <string>

#include "game/dungeon/messagelog.h"
#include "game/files/textkeyhash.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/equipimpl.h"
#include "game/item/item.h"
#include "game/item/moneyimpl.h"
#include "game/item/sukimaimpl.h"
#include "game/item/tagimpl.h"
#include "game/sound/soundenums.h"
#include "game/state/consttext.h"
#include "game/state/gamerandom.h"
#include "game/state/gamevarstore.h"
#include "game/state/playrecord.h"
#include "game/state/textformat.h"
#include "vx/system/logging.h"

namespace {

constexpr const char* kPrizeOpeningLine = "const_g_pszRetrievePrizeMsg_0";
constexpr const char* kPrizeItemLine = "const_g_pszRetrievePrizeMsg_1";
constexpr const char* kPrizeCountedLine = "npc_script_mornstel_0233";

void AddPrizeLine(MessageLog* log, const std::string& text) {
  if (log && !text.empty()) log->AddMessage(text);
}

bool IsOtherType(const PrizeItem& prize, int16_t type) {
  return prize.category == static_cast<int16_t>(eItemCategory::Other) && prize.type == type;
}

bool IsCountedPrize(const PrizeItem& prize) { return IsOtherType(prize, kCountedPrizeType); }

// Keeps the lowest 8 bits: 260 becomes 4 and -1 becomes 255.
uint8_t LowByte(int32_t value) { return static_cast<uint8_t>(static_cast<uint32_t>(value) & 0xFFu); }

// The prize's value by the kind of item it made; other kinds ignore it.
void ApplyPrizeValue(IItemImpl& item, const PrizeItem& prize) {
  if (item.IsCategory(eItemCategory::Weapon) || item.IsCategory(eItemCategory::Shield)) {
    // The level is added only if the item really is equipment; otherwise the value is dropped.
    if (auto* equipment = dynamic_cast<CEquipImpl*>(&item)) equipment->AddLevel(prize.value);
  } else if (CTagImpl* tag = AsTag(&item)) {
    // Tags hold at most 10 uses; capping the addition keeps the byte sum from wrapping.
    tag->AddUses(std::min<int>(LowByte(prize.value), CTagImpl::kMaxUses));
  } else if (CSukimaImpl* bag = AsSukima(&item)) {
    bag->SetCapacity(LowByte(prize.value));
  } else if (IsOtherType(prize, Money::kType) || IsOtherType(prize, EndowedMoney::kType)) {
    if (auto* coins = dynamic_cast<Money*>(&item)) {
      // An amount past the coins' maximum would fail the next load's check.
      const int64_t amount = std::clamp<int64_t>(prize.value, 0, Money::kMaxAmount);
      coins->SetAmount(static_cast<uint32_t>(amount));
    }
  }
}

}  // namespace

void CollectClearPrizes(std::vector<PrizeItem>& pending, const RouteDesc& route, const GameVarStore& vars) {
  // The flag is read as it stands at this call. If it were already set for the present clearing, a
  // first clear would get the later prizes.
  const bool clearedBefore = route.clearFlag >= 0 && vars.GetFlag(route.clearFlag);
  pending.clear();
  BuildPrizeList(pending, clearedBefore ? route.laterPrizes : route.firstTimePrizes);
}

void BuildPrizeList(std::vector<PrizeItem>& pending, const std::vector<RoutePrize>& entries) {
  for (const RoutePrize& entry : entries) {
    switch (static_cast<ePrizeHowToGet>(entry.howToGet)) {
      case ePrizeHowToGet::Draw: {
        if (entry.prizes.empty()) break;  // nothing to draw from
        // The highest index of the list; the check above keeps it from being -1.
        const int32_t last = static_cast<int32_t>(entry.prizes.size()) - 1;
        // A count of 0 or less draws nothing.
        for (int32_t i = 0; i < entry.count; ++i) {
          pending.push_back(entry.prizes[static_cast<size_t>(RandomFacade::Instance().Range(0, last))]);
        }
        break;
      }
      case ePrizeHowToGet::All:
        pending.insert(pending.end(), entry.prizes.begin(), entry.prizes.end());
        break;
      default:
        break;
    }
  }
}

int GiveClearPrizes(std::vector<PrizeItem>& pending, const PrizeHandOut& out) {
  // Without an item manager the list is left as it is, so the prizes stay pending.
  if (pending.empty() || !out.items) return 0;
  AddPrizeLine(out.log, GetConstText(HashFnv1String(kPrizeOpeningLine)));
  int made = 0;
  int counted = 0;
  int unkept = 0;
  for (const PrizeItem& prize : pending) {
    IItemImpl* item = out.items->CreateItem(prize.category, prize.type);
    if (!item) {
      VX_LOG_WARNING << "Clear prizes: the item (" << prize.category << ", " << prize.type
                     << ") could not be made; the prize is lost";
      // The loop goes on to the next prize, but this one still leaves with the list at the end.
      continue;
    }
    ++made;
    // The value goes in before the name is read and the item handed over, so both steps see the
    // finished item.
    ApplyPrizeValue(*item, prize);
    if (IsCountedPrize(prize)) {
      ++counted;
    } else {
      AddPrizeLine(out.log, FormatConstText(kPrizeItemLine, {item->GetLogName()}));
    }
    // The item is not touched after this point, since it has been passed on or deleted.
    if (out.store) {
      out.store(item);
    } else {
      out.items->DeleteItem(item, false);
      ++unkept;
    }
  }
  // Three counted prizes give a single line with the number 3; ones that could not be made are not
  // in it.
  if (counted > 0) AddPrizeLine(out.log, FormatConstText(kPrizeCountedLine, {counted}));
  if (unkept > 0) {
    VX_LOG_WARNING << "Clear prizes: there is no storage to keep them; " << unkept << " prize items were dropped";
  }
  // Emptying the list keeps a second call from handing out the same prizes again.
  pending.clear();
  return made;
}

bool CheckStrongestTrophy(PlayRecord& record, const std::function<void(int trophy)>& unlock) {
  int count = 0;
  for (size_t i = 0; i < record.CharacterPlayRecordCount(); ++i) {
    const CharacterPlayRecord* character = record.GetCharacterPlayRecord(i);
    // The comparison is strict, so level 99 is the first that counts.
    if (character && character->highestLevel > kStrongestLevel) ++count;
  }
  for (const PartnerRecord& partner : record.PartnerRecords()) {
    if (partner.maxLevel > kStrongestLevel) ++count;
  }
  // Nothing here remembers an earlier unlock: each call that finds enough characters runs the
  // callback again.
  if (count < kStrongestCharacterCount || !unlock) return false;
  unlock(static_cast<int>(eTrophy::TheStrongest));
  return true;
}
