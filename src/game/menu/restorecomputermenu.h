#pragma once
// CRestoreComputerMenu: menu 12 of a dungeon visit, the restoring terminal
// on a floor. Three choices: the terminal's shop (the merchandise menu in buy
// mode), a paid full restore of the player and every partner, and the return
// home. The last two are asked in the menu's own Yes/No dialog; any answer
// but Yes, and the cancel key on the choices, closes every menu. On a
// stronghold route (the home camp) there is no home to return to: the
// terminal offers the shop and the restore only.
//
// The restore is not done by the menu: it hands a CCmdAction to the action
// manager, whose sequence (PlayHeal) takes the money, plays the shower and
// the sparkle with their sounds and heals everyone in the turn flow. The
// return sets the visit's Return outcome, which the floor flow carries out.
// While the menu is open the HUD is hidden.
//
// Made once with the other menus; the controller hands it the player
// (SetContext) and the route being played (SetRouteSource). Main thread only.
#include <cstdint>
#include <functional>
#include <utility>

#include "game/adventure/choicewindow.h"
#include "game/menu/dialogwindow.h"
#include "game/menu/dungeonmenucontroller.h"
#include "game/menu/menu.h"

class CActionManager;
class CActor;
class CCommandController;
struct RouteDesc;

class CRestoreComputerMenu final : public Menu {
 public:
  enum Choice : int32_t { Shop = 0, Restore = 1, ReturnHome = 2 };
  enum Answer : uint8_t { Choosing = 0, Asking = 1, Notice = 2 };
  // The restore: a shower over the player, then a sparkle, each with its
  // sound, and a full heal of every member.
  static constexpr int kShowerEffect = 289;  // eEffectType RiceShowerEffects
  static constexpr int kSparkleEffect = 50;  // eEffectType Gyokuro
  static constexpr int kShowerSound = 234;
  static constexpr int kSparkleSound = 284;
  static constexpr int16_t kRestoreSkill = 175;
  static constexpr int32_t kConfirmSound = 330;

  // The actions are where the restore goes; with none, nothing is paid or
  // restored.
  CRestoreComputerMenu(DungeonMenuController& controller, CActionManager* actions, DungeonMenuHost host);

  void SetContext(CActor* actor) override { player_ = actor; }
  // The record of the route being played; none: an ordinary route.
  void SetRouteSource(std::function<const RouteDesc*()> route) { route_ = std::move(route); }
  eMenuType GetMenuType() const override { return eMenuType::RestoreComputer; }
  // The choices' confirmation runs on, then the fade.
  bool StepFade(float dt) override;
  void Draw() override;
  void Open(int32_t parameter) override;
  void Close() override;
  int32_t Update(float dt) override;

  // What the restore costs with the floor's partners: 1000 alone, 100 more
  // for each living partner and 500 for each fainted one.
  static uint32_t RestoreCost(int partners, int living);
  // The restore's sequence: the money taken (down to 0), the effects and
  // sounds, a full heal of the player and each partner. False without a player.
  bool PlayHeal(CCommandController& sequence);

  uint32_t GetCost() const { return cost_; }
  Answer GetAnswerState() const { return answer_; }
  const ChoiceWindow& GetChoices() const { return choices_; }
  const DialogWindow& GetDialog() const { return dialog_; }
  DialogWindow& GetDialog() { return dialog_; }

 private:
  void SetHudHidden(bool hidden) const;
  void Ask(const char* text, int32_t kind);
  int32_t Decide();
  int32_t TakeAnswer(float dt);

  DungeonMenuController& controller_;
  CActionManager* actions_;
  DungeonMenuHost host_;
  std::function<const RouteDesc*()> route_;
  CActor* player_ = nullptr;
  ChoiceWindow choices_;
  DialogWindow dialog_;
  uint32_t cost_ = 0;
  Answer answer_ = Choosing;
  // The choice the question asks about.
  int32_t lastChoice_ = Shop;
};
