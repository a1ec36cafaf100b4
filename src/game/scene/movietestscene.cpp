/*
 * Opens one looping movie when the scene starts, advances it on each update and queues its drawing
 * until the scene ends. The player member carries all the state between these calls.
 */
#include "game/scene/movietestscene.h"

#include "game/render/renderqueue.h"
#include "game/services/gameservices.h"
#include "game/script/drawenums.h"
#include "vx/system/logging.h"

bool CMovieTestScene::initialize(Orrin::SceneController::QzSceneController*) {
  const GameServices& game = GameServices::getInstance();
  movie_.setFont(game.Font(CMoviePlayer::kLineFont));
  // The player logs a player it cannot make and a movie it cannot open.
  if (movie_.initialize(game.renderer) && movie_.open(kMovie, true, 0.0) &&
      !movie_.play(CMoviePlayer::getMovieVolume())) {
    VX_LOG_WARNING << "The movie test cannot start movie " << kMovie;
  }
  return true;
}

bool CMovieTestScene::onUpdate(float frameSeconds) {
  movie_.update(frameSeconds);
  return true;
}

bool CMovieTestScene::onDraw() {
  if (Orrin::Graphics::QzRenderQueue* queue = GameServices::getInstance().renderQueue) {
    // The callback keeps a plain pointer to this scene, so the queue has to run it while the scene
    // still exists.
    static_cast<void>(queue->Push(eDrawPriority::GameMenu, [this] { movie_.draw(); }));  // refusals are logged
  }
  return true;
}

bool CMovieTestScene::onEnd() {
  movie_.release();
  return true;
}
