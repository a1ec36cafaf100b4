#pragma once
// The image verbs of the script libraries: one Lua function per verb on an
// animated image (animimage.h), shared by the animation library (AnimSys,
// animcommand.h) and the adventure library (AdvSys, adventurecommand.h) for
// its pictures, its background and, where they behave alike, its portraits.
// A verb is parametrised by its target: how it finds its image from its
// arguments, where its own arguments start, and whether track verbs start
// the image's track animation at once.
//
//   struct PictureTarget : ImageVerbTarget {
//     using Image = CAnimImage;
//     static constexpr int kFirstArg = 2;   // argument 1 names the picture
//     static Image* Find(lua_State* L);     // null: the call changes nothing
//   };
//   using Picture = ImageVerbs<PictureTarget>;
//   {"image_position", Picture::Position},  // image_position(index, x, y)
//
// Arguments are read with Lua's lenient conversions (luahelpers.h): a
// missing or non-numeric number reads 0, a flag is false only for nil and
// false. Colours are integers 0..255 (anything else counts as 255), angles
// degrees. A target type needs only the members of the verbs it is used
// with. Main thread only, inside a Lua call; Find may leave values on the
// stack below a verb's results.
#include <memory>

#include "game/anim/animimage.h"
#include "game/script/luahelpers.h"
#include "game/script/scriptunits.h"

// A script colour component: 0..255 over 255; anything else, negatives too, is full.
float ScriptColorComponent(double value);
inline float ScriptColorArg(lua_State* L, int i) { return ScriptColorComponent(lua_tonumber(L, i)); }
// A track value from a script: degrees on the angle channel.
float ScriptTrackValue(int channel, float value);

// An image's own shaders, created on the game's renderer: a shader that was
// never created binds no program and draws its image unchanged.
std::unique_ptr<CShader> NewMonotoneShader(float red, float green, float blue, float amount);
std::unique_ptr<CShader> NewInvertShader();
// The transition's rule image comes from `textures` (null: none).
std::unique_ptr<CShader> NewTransitionShader(CTextureContainer* textures, uint16_t ruleGroup, uint16_t ruleIndex,
                                             float vague, float progress);

// Defaults of a verb target.
struct ImageVerbTarget {
  // True: fades, slides and shakes take a duration from now instead of a
  // start and an end, and every track verb starts the track animation.
  static constexpr bool kRunsAtOnce = false;
};

template <class Target>
class ImageVerbs {
  using Image = typename Target::Image;
  static constexpr int A = Target::kFirstArg;

  // Runs `act` on the image when there is one; a verb with no result.
  template <class Act>
  static int on(lua_State* L, Act act) {
    if (Image* image = Target::Find(L)) act(*image);
    return 0;
  }
  // Runs `add` on the image and pushes the index it gives; -1 without an image.
  template <class Add>
  static int added(lua_State* L, Add add) {
    Image* image = Target::Find(L);
    lua_pushinteger(L, image ? add(*image) : -1);
    return 1;
  }

  struct Window {
    float start;
    float end;
    int next;  // the argument after the window
  };
  static Window window(lua_State* L) {
    if constexpr (Target::kRunsAtOnce) {
      return {0.0f, LuaFloatArg(L, A), A + 1};
    } else {
      return {LuaFloatArg(L, A), LuaFloatArg(L, A + 1), A + 2};
    }
  }
  static void tracksAdded(Image& image) {
    if constexpr (Target::kRunsAtOnce) image.StartAnim(false);
  }
  static float num(lua_State* L, int i) { return LuaFloatArg(L, A + i); }
  static float color(lua_State* L, int i) { return ScriptColorArg(L, A + i); }
  static uint16_t u16(lua_State* L, int i) { return static_cast<uint16_t>(LuaIntArg(L, A + i)); }

 public:
  // --- attributes ---

  static int Visible(lua_State* L) {
    return on(L, [L](Image& i) { i.SetVisible(LuaFlagArg(L, A)); });
  }
  static int Position(lua_State* L) {
    return on(L, [L](Image& i) { i.SetPosition(num(L, 0), num(L, 1)); });
  }
  // The source pixel (x, y) becomes the pivot.
  static int Center(lua_State* L) {
    return on(L, [L](Image& i) {
      const Orrin::Graphics::Rect& r = i.GetRect();
      i.SetCenter(num(L, 0) - (r.left + r.right) * 0.5f, num(L, 1) - (r.top + r.bottom) * 0.5f);
    });
  }
  static int CenterOffset(lua_State* L) {
    return on(L, [L](Image& i) { i.SetCenter(num(L, 0), num(L, 1)); });
  }
  static int Color(lua_State* L) {
    return on(L, [L](Image& i) { i.SetColor(color(L, 0), color(L, 1), color(L, 2), color(L, 3)); });
  }
  static int Angle(lua_State* L) {
    return on(L, [L](Image& i) { i.SetAngle(num(L, 0) * kDegreesToRadians); });
  }
  static int Scale(lua_State* L) {
    return on(L, [L](Image& i) { i.SetScale(num(L, 0), num(L, 1)); });
  }
  static int Flip(lua_State* L) {
    return on(L, [L](Image& i) { i.SetFlip(LuaFlagArg(L, A)); });
  }
  static int Blend(lua_State* L) {
    return on(L, [L](Image& i) { i.SetBlendMode(static_cast<uint8_t>(LuaIntArg(L, A))); });
  }

  // --- track animation ---

  static int FadeIn(lua_State* L) {
    return on(L, [L](Image& i) {
      const Window w = window(L);
      i.FadeIn(w.start, w.end);
      tracksAdded(i);
    });
  }
  static int FadeOut(lua_State* L) {
    return on(L, [L](Image& i) {
      const Window w = window(L);
      i.FadeOut(w.start, w.end);
      tracksAdded(i);
    });
  }
  // (window, dx, dy)
  static int Slide(lua_State* L) {
    return on(L, [L](Image& i) {
      const Window w = window(L);
      const float delta[2] = {LuaFloatArg(L, w.next), LuaFloatArg(L, w.next + 1)};
      i.AddSlide(w.start, w.end, delta);
      tracksAdded(i);
    });
  }
  // (window, amplitude x, amplitude y, period); an end of 0 or less shakes until stopped.
  static int Shake(lua_State* L) {
    return on(L, [L](Image& i) {
      const Window w = window(L);
      const float amplitude[2] = {LuaFloatArg(L, w.next), LuaFloatArg(L, w.next + 1)};
      i.AddShake(amplitude, LuaFloatArg(L, w.next + 2), w.start, w.end);
      tracksAdded(i);
    });
  }
  // (channel, curve, value, start, end)
  static int Anim(lua_State* L) {
    return on(L, [L](Image& i) {
      const int channel = LuaIntArg(L, A);
      i.AddAnim(channel, LuaIntArg(L, A + 1), ScriptTrackValue(channel, num(L, 2)), num(L, 3), num(L, 4));
      tracksAdded(i);
    });
  }
  // (channel, curve, value, start, period)
  static int AnimLoop(lua_State* L) {
    return on(L, [L](Image& i) {
      const int channel = LuaIntArg(L, A);
      i.AddAnimLoop(channel, LuaIntArg(L, A + 1), ScriptTrackValue(channel, num(L, 2)), num(L, 3), num(L, 4));
      tracksAdded(i);
    });
  }
  static int AnimPlay(lua_State* L) {
    return on(L, [L](Image& i) { i.StartAnim(LuaFlagArg(L, A)); });
  }
  static int AnimStop(lua_State* L) {
    return on(L, [](Image& i) { i.StopAnim(); });
  }
  static int AnimClear(lua_State* L) {
    return on(L, [](Image& i) { i.ClearAnim(); });
  }

  // --- cell animation ---

  // (cell width, cell height, first, last, frame time)
  static int CellAnim(lua_State* L) {
    return on(L, [L](Image& i) { i.AddCellAnim(u16(L, 0), u16(L, 1), u16(L, 2), u16(L, 3), num(L, 4)); });
  }
  static int CellAnimPlay(lua_State* L) {
    return on(L, [L](Image& i) { i.StartCellAnim(LuaFlagArg(L, A)); });
  }
  static int CellAnimStop(lua_State* L) {
    return on(L, [](Image& i) { i.StopCellAnim(); });
  }

  // --- own shaders (each replaces the previous one) ---

  // (red, green, blue, amount)
  static int MonotoneShader(lua_State* L) {
    return on(L, [L](Image& i) { i.SetShader(NewMonotoneShader(color(L, 0), color(L, 1), color(L, 2), num(L, 3))); });
  }
  static int InvertShader(lua_State* L) {
    return on(L, [](Image& i) { i.SetShader(NewInvertShader()); });
  }
  // (rule group, rule index, vague, progress)
  static int TransitionShader(lua_State* L) {
    return on(L, [L](Image& i) {
      i.SetShader(NewTransitionShader(i.GetTextures(), u16(L, 0), u16(L, 1), num(L, 2), num(L, 3)));
    });
  }
  static int StopShader(lua_State* L) {
    return on(L, [](Image& i) { i.SetShader(nullptr); });
  }

  // --- shader animations ---

  // (start, end, red, green, blue, base amount): the new animation's index.
  static int AddMonotoneShaderAnim(lua_State* L) {
    return added(L, [L](Image& i) {
      const int index = i.AddShaderAnim(static_cast<int>(eShaderAnimKind::Monotone), num(L, 0), num(L, 1));
      if (auto* anim = static_cast<CMonotoneShaderAnim*>(i.GetShaderAnim(index))) {
        anim->GetMonotone().SetTone(color(L, 2), color(L, 3), color(L, 4));
        anim->SetBaseAmount(num(L, 5));
      }
      return index;
    });
  }
  // (start, end): the new animation's index.
  static int AddInvertShaderAnim(lua_State* L) {
    return added(L, [L](Image& i) {
      return i.AddShaderAnim(static_cast<int>(eShaderAnimKind::Invert), num(L, 0), num(L, 1));
    });
  }
  // (start, end, rule group, rule index, vague, base progress): the new animation's index.
  static int AddTransitionShaderAnim(lua_State* L) {
    return added(L, [L](Image& i) {
      const int index = i.AddShaderAnim(static_cast<int>(eShaderAnimKind::Transition), num(L, 0), num(L, 1));
      if (auto* anim = static_cast<CTransitionShaderAnim*>(i.GetShaderAnim(index))) {
        anim->GetTransition().SetRule(u16(L, 2), u16(L, 3));
        anim->GetTransition().SetVague(num(L, 4));
        anim->SetBaseProgress(num(L, 5));
      }
      return index;
    });
  }
  // (animation, target, curve, value, start, end): a track of that shader animation.
  static int ShaderAnim(lua_State* L) {
    return on(L, [L](Image& i) {
      if (CShaderAnimation* anim = i.GetShaderAnim(LuaIntArg(L, A))) {
        anim->AddTrack(LuaIntArg(L, A + 1), LuaIntArg(L, A + 2), num(L, 3), num(L, 4), num(L, 5));
      }
    });
  }
};
