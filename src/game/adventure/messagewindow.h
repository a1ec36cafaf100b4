#pragma once
// The adventure's message window: a framed box across the bottom of the
// 1280 x 720 canvas that shows one page of the scene's rich-text layout at a
// time, revealing it two bytes per step at the player's text speed, with the
// speaker's name on a sliding plate, a text-speed gauge, and a mark once the
// page is complete (turning; pulsing in auto mode). It animates its own
// opening and closing; every animation that is interrupted reverses from the
// point it reached, so nothing jumps.
//
// The adventure scene owns one beside its layout and decides when pages are
// added, shown and advanced; the window itself reads only the two text-speed
// keys (writing the speed back to the game settings). Also here: the
// confirmation panel the scene shows while it asks whether to leave.
//
// The key-help line is drawn through a help bar the menus provide; until one
// is set the line stays hidden. Main thread only.
#include <cstdint>

#include "game/art/spriteframe.h"

class CTextureSet;
class RichTextLayout;
class GameSetting;
namespace Orrin::InputSystem {
class QzVirtualKey;
}
namespace Orrin::Graphics {
class IOrrinSpriteDraw;
}
namespace Orrin::FontLib {
class CBmpFont;
}
namespace vx {
class Texture;
}

// The menus' key-help bar at the bottom right of the canvas.
class IHelpBar {
 public:
  virtual ~IHelpBar() = default;
  // Draws the help text of the text key, shifted right by `shift` pixels.
  virtual void Draw(const char* textKey, float shift) = 0;
  // The bar's width for the text key.
  virtual float GetWidth(const char* textKey) = 0;
};

// What the window draws with and reads, handed in by its owner. A null member
// is none (the settings' defaults hold, no key is read, nothing is drawn),
// except the two textures: those are the common set's 6 and 8 then, and
// without a set too, their pictures are not drawn.
struct MessageWindowServices {
  GameSetting* setting = nullptr;
  Orrin::InputSystem::QzVirtualKey* keys = nullptr;
  Orrin::Graphics::IOrrinSpriteDraw* sprites = nullptr;
  vx::Texture* uiTexture = nullptr;    // the frame, plate, gauge and auto mark
  vx::Texture* markTexture = nullptr;  // the page-end mark
  CTextureSet* commonTextures = nullptr;
  IHelpBar* helpBar = nullptr;
};

// The common set's texture of an index; null without the set or the entry.
vx::Texture* CommonSetTexture(const CTextureSet* set, int32_t index);

// Source rectangles of the window's pictures (left, top, right, bottom).
namespace messagewindowart {
// On the common UI texture (6).
inline constexpr Orrin::UI::UvRect FrameLeft{1.0f, 600.0f, 93.0f, 757.0f};
inline constexpr Orrin::UI::UvRect FrameMiddle{93.0f, 600.0f, 193.0f, 757.0f};
inline constexpr Orrin::UI::UvRect FrameRight{193.0f, 600.0f, 285.0f, 757.0f};
inline constexpr Orrin::UI::UvRect PlateLeft{300.0f, 600.0f, 342.0f, 655.0f};
inline constexpr Orrin::UI::UvRect PlateMiddle{342.0f, 600.0f, 362.0f, 655.0f};
inline constexpr Orrin::UI::UvRect PlateRight{362.0f, 600.0f, 404.0f, 655.0f};
inline constexpr Orrin::UI::UvRect GaugeBack{420.0f, 600.0f, 570.0f, 641.0f};
inline constexpr Orrin::UI::UvRect PipUnlit{580.0f, 600.0f, 594.0f, 614.0f};
inline constexpr Orrin::UI::UvRect PipLit{600.0f, 600.0f, 614.0f, 614.0f};
inline constexpr Orrin::UI::UvRect AutoMark{620.0f, 600.0f, 676.0f, 656.0f};
// On the common icon sheet (8).
inline constexpr Orrin::UI::UvRect PageEndMark{0.0f, 900.0f, 64.0f, 964.0f};
}  // namespace messagewindowart

class MessageWindow {
 public:
  enum Flag : uint16_t {
    Hidden = 0x0001,
    Opening = 0x0002,
    Closing = 0x0004,
    PlateHidden = 0x0008,
    PlateIn = 0x0010,
    PlateOut = 0x0020,
    GaugeHidden = 0x0040,
    GaugeIn = 0x0080,
    GaugeOut = 0x0100,
    AutoMode = 0x0200,
    ForcedScroll = 0x0400,
    HelpHidden = 0x0800,
    SimpleMode = 0x1000,
    NoEnd = 0x2000,
  };
  static constexpr uint16_t InitialFlags = Hidden | PlateHidden | GaugeHidden;
  static constexpr float AnimationSeconds = 0.2f;  // opening, closing, plate slide, gauge fade
  static constexpr float GaugeShowSeconds = 3.0f;
  static constexpr float MarkPeriod = 2.1f;
  static constexpr int32_t MaxSpeed = 4;  // shows each page at once
  static constexpr int32_t SimpleSpeed = 3;
  static constexpr int32_t RevealStepBytes = 2;
  static constexpr int SlowerKey = 26;  // virtual keys read with repeat
  static constexpr int FasterKey = 27;
  static constexpr float BodyX = 123.0f, BodyY = 572.0f;
  static constexpr float NameX = 110.0f, NameY = 514.0f;

  MessageWindow();

  void SetServices(const MessageWindowServices& services) { services_ = services; }
  // Takes the layout (not owned) and starts hidden at the settings' text speed.
  bool Init(RichTextLayout* layout);
  // As Init, keeping the layout and whether the help line is hidden.
  void Reset();

  void Hide(bool animated);
  void Show();
  void SetPage(int32_t back);
  void NextPage();
  void RevealAll();
  bool IsRevealing() const;
  bool IsIdle() const { return (flags_ & (Hidden | Opening | Closing)) == 0; }
  bool IsForcedScroll() const { return (flags_ & ForcedScroll) != 0; }
  void SetAuto(bool on) { setFlag(AutoMode, on); }
  void SetForcedScroll(bool on) { setFlag(ForcedScroll, on); }
  // The line shows only once a help bar is set.
  void SetHelpVisible(bool on);
  void SetNoEnd(bool on) { setFlag(NoEnd, on); }
  // Simple mode: speed fixed at 3 and the speed keys ignored; off restores the settings' speed.
  void SetSimple(bool on);
  // The key-help text key for the current mode.
  const char* GetHelpTextKey() const;

  void Update(float dt);
  void Draw(bool showTextWhenHidden);

  int32_t GetPage() const { return page_; }
  uint32_t GetRevealed() const { return revealed_; }
  uint8_t GetSpeed() const { return speed_; }
  uint16_t GetFlags() const { return flags_; }
  float GetMarkTimer() const { return markTimer_; }
  float GetWindowTimer() const { return windowTimer_; }
  float GetNamePlateTimer() const { return namePlateTimer_; }
  float GetGaugeTimer() const { return gaugeTimer_; }
  // The seconds between reveal steps at a speed below 4.
  static float RevealInterval(int32_t speed);
  // The plate's shift right (negative while hidden to the left).
  float GetPlateShift() const;

 private:
  void setFlag(uint16_t flag, bool on) { flags_ = static_cast<uint16_t>(on ? flags_ | flag : flags_ & ~flag); }
  bool has(uint16_t flag) const { return (flags_ & flag) != 0; }
  int32_t pageLength() const;
  int32_t pageNameWidth() const;
  void slidePlateIn();
  void readSpeedKeys();
  void drawMarks(Orrin::Graphics::IOrrinSpriteDraw* sprites);
  GameSetting* setting() const;
  Orrin::Graphics::IOrrinSpriteDraw* sprites() const;
  vx::Texture* uiTexture() const;
  vx::Texture* markTexture() const;

  RichTextLayout* layout_ = nullptr;
  int32_t page_ = -1;
  uint32_t revealed_ = 0;
  float revealTimer_ = 0.0f;
  float markTimer_ = 0.0f;
  float windowTimer_ = 0.0f;
  float namePlateTimer_ = 0.0f;
  float gaugeTimer_ = 0.0f;
  uint8_t speed_ = 1;
  uint16_t flags_ = InitialFlags;
  MessageWindowServices services_;
};

// The adventure's confirmation panel: a framed panel of four fixed texts
// shown while the scene asks whether to leave it.
class ConfirmPanel {
 public:
  void Show() { shown_ = true; }
  void Hide() { shown_ = false; }
  bool IsShown() const { return shown_; }
  // The services' sprite drawer and UI texture, and the font of the panel's
  // texts (null: the panel is drawn without them).
  void SetServices(const MessageWindowServices& services, Orrin::FontLib::CBmpFont* font) {
    services_ = services;
    font_ = font;
  }
  void Draw();

 private:
  bool shown_ = false;
  MessageWindowServices services_;
  Orrin::FontLib::CBmpFont* font_ = nullptr;
};
