#include "game/state/gamevarstore.h"

#include <initializer_list>

#include "game/state/binaryio.h"

namespace {

// One rule of the migration of old saves: when the condition flag is set,
// the listed flags are set too. Rules only set; no set flag is a condition.
struct FlagImplication {
  int condition;
  std::initializer_list<int> sets;
};

const FlagImplication kFlagImplications[] = {
    {43, {579}},                          // chapter_00_B: SceneList_001
    {47, {581}},                          // chapter_01: SceneList_003
    {49, {584, 767, 768}},                // chapter_03: SceneList_006, Sarveth, Mossvell
    {51, {628, 781}},                     // chapter_05: SceneList_050, Guard
    {51, {778, 779}},                     // chapter_05: two more characters
    {414, {715, 800, 801, 806, 807, 808}},  // adc01_main_00: SceneList_137 and five characters
    {435, {736, 813, 814, 815}},          // dlc03_main_a_00: SceneList_158 and three characters
    {315, {688}},                         // obf_system: SceneList_110
    {455, {754}},                         // Unlock_Fusion: SceneList_176
    {551, {755}},                         // Equipment_Change_00: SceneList_177
    {574, {766}},                         // ZEPH_CR_NPC_Brisvane: SceneList_188
    {257, {683}},                         // bramvelle_adventure_02: SceneList_105
};

}  // namespace

int32_t GameVarStore::GetVar(int n) const { return n >= 0 && n < kVarCount ? vars_[n] : 0; }

void GameVarStore::SetVar(int n, int32_t v) {
  if (n >= 0 && n < kVarCount) vars_[n] = v;
}

bool GameVarStore::GetFlag(int n) const {
  return n >= 0 && n < kFlagCount && (flags_[n >> 3] & (1u << (n & 7))) != 0;
}

void GameVarStore::SetFlag(int n, bool on) {
  if (n < 0 || n >= kFlagCount) return;
  const uint8_t mask = static_cast<uint8_t>(1u << (n & 7));
  if (on) {
    flags_[n >> 3] |= mask;
  } else {
    flags_[n >> 3] &= static_cast<uint8_t>(~mask);
  }
}

void GameVarStore::Clear() {
  vars_.fill(0);
  flags_.fill(0);
}

void GameVarStore::Save(BinaryWriter& writer) const {
  writer.WriteWordArray(vars_.data(), kVarCount);
  writer.WriteByteRun(flags_.data(), kFlagBytes);
}

void GameVarStore::Load(BinaryReader& reader) {
  reader.ReadWordArray(vars_.data(), kVarCount);
  reader.ReadByteRun(flags_.data(), kFlagBytes);
  if (reader.Version() < kFlagImplicationVersion) ApplyFlagImplications();
}

void GameVarStore::ApplyFlagImplications() {
  for (const FlagImplication& rule : kFlagImplications) {
    if (!GetFlag(rule.condition)) continue;
    for (int flag : rule.sets) SetFlag(flag, true);
  }
}
