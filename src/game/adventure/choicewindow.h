#pragma once
// The choice window: two to four answers as a stack of plates in the middle
// of the canvas, the one under the cursor marked, and a short animation once
// one is confirmed (the confirmed plate glows and swells for 0.5 s, the stack
// fades out from 0.7 s and the window is finished at 0.9 s). The adventure
// shows the answers a script asks for; menu dialogs use it too.
//
// It reads no keys: its owner hands the state of up, down and decide to
// StepKeys (or moves the cursor with SetCursor and confirms with Decide),
// plays the sounds the step answers, waits for IsFinished, reads the cursor
// and clears the answers.
// One answer alone is never drawn. Main thread only.
#include <cstdint>
#include <string>

namespace Orrin::Graphics {
class IOrrinSpriteDraw;
}
namespace Orrin::FontLib {
class CBmpFont;
}
namespace vx {
class Texture;
}

class ChoiceWindow {
 public:
  static constexpr uint8_t MaxOptions = 4;
  static constexpr uint8_t NoCursor = 255;
  static constexpr float AnimationSeconds = 0.9f;
  // How much lower a lowered stack is drawn.
  static constexpr float LoweredOffset = 110.0f;
  enum Flags : uint16_t { Hidden = 0x0001, Decided = 0x0002, Lowered = 0x0004 };
  // What one frame of choice keys did, for the owner's sounds.
  struct KeyStep {
    bool moved = false;    // the cursor moved (up, down or both)
    bool decided = false;  // decide on a valid answer: the confirmation started
    bool refused = false;  // decide without a valid answer under the cursor
  };

  ChoiceWindow() = default;

  // Appends an answer while fewer than four are set; a null text is
  // ignored. Clears the confirmation and puts the cursor on the first answer.
  void Add(const char* text);
  // Empties the answers and clears the confirmation.
  void Clear();
  // Keeps only the lowered bit; no answers, cursor 0.
  void Reset();
  // Below 0: the last answer; at or past the count: the first.
  void SetCursor(int index);
  void ClearCursor() { cursor_ = NoCursor; }
  bool HasNoCursor() const { return cursor_ == NoCursor; }
  bool IsCursorValid() const { return cursor_ < count_; }
  uint8_t GetCursor() const { return cursor_; }
  uint8_t GetCount() const { return count_; }
  const std::string& GetOption(int index) const { return options_[index]; }

  // Starts the confirmation animation on the answer under the cursor.
  void Decide();
  // One frame of choice keys while undecided: up moves the cursor up (from
  // no cursor onto the first answer), down moves it down (from no cursor
  // onto the last), then decide confirms a valid cursor or is refused.
  // Nothing once decided.
  KeyStep StepKeys(bool up, bool down, bool decide);
  bool IsDecided() const { return (flags_ & Decided) != 0; }
  // Decided and the animation has run its 0.9 s.
  bool IsFinished() const { return IsDecided() && timer_ >= AnimationSeconds; }
  void Hide() { flags_ |= Hidden; }
  void Show() { flags_ &= static_cast<uint16_t>(~Hidden); }
  bool IsHidden() const { return (flags_ & Hidden) != 0; }
  void SetLowered() { flags_ |= Lowered; }
  uint16_t GetFlags() const { return flags_; }
  float GetTimer() const { return timer_; }

  // Advances the confirmation animation (capped at 0.9 s).
  void Update(float dt);
  // Draws with the services record's sprite drawer, common UI texture and main font.
  void Draw() const;
  // Draws with the given drawer, plate texture (the common UI atlas) and font;
  // nothing when hidden, with fewer than two answers or without a drawer.
  // The drawer's colour is the same afterwards; its blend mode is alpha.
  void Draw(Orrin::Graphics::IOrrinSpriteDraw* sprites, vx::Texture* plates, Orrin::FontLib::CBmpFont& font) const;

  // The top of the first row for a count of answers (lowered included); 0
  // for fewer than two.
  float FirstRowY() const;

 private:
  std::string options_[MaxOptions];
  uint8_t count_ = 0;
  uint8_t cursor_ = 0;
  uint16_t flags_ = 0;
  float timer_ = 0.0f;
};
