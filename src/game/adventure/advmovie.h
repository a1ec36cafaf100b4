#pragma once
// play_movie's player: the scene's IAdvMovie over the game's movie player.
// The player is made ready with the renderer on the first movie; a movie is
// an entry of the game's movie archive and plays at the game's movie level.
// While the movie has no picture the scene's own fill (the movie back colour)
// stays on screen: the player draws only pictures.
#include <cstdint>

#include "game/adventure/adventuresystem.h"
#include "game/movie/movieplayer.h"

namespace Orrin::Graphics {
class QzRenderer;
}

class CAdvMovie final : public IAdvMovie {
 public:
  // Draws with `renderer` (not owned; null: the movie's pictures are not drawn).
  explicit CAdvMovie(Orrin::Graphics::QzRenderer* renderer = nullptr) : renderer_(renderer) {}
  // Before the first movie only: the player is made ready with the renderer then.
  void SetRenderer(Orrin::Graphics::QzRenderer* renderer) { renderer_ = renderer; }
  // The font of the movie's lines: the game's line font, which the scene hands in.
  void SetFont(Orrin::FontLib::CBmpFont* font) { player_.setFont(font); }

  bool Start(int32_t movie) override;
  bool Update(float dt) override;
  bool IsPlaying() const override { return player_.isPlaying(); }
  void Draw(Orrin::Graphics::IOrrinSpriteDraw* sprites) override;
  void Close() override { player_.close(); }

  // The player itself (tests set its framework player and font).
  CMoviePlayer& GetPlayer() { return player_; }

 private:
  Orrin::Graphics::QzRenderer* renderer_ = nullptr;
  CMoviePlayer player_;
};
