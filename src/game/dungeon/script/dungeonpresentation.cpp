// "Dungeon": what a floor's scripts show and play. Log lines, voices, sound
// effects and music, effect animations, cut-ins, the versus and gacha
// presentations, camera focus moves, the HUD's visibility and the game
// speed. Nothing here changes saved state. Voices are numbered from 1 in
// scripts (0 stops them all); a sound id the manager would take for "every
// sound" is refused with a line naming the function.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/action/presentationactions.h"
#include "game/action/screenactions.h"
#include "game/anim/animcontainer.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/messagelog.h"
#include "game/dungeon/script/dungeoncommand.h"
#include "game/dungeon/script/scriptargs.h"
#include "game/services/gameservices.h"
#include "game/sound/soundenums.h"
#include "game/sound/soundmanager.h"
#include "vx/system/logging.h"

namespace {

// Cut-ins 0 up to this one, which is the first ignored.
constexpr int32_t kFirstIgnoredCutIn = 95;

CDungeon* presentationDungeon(lua_State* L) {
  DungeonCommand* self = FindDungeonCommand(L);
  return self ? self->GetDungeon() : nullptr;
}

CSoundManager* sounds() { return GameServices::getInstance().sounds; }

// A script's voice number 1..kVoiceCount; false (logged) outside.
bool scriptVoice(int32_t voice, const char* function) {
  if (voice >= 1 && voice <= kVoiceCount) return true;
  VX_LOG_WARNING << "Dungeon." << function << ": voice " << voice << " is outside 1.." << kVoiceCount << "; ignored";
  return false;
}

bool queueAction(std::unique_ptr<CAction> action) { return CActionManager::GetInstance()->AddAction(std::move(action)); }
bool startAction(std::unique_ptr<CAction> action) {
  return CActionManager::GetInstance()->AddConcurrentAction(std::move(action));
}

}  // namespace

int DungeonCommand::game_speed(lua_State* L) {
  const CDungeon* dungeon = presentationDungeon(L);
  return ScriptReturnNumber(L, dungeon ? dungeon->GameSpeed() : 1.0);
}

int DungeonCommand::post_log(lua_State* L) {
  const ScriptArgs args(L);
  const char* text = args.String(1);
  if (!text) {
    VX_LOG_WARNING << "Dungeon.post_log: argument 1 is no text; nothing is posted";
    return ScriptReturnNone(L);
  }
  MessageLog::getInstance().AddMessage(text);
  return ScriptReturnNone(L);
}

int DungeonCommand::play_voice(lua_State* L) {
  const ScriptArgs args(L);
  const int32_t voice = args.Int(1);
  if (CSoundManager* sound = sounds(); sound && scriptVoice(voice, "play_voice")) sound->playVoice(VoiceIdOf(voice));
  return ScriptReturnNone(L);
}

int DungeonCommand::stop_voice(lua_State* L) {
  const ScriptArgs args(L);
  const int32_t voice = args.Int(1);
  CSoundManager* sound = sounds();
  if (!sound) return ScriptReturnNone(L);
  // Voice 0 is id -1: the manager stops every voice.
  if (voice == 0) {
    sound->stopVoice(VoiceIdOf(voice));
  } else if (scriptVoice(voice, "stop_voice")) {
    sound->stopVoice(VoiceIdOf(voice));
  }
  return ScriptReturnNone(L);
}

int DungeonCommand::stop_voice_range(lua_State* L) {
  const ScriptArgs args(L);
  CSoundManager* sound = sounds();
  if (!sound) return ScriptReturnNone(L);
  const int32_t first = args.Int(1);
  const int32_t last = args.Int(2);
  // A range over voice 0 stops them all; the ids past the voices name none.
  if (first <= 0 && last >= 0) sound->stopVoice(VoiceIdOf(0));
  const int32_t from = std::max(first, 1);
  const int32_t to = std::min(last, kVoiceCount);
  for (int32_t voice = from; voice <= to; ++voice) sound->stopVoice(VoiceIdOf(voice));
  return ScriptReturnNone(L);
}

int DungeonCommand::play_se(lua_State* L) {
  const ScriptArgs args(L);
  const int32_t id = args.Int(1);
  CSoundManager* sound = sounds();
  if (!sound) return ScriptReturnNone(L);
  if (id < 0) {
    VX_LOG_WARNING << "Dungeon.play_se: sound effect " << id << " is below 0; ignored";
    return ScriptReturnNone(L);
  }
  sound->playSe(id);
  return ScriptReturnNone(L);
}

int DungeonCommand::play_bgm(lua_State* L) {
  const ScriptArgs args(L);
  CDungeon* dungeon = presentationDungeon(L);
  // The floor is being left for another dungeon or place: its music stays until then.
  if (!dungeon || (dungeon->GetOutcome() & (eGameFlags::NextDungeon | eGameFlags::Teleport)) != 0) {
    return ScriptReturnNone(L);
  }
  if (dungeon->GetHost().playBgm) dungeon->GetHost().playBgm(args.Int(1));
  return ScriptReturnNone(L);
}

int DungeonCommand::stop_bgm(lua_State* L) {
  const ScriptArgs args(L);
  CDungeon* dungeon = presentationDungeon(L);
  const float fade = args.Float(1);
  if (dungeon && dungeon->GetHost().stopBgm) dungeon->GetHost().stopBgm(fade > 0.0f ? fade : 0.0f);
  return ScriptReturnNone(L);
}

int DungeonCommand::play_animation(lua_State* L) {
  const ScriptArgs args(L);
  PlayScreenAnimation(args.Int(1), nullptr, args.Flag(2), "Dungeon.play_animation");
  return ScriptReturnNone(L);
}

int DungeonCommand::stop_animation(lua_State* L) {
  const ScriptArgs args(L);
  if (const int32_t set = args.Int(1); IsScreenAnimationSet(set)) {
    CAnimContainer::getInstance().Stop(static_cast<unsigned>(set));
  }
  return ScriptReturnNone(L);
}

int DungeonCommand::play_cutin(lua_State* L) {
  const ScriptArgs args(L);
  const int32_t id = args.Int(1);
  if (id >= kFirstIgnoredCutIn) {
    VX_LOG_WARNING << "Dungeon.play_cutin: cut-in " << id << " is beyond the last, " << kFirstIgnoredCutIn - 1
                   << "; ignored";
    return ScriptReturnNone(L);
  }
  // A negative id is the action's to refuse.
  auto action = std::make_unique<CCutInAction>(id);
  if (args.Flag(2)) {
    queueAction(std::move(action));
  } else {
    startAction(std::move(action));
  }
  return ScriptReturnNone(L);
}

int DungeonCommand::play_battle_matching(lua_State* L) {
  const ScriptArgs args(L);
  queueAction(std::make_unique<CBattleMatchingAction>(args.Int(1)));
  return ScriptReturnNone(L);
}

int DungeonCommand::play_gacha_animation(lua_State* L) {
  const ScriptArgs args(L);
  std::vector<int32_t> ids;
  if (lua_istable(L, 1)) {
    const size_t n = lua_objlen(L, 1);
    ids.reserve(n);
    for (size_t i = 1; i <= n; ++i) {
      lua_rawgeti(L, 1, static_cast<int>(i));
      ids.push_back(LuaIntArg(L, -1));
      lua_pop(L, 1);
    }
  }
  // An empty list is the action's to refuse: there is nothing to draw.
  startAction(std::make_unique<CGachaAnimationAction>(ids));
  return ScriptReturnNone(L);
}

int DungeonCommand::play_focus_location(lua_State* L) {
  const ScriptArgs args(L);
  queueAction(std::make_unique<CFocusAction>(FloatPoint{args.Float(1), args.Float(2)}));
  return ScriptReturnNone(L);
}

int DungeonCommand::play_focus_object(lua_State* L) {
  const ScriptArgs args(L);
  if (const IGameObj* obj = args.Object(1)) queueAction(std::make_unique<CFocusAction>(obj->pixelPos_));
  return ScriptReturnNone(L);
}

int DungeonCommand::set_hud_visible(lua_State* L) {
  const ScriptArgs args(L);
  CDungeon* dungeon = presentationDungeon(L);
  // An omitted argument reads the module pushed after the arguments: shown.
  const bool visible = args.count < 1 || args.Flag(1);
  if (!dungeon) return ScriptReturnNone(L);
  dungeon->SetHudHidden(!visible);
  if (CDungeonMap* map = dungeon->GetMap()) map->SetMiniMapVisible(visible);
  return ScriptReturnNone(L);
}
