// Writes starting inputs for fuzz_anim_script from the sample's screen sets:
// each set file under content/lua/anim/effect/ runs (with the shared helpers)
// against an AnimSys that only records its calls, and the calls are written in
// the fuzz target's encoding (a call count, then per call its function number,
// its argument count and each argument tagged nil, flag, small integer or
// float), followed by sixteen frame times of 1/60 s.
//   build-fuzz/tests/fuzz/fuzz_anim_seeds content/lua/anim seeds/anim
#include <lua.hpp>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The fuzz target's function table, in its order.
const char* const kFunctions[] = {
    "set_priority", "regist_image", "regist_packimage", "image_visible", "image_position", "image_center",
    "image_centeroffset", "image_color", "image_angle", "image_scale", "image_flip", "image_priority",
    "image_blend", "image_fadein", "image_fadeout", "image_slide", "image_shake", "image_anim", "image_animloop",
    "image_animplay", "image_cellanim", "image_cellanimplay", "image_monotone_shader", "image_invert_shader",
    "image_transition_shader", "image_add_monotone_shaderanim", "image_add_invert_shaderanim",
    "image_add_transition_shaderanim", "image_shaderanim", "image_play_shaderanim", "se_play", "jingle_play",
    "voice_play"};

std::vector<uint8_t> gCalls;
int gCallCount = 0;
int gHandles = 0;

void putFloat(std::vector<uint8_t>& out, float f) {
  uint8_t bytes[sizeof f];
  std::memcpy(bytes, &f, sizeof f);
  out.insert(out.end(), bytes, bytes + sizeof f);
}

int record(lua_State* L) {
  const int op = static_cast<int>(lua_tointeger(L, lua_upvalueindex(1)));
  const int argc = std::min(lua_gettop(L), 8);
  if (gCallCount < 63) {
    ++gCallCount;
    gCalls.push_back(static_cast<uint8_t>(op));
    gCalls.push_back(static_cast<uint8_t>(argc));
    for (int i = 1; i <= argc; ++i) {
      if (lua_isboolean(L, i)) {
        gCalls.push_back(lua_toboolean(L, i) ? 0x81 : 0x01);
      } else if (lua_type(L, i) == LUA_TNUMBER || lua_istable(L, i)) {
        const double v = lua_istable(L, i) ? 1.0 : lua_tonumber(L, i);
        if (v == std::floor(v) && v >= -128 && v <= 127) {
          gCalls.push_back(2);
          gCalls.push_back(static_cast<uint8_t>(static_cast<int8_t>(v)));
        } else {
          gCalls.push_back(3);
          putFloat(gCalls, static_cast<float>(v));
        }
      } else {
        gCalls.push_back(0);
      }
    }
  }
  lua_pushinteger(L, gHandles++);
  return 1;
}

// Any name the sets read that this tool does not define (draw priorities,
// texture ids, enum tables) is a table whose fields are all 1.
int anyField(lua_State* L) {
  lua_newtable(L);
  lua_newtable(L);
  lua_pushcfunction(L, [](lua_State* S) {
    lua_pushnumber(S, 1);
    return 1;
  });
  lua_setfield(L, -2, "__index");
  lua_setmetatable(L, -2);
  return 1;
}

bool runFile(lua_State* L, const std::filesystem::path& file) {
  if (luaL_dofile(L, file.c_str()) != 0) {
    std::fprintf(stderr, "fuzz_anim_seeds: %s: %s\n", file.c_str(), lua_tostring(L, -1));
    lua_pop(L, 1);
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: fuzz_anim_seeds <content/lua/anim> <output folder>\n");
    return 64;
  }
  const std::filesystem::path anim = argv[1];
  const std::filesystem::path out = argv[2];
  std::error_code ec;
  std::filesystem::create_directories(out, ec);
  if (ec) {
    std::fprintf(stderr, "fuzz_anim_seeds: %s: %s\n", out.c_str(), ec.message().c_str());
    return 1;
  }
  int written = 0;
  int failed = 0;
  for (const auto& entry : std::filesystem::directory_iterator(anim / "effect", ec)) {
    if (entry.path().extension() != ".lua") continue;
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    // Unknown globals read as tables of 1s.
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    lua_newtable(L);
    lua_pushcfunction(L, [](lua_State* S) { return anyField(S); });
    lua_setfield(L, -2, "__index");
    lua_setmetatable(L, -2);
    lua_pop(L, 1);
    lua_newtable(L);
    for (size_t op = 0; op < std::size(kFunctions); ++op) {
      lua_pushinteger(L, static_cast<lua_Integer>(op));
      lua_pushcclosure(L, record, 1);
      lua_setfield(L, -2, kFunctions[op]);
    }
    lua_setglobal(L, "AnimSys");
    gCalls.clear();
    gCallCount = 0;
    gHandles = 0;
    bool ok = runFile(L, anim / "lib" / "helpers.lua") && runFile(L, entry.path());
    if (ok) {
      lua_getglobal(L, "setup_effect");
      if (lua_pcall(L, 0, 0, 0) != 0) {
        std::fprintf(stderr, "fuzz_anim_seeds: %s: setup_effect: %s\n", entry.path().c_str(), lua_tostring(L, -1));
        ok = false;
      }
    }
    lua_close(L);
    if (!ok) {
      ++failed;
      continue;
    }
    std::vector<uint8_t> bytes{static_cast<uint8_t>(gCallCount)};
    bytes.insert(bytes.end(), gCalls.begin(), gCalls.end());
    for (int frame = 0; frame < 16; ++frame) putFloat(bytes, 1.0f / 60.0f);
    std::ofstream file(out / entry.path().stem(), std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file) {
      std::fprintf(stderr, "fuzz_anim_seeds: %s: could not be written\n", (out / entry.path().stem()).c_str());
      return 1;
    }
    ++written;
  }
  if (ec) {
    std::fprintf(stderr, "fuzz_anim_seeds: %s: %s\n", (anim / "effect").c_str(), ec.message().c_str());
    return 1;
  }
  std::printf("fuzz_anim_seeds: %d inputs written to %s, %d set files failed\n", written, out.c_str(), failed);
  return failed == 0 && written > 0 ? 0 : 1;
}
