// The world map on the null graphics device with no pictures:
// - BM_WorldMapFrame: one frame of update and draw of the open map with
//   seven destinations, three pieces and the player's picture, the cursor
//   moving down once every three frames (the key held two frames of three;
//   the rows redrawn, the pin moved). Goal: under 0.5 ms.
// - BM_KeyConfigListFrame: one frame of update and draw of the key
//   configuration's open window on its fifteen dungeon keys, the cursor
//   moving down in the same rhythm (eleven rows redrawn). Goal: under 0.5 ms.
#include <benchmark/benchmark.h>

#include <set>
#include <string>

#include "engine/input/heldcodes.h"
#include "game/dictionaries/routedesc.h"
#include "game/dictionaries/worldmaptables.h"
#include "game/save/keyconfig.h"
#include "game/services/gameservices.h"
#include "game/state/gamedata.h"
#include "game/state/gamevarstore.h"
#include "game/state/playrecord.h"
#include "game/ui/keyconfig/keyconfiglist.h"
#include "game/ui/keyconfig/keyconfigscreen.h"
#include "game/ui/uiroot.h"
#include "game/ui/uiservices.h"
#include "game/ui/uitree.h"
#include "game/ui/worldmap/vendalmap.h"
#include "support/menu_bench.h"
#include "support/menu_bench_keys.h"

namespace {

using namespace Orrin::UI;

// Both screens below share this store. It has no state: each lookup gives null, so retaining and
// releasing have nothing to count.
class MapBenchTextures final : public IUITextureStore {
 public:
  void retainTexture(TextureEntry*) override {}
  void releaseTexture(TextureEntry*) override {}
  vx::Texture* resolveTexture(TextureEntry*) override { return nullptr; }
  TextureEntry* getTexture(int32_t, int32_t, uint8_t) override { return nullptr; }
};

// Opens the map in its constructor and leaves the verdict in ok. If the engine did not start, root
// stays null, so a caller must test ok before touching root.
struct MapBenchScreen : MenuBenchEngine {
  MapBenchScreen() {
    if (!ok) return;
    // The tables are one global object, so they are copied before being overwritten, and the
    // destructor puts the copy back for whatever runs next in the process.
    kept = WorldMapTables::getInstance();
    WorldMapTables& tables = WorldMapTables::getInstance();
    tables = WorldMapTables{};
    tables.layers = {{1, 40, 440}, {2, 640, 330}, {3, 800, 60}};
    tables.layerRules = {{-1, {0}, 7}};
    for (int i = 0; i < 7; ++i) {
      FastTravelDest dest;
      dest.name = "place " + std::to_string(i);
      // Flags and dungeon ids run on from the first, and the places lie on a slant: i = 6 gives
      // sprite 15 at (340, 380) and dungeon 7. Each flag is raised in game below, and the closing
      // check wants all seven in the list.
      dest.openFlag = static_cast<int32_t>(eGF::open_route_01) + i;
      dest.spriteId = 9 + i;
      dest.spriteX = 100 + 40 * i;
      dest.spriteY = 200 + 30 * i;
      dest.dungeonId = 1 + i;
      dest.floorCount = 1;
      tables.fastTravel.push_back(dest);
      game.vars.SetFlag(dest.openFlag, true);
    }
    tables.zonePositions = {{0, 300, 580}};
    route.stronghold = true;
    GameServices::getInstance().gameData = &game;
    UIServices::getInstance().renderer = renderer;
    UIServices::getInstance().textures = &textures;
    UIServices::getInstance().keys = &input.keys;
    VendalMapSources sources;
    sources.strongholdFloor = [] { return true; };
    // The sources capture this and hand out the address of the route member, so the screen must
    // stay where it was built while the tree lives.
    sources.route = [this] { return &route; };
    sources.routeAt = [this](int32_t) { return &route; };
    sources.zoneId = [] { return 0; };
    sources.dungeonId = [] { return 0; };
    sources.playerType = [] { return 45; };
    root = new VendalMapRoot(sources);
    tree.SetRoot(root);
    // An empty frame on either side makes MenuOk one short press instead of a key that stays down.
    step({});
    step({MenuOk});
    step({});
    // From here ok means that the map opened, not just that the engine started. The list is looked
    // at only once the root reports that it is done.
    ok = root->IsDone() && root->GetFrame()->GetList()->count == 7;
  }
  ~MapBenchScreen() {
    // The tree goes first, while the services it was given are still registered. The members
    // themselves die only after this body.
    tree.Destroy();
    WorldMapTables::getInstance() = kept;
    UIServices::getInstance() = {};
  }
  // Takes the whole set of keys down in this frame, not the changes since the last one. Input is
  // fed before the update, so the tree sees this frame's keys.
  void step(std::set<int> held) {
    input.frame(std::move(held));
    tree.Update(1.0f / 60.0f);
  }

  MapBenchTextures textures;
  MenuBenchKeys input;
  PlayRecord play;
  // Must stay below play, since members are built in order of declaration and this one is built
  // from play.
  GameData game{play, [] { return 1u; }};
  RouteDesc route;
  WorldMapTables kept;
  UITree tree;
  VendalMapRoot* root = nullptr;
};

void BM_WorldMapFrame(benchmark::State& state) {
  MapBenchScreen screen;
  if (!screen.ok) {
    state.SkipWithError("the null renderer did not start, or the map did not open with its seven destinations");
    return;
  }
  int phase = 0;
  for (auto _ : state) {
    // Starting from 0, the phases run 1, 2, 0: held, held, released. The released frame ends the
    // press, so six frames make two presses.
    phase = (phase + 1) % 3;
    screen.renderer->beginFrame(screen.target.get(), nullptr);
    screen.step(phase != 0 ? std::set<int>{MenuCursorDown} : std::set<int>{});
    screen.tree.Draw();
    screen.renderer->endFrame();
    // Runs every iteration, so the recorded commands do not pile up over the run.
    screen.framework.flush();
  }
  // Both counters are read once after the loop, so they show the last frame and not an average.
  state.counters["cursor"] = screen.root->GetFrame()->GetList()->cursor;
  state.counters["drawn"] = static_cast<double>(screen.tree.GetDrawList().size());
}
BENCHMARK(BM_WorldMapFrame)->Unit(benchmark::kMicrosecond);

// Nothing held on either device: the window only browses.
class KeyBenchDevices final : public Orrin::InputSystem::IHeldCodes {
 public:
  bool isConnected(Orrin::InputSystem::DeviceKind) const override { return true; }
  bool isHeld(Orrin::InputSystem::DeviceKind, int) const override { return false; }
};

struct KeyBenchScreen : MenuBenchEngine {
  KeyBenchScreen() {
    if (!ok) return;
    GameServices::getInstance().keyConfig = &settings;
    UIServices::getInstance().renderer = renderer;
    UIServices::getInstance().textures = &textures;
    UIServices::getInstance().keys = &input.keys;
    root = new KeyConfigUIObject::KeyConfigRoot(&devices);
    tree.SetRoot(root);
    step({});
    step({MenuOk});
    step({});
    ok = root->IsDone() && root->GetWindow()->GetList()->count == 15;
  }
  ~KeyBenchScreen() {
    tree.Destroy();
    // settings dies with this screen, so the global pointer to it is cleared here.
    GameServices::getInstance().keyConfig = nullptr;
    UIServices::getInstance() = {};
  }
  void step(std::set<int> held) {
    input.frame(std::move(held));
    tree.Update(1.0f / 60.0f);
  }

  MapBenchTextures textures;
  KeyBenchDevices devices;
  MenuBenchKeys input;
  GameKeyConfigSetting settings;
  UITree tree;
  KeyConfigUIObject::KeyConfigRoot* root = nullptr;
};

void BM_KeyConfigListFrame(benchmark::State& state) {
  KeyBenchScreen screen;
  if (!screen.ok) {
    state.SkipWithError("the null renderer did not start, or the key window did not open on its fifteen keys");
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
  state.counters["cursor"] = screen.root->GetWindow()->GetList()->cursor;
  state.counters["drawn"] = static_cast<double>(screen.tree.GetDrawList().size());
}
BENCHMARK(BM_KeyConfigListFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
