#pragma once
// The drug kinds from Dokudami on: teas and medicines that heal and raise
// the maximum HP, power and party power drinks, sakes and potions that give
// conditions (most of them one class with a row per type), level changes,
// kinds that single out actor types, area drugs, fire, the steam blast and
// the knock-back. Each runs the base's satiety step first (Konowata alone
// does not), then its own effect, seen (steps at the delay) or unseen (at
// once) by the base's rule. Made by the item factory from their drug types.
// Main thread only.
#include "game/item/drugimpl.h"

class CCell;
class CEffect;

// The kinds whose whole effect is conditions in a given order, some followed
// by the drunk roll: StrongDrink, MightyDrink, SpeedUpDrink, SleepingDrink,
// SlowmoDrink, Sake (and the served sakes), Tea, RedPotion, WaftagePotion,
// MuscleRelaxants, Quorvale, Syutendouji, Vermolt, ThreeStepKiller,
// StealthDrink, SuperMario, NyudouDrug, Syouhurougetu, Hyakkaryouran,
// MiracleMose and FantasyDominated. The row is the type's.
class ConditionDrug final : public CDrugImpl {
 public:
  void ApplyEffect(CCommandController& sequence, CActor* user, CActor* target, float delay) override;
};

// Conditions to everyone the area reaches: FamousSake (Drunk), PonderousMedicine (Slow).
class AreaConditionDrug final : public CDrugImpl {
 public:
  void ApplyEffect(CCommandController& sequence, CActor* user, CActor* target, float delay) override;
};

// Base maximum HP + (500 + 5 × Caffeine rate) / 100.
class Dokudami final : public CDrugImpl {
 public:
  void ApplyEffect(CCommandController& sequence, CActor* user, CActor* target, float delay) override;
};

// GreenTea and Gyokuro: a heal, or the maximum HP raised at full HP; they hurt
// Spirit-race actors other than the player. Gyokuro also cures.
class TeaDrug final : public CDrugImpl {
 public:
  void ApplyEffect(CCommandController& sequence, CActor* user, CActor* target, float delay) override;
};

// A full heal (or maximum HP + 10 at full HP), bad conditions cleared, power
// restored; the poison-bred die of it.
class ElixirOfBrenthal final : public CDrugImpl {
 public:
  void ApplyEffect(CCommandController& sequence, CActor* user, CActor* target, float delay) override;
};

class EnervationDrink final : public CDrugImpl {
 public:
  void ApplyEffect(CCommandController& sequence, CActor* user, CActor* target, float delay) override;
};

// The effect on any seen target; the player's floor traps revealed.
class EyeDrops final : public CDrugImpl {
 public:
  void ApplyEffect(CCommandController& sequence, CActor* user, CActor* target, float delay) override;
};

// A fifth of the maximum HP healed; the player's party power +10.
class GoodCan final : public CDrugImpl {
 public:
  void ApplyEffect(CCommandController& sequence, CActor* user, CActor* target, float delay) override;
};

// Two fifths of the maximum HP healed, power restored.
class GoodMedicine final : public CDrugImpl {
 public:
  void ApplyEffect(CCommandController& sequence, CActor* user, CActor* target, float delay) override;
};

// A fifth of the maximum HP (more with Caffeine) healed, bad conditions cleared.
class GreenJuice final : public CDrugImpl {
 public:
  void ApplyEffect(CCommandController& sequence, CActor* user, CActor* target, float delay) override;
};

// HeartlessnessAlcohol and UnfeelingAlcohol: the player's side sets a floor
// flag with its line.
class FloorFlagAlcohol final : public CDrugImpl {
 public:
  void ApplyEffect(CCommandController& sequence, CActor* user, CActor* target, float delay) override;
};

// Plain water for most; scalds the Frelka and starts the steam scene for the
// boss Frelka and a Frelka player.
class HotWater final : public CDrugImpl {
 public:
  void ApplyEffect(CCommandController& sequence, CActor* user, CActor* target, float delay) override;
  static constexpr const char* kSteamScript = "frelka_steam_explosion";
  // Starts the steam scene with the target's handle.
  static void StartSteamScene(CActor* target);
};

// Power +1 (raising the maximum when needed), Flaccid removed.
class MuscleDrink final : public CDrugImpl {
 public:
  void ApplyEffect(CCommandController& sequence, CActor* user, CActor* target, float delay) override;
};

// Strong, Strengthening, the drunk roll, then maximum power +2.
class Kachohugetsu final : public CDrugImpl {
 public:
  void ApplyEffect(CCommandController& sequence, CActor* user, CActor* target, float delay) override;
};

// Ogres weakened; others strengthened with maximum power +2.
class OgreKillerSake final : public CDrugImpl {
 public:
  void ApplyEffect(CCommandController& sequence, CActor* user, CActor* target, float delay) override;
};

// No satiety step of the base: the player's satiety +15 with its lines.
class Konowata final : public CDrugImpl {
 public:
  void ApplyEffect(CCommandController& sequence, CActor* user, CActor* target, float delay) override;
};

// Maximum HP up and a heal; damage to spirits other than the player.
class OnTheRock final : public CDrugImpl {
 public:
  void ApplyEffect(CCommandController& sequence, CActor* user, CActor* target, float delay) override;
};

// PiCan and SeaCucumberWine: the player's party power raised.
class PartyPowerDrug final : public CDrugImpl {
 public:
  void ApplyEffect(CCommandController& sequence, CActor* user, CActor* target, float delay) override;
};

// Curse, unless a blessed shield stops it.
class Yomotuhirasaka final : public CDrugImpl {
 public:
  void ApplyEffect(CCommandController& sequence, CActor* user, CActor* target, float delay) override;
};

class LSD final : public CDrugImpl {
 public:
  void ApplyEffect(CCommandController& sequence, CActor* user, CActor* target, float delay) override;
};

// One level down for everyone the area reaches.
class RegressionMedicine final : public CDrugImpl {
 public:
  void ApplyEffect(CCommandController& sequence, CActor* user, CActor* target, float delay) override;
};

// Plain water for most; by actor type it lowers levels, kills, raises levels or seals.
class NaturalWater final : public CDrugImpl {
 public:
  void ApplyEffect(CCommandController& sequence, CActor* user, CActor* target, float delay) override;
};

// Power −1, Slow and 5 points of damage; feeds the poison-bred a level.
class PoisonDrink final : public CDrugImpl {
 public:
  void ApplyEffect(CCommandController& sequence, CActor* user, CActor* target, float delay) override;
};

// Power down to 1; thrown, the living neighbours too.
class SweetPoison final : public CDrugImpl {
 public:
  void ApplyEffect(CCommandController& sequence, CActor* user, CActor* target, float delay) override;
  // Levels for the poison-bred: the top rank, then random levels.
  static void LevelUp(CActor* actor);

 private:
  void ApplyToTarget(CCommandController& sequence, CActor* user, CActor* actor, float delay, bool watched) const;
};

// Sleep to the area; the Frelka and Mivrosa melt.
class SpringDrug final : public CDrugImpl {
 public:
  void ApplyEffect(CCommandController& sequence, CActor* user, CActor* target, float delay) override;
};

// A fire on the target's cell (thrown) or the cell it faces (drunk).
class MolotovCocktail final : public CDrugImpl {
 public:
  void ApplyEffect(CCommandController& sequence, CActor* user, CActor* target, float delay) override;
  // Nothing on a cell holding a trap or stairs; a fire there is fed, a puddle dried.
  static void SetFire(CCell* cell, CActor* owner, int power);
  static constexpr int kThrownFirePower = 50;
};

// An 11 × 11 blast around the target.
class SteamExplosion final : public CDrugImpl {
 public:
  void ApplyEffect(CCommandController& sequence, CActor* user, CActor* target, float delay) override;
  static constexpr int kCloudEffect = 7;
  static constexpr int kRadius = 5;
  static constexpr int kStrength = 100;
};

// The target knocked back 5 cells the way it faces.
class JumpDrug final : public CDrugImpl {
 public:
  void ApplyEffect(CCommandController& sequence, CActor* user, CActor* target, float delay) override;
  static constexpr int kDistance = 5;
};

// Player side back to level 1; an enemy leaves the floor with every other of its type.
class EatingHistory final : public CDrugImpl {
 public:
  void ApplyEffect(CCommandController& sequence, CActor* user, CActor* target, float delay) override;
  static void Erase(CActor* target);
};

// Every living actor on the floor that does not float takes the quake's damage.
class EarthquakeDrug final : public CDrugImpl {
 public:
  void ApplyEffect(CCommandController& sequence, CActor* user, CActor* target, float delay) override;
};

// The target flies off to a random other room.
class BrammishRocket final : public CDrugImpl {
 public:
  void ApplyEffect(CCommandController& sequence, CActor* user, CActor* target, float delay) override;
  // The room the target lands in: with n rooms, a draw among the n − 1 that
  // are not the target's (every room from a corridor counts); 0 with one room.
  static int ChooseRoom(int roomCount, int targetRoom);
  // Puts the target on the cell, with its room, lighting and explored cells.
  static void Land(CActor* target, int col, int row);
};
