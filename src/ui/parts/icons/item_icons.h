#pragma once

#include "engine/prelude.h"
#include "ui/looks/color_change.h"
#include "ui/looks/label_parts.h"
#include "ui/parts/icons/icon_image.h"

struct ItemCsvData;

namespace ui::common {

// The picture of an item, or any item picture by its id.
class ItemImage : public IconAsyncImage {
 public:
  using IconAsyncImage::initialize;
  // `size` and `ver` are the two digits in the pictures' names.
  bool initialize(int32_t size, int32_t ver);
  void release() override;
  void setImage(int32_t size, int32_t ver);

  virtual void setData(Ptr<const ItemCsvData> data) { _setData(std::move(data)); }
  // False for an unknown item, and also for the one that is shown already.
  virtual bool setDataFromID(int32_t id) { return _setDataFromID(id); }
  void setImageFromPictID(int32_t pict_id);

  const Ptr<const ItemCsvData>& data() const { return m_data; }
  bool isDataValid() const { return static_cast<bool>(m_data); }
  bool isValid() const override { return m_data || m_pict_id != 0; }

  // Only the icons that have a count show it.
  virtual void setNum(int32_t /*num*/) {}
  virtual void setNumVisible(bool /*is_visible*/) {}

 protected:
  virtual void _setData(Ptr<const ItemCsvData> data);
  virtual bool _setDataFromID(int32_t id);
  std::string getLoadIconPath() const override;

 private:
  int32_t m_size = 1;
  int32_t m_ver = 0;
  Ptr<const ItemCsvData> m_data;
  int32_t m_pict_id = 0;

  COMPONENT(ItemImage, IconAsyncImage);
};

// The standard item icon: "Item/Item10_00", 100 by 100.
class ItemIcon10_00 : public ItemImage {
 public:
  // "×3", or the bare number.
  enum class NUM_TYPE { COMMON, LABEL };

  // The same count only shows it; a negative one shows as 0.
  void setNum(int32_t num) override;
  void setNumVisible(bool is_visible) override { showPart(adjustSpriter, is_visible); }
  // Takes effect with the next different count.
  void setNumType(NUM_TYPE num_type) { m_num_type = num_type; }
  void setColorGray(bool is_visible);
  int32_t num() const { return m_num; }

  // The mark shows without its count.
  void setChangeToMatIconVisible(bool is_visible);
  void setChangeToMatNumVisible(bool is_visible) { showPart(m_change_to_mat_num_obj, is_visible); }
  // The count shows from 2 on.
  void setChangeToMatNum(int32_t num);

 private:
  Ref<AdjustSpriteOnLabelSize> adjustSpriter;
  Ref<Sprite> m_change_to_mat_icon;
  Ref<SceneObject> m_change_to_mat_num_obj;
  Ref<Label> m_change_to_mat_num_lbl;
  Ref<WidgetChildColorChange> m_color_change;
  Color m_enable_color = kWhite;
  Color m_disable_color = kDimmed;
  int32_t m_num = -1;
  NUM_TYPE m_num_type = NUM_TYPE::COMMON;

  COMPONENT(ItemIcon10_00, ItemImage,
            BIND_OPTIONAL(adjustSpriter, m_change_to_mat_icon, m_change_to_mat_num_obj,
                          m_change_to_mat_num_lbl, m_color_change));
};

// An item as large as a card, with its name: "Item/Item10_10", 360 by 460.
class ItemIcon10_10 : public ItemImage {
 public:
  // "×3"; the same count only shows it, and a negative one shows as 0.
  void setNum(int32_t num) override;
  void setNumVisible(bool is_visible) override { showPart(adjustSpriter, is_visible); }
  void setName(std::string_view name) { m_name_label->set_text(name); }
  int32_t num() const { return m_num; }

 private:
  Ref<Label> m_name_label;
  Ref<AdjustSpriteOnLabelSize> adjustSpriter;
  int32_t m_num = -1;

  COMPONENT(ItemIcon10_10, ItemImage, BIND(m_name_label, adjustSpriter));
};

// The bare picture: "Item/Item10_01", 100 by 100.
class ItemIcon10_01 : public ItemImage {
  COMPONENT(ItemIcon10_01, ItemImage);
};

}  // namespace ui::common
