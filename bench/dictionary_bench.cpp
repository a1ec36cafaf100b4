// The encyclopedia on the null graphics device with no pictures:
// - BM_DictionaryConditionFrame: one frame of update and draw of the open
//   condition page over 20 records, the cursor moving right once every three
//   frames (the key held two frames of three; the pane refilled with its
//   picture). Goal: under 0.5 ms.
// - BM_DictionaryEnemyFrame: the same on the enemy page over 20 met
//   families, each selection rebuilding the actor picture. Goal: under 0.5 ms.
// - BM_DictionaryLandformFrame: one frame of update and draw of the open
//   landform page over 20 records with its live landform on a floor of its
//   own, the cursor still (arg 0: the landform's animation alone) or moving
//   right once every three frames (arg 1: each selection sets up a fresh
//   landform). Goal: under 0.5 ms.
// - BM_DictionaryEnemyActivation: showing the enemy page over 154 families of
//   six ranks, every rank met (the count, the list and the first page).
#include <benchmark/benchmark.h>

#include <set>
#include <string>
#include <vector>

#include "game/dictionaries/dictionarydesc.h"
#include "game/dungeon/dungeonmap.h"
#include "game/script/scriptmanager.h"
#include "game/services/gameservices.h"
#include "game/state/gamedata.h"
#include "game/state/playrecord.h"
#include "game/ui/dictionary/dictionaryroot.h"
#include "game/ui/dictionary/dictionarypieces.h"
#include "game/ui/dictionary/enemydictionary.h"
#include "game/ui/landformrenderer.h"
#include "game/ui/uiroot.h"
#include "game/ui/uiservices.h"
#include "game/ui/uitree.h"
#include "support/menu_bench.h"
#include "support/menu_bench_keys.h"

namespace {

using namespace Orrin::UI;
using namespace Orrin::UI::DictionaryUIObject;

class DictBenchTextures final : public IUITextureStore {
 public:
  void retainTexture(TextureEntry*) override {}
  void releaseTexture(TextureEntry*) override {}
  vx::Texture* resolveTexture(TextureEntry*) override { return nullptr; }
  TextureEntry* getTexture(int32_t, int32_t, uint8_t) override { return nullptr; }
};

// The records: `families` enemy families of `ranks` ranks each and 20 conditions.
std::string DictBenchTables(int families, int ranks) {
  std::string tables = "enemy_catalogue = {";
  for (int i = 0; i < families; ++i) {
    tables += "{ no = " + std::to_string(i + 1) + ", actor_type = " + std::to_string(i % 160) +
              ", actor_category = 3, origin_rank = 0, count_rank = " + std::to_string(ranks) + ", icon = " +
              std::to_string(i % 150) + ", name = \"E\", classname = \"C\", text = \"a\\nb\\nc\" },";
  }
  tables += "} condition_dictionary = {";
  for (int i = 0; i < 20; ++i) {
    tables += "{ no = " + std::to_string(i + 1) + ", type = " + std::to_string(i) + ", caption = \"x\\ny\", icon = " +
              std::to_string(i) + " },";
  }
  tables += "} landform_dictionary = {";
  for (int i = 0; i < 20; ++i) {
    tables += "{ no = " + std::to_string(i + 1) + ", type = " + std::to_string((i * 3) % 31) +
              ", caption = \"x\\ny\", icon = " + std::to_string(i) + " },";
  }
  return tables + "}";
}

struct DictBenchScreen : MenuBenchEngine {
  DictBenchScreen(int category, int families, int ranks) {
    if (!ok) return;
    ok = scripts.Initialize();
    if (!ok) return;
    scripts.OpenLibraries(ScriptManager::LibTable);
    std::vector<std::string> chunks(DictionaryDesc::kEntryCount);
    chunks[0] = DictBenchTables(families, ranks);
    ok = DictionaryDesc::GetInstance().LoadChunks(scripts, chunks);
    for (int type = 0; type < 160; ++type) {
      for (int rank = 0; rank < ranks; ++rank) game.MarkActorDefeated(type, 3, rank);
    }
    GameServices::getInstance().gameData = &game;
    UIServices::getInstance().renderer = renderer;
    UIServices::getInstance().textures = &textures;
    UIServices::getInstance().keys = &input.keys;
    SetDictTrophySink([](int32_t) {});
    LandformRenderer::SetMapSource([this] { return &floor; });
    root = new DictionaryRoot();
    tree.SetRoot(root);
    step({});
    // A cursor key acts on its first repeat, the frame after the press.
    for (int i = 0; i < category; ++i) {
      step({MenuCursorDown});
      step({MenuCursorDown});
      step({});
    }
    step({MenuOk});
    step({});
    ok = ok && root->IsPageOpen() && root->GetPage(category)->IsActive();
  }
  ~DictBenchScreen() {
    tree.Destroy();
    SetDictTrophySink(nullptr);
    LandformRenderer::SetMapSource(nullptr);
    DictionaryDesc::GetInstance().Clear();
    UIServices::getInstance() = {};
  }
  void step(std::set<int> held) {
    input.frame(std::move(held));
    tree.Update(1.0f / 60.0f);
  }
  void frames(benchmark::State& state, bool moving = true) {
    int phase = 0;
    for (auto _ : state) {
      phase = moving ? (phase + 1) % 3 : 0;
      renderer->beginFrame(target.get(), nullptr);
      step(phase != 0 ? std::set<int>{MenuCursorRight} : std::set<int>{});
      tree.Draw();
      renderer->endFrame();
      framework.flush();
    }
    state.counters["drawn"] = static_cast<double>(tree.GetDrawList().size());
  }

  DictBenchTextures textures;
  CDungeonMap floor;
  MenuBenchKeys input;
  ScriptManager scripts;
  PlayRecord play;
  GameData game{play, [] { return 1u; }};
  UITree tree;
  DictionaryRoot* root = nullptr;
};

void BM_DictionaryConditionFrame(benchmark::State& state) {
  DictBenchScreen screen(ConditionCategory, 20, 1);
  if (!screen.ok) {
    state.SkipWithError("the null renderer did not start, or the condition page did not open");
    return;
  }
  screen.frames(state);
}
BENCHMARK(BM_DictionaryConditionFrame)->Unit(benchmark::kMicrosecond);

void BM_DictionaryEnemyFrame(benchmark::State& state) {
  DictBenchScreen screen(EnemyCategory, 20, 2);
  if (!screen.ok) {
    state.SkipWithError("the null renderer did not start, or the enemy page did not open");
    return;
  }
  screen.frames(state);
}
BENCHMARK(BM_DictionaryEnemyFrame)->Unit(benchmark::kMicrosecond);

void BM_DictionaryLandformFrame(benchmark::State& state) {
  DictBenchScreen screen(LandformCategory, 20, 1);
  if (!screen.ok) {
    state.SkipWithError("the null renderer did not start, or the landform page did not open");
    return;
  }
  screen.frames(state, state.range(0) != 0);
}
BENCHMARK(BM_DictionaryLandformFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_DictionaryEnemyActivation(benchmark::State& state) {
  DictBenchScreen screen(EnemyCategory, 154, 6);
  if (!screen.ok) {
    state.SkipWithError("the null renderer did not start, or the enemy page did not open");
    return;
  }
  UIObject* page = screen.root->GetPage(EnemyCategory);
  for (auto _ : state) {
    page->Hide();
    page->Show();
  }
  state.counters["listed"] = static_cast<double>(static_cast<EnemyDictionary*>(page)->GetRecords().size());
}
BENCHMARK(BM_DictionaryEnemyActivation)->Unit(benchmark::kMicrosecond);

}  // namespace
