#pragma once
// CTalkAction: the player speaks to another actor: both face each other, a
// dozing listener wakes, and the listener's talk script (or the one named)
// runs as a story scene. Ends once the scene has closed. Main thread only.
#include <optional>
#include <string>

#include "game/action/action.h"

class IStoryScenes;
class ScriptCoroutine;
class ScriptManager;

class CTalkAction : public ActAction {
 public:
  // scriptName null: the other actor's own talk script.
  CTalkAction(CActor* actor, CActor* other, const char* scriptName);
  ~CTalkAction() override;

  eActionType GetType() const override { return eActionType::Talk; }
  bool Start() override { return true; }
  void Begin() override;
  bool Update(float dt) override;
  void End() override;

 private:
  void EndCoroutine();

  CActor* other_;
  ScriptManager* scripts_;
  ScriptCoroutine* coroutine_ = nullptr;
  IStoryScenes* scene_;
  std::optional<std::string> scriptName_;
};
