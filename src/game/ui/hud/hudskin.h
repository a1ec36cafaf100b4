#pragma once
// The HUD skin lookup: each HUD frame class keeps tables from the shown
// character to its skin, a texture of the menu texture group (a skin atlas,
// hudrects.h) and the frame records cut from it. On EvtChangeActor a frame
// looks its skin up here and, when there is one, takes the texture and the
// frames; a character no table holds leaves the skin as it is.
//
// Three key domains, the same for every class: the character (17 entries),
// the stored costume of character 45 (0 to 3) and the form of character 72
// (0 and 1, the player actor's behaviour's answer). The easy player frame has
// no form table; its character table holds 45 and 72 as well (19 entries).
//
// Each class builds its table once, handing a maker that turns a skin atlas
// into the class's entry; the table keeps the frame records the maker
// stores. Main thread only, after the tables are built.
//
//   static const HudSkinTable<HudFrameTableSkin> table(HudSkinDomains::WithForm, MakeMySkin);
//   if (const HudFrameTableSkin* skin = table.Find(actorType, CurrentHudSkinQuery(player))) ...
#include <array>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <unordered_map>
#include <vector>

#include "game/ui/hud/hudrects.h"
#include "game/art/spriteframe.h"

class CActor;

namespace Orrin::UI {

struct HudState;

// What the lookup needs beyond the character: the stored costume of 45 and
// the player's form (the answer of 72's behaviour).
struct HudSkinQuery {
  int32_t variant = 0;
  int32_t form = 0;
};
// The query of the running game: the stored costume of 45 (0 without a game)
// and the player's form (0 without a player).
HudSkinQuery CurrentHudSkinQuery(CActor* player);
// The same for the HUD state's player (form 0 without a state or player).
HudSkinQuery HudStateSkinQuery(const HudState* state);
// The actor's form: what its behaviour answers (0 without one).
int32_t HudActorForm(CActor* actor);

// Entry shapes, by frame class.
// PlayerStatusFrame, EzPlayerStatusFrame (3 frames), EzPartnerStatusFrame (2):
// the sprite takes the texture and every frame. EquipmentFrame (2): the
// sprite takes the second frame in its alternative look, else the first.
struct HudFrameTableSkin {
  const SpriteFrameDef* frames;
  int32_t count;
  int32_t texture;
};
// CrossMenuExpFrame: frame A in the alternative look, else B. FloorFrame: the
// first sprite frame A, the second frame B.
struct HudFramePairSkin {
  const SpriteFrameDef* frameA;
  const SpriteFrameDef* frameB;
  int32_t texture;
};
// MoneyFrame: one frame.
struct HudSingleFrameSkin {
  const SpriteFrameDef* frame;
  int32_t texture;
};
// PartnerStatusFrame: the body takes frames A (3), the mode icon frame B (1),
// and the frame keeps the four mode icons' rectangles (modes 0 to 3).
struct HudPartnerSkin {
  const SpriteFrameDef* framesA;
  int32_t countA;
  const SpriteFrameDef* framesB;
  int32_t countB;
  const UvRect* const* modeRects;
  int32_t texture;
};
// BulletHellFrame and EzBulletHellFrame: the frames (2, 3 for the second form
// of 72), and the skin's rectangle table whose entries iconBase to
// iconBase + 3 are the four barrage icons.
struct HudBulletSkin {
  const SpriteFrameDef* frames;
  int32_t count;
  int32_t texture;
  const UvRect* hudRects;
  int32_t iconBase;
  int32_t hudRectCount;

  // The icon of slot 0..3: entry altIndex when the player's behaviour names
  // one (altIndex >= 0), else entry iconBase + slot. An index outside the
  // table gives the slot's own icon.
  const UvRect& IconRect(int32_t slot, int32_t altIndex) const;
};

// Frame records a maker stores for the table's entries; they live as long as
// the table.
class HudSkinStore {
 public:
  const SpriteFrameDef* Frames(std::initializer_list<SpriteFrameDef> frames);
  const UvRect* const* Rects(std::initializer_list<const UvRect*> rects);

 private:
  std::deque<std::vector<SpriteFrameDef>> frames_;
  std::deque<std::vector<const UvRect*>> rects_;
};

enum class HudSkinDomains {
  WithForm,     // character, costume of 45, form of 72
  WithoutForm,  // character (45 and 72 included), costume of 45
};

// The keys of the domains and their skin textures.
struct HudSkinKey {
  int32_t key;
  int32_t texture;
};
extern const std::array<HudSkinKey, 17> kHudSkinCharacterKeys;
extern const std::array<HudSkinKey, 4> kHudSkinVariantKeys;  // costume of 45
extern const std::array<HudSkinKey, 2> kHudSkinFormKeys;     // form of 72

template <class Entry>
class HudSkinTable {
 public:
  template <class Maker>  // Entry maker(const HudSkinArt&, HudSkinStore&)
  HudSkinTable(HudSkinDomains domains, Maker maker) : hasForm_(domains == HudSkinDomains::WithForm) {
    auto add = [&](std::unordered_map<int32_t, Entry>& map, const HudSkinKey& k) {
      if (map.count(k.key) != 0) return;  // a repeated key keeps its first entry
      if (const HudSkinArt* art = FindHudSkinArt(k.texture)) map.emplace(k.key, maker(*art, store_));
    };
    for (const HudSkinKey& k : kHudSkinCharacterKeys) add(byCharacter_, k);
    for (const HudSkinKey& k : kHudSkinVariantKeys) add(byVariant_, k);
    if (hasForm_) {
      for (const HudSkinKey& k : kHudSkinFormKeys) add(byForm_, k);
    } else {
      add(byCharacter_, {HudCharacter::Talvo, kHudSkinVariantKeys[0].texture});
      add(byCharacter_, {HudCharacter::Bramvelle, kHudSkinFormKeys[0].texture});
    }
  }
  HudSkinTable(const HudSkinTable&) = delete;
  HudSkinTable& operator=(const HudSkinTable&) = delete;

  // The skin of the character, or null when no table holds it: 45 by the
  // stored costume, 72 by the player's form where the class has a form
  // table, every other character by itself.
  const Entry* Find(int32_t actorType, const HudSkinQuery& query) const {
    if (actorType == HudCharacter::Talvo) return Lookup(byVariant_, query.variant);
    if (actorType == HudCharacter::Bramvelle && hasForm_) return Lookup(byForm_, query.form);
    return Lookup(byCharacter_, actorType);
  }
  size_t CharacterCount() const { return byCharacter_.size(); }
  bool HasFormTable() const { return hasForm_; }

 private:
  static const Entry* Lookup(const std::unordered_map<int32_t, Entry>& map, int32_t key) {
    const auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
  }

  bool hasForm_;
  HudSkinStore store_;
  std::unordered_map<int32_t, Entry> byCharacter_;
  std::unordered_map<int32_t, Entry> byVariant_;
  std::unordered_map<int32_t, Entry> byForm_;
};

}  // namespace Orrin::UI
