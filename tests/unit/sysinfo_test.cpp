/*
 * Tests system queries: kernel version, working directory, locale and language, display sizes and
 * monitors. Rules that take their input as arguments run over tables of cases, while queries that
 * read process-wide state get it from the test, through environment variables, the working
 * directory or a fake display list. The scope classes below put variables and displays back when a
 * test ends, so that one test does not change the next. For displays the steps build on each
 * other: a mode list is completed, filtered to sizes, and a size is chosen from what is left.
 */
#include <gtest/gtest.h>

#include <sys/utsname.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "platform/null/fakedisplays.h"
#include "support/run_folder.h"
#include "support/temp_dir.h"
#include "vx/platform/sysinfo.h"
#include "vx/text/encoding.h"

namespace {

using vx::DisplayMode;
using vx::DisplaySize;
using vx::MonitorRect;
using vx::null::FakeDisplay;
using vx::null::FakeDisplays;

// Sets environment variables for the scope of a test and puts the old values back.
class ScopedEnvironment {
 public:
  // Restores in reverse order, so that a variable set several times ends with the value saved
  // first. The language test sets LC_ALL four times: undoing gives nl_NL.UTF-8, then the empty
  // text, then unset, and last the value from before the test.
  ~ScopedEnvironment() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second) setenv(it->first.c_str(), it->second->c_str(), 1); else unsetenv(it->first.c_str());
    }
  }
  // The old value is copied before the change, because the pointer from getenv may not outlive
  // setenv. A null value unsets the variable, which is not the same as setting it to an empty
  // text.
  void set(const char* name, const char* value) {
    const char* old = std::getenv(name);
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    if (value) setenv(name, value, 1); else unsetenv(name);
  }

 private:
  // One entry for each call of set, in call order; no value means that the variable was unset.
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// Installs a display list for the scope of a test.
class ScopedDisplays {
 public:
  // Hands out the address of its own member, so the object has to live as long as the test asks
  // about displays.
  explicit ScopedDisplays(std::vector<FakeDisplay> displays) : fake_(std::move(displays)) { vx::setDisplays(&fake_); }
  // Takes the list out before fake_ is destroyed, so that no dangling pointer stays installed.
  ~ScopedDisplays() { vx::setDisplays(nullptr); }

 private:
  FakeDisplays fake_;
};

TEST(SysInfo, OsVersionIsTheFirstThreeNumbersOfTheKernelRelease) {
  struct Case {
    const char* release;
    bool ok;
    int major, minor, build;
  };
  const Case cases[] = {
      {"6.1.0-18-amd64", true, 6, 1, 0}, {"5.15.153.1-microsoft-standard-WSL2", true, 5, 15, 153},
      {"6.8", true, 6, 8, 0},            {"4.19.0rc1", true, 4, 19, 0},
      {"6.", true, 6, 0, 0},             {"custom", false, 0, 0, 0},
      {"", false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // Starting at -1 shows that all three numbers are written, as zeros, even when the text is
    // refused.
    int major = -1, minor = -1, build = -1;
    EXPECT_EQ(vx::parseOsVersion(c.release, major, minor, build), c.ok) << c.release;
    EXPECT_EQ(major, c.major) << c.release;
    EXPECT_EQ(minor, c.minor) << c.release;
    EXPECT_EQ(build, c.build) << c.release;
  }

  utsname name{};
  // The expected version is taken from the running kernel, so the check follows the machine it
  // runs on.
  ASSERT_EQ(uname(&name), 0);
  int major = 0, minor = 0, build = 0;
  ASSERT_TRUE(vx::parseOsVersion(name.release, major, minor, build));
  EXPECT_EQ(vx::getOsVersionString(),
            vx::utf8ToWide(std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(build)));
  EXPECT_EQ(vx::getPlatformName(), u"Linux");
  EXPECT_EQ(vx::getPlatformId(), u"linux");
  EXPECT_FALSE(vx::isWindowsVersionOrGreater(6, 0, 0));
  EXPECT_FALSE(vx::isWindows10OrGreater());
}

TEST(SysInfo, CurrentDirectoryEndsInASeparatorAndIsEmptyWhenItIsGone) {
  {
    orrin::test::TempDir dir;
    // The system reports the working directory with symbolic links resolved, so the expected path
    // has to be canonical too.
    const std::filesystem::path canonical = std::filesystem::canonical(dir.path());
    const orrin::test::WorkingFolder inDir(canonical);
    EXPECT_EQ(vx::getCurrentDirectory(), vx::utf8ToWide(canonical.string() + "/"));

    std::filesystem::create_directory(canonical / "gone");
    const orrin::test::WorkingFolder inGone(canonical / "gone");
    // Linux lets a process remove the empty directory it stands in; the directory then has no path
    // left to report.
    std::filesystem::remove(canonical / "gone");
    EXPECT_EQ(vx::getCurrentDirectory(), u"");
  }
  const orrin::test::WorkingFolder atRoot("/");
  // The root already ends in its separator, so no second one may be added.
  EXPECT_EQ(vx::getCurrentDirectory(), u"/");
}

// The encoding after the dot and the modifier after the at sign are cut off, and the underscore
// becomes a hyphen. Not each name has a language: en-CA counts as US English and zh-HK as
// traditional Chinese, but es-MX, and ja without a region, stay undetermined.
TEST(SysInfo, LocaleNamesAndTheirLanguages) {
  struct Case {
    const char* posix;
    const char16_t* name;
    vx::Language language;
  };
  const Case cases[] = {
      {"ja_JP.UTF-8@x", u"ja-JP", vx::Language::Japanese},
      {"en_US.UTF-8", u"en-US", vx::Language::EnglishUS},
      {"en_CA", u"en-CA", vx::Language::EnglishUS},
      {"en_GB.ISO-8859-1", u"en-GB", vx::Language::EnglishUK},
      {"fr_CA.UTF-8", u"fr-CA", vx::Language::FrenchCanada},
      {"zh_CN.UTF-8", u"zh-CN", vx::Language::ChineseSimplified},
      {"zh_HK.UTF-8", u"zh-HK", vx::Language::ChineseTraditional},
      {"zh_TW.UTF-8", u"zh-TW", vx::Language::ChineseTraditional},
      {"de_DE@euro", u"de-DE", vx::Language::German},
      {"es_419", u"es-419", vx::Language::SpanishLatinAmerica},
      {"es_MX.UTF-8", u"es-MX", vx::Language::Undetermined},
      {"es_ES.UTF-8", u"es-ES", vx::Language::Spanish},
      {"pt_BR.UTF-8", u"pt-BR", vx::Language::Portuguese},
      {"pt_PT.UTF-8", u"pt-PT", vx::Language::Portuguese},
      {"ru_RU.UTF-8", u"ru-RU", vx::Language::Russian},
      {"ja", u"ja", vx::Language::Undetermined},
      {"C", u"", vx::Language::Undetermined},
      {"C.UTF-8", u"", vx::Language::Undetermined},
      {"POSIX", u"", vx::Language::Undetermined},
      {"", u"", vx::Language::Undetermined},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(vx::localeNameFromPosix(c.posix), vx::WString(c.name)) << c.posix;
    EXPECT_EQ(vx::getLanguageFromLocaleName(c.name), c.language) << c.posix;
  }
}

TEST(SysInfo, SystemLanguageReadsLcAllThenLcMessagesThenLang) {
  ScopedEnvironment env;
  // All three variables are cleared first, so that the machine's own locale cannot leak in. They
  // are then filled from the weakest to the strongest.
  env.set("LC_ALL", nullptr);
  env.set("LC_MESSAGES", nullptr);
  env.set("LANG", nullptr);
  EXPECT_EQ(vx::getSystemLanguage(), vx::Language::Undetermined);
  env.set("LANG", "ko_KR.UTF-8");
  EXPECT_EQ(vx::getSystemLanguage(), vx::Language::Korean);
  env.set("LC_MESSAGES", "it_IT.UTF-8");
  EXPECT_EQ(vx::getSystemLanguage(), vx::Language::Italian);
  env.set("LC_ALL", "");  // empty counts as unset
  EXPECT_EQ(vx::getSystemLanguage(), vx::Language::Italian);
  env.set("LC_ALL", "nl_NL.UTF-8");
  EXPECT_EQ(vx::getSystemLanguage(), vx::Language::Dutch);
  // C counts as set, so it ends the search as undetermined although LC_MESSAGES and LANG still
  // hold Italian and Korean.
  env.set("LC_ALL", "C");
  EXPECT_EQ(vx::getSystemLanguage(), vx::Language::Undetermined);
}

// A size fits when neither side is below the request, and the first in list order wins. 1281x720
// is one pixel too wide for 1280x720 and gets 1600x900. When nothing fits, 2000x1100 is rounded up
// to 7 x 320 = 2240 by 7 x 180 = 1260.
TEST(SysInfo, ChooseDisplaySizeTakesTheFirstFittingSizeElseRoundsUp) {
  const std::vector<DisplaySize> withSmall = {{1280, 720}, {1600, 900}, {1920, 1080}};
  const std::vector<DisplaySize> withoutSmall = {{1600, 900}, {1920, 1080}};
  struct Case {
    const std::vector<DisplaySize>* sizes;
    int32_t w, h;
    DisplaySize expected;
  };
  const std::vector<DisplaySize> none;
  // The last three requests are zero, negative and the largest int32 value; they must end at the
  // clamps, the last one without overflowing while it is rounded up.
  const Case cases[] = {
      {&withSmall, 1280, 720, {1280, 720}},
      {&withoutSmall, 1280, 720, {1600, 900}},
      {&withSmall, 1281, 720, {1600, 900}},
      {&withSmall, 1920, 1080, {1920, 1080}},
      // Nothing fits: multiples of 320 x 180, clamped to 1920..7680 x 1080..4320.
      {&withSmall, 2000, 1100, {2240, 1260}},
      {&none, 1280, 720, {1920, 1080}},
      {&none, 8000, 5000, {7680, 4320}},
      {&none, 2560, 1440, {2560, 1440}},
      {&none, 0, 0, {1920, 1080}},
      {&none, -500, -500, {1920, 1080}},
      {&none, 2147483647, 2147483647, {7680, 4320}},
  };
  for (const Case& c : cases) {
    const DisplaySize got = vx::chooseDisplaySize(*c.sizes, c.w, c.h);
    EXPECT_EQ(got, c.expected) << c.w << "x" << c.h << " gave " << got.width << "x" << got.height;
  }
}

TEST(SysInfo, DisplayModesComeFromTheFirstDisplayOncePerSizeAndAtLeast1280x720) {
  // Ascending, as the display layer lists them: two rates of 1280x720, sizes too small for full screen.
  ScopedDisplays displays({
      {{0, 0, 1920, 1080},
       {{800, 600, 60}, {1024, 768, 60}, {1280, 720, 60}, {1280, 720, 75}, {1280, 1024, 60}, {1920, 1080, 60}}},
      {{1920, 0, 3840, 2160}, {{3840, 2160, 60}}},
  });
  // The two rates of 1280x720 give one entry, and the 3840x2160 of the second display does not
  // appear.
  EXPECT_EQ(vx::getDisplayModes(), (std::vector<DisplaySize>{{1280, 720}, {1280, 1024}, {1920, 1080}}));
  EXPECT_EQ(vx::chooseDisplaySize(1280, 720), (DisplaySize{1280, 720}));
  EXPECT_EQ(vx::chooseDisplaySize(1280, 800), (DisplaySize{1280, 1024}));
  // The second display's mode would hold 2000x1100, but it is not considered, so the request is
  // rounded up instead.
  EXPECT_EQ(vx::chooseDisplaySize(2000, 1100), (DisplaySize{2240, 1260}));
  EXPECT_EQ(vx::getScreenSize(), (DisplaySize{1920, 1080}));
}

TEST(SysInfo, DisplaysWithoutAUsableModeFallBack) {
  {
    ScopedDisplays displays({{{0, 0, 1024, 768}, {{640, 480, 60}, {1024, 768, 60}}}});
    // Both modes are below 1280x720, so no size is left to choose from and the request is raised
    // to the lower clamp, 1920x1080.
    EXPECT_TRUE(vx::getDisplayModes().empty());
    EXPECT_EQ(vx::chooseDisplaySize(1280, 720), (DisplaySize{1920, 1080}));
  }
  // No displays at all.
  EXPECT_TRUE(vx::getDisplayModes().empty());
  // The inner scope has ended and taken its list out, so the queries from here on run without any
  // display.
  EXPECT_EQ(vx::chooseDisplaySize(1280, 720), (DisplaySize{1920, 1080}));
  EXPECT_EQ(vx::getScreenSize(), (DisplaySize{0, 0}));
  // Starts with other numbers, so that the check below shows a failed lookup clearing the
  // rectangle and not leaving it as it was.
  MonitorRect rect{1, 2, 3, 4};
  EXPECT_EQ(vx::getMonitorRect({0, 0, 100, 100}, rect), -1);
  EXPECT_EQ(rect, MonitorRect{});
}

TEST(SysInfo, CompletedModeListsAddStandardSizesUpToTheDesktopInAscendingOrder) {
  // A compositor's single desktop mode.
  const std::vector<DisplayMode> oneMode = vx::completeDisplayModes({{1600, 900, 60}}, {1600, 900, 60});
  // 1280x720 and 1366x768 are added around the given mode; 1920x1080 is left out as larger than
  // the desktop.
  EXPECT_EQ(oneMode, (std::vector<DisplayMode>{{1280, 720, 60}, {1366, 768, 60}, {1600, 900, 60}}));
  EXPECT_EQ(vx::chooseDisplaySize(vx::filterDisplaySizes(oneMode), 1280, 720), (DisplaySize{1280, 720}));

  const std::vector<DisplayMode> tall = vx::completeDisplayModes({{1920, 1200, 60}}, {1920, 1200, 60});
  // The added 1920x1080 allows an exact choice on a desktop of 1920x1200. A request 1100 high
  // passes it over and takes the desktop size.
  EXPECT_EQ(vx::chooseDisplaySize(vx::filterDisplaySizes(tall), 1920, 1080), (DisplaySize{1920, 1080}));
  EXPECT_EQ(vx::chooseDisplaySize(vx::filterDisplaySizes(tall), 1920, 1100), (DisplaySize{1920, 1200}));

  // A system list in descending order with a second rate becomes ascending by size, then rate.
  const std::vector<DisplayMode> sorted =
      vx::completeDisplayModes({{1920, 1080, 60}, {1920, 1080, 50}, {1280, 720, 60}, {800, 600, 60}}, {1920, 1080, 60});
  // 1280x720 and the 60 rate of 1920x1080 were already listed and are not added twice; 800x600
  // stays although it is below the smallest added size.
  EXPECT_EQ(sorted, (std::vector<DisplayMode>{{800, 600, 60}, {1280, 720, 60}, {1366, 768, 60}, {1600, 900, 60},
                                              {1920, 1080, 50}, {1920, 1080, 60}}));
  EXPECT_EQ(vx::chooseDisplaySize(vx::filterDisplaySizes(sorted), 1280, 720), (DisplaySize{1280, 720}));

  // A desktop smaller than every standard size keeps only its own modes.
  EXPECT_EQ(vx::completeDisplayModes({{1024, 768, 60}}, {1024, 768, 60}), (std::vector<DisplayMode>{{1024, 768, 60}}));
}

TEST(SysInfo, HeadlessDisplaysGetAVirtualDesktop) {
  EXPECT_EQ(vx::parseVirtualDisplaySize(nullptr), (DisplaySize{1920, 1080}));
  EXPECT_EQ(vx::parseVirtualDisplaySize("2560x1440"), (DisplaySize{2560, 1440}));
  EXPECT_EQ(vx::parseVirtualDisplaySize("1280X720"), (DisplaySize{1280, 720}));
  // One bad half spoils the whole text: 2560x gives 1920x1080 and keeps nothing of its own width.
  for (const char* bad : {"", "2560", "2560x", "x1440", "0x1080", "-1920x1080", "1920x1080junk", "wide"}) {
    EXPECT_EQ(vx::parseVirtualDisplaySize(bad), (DisplaySize{1920, 1080})) << bad;
  }
  // The virtual desktop offers the standard sizes that fit it.
  const std::vector<DisplayMode> modes = vx::completeDisplayModes({}, {1920, 1080, 60});
  EXPECT_EQ(vx::filterDisplaySizes(modes),
            (std::vector<DisplaySize>{{1280, 720}, {1366, 768}, {1600, 900}, {1920, 1080}}));
}

TEST(SysInfo, OverlapAreaOfRectangles) {
  struct Case {
    MonitorRect a, b;
    float area;
  };
  // The last two numbers of a rectangle are its width and height, not a corner. The one at 50, 50
  // reaches to 150, so it shares 50 x 50 = 2500 with the one at the origin.
  const Case cases[] = {
      {{0, 0, 100, 100}, {50, 50, 100, 100}, 2500.0f},
      {{0, 0, 100, 100}, {10, 10, 20, 30}, 600.0f},     // contained
      {{0, 0, 100, 100}, {100, 0, 100, 100}, 0.0f},     // edges touch
      {{0, 0, 100, 100}, {300, 300, 10, 10}, 0.0f},     // apart
      {{-50, -50, 100, 100}, {0, 0, 100, 100}, 2500.0f},
      {{0, 0, 0, 0}, {0, 0, 100, 100}, 0.0f},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(vx::getRectOverlapArea(c.a, c.b), c.area);
    EXPECT_EQ(vx::getRectOverlapArea(c.b, c.a), c.area);
  }
}

TEST(SysInfo, MonitorIsTheDisplayWithTheLargestOverlap) {
  const MonitorRect left{0, 0, 1920, 1080};
  const MonitorRect right{1920, 0, 1920, 1080};
  struct Case {
    const char* what;
    MonitorRect window;
    int32_t index;
    MonitorRect rect;
  };
  // The window at 1800 reaches to 3080, with 120 columns on the first display and 1160 on the
  // second. The one at 1280 reaches to 2560, 640 columns on each, and the tie goes to index 0.
  const Case cases[] = {
      {"inside the first", {100, 100, 1280, 720}, 0, left},
      {"mostly on the second", {1800, 100, 1280, 720}, 1, right},
      {"equal halves go to the lower index", {1280, 100, 1280, 720}, 0, left},
      {"on no display", {5000, 5000, 100, 100}, -1, {}},
      {"empty window", {100, 100, 0, 0}, -1, {}},
  };
  ScopedDisplays displays({{left, {}}, {right, {}}});
  for (const Case& c : cases) {
    MonitorRect rect{9, 9, 9, 9};
    EXPECT_EQ(vx::getMonitorRect(c.window, rect), c.index) << c.what;
    EXPECT_EQ(rect, c.rect) << c.what;
  }
}

TEST(SysInfo, MonitorRuleSkipsDetachedDisplaysAndLooksAtFourAtMost) {
  std::vector<FakeDisplay> list;
  // Five displays side by side, each 1000 wide. An index is the place in this whole list, so
  // skipping the detached display does not renumber those after it: a window at 3100 gives 3, not
  // 2.
  for (int i = 0; i < 5; ++i) list.push_back({{i * 1000, 0, 1000, 1000}, {}});
  list[1].attached = false;
  FakeDisplays displays(list);
  MonitorRect rect;
  EXPECT_EQ(vx::chooseMonitor(displays, {1100, 100, 500, 500}, rect), -1);  // on the detached one
  // The window runs from 900 to 1400: 100 columns on display 0 and 400 on the detached one, which
  // would win if it counted.
  EXPECT_EQ(vx::chooseMonitor(displays, {900, 100, 500, 500}, rect), 0);    // the detached one's part is ignored
  EXPECT_EQ(vx::chooseMonitor(displays, {3100, 100, 500, 500}, rect), 3);
  EXPECT_EQ(rect, (MonitorRect{3000, 0, 1000, 1000}));
  EXPECT_EQ(vx::chooseMonitor(displays, {4100, 100, 500, 500}, rect), -1);  // the fifth display
  // Only 100 of the 500 columns lie on display 3, but the other 400 are on the fifth, which is not
  // looked at.
  EXPECT_EQ(vx::chooseMonitor(displays, {3900, 100, 500, 500}, rect), 3);
}

}  // namespace
