#pragma once
// An actor animation: which frames of the actor's sprite sheet play, how fast
// and how often. Frame i of an animation is entry frames[i] + 36 x pages[i]
// of the actor's frame table (36 frames of 170 x 170 to a 1024 x 1024 page).
#include <cstdint>
#include <vector>

namespace AnimFlags {
inline constexpr uint8_t Owned = 0x1;     // the frame arrays belong to the definition
inline constexpr uint8_t Disabled = 0x4;  // never started; duration 0
}  // namespace AnimFlags

struct AnimDef {
  uint8_t flags = 0;
  int8_t loops = 1;      // plays before it ends; -1 repeats without end
  int8_t loopFrame = 0;  // where a repeat starts; 0 or less: from the beginning
  uint16_t pageWidth = 1024;
  uint16_t pageHeight = 1024;
  uint16_t frameWidth = 170;
  uint16_t frameHeight = 170;
  uint8_t columns = 6;
  uint8_t rows = 6;
  int8_t fps = 0;
  int8_t frameCount = 0;
  std::vector<uint16_t> frames;  // frame within its page, per animation frame
  std::vector<uint16_t> pages;   // page, per animation frame

  bool IsDisabled() const { return (flags & AnimFlags::Disabled) != 0; }
  // Seconds: frame count / fps; 0 for a disabled definition or no fps.
  float Duration() const;
  // The frame-table entry of animation frame i (0 outside the arrays).
  int SheetFrame(int i) const;
};

inline constexpr int kFramesPerPage = 36;
