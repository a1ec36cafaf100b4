#pragma once
// The fixed voice tables: which voices an actor speaks by situation (voice
// sets), what a partner says when spoken to (status voices), the voice the
// settings window plays for the player character, and the shopkeepers' lines.
// Voice ids are the sound manager's, from 0: the lines named in the `voice`
// enumeration are taken less one (VoiceIdOf, soundenums.h). The tables are
// constant; the look-ups run on the main thread.
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

inline constexpr int16_t kAnyActorKind = -1;

struct ActorVoiceSet {
  // One list per eVoiceGroup.
  std::span<const uint16_t> groups[15];
  int16_t actorType;
  int16_t actorKind;  // 0 player, 1 partner, 3 enemy, 4 boss; -1 any
};

struct PartnerStatusVoices {
  // [0] content, [1] hurt, [2] badly hurt, [3] under condition 14, [4] under a bad condition.
  uint16_t voices[5];
  int16_t actorType;
  int16_t flag;
};

inline constexpr int kActorVoiceSetCount = 40;
inline constexpr int kPartnerStatusVoiceCount = 22;
inline constexpr int kShopVoiceRows = 13;

// The n-th set matching the actor's type and kind (kind -1 sets match any
// kind); the last match when fewer than n + 1 match; null when none does.
const ActorVoiceSet* FindActorVoiceSet(int16_t actorType, int16_t actorKind, int n);
// The same over the status voices, matching the type only.
const PartnerStatusVoices* FindPartnerStatusVoices(int16_t actorType, int n);
// Which status voice the partner's state picks: its index into voices.
struct PartnerState {
  int32_t health;
  int32_t maxHealth;
  bool underCondition14;
  bool underBadCondition;  // any condition of the bad kind among conditions 0..59
};
int PartnerStatusVoiceIndex(const PartnerState& state);

int GetPlayerSampleVoice(int actorType);

// Every row of the voice sets, the status voices and the sample voices (the
// fallback last), for the content check.
std::span<const ActorVoiceSet> AllActorVoiceSets();
std::span<const PartnerStatusVoices> AllPartnerStatusVoices();
std::vector<int> AllPlayerSampleVoices();

// The shopkeeper kind of the current dungeon map (-1 while there is none);
// the dungeon installs the source.
void SetShopkeeperKindSource(std::function<int()> source);
// The row's voice of the current shopkeeper: the only (or first) id of a row
// of one, else one of the row's ids by a raw draw of GameRandom modulo its
// count; -1 when no shopkeeper record has the current kind.
int GetShopVoiceId(int row);
void PlayShopVoice(int row);
void StopShopVoices(int row);
