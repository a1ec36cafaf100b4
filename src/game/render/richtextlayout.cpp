/*
 * Turns tagged message text into positioned runs of text and icons, kept in a ring of entries that
 * the drawing code reads. AddSpeech and AddLog go through addPages, which opens an entry per page
 * and calls LayoutText until the text is used up. LayoutText walks the characters with a
 * LayoutState: they gather in pending, join the current run at a tag or line end, and tags shape
 * the run that follows. Carry takes style, alignment, indent and line spacing from page to page.
 * Init has to come first; font, pitch and width settings affect text laid out after them.
 */
#include "game/render/richtextlayout.h"

#include <algorithm>

#include "game/render/richtexttags.h"
#include "game/resource/bmpfont.h"
#include "game/services/gameservices.h"
#include "vx/system/logging.h"
#include "vx/text/encoding.h"

using Orrin::FontLib::CBmpFont;

namespace {

// The bracket style indexes both tables, so their order has to follow the style constants.
constexpr const char* kOpenBracket[2] = {"\xE3\x80\x8C", "\xEF\xBC\x88"};   // 「 （
constexpr const char* kCloseBracket[2] = {"\xE3\x80\x8D", "\xEF\xBC\x89"};  // 」 ）
constexpr int32_t kBracketBytes = 3;
constexpr uint32_t kNewline = '\n';

// h(font) and s(font): line height and size at the font's scale, 8 bits.
int32_t heightOf(const CBmpFont* font) {
  // A null font, as an icon run has, counts as height 0. The product loses its fraction: a line
  // height of 25 at scale 1.5 gives 37.
  return font ? static_cast<uint8_t>(static_cast<int32_t>(font->getLineHeight() * font->getScale())) : 0;
}
int32_t sizeOf(const CBmpFont* font) {
  return font ? static_cast<uint8_t>(static_cast<int32_t>(font->getSize() * font->getScale())) : 0;
}
// Rounds towards minus infinity, where plain division rounds towards zero: 3 gives 1, -3 gives -2.
int32_t floorHalf(int32_t value) { return value >= 0 ? value / 2 : -((-value + 1) / 2); }

bool isWhite(const float c[4]) { return c[0] == 1.0f && c[1] == 1.0f && c[2] == 1.0f && c[3] == 1.0f; }

}  // namespace

void GlyphRun::setOffset(int32_t value) {
  // The offset shares its field with the line number and the kind bits; the clamp keeps a large
  // value from spilling into them.
  const int32_t clamped = std::clamp<int32_t>(value, 0, OffsetMask);
  flags = static_cast<uint16_t>((flags & ~OffsetMask) | clamped);
}

// One LayoutText call: the pen, the pending text and the runs being made.
struct RichTextLayout::LayoutState {
  LayoutState(RichTextLayout& owner, RichTextEntry& target, std::string_view source, float x, float y, Carry& carried,
              bool wrap)
      : layout(owner), entry(target), text(source), x0(x), y0(y), carry(carried), wordWrap(wrap) {}

  RichTextLayout& layout;
  RichTextEntry& entry;
  std::string_view text;
  float x0;
  float y0;
  // A reference: what tags change here is what the caller's next page starts with.
  Carry& carry;
  bool wordWrap;

  size_t firstRun = 0;      // runs of this call start here
  int32_t baseLength = 0;   // the entry's length before this call
  // An index and not a pointer, because push may move the runs in memory.
  int32_t cur = -1;         // the current run
  std::string pending;      // characters since the last split or line start
  size_t pendingInput = 0;  // where the pending text starts in `text`
  int32_t wrapIndex = -1;   // pending bytes up to the last space or tab, -1 without one
  size_t wrapInput = 0;     // where the text after that space starts in `text`
  int32_t pen = 0;
  int32_t lineIndex = 0;
  bool lineHasText = false;  // something was placed on the line before the pending text
  int32_t alignStart = -1;
  int32_t ruby = -1;  // the open ruby run
  int32_t limit = -1;
  int32_t laid = 0;  // bytes moved into this call's runs
  bool cutLogged = false;

  std::vector<GlyphRun>& runs() { return entry.runs; }
  GlyphRun& current() { return entry.runs[static_cast<size_t>(cur)]; }

  GlyphRun makeDefault(float x, float y) const {
    GlyphRun run;
    run.font = layout.defaultFont_;
    run.x = x;
    run.y = y;
    run.pitchOrIcon = layout.pitch_;
    run.flags = GlyphRun::BodyBit;
    return run;
  }
  // The new run starts where the other's text ends in reveal order: offset 6 with 9 bytes gives
  // 15. The line number comes along in the flags, the text does not.
  static GlyphRun makeFrom(const GlyphRun& from, float x, float y) {
    GlyphRun run;
    run.font = from.font;
    std::copy(from.colour, from.colour + 4, run.colour);
    run.pitchOrIcon = from.pitchOrIcon;
    run.flags = from.flags;
    run.setOffset(from.offset() + static_cast<int32_t>(from.text.size()));
    run.x = x;
    run.y = y;
    return run;
  }
  int32_t push(const GlyphRun& run) {
    entry.runs.push_back(run);
    return static_cast<int32_t>(entry.runs.size()) - 1;
  }

  // The first `bytes` of the pending text join the current run.
  void join(size_t bytes) {
    bytes = std::min(bytes, pending.size());
    if (bytes == 0) return;
    current().text.append(pending, 0, bytes);
    laid += static_cast<int32_t>(bytes);
    pending.erase(0, bytes);
    lineHasText = true;
    // The wrap point is counted from the start of pending, so it moves down by what was taken
    // away: 6 becomes 3 after three bytes. At 0 the space itself has gone into the run, and no
    // wrap point is left.
    if (wrapIndex >= 0) wrapIndex = std::max<int32_t>(-1, wrapIndex - static_cast<int32_t>(bytes));
    if (wrapIndex == 0) wrapIndex = -1;
  }

  // Closes the current run when it holds text and continues in a new one after it.
  void split() {
    // Pending text still belongs to the old style, so it joins before the new run is made. An
    // empty run is used again, which lets several tags in a row shape the same run.
    join(pending.size());
    const GlyphRun& run = current();
    if (!run.text.empty()) {
      const float x = run.x + static_cast<float>(run.font->getTextWidth(std::string_view(run.text), run.pitchOrIcon));
      const GlyphRun next = makeFrom(run, x, run.y);
      cur = push(next);
    }
    // The text before the split has joined its run, so a later line break cannot go back to a
    // space in it.
    wrapIndex = -1;
  }

  void shiftAligned(int32_t lineWidth) {
    if (carry.alignment == AlignLeft || alignStart < 0 || limit < 0) return;
    // With a limit of 400 and a line of 300, right alignment moves the runs by 100 and centring by
    // 50.
    int32_t shift = limit - lineWidth;
    if (shift <= 0) return;  // past the limit: left-aligned
    if (carry.alignment == AlignCenter) shift /= 2;
    for (size_t i = static_cast<size_t>(alignStart); i < entry.runs.size(); ++i) {
      entry.runs[i].x += static_cast<float>(shift);
    }
    // The pen moves along with the runs, so a reading closed later on this line is still centred
    // over the moved base.
    pen += shift;
  }

  void centreRuby(bool withSpacing) {
    if (ruby < 0) return;
    GlyphRun& reading = entry.runs[static_cast<size_t>(ruby)];
    const int32_t spacing = withSpacing ? reading.pitchOrIcon : 0;
    const int32_t width = reading.font->getTextWidth(std::string_view(reading.text), spacing);
    const int32_t start = static_cast<int32_t>(x0 + reading.x);
    const int32_t trailing = withSpacing ? layout.pitch_ : 0;
    // start is where the base begins and pen where it ends, the latter counted from x0, hence the
    // x0 in start. Without spacing and with x0 0, a base from 40 to 100 and a reading 30 wide give
    // (40 + 100 - 30) / 2 = 55, so both have their middle at 70.
    reading.x = static_cast<float>((spacing + start + pen - trailing - width) / 2);
    // The reading shows once about half of its base is revealed.
    const GlyphRun& base = current();
    const int32_t baseEnd = base.offset() + static_cast<int32_t>(base.text.size());
    const int32_t offset = reading.offset();
    // A base of six bytes from offset 10 ends at 16; its reading came in with 11 and gets 11 + (6
    // >> 1) = 14. An empty base adds nothing.
    reading.setOffset(offset + (std::max(0, baseEnd - offset + 1) >> 1));
    ruby = -1;
  }

  // Runs a tag; false when it is not one of ours (the pending text stays).
  void runTag(const richtext::Tag& tag) {
    using richtext::ParseInt;
    // Tags that change the look of text call split first, so what was read before them keeps its
    // style. A name that matches no branch changes nothing.
    const std::string_view name = tag.name;
    if (name == "color" || name == "/color") {
      split();
      float* colour = current().colour;
      if (name == "color") {
        richtext::ParseColor(tag.value, colour);
      } else {
        // The closing tag sets white and does not return to an enclosing colour; nested tags are
        // not stacked.
        std::fill(colour, colour + 4, 1.0f);
      }
    } else if (name == "font") {
      split();
      const int32_t index = ParseInt(tag.value);
      // A number outside the font table leaves the font as it is.
      if (index >= 0 && index < layout.fontCount_) {
        GlyphRun& run = current();
        CBmpFont* font = &layout.fonts_[index];
        // Lines up the middles of the two fonts: going from height 30 to 20 moves the run down by
        // 5, from 20 to 30 up by 5.
        run.y += static_cast<float>(floorHalf(heightOf(run.font) - heightOf(font) + 1));
        run.font = font;
      }
    } else if (name == "/font") {
      split();
      current().font = layout.defaultFont_;
      // The y is worked out afresh from the line number, as endLine does it, which drops whatever
      // shifts earlier font tags added.
      current().y = static_cast<float>(carry.lineSpacing * lineIndex) + y0;
    } else if (name == "ruby") {
      // No split here: the base goes on in the current run, and cur stays on it while the reading
      // becomes a run of its own above.
      join(pending.size());
      const GlyphRun& base = current();
      GlyphRun reading = makeDefault(x0 + static_cast<float>(pen), base.y - RubyRise);
      reading.font = layout.rubyFont_;
      reading.text = tag.value;
      reading.pitchOrIcon = static_cast<int16_t>((layout.pitch_ >> 1) - 2);
      reading.flags = static_cast<uint16_t>(base.flags | GlyphRun::RubyBit);
      // Provisional: one byte past the text so far. centreRuby replaces it once the length of the
      // base is known.
      reading.setOffset(base.offset() + static_cast<int32_t>(base.text.size()) + 1);
      ruby = push(reading);
    } else if (name == "/ruby") {
      join(pending.size());
      centreRuby(true);
    } else if (name == "align" || name == "left" || name == "center" || name == "right") {
      split();
      carry.alignment = richtext::ParseAlign(name, tag.value, layout.GetAlign());
      // Alignment moves the runs from here on, so text placed earlier on the line stays where it
      // is.
      alignStart = cur;
    } else if (name == "/align" || name == "/left" || name == "/center" || name == "/right") {
      if (carry.alignment != AlignLeft && alignStart >= 0) {
        // The split comes before the shift so that the run for the following text moves too and
        // goes on right behind the aligned part.
        split();
        shiftAligned(pen);
      }
      carry.alignment = layout.GetAlign();
      alignStart = carry.alignment != AlignLeft ? cur : -1;
    } else if (name == "linespace") {
      // The value is added to the layout's own spacing: 4 on a spacing of 30 gives 34. It shows
      // from the next line on, when endLine works out a new y.
      carry.lineSpacing = std::clamp(ParseInt(tag.value) + layout.lineSpace_, -32768, 32767);
    } else if (name == "/linespace") {
      carry.lineSpacing = layout.lineSpace_;
    } else if (name == "pitch") {
      split();
      current().pitchOrIcon = static_cast<int16_t>(std::clamp(ParseInt(tag.value), -32768, 32767));
    } else if (name == "/pitch") {
      split();
      current().pitchOrIcon = layout.pitch_;
    } else if (name == "indent") {
      split();
      // Later lines start at this x until the closing tag, on following pages too, since the
      // indent lives in carry.
      carry.indent = static_cast<int32_t>(current().x - x0);
    } else if (name == "/indent") {
      split();
      carry.indent = 0;
    } else if (name == "icon") {
      const int32_t number = ParseInt(tag.value);
      // Without icons, or with a number outside the table, the tag leaves no gap in the text.
      if (!layout.hasIcons() || number < 0 || number >= static_cast<int32_t>(layout.iconRects_.size())) return;
      split();
      const Orrin::UI::UvRect& rect = layout.iconRects_[static_cast<size_t>(number)];
      const float width = rect.right - rect.left;
      const float height = rect.bottom - rect.top;
      // The follower is copied before the current run turns into an icon; afterwards the font
      // would be null and the icon bit would be passed on.
      GlyphRun next = makeFrom(current(), current().x + width, current().y);
      GlyphRun& icon = current();
      icon.font = nullptr;
      icon.flags |= GlyphRun::IconBit;
      icon.pitchOrIcon = static_cast<int16_t>(number);
      // Centres the icon on the line's font: a height of 30 and an icon of 24 move it down by 3.
      icon.y += (static_cast<float>(heightOf(next.font)) - height) * 0.5f;
      cur = push(next);
      pen += static_cast<int32_t>(width);
      // An icon counts as content, so the line may break right after it.
      lineHasText = true;
    }
  }

  // Ends the line at a break or newline; true when the page is full. `stopAt`
  // receives where the next page begins.
  bool endLine(bool isBreak, size_t charInput, size_t afterChar, size_t& stopAt) {
    size_t carriedInput = charInput;
    int32_t carriedWidth = 0;
    bool carried = false;
    if (isBreak && wordWrap && (wrapIndex > 0 || lineHasText)) {
      // The partial word moves to the next line; a word alone on its line breaks instead.
      if (wrapIndex > 0) {
        // In "the quick", with the break inside "quick", "the " joins this line and "quick" stays
        // pending for the next; carriedInput is where that word starts in the text.
        carriedInput = wrapInput;
        join(static_cast<size_t>(wrapIndex));
        pendingInput = wrapInput;
      } else {
        carriedInput = pendingInput;
      }
      carried = !pending.empty();
      if (carried) carriedWidth = current().font->getTextWidth(std::string_view(pending), current().pitchOrIcon);
    } else {
      join(pending.size());
    }
    // The carried word is no part of this line, so its width is left out before aligning.
    shiftAligned(pen - carriedWidth);
    const int32_t lineEndPen = pen - carriedWidth;
    pen = carry.indent;
    ++lineIndex;
    lineHasText = false;
    wrapIndex = -1;
    if (lineIndex >= layout.maxLines_) {
      if (ruby >= 0) {
        // centreRuby reads the pen, which already stands at the next line's start, so the end of
        // the finished line is put back first.
        pen = lineEndPen;
        centreRuby(false);
      }
      // The carried word can be dropped here because stopAt points at its start and the next page
      // lays it out again. After a newline the next page starts behind the newline.
      pending.clear();
      stopAt = !isBreak ? afterChar : (carried ? carriedInput : charInput);
      return true;
    }
    const GlyphRun& closed = current();
    GlyphRun next = makeFrom(closed, x0 + static_cast<float>(carry.indent),
                             y0 + static_cast<float>(lineIndex * carry.lineSpacing));
    next.flags = static_cast<uint16_t>((next.flags & ~GlyphRun::LineMask) | (lineIndex << GlyphRun::LineShift));
    cur = push(next);
    // A reading still open at the break moves to the new line, where its base goes on.
    if (ruby >= 0) {
      entry.runs[static_cast<size_t>(ruby)].x = x0 + static_cast<float>(carry.indent);
      entry.runs[static_cast<size_t>(ruby)].y = current().y - RubyRise;
    }
    // Alignment has to start at the new line's run, or the finished line would be shifted a second
    // time.
    if (carry.alignment != AlignLeft) alignStart = cur;
    if (pending.empty()) pendingInput = afterChar;
    return false;
  }

  bool breakHere(uint32_t code) {
    if (limit < 0 || (!lineHasText && pending.empty())) return false;  // a line takes at least one character
    // A character that must not start a line stays on this one even past the limit.
    if (pen >= limit && !richtext::IsLineStartForbidden(code)) return true;
    // A character that must not end a line goes to the next one early: with a limit of 400 and a
    // font size of 20, from pen 380 on.
    return pen >= limit - sizeOf(current().font) && richtext::IsLineEndForbidden(code);
  }

  // Would one more character of `bytes` overflow the entry's reveal offsets?
  bool overflows(size_t bytes) {
    // Room for the closing bracket is held back, since it is added after the last character has
    // been accepted.
    const int64_t total = int64_t(baseLength) + laid + int64_t(pending.size()) + int64_t(bytes) + kBracketBytes;
    if (total <= MaxEntryBytes) return false;
    if (!cutLogged) {
      VX_LOG_WARNING << "Rich text: a page reached " << MaxEntryBytes << " bytes; the text goes on in the next entry";
      cutLogged = true;
    }
    return true;
  }
};

// Clear runs first, so pitch, spacing, brackets and draw targets have to be set after Init. The
// font array is not copied and must outlive the layout's use of it.
bool RichTextLayout::Init(int32_t capacity, CBmpFont* fonts, int32_t fontCount) {
  Clear();
  if (fonts == nullptr || fontCount <= 0 || capacity <= 0) {
    VX_LOG_ERROR << "Rich text: Init needs fonts and a capacity (fonts " << fontCount << ", capacity " << capacity
                 << ")";
    return false;
  }
  fonts_ = fonts;
  defaultFont_ = rubyFont_ = &fonts[0];
  fontCount_ = static_cast<uint8_t>(std::min(fontCount, 255));
  entries_.resize(static_cast<size_t>(std::min(capacity, MaxCapacity)));
  for (RichTextEntry& entry : entries_) entry.runs.reserve(16);
  // Has to be read before SetBracket, which depends on it; addPages uses it to choose word
  // wrapping.
  language_ = GameServices::getInstance().language;
  // The starting style is corner brackets, which only Japanese shows.
  SetBracket(GetBracket());
  return true;
}

void RichTextLayout::Clear() {
  entries_.clear();
  entries_.shrink_to_fit();
  // With no entries and no fonts, adding text returns 0 pages until the next Init.
  current_ = used_ = 0;
  fonts_ = defaultFont_ = rubyFont_ = nullptr;
  fontCount_ = 0;
  lineSpace_ = DefaultLineSpace;
  lineChars_ = DefaultLineChars;
  pitch_ = 0;
  maxLines_ = DefaultMaxLines;
  flags_ = 0;
  language_ = GameLanguage::English;
  spriteDraw_ = nullptr;
  iconTexture_ = nullptr;
  iconRects_ = {};
}

void RichTextLayout::SetFont(int32_t index) {
  // An index out of range keeps the font in use. Runs hold their own font, so entries already laid
  // out do not change.
  if (fonts_ && index >= 0 && index < fontCount_) defaultFont_ = &fonts_[index];
}
void RichTextLayout::SetRubyFont(int32_t index) {
  if (fonts_ && index >= 0 && index < fontCount_) rubyFont_ = &fonts_[index];
}
void RichTextLayout::SetMaxLines(int32_t value) {
  maxLines_ = static_cast<uint8_t>(std::clamp(value, 1, MaxLinesPerEntry));
}
void RichTextLayout::SetAlign(int32_t value) {
  flags_ = static_cast<uint8_t>((flags_ & ~AlignMask) | ((value & 0x3) << AlignShift));
}
void RichTextLayout::SetWidthLimit(bool on) {
  // The bit is stored inverted, like the one for readings, so that flags_ = 0 in Clear means both
  // are on.
  flags_ = static_cast<uint8_t>(on ? flags_ & ~NoWidthLimitBit : flags_ | NoWidthLimitBit);
}
void RichTextLayout::SetRubyVisible(bool on) {
  flags_ = static_cast<uint8_t>(on ? flags_ & ~RubyHiddenBit : flags_ | RubyHiddenBit);
}
void RichTextLayout::SetBracket(int32_t style) {
  const int32_t bits = (style == CornerBrackets && language_ != GameLanguage::Japanese) ? NoBrackets : (style & 0x3);
  flags_ = static_cast<uint8_t>((flags_ & ~BracketMask) | bits);
}
void RichTextLayout::SetDrawTargets(Orrin::Graphics::IOrrinSpriteDraw* spriteDraw, vx::Texture* iconTexture,
                                    std::span<const Orrin::UI::UvRect> iconRects) {
  // The layout keeps the pointers and a span, so the drawer, the texture and the rectangles have
  // to outlive their use here. Icon tags need the rectangles at layout time already.
  spriteDraw_ = spriteDraw;
  iconTexture_ = iconTexture;
  iconRects_ = iconRects;
}

int32_t RichTextLayout::GetWidthLimit() const {
  if ((flags_ & NoWidthLimitBit) != 0) return -1;
  // A pitch of 2, a size of 24 and 20 characters give 520. The default font sets the measure, so a
  // larger font from a tag fits fewer characters.
  return (pitch_ + sizeOf(defaultFont_)) * lineChars_;
}

void RichTextLayout::ClearEntries() {
  for (RichTextEntry& entry : entries_) {
    // clear keeps the run storage for reuse; fonts and settings stay as they are.
    entry.runs.clear();
    entry.length = entry.nameWidth = 0;
    entry.voice = -1;
    entry.height = 0;
    entry.lines = 0;
  }
  current_ = used_ = 0;
}

void RichTextLayout::BeginEntry(int32_t voice) {
  if (entries_.empty()) return;
  const auto capacity = static_cast<uint16_t>(entries_.size());
  if (used_ < capacity) {
    current_ = used_++;
  } else {
    // Once the ring is full the oldest entry is overwritten: with capacity 3 and current_ 2 the
    // next one is 0.
    current_ = static_cast<uint16_t>((current_ + 1) % capacity);
  }
  RichTextEntry& entry = entries_[current_];
  entry.runs.clear();
  entry.length = entry.nameWidth = 0;
  entry.height = 0;
  entry.lines = 0;
  entry.voice = static_cast<int16_t>(voice < 0 ? -1 : voice);
}

size_t RichTextLayout::LayoutText(std::string_view text, float x0, float y0, Carry& carry, int32_t bracket,
                                  bool wordWrap) {
  RichTextEntry* target = newest();
  // With nowhere to lay out, the text counts as used up, so a caller looping on the result comes
  // to an end.
  if (target == nullptr || defaultFont_ == nullptr) return text.size();
  LayoutState s(*this, *target, text, x0, y0, carry, wordWrap);
  s.firstRun = target->runs.size();
  s.baseLength = target->length;
  s.limit = GetWidthLimit();
  const bool brackets = bracket == CornerBrackets || bracket == Parentheses;

  // 1-3: the first run, the opening bracket hanging left of the origin, the carried style.
  s.cur = s.push(s.makeDefault(x0, y0));
  if (brackets) {
    const char* open = kOpenBracket[bracket];
    // The bracket hangs to the left so that the first line's text starts at the same x as the
    // lines below. It is pushed without changing cur, which stays on the empty first run.
    GlyphRun run = s.makeDefault(x0 - static_cast<float>(defaultFont_->getTextWidth(open, pitch_)), y0);
    run.text = open;
    s.push(run);
    s.laid += kBracketBytes;
  }
  // A colour or font still open at the end of the last page goes on here, with the same vertical
  // centring as the font tag.
  if (carry.style.valid && carry.style.font != nullptr) {
    GlyphRun& first = s.current();
    first.font = carry.style.font;
    std::copy(carry.style.colour, carry.style.colour + 4, first.colour);
    first.pitchOrIcon = carry.style.pitch;
    first.y += static_cast<float>(floorHalf(heightOf(defaultFont_) - heightOf(carry.style.font) + 1));
  }
  if (carry.alignment != AlignLeft) s.alignStart = s.cur;
  if (carry.indent > 0) s.current().x = x0 + static_cast<float>(carry.indent);
  s.pen = 0;

  // 4: character by character.
  size_t stopAt = text.size();
  bool stopped = false;
  const char* begin = text.data();
  const char* end = begin + text.size();
  size_t pos = 0;
  while (pos < text.size()) {
    // A '<' that does not begin a tag falls through and is laid out as an ordinary character.
    if (text[pos] == '<') {
      richtext::Tag tag;
      if (richtext::ParseTag(text, pos, tag)) {
        s.runTag(tag);
        pos = tag.end;
        continue;
      }
    }
    uint32_t code = 0;
    const uint8_t length = DecodeUtf8CodePoint(code, begin + pos, end);
    if (length == 0 || code == kInvalidCodePoint) {
      pos += std::max<size_t>(length, 1);  // not a character: skipped
      continue;
    }
    const size_t after = pos + length;
    const bool isNewline = code == kNewline;
    bool full = false;
    // A newline is exempt because it is not stored in a run and takes up no offset.
    if (!isNewline && s.overflows(length)) {
      // No room left in the entry's offsets: the page ends before this character.
      s.join(s.pending.size());
      s.shiftAligned(s.pen);
      s.centreRuby(false);
      // endLine counts a finished line in the same way; linesLaid below relies on that for a
      // stopped page.
      ++s.lineIndex;
      stopAt = pos;
      full = true;
    } else if (isNewline) {
      full = s.endLine(false, pos, after, stopAt);
    } else if (s.breakHere(code)) {
      full = s.endLine(true, pos, after, stopAt);
    }
    if (full) {
      stopped = true;
      break;
    }
    if (isNewline) {
      pos = after;
      continue;
    }
    if (s.pending.empty()) s.pendingInput = pos;
    s.pending.append(text.substr(pos, length));
    const GlyphRun& run = s.current();
    s.pen += static_cast<int32_t>(run.font->getCharWidth(code) + static_cast<float>(run.pitchOrIcon));
    if (code == ' ' || code == '\t') {
      // The space counts as part of the text before it, so it stays at the end of the old line and
      // the new one begins with the word.
      s.wrapIndex = static_cast<int32_t>(s.pending.size());
      s.wrapInput = after;
    }
    pos = after;
  }

  // 5: the rest joins, the last line is aligned, an open reading is centred.
  int32_t linesLaid = s.lineIndex + 1;
  if (stopped) {
    // lineIndex has already moved past the last line: after three full lines it is 3, whereas text
    // that ran out on the third line leaves it at 2.
    linesLaid = s.lineIndex;
  } else {
    s.join(s.pending.size());
    s.shiftAligned(s.pen);
    s.centreRuby(false);
  }

  // Capture the style before a closing bracket can take the run's place.
  {
    const GlyphRun& run = s.current();
    carry.style.valid = true;
    carry.style.font = run.font;
    std::copy(run.colour, run.colour + 4, carry.style.colour);
    carry.style.pitch = run.pitchOrIcon;
    carry.style.y = run.y;
  }

  // 6: the closing bracket.
  int32_t extraBytes = 0;
  if (brackets) {
    const char* close = kCloseBracket[bracket];
    GlyphRun& run = s.current();
    // Only a run in the plain default style takes the bracket directly; otherwise it gets a
    // default run of its own below, so it does not show in a tag's colour or font.
    if (run.font == defaultFont_ && isWhite(run.colour) && run.pitchOrIcon == 0) {
      if (!run.text.empty()) {
        run.text += close;
      } else {
        // An empty last run is removed and the bracket goes to the nearest text run before it,
        // passing over readings and icons.
        target->runs.erase(target->runs.begin() + s.cur);
        for (size_t i = target->runs.size(); i-- > 0;) {
          GlyphRun& other = target->runs[i];
          if (other.isRuby() || other.isIcon()) continue;
          other.text += close;
          if (i < s.firstRun) extraBytes = kBracketBytes;
          break;
        }
      }
    } else {
      const float x = run.x + static_cast<float>(run.font->getTextWidth(std::string_view(run.text), run.pitchOrIcon));
      GlyphRun follower = s.makeDefault(x, run.y);
      // The line number is kept, while the old offset and the reading bit are cleared before the
      // new offset goes in.
      follower.flags = static_cast<uint16_t>((run.flags & ~GlyphRun::OffsetMask & ~GlyphRun::RubyBit) |
                                             GlyphRun::BodyBit);
      follower.setOffset(run.offset() + static_cast<int32_t>(run.text.size()));
      follower.text = close;
      s.push(follower);
    }
  }

  // 7: the entry's length and line count.
  int32_t bytes = extraBytes;
  // Readings are left out, as the reveal count runs over the base text. The min guards the start
  // index after the erase above.
  for (size_t i = std::min(s.firstRun, target->runs.size()); i < target->runs.size(); ++i) {
    if (!target->runs[i].isRuby()) bytes += static_cast<int32_t>(target->runs[i].text.size());
  }
  target->length = static_cast<int16_t>(std::min<int32_t>(target->length + bytes, 32767));
  // Counts add up over the calls for one entry: a one-line name and a three-line body give 4. The
  // named bit shares the byte, so the count stops at its mask.
  const int32_t lineCount = std::min<int32_t>((target->lines & RichTextEntry::LineCountMask) + linesLaid,
                                              RichTextEntry::LineCountMask);
  target->lines = static_cast<uint8_t>((target->lines & RichTextEntry::NamedBit) | lineCount);
  return stopped ? stopAt : text.size();
}

int32_t RichTextLayout::addPages(std::string_view text, const char* name, int32_t voice, bool speech, bool named) {
  if (entries_.empty() || defaultFont_ == nullptr) return 0;
  // Text ends at the first zero byte, as a C string would, even if the view is longer.
  if (const size_t terminator = text.find('\0'); terminator != std::string_view::npos) {
    text = text.substr(0, terminator);
  }
  const bool wordWrap = language_ == GameLanguage::English;
  std::string_view speaker;
  if (speech && name != nullptr) {
    speaker = name;
    if (speaker.size() > static_cast<size_t>(MaxNameBytes)) {
      // Steps back over UTF-8 continuation bytes so that the cut falls before a whole character;
      // speaker[cut] exists because the name is longer than the limit.
      size_t cut = MaxNameBytes;
      while (cut > 0 && (static_cast<uint8_t>(speaker[cut]) & 0xC0) == 0x80) --cut;
      VX_LOG_WARNING << "Rich text: a speaker's name of " << speaker.size() << " bytes is cut to " << cut;
      speaker = speaker.substr(0, cut);
    }
  }
  // One Carry serves the whole message, so a tag opened on one page still holds on the next. Empty
  // text skips the loop and makes no entry.
  Carry carry;
  carry.alignment = GetAlign();
  carry.lineSpacing = lineSpace_;
  int32_t pages = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    BeginEntry(speech ? voice : -1);
    RichTextEntry& entry = entries_[current_];
    if (speech && name != nullptr) {
      if (voice >= 0 && hasIcons()) {
        // The voice mark the backlog shows left of the name.
        const Orrin::UI::UvRect& mark = iconRects_[0];
        GlyphRun icon;
        icon.flags = GlyphRun::IconBit;
        icon.pitchOrIcon = 0;
        // Leaves a gap of 10 to the name: a mark 31 wide starts at -41.
        icon.x = -(mark.right - mark.left) - 10.0f;
        icon.y = (static_cast<float>(heightOf(defaultFont_)) - (mark.bottom - mark.top)) * 0.5f;
        entry.runs.push_back(icon);
      }
      // The name has its own Carry, so tags in it do not reach the body.
      Carry nameCarry;
      nameCarry.lineSpacing = lineSpace_;
      LayoutText(speaker, 0.0f, 0.0f, nameCarry, NoBrackets, wordWrap);
      int32_t width = 0;
      for (GlyphRun& run : entry.runs) {
        // Has to happen before the body is laid out: the cleared bit is how DrawName and DrawBody
        // tell the two apart.
        run.flags &= static_cast<uint16_t>(~GlyphRun::BodyBit);
        if (run.isRuby() || run.font == nullptr) continue;
        width = std::max(width, static_cast<int32_t>(run.x) +
                                    run.font->getTextWidth(std::string_view(run.text), run.pitchOrIcon));
      }
      entry.nameWidth = static_cast<int16_t>(std::clamp(width, 0, 32767));
      entry.lines |= RichTextEntry::NamedBit;
    }
    // The result counts from pos, not from the start of the message.
    const size_t used = LayoutText(text.substr(pos), 0.0f, 0.0f, carry, speech ? GetBracket() : NoBrackets, wordWrap);
    entry.height = static_cast<int8_t>(static_cast<uint8_t>(static_cast<int32_t>(carry.style.y) + carry.lineSpacing));
    if (!speech && named) entry.lines |= RichTextEntry::NamedBit;
    ++pages;
    // Without this stop the loop would open entry after entry, overwriting the ring, and make no
    // progress.
    if (used == 0) {
      VX_LOG_ERROR << "Rich text: a page took no text; the rest of the message (" << text.size() - pos
                   << " bytes) is dropped";
      break;
    }
    pos += used;
  }
  return pages;
}

// Returns the pages made. The last page is at back 0, so as long as the ring holds them all, the
// first is at pages - 1.
int32_t RichTextLayout::AddSpeech(std::string_view text, const char* name, int32_t voice) {
  return addPages(text, name, voice, true, false);
}

int32_t RichTextLayout::AddLog(std::string_view text, bool named) { return addPages(text, nullptr, -1, false, named); }

const RichTextEntry* RichTextLayout::entryAt(int32_t back) const {
  if (back < 0 || used_ == 0) return nullptr;
  // A back beyond the oldest entry gives the oldest; a caller that needs to tell the difference
  // has to compare with used_.
  back = std::min<int32_t>(back, used_ - 1);
  const auto capacity = static_cast<int32_t>(entries_.size());
  // % keeps the sign in C++, hence the added capacity: with capacity 4, current_ 1 and back 3 it
  // is (-2 + 4) % 4 = 2.
  const int32_t index = ((current_ - back) % capacity + capacity) % capacity;
  return &entries_[static_cast<size_t>(index)];
}

const RichTextEntry* RichTextLayout::GetEntry(int32_t back) const { return entryAt(back); }
int32_t RichTextLayout::GetEntryLength(int32_t back) const {
  const RichTextEntry* entry = entryAt(back);
  // Counts the bytes of name, body and brackets together, without readings.
  return entry ? entry->length : 0;
}
int32_t RichTextLayout::GetEntryLineCount(int32_t back) const {
  const RichTextEntry* entry = entryAt(back);
  return entry ? entry->lines & RichTextEntry::LineCountMask : 0;
}
int32_t RichTextLayout::GetNameWidth(int32_t back) const {
  const RichTextEntry* entry = entryAt(back);
  return entry ? entry->nameWidth : 0;
}
int32_t RichTextLayout::GetEntryVoice(int32_t back) const {
  const RichTextEntry* entry = entryAt(back);
  return entry ? entry->voice : -1;
}
bool RichTextLayout::IsEntryNamed(int32_t back) const {
  const RichTextEntry* entry = entryAt(back);
  return entry && (entry->lines & RichTextEntry::NamedBit) != 0;
}

int32_t RichTextLayout::GetLineCount() const {
  int32_t total = 0;
  for (int32_t back = 0; back < used_; ++back) total += GetEntryLineCount(back);
  return total;
}

RichTextLayout::LinePosition RichTextLayout::FindLine(int32_t n) const {
  LinePosition position;
  for (int32_t back = 0; back < used_; ++back) {
    const int32_t lines = GetEntryLineCount(back);
    position.back = back;
    if (lines >= n) {
      position.lineInEntry = lines - n;
      return position;
    }
    n -= lines;
  }
  position.lineInEntry = 0;  // beyond the lines laid out: the oldest entry's first line
  return position;
}
