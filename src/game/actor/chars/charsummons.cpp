/*
 * Picks cells and enemy rows for newcomers and stages how they appear. The cell search and the row
 * filter only gather candidates into vectors. The effect makers return an effect already placed
 * but not yet queued, so the caller has to put it into a sequence. The arrival step does that for
 * its own smoke, and changes the newcomer's visibility both directly and through the sequence.
 */
#include "game/actor/chars/charsummons.h"

#include "game/command/cmdeffect.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/commandcontroller.h"
#include "game/dictionaries/actortypes.h"
#include "game/dictionaries/dungeondescset.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttypes.h"
#include "game/dungeon/floorpopulation.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/qzpoint.h"
#include "game/sound/setypes.h"
#include "game/state/gamedata.h"

namespace charsteps {

void DrawRoomCells(const CDungeonMap& floor, const IGameObj* user, size_t wanted, std::vector<CCell*>& cells,
                   const std::function<bool(CCell&)>& takes) {
  int failed = 0;
  // Cells already in the vector count: with 2 held and 5 wanted, 3 are added. The vector may end
  // short, so callers must check its size.
  while (cells.size() < wanted && failed < kMostFailedRoomDraws) {
    Orrin::Primitive::QzPoint at;
    if (!floor.FindRandomRoomCell(at, user, 0)) return;
    CCell* cell = floor.GetCellAt(at);
    if (cell != nullptr && takes(*cell)) {
      cells.push_back(cell);
    } else {
      ++failed;
    }
  }
}

std::vector<FloorActorEntry> FloorCallCandidates(const CDungeonMap& floor) {
  std::vector<FloorActorEntry> candidates;
  const FloorPopulation& population = floor.GetPopulation();
  const DungeonDescSet* desc = population.desc;
  if (desc == nullptr) return candidates;
  // With no game, -1 bans nothing, since negative types are skipped before the comparison.
  const int banned = population.game != nullptr ? population.game->run.excludedActorType : -1;
  for (int i = 0; i < desc->GetFloorEnemyCount(); ++i) {
    const FloorActorEntry& entry = desc->GetFloorEnemy(i);
    if (entry.actorType < 0 || entry.actorType >= ActorTypeOf(eActorType::MaxType)) continue;
    if (entry.actorType != banned) candidates.push_back(entry);
  }
  return candidates;
}

CEffect* EffectOnCell(eEffectType type, const IGameObj& on, float scale, FloatPoint offset) {
  CGameObjManager* objects = CGameObjManager::FindInstance();
  CEffect* effect = objects != nullptr ? objects->CreateEffect(EffectTypeOf(type)) : nullptr;
  if (effect == nullptr) return nullptr;
  effect->scaling_ = {scale, scale};
  effect->pixelOffset_ = offset;
  effect->SetPoints(on.GetPoints());
  return effect;
}

CEffect* SmokeOn(const Orrin::Primitive::QzPoint& cell) {
  CGameObjManager* objects = CGameObjManager::FindInstance();
  CEffect* smoke = objects != nullptr ? objects->CreateEffect(EffectTypeOf(eEffectType::Effect_LvUpSmoke)) : nullptr;
  if (smoke == nullptr) return nullptr;
  smoke->animSpeed_ = 1.5f;
  smoke->scaling_ = {2.0f, 2.0f};
  smoke->pixelOffset_ = {50.0f, 25.0f};
  smoke->SetPoints(cell);
  return smoke;
}

void PushSmokeArrival(CCommandController& sequence, IGameObj& newcomer, float at) {
  constexpr float kShowLag = 0.2f;
  // Takes effect at once, not at `at`; only the queued command below shows the newcomer again, so
  // the sequence must run.
  newcomer.visible_ = 0;
  // Without smoke, the sound and the reveal are still queued.
  if (CEffect* smoke = SmokeOn(newcomer.GetPoints())) sequence.Emplace<CCmdPlayOneShotEffect>(smoke, at);
  sequence.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0116), at);
  // With `at` 0.5, smoke and sound come at 0.5 and the newcomer at 0.7.
  sequence.Emplace<CCmdSetVisibility>(&newcomer, true, at + kShowLag);
}

}  // namespace charsteps
