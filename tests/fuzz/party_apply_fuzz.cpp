// libFuzzer target: a saved run read from arbitrary bytes (GameData::Read at
// the version of the first byte, as fuzz_game_data does), its carried party
// then applied to the live player and partner of the sample dungeon's first
// floor, and a few frames played. The visit is set up once; after each input
// the actors' bags are emptied so that inputs do not pile items up. Needs a
// built data folder, by default the test build's run folder (ORRIN_FUZZ_DATA
// overrides it). The visit is torn down at exit, before the leak check:
//   build/fuzz/tests/fuzz/fuzz_party_apply -max_total_time=600 corpus/party state/seeds/game_data
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "fuzz/visit_fuzz.h"
#include "game/adventure/adventuresystem.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/dungeonrelay.h"
#include "game/dungeon/partysnapshot.h"
#include "game/item/dungeonitemmanager.h"
#include "game/files/binaryio.h"
#include "game/menu/dungeonscreens.h"
#include "game/state/dungeonrunrecord.h"
#include "vx/system/logging.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kSetupFrames = 3000;
constexpr int kPlayFrames = 3;
// A partner the sample dungeon accepts.
constexpr int16_t kPartnerType = 46;

struct World : visit_fuzz::Services {
  CDungeon dungeon{MakeVisitScreens()};
  visit_fuzz::CurrentVisit current{dungeon};
};

World* g_world = nullptr;

// The visit's floor, actors and items go with it, so the leak check at exit
// finds only what an input lost.
void TearDown() {
  delete g_world;
  g_world = nullptr;
  DestroyDungeonItemManager();
}

void Frame() {
  g_world->fade.Finish();
  if (CAdventureSystem* adventure = g_world->dungeon.GetAdventure(); adventure && adventure->IsRunning()) {
    adventure->End();
  }
  g_world->dungeon.Update(kFrame);
  g_world->dungeon.RegisterDraw();
  g_world->queue.Clear();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  vx::Logging::setOutputMode(0);  // skipped snapshots and ids log a line each; keep the run quiet
  visit_fuzz::MountData();
  g_world = new World();
  visit_fuzz::Install(*g_world);
  GameData& game = g_world->game;
  visit_fuzz::EnterDungeonOne(game, 0);
  game.AddPartyMember(kPartnerType);
  DungeonHost host;
  host.effectPlaying = [](int32_t) { return false; };
  g_world->dungeon.SetHost(host);
  if (!g_world->dungeon.Initialize() || !g_world->dungeon.Create()) std::abort();
  for (int frame = 0; frame < kSetupFrames && g_world->dungeon.GetState() != CDungeon::FloorPlayState; ++frame) {
    Frame();
  }
  if (g_world->dungeon.GetState() != CDungeon::FloorPlayState || !g_world->dungeon.GetMap()->GetViewer()) std::abort();
  // Registered after the game's own statics, so it runs before they go.
  if (std::atexit(TearDown) != 0) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  CDungeon& dungeon = g_world->dungeon;
  CDungeonMap* map = dungeon.GetMap();
  if (dungeon.GetState() != CDungeon::FloorPlayState || !map || !map->GetViewer()) return 0;
  const std::vector<uint8_t> bytes(data + 1, data + size);
  {
    PlayRecord record;
    record.SetClock([] { return uint64_t{1}; });
    GameData saved(record, [] { return 7u; });
    BinaryReader reader(bytes, data[0] & 0x07);
    saved.Read(reader);
    ApplyParty(saved.run.party, *map, true);
  }
  for (int frame = 0; frame < kPlayFrames && dungeon.GetState() == CDungeon::FloorPlayState; ++frame) Frame();
  // Back to empty bags: an owning capture takes the items, clearing it deletes them.
  if (dungeon.GetState() == CDungeon::FloorPlayState && dungeon.GetMap()) {
    PartySnapshot scratch;
    CaptureParty(scratch, *dungeon.GetMap(), false, false);
    scratch.Clear();
  }
  return 0;
}
