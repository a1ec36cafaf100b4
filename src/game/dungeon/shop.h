#pragma once
// CShop: the shop of the current floor. Two kinds of trade go through it:
//  - a shop room: goods lie on its cells marked as shop goods; the player
//    picks them up and owes their price, drops his own items there to sell
//    them, and pays or sells by talking to a shopkeeper. Leaving the room (or
//    taking a stair) with unpaid goods is a theft: the keepers and the
//    floor's enemies turn into guards.
//  - three merchandise lists a floor script fills ("create_merchandise"),
//    bought from and sold into through the merchandise menu.
// The shop holds its room, its type, its keepers (Guard behaviours) and the
// merchandise lists; the money carried, the unpaid counter and the floor
// flags (the thief flag) live in the game state.
//
// One CShop is part of the floor map (CDungeonMap::GetShop); main thread only.
// What happens around a theft beyond the floor (music, voices, the alarm
// and judgement actions, animations) goes through ShopHooks, so the shop
// stays below the action and presentation layers.
//
// Save record (Save / Load): a blob array of merchandise lists, each blob a
// u32 item count then that many i32 item ids of the dungeon item manager.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "game/dictionaries/actortypes.h"
#include "game/dictionaries/dungeondesc.h"
#include "game/dungeon/qzpoint.h"

class BinaryReader;
class BinaryWriter;
class CActor;
class CCommandController;
class CDungeonMap;
class CShop;
class Guard;
class IItemImpl;
struct lua_State;

// The cells a keeper uses: the post it blocks while something is owed, and
// the two home cells it stands on otherwise (A first, B when A is taken).
struct GuardPosts {
  Orrin::Primitive::QzPoint post{-1, -1};
  std::array<Orrin::Primitive::QzPoint, 2> sides{{{-1, -1}, {-1, -1}}};
};

// What a theft sets off beyond the floor. Every hook may be empty (nothing
// happens for it).
struct ShopHooks {
  // The floor music after a theft.
  std::function<void(int32_t bgm)> playBgm;
  // Stops the voices first..last, then plays `voice`.
  std::function<void(int32_t first, int32_t last, int32_t voice)> playTheftVoice;
  // The theft animation action and the screen animation set (-1: none).
  std::function<void(int32_t animation, int32_t animSet)> playTheftAnimation;
  // The judgement action on the player (orb Judgment, or a living Thorvel).
  std::function<void(CActor* player)> queueJudgement;
  // The shop's alarm action; it plays the steps RaiseAlarm builds.
  std::function<void(CShop& shop)> queueAlarm;
  // The floor's spawn table becomes these types (rank 1, level 1, equal weights).
  std::function<void(const std::vector<int32_t>& types)> setSpawnTypes;
  // The crafting material stock: one unit in (false when it refuses) or out.
  std::function<bool(int32_t materialType)> addMaterial;
  std::function<void(int32_t materialType)> removeMaterial;
};

class CShop {
 public:
  using QzPoint = Orrin::Primitive::QzPoint;
  // Thieves' guards by shop type.
  static constexpr int32_t kBartolkGuardType = ActorTypeOf(eActorType::Guard);
  static constexpr std::array<int32_t, 4> kVezurazireTypes{
      ActorTypeOf(eActorType::Vezurazire1), ActorTypeOf(eActorType::Vezurazire2), ActorTypeOf(eActorType::Vezurazire3),
      ActorTypeOf(eActorType::Vezurazire4)};
  static constexpr int32_t kMerchandiseLists = 3;

  explicit CShop(CDungeonMap& map);
  ~CShop();
  CShop(const CShop&) = delete;
  CShop& operator=(const CShop&) = delete;

  void SetHooks(ShopHooks hooks) { hooks_ = std::move(hooks); }

  // Opens the shop in the room: room and type set, keepers forgotten.
  void Setup(int roomIndex, eShopType type);
  // Closes it: type Trubbleton, no room, no keepers. The merchandise stays.
  void Reset();
  bool IsOpen() const { return room_ >= 0; }
  int GetRoomIndex() const { return room_; }
  eShopType GetShopType() const { return type_; }
  // Whether the cell lies inside the shop room's rectangle (false while closed).
  bool IsInShopRoom(const QzPoint& cell) const;
  // The keeper kind the shop voices speak with: the shop type while open, -1 closed.
  int GetKeeperKind() const { return IsOpen() ? static_cast<int>(type_) : -1; }

  // Keepers, in the order they joined; a keeper whose actor is gone is left out.
  std::vector<Guard*> GetShopkeepers() const;
  bool IsShopkeeper(const CActor* actor) const;
  // The actor type of keeper k of this shop.
  int32_t KeeperActorType(int k) const;
  const std::vector<int32_t>& GuardTypes() const;
  // Every actor type a keeper of a shop of that type can be, and the guard
  // types a theft there brings (the content check walks them).
  static std::vector<int32_t> KeeperTypesOf(eShopType type);
  static const std::vector<int32_t>& GuardTypesOf(eShopType type);
  GuardPosts GetGuardPosts(const QzPoint& cell, int k) const;
  // Spawns keeper k for the cell; null when no cell takes it.
  CActor* SpawnShopkeeper(const QzPoint& cell, int k);
  void ReassignGuardPosts(int roomIndex, const std::vector<QzPoint>& entrances);
  void AttachRoom(int roomIndex);
  void RemoveGuard(const Guard* guard);

  // Goods and money.
  // Shop goods: the item's shop-goods bit, or the shop holds it in a list.
  bool IsShopItem(const IItemImpl* item) const;
  bool HoldsMerchandise(const IItemImpl* item) const;
  // The unpaid counter plus the buy prices of shop goods in an inventory.
  static int32_t GetUnpaidTotal();
  void AddDebt(int32_t amount);
  bool CanLeavePaid();
  // What the shop would pay for the items lying in its room that may become goods.
  int32_t GetOfferedGoodsValue() const;
  // The shop buys those items.
  void GuardsReact();
  // The player buys `item` from the current list into `actor`'s inventory.
  bool SellItem(IItemImpl* item, CActor* actor);
  // The player sells `item` into the current list: false when there is no
  // list, the item cannot be shop goods or lies locked in a container.
  bool CanSell(IItemImpl* item);
  // Whether the item lies in a container that keeps it: cursed, frozen or
  // one whose kind gives nothing out.
  static bool IsLockedInContainer(const IItemImpl& item);
  void CheckShoplifting();
  // The alarm action's steps: every enemy that is no keeper is remade as a
  // random guard type, then 6 to 10 guards are spawned anywhere, each with
  // the appear effect. True: the action plays them.
  bool RaiseAlarm(CCommandController& sequence);

  // Merchandise.
  // Calls the global "create_merchandise" once for three lists.
  void CreateMerchandise(lua_State* L);
  void SetCurrentMerchandise(int index);
  int GetCurrentMerchandiseIndex() const { return current_; }
  const std::vector<IItemImpl*>* GetCurrentMerchandise() const;
  const std::vector<std::vector<IItemImpl*>>& GetMerchandise() const { return lists_; }
  void ClearMerchandise();
  // Lets go of the lists without deleting their items (the item manager is
  // about to be read again).
  void ReleaseMerchandise();

  void Save(BinaryWriter& writer) const;
  void Load(BinaryReader& reader);

 private:
  CDungeonMap& map_;
  ShopHooks hooks_;
  int room_ = -1;
  eShopType type_ = eShopType::Trubbleton;
  // The keepers' actor handles: the behaviours live with their actors.
  std::vector<int32_t> keepers_;
  std::vector<std::vector<IItemImpl*>> lists_;
  int current_ = -1;
};
