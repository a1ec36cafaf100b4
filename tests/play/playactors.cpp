/*
 * Describes sample actors as offsets from the start cell, creates them on the map and queues their
 * drawing. Either list builder feeds PlaceSampleActors, which appends the actors it creates to a
 * list that QueueSampleActors then takes. The queue holds plain pointers, so the actors and the
 * sprite drawer have to live until it has run.
 */
#include "play/playactors.h"

#include <cstdio>

#include "game/actor/actor.h"
#include "game/actor/actorservices.h"
#include "game/actor/actorstatus.h"
#include "game/dictionaries/dungeondescset.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/render/renderqueue.h"
#include "game/script/scriptmanager.h"

namespace {

constexpr int kMainCharacter = 45;
constexpr int kSamplePartner = 46;
constexpr int kMossCrawler = 12;
// Facings here go clockwise in steps of two: 0 north, 2 east, 4 south, 6 west.
constexpr int kFacingSouth = 4;
constexpr int kFacingEast = 2;
constexpr int kFacingWest = 6;
// The floor's enemies stand in a row two cells below the start, a cell apart,
// the row's middle below it.
constexpr int kEnemyRowOffset = 2;
constexpr int kEnemySpacing = 2;
constexpr int kFacingNorth = 0;

}  // namespace

std::vector<SampleActor> SampleActorSet() {
  // The main character, the partner to its left, a moss crawler two cells to its right.
  return {
      {eActorCategory::Player, kMainCharacter, 0, 1, kFacingSouth, 0, 0, true},
      {eActorCategory::Friend, kSamplePartner, 0, 1, kFacingEast, -1, 0, false,
       static_cast<int>(eConditionType::Strong)},
      {eActorCategory::Enemy, kMossCrawler, 0, 3, kFacingWest, 2, 0},
  };
}

std::vector<SampleActor> FloorEnemySamples(const DungeonDescSet& desc) {
  std::vector<SampleActor> out{{eActorCategory::Player, kMainCharacter, 0, 1, kFacingSouth, 0, 0, true}};
  const std::vector<FloorActorEntry>& rows = desc.GetFloorDesc().enemies;
  // Centres the row on the start's column: three enemies stand at -2, 0 and 2, four at -3, -1, 1
  // and 3. The size is cast before the subtraction, as an unsigned zero less one would wrap round.
  const int first = -kEnemySpacing * (static_cast<int>(rows.size()) - 1) / 2;
  for (size_t i = 0; i < rows.size(); ++i) {
    out.push_back({eActorCategory::Enemy, rows[i].actorType, rows[i].rank, rows[i].level, kFacingNorth,
                   first + kEnemySpacing * static_cast<int>(i), kEnemyRowOffset});
  }
  return out;
}

bool PlaceSampleActors(CGameObjManager& objects, CDungeonMap& map, CTextureContainer& textures,
                       const Orrin::Primitive::QzPoint& start, const std::vector<SampleActor>& samples,
                       std::vector<CActor*>& out) {
  ScriptManager scripts;
  if (!scripts.Initialize()) return false;
  scripts.OpenLibraries(ScriptManager::LibTable);
  // Loaded before any actor is created, so a failure leaves the object manager and the output list
  // untouched.
  if (!LoadActorStatusTable(scripts)) {
    std::fprintf(stderr, "orrin-play: the actor status data does not load\n");
    return false;
  }
  ActorServices::getInstance().textures = &textures;
  for (const SampleActor& s : samples) {
    CActor* actor = objects.CreateActor(static_cast<int>(s.category), s.type, s.rank, s.level, 0);
    actor->floorMap_ = &map;
    actor->SetCategory(s.category);
    actor->SetActorType(s.type, true);
    actor->InitAfterSpawn();
    actor->facing_ = s.facing;
    actor->PlayStandAnim(s.facing);
    const int x = start.x + s.dx;
    const int y = start.y + s.dy;
    const CCell* cell = map.GetCell(x, y);
    // On a wall or a taken cell the actor is not entered in the map, but it still gets the
    // position and is drawn there.
    if (cell && cell->IsFloor() && cell->GetObj(eGameObjType::Actor) == nullptr) map.SetGameObjCell(x, y, actor);
    actor->SetPoints({x, y});
    if (s.shadow) actor->SetVisibleShadow(true);
    if (s.condition >= 0) actor->conditions_.Add(s.condition, -1, false);
    out.push_back(actor);
  }
  // Cleared so that the shared services do not keep a pointer to the caller's container.
  ActorServices::getInstance().textures = nullptr;
  return true;
}

void QueueSampleActors(const std::vector<CActor*>& actors, Orrin::Graphics::QzRenderQueue& queue,
                       Orrin::Graphics::IOrrinSpriteDraw* sprites, const FloatPoint& cameraCorner) {
  for (CActor* actor : actors) {
    // The camera corner is captured by value, because the caller's reference may be gone when the
    // queue runs this.
    queue.Push(eDrawPriority::GameObj, [actor, sprites, cameraCorner] { actor->Draw(sprites, cameraCorner); });
  }
}
