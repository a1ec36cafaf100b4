#pragma once
// Selvarth: the riddler. Her riddles act on the whole floor: KingsField
// strews new traps, Rellocation moves the floor's movable items (stairs and
// traps too) to random cells, Metamorphose turns the floor's enemies into
// other kinds of the floor, MemoryDisorder makes the player forget the map
// and EnemyZero hides one side. As the player she has the strike, the three
// barrages and Rellocation; every other Selvarth has the strike and the five
// riddles, whose weight, range and reach grow with her rank. Main thread only.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/actor/actorimpl.h"
#include "game/actor/chars/charskill.h"
#include "game/dictionaries/actortypes.h"
#include "game/dungeon/qzpoint.h"

class CActor;
class CCell;
class CCommandController;
class CItem;
class CDungeonMap;

class Selvarth final : public IActorImpl {
 public:
  static constexpr int kActorType = ActorTypeOf(eActorType::Selvarth);
  // The player's own riddle pose (one past Forget).
  static constexpr int kPlayerRiddleAnim = 50;
  // The riddles' weight, range and reach by rank byte (every riddle alike).
  struct RankRow {
    int8_t weight;
    int8_t range;
    eReachShape reach;
  };
  static constexpr std::array<RankRow, 8> kRankRows = {{
      {0, 0, eReachShape::Adjacent},
      {2, 1, eReachShape::Adjacent},
      {3, 2, eReachShape::Square},
      {4, 3, eReachShape::Square},
      {4, 4, eReachShape::Square},
      {4, 4, eReachShape::Square},
      {0, 4, eReachShape::Square},
      {0, 0, eReachShape::Adjacent},
  }};
  // The riddle's place in the lists.
  static constexpr int kPlayerRellocationIndex = 4;
  static constexpr int kKingsFieldIndex = 1;
  static constexpr int kMetamorphoseIndex = 2;
  static constexpr int kRellocationIndex = 3;
  static constexpr int kMemoryDisorderIndex = 4;
  static constexpr int kEnemyZeroIndex = 5;

  explicit Selvarth(CActor* actor) : IActorImpl(actor) {}
  void Setup() override;
};

// What the riddles share: no target gathering, the opening cue (the effect,
// the pose, the voice) where the user is seen, and the opening line.
class Riddle : public CharSkill {
 public:
  using CharSkill::CharSkill;
  bool CanExecute() override { return true; }

 protected:
  // The user faces the target (when there is one); while the user's cell is
  // seen and a sequence plays, the cue with the pose `anim`. The time the
  // riddle acts from: the cue's length, 0 without the cue.
  float PushOpening(CActor& user, int anim);
  // The cue itself, unasked (a sequence must be set): its end.
  float PushCue(CActor& user, int anim);
  // The opening line ("{0}'s riddle") naming the user.
  static std::string OpeningLine(CActor& user);
  // Whether this use plays its steps.
  bool Animated() const { return shown_ && sequence_ != nullptr; }
  // The smoke of a changed, moved or new thing on the cell from `at`; false
  // when no effect could be made.
  static bool PushSmoke(CCommandController& sequence, const Orrin::Primitive::QzPoint& cell, float at);
};

// New traps strewn over the floor; a partner's are known at once. It always
// plays its steps; the cue shows where the user is seen or the player is in
// its reach, the traps' smoke where they are known and seen.
class RiddleKingsField final : public Riddle {
 public:
  static constexpr int kLeastTraps = 8;
  static constexpr int kTrapDrawSpan = 8;  // 8 .. 15 traps

  using Riddle::Riddle;
  void Execute() override;
  bool IsVisible() const override { return true; }
  // The traps of the last use (the floor owns them).
  const std::vector<CItem*>& CreatedTraps() const { return created_; }
  void ScatterTraps();
  void StartRevealAction();
  // The smoke on every new trap that is known and seen; false when none is.
  bool FillRevealSequence(CCommandController& sequence);

 private:
  std::vector<CItem*> created_;
};

// Every movable item of the floor to a random cell: stairs never into shops
// or treasure rooms or onto landforms, traps never on doors or landforms,
// the rest wherever an item may lie. Warp traps, shop goods and a fixed
// map's stairs stay, and their cells are no destinations.
class RiddleRellocation final : public Riddle {
 public:
  using Riddle::Riddle;
  void Execute() override;
  bool IsVisible() const override;
  // Always for the player; for anyone else while some item may move.
  bool CanUse(IGameObj* user) const override;
  // Draws the destinations, one per floor item in the item list's order
  // (null: the item stays).
  void ChooseDestinations();
  const std::vector<CCell*>& Destinations() const { return destinations_; }
  // The drawn moves are lifted and dropped as drawn, so an item taken off its
  // cell always lands, whatever the item list does meanwhile.
  void LiftItems();
  void DropItems();

  // Whether the riddle may move the item on this floor.
  static bool IsRelocatable(const CItem& item, const CDungeonMap& floor);

 private:
  struct Move {
    CItem* item;
    CCell* to;
  };
  std::vector<CCell*> destinations_;
  std::vector<Move> moves_;
};

// The floor's enemies (not bosses, keepers, the user or those that refuse)
// turned into kinds drawn by weight from the floor's enemy list.
class RiddleMetamorphose final : public Riddle {
 public:
  using Riddle::Riddle;
  void Execute() override;
  bool IsVisible() const override;
  bool CanUse(IGameObj* user) const override;
  // The actors the riddle may turn, in the actor list's order.
  std::vector<CActor*> EligibleEnemies(const CActor& user) const;
};

// The player forgets the floor's map; from rank 3 on she first gets Amnesia.
class RiddleMemoryDisorder final : public Riddle {
 public:
  using Riddle::Riddle;
  void Execute() override;
  bool IsVisible() const override { return CAttackMethod::IsVisible(); }
  // Aimed at the player alone.
  bool CanTarget(IGameObj* user, IGameObj* target) const override;
  static void ForgetMapIfAmnesic(CActor* target);
};

// One side hidden: a hostile user hides every enemy and boss (itself too),
// a player-side one up to twice its rank of the party.
class RiddleEnemyZero final : public Riddle {
 public:
  static constexpr int16_t kStealthTurns = 6;

  using Riddle::Riddle;
  void Execute() override;
  bool IsVisible() const override { return CAttackMethod::IsVisible(); }
  void HideActors();
};
