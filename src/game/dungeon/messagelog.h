#pragma once
// The dungeon message log: one object for the whole run. Every line of rich
// text the game writes goes to the backlog box; a line not flagged
// backlog-only also goes to the on-screen box, and the view that the current
// dungeon registers (an IMessageLogView) hears how many rows it gained, to
// slide them in. Both boxes are rings of kCapacity entries laid out by
// RichTextLayout: the on-screen box one row per entry, the backlog box two.
//
// Initialize makes the boxes from the game's fonts once they are loaded (the
// game manager's start-up); until it succeeds, and after it failed, the boxes
// are absent and adding, clearing and drawing leave the screen alone. The
// texts as handed in are kept beside the boxes (GetLines), the last kCapacity
// of them, for the code that reads back what was said, and a listener hears
// each message as the backlog box holds it (tags stripped; the text as handed
// in while there are no boxes). Main thread only.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class GameSetting;
class RichTextLayout;

// What the log tells the on-screen view registered with it: the box it shows
// (null once the boxes go), the layout option, and the rows the box gained.
// The view lives with the screens, so the log knows it by this alone.
class IMessageLogView {
 public:
  virtual void Initialize(RichTextLayout* box) = 0;
  virtual void ApplySettings(bool easy) = 0;
  virtual void OnLinesAdded(int32_t count) = 0;

 protected:
  ~IMessageLogView() = default;
};

class MessageLog {
 public:
  static constexpr size_t kCapacity = 255;
  static constexpr int kBacklogOnly = 1;  // AddMessage's flag: the line never reaches the screen
  // Fixed box settings.
  static constexpr int32_t kPitch = 3;
  static constexpr int32_t kRubyFont = 2;
  static constexpr int32_t kBacklogColumns = 34;
  static constexpr int32_t kBacklogRowsPerLine = 2;
  // The on-screen box in the standard status layout.
  static constexpr int32_t kStandardLineHeight = 34;
  static constexpr int32_t kStandardFont = 0;
  static constexpr int32_t kStandardColumns = 27;
  static constexpr int32_t kEasyColumns = 20;

  struct Line {
    std::string text;
    bool backlogOnly = false;
  };
  using Listener = std::function<void(const Line& line)>;

  static MessageLog& getInstance();
  // The options the log and its view follow: the game's, or the defaults
  // without an options record (a tool or a test).
  static const GameSetting& Settings();
  // Whether the settings' status layout option is the easy one (0): the
  // layout ApplySettings and the view follow.
  static bool EasyLayout();
  MessageLog();
  ~MessageLog();
  MessageLog(const MessageLog&) = delete;
  MessageLog& operator=(const MessageLog&) = delete;

  // Makes both boxes over the game's fonts (GameServices) and applies the
  // layout of the current status layout option; a second call makes them
  // anew. False, with one log line, when a box cannot be made: the log then
  // has no boxes.
  bool Initialize();
  // Deletes both boxes.
  void Destroy();
  bool IsInitialized() const { return screen_ != nullptr; }
  // Gives both boxes the sprite drawer and the rich-text icon sheet with its
  // frames, for "icon" tags; nothing without boxes.
  void AttachRenderer();
  // Re-applies the on-screen box's layout-dependent settings (easy: the
  // settings' log line height, font and alignment, 20 columns; otherwise the
  // standard values) and tells the registered view.
  void ApplySettings(bool easy);
  // flag kBacklogOnly keeps the line off the screen. An empty text adds no
  // line to either box (it is kept among the texts).
  void AddMessage(const std::string& text, int flag = 0);
  // Empties both boxes and the kept texts.
  void Clear();
  const std::deque<Line>& GetLines() const { return lines_; }
  // One listener; an empty function removes it.
  void SetListener(Listener listener) { listener_ = std::move(listener); }

  // The current dungeon's view; null for none. A view unregisters itself.
  void SetView(IMessageLogView* view) { view_ = view; }
  IMessageLogView* GetView() const { return view_; }
  // Null without boxes.
  RichTextLayout* GetScreenBox() const { return screen_.get(); }
  RichTextLayout* GetBacklogBox() const { return backlog_.get(); }
  // The text of the backlog box's entries from `back` (0 the newest) down to
  // 0, tags stripped, pages joined: what a reader of the backlog sees.
  std::string BacklogText(int32_t firstBack) const;

 private:
  std::unique_ptr<RichTextLayout> screen_;
  std::unique_ptr<RichTextLayout> backlog_;
  std::deque<Line> lines_;
  Listener listener_;
  IMessageLogView* view_ = nullptr;
};
