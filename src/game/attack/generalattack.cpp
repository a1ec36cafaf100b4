#include "game/attack/generalattack.h"

CGeneralAttack::CGeneralAttack() { swings_.reserve(2); }

CGeneralAttack::~CGeneralAttack() = default;

void CGeneralAttack::AddTarget(IGameObj* object, Swing* swing) {
  for (Target& target : targetList_) {
    if (target.object != object) continue;
    for (const Swing* listed : target.swings) {
      if (listed == swing) return;
    }
    target.swings.push_back(swing);
    return;
  }
  targetList_.push_back(Target{object, {swing}});
}

bool CGeneralAttack::CanExecute() {
  swings_.clear();
  targetList_.clear();
  return false;
}

void CGeneralAttack::Execute() {}

bool CGeneralAttack::IsVisible() const { return CAttackMethod::IsVisible(); }
