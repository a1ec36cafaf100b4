/*
 * Supplies the item-specific steps of the name entry. Start binds an item and sets the entry up;
 * the overrides then read that item to look up completions, write the name back and draw the
 * header. Completions and renaming do nothing without an item, while the header still draws its
 * bar and key hint.
 */
#include "game/menu/itemnameinput.h"

#include <string>

#include "engine/graphics/ispritedraw.h"
#include "game/dictionaries/autocompletetree.h"
#include "game/files/textkeyhash.h"
#include "game/item/item.h"
#include "game/menu/menudraw.h"
#include "game/art/menuframes.h"
#include "game/art/menupieces.h"
#include "game/save/keyconfig.h"
#include "game/services/gameservices.h"
#include "game/state/consttext.h"
#include "game/ui/uiroot.h"
#include "vx/rendering/color.h"

namespace {

// Hashed at compile time, so drawing looks the text up by number without hashing the string each
// frame.
constexpr uint32_t kCompletionText = HashFnv1String("item_name_input_37");

}  // namespace

void CItemNameInput::Start(CActor* actor, IItemImpl* item, float alpha) {
  actor_ = actor;
  // Set before Setup, so an override reached from there would see the new item and not the
  // previous one.
  item_ = item;
  Setup(alpha);
}

void CItemNameInput::FillCandidates() {
  // Cleared ahead of the early return: erasing the text must also remove the old candidates, and
  // the index must not point into a list that is gone.
  candidates_.clear();
  candidateIndex_ = 0;
  const std::string text = GetText();
  if (text.empty() || item_ == nullptr) return;
  AutoCompleteTree::getInstance().QueryForCategory(text, static_cast<int32_t>(item_->GetCategory()), candidates_);
}

void CItemNameInput::Commit() {
  if (item_ == nullptr) return;
  const std::string text = GetText();
  if (!text.empty()) {
    item_->Rename(text.c_str());
  } else if (!item_->IsUnidentified()) {
    item_->Rename(nullptr);
  }
}

void CItemNameInput::DrawHeader() {
  Orrin::Graphics::IOrrinSpriteDraw* sprites = GameServices::getInstance().sprites;
  if (sprites == nullptr) return;
  using Orrin::Graphics::Rect;
  DrawMenuThreePieces(sprites, GetMenuTexture(MenuTexture::WindowParts), menuframes::PanelBarA,
                      Rect{122, 81, 1139, 161}, 100.0f, 43.0f, false);
  Orrin::FontLib::CBmpFont* font = GameServices::getInstance().Font(kSecondFont);
  const vx::Color white{1.0f, 1.0f, 1.0f, 1.0f};
  DrawTextAt(sprites, font, GameKeyConfigSetting::GetGameKeyGlyphText(Orrin::UI::MenuFunction2).c_str(), 769.0f,
             108.0f, 0.0f, white);
  DrawTextAt(sprites, font, GetConstText(kCompletionText), 800.0f, 107.0f, 0.0f, white);
  if (item_ != nullptr) DrawItemRow(item_, 130.0f, 92.0f, vx::Color{1.0f, 1.0f, 1.0f, alpha_}, true, true, 0, false);
}
