#pragma once
// The old menus' drawing set-up on the null device, shared by the menu
// benchmarks: the common texture set (sixteen bench pages in one subgroup),
// three half-size bench fonts, the game services pointed at them and the
// menu layout tables. `ok` is false when any of it could not be made; the
// services are put back as they were when the fixture ends.
#include <cstdint>

#include "game/art/menuframes.h"
#include "game/resource/bmpfont.h"
#include "game/resource/texturecontainer.h"
#include "game/resource/textureset.h"
#include "game/services/gameservices.h"
#include "font_pages.h"
#include "null_engine.h"

// Sixteen 1024-texel pictures in one subgroup: the common texture set.
class MenuBenchTextures : public BenchPageSource {
 public:
  int32_t getSubgroupFileCount(int32_t, int32_t) override { return 16; }
};

struct MenuBenchEngine : NullEngine {
  MenuBenchEngine() : NullEngine(8 << 20) {
    container.setSource(&source);
    container.initialize();
    container.addGroup(0, 0, true, 0);
    ok = LoadBenchFonts(fonts, renderer) && ok;
    ok = ok && ready && textures.bindSubgroup(0, 0) && textures.loadAll(2);
    saved = GameServices::getInstance();
    GameServices& services = GameServices::getInstance();
    services.sprites = renderer ? renderer->getSpriteDraw() : nullptr;
    services.fonts = fonts;
    services.commonTextures = &textures;
    InitMenuLayoutTables();
  }
  ~MenuBenchEngine() {
    GameServices::getInstance() = saved;
    textures.clear();
    for (auto& font : fonts) font.clear();
    container.finalize();
  }

  MenuBenchTextures source;
  CTextureContainer container;
  Orrin::FontLib::CBmpFont fonts[3] = {Orrin::FontLib::CBmpFont(&container), Orrin::FontLib::CBmpFont(&container),
                                       Orrin::FontLib::CBmpFont(&container)};
  CTextureSet textures{&container};
  GameServices saved;
  bool ok = true;
};
