/*
 * Answers questions about the system: its version, working folder, language and displays. Text
 * from the os functions is parsed here into numbers, tags and paths. Display questions go through
 * the one Displays object registered with setDisplays, and without it they give empty results or a
 * computed size. The parsing and choosing steps are separate functions that take their input as
 * arguments, so they work without a real system or display behind them.
 */
#include "vx/platform/sysinfo.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <tuple>
#include <fmt/format.h>
#include <unordered_map>

#include "vx/platform/os.h"
#include "vx/text/encoding.h"

namespace vx {

namespace {

// Not owned: setDisplays just swaps the pointer, so the object must outlive its registration.
// Atomic, so any thread may read it.
std::atomic<Displays*> gDisplays{nullptr};

// Reads a decimal number at `pos`; false when there is none.
bool readNumber(std::string_view text, size_t& pos, int& value) {
  // from_chars skips no white space and takes no plus sign. On failure, a number too large for int
  // included, pos and value stay as they were.
  const char* begin = text.data() + pos;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(begin, end, value);
  if (ec != std::errc() || ptr == begin) return false;
  pos = static_cast<size_t>(ptr - text.data());
  return true;
}

// Built once, on the first call. The keys are ids of whole tags, so a language without its
// territory, such as "de", has no entry.
const std::unordered_map<uint32_t, Language>& languageTable() {
  static const std::unordered_map<uint32_t, Language> table = [] {
    struct Entry {
      const char16_t* name;
      Language id;
    };
    const Entry entries[] = {
        {u"en-US", Language::EnglishUS},      {u"en-CA", Language::EnglishUS},
        {u"en-GB", Language::EnglishUK},      {u"fr-CA", Language::FrenchCanada},
        {u"zh-CN", Language::ChineseSimplified}, {u"zh-HK", Language::ChineseTraditional},
        {u"zh-TW", Language::ChineseTraditional}, {u"nl-NL", Language::Dutch},
        {u"fr-FR", Language::French},         {u"de-DE", Language::German},
        {u"it-IT", Language::Italian},        {u"ja-JP", Language::Japanese},
        {u"ko-KR", Language::Korean},         {u"es-419", Language::SpanishLatinAmerica},
        {u"pt-BR", Language::Portuguese},     {u"pt-PT", Language::Portuguese},
        {u"ru-RU", Language::Russian},        {u"es-ES", Language::Spanish},
    };
    std::unordered_map<uint32_t, Language> map;
    for (const Entry& e : entries) map.emplace(makeStringId(WStringView(e.name)), e.id);
    return map;
  }();
  return table;
}

// Display devices the monitor rule looks at.
constexpr int kMaxMonitors = 4;

}  // namespace

Displays* getDisplays() { return gDisplays.load(); }
void setDisplays(Displays* displays) { gDisplays.store(displays); }

bool isWindowsVersionOrGreater(int, int, int) { return false; }

bool parseOsVersion(std::string_view release, int& major, int& minor, int& build) {
  int numbers[3] = {0, 0, 0};
  size_t pos = 0;
  if (!readNumber(release, pos, numbers[0])) {
    major = minor = build = 0;
    return false;
  }
  // Minor and build are optional and stay 0 when absent: "6.1.0-18-amd64" gives 6, 1, 0 and
  // "6.1-rc2" gives 6, 1, 0 too, since parsing stops at the first character that is not a dot
  // followed by a number.
  for (int i = 1; i < 3; ++i) {
    if (pos + 1 >= release.size() || release[pos] != '.') break;
    size_t next = pos + 1;
    if (!readNumber(release, next, numbers[i])) break;
    pos = next;
  }
  major = numbers[0];
  minor = numbers[1];
  build = numbers[2];
  return true;
}

bool getOsVersion(int& major, int& minor, int& build) {
  return parseOsVersion(os::osRelease(), major, minor, build);
}

WString getOsVersionString() {
  int major = 0, minor = 0, build = 0;
  // The return value can be ignored: a release that can't be parsed sets all three to 0, giving
  // "0.0.0".
  getOsVersion(major, minor, build);
  return utf8ToWide(fmt::format("{0:d}.{1:d}.{2:d}", major, minor, build));
}

WString getPlatformName() { return u"Linux"; }
WString getPlatformId() { return u"linux"; }

WString getCurrentDirectory() {
  std::string path;
  if (!os::currentDirectory(path)) return {};
  WString wide = utf8ToWide(path);
  std::replace(wide.begin(), wide.end(), u'\\', u'/');
  // The closing slash lets callers append a name directly; the root folder "/" does not get a
  // second one.
  if (wide.empty() || wide.back() != u'/') wide += u'/';
  return wide;
}

WString localeNameFromPosix(std::string_view posixLocale) {
  // language[_territory][.codeset][@modifier]
  const size_t cut = posixLocale.find_first_of(".@");
  // Without a codeset or modifier, cut is npos and the whole text is kept. "de_DE.UTF-8" becomes
  // "de_DE", then "de-DE", the form languageTable uses.
  std::string_view name = posixLocale.substr(0, cut);
  if (name.empty() || name == "C" || name == "POSIX") return {};
  WString out = utf8ToWide(name);
  std::replace(out.begin(), out.end(), u'_', u'-');
  return out;
}

Language getLanguageFromLocaleName(WStringView localeName) {
  const auto& table = languageTable();
  const auto it = table.find(makeStringId(localeName));
  return it == table.end() ? Language::Undetermined : it->second;
}

Language getSystemLanguage() { return getLanguageFromLocaleName(localeNameFromPosix(os::userLocale())); }

float getRectOverlapArea(const MonitorRect& a, const MonitorRect& b) {
  // Worked in 64 bits because x + width may exceed 32. Rectangles that merely touch have right
  // equal to left and count as no overlap.
  const int64_t left = std::max<int64_t>(a.x, b.x);
  const int64_t top = std::max<int64_t>(a.y, b.y);
  const int64_t right = std::min<int64_t>(int64_t{a.x} + a.width, int64_t{b.x} + b.width);
  const int64_t bottom = std::min<int64_t>(int64_t{a.y} + a.height, int64_t{b.y} + b.height);
  if (right <= left || bottom <= top) return 0.0f;
  return static_cast<float>((right - left) * (bottom - top));
}

int32_t chooseMonitor(Displays& displays, const MonitorRect& rect, MonitorRect& out) {
  const int count = std::min(displays.getDisplayCount(), kMaxMonitors);
  int32_t best = -1;
  float bestArea = 0.0f;
  MonitorRect bestRect;
  for (int i = 0; i < count; ++i) {
    MonitorRect monitor;
    if (!displays.getDisplayRect(i, monitor)) continue;
    const float area = getRectOverlapArea(rect, monitor);
    // Strictly greater, so a tie keeps the lower index and a monitor without overlap is never
    // chosen. With 1920 x 1080 monitors at x 0 and 1920, a 400 x 300 window at (1800, 100) covers
    // 120 x 300 = 36000 of the first and 280 x 300 = 84000 of the second, so the result is 1.
    if (area > bestArea) {
      best = i;
      bestArea = area;
      bestRect = monitor;
    }
  }
  out = best >= 0 ? bestRect : MonitorRect{};
  return best;
}

int32_t getMonitorRect(const MonitorRect& clientRect, MonitorRect& out) {
  // Read once into a local, so the pointer tested for null is the one used even if setDisplays
  // runs in between.
  Displays* displays = getDisplays();
  if (displays == nullptr) {
    out = MonitorRect{};
    return -1;
  }
  return chooseMonitor(*displays, clientRect, out);
}

std::vector<DisplaySize> filterDisplaySizes(const std::vector<DisplayMode>& modes) {
  std::vector<DisplaySize> sizes;
  for (const DisplayMode& mode : modes) {
    if (mode.width < 1280 || mode.height < 720) continue;
    const DisplaySize size{mode.width, mode.height};
    // Modes that differ only in refresh rate collapse into one size; the order of first appearance
    // is kept.
    if (std::find(sizes.begin(), sizes.end(), size) == sizes.end()) sizes.push_back(size);
  }
  return sizes;
}

DisplaySize chooseDisplaySize(const std::vector<DisplaySize>& sizes, int32_t w, int32_t h) {
  // The first size that fits wins, not the smallest, so the order of the list decides.
  for (const DisplaySize& size : sizes) {
    if (size.width >= w && size.height >= h) return size;
  }
  // Rounded up to multiples of 320 x 180 (division truncates toward zero).
  const int64_t width = (int64_t{w} + 319) / 320 * 320;
  // 2000 x 1100 becomes 2240 x 1260. Each side is rounded and clamped on its own, so small, zero
  // or negative requests end at 1920 x 1080.
  const int64_t height = (int64_t{h} + 179) / 180 * 180;
  return DisplaySize{static_cast<int32_t>(std::clamp<int64_t>(width, 1920, 7680)),
                     static_cast<int32_t>(std::clamp<int64_t>(height, 1080, 4320))};
}

std::vector<DisplaySize> getDisplayModes() {
  Displays* displays = getDisplays();
  if (displays == nullptr || displays->getDisplayCount() <= 0) return {};
  // Only display 0 is asked, as in getScreenSize. An empty list makes chooseDisplaySize fall
  // through to its rounding.
  return filterDisplaySizes(displays->getDisplayModes(0));
}

DisplaySize chooseDisplaySize(int32_t w, int32_t h) { return chooseDisplaySize(getDisplayModes(), w, h); }

DisplaySize getScreenSize() {
  Displays* displays = getDisplays();
  MonitorRect rect;
  if (displays == nullptr || displays->getDisplayCount() <= 0 || !displays->getDisplayRect(0, rect)) return {};
  return DisplaySize{rect.width, rect.height};
}

std::span<const DisplaySize> standardDisplaySizes() {
  static constexpr DisplaySize kStandardSizes[] = {{1280, 720},  {1366, 768},  {1600, 900}, {1920, 1080},
                                                   {2560, 1440}, {3200, 1800}, {3840, 2160}};
  return kStandardSizes;
}

std::vector<DisplayMode> completeDisplayModes(std::vector<DisplayMode> modes, const DisplayMode& desktop) {
  for (const DisplaySize& size : standardDisplaySizes()) {
    // A 1920 x 1200 desktop gains the four sizes from 1280 x 720 to 1920 x 1080, each at the
    // desktop's refresh rate.
    if (size.width <= desktop.width && size.height <= desktop.height) {
      modes.push_back(DisplayMode{size.width, size.height, desktop.refreshRate});
    }
  }
  const auto key = [](const DisplayMode& m) { return std::tuple(m.width, m.height, m.refreshRate); };
  std::sort(modes.begin(), modes.end(), [&](const DisplayMode& a, const DisplayMode& b) { return key(a) < key(b); });
  // unique drops only neighbours, so this relies on the sort above having put equal modes side by
  // side.
  modes.erase(std::unique(modes.begin(), modes.end()), modes.end());
  return modes;
}

DisplaySize parseVirtualDisplaySize(const char* text) {
  constexpr DisplaySize kDefault{1920, 1080};
  if (text == nullptr) return kDefault;
  const std::string_view s(text);
  size_t pos = 0;
  int width = 0, height = 0;
  // Anything but two positive numbers joined by one x gives the default as a whole: "2560x1440" is
  // taken, while "2560x", "2560 x 1440" and "2560x1440@60" all give 1920 x 1080.
  if (!readNumber(s, pos, width) || pos >= s.size() || (s[pos] != 'x' && s[pos] != 'X')) return kDefault;
  ++pos;
  if (!readNumber(s, pos, height) || pos != s.size() || width <= 0 || height <= 0) return kDefault;
  return DisplaySize{width, height};
}

}  // namespace vx
