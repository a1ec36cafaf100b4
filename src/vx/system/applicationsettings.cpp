#include "vx/system/applicationsettings.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <vector>

#include "vx/input/keycodes.h"
#include "vx/platform/displays.h"
#include "vx/platform/fileutil.h"
#include "vx/platform/sysinfo.h"
#include "vx/system/configexpression.h"
#include "vx/system/json.h"
#include "vx/system/logging.h"
#include "vx/system/settingsfile.h"
#include "vx/text/encoding.h"
#include "vx/text/path.h"

namespace vx {
namespace {

// The longest file name the file systems take, in UTF-8 bytes.
constexpr size_t kMaxFileNameBytes = 255;

constexpr uint64_t kDefaultVRAMsize = 32ull * 1024 * 1024;
constexpr uint64_t kDefaultStagingVRAMsize = 4ull * 1024 * 1024;
constexpr uint64_t kDefaultTransientCommandBufferSize = 16ull * 1024 * 1024;
constexpr uint64_t kDefaultDynamicVertexBufferSize = 12ull * 1024 * 1024;
constexpr uint64_t kDefaultDynamicIndexBufferSize = 4ull * 1024 * 1024;
constexpr ApplicationSettings::Size kDefaultWindowSize{1280, 720};
constexpr ApplicationSettings::Size kDefaultFullscreenSize{1920, 1080};
// The back ends the shipped appconf.json names: the program starts on them
// when that file cannot be used.
constexpr char16_t kDefaultBackEnd[] = u"Auto";

// An expression value, or the field's default when it has no byte-count value.
uint64_t byteCount(const json::Value& group, std::string_view key, uint64_t fallback) {
  return evaluateConfigExpressionUnsigned64(json::stringValue(json::member(group, key))).value_or(fallback);
}

WString wideString(const json::Value& v) { return utf8ToWide(json::stringValue(v)); }

int32_t intMember(const json::Value& group, std::string_view key) {
  return json::intValue(json::member(group, key));
}

// The first two elements of an array of at least two.
bool readPair(const json::Value& v, int32_t& first, int32_t& second) {
  if (!v.is_array() || json::arrayItems(v).size() < 2) return false;
  first = json::intValue(json::element(v, 0));
  second = json::intValue(json::element(v, 1));
  return true;
}

void readKey(const json::Value& v, int32_t& key) {
  if (v.is_string()) key = getKeyCode(wideString(v));
}

// Codes outside the key table have no name; they are written as no key.
std::string keyName(int32_t code) {
  if (code < KeyNone || code >= KeyNamedCount) code = KeyNone;
  return wideToUtf8(getKeyName(code));
}

void appendPair(std::string& out, int32_t first, int32_t second) {
  json::dump(json::Value::array({first, second}), out);
}

}  // namespace

ApplicationSettings& ApplicationSettings::getInstance() {
  static ApplicationSettings instance;
  return instance;
}

bool ApplicationSettings::initialize() {
  loadDefaults();
  loadApplicationConfig(u"appconf.json");
  loadUserPreferences(u"userprefs.json");
  if (Displays* displays = getDisplays()) fitWindowToDisplays(*displays);
  return !titleRefused_;
}

void ApplicationSettings::loadDefaults() {
  immutableVRAMsize = kDefaultVRAMsize;
  defaultVRAMsize = kDefaultVRAMsize;
  dynamicVRAMsize = kDefaultVRAMsize;
  stagingVRAMsize = kDefaultStagingVRAMsize;
  transientCommandBufferSize = kDefaultTransientCommandBufferSize;
  dynamicVertexBufferSize = kDefaultDynamicVertexBufferSize;
  dynamicIndexBufferSize = kDefaultDynamicIndexBufferSize;
  maxResourceCount = 4096;
  normalModeSize = kDefaultWindowSize;
  fullscreenSize = kDefaultFullscreenSize;

  std::lock_guard lock(mutex_);
  prefs_.windowPosition = {PositionNotSet, PositionNotSet};
  prefs_.windowedSize = kDefaultWindowSize;
  prefs_.framerate = 60;
  prefs_.fullscreen = false;
  prefs_.enableVsync = true;
  prefs_.copyScreenShotToClipboard = false;
  prefs_.screenShotKey = KeyNone;
  prefs_.screenShotDir = u"./screenshot";
  prefs_.windowedSizeResetKey = KeyF1;
  prefs_.windowPositionResetKey = KeyF2;
}

void ApplicationSettings::loadApplicationConfig(WStringView fileName) {
  titleRefused_ = false;
  const WString path = getCurrentDirectory() + WString(fileName);
  // Without a usable file the program starts on the back ends the shipped
  // file names, rather than on none.
  const auto useDefaultBackEnds = [this] {
    graphicsApi = kDefaultBackEnd;
    audioApi = kDefaultBackEnd;
    inputApi = kDefaultBackEnd;
  };
  const SettingsFile file = readSettingsFile(path);
  if (file.state != SettingsFileState::Read) {
    VX_LOG_WARNING << "The engine defaults stay: cannot read " << path << ": " << file.reason;
    useDefaultBackEnds();
    return;
  }
  std::string error;
  if (!applyApplicationConfig(file.text, &error)) {
    useDefaultBackEnds();
    VX_LOG_WARNING << path << " is not valid JSON (" << error << "); the engine defaults stay.";
  }
}

std::string ApplicationSettings::titleProblem(WStringView title) {
  if (title == u"." || title == u"..") return "it names a folder above or at My Games";
  if (title.find_first_of(u"/\\") != WStringView::npos) return "it holds a slash";
  if (wideToUtf8(title).size() > kMaxFileNameBytes) return "it is longer than a folder name may be";
  return {};
}

bool ApplicationSettings::applyApplicationConfig(std::string_view text, std::string* error) {
  const json::Value root = json::parse(text, error);
  if (root.is_null()) return false;

  // Every key replaces its field; an absent key or one of another type gives 0, false or "".
  const json::Value& system = json::member(root, "system");
  title = wideString(json::member(system, "title"));
  // The title names the preferences and save folders: it must stay one folder inside My Games.
  titleRefused_ = false;
  if (const std::string problem = titleProblem(title); !problem.empty()) {
    VX_LOG_ERROR << "appconf.json: the title \"" << title << "\" cannot name the preferences folder: " << problem
                 << ".";
    title.clear();
    titleRefused_ = true;
  }
  maxResourceCount = intMember(system, "maxResourceCount");

  const json::Value& graphics = json::member(root, "graphics");
  graphicsApi = wideString(json::member(graphics, "api"));
  immutableVRAMsize = byteCount(graphics, "immutableVRAMsize", kDefaultVRAMsize);
  defaultVRAMsize = byteCount(graphics, "defaultVRAMsize", kDefaultVRAMsize);
  dynamicVRAMsize = byteCount(graphics, "dynamicVRAMsize", kDefaultVRAMsize);
  stagingVRAMsize = byteCount(graphics, "stagingVRAMsize", kDefaultStagingVRAMsize);
  normalModeSize = {intMember(graphics, "normalModeWidth"), intMember(graphics, "normalModeHeight")};
  {
    std::lock_guard lock(mutex_);
    prefs_.enableVsync = json::boolValue(json::member(graphics, "enableVsync"));
    prefs_.framerate = intMember(graphics, "framerate");
    prefs_.windowedSize = {intMember(graphics, "normalModeWidth"), intMember(graphics, "normalModeHeight")};
  }
  fullscreenSize = {intMember(graphics, "boostModeWidth"), intMember(graphics, "boostModeHeight")};

  audioApi = wideString(json::member(json::member(root, "audio"), "api"));
  inputApi = wideString(json::member(json::member(root, "input"), "api"));

  const json::Value& renderer = json::member(root, "renderer");
  transientCommandBufferSize =
      byteCount(renderer, "transientCommandBufferSize", kDefaultTransientCommandBufferSize);
  dynamicVertexBufferSize = byteCount(renderer, "dynamicVertexBufferSize", kDefaultDynamicVertexBufferSize);
  dynamicIndexBufferSize = byteCount(renderer, "dynamicIndexBufferSize", kDefaultDynamicIndexBufferSize);
  return true;
}

WString ApplicationSettings::getUserPreferencesFolder() const {
  WString documents = getSpecialFolder(SpecialFolder::Documents);
  if (documents.empty()) return {};
  for (char16_t& c : documents) {
    if (c == u'\\') c = u'/';
  }
  return joinPath(documents, {u"My Games", title}, true);
}

bool ApplicationSettings::isAbsolutePath(WStringView path) {
  if (path.empty()) return false;
  if (path[0] == u'/' || path[0] == u'\\') return true;
  const char16_t low = path[0] & 0xFF;
  const bool letter = (low >= u'A' && low <= u'Z') || (low >= u'a' && low <= u'z');
  return letter && path.size() >= 2 && path[1] == u':';
}

void ApplicationSettings::loadUserPreferences(WStringView fileName) {
  // Without a title there is no preferences folder of this program's own.
  const WString folder = getUserPreferencesFolder();
  if (folder.empty() || title.empty()) return;
  const WString path = folder + WString(fileName);
  const SettingsFile file = readSettingsFile(path);
  // A first run has no preferences yet: nothing to report.
  if (file.state == SettingsFileState::Missing) return;
  std::string error;
  if (isDamaged(file.state)) {
    VX_LOG_WARNING << "Cannot read " << path << " (" << file.reason
                   << "); the preferences start from their defaults and the file is kept as " << fileName
                   << ".bak before it is written.";
  } else if (!applyUserPreferences(file.text, &error)) {
    VX_LOG_WARNING << path << " is not valid JSON (" << error
                   << "); the preferences are not used and the file is kept as " << fileName
                   << ".bak before it is written.";
  } else {
    return;
  }
  std::lock_guard writeLock(writeMutex_);
  keepPreferencesCopy_ = true;
}

WString ApplicationSettings::resolveScreenShotDir(WStringView dir) const {
  if (isAbsolutePath(dir)) return WString(dir);
  const WString folder = getUserPreferencesFolder();
  // Without a preferences folder the working directory is all there is.
  if (folder.empty() || title.empty()) return WString(dir);
  return normalizePath(joinPath(folder, {dir}, true));
}

bool ApplicationSettings::applyUserPreferences(std::string_view text, std::string* error) {
  const json::Value root = json::parse(text, error);
  if (root.is_null()) return false;

  // A key is used only when its value has the expected type.
  std::lock_guard lock(mutex_);
  readPair(json::member(root, "windowedSize"), prefs_.windowedSize.width, prefs_.windowedSize.height);
  readPair(json::member(root, "fullscreenSize"), fullscreenSize.width, fullscreenSize.height);
  if (const json::Value& v = json::member(root, "framerate"); v.is_number()) prefs_.framerate = json::intValue(v);
  if (const json::Value& v = json::member(root, "fullscreen"); v.is_boolean()) prefs_.fullscreen = json::boolValue(v);
  if (const json::Value& v = json::member(root, "enableVsync"); v.is_boolean()) prefs_.enableVsync = json::boolValue(v);
  if (const json::Value& v = json::member(root, "copyScreenShotToClipboard"); v.is_boolean()) {
    prefs_.copyScreenShotToClipboard = json::boolValue(v);
  }
  readKey(json::member(root, "screenShotKey"), prefs_.screenShotKey);
  if (const json::Value& v = json::member(root, "screenShotDir"); v.is_string()) {
    // A relative folder is taken from the preferences folder, not the working directory.
    prefs_.screenShotDir = resolveScreenShotDir(wideString(v));
  }
  readPair(json::member(root, "windowPosition"), prefs_.windowPosition.x, prefs_.windowPosition.y);
  readKey(json::member(root, "windowedSizeResetKey"), prefs_.windowedSizeResetKey);
  readKey(json::member(root, "windowPositionResetKey"), prefs_.windowPositionResetKey);
  return true;
}

std::string ApplicationSettings::userPreferencesText() const {
  Preferences p;
  {
    std::lock_guard lock(mutex_);
    p = prefs_;
  }
  std::string out = "{\n";
  const auto key = [&out](std::string_view name) {
    out += "  ";
    json::dumpString(name, out);
    out += ": ";
  };
  const auto next = [&out] { out += ",\n"; };
  key("windowPosition");
  appendPair(out, p.windowPosition.x, p.windowPosition.y);
  next();
  key("windowedSize");
  appendPair(out, p.windowedSize.width, p.windowedSize.height);
  next();
  key("fullscreenSize");
  appendPair(out, fullscreenSize.width, fullscreenSize.height);
  next();
  key("framerate");
  json::dump(json::Value(p.framerate), out);
  next();
  key("fullscreen");
  json::dump(json::Value(p.fullscreen), out);
  next();
  key("enableVsync");
  json::dump(json::Value(p.enableVsync), out);
  next();
  key("screenShotKey");
  json::dumpString(keyName(p.screenShotKey), out);
  next();
  key("copyScreenShotToClipboard");
  json::dump(json::Value(p.copyScreenShotToClipboard), out);
  next();
  key("screenShotDir");
  json::dumpString(wideToUtf8(p.screenShotDir), out);
  next();
  key("windowedSizeResetKey");
  json::dumpString(keyName(p.windowedSizeResetKey), out);
  next();
  key("windowPositionResetKey");
  json::dumpString(keyName(p.windowPositionResetKey), out);
  out += "\n}";
  return out;
}

bool ApplicationSettings::writeUserPreferences(WStringView fileName) {
  // The last writer takes its snapshot last, so the file ends with the newest values.
  std::lock_guard writeLock(writeMutex_);
  const std::string text = userPreferencesText();
  const WString folder = getUserPreferencesFolder();
  if (folder.empty()) {
    VX_LOG_WARNING << "The preferences are not saved: there is no home folder to keep " << fileName << " in.";
    return false;
  }
  // Without a title the folder would be My Games itself, shared by every program.
  if (title.empty()) {
    VX_LOG_WARNING << "The preferences are not saved: appconf.json gives no title to name their folder in "
                   << folder << ".";
    return false;
  }
  if (!isDirectory(folder) && !createDirectories(folder)) {
    VX_LOG_LAST_ERROR(LogWarning) << "The preferences are not saved: cannot create the folder " << folder;
    return false;
  }
  const WString path = folder + WString(fileName);
  // A file that was there but could not be used is the user's: its bytes
  // move to the one ".bak" copy before the first write over them.
  const WString bak = keepPreferencesCopy_ ? path + u".bak" : WString();
  if (!replaceWholeFile(path, text, bak)) {
    VX_LOG_LAST_ERROR(LogWarning) << "The preferences are not saved to " << path
                                  << (bak.empty() ? "" : " (the file there was to be kept as .bak first)");
    return false;
  }
  if (keepPreferencesCopy_) {
    VX_LOG_WARNING << "The preferences file that could not be used is kept as " << bak << ".";
    keepPreferencesCopy_ = false;
  }
  return true;
}

bool ApplicationSettings::saveUserPreferences() { return writeUserPreferences(u"userprefs.json"); }

void ApplicationSettings::fitWindowToDisplays(Displays& displays) {
  std::lock_guard lock(mutex_);
  const Size size = prefs_.windowedSize;
  const Point position = prefs_.windowPosition;
  const bool positionSet = position.x != PositionNotSet && position.y != PositionNotSet;
  // The display that shows the window most; a window on none is centred on the first.
  MonitorRect monitor;
  int32_t index = -1;
  if (positionSet) {
    const MonitorRect window{position.x, position.y, std::max(size.width, 1), std::max(size.height, 1)};
    index = chooseMonitor(displays, window, monitor);
  }
  if (index < 0 && displays.getDisplayCount() > 0) {
    if (displays.getDisplayRect(0, monitor)) index = 0;
    if (positionSet) prefs_.windowPosition = {PositionNotSet, PositionNotSet};
  }
  if (index >= 0 && monitor.width > 0 && monitor.height > 0) {
    prefs_.windowedSize = {std::clamp(size.width, 1, monitor.width), std::clamp(size.height, 1, monitor.height)};
  }
  if (prefs_.windowedSize != size || prefs_.windowPosition != position) {
    VX_LOG_WARNING << "The saved window (" << size.width << " x " << size.height << " at " << position.x << ", "
                   << position.y << ") does not fit the displays; it opens at " << prefs_.windowedSize.width << " x "
                   << prefs_.windowedSize.height
                   << (prefs_.windowPosition.x == PositionNotSet ? ", centred." : " where it was.");
  }
}

ApplicationSettings::Size ApplicationSettings::getWindowSize(bool fullscreen) const {
  std::lock_guard lock(mutex_);
  return fullscreen ? fullscreenSize : prefs_.windowedSize;
}

void ApplicationSettings::setWindowedSize(int32_t width, int32_t height) {
  std::lock_guard lock(mutex_);
  prefs_.windowedSize = {width, height};
}

ApplicationSettings::Point ApplicationSettings::getWindowPosition() const {
  std::lock_guard lock(mutex_);
  return prefs_.windowPosition;
}

void ApplicationSettings::setWindowPosition(int32_t x, int32_t y) {
  std::lock_guard lock(mutex_);
  prefs_.windowPosition = {x, y};
}

int32_t ApplicationSettings::getFramerate() const {
  std::lock_guard lock(mutex_);
  return prefs_.framerate;
}

void ApplicationSettings::setFramerate(int32_t framerate) {
  std::lock_guard lock(mutex_);
  prefs_.framerate = framerate;
}

bool ApplicationSettings::isFullscreen() const {
  std::lock_guard lock(mutex_);
  return prefs_.fullscreen;
}

void ApplicationSettings::setFullscreen(bool fullscreen) {
  std::lock_guard lock(mutex_);
  prefs_.fullscreen = fullscreen;
}

bool ApplicationSettings::isVsyncEnabled() const {
  std::lock_guard lock(mutex_);
  return prefs_.enableVsync;
}

void ApplicationSettings::setVsyncEnabled(bool enabled) {
  std::lock_guard lock(mutex_);
  prefs_.enableVsync = enabled;
}

bool ApplicationSettings::getCopyScreenShotToClipboard() const {
  std::lock_guard lock(mutex_);
  return prefs_.copyScreenShotToClipboard;
}

void ApplicationSettings::setCopyScreenShotToClipboard(bool copy) {
  std::lock_guard lock(mutex_);
  prefs_.copyScreenShotToClipboard = copy;
}

int32_t ApplicationSettings::getScreenShotKey() const {
  std::lock_guard lock(mutex_);
  return prefs_.screenShotKey;
}

void ApplicationSettings::setScreenShotKey(int32_t key) {
  std::lock_guard lock(mutex_);
  prefs_.screenShotKey = key;
}

WString ApplicationSettings::getScreenShotDir() const {
  WString dir;
  {
    std::lock_guard lock(mutex_);
    dir = prefs_.screenShotDir;
  }
  return resolveScreenShotDir(dir);
}

void ApplicationSettings::setScreenShotDir(WStringView dir) {
  std::lock_guard lock(mutex_);
  prefs_.screenShotDir = WString(dir);
}

int32_t ApplicationSettings::getWindowedSizeResetKey() const {
  std::lock_guard lock(mutex_);
  return prefs_.windowedSizeResetKey;
}

void ApplicationSettings::setWindowedSizeResetKey(int32_t key) {
  std::lock_guard lock(mutex_);
  prefs_.windowedSizeResetKey = key;
}

int32_t ApplicationSettings::getWindowPositionResetKey() const {
  std::lock_guard lock(mutex_);
  return prefs_.windowPositionResetKey;
}

void ApplicationSettings::setWindowPositionResetKey(int32_t key) {
  std::lock_guard lock(mutex_);
  prefs_.windowPositionResetKey = key;
}

}  // namespace vx
