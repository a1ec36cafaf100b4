#pragma once
// Durvalt: the drawing fighter, in every category. She slashes (SlashAttack)
// and draws (Drawing): her target onto a free cell beside her, everybody
// else in reach onto the cells around her, then her slash at the target.
// Each turn end she is quicker while a Thorvel of rank 1 or more stands near:
// Quick while her speed is still her record's, or Quick2 at once for a
// partner near one of rank 4 or more. No state of her own. Main thread only.
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "game/actor/actorimpl.h"
#include "game/actor/chars/charskill.h"
#include "game/dictionaries/actortypes.h"
#include "game/dungeon/qzpoint.h"

class CActor;

class Durvalt final : public IActorImpl {
 public:
  static constexpr int kActorType = ActorTypeOf(eActorType::Durvalt);
  // The Manhattan distance within which a Thorvel quickens her, by rank byte.
  static constexpr std::array<uint8_t, 6> kThorvelDistance = {0, 3, 5, 7, 10, 10};
  static constexpr int kDrawingIndex = 1;  // outside the player's list; the player's is 4
  static constexpr int kPlayerDrawingIndex = 4;

  explicit Durvalt(CActor* actor) : IActorImpl(actor) {}
  void Setup() override;
  // The speed rule above; the speed type is set and the speed worked out again.
  void OnTurnAI() override;
};

class Drawing final : public CharSkill {
 public:
  using QzPoint = Orrin::Primitive::QzPoint;
  static constexpr int kCutIn = 15;
  // The cells actors are drawn onto, around the user: the eight neighbours,
  // then the four two steps off in a straight line.
  static constexpr int kPullCells = 12;
  static constexpr int kNeighbourCells = 8;
  static constexpr std::array<QzPoint, kPullCells> kPullOffsets = {{{0, -1},
                                                                   {0, 1},
                                                                   {-1, 0},
                                                                   {1, 0},
                                                                   {1, -1},
                                                                   {-1, 1},
                                                                   {1, 1},
                                                                   {-1, -1},
                                                                   {0, -2},
                                                                   {0, 2},
                                                                   {-2, 0},
                                                                   {2, 0}}};

  using CharSkill::CharSkill;
  // The player always; anyone else while a neighbour cell takes her.
  bool CanUse(IGameObj* user) const override;
  bool CanExecute() override { return true; }
  void Execute() override;
  bool IsVisible() const override;

  // Puts the actor on the cell as after a step; it forgets its path.
  static void DrawActor(CActor* actor, QzPoint cell);
  // The follow-up: the user's basic attack on the drawn target.
  static void StrikeDrawn(CActor* user, CActor* target);

  // The moves the last use planned, the target's first when it has a cell.
  const std::vector<std::pair<CActor*, QzPoint>>& GetMoves() const { return moves_; }
  bool TargetDrawn() const { return targetDrawn_; }

 private:
  // Where the target and the others go; draws as the rule says.
  void PlanMoves(CActor& user, CActor* target);

  std::vector<std::pair<CActor*, QzPoint>> moves_;
  bool targetDrawn_ = false;
};
