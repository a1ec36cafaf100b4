#include "game/actor/guard.h"

#include "game/actor/actor.h"
#include "game/attack/generalattack.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/shop.h"

void Guard::Setup() {
  // The basic strike. Set up again as an enemy it keeps its hostile target
  // (the category is Enemy already).
  SetAttackMethod(0, new CGeneralAttack());
  if (IsPosted()) UpdateGuardPost();
}

bool Guard::ConfirmDeath(const DeadInfo& info) {
  if (CShop* shop = Shop()) shop->RemoveGuard(this);
  return IActorImpl::ConfirmDeath(info);
}

CShop* Guard::Shop() const {
  CDungeonMap* map = Floor();
  return map ? &map->GetShop() : nullptr;
}

void Guard::SetPosts(const QzPoint& post, const std::array<QzPoint, 2>& homeCells) {
  post_ = post;
  homeCells_ = homeCells;
  UpdateGuardPost();
  GetActor()->PlayStandAnim(GetActor()->facing_);
}

void Guard::Reattach() {
  onPost_ = CShop::GetUnpaidTotal() != 0;
  FaceTarget();
}

void Guard::FaceTarget() {
  CActor* owner = GetActor();
  CDungeonMap* map = Floor();
  const CActor* player = map ? map->GetViewer() : nullptr;
  const QzPoint target = CShop::GetUnpaidTotal() != 0 && player ? player->GetPoints() : post_;
  if (target.x < 0 || target.y < 0 || target == owner->GetPoints()) return;
  const int direction = CDungeonMap::GetDirection(owner->GetPoints(), target);
  if (direction == owner->facing_) return;
  owner->facing_ = direction;
  owner->PlayStandAnim(direction);
}

void Guard::UpdateGuardPost() {
  if (CShop::GetUnpaidTotal() != 0) {
    onPost_ = true;
    return;
  }
  onPost_ = false;
  CDungeonMap* map = Floor();
  const CCell* first = map ? map->GetCellAt(homeCells_[0]) : nullptr;
  if (first && first->GetObj(eGameObjType::Actor) != GetActor() && !map->CanEnter(first, GetActor(), false)) {
    std::swap(homeCells_[0], homeCells_[1]);
  }
}

void Guard::BecomeHostile(CActor* target) {
  hostileTarget_ = target;
  ForgetTarget(nullptr);
  GetActor()->SetCategory(eActorCategory::Enemy);
}
