#include "game/anim/animcommand.h"

#include <cstdint>
#include <memory>

#include "game/anim/animset.h"
#include "game/script/luahelpers.h"

namespace {

constexpr float kDegreesToRadians = 0.017453292f;
constexpr int kAngleChannel = static_cast<int>(eImageChannel::Angle);

float colorArg(lua_State* L, int i) { return CAnimCommand::ColorComponent(lua_tonumber(L, i)); }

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
  return set && index >= 0 ? set->GetImage(static_cast<size_t>(index)) : nullptr;
}

int pushInt(lua_State* L, int value) {
  lua_pushinteger(L, value);
  return 1;
}

// --- the set ---

int setPriority(lua_State* L) {
  if (CAnimSet* set = currentSet(L)) set->SetPriority(static_cast<uint16_t>(LuaIntArg(L, 1)));
  return 0;
}

int registImage(lua_State* L) {
  CAnimSet* set = currentSet(L);
  if (!set) return pushInt(L, -1);
  const float rect[4] = {static_cast<float>(LuaIntArg(L, 3)), static_cast<float>(LuaIntArg(L, 4)),
                         static_cast<float>(LuaIntArg(L, 5)), static_cast<float>(LuaIntArg(L, 6))};
  const int index = static_cast<int>(set->GetImageCount());
  set->AddImage()->RegistTexture(static_cast<uint16_t>(LuaIntArg(L, 1)), static_cast<uint16_t>(LuaIntArg(L, 2)), rect,
                                 static_cast<uint8_t>(LuaIntArg(L, 7)));
  return pushInt(L, index);
}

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

// --- image attributes ---

int imageVisible(lua_State* L) {
  if (CAnimSetImage* image = imageArg(L)) image->SetVisible(LuaFlagArg(L, 2));
  return 0;
}

int imagePosition(lua_State* L) {
  if (CAnimSetImage* image = imageArg(L)) image->SetPosition(LuaFloatArg(L, 2), LuaFloatArg(L, 3));
  return 0;
}

// The source pixel (x, y) becomes the pivot.
int imageCenter(lua_State* L) {
  if (CAnimSetImage* image = imageArg(L)) {
    const Orrin::Graphics::Rect& r = image->GetRect();
    image->SetCenter(LuaFloatArg(L, 2) - (r.left + r.right) * 0.5f, LuaFloatArg(L, 3) - (r.top + r.bottom) * 0.5f);
  }
  return 0;
}

int imageCenterOffset(lua_State* L) {
  if (CAnimSetImage* image = imageArg(L)) image->SetCenter(LuaFloatArg(L, 2), LuaFloatArg(L, 3));
  return 0;
}

int imageColor(lua_State* L) {
  if (CAnimSetImage* image = imageArg(L)) {
    image->SetColor(colorArg(L, 2), colorArg(L, 3), colorArg(L, 4), colorArg(L, 5));
  }
  return 0;
}

int imageAngle(lua_State* L) {
  if (CAnimSetImage* image = imageArg(L)) image->SetAngle(LuaFloatArg(L, 2) * kDegreesToRadians);
  return 0;
}

int imageScale(lua_State* L) {
  if (CAnimSetImage* image = imageArg(L)) image->SetScale(LuaFloatArg(L, 2), LuaFloatArg(L, 3));
  return 0;
}

int imageFlip(lua_State* L) {
  if (CAnimSetImage* image = imageArg(L)) image->SetFlip(LuaFlagArg(L, 2));
  return 0;
}

int imagePriority(lua_State* L) {
  if (CAnimSetImage* image = imageArg(L)) image->SetPriority(static_cast<int16_t>(LuaIntArg(L, 2)));
  return 0;
}

int imageBlend(lua_State* L) {
  if (CAnimSetImage* image = imageArg(L)) image->SetBlendMode(static_cast<uint8_t>(LuaIntArg(L, 2)));
  return 0;
}

// --- track animation ---

// The angle channel takes degrees.
float trackValue(int channel, float value) { return channel == kAngleChannel ? value * kDegreesToRadians : value; }

int imageAnim(lua_State* L) {
  if (CAnimSetImage* image = imageArg(L)) {
    const int channel = LuaIntArg(L, 2);
    image->AddAnim(channel, LuaIntArg(L, 3), trackValue(channel, LuaFloatArg(L, 4)), LuaFloatArg(L, 5), LuaFloatArg(L, 6));
  }
  return 0;
}

int imageAnimLoop(lua_State* L) {
  if (CAnimSetImage* image = imageArg(L)) {
    const int channel = LuaIntArg(L, 2);
    image->AddAnimLoop(channel, LuaIntArg(L, 3), trackValue(channel, LuaFloatArg(L, 4)), LuaFloatArg(L, 5), LuaFloatArg(L, 6));
  }
  return 0;
}

int imageFadeIn(lua_State* L) {
  if (CAnimSetImage* image = imageArg(L)) image->FadeIn(LuaFloatArg(L, 2), LuaFloatArg(L, 3));
  return 0;
}

int imageFadeOut(lua_State* L) {
  if (CAnimSetImage* image = imageArg(L)) image->FadeOut(LuaFloatArg(L, 2), LuaFloatArg(L, 3));
  return 0;
}

int imageSlide(lua_State* L) {
  if (CAnimSetImage* image = imageArg(L)) {
    const float delta[2] = {LuaFloatArg(L, 4), LuaFloatArg(L, 5)};
    image->AddSlide(LuaFloatArg(L, 2), LuaFloatArg(L, 3), delta);
  }
  return 0;
}

int imageShake(lua_State* L) {
  if (CAnimSetImage* image = imageArg(L)) {
    const float amplitude[2] = {LuaFloatArg(L, 4), LuaFloatArg(L, 5)};
    image->AddShake(amplitude, LuaFloatArg(L, 6), LuaFloatArg(L, 2), LuaFloatArg(L, 3));
  }
  return 0;
}

// Play windows: (img, start, repeat, end).
template <void (CAnimSet::*Schedule)(size_t, float, bool, float)>
int playWindow(lua_State* L) {
  CAnimSet* set = currentSet(L);
  const int32_t index = LuaIntArg(L, 1);
  if (set && index >= 0) (set->*Schedule)(static_cast<size_t>(index), LuaFloatArg(L, 2), LuaFlagArg(L, 3), LuaFloatArg(L, 4));
  return 0;
}

// --- cell animation ---

int imageCellAnim(lua_State* L) {
  if (CAnimSetImage* image = imageArg(L)) {
    image->AddCellAnim(static_cast<uint16_t>(LuaIntArg(L, 2)), static_cast<uint16_t>(LuaIntArg(L, 3)),
                       static_cast<uint16_t>(LuaIntArg(L, 4)), static_cast<uint16_t>(LuaIntArg(L, 5)), LuaFloatArg(L, 6));
  }
  return 0;
}

// --- shaders ---

int imageMonotoneShader(lua_State* L) {
  if (CAnimSetImage* image = imageArg(L)) {
    auto shader = std::make_unique<CMonotoneShader>();
    shader->Create();
    shader->SetTone(colorArg(L, 2), colorArg(L, 3), colorArg(L, 4));
    shader->SetAmount(LuaFloatArg(L, 5));
    image->SetShader(std::move(shader));
  }
  return 0;
}

int imageInvertShader(lua_State* L) {
  if (CAnimSetImage* image = imageArg(L)) {
    auto shader = std::make_unique<CInvertShader>();
    shader->Create();
    image->SetShader(std::move(shader));
  }
  return 0;
}

int imageTransitionShader(lua_State* L) {
  if (CAnimSetImage* image = imageArg(L)) {
    auto shader = std::make_unique<CTransitionShader>();
    shader->Create();
    shader->SetRule(static_cast<uint16_t>(LuaIntArg(L, 2)), static_cast<uint16_t>(LuaIntArg(L, 3)));
    shader->SetVague(LuaFloatArg(L, 4));
    shader->SetProgress(LuaFloatArg(L, 5));
    image->SetShader(std::move(shader));
  }
  return 0;
}

int imageAddMonotoneShaderAnim(lua_State* L) {
  CAnimSetImage* image = imageArg(L);
  if (!image) return pushInt(L, -1);
  const int index = image->AddShaderAnim(static_cast<int>(eShaderAnimKind::Monotone), LuaFloatArg(L, 2), LuaFloatArg(L, 3));
  if (auto* anim = static_cast<CMonotoneShaderAnim*>(image->GetShaderAnim(index))) {
    anim->GetMonotone().SetTone(colorArg(L, 4), colorArg(L, 5), colorArg(L, 6));
    anim->SetBaseAmount(LuaFloatArg(L, 7));
  }
  return pushInt(L, index);
}

int imageAddInvertShaderAnim(lua_State* L) {
  CAnimSetImage* image = imageArg(L);
  if (!image) return pushInt(L, -1);
  return pushInt(L, image->AddShaderAnim(static_cast<int>(eShaderAnimKind::Invert), LuaFloatArg(L, 2), LuaFloatArg(L, 3)));
}

int imageAddTransitionShaderAnim(lua_State* L) {
  CAnimSetImage* image = imageArg(L);
  if (!image) return pushInt(L, -1);
  const int index =
      image->AddShaderAnim(static_cast<int>(eShaderAnimKind::Transition), LuaFloatArg(L, 2), LuaFloatArg(L, 3));
  if (auto* anim = static_cast<CTransitionShaderAnim*>(image->GetShaderAnim(index))) {
    anim->GetTransition().SetRule(static_cast<uint16_t>(LuaIntArg(L, 4)), static_cast<uint16_t>(LuaIntArg(L, 5)));
    anim->GetTransition().SetVague(LuaFloatArg(L, 6));
    anim->SetBaseProgress(LuaFloatArg(L, 7));
  }
  return pushInt(L, index);
}

int imageShaderAnim(lua_State* L) {
  if (CAnimSetImage* image = imageArg(L)) {
    if (CShaderAnimation* anim = image->GetShaderAnim(LuaIntArg(L, 2))) {
      anim->AddTrack(LuaIntArg(L, 3), LuaIntArg(L, 4), LuaFloatArg(L, 5), LuaFloatArg(L, 6), LuaFloatArg(L, 7));
    }
  }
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
    {"image_visible", imageVisible},
    {"image_position", imagePosition},
    {"image_center", imageCenter},
    {"image_centeroffset", imageCenterOffset},
    {"image_color", imageColor},
    {"image_angle", imageAngle},
    {"image_scale", imageScale},
    {"image_flip", imageFlip},
    {"image_priority", imagePriority},
    {"image_blend", imageBlend},
    {"image_fadein", imageFadeIn},
    {"image_fadeout", imageFadeOut},
    {"image_slide", imageSlide},
    {"image_shake", imageShake},
    {"image_anim", imageAnim},
    {"image_animloop", imageAnimLoop},
    {"image_animplay", playWindow<&CAnimSet::ScheduleAnim>},
    {"image_cellanim", imageCellAnim},
    {"image_cellanimplay", playWindow<&CAnimSet::ScheduleCellAnim>},
    {"image_monotone_shader", imageMonotoneShader},
    {"image_invert_shader", imageInvertShader},
    {"image_transition_shader", imageTransitionShader},
    {"image_add_monotone_shaderanim", imageAddMonotoneShaderAnim},
    {"image_add_invert_shaderanim", imageAddInvertShaderAnim},
    {"image_add_transition_shaderanim", imageAddTransitionShaderAnim},
    {"image_shaderanim", imageShaderAnim},
    {"image_play_shaderanim", playWindow<&CAnimSet::ScheduleShaderAnim>},
    {"se_play", sePlay},
    {"jingle_play", jinglePlay},
    {"voice_play", voicePlay},
};
static_assert(std::size(kFunctions) == CAnimCommand::kFunctionCount);

int registerTable(lua_State* L) {
  lua_newtable(L);
  for (const Function& f : kFunctions) LuaSetFunction(L, f.name, f.function);
  lua_setfield(L, LUA_GLOBALSINDEX, CAnimCommand::kLibrary);
  return 0;
}

}  // namespace

float CAnimCommand::ColorComponent(double value) {
  // Taken as unsigned: negatives and values above 255 are full intensity.
  const auto v = static_cast<uint32_t>(LuaTruncToInt32(value));
  return static_cast<float>(v > 255u ? 255u : v) / 255.0f;
}

bool CAnimCommand::RegisterFunctions(lua_State* L) {
  if (lua_cpcall(L, registerTable, nullptr) == 0) return true;
  lua_pop(L, 1);
  return false;
}
