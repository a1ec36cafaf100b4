// The encyclopedia's item page on the null graphics device with no pictures:
// - BM_DictionaryItemFrame: one frame of update and draw of the open item page
//   on its amulet tab of 25 entries, each amulet obtained with 15 orbs (the
//   orb table full), the cursor moving down once every three frames (the key
//   held two frames of three; the rows and the pane refilled). Goal: under
//   0.5 ms.
#include <benchmark/benchmark.h>

#include <set>
#include <string>
#include <vector>

#include "game/dictionaries/dictionarydesc.h"
#include "game/script/scriptmanager.h"
#include "game/services/gameservices.h"
#include "game/state/gamedata.h"
#include "game/state/playrecord.h"
#include "game/ui/dictionary/dictionaryroot.h"
#include "game/ui/dictionary/itemdictionary.h"
#include "game/ui/uiroot.h"
#include "game/ui/uiservices.h"
#include "game/ui/uitree.h"
#include "support/menu_bench.h"
#include "support/menu_bench_keys.h"
#include "unit/support/item_database_chunks.h"

namespace {

using namespace Orrin::UI;
using namespace Orrin::UI::DictionaryUIObject;

constexpr int kListBenchAmulets = 25;

class ListBenchTextures final : public IUITextureStore {
 public:
  void retainTexture(TextureEntry*) override {}
  void releaseTexture(TextureEntry*) override {}
  vx::Texture* resolveTexture(TextureEntry*) override { return nullptr; }
  TextureEntry* getTexture(int32_t, int32_t, uint8_t) override { return nullptr; }
};

// Amulets 0 to 24 of one rank with 15 orbs each and a name; no other equipment.
std::vector<std::string> ListBenchItemChunks() {
  std::vector<std::string> chunks = orrin::test::EmptyItemDescChunks();
  chunks[0] += "for i = 1, #Desc do Desc[i] = {} end\n";
  chunks[1] += "for i = 1, #Desc do Desc[i] = {} end\n";
  chunks[2] += "for i = 1, #Desc do Desc[i] = {} end\nfor i = 1, " + std::to_string(kListBenchAmulets) +
               " do Desc[i] = { { order = i, orbs = { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15 } } } end\n";
  chunks[12] += "for t = 1, " + std::to_string(kListBenchAmulets) +
                " do CaptionDesc[3][t] = { { name = 'Charm ' .. t, caption = 'A charm\\nof many orbs' } } end\n";
  return chunks;
}

struct ListBenchScreen : MenuBenchEngine {
  ListBenchScreen() {
    if (!ok) return;
    ok = items.load(ListBenchItemChunks()) && scripts.Initialize();
    if (!ok) return;
    scripts.OpenLibraries(ScriptManager::LibTable);
    ok = DictionaryDesc::GetInstance().LoadChunks(scripts, std::vector<std::string>(DictionaryDesc::kEntryCount));
    for (int type = 0; type < kListBenchAmulets; ++type) game.SetItemFlag(2, type);
    GameServices::getInstance().gameData = &game;
    UIServices::getInstance().renderer = renderer;
    UIServices::getInstance().textures = &textures;
    UIServices::getInstance().keys = &input.keys;
    root = new DictionaryRoot();
    tree.SetRoot(root);
    step({});
    // A key acts on its first repeat, the frame after the press.
    for (int i = 0; i < ItemCategory; ++i) {
      step({MenuCursorDown});
      step({MenuCursorDown});
      step({});
    }
    step({MenuOk});
    step({});
    for (int i = 0; i < 2; ++i) {
      step({MenuTabRight});
      step({MenuTabRight});
      step({});
    }
    auto* page = static_cast<ItemDictionary*>(root->GetPage(ItemCategory));
    ok = ok && root->IsPageOpen() && page->IsActive() && page->GetCurrentTab() == 2 &&
         page->GetTab(2)->count == kListBenchAmulets;
  }
  ~ListBenchScreen() {
    tree.Destroy();
    DictionaryDesc::GetInstance().Clear();
    UIServices::getInstance() = {};
    GameServices::getInstance().gameData = nullptr;
  }
  void step(std::set<int> held) {
    input.frame(std::move(held));
    tree.Update(1.0f / 60.0f);
  }

  ListBenchTextures textures;
  MenuBenchKeys input;
  orrin::test::LoadedItemDatabase items;
  ScriptManager scripts;
  PlayRecord play;
  GameData game{play, [] { return 1u; }};
  UITree tree;
  DictionaryRoot* root = nullptr;
};

void BM_DictionaryItemFrame(benchmark::State& state) {
  ListBenchScreen screen;
  if (!screen.ok) {
    state.SkipWithError("the null renderer did not start, or the item page did not open on its amulets");
    return;
  }
  int phase = 0;
  for (auto _ : state) {
    phase = (phase + 1) % 3;
    screen.renderer->beginFrame(screen.target.get(), nullptr);
    screen.step(phase != 0 ? std::set<int>{MenuCursorDown} : std::set<int>{});
    screen.tree.Draw();
    screen.renderer->endFrame();
    screen.framework.flush();
  }
  state.counters["drawn"] = static_cast<double>(screen.tree.GetDrawList().size());
}
BENCHMARK(BM_DictionaryItemFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
