#pragma once
// The process-wide engine settings.
//
// Filled once at start-up: defaults, then "appconf.json" from the working
// directory (the engine configuration shipped with the program, never
// written), then "userprefs.json" from the user-preferences folder
// {Documents}/My Games/{title}/ (window, frame rate, screenshot and reset-key
// preferences). The preferences are written back when the game asks and at
// shutdown. Nothing here reports errors: a missing or invalid file leaves the
// values as they were.
//
// The user-preference fields sit behind accessors that lock, because the
// save thread writes the preferences while the main thread may change the
// window fields. The other fields are set while the settings load and only
// read afterwards.
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

#include "vx/text/wstring.h"

namespace vx {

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

  // The one record of the process. Empty until `initialize`.
  static ApplicationSettings& getInstance();

  // A record with empty strings and every number zero, as the process-wide one starts.
  ApplicationSettings() = default;
  ApplicationSettings(const ApplicationSettings&) = delete;
  ApplicationSettings& operator=(const ApplicationSettings&) = delete;

  // Defaults, then "appconf.json", then "userprefs.json".
  void initialize();
  // Every field to its default except the title and the three back-end names.
  void loadDefaults();
  // Reads the file of that name in the working directory.
  void loadApplicationConfig(WStringView fileName);
  // Reads the file of that name in the user-preferences folder.
  void loadUserPreferences(WStringView fileName);
  // Writes the file of that name in the user-preferences folder, creating the folder.
  void writeUserPreferences(WStringView fileName);
  void saveUserPreferences();

  // {Documents}/My Games/{title}/ ('/'-separated, with a final '/'); {Documents}/My Games/
  // for an empty title. Empty when there is no Documents folder, and then no
  // preferences are read or written.
  WString getUserPreferencesFolder() const;
  // True for "/…", "\…" and a drive form "X:…".
  static bool isAbsolutePath(WStringView path);

  // The same steps on text instead of files.
  // False when the text is not JSON (the record is left as it was).
  bool applyApplicationConfig(std::string_view text);
  bool applyUserPreferences(std::string_view text);
  // The "userprefs.json" text: fixed key order, two-space indent, no final line feed.
  std::string userPreferencesText() const;

  Size getWindowSize(bool fullscreen) const;
  void setWindowedSize(int32_t width, int32_t height);
  Point getWindowPosition() const;
  void setWindowPosition(int32_t x, int32_t y);
  int32_t getFramerate() const;
  void setFramerate(int32_t framerate);
  bool isFullscreen() const;
  void setFullscreen(bool fullscreen);
  bool isVsyncEnabled() const;
  void setVsyncEnabled(bool enabled);
  bool getCopyScreenShotToClipboard() const;
  void setCopyScreenShotToClipboard(bool copy);
  int32_t getScreenShotKey() const;
  void setScreenShotKey(int32_t key);
  WString getScreenShotDir() const;
  void setScreenShotDir(WStringView dir);
  int32_t getWindowedSizeResetKey() const;
  void setWindowedSizeResetKey(int32_t key);
  int32_t getWindowPositionResetKey() const;
  void setWindowPositionResetKey(int32_t key);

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
  Size fullscreenSize;

 private:
  struct Preferences {
    Point windowPosition;
    Size windowedSize;
    int32_t framerate = 0;
    bool fullscreen = false;
    bool enableVsync = false;
    bool copyScreenShotToClipboard = false;
    int32_t screenShotKey = 0;
    WString screenShotDir;
    int32_t windowedSizeResetKey = 0;
    int32_t windowPositionResetKey = 0;
  };

  mutable std::mutex mutex_;  // guards prefs_
  std::mutex writeMutex_;     // one preferences file write at a time
  Preferences prefs_;
};

}  // namespace vx
