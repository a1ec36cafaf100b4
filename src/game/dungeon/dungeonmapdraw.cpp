// The floor's draw registration and the minimap switches it forwards.
#include "game/actor/actor.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/visualdimness.h"
#include "game/render/renderqueue.h"

// Queues draw callbacks for the map layers, the gloom and the minimap, and forwards the minimap's
// switches, which do nothing on a floor without one. Nothing is drawn at once: the callbacks keep
// plain pointers to the dimness, minimap, sprites and camera, so these must live until the queue
// has run. A blind player gets none of the three, and the stronghold has no minimap.
void CDungeonMap::QueueDraw(Orrin::Graphics::QzRenderQueue& queue, const CDungeonCamera& camera,
                            Orrin::Graphics::IOrrinSpriteDraw* sprites) const {
  if (viewer_ && viewer_->HasCondition(eConditionType::Blind)) return;
  QueueMapLayerDraws(queue, camera);
  if (dimness_ && dark_) {
    VisualDimness* dimness = dimness_.get();
    const CDungeonCamera* view = &camera;
    queue.Push(eDrawPriority::Gloom, [dimness, sprites, view] { dimness->Draw(sprites, *view); });
  }
  if (floorType_ != eFloorType::Stronghold && minimap_ && minimap_->IsVisible()) {
    IMiniMap* minimap = minimap_.get();
    queue.Push(eDrawPriority::MiniMap, [minimap, sprites] { minimap->Draw(sprites); });
  }
}

void CDungeonMap::SetMiniMapVisible(bool visible) {
  if (minimap_) minimap_->SetVisible(visible);
}

void CDungeonMap::SetMiniMapAccent(bool accent) {
  if (minimap_) minimap_->SetAccent(accent);
}

void CDungeonMap::SetMiniMapShowAll(bool showAll) {
  if (minimap_) minimap_->SetShowAll(showAll);
}

void CDungeonMap::InvalidateMiniMap() {
  if (minimap_) minimap_->Invalidate();
}

void CDungeonMap::RebuildMiniMap() {
  if (minimap_) minimap_->Rebuild();
}
