#pragma once
// Tagged message text laid out into pages of positioned glyph runs, and drawn.
//
// A layout keeps a ring of entries, newest last; each entry is one page of a
// message (up to maxLines lines) made of runs: a piece of text in one font,
// colour and letter spacing at one position, a ruby reading over a base text,
// or an inline icon. Inline tags set colour, font, ruby, alignment, line
// spacing, letter spacing, indent and icons. Lines break on glyph widths: in
// Japanese anywhere, with line-start and line-end rules for punctuation and
// brackets; in English at the last space (word wrap). Every run records the
// byte offset at which it starts in its entry, so a window reveals an entry
// progressively by a count of bytes (the entry's length).
//
// The adventure scene owns one layout for its message window and backlog; the
// dungeon menus own layouts of their own for the message log. Plain data, main
// thread only. The layout holds no per-frame state: the reveal count and the
// page shown belong to the windows that draw it.
//
// Limits: a run's flags hold the reveal offset in 11 bits and the line in 2,
// so an entry holds at most MaxEntryBytes bytes and MaxLinesPerEntry lines.
// Longer pages (width limit off, long words) are cut there with a log line and
// continue on the next entry; a name longer than MaxNameBytes is cut.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/art/spriteframe.h"

namespace Orrin::FontLib {
class CBmpFont;
}
namespace Orrin::Graphics {
class IOrrinSpriteDraw;
}
namespace vx {
class Texture;
}

struct GlyphRun {
  static constexpr uint16_t OffsetMask = 0x07FF;  // bytes of the entry before the run
  static constexpr int LineShift = 11;            // line within the entry, 2 bits
  static constexpr uint16_t LineMask = 0x1800;
  static constexpr uint16_t BodyBit = 0x2000;  // message text (clear: the speaker's name)
  static constexpr uint16_t RubyBit = 0x4000;
  static constexpr uint16_t IconBit = 0x8000;

  Orrin::FontLib::CBmpFont* font = nullptr;  // null for an icon
  std::string text;
  float x = 0.0f;  // relative to the origin handed to the draw operations
  float y = 0.0f;
  float colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  int16_t pitchOrIcon = 0;  // letter spacing of a text run, icon number of an icon run
  uint16_t flags = 0;

  int32_t offset() const { return flags & OffsetMask; }
  int32_t line() const { return (flags & LineMask) >> LineShift; }
  bool isBody() const { return (flags & BodyBit) != 0; }
  bool isRuby() const { return (flags & RubyBit) != 0; }
  bool isIcon() const { return (flags & IconBit) != 0; }
  // A reveal offset past the 11 bits saturates.
  void setOffset(int32_t value);
};

struct RichTextEntry {
  static constexpr uint8_t LineCountMask = 0x7F;
  static constexpr uint8_t NamedBit = 0x80;

  std::vector<GlyphRun> runs;  // in creation order; the storage stays when the entry is reused
  int16_t length = 0;          // bytes of text (brackets included, ruby and icons not): the reveal length
  int16_t voice = -1;
  int16_t nameWidth = 0;
  int8_t height = 0;  // y of the last run plus the line spacing in effect at the end
  uint8_t lines = 0;  // line count and the named bit

  int32_t runCount() const { return static_cast<int32_t>(runs.size()); }
};

// Font, colour and letter spacing of the run that carries a message's style
// from one page to the next.
struct RunStyle {
  Orrin::FontLib::CBmpFont* font = nullptr;
  float colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  int16_t pitch = 0;
  float y = 0.0f;  // the run's y, for the entry's height
  bool valid = false;
};

class RichTextLayout {
 public:
  static constexpr int32_t MaxEntryBytes = 2047;
  static constexpr int32_t MaxLinesPerEntry = 4;
  static constexpr int32_t MaxNameBytes = 1023;
  static constexpr int32_t RubyRise = 14;  // a reading sits this many pixels above its base
  static constexpr int32_t DefaultLineSpace = 50;
  static constexpr int32_t DefaultLineChars = 30;
  static constexpr int32_t DefaultMaxLines = 2;
  static constexpr int32_t MaxCapacity = 255;

  enum Bracket : uint8_t { CornerBrackets = 0, Parentheses = 1, NoBrackets = 2 };
  enum Align : uint8_t { AlignLeft = 0, AlignCenter = 1, AlignRight = 2 };
  // flags
  static constexpr uint8_t BracketMask = 0x03;
  static constexpr uint8_t NoWidthLimitBit = 0x04;
  static constexpr uint8_t RubyHiddenBit = 0x08;
  static constexpr uint8_t AlignShift = 4;
  static constexpr uint8_t AlignMask = 0x30;

  RichTextLayout() = default;
  RichTextLayout(const RichTextLayout&) = delete;
  RichTextLayout& operator=(const RichTextLayout&) = delete;

  // Clears the layout, takes the owner's fonts (not owned; font 0 becomes the
  // default and the ruby font), resets every setting and makes the ring of
  // min(capacity, 255) entries. The language comes from the application
  // (English without one). False with no fonts or a capacity of 0.
  bool Init(int32_t capacity, Orrin::FontLib::CBmpFont* fonts, int32_t fontCount);
  // Back to the constructed state: no entries, default settings.
  void Clear();

  void SetFont(int32_t index);
  void SetRubyFont(int32_t index);
  void SetPitch(int32_t value) { pitch_ = static_cast<int8_t>(value); }
  void SetLineSpace(int32_t value) { lineSpace_ = static_cast<uint8_t>(value); }
  void SetLineChars(int32_t value) { lineChars_ = static_cast<uint16_t>(value); }
  // Brought into 1..MaxLinesPerEntry.
  void SetMaxLines(int32_t value);
  void SetAlign(int32_t value);
  void SetWidthLimit(bool on);
  void SetRubyVisible(bool on);
  // Corner brackets exist only in Japanese: style 0 becomes 2 in other languages.
  void SetBracket(int32_t style);
  // The display language (GameLanguage): brackets and word wrap follow it.
  void SetLanguage(int32_t language) { language_ = language; }
  // Where icons are drawn from; icons (the "icon" tag and the voice mark,
  // icon 0) exist only with a table.
  void SetDrawTargets(Orrin::Graphics::IOrrinSpriteDraw* spriteDraw, vx::Texture* iconTexture,
                      std::span<const Orrin::UI::UvRect> iconRects);
  int32_t GetAlign() const { return (flags_ & AlignMask) >> AlignShift; }
  int32_t GetBracket() const { return flags_ & BracketMask; }
  int32_t GetLineSpace() const { return lineSpace_; }
  int32_t GetPitch() const { return pitch_; }
  int32_t GetMaxLines() const { return maxLines_; }
  int32_t GetCapacity() const { return static_cast<int32_t>(entries_.size()); }
  int32_t GetUsed() const { return used_; }
  bool IsRubyVisible() const { return (flags_ & RubyHiddenBit) == 0; }
  // The width limit in pixels; negative when it is off.
  int32_t GetWidthLimit() const;

  // Empties every entry (storage kept).
  void ClearEntries();
  // Advances the ring (overwriting the oldest entry when full) and empties the new newest entry.
  void BeginEntry(int32_t voice);
  // A spoken message laid out page by page, each page with the speaker's name
  // (when given) and brackets; returns the number of entries added.
  int32_t AddSpeech(std::string_view text, const char* name, int32_t voice);
  // A log message page by page, without name or brackets.
  int32_t AddLog(std::string_view text, bool named);

  // What LayoutText carries from page to page of one message.
  struct Carry {
    RunStyle style;
    int32_t alignment = 0;
    int32_t lineSpacing = 0;
    int32_t indent = 0;
  };
  // Lays text out into the newest entry from (x0, y0); returns the offset in
  // text of the first byte not laid out (text.size() when all of it was).
  size_t LayoutText(std::string_view text, float x0, float y0, Carry& carry, int32_t bracket, bool wordWrap);

  // Entries are addressed by back: 0 the newest, clamped to the oldest; a
  // negative back or an empty layout yields 0 or nothing.
  int32_t GetEntryLength(int32_t back) const;
  int32_t GetEntryLineCount(int32_t back) const;
  int32_t GetNameWidth(int32_t back) const;
  int32_t GetEntryVoice(int32_t back) const;
  bool IsEntryNamed(int32_t back) const;
  const RichTextEntry* GetEntry(int32_t back) const;
  int32_t GetLineCount() const;
  struct LinePosition {
    int32_t back = 0;
    int32_t lineInEntry = 0;
  };
  // Line n counted from the newest line (1 = the last line of the newest entry).
  LinePosition FindLine(int32_t n) const;

  // The body runs of an entry, the first `revealed` bytes.
  void DrawBody(float x, float y, uint32_t revealed, int32_t back) const;
  // The name runs of an entry, whole.
  void DrawName(float x, float y, int32_t back) const;
  // count entries from firstBack + count - 1 (top) to firstBack, entryPitch
  // apart; bodies shifted by (61, 55); the entry at highlightBack in green.
  void DrawPages(float x, float y, int32_t firstBack, int32_t count, float entryPitch, int32_t highlightBack) const;
  // The message-log view: from firstBack (its lines from firstLine) towards
  // the newest, at most maxLines lines, colours times the drawer's colour.
  void DrawLog(float x, float y, int32_t firstBack, int32_t firstLine, int32_t maxLines) const;
  // Every run of an entry, colours times `colour`.
  void DrawEntry(float x, float y, int32_t back, const float colour[4]) const;

 private:
  struct LayoutState;
  friend struct LayoutState;

  const RichTextEntry* entryAt(int32_t back) const;
  RichTextEntry* newest() { return entries_.empty() ? nullptr : &entries_[current_]; }
  bool hasIcons() const { return !iconRects_.empty(); }
  void drawRun(const GlyphRun& run, float x, float y, const float colour[4], int32_t maxBytes) const;
  void drawIcon(const GlyphRun& run, float x, float y, const float colour[4]) const;
  int32_t addPages(std::string_view text, const char* name, int32_t voice, bool speech, bool named);

  std::vector<RichTextEntry> entries_;
  uint16_t current_ = 0;
  uint16_t used_ = 0;
  Orrin::FontLib::CBmpFont* fonts_ = nullptr;
  Orrin::FontLib::CBmpFont* defaultFont_ = nullptr;
  Orrin::FontLib::CBmpFont* rubyFont_ = nullptr;
  uint8_t fontCount_ = 0;
  uint8_t lineSpace_ = DefaultLineSpace;
  uint16_t lineChars_ = DefaultLineChars;
  int8_t pitch_ = 0;
  uint8_t maxLines_ = DefaultMaxLines;
  uint8_t flags_ = 0;
  int32_t language_ = 1;  // English
  Orrin::Graphics::IOrrinSpriteDraw* spriteDraw_ = nullptr;
  vx::Texture* iconTexture_ = nullptr;
  std::span<const Orrin::UI::UvRect> iconRects_;
};
