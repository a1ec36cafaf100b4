/*
 * Counts turn ends, turns a landform into its next type when a stage is over, and answers strikes
 * with a harvest or with wear. The stage is not stored: IsLastStage and Setup read it from the
 * landform's type, so a change of type must be followed by Setup.
 */
#include "game/dungeon/landformgrowth.h"

#include "game/command/cmdpresent.h"
#include "game/command/commandcontroller.h"
#include "game/dungeon/landformkinds.h"

// ---- what the growing kinds share ----

void CGrowingLandformImpl::ShowStage(int16_t width, int16_t height, int16_t offsetX, int16_t offsetY, int8_t hits) {
  CLandform& owner = *GetOwner();
  LandformLayer& layer = owner.GetLayer(0);
  layer.width = width;
  layer.height = height;
  layer.offsetX = offsetX;
  layer.offsetY = offsetY;
  if (const LandformTypeInfo* row = FindLandformTypeInfo(owner.GetLandformType())) owner.SetTexture(row->textureId);
  // Growth and hits start afresh with each stage, so wear from an earlier stage does not carry
  // over.
  growth_ = 0;
  hits_ = hits;
}

bool CGrowingLandformImpl::UpdateTurn(CCommandController&, IGameObj*) {
  if (IsLastStage()) return false;
  ++growth_;
  // The count goes up before the test: at 249 the next turn end makes it 250 and the stage
  // changes.
  if (growth_ < kLandformStageTurns) return false;
  // The next type, laid out anew; one that has turned blocking moves its stander off.
  CLandform* owner = GetOwner();
  // Adding 1 needs the stages of a kind to be neighbours in eLandformType, in order of growth.
  // Setup must come after it, as it lays out whatever type is current.
  owner->SetLandformType(owner->GetLandformType() + 1);
  Setup();
  if (IsLastStage()) WarpOffLandform(*owner);
  return false;
}

bool CGrowingLandformImpl::Harvest(CCommandController& commands, int32_t otherType) {
  // Set before the drop is queued, because AcceptsItem refuses items on this cell until then.
  used_ = 1;
  CLandform* owner = GetOwner();
  DropLandformOther(*owner, otherType);
  commands.Emplace<CCmdPlaySE>(kLandformHarvestSound, 0.0f);
  PushDestroyLandform(commands, owner);
  // The removal is only queued; with no hits left, IsBreakable and CanBeAttacked answer false
  // until it runs.
  hits_ = 0;
  return true;
}

bool CGrowingLandformImpl::WearDown(CCommandController& commands, int32_t otherType) {
  --hits_;
  // A big mushroom starts with 2 hits: the first strike leaves 1 and returns false, the second
  // leaves 0, drops the item and returns true.
  if (hits_ > 0) return false;
  used_ = 1;
  if (otherType >= 0) DropLandformOther(*GetOwner(), otherType);
  PushDestroyLandform(commands, GetOwner());
  return true;
}

// ---- bamboo ----

bool CBambooImpl::IsLastStage() const { return GetOwner()->IsType(eLandformType::Bamboo); }

void CBambooImpl::Setup() {
  if (IsLastStage()) {
    ShowStage(110, 220, 50, -30, 2);
  } else {
    ShowStage(110, 110, 50, 40, 1);
  }
}

// Cut down: a bamboo leaves nothing.
bool CBambooImpl::OnAttacked(CCommandController& commands, IGameObj*) { return WearDown(commands, -1); }

bool CBambooImpl::OnBroken(CCommandController& commands, IGameObj*) {
  // The grown stage returns false with nothing changed, so it yields only to WearDown.
  if (IsLastStage()) return false;
  const LandformTypes& types = GetLandformTypes();
  return Harvest(commands, GetOwner()->IsType(eLandformType::BambooShootChild) ? types.smallTakenoko : types.takenoko);
}

// ---- mushrooms ----

bool CMushroomImpl::IsLastStage() const { return GetOwner()->IsType(eLandformType::BigMushroom); }

void CMushroomImpl::Setup() {
  if (IsLastStage()) {
    ShowStage(140, 140, 50, 10, 2);
  } else if (GetOwner()->IsType(eLandformType::Mushroom)) {
    ShowStage(100, 100, 50, 30, 1);
  } else {
    ShowStage(70, 70, 50, 45, 1);
  }
}

// Broken: only a big mushroom leaves one.
bool CMushroomImpl::OnAttacked(CCommandController& commands, IGameObj*) {
  return WearDown(commands, IsLastStage() ? GetLandformTypes().kinoko : -1);
}

bool CMushroomImpl::OnBroken(CCommandController& commands, IGameObj*) {
  if (IsLastStage()) return false;
  const LandformTypes& types = GetLandformTypes();
  return Harvest(commands, GetOwner()->IsType(eLandformType::SmallMushroom) ? types.smallKinoko : types.kinoko);
}
