#pragma once

#include "engine/prelude.h"
#include "engine/widgets/sprite.h"
#include "ui/parts/icons/icon_image.h"

namespace ui::common {

// A condition or skill type, as one sprite of a family whose names end in three digits.
class CondImage : public OZMComponent {
 public:
  // 0 shows nothing.
  void setImage(uint32_t cond);
  uint32_t cond() const { return m_cond; }
  bool isShow() const { return m_cond != 0; }
  virtual void updateImage();

 private:
  Ref<Sprite> m_img;
  uint32_t m_cond = 0;
  std::string m_img_base_name;

  COMPONENT(CondImage, OZMComponent, BIND_OPTIONAL(m_img));
};

// The tag <CondMark>.
class CondIcon : public CondImage {
  COMPONENT(CondIcon, CondImage);
};

// The picture of a buddy's burst skill.
class BurstSkillImage : public IconAsyncImage {
 public:
  static constexpr int32_t kNone = -1;

  void setImage(int32_t icon_id);
  int32_t skillicon_id() const { return m_skillicon_id; }
  void setColor(Color color) { m_img->set_color(color); }
  bool enable_img() const { return m_img->enabled(); }
  void set_enable_img(bool enable) { m_img->set_enabled(enable); }
  bool isValid() const override { return m_skillicon_id != kNone; }
  bool isShow() const { return isValid(); }

 protected:
  std::string getLoadIconPath() const override;

 private:
  int32_t m_skillicon_id = kNone;

  COMPONENT(BurstSkillImage, IconAsyncImage);
};

// The tag <BurstSkillMark>.
class BurstSkillIcon : public BurstSkillImage {
  COMPONENT(BurstSkillIcon, BurstSkillImage);
};

// A card's picture by its picture id, or a buddy's by the buddy's id.
class PictImage : public IconAsyncImage {
 public:
  void setImage(int32_t pict_id) { setImage(pict_id, m_size, m_is_buddy); }
  void setImage(int32_t pict_id, int32_t size, bool is_buddy);
  static std::string getLoadIconPath(int32_t pictID, int32_t size);

 protected:
  std::string getLoadIconPath() const override;

 private:
  int32_t m_size = 0;
  int32_t m_pict_id = 0;
  bool m_is_buddy = false;

  COMPONENT(PictImage, IconAsyncImage, BIND(m_size, m_is_buddy));
};

class CardIcon60_00 : public PictImage {
  COMPONENT(CardIcon60_00, PictImage);
};

}  // namespace ui::common
