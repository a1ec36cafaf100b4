#pragma once
// CTrapImpl: the base of the trap items (category Trap), which lie hidden on
// a floor cell inside a map item until they are detected, and act on the
// actor that steps on them. This holds what the map item reads and sets of a
// trap (its four state bytes and the stepping hooks); the trap kinds, their
// effects, messages, break rolls and record come with the traps themselves.
// Main thread only.
#include <cstdint>

#include "game/item/item.h"

class CActor;
class CCommandController;

class CTrapImpl : public IItemImpl {
 public:
  // Percent that a trap fires for an allowed actor: detected, undetected.
  static constexpr uint32_t kDetectedChance = 50;
  static constexpr uint32_t kUndetectedChance = 75;

  // The trap's effect on the actor, its steps queued from `time` on; false
  // when nothing is to be shown. The kinds override it.
  virtual bool Activate(CCommandController* /*controller*/, CActor* /*actor*/, float /*time*/) { return false; }
  // The trap fires.
  virtual bool Trigger(CCommandController* controller, CActor* actor) { return Activate(controller, actor, 0.0f); }
  // The trap was stepped on and did not fire; false: nothing is shown.
  virtual bool ActivateNoEffect(CCommandController* /*controller*/, CActor* /*actor*/) { return false; }
  // Whether the trap fires for the actor: one raw draw of the game generator
  // modulo 100 against the detected or undetected chance. Only the roll; the
  // caller marks the trap detected.
  virtual bool RollActivation(CActor* actor);

  // Whether the current dungeon makes traps the player's own to lay
  // ("trap_available"); false without a dungeon.
  static bool IsPlayersTrapDungeon();
  // A trap put down in such a dungeon is fixed in place (placed_).
  void ApplyDungeonTrapRule();

  bool IsDetected() const { return detected_ != 0; }
  void SetDetected(bool detected) { detected_ = detected ? 1 : 0; }

  uint8_t detected_ = 0;  // known: drawn and noticed; the only byte a trap saves
  uint8_t forced_ = 0;    // the forced flag of the step under way
  uint8_t placed_ = 0;    // put down in a dungeon where traps are the player's: drawn tinted
  uint8_t thrown_ = 0;    // acting because it was thrown at an actor
};

// The item's trap part; null when it is no trap.
CTrapImpl* AsTrap(IItemImpl* impl);
