#pragma once
// The cards that scatter or strengthen as they strike: the lunarabbit march
// (everyone else in the caster's room carried off to another room, but
// bosses and those that cannot be moved), the soul sculpture (the caster's
// side in its reach strengthened) and the monkey's paw crush (the player's
// side in the room made strong). Damage and lines follow the shared
// spell-card flow. Made by the spell-card table and by characters' skill
// lists. Main thread only.
#include <cstdint>
#include <vector>

#include "game/attack/spellcardmethod.h"
#include "game/attack/spellcardsteps.h"

class CLunarabbitMarchMethod final : public CAttackSpellMethod {
 public:
  CLunarabbitMarchMethod();
  int16_t GetSkillId() const override { return 371; }
  int ComputeEffect(CActor* target) override;
  // Its presentation stands the caster up itself.
  void PushIdle(CCommandController& /*sequence*/, float /*time*/) override {}
  float PushCardPresentation(CCommandController& sequence, float time) override;
  // Every carry-off is planned here, in both forms, with the same draws in
  // the same order; unseen, they are made at once, shown, each 0.3 s after
  // the damage (onto its planned cell while that is still free).
  void OnCast(CCommandController& sequence, float time, bool animated, bool several) override;

  // Whether the march carries the actor off (the caster's reach, not the
  // caster, alive, no boss, movable, not inactive, no heavy shield).
  bool Carries(const CActor& actor) const;
  // Moves the actor to a free cell of the room ChooseRoom picks; false, the
  // actor left in place, when that room has no free cell.
  bool CarryOff(CActor* actor);
  // The cell CarryOff would move the actor to (its room's draw and the
  // cell's made); false when it would leave it in place.
  bool PlanCarryOff(const CActor& actor, Orrin::Primitive::QzPoint& cell) const;
  // Moves the actor onto the cell as a carry-off does; false, the actor left
  // in place, when the cell is taken by then.
  bool CarryTo(CActor* actor, Orrin::Primitive::QzPoint cell);
  // The room a carry-off goes to, from one draw of the game generator: never
  // `home` (room 0 with a single room), so never room 0 from a corridor
  // (-1); -1 on a floor without rooms.
  static int ChooseRoom(int home, int rooms);

  static constexpr float kCarryDelay = 0.3f;
};

class CSeoulSculptureMethod final : public CAttackSpellMethod {
 public:
  CSeoulSculptureMethod();
  int16_t GetSkillId() const override { return 349; }
  int ComputeEffect(CActor* target) override;
  float PushCastMotion(CCommandController& sequence, float time) override;
  float PushCardPresentation(CCommandController& sequence, float time) override;
  // Unseen, the strengthening is worked out here and given once the blows are
  // dealt, as the shown form's lands with blows worked out before it.
  void OnCast(CCommandController& sequence, float time, bool animated, bool several) override;
  void ExecuteFrom(float time) override;

 private:
  spellcard::HeldConditions held_;
};

class CMonkeysPawCrushMethod final : public CAttackSpellMethod {
 public:
  CMonkeysPawCrushMethod();
  int16_t GetSkillId() const override { return 365; }
  int ComputeEffect(CActor* target) override;
  float PushCardPresentation(CCommandController& sequence, float time) override;
  // As the soul sculpture's.
  void OnCast(CCommandController& sequence, float time, bool animated, bool several) override;
  void ExecuteFrom(float time) override;

 private:
  spellcard::HeldConditions held_;
};
