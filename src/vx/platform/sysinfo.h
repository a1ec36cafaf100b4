#pragma once
// Small platform queries: the system's name and version, the current
// directory, the user's language, the monitor that shows a rectangle and the
// display sizes offered for full screen. The rules are pure functions over
// plain values, so they can be checked without a display; the queries feed
// them from the system and from the displays (vx/platform/displays.h).
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "vx/platform/displays.h"
#include "vx/system/language.h"
#include "vx/text/wstring.h"

namespace vx {


// This is not Windows: every version check answers false.
bool isWindowsVersionOrGreater(int major, int minor, int servicePackMajor);
inline bool isWindows7OrGreater() { return isWindowsVersionOrGreater(6, 1, 0); }
inline bool isWindows7SP1OrGreater() { return isWindowsVersionOrGreater(6, 1, 1); }
inline bool isWindows8OrGreater() { return isWindowsVersionOrGreater(6, 2, 0); }
inline bool isWindows8Point1OrGreater() { return isWindowsVersionOrGreater(6, 3, 0); }
inline bool isWindows10OrGreater() { return isWindowsVersionOrGreater(10, 0, 0); }

// The kernel release's first three numbers ("6.1.0-18-amd64" gives 6, 1, 0);
// missing numbers are 0. False when the release has no leading number.
bool parseOsVersion(std::string_view release, int& major, int& minor, int& build);
bool getOsVersion(int& major, int& minor, int& build);
// "major.minor.build" of getOsVersion.
WString getOsVersionString();
// "Linux" and "linux".
WString getPlatformName();
WString getPlatformId();

// The process's current directory ending in '/', backslashes turned into '/';
// empty when it can't be read.
WString getCurrentDirectory();

// The user's locale in the "ja-JP" form from a POSIX locale value
// ("ja_JP.UTF-8@euro" gives "ja-JP"); empty for "C", "POSIX" and "".
WString localeNameFromPosix(std::string_view posixLocale);
// The language of a locale name ("es-419" gives 12); 0 when it is not in the table.
Language getLanguageFromLocaleName(WStringView localeName);
// The language of the user's locale (LC_ALL, else LC_MESSAGES, else LANG).
Language getSystemLanguage();

// The area of the two rectangles' intersection; 0 when they do not overlap.
float getRectOverlapArea(const MonitorRect& a, const MonitorRect& b);
// The display among the first four that overlaps `rect` the most (ties go to
// the lower index; the area must be positive). Returns its index and rect, or
// -1 and the empty rect. Stops at the first index the displays do not have.
int32_t chooseMonitor(Displays& displays, const MonitorRect& rect, MonitorRect& out);
// The same over the process's displays; `clientRect` is a window's client
// area in desktop coordinates.
int32_t getMonitorRect(const MonitorRect& clientRect, MonitorRect& out);

// The full-screen sizes of a mode list: at least 1280x720, each size once, in
// the list's order.
std::vector<DisplaySize> filterDisplaySizes(const std::vector<DisplayMode>& modes);
// The first size at least w x h; without one, w and h rounded up to multiples
// of 320 and 180, clamped to 1920..7680 x 1080..4320.
DisplaySize chooseDisplaySize(const std::vector<DisplaySize>& sizes, int32_t w, int32_t h);

// The first display's full-screen sizes.
std::vector<DisplaySize> getDisplayModes();
DisplaySize chooseDisplaySize(int32_t w, int32_t h);
// Size of the primary (first) display; 0 x 0 without displays.
DisplaySize getScreenSize();

// What a display layer offers as its modes: the system's modes plus the
// standard sizes from 1280x720 up to 3840x2160 that fit the desktop, each
// (width, height, rate) once, in ascending order of width, height and rate.
std::vector<DisplayMode> completeDisplayModes(std::vector<DisplayMode> modes, const DisplayMode& desktop);
// The desktop a display without a size (an offscreen driver) pretends to
// have: "WxH" from VX_VIRTUAL_DISPLAY, else 1920x1080.
DisplaySize parseVirtualDisplaySize(const char* text);

// The standard sizes a display's mode list is completed with, smallest first
// (each only when it fits the desktop).
std::span<const DisplaySize> standardDisplaySizes();

}  // namespace vx
