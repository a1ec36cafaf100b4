#pragma once
// CAttackMethod: the base of an actor's attacks and skills. A behaviour owns
// its methods and deletes them through this base; the reach shapes, ranges,
// choice weights and the attack itself are added by the attack kinds.
class CAttackMethod {
 public:
  CAttackMethod() = default;
  virtual ~CAttackMethod() = default;
  CAttackMethod(const CAttackMethod&) = delete;
  CAttackMethod& operator=(const CAttackMethod&) = delete;
};
