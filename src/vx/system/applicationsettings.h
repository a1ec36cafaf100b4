#pragma once
// The process-wide engine settings.
//
// Filled once at start-up: defaults, then "appconf.json" from the working
// directory (the engine configuration shipped with the program, never
// written), then "userprefs.json" from the user-preferences folder
// {Documents}/My Games/{title}/ (window, frame rate, screenshot and reset-key
// preferences), whose window size and position are then brought onto the
// displays. The preferences are written back when the game asks and at
// shutdown, durably (a new file moved over the old one). A missing or
// invalid file leaves the values as they were, with a WARNING (a file over
// 1 MiB is refused unread); a preferences file that was there but could not
// be used is kept as "userprefs.json.bak" before it is first written over.
// A title that cannot name a folder is refused, and start-up fails on it.
//
// The user-preference fields sit behind accessors that lock, because the
// save thread writes the preferences while the main thread may change the
// window fields. The other fields are set while the settings load and only
// read afterwards.
//
// Each setting (its keys in the two files, type, default, range and meaning)
// is declared once, in the table in applicationsettings.cpp; the defaults, the
// reading of both files and the writing of userprefs.json walk that table.
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "vx/text/wstring.h"

namespace vx {

class Displays;

class ApplicationSettings {
 public:
  struct Size {
    int32_t width = 0;
    int32_t height = 0;
    bool operator==(const Size&) const = default;
  };
  struct Point {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const Point&) const = default;
  };

  // A window position coordinate that means "not set": the window is centred.
  static constexpr int32_t PositionNotSet = 2147483647;

  // One row of the settings table (applicationsettings.cpp).
  struct Setting;

  // The one record of the process. Empty until `initialize`.
  static ApplicationSettings& getInstance();

  // A record with empty strings and every number zero, as the process-wide one starts.
  ApplicationSettings() = default;
  ApplicationSettings(const ApplicationSettings&) = delete;
  ApplicationSettings& operator=(const ApplicationSettings&) = delete;

  // Defaults, then "appconf.json", then "userprefs.json", then the window
  // brought onto the process's displays (when there are any). False when
  // appconf.json's title was refused (logged); the title is then empty.
  bool initialize();
  // Every field to its default except the title and the three back-end names.
  void loadDefaults();
  // Reads the file of that name in the working directory. When it is
  // missing, unreadable, over 1 MiB or not JSON (a WARNING), the back-end
  // names become "Auto", as the shipped appconf.json has them.
  void loadApplicationConfig(WStringView fileName);
  // Reads the file of that name in the user-preferences folder. Without a
  // title My Games itself would be that folder: nothing is read. A file that
  // is there but cannot be read (no permission, a folder, over 1 MiB) or is
  // not JSON is logged, and the next write keeps it as "<name>.bak" first.
  void loadUserPreferences(WStringView fileName);
  // Writes the file of that name in the user-preferences folder, creating the
  // folder; the file is replaced whole or not at all. False when nothing could
  // be saved (no title, no Documents folder, a system failure), with a WARNING
  // naming the path and the reason.
  bool writeUserPreferences(WStringView fileName);
  bool saveUserPreferences();

  // {Documents}/My Games/{title}/ ('/'-separated, with a final '/'); {Documents}/My Games/
  // for an empty title. Empty when there is no Documents folder, and then no
  // preferences are read or written.
  WString getUserPreferencesFolder() const;
  // True for "/…", "\…" and a drive form "X:…".
  static bool isAbsolutePath(WStringView path);
  // Empty when the title can name the preferences folder; otherwise why not
  // (".", "..", a '/' or '\', longer than a file name may be). An empty title
  // is usable but saves nothing.
  static std::string titleProblem(WStringView title);

  // A window that lies on no display is centred; a windowed size larger than
  // the display that shows the window most shrinks to it, and one below 1 x 1
  // grows to it. A WARNING tells what changed.
  void fitWindowToDisplays(Displays& displays);

  // The same steps on text instead of files.
  // False when the text is not JSON (the record is left as it was); `error`
  // then says where the parse stopped.
  bool applyApplicationConfig(std::string_view text, std::string* error = nullptr);
  // The same for the preferences, which must be a JSON object and nothing
  // after it; `error` then says why the text cannot be used. A value that is
  // no value the program writes (another type, a number beyond its range, a
  // key name of no key, a screenshot folder that cannot be written, a key that
  // is no preference) leaves the value in use as it was; `refused` gets one
  // line for each, naming the key and the value.
  bool applyUserPreferences(std::string_view text, std::string* error = nullptr,
                            std::vector<std::string>* refused = nullptr);
  // The "userprefs.json" text: fixed key order, two-space indent, no final line feed.
  std::string userPreferencesText() const;

  // The accessors of the settings the table declares (applicationsettings.cpp).
  Size getWindowSize(bool fullscreen) const { return fullscreen ? read(&ApplicationSettings::fullscreenSize_) : read(&ApplicationSettings::windowedSize_); }
  void setWindowedSize(int32_t width, int32_t height) { write(&ApplicationSettings::windowedSize_, Size{width, height}); }
  void setFullscreenSize(int32_t width, int32_t height) { write(&ApplicationSettings::fullscreenSize_, Size{width, height}); }
  Point getWindowPosition() const { return read(&ApplicationSettings::windowPosition_); }
  void setWindowPosition(int32_t x, int32_t y) { write(&ApplicationSettings::windowPosition_, Point{x, y}); }
  int32_t getFramerate() const { return read(&ApplicationSettings::framerate_); }
  void setFramerate(int32_t framerate) { write(&ApplicationSettings::framerate_, framerate); }
  bool isFullscreen() const { return read(&ApplicationSettings::fullscreen_); }
  void setFullscreen(bool fullscreen) { write(&ApplicationSettings::fullscreen_, fullscreen); }
  bool isVsyncEnabled() const { return read(&ApplicationSettings::enableVsync_); }
  void setVsyncEnabled(bool enabled) { write(&ApplicationSettings::enableVsync_, enabled); }
  bool getCopyScreenShotToClipboard() const { return read(&ApplicationSettings::copyScreenShotToClipboard_); }
  void setCopyScreenShotToClipboard(bool copy) { write(&ApplicationSettings::copyScreenShotToClipboard_, copy); }
  int32_t getScreenShotKey() const { return read(&ApplicationSettings::screenShotKey_); }
  void setScreenShotKey(int32_t key) { write(&ApplicationSettings::screenShotKey_, key); }
  // A relative folder lies in the preferences folder (in the working
  // directory without a title), before and after a save and reload alike.
  WString getScreenShotDir() const { return resolveScreenShotDir(read(&ApplicationSettings::screenShotDir_)); }
  void setScreenShotDir(WStringView dir) { write(&ApplicationSettings::screenShotDir_, WString(dir)); }
  int32_t getWindowedSizeResetKey() const { return read(&ApplicationSettings::windowedSizeResetKey_); }
  void setWindowedSizeResetKey(int32_t key) { write(&ApplicationSettings::windowedSizeResetKey_, key); }
  int32_t getWindowPositionResetKey() const { return read(&ApplicationSettings::windowPositionResetKey_); }
  void setWindowPositionResetKey(int32_t key) { write(&ApplicationSettings::windowPositionResetKey_, key); }

  // Set while the settings load, read directly afterwards.
  WString title;        // names the main window and the preferences and save folders
  WString graphicsApi;  // "Auto" or "D3D11"
  WString audioApi;     // "Auto" or "DSound8"
  WString inputApi;     // "Auto", "XInput" or "DInput"
  uint64_t immutableVRAMsize = 0;
  uint64_t defaultVRAMsize = 0;
  uint64_t dynamicVRAMsize = 0;
  uint64_t stagingVRAMsize = 0;
  uint64_t transientCommandBufferSize = 0;
  uint64_t dynamicVertexBufferSize = 0;
  uint64_t dynamicIndexBufferSize = 0;
  int32_t maxResourceCount = 0;
  Size normalModeSize;  // the design size; the windowed-size reset key restores it

 private:
  // The table of every setting, in userprefs.json's key order.
  struct SettingRows {
    const Setting* first;
    const Setting* last;
    const Setting* begin() const { return first; }
    const Setting* end() const { return last; }
  };
  static SettingRows settingRows();

  template <class T>
  T read(T ApplicationSettings::*field) const {
    std::lock_guard lock(mutex_);
    return this->*field;
  }
  template <class T>
  void write(T ApplicationSettings::*field, T value) {
    std::lock_guard lock(mutex_);
    this->*field = std::move(value);
  }

  // A relative screenshot folder taken from the preferences folder.
  WString resolveScreenShotDir(WStringView dir) const;

  bool titleRefused_ = false;  // by the last appconf read
  mutable std::mutex mutex_;  // guards the preferences below
  std::mutex writeMutex_;     // one preferences file write at a time; guards the two flags below
  bool keepPreferencesCopy_ = false;  // the file on disk could not be used: back it up before writing
  bool preferencesWriteFailed_ = false;  // the last write failed, perhaps after its rename
  Point windowPosition_;
  Size windowedSize_;
  Size fullscreenSize_;
  int32_t framerate_ = 0;
  bool fullscreen_ = false;
  bool enableVsync_ = false;
  bool copyScreenShotToClipboard_ = false;
  int32_t screenShotKey_ = 0;
  WString screenShotDir_;
  int32_t windowedSizeResetKey_ = 0;
  int32_t windowPositionResetKey_ = 0;
};

}  // namespace vx
