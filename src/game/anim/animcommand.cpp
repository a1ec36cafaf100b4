/*
 * Lets a Lua script fill an animation set through a table of C functions. A call fetches the set
 * being defined from the module object, reads its arguments by position and records the result in
 * that set or in one of its images. Images are addressed by the index that the two registration
 * functions return. The functions share one piece of state, the module's current set, which the
 * container switches around its script calls.
 */
#include "game/anim/animcommand.h"

#include <cstdint>

#include "game/anim/animset.h"
#include "game/anim/imageverbs.h"
#include "game/script/luahelpers.h"

namespace {

// The set being defined, or null. Leaves the module global on the stack,
// below anything a function pushes as its result.
CAnimSet* currentSet(lua_State* L) {
  CAnimCommand* self = CAnimCommand::FromState(L, CAnimCommand::kName);
  return self ? self->GetCurrentSet() : nullptr;
}

// Image `img` (argument 1) of the set being defined, or null.
CAnimSetImage* imageArg(lua_State* L) {
  CAnimSet* set = currentSet(L);
  const int32_t index = LuaIntArg(L, 1);
  // The sign is tested before the cast, because a negative index would become a huge size_t. A
  // script that hands on the -1 of a failed registration therefore changes nothing.
  return set && index >= 0 ? set->GetImage(static_cast<size_t>(index)) : nullptr;
}

// The returned 1 tells Lua how many values on top of the stack are results, so whatever currentSet
// left underneath is discarded.
int pushInt(lua_State* L, int value) {
  lua_pushinteger(L, value);
  return 1;
}

// --- the set ---

int setPriority(lua_State* L) {
  // The cast keeps the low 16 bits: 65536 becomes 0 and -1 becomes 65535.
  if (CAnimSet* set = currentSet(L)) set->SetPriority(static_cast<uint16_t>(LuaIntArg(L, 1)));
  return 0;
}

int registImage(lua_State* L) {
  CAnimSet* set = currentSet(L);
  if (!set) return pushInt(L, -1);
  const float rect[4] = {static_cast<float>(LuaIntArg(L, 3)), static_cast<float>(LuaIntArg(L, 4)),
                         static_cast<float>(LuaIntArg(L, 5)), static_cast<float>(LuaIntArg(L, 6))};
  // Read before AddImage, the count is the number the new image will get: with two images present
  // it is 2, and the third image is number 2.
  const int index = static_cast<int>(set->GetImageCount());
  set->AddImage()->RegistTexture(static_cast<uint16_t>(LuaIntArg(L, 1)), static_cast<uint16_t>(LuaIntArg(L, 2)), rect,
                                 static_cast<uint8_t>(LuaIntArg(L, 7)));
  return pushInt(L, index);
}

// Takes a subgroup as argument 2, which moves the texture index, the rect and the mode one place
// up from where registImage reads them.
int registPackImage(lua_State* L) {
  CAnimSet* set = currentSet(L);
  if (!set) return pushInt(L, -1);
  const float rect[4] = {static_cast<float>(LuaIntArg(L, 4)), static_cast<float>(LuaIntArg(L, 5)),
                         static_cast<float>(LuaIntArg(L, 6)), static_cast<float>(LuaIntArg(L, 7))};
  const int index = static_cast<int>(set->GetImageCount());
  set->AddImage()->RegistSubgroupTexture(static_cast<uint16_t>(LuaIntArg(L, 1)), static_cast<uint16_t>(LuaIntArg(L, 2)),
                                         static_cast<uint16_t>(LuaIntArg(L, 3)), rect,
                                         static_cast<uint8_t>(LuaIntArg(L, 8)));
  return pushInt(L, index);
}

// The offset is added before the cut to 16 bits. With voicePlay's -1, script voice 5 becomes id 4
// and script voice 0 wraps to 65535.
int addCue(lua_State* L, uint8_t kind, int idOffset) {
  if (CAnimSet* set = currentSet(L)) {
    // Cut to 16 bits with wrap-around: no number from a script overflows.
    const uint32_t id = static_cast<uint32_t>(LuaIntArg(L, 1)) + static_cast<uint32_t>(idOffset);
    set->AddSoundCue(kind, static_cast<uint16_t>(id), LuaFloatArg(L, 2));
  }
  return 0;
}
int sePlay(lua_State* L) { return addCue(L, AnimSoundCue::SoundEffect, 0); }
int jinglePlay(lua_State* L) { return addCue(L, AnimSoundCue::Jingle, 0); }
// Script voice numbers are one more than the sound manager's voice ids.
int voicePlay(lua_State* L) { return addCue(L, AnimSoundCue::Voice, -1); }

// The image verbs find image `img` (argument 1) of the set being defined.
struct SetImageTarget : ImageVerbTarget {
  using Image = CAnimSetImage;
  // The image index takes argument 1, so a verb's own arguments begin at 2.
  static constexpr int kFirstArg = 2;
  static Image* Find(lua_State* L) { return imageArg(L); }
};
using Image = ImageVerbs<SetImageTarget>;

// An image's priority is signed, unlike the set's: -1 stays -1, while 40000 wraps to -25536.
int imagePriority(lua_State* L) {
  if (CAnimSetImage* image = imageArg(L)) image->SetPriority(static_cast<int16_t>(LuaIntArg(L, 2)));
  return 0;
}

// Play windows: (img, start, repeat, end).
template <void (CAnimSet::*Schedule)(size_t, float, bool, float)>
int playWindow(lua_State* L) {
  // The scheduling method is a template argument, so each instantiation is a plain function that
  // fits lua_CFunction; a method chosen at run time would need somewhere to be stored.
  CAnimSet* set = currentSet(L);
  const int32_t index = LuaIntArg(L, 1);
  if (set && index >= 0) (set->*Schedule)(static_cast<size_t>(index), LuaFloatArg(L, 2), LuaFlagArg(L, 3), LuaFloatArg(L, 4));
  return 0;
}

struct Function {
  const char* name;
  lua_CFunction function;
};

// Registration order.
constexpr Function kFunctions[] = {
    {"set_priority", setPriority},
    {"regist_image", registImage},
    {"regist_packimage", registPackImage},
    {"image_visible", Image::Visible},
    {"image_position", Image::Position},
    {"image_center", Image::Center},
    {"image_centeroffset", Image::CenterOffset},
    {"image_color", Image::Color},
    {"image_angle", Image::Angle},
    {"image_scale", Image::Scale},
    {"image_flip", Image::Flip},
    {"image_priority", imagePriority},
    {"image_blend", Image::Blend},
    {"image_fadein", Image::FadeIn},
    {"image_fadeout", Image::FadeOut},
    {"image_slide", Image::Slide},
    {"image_shake", Image::Shake},
    {"image_anim", Image::Anim},
    {"image_animloop", Image::AnimLoop},
    {"image_animplay", playWindow<&CAnimSet::ScheduleAnim>},
    {"image_cellanim", Image::CellAnim},
    {"image_cellanimplay", playWindow<&CAnimSet::ScheduleCellAnim>},
    {"image_monotone_shader", Image::MonotoneShader},
    {"image_invert_shader", Image::InvertShader},
    {"image_transition_shader", Image::TransitionShader},
    {"image_add_monotone_shaderanim", Image::AddMonotoneShaderAnim},
    {"image_add_invert_shaderanim", Image::AddInvertShaderAnim},
    {"image_add_transition_shaderanim", Image::AddTransitionShaderAnim},
    {"image_shaderanim", Image::ShaderAnim},
    {"image_play_shaderanim", playWindow<&CAnimSet::ScheduleShaderAnim>},
    {"se_play", sePlay},
    {"jingle_play", jinglePlay},
    {"voice_play", voicePlay},
};
// Stops the build when an entry is added or removed without changing the count in the header.
static_assert(std::size(kFunctions) == CAnimCommand::kFunctionCount);

// Runs inside lua_cpcall, so a Lua error raised while the table is built, such as running out of
// memory, comes back as a status instead of reaching Lua's panic function.
int registerTable(lua_State* L) {
  lua_newtable(L);
  for (const Function& f : kFunctions) LuaSetFunction(L, f.name, f.function);
  lua_setfield(L, LUA_GLOBALSINDEX, CAnimCommand::kLibrary);
  return 0;
}

}  // namespace

float CAnimCommand::ColorComponent(double value) { return ScriptColorComponent(value); }

bool CAnimCommand::RegisterFunctions(lua_State* L) {
  if (lua_cpcall(L, registerTable, nullptr) == 0) return true;
  // A failed lua_cpcall leaves its error value on the stack; popping it restores the height the
  // caller had.
  lua_pop(L, 1);
  return false;
}
