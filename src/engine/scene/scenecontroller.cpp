/*
 * Runs a stack of scenes by serving one stored request at a time. The update takes the request,
 * changes the stack, then updates whichever scene is now on top, and repeats while a request other
 * than a change has been placed. A false from a scene's hook or from a stack step ends the update,
 * which returns false too.
 */
#include "engine/scene/scenecontroller.h"

namespace Orrin::SceneController {

QzSceneController::~QzSceneController() { clear(); }

void QzSceneController::request(int32_t code, int32_t sceneId) {
  previousSceneId_ = getTopSceneId();
  requestedSceneId_ = sceneId;
  requestCode_ = code;
}

bool QzSceneController::createScene(int32_t sceneId) {
  if (sceneId == NoScene || !factory_) return false;
  auto info = std::make_shared<CSceneInfo>();
  info->sceneId = sceneId;
  info->scene = factory_->createScene(sceneId);
  if (!info->scene) return false;
  // The controller is set before initialize so that the scene can use getSceneController there.
  // The entry goes on the stack only afterwards, so a scene that fails never becomes the top.
  info->scene->setSceneController(this);
  if (!info->scene->initialize(this)) return false;
  stack_.push_back(info);
  for (IOrrinSceneEventListener* listener : listeners_) listener->onSceneCreated(info->scene.get());
  return true;
}

bool QzSceneController::serve(int32_t code) {
  switch (code) {
    case Change:
      if (!stack_.empty()) {
        if (stack_.back()->scene && !stack_.back()->scene->onEnd()) return false;
        stack_.pop_back();
      }
      return createScene(requestedSceneId_);
    case Push:
      return createScene(requestedSceneId_);
    case PushUnloading:
      // An empty stack has nothing to unload: the request is a plain push.
      if (!stack_.empty() && stack_.back()->scene) {
        if (!stack_.back()->scene->onEnd()) return false;
        stack_.back()->scene.reset();
      }
      return createScene(requestedSceneId_);
    case Pop: {
      if (stack_.empty()) return false;
      const int32_t resumeCode = stack_.back()->sceneId;
      if (stack_.back()->scene && !stack_.back()->scene->onEnd()) return false;
      stack_.pop_back();
      if (stack_.empty()) return false;
      if (!stack_.back()->scene) {
        const int32_t id = stack_.back()->sceneId;
        // createScene pushes a fresh entry, so the empty one must go first. Popping scene 2 off an
        // unloaded scene 1 re-creates 1, then calls its onResume with 2.
        stack_.pop_back();
        if (!createScene(id)) return false;
      }
      return stack_.back()->scene->onResume(resumeCode);
    }
    case Clear:
      endAll();
      return false;
    default:
      return true;
  }
}

bool QzSceneController::update(float frameSeconds) {
  for (;;) {
    const int32_t code = requestCode_;
    // Cleared before serving, so that a request placed by onEnd, initialize or onUpdate survives
    // until the check below.
    requestCode_ = None;
    if (!serve(code)) return false;
    if (!stack_.empty() && stack_.back()->scene && !stack_.back()->scene->onUpdate(frameSeconds)) return false;
    // A change placed now waits for the next frame; other requests are served at once.
    if (static_cast<uint32_t>(requestCode_) <= static_cast<uint32_t>(Change)) return true;
  }
}

bool QzSceneController::draw() {
  if (stack_.empty() || !stack_.back()->scene) return true;
  return stack_.back()->scene->onDraw();
}

void QzSceneController::endAll() {
  while (!stack_.empty()) {
    if (stack_.back()->scene) static_cast<void>(stack_.back()->scene->onEnd());
    stack_.pop_back();
  }
}

void QzSceneController::clear() {
  // Must come first: an onEnd may still place a request, which the lines below then drop.
  endAll();
  factory_.reset();
  requestedSceneId_ = NoScene;
  requestCode_ = None;
}

}  // namespace Orrin::SceneController
