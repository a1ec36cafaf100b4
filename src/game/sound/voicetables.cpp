#include "game/sound/voicetables.h"

#include <array>
#include <string>
#include <vector>

#include "game/state/gamerandom.h"
#include "game/sound/soundenums.h"
#include "game/sound/soundmanager.h"
#include "vx/system/random.h"

namespace {

// The speakers of soundenums.cpp, by position.
constexpr const char* kSpeakers[] = {"Talvo", "Brisa", "Corvin", "Dalla", "Esker", "Fenna", "Gorm", "Hesta", "Ilvo"};

struct SetRow {
  int speaker;
  int16_t actorType;
  int16_t actorKind;
};

// A kind-specific set comes just before the same type's kind -1 set. The
// main character's four sets are its costume variants in order (one
// speaker, each costume its own share of the lines); the sample
// partner (type 46) speaks with the sixth speaker's lines, whose ids hold
// none of the main character's own fixed lines (the fifth speaker's do).
constexpr SetRow kSetRows[kActorVoiceSetCount] = {
    {0, 45, -1},  {0, 45, -1},  {0, 45, -1},  {0, 45, -1},  {1, 81, 0},   {1, 81, -1},  {2, 51, 4},
    {2, 51, -1},  {3, 9, 4},    {3, 9, -1},   {1, 1, -1},   {2, 2, -1},   {3, 5, -1},   {5, 46, -1},
    {5, 12, -1},  {6, 14, -1},  {7, 16, -1},  {8, 18, -1},  {1, 20, -1},  {2, 22, -1},  {3, 24, -1},
    {4, 26, -1},  {5, 28, -1},  {6, 7, -1},   {7, 8, -1},   {8, 130, -1}, {1, 36, -1},  {2, 38, -1},
    {3, 40, -1},  {4, 42, -1},  {5, 50, -1},  {6, 52, -1},  {7, 66, -1},  {8, 68, -1},  {1, 72, -1},
    {2, 84, -1},  {3, 89, -1},  {4, 118, -1}, {5, 124, -1}, {6, 132, -1},
};

// A speaker's system voices of a group: every "<speaker>_voice_<group>_NNN" in order.
std::vector<uint16_t> systemVoices(int speaker, int group) {
  std::vector<uint16_t> ids;
  const std::string prefix = std::string(kSpeakers[speaker]) + "_voice_" + VoiceGroupName(group) + "_";
  for (int line = 0;; ++line) {
    char suffix[16];  // room for any int: the loop ends long before three digits run out
    std::snprintf(suffix, sizeof suffix, "%03d", line);
    const int value = FindVoice(prefix + suffix);
    if (value < 0) break;
    ids.push_back(static_cast<uint16_t>(VoiceIdOf(value)));
  }
  return ids;
}

uint16_t battleVoice(int speaker, int line) {
  char name[64];
  std::snprintf(name, sizeof name, "%s_Battle_%03d", kSpeakers[speaker], line);
  return static_cast<uint16_t>(VoiceIdOf(FindVoice(name)));
}

// The main character's sets are its costumes: 0 the plain one, 1 .. 3 the others.
constexpr int kMainCharacterType = 45;
constexpr int kCostumeSets = 3;
int CostumeOf(int setIndex) {
  int n = 0;
  for (int i = 0; i < setIndex; ++i) n += kSetRows[i].actorType == kMainCharacterType ? 1 : 0;
  return kSetRows[setIndex].actorType == kMainCharacterType ? n : 0;
}

// The plain costume speaks every line of a group; each other costume a third
// of them (every third line from its own), so each sounds its own. A group
// too short to share keeps all its lines.
std::vector<uint16_t> CostumeLines(const std::vector<uint16_t>& lines, int costume) {
  if (costume <= 0 || lines.size() < static_cast<size_t>(kCostumeSets)) return lines;
  std::vector<uint16_t> own;
  for (size_t i = static_cast<size_t>(costume - 1); i < lines.size(); i += kCostumeSets) own.push_back(lines[i]);
  return own;
}

struct VoiceSets {
  std::array<std::array<std::vector<uint16_t>, kVoiceGroupCount>, std::size(kSpeakers)> lists;
  // The main character's other costumes' shares of the lines, by set.
  std::array<std::array<std::vector<uint16_t>, kVoiceGroupCount>, kActorVoiceSetCount> costumeLists;
  std::array<ActorVoiceSet, kActorVoiceSetCount> sets{};
  VoiceSets() {
    for (size_t s = 0; s < std::size(kSpeakers); ++s) {
      for (int g = 0; g < kVoiceGroupCount; ++g) lists[s][g] = systemVoices(static_cast<int>(s), g);
    }
    for (int i = 0; i < kActorVoiceSetCount; ++i) {
      const SetRow& row = kSetRows[i];
      const int costume = CostumeOf(i);
      for (int g = 0; g < kVoiceGroupCount; ++g) {
        if (costume > 0) {
          costumeLists[i][g] = CostumeLines(lists[row.speaker][g], costume);
          sets[i].groups[g] = costumeLists[i][g];
        } else {
          sets[i].groups[g] = lists[row.speaker][g];
        }
      }
      sets[i].actorType = row.actorType;
      sets[i].actorKind = row.actorKind;
    }
  }
};

const VoiceSets& voiceSets() {
  static const VoiceSets instance;
  return instance;
}

// Actor type 81 has its normal and its alternate form's record; the sample
// partner (type 46) speaks with the sixth speaker's lines, as in its set.
constexpr std::array<std::pair<int16_t, int>, kPartnerStatusVoiceCount> kStatusRows{{
    {81, 1}, {81, 2}, {51, 3}, {9, 4},   {1, 5},   {2, 6},   {5, 7},   {30, 8},  {46, 5},  {50, 2},  {52, 3},
    {66, 4}, {68, 5}, {72, 6}, {84, 7},  {89, 8},  {118, 1}, {124, 2}, {132, 3}, {161, 4}, {162, 5}, {163, 6},
}};

const std::array<PartnerStatusVoices, kPartnerStatusVoiceCount>& statusVoices() {
  static const auto table = [] {
    std::array<PartnerStatusVoices, kPartnerStatusVoiceCount> out{};
    for (int i = 0; i < kPartnerStatusVoiceCount; ++i) {
      const auto [type, speaker] = kStatusRows[i];
      // The alternate form speaks the later lines of the same speaker.
      const int first = (i == 1) ? 10 : 0;
      for (int v = 0; v < 5; ++v) out[i].voices[v] = battleVoice(speaker, first + v);
      out[i].actorType = type;
      out[i].flag = static_cast<int16_t>(i == 1);
    }
    return out;
  }();
  return table;
}

struct SampleVoice {
  int actorType;
  int voice;
};
constexpr SampleVoice kSampleVoices[] = {
    {1, 8068},  {2, 5272},  {5, 8119},   {162, 8119}, {9, 8312},   {30, 6289},  {36, 5395},  {50, 9158},
    {51, 6322}, {52, 3616}, {66, 6435},  {68, 6478},  {72, 4207},  {81, 435},   {84, 5223},  {89, 876},
    {118, 3081}, {124, 1380}, {161, 1380}, {132, 8244}, {163, 8244},
};
constexpr int kDefaultSampleVoice = 3014;

struct ShopRecord {
  int key;
  std::array<std::vector<uint16_t>, kShopVoiceRows> rows;
};

// Shopkeeper 0 and 1, spoken by the last two speakers: even rows hold two
// lines to pick from, odd rows one.
const std::array<ShopRecord, 2>& shopRecords() {
  static const auto records = [] {
    std::array<ShopRecord, 2> out;
    for (int k = 0; k < 2; ++k) {
      out[k].key = k;
      const int speaker = 7 + k;
      for (int row = 0; row < kShopVoiceRows; ++row) {
        out[k].rows[row].push_back(battleVoice(speaker, 2 * row));
        if (row % 2 == 0) out[k].rows[row].push_back(battleVoice(speaker, 2 * row + 1));
      }
    }
    return out;
  }();
  return records;
}

std::function<int()>& shopkeeperKindSource() {
  static std::function<int()> source;
  return source;
}

int currentShopkeeperKind() {
  const std::function<int()>& source = shopkeeperKindSource();
  return source ? source() : -1;
}

}  // namespace

const ActorVoiceSet* FindActorVoiceSet(int16_t actorType, int16_t actorKind, int n) {
  const ActorVoiceSet* match = nullptr;
  int found = 0;
  for (const ActorVoiceSet& set : voiceSets().sets) {
    if (set.actorType != actorType || (set.actorKind != kAnyActorKind && set.actorKind != actorKind)) continue;
    match = &set;
    if (found++ == n) break;
  }
  return match;
}

const PartnerStatusVoices* FindPartnerStatusVoices(int16_t actorType, int n) {
  const PartnerStatusVoices* match = nullptr;
  int found = 0;
  for (const PartnerStatusVoices& record : statusVoices()) {
    if (record.actorType != actorType) continue;
    match = &record;
    if (found++ == n) break;
  }
  return match;
}

int PartnerStatusVoiceIndex(const PartnerState& state) {
  if (state.underCondition14) return 3;
  if (state.health <= static_cast<int64_t>(state.maxHealth) * 30 / 100) return 2;
  if (state.underBadCondition) return 4;
  if (state.health < state.maxHealth) return 1;
  return 0;
}

int GetPlayerSampleVoice(int actorType) {
  for (const SampleVoice& entry : kSampleVoices) {
    if (entry.actorType == actorType) return entry.voice;
  }
  return kDefaultSampleVoice;
}

std::span<const ActorVoiceSet> AllActorVoiceSets() { return voiceSets().sets; }

std::span<const PartnerStatusVoices> AllPartnerStatusVoices() { return statusVoices(); }

std::vector<int> AllPlayerSampleVoices() {
  std::vector<int> ids;
  for (const SampleVoice& entry : kSampleVoices) ids.push_back(entry.voice);
  ids.push_back(kDefaultSampleVoice);
  return ids;
}

void SetShopkeeperKindSource(std::function<int()> source) { shopkeeperKindSource() = std::move(source); }

int GetShopVoiceId(int row) {
  if (row < 0 || row >= kShopVoiceRows) return -1;
  const int kind = currentShopkeeperKind();
  for (const ShopRecord& record : shopRecords()) {
    if (record.key != kind) continue;
    const std::vector<uint16_t>& ids = record.rows[row];
    if (ids.size() < 2) return ids.empty() ? -1 : ids[0];
    return ids[GameRandom::Instance().nextUInt32() % ids.size()];
  }
  return -1;
}

void PlayShopVoice(int row) {
  const int id = GetShopVoiceId(row);
  if (id < 0) return;
  if (CSoundManager* sound = CSoundManager::getInstance()) sound->playVoice(id);
}

void StopShopVoices(int row) {
  if (row < 0 || row >= kShopVoiceRows) return;
  CSoundManager* sound = CSoundManager::getInstance();
  if (sound == nullptr) return;
  const int kind = currentShopkeeperKind();
  for (const ShopRecord& record : shopRecords()) {
    if (record.key != kind) continue;
    for (uint16_t id : record.rows[row]) sound->stopVoice(id);
  }
}
