#include "game/item/moneyimpl.h"

#include "game/save/binaryio.h"
#include "game/state/gamerandom.h"

void Money::Save(BinaryWriter& writer) const { writer.WriteU32(amount_); }

void Money::Load(BinaryReader& reader) {
  amount_ = reader.ReadU32();
  Refresh();
}

bool Money::Validate() { return IItemImpl::Validate() && amount_ <= kMaxAmount; }

bool Money::LoadDesc() {
  amount_ = static_cast<uint32_t>(GameRandom::Range(100, 300));
  return true;
}

void Money::SetAmount(uint32_t amount) {
  amount_ = amount;
  Refresh();
}

bool EndowedMoney::LoadDesc() {
  amount_ = static_cast<uint32_t>(GameRandom::Range(1, 100));
  return true;
}
