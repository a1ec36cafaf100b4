#pragma once
// The scene replay's table: the 188 story scenes in the order the list shows
// them, each with its unlock flag, the global Lua function that plays it,
// the text key of its title and the piece of its picture on the second
// gallery atlas. Compiled in; every lookup is bounded. Constant data; any
// thread.
#include <array>
#include <cstdint>

#include "game/files/textkeytables.h"

namespace Orrin::UI::scenes {

inline constexpr int32_t kSceneCount = 188;
// Scene i is unlocked by game flag kFirstSceneFlag + i (eGF::SceneList_001 on).
inline constexpr int32_t kFirstSceneFlag = 579;

// The picture number of scene i ("adv_HXadv<n>"): its title's number, but for
// the two late runs 136..156 and 157..174, whose pictures come in the other
// order.
constexpr int32_t ScenePictureNumber(int32_t scene) {
  if (scene >= 136 && scene <= 156) return scene + 19;
  if (scene >= 157 && scene <= 174) return scene - 20;
  return static_cast<int32_t>(Tables::SceneTitleNumber(static_cast<uint32_t>(scene)));
}

// The atlas piece of each scene's picture, in scene order.
inline constexpr std::array<int16_t, kSceneCount> kScenePictures = [] {
  std::array<int16_t, kSceneCount> pieces{};
  for (int32_t i = 0; i < kSceneCount; ++i) pieces[static_cast<size_t>(i)] = static_cast<int16_t>(ScenePictureNumber(i) - 1);
  return pieces;
}();

// The scene's function, or "" outside 0..187.
const char* SceneScript(int32_t scene);
// The text-key hash of the scene's title; 0 outside 0..187.
uint32_t SceneTitleKeyHash(int32_t scene);
// "SceneTypes_kUnknownTitle_0", the title of a locked scene.
uint32_t UnknownSceneTitleKeyHash();
// The picture piece of scene i; the locked scenes' piece outside 0..187.
int32_t ScenePicturePiece(int32_t scene);

}  // namespace Orrin::UI::scenes
