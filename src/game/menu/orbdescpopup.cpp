/*
 * Draws the item panel at the right of the screen and opens a detail window over it. Open stores
 * the item and actor and passes both on to the window; Update then watches the key that shows the
 * window, steps its fade and closes it. Draw rebuilds the panel from the item on each call, moving
 * a running height down past each block so that the description lands below whatever was drawn.
 * The item is kept as a plain pointer and read again by Update and Draw, so it must stay valid
 * while it is set.
 */
#include "game/menu/orbdescpopup.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/graphics/ispritedraw.h"
#include "engine/input/virtualkey.h"
#include "game/actor/actor.h"
#include "game/files/textkeyhash.h"
#include "game/item/equipimpl.h"
#include "game/item/item.h"
#include "game/item/itemdatabase.h"
#include "game/item/orbdata.h"
#include "game/menu/itempanelart.h"
#include "game/menu/menudraw.h"
#include "game/art/menupieces.h"
#include "game/render/textinrect.h"
#include "game/resource/bmpfont.h"
#include "game/services/gamelanguage.h"
#include "game/services/gameservices.h"
#include "game/state/consttext.h"
#include "game/ui/uiroot.h"
#include "game/ui/uiservices.h"

namespace {

using Orrin::Graphics::Rect;

constexpr int kPopupSecondFont = 1;
constexpr int kPopupThirdFont = 2;
constexpr uint32_t kOrbHintText = HashFnv1String("item_desc_window_86");
constexpr uint32_t kContainerHintText = HashFnv1String("item_desc_window_87");
constexpr vx::Color kMaxLevelColour{0.9608f, 0.5569f, 0.5529f, 1.0f};
constexpr vx::Color kPopupGauge{1.0f, 0.98f, 0.71f, 1.0f};
constexpr float kBox = 32.0f;
// A line's header sprite stands this far left of its first box, and lower.
constexpr float kHeaderLeft = 68.0f;
// The ability lines and the orb line both place their header with these two offsets, so the
// headers stay in one column.
constexpr float kHeaderDrop = 7.0f;
// Ten boxes of 32 from x = 900 end at 1220, inside the panel's right edge at 1280.
constexpr int kBoxesPerRow = 10;
constexpr float kCaptionGap = 6.0f;  // between the lines above and the description

// Answers null for no item as well as for an item that is not equipment, so callers test one
// pointer and then read the equipment's fields.
const CEquipImpl* PopupEquipment(const IItemImpl* item) {
  return item != nullptr && item->IsEquipment() ? dynamic_cast<const CEquipImpl*>(item) : nullptr;
}

int WornSlot(const IItemImpl& item) {
  switch (item.GetCategory()) {
    case eItemCategory::Weapon:
      return static_cast<int>(eEquipSlot::Weapon);
    case eItemCategory::Shield:
      return static_cast<int>(eEquipSlot::Shield);
    case eItemCategory::Amulet:
      return static_cast<int>(eEquipSlot::Amulet);
    default:
      return -1;
  }
}

// The value the primary arrow compares: a weapon's aug + 2 x attack, a
// shield's aug + 2 x defence, an amulet's attack; 0 for none.
int PrimaryValue(const CEquipImpl* equip, eItemCategory category) {
  // Nothing worn counts as 0, so any positive value compares as higher. A weapon with aug 3 and
  // attack 10 gives 3 + 2 x 10 = 23.
  if (equip == nullptr) return 0;
  switch (category) {
    case eItemCategory::Weapon:
      return equip->aug_ + 2 * equip->attack_;
    case eItemCategory::Shield:
      return equip->aug_ + 2 * equip->defense_;
    default:
      return equip->attack_;
  }
}

// The value the primary one leaves out: a shield's attack, and the defence of a weapon or an
// amulet.
int SecondaryValue(const CEquipImpl* equip, eItemCategory category) {
  if (equip == nullptr) return 0;
  return category == eItemCategory::Shield ? equip->attack_ : equip->defense_;
}

// Seen from the item on show: Lower means it is weaker than the worn one. DrawEquipment uses the
// result as an index into the arrow art, so the enum and that table must keep the same order.
OrbDescPopup::eCompare CompareValues(int mine, int worn) {
  if (mine == worn) return OrbDescPopup::eCompare::Equal;
  return mine < worn ? OrbDescPopup::eCompare::Lower : OrbDescPopup::eCompare::Higher;
}

void PopupText(int fontIndex, const char* text, float x, float y, const vx::Color& colour) {
  Orrin::FontLib::CBmpFont* font = GameServices::getInstance().Font(fontIndex);
  // A missing font or text draws nothing, so callers need not test for either.
  if (font == nullptr || text == nullptr) return;
  const float rgba[4] = {colour.r, colour.g, colour.b, colour.a};
  font->drawText(text, x, y, rgba, -1, 0.0f, 0.0f);
}

// One piece of the panel's art at its own size, in white at the given
// brightness and alpha; the drawer's colour is kept.
void PopupPiece(const MenuFrame& frame, float x, float y, float alpha, float brightness = 1.0f) {
  Orrin::Graphics::IOrrinSpriteDraw* sprites = GameServices::getInstance().sprites;
  // The colour is read before it is changed and set again afterwards, so a caller's tint holds for
  // its next draw. The drawer is used without a test: callers need one, which Draw makes sure of
  // by returning early.
  const vx::Color kept = sprites->getColor();
  sprites->setColor(brightness, brightness, brightness, alpha);
  DrawFrameAt(sprites, GetMenuTexture(MenuTexture::WindowParts), frame, x, y);
  sprites->setColor(kept.r, kept.g, kept.b, kept.a);
}

// The piece stretched over the rectangle.
void PopupStretched(const MenuFrame& frame, const Rect& rect, float alpha) {
  Orrin::Graphics::IOrrinSpriteDraw* sprites = GameServices::getInstance().sprites;
  const vx::Color kept = sprites->getColor();
  sprites->setColor(1.0f, 1.0f, 1.0f, alpha);
  DrawMenuPiece(sprites, GetMenuTexture(MenuTexture::WindowParts), frame, rect);
  sprites->setColor(kept.r, kept.g, kept.b, kept.a);
}

void PopupFill(const vx::Color& colour, float alpha, const Rect& rect) {
  vx::Color faded = colour;
  // The colour's own alpha is scaled, so a gauge fades along with the panel.
  faded.a *= alpha;
  GameServices::getInstance().sprites->fillRect(faded, &rect);
}

}  // namespace

// Only hands over the data. The detail window is shown later, when Update sees its key pressed.
void OrbDescPopup::Open(const IItemImpl* item, CActor* actor) {
  item_ = item;
  actor_ = actor;
  window_.SetContext(actor);
  window_.SetItem(item);
}

// Decides both whether Update lets the key open the window and whether Draw shows the hint for
// equipment, so the two agree. Sealed abilities are looked up separately, so an item with nothing
// but sealed ones still counts.
bool OrbDescPopup::HasDetail(const IItemImpl& item) {
  if (!item.GetOrbs().empty() || item.GetNumAbilities() > 0) return true;
  const CEquipImpl* equip = PopupEquipment(&item);
  return equip != nullptr && !equip->GetSealedAbilities().empty();
}

std::optional<OrbDescPopup::Comparison> OrbDescPopup::Compare() const {
  const CEquipImpl* equip = PopupEquipment(item_);
  // An unidentified item gets no arrows, which would otherwise tell the player about its hidden
  // values.
  if (equip == nullptr || actor_ == nullptr || equip->IsUnidentified()) return std::nullopt;
  const IItemImpl* worn = actor_->GetEquipment(static_cast<eEquipSlot>(WornSlot(*equip)));
  // The item on show is the worn one, and comparing it with itself would say nothing. An empty
  // slot passes this test and is compared as 0.
  if (worn == item_) return std::nullopt;
  const CEquipImpl* other = PopupEquipment(worn);
  const eItemCategory category = equip->GetCategory();
  Comparison result;
  // Compares the combined value, not the attack alone: attack 10 with aug 1 gives 21 and loses to
  // a worn weapon of attack 8 with aug 6, which gives 22.
  result.primary = CompareValues(PrimaryValue(equip, category), PrimaryValue(other, category));
  const int secondary = SecondaryValue(equip, category);
  // Left unset when the item's own secondary value is 0, in which case DrawEquipment does not draw
  // that value either.
  if (secondary != 0) result.secondary = CompareValues(secondary, SecondaryValue(other, category));
  return result;
}

// The alpha comes from the panel's colour, so the highlighted level fades with everything else. A
// level above the maximum is coloured like the maximum itself.
vx::Color OrbDescPopup::LevelColour(const IItemImpl& item, const vx::Color& panel) {
  const CEquipImpl* equip = PopupEquipment(&item);
  if (equip == nullptr || equip->level_ < static_cast<int32_t>(equip->GetMaxLevel())) return panel;
  return vx::Color{kMaxLevelColour.r, kMaxLevelColour.g, kMaxLevelColour.b, panel.a};
}

void OrbDescPopup::Update(float dt) {
  // The press that opens the window is not its cancel in the same frame.
  bool opened = false;
  if (!window_.IsOpen() && item_ != nullptr && !item_->IsUnidentified()) {
    if (MenuKeyPressed(Orrin::UI::MenuFunction3) && HasDetail(*item_)) {
      window_.Open(static_cast<int32_t>(eOrbDescMode::Everything));
      Orrin::UI::UIServices::getInstance().PlaySe(Orrin::UI::SoundDecide);
      opened = true;
    }
  }
  // The fade is stepped on each call, also in the frame that opens the window and after it has
  // been closed, so it can run out by itself. The window's own Update runs only in the Open state,
  // and any answer other than Stay closes it.
  window_.StepFade(dt);
  if (!opened && window_.GetState() == MenuState::Open && window_.Update(dt) != MenuCode::Stay) window_.Close();
}

// Returns the height of the rows so that the caller can move on below them: 12 boxes fill one row
// and start a second, (12 + 9) / 10 = 2 rows or 64. The boxes take their alpha from the drawer's
// current colour, so the caller must set it first.
float OrbDescPopup::DrawOrbBoxes(float x, float y, const IItemImpl& item) const {
  Orrin::Graphics::IOrrinSpriteDraw* sprites = GameServices::getInstance().sprites;
  Orrin::FontLib::CBmpFont* font = GameServices::getInstance().Font(kPopupThirdFont);
  const float alpha = sprites->getColor().a;
  // The larger of the two counts, so an orb beyond the item's slot number still gets a box and a
  // free slot shows as an empty one.
  const int slots = std::max(item.GetMaxOrbSlot(), static_cast<int>(item.GetOrbs().size()));
  for (int i = 0; i < slots; ++i) {
    const float left = x + kBox * static_cast<float>(i % kBoxesPerRow);
    const float top = y + kBox * static_cast<float>(i / kBoxesPerRow);
    const OrbData* orb =
        i < static_cast<int>(item.GetOrbs().size()) ? item.GetOrbs()[static_cast<size_t>(i)].get() : nullptr;
    // An orb with the merged mark keeps its box and text but gets the dimmed art.
    const bool lit = orb != nullptr && (orb->GetFlags() & OrbData::kMergedMark) == 0;
    PopupPiece(orb == nullptr ? itempanelart::kSlotEmpty : (lit ? itempanelart::kSlotLit : itempanelart::kSlotDimmed),
               left, top, alpha);
    if (orb == nullptr || font == nullptr) continue;
    if (const std::optional<std::string> text = orb->GetAbbreviation(); text && !text->empty()) {
      DrawTextInRect(sprites, *font, text->c_str(), Rect{left, top, left + kBox, top + kBox}, false, TextAlignCentred,
                     0.0f, 0.0f, vx::Color{1, 1, 1, 1});
    }
  }
  PopupPiece(itempanelart::kOrbsLabel, x - kHeaderLeft, y + kHeaderDrop, alpha);
  return kBox * static_cast<float>((slots + kBoxesPerRow - 1) / kBoxesPerRow);
}

// Draws the level, gauge and values, and returns how far the caller must move down. It reads the
// equipment without a null test, so it may run only after PopupEquipment(item_) has succeeded, as
// in Draw.
float OrbDescPopup::DrawEquipment(float y, const vx::Color& colour) const {
  const CEquipImpl* equip = PopupEquipment(item_);
  Orrin::Graphics::IOrrinSpriteDraw* sprites = GameServices::getInstance().sprites;
  vx::Texture* digits = GetMenuTexture(MenuTexture::Digits);
  const MenuFrame* large = Orrin::Tables::g_menuRectBlocks[menuframes::DigitsLarge].rects;
  const MenuFrame* medium = Orrin::Tables::g_menuRectBlocks[menuframes::DigitsMedium].rects;
  const float ox = offset_.x;
  PopupStretched(itempanelart::kLevelPlate, Rect{836 + ox, y + 133, 1262 + ox, y + 164}, colour.a);
  const vx::Color level = LevelColour(*equip, colour);
  sprites->setColor(level.r, level.g, level.b, level.a);
  DrawNumberForward(sprites, digits, large, equip->level_, static_cast<int>(873 + ox), static_cast<int>(y + 123), 22);
  // Back to the panel's colour, so that the level's highlight does not tint the numbers that
  // follow.
  sprites->setColor(colour.r, colour.g, colour.b, colour.a);
  // A negative level would turn into a huge unsigned one, so it is raised to 0 first.
  const auto lv = static_cast<uint32_t>(std::max(0, equip->level_));
  const uint64_t floor = equip->GetNecessaryExp(lv);
  const uint64_t next = equip->GetNecessaryExp(lv + 1);
  float ratio = 0.0f;
  // The first test keeps the unsigned subtraction from wrapping, the second avoids dividing by
  // zero when the next level needs no more. With floor 100, next 300 and exp 150 the ratio is 50 /
  // 200 = 0.25, a bar 65 wide out of 260.
  if (equip->exp_ >= floor && next > floor) {
    ratio = std::min(1.0f, static_cast<float>(equip->exp_ - floor) / static_cast<float>(next - floor));
  }
  PopupStretched(itempanelart::kGaugeFrame, Rect{994 + ox, y + 151, 1258 + ox, y + 161}, colour.a);
  PopupFill(kPopupGauge, colour.a, Rect{996 + ox, y + 153, 996 + ox + 260 * ratio, y + 159});
  // Shows the experience gained within this level, then the amount the level takes: 50 and 200 in
  // the case above. Taking off the smaller of exp and floor gives 0 instead of wrapping when exp
  // is below the floor.
  DrawNumberGrouped(sprites, digits, medium, equip->exp_ - std::min(equip->exp_, floor), static_cast<int>(1104 + ox),
                    static_cast<int>(y + 129), 12);
  DrawNumberGroupedForward(sprites, digits, medium, next > floor ? next - floor : 0, static_cast<int>(1130 + ox),
                           static_cast<int>(y + 129), 12);
  const eItemCategory category = equip->GetCategory();
  const bool amulet = category == eItemCategory::Amulet;
  int primary = category == eItemCategory::Shield ? equip->defense_ : equip->attack_;
  int secondary = SecondaryValue(equip, category);
  // An amulet with defence alone puts it in the first place: attack 0 and defence 5 become primary
  // 5 and secondary 0, and the second place stays empty.
  if (amulet && primary == 0) std::swap(primary, secondary);
  const std::optional<Comparison> arrows = Compare();
  const auto arrow = [&](eCompare compare, float x) {
    PopupPiece(itempanelart::kArrows[static_cast<size_t>(compare)], x, y + 183, colour.a);
  };
  // The labels name what each value is: a shield's primary value is its
  // defence, and an amulet without attack shows its defence first.
  const bool primaryIsDefence = category == eItemCategory::Shield || (amulet && equip->attack_ == 0);
  // A weapon or shield shows its first value even when it is 0; an amulet with neither value shows
  // no number at all.
  if (primary != 0 || !amulet) {
    PopupPiece(primaryIsDefence ? itempanelart::kDefenceLabel : itempanelart::kAttackLabel, 844 + ox, y + 181,
               colour.a);
    int x = static_cast<int>(900 + ox);
    // The call returns the width it drew, so the sign, the aug and the arrow follow on whatever
    // the number of digits.
    x += DrawNumberForward(sprites, digits, medium, primary, x, static_cast<int>(y + 179), 15);
    if (!amulet && equip->aug_ != 0) {
      // The sign is a piece of art and the digits are drawn from the absolute value: aug -3 is the
      // minus piece, then a 3 starting 12 further right.
      PopupPiece(equip->aug_ > 0 ? itempanelart::kPlus : itempanelart::kMinus, static_cast<float>(x), y + 183, colour.a);
      x +=
          12 + DrawNumberForward(sprites, digits, medium, std::abs(equip->aug_), x + 12, static_cast<int>(y + 179), 15);
    }
    if (arrows) arrow(arrows->primary, static_cast<float>(x + 4));
  }
  if (secondary != 0) {
    PopupPiece(primaryIsDefence ? itempanelart::kAttackLabel : itempanelart::kDefenceLabel, 1160 + ox, y + 181,
               colour.a);
    const int x = static_cast<int>(1208 + ox);
    const int width = DrawNumberForward(sprites, digits, medium, secondary, x, static_cast<int>(y + 179), 15);
    if (arrows && arrows->secondary) arrow(*arrows->secondary, static_cast<float>(x + width + 4));
  }
  // An amulet has no row for the largest aug and the kills, so it returns less than the 130 below,
  // and less again when it has no values to show.
  if (amulet) return primary == 0 && secondary == 0 ? 50.0f : 90.0f;
  PopupPiece(itempanelart::kMaxAugLabel, 856 + ox, y + 221, colour.a);
  PopupPiece(itempanelart::kKillsLabel, 1004 + ox, y + 221, colour.a);
  DrawNumberForward(sprites, digits, medium, equip->GetMaxAug(), static_cast<int>(916 + ox), static_cast<int>(y + 219),
                    15);
  DrawNumberForward(sprites, digits, medium, equip->kills_, static_cast<int>(1076 + ox), static_cast<int>(y + 219), 15);
  return 130.0f;
}

void OrbDescPopup::Draw(const vx::Color& colour) {
  GameServices& game = GameServices::getInstance();
  Orrin::Graphics::IOrrinSpriteDraw* sprites = game.sprites;
  if (sprites == nullptr) return;
  const float ox = offset_.x;
  const float oy = offset_.y;
  sprites->setColor(colour.r, colour.g, colour.b, colour.a);
  vx::Texture* parts = GetMenuTexture(MenuTexture::WindowParts);
  // The frame is drawn first because the rest lies on top of it. Adding offset_ to the places
  // moves the whole panel together.
  DrawMenuNineSlice(sprites, parts, menuframes::Window36A, Rect{804 + ox, 105 + oy, 1280 + ox, 705 + oy}, 36.0f);
  if (item_ != nullptr) {
    DrawItemRow(item_, 820 + ox, 121 + oy, colour, true, false, 300, false);
    const bool identified = !item_->IsUnidentified();
    // An origin, not an edge: the blocks draw at y + 133, so the first one starts at 193 when the
    // offset is 0. An unidentified item skips the blocks below and keeps this height for its
    // description.
    float y = 60.0f + oy;
    // The lowest edge drawn so far by the lines of boxes and the orb's text:
    // the description starts below it.
    float drawnBottom = 0.0f;
    if (identified && PopupEquipment(item_) != nullptr) {
      y += DrawEquipment(y, colour);
      const CEquipImpl* equip = PopupEquipment(item_);
      Orrin::FontLib::CBmpFont* small = game.Font(kPopupThirdFont);
      // Captures y and drawnBottom by reference: each call draws one line and moves both down by a
      // box, so the order of the calls is the order on screen. The abilities stay on a single row,
      // unlike the orbs.
      const auto line = [&](const CEquipImpl::OrbList& list, bool seals) {
        float x = 900 + ox;
        PopupPiece(itempanelart::kAbilitiesLabel, x - kHeaderLeft, y + 133 + kHeaderDrop, colour.a, seals ? 0.5f : 1.0f);
        for (const auto& orb : list) {
          // Among the sealed abilities only those marked disabled are darkened, box and text
          // alike.
          const float dim = seals && (orb->GetFlags() & OrbData::kDisabled) != 0 ? 0.5f : 1.0f;
          PopupPiece(itempanelart::kAbilityBox, x, y + 133, colour.a, dim);
          const std::optional<std::string> text = orb->GetAbbreviation();
          if (small != nullptr && text && !text->empty()) {
            DrawTextInRect(sprites, *small, text->c_str(), Rect{x, y + 133, x + kBox, y + 133 + kBox}, false,
                           TextAlignCentred, 0.0f, 0.0f, vx::Color{dim, dim, dim, 1.0f});
          }
          x += kBox;
        }
        drawnBottom = y + 133 + kBox;
        y += kBox;
      };
      // An empty list is skipped altogether, so it leaves neither a header nor a gap.
      if (equip->GetNumAbilities() > 0) line(equip->GetAbilities(), false);
      if (!equip->GetSealedAbilities().empty()) line(equip->GetSealedAbilities(), true);
      if (item_->GetMaxOrbSlot() > 0) {
        const float rows = DrawOrbBoxes(900 + ox, y + 133, *item_);
        drawnBottom = y + 133 + rows;
        y += rows;
      }
      if (HasDetail(*item_)) {
        if (Orrin::FontLib::CBmpFont* font = game.Font(kPopupSecondFont)) {
          DrawTextInRect(sprites, *font, GetConstText(kOrbHintText), Rect{804 + ox, 665 + oy, 1272 + ox, 690 + oy},
                         false, TextAlignRight | TextAlignTop, 0.0f, 0.0f, colour);
        }
        y += 14.0f;
      }
      // These two totals have a fixed place near the panel's bottom and do not move y.
      if (equip->reincarnations_ > 0) {
        PopupPiece(itempanelart::kTotalExpLabel, 850 + ox, 623 + oy, colour.a);
        PopupPiece(itempanelart::kReincarnationsLabel, 850 + ox, 658 + oy, colour.a);
        vx::Texture* digits = GetMenuTexture(MenuTexture::Digits);
        const MenuFrame* medium = Orrin::Tables::g_menuRectBlocks[menuframes::DigitsMedium].rects;
        DrawNumberGroupedForward(sprites, digits, medium, equip->totalExp_, static_cast<int>(954 + ox),
                                 static_cast<int>(623 + oy), 15);
        DrawNumberForward(sprites, digits, medium, equip->reincarnations_, static_cast<int>(924 + ox),
                          static_cast<int>(658 + oy), 15);
      }
    } else if (identified && item_->IsCategory(eItemCategory::Orb)) {
      const OrbData* orb = item_->GetOrbData();
      // The order must match the lamp art, as one index picks the kind, the lit piece and the dark
      // piece. The lamps stand 60 apart, at 900, 960 and 1020; without orb data they are all dark.
      constexpr eOrbFlags kinds[] = {eOrbFlags::WEAPON, eOrbFlags::SHIELD, eOrbFlags::AMULET};
      PopupStretched(itempanelart::kLampPlate, Rect{890 + ox, y + 131, 1070 + ox, y + 159}, colour.a);
      for (size_t i = 0; i < 3; ++i) {
        const bool lit = orb != nullptr && OrbDescHasFlags(orb->GetType(), static_cast<uint32_t>(kinds[i]));
        const float x = 900 + ox + 60.0f * static_cast<float>(i);
        PopupPiece(lit ? itempanelart::kLampsLit[i] : itempanelart::kLampsDark[i], x, y + 133, colour.a);
      }
      drawnBottom = y + 159;
      if (orb != nullptr && !orb->GetText().empty()) {
        PopupText(kPopupSecondFont, orb->GetText().c_str(), 832 + ox, y + 163, colour);
        // The orb's text is counted as one line high, so the description starts below that line.
        if (const Orrin::FontLib::CBmpFont* font = game.Font(kPopupSecondFont)) {
          drawnBottom = y + 163 + static_cast<float>(font->getLineHeight());
        }
      }
      y += 50.0f;
    } else if (identified && !item_->GetOrbs().empty()) {
      // For other items that hold orbs. y moves by a fixed 50 below, however many rows there are,
      // so drawnBottom carries the real edge: 12 boxes end at 193 + 64 = 257.
      drawnBottom = y + 133 + DrawOrbBoxes(900 + ox, y + 133, *item_);
      if (Orrin::FontLib::CBmpFont* font = game.Font(kPopupSecondFont)) {
        DrawTextInRect(sprites, *font, GetConstText(kOrbHintText), Rect{804 + ox, 665 + oy, 1272 + ox, 690 + oy}, false,
                       TextAlignRight | TextAlignTop, 0.0f, 0.0f, colour);
      }
      y += 50.0f;
    }
    // Stands outside the chain above, so the hint shows for an unidentified item too. It starts at
    // the left, while the other hint at this height is aligned to the right.
    if (item_->IsCategory(eItemCategory::Sukima)) {
      PopupText(kPopupSecondFont, GetConstText(kContainerHintText), 832 + ox, 665 + oy, colour);
    }
    // A weapon with one ability line, no orb slots and no offset has y = 60 + 130 + 32 + 14 = 236.
    // In Japanese the reading is at 366 and the description at 396. Otherwise the description
    // would start at 348, but the boxes end at 355, so it moves to 361.
    const bool reading = game.language == GameLanguage::Japanese;
    if (reading) PopupText(kPopupSecondFont, item_->GetYomi().c_str(), 832 + ox, y + 130, colour);
    if (Orrin::FontLib::CBmpFont* font = game.Font(kPopupSecondFont)) {
      const std::string caption = item_->GetCaption();
      // Without a reading the text moves up into its line, but never onto a
      // line of boxes or the orb's text above it.
      const float top = reading ? y + 160.0f : std::max(y + 112.0f, drawnBottom + kCaptionGap);
      DrawTextInRect(sprites, *font, caption.c_str(), Rect{832 + ox, top, 1280 + ox, 700 + oy},
                     game.language == GameLanguage::English, TextAlignLeft | TextAlignTop, 0.0f, 0.0f, colour);
    }
  }
  // Leaves the drawer white instead of restoring the caller's colour, so the panel's tint and
  // alpha do not carry over to the detail window. That window is drawn last to lie on top of the
  // panel.
  sprites->setColor(1.0f, 1.0f, 1.0f, 1.0f);
  if (window_.IsOpen()) window_.Draw();
}
