// libFuzzer target: arbitrary bytes (random UTF-8 and tags; see
// rich_text.dict) laid out by AddSpeech and AddLog under settings taken from
// the first bytes, then drawn at every reveal count. Every entry must keep its
// length equal to the bytes of its runs and every run inside the 11-bit reveal
// offsets and the 2-bit line index. The same text then goes through the
// message log into both of its boxes (the log's own settings, the status
// layout and the backlog-only flag from the first bytes), and its view slides
// and draws it.
//   build-fuzz/tests/fuzz/fuzz_rich_text -max_total_time=600 -dict=tests/fuzz/rich_text.dict corpus/richtext
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/render/richtextlayout.h"
#include "game/dungeon/messagelog.h"
#include "game/dungeon/messagelogview.h"
#include "game/art/logiconframes.h"
#include "game/save/gamesetting.h"
#include "game/services/gameservices.h"
#include "game/files/filesystem.h"
#include "game/resource/bmfontwriter.h"
#include "game/resource/bmpfont.h"
#include "game/resource/texturecontainer.h"
#include "vx/graphics/texture.h"
#include "font_page_stubs.h"

namespace {

struct Fixture {
  PageSource source;
  CTextureContainer container;
  NoDrawer drawer;
  std::vector<std::unique_ptr<Orrin::FontLib::CBmpFont>> fonts;
  Orrin::FontLib::CBmpFont* array = nullptr;

  Fixture() {
    container.setSource(&source);
    if (!container.initialize() || !container.addGroup(0, FileGroup::Font, true, 0)) std::abort();
  }
};

// Three fonts of sizes 24, 20, 16 with ASCII, kana and Japanese punctuation.
Orrin::FontLib::CBmpFont* makeFonts(Fixture& f) {
  static Orrin::FontLib::CBmpFont* fonts = nullptr;
  if (fonts) return fonts;
  fonts = new Orrin::FontLib::CBmpFont[3]{Orrin::FontLib::CBmpFont(&f.container),
                                          Orrin::FontLib::CBmpFont(&f.container),
                                          Orrin::FontLib::CBmpFont(&f.container)};
  for (int i = 0; i < 3; ++i) {
    Orrin::FontLib::BmFontDescription d;
    d.fontSize = uint16_t(24 - 4 * i);
    d.faceName = "fuzz";
    d.lineHeight = uint16_t(28 - 4 * i);
    d.base = 20;
    d.pageWidth = 4096;
    d.pageHeight = 64;
    d.pageNames = {"p.png"};
    uint16_t x = 0;
    auto add = [&](uint32_t id, int16_t advance) {
      Orrin::FontLib::BmFontGlyph g;
      g.id = id;
      g.x = x;
      g.width = uint16_t(advance);
      g.height = 20;
      g.advance = advance;
      d.glyphs.push_back(g);
      x = uint16_t((x + advance) % 4000);
    };
    for (uint32_t c = 0x21; c <= 0x7E; ++c) add(c, int16_t(12 - 2 * i));
    for (uint32_t c = 0x3000; c <= 0x30FF; ++c) add(c, int16_t(24 - 4 * i));
    const std::vector<uint8_t> bytes = Orrin::FontLib::writeBmFont(d);
    fonts[i].setGlyphDrawer(&f.drawer);
    if (!fonts[i].loadFromMemory(bytes.data(), bytes.size(), 0, i, "fuzz font")) std::abort();
  }
  return fonts;
}

void check(const RichTextLayout& layout) {
  for (int32_t back = 0; back < layout.GetUsed(); ++back) {
    const RichTextEntry* entry = layout.GetEntry(back);
    int32_t sum = 0;
    for (const GlyphRun& run : entry->runs) {
      if (!run.isRuby()) sum += int32_t(run.text.size());
      if (!run.isRuby() && run.offset() + int32_t(run.text.size()) > RichTextLayout::MaxEntryBytes) std::abort();
      if (run.line() >= layout.GetMaxLines()) std::abort();
    }
    if (sum != entry->length || sum > RichTextLayout::MaxEntryBytes) std::abort();
  }
}

// The message log over the fixture's fonts, with a view as a dungeon registers one.
struct LogFixture {
  GameSetting setting;
  MessageLogView view;

  explicit LogFixture(Orrin::FontLib::CBmpFont* fonts) {
    GameServices::getInstance().fonts = fonts;
    GameServices::getInstance().setting = &setting;
    if (!MessageLog::getInstance().Initialize()) std::abort();
    view.Initialize(MessageLog::getInstance().GetScreenBox());
    MessageLog::getInstance().SetView(&view);
    // Icons without a drawer or texture: laid out, never drawn.
    MessageLog::getInstance().GetScreenBox()->SetDrawTargets(nullptr, nullptr, kLogIconFrames);
    MessageLog::getInstance().GetBacklogBox()->SetDrawTargets(nullptr, nullptr, kLogIconFrames);
  }
};

void feedLog(LogFixture& f, std::string_view text, uint8_t a, uint8_t b) {
  MessageLog& log = MessageLog::getInstance();
  f.setting.standardStatusLayout = a & 0x40 ? 0 : 1;
  f.setting.logStyle = b & 0x40 ? 1 : 0;
  log.ApplySettings(f.setting.standardStatusLayout == 0);
  log.AddMessage(std::string(text), (b & 0x20) != 0 ? MessageLog::kBacklogOnly : 0);
  check(*log.GetScreenBox());
  check(*log.GetBacklogBox());
  static_cast<void>(log.BacklogText(log.GetBacklogBox()->GetUsed()));
  for (int frame = 0; frame < 4; ++frame) {
    f.view.Update(0.07f);
    f.view.Draw();
  }
  if (log.GetLines().size() >= MessageLog::kCapacity) log.Clear();
}

constexpr Orrin::UI::UvRect kIcons[3] = {{0, 0, 31, 27}, {0, 0, 24, 24}, {10, 10, 40, 30}};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Fixture fixture;
  Orrin::FontLib::CBmpFont* fonts = makeFonts(fixture);
  if (size < 4) return 0;
  RichTextLayout layout;
  if (!layout.Init(1 + data[0] % 6, fonts, 3)) std::abort();
  const uint8_t a = data[1], b = data[2], c = data[3];
  layout.SetLanguage(a & 1 ? 1 : 0);
  layout.SetBracket((a >> 1) & 3);
  layout.SetWidthLimit((a & 8) == 0);
  layout.SetRubyVisible((a & 16) == 0);
  layout.SetAlign((a >> 5) & 3);
  layout.SetMaxLines(1 + b % 5);
  layout.SetLineChars(1 + (b >> 3) % 32);
  layout.SetPitch(int8_t(c) / 16);
  layout.SetFont(c % 3);
  layout.SetRubyFont((c >> 2) % 3);
  if (c & 0x80) layout.SetDrawTargets(nullptr, nullptr, {kIcons, 3});

  // The rest: a name and a text split at the first byte 0x01.
  const std::string_view rest(reinterpret_cast<const char*>(data + 4), size - 4);
  const size_t split = rest.find('\x01');
  const std::string name(split == std::string_view::npos ? std::string_view() : rest.substr(0, split));
  const std::string_view text = split == std::string_view::npos ? rest : rest.substr(split + 1);
  const std::vector<char> exact(text.begin(), text.end());  // no terminator: reads past it are caught
  const std::string_view body(exact.data(), exact.size());

  layout.AddSpeech(body, split == std::string_view::npos ? nullptr : name.c_str(), a & 0x80 ? 3 : -1);
  check(layout);
  layout.AddLog(body, (b & 0x80) != 0);
  check(layout);
  for (int32_t back = 0; back < layout.GetUsed(); ++back) {
    for (int32_t revealed = 0; revealed <= layout.GetEntryLength(back) + 2; revealed += 7) {
      layout.DrawBody(0, 0, uint32_t(revealed), back);
    }
    layout.DrawName(0, 0, back);
  }
  layout.DrawLog(0, 0, layout.GetUsed(), 1, 4);
  const float white[4] = {1, 1, 1, 1};
  layout.DrawEntry(0, 0, 0, white);
  layout.DrawPages(0, 0, 0, 3, 180, 1);
  const int32_t lines = layout.GetLineCount();
  if (lines > 0) layout.FindLine(1 + lines / 2);
  static LogFixture logFixture(fonts);
  feedLog(logFixture, body, a, b);
  return 0;
}
