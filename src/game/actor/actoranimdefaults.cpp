// The shared default animation definitions and the eActorAnim names.
#include <array>
#include <iterator>
#include <string>

#include "game/actor/actoranim.h"
#include "game/script/luahelpers.h"

namespace {

// The position of a name is its animation index: GetActorAnimName reads the list directly and the
// Lua enum is exported from it, so the order must follow AnimIndex. A list that is too short still
// compiles and leaves null pointers at its end.
constexpr const char* kAnimNames[AnimIndex::Max] = {
    "Walk_N", "Walk_NE", "Walk_E", "Walk_SE", "Walk_S", "Walk_SW", "Walk_W", "Walk_NW",
    "Attack_N", "Attack_NE", "Attack_E", "Attack_SE", "Attack_S", "Attack_SW", "Attack_W", "Attack_NW",
    "Damage_N", "Damage_NE", "Damage_E", "Damage_SE", "Damage_S", "Damage_SW", "Damage_W", "Damage_NW",
    "Sleep", "SkillAttack1", "SkillAttack2", "SkillAttack3", "SkillAttack4", "SkillAttack5", "SkillAttack6",
    "SkillAttack7", "SkillAttack8", "Idle_N", "Idle_NE", "Idle_E", "Idle_SE", "Idle_S", "Idle_SW", "Idle_W",
    "Idle_NW", "Starvation", "Eat", "Tea", "Drug", "SpellCard_Brandish", "SpellCard_Chant", "Sukima_Insert",
    "Sukima_TakeOut", "Forget",
};

// A definition over sheet frames (page s / 36, frame s mod 36).
AnimDef Make(int fps, int loops, std::initializer_list<int> sheetFrames, bool disabled = false) {
  // The sheet frame is split so that SheetFrame can join it again: 150 becomes page 4, frame 6,
  // and 6 + 36 x 4 gives 150. frameCount is an int8_t, so a list may hold at most 127 frames.
  AnimDef def;
  def.flags = AnimFlags::Owned | (disabled ? AnimFlags::Disabled : 0);
  def.loops = static_cast<int8_t>(loops);
  def.fps = static_cast<int8_t>(fps);
  def.frameCount = static_cast<int8_t>(sheetFrames.size());
  for (int s : sheetFrames) {
    def.frames.push_back(static_cast<uint16_t>(s % kFramesPerPage));
    def.pages.push_back(static_cast<uint16_t>(s / kFramesPerPage));
  }
  return def;
}

// Eight frames from `first` played forward then back: f0..f7, f6..f1.
AnimDef PingPong(int fps, int first) {
  // The list holds 14 frames, with first and first + 7 in it once each, so neither end is shown
  // twice when the loop wraps from f1 to f0. At 20 fps one round takes 0.7 seconds.
  return Make(fps, -1,
              {first, first + 1, first + 2, first + 3, first + 4, first + 5, first + 6, first + 7, first + 6,
               first + 5, first + 4, first + 3, first + 2, first + 1});
}

AnimDef Run(int fps, int first) {
  return Make(fps, 1, {first, first + 1, first + 2, first + 3, first + 4, first + 5, first + 6, first + 7});
}

std::array<AnimDef, AnimIndex::Max> BuildDefaults() {
  std::array<AnimDef, AnimIndex::Max> t;
  // d counts the directions in the order of the names, N = 0 to NW = 7, and each direction owns a
  // block of consecutive sheet frames. Walk_E (d = 2) plays from 16 to 23, Attack_E from 80 to 87,
  // while Damage_E is the single frame 130. Idle uses the same frames as Walk.
  for (int d = 0; d < 8; ++d) {
    t[AnimIndex::Walk + d] = PingPong(20, 8 * d);
    t[AnimIndex::Attack + d] = Run(30, 64 + 8 * d);
    t[AnimIndex::Damage + d] = Make(20, 1, {128 + d});
    t[AnimIndex::SkillAttack + d] = Run(20, 144 + 8 * d);
    t[AnimIndex::Idle + d] = PingPong(20, 8 * d);
  }
  t[AnimIndex::Sleep] = PingPong(12, 136);
  // Frame 132 is also the Damage_S frame (128 + 4); Forget shows it as well.
  t[AnimIndex::Starvation] = Make(10, 1, {132});
  for (int i : {AnimIndex::Eat, AnimIndex::Tea, AnimIndex::Drug}) t[i] = Make(15, 1, {0}, true);
  // Shares frames 144 to 151 with the first skill attack but runs at 15 fps instead of 20; the
  // chant below repeats the last two of them.
  t[AnimIndex::SpellCardBrandish] = Run(15, 144);
  t[AnimIndex::SpellCardChant] = Make(15, -1, {150, 151});
  for (int i : {AnimIndex::SukimaInsert, AnimIndex::SukimaTakeOut}) t[i] = Make(15, 1, {0}, true);
  t[AnimIndex::Forget] = Make(15, 1, {132});
  return t;
}

}  // namespace

float AnimDef::Duration() const {
  if (IsDisabled() || fps <= 0) return 0.0f;
  return static_cast<float>(frameCount) / static_cast<float>(fps);
}

int AnimDef::SheetFrame(int i) const {
  if (i < 0 || static_cast<size_t>(i) >= frames.size() || static_cast<size_t>(i) >= pages.size()) return 0;
  return frames[static_cast<size_t>(i)] + kFramesPerPage * pages[static_cast<size_t>(i)];
}

const AnimDef& DefaultAnimDef(int index) {
  // Built on the first call and kept until the program ends, so callers may hold the returned
  // reference. An index out of range gets entry 0, the definition of Walk_N.
  static const std::array<AnimDef, AnimIndex::Max> defaults = BuildDefaults();
  return defaults[index >= 0 && index < AnimIndex::Max ? static_cast<size_t>(index) : 0];
}

const char* GetActorAnimName(int index) { return index >= 0 && index < AnimIndex::Max ? kAnimNames[index] : ""; }

void RegisterActorAnimEnum(lua_State* L) {
  LuaExportEnum(L, "eActorAnim", "MaxActorAnim", AnimIndex::Max, kAnimNames);
}
