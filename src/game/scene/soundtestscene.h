#pragma once
// CSoundTestScene (scene id 8): plays any background music, sound effect,
// jingle or voice by number, for listening to them by hand. It has no
// picture. Menu keys: up and down pick the category (wrapping), left and
// right step its number (wrapping at both ends; by 10 with Function1 held, by
// 100 with Function2), OK stops everything and plays the number, Cancel stops
// everything. While anything plays the play time counts up. No scene of the
// game changes to it; every operation answers true. Main thread only.
#include <array>
#include <cstdint>

#include "engine/scene/scenebase.h"

class CSoundManager;
namespace Orrin::InputSystem {
class QzVirtualKey;
}

class CSoundTestScene : public Orrin::SceneController::QzSceneBase {
 public:
  // The categories are the sound manager's Bgm, SoundEffect, Jingle and Voice (0 to 3).
  static constexpr int32_t kCategoryCount = 4;
  // How many numbers each category has; a number runs from 0 to count - 1.
  static const std::array<int32_t, kCategoryCount> kCounts;

  // `sounds` or `keys` null: nothing plays, or no key is read.
  CSoundTestScene(CSoundManager* sounds, Orrin::InputSystem::QzVirtualKey* keys) : sounds_(sounds), keys_(keys) {}

  bool onUpdate(float frameSeconds) override;
  // Pushes a command that draws nothing, so the frame is drawn as usual.
  bool onDraw() override;

  // Stops every sound of every category; the play time starts again at 0.
  void stopAll();

  int32_t GetCategory() const { return category_; }
  // 0 for a category outside 0..3.
  int32_t GetNumber(int32_t category) const {
    return category >= 0 && category < kCategoryCount ? numbers_[static_cast<size_t>(category)] : 0;
  }
  float GetPlayTime() const { return playTime_; }

 private:
  bool anythingPlaying(const CSoundManager& sounds) const;
  void play(int32_t category, int32_t number);

  CSoundManager* sounds_;
  Orrin::InputSystem::QzVirtualKey* keys_;
  int32_t category_ = 0;
  std::array<int32_t, kCategoryCount> numbers_{};
  float playTime_ = 0.0f;
};
