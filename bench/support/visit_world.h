#pragma once
// The benchmarks' dungeon visit over the sample Lantern Caves (the run
// folder's data, or ORRIN_BENCH_DATA's), with no texture loads (the texture
// container is not running) and a services record of its own: World() mounts
// the archives once; Open() makes and creates a visit of the first floor.
#include <cstdlib>
#include <memory>
#include <string>

#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonrelay.h"
#include "game/files/filesystem.h"
#include "game/menu/dungeonscreens.h"
#include "game/services/gameservices.h"
#include "game/state/gamedata.h"
#include "unit/support/visit_services.h"
#include "vx/system/logging.h"

namespace bench_visit {

struct VisitWorld : orrin::test::VisitServices {
  VisitWorld() : VisitServices([] { return 5u; }), saved(GameServices::getInstance()) {
    vx::Logging::setOutputMode(0);
    const char* folder = std::getenv("ORRIN_BENCH_DATA");
    std::string base = folder ? folder : ORRIN_RUN_DIR "/data/default/";
    if (base.back() != '/') base += '/';
    for (const char* name : kArchiveNames) FileSystem::Instance().addBaseMount(base, name);
    ready = FileSystem::Instance().createMountFileList();
    Install();
  }
  ~VisitWorld() { GameServices::getInstance() = saved; }

  // A new visit of the Lantern Caves' first floor, made and created.
  std::unique_ptr<CDungeon> Open() {
    game_.Reset();
    StartFreshRun(77);
    DungeonRelay::getInstance().Reset();
    auto dungeon = std::make_unique<CDungeon>(MakeVisitScreens());
    if (!dungeon->Initialize() || !dungeon->Create()) return nullptr;
    return dungeon;
  }

  GameServices saved;
  bool ready = false;
};

inline VisitWorld& World() {
  static VisitWorld world;
  return world;
}

}  // namespace bench_visit
