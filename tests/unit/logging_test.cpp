/*
 * Checks the format of log lines, the level threshold and the choice of outputs of vx::Logging.
 * Its settings are global and outlast a test, so the fixture sets them before each test and puts
 * them back afterwards. A test first opens a StderrCapture, then logs, then compares the captured
 * text and, where the log file is switched on, the file's contents.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>
#include <vector>

#include "support/files.h"
#include "support/stderr_capture.h"
#include "support/temp_dir.h"
#include "vx/system/logging.h"

namespace {

using orrin::test::readText;

using orrin::test::StderrCapture;

class LoggingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    logFile_ = dir_.path() + "/test.log";
    // Each byte becomes one UTF-16 unit, which gives the right name only for an ASCII path.
    vx::Logging::setLogFileName(std::u16string(logFile_.begin(), logFile_.end()));
    vx::Logging::setThreshold(0);
    vx::Logging::setOutputMode(2);  // standard error only, whatever an earlier test left
  }
  // Runs before dir_ is destroyed, so later logging no longer names a file inside the temporary
  // directory.
  void TearDown() override {
    vx::Logging::setOutputMode(2);
    vx::Logging::setThreshold(0);
    vx::Logging::setLogFileName(u"__temp.log");
  }
  orrin::test::TempDir dir_;
  std::string logFile_;
};

TEST_F(LoggingTest, PrefixHasDateLevelFileAndLine) {
  StderrCapture cap;
  VX_LOG(vx::LogWarning) << "value " << 42 << " " << std::u16string(u"w");
  const std::string text = cap.text();
  // The pattern must match the whole text, so a second line or a directory left in front of the
  // file name would fail.
  const std::regex re(R"(^\[\d{4}/\d{2}/\d{2}\(\d{2}:\d{2}:\d{2}\):WARNING:logging_test\.cpp\(\d+\)\] value 42 w\n$)");
  EXPECT_TRUE(std::regex_match(text, re)) << text;
}

TEST_F(LoggingTest, SourcePathSeparatorsGiveSameFileName) {
  StderrCapture cap;
  vx::Logging("a/b/c.cpp", 7, vx::LogInfo) << "x";
  vx::Logging("a\\b\\c.cpp", 7, vx::LogInfo) << "x";
  vx::Logging(std::u16string_view(u"d\\c.cpp"), 7, vx::LogInfo) << "x";
  const std::string text = cap.text();
  size_t count = 0;
  // The pattern starts at the level, so it is found only where the bare file name follows
  // directly. Stepping p by one moves the next search past the current hit.
  for (size_t p = 0; (p = text.find(":INFO:c.cpp(7)] x\n", p)) != std::string::npos; ++p) ++count;
  EXPECT_EQ(count, 3u) << text;
}

TEST_F(LoggingTest, ThresholdDropsLowerLevels) {
  // Without the file output switched on, the file check below would pass whatever the threshold
  // did.
  vx::Logging::enableLogFile();
  vx::Logging::setThreshold(3);
  StderrCapture cap;
  VX_LOG_ERROR << "dropped";
  EXPECT_EQ(cap.text(), "");
  EXPECT_EQ(readText(logFile_), "");
}

TEST_F(LoggingTest, DebugLinesAreWrittenOnlyBelowTheDefaultThreshold) {
  {
    // The inner scope ends this capture before the next one begins, so the two never overlap.
    StderrCapture cap;
    VX_LOG_DEBUG << "a trace";
    EXPECT_EQ(cap.text(), "");
  }
  vx::Logging::setThreshold(vx::LogDebug);
  StderrCapture cap;
  VX_LOG_DEBUG << "a trace";
  EXPECT_NE(cap.text().find(":DEBUG:logging_test.cpp("), std::string::npos) << cap.text();
  EXPECT_NE(cap.text().find(")] a trace\n"), std::string::npos) << cap.text();
}

TEST_F(LoggingTest, OutputModeSelectsFile) {
  {
    StderrCapture cap;
    VX_LOG_INFO << "only stderr";
    EXPECT_NE(cap.text().find("only stderr"), std::string::npos);
  }
  EXPECT_EQ(readText(logFile_), "");

  vx::Logging::enableLogFile();
  StderrCapture cap;
  VX_LOG_INFO << "both " << std::u16string(u"\u3042\u00e9");
  const std::string err = cap.text();
  const std::string file = readText(logFile_);
  // Compares the time stamps too. It can hold only because the earlier line, logged in mode 2,
  // never reached the file.
  EXPECT_EQ(err, file);
  EXPECT_NE(file.find("both \xE3\x81\x82\xC3\xA9\n"), std::string::npos) << file;
}

TEST_F(LoggingTest, LastErrorAppendsSystemText) {
  StderrCapture cap;
  // The macro takes its text from errno, so nothing that may change errno should come between the
  // failing open and the log line.
  errno = 0;
  ASSERT_EQ(::open("/nonexistent/dir/file", O_RDONLY), -1);
  VX_LOG_LAST_ERROR(vx::LogError) << "Failed to open";
  const std::string text = cap.text();
  EXPECT_NE(text.find("] Failed to open: No such file or directory\n"), std::string::npos) << text;
}

TEST_F(LoggingTest, LinesFromManyThreadsStayWhole) {
  vx::Logging::enableLogFile();
  StderrCapture cap;
  constexpr int kThreads = 8;
  constexpr int kLines = 200;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t] {
      // Each thread repeats its own letter 100 times, thread 0 'a' up to thread 7 'h', so a mix of
      // two lines shows up in the text.
      for (int i = 0; i < kLines; ++i) VX_LOG_INFO << "thread " << t << " line " << i << " " << std::string(100, 'a' + t);
    });
  }
  for (auto& th : threads) th.join();
  const std::string err = cap.text();
  for (const std::string& text : {err, readText(logFile_)}) {
    std::istringstream lines(text);
    std::string line;
    int count = 0;
    // One letter plus 99 repeats of the same letter makes the 100 characters; the single \d is
    // enough for 8 threads.
    const std::regex re(R"(^\[[^\]]*\] thread (\d) line \d+ ([a-h])\2{99}$)");
    while (std::getline(lines, line)) {
      std::smatch m;
      ASSERT_TRUE(std::regex_match(line, m, re)) << line;
      EXPECT_EQ(m[2].str()[0], 'a' + std::stoi(m[1].str()));
      ++count;
    }
    // Neither output may lose a line: 8 * 200 = 1600 in each.
    EXPECT_EQ(count, kThreads * kLines);
  }
}

TEST_F(LoggingTest, FatalCallsHookAfterWriting) {
  // Static because the hook's lambda captures nothing and can still reach it.
  static std::string seen;
  vx::Logging::setFatalHook([](const std::string& line) { seen = line; });
  StderrCapture cap;
  VX_LOG_FATAL << "boom";
  vx::Logging::setFatalHook(nullptr);
  // The hook receives the finished line, prefix and newline included. With a hook set, control
  // comes back after a fatal line, or these checks would not run.
  EXPECT_EQ(cap.text(), seen);
  EXPECT_NE(seen.find(":FATAL:"), std::string::npos);
}

}  // namespace
