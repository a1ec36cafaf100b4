#pragma once
// Vossamer's cloud punches: TrobblePunch, the basic attack of the player, a
// partner and a boss, and KrakenStrike, a flurry of cloud fists at one
// target up to five cells off whose hits grow with the rank. A user that
// carries the cloud (Armor) takes it off the target she strikes before the
// blows are worked out. The fists fly over the strike base's timeline; for
// a boss the big cloud strikes too. Main thread only.
#include <array>
#include <cstdint>
#include <vector>

#include "game/attack/strikeattack.h"
#include "game/dungeon/gameobj.h"

class CActor;
class CCommandController;

// Whether the actor has the cloud (carries Armor).
bool CarriesCloud(const CActor& actor);

// One flying cloud fist from `from` to `to` (pixel points) in direction d
// (0 north, clockwise), flying from `start` to `end`.
void PushCloudFist(CCommandController& sequence, FloatPoint from, FloatPoint to, int direction, float start, float end);

// The fist's look by direction: its horizontal scale (the vertical one is
// kCloudFistScaleY) and the frame it holds.
struct CloudFistLook {
  float scaleX;
  int frame;
};
inline constexpr float kCloudFistScaleY = 4.0f;
inline constexpr std::array<CloudFistLook, 8> kCloudFistLooks = {
    {{4.0f, 4}, {-4.0f, 3}, {-4.0f, 2}, {-4.0f, 1}, {4.0f, 0}, {4.0f, 1}, {4.0f, 2}, {4.0f, 3}}};

class TrobblePunch final : public CStrikeAttack {
 public:
  // Seconds the boss's big cloud holds its attack pose.
  static constexpr float kCloudPoseSeconds = 0.7f;
  void Prepare(IGameObj* user, IGameObj* target, CCommandController* sequence) override;
  bool CanExecute() override;
  bool IsVisible() const override;
  void PushFrontCellEffects(float time) override;
};

class KrakenStrike final : public CStrikeAttack {
 public:
  static constexpr int kCutIn = 47;
  // Seconds a fist flies per pixel between the user and the target (0.0625 a cell).
  static constexpr float kFlightPerPixel = 0.000625f;
  // The fan of one target's fists across the line of attack, in pixels.
  static constexpr int kFistSpread = 160;

  int16_t GetSkillId() const override;
  void Prepare(IGameObj* user, IGameObj* target, CCommandController* sequence) override;
  bool CanUse(IGameObj* user) const override;
  // The given target alone; the line reach only decides whether it can be chosen.
  int SelectTargets(IGameObj* user, IGameObj* target) override;
  // The strike base's plan, every hit later by the fists' flight.
  bool CanExecute() override;
  bool IsVisible() const override;
  void ExecuteAnimated() override;
  void ExecuteImmediate() override;
  void PushFrontCellEffects(float time) override;

  // The fists' offsets across the line for k hits (0 .. 160), shuffled with
  // the game generator; one offset on the line itself for a single hit.
  static std::vector<int32_t> FistOffsets(int hits);

 private:
  // Draws each target's fist order as the shown form does.
  void DrawFistOrders();
};
