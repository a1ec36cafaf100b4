#pragma once
// The floor's look while time stands still: the dungeon's draw turns the
// screen filter on before the floor, its objects and effects draw (they come
// out grey) and off before the head-up display; the player alone is drawn in
// the special mode, in colour, the one thing that still moves. The filter is
// the sprite drawer's grey mode; this records who turned it on, so that the
// special mode switches back only inside the filter. Main thread only, within
// the frame's draw.
namespace Orrin::Graphics {
class IOrrinSpriteDraw;
}

namespace TimeStopFilter {

// Later draws through the drawer are grey until End.
void Begin(Orrin::Graphics::IOrrinSpriteDraw* sprites);
// Back to colour; nothing when the filter is off.
void End(Orrin::Graphics::IOrrinSpriteDraw* sprites);
bool IsOn();

// The special mode for one actor's draw: colour while the filter is on, the
// filter again when it ends. Nothing outside the filter.
class SpecialMode {
 public:
  explicit SpecialMode(Orrin::Graphics::IOrrinSpriteDraw* sprites);
  ~SpecialMode();
  SpecialMode(const SpecialMode&) = delete;
  SpecialMode& operator=(const SpecialMode&) = delete;
  bool IsActive() const { return sprites_ != nullptr; }

 private:
  Orrin::Graphics::IOrrinSpriteDraw* sprites_ = nullptr;
};

}  // namespace TimeStopFilter
