#pragma once
// The food kinds: what each food class adds to the common satiety step when
// eaten, and the foods with a throw of their own. The factory makes them by
// food type (itemfactory.cpp); the tables of types are in foodimpl.cpp.
// Main thread only.
#include "game/item/foodimpl.h"

// Eaten: the satiety step, then the kind's effect.

// Heals 50.
class BakedFood : public CFoodImpl {
 public:
  void Use(CCommandController& sequence, CActor* user, IItemImpl* chosenItem, float delay) override;
};

// Up to three different bad effects.
class BurntFood : public CFoodImpl {
 public:
  void Use(CCommandController& sequence, CActor* user, IItemImpl* chosenItem, float delay) override;
};

// One bad effect.
class JunkFood : public CFoodImpl {
 public:
  void Use(CCommandController& sequence, CActor* user, IItemImpl* chosenItem, float delay) override;
};

// One mild bad effect.
class MockFood : public CFoodImpl {
 public:
  void Use(CCommandController& sequence, CActor* user, IItemImpl* chosenItem, float delay) override;
};

// The lucky pick; its third: the weapon and shield sharpen.
class SpecialOhagi : public CFoodImpl {
 public:
  void Use(CCommandController& sequence, CActor* user, IItemImpl* chosenItem, float delay) override;
};

// May trip; then SpecialOhagi's lucky pick.
class MagicMushroom : public CFoodImpl {
 public:
  void Use(CCommandController& sequence, CActor* user, IItemImpl* chosenItem, float delay) override;
};

// May trip; a lucky pick whose third strengthens and hardens.
class EhimeTart : public CFoodImpl {
 public:
  void Use(CCommandController& sequence, CActor* user, IItemImpl* chosenItem, float delay) override;
};

// Drunk.
class EchigoShortCake : public CFoodImpl {
 public:
  void Use(CCommandController& sequence, CActor* user, IItemImpl* chosenItem, float delay) override;
};

// Strong, strengthened, berserk.
class ForbiddenFruit : public CFoodImpl {
 public:
  void Use(CCommandController& sequence, CActor* user, IItemImpl* chosenItem, float delay) override;
};

// Heals 15 % of the maximum HP.
class EarthCake : public CFoodImpl {
 public:
  void Use(CCommandController& sequence, CActor* user, IItemImpl* chosenItem, float delay) override;
};

// Superhard.
class Iwawarizakura : public CFoodImpl {
 public:
  void Use(CCommandController& sequence, CActor* user, IItemImpl* chosenItem, float delay) override;
};

// Giant and slow.
class SSJMushroom : public CFoodImpl {
 public:
  void Use(CCommandController& sequence, CActor* user, IItemImpl* chosenItem, float delay) override;
};

// Vitality, sleep.
class MoonCake : public CFoodImpl {
 public:
  void Use(CCommandController& sequence, CActor* user, IItemImpl* chosenItem, float delay) override;
};

// Vitality, long stand.
class AutumnSisterParfait : public CFoodImpl {
 public:
  void Use(CCommandController& sequence, CActor* user, IItemImpl* chosenItem, float delay) override;
};

// Power, vitality, quick, float, activity.
class MiracleWaffleDX : public CFoodImpl {
 public:
  void Use(CCommandController& sequence, CActor* user, IItemImpl* chosenItem, float delay) override;
};

// Vitality, full heal, power, strong, strengthened.
class WaffleMAXG : public CFoodImpl {
 public:
  void Use(CCommandController& sequence, CActor* user, IItemImpl* chosenItem, float delay) override;
};

// Vitality, full heal, power, quick2, berserk.
class SoftCreamMadeinDWS : public CFoodImpl {
 public:
  void Use(CCommandController& sequence, CActor* user, IItemImpl* chosenItem, float delay) override;
};

// Vitality, full heal, power, four good conditions.
class MiraclePopcorn : public CFoodImpl {
 public:
  void Use(CCommandController& sequence, CActor* user, IItemImpl* chosenItem, float delay) override;
};

// Vitality, full heal, power, hardening, mighty guard.
class DrustelleSunday : public CFoodImpl {
 public:
  void Use(CCommandController& sequence, CActor* user, IItemImpl* chosenItem, float delay) override;
};

// Clears bad conditions; the player's floor is revealed.
class KuwanomiSweetDX : public CFoodImpl {
 public:
  void Use(CCommandController& sequence, CActor* user, IItemImpl* chosenItem, float delay) override;
};

// The player forgets the identified items.
class GoldenLeafSweet : public CFoodImpl {
 public:
  void Use(CCommandController& sequence, CActor* user, IItemImpl* chosenItem, float delay) override;
};

// The player only: may raise the maximum by 20 and slow.
class Siroonoire : public CFoodImpl {
 public:
  void Use(CCommandController& sequence, CActor* user, IItemImpl* chosenItem, float delay) override;
};

// Partner foods: the player shares the effect with the live partners within reach.

// Hardening.
class BombOhagi : public PartnerFood {
 public:
  void ApplyPartnerEffect(CCommandController& sequence, CActor* user, CActor* receiver, float delay) override;
};

// Power refill, weakness cured.
class HinomaruOhagi : public PartnerFood {
 public:
  void ApplyPartnerEffect(CCommandController& sequence, CActor* user, CActor* receiver, float delay) override;
};

// Bad conditions cleared, good.
class BakedLamprey : public PartnerFood {
 public:
  void ApplyPartnerEffect(CCommandController& sequence, CActor* user, CActor* receiver, float delay) override;
};

// Quick.
class FieryWaffle : public PartnerFood {
 public:
  void ApplyPartnerEffect(CCommandController& sequence, CActor* user, CActor* receiver, float delay) override;
};

// Strengthening.
class KnifeChocolat : public PartnerFood {
 public:
  void ApplyPartnerEffect(CCommandController& sequence, CActor* user, CActor* receiver, float delay) override;
};

// Strong, float.
class FestrelMochi : public PartnerFood {
 public:
  void ApplyPartnerEffect(CCommandController& sequence, CActor* user, CActor* receiver, float delay) override;
};

// Heals a quarter of the maximum HP.
class Eclair : public PartnerFood {
 public:
  void ApplyPartnerEffect(CCommandController& sequence, CActor* user, CActor* receiver, float delay) override;
};

// Heals 45 % of a partner's maximum HP, 15 % of anyone else's.
class MaitakeCookie : public PartnerFood {
 public:
  void ApplyPartnerEffect(CCommandController& sequence, CActor* user, CActor* receiver, float delay) override;
};

// Foods thrown at the one kind of actor they act on.
class BlackWhiteBun : public CFoodImpl {  // fells anything that can die
 public:
  bool CalcThrowDamage(ItemThrowHit& hit) override;
  void OnThrowHit(CCommandController& sequence, CActor* thrower, IGameObj* target, uint8_t throwFlags,
                  float delay) override;
};

class EarthDumpling : public CFoodImpl {  // an enemy Havrel eats it
 public:
  bool CalcThrowDamage(ItemThrowHit& hit) override;
  void OnThrowHit(CCommandController& sequence, CActor* thrower, IGameObj* target, uint8_t throwFlags,
                  float delay) override;
  // The Havrel's meal: count * 20 % of its maximum HP and count power, up to its maximum.
  static void EatDumplings(CActor* thrower, CActor* eater, int16_t skillId, int count);
};

class KappaZushi : public CFoodImpl {  // an enemy Gandrel is healed in full
 public:
  bool CalcThrowDamage(ItemThrowHit& hit) override;
  void OnThrowHit(CCommandController& sequence, CActor* thrower, IGameObj* target, uint8_t throwFlags,
                  float delay) override;
};
