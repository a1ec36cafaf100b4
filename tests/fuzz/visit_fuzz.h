#pragma once
// Shared set-up of the fuzz targets that visit the sample dungeon: the built
// data folder mounted (ORRIN_FUZZ_DATA in the environment, else the folder
// the target was built with, by default the test build's run folder) and the
// game services a visit reaches, handed to GameServices.
#include <cstdlib>
#include <string>

#include "game/files/filesystem.h"
#include "game/render/renderqueue.h"
#include "game/render/screenfade.h"
#include "game/resource/bmpfont.h"
#include "game/services/gameservices.h"
#include "game/state/gamedata.h"
#include "game/state/playrecord.h"

#ifndef ORRIN_FUZZ_DATA
#define ORRIN_FUZZ_DATA "build/test/run/data/default/"
#endif

namespace visit_fuzz {

struct Services {
  PlayRecord record;
  GameData game{record, [] { return 3u; }};
  ScreenFade fade;
  Orrin::Graphics::QzRenderQueue queue;
  Orrin::FontLib::CBmpFont fonts[GameServices::kFontCount];
};

// Mounts the data folder's archives; aborts when their file list cannot be
// made, as no input could then be run.
inline void MountData() {
  const char* folder = std::getenv("ORRIN_FUZZ_DATA");
  std::string base = folder ? folder : ORRIN_FUZZ_DATA;
  if (base.empty() || base.back() != '/') base += '/';
  FileSystem& files = FileSystem::Instance();
  for (const char* name : kArchiveNames) files.addBaseMount(base, name);
  if (!files.createMountFileList()) std::abort();
}

inline void Install(Services& services) {
  GameServices& game = GameServices::Get();
  game.fonts = services.fonts;
  game.gameData = &services.game;
  game.playRecord = &services.record;
  game.screenFade = &services.fade;
  game.renderQueue = &services.queue;
}

}  // namespace visit_fuzz
