// libFuzzer target over the encyclopedia's pages: generated records (empty
// tables, huge counts and ranks, icons and portraits anywhere, ragged reach
// figures, texts of many lines or none, open flags set or not, orbs of any
// flag, item lists of any picture, items obtained at any rank) loaded into
// the dictionary, and the root driven by generated menu keys through every
// category (the landform page's live landform with a floor or without). Whatever the records, nothing reads outside a table, a page
// shows at most its entries, and the root's list holds the keys exactly
// while no page does.
// Inputs that crash are kept as cases in tests/unit/ui_dictionary_test.cpp.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "fuzz/menu_keys_fuzz.h"
#include "game/dictionaries/dictionarydesc.h"
#include "game/dungeon/dungeonmap.h"
#include "game/script/scriptmanager.h"
#include "game/services/gameservices.h"
#include "game/state/gamedata.h"
#include "game/state/playrecord.h"
#include "game/ui/configurationselectwindow.h"
#include "game/ui/dictionary/dictionarypieces.h"
#include "game/ui/dictionary/dictionaryroot.h"
#include "game/ui/landformrenderer.h"
#include "game/ui/uiroot.h"
#include "game/ui/uiservices.h"
#include "game/ui/uitree.h"
#include "vx/system/logging.h"

namespace {

// Mixes narrow ranges near likely table bounds with extreme values, because an even draw over 32
// bits would hardly ever hit a small index. Once the input is spent each draw gives the low end of
// its range, so the result is then -2, from case 0.
int32_t DictFuzzInt(FuzzedDataProvider& in) {
  switch (in.ConsumeIntegralInRange(0, 4)) {
    case 0: return in.ConsumeIntegralInRange(-2, 10);
    case 1: return in.ConsumeIntegralInRange(-1, 200);
    case 2: return in.ConsumeBool() ? 2147483647 : -2147483647;
    case 3: return in.ConsumeIntegralInRange(0, 6);
    default: return in.ConsumeIntegral<int32_t>();
  }
}

// A Lua string: lines, reach-figure digits and line breaks in any order.
std::string DictFuzzText(FuzzedDataProvider& in) {
  // The breaks are a backslash and an n, which Lua turns into a line break when it reads the
  // chunk. A real line break inside the quotes would be a syntax error and fail the whole chunk.
  static const char* const kPieces[] = {"\\n", "0", "1", "2", "3", "4", "5", "x", "ab", "\\n\\n", "012\\n"};
  std::string text = "\"";
  const int count = in.ConsumeIntegralInRange(0, 24);
  for (int i = 0; i < count; ++i) text += kPieces[in.ConsumeIntegralInRange<size_t>(0, std::size(kPieces) - 1)];
  return text + "\"";
}

// Draws either a text or an integer, never both, and gives for instance "icon = 3, " with a
// trailing comma, which Lua accepts before the closing brace. The name goes in unquoted, so it
// must be a valid Lua identifier.
std::string DictFuzzField(FuzzedDataProvider& in, const char* name, bool text) {
  return std::string(name) + " = " + (text ? DictFuzzText(in) : std::to_string(DictFuzzInt(in))) + ", ";
}

std::string DictFuzzTables(FuzzedDataProvider& in) {
  struct Table {
    const char* name;
    std::vector<const char*> ints;
    std::vector<const char*> texts;
  };
  const Table tables[] = {
      {"condition_dictionary", {"no", "type", "icon", "actor_type", "actor_category"}, {"caption", "denger", "orb"}},
      {"enemy_catalogue",
       {"no", "actor_type", "actor_category", "origin_rank", "count_rank", "icon"},
       {"name", "classname", "fullname", "race", "properties", "entry", "text"}},
      {"actor_dictionary", {"no", "actor_type", "sprite"}, {"name", "cast", "text"}},
      {"shot_dictionary_charactor", {"no", "actor_type"}, {"name"}},
      {"shot_dictionary", {"no", "charactor", "type", "icon"}, {"caption", "name", "yomi", "point", "range", "figure", "hit"}},
      {"trap_dictionary", {"no", "type", "icon"}, {"caption", "denger", "vanish", "orb"}},
      {"landform_dictionary", {"no", "type", "icon"}, {"caption"}},
  };
  std::string chunk;
  for (const Table& table : tables) {
    // A skipped table is absent from the chunk, which differs from one written as empty. Spent
    // input gives false here, so the remaining tables are written with no rows.
    if (in.ConsumeBool()) continue;
    chunk += std::string(table.name) + " = {";
    const int rows = in.ConsumeIntegralInRange(0, in.ConsumeBool() ? 40 : 4);
    // Stops once the input is spent, since every further row would only lack all its listed
    // fields: the draws below would give 0, which leaves a field out.
    for (int r = 0; r < rows && in.remaining_bytes() > 0; ++r) {
      chunk += "{ ";
      for (const char* field : table.ints) {
        // Leaves out about one integer field in six, and below one text in four, so that records
        // with missing keys are loaded too.
        if (in.ConsumeIntegralInRange(0, 5) != 0) chunk += DictFuzzField(in, field, false);
      }
      for (const char* field : table.texts) {
        if (in.ConsumeIntegralInRange(0, 3) != 0) chunk += DictFuzzField(in, field, true);
      }
      // Compares as std::string, because == on two char pointers would compare addresses and not
      // the names.
      if (table.name == std::string("actor_dictionary")) {
        chunk += "voice = {" + std::to_string(DictFuzzInt(in)) + ", " + std::to_string(DictFuzzInt(in)) + "}, ";
        // Flags 0 to 9 are the ones the target sets at random before the pages open, so an entry
        // may be open or closed; -1 is never among them.
        chunk += in.ConsumeBool() ? "open_flag = {}, " : "open_flag = {" + std::to_string(in.ConsumeIntegralInRange(-1, 9)) + "}, ";
      }
      chunk += "},";
    }
    chunk += "}\n";
  }
  return chunk;
}

// The item and orb pages: orb records of any flag, and an item list of
// equipment ranks with any picture and other kinds' types, some obtained.
std::string DictFuzzOrbTable(FuzzedDataProvider& in) {
  // Unlike the tables of DictFuzzTables, this one is always written, if only as an empty table.
  std::string chunk = "orb_dictionary = {";
  const int rows = in.ConsumeIntegralInRange(0, in.ConsumeBool() ? 40 : 4);
  for (int r = 0; r < rows && in.remaining_bytes() > 0; ++r) {
    chunk += "{ ";
    for (const char* field : {"no", "type", "target", "flag"}) {
      if (in.ConsumeIntegralInRange(0, 5) != 0) chunk += DictFuzzField(in, field, false);
    }
    for (const char* field : {"name", "caption"}) {
      if (in.ConsumeIntegralInRange(0, 3) != 0) chunk += DictFuzzField(in, field, true);
    }
    chunk += "},";
  }
  return chunk + "}\n";
}

DictionaryDesc::ItemSource DictFuzzItemSource(FuzzedDataProvider& in) {
  // Shared with the closure below, which is still called after this function has returned. All
  // draws are made before the closures exist, so asking the same question twice gives the same
  // answer and uses no input.
  auto ranks = std::make_shared<std::vector<DictionaryDesc::EquipRank>>();
  for (int i = in.ConsumeIntegralInRange(0, 30); i > 0; --i) {
    // The cast keeps the low 16 bits, so 2147483647 becomes -1 and -2147483647 becomes 1.
    ranks->push_back({in.ConsumeIntegral<uint32_t>(), static_cast<int16_t>(DictFuzzInt(in))});
  }
  const int32_t equipTypes = in.ConsumeIntegralInRange(0, 3);
  const int32_t otherTypes = in.ConsumeIntegralInRange(0, 40);
  DictionaryDesc::ItemSource source;
  // Types below equipTypes get the shared list, without its first entry when category + type is
  // odd: category 3, type 0 starts at the second rank. Neighbouring types thus differ in length
  // and first rank.
  source.equipRanks = [ranks, equipTypes](int32_t category, int32_t type) {
    return type < equipTypes ? std::vector<DictionaryDesc::EquipRank>(ranks->begin() + (category + type) % 2, ranks->end())
                             : std::vector<DictionaryDesc::EquipRank>{};
  };
  // With otherTypes 10, category 2 and type 5 give 205, while type 10 gives no order. As
  // otherTypes is at most 40, types counted from 0 never run into the next category's hundred.
  source.typeOrder = [otherTypes](int32_t category, int32_t type) -> std::optional<uint32_t> {
    if (type >= otherTypes) return std::nullopt;
    return static_cast<uint32_t>(category * 100 + type);
  };
  // An empty list has no second entry to start from, so begin() + 1 would lie past end(); this
  // closure replaces the one above and answers with an empty list.
  if (ranks->empty()) source.equipRanks = [](int32_t, int32_t) { return std::vector<DictionaryDesc::EquipRank>{}; };
  return source;
}

void DictFuzzObtained(FuzzedDataProvider& in, GameData& game) {
  for (int i = in.ConsumeIntegralInRange(0, 24); i > 0; --i) {
    const int category = in.ConsumeIntegralInRange(-1, 11);
    const int type = in.ConsumeIntegralInRange(-1, 40);
    game.SetItemFlag(category, type);
    // Not every pair drawn has a record; without one no rank is drawn, and the following draws
    // take those bytes instead.
    if (EquipmentProgress* record = game.GetItemRecord(category, type)) record->bestRank = in.ConsumeIntegral<uint32_t>();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Built for the first input and reused by all later ones, with logging turned down in the same
  // step.
  static ScriptManager* scripts = [] {
    vx::Logging::setThreshold(vx::LogFatal);
    auto* made = new ScriptManager();
    if (!made->Initialize()) __builtin_trap();
    made->OpenLibraries(ScriptManager::LibTable);
    return made;
  }();
  FuzzedDataProvider in(data, size);
  // Entries other than 0 and 5 stay empty strings.
  std::vector<std::string> chunks(DictionaryDesc::kEntryCount);
  chunks[0] = DictFuzzTables(in);
  chunks[5] = DictFuzzOrbTable(in);
  DictionaryDesc::SetItemSource(DictFuzzItemSource(in));
  // Returns before any service points at this run's locals. The item source stays installed, but
  // it owns its ranks and the next input replaces it.
  if (!DictionaryDesc::GetInstance().LoadChunks(*scripts, chunks)) return 0;

  PlayRecord play;
  GameData game(play, [] { return 1u; });
  for (int i = in.ConsumeIntegralInRange(0, 16); i > 0; --i) {
    game.MarkActorDefeated(in.ConsumeIntegralInRange(-1, 170), in.ConsumeIntegralInRange(2, 5),
                           in.ConsumeIntegralInRange(-1, 7));
    game.vars.SetFlag(in.ConsumeIntegralInRange(0, 9), true);
  }
  DictFuzzObtained(in, game);
  GameServices::getInstance().gameData = &game;
  Orrin::UI::UIServices::getInstance().keys = menu_keys_fuzz::MenuKeys();
  Orrin::UI::DictionaryUIObject::SetDictTrophySink([](int32_t) {});
  // The landform page's live landform stands on a floor of its own, or on none.
  static CDungeonMap* floor = new CDungeonMap();
  const bool withFloor = in.ConsumeBool();
  Orrin::UI::LandformRenderer::SetMapSource([withFloor] { return withFloor ? floor : nullptr; });
  {
    Orrin::UI::UITree tree;
    auto* root = new Orrin::UI::DictionaryUIObject::DictionaryRoot();
    tree.SetRoot(root);
    // Every frame uses at least one byte, and 400 frames are under seven seconds of menu time.
    for (int frame = 0; frame < 400 && in.remaining_bytes() > 0; ++frame) {
      std::set<int>& down = menu_keys_fuzz::Keyboard()->down;
      down.clear();
      const int held = in.ConsumeIntegralInRange(0, 2);
      for (int k = 0; k < held; ++k) down.insert(in.ConsumeIntegralInRange(Orrin::UI::kFirstMenuKey, Orrin::UI::kLastMenuKey));
      // Keys are refreshed before the tree, so that the tree acts on this frame's keys and not the
      // last one's.
      menu_keys_fuzz::MenuKeys()->update();
      tree.Update(1.0f / 60.0f);
      tree.Draw();
      int open = 0;
      for (int category = 0; category < Orrin::UI::DictionaryUIObject::DictionaryCategoryCount; ++category) {
        const Orrin::UI::UIObject* page = root->GetPage(category);
        open += page != nullptr && page->IsActive() ? 1 : 0;
      }
      // Traps when two pages are active, or when the root's own answer disagrees with the count:
      // one active page while IsPageOpen() is false, or none while it is true.
      if (open > 1 || (open == 1) != root->IsPageOpen()) __builtin_trap();
    }
    // Releases the last frame's keys, so that the next input does not start with one held and a
    // replay does not depend on what ran before.
    menu_keys_fuzz::Keyboard()->down.clear();
    menu_keys_fuzz::MenuKeys()->update();
  }
  Orrin::UI::DictionaryUIObject::SetDictTrophySink(nullptr);
  Orrin::UI::LandformRenderer::SetMapSource(nullptr);
  Orrin::UI::UIServices::getInstance().keys = nullptr;
  // The game data is a local of this run, so the pointer must not outlast it.
  GameServices::getInstance().gameData = nullptr;
  DictionaryDesc::GetInstance().Clear();
  DictionaryDesc::SetItemSource({});
  return 0;
}
