/*
 * Switches a sprite drawer's grey mode on and off and remembers in one file-wide pointer which
 * drawer it is on. Begin sets the pointer, End clears it, and SpecialMode compares against it
 * before lifting the grey for its own lifetime.
 */
#include "game/render/timestopfilter.h"

#include "engine/graphics/ispritedraw.h"

namespace {

// The drawer the filter is on; null while off.
Orrin::Graphics::IOrrinSpriteDraw* gTimeStopFilterOn = nullptr;

}  // namespace

namespace TimeStopFilter {

void Begin(Orrin::Graphics::IOrrinSpriteDraw* sprites) {
  if (sprites == nullptr) return;
  sprites->enableGrayscale();
  gTimeStopFilterOn = sprites;
}

void End(Orrin::Graphics::IOrrinSpriteDraw* sprites) {
  if (gTimeStopFilterOn == nullptr || gTimeStopFilterOn != sprites) return;
  sprites->disableGrayscale();
  gTimeStopFilterOn = nullptr;
}

bool IsOn() { return gTimeStopFilterOn != nullptr; }

SpecialMode::SpecialMode(Orrin::Graphics::IOrrinSpriteDraw* sprites) {
  if (sprites == nullptr || sprites != gTimeStopFilterOn) return;
  sprites_ = sprites;
  sprites_->disableGrayscale();
}

SpecialMode::~SpecialMode() {
  // Checked again, since End may have run meanwhile; grey would otherwise stay on with the filter
  // off.
  if (sprites_ != nullptr && sprites_ == gTimeStopFilterOn) sprites_->enableGrayscale();
}

}  // namespace TimeStopFilter
