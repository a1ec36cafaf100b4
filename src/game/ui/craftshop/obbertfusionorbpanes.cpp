#include "game/ui/craftshop/obbertfusionorbpanes.h"

#include <algorithm>
#include <string>

#include "game/item/item.h"
#include "game/item/orbdata.h"
#include "game/ui/craftshop/craftshopart.h"
#include "game/ui/textlabel.h"
#include "game/ui/uigrid.h"
#include "game/ui/uiservices.h"
#include "game/ui/uisprite.h"
#include "game/ui/uitextures.h"

namespace Orrin::UI {

namespace {

// Icon sheet pieces (texture 8).
constexpr UvRect kCraftOrbAbility{292, 356, 328, 392};
constexpr UvRect kCraftOrbMerged{291, 432, 327, 468};
constexpr UvRect kCraftOrbPlain{292, 394, 328, 430};
constexpr UvRect kCraftOrbEmpty{565, 756, 599, 790};
constexpr UvRect kCraftMarkAbilityAbsent{479, 435, 517, 473};
constexpr UvRect kCraftMarkAbilityOther{873, 407, 911, 445};
constexpr UvRect kCraftMarkOrbAbsent{831, 399, 871, 438};
constexpr UvRect kCraftMarkOrbOther{125, 279, 166, 318};
// The rows' plates (entry 6).
constexpr UvRect kCraftAbilityRow{1667, 661, 1735, 686};
constexpr UvRect kCraftOrbSlotRow{1924, 769, 1992, 794};
constexpr float kCraftOrbCell = 32.0f;
constexpr float kCraftDimmedRowAlpha = 0.6f;

void CraftOrbFrame(UISprite& sprite, const UvRect& rect) {
  sprite.frames_[0] = SpriteFrame::From(SpriteFrameDef{&rect, 0, 0, 0});
  sprite.BuildGeometry();
}

std::vector<const OrbData*> CraftOrbPointers(const std::vector<std::unique_ptr<OrbData>>& orbs) {
  std::vector<const OrbData*> out;
  out.reserve(orbs.size());
  for (const auto& orb : orbs) out.push_back(orb.get());
  return out;
}

}  // namespace

OrbCompareEntry CompareOrb(const OrbData* orb, const std::vector<const OrbData*>* compared, bool ability) {
  OrbCompareEntry entry;
  entry.orb = orb;
  entry.ability = ability;
  if (orb == nullptr || compared == nullptr) return entry;
  for (const OrbData* other : *compared) {
    if (other == nullptr) continue;
    if (orb->EqualsIgnoringFlags(*other)) {
      entry.state = OrbCompareEntry::Equal;
      entry.match = other;
      return entry;
    }
    if (orb->IsSameType(*other)) {
      entry.state = OrbCompareEntry::OtherValue;
      entry.match = other;
      return entry;
    }
  }
  entry.state = OrbCompareEntry::Absent;
  return entry;
}

std::vector<const OrbData*> ItemAbilities(const IItemImpl& item) {
  std::vector<const OrbData*> out;
  const int n = item.GetNumAbilities();
  for (int i = 0; i < n; ++i) out.push_back(item.GetAbilityAt(i));
  return out;
}

std::vector<const OrbData*> ItemOrbs(const IItemImpl& item) { return CraftOrbPointers(item.GetOrbs()); }

// ---- One orb ----

void ObbertFusionOrb::Build() {
  const ScopedUITexture icons(kMenuTextureGroup, craftart::kIconTexture, kAtlasLoadFlags);
  UITextureHandle handle = icons.Share();
  icon_ = new UISprite(0, handle, SpriteFrameDef{&kCraftOrbEmpty, 0, 0, 0});
  icon_->SetAnchor(AnchorCentreMiddle);
  text_ = new TextLabel(0, UIServices::get().Font(2), 0, 0, 0, false, false);
  text_->SetAnchor(AnchorCentreMiddle);
  text_->SetPosition(0.0f, 1.0f);
  handle = icons.Share();
  mark_ = new UISprite(0, handle, SpriteFrameDef{&kCraftMarkOrbAbsent, 0, 0, 0});
  mark_->SetAnchor(AnchorCentreMiddle);
  mark_->Hide();
  // Tree order: icon, short text, mark.
  AddChild(mark_);
  AddChild(text_);
  AddChild(icon_);
}

void ObbertFusionOrb::SetOrb(const OrbCompareEntry& entry) {
  if (entry.orb == nullptr) {
    mark_->Hide();
    text_->Hide();
    if (entry.ability) {
      icon_->Hide();
    } else {
      icon_->Show();
      CraftOrbFrame(*icon_, kCraftOrbEmpty);
    }
    return;
  }
  text_->Show();
  text_->SetText(entry.orb->GetAbbreviation().value_or(std::string{}));
  icon_->Show();
  const bool merged = (entry.orb->GetFlags() & OrbData::kMergedMark) != 0;
  CraftOrbFrame(*icon_, entry.ability ? kCraftOrbAbility : merged ? kCraftOrbMerged : kCraftOrbPlain);
  if (entry.state == OrbCompareEntry::Equal) {
    mark_->Hide();
    return;
  }
  mark_->Show();
  const bool absent = entry.state == OrbCompareEntry::Absent;
  if (entry.ability) {
    CraftOrbFrame(*mark_, absent ? kCraftMarkAbilityAbsent : kCraftMarkAbilityOther);
  } else {
    CraftOrbFrame(*mark_, absent ? kCraftMarkOrbAbsent : kCraftMarkOrbOther);
  }
}

void ObbertFusionOrb::SetDimmed(bool dimmed) {
  if (dimmed) {
    text_->Hide();
    icon_->SetColor(0.0f, 0.0f, 0.0f);
  } else {
    text_->Show();
    icon_->SetColor(1.0f, 1.0f, 1.0f);
  }
}

// ---- A row ----

void ObbertFusionOrbRow::Make() {
  const ScopedUITexture atlas(kMenuTextureGroup, craftart::kCommonTexture, kAtlasLoadFlags);
  UITextureHandle handle = atlas.Share();
  plate_ = new UISprite(0, handle, SpriteFrameDef{abilities_ ? &kCraftAbilityRow : &kCraftOrbSlotRow, 0, 0, 0});
  grid_ = new UIGrid(kCraftOrbCell, kCraftOrbCell, kIcons, false);
  grid_->SetPosition(87.0f, 12.0f);
  // The grid places the child added last first: icon 0 leftmost.
  for (int32_t i = kIcons - 1; i >= 0; --i) {
    icons_[static_cast<size_t>(i)] = new ObbertFusionOrb();
    grid_->AddChild(icons_[static_cast<size_t>(i)]);
  }
  plate_->AddChild(grid_);
  AddChild(plate_);
  TweenColor& pulse = plate_->ColorTween();
  pulse.fromR = 1.0f;
  pulse.fromG = 235.0f / 255.0f;
  pulse.fromB = 4.0f / 255.0f;
  pulse.toR = pulse.toG = 220.0f / 255.0f;
  pulse.toB = 120.0f / 255.0f;
  pulse.duration = 0.6f;
  pulse.delay = 0.0f;
  pulse.easing = EaseSmoothstep;
  pulse.loopMode = LoopPingPong;
}

// ---- The table ----

void ObbertFusionOrbTable::Build() {
  abilities_ = new ObbertFusionOrbRow(true);
  orbSlots_ = new ObbertFusionOrbRow(false);
  abilities_->Make();
  orbSlots_->Make();
  // Tree order: orb-slot row, abilities row.
  AddChild(abilities_);
  AddChild(orbSlots_);
  SetRowFocus(-1);
}

void ObbertFusionOrbTable::PlaceOrbRow(bool withAbilities) {
  if (withAbilities) {
    abilities_->Show();
    orbSlots_->SetPosition(0.0f, 35.0f);
  } else {
    abilities_->Hide();
    orbSlots_->SetPosition(0.0f, 0.0f);
  }
}

void ObbertFusionOrbTable::SetItem(const IItemImpl* item, const IItemImpl* compared) {
  if (item == nullptr || item->IsUnidentified()) {
    abilities_->Hide();
    orbSlots_->Hide();
    return;
  }
  PlaceOrbRow(item->IsEquipment());
  orbSlots_->Show();
  const std::vector<const OrbData*> otherAbilities = compared ? ItemAbilities(*compared) : std::vector<const OrbData*>{};
  const std::vector<const OrbData*> otherOrbs = compared ? ItemOrbs(*compared) : std::vector<const OrbData*>{};
  const int n = std::min(item->GetNumAbilities(), ObbertFusionOrbRow::kIcons);
  for (int32_t i = 0; i < ObbertFusionOrbRow::kIcons; ++i) {
    ObbertFusionOrb* icon = abilities_->GetIcon(i);
    if (i >= n) {
      icon->Hide();
      continue;
    }
    icon->Show();
    icon->SetOrb(CompareOrb(item->GetAbilityAt(i), compared ? &otherAbilities : nullptr, true));
  }
  const int slots = std::min(item->GetMaxOrbSlot(), ObbertFusionOrbRow::kIcons);
  const auto& orbs = item->GetOrbs();
  for (int32_t j = 0; j < ObbertFusionOrbRow::kIcons; ++j) {
    ObbertFusionOrb* icon = orbSlots_->GetIcon(j);
    if (j >= slots) {
      icon->Hide();
      continue;
    }
    icon->Show();
    const OrbData* orb = static_cast<size_t>(j) < orbs.size() ? orbs[static_cast<size_t>(j)].get() : nullptr;
    icon->SetOrb(CompareOrb(orb, compared ? &otherOrbs : nullptr, false));
  }
}

void ObbertFusionOrbTable::SetOrbs(const std::vector<const OrbData*>* abilities,
                                   const std::vector<const OrbData*>* orbs, bool dimmed) {
  PlaceOrbRow(abilities != nullptr);
  if (abilities != nullptr) {
    for (int32_t i = 0; i < ObbertFusionOrbRow::kIcons; ++i) {
      ObbertFusionOrb* icon = abilities_->GetIcon(i);
      if (static_cast<size_t>(i) >= abilities->size()) {
        icon->Hide();
        continue;
      }
      icon->Show();
      icon->SetOrb(OrbCompareEntry{(*abilities)[static_cast<size_t>(i)], nullptr, OrbCompareEntry::Equal, true});
    }
  }
  if (orbs == nullptr) {
    orbSlots_->Hide();
    return;
  }
  orbSlots_->Show();
  for (int32_t j = 0; j < ObbertFusionOrbRow::kIcons; ++j) {
    ObbertFusionOrb* icon = orbSlots_->GetIcon(j);
    if (static_cast<size_t>(j) >= orbs->size()) {
      icon->Hide();
      continue;
    }
    icon->Show();
    icon->SetOrb(OrbCompareEntry{(*orbs)[static_cast<size_t>(j)], nullptr, OrbCompareEntry::Equal, false});
    icon->SetDimmed(dimmed);
  }
}

void ObbertFusionOrbTable::SetRowFocus(int32_t row) {
  ObbertFusionOrbRow* rows[2] = {abilities_, orbSlots_};
  for (int32_t i = 0; i < 2; ++i) {
    ObbertFusionOrbRow& r = *rows[i];
    TweenColor& pulse = r.GetPlate()->ColorTween();
    if (i == row) {
      pulse.Play();
      pulse.Seek(0.0f);
      r.SetAlpha(1.0f);
    } else {
      pulse.playing = false;
      r.GetPlate()->SetColor(1.0f, 1.0f, 1.0f);
      r.SetAlpha(row < 0 ? 1.0f : kCraftDimmedRowAlpha);
    }
  }
}

}  // namespace Orrin::UI
