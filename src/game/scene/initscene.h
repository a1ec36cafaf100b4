#pragma once
// The first scene of every run: it asks the store for the user's
// statistics, waits until they have arrived, waits one frame more and then
// asks for the title scene, every frame until the controller serves the
// change. With statistics at hand at once, the change is asked for in the
// third update and the title starts in the fourth frame; a store that never
// answers keeps the game here. While the loading effect plays it draws the
// loading gauge on top of the frame (loadinggauge.h). Main thread only.
#include <cstdint>

#include "engine/scene/scenebase.h"
#include "game/resource/texturehandle.h"

class CAnimContainer;
class CTrophyManager;
namespace Orrin::Graphics {
class IOrrinSpriteDraw;
}

class CInitScene : public Orrin::SceneController::QzSceneBase {
 public:
  enum Step : int32_t { RequestStats = 0, WaitForStats = 1, Idle = 4, ChangeScene = 6 };

  // `trophies` null: no statistics to wait for (the change is asked for at
  // once). `textures`: where the gauge's bar comes from (null: no bar).
  CInitScene(CTrophyManager* trophies, CAnimContainer& anims, CTextureContainer* textures)
      : trophies_(trophies), anims_(anims), textures_(textures), bar_(textures) {}

  bool initialize(Orrin::SceneController::QzSceneController* controller) override;
  bool onUpdate(float frameSeconds) override;
  // Pushes the gauge's command into the game's render queue, on top of everything.
  bool onDraw() override;
  Step getStep() const { return step_; }
  // The gauge, when the loading effect plays; nothing otherwise.
  void DrawGauge(Orrin::Graphics::IOrrinSpriteDraw* draw);

 private:
  CTrophyManager* trophies_;
  CAnimContainer& anims_;
  CTextureContainer* textures_;
  Step step_ = RequestStats;
  TextureHandlePtr bar_;  // effect picture color_poly
};
