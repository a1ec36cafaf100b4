#pragma once
// The poisonous landforms. CPoisonFogImpl: a cloud that poisons whoever is
// in it and spoils food and drugs, used up with an even chance each time it
// acts on an actor. CPoisonswampImpl: ground that drains the strength of the
// player's side, weakens enemies, swallows items and dries up with one chance
// in ten each time it acts. The attack changes they cause are the actors' own
// recalculation (it looks at the landform underfoot); the landforms only ask
// for it. Main thread only.
#include <cstdint>
#include <string>

#include "game/dungeon/landform.h"

class CPoisonFogImpl : public ILandformImpl {
 public:
  static constexpr int16_t kSkillId = 676;
  static constexpr int16_t kPoisonTurns = 3;

  using ILandformImpl::ILandformImpl;

  void Setup() override;
  void OnPlaced() override;
  bool AffectObject(CCommandController& commands, IGameObj* object) override;
  bool OnObjectLeave(CCommandController& commands, IGameObj* object) override;
  bool OnThrownItemLands(CCommandController& commands, CItem* item, CActor* thrower, int range, float delay) override;
  bool CatchesThrownItems() const override { return true; }
  bool UpdateTurn(CCommandController& commands, IGameObj* landform) override;
  bool AcceptsItem() const override { return takesItems_ != 0; }
  bool IsThrowPassable() const override { return false; }
  bool TriggersAt(int, int) const override { return true; }

  // Leaves the floor; an enemy standing in it gets its attack back.
  void Vanish();
  bool IsSpent() const { return spent_ != 0; }
  bool TakesItems() const { return takesItems_ != 0; }

 private:
  // The fog's effect on an actor in it; the answer is whether steps were queued.
  bool TreatActor(CCommandController& commands, CActor& actor, bool visible);

  uint8_t takesItems_ = 1;
  uint8_t spent_ = 0;
};

class CPoisonswampImpl : public ILandformImpl {
 public:
  static constexpr int16_t kSkillId = 674;
  static constexpr int kVanishPercent = 10;

  using ILandformImpl::ILandformImpl;

  void Setup() override;
  bool AffectObject(CCommandController& commands, IGameObj* object) override;
  bool OnObjectLeave(CCommandController& commands, IGameObj* object) override;
  bool UpdateTurn(CCommandController& commands, IGameObj* landform) override;
  bool AcceptsItem() const override { return takesItems_ != 0; }

  void Vanish();
  // One draw: below 10 in 100 the swamp dries up.
  void MaybeVanish();
  // An enemy other than the immune one is weakened (its attack recalculated).
  bool AffectEnemy(CCommandController& commands, CActor* actor, bool visible);
  // One point of power drained from a player-side actor; false when none went.
  bool DrainPower(CCommandController& commands, CActor* actor, bool visible);
  void PushSplash(CCommandController& commands, CActor* actor);
  bool TakesItems() const { return takesItems_ != 0; }

 private:
  // A player-side actor in the swamp, by its kind; false for the immune one.
  bool TreatPlayerSide(CCommandController& commands, CActor& actor, bool visible);
  // What the swamp did to the actor: seen, its line, the splash and `recalc`
  // as steps; unseen, the line to the backlog and `recalc` at once.
  void ShowChange(CCommandController& commands, CActor* actor, const std::string& text, void (*recalc)(CActor*),
                  bool visible);

  CActor* lastEntered_ = nullptr;
  uint8_t takesItems_ = 0;
};

// Whether a drug turns into a poison drink: always in a puzzle dungeon, else
// with an even chance.
bool PoisonTurnsDrug();
