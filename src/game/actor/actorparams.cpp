/*
 * Writes and reads an actor's saved fields as a fixed sequence without names or tags, and limits
 * satiety when its maximum changes. Save and Load must agree in order and width, since a mismatch
 * shifts all the fields after it.
 */
#include "game/actor/actorparams.h"

#include <algorithm>

#include "game/files/binaryio.h"

// The widths add up to kRecordSize: 40 bytes through maxPower_, 69 after stateFlags_. A new field
// changes that sum and needs its twin in Load.
void ActorParams::Save(BinaryWriter& writer) const {
  writer.WriteU16(actorType_);
  writer.WriteU8(static_cast<uint8_t>(category_));
  writer.WriteU8(rank_);
  writer.WriteI32(level_);
  writer.WriteI32(textureId_);
  writer.WriteU32(stableFlags_);
  writer.WriteU32(raceBits_);
  writer.WriteU64(exp_);
  writer.WriteI32(hp_);
  writer.WriteI32(baseMaxHp_);
  writer.WriteU8(satiety_);
  writer.WriteU8(maxSatiety_);
  writer.WriteU8(power_);
  writer.WriteU8(maxPower_);
  writer.WriteI16(partnerTactics_);
  writer.WriteI32(baseAttack_);
  writer.WriteI32(baseDefense_);
  writer.WriteI32(baseAddAttack_);
  writer.WriteI32(baseAddDefense_);
  writer.WriteU8(static_cast<uint8_t>(baseSpeedType_));
  writer.WriteU8(dozingRate_);
  writer.WriteU8(static_cast<uint8_t>(facing_));
  writer.WriteI32(summoner_);
  writer.WriteI16(room_);
  writer.WriteU16(stateFlags_);
}

// Derived values such as maxHp_, attack_ and speedType_ are not in the record and keep their old
// contents here, so CActor::RecalcStatus has to run afterwards.
void ActorParams::Load(BinaryReader& reader) {
  // The reader gives 0 for every field past its end, so a short record keeps
  // what it held and zeroes the rest.
  actorType_ = reader.ReadU16();
  category_ = static_cast<eActorCategory>(reader.ReadU8());
  rank_ = reader.ReadU8();
  level_ = reader.ReadI32();
  textureId_ = reader.ReadI32();
  stableFlags_ = reader.ReadU32();
  raceBits_ = reader.ReadU32();
  exp_ = reader.ReadU64();
  hp_ = reader.ReadI32();
  baseMaxHp_ = reader.ReadI32();
  satiety_ = reader.ReadU8();
  maxSatiety_ = reader.ReadU8();
  power_ = reader.ReadU8();
  maxPower_ = reader.ReadU8();
  partnerTactics_ = reader.ReadI16();
  baseAttack_ = reader.ReadI32();
  baseDefense_ = reader.ReadI32();
  baseAddAttack_ = reader.ReadI32();
  baseAddDefense_ = reader.ReadI32();
  baseSpeedType_ = static_cast<eSpeedType>(reader.ReadU8());
  dozingRate_ = reader.ReadU8();
  facing_ = reader.ReadU8();
  summoner_ = reader.ReadI32();
  room_ = reader.ReadI16();
  stateFlags_ = reader.ReadU16();
}

void ActorParams::SetMaxSatiety(int value) {
  // The limit comes before the narrowing: 300 becomes 200, where a bare cast would wrap to 44.
  maxSatiety_ = static_cast<uint8_t>(std::clamp(value, 1, int{kMaxActorSatiety}));
  satiety_ = std::min(satiety_, maxSatiety_);
}
