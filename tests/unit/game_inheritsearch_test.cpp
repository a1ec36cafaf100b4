// The search for the earlier title's save under a temporary documents folder
// ($XDG_DATA_HOME): what counts as the file, that its bytes reach the
// acceptor whole (an empty file too), what ends the step without a take-over,
// and which of those are logged.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "game/save/saveimage.h"
#include "game/scene/inheritsearch.h"
#include "support/log_capture.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"
#include "vx/text/encoding.h"

namespace {

using EarlierSave::Outcome;
namespace fs = std::filesystem;

// Drives the take-over step and its file reader against real files in a throwaway documents
// folder. Each test lays out the folder first, then calls tryTakeOver, which passes its own
// acceptor and keeps what that acceptor was given in offered_. An empty optional there means the
// acceptor was not called, while an empty string means it was called with no bytes. The last two
// tests also call ReadWhole directly, where no acceptor is involved.
class EarlierSaveSearch : public ::testing::Test {
 protected:
  fs::path folder() const { return fs::path(documents_.path()) / "My Games" / "ZEP PC"; }
  fs::path file() const { return folder() / "g00.sav"; }
  void writeFile(const std::string& bytes) const {
    fs::create_directories(folder());
    // The temporary stream closes at the end of this statement, so the bytes are on file before a
    // try begins. Opening it truncates, so a later case's content replaces the earlier one.
    std::ofstream(file(), std::ios::binary) << bytes;
  }

  // One try; the bytes the acceptor got, when it was asked.
  Outcome tryTakeOver(bool saveExists, bool acceptorSays) {
    // Cleared first, or the bytes of an earlier try would pass for this one's.
    offered_.reset();
    return EarlierSave::TryTakeOver(saveExists, [this, acceptorSays](std::span<const uint8_t> bytes) {
      offered_ = std::string(bytes.begin(), bytes.end());
      return acceptorSays;
    });
  }

  // Must stay declared before xdg_, whose initializer reads its path; destruction runs in reverse,
  // so the variable is dealt with before the folder.
  orrin::test::TempDir documents_;
  orrin::test::ScopedEnv xdg_{"XDG_DATA_HOME", documents_.path().c_str()};
  std::optional<std::string> offered_;
};

TEST_F(EarlierSaveSearch, LooksInMyGamesOfTheDocumentsFolder) {
  EXPECT_EQ(vx::wideToUtf8(EarlierSave::GetPath()), file().string());
}

TEST_F(EarlierSaveSearch, TheBytesOfARegularFileReachTheAcceptorWhole) {
  // The explicit length carries the zero byte into the string; without it the string would stop
  // after "ZEP".
  const std::string bytes("ZEP\0\x01\xff save", 10);
  struct Case {
    const char* name;
    std::string content;
    bool acceptorSays;
    Outcome outcome;
  };
  const Case cases[] = {
      {"accepted", bytes, true, Outcome::Accepted},
      {"turned down", bytes, false, Outcome::Refused},
      {"empty file, read whole: the acceptor decides", "", true, Outcome::Accepted},
      {"empty file turned down", "", false, Outcome::Refused},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeFile(c.content);
    orrin::test::LogCapture log;
    EXPECT_EQ(tryTakeOver(false, c.acceptorSays), c.outcome);
    ASSERT_TRUE(offered_.has_value());
    EXPECT_EQ(*offered_, c.content);
    EXPECT_EQ(log.text(), "");
  }
}

TEST_F(EarlierSaveSearch, NothingIsReadWithoutARegularFileOrWithASaveOfThisGame) {
  struct Case {
    const char* name;
    void (*place)(const fs::path& file);
    bool saveExists;
    Outcome outcome;
  };
  const auto writeBytes = [](const fs::path& file) { std::ofstream(file, std::ios::binary) << "earlier"; };
  const Case cases[] = {
      {"no file", [](const fs::path&) {}, false, Outcome::NoFile},
      {"a folder in its place", [](const fs::path& file) { fs::create_directory(file); }, false, Outcome::NoFile},
      {"a pipe in its place (never opened, so never waited on)",
       [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, false, Outcome::NoFile},
      {"a save of this game", writeBytes, true, Outcome::SaveExists},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous case's entry has to go: a pipe left in place would block the next case's write,
    // since opening a pipe for writing waits for a reader.
    fs::remove_all(folder());
    fs::create_directories(folder());
    c.place(file());
    orrin::test::LogCapture log;
    // The acceptor would say yes, so a wrongly offered file would show as Accepted.
    EXPECT_EQ(tryTakeOver(c.saveExists, true), c.outcome);
    EXPECT_FALSE(offered_.has_value());
    EXPECT_EQ(log.text(), "") << "an absent earlier save is the usual case, not a failure";
  }
}

TEST_F(EarlierSaveSearch, WithoutAnAcceptorEveryFileIsRefused) {
  writeFile("earlier");
  EXPECT_EQ(EarlierSave::TryTakeOver(false, {}), Outcome::Refused);
}

TEST_F(EarlierSaveSearch, AFileLargerThanAnySaveIsRefusedBeforeItIsRead) {
  // Sparse: its size is past the limit without the bytes being written.
  writeFile("");
  // Widened to 64 bits before adding one, so the sum cannot wrap in a narrower type.
  fs::resize_file(file(), uint64_t{SaveImage::kMaxPayload} + 1);
  orrin::test::LogCapture log;
  EXPECT_EQ(tryTakeOver(false, true), Outcome::ReadFailed);
  EXPECT_FALSE(offered_.has_value());
  EXPECT_EQ(log.count("larger than any save"), 1) << log.text();
  EXPECT_EQ(log.count("g00.sav"), 1);

  // At the limit it is still read.
  fs::resize_file(file(), SaveImage::kMaxPayload);
  std::vector<uint8_t> bytes;
  EXPECT_EQ(EarlierSave::ReadWhole(EarlierSave::GetPath(), bytes), EarlierSave::ReadResult::Read);
  EXPECT_EQ(bytes.size(), SaveImage::kMaxPayload);
}

TEST_F(EarlierSaveSearch, ReadWholeEmptiesTheBufferWhateverTheResult) {
  // Filled beforehand, so that an empty buffer afterwards proves the call cleared it even though
  // there was no file to read.
  std::vector<uint8_t> bytes{1, 2, 3};
  EXPECT_EQ(EarlierSave::ReadWhole(EarlierSave::GetPath(), bytes), EarlierSave::ReadResult::NoFile);
  EXPECT_TRUE(bytes.empty());
  bytes = {1, 2, 3};
  EXPECT_EQ(EarlierSave::ReadWhole(u"", bytes), EarlierSave::ReadResult::NoFile);
  EXPECT_TRUE(bytes.empty());
}

}  // namespace
