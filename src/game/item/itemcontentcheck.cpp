/*
 * Checks the loaded item database for contradictions between its tables and appends a readable
 * line to the caller's list for each problem found. CheckItemContent loads the database, runs
 * CheckLoadedItemDatabase and frees the tables again; the latter can also run alone on a database
 * that is already loaded. Table lengths are compared first, then ranks, orb formats, captions and
 * the global rarity lists. A finding does not stop the later checks, so one run reports problems
 * from all of them.
 */
#include "game/item/itemcontentcheck.h"

#include <cctype>
#include <memory>
#include <string>

#include "game/item/itemdatabase.h"
#include "game/item/itemdatabasestore.h"
#include "game/item/orbdata.h"
#include "game/resource/fileid.h"

namespace {

constexpr int32_t kEnglish = 1;
constexpr int32_t kCaptionEntry = 12;
constexpr int32_t kGlobalEntry = 11;

std::string entryName(int32_t entry) { return "item_desc.spk[" + std::to_string(entry) + "]"; }

// Serves categories 0 to 2. Messages add 1 to each index, so type 0, rank 2 is reported as
// Desc[1][3].
void checkRanks(int32_t category, std::vector<std::string>& problems) {
  const int32_t texCount = category == 0 ? kWeaponTexTypeCount : kShieldTexTypeCount;
  for (int32_t type = 0; type < ItemTypeCount(category); ++type) {
    const EquipRankList* ranks = GetEquipRankTable(category, type);
    const std::string where = entryName(category) + ": Desc[" + std::to_string(type + 1) + "]";
    if (ranks == nullptr || ranks->empty()) {
      problems.push_back(where + ": the type has no rank");
      // Without ranks there is nothing to compare, and the loop below would dereference a null
      // list.
      continue;
    }
    for (size_t r = 0; r < ranks->size(); ++r) {
      const EquipRankDesc& rank = (*ranks)[r];
      // Equal neighbours pass: levels 3, 5, 5 are accepted, while 3, 5, 4 reports the third rank.
      if (r > 0 && rank.level < (*ranks)[r - 1].level) {
        problems.push_back(where + "[" + std::to_string(r + 1) + "]: level " + std::to_string(rank.level) +
                           " is below the rank before it");
      }
      // Accepts -1 and 0 to texCount - 1. Category 2 is left out, since texCount then holds the
      // shield count.
      if (category < 2 && (rank.tex < -1 || rank.tex >= texCount)) {
        problems.push_back(where + "[" + std::to_string(r + 1) + "]: tex " + std::to_string(rank.tex) +
                           " names no appearance");
      }
      // The rank index doubles as the caption variant, so each rank needs its own text.
      if (GetItemText(category, type, static_cast<int32_t>(r)) == nullptr) {
        problems.push_back(where + "[" + std::to_string(r + 1) + "]: the rank has no name in CaptionDesc[" +
                           std::to_string(category + 1) + "][" + std::to_string(type + 1) + "]");
      }
    }
  }
}

// Every orb whose kind has text arguments formats its description's text.
void checkOrbFormats(std::vector<std::string>& problems) {
  for (int32_t type = 0; type < kOrbTypeCount; ++type) {
    const OrbDesc* desc = GetOrbDesc(type);
    if (desc == nullptr || desc->format.empty() || GetOrbKind(type) == eOrbKind::Base) continue;
    const std::unique_ptr<OrbData> orb = CreateOrbData(type);
    char buffer[OrbData::kTextBufferSize];
    if (orb && !orb->FormatText(buffer, desc->format.c_str())) {
      problems.push_back(entryName(8) + ": Desc[" + std::to_string(type + 1) + "]: the format \"" + desc->format +
                         "\" is refused");
    }
  }
}

// The reader takes tab characters out of the captions, so a tab written
// between two sentences leaves them run together ("wood.Light").
void checkCaptions(std::vector<std::string>& problems) {
  const Orrin::Tables::ItemCaptionTables& tables = Orrin::Tables::itemCaptionTables();
  for (size_t category = 0; category < tables.size(); ++category) {
    for (size_t type = 0; type < tables[category].size(); ++type) {
      for (size_t variant = 0; variant < tables[category][type].size(); ++variant) {
        const std::string& caption = tables[category][type][variant].caption;
        // Starts at 1 so that caption[i - 1] exists; an empty caption skips the loop.
        for (size_t i = 1; i < caption.size(); ++i) {
          const char end = caption[i - 1];
          // In "wood.Light" the pair is '.' and 'L', which is reported; "wood. Light" and "1.5"
          // pass. The cast matters because isupper is undefined for negative char values, which
          // bytes outside ASCII can give.
          if ((end == '.' || end == '!' || end == '?') && std::isupper(static_cast<unsigned char>(caption[i]))) {
            problems.push_back(entryName(kCaptionEntry) + ": CaptionDesc[" + std::to_string(category + 1) + "][" +
                               std::to_string(type + 1) + "] variant " + std::to_string(variant + 1) +
                               ": the caption runs two sentences together: \"" + caption + "\"");
            // One report per caption is enough, as the message quotes it whole.
            break;
          }
        }
      }
    }
  }
}

}  // namespace

// Needs the database loaded, and only appends to problems, so earlier findings stay.
void CheckLoadedItemDatabase(std::vector<std::string>& problems) {
  const ItemDatabaseStore& store = ItemDatabaseStore::getInstance();
  for (int32_t entry = 0; entry < kItemDescEntryCount; ++entry) {
    // The global entry has no list of types to count; its lists are tested for emptiness at the
    // end.
    if (entry == kGlobalEntry) continue;
    // The caption entry is counted by category, every other one by its types.
    const int32_t expected = entry == kCaptionEntry ? kItemCategoryCount : ItemTypeCount(entry);
    const int32_t length = store.sourceLengths[static_cast<size_t>(entry)];
    if (length != expected) {
      problems.push_back(entryName(entry) + ": " + (entry == kCaptionEntry ? "CaptionDesc" : "Desc") + " holds " +
                         std::to_string(length) + " entries, not " + std::to_string(expected));
    }
  }
  for (int32_t category = 0; category < kItemCategoryCount; ++category) {
    const size_t types = Orrin::Tables::itemCaptionTables()[static_cast<size_t>(category)].size();
    if (types != static_cast<size_t>(ItemTypeCount(category))) {
      problems.push_back(entryName(kCaptionEntry) + ": CaptionDesc[" + std::to_string(category + 1) + "] names " +
                         std::to_string(types) + " types, not " + std::to_string(ItemTypeCount(category)));
    }
  }
  for (int32_t category = 0; category <= 2; ++category) checkRanks(category, problems);
  checkOrbFormats(problems);
  checkCaptions(problems);
  if (const ItemGlobalDesc* global = GetItemGlobalDesc()) {
    const std::pair<const char*, const std::vector<uint8_t>*> lists[] = {
        {"RarityMaxLevel", &global->RarityMaxLevel}, {"RarityMaxAttack", &global->RarityMaxAttack},
        {"RarityMaxDefense", &global->RarityMaxDefense}, {"RarityMaxAug", &global->RarityMaxAug},
        {"RarityMaxOrbSlot", &global->RarityMaxOrbSlot}};
    for (const auto& [key, list] : lists) {
      if (list->empty()) problems.push_back(entryName(kGlobalEntry) + ": Desc." + key + " is empty");
    }
  }
}

// True when this run added no problem. The tables are freed on both paths, so pointers into them
// must not be kept across this call.
bool CheckItemContent(ScriptManager& scripts, std::vector<std::string>& problems) {
  FileId fileId;
  if (!LoadItemDatabase(fileId, scripts, kEnglish)) {
    problems.push_back("the item database does not load (see the log above)");
    FreeItemDatabase();
    return false;
  }
  // The list may already hold findings from elsewhere, so success is judged by growth, not by
  // emptiness.
  const size_t before = problems.size();
  CheckLoadedItemDatabase(problems);
  // Freed only after the checks, which read the tables; the messages are strings of their own and
  // outlive them.
  FreeItemDatabase();
  return problems.size() == before;
}
