#pragma once
// The AnimSys script library: the 33 functions animation scripts define an
// animation set with while its setup_effect runs (images with their
// textures, attributes, tracks, cell and shader animations and play windows;
// the set's sound cues and priority). They only record; nothing draws or
// sounds until the set starts. The animation container sets the current set
// around each setup_effect call; at any other time every function changes
// nothing (the image-adding ones return -1).
//
// Arguments are read with Lua's lenient conversions: a missing or
// non-numeric number reads 0, a flag is false only for nil and false.
// Images are numbered from 0 in registration order. Colours are integers 0
// to 255 (anything above, negatives too, counts as 255); angles are degrees.
// Main thread only, inside the animation container's Lua state.
#include "game/script/scriptcommand.h"

class CAnimSet;
class CAnimImage;

class CAnimCommand : public ScriptCommandBase<CAnimCommand> {
 public:
  static constexpr const char* kName = "AnimCommand";
  static constexpr const char* kLibrary = "AnimSys";
  static constexpr int kFunctionCount = 33;

  bool RegisterFunctions(lua_State* L) override;
  const char* GetName() const override { return kName; }

  void SetCurrentSet(CAnimSet* set) { current_ = set; }
  CAnimSet* GetCurrentSet() const { return current_; }

  // A colour component from a script: 0..255 as 0..1, anything else 1.
  static float ColorComponent(double value);

 private:
  CAnimSet* current_ = nullptr;
};
