#pragma once
// IVisitScreens: what a dungeon visit asks of its screens (the story scene,
// the head-up display and the menus). The screens implement it and the
// visit's owner hands them to the visit (CDungeon's constructor), so the
// visit's rules need not see them. The visit calls them at fixed points of
// its life: Build as it initialises, StartStories once its Lua state is up,
// CreateMenus as the dungeon is read, the updates and draws each frame, and
// the releases in its shutdown's order. Main thread only.
#include <cstdint>

class CActor;
class CDungeon;
class IFloorMenus;
class IPlayerScreens;
class IShopDialog;
class IStoryScenes;
class ScriptManager;
struct RunResult;
// The concrete screens: the visit only hands them on to its owner.
class CAdventureSystem;
class DungeonMenuController;
class HUDController;

class IVisitScreens {
 public:
  virtual ~IVisitScreens() = default;

  // Makes the story scene, the HUD and the menus of `visit`, whose floor
  // exists; false (logged) when the HUD cannot be made.
  virtual bool Build(CDungeon& visit) = 0;
  // The story scene on the visit's Lua state; false (logged) when it cannot start.
  virtual bool StartStories(ScriptManager& scripts) = 0;
  // The visit's menus for the dungeon being entered, following its route,
  // floor and outcome; false (logged) when they cannot be made.
  virtual bool CreateMenus(CDungeon& visit) = 0;
  // The shutdown's steps, in its order: the menus (the story scene's options
  // window with them), the HUD, the running scene's end, the story scene
  // (after the Lua state has gone).
  virtual void ReleaseMenus() = 0;
  virtual void ReleaseHud() = 0;
  virtual void EndStory() = 0;
  virtual void ReleaseStories() = 0;

  // The HUD.
  virtual void ChangeHudActor(int32_t actorType) = 0;
  virtual void SetHudHidden(bool hidden) = 0;
  virtual void RefreshEquipmentFrames(int32_t which) = 0;
  virtual void ShowFloorFrame(const CActor* player) = 0;
  virtual void UpdateHud(float dt) = 0;
  virtual void DrawHud() = 0;

  // The menus.
  virtual bool MenusOpen() const = 0;
  // Steps an open menu visit; ends it once everything has closed.
  virtual void UpdateMenus(float dt) = 0;
  virtual void DrawMenus() = 0;
  virtual void CloseMenuDialog() = 0;
  // The menus' flags beyond the visit's own are cleared as a floor begins.
  virtual void ClearMenuFloorFlags() = 0;
  virtual void SetMenuPlayer(CActor* player) = 0;
  virtual void SetConfigSubWindowHidden(bool hidden) = 0;
  // The run's result the result summary shows (null: none), and its opening.
  virtual void SetResult(const RunResult* result) = 0;
  virtual void OpenResult() = 0;
  // The menus as the floor's events ask for them.
  virtual IFloorMenus* FloorMenus() = 0;

  // The story scene; Stories is null until Build.
  virtual IStoryScenes* Stories() = 0;
  // A movie covers the whole screen.
  virtual bool StoryFullScreen() const = 0;
  // The story's own picture hides every pixel of what lies under it.
  virtual bool StoryCoversScreen() const = 0;
  virtual void UpdateStory(float dt) = 0;
  virtual void PrepareStoryFilters() = 0;
  virtual void DrawStory() = 0;
  virtual void ResumeStory() = 0;

  // The player controller's screens: attached to this visit's menus and HUD
  // for the length of a floor.
  virtual IPlayerScreens* AttachPlayerScreens() = 0;
  virtual void DetachPlayerScreens() = 0;
  // The shop conversation's dialog; null without menus.
  virtual IShopDialog* ShopDialog() = 0;

  // For the visit's owner and the tests; null before Build or after release.
  virtual HUDController* Hud() const = 0;
  virtual DungeonMenuController* Menus() const = 0;
  virtual CAdventureSystem* Story() const = 0;
};
