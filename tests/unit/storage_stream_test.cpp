/*
 * Runs FileStream and MemoryStream through the DataStream interface on small known contents.
 * Behaviour that the two share is written once and instantiated for a file and for a buffer, so
 * both must agree on short reads, clamped positions and tokens. The remaining tests cover what
 * differs: open modes, access bits and paths for files, ownership and growth for memory. File
 * tests work in a temporary folder and compare what the stream reports with what is on disk.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/temp_dir.h"
#include "vx/archive/datastream.h"
#include "vx/text/encoding.h"

namespace fs = std::filesystem;

namespace {

using orrin::test::readText;
using orrin::test::writeText;

using vx::WString;

class StreamTest : public ::testing::Test {
 protected:
  // p gives a path inside the temporary folder as UTF-8 for the file helpers, and wp gives the
  // same path as the wide string that the streams take.
  std::string p(const std::string& rel) const { return dir_.path() + "/" + rel; }
  WString wp(const std::string& rel) const { return vx::utf8ToWide(p(rel)); }
  orrin::test::TempDir dir_;
};

// The same reads, seeks and edge cases over a file and over memory.
class StreamBehaviour : public StreamTest, public ::testing::WithParamInterface<int> {
 protected:
  // Parameter 0 writes the content to the file "f" and opens it for reading; the other value
  // copies it into a heap buffer. Each call for a file reuses the same name, so the content of an
  // earlier stream is replaced.
  std::shared_ptr<vx::DataStream> make(const std::string& content) {
    if (GetParam() == 0) {
      writeText(p("f"), content);
      return std::make_shared<vx::FileStream>(wp("f"), vx::IO_READ);
    }
    // The spare byte avoids malloc(0), which may return null for empty content. The true below
    // hands ownership of the buffer to the stream.
    void* buffer = std::malloc(content.size() + 1);
    std::memcpy(buffer, content.data(), content.size());
    return std::make_shared<vx::MemoryStream>(buffer, content.size(), true);
  }
};

TEST_P(StreamBehaviour, ReadSeekSkipTellEof) {
  auto s = make("0123456789");
  ASSERT_TRUE(s->isOpen());
  EXPECT_EQ(s->size(), 10u);
  EXPECT_EQ(s->tell(), 0u);
  EXPECT_FALSE(s->isEof());
  char buf[16] = {};
  EXPECT_EQ(s->read(buf, 3), 3u);
  EXPECT_EQ(std::string(buf, 3), "012");
  s->skip(2);
  EXPECT_EQ(s->tell(), 5u);
  s->seekBack(1);
  EXPECT_EQ(s->tell(), 4u);
  // Three bytes read plus two skipped give 5, and one step back gives 4, so the next two bytes are
  // "45".
  EXPECT_EQ(s->read(buf, 2), 2u);
  EXPECT_EQ(std::string(buf, 2), "45");
  // Reads are cut at the end; seeks and skips stop there.
  EXPECT_EQ(s->read(buf, 16), 4u);
  EXPECT_EQ(std::string(buf, 4), "6789");
  EXPECT_TRUE(s->isEof());
  EXPECT_EQ(s->read(buf, 16), 0u);
  s->seek(100);
  EXPECT_EQ(s->tell(), 10u);
  s->seek(2);
  // From position 2, a plain 64-bit addition of UINT64_MAX would wrap around to 1; the skip has to
  // stop at 10 instead.
  s->skip(UINT64_MAX);
  EXPECT_EQ(s->tell(), 10u);
  s->seekBack(100);
  EXPECT_EQ(s->tell(), 0u);
  EXPECT_EQ(s->read(buf, 1), 1u);
  EXPECT_EQ(buf[0], '0');
}

TEST_P(StreamBehaviour, ReadAllKeepsPosition) {
  const std::string content("abc\0def", 7);
  auto s = make(content);
  s->seek(2);
  // readAll starts at the beginning although the position is 2, and the zero byte inside the
  // content does not end it.
  EXPECT_EQ(s->readAll(), content);
  EXPECT_EQ(s->tell(), 2u);
  EXPECT_EQ(make("")->readAll(), "");
}

TEST_P(StreamBehaviour, TokensAndLines) {
  struct Case {
    std::string content;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"a\nb\n", {"a", "b"}},
      {"a\n\nb\n", {"a"}},  // an empty line ends the list
      {"one\ntwo", {"one", "two"}},  // the last token needs no delimiter
      {"one\r\ntwo", {"one"}},       // CR and LF are two delimiters: an empty token between them
      {"", {}},
      {std::string("x\0y", 3), {"x", "y"}},  // a zero byte ends a token too
  };
  for (const Case& c : cases) {
    auto s = make(c.content);
    // Moving to 1 first shows that readLines reads from the beginning and then restores the
    // position. With empty content the seek stops at 0, hence the min below.
    s->seek(1);
    EXPECT_EQ(s->readLines("\r\n"), c.lines) << c.content;
    EXPECT_EQ(s->tell(), std::min<uint64_t>(1, c.content.size()));
  }
  // Tokens leave the position just behind their delimiter, across chunks.
  const std::string longToken(5000, 'x');
  // The long token and its comma end at 5001, "tail" and its comma at 5006. With no data left, a
  // further token is empty.
  auto s = make(longToken + ",tail,");
  EXPECT_EQ(s->readToken(","), longToken);
  EXPECT_EQ(s->tell(), 5001u);
  EXPECT_EQ(s->readToken(","), "tail");
  EXPECT_EQ(s->tell(), 5006u);
  EXPECT_EQ(s->readToken(","), "");
}

// The values 0 and 1 select the branch in make, and the lambda turns them into readable test
// names.
INSTANTIATE_TEST_SUITE_P(FileAndMemory, StreamBehaviour, ::testing::Values(0, 1),
                         [](const auto& info) { return info.param == 0 ? "File" : "Memory"; });

TEST_F(StreamTest, FileOpenModes) {
  struct Case {
    const char* what;
    bool existsBefore;
    // Bit 0x10 allows reading and 0x20 writing. The low digit selects creation: 0 needs an
    // existing file, 1 starts with an empty one, 2 opens or creates and starts at the end, and 3
    // is refused.
    uint32_t mode;
    bool open;
    uint64_t position;  // right after opening
    // An empty text means that no file may exist after the case.
    std::string afterWriteX;
  };
  // Existing content "old"; each open stream writes "X" once.
  const Case cases[] = {
      {"0x10 read existing", true, 0x10, true, 0, "old"},
      {"0x10 on a missing file", false, 0x10, false, 0, ""},
      {"0x21 write, create always", true, 0x21, true, 0, "X"},
      {"0x21 on a missing file", false, 0x21, true, 0, "X"},
      {"0x22 write, open always, at the end", true, 0x22, true, 3, "oldX"},
      {"0x22 on a missing file", false, 0x22, true, 0, "X"},
      {"0x30 read and write existing", true, 0x30, true, 0, "Xld"},
      {"0x30 on a missing file", false, 0x30, false, 0, ""},
      {"0x110 game read", true, 0x110, true, 0, "old"},
      {"0x230 share write", true, 0x230, true, 0, "Xld"},
      {"0x3 invalid creation", true, 0x33, false, 0, "old"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // remove does not fail on an absent file, so each case can start from a clean folder.
    fs::remove(p("m"));
    if (c.existsBefore) writeText(p("m"), "old");
    {
      // The inner scope closes the stream before the file is read back from disk.
      vx::FileStream s(wp("m"), c.mode);
      EXPECT_EQ(s.isOpen(), c.open);
      EXPECT_EQ(s.getName(), wp("m"));
      EXPECT_EQ(s.getMode(), c.mode);
      EXPECT_EQ(s.tell(), c.position);
      const uint64_t wrote = s.write("X", 1);
      // A write counts only on an open stream with bit 0x20; in the read cases it returns 0 and
      // the file keeps "old".
      EXPECT_EQ(wrote, c.open && (c.mode & 0x20) ? 1u : 0u);
      if (wrote) {
        EXPECT_EQ(s.tell(), c.position + 1);
        EXPECT_EQ(s.size(), c.afterWriteX.size());  // the end follows the file
      }
    }
    if (c.afterWriteX.empty()) {
      EXPECT_FALSE(fs::exists(p("m")));
    } else {
      EXPECT_EQ(readText(p("m")), c.afterWriteX);
    }
  }
}

TEST_F(StreamTest, ClosedStreamIsHarmless) {
  auto s = std::make_shared<vx::FileStream>(wp("missing"), vx::IO_READ);
  EXPECT_FALSE(s->isOpen());
  char buf[4];
  // A stream that failed to open answers neutrally: no bytes moved, position and size 0, and end
  // of data reached.
  EXPECT_EQ(s->read(buf, 4), 0u);
  EXPECT_EQ(s->write("ab", 2), 0u);
  s->seek(3);
  s->skip(3);
  s->seekBack(1);
  EXPECT_EQ(s->tell(), 0u);
  EXPECT_EQ(s->size(), 0u);
  EXPECT_TRUE(s->isEof());
  EXPECT_EQ(s->readAll(), "");
  EXPECT_EQ(s->readToken("\n"), "");
  EXPECT_TRUE(s->readLines("\n").empty());
  // A folder does not open as a file either.
  fs::create_directory(p("dir"));
  EXPECT_FALSE(vx::FileStream(wp("dir"), vx::IO_READ).isOpen());
}

TEST_F(StreamTest, BackslashPathsReachTheFileSystemWithSlashes) {
  fs::create_directories(p("data/sub"));
  writeText(p("data/sub/f.txt"), "content");
  vx::FileStream s(vx::utf8ToWide(dir_.path() + "\\data\\sub\\f.txt"), vx::IO_READ);
  ASSERT_TRUE(s.isOpen());
  EXPECT_EQ(s.readAll(), "content");
  {
    vx::FileStream out(vx::utf8ToWide(dir_.path() + "\\data\\new.txt"), 0x21);
    EXPECT_EQ(out.write("n", 1), 1u);
  }
  EXPECT_EQ(readText(p("data/new.txt")), "n");
  // On POSIX systems a backslash is an ordinary character in a file name, so an unconverted path
  // would have created a file with this literal name.
  EXPECT_FALSE(fs::exists(dir_.path() + "\\data\\new.txt"));
}

TEST_F(StreamTest, AccessBitsAreHonoured) {
  writeText(p("f"), "data");
  vx::FileStream writeOnly(wp("f"), vx::IO_WRITE);
  ASSERT_TRUE(writeOnly.isOpen());
  char buf[4];
  EXPECT_EQ(writeOnly.read(buf, 4), 0u);  // open, but not for reading
  vx::FileStream readOnly(wp("f"), vx::IO_READ);
  EXPECT_EQ(readOnly.write("x", 1), 0u);
  EXPECT_TRUE(readOnly.isReadable());
  EXPECT_FALSE(readOnly.isWritable());
  EXPECT_FALSE(readOnly.isAppend());
  EXPECT_TRUE(vx::FileStream(wp("f"), 0x22).isAppend());
}

TEST_F(StreamTest, FileWriteThenReadBack) {
  {
    vx::FileStream s(wp("rw"), vx::IO_CREATE | vx::IO_READ | vx::IO_WRITE);
    EXPECT_EQ(s.write("hello", 5), 5u);
    // Two bytes written at offset 1 replace "el", so the size stays 5.
    s.seek(1);
    EXPECT_EQ(s.write("EL", 2), 2u);
    EXPECT_EQ(s.size(), 5u);
    s.seek(0);
    EXPECT_EQ(s.readAll(), "hELlo");
    EXPECT_EQ(s.tell(), 0u);
  }
  EXPECT_EQ(readText(p("rw")), "hELlo");
  // A file that shrank after opening: the read ends where the data ends.
  vx::FileStream s(wp("rw"), vx::IO_READ);
  // The stream was opened on 5 bytes, but the request for 8 must return just the 2 that are still
  // there, and the position must follow the real count.
  fs::resize_file(p("rw"), 2);
  char buf[8];
  EXPECT_EQ(s.read(buf, 8), 2u);
  EXPECT_EQ(s.tell(), 2u);
}

TEST(MemoryStream, OwnedBufferGrowsOnWrite) {
  vx::MemoryStream s;  // allocates its own (empty) buffer
  EXPECT_TRUE(s.isOpen());
  EXPECT_EQ(s.getMode(), 0x30u | 0x10000u | 0x2u);
  EXPECT_EQ(s.size(), 0u);
  EXPECT_EQ(s.write("abc", 3), 3u);
  EXPECT_EQ(s.size(), 3u);  // exactly as large as needed
  s.seek(1);
  // Four bytes at offset 1 need 1 + 4 = 5, so the buffer grows from 3 to 5 and the old "bc" is
  // overwritten.
  EXPECT_EQ(s.write("XYZW", 4), 4u);
  EXPECT_EQ(s.size(), 5u);
  EXPECT_EQ(s.tell(), 5u);
  EXPECT_EQ(s.readAll(), "aXYZW");
}

TEST(MemoryStream, BorrowedBufferCutsWrites) {
  char buffer[4] = {'1', '2', '3', '4'};
  vx::MemoryStream s(buffer, sizeof buffer, false);
  EXPECT_EQ(s.getMode(), 0x31u);
  s.seek(2);
  // From offset 2 of 4 only two bytes fit, and a borrowed buffer cannot grow.
  EXPECT_EQ(s.write("abcdef", 6), 2u);
  EXPECT_EQ(std::string(buffer, 4), "12ab");
  EXPECT_EQ(s.write("x", 1), 0u);
  EXPECT_EQ(s.size(), 4u);
}

TEST(MemoryStream, AllocatedBufferStartsZeroed) {
  // A null buffer with a size makes the stream allocate that many bytes itself.
  vx::MemoryStream s(nullptr, 8);
  EXPECT_EQ(s.size(), 8u);
  EXPECT_EQ(s.readAll(), std::string(8, '\0'));
}

TEST(MemoryStream, ReserveKeepsContentAndOffset) {
  vx::MemoryStream s;
  s.write("abcdef", 6);
  s.seek(4);
  // reserve sets the size exactly, in both directions: 10 adds four zero bytes behind the content,
  // and 3 below cuts it to "abc".
  s.reserve(10);
  EXPECT_EQ(s.size(), 10u);
  EXPECT_EQ(s.tell(), 4u);
  EXPECT_EQ(s.readAll(), std::string("abcdef") + std::string(4, '\0'));
  s.reserve(3);  // cut: the position moves to the new end
  EXPECT_EQ(s.size(), 3u);
  EXPECT_EQ(s.tell(), 3u);
  EXPECT_EQ(s.readAll(), "abc");

  char borrowed[2] = {'q', 'r'};
  vx::MemoryStream b(borrowed, 2, false);
  b.reserve(10);  // not owned: unchanged
  EXPECT_EQ(b.size(), 2u);
}

TEST(MemoryStream, DefaultModeOfTheBase) {
  // Probe overrides the calls that handle data, position and state, and leaves getMode and getName
  // to the base, whose defaults are checked here.
  struct Probe : vx::DataStream {
    uint64_t read(void*, uint64_t) override { return 0; }
    uint64_t write(const void*, uint64_t) override { return 0; }
    void seek(uint64_t) override {}
    void skip(uint64_t) override {}
    void seekBack(uint64_t) override {}
    uint64_t tell() const override { return 0; }
    uint64_t size() const override { return 0; }
    bool isEof() const override { return true; }
    bool isOpen() const override { return false; }
  } probe;
  EXPECT_EQ(probe.getMode(), 0x30u);
  EXPECT_TRUE(probe.getName().empty());
}

}  // namespace
