// Damaged save files as the title meets them: each is named in one log line
// and refused (the slot shows as empty, the settings keep what they were) or
// read whole, and the file stays on disk byte for byte; a save into the other
// slot leaves it so.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/files/binaryio.h"
#include "game/save/saveimage.h"
#include "support/log_capture.h"
#include "support/ranking_tables.h"
#include "support/save_fixture.h"

namespace {

using orrin::test::SaveFolderTest;
using orrin::test::SaveState;
namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// Reads four bytes, lowest first: 2C 01 00 00 gives 300. Each byte is widened to uint32_t before
// its shift, so a top byte of 0x80 or more never lands in a sign bit. Nothing checks the range, so
// at + 3 must lie inside b.
uint32_t getWordAt(const Bytes& b, size_t at) {
  return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 | static_cast<uint32_t>(b[at + 2]) << 16 |
         static_cast<uint32_t>(b[at + 3]) << 24;
}
// The inverse of getWordAt: 0xFFFFFFF0 is stored as F0 FF FF FF. It overwrites in place and never
// grows b, so every offset behind the changed word stays valid.
void putWordAt(Bytes& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// Packs the payload afresh, so header and frame agree with whatever was changed in it and the
// damage is met by the record readers, not by the frame checks. The check is an EXPECT because an
// ASSERT can't be used in a function that returns a value. The string is built from pointer and
// size, which keeps zero bytes.
std::string slotFileOf(const Bytes& payload) {
  SaveImageBuffer image;
  EXPECT_TRUE(SaveImage::Build(payload, image));
  return {reinterpret_cast<const char*>(image.Data()), image.Size()};
}

// Where the game data's blob begins in a slot payload, and its fields.
size_t gameDataAt(const Bytes& payload) { return 4 + getWordAt(payload, 0) + 4; }
// Byte offsets from gameDataAt, not from the start of the payload; each names a 4-byte word for
// putWordAt.
constexpr size_t kMoneyCarried = 0, kLoadCount = 8;
// The party count follows the 44 bytes of scalars and the game variables' blob.
size_t partyCountAt(const Bytes& payload) {
  // vars is the offset of the variables' length word, so the count lies 4 bytes plus that length
  // further on. With a play record of 100 bytes the game data begins at 108 and the length word is
  // at 152; a length of 10 then puts the party count at 166.
  const size_t vars = gameDataAt(payload) + 44;
  return vars + 4 + getWordAt(payload, vars);
}

// A config.sav of the settings with their record's bytes changed.
std::string configFileOf(const GameSetting& setting, const std::function<void(Bytes&)>& change) {
  // The change is made before the record is wrapped as a blob, so the blob's length always fits
  // the changed bytes. A record cut to 16 bytes is thus a sound blob of 16 bytes, and it is the
  // settings reader that finds the data too short.
  BinaryWriter record, payload;
  setting.Write(record);
  Bytes bytes = record.Data();
  change(bytes);
  payload.WriteBlob(bytes);
  return slotFileOf(payload.Data());
}

// Holds one good save in three stages: live records, payload and slot file. The helpers damage a
// copy at the stage they need and return the bytes of a complete file; the tests do the writing.
class SaveDamagedFilesTest : public SaveFolderTest {
 protected:
  // The save the cases damage: a played character, a partner, a floor, a ranked run.
  static void fill(SaveState& s) {
    // The mark spreads to the settings too: the dead zone becomes 0.321 and the music volume 321 %
    // 101 = 18. Neither is a default, so settings that were loaded can be told from settings that
    // were left alone.
    s.markVersion(321);
    s.play.FindOrAddCharacterPlayRecord(45).playTime = 7200;
    s.data.AddPartyMember(51);
    // Read back through the slot's summary in the one case whose damaged slot still loads.
    s.data.run.floor = 1;
    s.play.Ranking().Rank(orrin::test::MakeRankedResult(3, 5000, RunOutcome::Cleared, 800, 1), true);
    s.play.Ranking().ResetPending();
  }
  // The order matters: the payload is written from the filled records and the image is built from
  // the payload.
  void SetUp() override {
    fill(saved_);
    payload_ = CSaveManager::WriteSlotRecords(saved_.play, saved_.data);
    image_ = slotFileOf(payload_);
  }

  // The slot file of the save with the live records changed before they are written.
  static std::string slotWith(const std::function<void(SaveState&)>& change) {
    // Starts from a new state and not from saved_, so one case's change can't reach another case
    // or the good save in slot 2. Because the change passes through the ordinary writer, all
    // lengths and counts stay right and only the changed value can cause the refusal.
    SaveState s;
    fill(s);
    change(s);
    return slotFileOf(CSaveManager::WriteSlotRecords(s.play, s.data));
  }
  // A slot whose ranked result (with full snapshots) has a field changed.
  static std::string rankedWith(const std::function<void(RunResult&)>& change) {
    // Capturing by reference is enough, since slotWith runs the lambda before it returns. The
    // field has to be changed before Rank, which takes the result over.
    return slotWith([&change](SaveState& s) {
      auto result = orrin::test::MakeRankedResult(3, 6000, RunOutcome::Defeated, 700, 1);
      change(*result);
      s.play.Ranking().Rank(std::move(result), true);
    });
  }

  // The slot image with its payload changed and compressed again: the frame is whole.
  std::string repacked(const std::function<void(Bytes&)>& change) const {
    // Works on a copy, as payload_ is the starting point of every repacked case.
    Bytes payload = payload_;
    change(payload);
    return slotFileOf(payload);
  }
  // Changes the header without building the image again, so the frame behind it stays as it was.
  // The cases use offset 0 for the magic and 12 for the version.
  std::string withHeaderField(size_t at, uint32_t v) const {
    Bytes image(image_.begin(), image_.end());
    putWordAt(image, at, v);
    return {image.begin(), image.end()};
  }

  // Also the source of the good save that each case writes twice, so a case must leave it
  // unchanged.
  SaveState saved_;
  Bytes payload_;
  std::string image_;
};

// Each case writes a good save, damages one file, loads everything as the title does and checks
// the log and the records, then saves into slot 2 and compares the damaged file with its earlier
// bytes.
TEST_F(SaveDamagedFilesTest, EachDamagedFileIsNamedOnceAndKeptWhileTheOtherSlotLoads) {
  enum class Outcome { Refused, ReadWhole };
  struct Case {
    const char* name;
    int32_t kind;  // the damaged file; slot 2 always holds the good save
    std::function<void(const std::string& path)> damage;
    Outcome outcome;
    const char* why;  // in the one line that names the file
  };
  // The inner lambda keeps its own copy of the contents: the table is built in full before any
  // case runs, when the temporaries passed in here are long gone.
  const auto bytes = [](std::string b) { return [b](const std::string& path) { writeBytes(path, b); }; };
  const auto slot = CSaveManager::Slot1;
  const std::vector<Case> cases = {
      {"version 0", slot, bytes(withHeaderField(12, 0)), Outcome::Refused, "save format version 0 is not one"},
      {"version 1", slot, bytes(withHeaderField(12, 1)), Outcome::Refused, "save format version 1 is not one"},
      {"version 0xFFFFFFFF", slot, bytes(withHeaderField(12, 0xFFFFFFFFu)), Outcome::Refused,
       "save format version 4294967295 is not one"},
      {"version 6", slot, bytes(withHeaderField(12, 6)), Outcome::Refused, "save format version 6 is not one"},
      {"another magic", slot, bytes(withHeaderField(0, 0x12345678u)), Outcome::ReadWhole, nullptr},
      {"half the payload, compressed again", slot, bytes(repacked([](Bytes& p) { p.resize(p.size() / 2); })),
       Outcome::Refused, "the saved game is damaged (a length of"},
      {"bytes after the records", slot, bytes(repacked([](Bytes& p) { p.insert(p.end(), 9, 0); })),
       Outcome::Refused, "the saved game is damaged (9 bytes follow the records)"},
      {"a game data blob of 0x7FFFFFFF bytes", slot,
       bytes(repacked([](Bytes& p) { putWordAt(p, gameDataAt(p) - 4, 0x7FFFFFFFu); })), Outcome::Refused,
       "the saved game is damaged (a length of 2147483647"},
      {"a play record blob of 0xFFFFFFFF bytes", slot, bytes(repacked([](Bytes& p) { putWordAt(p, 0, 0xFFFFFFFFu); })),
       Outcome::Refused, "the saved game is damaged (a length of 4294967295"},
      {"a party of 0xFFFFFFF0 members", slot,
       bytes(repacked([](Bytes& p) { putWordAt(p, partyCountAt(p), 0xFFFFFFF0u); })), Outcome::Refused,
       "the saved game is damaged (a count of 4294967280"},
      {"money carried of 0xFFFFFFF0", slot,
       bytes(repacked([](Bytes& p) { putWordAt(p, gameDataAt(p) + kMoneyCarried, 0xFFFFFFF0u); })), Outcome::Refused,
       "the game data's money carried is 4294967280, outside 0..999999999"},
      {"a load count of 0xFFFFFFF0", slot,
       bytes(repacked([](Bytes& p) { putWordAt(p, gameDataAt(p) + kLoadCount, 0xFFFFFFF0u); })), Outcome::Refused,
       "the game data's load count is 4294967280"},
      {"a zeroed block in the frame", slot,
       [this](const std::string& path) {
         // Bytes 20 to 59 are zeroed, so the version at 12 to 15 stays right and the damage falls
         // inside the compressed data.
         std::string b = image_;
         std::fill(b.begin() + 20, b.begin() + 60, '\0');
         writeBytes(path, b);
       },
       Outcome::Refused, "damaged"},
      {"cut inside the frame", slot, bytes(image_.substr(0, image_.size() - 7)), Outcome::Refused, "exceeds the"},
      {"a folder in the file's place", slot, [](const std::string& path) { fs::create_directories(path); },
       Outcome::Refused, "is a folder, not a file"},
      {"a file of no bytes", slot, bytes(""), Outcome::Refused, "holds nothing (0 bytes)"},
      {"a block of 4 KiB of zeros after the image", slot, bytes(image_ + std::string(4096, '\0')), Outcome::Refused,
       "has 4096 bytes after its record"},
      {"a file past 1 MiB", slot, bytes(image_ + std::string(1 << 20, 'x')), Outcome::Refused,
       "has 1048576 bytes after its record"},
      // The ranked results hold what a run's end can record; so does the equipment progress.
      {"a ranked outcome of 7", slot, bytes(rankedWith([](RunResult& r) { r.outcome = 7; })), Outcome::Refused,
       "a ranked result's outcome is 7, outside -1..3"},
      {"a ranked play time below 0", slot, bytes(rankedWith([](RunResult& r) { r.playTime = -5; })),
       Outcome::Refused, "a ranked result's play time is -5"},
      {"a ranked money carried of 0xFFFFFFF0", slot,
       bytes(rankedWith([](RunResult& r) { r.moneyCarried = 0xFFFFFFF0u; })), Outcome::Refused,
       "a ranked result's money carried is 4294967280"},
      {"a ranked defeating actor of no type", slot, bytes(rankedWith([](RunResult& r) { r.killerType = 999; })),
       Outcome::Refused, "a ranked result's defeating actor type is 999, outside -1..163"},
      {"a ranked defeating rank of 9", slot, bytes(rankedWith([](RunResult& r) { r.killerRank = 9; })),
       Outcome::Refused, "a ranked result's defeating rank is 9"},
      {"an ending value kept by a defeat", slot, bytes(rankedWith([](RunResult& r) { r.outcomeValue = 5; })),
       Outcome::Refused, "a ranked result's outcome value is 5 for outcome 0"},
      {"a ranked snapshot of actor type 200", slot,
       bytes(rankedWith([](RunResult& r) { r.player.actorType = 200; })), Outcome::Refused,
       "a ranked snapshot's actor type is 200"},
      {"a ranked snapshot of HP -1", slot, bytes(rankedWith([](RunResult& r) { r.partners[0].hp = -1; })),
       Outcome::Refused, "a ranked snapshot's HP is -1"},
      {"an equipment progress of rank 300", slot,
       bytes(slotWith([](SaveState& s) { s.data.GetItemRecord(0, 3)->RaiseBestRank(300); })), Outcome::Refused,
       "an equipment progress' best rank is 300, outside 0..255"},
      {"an equipment progress of level 0xFFFFFFF0", slot,
       bytes(slotWith([](SaveState& s) { s.data.GetItemRecord(1, 2)->RaiseBestLevel(1, 0xFFFFFFF0u); })),
       Outcome::Refused, "an equipment progress' best level is 4294967280"},
      {"config.sav of version 0", CSaveManager::ConfigFile,
       [this](const std::string& path) {
         // The record itself is left unchanged, so the version is all that can be refused.
         std::string image = configFileOf(saved_.setting, [](Bytes&) {});
         image[12] = image[13] = image[14] = image[15] = '\0';
         writeBytes(path, image);
       },
       Outcome::Refused, "save format version 0 is not one"},
      {"config.sav with a short settings record", CSaveManager::ConfigFile,
       bytes(configFileOf(saved_.setting, [](Bytes& b) { b.resize(16); })), Outcome::Refused,
       "the settings are damaged (the data ends inside"},
      {"config.sav with a music volume of 0xFFFFFFF0", CSaveManager::ConfigFile,
       bytes(configFileOf(saved_.setting, [](Bytes& b) { putWordAt(b, 4, 0xFFFFFFF0u); })), Outcome::Refused,
       "the settings are damaged (musicVolume is -16, not 0..100)"},
      {"config.sav with a game speed of NaN", CSaveManager::ConfigFile,
       bytes(configFileOf(saved_.setting, [](Bytes& b) { putWordAt(b, 40, 0x7FC00000u); })), Outcome::Refused,
       "the settings are damaged (gameSpeed is nan"},
      {"config.sav with bytes after its record", CSaveManager::ConfigFile,
       bytes(configFileOf(saved_.setting, [](Bytes& b) { b.resize(b.size() + 29, 0xFF); })), Outcome::Refused,
       "the settings are damaged (29 bytes follow the record)"},
      {"config.sav with 4 KiB of zeros after the image", CSaveManager::ConfigFile,
       bytes(configFileOf(saved_.setting, [](Bytes&) {}) + std::string(4096, '\0')), Outcome::Refused,
       "has 4096 bytes after its record"},
      {"config.sav of no bytes", CSaveManager::ConfigFile, bytes(""), Outcome::Refused, "holds nothing (0 bytes)"},
      {"keyconfig.json of an array", CSaveManager::KeyConfigFile, bytes("[1,2,3]"), Outcome::Refused,
       "holds no \"KeyConfig\" object"},
      {"keyconfig.json cut short", CSaveManager::KeyConfigFile, bytes("{\"KeyConfig\": {"), Outcome::Refused,
       "is not JSON"},
      {"keyconfig.json with a pad button of no name", CSaveManager::KeyConfigFile,
       bytes(R"({"KeyConfig": {"GamePad": {"MENU_OK": ["eL _LEFT", "None"]}}})"), Outcome::Refused,
       "\"eL _LEFT\", which names no pad button"},
      {"keyconfig.json with 4 KiB of zeros after it", CSaveManager::KeyConfigFile,
       bytes(saved_.keys.WriteJson() + std::string(4096, '\0')), Outcome::Refused, "has 4096 bytes after its record"},
      {"keyconfig.json of no bytes", CSaveManager::KeyConfigFile, bytes(""), Outcome::Refused,
       "holds nothing (0 bytes)"},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes what the previous case left, its ".bak" files and a folder in a file's place
    // included; either would spoil the next case's save or comparison.
    fs::remove_all(temp_.path() + "/My Games");
    // Slot 2 holds the good save, with the settings files of that save.
    auto writer = saved_.makeManager();
    // SerializeSlot has to come first, as it prepares the data that the write request puts on
    // disk. No save thread is started here: ExecuteRequest does the work in this thread, so the
    // files are there to be damaged when it returns.
    ASSERT_TRUE(writer->SerializeSlot(CSaveManager::Slot2, false, false));
    writer->ExecuteRequest({CSaveManager::WriteSlot, CSaveManager::Slot2, 0, CSaveManager::NoSlot});
    const std::string path = pathOf(*writer, c.kind);
    c.damage(path);
    // A folder has no bytes to compare, so for that case only its being a folder is checked later.
    const bool folder = fs::is_directory(path);
    const std::string before = folder ? std::string() : readBytes(path);

    // Starts with default settings, which is what the checks for a refused settings file look for.
    SaveState state;
    // Set up before the title opens, so that no line logged while loading is missed.
    orrin::test::LogCapture log;
    auto m = openTitle(state);
    m->LoadConfig();
    m->LoadSlots(true);
    m->StopSaveThread();

    // Counting the full path leaves lines about other files out. The case read whole must not be
    // mentioned at all, and it has no reason text to look for.
    EXPECT_EQ(log.count(path), c.outcome == Outcome::ReadWhole ? 0 : 1) << log.text();
    if (c.why) {
      EXPECT_EQ(log.count(c.why), 1) << log.text();
    }
    if (c.kind == slot) {
      EXPECT_EQ(m->IsSlotDecoded(slot), c.outcome == Outcome::ReadWhole);
      if (c.outcome == Outcome::ReadWhole) {
        EXPECT_EQ(m->GetSummary(slot).floor, 1);
      }
      EXPECT_TRUE(m->IsSlotDecoded(CSaveManager::Slot2)) << "the other slot loads";
    } else {
      // These cases write no slot 1, so it is slot 2 that fulfils this: a refused settings file
      // must not cost the player a save.
      EXPECT_TRUE(m->IsSlotDecoded(slot) || m->IsSlotDecoded(CSaveManager::Slot2));
      if (c.kind == CSaveManager::ConfigFile) {
        // The saved file held 18, so 100 shows that nothing was taken from it, not even the fields
        // in front of the damaged one.
        EXPECT_EQ(state.setting.musicVolume, 100) << "the defaults stay";
      }
      if (c.kind == CSaveManager::KeyConfigFile) {
        // The saved file held 0.321.
        EXPECT_EQ(state.keys.stickDeadZone, 0.25) << "the defaults stay";
      }
    }

    // A save into the other slot leaves a damaged slot file as it is (the
    // settings files are written anew at every save, the old kept as ".bak").
    auto other = saved_.makeManager();
    ASSERT_TRUE(other->SerializeSlot(CSaveManager::Slot2, false, false));
    other->ExecuteRequest({CSaveManager::WriteSlot, CSaveManager::Slot2, 0, CSaveManager::NoSlot});
    if (folder) {
      EXPECT_TRUE(fs::is_directory(path));
    } else if (c.kind == slot) {
      EXPECT_EQ(readBytes(path), before);
    } else {
      // The save moves the damaged settings file aside without reading sense into it, so its exact
      // bytes must turn up in the backup.
      EXPECT_EQ(readBytes(path + ".bak"), before);
    }
  }
}

// A run started in a slot whose path is a folder never saves: every save says
// so in one line, and no ".new" file is left behind.
TEST_F(SaveDamagedFilesTest, ASlotPathThatIsAFolderFailsEachSaveWithOneLine) {
  // Unlike the table above, this test saves through the save thread, the way a running game does.
  SaveState state;
  auto m = state.makeManager();
  const std::string path = pathOf(*m, CSaveManager::Slot1);
  fs::create_directories(path);
  ASSERT_TRUE(m->StartSaveThread());
  // SaveSlot takes no slot number, so the current slot has to be set before it.
  m->SetCurrentSlot(CSaveManager::Slot1);
  // Each save has its own log capture, so a message given only for the first failure would fail
  // the second pass.
  for (int save = 0; save < 2; ++save) {
    orrin::test::LogCapture log;
    ASSERT_TRUE(m->SaveSlot());
    // SaveSlot returning true means only that the save was begun. Its outcome can be read once
    // IsSaving turns false.
    ASSERT_TRUE(orrin::test::waitFor([&] { return !m->IsSaving(); }));
    EXPECT_TRUE(m->LastSaveFailed());
    EXPECT_FALSE(m->IsSlotDecoded(CSaveManager::Slot1)) << "no save is shown as made";
    EXPECT_EQ(log.count("Saving " + path + " failed: a folder stands where the file goes"), 1) << log.text();
    // Together with the check before it, this rules out a second line about the same path in other
    // words.
    EXPECT_EQ(log.count(path), 1) << log.text();
  }
  m->StopSaveThread();
  EXPECT_TRUE(fs::is_directory(path));
  EXPECT_FALSE(fs::exists(path + ".new"));
}

}  // namespace
