#include "game/scene/initscene.h"

#include "engine/graphics/renderer.h"
#include "engine/scene/scenecontroller.h"
#include "game/anim/animcontainer.h"
#include "game/app/gamemanager.h"
#include "game/scene/loadinggauge.h"
#include "game/scene/scenefactory.h"
#include "game/render/renderqueue.h"
#include "game/resource/effecttextures.h"
#include "game/script/drawenums.h"

CTrophyManager& CInitScene::trophies() {
  return trophies_ ? *trophies_ : CGameManager::GetInstance()->getTrophyManager();
}

CAnimContainer& CInitScene::anims() { return anims_ ? *anims_ : CAnimContainer::getInstance(); }

bool CInitScene::initialize(Orrin::SceneController::QzSceneController*) {
  step_ = RequestStats;
  // The gauge's bar stays resident from start-up; the scene holds it while it lives.
  constexpr int32_t EffectGroup = 4;
  constexpr uint8_t KeepLoadWhenDrawn = 0x21;
  CTextureContainer& textures = CTextureContainer::getInstance();
  if (TextureEntry* entry = textures.getTexture(EffectGroup, static_cast<int32_t>(eEffectTex::color_poly),
                                                KeepLoadWhenDrawn)) {
    bar_.Assign(entry);
    textures.releaseTexture(entry);
  }
  return true;
}

bool CInitScene::onDraw() {
  CGameManager* game = CGameManager::FindInstance();
  Orrin::Graphics::QzRenderer* renderer = game ? game->getRenderer() : nullptr;
  if (renderer == nullptr) return true;
  Orrin::Graphics::IOrrinSpriteDraw* draw = renderer->getSpriteDraw();
  game->getRenderQueue().Push(eDrawPriority::GameMenu, [this, draw] { DrawGauge(draw); });
  return true;
}

void CInitScene::DrawGauge(Orrin::Graphics::IOrrinSpriteDraw* draw) {
  if (!anims().IsPlaying(static_cast<unsigned>(eAnim::WakeUpNowLoading))) return;
  CGameManager* game = CGameManager::FindInstance();
  LoadingGauge::Draw(draw, bar_.resolve(), game ? &game->getFont(2) : nullptr, LoadingGauge::Fraction(anims()));
}

bool CInitScene::onUpdate(float) {
  using Orrin::SceneController::QzSceneController;
  if (step_ == RequestStats) {
    static_cast<void>(trophies().requestStats());
    step_ = WaitForStats;
  }
  switch (step_) {
    case WaitForStats: {
      bool ready = false;
      if (trophies().isStatsReady(ready) && ready) step_ = Idle;
      break;
    }
    case Idle:
      step_ = ChangeScene;
      break;
    case ChangeScene:
      if (QzSceneController* controller = getSceneController()) {
        controller->request(QzSceneController::Change, CSceneFactory::TitleScene);
      }
      break;
    default:
      break;
  }
  return true;
}
