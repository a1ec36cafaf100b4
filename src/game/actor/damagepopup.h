#pragma once
// CDamagePopup: the floating numbers and words over one actor: the damage it
// takes, the HP it regains, a miss, a power gain and money. A popup may wait
// a delay (to show up together with its blow), then rises 40 pixels while it
// fades out over one second and is dropped. Every actor owns one list; the
// actor ages it each frame and draws it over everything in the world
// (CActor::DrawPopups). Main thread only.
#include <array>
#include <cstdint>
#include <deque>

#include "game/dungeon/gameobj.h"

namespace Orrin::FontLib {
class CBmpFont;
}

class CDamagePopup {
 public:
  enum ePopupType : int32_t { Damage = 0, Heal = 1, Miss = 2, Power = 3, Money = 4 };
  static constexpr int kPopupTypeCount = 5;
  // Seconds a popup shows once its delay has passed.
  static constexpr float kLifetime = 1.0f;
  // Room for the text and its terminating NUL.
  static constexpr size_t kTextCapacity = 32;

  struct Entry {
    int32_t kind = 0;
    int32_t value = 0;
    float delay = 0.0f;
    float elapsed = 0.0f;
    float offsetX = 0.0f;  // pixels left of the owner's position
    std::array<char, kTextCapacity> text{};
  };

  // Empty; the game's popup font (none without fonts: nothing is drawn).
  explicit CDamagePopup(const IGameObj* owner);

  // Appends a popup of the kind's text and colour; an unknown kind is ignored.
  void Add(int kind, int value, float delay);
  // Ages every popup; one whose second after its delay is over goes.
  void Update(float dt);
  // The popups whose delay has passed, relative to the camera's corner.
  void Draw(const FloatPoint& camera) const;

  const std::deque<Entry>& GetEntries() const { return entries_; }
  void Clear() { entries_.clear(); }
  // The font the popups are drawn with (not owned); null draws nothing.
  void SetFont(Orrin::FontLib::CBmpFont* font) { font_ = font; }

 private:
  const IGameObj* owner_;
  Orrin::FontLib::CBmpFont* font_;
  std::deque<Entry> entries_;
};
