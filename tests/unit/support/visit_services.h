#pragma once
// What a dungeon visit reads from the game-wide services beyond the options
// and key bindings: the fonts, the game data with its play record, the screen
// fade and the render queue. Owned here; Install() puts them into GameServices
// (a fixture calls it once its services record is in place). The unit tests'
// visits and the benchmarks' share it.
//
//   class MyVisit : public testing::Test, protected orrin::test::VisitServices {...};
#include <cstdint>
#include <utility>

#include "game/render/renderqueue.h"
#include "game/render/screenfade.h"
#include "game/resource/bmpfont.h"
#include "game/services/gameservices.h"
#include "game/state/gamedata.h"
#include "game/state/playrecord.h"

namespace orrin::test {

struct VisitServices {
  explicit VisitServices(GameData::SeedSource seeds) : game_(record_, std::move(seeds)) {}
  VisitServices(const VisitServices&) = delete;
  VisitServices& operator=(const VisitServices&) = delete;

  void Install() {
    GameServices& services = GameServices::getInstance();
    services.fonts = fonts_;
    services.gameData = &game_;
    services.playRecord = &record_;
    services.screenFade = &fade_;
    services.renderQueue = &queue_;
  }
  // The main character's fresh entry into the Lantern Caves on the given floor seed.
  void StartFreshRun(uint32_t floorSeed) {
    game_.SelectCharacter(GameData::kMainCharacter);
    game_.currentDungeon = 1;
    game_.floorSeed = floorSeed;
    game_.stateFlags = GameData::kSuspendedRun;  // entering anew
  }

  // Empty fonts (no pages).
  Orrin::FontLib::CBmpFont fonts_[GameServices::kFontCount] = {
      Orrin::FontLib::CBmpFont(nullptr), Orrin::FontLib::CBmpFont(nullptr), Orrin::FontLib::CBmpFont(nullptr)};
  PlayRecord record_;
  GameData game_;
  ScreenFade fade_;
  Orrin::Graphics::QzRenderQueue queue_;
};

}  // namespace orrin::test
