#pragma once
// The game's movie player: one framework movie player (vx::AvPlayer) and one
// subtitle table (vx::Subtitle). open(n) plays movie n of the game's movie
// archive with subtitle file n of its subtitle archive; draw shows the
// decoded picture letterboxed through the framework's movie renderer and,
// above it, the subtitle lines active at the playback position, written with
// the game's font 1 on the 1280 x 720 canvas.
//
// A subtitle text may begin with tags that place and colour its line:
//   [pos x = 320, y = 100][color r = 255 g = 0 b = 0]Hello
// A line starts centred on x 640 at y 650 in opaque white. Each tag item is
// its key, a space, then "=" and the number; "x=320" (no space after the key)
// reads as 0. Other tag names are skipped with their values.
//
// The title scene and the movie test scene each own one; every call comes
// from the main thread. Calling order: initialize, open, play, then update
// and draw once a frame; pause or close; release. Until initialize (and after
// release) every operation does nothing or returns false.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "vx/movie/avplayer.h"
#include "vx/movie/movierenderer.h"
#include "vx/rendering/color.h"
#include "vx/text/wstring.h"

namespace Orrin::FontLib {
class CBmpFont;
}
namespace Orrin::Graphics {
class QzRenderer;
}
namespace vx {
class Subtitle;
}

// One subtitle line on screen: its text without the tags, its top-left on
// the canvas (x already moved left by half the text's width), its colour.
struct SubtitleLine {
  static constexpr float DefaultX = 640.0f;
  static constexpr float DefaultY = 650.0f;

  std::string text;
  float x = DefaultX;
  float y = DefaultY;
  std::array<float, 4> color{1.0f, 1.0f, 1.0f, 1.0f};
};

class CMoviePlayer {
 public:
  // Makes the framework player; vx::createAvPlayer() unless a test sets one.
  using PlayerFactory = std::function<std::shared_ptr<vx::AvPlayer>()>;

  // The game manager's start-up step and its shutdown counterpart: the
  // players need nothing process-wide, so both only mark the place.
  static bool initializeSystem() { return true; }
  static void finalizeSystem() {}

  // The level every caller plays movies at: the sound manager's movie level
  // times the options' BGM volume (a percentage).
  static float getMovieVolume();

  // Reads the leading tags of `text` into `line` and takes the rest as its
  // text, centred on the line's x with `font` (spacing 1). Reads nothing
  // outside `text`.
  static void parseSubtitleLine(SubtitleLine& line, std::string_view text, const Orrin::FontLib::CBmpFont& font);

  CMoviePlayer();
  ~CMoviePlayer();
  CMoviePlayer(const CMoviePlayer&) = delete;
  CMoviePlayer& operator=(const CMoviePlayer&) = delete;

  // Draws with `renderer` from now on (not owned); makes a new framework
  // player and subtitle table, closing what was open. False only when no
  // player can be made.
  bool initialize(Orrin::Graphics::QzRenderer* renderer);
  // Closes the open movie, then opens movie `movie` (looping from
  // `loopStart` seconds when `loop`) and its subtitles. False when the movie
  // cannot be opened; a movie without subtitles plays without lines.
  bool open(int32_t movie, bool loop, double loopStart);
  // (Re)starts playback at `volume`: the player gets it as given, the
  // player's record keeps it held to 0..1.
  bool play(float volume);
  // Stops playback; the movie stays open and play starts it again.
  void pause();
  bool isPlaying() const;
  void close();
  void release();
  // Takes a newly decoded picture and rebuilds the subtitle lines when the
  // active entries changed. Only while playing (after play, until pause).
  void update(float frameTime);
  // Queues the frame on the renderer: the picture and its lines, or, while
  // there is no picture, the backdrop over the whole canvas. Owners push it
  // into the render queue bound to this player.
  void draw();

  // The game's font the owner hands in for the lines (GameServices::Font).
  static constexpr int32_t kLineFont = 1;

  // The factory initialize uses (a test seam), and the font the lines are
  // measured and written with, which the owner hands in: without one the
  // lines are neither measured nor written.
  void setPlayerFactory(PlayerFactory factory) { factory_ = std::move(factory); }
  void setFont(Orrin::FontLib::CBmpFont* font) { font_ = font; }

  bool isReady() const { return ready_; }
  bool isRunning() const { return running_; }
  bool hasFrame() const { return hasFrame_; }
  float getVolume() const { return volume_; }
  const vx::Color& getBackdropColor() const { return backdrop_; }
  const std::vector<SubtitleLine>& getLines() const { return lines_; }
  vx::AvPlayer* getPlayer() const { return player_.get(); }

 private:
  Orrin::FontLib::CBmpFont* font() const { return font_; }
  void rebuildLines(std::vector<const vx::WString*> active);

  Orrin::Graphics::QzRenderer* renderer_ = nullptr;
  std::shared_ptr<vx::AvPlayer> player_;
  std::shared_ptr<vx::Subtitle> subtitles_;
  bool ready_ = false;
  bool running_ = false;
  bool hasFrame_ = false;
  float volume_ = 1.0f;
  vx::Color backdrop_{0.0f, 0.0f, 0.0f, 1.0f};
  std::vector<SubtitleLine> lines_;
  // The subtitle table's entries the lines were built from, in its order.
  std::vector<const vx::WString*> activeEntries_;

  vx::MovieRenderer movieRenderer_;
  bool drawFailureLogged_ = false;
  PlayerFactory factory_;
  Orrin::FontLib::CBmpFont* font_ = nullptr;
};
