#pragma once
// CMovieTestScene (scene id 6): plays movie 5 with its subtitles over the
// whole canvas, looping from its start, at the movie volume. A movie that
// cannot be opened or started leaves the screen to the player's backdrop (the
// player logs why); every operation answers true. No scene of the game
// changes to it; it is there for checking movies and subtitles by hand.
// Main thread only.
#include <cstdint>

#include "engine/scene/scenebase.h"
#include "game/movie/movieplayer.h"

class CMovieTestScene : public Orrin::SceneController::QzSceneBase {
 public:
  static constexpr int32_t kMovie = 5;

  ~CMovieTestScene() override { movie_.release(); }

  // Draws with the services record's renderer.
  bool initialize(Orrin::SceneController::QzSceneController* controller) override;
  bool onUpdate(float frameSeconds) override;
  // Pushes the player's frame into the game's render queue, on top.
  bool onDraw() override;
  bool onEnd() override;

  // Tests set the player's factory and font before initialize.
  CMoviePlayer& GetMovie() { return movie_; }

 private:
  CMoviePlayer movie_;
};
