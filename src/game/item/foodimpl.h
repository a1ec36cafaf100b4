#pragma once
// CFoodImpl: food, the item family that fills the player's satiety (the hunger
// meter) and may raise its maximum. Each food type has a fixed row: satiety
// gain, maximum gain, the type it bakes and spoils into, and its group (rice
// cakes, waffles, mushrooms, tarts, others). Prices, sort order and the orbs
// new items carry come from the food description (GetFoodDesc).
//
// Eating (`Use`) runs FeedSatiety; the kinds (foodkinds.h) add their own
// effect after it. Everything is queued on the action's sequence at the delay
// the eating presentation ends. PartnerFood is the base of the foods whose
// effect the player shares with the partners beside him. Main thread only.
#include <cstdint>

#include "game/item/basicdescitem.h"

// The food types, as the scripts name them (eFoodType).
enum class eFoodType : int16_t {
  Ohagi, BigOhagi, JumboOhagi, SpecialOhagi, MockOhagi, MockWaffle, JunkOhagi, DeathFood,
  BakedBambooShoot, BakedMushroom, BakedOhagi, BakedWaffle, BurntOhagi, BurntWaffle, EchigoShort,
  ForbiddenFruit, MiracleFruit, BlackWhiteBun, BombOhagi, HinomaruOhagi, BakedLamprey, FieryWaffle,
  MiracleWaffleDX, AutumnSisterParfait, DrustelleSunday, WaffleMAXG, SoftCreamMadeinDWS, MiraclePopcorn,
  KnifeChocolat, FestrelMochi, Eclair, EarthDumpling, Quornelle, Loquat, KuwanomiSweetDX,
  GoldenLeafSweet, EarthCake, MoonCake, MoonSalsa, KappaZushi, Waffle, BigWaffle, HugeWaffle,
  LiquidWaffle, Iwawarizakura, Flammulina, Shiitake, Matsutake, MagicMushroom, SSJMushroom,
  MaitakeCookie, BroiledKinoko, RottedMushrooms, LiquidMushroom, CharcoalizedFood, tarte, FruitTart,
  FruitTartElegant, EhimeTart, SpoiledTart, RottedTart, BakedTart, BurnTart, Siroonoire, MaxFood
};

class CFoodImpl : public CDescPricedItemImpl {
 public:
  static constexpr int kTypeCount = static_cast<int>(eFoodType::MaxFood);
  // Satiety gain that fills the stomach up.
  static constexpr int8_t kFillUp = -1;
  // The food groups.
  static constexpr int8_t kRiceCakes = 0;
  static constexpr int8_t kWaffles = 1;
  static constexpr int8_t kMushrooms = 2;
  static constexpr int8_t kTarts = 3;
  static constexpr int8_t kOthers = 4;
  // Skill ids of the foods' requests: this base plus the food type unless a
  // kind names its own.
  static constexpr int16_t kSkillIdBase = 388;

  struct Row {
    int8_t satiety;     // S: the satiety gain; kFillUp fills up
    int8_t maxSatiety;  // M: the maximum's gain
    int8_t baked;       // B: the type made by baking; -1 none
    int8_t spoiled;     // P: the type made by spoiling; -1 none
    int8_t group;       // G
  };
  // The row of a food type; null outside 0..63.
  static const Row* GetRow(int type);

  int GetBakedType() const override;
  int GetSpoiledType() const override;
  bool IsBakeable() const override { return GetBakedType() >= 0; }

  // The common satiety step.
  void Use(CCommandController& sequence, CActor* user, IItemImpl* chosenItem, float delay) override;
  // A rice cake forces a hit on a Calvesse that can die and deals no damage;
  // otherwise the base rule.
  bool CalcThrowDamage(ItemThrowHit& hit) override;
  // A rice cake that hit a Calvesse kills it.
  void OnThrowHit(CCommandController& sequence, CActor* thrower, IGameObj* target, uint8_t throwFlags,
                  float delay) override;

  // Only the player has satiety: queues the gain and its lines and answers
  // whether the satiety or its maximum grows; nothing for anyone else.
  bool FeedSatiety(CCommandController& sequence, CActor* eater, float delay);

  int8_t GetGroup() const;
  int16_t SkillId() const { return static_cast<int16_t>(kSkillIdBase + type_); }

 protected:
  const BasicItemDesc* FindBasicDesc() const override;
  // FeedSatiety with the maximum's gain raised by `extraMax`.
  bool FeedSatietyWith(CCommandController& sequence, CActor* eater, float delay, int extraMax);
};

// The food group of a type (column G); -1 outside the table.
int8_t GetFoodGroup(int16_t type);

// A food the player shares with the live partners within reach (range 1 of
// CDungeonMap::IsObjInRange: his room widened by a cell, or his neighbours
// outside a room): each receiver
// gets the kind's ApplyPartnerEffect once.
class PartnerFood : public CFoodImpl {
 public:
  void Use(CCommandController& sequence, CActor* user, IItemImpl* chosenItem, float delay) override;
  // The kind's effect on one receiver; `user` (the one who ate) is the source
  // of its heals and conditions.
  virtual void ApplyPartnerEffect(CCommandController& sequence, CActor* user, CActor* receiver, float delay) = 0;
};
