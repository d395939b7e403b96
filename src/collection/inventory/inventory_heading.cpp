/*
 * Polls the inventory and the menu's title plate in onFrame and slides a heading in or out when
 * the answer to "should it be seen" changes. The wording comes from text(), which also decides
 * visibility, since an empty result keeps the heading hidden. m_shown and m_kind hold what is
 * displayed, so a frame without a change starts no animation and sets no label.
 */
#include "collection/inventory/inventory_heading.h"

#include "assets/pictures/texture_mgr.h"
#include "collection/inventory/card_inventory.h"
#include "engine/widgets/label.h"
#include "engine/widgets/texture_widget.h"
#include "shared/text/str_table.h"
#include "ui/parts/menu/menu.h"
#include "ui/parts/menu/menu_title.h"

namespace card_inve {

REGISTER_COMPONENT(InventoryHeading);

namespace {

// The texts of the headings are numbered by the use of the list.
constexpr int32_t kHeadingTexts = 1;

// Null while there is no menu instance, so callers check the result before use.
Ref<menu::Menu_Title> plate() {
  const Ref<menu::Menu> frame = menu::Menu::getInstance();
  return frame ? frame->title() : nullptr;
}

}  // namespace

std::string InventoryHeading::text(InventoryStateKind kind) {
  if (StrTable::contains(StrTable::CARD_INVENTORY, kHeadingTexts, toInt(kind)))
    return StrTable::format(StrTable::CARD_INVENTORY, kHeadingTexts, toInt(kind));
  // A kind without a table entry borrows the current screen's title; with no plate or no screen
  // the result is empty.
  const Ref<menu::Menu_Title> title = plate();
  const menu::Title screen = title ? title->now_title() : menu::Title::None;
  return screen == menu::Title::None ? "" : menu::Menu_Title::text(screen);
}

void InventoryHeading::onFrame() {
  const Ref<CardInventory> inventory = CardInventory::getInstance();
  const Ref<menu::Menu_Title> title = plate();
  // Waits for the plate to be out, so that the two never overlap.
  const bool wanted = inventory && inventory->IsOpen && title && !title->is_open() &&
                      !title->is_playing() && !text(inventory->CurrentInventoryStateKind()).empty();
  if (wanted) {
    if (!m_shown || m_kind != inventory->CurrentInventoryStateKind())
      show(inventory->CurrentInventoryStateKind());
  } else if (m_shown) {
    m_shown = false;
    m_kind.reset();
    m_inout->ChangeInOut(UI_InOut::ANIMATION::Out);
  }
}

void InventoryHeading::show(InventoryStateKind kind) {
  m_kind = kind;
  m_label->set_text(text(kind));
  // A change of kind while shown, say from one list to another, swaps only the label; the picture
  // and the In animation are left alone.
  if (m_shown) return;
  m_shown = true;
  const Ref<menu::Menu_Title> title = plate();
  const menu::Title screen = title ? title->now_title() : menu::Title::None;
  TextureMgr::loadAsync(menu::Menu_Title::picturePath(screen),
                        bind(this, [this](Ptr<Texture> picture) {
                          // The load may end after the In animation has begun; a null picture
                          // leaves the previous texture in place.
                          if (picture) m_texture->set_texture(picture);
                        }));
  m_inout->ChangeInOut(UI_InOut::ANIMATION::In);
}

}  // namespace card_inve
