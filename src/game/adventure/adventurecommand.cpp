/*
 * Offers the adventure scene to Lua scripts as a table of C functions. A call finds the module
 * object through the Lua state, goes from there to the scene, its stage and then an image, and
 * passes the script's arguments on; where a link is absent it does nothing or gives a fallback
 * such as -1, 0 or false. Verbs common to the background, portraits and pictures come from the
 * ImageVerbs template, which the three target structs tell how to find their image. Lookups push
 * the module global above the arguments, so arguments are read by positive index, and code that
 * counts them must allow for it. kFunctions ties the script names to the functions, and
 * RegisterFunctions puts them into a global table.
 */
#include "game/adventure/adventurecommand.h"

#include <cstdint>

#include "game/adventure/adventuresystem.h"
#include "game/adventure/advstage.h"
#include "game/anim/imageverbs.h"
#include "game/save/gamesetting.h"
#include "game/script/luahelpers.h"
#include "game/services/gameservices.h"
#include "game/state/gamedata.h"
#include "game/state/gamevarstore.h"
#include "vx/system/logging.h"

namespace {

constexpr uint16_t kTextureGroup = CAdvBackground::TextureGroup;
constexpr int32_t kLastBackground = CAdvBackground::BackgroundCount - 1;
constexpr int32_t kFirstPicture = 120;
// Picture ids are offsets from kFirstPicture: 0 is container number 120 and 229 is 349, just below
// the first rule image at 350.
constexpr int32_t kLastPictureId = 229;  // pictures 120..349
// The middle of the 1280 x 720 canvas.
constexpr float kCentreX = 640.0f;
constexpr float kCentreY = 360.0f;
constexpr uint8_t kLoadMode = 1;

float colorArg(lua_State* L, int i) { return ScriptColorArg(L, i); }
// A text only when the argument is a string.
const char* textArg(lua_State* L, int i) { return lua_type(L, i) == LUA_TSTRING ? lua_tostring(L, i) : nullptr; }
// A script voice number (1-based, 0 none) as the sound side's id.
int32_t voiceArg(lua_State* L, int i) { return static_cast<int32_t>(static_cast<int64_t>(LuaIntArg(L, i)) - 1); }
// Reads three arguments in a row starting at `first`; no alpha is taken.
ScreenFade::Colour fadeColour(lua_State* L, int first) {
  return {colorArg(L, first), colorArg(L, first + 1), colorArg(L, first + 2)};
}

// The module object; leaves its global on the stack below any results.
CAdventureCommand* self(lua_State* L) { return CAdventureCommand::FromState(L, CAdventureCommand::kName); }
// Null when the module object is not found or has no scene, so callers test the result before
// using it.
CAdventureSystem* scene(lua_State* L) {
  CAdventureCommand* command = self(L);
  return command ? command->GetScene() : nullptr;
}
// A stage that is found implies a scene, because GetStage goes through it. addPicture and
// imagePriority rely on this when they use scene(L) untested.
CAdvStage* stage(lua_State* L) {
  CAdventureCommand* command = self(L);
  return command ? command->GetStage() : nullptr;
}
CAdvBackground* background(lua_State* L) {
  CAdvStage* s = stage(L);
  return s ? &s->GetBackground() : nullptr;
}
// Argument 1 is the slot, so the portrait functions read their own values from argument 2 on.
AdvPortrait* portrait(lua_State* L) {
  CAdvStage* s = stage(L);
  return s ? s->GetPortrait(LuaIntArg(L, 1)) : nullptr;
}
CAnimImage* picture(lua_State* L) {
  CAdvStage* s = stage(L);
  return s ? s->FindPicture(LuaIntArg(L, 1)) : nullptr;
}
bool skippingToEnd(CAdventureSystem* adv) { return adv->IsSkippingToEnd(); }

// How the image verbs find their image: the background (its verbs take no
// argument for it, and its track verbs start its animation at once), the
// portrait in slot `slot` or the picture numbered `index` (argument 1).
struct BackgroundTarget : ImageVerbTarget {
  using Image = CAdvBackground;
  // No argument selects the background, so its values begin at 1.
  static constexpr int kFirstArg = 1;
  static constexpr bool kRunsAtOnce = true;
  static Image* Find(lua_State* L) { return background(L); }
};
struct PortraitTarget : ImageVerbTarget {
  using Image = AdvPortrait;
  // Argument 1 is taken by the slot, so values begin at 2.
  static constexpr int kFirstArg = 2;
  static Image* Find(lua_State* L) { return portrait(L); }
};
struct PictureTarget : ImageVerbTarget {
  using Image = CAnimImage;
  static constexpr int kFirstArg = 2;
  static Image* Find(lua_State* L) { return picture(L); }
};
using Background = ImageVerbs<BackgroundTarget>;
using Portrait = ImageVerbs<PortraitTarget>;
using Picture = ImageVerbs<PictureTarget>;

// Returns 1, the number of results Lua is to take from the stack, so that a binding can return
// this call directly.
int pushInt(lua_State* L, int32_t value) {
  lua_pushinteger(L, value);
  return 1;
}

// The rule image's container number, or -1 outside the rule images.
int32_t ruleNumber(int32_t rule) {
  const auto number = static_cast<uint32_t>(CAdvBackground::FirstRule) + static_cast<uint32_t>(rule);
  return number < static_cast<uint32_t>(CAdvBackground::FirstRule + CAdvBackground::RuleCount)
             ? static_cast<int32_t>(number)
             : -1;
}

// --- stage registration ---

int registBackground(lua_State* L) {
  CAdvBackground* bg = background(L);
  const int32_t id = LuaIntArg(L, 1);
  // Ids above 119 would run into the pictures that share this texture group, so they are ignored.
  if (!bg || id > kLastBackground) return 0;
  // A negative id takes the background's texture away and leaves its position and visibility
  // alone.
  if (id < 0) {
    const float none[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    bg->SetTexture(CAnimImage::NoTexture, CAnimImage::NoTexture, none, kLoadMode);
    return 0;
  }
  float rect[4];
  CAdvBackground::BackgroundRect(id, rect);
  bg->SetTexture(kTextureGroup, static_cast<uint16_t>(id), rect, kLoadMode);
  bg->SetVisible(true);
  // Registering puts the picture back in the middle, so a script that wants another place must
  // call bg_position afterwards.
  bg->SetPosition(kCentreX, kCentreY);
  return 0;
}

int registBackgroundBack(lua_State* L) {
  CAdvBackground* bg = background(L);
  const int32_t id = LuaIntArg(L, 1);
  if (!bg || id > kLastBackground) return 0;
  bg->SetBackTexture(id);
  // This overwrites an earlier bg_back_position, which therefore has to follow the registration.
  // The back scale is not touched.
  if (id >= 0) bg->SetBackPosition(kCentreX, kCentreY);
  return 0;
}

int registPortrait(lua_State* L) {
  CAdvStage* s = stage(L);
  const int32_t character = LuaIntArg(L, 1);
  // A character number past the table gives -1, while a negative one is handed back unchanged: -3
  // returns -3. Neither reaches the stage.
  if (character >= AdvCharacterTable::CharacterCount) return pushInt(L, -1);
  if (character < 0) return pushInt(L, character);
  return pushInt(L, s ? s->RegistPortrait(character, LuaIntArg(L, 2), LuaIntArg(L, 3)) : -1);
}

int releasePortrait(lua_State* L) {
  if (AdvPortrait* p = portrait(L)) p->Reset();
  return 0;
}

// Common end of the three picture registrations. `firstRect` is the index of the first of four
// whole-number rectangle arguments, which differs with the number of arguments before it. The
// script gets the index from RegistPicture, or -1 without a stage.
int addPicture(lua_State* L, uint16_t group, int32_t subgroup, uint16_t index, int firstRect, bool behind) {
  CAdvStage* s = stage(L);
  if (!s) return pushInt(L, -1);
  const float rect[4] = {static_cast<float>(LuaIntArg(L, firstRect)), static_cast<float>(LuaIntArg(L, firstRect + 1)),
                         static_cast<float>(LuaIntArg(L, firstRect + 2)), static_cast<float>(LuaIntArg(L, firstRect + 3))};
  const int32_t index_ = s->RegistPicture(group, subgroup, index, rect, behind);
  // The new picture may not be in drawing order yet, so the list is marked for sorting.
  scene(L)->SetFlag(CAdventureSystem::PicturesUnsorted, true);
  return pushInt(L, index_);
}

int registImage(lua_State* L) {
  const int32_t id = LuaIntArg(L, 1);
  // Id 229 becomes picture 349; 230 would reach the first rule image and is refused with -1.
  if (id > kLastPictureId) return pushInt(L, -1);
  return addPicture(L, kTextureGroup, -1, static_cast<uint16_t>(kFirstPicture + id), 2, LuaFlagArg(L, 6));
}

// Takes the group and number as given, so unlike regist_image it is not tied to the adventure's
// texture group.
int registTexture(lua_State* L) {
  return addPicture(L, static_cast<uint16_t>(LuaIntArg(L, 1)), -1, static_cast<uint16_t>(LuaIntArg(L, 2)), 3,
                    LuaFlagArg(L, 7));
}

int registPackTexture(lua_State* L) {
  // The additional subgroup argument moves the rectangle to 4 and the flag to 8. The cast turns a
  // script's -1 into 65535, so it cannot be taken for the -1 that the other two registrations
  // pass.
  return addPicture(L, static_cast<uint16_t>(LuaIntArg(L, 1)), static_cast<uint16_t>(LuaIntArg(L, 2)),
                    static_cast<uint16_t>(LuaIntArg(L, 3)), 4, LuaFlagArg(L, 8));
}

// --- messages and the message window ---

int msg(lua_State* L) {
  CAdventureSystem* adv = scene(L);
  const char* text = textArg(L, 1);
  // Without a text nothing is added. Argument 2 may be left out or be something other than a
  // string, and is then passed as null.
  if (adv && text) adv->AddMessage(text, textArg(L, 2), voiceArg(L, 3));
  return 0;
}

int ask(lua_State* L) {
  CAdventureSystem* adv = scene(L);
  if (!adv) return 0;
  // For ask("Go?", nil, 0, "Yes", "No") the stack holds six values after the lookup, so top is 5
  // and the loop reads answers 4 and 5. Without the subtraction the module global would be visited
  // as well. The count fits exactly one lookup before it.
  const int top = lua_gettop(L) - 1;  // the module global lies on top
  const char* text = textArg(L, 1);
  if (text) adv->AddMessage(text, textArg(L, 2), voiceArg(L, 3));
  for (int i = 4; i <= top; ++i) {
    // Arguments that are not strings are passed over, and answers are added even when the question
    // has no text.
    if (const char* answer = textArg(L, i)) adv->AddAnswer(answer);
  }
  return 0;
}

int answer(lua_State* L) {
  CAdventureSystem* adv = scene(L);
  return pushInt(L, adv ? adv->GetAnswer() : 0);
}

int bracket(lua_State* L) {
  const int32_t style = LuaIntArg(L, 1);
  // Styles outside 0 to 3 are ignored and the current bracket stays.
  if (CAdventureSystem* adv = scene(L); adv && style >= 0 && style <= 3) adv->GetLayout().SetBracket(style);
  return 0;
}

int autoReturn(lua_State* L) {
  if (CAdventureSystem* adv = scene(L)) adv->GetLayout().SetWidthLimit(LuaFlagArg(L, 1));
  return 0;
}

int forceAutoscroll(lua_State* L) {
  if (CAdventureSystem* adv = scene(L)) adv->SetForcedScroll(LuaFlagArg(L, 1));
  return 0;
}

int backColor(lua_State* L) {
  if (CAdventureSystem* adv = scene(L)) {
    adv->SetBackColour(colorArg(L, 1), colorArg(L, 2), colorArg(L, 3), colorArg(L, 4));
  }
  return 0;
}

int movieBackColor(lua_State* L) {
  if (CAdventureSystem* adv = scene(L)) {
    adv->SetMovieBackColour(colorArg(L, 1), colorArg(L, 2), colorArg(L, 3), colorArg(L, 4));
  }
  return 0;
}

int msgwndVisible(lua_State* L) {
  if (CAdventureSystem* adv = scene(L)) adv->SetWindowVisible(LuaFlagArg(L, 1));
  return 0;
}

int msgwndSimple(lua_State* L) {
  if (CAdventureSystem* adv = scene(L)) adv->SetSimpleWindow(LuaFlagArg(L, 1));
  return 0;
}

// A scene replayed from the gallery may always be ended early.
bool replayedFromGallery() {
  const GameData* game = GameServices::getInstance().gameData;
  // Without game data the scene counts as not replayed, so skipend_disable keeps its effect.
  return game && game->vars.GetFlag(eGF::reminiscence);
}

int skipendDisable(lua_State* L) {
  // In a gallery replay the call is ignored whichever value the script passes.
  if (CAdventureSystem* adv = scene(L); adv && !replayedFromGallery()) adv->SetEndDisabled(LuaFlagArg(L, 1));
  return 0;
}

int fadeResetDisable(lua_State* L) {
  if (CAdventureSystem* adv = scene(L)) adv->SetFlag(CAdventureSystem::KeepGlobalFade, LuaFlagArg(L, 1));
  return 0;
}

int setBookmark(lua_State* L) {
  if (CAdventureSystem* adv = scene(L)) adv->SetBookmark();
  return 0;
}

int setForceBookmark(lua_State* L) {
  if (CAdventureSystem* adv = scene(L)) adv->SetForcedBookmark();
  return 0;
}

// --- screen filters and fades ---

int grayscaleFilter(lua_State* L) {
  if (CAdventureSystem* adv = scene(L)) adv->GetFilters().SetGrayscale(LuaFloatArg(L, 1), LuaFloatArg(L, 2));
  return 0;
}

int sepiaFilter(lua_State* L) {
  if (CAdventureSystem* adv = scene(L)) adv->GetFilters().SetSepia(LuaFloatArg(L, 1), LuaFloatArg(L, 2));
  return 0;
}

int monotoneFilter(lua_State* L) {
  if (CAdventureSystem* adv = scene(L)) {
    // The colour takes arguments 1 to 3, which moves the two plain numbers to 4 and 5.
    adv->GetFilters().SetMonotone(colorArg(L, 1), colorArg(L, 2), colorArg(L, 3), LuaFloatArg(L, 4), LuaFloatArg(L, 5));
  }
  return 0;
}

int invertFilter(lua_State* L) {
  if (CAdventureSystem* adv = scene(L)) adv->GetFilters().SetInvert(LuaFlagArg(L, 1));
  return 0;
}

int gaussianFilter(lua_State* L) {
  if (CAdventureSystem* adv = scene(L)) adv->GetFilters().SetGaussian(LuaFloatArg(L, 1), LuaFloatArg(L, 2));
  return 0;
}

// The own fade's stand-in for a filter the set cannot draw: out to the
// colour over `time`, or in from it over -time for a negative time.
void fadeFallback(CAdventureSystem* adv, float time, ScreenFade::Colour colour) {
  // A time of -1.5 fades in over 1.5 seconds. Zero counts as a fade-out and is passed on as a
  // length of 0.
  if (time < 0.0f) {
    adv->GetOwnFade().FadeIn(-time, colour);
  } else {
    adv->GetOwnFade().FadeOut(time, colour);
  }
}

// The rule image with one reference for the caller; null without the scene's textures.
TextureEntry* ruleTexture(const CAdventureSystem& adv, int32_t number) {
  CTextureContainer* textures = adv.GetTextures();
  return textures ? textures->getTexture(kTextureGroup, number, CAdvBackground::LoadNow) : nullptr;
}

int transfadeFilter(lua_State* L) {
  CAdventureSystem* adv = scene(L);
  if (!adv) return 0;
  const int32_t rule = ruleNumber(LuaIntArg(L, 1));
  const ScreenFade::Colour colour = fadeColour(L, 2);
  const float time = LuaFloatArg(L, 6);
  // This test comes before the one on the rule, so without the filters a plain fade runs even when
  // ruleNumber gave -1.
  if (!adv->GetFilters().IsReady()) {
    fadeFallback(adv, time, colour);
    return 0;
  }
  if (rule < 0) return 0;
  const float back[4] = {colour.red, colour.green, colour.blue, 1.0f};
  // A scale of zero or below is replaced by 1, for each axis on its own.
  const float sx = LuaFloatArg(L, 7) > 0.0f ? LuaFloatArg(L, 7) : 1.0f;
  const float sy = LuaFloatArg(L, 8) > 0.0f ? LuaFloatArg(L, 8) : 1.0f;
  TextureEntry* entry = ruleTexture(*adv, rule);
  adv->GetFilters().StartTransfade(entry, back, LuaFloatArg(L, 5), time, sx, sy);
  if (entry) adv->GetTextures()->releaseTexture(entry);  // the filter holds its own
  adv->SetFadeOutTime(time);
  // An own fade left from an earlier call is dropped, so that it does not go on beside the filter.
  adv->GetOwnFade().Reset();
  return 0;
}

int transitionFilter(lua_State* L) {
  CAdventureSystem* adv = scene(L);
  if (!adv) return 0;
  const int32_t rule = ruleNumber(LuaIntArg(L, 1));
  const float time = LuaFloatArg(L, 3);
  if (!adv->GetFilters().IsReady()) {
    // This filter takes no colour from the script, so the fade standing in for it uses the default
    // one.
    fadeFallback(adv, time, ScreenFade::Colour{});
    return 0;
  }
  if (rule < 0) return 0;
  const float sx = LuaFloatArg(L, 4) > 0.0f ? LuaFloatArg(L, 4) : 1.0f;
  const float sy = LuaFloatArg(L, 5) > 0.0f ? LuaFloatArg(L, 5) : 1.0f;
  TextureEntry* entry = ruleTexture(*adv, rule);
  adv->GetFilters().StartTransition(entry, LuaFloatArg(L, 2), time, sx, sy);
  if (entry) adv->GetTextures()->releaseTexture(entry);
  adv->SetFadeOutTime(time);
  adv->GetOwnFade().Reset();
  // Raised only on this path; neither the fallback fade nor a refused rule sets it.
  adv->SetFlag(CAdventureSystem::TransitionUsed, true);
  return 0;
}

int fadeIn(lua_State* L) {
  CAdventureSystem* adv = scene(L);
  if (!adv) return 0;
  const float time = LuaFloatArg(L, 1);
  const bool own = LuaFlagArg(L, 5);
  // Argument 5 chooses between the scene's own fade and the global one. Only the global one
  // affects the stored fade-out time.
  ScreenFade& fade = own ? adv->GetOwnFade() : adv->GetGlobalFade();
  if (time > 0.0f) {
    fade.FadeIn(time, fadeColour(L, 2));
  } else {
    // A time of zero or below removes the fade at once.
    fade.Reset();
  }
  // A global fade-in clears the time stored by an earlier fade-out, also when it takes effect at
  // once.
  if (!own) adv->SetFadeOutTime(0.0f);
  return 0;
}

int fadeOut(lua_State* L) {
  CAdventureSystem* adv = scene(L);
  if (!adv) return 0;
  const float time = LuaFloatArg(L, 1);
  const bool own = LuaFlagArg(L, 5);
  ScreenFade& fade = own ? adv->GetOwnFade() : adv->GetGlobalFade();
  if (time > 0.0f) {
    fade.FadeOut(time, fadeColour(L, 2));
  } else {
    // With no time to fade over, the screen is covered with the colour straight away.
    fade.SetCovered(fadeColour(L, 2));
  }
  // An immediate cover leaves the stored time as it was, whereas fadeIn always sets it to zero.
  if (!own && time > 0.0f) adv->SetFadeOutTime(time);
  return 0;
}

// --- waits ---

int waitAnimFor(lua_State* L, AdvWaitTarget::Kind kind, int32_t index, int noSkipArg) {
  if (CAdventureSystem* adv = scene(L)) adv->WaitAnim(AdvWaitTarget{kind, index}, LuaFlagArg(L, noSkipArg));
  return 0;
}
int waitAnim(lua_State* L) { return waitAnimFor(L, AdvWaitTarget::Everything, 0, 1); }
int bgWaitAnim(lua_State* L) { return waitAnimFor(L, AdvWaitTarget::Background, 0, 1); }
int portraitWaitAnim(lua_State* L) {
  const int32_t slot = LuaIntArg(L, 1);
  const bool valid = slot >= 0 && slot < CAdvStage::SlotCount;
  // A slot out of range does not cancel the wait but widens it to everything that is animated.
  return waitAnimFor(L, valid ? AdvWaitTarget::Portrait : AdvWaitTarget::Everything, slot, 2);
}
int imageWaitAnim(lua_State* L) {
  CAdvStage* s = stage(L);
  const int32_t index = LuaIntArg(L, 1);
  // As with portraits, an index without a picture, or a scene without a stage, waits for
  // everything.
  const bool valid = s && s->FindPicture(index) != nullptr;
  return waitAnimFor(L, valid ? AdvWaitTarget::Picture : AdvWaitTarget::Everything, index, 2);
}

int wait(lua_State* L) {
  if (CAdventureSystem* adv = scene(L)) adv->Wait(LuaFloatArg(L, 1), LuaFlagArg(L, 2));
  return 0;
}

// --- the background ---

int bgSwitchNow(lua_State* L) {
  // No switch has to be running; a waiting back picture is enough, and without one nothing
  // changes.
  if (CAdvBackground* bg = background(L)) bg->CompleteSwitch();
  return 0;
}
int bgSwitchFade(lua_State* L) {
  if (CAdvBackground* bg = background(L)) bg->StartFadeSwitch(LuaFloatArg(L, 1));
  return 0;
}
int bgSwitchTransition(lua_State* L) {
  if (CAdvBackground* bg = background(L)) {
    // The arguments are the rule from 0, the softness value, the time in seconds and the two
    // scales, in the order StartRuleSwitch takes them.
    bg->StartRuleSwitch(LuaIntArg(L, 1), LuaFloatArg(L, 2), LuaFloatArg(L, 3), LuaFloatArg(L, 4), LuaFloatArg(L, 5));
  }
  return 0;
}
int bgBackPosition(lua_State* L) {
  // Holds until the switch completes, which hands the position over to the background and sets the
  // back one to 0, 0.
  if (CAdvBackground* bg = background(L)) bg->SetBackPosition(LuaFloatArg(L, 1), LuaFloatArg(L, 2));
  return 0;
}
int bgBackScale(lua_State* L) {
  if (CAdvBackground* bg = background(L)) bg->SetBackScale(LuaFloatArg(L, 1), LuaFloatArg(L, 2));
  return 0;
}
int bgAnimStop(lua_State* L) {
  if (CAdvBackground* bg = background(L)) {
    // StopAnim first completes a running switch, so the back picture becomes the background before
    // ClearAnim is called.
    bg->StopAnim();
    bg->ClearAnim();
  }
  return 0;
}

// --- portraits (slot first) ---

int portraitGetPosition(lua_State* L) {
  AdvPortrait* p = portrait(L);
  // Returns x alone, and 0 for a slot without a portrait, so a script cannot tell that from a
  // portrait at x 0.
  lua_pushnumber(L, p ? p->GetX() : 0.0);
  return 1;
}
int portraitPose(lua_State* L) {
  if (AdvPortrait* p = portrait(L)) p->SetPose(LuaIntArg(L, 2));
  return 0;
}
int portraitGetPose(lua_State* L) {
  AdvPortrait* p = portrait(L);
  return pushInt(L, p ? p->GetPoseIndex() : 0);
}
int portraitFace(lua_State* L) {
  if (AdvPortrait* p = portrait(L)) p->SetFace(LuaIntArg(L, 2));
  return 0;
}
int portraitCenter(lua_State* L) {
  if (AdvPortrait* p = portrait(L)) p->SetCenter(LuaFloatArg(L, 2), LuaFloatArg(L, 3));
  return 0;
}
int portraitCenterOffset(lua_State* L) {
  if (AdvPortrait* p = portrait(L)) p->SetCenterOffset(LuaFloatArg(L, 2), LuaFloatArg(L, 3));
  return 0;
}
int portraitColor(lua_State* L) {
  // Alpha is always set to 1, so a colour change also makes the portrait's base colour opaque.
  if (AdvPortrait* p = portrait(L)) p->SetColor(colorArg(L, 2), colorArg(L, 3), colorArg(L, 4), 1.0f);
  return 0;
}
int portraitGetScale(lua_State* L) {
  AdvPortrait* p = portrait(L);
  // Returns no values here, so the script sees nil, unlike the other getters, which push a
  // fallback.
  if (!p) return 0;
  lua_pushnumber(L, p->GetScaleX());
  lua_pushnumber(L, p->GetScaleY());
  return 2;
}
int portraitIsFlip(lua_State* L) {
  AdvPortrait* p = portrait(L);
  lua_pushboolean(L, p && p->IsFlipped());
  return 1;
}
int portraitFocus(lua_State* L) {
  // The slot goes to the stage and not to a portrait, because focus concerns the portraits as a
  // group.
  if (CAdvStage* s = stage(L)) s->FocusPortrait(LuaIntArg(L, 1));
  return 0;
}
int portraitUnfocus(lua_State* L) {
  if (CAdvStage* s = stage(L)) s->UnfocusPortraits();
  return 0;
}
int portraitTopmost(lua_State* L) {
  if (CAdvStage* s = stage(L)) s->PortraitToFront(LuaIntArg(L, 1));
  return 0;
}
int portraitBtmmost(lua_State* L) {
  if (CAdvStage* s = stage(L)) s->PortraitToBack(LuaIntArg(L, 1));
  return 0;
}
int portraitFadeIn(lua_State* L) {
  if (AdvPortrait* p = portrait(L)) p->FadeIn(LuaFloatArg(L, 2));
  return 0;
}
int portraitFadeOut(lua_State* L) {
  if (AdvPortrait* p = portrait(L)) p->FadeOut(LuaFloatArg(L, 2));
  return 0;
}
int portraitSlideIn(lua_State* L) {
  if (AdvPortrait* p = portrait(L)) p->SlideIn(LuaFloatArg(L, 2), LuaFloatArg(L, 3), LuaFlagArg(L, 4));
  return 0;
}
int portraitSlideOut(lua_State* L) {
  if (AdvPortrait* p = portrait(L)) p->SlideOut(LuaFloatArg(L, 2), LuaFlagArg(L, 3));
  return 0;
}
int portraitSlide(lua_State* L) {
  if (AdvPortrait* p = portrait(L)) p->Slide(LuaFloatArg(L, 2), LuaFloatArg(L, 3));
  return 0;
}
int portraitShake(lua_State* L) {
  if (AdvPortrait* p = portrait(L)) p->Shake(LuaFloatArg(L, 2), LuaFloatArg(L, 3), LuaFloatArg(L, 4));
  return 0;
}
int portraitAnimStop(lua_State* L) {
  if (AdvPortrait* p = portrait(L)) p->FinishAnim(false);
  return 0;
}

// --- pictures (index first) ---

int imagePriority(lua_State* L) {
  CAdvStage* s = stage(L);
  // The index is tested first, so an unknown picture does not cause a needless sort.
  if (!s || !s->FindPicture(LuaIntArg(L, 1))) return 0;
  s->SetPicturePriority(LuaIntArg(L, 1), LuaIntArg(L, 2));
  scene(L)->SetFlag(CAdventureSystem::PicturesUnsorted, true);
  return 0;
}

// --- sound and movies ---

int bgmPlay(lua_State* L) {
  CAdventureSystem* adv = scene(L);
  if (!adv) return 0;
  const int32_t id = LuaIntArg(L, 1);
  // The track is recorded even while skipping to the end, so the scene still knows which music
  // belongs here; only the playing is left out.
  adv->SetBgm(id);
  if (!skippingToEnd(adv)) {
    adv->GetSound().PlayBgm(id);
    adv->SetFlag(CAdventureSystem::FixedFrame, true);
  }
  return 0;
}
int bgmStop(lua_State* L) {
  CAdventureSystem* adv = scene(L);
  if (!adv) return 0;
  // The record is cleared along with the sound, and this happens during a skip too.
  adv->SetBgm(CAdventureSystem::NoBgm);
  adv->GetSound().StopBgm(static_cast<float>(LuaIntArg(L, 1)));  // whole seconds
  return 0;
}
int bgmPlaying(lua_State* L) {
  CAdventureSystem* adv = scene(L);
  lua_pushboolean(L, adv && adv->GetSound().IsBgmPlaying());
  return 1;
}
// Effects, jingles and voices are queued and not played directly. During a skip to the end they
// are dropped, since they would otherwise pile up.
int queueCue(lua_State* L, AdvSoundCue::Kind kind, int32_t id) {
  CAdventureSystem* adv = scene(L);
  if (adv && !skippingToEnd(adv)) adv->QueueSound(kind, id, LuaFloatArg(L, 2));
  return 0;
}
int sePlay(lua_State* L) { return queueCue(L, AdvSoundCue::SoundEffect, LuaIntArg(L, 1)); }
int jinglePlay(lua_State* L) { return queueCue(L, AdvSoundCue::Jingle, LuaIntArg(L, 1)); }
// Voices count from 1 in scripts, so voice 1 is queued as id 0, while effects and jingles keep
// their number.
int voicePlay(lua_State* L) { return queueCue(L, AdvSoundCue::Voice, voiceArg(L, 1)); }
int seStop(lua_State* L) {
  CAdventureSystem* adv = scene(L);
  if (!adv) return 0;
  const int32_t id = LuaIntArg(L, 1);
  // A cue still waiting in the queue is removed as well, or it would sound after the stop. A
  // negative id leaves the queue alone and goes straight to StopSe.
  if (id >= 0) adv->RemoveSoundCue(AdvSoundCue::SoundEffect, id);
  adv->GetSound().StopSe(id);
  return 0;
}
int jingleStop(lua_State* L) {
  CAdventureSystem* adv = scene(L);
  if (!adv) return 0;
  const int32_t id = LuaIntArg(L, 1);
  if (id >= 0) adv->RemoveSoundCue(AdvSoundCue::Jingle, id);
  adv->GetSound().StopJingle(id);
  return 0;
}
int voiceStop(lua_State* L) {
  CAdventureSystem* adv = scene(L);
  if (!adv) return 0;
  const int32_t id = voiceArg(L, 1);
  if (id >= 0) adv->RemoveSoundCue(AdvSoundCue::Voice, id);
  // Negative ids are all brought to -1: script voice 0 becomes -1, and -4 becomes -5 and then -1.
  adv->GetSound().StopVoice(id < 0 ? -1 : id);
  return 0;
}
int playMovie(lua_State* L) {
  CAdventureSystem* adv = scene(L);
  // A skip to the end passes over movies entirely, without even asking the player to open one.
  if (!adv || skippingToEnd(adv)) return 0;
  const int32_t id = LuaIntArg(L, 1);
  IAdvMovie* movie = adv->GetMovie();
  if (movie == nullptr) {
    VX_LOG_WARNING << "adventure: play_movie " << id << ": the scene has no movie player; nothing plays";
    return 0;
  }
  // A movie that cannot be opened or started leaves the scene as it is (the player logs why).
  if (movie->Start(id)) adv->StartMovie(LuaFlagArg(L, 2));
  return 0;
}
int waitTextureLoading(lua_State* L) {
  if (CAdventureSystem* adv = scene(L)) adv->WaitTextureLoading();
  return 0;
}

// One script name and the C function behind it.
struct Function {
  const char* name;
  lua_CFunction function;
};

// The names are what scripts call, so renaming one breaks the scripts that use it. FunctionNames
// lists them in this order.
constexpr Function kFunctions[] = {
    {"regist_background", registBackground},
    {"regist_background_back", registBackgroundBack},
    {"regist_portrait", registPortrait},
    {"release_portrait", releasePortrait},
    {"regist_image", registImage},
    {"regist_texture", registTexture},
    {"regist_packtexture", registPackTexture},
    {"msg", msg},
    {"ask", ask},
    {"answer", answer},
    {"bracket", bracket},
    {"autoreturn", autoReturn},
    {"force_autoscroll", forceAutoscroll},
    {"backcolor", backColor},
    {"movie_backcolor", movieBackColor},
    {"msgwnd_visible", msgwndVisible},
    {"msgwnd_simple", msgwndSimple},
    {"skipend_disable", skipendDisable},
    {"fadereset_disable", fadeResetDisable},
    {"set_bookmark", setBookmark},
    {"set_force_bookmark", setForceBookmark},
    {"grayscale_filter", grayscaleFilter},
    {"sepia_filter", sepiaFilter},
    {"monotone_filter", monotoneFilter},
    {"invert_filter", invertFilter},
    {"gaussian_filter", gaussianFilter},
    {"transfade_filter", transfadeFilter},
    {"transition_filter", transitionFilter},
    {"fadein", fadeIn},
    {"fadeout", fadeOut},
    {"waitanim", waitAnim},
    {"wait", wait},
    {"bg_switch_now", bgSwitchNow},
    {"bg_switch_fade", bgSwitchFade},
    {"bg_switch_transition", bgSwitchTransition},
    {"bg_visible", Background::Visible},
    {"bg_position", Background::Position},
    {"bg_color", Background::Color},
    {"bg_angle", Background::Angle},
    {"bg_scale", Background::Scale},
    {"bg_flip", Background::Flip},
    {"bg_back_position", bgBackPosition},
    {"bg_back_scale", bgBackScale},
    {"bg_fadein", Background::FadeIn},
    {"bg_fadeout", Background::FadeOut},
    {"bg_slide", Background::Slide},
    {"bg_shake", Background::Shake},
    {"bg_anim", Background::Anim},
    {"bg_animloop", Background::AnimLoop},
    {"bg_animstop", bgAnimStop},
    {"bg_waitanim", bgWaitAnim},
    {"bg_monotone_shader", Background::MonotoneShader},
    {"bg_invert_shader", Background::InvertShader},
    {"bg_stop_shader", Background::StopShader},
    {"portrait_position", Portrait::Position},
    {"portrait_getposition", portraitGetPosition},
    {"portrait_visible", Portrait::Visible},
    {"portrait_pose", portraitPose},
    {"portrait_getpose", portraitGetPose},
    {"portrait_face", portraitFace},
    {"portrait_center", portraitCenter},
    {"portrait_centeroffset", portraitCenterOffset},
    {"portrait_color", portraitColor},
    {"portrait_angle", Portrait::Angle},
    {"portrait_scale", Portrait::Scale},
    {"portrait_getscale", portraitGetScale},
    {"portrait_flip", Portrait::Flip},
    {"portrait_isflip", portraitIsFlip},
    {"portrait_focus", portraitFocus},
    {"portrait_unfocus", portraitUnfocus},
    {"portrait_topmost", portraitTopmost},
    {"portrait_btmmost", portraitBtmmost},
    {"portrait_fadein", portraitFadeIn},
    {"portrait_fadeout", portraitFadeOut},
    {"portrait_slidein", portraitSlideIn},
    {"portrait_slideout", portraitSlideOut},
    {"portrait_slide", portraitSlide},
    {"portrait_shake", portraitShake},
    {"portrait_anim", Portrait::Anim},
    {"portrait_animloop", Portrait::AnimLoop},
    {"portrait_animstop", portraitAnimStop},
    {"portrait_waitanim", portraitWaitAnim},
    {"portrait_monotone_shader", Portrait::MonotoneShader},
    {"portrait_invert_shader", Portrait::InvertShader},
    {"portrait_stop_shader", Portrait::StopShader},
    {"image_visible", Picture::Visible},
    {"image_position", Picture::Position},
    {"image_center", Picture::Center},
    {"image_centeroffset", Picture::CenterOffset},
    {"image_color", Picture::Color},
    {"image_angle", Picture::Angle},
    {"image_scale", Picture::Scale},
    {"image_flip", Picture::Flip},
    {"image_priority", imagePriority},
    {"image_blend", Picture::Blend},
    {"image_fadein", Picture::FadeIn},
    {"image_fadeout", Picture::FadeOut},
    {"image_slide", Picture::Slide},
    {"image_shake", Picture::Shake},
    {"image_anim", Picture::Anim},
    {"image_animloop", Picture::AnimLoop},
    {"image_animplay", Picture::AnimPlay},
    {"image_animstop", Picture::AnimStop},
    {"image_animclear", Picture::AnimClear},
    {"image_cellanim", Picture::CellAnim},
    {"image_cellanimplay", Picture::CellAnimPlay},
    {"image_cellanimstop", Picture::CellAnimStop},
    {"image_waitanim", imageWaitAnim},
    {"image_monotone_shader", Picture::MonotoneShader},
    {"image_invert_shader", Picture::InvertShader},
    {"image_stop_shader", Picture::StopShader},
    {"bgm_play", bgmPlay},
    {"bgm_stop", bgmStop},
    {"bgm_playing", bgmPlaying},
    {"se_play", sePlay},
    {"se_stop", seStop},
    {"jingle_play", jinglePlay},
    {"jingle_stop", jingleStop},
    {"voice_play", voicePlay},
    {"voice_stop", voiceStop},
    {"play_movie", playMovie},
    {"wait_texture_loading", waitTextureLoading},
};
// An added or removed entry stops the build until kFunctionCount is changed too; namesTable sizes
// its array and loop by that count.
static_assert(sizeof(kFunctions) / sizeof(kFunctions[0]) == CAdventureCommand::kFunctionCount);

const char* const* namesTable() {
  // One element more than there are functions, so the last stays null and marks the end. Being
  // static, the array remains valid for callers that keep the pointer.
  static const char* names[CAdventureCommand::kFunctionCount + 1] = {};
  // Filled on the first call; after that names[0] is set and the loop is skipped.
  if (!names[0]) {
    for (int i = 0; i < CAdventureCommand::kFunctionCount; ++i) names[i] = kFunctions[i].name;
  }
  return names;
}

}  // namespace

const char* const* CAdventureCommand::FunctionNames() { return namesTable(); }

CAdvStage* CAdventureCommand::GetStage() const {
  // Null when there is no scene, or when its stage is of another type than CAdvStage; the bindings
  // treat both alike.
  return scene_ ? dynamic_cast<CAdvStage*>(scene_->GetStage()) : nullptr;
}

bool CAdventureCommand::RegisterFunctions(lua_State* L) {
  // The table's name goes on the stack before the table, because the last lua_settable expects the
  // key below the value.
  lua_pushstring(L, kTable);
  lua_newtable(L);
  for (const Function& f : kFunctions) {
    lua_pushstring(L, f.name);
    lua_pushcfunction(L, f.function);
    // With the name and function on top the table lies at -3. The call pops both, so the table is
    // on top again for the next entry.
    lua_settable(L, -3);
  }
  // Stores the finished table as a global, replacing an earlier value of that name, and leaves the
  // stack as it was on entry.
  lua_settable(L, LUA_GLOBALSINDEX);
  return true;
}
