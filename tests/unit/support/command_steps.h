#pragma once
// Support for the command-sequence tests: a count of a sequence's steps by
// type, a recording step whose finishing frame is scripted, a runner of single steps over a fixed frame time, and a
// sound manager over a recording output (installed as the game's for the
// test's lifetime).
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/command/command.h"
#include "game/command/commandcontroller.h"
#include "game/sound/soundmanager.h"
#include "game/sound/soundoutput.h"

namespace orrin::test {

// How many steps of the type the sequence holds.
inline int CountSteps(const CCommandController& sequence, eCommandType type) {
  int n = 0;
  for (size_t i = 0; i < sequence.GetStepCount(); ++i) n += sequence.GetStep(i)->GetType() == type ? 1 : 0;
  return n;
}

// Writes "name:start", "name:update" and "name:finish" to a shared log and
// finishes in its `updates`-th Update (0 and 1 both finish in the first).
class RecordingStep final : public ICommand {
 public:
  RecordingStep(std::vector<std::string>* log, std::string name, int updates, bool blocking)
      : log_(log), name_(std::move(name)), updates_(updates), blocking_(blocking) {}
  eCommandType GetType() const override { return eCommandType::Wait; }
  bool IsBlocking() const override { return blocking_; }
  void OnStart() override { log_->push_back(name_ + ":start"); }
  bool Update(float) override {
    log_->push_back(name_ + ":update");
    return ++seen_ >= updates_;
  }
  void OnFinish() override { log_->push_back(name_ + ":finish"); }

 private:
  std::vector<std::string>* log_;
  std::string name_;
  int updates_;
  bool blocking_;
  int seen_ = 0;
};

// A frame time of an eighth of a second: timed steps end in a few Updates,
// on exact float sums.
inline constexpr float kCoarseFrame = 0.125f;

// Starts the step as its controller would and updates it at `dt` until it
// finishes: the number of the finishing Update, or 0 when it has not finished
// after `limit` Updates.
inline int UpdatesToFinish(ICommand& step, float dt, int limit = 10000) {
  step.OnStart();
  for (int n = 1; n <= limit; ++n) {
    if (step.Update(dt)) {
      step.OnFinish();
      return n;
    }
  }
  return 0;
}

// What the game's sound manager was asked to play, through a stand-in output
// whose sounds play until the test ends them.
class RecordingSoundOutput final : public SoundOutput {
 public:
  struct Play {
    int group;
    uint32_t clip;
    bool operator==(const Play&) const = default;
  };

  int playBgm(uint32_t clipId) override { return play(CSoundManager::Bgm, clipId); }
  int play(int group, uint32_t clipId) override {
    plays.push_back({group, clipId});
    alive.push_back(true);
    return static_cast<int>(alive.size()) - 1;
  }
  bool isVoiceAlive(int handle) const override { return handle >= 0 && alive[static_cast<size_t>(handle)]; }
  void stopVoice(int handle, float) override {
    if (handle >= 0) alive[static_cast<size_t>(handle)] = false;
  }
  void stopBgm(float) override {}
  void stopGroup(int group, float) override {
    for (size_t i = 0; i < plays.size(); ++i) {
      if (plays[i].group == group) alive[i] = false;
    }
  }
  void setGroupVolume(int, float) override {}
  void releaseAllVoices() override { alive.assign(alive.size(), false); }

  std::vector<Play> plays;
  std::vector<bool> alive;
};

// Installs a sound manager over a recording output for the fixture's life.
class RecordedSound {
 public:
  RecordedSound() : output_(std::make_shared<RecordingSoundOutput>()) {
    CSoundManager::setInstance(std::make_unique<CSoundManager>(output_));
  }
  ~RecordedSound() { CSoundManager::destroyInstance(); }
  RecordedSound(const RecordedSound&) = delete;
  RecordedSound& operator=(const RecordedSound&) = delete;

  // A sound of the category's id as the output sees it.
  static RecordingSoundOutput::Play Of(int category, int id) {
    return {category, CSoundManager::getClipId(category, id)};
  }
  const std::vector<RecordingSoundOutput::Play>& Plays() const { return output_->plays; }
  // The sound manager's frame: a sound may be started again.
  void NextFrame() { CSoundManager::getInstance()->update(1.0f / 60.0f); }

 private:
  std::shared_ptr<RecordingSoundOutput> output_;
};

}  // namespace orrin::test
