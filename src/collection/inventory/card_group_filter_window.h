#pragma once

#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "shared/masterdata/card_csv_data.h"
#include "ui/lists/ctrl_clip.h"
#include "ui/lists/dynamic_list.h"
#include "ui/windows/cmn_window_base.h"

namespace ui::card {

class CardGroupListItem;

// The group plates, in lines that wrap at the clip's width: a plate that does not fit in the rest
// of a line starts the next one. Every plate is made; the groups are few.
class CardGroupList : public common::CtrlClip {
 public:
  void setItemCount(int32_t count);
  // Makes the list go to that plate, at once unless `is_scroll`.
  void setItemIndex(int32_t index, bool is_scroll);
  void setItemIndex(int32_t index) { setItemIndex(index, true); }
  void updateItems();
  Vec3 getListScrollPos() const { return mirroredScrollPos(); }
  int32_t line_count() const { return m_line_count; }
  const std::vector<Ref<CardGroupListItem>>& plates() const { return m_plates; }

  // The knob of the scroll bar, while it is held, drives the list alone.
  void updateTarget() override {
    if (!isThumbHeld()) CtrlClip::updateTarget();
  }
  void applyScroll() override;
  void calcLength() override;

 protected:
  bool _initialize() override;

 private:
  void createShowItem();
  // Places the plates in lines, by their sizes.
  void layout();

  // Between plates in a line, and between lines.
  Vec2 m_margin{10, 10};
  Ref<CardGroupListItem> m_org_item;
  std::vector<Ref<CardGroupListItem>> m_plates;
  int32_t m_item_count = 0;
  int32_t m_line_count = 0;
  // Plates may be built: the atlases have arrived, or nothing above loads any.
  bool m_is_load_atlas = false;
  COMPONENT(CardGroupList, CtrlClip, BIND(m_margin));
};

// Chooses the card groups that a list is filtered by: a row of categories above, the groups of the
// chosen one below, each a plate that a tap switches: "CardInve_FilterMenu05". It reports through
// a decide and a cancel handler, each used once.
class CardGroupFilterWindow : public cmn::CmnWindowBase {
 public:
  using Handler = Callback<void(std::vector<int32_t>)>;

  // The window made last; its items reach it through this.
  static Ref<CardGroupFilterWindow> Instance;

  void Open(const std::vector<int32_t>& group_id_list);
  void setDecideCB(Handler handler) { m_decide_cb = std::move(handler); }
  void setCancelCB(Handler handler) { m_cancel_cb = std::move(handler); }

  int32_t category_id() const { return m_category_id; }
  const std::vector<int32_t>& group_id_list() const { return m_group_id_list; }
  Ref<CardGroupList> group_list() const { return m_group_list; }
  bool isSelectCategory(int32_t id) const { return id == m_category_id; }
  bool isSelectGroup(int32_t id) const { return std::ranges::count(m_group_id_list, id) > 0; }
  void notifySelectCategory(int32_t id);
  void notifySelectGroup(int32_t id);

  void onCreate() override;
  void onDestroyed() override;

 protected:
  bool IsCanOpen() override;
  void DoOpen() override;

 private:
  using CmnWindowBase::Open;
  void showGroups();
  void refresh();
  void onDecide();
  void onCancel();
  void onAllOff();

  Ref<common::DynamicList> m_category_list;
  Ref<CardGroupList> m_group_list;
  int32_t m_category_id = 1;
  std::vector<int32_t> m_group_id_list;
  std::vector<int32_t> m_last_group_id_list;
  Handler m_decide_cb, m_cancel_cb;
  COMPONENT(CardGroupFilterWindow, CmnWindowBase, BIND(m_category_list, m_group_list),
            HANDLERS(onDecide, onCancel, onAllOff));
};

// What a category tab and a group plate share: a base whose sprite ends in "00" or "01", and a
// name in the colours of its state.
class CardGroupItemLook {
 public:
  // The colours of the name; a clear outline is none.
  struct LABEL_COLOR {
    Color body = kWhite;
    Color outline = kClear;
    FIELDS(body, outline);
  };

  static void show(const Ref<Sprite>& base, const Ref<Label>& name, bool is_on,
                   const LABEL_COLOR& on, const LABEL_COLOR& off);
};

class CardCategoryListItem : public common::DynamicListItem {
 public:
  using LABEL_COLOR = CardGroupItemLook::LABEL_COLOR;

  void notifyClick(bool hit) override;
  bool updateItem() override;

 private:
  void updateState();

  Ref<Sprite> m_base_img;
  Ref<Label> m_name_lbl;
  LABEL_COLOR m_on_lbl_color;
  LABEL_COLOR m_off_lbl_color;
  Ptr<const CardCategoryCsvData> m_data;
  COMPONENT(CardCategoryListItem, DynamicListItem,
            BIND(m_base_img, m_name_lbl, m_on_lbl_color, m_off_lbl_color));
};

// A plate keeps its place in the list; it redraws when that place changes.
class CardGroupListItem : public common::CtrlClipItem {
 public:
  using LABEL_COLOR = CardGroupItemLook::LABEL_COLOR;

  void update() override;
  void notifyClick(bool hit) override;
  void notifyScroll() override;
  bool updateItem() override;
  int32_t index() const { return m_index; }
  void set_listIndex(int32_t index) { m_index = index; }

 private:
  void updateState();

  Ref<Sprite> m_base_img;
  Ref<Label> m_name_lbl;
  LABEL_COLOR m_on_lbl_color;
  LABEL_COLOR m_off_lbl_color;
  // The plate of a group of a small category, and of a large one.
  Vec2 shortSize{196, 56};
  Vec2 largeSize{400, 56};
  Ptr<const CardGroupCsvData> m_group_csvdata;
  int32_t m_index = 0;
  // The place last drawn.
  int32_t m_old_index = -1;
  COMPONENT(CardGroupListItem, CtrlClipItem,
            BIND(m_base_img, m_name_lbl, m_on_lbl_color, m_off_lbl_color),
            BIND_OPTIONAL(shortSize, largeSize));
};

}  // namespace ui::card
