#include "ui/parts/icons/item_icons.h"

#include "assets/pictures/texture_mgr.h"
#include "engine/core/text.h"
#include "shared/masterdata/item_table.h"
#include "shared/text/str_table.h"

namespace ui::common {

REGISTER_COMPONENT(ItemImage);
REGISTER_COMPONENT(MaterialMark);
REGISTER_COMPONENT(ItemIcon10_00);
REGISTER_COMPONENT(ItemIcon10_10);
REGISTER_COMPONENT(ItemIcon10_01);

bool ItemImage::initialize(int32_t size, int32_t ver) {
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

void ItemImage::setData(Ptr<const ItemCsvData> data) {
  if (data && m_data && data->id == m_data->id) return;
  m_data = std::move(data);
  m_pict_id = 0;
  updateImage();
}

bool ItemImage::setDataFromID(int32_t id) {
  if (m_data && m_data->id == id) return false;
  setData(ItemDataContainer::Instance()->getItemCsvData(id));
  return isDataValid();
}

void ItemImage::setImageFromPictID(int32_t pict_id) {
  if (pict_id == m_pict_id && !m_data) return;
  m_data = nullptr;
  m_pict_id = pict_id;
  updateImage();
}

void ItemImage::setNum(int32_t num) {
  setNumVisible(true);
  num = std::max(num, 0);
  if (std::exchange(m_num, num) != num && adjustSpriter) adjustSpriter->set_text(countText());
}

std::string ItemImage::getLoadIconPath() const {
  const int32_t pict_id = m_data ? m_data->pict_id : m_pict_id;
  return pict_id > 0 ? TextureMgr::getItemIconNamePictID(pict_id, m_size, m_ver) : "";
}

std::string ItemImage::countText() const { return formatText("×{0:D}", m_num); }

void MaterialMark::show(bool is_shown) {
  showPart(m_change_to_mat_icon, is_shown);
  showCount(false);
}

void MaterialMark::setCount(int32_t num, bool is_shown) {
  showCount(is_shown);
  m_change_to_mat_num_lbl->set_text(std::to_string(num));
}

void ItemIcon10_00::setChangeToMatIconVisible(bool is_visible) {
  m_material_mark->show(is_visible);
  setColorGray(is_visible);
}

std::string ItemIcon10_00::countText() const {
  return m_num_type == NUM_TYPE::LABEL ? std::to_string(num())
                                       : StrTable::format(StrTable::COMMON, 10, 0, num());
}

}  // namespace ui::common
