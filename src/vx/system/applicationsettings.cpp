#include "vx/system/applicationsettings.h"

#include <algorithm>
#include <climits>
#include <initializer_list>
#include <limits>
#include <optional>
#include <variant>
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

// Window coordinates and sizes beyond this lie on no display (the window
// system's coordinates are 16-bit).
constexpr int64_t kMaxScreenCoordinate = 32767;

// A value from the preferences file for a log line, cut short when long.
std::string shownValue(const json::Value& v) {
  constexpr size_t kShown = 40;
  std::string text = json::dump(v);
  if (text.size() > kShown) {
    text.resize(kShown);
    text += "...";
  }
  return text;
}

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

void appendPair(std::string& out, int32_t first, int32_t second) {
  json::dump(json::Value::array({first, second}), out);
}
void appendPair(std::string& out, const ApplicationSettings::Size& size) { appendPair(out, size.width, size.height); }
void appendPair(std::string& out, const ApplicationSettings::Point& point) { appendPair(out, point.x, point.y); }

// Sets a pair setting's two numbers.
void setPair(ApplicationSettings::Size& size, int64_t first, int64_t second) {
  size = {static_cast<int32_t>(first), static_cast<int32_t>(second)};
}
void setPair(ApplicationSettings::Point& point, int64_t first, int64_t second) {
  point = {static_cast<int32_t>(first), static_cast<int32_t>(second)};
}

template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

}  // namespace

// What a setting holds, and so how the two files spell it.
enum class SettingType : uint8_t {
  Integer,    // a JSON number, cut to an integer
  Flag,       // true or false
  Key,        // a key name ("F1", "None"); codes outside the key table are written as "None"
  Text,       // a string
  Folder,     // a string naming a folder; a relative one lies in the preferences folder
  Pair,       // two integers: [a, b] in userprefs.json, two keys of a group in appconf.json
  ByteCount,  // an expression string ("32 * 1024 * 1024"); one with no value keeps the default
};

struct ApplicationSettings::Setting {
  using Settings = ApplicationSettings;
  using Field = std::variant<int32_t Settings::*, bool Settings::*, uint64_t Settings::*, WString Settings::*,
                             Size Settings::*, Point Settings::*>;
  static constexpr int64_t kLowest = std::numeric_limits<int32_t>::min();
  static constexpr int64_t kHighest = std::numeric_limits<int32_t>::max();

  std::string_view prefsKey = {};   // its key in userprefs.json; empty: not a preference
  std::string_view confGroup = {};  // its group in appconf.json; empty: not read there
  std::string_view confKey = {};    // its key in that group; a pair's first
  std::string_view confKey2 = {};   // a pair's second key
  SettingType type = SettingType::Integer;
  Field field = {};
  int64_t first = 0;               // the default: a number, flag, key code or a pair's first
  int64_t second = 0;              // a pair's second
  const char16_t* text = nullptr;  // a text default; none: loadDefaults leaves the text as it is
  // What the files may set a number (each of a userprefs.json pair) to, the
  // default always included: appconf.json brings one beyond to the nearer
  // end, userprefs.json names it and keeps the value in use.
  int64_t minimum = kLowest;
  int64_t maximum = kHighest;
  std::string_view help = {};
};

namespace {
using Setting = ApplicationSettings::Setting;
using Type = SettingType;
}  // namespace

// userprefs.json is written in this order; the engine configuration's own rows follow.
ApplicationSettings::SettingRows ApplicationSettings::settingRows() {
  using S = ApplicationSettings;
  static const Setting kSettings[] = {
      {.prefsKey = "windowPosition", .type = Type::Pair, .field = &S::windowPosition_, .first = PositionNotSet,
       .second = PositionNotSet, .minimum = -kMaxScreenCoordinate, .maximum = kMaxScreenCoordinate,
       .help = "where the window opens; 2147483647 centres it"},
      {.prefsKey = "windowedSize", .confGroup = "graphics", .confKey = "normalModeWidth", .confKey2 = "normalModeHeight",
       .type = Type::Pair, .field = &S::windowedSize_, .first = 1280, .second = 720, .minimum = 1,
       .maximum = kMaxScreenCoordinate, .help = "the window's size out of full screen, brought onto the displays at start-up"},
      {.prefsKey = "fullscreenSize", .confGroup = "graphics", .confKey = "boostModeWidth", .confKey2 = "boostModeHeight",
       .type = Type::Pair, .field = &S::fullscreenSize_, .first = 1920, .second = 1080, .minimum = 1,
       .maximum = kMaxScreenCoordinate, .help = "the drawing size in full screen"},
      {.prefsKey = "framerate", .confGroup = "graphics", .confKey = "framerate", .type = Type::Integer,
       .field = &S::framerate_, .first = 60, .minimum = 0, .maximum = 1000,
       .help = "frames per second without vsync; 0 does not pace the frames"},
      {.prefsKey = "fullscreen", .type = Type::Flag, .field = &S::fullscreen_, .help = "full screen instead of a window"},
      {.prefsKey = "enableVsync", .confGroup = "graphics", .confKey = "enableVsync", .type = Type::Flag,
       .field = &S::enableVsync_, .first = 1, .help = "frames wait for the display's refresh"},
      {.prefsKey = "screenShotKey", .type = Type::Key, .field = &S::screenShotKey_, .first = KeyNone,
       .minimum = KeyNone, .maximum = KeyNamedCount - 1, .help = "the key that saves a screenshot"},
      {.prefsKey = "copyScreenShotToClipboard", .type = Type::Flag, .field = &S::copyScreenShotToClipboard_,
       .help = "a screenshot also goes to the clipboard"},
      {.prefsKey = "screenShotDir", .type = Type::Folder, .field = &S::screenShotDir_, .text = u"./screenshot",
       .help = "the folder screenshots are saved in"},
      {.prefsKey = "windowedSizeResetKey", .type = Type::Key, .field = &S::windowedSizeResetKey_, .first = KeyF1,
       .minimum = KeyNone, .maximum = KeyNamedCount - 1, .help = "the key that gives the window its design size"},
      {.prefsKey = "windowPositionResetKey", .type = Type::Key, .field = &S::windowPositionResetKey_, .first = KeyF2,
       .minimum = KeyNone, .maximum = KeyNamedCount - 1, .help = "the key that centres the window"},

      {.confGroup = "system", .confKey = "title", .type = Type::Text, .field = &S::title,
       .help = "names the main window and the preferences and save folders"},
      {.confGroup = "system", .confKey = "maxResourceCount", .type = Type::Integer, .field = &S::maxResourceCount,
       .first = 4096, .help = "how many graphics resources may live at once"},
      {.confGroup = "graphics", .confKey = "api", .type = Type::Text, .field = &S::graphicsApi,
       .help = "the graphics back end: \"Auto\" or \"D3D11\""},
      {.confGroup = "graphics", .confKey = "immutableVRAMsize", .type = Type::ByteCount, .field = &S::immutableVRAMsize,
       .first = 32ll * 1024 * 1024, .help = "video memory for resources that never change"},
      {.confGroup = "graphics", .confKey = "defaultVRAMsize", .type = Type::ByteCount, .field = &S::defaultVRAMsize,
       .first = 32ll * 1024 * 1024, .help = "video memory for resources that change now and then"},
      {.confGroup = "graphics", .confKey = "dynamicVRAMsize", .type = Type::ByteCount, .field = &S::dynamicVRAMsize,
       .first = 32ll * 1024 * 1024, .help = "video memory for resources that change every frame"},
      {.confGroup = "graphics", .confKey = "stagingVRAMsize", .type = Type::ByteCount, .field = &S::stagingVRAMsize,
       .first = 4ll * 1024 * 1024, .help = "memory for uploads on their way to the video memory"},
      {.confGroup = "graphics", .confKey = "normalModeWidth", .confKey2 = "normalModeHeight", .type = Type::Pair,
       .field = &S::normalModeSize, .first = 1280, .second = 720,
       .help = "the design size; the windowed-size reset key restores it"},
      {.confGroup = "audio", .confKey = "api", .type = Type::Text, .field = &S::audioApi,
       .help = "the audio back end: \"Auto\" or \"DSound8\""},
      {.confGroup = "input", .confKey = "api", .type = Type::Text, .field = &S::inputApi,
       .help = "the input back end: \"Auto\", \"XInput\" or \"DInput\""},
      {.confGroup = "renderer", .confKey = "transientCommandBufferSize", .type = Type::ByteCount,
       .field = &S::transientCommandBufferSize, .first = 16ll * 1024 * 1024,
       .help = "the renderer's command memory for one frame"},
      {.confGroup = "renderer", .confKey = "dynamicVertexBufferSize", .type = Type::ByteCount,
       .field = &S::dynamicVertexBufferSize, .first = 12ll * 1024 * 1024,
       .help = "the renderer's vertex memory for one frame"},
      {.confGroup = "renderer", .confKey = "dynamicIndexBufferSize", .type = Type::ByteCount,
       .field = &S::dynamicIndexBufferSize, .first = 4ll * 1024 * 1024,
       .help = "the renderer's index memory for one frame"},
  };
  return {std::begin(kSettings), std::end(kSettings)};
}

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
  std::lock_guard lock(mutex_);
  for (const Setting& r : settingRows()) {
    std::visit(Overloaded{
                   [&](int32_t ApplicationSettings::*f) { this->*f = static_cast<int32_t>(r.first); },
                   [&](bool ApplicationSettings::*f) { this->*f = r.first != 0; },
                   [&](uint64_t ApplicationSettings::*f) { this->*f = static_cast<uint64_t>(r.first); },
                   [&](WString ApplicationSettings::*f) {
                     if (r.text != nullptr) this->*f = r.text;
                   },
                   [&](auto f) { setPair(this->*f, r.first, r.second); },
               },
               r.field);
  }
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

  // Every key replaces its field; an absent key or one of another type gives 0, false or "", and a
  // number beyond its range is brought to the nearer end.
  {
    std::lock_guard lock(mutex_);
    for (const Setting& r : settingRows()) {
      if (r.confGroup.empty()) continue;
      const json::Value& group = json::member(root, r.confGroup);
      std::visit(Overloaded{
                     [&](int32_t ApplicationSettings::*f) {
                       this->*f = static_cast<int32_t>(std::clamp<int64_t>(intMember(group, r.confKey), r.minimum, r.maximum));
                     },
                     [&](bool ApplicationSettings::*f) { this->*f = json::boolValue(json::member(group, r.confKey)); },
                     [&](uint64_t ApplicationSettings::*f) {
                       this->*f = byteCount(group, r.confKey, static_cast<uint64_t>(r.first));
                     },
                     [&](WString ApplicationSettings::*f) { this->*f = wideString(json::member(group, r.confKey)); },
                     [&](auto f) {
                       setPair(this->*f, std::clamp<int64_t>(intMember(group, r.confKey), r.minimum, r.maximum),
                               std::clamp<int64_t>(intMember(group, r.confKey2), r.minimum, r.maximum));
                     },
                 },
                 r.field);
    }
  }

  // The title names the preferences and save folders: it must stay one folder inside My Games.
  titleRefused_ = false;
  if (const std::string problem = titleProblem(title); !problem.empty()) {
    VX_LOG_ERROR << "appconf.json: the title \"" << title << "\" cannot name the preferences folder: " << problem
                 << ".";
    title.clear();
    titleRefused_ = true;
  }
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
  std::vector<std::string> refused;
  if (isDamaged(file.state)) {
    VX_LOG_WARNING << "Cannot read " << path << " (" << file.reason
                   << "); the preferences start from their defaults and the file is kept as " << fileName
                   << ".bak before it is written.";
  } else if (file.text.empty()) {
    // No preferences file is empty: taken as none, and written over.
    VX_LOG_WARNING << path << " holds nothing (0 bytes); the preferences start from their defaults.";
    return;
  } else if (!applyUserPreferences(file.text, &error, &refused)) {
    VX_LOG_WARNING << path << " cannot be used (" << error
                   << "); the preferences are not used and the file is kept as " << fileName
                   << ".bak before it is written.";
  } else if (!refused.empty()) {
    for (const std::string& why : refused) {
      VX_LOG_WARNING << path << ": " << why << " (the file is kept as " << fileName << ".bak before it is written).";
    }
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

bool ApplicationSettings::applyUserPreferences(std::string_view text, std::string* error,
                                               std::vector<std::string>* refused) {
  const auto fail = [error](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  if (text.empty()) return fail("it holds nothing");
  // The program writes its text alone: bytes after a zero byte are no part of it.
  if (const size_t end = text.find('\0'); end != std::string_view::npos) {
    return fail("it has " + std::to_string(text.size() - end) + " bytes after its record");
  }
  std::string parseError;
  const json::Value root = json::parse(text, &parseError);
  // Only an object holds preferences; any other value is a damaged file, not an empty one.
  if (!root.is_object()) {
    if (root.is_null() && !parseError.empty()) return fail("it is not valid JSON: " + parseError);
    return fail(std::string("it holds JSON ") + root.type_name() + ", not an object");
  }

  // A key is used only when its value is one the program writes; any other
  // value is named and the value in use stays.
  const auto refuse = [refused](std::string_view key, const json::Value& v, std::string_view why) {
    if (refused) refused->push_back("\"" + std::string(key) + "\" is " + shownValue(v) + ", " + std::string(why));
  };
  std::lock_guard lock(mutex_);
  for (const auto& member : json::objectItems(root)) {
    const std::string& key = member.first;
    const bool known = std::any_of(settingRows().begin(), settingRows().end(),
                                   [&key](const Setting& r) { return !r.prefsKey.empty() && r.prefsKey == key; });
    if (!known) refuse(key, member.second, "which is no preference; it is left out");
  }
  for (const Setting& r : settingRows()) {
    if (r.prefsKey.empty() || !root.contains(r.prefsKey)) continue;
    const json::Value& v = json::member(root, r.prefsKey);
    const auto inRange = [&r](int64_t n, int64_t fallback) { return (n >= r.minimum && n <= r.maximum) || n == fallback; };
    const auto range = [&r] { return "not " + std::to_string(r.minimum) + " to " + std::to_string(r.maximum); };
    const auto whole = [](const json::Value& n) { return n.is_number_integer() && json::intValue(n) != INT_MIN; };
    std::visit(Overloaded{
                   [&](int32_t ApplicationSettings::*f) {
                     if (r.type == Type::Key) {
                       const int32_t code = v.is_string() ? getKeyCode(wideString(v)) : KeyNone;
                       const bool none = v.is_string() && code == KeyNone && wideString(v) == getKeyName(KeyNone);
                       if (!v.is_string() || (code == KeyNone && !none) || !inRange(code, r.first)) {
                         return refuse(r.prefsKey, v, "which names no key; " + wideToUtf8(getKeyName(this->*f)) +
                                                          " stays");
                       }
                       this->*f = code;
                     } else if (!whole(v) || !inRange(json::intValue(v), r.first)) {
                       refuse(r.prefsKey, v, range() + "; " + std::to_string(this->*f) + " stays");
                     } else {
                       this->*f = json::intValue(v);
                     }
                   },
                   [&](bool ApplicationSettings::*f) {
                     if (!v.is_boolean()) return refuse(r.prefsKey, v, std::string("not true or false; ") +
                                                                           (this->*f ? "true" : "false") + " stays");
                     this->*f = json::boolValue(v);
                   },
                   [&](uint64_t ApplicationSettings::*) {},  // byte counts come from appconf.json alone
                   [&](WString ApplicationSettings::*f) {
                     if (!v.is_string()) return refuse(r.prefsKey, v, "not a string; the folder in use stays");
                     // A relative folder is taken from the preferences folder, not the working directory.
                     const WString folder = r.type == Type::Folder ? resolveScreenShotDir(wideString(v)) : wideString(v);
                     if (r.type == Type::Folder) {
                       if (const std::string why = folderWriteProblem(folder); !why.empty()) {
                         return refuse(r.prefsKey, v, "a folder screenshots cannot be saved in: " + why + "; " +
                                                          wideToUtf8(resolveScreenShotDir(this->*f)) + " stays");
                       }
                     }
                     this->*f = folder;
                   },
                   [&](auto f) {
                     const auto& pair = json::arrayItems(v);
                     const bool numbers = v.is_array() && pair.size() >= 2 && whole(pair[0]) && whole(pair[1]);
                     if (!numbers || !inRange(json::intValue(pair[0]), r.first) ||
                         !inRange(json::intValue(pair[1]), r.second)) {
                       return refuse(r.prefsKey, v, "not a pair of whole numbers from " + std::to_string(r.minimum) +
                                                        " to " + std::to_string(r.maximum) + "; the value in use stays");
                     }
                     setPair(this->*f, json::intValue(pair[0]), json::intValue(pair[1]));
                   },
               },
               r.field);
  }
  if (error) error->clear();
  return true;
}

std::string ApplicationSettings::userPreferencesText() const {
  std::string out = "{\n";
  bool first = true;
  std::lock_guard lock(mutex_);
  for (const Setting& r : settingRows()) {
    if (r.prefsKey.empty()) continue;
    if (!first) out += ",\n";
    first = false;
    out += "  ";
    json::dumpString(r.prefsKey, out);
    out += ": ";
    std::visit(Overloaded{
                   [&](int32_t ApplicationSettings::*f) {
                     const int32_t n = this->*f;
                     if (r.type != Type::Key) return json::dump(json::Value(n), out);
                     // Codes outside the key table have no name; they are written as no key.
                     const int32_t code = n < r.minimum || n > r.maximum ? KeyNone : n;
                     json::dumpString(wideToUtf8(getKeyName(code)), out);
                   },
                   [&](bool ApplicationSettings::*f) { json::dump(json::Value(this->*f), out); },
                   [&](uint64_t ApplicationSettings::*f) { json::dumpString(std::to_string(this->*f), out); },
                   [&](WString ApplicationSettings::*f) { json::dumpString(wideToUtf8(this->*f), out); },
                   [&](auto f) { appendPair(out, this->*f); },
               },
               r.field);
  }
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
  // The save thread writes the preferences after every slot save, and they
  // rarely change: a file that already holds the text is durable as it is.
  // After a failed write it is not: the rename may have come without the
  // folder's flush.
  if (!keepPreferencesCopy_ && !preferencesWriteFailed_ && readWholeFile(path) == text) return true;
  // A file that was there but could not be used is the user's: its bytes
  // move to the one ".bak" copy before the first write over them.
  const WString bak = keepPreferencesCopy_ ? path + u".bak" : WString();
  preferencesWriteFailed_ = !replaceWholeFile(path, text, bak);
  if (preferencesWriteFailed_) {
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
  const Size size = windowedSize_;
  const Point position = windowPosition_;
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
    if (positionSet) windowPosition_ = {PositionNotSet, PositionNotSet};
  }
  if (index >= 0 && monitor.width > 0 && monitor.height > 0) {
    windowedSize_ = {std::clamp(size.width, 1, monitor.width), std::clamp(size.height, 1, monitor.height)};
  }
  if (windowedSize_ != size || windowPosition_ != position) {
    VX_LOG_WARNING << "The saved window (" << size.width << " x " << size.height << " at " << position.x << ", "
                   << position.y << ") does not fit the displays; it opens at " << windowedSize_.width << " x "
                   << windowedSize_.height
                   << (windowPosition_.x == PositionNotSet ? ", centred." : " where it was.");
  }
}

}  // namespace vx
