#pragma once
// CDungeonScene (scene id 3): the scene the game is played in. It makes the
// dungeon visit (CDungeon) when it initialises, prepares it for the requested
// dungeon in its first update (after reloading the save slot when the title
// asked for it), then updates and draws it every frame and tears it down when
// it ends. Where the visit comes from and what it may ask of the program
// (DungeonSceneHooks) is the game manager's to say; a test fills its own.
// Main thread only.
#include <cstdint>
#include <functional>

#include "engine/scene/scenebase.h"
#include "game/dungeon/dungeon.h"

struct DungeonSceneHooks {
  // Makes the visit (kept by the caller) and deletes it; by default the scene
  // owns one itself.
  std::function<CDungeon*()> createDungeon;
  std::function<void()> destroyDungeon;
  // What the visit may ask of the program (dungeon.h).
  std::function<DungeonHost()> makeHost;
  // The save slot: whether the save system is idle, queue the load, apply it
  // (false when the slot could not be loaded: the dungeon is then not made
  // and the scene asks for the title, which tells the player).
  std::function<bool()> saveIdle;
  std::function<bool()> requestLoad;
  std::function<bool()> applyLoad;
  // Resets the virtual keys until every key is released.
  std::function<void()> suspendKeys;
  std::function<void()> fixFrameTime;
  // Written once per failed attempt ("Failed create dungeon").
  std::function<void(const char* message)> reportError;
};

class CDungeonScene : public Orrin::SceneController::QzSceneBase {
 public:
  explicit CDungeonScene(DungeonSceneHooks hooks = {});
  ~CDungeonScene() override;

  bool initialize(Orrin::SceneController::QzSceneController* controller) override;
  bool onUpdate(float frameSeconds) override;
  bool onDraw() override;
  bool coversScreen() const override;
  bool onEnd() override;
  bool onResume(int32_t) override { return true; }
  void ForwardInput(int32_t a, int32_t b, int32_t c);
  void OnResume();

  CDungeon* GetDungeon() const { return dungeon_; }
  bool IsCreated() const { return created_; }

 private:
  void TearDown();
  // The slot did not load: back to the title, once.
  void LeaveForTitle();

  DungeonSceneHooks hooks_;
  CDungeon* dungeon_ = nullptr;
  CDungeon* owned_ = nullptr;
  bool created_ = false;
  bool loadRequested_ = false;
  bool leaving_ = false;  // the title has been asked for; nothing more is done
};
