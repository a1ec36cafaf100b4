#pragma once
// StairMenu: the short choice shown while the player stands on a staircase
// (go on, go back, leave the route, clear a puzzle floor, suspend the run
// here, or stay). It is opened with the staircase's kind (eStairType) by the
// stair event and the cross menu. It never moves the player itself: a choice
// ORs an outcome bit into the visit's outcome set (DungeonMenuHost::setOutcome),
// which the floor flow carries out when the turn ends, or, on a fake
// staircase, queues the one-off action that makes the staircase vanish.
// Either way it raises its request, so the player's turn is spent. Leaving
// the route and suspending are confirmed in the controller's Yes/No dialog.
//
// The choice is the menu's select root; the option added last stands at the
// top and holds the cursor. A kind outside the enumeration closes the menu
// at once (logged) with no bit and no request.
//
// Made once with the other menus by the controller, which it reaches back for
// its dialog, with the host's map and outcome; the visit hands it the route
// being played (SetRouteSource). Main thread only.
#include <cstdint>
#include <functional>

#include "game/menu/dungeonmenucontroller.h"
#include "game/menu/selectrootmenu.h"

class CActionManager;
class CCommandController;
struct RouteDesc;

class StairMenu final : public SelectRootMenu {
 public:
  // The option ids; the text of option n is "stair_menu_s_pszConfirmDialogText_<n>".
  enum Option : int32_t { GoOn = 3, GoBack = 4, LeaveRoute = 5, SuspendHere = 7, Stay = 8, GoOnPuzzle = 9 };
  enum Stage : int32_t { Choosing = 0, Confirming = 1, Done = 2 };
  // What the vanishing of a fake staircase plays.
  static constexpr float kVanishSpeed = 1.5f;
  static constexpr float kVanishScale = 2.0f;
  static constexpr float kVanishOffsetX = 50.0f;
  static constexpr float kVanishOffsetY = 25.0f;
  static constexpr int kVanishSound = 21;  // eSEType SE0116

  // The actions are where the fake-stair action goes (none: the fake stair
  // does not vanish); the host gives the floor and takes the outcome.
  StairMenu(DungeonMenuController& controller, CActionManager* actions, DungeonMenuHost host);

  void SetContext(CActor* actor) override;
  eMenuType GetMenuType() const override { return eMenuType::Stair; }
  // The staircase kind of the last Open.
  int32_t GetResult() const override { return parameter_; }
  // While the confirmation is asked, also takes its answer once given.
  bool StepFade(float dt) override;
  void Open(int32_t kind) override;
  int32_t Update(float dt) override;
  void ClearRequest() override { request_ = 0; }
  bool HasRequest() const override { return request_ != 0; }

  // The fake staircase's vanishing, pushed on the action's sequence: the
  // smoke on the actor, its sound, and the removal of the fake staircase
  // under him (only a Fake staircase is removed). False without an actor.
  bool PlayFakeStairVanish(CCommandController& sequence, CActor* actor);

  // The record of the route being played (its floor count); none: no route.
  void SetRouteSource(std::function<const RouteDesc*()> route) { route_ = std::move(route); }

  int32_t GetStage() const { return stage_; }
  bool IsSuspendHidden() const { return suspendHidden_; }

 private:
  // No suspending on the route's last floor, on a stronghold or while the game forbids it.
  bool SuspendForbidden() const;
  void Decide(int32_t option);
  void AskConfirmation(int32_t option);
  // Closes the dialog once it holds an answer and acts on it.
  void TakeConfirmation();
  void SetOutcome(uint32_t flags);
  void QueueFakeStairVanish();
  bool IsFake() const;

  DungeonMenuController& controller_;
  CActionManager* actions_;
  DungeonMenuHost host_;
  std::function<const RouteDesc*()> route_;
  CActor* context_ = nullptr;
  int32_t parameter_ = 0;
  int32_t stage_ = Choosing;
  uint8_t request_ = 0;
  bool suspendHidden_ = false;
};
