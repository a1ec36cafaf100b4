#pragma once
// CDrugImpl: an item of category Drug (potions, teas, sakes, powders), and
// the base of every drug kind. It gives what all drugs share: the names and
// texts while the type is unidentified, prices, order and default orbs from
// the drug description, the drink (Use) and the thrown hit (OnThrowHit), and
// ApplyEffect, the effect on one actor that each kind overrides after running
// the base's satiety step.
//
// An effect runs inside an action that is already playing (the use or throw
// action). When the player sees the target (or a given user) every change is
// a deferred call, log step or queued request on that action's controller at
// its delay; otherwise everything happens at once and the lines go straight
// to the message log. Either way the drink ends in the same state. Drug types
// whose kind is not built yet are made as this base (the satiety step only).
// Main thread only.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "game/item/basicdescitem.h"

class CCell;
class CEffect;
class Delegator;
enum class eConditionType : int;

// Drug types the code names (eDrugType).
enum class eDrugType : int16_t {
  GreenTea = 0, Gyokuro = 1, Dokudami = 2, Antidote = 3, MuscleDrink = 4, NaturalWater = 5, LSD = 6,
  StrongDrink = 7, MightyDrink = 8, EyeDrops = 9, SpeedUpDrink = 10, BerserkDrink = 11, PoisonDrink = 12,
  EnervationDrink = 13, ConfusionDrink = 14, SleepingDrink = 15, SlowmoDrink = 16, DetonatingPowder = 17,
  Konowata = 18, Sake = 19, Tea = 20, RedPotion = 21, WaftagePotion = 22, ElixirOfBrenthal = 23,
  DangerousDrug = 24, BrammishRocket = 25, GreenJuice = 26, GoodMedicine = 27, ActivityElixir = 28,
  Clairvoyant = 29, PiCan = 30, GoodCan = 31, OnTheRock = 32, MolotovCocktail = 33, MuscleRelaxants = 34,
  FamousSake = 35, RegressionMedicine = 36, ChaoticDrug = 37, DeepSleepDrug = 38, PonderousMedicine = 39,
  Cordyceps = 40, Quorvale = 41, OgreKillerSake = 42, Syutendouji = 43, Vermolt = 44, SpringDrug = 45,
  SweetPoison = 46, ContraindicatedDrug = 47, EatingHistory = 48, ThreeStepKiller = 49, SteamExplosion = 50,
  StealthDrink = 51, SuperMario = 52, Yomotuhirasaka = 53, NyudouDrug = 54, EarthquakeDrug = 55,
  Kachohugetsu = 56, Syouhurougetu = 57, Hyakkaryouran = 58, FantasyDominated = 59, MiracleMose = 60,
  JumpDrug = 61, HeartlessnessAlcohol = 62, UnfeelingAlcohol = 63, ColdBeer = 64, SeaCucumberWine = 65,
  DemonAlcohol = 66, DeadlyPotion = 67, AlienKiller = 68, FirstServedSake = 69, LastServedSake = 82,
  HotWater = 83,
};
inline constexpr int kDrugTypeCount = 84;

// Whether the type shows the alternative drug icon in names and on its map
// sheet (types 8, 22, 23, 25..29 and 31..66).
bool GetDrugIconFlag(int32_t drugType);
// Installs GetDrugIconFlag as ItemServices::drugIconFlag.
void InstallDrugIconFlag();

class CDrugImpl : public CBasicDescItemImpl {
 public:
  ~CDrugImpl() override;

  // Drunk by `user`: the kind's effect on the drinker, then the TrapSearch
  // orb's trap reveal for the player.
  void Use(CCommandController& sequence, CActor* user, IItemImpl* chosenItem, float delay) override;
  // Thrown at `target`: the hit's effect and sound (none for the exploding
  // powders), then the kind's effect on the actor hit with the thrower as user.
  void OnThrowHit(CCommandController& sequence, CActor* thrower, IGameObj* target, uint8_t throwFlags,
                  float delay) override;

  // The effect on one actor; `user` is null for a drink and the thrower for a
  // hit. The base: the player's satiety +5 (plus the Edacity orb's value, up
  // to the maximum), queued at `delay` whatever is seen.
  virtual void ApplyEffect(CCommandController& sequence, CActor* user, CActor* target, float delay);

  // Every request of a drug is stamped with attack kind 8 and this id: 451 +
  // type, 470 (Sake's) for the served sakes.
  int16_t GetSkillId() const;
  static constexpr uint8_t kAttackKind = 8;

  // Shared operations of the kinds.
  // The actors an area drug reaches: in a corridor the target and the live
  // actors next to it, in a room every live actor of the room and its edge;
  // never the user. Empty when the target stands on no cell.
  static std::vector<CActor*> CollectAreaTargets(const CActor* user, CActor* target);
  // The condition on each listed actor (from the user, else the target); with
  // two or more, their own lines go to the backlog and one summary line (the
  // condition's area text) follows.
  void ApplyConditionToTargets(CCommandController& sequence, const std::vector<CActor*>& targets, CActor* user,
                               CActor* target, eConditionType condition, int16_t duration, float delay,
                               bool animated) const;
  // Marks every trap of the floor detected and the floor's traps revealed,
  // cures the actor's Blind; the floor's first reveal may break the player's
  // TrapSearch orb (5 %).
  static void RevealTraps(CActor* actor);
  // A level change through the level-up action: one level down for the
  // player side (not below 1), 20 levels or one rank down for the others.
  static void LevelDown(CActor* actor);
  static void LevelUp(CActor* actor);
  // The poison-bred (poison-loving types) that are neither bosses nor sealed:
  // poisons feed them, cures hurt them.
  static bool IsFedByPoison(const CActor& actor);
  // An explosion action of the drug around the cell, the actor as the one exploding.
  static void Blast(CActor* actor, CCell* centre, int16_t skillId, int radius, CEffect* effect, int percent);

 protected:
  const BasicItemDesc* FindBasicDesc() const override;
  // What one effect knows: where its steps go, who acts on whom, when, and
  // whether the player sees it (animated) or it happens at once.
  struct Scene {
    CCommandController& sequence;
    CActor* user;
    CActor* target;
    float delay;
    bool animated;
  };
  // Animated when the target, or a given user, is seen.
  static Scene MakeScene(CCommandController& sequence, CActor* user, CActor* target, float delay);
  // The kind's effect of the type on the target when it is seen.
  static void PlayEffect(const Scene& scene, int effectType, float offsetX = 50.0f, float offsetY = -10.0f);
  // A change: a deferred call in the animated form, run now otherwise.
  static void Change(const Scene& scene, std::unique_ptr<Delegator> call);
  // A change queued in both forms: for what must follow the base's queued
  // satiety step, so a seen and an unseen drink end alike.
  static void AfterSatiety(const Scene& scene, std::unique_ptr<Delegator> call);
  // A log line of the key with {0} the target's log name and {1} the amount.
  static void Log(const Scene& scene, const char* key, int amount = 0);
  // Requests of the drug in the scene's form.
  void GiveCondition(const Scene& scene, eConditionType condition, int16_t duration = -1,
                     bool noExpiry = false) const;
  void RemoveCondition(const Scene& scene, eConditionType condition) const;
  // A fixed heal of the amount (nothing for 0 or less), its line from the heal's result.
  void Heal(const Scene& scene, int32_t amount) const;
  void FullHeal(const Scene& scene) const;
  // Damage worked out by the battle rules from `base`, from the user (else
  // the target itself), in the scene's form.
  void ComputedDamage(const Scene& scene, float base) const;
  // The target dies of the drug: its death queued in both forms (the turn
  // takes it as the drink plays out), its hurt motion when animated, then the
  // line of the key when one is given.
  void KillTarget(const Scene& scene, const char* key) const;
  // The kind's effect, then each condition in order, on the target.
  void ApplyPlainConditions(CCommandController& sequence, CActor* user, CActor* target, float delay, int effect,
                            std::initializer_list<eConditionType> conditions, int16_t duration) const;
  // The kind's effect on the target, then the condition on everyone the area reaches.
  void ApplyAreaCondition(CCommandController& sequence, CActor* user, CActor* target, float delay, int effect,
                          eConditionType condition, float effectOffsetY = -10.0f) const;
  // Power back to the maximum (1 when the maximum is 0) with its line; nothing
  // when it is there already.
  static void RestorePower(const Scene& scene);
  // Power +1 up to 15, raising the maximum with it when needed, with its
  // line; nothing at 15.
  static void RaisePowerByOne(const Scene& scene);
  // Maximum power + 2 (at most 15) and power up to it, their lines first.
  static void RaiseMaxPowerByTwo(const Scene& scene);
  // Base maximum HP + n and HP + n (within the new maximum), with the
  // maximum's line: what a heal becomes at full HP.
  static void RaiseMaxHpWithLine(const Scene& scene, int32_t amount);
  // Bad conditions cleared with the cure line, when one that a cure clears is on the target.
  static void CureWithLine(const Scene& scene);
  // Plain water when drunk: its effect and line; thrown, nothing.
  static void PlainWater(const Scene& scene);
};
