// The floor's map layers: kept in drawing order, updated and queued for
// drawing every frame.
#include "game/dungeon/dungeonmap.h"
#include "game/map/layers/maplayer.h"
#include "game/render/renderqueue.h"

void CDungeonMap::AddMapLayer(std::unique_ptr<IMapLayer> layer) {
  if (layer) layers_.push_back(std::move(layer));
}

IMapLayer* CDungeonMap::GetMapLayer(int index) const {
  return index >= 0 && index < GetMapLayerCount() ? layers_[static_cast<size_t>(index)].get() : nullptr;
}

void CDungeonMap::LoadMapLayerTextures(int32_t mapchipId) {
  for (const auto& layer : layers_) layer->LoadTextures(mapchipId);
}

void CDungeonMap::UpdateMapLayers(float seconds) {
  for (const auto& layer : layers_) {
    if (layer->IsVisible()) layer->Update(seconds);
  }
}

void CDungeonMap::UpdateMapLayerCell(const CCell& cell) {
  for (const auto& layer : layers_) layer->UpdateCell(cell);
}

void CDungeonMap::QueueMapLayerDraws(Orrin::Graphics::QzRenderQueue& queue, const CDungeonCamera& camera) const {
  // Equal priorities draw in the reverse of their queuing order: queuing the
  // last layer first draws the first layer first.
  for (auto it = layers_.rbegin(); it != layers_.rend(); ++it) {
    IMapLayer* layer = it->get();
    if (!layer->IsVisible()) continue;
    const CDungeonCamera* view = &camera;
    static_cast<void>(queue.Push(static_cast<uint32_t>(layer->GetPriority()), [layer, view] { layer->Draw(*view); }));
  }
}
