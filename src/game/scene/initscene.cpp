/*
 * Keeps the program in a small state machine until the title can be requested, and shows loading
 * progress meanwhile. initialize takes hold of the bar texture, onUpdate advances step_, and
 * onDraw queues a closure that later calls DrawGauge. That closure captures this scene, which must
 * still be alive when the queue runs it.
 */
#include "game/scene/initscene.h"

#include "engine/scene/scenecontroller.h"
#include "game/anim/animcontainer.h"
#include "game/scene/loadinggauge.h"
#include "game/scene/scenefactory.h"
#include "game/render/renderqueue.h"
#include "game/resource/effecttextures.h"
#include "game/script/drawenums.h"
#include "game/services/gameservices.h"
#include "game/store/trophymanager.h"

bool CInitScene::initialize(Orrin::SceneController::QzSceneController*) {
  step_ = RequestStats;
  // The gauge's bar stays resident from start-up; the scene holds it while it lives.
  constexpr int32_t EffectGroup = 4;
  constexpr uint8_t KeepLoadWhenDrawn = 0x21;
  if (textures_ == nullptr) return true;
  if (TextureEntry* entry = textures_->getTexture(EffectGroup, static_cast<int32_t>(eEffectTex::color_poly),
                                                  KeepLoadWhenDrawn)) {
    // The handle takes the entry before the reference from getTexture is given back, so the
    // texture stays held throughout.
    bar_.Assign(entry);
    textures_->releaseTexture(entry);
  }
  return true;
}

bool CInitScene::onDraw() {
  const GameServices& game = GameServices::getInstance();
  Orrin::Graphics::IOrrinSpriteDraw* draw = game.sprites;
  if (draw == nullptr || game.renderQueue == nullptr) return true;
  game.renderQueue->Push(eDrawPriority::GameMenu, [this, draw] { DrawGauge(draw); });
  return true;
}

void CInitScene::DrawGauge(Orrin::Graphics::IOrrinSpriteDraw* draw) {
  if (!anims_.IsPlaying(static_cast<unsigned>(eAnim::WakeUpNowLoading))) return;
  LoadingGauge::Draw(draw, bar_.resolve(), GameServices::getInstance().Font(2), LoadingGauge::Fraction(anims_));
}

bool CInitScene::onUpdate(float) {
  using Orrin::SceneController::QzSceneController;
  // An if ahead of the switch, so the first update also runs WaitForStats. With statistics ready,
  // update 1 ends in Idle, update 2 in ChangeScene, and update 3 makes the request.
  if (step_ == RequestStats) {
    // The result is dropped because WaitForStats alone decides when to go on.
    if (trophies_ != nullptr) static_cast<void>(trophies_->requestStats());
    step_ = WaitForStats;
  }
  switch (step_) {
    case WaitForStats: {
      bool ready = false;
      // Without a trophy manager there are no statistics to wait for.
      if (trophies_ == nullptr || (trophies_->isStatsReady(ready) && ready)) step_ = Idle;
      break;
    }
    case Idle:
      step_ = ChangeScene;
      break;
    case ChangeScene:
      // step_ stays here, so a missing controller only delays the request to a later update.
      if (QzSceneController* controller = getSceneController()) {
        controller->request(QzSceneController::Change, CSceneFactory::TitleScene);
      }
      break;
    default:
      break;
  }
  return true;
}
