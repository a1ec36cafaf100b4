/*
 * Works out which of eight arrows around the player show and which turn red, and draws that
 * result. ComputeArrowPattern reads the map and returns a plain ArrowPattern of bit masks;
 * ApplyPattern turns the masks into visibility and colour without looking at the map. OnActivate
 * joins the two, so the mode must be set before the node is shown. Build must run first to create
 * the sprites, then Start places them and hides the node.
 */
#include "game/ui/hud/directionarrows.h"

#include <cmath>

#include "game/actor/actor.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/floorflags.h"
#include "game/ui/hud/hudframeart.h"
#include "game/ui/hud/hudstate.h"
#include "game/ui/uitextures.h"

namespace Orrin::UI {

namespace {

constexpr float kArrowQuarterTurn = 1.5707964f;
constexpr float kArrowEighthTurn = 0.78539819f;
// kRadius / sqrt(2), 100 / 1.41421: it puts the diagonal arrows on the same circle as the straight
// ones. It does not follow kRadius by itself, so change both together.
constexpr float kArrowDiagonal = 70.710678f;
constexpr float kArrowDepth = 15.0f;

// Arrow positions by direction, North first, clockwise.
constexpr float kArrowPositions[8][2] = {
    {0.0f, -DirectionArrows::kRadius}, {kArrowDiagonal, -kArrowDiagonal},
    {DirectionArrows::kRadius, 0.0f},  {kArrowDiagonal, kArrowDiagonal},
    {0.0f, DirectionArrows::kRadius},  {-kArrowDiagonal, kArrowDiagonal},
    {-DirectionArrows::kRadius, 0.0f}, {-kArrowDiagonal, -kArrowDiagonal},
};

const CActor* ArrowActorOn(const CCell* cell) {
  return cell != nullptr ? static_cast<const CActor*>(cell->GetObj(eGameObjType::Actor)) : nullptr;
}

}  // namespace

bool IsPerceivableEnemy(const CActor* actor, bool stealthSeen) {
  if (actor == nullptr) return false;
  if (actor->category_ != eActorCategory::Enemy && actor->category_ != eActorCategory::Boss) return false;
  // StealthEx hides an actor even when stealthSeen is set; plain Stealth hides it only while
  // stealthSeen is false.
  if (actor->HasCondition(eConditionType::StealthEx)) return false;
  return stealthSeen || !actor->HasCondition(eConditionType::Stealth);
}

ArrowPattern ComputeArrowPattern(const CDungeonMap* map, uint8_t mode, bool stealthSeen) {
  ArrowPattern pattern;
  const CActor* player = map != nullptr ? map->GetViewer() : nullptr;
  // The untouched pattern has arrowsShown false, which makes ApplyPattern hide the whole arrow
  // group.
  if (player == nullptr || player->HasCondition(eConditionType::Blind)) return pattern;
  pattern.arrowsShown = true;
  const bool diagonals = mode == DirectionArrows::DiagonalsOnly;
  pattern.centreShown = diagonals;
  const auto position = player->GetPoints();
  const CCell* start = map->GetCellAt(position);
  const bool inRoom = start != nullptr && start->GetRoomIndex() >= 0;
  // A darkened player still gets the arrows, but the search below is skipped and they all stay
  // white.
  const bool limitedSight = player->HasState(ActorState::Darkened);
  for (int i = 0; i < DirectionCount; ++i) {
    // Directions count clockwise from North, so the odd ones are the diagonals: bits 1, 3, 5 and 7
    // give a shown mask of 0xAA.
    if (diagonals && i % 2 == 0) continue;
    pattern.shown |= static_cast<uint8_t>(1u << i);
    if (diagonals || limitedSight || start == nullptr) continue;
    bool red = false;
    if (inRoom) {
      // Along the line up to the room's walls (its range-1 rim included).
      for (const CCell* cell = start->GetNeighbour(i); cell != nullptr; cell = cell->GetNeighbour(i)) {
        // An actor that does not count as a perceivable enemy does not stop the walk, so an enemy
        // standing behind it still turns the arrow red.
        if (cell->IsWall() || !map->IsInRange(cell->GetPoint(), position, 1)) break;
        if (IsPerceivableEnemy(ArrowActorOn(cell), stealthSeen)) {
          red = true;
          break;
        }
      }
    } else {
      // Outside a room only the adjacent cell counts; an enemy two steps down the corridor leaves
      // the arrow white.
      const CCell* next = start->GetNeighbour(i);
      red = next != nullptr && !next->IsWall() && IsPerceivableEnemy(ArrowActorOn(next), stealthSeen);
    }
    if (red) pattern.red |= static_cast<uint8_t>(1u << i);
  }
  return pattern;
}

DirectionArrows::DirectionArrows(int32_t id, const HudState* state) : UIObject(id, true), state_(state) {}

void DirectionArrows::Build() {
  ScopedUITexture atlas(kMenuTextureGroup, kCommonUiTexture, kAtlasLoadFlags);
  ScopedUITexture icons(kMenuTextureGroup, HudArt::kUntrimTexture, kAtlasLoadFlags);
  UITextureHandle handle = atlas.Share();
  centre_ = new UISprite(0, handle, HudArt::kDiagonalMarker);
  arrowGroup_ = new UIObject(0, true);
  // Counting down leaves arrow 0 as the group's first child, while arrows_ stays indexed by
  // direction.
  for (int i = 7; i >= 0; --i) {
    handle = icons.Share();
    auto* arrow = new UISprite(0, handle, HudArt::kArrow);
    arrow->SetDepth(kArrowDepth);
    // Turned about its middle.
    arrow->SetAnchor(AnchorCentreMiddle);
    arrows_[static_cast<size_t>(i)] = arrow;
    arrowGroup_->AddChild(arrow);
  }
  // AddChild puts a child first: the centre, then the arrow group.
  AddChild(arrowGroup_);
  AddChild(centre_);
}

void DirectionArrows::Start() {
  for (int i = 0; i < 8; ++i) {
    UISprite* arrow = arrows_[static_cast<size_t>(i)];
    arrow->SetPosition(kArrowPositions[i][0], kArrowPositions[i][1]);
    // Direction 2 (East) gets 2 * 45 - 90 = 0 degrees, so the picture is used unturned there;
    // North gets -90 and South +90.
    arrow->SetRotation(static_cast<float>(i) * kArrowEighthTurn - kArrowQuarterTurn);
  }
  Hide();
}

void DirectionArrows::OnActivate() {
  if (arrowGroup_ == nullptr) return;
  const bool stealthSeen = (GetFloorFlags() & FloorFlagRevealed) != 0;
  ApplyPattern(ComputeArrowPattern(state_ != nullptr ? state_->map : nullptr, mode_, stealthSeen));
}

void DirectionArrows::OnDeactivate() {
  if (arrowGroup_ != nullptr) arrowGroup_->Hide();
}

void DirectionArrows::ApplyPattern(const ArrowPattern& pattern) {
  if (arrowGroup_ == nullptr) return;
  if (!pattern.arrowsShown) {
    arrowGroup_->Hide();
    return;
  }
  arrowGroup_->Show();
  if (pattern.centreShown) {
    centre_->Show();
  } else {
    centre_->Hide();
  }
  for (int i = 0; i < 8; ++i) {
    UISprite* arrow = arrows_[static_cast<size_t>(i)];
    if ((pattern.shown & (1u << i)) == 0) {
      arrow->Hide();
      continue;
    }
    arrow->Show();
    const bool red = (pattern.red & (1u << i)) != 0;
    // Both colours are written each time, so an arrow left red by an earlier pattern turns white
    // again.
    arrow->SetColor(1.0f, red ? 0.0f : 1.0f, red ? 0.0f : 1.0f);
  }
}

}  // namespace Orrin::UI
