#pragma once
// CResultSummaryMenu: the end of a run (menu ResultSummaryMenu). The floor
// exit hands it the run's result (SetResultRecord) and opens it; the menu
// fades the screen in from black on the result screen (ResultRoot) with the
// jingle of the outcome (a clear 4, a defeat 3, a run given up or a return
// home 2), waits for OK once the screen is ready, asks whether to play the
// route again where that is allowed, fades out to black and closes every
// menu. Only then does the floor exit run its closing hooks.
//
// A retry is offered for a defeat or a run given up on a route without
// retry_disable, unless the route being played is a stronghold or the
// dungeon's outcome still holds GameClear; Yes makes the route just played
// the next route. A route outside the route table offers none. A puzzle
// route shows no screen: a defeat or a give-up asks the question at once
// (cursor on Yes; cancel asks again), anything else closes at once.
//
// The HUD is hidden while the screen is up. Made once with the other menus
// by the controller, whose dialog it asks through; the visit hands it the
// route being played, the route table and the outcome (SetRouteSource,
// SetRouteTableSource, SetOutcomeSource). Main thread only.
#include <cstdint>
#include <functional>
#include <utility>

#include "game/menu/dungeonmenucontroller.h"
#include "game/menu/menu.h"
#include "game/ui/result/resultscreen.h"
#include "game/ui/uitree.h"

struct RouteDesc;
class RouteDescSet;
struct RunResult;

class CResultSummaryMenu final : public Menu {
 public:
  enum State : int32_t { FadeInState = 0, WaitForDecideState = 1, AskRetryState = 2, FadeOutState = 3, FinishState = 4 };
  // Retry flags: set on every opening outside a puzzle route, and when a retry may be offered.
  enum RetryFlag : uint32_t { RetryChecked = 1u << 0, RetryAllowed = 1u << 1 };
  static constexpr float kScreenFadeSeconds = 0.5f;
  // Jingles by outcome.
  static constexpr int32_t kClearJingle = 4;
  static constexpr int32_t kDefeatJingle = 3;
  static constexpr int32_t kLeaveJingle = 2;
  // The question's step after a cancel: back to the screen.
  static constexpr int32_t kBackToScreenStep = 127;

  CResultSummaryMenu(DungeonMenuController& controller, DungeonMenuHost host);
  ~CResultSummaryMenu() override;

  eMenuType GetMenuType() const override { return eMenuType::ResultSummaryMenu; }
  // Updates the screen unless the dialog is up; takes the dialog's answer.
  bool StepFade(float dt) override;
  void Draw() override;
  // The parameter is not used.
  void Open(int32_t parameter) override;
  void Close() override;
  int32_t Update(float dt) override;

  // The result shown at the next opening; not owned, it must outlive the menu's visit.
  void SetResultRecord(const RunResult* record) { record_ = record; }
  // The route being played; none: no puzzle, no stronghold.
  void SetRouteSource(std::function<const RouteDesc*()> route) { route_ = std::move(route); }
  // The table a result's route is found in; none until it is set.
  void SetRouteTableSource(Orrin::UI::ResultRouteSource routes) { routes_ = std::move(routes); }
  // The dungeon's outcome (eGameFlags); none: no flag.
  void SetOutcomeSource(std::function<uint32_t()> outcome) { outcome_ = std::move(outcome); }

  State GetStateIndex() const { return state_; }
  int32_t GetStep() const { return step_; }
  uint32_t GetRetryFlags() const { return retryFlags_; }
  bool IsFinished() const { return finished_; }
  bool IsPuzzleRoute() const { return puzzle_; }
  Orrin::UI::ResultRoot* GetRoot() const { return root_; }

 private:
  int32_t FadeIn();
  int32_t WaitForDecide();
  int32_t AskRetry();
  int32_t FadeOut();
  int32_t Finish();
  // The question, normal or puzzle.
  void ShowRetryQuestion();
  void TakeRetryAnswer();
  const RouteDesc* CurrentRoute() const { return route_ ? route_() : nullptr; }
  void SetHudHidden(bool hidden) const;

  DungeonMenuController& controller_;
  DungeonMenuHost host_;
  std::function<const RouteDesc*()> route_;
  Orrin::UI::ResultRouteSource routes_;
  std::function<uint32_t()> outcome_;
  const RunResult* record_ = nullptr;
  bool finished_ = false;
  bool puzzle_ = false;
  State state_ = FadeInState;
  int32_t step_ = 0;
  uint32_t retryFlags_ = 0;
  Orrin::UI::UITree tree_;
  Orrin::UI::ResultRoot* root_ = nullptr;
};
