#pragma once
// The harness's sample actors: three actors of the sample content placed by
// the player's start so a frame shows them as the dungeon draws them: the
// main character idle with its shadow, the partner beside it with a
// condition (and its icon once the conditions draw them), and a moss crawler
// of level 3 with its level plate. The actor status data is read from the
// mounted archives.
#include <vector>

#include "game/dungeon/qzpoint.h"

class CActor;
class CDungeonMap;
class CGameObjManager;
class CTextureContainer;
namespace Orrin::Graphics {
class IOrrinSpriteDraw;
class QzRenderQueue;
}  // namespace Orrin::Graphics
struct FloatPoint;

// False (with a line on stderr) when the status data does not load.
bool PlaceSampleActors(CGameObjManager& objects, CDungeonMap& map, CTextureContainer& textures,
                       const Orrin::Primitive::QzPoint& start, std::vector<CActor*>& out);
// Queues the actors' drawing among the floor's objects.
void QueueSampleActors(const std::vector<CActor*>& actors, Orrin::Graphics::QzRenderQueue& queue,
                       Orrin::Graphics::IOrrinSpriteDraw* sprites, const FloatPoint& cameraCorner);
