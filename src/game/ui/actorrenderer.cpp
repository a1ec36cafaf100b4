/*
 * Draws a character or monster inside the UI, either through a private actor or, for special
 * kinds, through a frame strip. The setters lead to BuildPicture, which stores the requested look
 * and lets FindStrip choose between ShowStrip and ShowActor. Each of those drops the other's
 * object, so at most one picture exists at a time. Update advances that picture and the node's
 * tweens, and Draw puts it at the node's world position. Strip frames live in tables built once
 * and are only referred to by spans.
 */
#include "game/ui/actorrenderer.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "engine/graphics/irenderer.h"
#include "engine/graphics/ispritedraw.h"
#include "game/actor/actor.h"
#include "game/actor/actorparams.h"
#include "game/actor/actorstatus.h"
#include "game/dictionaries/actortypes.h"
#include "game/ui/uiservices.h"
#include "vx/system/logging.h"

namespace Orrin::UI {

namespace {

// Every strip frame is a 170 x 170 cell on a 172-texel pitch.
constexpr float kPictureCellSize = 170.0f;
constexpr float kPictureCellPitch = 172.0f;

// The sheet starts with a 1-texel margin, and the pitch leaves 2 texels between cells. Cell (1, 0)
// is left 173, top 1, right 343, bottom 171.
UvRect PictureCell(int32_t column, int32_t row) {
  const float left = 1.0f + kPictureCellPitch * static_cast<float>(column);
  const float top = 1.0f + kPictureCellPitch * static_cast<float>(row);
  return {left, top, left + kPictureCellSize, top + kPictureCellSize};
}

// The cells of a size x size sheet in strip order: column 0 from row 0 down,
// row 0 from column 1 right, column 1 from row 1 down, row 1 from column 2
// right, and so on.
std::vector<UvRect> PictureCellsInOrder(int32_t size) {
  std::vector<UvRect> cells;
  // Pass k adds the rest of column k and then the rest of row k, so no cell comes twice. For size
  // 5 the passes add 9, 7, 5, 3 and 1 cells, 25 in all; index 5 is column 1 of row 0.
  for (int32_t k = 0; k < size; ++k) {
    for (int32_t row = k; row < size; ++row) cells.push_back(PictureCell(k, row));
    for (int32_t column = k + 1; column < size; ++column) cells.push_back(PictureCell(column, k));
  }
  return cells;
}

struct PictureStripTables {
  std::vector<UvRect> evilGrathol;   // 115
  std::vector<UvRect> devilTreant;   // 147
  std::vector<UvRect> palvorth;      // 133
  std::vector<UvRect> glendrove;     // 145
  std::vector<UvRect> bramvelle;     // 119
  std::vector<UvRect> grathol;       // 114
};

const PictureStripTables& PictureStrips() {
  // Built on the first call and kept until the program ends. The strips' spans point into these
  // vectors, so they must not be resized afterwards.
  static const PictureStripTables tables = [] {
    PictureStripTables t;
    const std::vector<UvRect> large = PictureCellsInOrder(11);
    const std::vector<UvRect> small = PictureCellsInOrder(5);
    t.evilGrathol.assign(large.begin(), large.begin() + 64);
    t.devilTreant.assign(large.begin(), large.begin() + 64);
    // The way back is written into the table, so this strip runs in Loop mode: cells 0 to 63, 62
    // down to 0, then cell 1, which makes 64 + 63 + 1 = 128 entries.
    for (int32_t cell = 62; cell >= 0; --cell) t.devilTreant.push_back(large[static_cast<size_t>(cell)]);
    t.devilTreant.push_back(large[1]);
    t.palvorth.assign(small.begin(), small.begin() + 16);
    t.glendrove.assign(small.begin(), small.begin() + 14);
    // Cells 0 to 19, each held for this many entries.
    constexpr std::array<int32_t, 20> kHolds{5, 4, 1, 4, 1, 3, 2, 2, 3, 1, 4, 4, 1, 4, 1, 3, 2, 2, 3, 1};
    // Uneven timing comes from repeating cells: cell 0 fills entries 0 to 4 and cell 1 entries 5
    // to 8. The holds add up to 51 entries, so at 1/45 second each a round lasts about 1.13
    // seconds.
    for (size_t cell = 0; cell < kHolds.size(); ++cell) {
      for (int32_t n = 0; n < kHolds[cell]; ++n) t.bramvelle.push_back(small[cell]);
    }
    constexpr std::array<std::pair<int32_t, int32_t>, 8> kTwoColumns{
        {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}, {1, 2}, {0, 3}, {0, 4}}};
    // These frames run across two columns row by row, an order PictureCellsInOrder does not give,
    // so they are listed by hand.
    for (const auto& [column, row] : kTwoColumns) t.grathol.push_back(PictureCell(column, row));
    return t;
  }();
  return tables;
}

}  // namespace

SpecialActorRenderer::~SpecialActorRenderer() {
  IUITextureStore* store = UIServices::getInstance().textures;
  if (texture_ != nullptr && store != nullptr) store->releaseTexture(texture_);
}

void SpecialActorRenderer::Setup(TextureEntry* texture, int32_t frameCount, float frameTime, int32_t mode,
                                 std::span<const UvRect> frames) {
  IUITextureStore* store = UIServices::getInstance().textures;
  // Setting the same texture again keeps the one reference already held, which matches the single
  // release in the destructor.
  if (texture != texture_ && store != nullptr) {
    if (texture != nullptr) store->retainTexture(texture);
    if (texture_ != nullptr) store->releaseTexture(texture_);
    texture_ = texture;
  }
  // Limits the count to the rectangles present, so a frame below frameCount_ is a valid index into
  // frames_.
  frameCount_ = std::min<int32_t>(frameCount, static_cast<int32_t>(frames.size()));
  frameTime_ = frameTime;
  mode_ = mode;
  frames_ = frames;
  frame_ = 0;
}

void SpecialActorRenderer::Update(float dt) {
  // The step comes on the call after the time has passed frameTime_, and the surplus is carried
  // over. With 0.1 per frame and dt 0.06, the time goes 0.06, 0.12, then the third call steps and
  // leaves 0.08. After one long dt, later shorter calls catch up one frame each.
  if (time_ <= frameTime_) {
    time_ += dt;
    return;
  }
  time_ = time_ - frameTime_ + dt;
  if (frameCount_ < 1) return;
  switch (mode_) {
    case PingPongForth:
      ++frame_;
      // Turning round on arrival shows each end frame once per pass: 8 frames run 0 to 7, then 6
      // to 0, then 1 again, a cycle of 14 steps.
      if (frame_ >= frameCount_ - 1) mode_ = PingPongBack;
      break;
    case PingPongBack:
      --frame_;
      if (frame_ <= 0) mode_ = PingPongForth;
      break;
    default:
      ++frame_;
      if (frame_ >= frameCount_) frame_ = 0;
      break;
  }
  // Needed for a strip of one frame, where the ping-pong modes step to 1 or -1 before turning.
  frame_ = std::clamp(frame_, 0, frameCount_ - 1);
}

void SpecialActorRenderer::Draw(float x, float y) const {
  UIServices& ui = UIServices::getInstance();
  // A count of 0 also ends here, since frame_ is then not below frameCount_.
  if (texture_ == nullptr || ui.renderer == nullptr || frame_ < 0 || frame_ >= frameCount_) return;
  Graphics::IOrrinSpriteDraw* sprites = ui.renderer->getSpriteDraw();
  vx::Texture* texture = ui.textures != nullptr ? ui.textures->resolveTexture(texture_) : nullptr;
  if (sprites == nullptr || texture == nullptr) return;
  const UvRect& f = frames_[static_cast<size_t>(frame_)];
  // The origin is the middle of the frame's bottom edge, (85, 170) for a 170-texel cell, so the
  // picture stands on (x, y). At kDrawScale it covers 255 x 255.
  sprites->drawSprite(texture, x, y, f.left, f.top, f.right, f.bottom, (f.right - f.left) / 2.0f, f.bottom - f.top,
                      kDrawScale, kDrawScale, 0.0f);
}

ActorRenderer::ActorRenderer(int32_t id, int32_t category, int32_t actorType, int32_t rank, int32_t level,
                             float scale)
    : UIObject(id, true),
      Tweener<ActorRenderer>(this),
      category_(category),
      actorType_(actorType),
      rank_(rank),
      level_(level),
      scale_(scale) {}

ActorRenderer::~ActorRenderer() = default;

std::span<const ActorRenderer::StripKind> ActorRenderer::Strips() {
  const PictureStripTables& t = PictureStrips();
  using M = SpecialActorRenderer::Mode;
  // Grathol has its strip at rank 1 only and is shown as an actor at other ranks; the other five
  // kinds match any rank.
  static const std::array<StripKind, 6> kinds{{
      {ActorTypeOf(eActorType::Grathol), 1, 1, 1.0f / 12.0f, M::PingPongForth, t.grathol},
      {ActorTypeOf(eActorType::EvilGrathol), -1, 2, 1.0f / 30.0f, M::Loop, t.evilGrathol},
      {ActorTypeOf(eActorType::BossBramvelle), -1, 0, 1.0f / 45.0f, M::Loop, t.bramvelle},
      {ActorTypeOf(eActorType::ZezadePalvorth), -1, 3, 0.0625f, M::PingPongForth, t.palvorth},
      {ActorTypeOf(eActorType::GreatGlendroveAngel), -1, 5, 0.1f, M::Loop, t.glendrove},
      {ActorTypeOf(eActorType::DevilTreant), -1, 4, 0.04f, M::Loop, t.devilTreant},
  }};
  return kinds;
}

const ActorRenderer::StripKind* ActorRenderer::FindStrip(int32_t actorType, int32_t rank) {
  for (const StripKind& kind : Strips()) {
    if (kind.actorType == actorType && (kind.onlyRank < 0 || kind.onlyRank == rank)) return &kind;
  }
  return nullptr;
}

void ActorRenderer::Build() {
  LocalRect().unite(UIRect{GetLocalX(), GetLocalY(), GetLocalX(), GetLocalY()});
}

void ActorRenderer::BuildPicture(int32_t actorType, int32_t rank, int32_t level, int32_t category) {
  if (actorType == -1) return;
  if (actor_ != nullptr && actorType == actorType_ && rank == rank_ && level == level_ && category == category_) {
    return;
  }
  // Stored before the choice below because ShowActor reads these members instead of taking
  // arguments.
  actorType_ = actorType;
  rank_ = rank;
  level_ = level;
  category_ = category;
  if (const StripKind* strip = FindStrip(actorType, rank)) {
    ShowStrip(*strip);
  } else {
    ShowActor();
  }
}

void ActorRenderer::ShowStrip(const StripKind& strip) {
  actor_.reset();
  // A new object each time, so the strip begins at frame 0 with no time carried over.
  special_ = std::make_unique<SpecialActorRenderer>();
  IUITextureStore* store = UIServices::getInstance().textures;
  TextureEntry* texture =
      store != nullptr ? store->getTexture(kStripTextureGroup, strip.textureIndex, kStripLoadFlags) : nullptr;
  // The strip is still set up without a texture: it keeps stepping, and its Draw returns early.
  if (texture == nullptr) {
    VX_LOG_WARNING << "ActorRenderer: no strip picture " << kStripTextureGroup << "/" << strip.textureIndex
                   << " for actor type " << strip.actorType << "; nothing is drawn";
  }
  special_->Setup(texture, static_cast<int32_t>(strip.frames.size()), strip.frameTime, strip.mode, strip.frames);
  // Setup took its own reference.
  if (texture != nullptr) store->releaseTexture(texture);
}

void ActorRenderer::ShowActor() {
  special_.reset();
  // The category is limited to the valid range before the cast; category_ itself keeps the
  // requested value, which BuildPicture compares next time.
  const auto category = static_cast<eActorCategory>(std::clamp(category_, 0, ActorCategoryCount - 1));
  // The actor is created once and reused for later looks. Whatever depends on type, rank or level
  // is therefore set again below this block.
  if (actor_ == nullptr) {
    actor_ = std::make_unique<CActor>();
    actor_->pixelOffset_ = {kBoxWidth, kBoxHeight};
    actor_->centre_ = {0.5f, 1.0f};
    actor_->InitAfterSpawn();
    actor_->SetCategory(category);
    actor_->stateFlags_ = static_cast<uint16_t>(actor_->stateFlags_ | ActorState::Hidden);
  }
  actor_->category_ = category;
  actor_->actorType_ = static_cast<uint16_t>(actorType_);
  actor_->SetRank(rank_);
  // Unlike the category, the level is stored back limited, so GetLevel reports 0 after a request
  // for -5.
  level_ = std::clamp(level_, kLowestLevel, kHighestLevel);
  actor_->level_ = level_;
  actor_->SetActorType(actorType_, true);
  // Conditions and base speed are reset before RecalcSpeed, so that a condition left by
  // SetSoleCondition does not carry over into the new look.
  actor_->conditions_.RemoveAll();
  actor_->baseSpeedType_ = eSpeedType::Normal;
  actor_->RecalcSpeed();
  actor_->PlayStandAnim(kStandDirection);
  const float recordScale = ActorStatusTable::Instance().GetStatus(actorType_, category, rank_).scaling;
  // The status table's scale is multiplied by the node's picture scale: 1.2 and 1.3 give 1.56 on
  // both axes.
  actor_->scaling_ = {recordScale * scale_, recordScale * scale_};
  actor_->SetVisibleShadow(false);
}

void ActorRenderer::ReleasePicture() {
  actor_.reset();
  special_.reset();
}

void ActorRenderer::SetCharacter(int32_t actorType) {
  if (actorType < 0) return;
  BuildPicture(actorType, rank_, level_, category_);
}

void ActorRenderer::SetSoleCondition(int32_t condition) {
  if (actor_ == nullptr) return;
  // The condition lasts through a BuildPicture call with unchanged values, which returns early,
  // but is removed when a value changes.
  actor_->conditions_.RemoveAll();
  actor_->conditions_.Add(condition, -1, false);
}

void ActorRenderer::Update(float dt) {
  if (actor_ != nullptr) actor_->Update(dt);
  if (special_ != nullptr) special_->Update(dt);
  // This class overrides Update, so the tweener's own must be called by name; without it the
  // node's tweens would stand still.
  Tweener<ActorRenderer>::Update(dt);
}

void ActorRenderer::Draw() {
  const auto [x, y] = GetWorldPosition();
  if (actor_ != nullptr) {
    UIServices& ui = UIServices::getInstance();
    Graphics::IOrrinSpriteDraw* sprites = ui.renderer != nullptr ? ui.renderer->getSpriteDraw() : nullptr;
    if (sprites != nullptr) {
      // The world scale is applied for this draw only and then undone. Otherwise it would build up
      // frame by frame: at a node scale of 0.5, a scaling of 1.3 would become 0.65, then 0.325.
      const FloatPoint kept = actor_->scaling_;
      const auto [sx, sy] = GetWorldScale();
      actor_->scaling_ = {kept.x * sx, kept.y * sy};
      actor_->pixelPos_ = {x, y};
      actor_->Draw(sprites, FloatPoint{0.0f, 0.0f});
      actor_->scaling_ = kept;
    }
  }
  // Strips take only the position; neither the node's world scale nor scale_ changes their fixed
  // kDrawScale.
  if (special_ != nullptr) special_->Draw(x, y);
}

}  // namespace Orrin::UI
