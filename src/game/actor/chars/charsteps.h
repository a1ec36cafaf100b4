#pragma once
// Steps several characters' skills share. Main thread only.
class CAttackMethod;
class CActor;

namespace charsteps {

// The skill cue an enemy shows before a skill: effect 55 following the actor
// and a chime (our pick of sound), played once at 0 s. The seconds the cue
// lasts (what the skill waits before its motion).
float PushSkillCue(CAttackMethod& method, CActor* actor);

inline constexpr int kSkillCueEffect = 55;
inline constexpr int kSkillCueSe = 2;
// The skill motion of the performers and the bits (SkillAttack1).
inline constexpr int kSkillMotion = 25;

// The frames-per-second value of the actor's animation definition at the
// index; the rest of the definition stays. Nothing outside the table.
void SetAnimFps(CActor& actor, int index, int fps);

}  // namespace charsteps
