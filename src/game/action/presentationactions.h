#pragma once
// Actions that stop the turn flow for a full-screen presentation and end when
// it is over: the versus screen of a boss fight, a character's cut-in, and
// the warning that the floor's turn limit is near. The first two run the one
// scripted presentation of the animation container (CAnimContainer::PlayScript)
// and poll it; the caution runs the adventure script "turnover" and shows the
// caution mark for three seconds. Queued through the action manager by the
// floor's script library, skills and the player controller. Main thread only.
#include <cstdint>

#include "game/action/action.h"
#include "game/command/commandcontroller.h"

// Presentation scripts of the animation container beyond the cut-in.
namespace PresentationScript {
inline constexpr unsigned Versus = 3;  // setup_effect(kind, partner is Wallestre)
inline constexpr unsigned Gacha = 4;   // setup_effect({ids...})
}  // namespace PresentationScript

// Whether the confirm key (MENU_OK) went down in this frame; false without keys.
bool PresentationConfirmPressed();

// The versus screen of a boss fight, kind 1 to 8: marks its progress bits as
// seen, plays presentation script 3 and ends on the confirm key, after 3.75 s
// (both stop the presentation) or when the presentation ends by itself.
class CBattleMatchingAction : public ActAction {
 public:
  // The longest a versus screen holds the turn.
  static constexpr float kLongest = 3.75f;
  // The kinds with progress bits.
  static constexpr int kLastKind = 8;

  explicit CBattleMatchingAction(int kind) : kind_(kind) {}

  eActionType GetType() const override { return eActionType::BattleMatching; }
  // False (logged) for a kind below 1.
  bool Start() override;
  bool Update(float dt) override;

  int GetKind() const { return kind_; }
  float GetElapsed() const { return elapsed_; }

 private:
  int32_t kind_;
  float elapsed_ = 0.0f;
};

// A character's cut-in: script 0 with the id, marked as seen, sound 233; ends
// when the presentation has ended.
class CCutInAction : public ActAction {
 public:
  explicit CCutInAction(int cutInId) : cutInId_(cutInId) {}

  eActionType GetType() const override { return eActionType::CutIn; }
  // False (logged) for a negative id.
  bool Start() override;
  bool Update(float dt) override;

  int GetCutInId() const { return cutInId_; }

 private:
  int32_t cutInId_;
};

// The turn-limit warning of level 0..2: the viewer stops and faces south, the
// dungeon's adventure script "turnover" starts with the level, and the caution
// mark shows for exactly three seconds whatever the script does.
class CCautionAction : public ActAction {
 public:
  static constexpr float kSeconds = 3.0f;
  // The caution mark: its rectangle of common texture 6 and where it is drawn.
  static constexpr int32_t kMarkTexture = 6;
  static constexpr float kMarkLeft = 671.0f;
  static constexpr float kMarkTop = 189.0f;
  static constexpr float kMarkRight = 774.0f;
  static constexpr float kMarkBottom = 292.0f;
  static constexpr float kMarkX = 517.0f;
  static constexpr float kMarkY = 251.0f;
  static constexpr const char* kScript = "turnover";

  explicit CCautionAction(int level) : level_(level) {}

  eActionType GetType() const override { return eActionType::Caution; }
  bool Start() override;
  void Begin() override;
  bool Update(float dt) override;
  // Pushes the caution mark into the render queue at the HUD's priority.
  void Draw() override;

  int GetLevel() const { return level_; }
  CCommandController& GetSequence() { return sequence_; }

 private:
  CCommandController sequence_;
  int32_t level_;
};
