#include "play/playactors.h"

#include <cstdio>

#include "game/actor/actor.h"
#include "game/actor/actorservices.h"
#include "game/actor/actorstatus.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/render/renderqueue.h"
#include "game/script/scriptmanager.h"

namespace {

struct Sample {
  eActorCategory category;
  int type;
  int level;
  int facing;
  int dx, dy;  // from the start
};

// The main character, the partner to its left, a moss crawler two cells to its right.
constexpr Sample kSamples[] = {
    {eActorCategory::Player, 45, 1, 4, 0, 0},
    {eActorCategory::Friend, 46, 1, 2, -1, 0},
    {eActorCategory::Enemy, 12, 3, 6, 2, 0},
};

}  // namespace

bool PlaceSampleActors(CGameObjManager& objects, CDungeonMap& map, CTextureContainer& textures,
                       const Orrin::Primitive::QzPoint& start, std::vector<CActor*>& out) {
  ScriptManager scripts;
  if (!scripts.Initialize()) return false;
  scripts.OpenLibraries(ScriptManager::LibTable);
  if (!LoadActorStatusTable(scripts)) {
    std::fprintf(stderr, "orrin-play: the actor status data does not load\n");
    return false;
  }
  ActorServices::Get().textures = &textures;
  for (const Sample& s : kSamples) {
    CActor* actor = objects.CreateActor(static_cast<int>(s.category), s.type, 0, s.level, 0);
    actor->floorMap_ = &map;
    actor->SetCategory(s.category);
    actor->SetActorType(s.type, true);
    actor->InitAfterSpawn();
    actor->facing_ = s.facing;
    actor->PlayStandAnim(s.facing);
    const int x = start.x + s.dx;
    const int y = start.y + s.dy;
    const CCell* cell = map.GetCell(x, y);
    if (cell && cell->IsFloor() && cell->GetObj(eGameObjType::Actor) == nullptr) map.SetGameObjCell(x, y, actor);
    actor->SetPoints({x, y});
    out.push_back(actor);
  }
  out[0]->SetVisibleShadow(true);
  out[1]->conditions_.Add(static_cast<int>(eConditionType::Strong), -1, false);
  ActorServices::Get().textures = nullptr;
  return true;
}

void QueueSampleActors(const std::vector<CActor*>& actors, Orrin::Graphics::QzRenderQueue& queue,
                       Orrin::Graphics::IOrrinSpriteDraw* sprites, const FloatPoint& cameraCorner) {
  for (CActor* actor : actors) {
    queue.Push(eDrawPriority::GameObj, [actor, sprites, cameraCorner] { actor->Draw(sprites, cameraCorner); });
  }
}
