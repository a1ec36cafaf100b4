#pragma once
// The stack of scenes the game runs. A scene asks for another one by placing
// a request (request()), which the controller serves at the start of its next
// update, so a scene is never destroyed under its own feet:
//
//   controller->request(QzSceneController::Change, 2);   // from a scene's onUpdate
//   ...
//   controller->update(frameSeconds);   // once per frame, by the game manager
//   controller->draw();                 // draws the top scene only
//
// Only the top scene is updated and drawn. A change placed during an update
// waits for the next frame; a push, pop or clear placed during the update is
// served within the same update. Owned by the game manager; main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/scenebase.h"

namespace Orrin::SceneController {

class QzSceneController {
 public:
  enum RequestCode : int32_t {
    None = 0,
    // End and remove the top scene (if any), then create the requested one.
    Change = 1,
    // Create the requested scene over the current one, which stays loaded.
    Push = 2,
    // End the top scene and release it, keeping its entry (its id) on the
    // stack; a later pop re-creates it. Then create the requested scene.
    PushUnloading = 3,
    // End and remove the top scene; resume the one below with the popped id.
    Pop = 4,
    // End and remove every scene.
    Clear = 5,
  };
  static constexpr int32_t NoScene = -1;

  // One stack entry; `scene` is empty in an unloaded entry.
  struct CSceneInfo {
    std::shared_ptr<QzSceneBase> scene;
    int32_t sceneId = NoScene;
  };

  QzSceneController() = default;
  QzSceneController(const QzSceneController&) = delete;
  QzSceneController& operator=(const QzSceneController&) = delete;
  virtual ~QzSceneController();

  void addListener(IOrrinSceneEventListener* listener) { listeners_.push_back(listener); }
  void setSceneFactory(std::shared_ptr<IOrrinSceneFactory> factory) { factory_ = std::move(factory); }
  const std::shared_ptr<IOrrinSceneFactory>& getSceneFactory() const { return factory_; }

  // Places a request, replacing one not yet served; the previous id becomes
  // the top scene's id (NoScene for an empty stack).
  void request(int32_t code, int32_t sceneId);

  // Serves the pending requests and updates the top scene. False when a step
  // failed; the stack is left as it was at that point.
  bool update(float frameSeconds);
  // True with an empty stack, else the top scene's onDraw.
  bool draw();
  // Ends every scene from the top down (results ignored), empties the stack,
  // releases the factory and drops a pending request.
  void clear();

  int32_t getRequestCode() const { return requestCode_; }
  int32_t getRequestedSceneId() const { return requestedSceneId_; }
  int32_t getPreviousSceneId() const { return previousSceneId_; }
  const std::vector<std::shared_ptr<CSceneInfo>>& getStack() const { return stack_; }
  // The top entry's id, or NoScene.
  int32_t getTopSceneId() const { return stack_.empty() ? NoScene : stack_.back()->sceneId; }
  QzSceneBase* getTopScene() const { return stack_.empty() ? nullptr : stack_.back()->scene.get(); }

 private:
  bool createScene(int32_t sceneId);
  bool serve(int32_t code);
  void endAll();

  std::shared_ptr<IOrrinSceneFactory> factory_;
  std::vector<std::shared_ptr<CSceneInfo>> stack_;
  int32_t requestedSceneId_ = NoScene;
  int32_t previousSceneId_ = NoScene;
  int32_t requestCode_ = None;
  std::vector<IOrrinSceneEventListener*> listeners_;
};

}  // namespace Orrin::SceneController
