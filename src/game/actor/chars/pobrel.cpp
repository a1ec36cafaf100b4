/*
 * Ties the fairy's speed and life to the cell it stands on, and its swing count to its rank. Setup
 * prepares the terrain value and the single attack; CheckWater can then run at any time, as it
 * works everything out from the current cell.
 */
#include "game/actor/chars/pobrel.h"

#include <algorithm>

#include "game/action/damagesequences.h"
#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/actor/chars/charsteps.h"
#include "game/actor/moveai.h"
#include "game/battle/battlecontext.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/nearwater.h"

namespace {

// The cause a character records for a death its own nature brings (no killer).
constexpr int kPobrelOwnDeathKind = 16;
constexpr int16_t kPobrelNoSkill = -1;

}  // namespace

void Pobrel::Setup() {
  CActor* owner = GetActor();
  owner->SetTerrainValue(kBesideWaterTerrainClass, kBesideWaterTerrainValue);
  for (int d = 0; d < DirectionCount; ++d) charsteps::SetAnimFps(*owner, AnimIndex::Walk + d, kWalkFps);
  ClearAttackMethods();
  AddAttackMethod(new QuickAttack());
}

void Pobrel::CheckWater() {
  CActor* owner = GetActor();
  CDungeonMap* floor = Floor();
  const CCell* cell = floor != nullptr ? floor->GetCellAt(owner->GetPoints()) : nullptr;
  if (cell == nullptr) return;
  if (cell->GetCellType() == eCellType::Water) {
    RegisterDeathRecord(owner, nullptr, floor->IsVisible(owner->GetPoints(), owner), kPobrelOwnDeathKind,
                        kPobrelNoSkill);
    return;
  }
  // Checked after the water test, so a Slow or Sealed fairy still dies on water; only its base
  // speed is left as it was.
  if (owner->HasCondition(eConditionType::Slow) || owner->HasCondition(eConditionType::Sealed)) return;
  owner->baseSpeedType_ = IsNearWater(cell) ? eSpeedType::Normal : eSpeedType::Quick;
  owner->RecalcSpeed();
}

void QuickAttack::Prepare(IGameObj* user, IGameObj* target, CCommandController* sequence) {
  CStrikeAttack::Prepare(user, target, sequence);
  const CActor* actor = AsActor(user);
  const int rank = actor != nullptr ? actor->rank_ : 0;
  // Rank 0 gives one swing at 1.1, rank 1 two at 0.6, rank 2 four at 0.35. The minimum of one also
  // keeps the division below from zero.
  swingCount_ = std::max(2 * rank, 1);
  power_ = 1.0f / static_cast<float>(swingCount_) + 0.1f;
}
