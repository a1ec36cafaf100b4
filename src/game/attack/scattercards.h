#pragma once
// The cards that scatter or strengthen as they strike: the lunarabbit march
// (everyone else in the caster's room carried off to another room, but
// bosses and those that cannot be moved), the soul sculpture (the caster's
// side in its reach strengthened) and the monkey's paw crush (the player's
// side in the room made strong). Damage and lines follow the shared
// spell-card flow. Made by the spell-card table and by characters' skill
// lists. Main thread only.
#include <cstdint>

#include "game/attack/spellcardmethod.h"

class CLunarabbitMarchMethod final : public CAttackSpellMethod {
 public:
  CLunarabbitMarchMethod();
  int16_t GetSkillId() const override { return 371; }
  int ComputeEffect(CActor* target) override;
  // Its presentation stands the caster up itself.
  void PushIdle(CCommandController& /*sequence*/, float /*time*/) override {}
  float PushCardPresentation(CCommandController& sequence, float time) override;
  void OnCast(CCommandController& sequence, float time, bool animated, bool several) override;

  // Whether the march carries the actor off (the caster's reach, not the
  // caster, alive, no boss, movable, not inactive, no heavy shield).
  bool Carries(const CActor& actor) const;
  // Moves the actor to a free cell of the room ChooseRoom picks; false, the
  // actor left in place, when that room has no free cell.
  bool CarryOff(CActor* actor);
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
  void OnCast(CCommandController& sequence, float time, bool animated, bool several) override;
};

class CMonkeysPawCrushMethod final : public CAttackSpellMethod {
 public:
  CMonkeysPawCrushMethod();
  int16_t GetSkillId() const override { return 365; }
  int ComputeEffect(CActor* target) override;
  float PushCardPresentation(CCommandController& sequence, float time) override;
  void OnCast(CCommandController& sequence, float time, bool animated, bool several) override;
};
