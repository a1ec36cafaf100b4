#include "game/dungeon/landformgrowth.h"

#include "game/action/cmdpresent.h"
#include "game/action/commandcontroller.h"
#include "game/dungeon/landformkinds.h"

namespace {

struct StageLook {
  int16_t width;
  int16_t height;
  int16_t offsetX;
  int16_t offsetY;
  int8_t hits;
};

// Lays out layer 0 for the stage and takes the texture of the landform's current type.
void ShowStage(CLandform& owner, const StageLook& look) {
  LandformLayer& layer = owner.GetLayer(0);
  layer.width = look.width;
  layer.height = look.height;
  layer.offsetX = look.offsetX;
  layer.offsetY = look.offsetY;
  if (const LandformTypeInfo* row = FindLandformTypeInfo(owner.GetLandformType())) owner.SetTexture(row->textureId);
}

// One turn end at the current stage: past its last turn end the landform
// becomes the next type and lays itself out anew. True when it grew.
bool GrowStage(ILandformImpl& kind, int16_t& growth) {
  ++growth;
  if (growth < kLandformStageTurns) return false;
  CLandform* owner = kind.GetOwner();
  owner->SetLandformType(owner->GetLandformType() + 1);
  kind.Setup();
  return true;
}

}  // namespace

// ---- bamboo ----

bool CBambooImpl::IsGrown() const { return GetOwner()->IsType(eLandformType::Bamboo); }

void CBambooImpl::Setup() {
  static constexpr StageLook kGrown{110, 220, 50, -30, 2};
  static constexpr StageLook kShoot{110, 110, 50, 40, 1};
  const StageLook& look = IsGrown() ? kGrown : kShoot;
  ShowStage(*GetOwner(), look);
  growth_ = 0;
  hits_ = look.hits;
}

bool CBambooImpl::UpdateTurn(CCommandController&, IGameObj*) {
  if (IsGrown()) return false;
  if (GrowStage(*this, growth_) && IsGrown()) WarpOffLandform(*GetOwner());
  return false;
}

bool CBambooImpl::OnAttacked(CCommandController& commands, IGameObj*) {
  --hits_;
  if (hits_ > 0) return false;
  PushDestroyLandform(commands, GetOwner());
  return true;
}

bool CBambooImpl::OnBroken(CCommandController& commands, IGameObj*) {
  if (IsGrown()) return false;
  harvested_ = 1;
  const LandformTypes& types = GetLandformTypes();
  CLandform* owner = GetOwner();
  DropLandformOther(*owner, owner->IsType(eLandformType::BambooShootChild) ? types.smallTakenoko : types.takenoko);
  commands.Emplace<CCmdPlaySE>(kLandformHarvestSound, 0.0f);
  PushDestroyLandform(commands, owner);
  hits_ = 0;
  return true;
}

// ---- mushrooms ----

bool CMushroomImpl::IsBig() const { return GetOwner()->IsType(eLandformType::BigMushroom); }

void CMushroomImpl::Setup() {
  static constexpr StageLook kSmall{70, 70, 50, 45, 1};
  static constexpr StageLook kOrdinary{100, 100, 50, 30, 1};
  static constexpr StageLook kBig{140, 140, 50, 10, 2};
  const CLandform* owner = GetOwner();
  const StageLook& look = IsBig() ? kBig : owner->IsType(eLandformType::Mushroom) ? kOrdinary : kSmall;
  ShowStage(*GetOwner(), look);
  growth_ = 0;
  hits_ = look.hits;
}

bool CMushroomImpl::UpdateTurn(CCommandController&, IGameObj*) {
  if (IsBig()) return false;
  if (GrowStage(*this, growth_) && IsBig()) WarpOffLandform(*GetOwner());
  return false;
}

bool CMushroomImpl::OnAttacked(CCommandController& commands, IGameObj*) {
  --hits_;
  if (hits_ > 0) return false;
  used_ = 1;
  if (IsBig()) DropLandformOther(*GetOwner(), GetLandformTypes().kinoko);
  PushDestroyLandform(commands, GetOwner());
  return true;
}

bool CMushroomImpl::OnBroken(CCommandController& commands, IGameObj*) {
  if (IsBig()) return false;
  used_ = 1;
  const LandformTypes& types = GetLandformTypes();
  CLandform* owner = GetOwner();
  DropLandformOther(*owner, owner->IsType(eLandformType::SmallMushroom) ? types.smallKinoko : types.kinoko);
  commands.Emplace<CCmdPlaySE>(kLandformHarvestSound, 0.0f);
  PushDestroyLandform(commands, owner);
  hits_ = 0;
  return true;
}
