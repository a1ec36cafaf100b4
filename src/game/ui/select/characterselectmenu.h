#pragma once
// The whole choice of a player character and a partner: the player view,
// the partner view, the confirmation and the partner's status page, switched
// as the views report. The owner fills the two candidate lists, calls Reset
// and reads the result from player, partner and finished once the menu has
// closed itself with EvtCloseRequestMsg to its ancestors (confirmed: both
// stay set; cancelled: both -1).
//
// Candidates come from route data: types outside the actor types are left
// out with one log line per list (but the partner list's -1, its last place,
// for going alone), and a list longer than its grid shows the first ones.
// An empty player list finishes as cancelled at once. Main thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/ui/status/statusmenu.h"
#include "game/ui/tweener.h"
#include "game/ui/uiobject.h"

namespace Orrin::UI {

class CharacterConfirmMenu;
class EvtCloseRequestMsg;
class EvtSetFocusMsg;
class PartnerSelectMenu;
class PlayerSelectMenu;

// The candidates of the list that are actor types, at most `limit` of them,
// in order; with `nobodyPlace`, a kNoCandidate in the list becomes the last
// place (within the limit; faceicongrid.h). Logs once, naming `what`, when some are left out.
std::vector<int32_t> UsableCandidates(const std::vector<int32_t>& candidates, int32_t limit, const char* what,
                                      bool nobodyPlace);

class CharacterSelectMenu : public UIObject, public Tweener<CharacterSelectMenu> {
 public:
  static constexpr int32_t kClassId = UIClassId("CharacterSelectMenu");
  static constexpr float kFadeSeconds = 0.1f;

  enum State : int32_t {
    StateNone = -1,
    StateFinished = 0,
    StatePlayer = 1,
    StatePartner = 2,
    StateStatus = 3,
    StateConfirm = 4,
  };

  explicit CharacterSelectMenu(StatusFloorSource floor = {});
  ~CharacterSelectMenu() override;

  void Build() override;
  void Update(float frameTime) override { Tweener<CharacterSelectMenu>::Update(frameTime); }
  // Shows the view of the state and fades the menu in.
  void OnActivate() override;
  void OnDeactivate() override;
  bool OnEvent(const std::shared_ptr<UIEvent>& event) override;

  // Starts a choice over the candidate lists (skipPartner: no partner is
  // chosen, the confirmation follows the player).
  void Reset(bool skipPartner);

  // Filled by the owner before Reset.
  std::vector<int32_t> playerCandidates;
  std::vector<int32_t> partnerCandidates;
  // The results: actor types (-1 none) and whether the menu closed itself.
  int32_t player = -1;
  int32_t partner = -1;
  bool finished = false;

  int32_t GetState() const { return state_; }
  bool GetSkipPartner() const { return skipPartner_; }
  PlayerSelectMenu* GetPlayerView() const { return playerView_; }
  PartnerSelectMenu* GetPartnerView() const { return partnerView_; }
  CharacterConfirmMenu* GetConfirmView() const { return confirmView_; }
  StatusMenu* GetStatusView() const { return statusView_; }
  // The partner shown by the partner view (-1: none).
  int32_t GetShownPartner() const;

 private:
  bool OnFocusRequest(const EvtSetFocusMsg& focus);
  bool OnCloseRequest(const EvtCloseRequestMsg& close);
  void FinishCancelled();
  void ShowConfirm(int32_t partnerType);
  void ShowOnly(UIObject* view);
  // The four views in the order built (null before Build).
  std::array<UIObject*, 4> Views() const;

  StatusFloorSource floor_;
  PlayerSelectMenu* playerView_ = nullptr;
  PartnerSelectMenu* partnerView_ = nullptr;
  CharacterConfirmMenu* confirmView_ = nullptr;
  StatusMenu* statusView_ = nullptr;
  int32_t state_ = StateNone;
  bool skipPartner_ = false;
  // The candidate lists as the views show them.
  std::vector<int32_t> players_;
  std::vector<int32_t> partners_;
};

}  // namespace Orrin::UI
