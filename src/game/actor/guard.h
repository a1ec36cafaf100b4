#pragma once
// Guard: the shopkeeper behaviour. The shop hands each keeper a post (the
// cell it blocks while something is owed) and two home cells (where it stands
// otherwise: the first, or the second when the first is taken). While posted
// other actors never pick it as a target and the shop recognises it as one
// of its keepers after a load. A theft turns it hostile (category Enemy).
//
// Made by the actor factory for the Guard type, the four Vezurazire types
// and, for now, the two shops' own keepers. This is the part the shop relies on; fighting, suspend data and the
// animations come with the full shopkeeper behaviour. Main thread only.
#include <array>

#include "game/actor/actortypes.h"
#include "game/actor/actorimpl.h"
#include "game/dungeon/qzpoint.h"

class CShop;

// The shops' own keepers; until their characters' classes exist they keep
// shop as plain Guards.
inline constexpr int kTrubbletonActorType = ActorTypeOf(eActorType::Trubbleton);
inline constexpr int kBartolkActorType = ActorTypeOf(eActorType::Bartolk);

class Guard : public IActorImpl {
 public:
  using QzPoint = Orrin::Primitive::QzPoint;

  explicit Guard(CActor* actor) : IActorImpl(actor) {}

  void Setup() override;
  // True while posted (both post coordinates 0 or above).
  bool IsTargetExcluded() const override { return IsPosted(); }
  // A dying keeper leaves the shop's list.
  bool ConfirmDeath(const DeadInfo& info) override;

  // Stores the post and the home cells, then picks where to stand.
  void SetPosts(const QzPoint& post, const std::array<QzPoint, 2>& homeCells);
  // Picks the destination again after a load or a room set-up.
  void Reattach();
  // Turns toward the player while something is owed, else toward the post.
  void FaceTarget();
  // The post while something is owed; else the first home cell, swapping
  // the two first when the first is taken by someone else.
  void UpdateGuardPost();
  // Hostile toward `target` (null: nobody in particular); category Enemy.
  void BecomeHostile(CActor* target);

  bool IsPosted() const { return post_.x >= 0 && post_.y >= 0; }
  const QzPoint& GetPost() const { return post_; }
  const std::array<QzPoint, 2>& GetHomeCells() const { return homeCells_; }
  // Where the keeper heads for or stands.
  const QzPoint& GetDestination() const { return onPost_ ? post_ : homeCells_[0]; }
  CActor* GetHostileTarget() const { return hostileTarget_; }

 private:
  CShop* Shop() const;

  CActor* hostileTarget_ = nullptr;
  QzPoint post_{-1, -1};
  std::array<QzPoint, 2> homeCells_{{{-1, -1}, {-1, -1}}};
  bool onPost_ = true;
};
