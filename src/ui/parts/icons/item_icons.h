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

  void setData(Ptr<const ItemCsvData> data);
  // False for an unknown item, and also for the one that is shown already.
  bool setDataFromID(int32_t id);
  void setImageFromPictID(int32_t pict_id);

  const Ptr<const ItemCsvData>& data() const { return m_data; }
  bool isDataValid() const { return static_cast<bool>(m_data); }
  bool isValid() const override { return m_data || m_pict_id != 0; }

  // For the icons that have a count. A negative one shows as 0.
  void setNum(int32_t num);
  void setNumVisible(bool is_visible) { showPart(adjustSpriter, is_visible); }
  int32_t num() const { return m_num; }

 protected:
  std::string getLoadIconPath() const override;
  virtual std::string countText() const;

 private:
  Ref<AdjustSpriteOnLabelSize> adjustSpriter;
  int32_t m_size = 1;
  int32_t m_ver = 0;
  Ptr<const ItemCsvData> m_data;
  int32_t m_pict_id = 0;
  int32_t m_num = -1;

  COMPONENT(ItemImage, IconAsyncImage, BIND_OPTIONAL(adjustSpriter));
};

// Says that something was used up as material, and how many: the tag <MaterialMark>.
class MaterialMark : public OZMComponent {
 public:
  // Always without the count.
  void show(bool is_shown);
  void showCount(bool is_shown) { showPart(m_change_to_mat_num_obj, is_shown); }
  void setCount(int32_t num, bool is_shown);

 private:
  Ref<SceneObject> m_change_to_mat_icon;
  Ref<SceneObject> m_change_to_mat_num_obj;
  Ref<Label> m_change_to_mat_num_lbl;

  COMPONENT(MaterialMark, OZMComponent,
            BIND(m_change_to_mat_icon, m_change_to_mat_num_obj, m_change_to_mat_num_lbl));
};

// The standard item icon: "Item/Item10_00", 100 by 100.
class ItemIcon10_00 : public ItemImage {
 public:
  // "×3", or the bare number.
  enum class NUM_TYPE { COMMON, LABEL };

  // Takes effect with the next different count.
  void setNumType(NUM_TYPE num_type) { m_num_type = num_type; }
  void setColorGray(bool is_gray) { m_color_change->color = is_gray ? kDimmed : kWhite; }

  void setChangeToMatIconVisible(bool is_visible);
  void setChangeToMatNumVisible(bool is_visible) { m_material_mark->showCount(is_visible); }
  void setChangeToMatNum(int32_t num) { m_material_mark->setCount(num, num > 1); }

 protected:
  std::string countText() const override;

 private:
  Ref<MaterialMark> m_material_mark;
  Ref<WidgetChildColorChange> m_color_change;
  NUM_TYPE m_num_type = NUM_TYPE::COMMON;

  COMPONENT(ItemIcon10_00, ItemImage, BIND(m_material_mark, m_color_change));
};

// An item as large as a card, with its name: "Item/Item10_10", 360 by 460.
class ItemIcon10_10 : public ItemImage {
 public:
  void setName(std::string_view name) { m_name_label->set_text(name); }

 private:
  Ref<Label> m_name_label;

  COMPONENT(ItemIcon10_10, ItemImage, BIND(m_name_label));
};

// The bare picture: "Item/Item10_01", 100 by 100.
class ItemIcon10_01 : public ItemImage {
  COMPONENT(ItemIcon10_01, ItemImage);
};

}  // namespace ui::common
