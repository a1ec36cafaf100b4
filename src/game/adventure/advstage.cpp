/*
 * Owns the scene's background, portrait slots and free pictures, and draws them as layers:
 * background, pictures with the behind bit, portraits in their own order, then the remaining
 * pictures. The pool owns the pictures and its indices name them, while the draw list holds plain
 * pointers into it, so both must change together. Draw relies on that list being sorted, and
 * neither registering a picture nor changing its priority sorts it; SortPictures has to run
 * afterwards. Waiting and skipping go through IsBusy, IsAnimating and the Finish methods, which
 * treat looping animations apart from finite ones.
 */
#include "game/adventure/advstage.h"

#include <algorithm>

CAdvStage::CAdvStage(CTextureContainer* container, const AdvCharacterTable* table)
    : container_(container), background_(container) {
  // order_ has no initializer, so it is filled here; it must stay a permutation of the slots,
  // since Draw indexes portraits_ with it.
  for (int32_t i = 0; i < SlotCount; ++i) {
    portraits_.push_back(std::make_unique<AdvPortrait>(container, table));
    order_[i] = static_cast<uint8_t>(i);
  }
}

int32_t CAdvStage::OnSceneStart() {
  for (int32_t i = 0; i < SlotCount; ++i) order_[i] = static_cast<uint8_t>(i);
  return GetPictureCount();
}

void CAdvStage::Update(float dt) {
  background_.UpdateBackground(dt);
  for (auto& portrait : portraits_) portrait->Update(dt);
  for (auto& picture : pictures_) picture->Update(dt);
}

void CAdvStage::Draw(Orrin::Graphics::IOrrinSpriteDraw* sprites) {
  background_.DrawBackground(sprites);
  size_t i = 0;
  // Stops at the first picture without the behind bit, and i carries over to the last loop, so
  // each listed picture is drawn exactly once.
  for (; i < drawList_.size() && (static_cast<uint16_t>(drawList_[i]->GetPriority()) & Behind) != 0; ++i) {
    drawList_[i]->Draw(sprites);
  }
  for (uint8_t slot : order_) portraits_[slot]->Draw(sprites);
  for (; i < drawList_.size(); ++i) drawList_[i]->Draw(sprites);
}

bool CAdvStage::IsBusy() const {
  if (background_.IsPlayingFinite()) return true;
  for (const auto& portrait : portraits_) {
    if (portrait->IsAnimating()) return true;
  }
  for (const auto& picture : pictures_) {
    if (picture->IsPlayingFinite()) return true;
  }
  return false;
}

void CAdvStage::FinishAnims() {
  background_.Finish();
  for (auto& portrait : portraits_) portrait->FinishAnim(true);
  for (auto& picture : pictures_) picture->Finish();
}

// An index that names no slot or picture leaves the switch and asks about the whole stage, just as
// Everything does.
bool CAdvStage::IsAnimating(const AdvWaitTarget& target) const {
  switch (target.kind) {
    case AdvWaitTarget::Background:
      return background_.IsPlayingFinite();
    case AdvWaitTarget::Portrait:
      if (target.index >= 0 && target.index < SlotCount) return portraits_[target.index]->IsAnimating();
      break;
    case AdvWaitTarget::Picture:
      if (target.index >= 0 && target.index < GetPictureCount()) return pictures_[target.index]->IsPlayingFinite();
      break;
    case AdvWaitTarget::Everything:
      break;
  }
  return IsBusy();
}

void CAdvStage::FinishAnim(const AdvWaitTarget& target) {
  switch (target.kind) {
    case AdvWaitTarget::Background:
      // Looping is asked before Finish runs; only a background that was not looping has its
      // animation cleared as well.
      if (background_.IsLooping()) {
        background_.Finish();
      } else {
        background_.Finish();
        background_.ClearAnim();
      }
      return;
    case AdvWaitTarget::Portrait:
      if (target.index >= 0 && target.index < SlotCount) {
        portraits_[target.index]->FinishAnim(true);
        return;
      }
      break;
    case AdvWaitTarget::Picture:
      if (target.index >= 0 && target.index < GetPictureCount()) {
        pictures_[target.index]->Finish();
        return;
      }
      break;
    case AdvWaitTarget::Everything:
      break;
  }
  // Reached for Everything and also for an index out of range, which therefore finishes the whole
  // stage.
  FinishAnims();
}

void CAdvStage::SortPictures() {
  // Larger priority first (further back); ties keep pool order.
  std::stable_sort(drawList_.begin(), drawList_.end(), [](const CAnimImage* a, const CAnimImage* b) {
    // Compared unsigned because the behind bit makes the signed value negative: 0x8005 must rank
    // above 0x7FFF to land in the leading run that Draw puts behind the portraits.
    return static_cast<uint16_t>(a->GetPriority()) > static_cast<uint16_t>(b->GetPriority());
  });
}

// Keeps the oldest pictures, so their indices stay valid, and resets their animation state. The
// portrait order is left alone; OnSceneStart restores it.
void CAdvStage::Reset(int32_t picturesKept) {
  background_.Reset();
  for (auto& portrait : portraits_) portrait->Reset();
  const auto kept = static_cast<size_t>(std::clamp(picturesKept, 0, GetPictureCount()));
  while (pictures_.size() > kept) {
    CAnimImage* gone = pictures_.back().get();
    // The raw pointer leaves the draw list before pop_back destroys the picture, otherwise Draw
    // would follow a dangling pointer.
    drawList_.erase(std::remove(drawList_.begin(), drawList_.end(), gone), drawList_.end());
    pictures_.pop_back();
  }
  for (auto& picture : pictures_) picture->ResetAnimState();
}

int32_t CAdvStage::RegistPortrait(int32_t character, int32_t pose, int32_t face) {
  if (character >= AdvCharacterTable::CharacterCount) return -1;
  if (character < 0) return character;
  // The lowest free slot wins.
  for (int32_t slot = 0; slot < SlotCount; ++slot) {
    if (portraits_[slot]->IsFree()) {
      portraits_[slot]->Load(character, pose, face);
      return slot;
    }
  }
  return -1;
}

AdvPortrait* CAdvStage::GetPortrait(int32_t slot) {
  return slot >= 0 && slot < SlotCount ? portraits_[slot].get() : nullptr;
}

void CAdvStage::PortraitToFront(int32_t slot) {
  if (slot < 0 || slot >= SlotCount) return;
  // The slot leaves its place (if it is not already last) and the rest close up.
  int32_t i = 0;
  while (i < SlotCount - 1 && order_[i] != slot) ++i;
  // With the order 0 1 2 3 ... 9 and slot 2, the entries from 3 on move down one and the result is
  // 0 1 3 ... 9 2. A slot already last leaves i at 9, so nothing shifts.
  for (; i < SlotCount - 1; ++i) order_[i] = order_[i + 1];
  order_[SlotCount - 1] = static_cast<uint8_t>(slot);
}

void CAdvStage::PortraitToBack(int32_t slot) {
  if (slot < 0 || slot >= SlotCount) return;
  // The slot leaves its place (if it is not already first) and those before it move up.
  int32_t i = 1;
  while (i < SlotCount && order_[i] != slot) ++i;
  // With the order 0 1 2 3 ... and slot 2, the result is 2 0 1 3 .... The search starts at 1, so a
  // slot already first is not found and nothing shifts.
  if (i < SlotCount) {
    for (; i > 0; --i) order_[i] = order_[i - 1];
  }
  order_[0] = static_cast<uint8_t>(slot);
}

// Only the colour changes, not the alpha. A slot past the last one dims every portrait and leaves
// the order as it is.
void CAdvStage::FocusPortrait(int32_t slot) {
  for (int32_t i = 0; i < SlotCount; ++i) portraits_[i]->SetRgb(slot < 0 || i == slot ? 1.0f : Dimmed);
  if (slot >= 0) PortraitToFront(slot);
}

void CAdvStage::UnfocusPortraits() {
  for (auto& portrait : portraits_) portrait->SetRgb(Dimmed);
}

int32_t CAdvStage::RegistPicture(uint16_t group, int32_t subgroup, uint16_t index, const float rect[4],
                                 bool behind) {
  auto picture = std::make_unique<CAnimImage>(container_);
  // A negative subgroup selects the texture named by group and index alone.
  if (subgroup < 0) {
    picture->SetTexture(group, index, rect, AdvPortrait::LoadMode);
  } else {
    picture->SetSubgroupTexture(group, static_cast<uint16_t>(subgroup), index, rect, AdvPortrait::LoadMode);
  }
  if (behind) picture->SetPriority(static_cast<int16_t>(Behind));
  // The pointer is taken before the move; moving the unique_ptr leaves the picture at the same
  // address.
  drawList_.push_back(picture.get());
  pictures_.push_back(std::move(picture));
  return GetPictureCount() - 1;
}

CAnimImage* CAdvStage::FindPicture(int32_t index) {
  return index >= 0 && index < GetPictureCount() ? pictures_[index].get() : nullptr;
}

void CAdvStage::SetPicturePriority(int32_t index, int32_t priority) {
  CAnimImage* picture = FindPicture(index);
  if (!picture) return;
  // Anything outside 0..0x7FFF becomes the furthest back within its layer. The behind bit is
  // carried over, so -1 on a picture behind the portraits gives 0xFFFF.
  const int32_t value = priority < 0 || priority > MaxPriority ? MaxPriority : priority;
  const auto behind = static_cast<uint16_t>(picture->GetPriority()) & Behind;
  picture->SetPriority(static_cast<int16_t>(behind | static_cast<uint16_t>(value)));
}

std::vector<int32_t> CAdvStage::GetDrawOrder() const {
  std::vector<int32_t> out;
  for (const CAnimImage* picture : drawList_) {
    // The list holds only pointers, so each is searched for in the pool to recover its index.
    for (size_t i = 0; i < pictures_.size(); ++i) {
      if (pictures_[i].get() == picture) out.push_back(static_cast<int32_t>(i));
    }
  }
  return out;
}
