#pragma once
// CActorVoice: an actor's voice. It plays lines of the fifteen system-voice
// groups (attacking, being hurt, eating, dying ...) from the character's
// voice set, picked by weight without repeating the line the group played
// last, or a given voice id, and keeps the id it played last so a step can
// wait for it. Enemies never speak, nor does a non-player copy of the player's
// character; Silence, Mute and Berserk keep a character quiet (Berserk only
// for the groups). Draws come from the game generator. Main thread only.
#include <array>
#include <cstdint>

class CActor;
struct ActorVoiceSet;

class CActorVoice {
 public:
  static constexpr int kGroupCount = 15;
  static constexpr uint16_t kNoIndex = 0xFFFF;
  // The highest voice id an actor plays.
  static constexpr int kLastVoiceId = 9226;

  // No owner (a voice that never plays), no set.
  CActorVoice();

  // The owner and its first voice set; the history is cleared.
  void Bind(CActor* owner);
  // The owner's voice set number n (1: a character's other form); the
  // history is cleared.
  void SelectVoiceSet(int n);
  // Speaks from a given set instead of the owner's (null: none); the set
  // must outlive the voice. The history is cleared.
  void UseVoiceSet(const ActorVoiceSet* set);
  // Forgets the line each group played last (a change of floor).
  void ResetHistory();

  // A line of the group; chance in percent, -1 for the group's default.
  bool PlaySystemVoice(int group, int chance = -1);
  // One given voice id.
  bool PlayVoice(int id);
  // The line at an index of a group.
  bool PlayVoiceAt(int group, int index);
  // Lines of the group in the usable set; 0 when none.
  int GetGroupCount(int group) const;
  // Stops every voice of the group in the selected set.
  void StopGroup(int group);
  bool IsLastVoicePlaying() const;

  int GetLastVoice() const { return lastVoice_; }
  int GetLastIndex(int group) const;
  const ActorVoiceSet* GetVoiceSet() const { return set_; }

  // 30 % for the groups up to Damage, 100 % for the rest.
  static int DefaultChance(int group);
  // The weight (percent) of line `index` of a group of `count` lines: 100
  // shared evenly, the first lines taking what does not divide (34, 33, 33).
  static int LineWeight(int count, int index);

 private:
  // The selected set, unless the owner may not speak.
  const ActorVoiceSet* UsableSet() const;
  // Whether the owner may say a given voice id.
  bool MaySpeak() const;
  void Play(int id);

  CActor* owner_ = nullptr;
  const ActorVoiceSet* set_ = nullptr;
  int32_t lastVoice_ = -1;
  std::array<uint16_t, kGroupCount> lastIndex_{};
};
