#pragma once
// What the settings fuzzer does with one input, shared with the unit test that
// replays the inputs it found: the bytes are read as appconf.json and as
// userprefs.json; each record's preferences are then saved and read back into
// a fresh record, which must hold the same values. A title that reaches the
// record must keep the preferences folder one folder inside My Games.
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "vx/system/applicationsettings.h"
#include "vx/text/encoding.h"

namespace orrin::fuzz {

// Every preference as the program uses it, one per line.
inline std::string describePreferences(const vx::ApplicationSettings& s) {
  std::string out;
  const auto line = [&out](std::string_view name, std::initializer_list<int64_t> values) {
    out += name;
    for (const int64_t v : values) {
      out += ' ';
      out += std::to_string(v);
    }
    out += '\n';
  };
  const vx::ApplicationSettings::Point position = s.getWindowPosition();
  const vx::ApplicationSettings::Size windowed = s.getWindowSize(false);
  const vx::ApplicationSettings::Size fullscreen = s.getWindowSize(true);
  line("position", {position.x, position.y});
  line("windowed", {windowed.width, windowed.height});
  line("fullscreen", {fullscreen.width, fullscreen.height});
  line("framerate", {s.getFramerate()});
  line("flags", {s.isFullscreen(), s.isVsyncEnabled(), s.getCopyScreenShotToClipboard()});
  line("keys", {s.getScreenShotKey(), s.getWindowedSizeResetKey(), s.getWindowPositionResetKey()});
  out += "screenshots ";
  out += vx::wideToUtf8(s.getScreenShotDir());
  out += '\n';
  return out;
}

// Empty when the record's preferences read back the same after a save;
// otherwise what differed.
inline std::string checkSavedPreferences(const vx::ApplicationSettings& record) {
  const std::string saved = record.userPreferencesText();
  vx::ApplicationSettings reread;
  reread.loadDefaults();
  reread.title = record.title;
  if (!reread.applyUserPreferences(saved)) return std::string(saved).insert(0, "the saved text is not JSON:\n");
  const std::string before = describePreferences(record);
  const std::string after = describePreferences(reread);
  if (before != after) {
    std::string why = "saved:\n";
    for (const std::string* part : {&saved, &before, &after}) {
      why += *part;
      why += "\n---\n";
    }
    return why;
  }
  return {};
}

// Empty when the input keeps every rule; otherwise what broke.
inline std::string checkSettingsText(std::string_view text) {
  vx::ApplicationSettings config;
  config.loadDefaults();
  config.applyApplicationConfig(text);
  if (!vx::ApplicationSettings::titleProblem(config.title).empty()) return "a refused title was kept";
  // {Documents}/My Games/ and at most one folder below it.
  const vx::WString myGames = vx::ApplicationSettings().getUserPreferencesFolder();
  const vx::WString folder = config.getUserPreferencesFolder();
  const vx::WString below = folder.substr(std::min(folder.size(), myGames.size()));
  const bool inside = folder.compare(0, myGames.size(), myGames) == 0 &&
                      (below.empty() || (below.find(u'/') == below.size() - 1 && below != u"./" && below != u"../"));
  if (!inside) return vx::wideToUtf8(folder).insert(0, "the preferences folder left My Games: ");
  if (std::string why = checkSavedPreferences(config); !why.empty()) return why.insert(0, "appconf: ");

  vx::ApplicationSettings prefs;
  prefs.loadDefaults();
  prefs.title = vx::WString(u"T");
  prefs.applyUserPreferences(text);
  if (std::string why = checkSavedPreferences(prefs); !why.empty()) return why.insert(0, "userprefs: ");
  return {};
}

}  // namespace orrin::fuzz
