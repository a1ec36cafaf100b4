#pragma once
// Slumbrova: the dream eater. CreatingDreams lunges at a neighbour and puts it
// to sleep (2 turns, 3 from rank byte 2), at most rank-byte times between two
// Setups; EatingDreams (from rank byte 2, never as the player) strikes a
// sleeping actor of the player's side, pours part of the experience its next
// level needs into a dream or desire piece she carries, wakes it and takes
// the levels its experience no longer reaches, or its life when nothing is
// left. As the player she has the strike, the three barrages and
// CreatingDreams. Main thread only.
#include <cstdint>

#include "game/actor/actorimpl.h"
#include "game/actor/chars/charskill.h"
#include "game/dictionaries/actortypes.h"

class CActor;

class Slumbrova final : public IActorImpl {
 public:
  static constexpr int kActorType = ActorTypeOf(eActorType::Slumbrova);
  // Indices of the lists.
  static constexpr int kPlayerCreatingIndex = 4;
  static constexpr int kCreatingIndex = 1;
  static constexpr int kEatingIndex = 2;
  // The rank byte from which a non-player eats dreams and sleeps its victims longer.
  static constexpr int kDeepRank = 2;

  explicit Slumbrova(CActor* actor) : IActorImpl(actor) {}
  void Setup() override;

  // CreatingDreams uses since the last Setup.
  int32_t DreamCount() const { return dreamCount_; }
  void CountDream() { ++dreamCount_; }

 private:
  int32_t dreamCount_ = 0;
};

class CreatingDreams final : public CharSkill {
 public:
  static constexpr int kCutIn = 73;

  using CharSkill::CharSkill;
  // A Slumbrova has used it as often as her rank byte allows: no more.
  bool CanUse(IGameObj* user) const override;
  // An actor that neither sleeps nor hibernates.
  bool CanTarget(IGameObj* user, IGameObj* target) const override;
  // Counts the use.
  bool CanExecute() override;
  void Execute() override;
  // The user's cell or the target's is seen.
  bool IsVisible() const override;

  // The sleep's turns for the user's rank byte.
  static int16_t SleepTurns(const CActor& user);
};

class EatingDreams final : public CharSkill {
 public:
  using CharSkill::CharSkill;
  // A sleeping (or hibernating) player or partner.
  bool CanTarget(IGameObj* user, IGameObj* target) const override;
  bool CanExecute() override { return true; }
  void Execute() override;
  bool IsVisible() const override;

  // The drain's two draws: its percentage and the kind of piece (a dream piece on heads).
  struct DreamDraw {
    int32_t percent = 0;
    bool dream = false;
  };
  static DreamDraw DrawDrain(const CActor& eater);
  // The drain: the piece filled, the experience and level lowered (or the
  // victim's death recorded), the line, the victim woken. Nothing for a drain of 0.
  void EatDream(CActor* target, DreamDraw draw);
  // The experience drained from a victim that needs `need` for its next
  // level, at `percent`: need x percent / 100, held below the 64-bit limit.
  static int64_t DrainOf(uint64_t need, int percent);
  // The percentage range of the drain for the eater's rank byte.
  static int32_t DrawDrainPercent(const CActor& eater);
};
