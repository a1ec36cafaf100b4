#pragma once
// The two choice views of the character select: PlayerSelectMenu chooses the
// player character, PartnerSelectMenu the partner (from there the partner's
// status page opens with function key 2). Each has a title, a face grid, a
// standing picture that follows the selected face and a name plate. OK says
// the character's line, plays the chosen-animation and, half a second later,
// reports the choice to the parent with EvtSetFocusMsg naming the next view
// ("PartnerSelectMenu" from the player view, "CharacterConfirmMenu" from the
// partner view); cancel sends EvtCloseRequestMsg with the view's id. The
// views change no game state. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "game/files/textkeyhash.h"
#include "game/ui/uiobject.h"

namespace Orrin::UI {

class ActorImageSwicher;
class ActorNameBar;
class FaceIconGrid;
class TitleBar;

// The requests the views report with (EvtSetFocusMsg::requestId).
inline constexpr uint32_t kPartnerSelectRequest = HashFnv1String("PartnerSelectMenu");
inline constexpr uint32_t kConfirmRequest = HashFnv1String("CharacterConfirmMenu");
inline constexpr uint32_t kStatusRequest = HashFnv1String("StatusMenu");

// The line a character says when chosen (a voice id), or -1 for none.
int32_t CharacterChoiceVoice(int32_t actorType);

class CharacterChoiceView : public UIObject {
 public:
  // Seconds between OK and the report.
  static constexpr float kReportDelay = 0.5f;
  // The chosen-animation: grows to 1.1, rises 30 and fades out in 0.3 s.
  static constexpr float kChosenSeconds = 0.3f;
  static constexpr float kChosenScale = 1.1f;
  static constexpr float kChosenRise = 30.0f;

  ~CharacterChoiceView() override;

  void Build() override;
  // Titles the view and centres the title.
  void OnTreeBuilt() override;
  // Counts down to the report once a choice is made.
  void Update(float frameTime) override;
  bool OnEvent(const std::shared_ptr<UIEvent>& event) override;

  // Lays the grid out with the list and selects the face that the picture
  // shows (the first one when the list lacks it). An empty list shows
  // nobody: the partner view then goes on without a partner.
  void SetCandidates(const std::vector<int32_t>& candidates);

  ActorImageSwicher* GetSwitcher() const { return switcher_; }
  FaceIconGrid* GetGrid() const { return grid_; }
  TitleBar* GetTitle() const { return title_; }
  ActorNameBar* GetNameBar() const { return nameBar_; }
  bool IsLocked() const { return locked_; }
  float GetTimer() const { return timer_; }

 protected:
  CharacterChoiceView(int32_t id, bool partner);
  // The chosen character's line and grow-rise-fade.
  void PlayChosen();
  void Unlock();

  bool partner_;
  ActorImageSwicher* switcher_ = nullptr;
  FaceIconGrid* grid_ = nullptr;
  TitleBar* title_ = nullptr;
  ActorNameBar* nameBar_ = nullptr;
  bool locked_ = false;
  // The choice went to the parent: the view waits until unlocked.
  bool reported_ = false;
  float timer_ = 0.0f;

  void ShowName(int32_t actorType);

 private:
  void Choose();
};

class PlayerSelectMenu final : public CharacterChoiceView {
 public:
  static constexpr int32_t kClassId = UIClassId("PlayerSelectMenu");

  PlayerSelectMenu();

  // With one candidate shown, reports it at the next update without a key.
  void OnActivate() override;
  void OnDeactivate() override;
};

class PartnerSelectMenu final : public CharacterChoiceView {
 public:
  static constexpr int32_t kClassId = UIClassId("PartnerSelectMenu");

  PartnerSelectMenu();

  void OnActivate() override;
  void OnDeactivate() override;
};

}  // namespace Orrin::UI
