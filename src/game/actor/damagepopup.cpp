#include "game/actor/damagepopup.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "game/files/textkeyhash.h"
#include "game/resource/bmpfont.h"
#include "game/services/gameservices.h"
#include "game/state/consttext.h"
#include "game/state/textformat.h"

namespace {

// The game font the popups use.
constexpr int kPopupFont = 0;
// How far above the owner's position a popup starts, and how far it rises.
constexpr float kLift = 170.0f;
constexpr float kRise = 40.0f;
// Numbers are shifted left by this much per byte of text, a miss by a fixed amount.
constexpr float kOffsetPerByte = 10.0f;
constexpr float kMissOffset = 30.0f;

struct PopupStyle {
  const char* key;
  bool numbered;
  uint8_t red, green, blue;
};

constexpr PopupStyle kStyles[CDamagePopup::kPopupTypeCount] = {
    {"DamagePopup_113", true, 255, 255, 255},             // damage
    {"DamagePopup_113", true, 141, 245, 161},             // heal
    {"DamagePopup_kMissMessage_0", false, 255, 255, 255},  // miss
    {"DamagePopup_118", true, 245, 142, 141},             // power
    {"DamagePopup_128", true, 252, 204, 31},              // money
};

// The text cut to fit the entry, at a character boundary so that no part of
// a character is left at the end.
void CopyText(std::array<char, CDamagePopup::kTextCapacity>& out, const std::string& text) {
  size_t n = std::min(text.size(), out.size() - 1);
  if (n < text.size()) {
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  }
  std::memcpy(out.data(), text.data(), n);
  out[n] = '\0';
}

}  // namespace

CDamagePopup::CDamagePopup(const IGameObj* owner) : owner_(owner), font_(GameServices::getInstance().Font(kPopupFont)) {}

void CDamagePopup::Add(int kind, int value, float delay) {
  if (kind < 0 || kind >= kPopupTypeCount) return;
  const PopupStyle& style = kStyles[kind];
  Entry entry;
  entry.kind = kind;
  entry.value = value;
  entry.delay = delay;
  const std::string text = style.numbered ? FormatConstText(style.key, {value})
                                          : std::string(GetConstText(HashFnv1String(style.key)));
  CopyText(entry.text, text);
  entry.offsetX = style.numbered ? kOffsetPerByte * static_cast<float>(std::strlen(entry.text.data())) : kMissOffset;
  entries_.push_back(entry);
}

void CDamagePopup::Update(float dt) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    it->elapsed += dt;
    if (it->elapsed >= it->delay + kLifetime) {
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

void CDamagePopup::Draw(const FloatPoint& camera) const {
  if (font_ == nullptr || owner_ == nullptr) return;
  for (const Entry& entry : entries_) {
    if (entry.elapsed < entry.delay) continue;
    const float t = entry.elapsed - entry.delay;
    const PopupStyle& style = kStyles[entry.kind];
    const float x = owner_->pixelPos_.x - camera.x - entry.offsetX;
    const float y = owner_->pixelPos_.y - camera.y - kLift - (2.0f - t) * t * kRise;
    const float color[4] = {style.red / 255.0f, style.green / 255.0f, style.blue / 255.0f, 1.0f - t * t};
    font_->drawText(entry.text.data(), x, y, color, -1, 0.0f, 0.0f);
  }
}
