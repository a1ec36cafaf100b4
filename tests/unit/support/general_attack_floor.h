#pragma once
// Set-up of the normal attack's tests: the weapon floor with an attack run
// through an attack action, what its sequence holds (sounds by delay, voice
// groups, step types, targets), and a probe landform whose answers a case
// sets.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/action/attackaction.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdvoice.h"
#include "game/attack/generalattack.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/landform.h"
#include "command_steps.h"
#include "weapon_floor.h"

namespace orrin::test {

// A landform kind whose answers a case sets; it counts the blows it takes
// and the attacks from the front that reach it.
struct StruckProbeLandform : ILandformImpl {
  bool breakable = true;
  bool attackable = false;
  bool passable = true;
  bool shotPassable = true;
  int struck = 0;
  int broken = 0;
  bool OnAttacked(CCommandController&, IGameObj*) override {
    ++struck;
    return false;
  }
  bool OnBroken(CCommandController&, IGameObj*) override {
    ++broken;
    return false;
  }
  bool IsBreakable() const override { return breakable; }
  bool CanBeAttacked(const IGameObj*) const override { return attackable; }
  bool IsPassable() const override { return passable; }
  bool IsShotPassable() const override { return shotPassable; }
};

class GeneralAttackTest : public WeaponFloorTest {
 protected:
  // The delays of the sound steps of the id, in sequence order.
  std::vector<float> SoundDelays(int id) const {
    std::vector<float> delays;
    for (size_t i = 0; i < sequence_->GetStepCount(); ++i) {
      const auto* sound = dynamic_cast<const CCmdPlaySE*>(sequence_->GetStep(i));
      if (sound != nullptr && sound->GetId() == id) delays.push_back(sound->GetDelay());
    }
    return delays;
  }
  static std::vector<const IGameObj*> TargetsOf(const CGeneralAttack& method) {
    std::vector<const IGameObj*> out;
    for (const CGeneralAttack::Target& target : method.GetTargets()) out.push_back(target.object);
    return out;
  }

  // The attacker's attack through an attack action; true when it plays.
  bool Attack(CActor& attacker, CGeneralAttack& method) {
    auto action = std::make_unique<CAttackAction>(&attacker, nullptr, &method);
    sequence_ = &action->GetSequence();
    return CActionManager::GetInstance()->AddAction(std::move(action));
  }
  // The voice groups and step types the sequence holds.
  std::vector<int> VoiceGroupsOf(const CActor& who) const {
    std::vector<int> groups;
    for (size_t i = 0; i < sequence_->GetStepCount(); ++i) {
      const auto* voice = dynamic_cast<const CCmdSystemVoice*>(sequence_->GetStep(i));
      if (voice != nullptr && voice->GetActor() == &who) groups.push_back(voice->GetGroup());
    }
    return groups;
  }
  size_t CountSteps(eCommandType type) const {
    return static_cast<size_t>(orrin::test::CountSteps(*sequence_, type));
  }

  // A probe landform standing on the cell; the case sets its answers.
  StruckProbeLandform& PutProbe(int x, int y) {
    auto kind = std::make_unique<StruckProbeLandform>();
    StruckProbeLandform& probe = *kind;
    auto* landform = new CLandform(std::move(kind));
    objects->Append(landform);
    map.PutGameObj(x, y, landform);
    return probe;
  }
  // The landform standing on the cell.
  const IGameObj* LandformAt(int x, int y) const { return map.GetCell(x, y)->GetObj(eGameObjType::Landform); }

  CCommandController* sequence_ = nullptr;
};

}  // namespace orrin::test
