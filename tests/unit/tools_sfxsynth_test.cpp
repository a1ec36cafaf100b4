// The sound builder: scores become WAVE or Ogg Vorbis clips that the
// framework's readers take, with the loop start as a comment, the same bytes
// on every run, and a refusal naming the line for a score it can't read.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "support/build_paths.h"
#include "support/files.h"
#include "support/memory_files.h"
#include "support/temp_dir.h"
#include "vx/audio/vorbisfile.h"
#include "vx/audio/wavefile.h"

namespace {

using namespace orrin::test;

// Each test has a folder of its own. synth and batch write their input there and go through run,
// which refills errors_ every time; output_ is set by synth alone and names the clip that output()
// reads.
class SfxSynthTest : public ::testing::Test {
 protected:
  // Runs the tool on a score; the exit status, with its messages in `errors_`.
  int synth(const std::string& score, const std::string& outputName) {
    const std::string scorePath = dir_.path() + "/score.sfx";
    // The stream is a temporary, closed at the end of this statement, so the score is complete on
    // disk before the tool starts.
    std::ofstream(scorePath) << score;
    output_ = dir_.path() + "/" + outputName;
    return run("'" + scorePath + "' '" + output_ + "'");
  }

  // Runs the tool on a batch list written beside score.sfx (`score`), into
  // the folder clips/.
  int batch(const std::string& list, const std::string& score = kBatchScore) {
    // Both files go into one folder, because the lists name their score simply as score.sfx.
    std::ofstream(dir_.path() + "/score.sfx") << score;
    std::ofstream(dir_.path() + "/lines.txt") << list;
    return run("--batch '" + dir_.path() + "/lines.txt' '" + clips() + "'");
  }
  std::string clips() const { return dir_.path() + "/clips"; }

  // The tool with these (quoted) arguments; its exit status, with its messages in `errors_`.
  int run(const std::string& arguments) {
    const std::string errorsPath = dir_.path() + "/errors.txt";
    // The shell empties errors.txt on each run, so errors_ never carries messages over from an
    // earlier one. The callers quote their paths to keep each a single argument.
    const std::string command = std::string(ORRIN_SFXSYNTH) + " " + arguments + " 2> '" + errorsPath + "'";
    const int status = std::system(command.c_str());
    errors_ = std::filesystem::exists(errorsPath) ? readText(errorsPath) : std::string();
    // A tool ended by a signal has no exit status and gives -1, so it can't pass for one of the
    // expected statuses.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // Short, to keep the batches quick, with a sine in which a change of pitch shows and a noise in
  // which a change of seed does.
  static constexpr const char* kBatchScore = "length 0.05\nsine 0 0.05 440 0.5 0 0\nnoise 0 0.05 0 0.1 0 0\n";

  std::string output() const { return readText(output_); }

  TempDir dir_;
  std::string output_;
  std::string errors_;
};

// The noise starts at 0.1 s and the square at 0.3 s, so the first tenth of a second holds the sine
// alone. The text ends in a newline, which lets a test append another line.
const char* const kScore = R"(# a test score
length 0.5
seed 3
sine  0   0.5  1000 0.5 0.001 0
noise 0.1 0.2  0    0.2 0.001 10   # noise over the tone
square 0.3 0.1 200  0.1 0     0   400
)";

TEST_F(SfxSynthTest, WaveClipHasItsLengthAndAnExactRiffSize) {
  ASSERT_EQ(synth(kScore, "clip.wav"), 0) << errors_;
  const std::string bytes = output();
  ASSERT_GE(bytes.size(), 44u);
  uint32_t riffSize = 0;
  std::memcpy(&riffSize, bytes.data() + 4, 4);
  // The RIFF size field counts what follows it and the four-byte tag before it, hence the file's
  // size less 8.
  EXPECT_EQ(riffSize, bytes.size() - 8);

  vx::WaveFile clip(0);
  ASSERT_TRUE(clip.openStream(memoryStream(bytes)));
  EXPECT_EQ(clip.getChannels(), 2);
  EXPECT_EQ(clip.getSampleRate(), 48000);
  // Half a second at 48000 frames a second.
  EXPECT_EQ(clip.getFrames(), 24000);
  // 24000 frames of two channels are 48000 samples, and at two bytes each the read must return
  // 96000 bytes.
  std::vector<int16_t> samples(48000);
  uint32_t got = 0;
  clip.read(samples.data(), uint32_t(samples.size() * 2), got);
  ASSERT_EQ(got, 96000u);
  // The first 0.1 s is the tone alone: amplitude 0.5 of full scale, both channels alike.
  int peak = 0;
  // 9600 samples are 4800 stereo frames, 0.1 s, so the loop stops where the noise comes in. Each
  // step of 2 compares one left and right pair.
  for (size_t i = 0; i < 9600; i += 2) {
    ASSERT_EQ(samples[i], samples[i + 1]);
    peak = std::max(peak, std::abs(int(samples[i])));
  }
  // Amplitude 0.5 gives 15000, so amplitude 1 stands near 30000, somewhat under the 16-bit limit
  // of 32767.
  EXPECT_NEAR(peak, 15000, 50);

  // The same score gives the same bytes; another noise seed other bytes.
  ASSERT_EQ(synth(kScore, "again.wav"), 0) << errors_;
  EXPECT_EQ(output(), bytes);
  std::string reseeded = kScore;
  reseeded.replace(reseeded.find("seed 3"), 6, "seed 4");
  ASSERT_EQ(synth(reseeded, "reseeded.wav"), 0) << errors_;
  EXPECT_NE(output(), bytes);
}

TEST_F(SfxSynthTest, OggClipCarriesItsLoopStartAndEncodesTheSameEveryTime) {
  const std::string score = std::string(kScore) + "loopstart 0.25\n";
  // The output's extension picks the format; the score itself doesn't say which one it is for.
  ASSERT_EQ(synth(score, "clip.ogg"), 0) << errors_;
  const std::string bytes = output();
  vx::VorbisFile clip(0);
  ASSERT_TRUE(clip.openStream(memoryStream(bytes)));
  EXPECT_EQ(clip.getChannels(), 2);
  EXPECT_EQ(clip.getSampleRate(), 48000);
  EXPECT_EQ(clip.getFrames(), 24000);
  EXPECT_DOUBLE_EQ(clip.getLoopStart(), 0.25);

  ASSERT_EQ(synth(score, "again.ogg"), 0) << errors_;
  // An Ogg stream has a serial number that encoders often draw at random; that alone would make
  // the two files differ.
  EXPECT_EQ(output(), bytes) << "the encoder's output is not deterministic";
}

TEST_F(SfxSynthTest, ScoresItCannotReadAreRefusedByLine) {
  struct Case {
    const char* name;
    std::string score;
    const char* output;
    const char* message;  // part of the error text
  };
  // A fault in one line is expected with its line number. A missing length, a loop start that
  // doesn't suit the clip or a wrong extension concerns the score as a whole or the output name,
  // and the expected text gives no line.
  const Case cases[] = {
      {"unknown word", "length 1\nbeep 0 1 440 1 0 0\n", "x.wav", "score.sfx:2: unknown word 'beep'"},
      {"no length", "sine 0 1 440 1 0 0\n", "x.wav", "no length"},
      {"length out of range", "length 61\n", "x.wav", "score.sfx:1: length"},
      {"short voice", "length 1\nsine 0 1 440\n", "x.wav", "score.sfx:2: sine needs"},
      {"amplitude above 1", "length 1\nsine 0 1 440 2 0 0\n", "x.wav", "score.sfx:2: a voice value is out of range"},
      {"not a number", "length 1\nsine 0 1 4x0 1 0 0\n", "x.wav", "score.sfx:2"},
      {"trailing word", "length 1 2\n", "x.wav", "score.sfx:1: unexpected '2'"},
      {"loop start beyond the clip", "length 1\nloopstart 1\n", "x.ogg", "loopstart lies beyond"},
      {"loop start in a WAVE clip", "length 1\nloopstart 0.5\n", "x.wav", "loopstart needs an .ogg output"},
      {"unknown output format", "length 1\n", "x.mp3", "must end in .wav or .ogg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NE(synth(c.score, c.output), 0);
    EXPECT_NE(errors_.find(c.message), std::string::npos) << errors_;
    EXPECT_FALSE(std::filesystem::exists(output_)) << "no clip is left behind";
    // A leftover under the .part name counts as a failure too, just like a finished clip.
    EXPECT_FALSE(std::filesystem::exists(output_ + ".part"));
  }
}

TEST_F(SfxSynthTest, BatchMakesEachClipItsOwnAndStampsTheFolderLast) {
  ASSERT_EQ(batch("# two lines of one score\n"
                  "5 2 line{n}.wav score.sfx 0 100\n"
                  "9 1 v{n}.ogg score.sfx -50 0  # an Ogg clip\n"),
            0)
      << errors_;
  const std::string five = readText(clips() + "/line5.wav");
  const std::string six = readText(clips() + "/line6.wav");
  ASSERT_FALSE(five.empty());
  // Transposing changes the pitch and not the length, so both clips have the same size while their
  // samples differ.
  EXPECT_EQ(five.size(), six.size());
  EXPECT_NE(five, six) << "each clip is transposed and seeded apart";
  vx::VorbisFile ogg(0);
  EXPECT_TRUE(ogg.openStream(memoryStream(readText(clips() + "/v9.ogg"))));
  // First 5 and count 2 make the numbers 5 and 6; a 7 would mean the count was overrun.
  EXPECT_FALSE(std::filesystem::exists(clips() + "/line7.wav"));
  // The stamp names the list without its folder, so its text does not depend on where the build
  // runs.
  EXPECT_EQ(readText(clips() + "/batch.stamp"), "made from lines.txt\n");
}

TEST_F(SfxSynthTest, BatchListsItCannotFollowAreRefusedByLineAndLeaveNoStamp) {
  struct Case {
    const char* name;
    std::string list;
    std::string score;
    const char* message;  // part of the error text
  };
  const Case cases[] = {
      {"short line", "1 2 v{n}.wav score.sfx 0\n", kBatchScore,
       "lines.txt:1: a line needs <first> <count> <name> <score> <cents> <step>"},
      {"cents not a number", "1 2 v{n}.wav score.sfx up 0\n", kBatchScore, "lines.txt:1: a line needs"},
      {"first not a number", "one 2 v{n}.wav score.sfx 0 0\n", kBatchScore, "lines.txt:1: a line needs"},
      {"trailing word", "# first\n\n1 2 v{n}.wav score.sfx 0 0 more\n", kBatchScore, "lines.txt:3: unexpected 'more'"},
      {"negative first", "-1 2 v{n}.wav score.sfx 0 0\n", kBatchScore, "lines.txt:1: first and count must be whole"},
      {"no clips", "1 0 v{n}.wav score.sfx 0 0\n", kBatchScore, "lines.txt:1: first and count must be whole"},
      {"half a clip", "1 1.5 v{n}.wav score.sfx 0 0\n", kBatchScore, "lines.txt:1: first and count must be whole"},
      {"ids past a million", "999999 2 v{n}.wav score.sfx 0 0\n", kBatchScore, "lines.txt:1: first and count"},
      {"name without its number", "1 2 voice.wav score.sfx 0 0\n", kBatchScore, "lines.txt:1: the name must hold {n}"},
      {"name in another folder", "1 2 ../v{n}.wav score.sfx 0 0\n", kBatchScore, "lines.txt:1: the name must hold {n}"},
      {"name of no clip format", "1 2 v{n}.mp3 score.sfx 0 0\n", kBatchScore, "lines.txt:1: the name must hold {n}"},
      {"missing score", "1 2 v{n}.wav none.sfx 0 0\n", kBatchScore, "none.sfx: cannot open: No such file"},
      {"bad score", "1 2 v{n}.wav score.sfx 0 0\n", "length 1\nbeep\n", "score.sfx:2: unknown word 'beep'"},
      {"loop start in a WAVE clip", "1 2 v{n}.wav score.sfx 0 0\n", "length 1\nloopstart 0.5\n",
       "loopstart needs an .ogg output"},
      {"a good line, then a bad one", "1 1 v{n}.wav score.sfx 0 0\n2 1 w.wav score.sfx 0 0\n", kBatchScore,
       "lines.txt:2: the name must hold {n}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The folder is cleared before each row, so a stamp found afterwards can only come from this
    // run. Removing a folder that does not exist is no error.
    std::filesystem::remove_all(clips());
    EXPECT_EQ(batch(c.list, c.score), 1);
    EXPECT_NE(errors_.find(c.message), std::string::npos) << errors_;
    EXPECT_FALSE(std::filesystem::exists(clips() + "/batch.stamp")) << "a failed batch is not stamped done";
  }

  // The list itself missing, or the batch's words miscounted.
  EXPECT_EQ(run("--batch '" + dir_.path() + "/none.txt' '" + clips() + "'"), 1);
  EXPECT_NE(errors_.find("none.txt: cannot open: No such file"), std::string::npos) << errors_;
  // --batch takes exactly two words, and these give it none, one and three. Status 2 marks a wrong
  // command line, apart from the 1 for a list or score that can't be followed.
  for (const char* arguments : {"--batch", "--batch lines.txt", "--batch lines.txt clips more"}) {
    SCOPED_TRACE(arguments);
    EXPECT_EQ(run(arguments), 2);
    EXPECT_NE(errors_.find("usage: "), std::string::npos) << errors_;
  }
}

}  // namespace
