// libFuzzer target: an animation definition as a script would make it, from
// arbitrary bytes. The input is a sequence of AnimSys calls (a function
// number, then up to eight arguments, each a nil, a flag, an integer or a
// float with any bits, NaN and infinities included); the set they define is
// then finished, started, updated with fuzzed frame times, timed and drawn.
// Inputs that crash are kept as cases in tests/unit/anim_command_test.cpp.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "game/anim/animcommand.h"
#include "game/anim/animset.h"
#include "game/resource/texturecontainer.h"
#include "game/script/scriptmanager.h"
#include "unit/support/recording_sprite_draw.h"

namespace {

const char* const kFunctions[] = {
    "set_priority", "regist_image", "regist_packimage", "image_visible", "image_position", "image_center",
    "image_centeroffset", "image_color", "image_angle", "image_scale", "image_flip", "image_priority",
    "image_blend", "image_fadein", "image_fadeout", "image_slide", "image_shake", "image_anim", "image_animloop",
    "image_animplay", "image_cellanim", "image_cellanimplay", "image_monotone_shader", "image_invert_shader",
    "image_transition_shader", "image_add_monotone_shaderanim", "image_add_invert_shaderanim",
    "image_add_transition_shaderanim", "image_shaderanim", "image_play_shaderanim", "se_play", "jingle_play",
    "voice_play"};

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
  switch (tag % 4) {
    case 0: lua_pushnil(L); return true;
    case 1: lua_pushboolean(L, tag & 0x80); return true;
    case 2: {
      int8_t small = 0;  // indices and counts near 0 are the interesting ones
      if (!in.take(&small, 1)) return false;
      lua_pushinteger(L, small);
      return true;
    }
    default: {
      float f = 0.0f;
      if (!in.take(&f, sizeof f)) return false;
      lua_pushnumber(L, f);
      return true;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CTextureContainer textures;  // not running: textures stay unfetched
  static CAnimCommand* command = nullptr;
  static ScriptManager* manager = [] {
    auto* m = new ScriptManager();
    command = new CAnimCommand();
    m->AddCommand(command);
    m->Initialize();
    return m;
  }();
  lua_State* L = manager->GetState();
  CAnimSet set(&textures);
  command->SetCurrentSet(&set);
  Input in{data, size};
  uint8_t calls = 0;
  in.take(&calls, 1);
  for (int c = 0; c < calls % 64; ++c) {
    uint8_t op = 0;
    uint8_t argc = 0;
    if (!in.take(&op, 1) || !in.take(&argc, 1)) break;
    lua_getfield(L, LUA_GLOBALSINDEX, "AnimSys");
    lua_getfield(L, -1, kFunctions[op % std::size(kFunctions)]);
    int pushed = 0;
    while (pushed < argc % 9 && pushArgument(L, in)) ++pushed;
    lua_pcall(L, pushed, 0, 0);
    lua_settop(L, 0);
  }
  command->SetCurrentSet(nullptr);
  set.FinishDefinition();
  static_cast<void>(set.GetDuration());
  set.Start();
  orrin::test::RecordingSpriteDraw draw;
  CAnimSet::SoundPlayer silent = [](uint8_t, uint16_t) {};
  for (int frame = 0; frame < 16 && set.IsPlaying(); ++frame) {
    float dt = 1.0f / 60.0f;
    in.take(&dt, sizeof dt);
    set.Update(dt, silent);
    set.Draw(&draw);
  }
  set.Stop();
  lua_gc(L, LUA_GCSTEP, 0);
  return 0;
}
