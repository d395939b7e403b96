/*
 * Turns ids into pictures. A condition number picks a sprite out of a numbered family, while burst
 * skill and picture ids become names from TextureMgr. The getLoadIconPath overrides build those
 * names from the stored fields, so each setter stores its values before it calls updateImage.
 */
#include "ui/parts/icons/small_icons.h"

#include "assets/pictures/texture_mgr.h"
#include "engine/core/text.h"

namespace ui::common {

REGISTER_COMPONENT(CondImage);
REGISTER_COMPONENT(CondIcon);
REGISTER_COMPONENT(BurstSkillImage);
REGISTER_COMPONENT(BurstSkillIcon);
REGISTER_COMPONENT(PictImage);
REGISTER_COMPONENT(CardIcon60_00);

void CondImage::setImage(uint32_t cond) {
  m_cond = cond;
  updateImage();
}

void CondImage::updateImage() {
  constexpr size_t kDigits = 3;
  if (!m_img) return;
  // The prefix is taken once, from the sprite that the template starts with. Later names are built
  // from it: condition 7 gives the prefix followed by "007".
  if (m_img_base_name.empty()) {
    m_img_base_name = m_img->spriteName().substr(0, m_img->spriteName().size() - kDigits);
  }
  m_img->set_enabled(isShow());
  if (isShow()) m_img->set_spriteName(formatText("{0}{1:d3}", m_img_base_name, m_cond));
}

void BurstSkillImage::setImage(int32_t icon_id) {
  if (std::exchange(m_skillicon_id, icon_id) != icon_id) updateImage();
}

std::string BurstSkillImage::getLoadIconPath() const {
  return TextureMgr::getBurstSkillIconName(m_skillicon_id);
}

void PictImage::setImage(int32_t pict_id, int32_t size, bool is_buddy) {
  m_pict_id = pict_id;
  m_size = size;
  m_is_buddy = is_buddy;
  updateImage();
}

std::string PictImage::getLoadIconPath(int32_t pictID, int32_t size) {
  return TextureMgr::getCardIconPictIDName(pictID, size);
}

std::string PictImage::getLoadIconPath() const {
  return m_is_buddy ? TextureMgr::getBuddyIconName(m_pict_id, m_size)
                    : getLoadIconPath(m_pict_id, m_size);
}

}  // namespace ui::common
