/*
 * Draws the contents of a gap bag and runs the description window that belongs to it. SetItem
 * reduces whatever it is given to a bag or null and hands that same result to the window, so panel
 * and window are about one bag. Update opens, fades and closes the window, and Draw paints the
 * frame, title, rows and hint with the window last, on top. The bag is read again on each draw, so
 * the rows follow its current contents.
 */
#include "game/menu/containercontentspanel.h"

#include "engine/graphics/ispritedraw.h"
#include "engine/input/virtualkey.h"
#include "game/files/textkeyhash.h"
#include "game/item/item.h"
#include "game/item/sukimaimpl.h"
#include "game/menu/menudraw.h"
#include "game/art/menupieces.h"
#include "game/render/textinrect.h"
#include "game/resource/bmpfont.h"
#include "game/services/gameservices.h"
#include "game/state/consttext.h"
#include "game/ui/uiroot.h"
#include "game/ui/uiservices.h"

namespace {

constexpr int kContentsThirdFont = 2;
constexpr uint32_t kContentsTitle = HashFnv1String("sukima_list_window_44");
constexpr uint32_t kContentsHint = HashFnv1String("sukima_list_window_43");
constexpr float kContentsRowPitch = 60.0f;

// The category test comes first and spares other items the cast. A null item, another category or
// another class behind the category comes out as null, so callers need one check.
const CSukimaImpl* AsBag(const IItemImpl* item) {
  return item != nullptr && item->IsCategory(eItemCategory::Sukima) ? dynamic_cast<const CSukimaImpl*>(item) : nullptr;
}

void ContentsText(const char* text, float x, float y, const vx::Color& colour) {
  Orrin::FontLib::CBmpFont* font = GameServices::getInstance().Font(kContentsThirdFont);
  if (font == nullptr || text == nullptr) return;
  const float rgba[4] = {colour.r, colour.g, colour.b, colour.a};
  font->drawText(text, x, y, rgba, -1, 0.0f, 0.0f);
}

}  // namespace

void ContainerContentsPanel::SetItem(const IItemImpl* item, CActor* actor) {
  actor_ = actor;
  item_ = AsBag(item);
  window_.SetContext(actor);
  window_.SetItem(item_);
}

int ContainerContentsPanel::GetContentCount() const {
  const CSukimaImpl* bag = AsBag(item_);
  return bag != nullptr ? bag->GetCount() : 0;
}

void ContainerContentsPanel::Update(float dt) {
  // The press that opens the window is not its cancel in the same frame.
  bool opened = false;
  if (!window_.IsOpen() && item_ != nullptr && !item_->IsUnidentified() && GetContentCount() > 0) {
    if (MenuKeyPressed(Orrin::UI::MenuFunction3)) {
      window_.Open(static_cast<int32_t>(eOrbDescMode::Everything));
      Orrin::UI::UIServices::getInstance().PlaySe(Orrin::UI::SoundDecide);
      opened = true;
    }
  }
  // The fade advances every frame, but the window gets its own Update only in state Open, so it
  // reads nothing while fading in or out. Whatever code it returns other than Stay closes it.
  window_.StepFade(dt);
  if (!opened && window_.GetState() == MenuState::Open && window_.Update(dt) != MenuCode::Stay) window_.Close();
}

void ContainerContentsPanel::Draw(const vx::Color& colour) {
  Orrin::Graphics::IOrrinSpriteDraw* sprites = GameServices::getInstance().sprites;
  if (sprites == nullptr) return;
  sprites->setColor(colour.r, colour.g, colour.b, colour.a);
  DrawMenuNineSlice(sprites, GetMenuTexture(MenuTexture::WindowParts), menuframes::Window36A,
                    Orrin::Graphics::Rect{804, 105, 1316, 705}, 36.0f);
  ContentsText(GetConstText(kContentsTitle), 832.0f, 665.0f, colour);
  const CSukimaImpl* bag = AsBag(item_);
  if (bag != nullptr && actor_ != nullptr) {
    for (int i = 0; i < bag->GetCount(); ++i) {
      // The bands are 58 high in a pitch of 60, which leaves a gap of 2: row 0 covers y 121 to
      // 179, row 2 covers 241 to 299.
      const float shift = kContentsRowPitch * static_cast<float>(i);
      const Orrin::Graphics::Rect band{825.0f, 121.0f + shift, 1364.0f, 179.0f + shift};
      // The band's own alpha is scaled by the host's fade: at a fade of 0.5 it draws at about
      // 0.126.
      sprites->fillRect(vx::Color{1.0f, 1.0f, 1.0f, 0.251f * colour.a}, &band);
      DrawItemRow(bag->GetAt(i), 825.0f, 120.0f + shift, colour, false, false, 0, false);
    }
    if (!bag->IsUnidentified() && bag->GetCount() > 0) {
      if (Orrin::FontLib::CBmpFont* font = GameServices::getInstance().Font(kContentsThirdFont)) {
        DrawTextInRect(sprites, *font, GetConstText(kContentsHint), Orrin::Graphics::Rect{804, 665, 1272, 690}, false,
                       TextAlignRight | TextAlignTop, 0.0f, 0.0f, colour);
      }
    }
  }
  // Back to opaque white, so that the host's tint and fade do not carry over into the window.
  sprites->setColor(1.0f, 1.0f, 1.0f, 1.0f);
  if (window_.IsOpen()) window_.Draw();
}
