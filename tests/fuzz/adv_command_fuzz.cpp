// libFuzzer target: AdvSys called with random argument lists. The input is a
// sequence of calls (a function number, then up to nine arguments, each a
// nil, a flag, a small integer, a float with any bits, NaN and infinities
// included, or a short string) made on a running scene with the adventure
// stage; the scene and stage are then updated and drawn. A call that raises
// a Lua error aborts: no AdvSys function may raise one.
//   build-fuzz/tests/fuzz/fuzz_adv_command -max_total_time=600 corpus/advsys
// Inputs that broke it are kept as cases in tests/unit/adventure_command_test.cpp.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "game/adventure/adventurecommand.h"
#include "game/adventure/adventuresystem.h"
#include "game/adventure/advstage.h"
#include "game/files/filesystem.h"
#include "game/resource/bmfontwriter.h"
#include "game/resource/bmpfont.h"
#include "game/resource/texturecontainer.h"
#include "game/script/scriptmanager.h"
#include "unit/support/recording_sprite_draw.h"
#include "vx/graphics/texture.h"
#include "font_page_stubs.h"

namespace {

class SilentSound final : public IAdvSound {
 public:
  void PlaySe(int) override {}
  void PlayJingle(int) override {}
  void PlayVoice(int) override {}
  void StopVoice(int) override {}
  bool IsVoicePlaying() const override { return false; }
  void PlayBgm(int) override {}
};

struct Fixture {
  PageSource source;
  CTextureContainer container;
  NoDrawer drawer;
  Orrin::FontLib::CBmpFont* fonts = nullptr;
  SilentSound sound;
  ScreenFade globalFade;
  orrin::test::RecordingSpriteDraw sprites;

  Fixture() {
    container.setSource(&source);
    if (!container.initialize() || !container.addGroup(0, FileGroup::Font, true, 0)) std::abort();
    fonts = new Orrin::FontLib::CBmpFont[3]{Orrin::FontLib::CBmpFont(&container),
                                            Orrin::FontLib::CBmpFont(&container),
                                            Orrin::FontLib::CBmpFont(&container)};
    for (int i = 0; i < 3; ++i) {
      Orrin::FontLib::BmFontDescription d;
      d.fontSize = uint16_t(24 - 4 * i);
      d.faceName = "fuzz";
      d.lineHeight = uint16_t(28 - 4 * i);
      d.base = 20;
      d.pageWidth = 4096;
      d.pageHeight = 64;
      d.pageNames = {"p.png"};
      uint16_t x = 0;
      for (uint32_t c = 0x21; c <= 0x7E; ++c) {
        Orrin::FontLib::BmFontGlyph g;
        g.id = c;
        g.x = x;
        g.width = 10;
        g.height = 20;
        g.advance = 10;
        d.glyphs.push_back(g);
        x = uint16_t(x + 10);
      }
      const std::vector<uint8_t> bytes = Orrin::FontLib::writeBmFont(d);
      fonts[i].setGlyphDrawer(&drawer);
      if (!fonts[i].loadFromMemory(bytes.data(), bytes.size(), 0, i, "fuzz font")) std::abort();
    }
  }
};

struct Input {
  const uint8_t* data;
  size_t size;
  bool take(void* out, size_t n) {
    if (size < n) return false;
    std::memcpy(out, data, n);
    data += n;
    size -= n;
    return true;
  }
};

// One argument; false at the end of the input.
bool pushArgument(lua_State* L, Input& in) {
  uint8_t tag = 0;
  if (!in.take(&tag, 1)) return false;
  switch (tag % 5) {
    case 0: lua_pushnil(L); return true;
    case 1: lua_pushboolean(L, tag & 0x80); return true;
    case 2: {
      int16_t small = 0;  // slots, indices, ids and channels near 0 matter most
      if (!in.take(&small, sizeof small)) return false;
      lua_pushinteger(L, small);
      return true;
    }
    case 3: {
      float f = 0.0f;
      if (!in.take(&f, sizeof f)) return false;
      lua_pushnumber(L, f);
      return true;
    }
    default: {
      uint8_t n = 0;
      if (!in.take(&n, 1)) return false;
      n %= 24;
      if (in.size < n) return false;
      lua_pushlstring(L, reinterpret_cast<const char*>(in.data), n);
      in.data += n;
      in.size -= n;
      return true;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Fixture fixture;
  ScriptManager manager;
  CAdventureSystem scene(&fixture.container);
  CAdvStage stage(&fixture.container);
  AdventureServices services;
  services.sound = &fixture.sound;
  services.globalFade = &fixture.globalFade;
  services.sprites = &fixture.sprites;
  services.texturesLoading = [] { return false; };
  scene.SetServices(services);
  scene.SetStage(&stage);
  if (!manager.Initialize()) std::abort();
  if (!scene.Initialize(&manager, new CAdventureCommand(&scene), fixture.fonts, 3)) std::abort();
  lua_State* L = manager.GetState();
  // A scene that yields at once keeps running while the calls are made.
  static const char kScene[] = "function fuzz_scene() while true do coroutine.yield() end end";
  manager.RunChunk(kScene, sizeof kScene - 1, "fuzz");
  ScriptCoroutine* coroutine = manager.CreateCoroutine();
  Input in{data, size};
  uint8_t running = 0;
  in.take(&running, 1);
  if (running & 1) scene.StartScript(coroutine, "fuzz_scene");
  const char* const* names = CAdventureCommand::FunctionNames();
  uint8_t calls = 0;
  in.take(&calls, 1);
  for (int c = 0; c < calls % 48; ++c) {
    uint8_t op = 0;
    uint8_t argc = 0;
    if (!in.take(&op, 1) || !in.take(&argc, 1)) break;
    lua_getfield(L, LUA_GLOBALSINDEX, CAdventureCommand::kTable);
    lua_getfield(L, -1, names[op % CAdventureCommand::kFunctionCount]);
    int pushed = 0;
    while (pushed < argc % 10 && pushArgument(L, in)) ++pushed;
    if (lua_pcall(L, pushed, LUA_MULTRET, 0) != 0) std::abort();  // a library function raised an error
    lua_settop(L, 0);
    if (op & 0x80) {
      scene.Update(1.0f / 60.0f);
      scene.Draw();
    }
  }
  for (int frame = 0; frame < 4; ++frame) {
    float dt = 1.0f / 60.0f;
    in.take(&dt, sizeof dt);
    scene.Update(dt);
    scene.Draw();
  }
  scene.End();
  manager.DestroyCoroutine(coroutine);
  return 0;
}
