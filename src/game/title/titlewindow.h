#pragma once
// What the title windows share: their place (centred on the canvas, so
// their children are laid out around (640, 360)), the help bar's place
// inside them (the screen's origin), pictures cut from the title atlas, the
// pool texts they show, and the key tests of their event handlers.
#include <cstdint>
#include <memory>

#include "game/files/textkeyhash.h"
#include "game/state/consttext.h"
#include "game/title/titleart.h"
#include "game/ui/uievent.h"
#include "game/ui/uiobject.h"
#include "game/ui/slicedsprite.h"
#include "game/ui/uiroot.h"
#include "game/ui/uisprite.h"

namespace TitleUIObject {

inline constexpr float kWindowX = 640.0f;
inline constexpr float kWindowY = 360.0f;
// The first and second of the game's UI fonts.
inline constexpr int32_t kFirstFont = 0;
inline constexpr int32_t kSecondFont = 1;
// The labels' character spacing.
inline constexpr int32_t kTitleLabelSpacing = 3;
// The header picture's height above a window's centre, and the height of
// the band under the header of the one-message windows.
inline constexpr float kHeaderY = -264.0f;
inline constexpr int32_t kSmallBandHeight = 294;
// The warning texts' yellow.
inline constexpr int32_t kWarningColor = static_cast<int32_t>(0xFFFFEB04u);

inline void PlaceWindow(Orrin::UI::UIObject& window) { window.SetWorldPosition(kWindowX, kWindowY); }
// A help bar inside a window stands at the screen's origin.
inline void PlaceHelpBar(Orrin::UI::UIObject& bar) { bar.SetPosition(-kWindowX, -kWindowY); }

// A one-frame sprite of the texture, anchored and placed.
Orrin::UI::UISprite* NewPicture(const Orrin::UI::ScopedUITexture& texture, const Orrin::UI::UvRect& rect,
                                int32_t anchor, float x, float y, uint32_t flags = 0);
// A sliced sprite's box of an atlas rectangle.
inline Orrin::UI::SliceBox SliceBoxOf(const Orrin::UI::UvRect& r) { return {r.left, r.top, r.right, r.bottom}; }
// Replaces a sprite's frames with the rectangle (none for null) and rebuilds it.
void SetPicture(Orrin::UI::UISprite& sprite, const Orrin::UI::UvRect* rect);

// The key event of the type holding the key.
template <class Event>
bool HasKey(const Orrin::UI::UIEvent& event, int32_t key) {
  return event.GetTypeId() == Event::kTypeId && static_cast<const Orrin::UI::EvtVirtualKeyMsg&>(event).HasKey(key);
}
inline bool KeyDown(const Orrin::UI::UIEvent& event, int32_t key) {
  return HasKey<Orrin::UI::EvtVKeyDown>(event, key);
}

}  // namespace TitleUIObject
