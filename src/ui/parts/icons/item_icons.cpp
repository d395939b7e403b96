/*
 * Shows an item's picture, chosen by its table row or by a bare picture id, and the counts drawn
 * over it. The row and the id exclude each other: binding one clears the other before
 * `updateImage` asks for the name. The count setters remember the number shown and rewrite the
 * text only for a different one.
 */
#include "ui/parts/icons/item_icons.h"

#include "assets/pictures/texture_mgr.h"
#include "engine/core/text.h"
#include "shared/masterdata/item_table.h"
#include "shared/text/str_table.h"

namespace ui::common {

REGISTER_COMPONENT(ItemImage);
REGISTER_COMPONENT(ItemIcon10_00);
REGISTER_COMPONENT(ItemIcon10_10);
REGISTER_COMPONENT(ItemIcon10_01);

bool ItemImage::initialize(int32_t size, int32_t ver) {
  // Sets the digits for the next load without redrawing; `setImage` takes the same two and reloads
  // the present item.
  m_size = size;
  m_ver = ver;
  m_data = nullptr;
  return true;
}

void ItemImage::release() {
  m_data = nullptr;
  m_pict_id = 0;
}

void ItemImage::setImage(int32_t size, int32_t ver) {
  m_size = size;
  m_ver = ver;
  updateImage();
}

// A row without a picture shows none, whatever picture id was shown before.
void ItemImage::_setData(Ptr<const ItemCsvData> data) {
  if (data && m_data && data->id == m_data->id) return;
  m_data = std::move(data);
  m_pict_id = 0;
  updateImage();
}

bool ItemImage::_setDataFromID(int32_t id) {
  if (m_data && m_data->id == id) return false;
  _setData(ItemDataContainer::Instance()->getItemCsvData(id));
  return isDataValid();
}

void ItemImage::setImageFromPictID(int32_t pict_id) {
  // While an item is shown `m_pict_id` is 0, so the id alone cannot tell: a call with 0 must still
  // go on and drop the item.
  if (pict_id == m_pict_id && !m_data) return;
  m_data = nullptr;
  m_pict_id = pict_id;
  updateImage();
}

std::string ItemImage::getLoadIconPath() const {
  if (m_data) return m_data->pict_id > 0 ? TextureMgr::getItemIconName(m_data, m_size, m_ver) : "";
  return m_pict_id > 0 ? TextureMgr::getItemIconNamePictID(m_pict_id, m_size, m_ver) : "";
}

namespace {

// Takes a new count, none below 0; false when it is the one shown.
bool takeCount(int32_t& shown, int32_t num) {
  if (num == shown) return false;
  // With 5 shown, -3 is stored as 0 and reported as a change.
  shown = std::max(num, 0);
  return true;
}

}  // namespace

void ItemIcon10_00::setNum(int32_t num) {
  setNumVisible(true);
  // `takeCount` comes first, so `num()` is right even when the template has no count label.
  if (!takeCount(m_num, num) || !adjustSpriter) return;
  if (m_num_type == NUM_TYPE::LABEL) {
    adjustSpriter->set_text(std::to_string(m_num));
  } else if (m_num_type == NUM_TYPE::COMMON) {
    adjustSpriter->set_text(StrTable::format(StrTable::COMMON, 10, 0, m_num));
  }
}

void ItemIcon10_00::setColorGray(bool is_visible) {
  if (m_color_change) m_color_change->color = is_visible ? m_disable_color : m_enable_color;
}

void ItemIcon10_00::setChangeToMatIconVisible(bool is_visible) {
  showPart(m_change_to_mat_icon, is_visible);
  // Hides the count each time, so `setChangeToMatNum` has to come after this call.
  setChangeToMatNumVisible(false);
  setColorGray(is_visible);
}

void ItemIcon10_00::setChangeToMatNum(int32_t num) {
  // For 1 the text is written but stays hidden.
  setChangeToMatNumVisible(num > 1);
  if (m_change_to_mat_num_lbl) m_change_to_mat_num_lbl->set_text(std::to_string(num));
}

void ItemIcon10_10::setNum(int32_t num) {
  setNumVisible(true);
  if (takeCount(m_num, num)) adjustSpriter->set_text(formatText("×{0:D}", m_num));
}

}  // namespace ui::common
