#pragma once
// CAdventureCommand: the binding module that publishes the Lua table AdvSys,
// through which story scripts drive their adventure scene (adventuresystem.h)
// and its stage (advstage.h): messages and questions, the message window's
// modes, the background, the portraits, free pictures, screen filters and
// fades, waits, music, sounds, voices and movies.
//
// Arguments are read by position with Lua's own lenient conversions (a
// missing number is 0, a missing text absent); no function raises a Lua
// error for any arguments, and values out of range make a call do nothing.
// Main thread only.
#include "game/script/scriptcommand.h"

class CAdventureSystem;
class CAdvStage;

class CAdventureCommand : public ScriptCommandBase<CAdventureCommand> {
 public:
  static constexpr const char* kName = "AdventureCommand";
  static constexpr const char* kTable = "AdvSys";
  static constexpr int kFunctionCount = 122;

  explicit CAdventureCommand(CAdventureSystem* scene) : scene_(scene) {}
  bool RegisterFunctions(lua_State* L) override;
  const char* GetName() const override { return kName; }

  CAdventureSystem* GetScene() const { return scene_; }
  // The scene's stage when it is the adventure stage, else null.
  CAdvStage* GetStage() const;

  // The names of AdvSys's functions, in the order of registration.
  static const char* const* FunctionNames();

 private:
  CAdventureSystem* scene_;
};
