/*
 * Fills the status screen's right-hand panels, either from a live actor or from the record of a
 * finished run. Build creates the nodes; the setters then change only their contents and
 * visibility, and return without effect if Build has not run. Both number setters gather their
 * source into an array and write it to the labels by index, so the Value enum, the layout table
 * and both arrays must keep the same order. The ability panel works apart from them and looks its
 * text up by actor type.
 */
#include "game/ui/status/statuspanels.h"

#include <cstddef>

#include "game/actor/actor.h"
#include "game/actor/actorservices.h"
#include "game/actor/experience.h"
#include "game/actor/libraryability.h"
#include "game/item/equipimpl.h"
#include "game/state/gamedata.h"
#include "game/state/rankingtable.h"
#include "game/ui/hud/hudvalues.h"
#include "game/ui/numberlabel.h"
#include "game/ui/slicedsprite.h"
#include "game/ui/status/statusart.h"
#include "game/ui/status/statusbars.h"
#include "game/ui/textlabel.h"
#include "game/ui/uiservices.h"
#include "game/ui/uisprite.h"
#include "vx/system/logging.h"

namespace Orrin::UI {

namespace {

// One number of the status panel: digit set, most digits, grouping, the
// right edge it is aligned to and the value shown until the first fill.
struct StatusNumberLayout {
  int32_t digitSet;
  int32_t maxDigits;
  bool grouping;
  float x;
  float y;
  uint64_t initial;
};

// clang-format off
constexpr StatusNumberLayout kStatusNumbers[StatusInfo::ValueCount] = {
    {NumberLabel::kDigitsLarge,  8,  false, 1248, 135, 99},       // level
    {NumberLabel::kDigitsMedium, 20, true,  1154, 175, 9999999},  // experience
    {NumberLabel::kDigitsSmall,  20, true,  1244, 178, 9999999},  // experience for the next level
    {NumberLabel::kDigitsLarge,  10, false, 1177, 207, 9999},     // HP
    {NumberLabel::kDigitsMedium, 10, false, 1248, 215, 9999},     // maximum HP
    {NumberLabel::kDigitsMedium, 2,  false, 1207, 244, 99},       // power
    {NumberLabel::kDigitsMedium, 2,  false, 1248, 244, 99},       // maximum power
    {NumberLabel::kDigitsMedium, 10, false, 1248, 271, 999},      // attack
    {NumberLabel::kDigitsMedium, 10, false, 1248, 301, 999},      // defence
    {NumberLabel::kDigitsMedium, 3,  false, 1191, 331, 999},      // satiety
    {NumberLabel::kDigitsMedium, 3,  false, 1248, 331, 999},      // maximum satiety
    {NumberLabel::kDigitsMedium, 2,  false, 1207, 361, 99},       // barrage power
    {NumberLabel::kDigitsMedium, 2,  false, 1248, 361, 99},       // maximum barrage power
};
// clang-format on

constexpr int32_t kFirstPlayerValue = StatusInfo::Satiety;
// The numbers and the ability text draw over the panels' plates (the tree
// draws lower depths first).
constexpr float kStatusNumberDepth = 2.0f;

// A float total of equipment factors as shown: truncated, never below 0.
int64_t ShownEquipTotal(float total) { return total > 0.0f ? static_cast<int64_t>(total) : 0; }

}  // namespace

// --- StatusInfo ---

StatusInfo::StatusInfo() : UIObject(0, true) {}

void StatusInfo::Build() {
  for (int32_t i = 0; i < ValueCount; ++i) {
    const StatusNumberLayout& l = kStatusNumbers[i];
    NumberLabel* label = MakeHudNumber(l.digitSet, l.maxDigits, l.grouping);
    PlaceHudNode(*label, l.x, l.y, AnchorRight);
    label->SetValue(l.initial);
    label->SetDepth(kStatusNumberDepth);
    labels_[static_cast<size_t>(i)] = label;
  }
  UISprite* head = MakeStatusSprite(statusart::HeadStatus);
  head->SetPosition(971.0f, 99.0f);
  UISprite* list = MakeStatusSprite(statusart::StatusList);
  list->SetPosition(976.0f, 149.0f);
  // Assigned after every label, so a non-null playerSprite_ also tells the setters that labels_ is
  // filled.
  playerSprite_ = MakeStatusSprite(statusart::StatusListPlayer);
  playerSprite_->SetPosition(977.0f, 334.0f);
  // AddChild puts a child first: add from the last.
  AddChild(playerSprite_);
  AddChild(list);
  AddChild(head);
  // The index is unsigned, so it is tested and lowered in one step: the body runs for 12 down to
  // 0, and the level label ends up as the first child.
  for (size_t i = labels_.size(); i-- > 0;) AddChild(labels_[i]);
}

NumberLabel* StatusInfo::GetLabel(int32_t value) const {
  return value >= 0 && value < ValueCount ? labels_[static_cast<size_t>(value)] : nullptr;
}

// Covers the values from Satiety, 9, to MaxBarrage, 12, together with their sprite. The labels are
// used unchecked, so a caller must first have made sure that Build ran.
void StatusInfo::ShowPlayerRows(bool shown) {
  for (int32_t i = kFirstPlayerValue; i < ValueCount; ++i) {
    if (shown) {
      labels_[static_cast<size_t>(i)]->Show();
    } else {
      labels_[static_cast<size_t>(i)]->Hide();
    }
  }
  if (shown) {
    playerSprite_->Show();
  } else {
    playerSprite_->Hide();
  }
}

void StatusInfo::SetActor(const CActor& actor, bool isPlayer) {
  if (playerSprite_ == nullptr) return;  // not built yet
  float attack = 0.0f;
  float defense = 0.0f;
  // Factors are added as floats and truncated once at the end: two items of 1.5 show 3, not 2.
  // Entries that AsEquipment does not recognise add nothing.
  for (const IItemImpl* worn : actor.equipment_) {
    if (const CEquipImpl* equip = AsEquipment(worn)) {
      attack += equip->GetAttackFactor();
      defense += equip->GetDefenseFactor();
    }
  }
  const GameData* game = ActorServices::getInstance().gameData;
  // The next-level entry asks for the level after the current one, so level 5 uses ExpForLevel(6);
  // a negative level falls back to 1. Experience is capped at INT64_MAX, since a larger value
  // could turn negative in the cast. Without game data the barrage stock shows 0.
  const int64_t values[ValueCount] = {
      actor.level_,
      static_cast<int64_t>(actor.exp_ > INT64_MAX ? INT64_MAX : actor.exp_),
      static_cast<int64_t>(ExpForLevel(actor.level_ >= 0 ? static_cast<uint32_t>(actor.level_) + 1 : 1)),
      actor.hp_,
      actor.maxHp_,
      actor.effPower_,
      actor.effMaxPower_,
      ShownEquipTotal(attack),
      ShownEquipTotal(defense),
      actor.satiety_,
      actor.maxSatiety_,
      game != nullptr ? game->BarrageStock() : 0,
      actor.GetMaxBarrage(),
  };
  for (int32_t i = 0; i < ValueCount; ++i) SetLabelValue(*labels_[static_cast<size_t>(i)], values[i]);
  ShowPlayerRows(isPlayer);
}

// Only a negative who selects the player here; every other value is an index into record.partners.
// With two partners, 0 and 1 are valid and 2 is refused. The record is read during the call only.
void StatusInfo::SetResultMember(const RunResult& record, int32_t who) {
  if (playerSprite_ == nullptr) return;  // not built yet
  const CharacterSnapshot* member = nullptr;
  if (who < 0) {
    member = &record.player;
  } else if (static_cast<size_t>(who) < record.partners.size()) {
    member = &record.partners[static_cast<size_t>(who)];
  } else {
    VX_LOG_ERROR << "StatusInfo: the run result has no partner " << who << " (" << record.partners.size()
                 << " partners)";
    // Leaving here also skips ShowPlayerRows, so the numbers and the row visibility both stay as
    // they were.
    return;
  }
  // The equipment totals come ready from the record, so no items are walked. The barrage values
  // belong to the run, not the member; for a partner they are written too, but hidden below.
  const int64_t values[ValueCount] = {
      member->level,
      static_cast<int64_t>(member->experience > INT64_MAX ? INT64_MAX : member->experience),
      member->nextLevelExperience,
      member->hp,
      member->maxHp,
      member->power,
      member->maxPower,
      member->attackTotal,
      member->defenseTotal,
      member->satiety,
      member->maxSatiety,
      record.barrageStock,
      record.maxBarrage,
  };
  for (int32_t i = 0; i < ValueCount; ++i) SetLabelValue(*labels_[static_cast<size_t>(i)], values[i]);
  ShowPlayerRows(who < 0);
}

// --- SkillInfo ---

SkillInfo::SkillInfo() : UIObject(0, true) {}

void SkillInfo::Build() {
  // With neither shrinking nor wrapping, the label sizes itself to the text and breaks lines only
  // at newlines already in it.
  text_ = new TextLabel(0, UIServices::getInstance().Font(1), 0, 0, 0, false, false);
  text_->SetDepth(kStatusNumberDepth);
  text_->SetPosition(846.0f, 458.0f);
  UISprite* head = MakeStatusSprite(statusart::HeadSkill);
  head->SetPosition(836.0f, 418.0f);
  SlicedSprite* box = MakeStatusSlicedSprite(statusart::SkillBox, SliceBox{0.0f, 0.0f, 0.0f, 0.0f}, 440.0f, 202.0f);
  box->SetPosition(840.0f, 460.0f);
  AddHudChildren(*this, {text_, head, box});
}

void SkillInfo::SetCharacter(int32_t actorType) {
  if (text_ == nullptr) return;  // not built yet
  const std::string* ability = LibraryAbilityTable::getInstance().Find(actorType);
  if (ability == nullptr) {
    VX_LOG_ERROR << "SkillInfo: actor type " << actorType << " has no ability text";
    // The text is emptied so that the ability of the character shown before does not stay on
    // screen.
    text_->SetText("");
    return;
  }
  text_->SetText(*ability);
}

}  // namespace Orrin::UI
