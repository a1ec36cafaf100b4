/*
 * Plays a movie with timed subtitles by keeping a framework player, a subtitle table and the
 * parsed lines in step. Each update fetches the picture and asks the table which texts are active
 * at the player's clock, and only a changed set is parsed again. Drawing then puts the picture in
 * one view and the lines in the next. ready_ guards the operations from initialize until release,
 * while running_ tracks the span from play to pause or close.
 */
#include "game/movie/movieplayer.h"

#include <algorithm>
#include <limits>

#include "engine/graphics/ispritedraw.h"
#include "engine/graphics/renderer.h"
#include "game/files/filesystem.h"
#include "game/files/zepharchive.h"
#include "game/resource/bmpfont.h"
#include "game/save/gamesetting.h"
#include "game/services/gameservices.h"
#include "game/sound/soundmanager.h"
#include "vx/movie/subtitle.h"
#include "vx/system/logging.h"
#include "vx/text/encoding.h"

namespace {

constexpr float kSpacing = 1.0f;
constexpr int32_t kWidthSpacing = 1;

bool isSpace(char c) { return c == ' '; }

// The bytes a UTF-8 sequence starting with `lead` spans (1 for a stray byte).
size_t sequenceLength(unsigned char lead) {
  // Continuation bytes (0x80 to 0xBF) and bytes from 0xF8 up count as 1, so a scan moves forward
  // even through malformed text.
  if (lead >= 0xF0 && lead <= 0xF7) return 4;
  if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
  if (lead >= 0xC0) return 2;
  return 1;
}

// A tag value's items: key, then (after a space and "=") a decimal number.
// Calls set(key, number) for each item.
template <class Set>
void readItems(std::string_view value, Set set) {
  size_t at = 0;
  const size_t n = value.size();
  while (at < n) {
    // For "x = 320, y = 100" the first round takes x, skips " = ", reads 320 and skips ", ", which
    // leaves the next round at y.
    const char key = value[at++];
    while (at < n && !isSpace(value[at])) ++at;
    while (at < n && (isSpace(value[at]) || value[at] == '=')) ++at;
    uint32_t number = 0;
    for (; at < n && value[at] >= '0' && value[at] <= '9'; ++at) {
      const uint32_t digit = static_cast<uint32_t>(value[at] - '0');
      // Saturates at the 32-bit maximum instead of wrapping. The test comes before the
      // multiplication: 429496729 followed by 5 still fits as 4294967295, but followed by 6 it's
      // held at the maximum.
      number = number > (std::numeric_limits<uint32_t>::max() - digit) / 10 ? std::numeric_limits<uint32_t>::max()
                                                                              : number * 10 + digit;
    }
    while (at < n && !isSpace(value[at])) ++at;
    while (at < n && (isSpace(value[at]) || value[at] == ',')) ++at;
    set(key, number);
  }
}

}  // namespace

float CMoviePlayer::getMovieVolume() {
  // Without the player's options the music plays at its default volume.
  static const GameSetting kDefaults;
  const GameSetting* setting = GameServices::getInstance().setting;
  const int32_t music = (setting ? *setting : kDefaults).musicVolume;
  return CSoundManager::getBaseLevel(CSoundManager::Movie) * static_cast<float>(music) / 100.0f;
}

// Reads tags only while the next byte is "[", so a bracket after the first text character stays in
// the text. A later tag of the same name overwrites the values it repeats. The line's x is treated
// as a centre until the last step turns it into the left edge.
void CMoviePlayer::parseSubtitleLine(SubtitleLine& line, std::string_view text, const Orrin::FontLib::CBmpFont& font) {
  const size_t n = text.size();
  size_t at = 0;
  while (at < n && text[at] == '[') {
    size_t p = at + 1;
    const size_t nameStart = p;
    while (p < n && static_cast<unsigned char>(text[p]) < 0x80 && !isSpace(text[p]) && text[p] != '=' &&
           text[p] != '[' && text[p] != ']')
      ++p;
    const std::string_view name = text.substr(nameStart, p - nameStart);
    // "[]Hello" ends up here and shows as "]Hello". A space or a non-ASCII character right after
    // the bracket does the same.
    if (name.empty()) {
      at = nameStart;  // the "[" is dropped, the rest is text
      break;
    }
    while (p < n && (isSpace(text[p]) || text[p] == '=')) ++p;
    // The value runs to the next bracket of either kind, and that bracket is consumed with it. A
    // tag that is never closed takes the rest of the string, which leaves the line without text.
    const size_t valueStart = p;
    while (p < n && text[p] != '[' && text[p] != ']')
      p = std::min(n, p + sequenceLength(static_cast<unsigned char>(text[p])));
    const std::string_view value = text.substr(valueStart, p - valueStart);
    at = p < n ? p + 1 : n;

    if (name == "pos") {
      readItems(value, [&line](char key, uint32_t number) {
        if (key == 'x') line.x = static_cast<float>(number);
        if (key == 'y') line.y = static_cast<float>(number);
      });
    } else if (name == "color") {
      // 255 becomes 1.0 and 51 becomes 0.2. Numbers above 255 aren't clamped, and alpha can't be
      // set by a tag.
      readItems(value, [&line](char key, uint32_t number) {
        const float channel = static_cast<float>(number) / 255.0f;
        if (key == 'r') line.color[0] = channel;
        if (key == 'g') line.color[1] = channel;
        if (key == 'b') line.color[2] = channel;
      });
    }
  }
  line.text.assign(text.substr(at));
  // Measured after the tags are gone, so they don't shift the line: a text 100 wide centred on 640
  // starts at 590.
  line.x -= static_cast<float>(font.getTextWidth(std::string_view(line.text), kWidthSpacing) / 2);
}

CMoviePlayer::CMoviePlayer() = default;

CMoviePlayer::~CMoviePlayer() { release(); }

// May be called again on a ready player, as close() first ends what the old framework player had
// open. If no new one can be made, the object goes back to not ready, and the other operations
// refuse.
bool CMoviePlayer::initialize(Orrin::Graphics::QzRenderer* renderer) {
  close();
  renderer_ = renderer;
  player_ = factory_ ? factory_() : vx::createAvPlayer();
  subtitles_ = std::make_shared<vx::Subtitle>();
  if (!player_) {
    VX_LOG_ERROR << "The movie player cannot be made";
    subtitles_.reset();
    ready_ = false;
    return false;
  }
  movieRenderer_ = vx::MovieRenderer(renderer_ ? renderer_->getFrameworkRenderer() : nullptr);
  static_cast<void>(movieRenderer_.initialize());
  ready_ = true;
  return true;
}

// close() has to come before the table is emptied, because activeEntries_ points at the table's
// strings. After a failed open the object stays ready, so another movie can be tried.
bool CMoviePlayer::open(int32_t movie, bool loop, double loopStart) {
  if (!ready_) return false;
  close();
  // A movie without a subtitle file of its own shows no lines, not the last movie's.
  subtitles_->setEntries({});
  if (!player_->open(makeArchiveFileName(FileGroup::Movies, movie, -1), loop, loopStart)) {
    VX_LOG_WARNING << "Movie " << movie << " of " << kMovieArchiveName
                   << " cannot be opened (missing, or not a movie the player can play)";
    return false;
  }
  static_cast<void>(subtitles_->load(makeArchiveFileName(FileGroup::Subtitle, movie, -1)));
  drawFailureLogged_ = false;
  return true;
}

bool CMoviePlayer::play(float volume) {
  if (!ready_) return false;
  if (running_) {
    player_->stop();
    running_ = false;
  }
  // Written so that a negative volume or NaN is recorded as 0; 1.5 is recorded as 1.
  volume_ = volume > 0.0f ? std::min(volume, 1.0f) : 0.0f;
  player_->play();
  player_->setVolume(volume);
  running_ = true;
  return true;
}

void CMoviePlayer::pause() {
  if (!ready_ || !running_) return;
  player_->stop();
  running_ = false;
}

bool CMoviePlayer::isPlaying() const { return ready_ && player_ && player_->isPlaying(); }

// Keeps the framework player and the subtitle table, so open can follow directly. Only release
// drops them.
void CMoviePlayer::close() {
  if (!ready_) return;
  if (running_) {
    player_->stop();
    running_ = false;
  }
  player_->close();
  volume_ = 1.0f;
  hasFrame_ = false;
  lines_.clear();
  activeEntries_.clear();
}

void CMoviePlayer::release() {
  if (!ready_) return;
  close();
  player_.reset();
  subtitles_.reset();
  hasFrame_ = false;
  ready_ = false;
}

void CMoviePlayer::update(float frameTime) {
  static_cast<void>(frameTime);  // the player keeps its own clock
  if (!ready_ || !running_) return;
  hasFrame_ = player_->updateTexture();
  // The position in microseconds; the subtitles count milliseconds.
  const int64_t ms = std::clamp<int64_t>(player_->getTime() / 1000, 0, std::numeric_limits<uint32_t>::max());
  // The clamp above keeps this cast from wrapping. A position of 2,500,000 microseconds asks for
  // the texts at 2500.
  std::vector<const vx::WString*> active = subtitles_->getTexts(static_cast<uint32_t>(ms));
  // The same entries keep their lines as they are.
  if (active != activeEntries_) rebuildLines(std::move(active));
}

void CMoviePlayer::rebuildLines(std::vector<const vx::WString*> active) {
  lines_.clear();
  // Without a font the lines can be neither measured nor written.
  const Orrin::FontLib::CBmpFont* lineFont = font();
  // Emptying the list also leaves activeEntries_ empty, so once a font is set, the next update
  // sees a difference and builds the lines.
  if (lineFont == nullptr) active.clear();
  for (const vx::WString* text : active) {
    SubtitleLine line;
    parseSubtitleLine(line, vx::wideToUtf8(*text), *lineFont);
    lines_.push_back(std::move(line));
  }
  activeEntries_ = std::move(active);
}

void CMoviePlayer::draw() {
  if (!ready_ || renderer_ == nullptr) return;
  if (!hasFrame_) {
    // Returns before the subtitles, so no line is written over the plain backdrop.
    static_cast<void>(renderer_->getSpriteDraw()->fillRect(backdrop_, nullptr));
    return;
  }
  const uint8_t view = renderer_->nextView();
  const uint16_t depth = renderer_->nextDepth();
  // The sort key carries the depth's 16 bits as they are.
  if (!movieRenderer_.draw(view, 1, static_cast<int16_t>(depth), *player_) && !drawFailureLogged_) {
    // Logged once per opened movie instead of every frame; open clears the flag.
    drawFailureLogged_ = true;
    VX_LOG_WARNING << "The movie picture cannot be drawn (no movie textures or programs, or the frame's "
                      "command space is full); its subtitles still are";
  }
  // The lines go to a view of their own above the picture.
  renderer_->nextView();
  static_cast<void>(renderer_->setShaderByIndex(0));
  Orrin::FontLib::CBmpFont* lineFont = font();
  if (lineFont == nullptr) return;
  for (const SubtitleLine& line : lines_) {
    lineFont->drawText(line.text.c_str(), line.x, line.y, line.color.data(), -1, kSpacing, 0.0f);
  }
}
