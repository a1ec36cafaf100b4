// The game manager's frame: update, draw and the reaction to a resized window.
#include "engine/graphics/ispritedraw.h"
#include "engine/graphics/renderer.h"
#include "engine/input/inputsystem.h"
#include "engine/input/virtualkey.h"
#include "engine/scene/scenecontroller.h"
#include "engine/timer/systemclock.h"
#include "game/anim/animcontainer.h"
#include "game/app/gamemanager.h"
#include "game/app/mainapp.h"
#include "game/app/saveindicator.h"
#include "game/resource/texturecontainer.h"
#include "game/save/savemanager.h"
#include "game/scene/scenefactory.h"
#include "game/sound/soundmanager.h"
#include "vx/math/matrix.h"
#include "vx/platform/pagememory.h"
#include "vx/system/frametimer.h"

void CGameManager::update() {
  auto* input = Orrin::System::singleton<Orrin::InputSystem::QzInputSystem>::getInstance();
  const vx::FrameTimer* timer = vx::FrameTimer::get();
  frameTime_ = fixedFrameTime_ || timer == nullptr ? FixedFrameSeconds : timer->getScaledDelta();
  runTime_ = Orrin::Timer::QzSystemClock::now() / 1000 - startTime_;
  fixedFrameTime_ = false;
  skipDrawing_ = false;
  if (updatesBeforeRelease_ > 0 && --updatesBeforeRelease_ == 0) textures_.releaseBackground();

  // A pad plugged in or pulled out changes what the key guides show.
  if (const bool connected = isPadConnected(); connected != padConnected_) {
    refreshKeyIcons();
    padConnected_ = connected;
  }
  // Each frame's services in order.
  input->update();
  if (virtualKeys_) virtualKeys_->update();
  if (initialised_) CSoundManager::getInstance()->update(frameTime_);
  trophyManager_.update(frameTime_);
  screenFade_.Update(frameTime_);
  // The saving indicator goes once the save has been written.
  if (saveShown_ && saveManager_ && !saveManager_->IsSaving()) saveShown_ = false;

  if (!m_pSceneController) return;
  const Orrin::SceneController::QzSceneBase* sceneBefore = m_pSceneController->getTopScene();
  const bool titleBefore = m_pSceneController->getTopSceneId() == CSceneFactory::TitleScene;
  if (!m_pSceneController->update(frameTime_)) {
    CMainApp::reportError("m_pSceneController->onUpdate() failed");
    return;
  }
  // A scene that ended has freed its pictures and buffers: the heaps give
  // them back rather than keep them for the next scene. The title's pictures
  // kept for a later request go first: the title is seldom shown again,
  // while the other scenes come back within a run and ask for theirs.
  if (m_pSceneController->getTopScene() != sceneBefore) {
    if (titleBefore) textures_.releaseKept();
    vx::returnFreeHeap();
  }
  // The animations run on game time.
  CAnimContainer::getInstance().Update(frameTime_ * getGameSetting().gameSpeed);
}

void CGameManager::draw(vx::GraphicsContext*, vx::RenderTarget* backBuffer, vx::DepthBuffer* depthBuffer) {
  // Last frame's commands (and what their callbacks hold) go first.
  renderQueue_.Clear();
  if (!renderer_) return;
  if (renderer_->beginFrame(backBuffer, depthBuffer) < 0) return;
  // Under a scene that hides the whole screen the clear would not be seen.
  const Orrin::SceneController::QzSceneBase* top = m_pSceneController ? m_pSceneController->getTopScene() : nullptr;
  if (skipDrawing_ || !top || !top->coversScreen()) renderer_->clear(0xFF000000u);
  Orrin::Graphics::IOrrinSpriteDraw* sprites = renderer_->getSpriteDraw();
  sprites->begin();
  // Every layer of the frame goes through the queue: the scene pushes its
  // layers (the animation sets push theirs just before it), the queue draws
  // them back to front, and the fade and the saving indicator lie over all.
  if (!skipDrawing_) {
    CAnimContainer::getInstance().Draw(renderQueue_, sprites);
    if (m_pSceneController && !m_pSceneController->draw()) {
      CMainApp::reportError("m_pSceneController->onDraw() failed");
      return;
    }
    renderQueue_.Sort();
    renderQueue_.Draw();
    screenFade_.Draw(sprites);
    drawSaveIndicator();
  }
  sprites->end();
  if (renderer_->endFrame() >= 0) renderer_->present();
}

void CGameManager::onWindowResize(uint16_t width, uint16_t height) {
  // A minimised window has no size: the canvas keeps its last one.
  if (!renderer_ || width == 0 || height == 0) return;
  // The projection follows the window so that the base transform alone scales the canvas.
  renderer_->setCanvasSize(width, height);
  renderer_->setViewport(vx::ViewRect{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)});
  renderer_->setThirdTransform(vx::Matrix::scaling(static_cast<float>(width) / CanvasWidth,
                                                   static_cast<float>(height) / CanvasHeight, 1.0f));
}

void CGameManager::drawSaveIndicator() {
  using namespace saveindicator;
  if (!saveShown_ || commonTextures_.getSlotCount() <= kEntry) return;
  TextureEntry* entry = commonTextures_.getEntry(kEntry);
  vx::Texture* texture = entry ? textures_.resolveTexture(entry) : nullptr;
  if (texture == nullptr) return;
  const Orrin::Graphics::Rect source{kSource.left, kSource.top, kSource.right, kSource.bottom};
  const Orrin::Graphics::Rect destination{kDestination.left, kDestination.top, kDestination.right,
                                          kDestination.bottom};
  renderer_->getSpriteDraw()->draw(texture, &destination, &source);
}
