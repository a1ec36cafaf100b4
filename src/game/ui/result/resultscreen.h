#pragma once
// The result screen: what the end of a run shows. One RunResult on a UI
// tree: a title for the kind of ending (clear, defeat or give-up, return),
// the run's summary (ResultWindow), the final status and equipment of the
// player and of the first partner (ActorStatus) and, for a cleared route,
// the route's reward picture behind everything.
//
//   ResultRoot            polls the menu keys; hidden until the owner shows it
//     ResultMenu          the states and the key handling
//       KeyHelp           the key-help strip
//       ResultInfomation  the panel: frame, window, two member panels, titles, dim
//       StatusMenu        a member's full status (layout kinds 2 and 3)
//       RewardBackGround  the reward picture
//
// The owner attaches a ResultRoot to its tree, fills it (SetResult), shows
// the root and starts the appear sequence (ResultMenu::Reset): after a wait
// (2 s in front of a reward picture) the parts slide and fade in one after
// another and the screen is ready 2.7 s later. Any key skips the sequence
// and does nothing else. When ready, holding function key 4 hides the panel
// and the key help (to look at the picture), the tab keys open the player's
// (30) or the first partner's (31) full status, and OK sends a close request
// (EvtCloseRequestMsg from the ResultMenu) up the tree; the owner decides
// what follows. Leaving the status view by its return bar comes back to the
// ready screen. A gallery shows a stored result at once (ShowImmediately).
//
// The record is not owned; it must outlive its showing. Main thread only.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "game/ui/tweener.h"
#include "game/ui/uiobject.h"
#include "game/ui/uiroot.h"

class RouteDescSet;
struct RunResult;

namespace Orrin::UI {

class ActorStatus;
class GradientSprite;
class HelpBar;
class ResultWindow;
class StatusMenu;
class TextLabel;
class UISprite;
struct SpriteFrameDef;

// The route table a result's route index is looked up in (the visit's); an
// unset source or a null answer: none.
using ResultRouteSource = std::function<const RouteDescSet*()>;

// The appear sequence's timing, seconds from the end of the wait.
struct ResultAppearTiming {
  static constexpr float kTweenSeconds = 1.0f;
  static constexpr float kRewardWait = 2.0f;
  static constexpr float kWindowDelay = 1.0f;
  static constexpr float kPanelDelay = 1.2f;
  static constexpr float kKeyHelpDelay = 1.7f;
  // A title slides down this far.
  static constexpr float kTitleRise = 20.0f;
};

// A title of the screen: one sprite of the result atlas that slides down and
// fades in with the panel.
class ResultTitleBase : public UIObject, public Tweener<ResultTitleBase> {
 public:
  ResultTitleBase(const SpriteFrameDef* frames, size_t count);

  void Build() override;
  void Update(float frameTime) override { Tweener<ResultTitleBase>::Update(frameTime); }

  // From 20 px above its place and from alpha 0, after the delay.
  void PlayAppear(float delay);
  // Position, then alpha, to their ends; a stopped tween is left alone.
  void FinishAppear();
  UISprite* GetSprite() const { return sprite_; }

 private:
  const SpriteFrameDef* frames_;
  size_t count_;
  UISprite* sprite_ = nullptr;
};

class ResultTitleClear final : public ResultTitleBase {
 public:
  ResultTitleClear();
};
class ResultTitleDead final : public ResultTitleBase {
 public:
  ResultTitleDead();
};
class ResultTitleEscape final : public ResultTitleBase {
 public:
  ResultTitleEscape();
};

// The key-help strip, faded in last.
class KeyHelp final : public UIObject, public Tweener<KeyHelp> {
 public:
  KeyHelp();

  void Build() override;
  void Update(float frameTime) override { Tweener<KeyHelp>::Update(frameTime); }

  void PlayFadeIn(float delay);
  // The text names the partner's status key only when there is a partner.
  void ShowPartnerKey(bool shown);
  HelpBar* GetHelpBar() const { return helpBar_; }

 private:
  HelpBar* helpBar_ = nullptr;
};

// The reward picture of a cleared route (texture group 15, one per route).
class RewardBackGround final : public UIObject, public Tweener<RewardBackGround> {
 public:
  RewardBackGround();

  void Build() override;
  void Update(float frameTime) override { Tweener<RewardBackGround>::Update(frameTime); }

  // The route's picture.
  void SetRoute(int32_t route);
  UISprite* GetSprite() const { return sprite_; }

 private:
  UISprite* sprite_ = nullptr;
};

// The panel over the picture: frame, summary window, the two member panels
// with their names, markers and plates, the three titles and the dim layer.
class ResultInfomation final : public UIObject, public Tweener<ResultInfomation> {
 public:
  enum Title : int32_t { TitleClear = 0, TitleEscape = 1, TitleDead = 2, TitleCount = 3 };
  // The member panels' places and their names' screen places.
  static constexpr float kPlayerPanelX = 31.0f;
  static constexpr float kPartnerPanelX = 631.0f;
  static constexpr float kMemberPanelY = 411.0f;
  static constexpr float kPlayerNameX = 86.0f;
  static constexpr float kPartnerNameX = 686.0f;
  static constexpr float kMemberNameY = 379.0f;
  static constexpr float kMarkerX = 36.0f;
  static constexpr float kMarkerY = -14.0f;
  static constexpr float kDimAlpha = 0.5f;

  ResultInfomation();

  void Build() override;
  void Update(float frameTime) override { Tweener<ResultInfomation>::Update(frameTime); }

  // Names, summary, the member panels and the title of the record's kind;
  // the partner panel hides for a record without partners.
  void SetResult(const RunResult& record, const RouteDescSet* routes);
  // The panel's fade, the titles', the window's and the member panels'.
  void PlayAppear();
  // Every appear tween to its end.
  void FinishAppear();

  ResultTitleBase* GetTitle(Title title) const { return titles_[title]; }
  ResultWindow* GetWindow() const { return window_; }
  ActorStatus* GetPlayerPanel() const { return playerPanel_; }
  ActorStatus* GetPartnerPanel() const { return partnerPanel_; }
  TextLabel* GetPlayerName() const { return playerName_; }
  TextLabel* GetPartnerName() const { return partnerName_; }
  TextLabel* GetPlayerMarker() const { return playerMarker_; }
  TextLabel* GetPartnerMarker() const { return partnerMarker_; }
  GradientSprite* GetDim() const { return dim_; }

 private:
  // The name label, marker (the glyph of the key that opens the member's
  // status) and plate a member panel receives.
  void AddMemberParts(ActorStatus* panel, float nameX, MenuKey statusKey, const SpriteFrameDef& plate,
                      TextLabel*& name, TextLabel*& marker);

  ResultTitleBase* titles_[TitleCount] = {};
  ResultWindow* window_ = nullptr;
  ActorStatus* playerPanel_ = nullptr;
  ActorStatus* partnerPanel_ = nullptr;
  TextLabel* playerName_ = nullptr;
  TextLabel* partnerName_ = nullptr;
  TextLabel* playerMarker_ = nullptr;
  TextLabel* partnerMarker_ = nullptr;
  GradientSprite* dim_ = nullptr;
};

class ResultMenu final : public UIObject {
 public:
  static constexpr int32_t kClassId = UIClassId("ResultMenu");
  enum State : int32_t { Waiting = 0, Appearing = 1, StatusShown = 2, Ready = 3 };

  explicit ResultMenu(ResultRouteSource routes);

  void Build() override;
  void Update(float frameTime) override;
  // Hides the status view.
  void OnActivate() override;
  bool OnEvent(const std::shared_ptr<UIEvent>& event) override;

  // Fills the screen from the record (not owned); the appear sequence is not started.
  void SetResult(const RunResult* record);
  // Prepares the appear sequence: the panel hidden, the wait set.
  void Reset();
  // The final look at once, ready.
  void ShowImmediately();

  State GetState() const { return state_; }
  float GetDelay() const { return delay_; }
  const RunResult* GetRecord() const { return record_; }
  KeyHelp* GetKeyHelp() const { return keyHelp_; }
  ResultInfomation* GetInformation() const { return information_; }
  StatusMenu* GetStatusMenu() const { return statusMenu_; }
  RewardBackGround* GetReward() const { return reward_; }

 private:
  // Jumps to the finished look (a skip or ShowImmediately).
  void Finish();
  // Opens the status view of the player (-1) or the first partner (0).
  void OpenStatus(int32_t who);
  bool HasPartner() const;

  ResultRouteSource routes_;
  State state_ = Waiting;
  float delay_ = 0.0f;
  const RunResult* record_ = nullptr;
  KeyHelp* keyHelp_ = nullptr;
  ResultInfomation* information_ = nullptr;
  RewardBackGround* reward_ = nullptr;
  StatusMenu* statusMenu_ = nullptr;
};

class ResultRoot final : public UIRoot {
 public:
  static constexpr int32_t kClassId = UIClassId("ResultRoot");

  explicit ResultRoot(ResultRouteSource routes);

  void Build() override;
  // The root starts hidden: the owner shows it.
  void OnTreeBuilt() override;

  void SetResult(const RunResult* record);
  ResultMenu* GetMenu() const { return menu_; }

 private:
  ResultRouteSource routes_;
  ResultMenu* menu_ = nullptr;
};

}  // namespace Orrin::UI
