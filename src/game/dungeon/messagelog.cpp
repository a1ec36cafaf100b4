/*
 * Takes each message into up to three places: the kept texts, the backlog box and the screen box.
 * The listener is called after the backlog has laid the text out, since it is given the text read
 * back from there, and the view is called last with the rows the screen box gained. The view holds
 * a plain pointer to the screen box, so Initialize and Destroy keep it informed when that box
 * changes.
 */
#include "game/dungeon/messagelog.h"

#include "game/render/richtextlayout.h"
#include "game/art/logiconframes.h"
#include "game/art/menuframes.h"
#include "game/save/gamesetting.h"
#include "game/services/gameservices.h"
#include "vx/system/logging.h"

namespace {

bool MakeMessageLogBox(std::unique_ptr<RichTextLayout>& box, Orrin::FontLib::CBmpFont* fonts) {
  box = std::make_unique<RichTextLayout>();
  if (!box->Init(static_cast<int32_t>(MessageLog::kCapacity), fonts, GameServices::kFontCount)) {
    // A box that failed to initialise is dropped, so a non-null box is one that can be used.
    box.reset();
    return false;
  }
  box->SetPitch(MessageLog::kPitch);
  box->SetRubyFont(MessageLog::kRubyFont);
  box->SetWidthLimit(true);
  box->SetBracket(RichTextLayout::NoBrackets);
  return true;
}

bool BacklogEndsInSpace(const std::string& text) { return !text.empty() && (text.back() == ' ' || text.back() == '\t'); }

}  // namespace

const GameSetting& MessageLog::Settings() {
  // Static, so the reference handed out stays valid when there is no options record.
  static const GameSetting defaults;
  const GameSetting* setting = GameServices::getInstance().setting;
  return setting ? *setting : defaults;
}

bool MessageLog::EasyLayout() { return Settings().standardStatusLayout == 0; }

MessageLog& MessageLog::getInstance() {
  static MessageLog log;
  return log;
}

MessageLog::MessageLog() = default;
MessageLog::~MessageLog() = default;

bool MessageLog::Initialize() {
  // The old boxes go first, so a failure below cannot leave a mix of old and new ones.
  Destroy();
  Orrin::FontLib::CBmpFont* fonts = GameServices::getInstance().fonts;
  if (fonts == nullptr || !MakeMessageLogBox(screen_, fonts) || !MakeMessageLogBox(backlog_, fonts)) {
    VX_LOG_ERROR << "Message log: its text boxes cannot be made ("
                 << (fonts == nullptr ? "the game has no fonts" : "a layout refused its ring")
                 << "); the log shows nothing";
    Destroy();
    return false;
  }
  screen_->SetMaxLines(1);
  backlog_->SetMaxLines(kBacklogRowsPerLine);
  backlog_->SetLineChars(kBacklogColumns);
  ApplySettings(EasyLayout());
  // A view made before shows the new box.
  if (view_) view_->Initialize(screen_.get());
  return true;
}

void MessageLog::Destroy() {
  // The view must let go of its pointer before the box is deleted, or it would draw from freed
  // memory.
  if (view_ && screen_) view_->Initialize(nullptr);
  screen_.reset();
  backlog_.reset();
}

void MessageLog::AttachRenderer() {
  if (!IsInitialized()) return;
  Orrin::Graphics::IOrrinSpriteDraw* sprites = GameServices::getInstance().sprites;
  vx::Texture* icons = GetMenuTexture(MenuTexture::RichTextIcons);
  screen_->SetDrawTargets(sprites, icons, kLogIconFrames);
  backlog_->SetDrawTargets(sprites, icons, kLogIconFrames);
}

void MessageLog::ApplySettings(bool easy) {
  if (screen_) {
    const GameSetting& setting = Settings();
    screen_->SetLineSpace(easy ? setting.logBoxValue : kStandardLineHeight);
    screen_->SetFont(easy ? setting.logBoxMode : kStandardFont);
    screen_->SetLineChars(easy ? kEasyColumns : kStandardColumns);
    screen_->SetAlign(easy && setting.logStyle == 1 ? RichTextLayout::AlignRight : RichTextLayout::AlignLeft);
  }
  // The view is told even without a screen box, as it keeps its own position and row count.
  if (view_) view_->ApplySettings(easy);
}

void MessageLog::AddMessage(const std::string& text, int flag) {
  const bool backlogOnly = flag == kBacklogOnly;
  // The kept texts record every call, an empty text too (a text the pool
  // lacks); the boxes take no line for it.
  if (lines_.size() >= kCapacity) lines_.pop_front();
  lines_.push_back({text, backlogOnly});
  int32_t added = 0;
  if (backlog_) added = backlog_->AddLog(text, backlogOnly);
  if (listener_) {
    // The newest entry is 0, so a message that made 2 entries is read from 1 down to 0. With none
    // added the start is -1 and the text comes out empty.
    if (backlog_) listener_(Line{BacklogText(added - 1), backlogOnly});
    else listener_(lines_.back());
  }
  if (backlogOnly || !screen_ || text.empty()) return;
  const int32_t rows = screen_->AddLog(text, false);
  if (view_) view_->OnLinesAdded(rows);
}

// The view is not told; its Draw stops at the number of entries the box still holds.
void MessageLog::Clear() {
  lines_.clear();
  if (screen_) screen_->ClearEntries();
  if (backlog_) backlog_->ClearEntries();
}

std::string MessageLog::BacklogText(int32_t firstBack) const {
  std::string text;
  if (!backlog_) return text;
  // Higher numbers are older, so counting down yields the text in reading order.
  for (int32_t back = firstBack; back >= 0; --back) {
    const RichTextEntry* entry = backlog_->GetEntry(back);
    if (entry == nullptr) continue;
    // Reset for each entry, so the first run of a new page always counts as a line change.
    int32_t line = -1;
    for (const GlyphRun& run : entry->runs) {
      if (run.isIcon() || run.isRuby() || run.text.empty()) continue;
      // A row or page break that kept no space of its own reads as one.
      if (run.line() != line && !text.empty() && !BacklogEndsInSpace(text)) text += ' ';
      line = run.line();
      text += run.text;
    }
  }
  return text;
}
