#pragma once
// A scene: one screen of the game (initial loading, title, dungeon, result,
// test screens). The scene controller (scenecontroller.h) creates scenes
// through a factory, sets their controller, initialises them and calls the
// hooks below once per frame while the scene is on top of its stack. Every
// hook returns true when it went well; the base's hooks do nothing.
// Main thread only.
#include <cstdint>
#include <memory>

namespace Orrin::SceneController {

class QzSceneController;

class QzSceneBase {
 public:
  QzSceneBase() = default;
  QzSceneBase(const QzSceneBase&) = delete;
  QzSceneBase& operator=(const QzSceneBase&) = delete;
  virtual ~QzSceneBase() = default;

  virtual bool initialize(QzSceneController* controller) {
    static_cast<void>(controller);
    return true;
  }
  virtual bool onUpdate(float frameSeconds) {
    static_cast<void>(frameSeconds);
    return true;
  }
  virtual bool onDraw() { return true; }
  // True when the next onDraw hides the whole screen with opaque pixels, so
  // the frame needs no clear under it.
  virtual bool coversScreen() const { return false; }
  virtual bool onEnd() { return true; }
  // `code` is the id of the scene that was popped off this one.
  virtual bool onResume(int32_t code) {
    static_cast<void>(code);
    return true;
  }

  // The controller that created the scene; scenes place their requests on it.
  QzSceneController* getSceneController() const { return controller_; }
  void setSceneController(QzSceneController* controller) { controller_ = controller; }

 private:
  QzSceneController* controller_ = nullptr;
};

// Makes scenes by id; an empty pointer for an id without a scene.
class IOrrinSceneFactory {
 public:
  virtual ~IOrrinSceneFactory() = default;
  virtual std::shared_ptr<QzSceneBase> createScene(int32_t sceneId) = 0;
};

// Told of every scene the controller creates (also one re-created by a pop).
class IOrrinSceneEventListener {
 public:
  virtual ~IOrrinSceneEventListener() = default;
  virtual void onSceneCreated(QzSceneBase* scene) = 0;
};

}  // namespace Orrin::SceneController
