#pragma once
// Guard: the shopkeeper behaviour, and the base of the other keepers. The
// shop hands each keeper a post (the cell it blocks while something is owed)
// and two home cells (where it stands otherwise: the first, or the second
// when the first is taken). Keeping shop (category NonPlayer) it walks
// between them, faces the player while something is owed and its post
// otherwise, and never attacks. Struck, it warns the player (unless the blow
// would kill it) and turns hostile (category Enemy) toward the attacker; a
// theft turns every keeper hostile toward nobody in particular. It keeps
// shop again when its target dies. While posted other actors never pick it
// as a target and the shop recognises it as one of its keepers after a load.
//
// Suspend record: the base AI record, then 28 bytes, little-endian i32: the
// hostile target's handle (-1 for none), the post's column and row, the first
// and the second home cell's column and row. A record cut short keeps no
// target and no posts; a cell no floor has reads as none. The target comes back only through ResolveAfterLoad.
//
// Made by the actor factory for the Guard type, the four Vezurazire types
// and, for now, the two shops' own keepers. Main thread only.
#include <array>
#include <cstdint>

#include "game/actor/actorimpl.h"
#include "game/dictionaries/actortypes.h"
#include "game/dungeon/qzpoint.h"

class CShop;

// The shops' own keepers; until their characters' classes exist they keep
// shop as plain Guards.
inline constexpr int kTrubbletonActorType = ActorTypeOf(eActorType::Trubbleton);
inline constexpr int kBartolkActorType = ActorTypeOf(eActorType::Bartolk);

class Guard : public IActorImpl {
 public:
  using QzPoint = Orrin::Primitive::QzPoint;

  // The bytes the keeper appends to the base AI record.
  static constexpr size_t kGuardRecordSize = 28;
  // The shop voice row and text of the warning to a player who strikes a keeper.
  static constexpr int kWarningVoiceRow = 9;
  static constexpr const char* kWarningMessage = "const_g_pszShopMessage_WarningAttack";

  explicit Guard(CActor* actor) : IActorImpl(actor) {}

  // The eight idle animations and one plain strike, appended (the operations
  // that set a behaviour up again empty the list first). As an Enemy it turns
  // hostile again toward its current target; posted, it picks its
  // destination again.
  void Setup() override;
  void Save(BinaryWriter& writer) const override;
  // The base record, then the keeper's; the handle waits in the pending
  // handle (the hostile target stays as it was) until ResolveAfterLoad.
  void Load(BinaryReader& reader) override;
  // Keeping shop: 1 when not posted or on its destination; 0 to walk; 1 when
  // the destination is adjacent and blocked. Otherwise the base answer.
  int DecideAttack() override;
  // Keeping shop it never attacks (false); on its destination it first turns
  // to what it watches. Otherwise the base attack.
  bool PerformAttack() override;
  // Keeping shop and posted: the destination while it is within range 1 of
  // the keeper's cell; otherwise the base destination.
  std::optional<QzPoint> GetMoveDestination() override;
  // A dying keeper leaves the shop's list.
  bool ConfirmDeath(const DeadInfo& info) override;
  // The hostile target among the dead: keeps shop again.
  void OnActorsRemoved(std::vector<DeadInfo>& deaths) override;
  // Decides whether the hit turns the keeper hostile; the result is never changed.
  void FilterIncomingDamage(DamageResult& result, DamageRequest& request) override;
  // True while posted (both post coordinates 0 or above), whatever the category.
  bool IsTargetExcluded() const override { return IsPosted(); }
  // With a hostile target only that target counts (and, when it is on the
  // player side, any actor under an active Scapegoat condition).
  bool ClassifyTargetAsHostileSide(uint8_t& relation, int& bucket, CActor* target) override;

  // Hostile toward `target` (null: nobody in particular); category Enemy.
  virtual void TurnHostile(CActor* target);
  // Keeps shop again: no target, category NonPlayer.
  virtual void Pacify();

  // Stores the post and the home cells, picks the destination and stands idle.
  void SetPosts(const QzPoint& post, const std::array<QzPoint, 2>& homeCells);
  // The post while something is owed; else the first home cell, swapping
  // the two first when the first is taken by someone who blocks it.
  void UpdateGuardPost();
  // Turns toward the player while something is owed, else toward the post.
  void FaceWatchDirection();
  // After a floor load: the destination again (no occupancy check) and the
  // hostile target from the pending handle.
  void ResolveAfterLoad();
  // Whether the player's attack key spares the keeper when `actor` faces it.
  bool IsNeutralToward(const CActor* actor) const;

  bool IsPosted() const { return post_.x >= 0 && post_.y >= 0; }
  const QzPoint& GetPost() const { return post_; }
  const std::array<QzPoint, 2>& GetHomeCells() const { return homeCells_; }
  // Where the keeper heads for or stands.
  const QzPoint& GetDestination() const { return onPost_ ? post_ : homeCells_[0]; }
  CActor* GetHostileTarget() const { return HostileTarget(); }
  int32_t GetPendingTargetHandle() const { return pendingTarget_; }

 private:
  CShop* Shop() const;
  bool KeepsShop() const;
  bool OnDestination() const;
  // The actor it turned on, while that actor is still on the floor: the
  // pointer is read only after its handle still finds it.
  CActor* HostileTarget() const;

  CActor* hostileTarget_ = nullptr;
  int32_t hostileHandle_ = -1;
  int32_t pendingTarget_ = -1;
  QzPoint post_{-1, -1};
  std::array<QzPoint, 2> homeCells_{{{-1, -1}, {-1, -1}}};
  bool onPost_ = true;
};
