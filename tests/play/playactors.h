#pragma once
// The harness's sample actors, placed by the player's start so a frame shows
// them as the dungeon draws them. Two sets:
//  - the sample set: the main character idle with its shadow, the partner
//    beside it with a condition (and its icon once the conditions draw them),
//    and a moss crawler of level 3 with its level plate;
//  - a floor's enemies: the main character, and in a row two cells below
//    him, a cell apart, one actor of each row of the floor's enemy table at
//    the row's rank and level, facing him (each kind the floor places, as it
//    draws).
// The actor status data is read from the mounted archives.
#include <vector>

#include "game/actor/actorparams.h"
#include "game/dungeon/qzpoint.h"

class CActor;
class CDungeonMap;
class CGameObjManager;
class CTextureContainer;
class DungeonDescSet;
namespace Orrin::Graphics {
class IOrrinSpriteDraw;
class QzRenderQueue;
}  // namespace Orrin::Graphics
struct FloatPoint;

struct SampleActor {
  eActorCategory category;
  int type;
  int rank;
  int level;
  int facing;
  int dx, dy;  // from the start
  bool shadow = false;
  int condition = -1;  // an eConditionType it carries; -1 none
};

std::vector<SampleActor> SampleActorSet();
std::vector<SampleActor> FloorEnemySamples(const DungeonDescSet& desc);

// False (with a line on stderr) when the status data does not load.
bool PlaceSampleActors(CGameObjManager& objects, CDungeonMap& map, CTextureContainer& textures,
                       const Orrin::Primitive::QzPoint& start, const std::vector<SampleActor>& samples,
                       std::vector<CActor*>& out);
// Queues the actors' drawing among the floor's objects.
void QueueSampleActors(const std::vector<CActor*>& actors, Orrin::Graphics::QzRenderQueue& queue,
                       Orrin::Graphics::IOrrinSpriteDraw* sprites, const FloatPoint& cameraCorner);
