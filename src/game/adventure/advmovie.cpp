#include "game/adventure/advmovie.h"

#include "vx/system/logging.h"

bool CAdvMovie::Start(int32_t movie) {
  if (!player_.isReady()) {
    if (!player_.initialize(renderer_)) return false;  // logged by the player
  }
  if (!player_.open(movie, false, 0.0)) return false;  // logged by the player
  if (!player_.play(CMoviePlayer::getMovieVolume())) {
    VX_LOG_WARNING << "adventure: movie " << movie << " cannot be started";
    player_.close();
    return false;
  }
  return true;
}

bool CAdvMovie::Update(float dt) {
  player_.update(dt);
  return player_.hasFrame();
}

void CAdvMovie::Draw(Orrin::Graphics::IOrrinSpriteDraw* /*sprites*/) {
  // The player queues on its renderer; without a picture it would cover the
  // scene's back colour with its own.
  if (player_.hasFrame()) player_.draw();
}
