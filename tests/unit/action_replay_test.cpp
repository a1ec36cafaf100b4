// A recorded attack presentation (lunge, hit shake with a red flash, the
// damage rule and its log line, the fall and fade of the target) replayed at a
// fixed frame time of 1/60 s: the object states at chosen frames are golden
// values, and a second replay gives the very same states at every frame.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/command/cmdanim.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/commandcontroller.h"
#include "game/command/deferredcall.h"
#include "game/dungeon/messagelog.h"
#include "support/dungeon_floor.h"
#include "support/frame_step.h"

namespace {

using orrin::test::kFrame;

struct Victim {
  int hp = 30;
  void TakeDamage(int amount) { hp -= amount; }
};

// What one frame leaves behind.
struct FrameState {
  int frame;
  float ax, ay, ascale;
  float bx, by, bscale, brotation;
  int balpha;
  uint32_t bcolour;  // 0xAABBGGRR as the object keeps it
  int bvisible;
  int hp;
  size_t logLines;
  bool operator==(const FrameState&) const = default;
};

std::string Describe(const FrameState& s) {
  char text[256];
  std::snprintf(text, sizeof text, "{%d, %.4ff, %.4ff, %.4ff, %.4ff, %.4ff, %.4ff, %.4ff, %d, 0x%08Xu, %d, %d, %zu}",
                s.frame, s.ax, s.ay, s.ascale, s.bx, s.by, s.bscale, s.brotation, s.balpha, s.bcolour, s.bvisible,
                s.hp, s.logLines);
  return text;
}

std::vector<FrameState> Replay() {
  MessageLog::getInstance().Clear();
  TestObj a(eGameObjType::Actor, "attacker");
  TestObj b(eGameObjType::Actor, "target");
  a.pixelPos_ = {100, 200};
  b.pixelPos_ = {200, 200};
  Victim victim;

  CCommandController c;
  // The lunge.
  c.Emplace<CCmdMoveLocation>(&a, FloatPoint{100, 200}, FloatPoint{140, 200}, 0.0f, 0.1f, 1);
  c.Emplace<CCmdWait>(0.1f, true);
  // The hit: shake and flash, the rule and its line, the way back.
  const AnimTrack shake[] = {
      {static_cast<uint8_t>(eAnimTrackTarget::OffsetX), static_cast<uint8_t>(eAnimTrackEasing::Shake), 6.0f, 0.1f,
       0.0f, 0.3f, 0.0f},
      {static_cast<uint8_t>(eAnimTrackTarget::ScalingX), 0, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f},
      {static_cast<uint8_t>(eAnimTrackTarget::ScalingY), 0, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f},
      {static_cast<uint8_t>(eAnimTrackTarget::Alpha), 0, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f},
  };
  c.Emplace<CCmdAnim>(&b, 0.0f, FloatPoint{200, 200}, shake, std::size(shake));
  c.Emplace<CCmdSetColor>(&b, CmdColor{1, 1, 1, 1}, CmdColor{1, 0, 0, 1}, 0.0f, 0.1f);
  c.Emplace<CCmdCallFunction>(MakeDelegator(&victim, &Victim::TakeDamage, 12), 0.05f);
  c.Emplace<CCmdLogMessage>("The target takes 12 damage.", 0.05f);
  c.Emplace<CCmdMoveLocation>(&a, FloatPoint{140, 200}, FloatPoint{100, 200}, 0.1f, 0.2f, 3);
  c.Emplace<CCmdWait>(0.3f, true);
  // The fall.
  c.Emplace<CCmdSetAlpha>(&b, 255, 0, 0.0f, 0.25f);
  c.Emplace<CCmdParabolicMove>(&b, FloatPoint{200, 200}, FloatPoint{300, 200}, 50.0f, 0.0f, 0.25f);
  c.Emplace<CCmdRotation>(&b, 0.0f, 90.0f, 0.0f, 0.25f, 2);
  c.Emplace<CCmdScaling>(&a, FloatPoint{1, 1}, FloatPoint{1.5f, 1.5f}, 0.0f, 0.2f, 1);
  c.Emplace<CCmdWait>(0.25f, true);
  // Gone.
  c.Emplace<CCmdSetVisibility>(&b, false, 0.0f);
  c.Emplace<CCmdLogMessage>("The target is defeated.", 0.0f);

  std::vector<FrameState> trace;
  c.Start();
  for (int frame = 1; !c.IsFinished() && frame <= 600; ++frame) {
    c.Update(kFrame);
    trace.push_back({frame, a.pixelPos_.x, a.pixelPos_.y, a.scaling_.x, b.pixelPos_.x, b.pixelPos_.y, b.scaling_.x,
                     b.rotation_, b.alpha_, b.GetColor(), b.visible_, victim.hp,
                     MessageLog::getInstance().GetLines().size()});
  }
  MessageLog::getInstance().Clear();
  return trace;
}

TEST(CommandReplayTest, ARecordedSequenceGivesTheSameStatesAtTheSameFrames) {
  const std::vector<FrameState> trace = Replay();
  // clang-format off
  const FrameState golden[] = {
      // The lunge: smoothstep, halfway at 0.05 s.
      {3, 120.0000f, 200.0000f, 1.0000f, 200.0000f, 200.0000f, 1.0000f, 0.0000f, 255, 0xFFFFFFFFu, 1, 30, 0},
      // The hit starts the frame the lunge ends: shake 6 * w(1/6), the flash 1/6 of the way to red.
      {6, 140.0000f, 200.0000f, 1.0000f, 205.7735f, 200.0000f, 1.0000f, 0.0000f, 255, 0xFFD4D4FFu, 1, 30, 0},
      // The rule and its line at 0.05 s into the hit.
      {8, 140.0000f, 200.0000f, 1.0000f, 200.0000f, 200.0000f, 1.0000f, 0.0000f, 255, 0xFF7F7FFFu, 1, 18, 1},
      {12, 127.7778f, 200.0000f, 1.0000f, 205.7735f, 200.0000f, 1.0000f, 0.0000f, 255, 0xFF0000FFu, 1, 18, 1},
      {22, 100.0000f, 200.0000f, 1.0000f, 194.2265f, 200.0000f, 1.0000f, 0.0000f, 255, 0xFF0000FFu, 1, 18, 1},
      // The shake's last frame is also the fall's first: the arc writes over it.
      {23, 100.0000f, 200.0000f, 1.0098f, 206.6667f, 187.5556f, 1.0000f, 0.4000f, 253, 0xFD0000FFu, 1, 18, 1},
      {29, 100.0000f, 200.0000f, 1.3119f, 246.6667f, 150.2222f, 1.0000f, 19.6000f, 199, 0xC70000FFu, 1, 18, 1},
      {37, 100.0000f, 200.0000f, 1.5000f, 300.0000f, 200.0000f, 1.0000f, 90.0000f, 0, 0x000000FFu, 0, 18, 2},
  };
  // clang-format on
  for (const FrameState& g : golden) {
    ASSERT_LE(static_cast<size_t>(g.frame), trace.size());
    const FrameState& s = trace[static_cast<size_t>(g.frame) - 1];
    EXPECT_EQ(Describe(s), Describe(g)) << "frame " << g.frame;
  }
  EXPECT_EQ(trace.size(), 37u) << "the sequence's length in frames";
  EXPECT_EQ(Replay(), trace) << "a second replay differs";
}

}  // namespace
