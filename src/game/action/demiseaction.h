#pragma once
// CDemiseAction: every death of one resolution pass, played out together.
// The turn's resolution builds it from the deaths no victim escaped, credits
// the killer of the first, and staggers the presentations by the moments of
// death. Start drops what the fallen enemies carried, builds the curse
// presentation, the kill messages, the vanishing and the death voices, hands
// out experience (or levels up an enemy killer) and queues the level-ups
// behind itself; End counts the deaths, ends the run when the player (or, in
// a dungeon that says so, a partner) died, and takes the dead off the floor.
// Main thread only.
#include <cstdint>
#include <vector>

#include "game/action/action.h"
#include "game/command/commandcontroller.h"
#include "game/dungeon/turnrules.h"

class CDemiseAction : public ActAction {
 public:
  // One death, not staggered.
  CDemiseAction(const DeadInfo& death, CActor* killer);
  // The deaths of a pass; staggered 1 delays each by its moment of death.
  CDemiseAction(const std::vector<DeadInfo>& deaths, CActor* killer, int staggered);

  // The turn resolution's hook: one staggered demise action for the deaths
  // of a pass, crediting the first death's killer; false when none was queued.
  static bool QueueForPass(const std::vector<DeadInfo>& deaths);

  eActionType GetType() const override { return eActionType::Demise; }
  bool Start() override;
  void Begin() override;
  bool Update(float dt) override;
  void End() override;

  // Seconds between the presentations of two deaths a second apart.
  static constexpr float kStaggerScale = 1.6f;

  // The presentation of every death; the latest delay used.
  float PushDeathSequences();
  void PushDeathAnimation(CActor* victim, float delay, const DeadInfo& death);
  void PushDeathVoice(CActor* victim, int group, float delay);
  void PushStarvationSequence(CActor* victim, float delay);
  // Counts the deaths, ends the run where it must, takes the dead off the floor.
  void RemoveDead();

  const std::vector<DeadInfo>& GetDeaths() const { return deaths_; }
  CActor* GetKiller() const { return killer_; }
  bool IsRunEnding() const { return runEnding_; }
  CCommandController& GetSequence() { return sequence_; }

 private:
  float DelayOf(const DeadInfo& death) const;
  void DropCarriedItems();
  // Experience for the player side, or the enemy killer's level-up.
  void AwardExperience(float messageDelay);
  void PushStandardVanish(CActor* victim, float delay);

  std::vector<DeadInfo> deaths_;
  CCommandController sequence_;
  CActor* killer_ = nullptr;
  uint8_t staggered_ = 0;
  bool runEnding_ = false;
  float earliestDeath_;
};
