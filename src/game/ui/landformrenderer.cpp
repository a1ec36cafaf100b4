#include "game/ui/landformrenderer.h"

#include <random>
#include <utility>

#include "engine/graphics/irenderer.h"
#include "engine/graphics/ispritedraw.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/landform.h"
#include "game/dictionaries/landformtable.h"
#include "game/state/gamerandom.h"
#include "game/ui/uiservices.h"

namespace Orrin::UI {

namespace {

std::function<CDungeonMap*()>& LandformMapSource() {
  static std::function<CDungeonMap*()> source;
  return source;
}

CDungeonMap* LandformFloor() {
  if (LandformMapSource()) return LandformMapSource()();
  const CDungeon* dungeon = CurrentDungeon();
  return dungeon != nullptr ? dungeon->GetMap() : nullptr;
}

// The shown landform sets up and animates from the game's generator as one on
// a floor does, but it is no part of the run: the generator is put back as it
// was, so building or showing the encyclopedia never changes what the run
// draws next.
class LandformKeepsGameRandom {
 public:
  LandformKeepsGameRandom() {
    GameRandom::Instance().withEngine([this](std::mt19937& engine) { kept_ = engine; });
  }
  ~LandformKeepsGameRandom() {
    GameRandom::Instance().withEngine([this](std::mt19937& engine) { engine = kept_; });
  }
  LandformKeepsGameRandom(const LandformKeepsGameRandom&) = delete;
  LandformKeepsGameRandom& operator=(const LandformKeepsGameRandom&) = delete;

 private:
  std::mt19937 kept_;
};

}  // namespace

void LandformRenderer::SetMapSource(std::function<CDungeonMap*()> source) { LandformMapSource() = std::move(source); }

LandformRenderer::LandformRenderer() : UIObject(kId, true), Tweener<LandformRenderer>(this) {}

LandformRenderer::~LandformRenderer() = default;

void LandformRenderer::Build() {
  LocalRect().unite(UIRect{GetLocalX(), GetLocalY(), GetLocalX(), GetLocalY()});
}

void LandformRenderer::SetLandformType(int32_t type) {
  landformType_ = type;
  RebuildLandform();
}

void LandformRenderer::RebuildLandform() {
  landform_.reset();
  if (!IsLandformType(landformType_)) return;
  CDungeonMap* map = LandformFloor();
  if (map == nullptr) return;
  const LandformKeepsGameRandom kept;
  auto landform = std::make_unique<CLandform>();
  landform->SetLandformType(landformType_);
  landform->Setup(map);
  BoundsRect bounds;
  landform->GetBounds(bounds, FloatPoint{0.0f, 0.0f});
  LocalRect() = UIRect{bounds.x0, bounds.y0, bounds.x1, bounds.y1};
  // The node's own place stays inside, so that it counts as on screen.
  LocalRect().unite(UIRect{GetLocalX(), GetLocalY(), GetLocalX(), GetLocalY()});
  landform_ = std::move(landform);
}

void LandformRenderer::ReleaseLandform() { landform_.reset(); }

void LandformRenderer::Update(float frameTime) {
  if (landform_ != nullptr) {
    const LandformKeepsGameRandom kept;
    landform_->Update(frameTime);
  }
  Tweener<LandformRenderer>::Update(frameTime);
}

void LandformRenderer::Draw() {
  if (landform_ == nullptr) return;
  UIServices& ui = UIServices::getInstance();
  Graphics::IOrrinSpriteDraw* sprites = ui.renderer != nullptr ? ui.renderer->getSpriteDraw() : nullptr;
  if (sprites == nullptr) return;
  const auto [x, y] = GetWorldPosition();
  const auto [sx, sy] = GetWorldScale();
  const FloatPoint kept = landform_->scaling_;
  landform_->scaling_ = {kept.x * sx, kept.y * sy};
  landform_->pixelPos_ = {x - kCellHalf, y};
  const FloatPoint view{0.0f, 0.0f};
  landform_->Draw(sprites, view);
  landform_->DrawSprite(sprites, view);
  landform_->scaling_ = kept;
}

}  // namespace Orrin::UI
