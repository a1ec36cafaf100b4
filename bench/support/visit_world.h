#pragma once
// The benchmarks' dungeon visit over the sample Lantern Caves (the run
// folder's data, or ORRIN_BENCH_DATA's), with no texture loads (the texture
// container is not running) and a services record of its own. A benchmark
// makes its own world each run: it mounts the archives, Open() makes and
// creates a visit of the first floor, and when it goes the mounts, the
// services record and the log's output are put back as they were, so that
// the benchmarks run between two runs cannot take the visit's data away.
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
  VisitWorld()
      : VisitServices([] { return 5u; }),
        saved(GameServices::getInstance()),
        savedOutputMode(vx::Logging::getOutputMode()) {
    vx::Logging::setOutputMode(0);
    const char* folder = std::getenv("ORRIN_BENCH_DATA");
    std::string base = folder ? folder : ORRIN_RUN_DIR "/data/default/";
    if (base.back() != '/') base += '/';
    for (const char* name : kArchiveNames) FileSystem::Instance().addBaseMount(base, name);
    ready = FileSystem::Instance().createMountFileList();
    Install();
  }
  ~VisitWorld() {
    FileSystem::Instance().finalize();
    GameServices::getInstance() = saved;
    vx::Logging::setOutputMode(savedOutputMode);
  }
  VisitWorld(const VisitWorld&) = delete;
  VisitWorld& operator=(const VisitWorld&) = delete;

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
  int savedOutputMode;
  bool ready = false;
};

}  // namespace bench_visit
