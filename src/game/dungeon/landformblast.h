#pragma once
// The two landforms that blow up under one actor in a burst of fire: the
// detection mine (type DetectionMine) and the P300 wave (type P300wave). Both
// react to floating actors too and leave the floor as they go off. Main
// thread only.
//
// The mine goes off under an actor it judges impure: of race Specter, Ear,
// Human or Ogre, under Purify or a bad condition, or short of its maximum HP;
// a healthy actor of another race walks over it, and the Ophessa never sets
// it off. It hurts by 5 % of the maximum HP plus 20 % of the HP.
//
// The wave is an attack a skill lays in advance: the first enemy or boss
// that enters it or stands on it at a turn end sets it off, and it hits that
// enemy and every enemy around it with the method of the actor that laid it.
// Source and method are kept as the source's handle and the method's index in
// its list, looked up at each use: once the source has died or left the
// floor, or for a wave laid by a script or a floor table, the wave only logs
// its line and goes.
#include <cstdint>

#include "game/dungeon/landform.h"

class CAttackMethod;

class CDetectionMineImpl : public ILandformImpl {
 public:
  static constexpr int16_t kSkillId = 686;

  using ILandformImpl::ILandformImpl;

  void Setup() override;
  bool AffectObject(CCommandController& commands, IGameObj* object) override;
  bool TriggersAt(int, int) const override { return true; }

  // Whether the actor sets the mine off.
  static bool IsImpure(const CActor& actor);
  // The damage base for the actor before the battle calculation.
  static int32_t DamageBase(const CActor& actor);
};

class CP300waveImpl : public ILandformImpl {
 public:
  using ILandformImpl::ILandformImpl;

  void Setup() override;
  bool AffectObject(CCommandController& commands, IGameObj* object) override;
  bool UpdateTurn(CCommandController& commands, IGameObj* landform) override;
  bool TriggersAt(int, int) const override { return true; }

  // What the laying skill sets right after making the wave. A method the
  // source does not hold is refused (logged): the wave then has none.
  void SetSource(CActor* source, const CAttackMethod* method);
  // The source while it is alive on the floor; null otherwise.
  CActor* GetSource() const;
  // The source's method, looked up by its index; null without one.
  CAttackMethod* GetMethod() const;
  // Goes off on the trigger: true when steps were queued.
  bool Burst(CCommandController& commands, CActor* trigger);

 private:
  int32_t sourceHandle_ = -1;
  int32_t methodIndex_ = -1;
};
