#pragma once
// Faldune's skills as the player: the meteor shells she fires into the sky
// and the fall that brings them down at her next turn start, the harmonica's
// three lines, the lightning dash that strikes and robs the first foe on her
// line, and the mecha rabbit she summons, whose beam then takes the fourth
// barrage's place at the cost of the rabbit's HP. Main thread only.
#include <cstdint>
#include <vector>

#include "game/actor/chars/charskill.h"
#include "game/dungeon/gameobj.h"
#include "game/dungeon/qzpoint.h"

class CActor;
class CDungeonMap;
class Faldune;

// Fires her shells (and the rabbit's) upward; they fall in MeteoBazookaFall.
class MeteoBazooka final : public CharSkill {
 public:
  static constexpr int kBaseShells = 3;
  static constexpr int kRabbitShells = 3;

  explicit MeteoBazooka(const SkillRow& row) : CharSkill(row) { power_ = 0.25f; }
  bool CanExecute() override { return true; }
  void Execute() override;
  bool IsVisible() const override;
  bool IsDirectional() const override { return true; }

  // Her own shells: three, one more per five of the cannon-shot orb.
  static int ShellCount(const CActor& user);
};

// The shells come down around the cell the last bazooka shot was fired
// from: spread over the foes near it first, every foe hit by the blast of
// a shell on or beside it.
class MeteoBazookaFall final : public CharSkill {
 public:
  // The radius of the cells shells land on when no foe is near.
  static constexpr int kEmptyRadius = 3;

  explicit MeteoBazookaFall(const SkillRow& row) : CharSkill(row) { power_ = 0.25f; }
  bool CanExecute() override { return true; }
  void Execute() override;
  bool IsVisible() const override;
  bool IsDirectional() const override { return true; }

  // The cells `shells` shells land on among the candidates: each candidate
  // as many times as the shells cover them all, the rest on distinct
  // candidates drawn at random, the whole list shuffled.
  static std::vector<Orrin::Primitive::QzPoint> ShellCells(std::vector<Orrin::Primitive::QzPoint> candidates,
                                                          int shells);
  // The cells of live foes of the user within the range of the centre, or
  // with none every cell of the floor within kEmptyRadius steps of it.
  static std::vector<Orrin::Primitive::QzPoint> CandidateCells(const CDungeonMap& map, const CActor& user,
                                                              const Orrin::Primitive::QzPoint& centre, int range);
};

// Three lines of sound ahead of her: every actor on them is struck, friend
// or foe, and an ordinary enemy may fall at once.
class HarmonicaBlaster final : public CharSkill {
 public:
  static constexpr uint32_t kBaseKillPercent = 5;

  explicit HarmonicaBlaster(const SkillRow& row) : CharSkill(row) { power_ = 1.25f; }
  bool CanExecute() override;
  void Execute() override;
  bool IsVisible() const override;
  bool IsDirectional() const override { return true; }

  // The live actors on the lines facing - 1, facing and facing + 1 from the
  // user, `reach` cells each, in that order.
  static std::vector<CActor*> ActorsOnLines(const CDungeonMap& map, const CActor& user, int reach);
  // The cells each line reaches: the range, longer with the cannon-shot orb.
  int Reach(const CActor& user) const;
};

// A dash along her line to the first foe: struck for her plain attack's
// damage, robbed once, and she lands behind it.
class LightingSteal final : public CharSkill {
 public:
  static constexpr uint32_t kOwnDropPercent = 25;
  static constexpr const char* kUnusableKey = "const_g_pszLightingStealMessage_4";

  explicit LightingSteal(const SkillRow& row) : CharSkill(row) { power_ = 0.1f; }
  bool CanUse(IGameObj* user) const override;
  bool CanExecute() override;
  void Execute() override;
  bool IsVisible() const override;
  bool IsDirectional() const override { return true; }
  const char* GetUnusableMessage(IGameObj*) const override { return kUnusableKey; }

  // Puts the user on the cell as after a step there.
  void MoveUser(CActor* user, const Orrin::Primitive::QzPoint& cell);
  // Takes an item from the target once; a second time only says so.
  void Steal(CActor* target);

  // The cell of the last prepared use; none without a target, or with no
  // landing found.
  bool HasLanding() const { return hasLanding_; }
  const Orrin::Primitive::QzPoint& Landing() const { return landing_; }
  bool SearchedLanding() const { return searchedLanding_; }

 private:
  // The first live foe on the user's facing line, within reach.
  CActor* FirstFoeOnLine(const CActor& user) const;

  Orrin::Primitive::QzPoint landing_{};
  bool hasLanding_ = false;
  bool searchedLanding_ = false;
};

// Summons her mecha rabbit; while it lives, the rabbit's beam at every foe
// in reach of it, each beam wearing down the rabbit's HP.
class SummonMechaRabbit final : public CharSkill {
 public:
  explicit SummonMechaRabbit(const SkillRow& row) : CharSkill(row) { power_ = 2.0f; }
  bool CanExecute() override { return true; }
  void Execute() override;
  bool IsVisible() const override { return true; }
  bool IsDirectional() const override { return true; }

  // The mecha rabbit summoned on the user's floor; null when there is none.
  static CActor* FindRabbit(const CDungeonMap& map);
  // What a beam costs a rabbit of that creation HP: a tenth, at least 1.
  static int32_t BeamCost(int32_t baseHp);
  // The beam's HP cost charged to the rabbit, off its base maximum and its
  // HP; at 0 HP it dies of its own beam (the skill's id on the record).
  static void PayBeamCost(CActor* rabbit, int32_t cost, int16_t skillId);

 private:
  void Summon(CActor& user);
  void Beam(CActor& user, CActor& rabbit);
};
