/*
 * Fills the chat icons: a stamp's picture, a stamp to choose with its name plate and sound mark,
 * and a category tab. A new stamp or category leads to the base's `updateImage`, which comes back
 * through `getLoadIconPath` for the file name. An empty name means no picture, and a stamp whose
 * `pict_id` is 0 then shows its name on the plate instead.
 */
#include "ui/parts/icons/chat_icons.h"

#include "assets/pictures/texture_mgr.h"
#include "shared/masterdata/stamp_table.h"
#include "shared/text/str_table.h"

namespace ui::common {

REGISTER_COMPONENT(ChatImage);
REGISTER_COMPONENT(ChatSelectIcon);
REGISTER_COMPONENT(ChatCategoryImage);

bool ChatImage::_setDataFromID(int32_t id) {
  // The same id skips the table and all redrawing, the name plate and sound mark included.
  if (m_data && m_data->id == id) return true;
  setData(StampContainer::Instance()->getStampData(id));
  return isValid();
}

void ChatImage::_setData(Ptr<const StampCsvData> data) {
  // Null never counts as the same stamp, so clearing always goes on to hide the picture.
  if (data && m_data && data->id == m_data->id) return;
  m_data = std::move(data);
  updateImage();
}

std::string ChatImage::getLoadIconPath() const {
  return m_data && m_data->pict_id > 0 ? TextureMgr::getChatStampIconName(m_data->pict_id, m_size)
                                       : "";
}

void ChatSelectIcon::setColor(bool enable) {
  m_color_change->color = enable ? m_enable_color : m_disable_color;
  m_color_change->updateWidgetList(true, false);
}

bool ChatSelectIcon::initialize() {
  setSize(kDefaultSize);
  ChatImage::initialize();
  return true;
}

void ChatSelectIcon::onCreate() {
  showPart(m_sound_icon_tex, false);
  // The texture may arrive after a stamp was bound, so the mark is judged again here.
  const auto take = [this](const Ptr<Texture>& texture) {
    if (!m_sound_icon_tex) return;
    m_sound_icon_tex->set_texture(texture);
    showSoundMark();
  };
  TextureMgr::loadAsync(TextureMgr::getChatCmnName("chat_cmn_SoundIcon"), bind(this, take));
}

// A stamp given before the first frame is kept.
void ChatSelectIcon::onFirstFrame() {
  ChatImage::onFirstFrame();
  // `initialize` ends in `release`, which would drop a stamp that was already given.
  if (!isValid()) initialize();
}

void ChatSelectIcon::onDestroyed() {
  m_sound_icon_tex = nullptr;
  ChatImage::onDestroyed();
}

void ChatSelectIcon::_setData(Ptr<const StampCsvData> stamp) {
  // The base returns early for the same stamp, but the name, plate and mark below are set again in
  // any case.
  ChatImage::_setData(stamp);
  const bool is_text = stamp && stamp->pict_id == 0;
  m_title_name_label->set_text(is_text ? StrTable::convTag(stamp->name) : "");
  showPart(m_base_sprite, is_text);
  showSoundMark();
}

// A mark without its texture would draw as a plain box, so it waits for the texture.
void ChatSelectIcon::showSoundMark() {
  if (!m_sound_icon_tex) return;
  showPart(m_sound_icon_tex, data() && data()->isPlaySound() && m_sound_icon_tex->texture());
}

void ChatCategoryImage::setData(int32_t category_id) {
  if (std::exchange(m_category_id, category_id) != category_id) updateImage();
}

void ChatCategoryImage::setSelected(bool select) {
  // `is_select` starts true, so a first call with true changes nothing and the template's look
  // stands.
  if (std::exchange(is_select, select) == select) return;
  m_base_sprite->set_spriteName(select ? m_selectedSpriteName : m_unSelectedSpriteName);
  m_color_change->color = select ? m_selectedColor : m_unSelectedColor;
  m_color_change->updateWidgetList(false, false);
}

std::string ChatCategoryImage::getLoadIconPath() const {
  if (m_category_id == kHistory) return std::string(IMAGE_CHAT_CATEGORY_PATH) + m_historyImageName;
  if (m_category_id == kFavorites)
    return std::string(IMAGE_CHAT_CATEGORY_PATH) + m_favoriteImageName;
  return TextureMgr::getChatStampCategoryIconName(m_category_id);
}

}  // namespace ui::common
