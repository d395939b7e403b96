#pragma once

#include "decks/conflict/deck_conflicts.h"
#include "engine/widgets/label.h"
#include "ui/lists/dynamic_list.h"
#include "ui/windows/cmn_window_base.h"

namespace engine {
class Sprite;
}

namespace ui::cmn {

// One object for each row, the rows stacked by their own heights.
class CmnWindowDeckConflictList : public common::DynamicList {
 public:
  // After the rows have drawn and taken their heights.
  void UpdateList();
  void applyScroll() override;
  void calcLength() override;

 protected:
  void createShowItem() override;

 private:
  // Of the objects that show rows.
  float stackedHeight() const;
  int32_t stackedCount() const;
  COMPONENT(CmnWindowDeckConflictList, DynamicList);
};

// Lists what the decks of a party share, and offers to edit them: "Cmn_WindowDeckConflict".
// `Instance` is the window initialized last, while it exists; its rows read their own window.
class CmnWindowDeckConflict : public CmnWindowBase {
 public:
  static Ref<CmnWindowDeckConflict> Instance() { return m_instance; }

  // Does nothing with fewer than two decks; an absent one does not count.
  void set(std::vector<Ptr<proto::DeckInfo>> deck_infos);
  const std::vector<CARD_CONFLICT_DATA>& card_conflict_data_list() const {
    return m_card_conflict_data_list;
  }

 private:
  bool DoInitialize() override;
  void DoDestroy() override;
  void DoNotifyBack() override { Close(); }
  void OnButtonLeft();
  void OnButtonRight() { Close(); }

  static inline Ref<CmnWindowDeckConflict> m_instance;
  Ref<Label> m_title_lbl;
  Ref<Label> m_body_lbl;
  Ref<Label> m_btn_l_lbl;
  Ref<Label> m_btn_r_lbl;
  Ref<CmnWindowDeckConflictList> m_list;
  std::vector<CARD_CONFLICT_DATA> m_card_conflict_data_list;
  COMPONENT(CmnWindowDeckConflict, CmnWindowBase,
            BIND(m_title_lbl, m_body_lbl, m_btn_l_lbl, m_btn_r_lbl, m_list),
            HANDLERS(OnButtonLeft, OnButtonRight));
};

// A shared thing, with a line for each deck. With only two decks it is one line shorter.
class CmnWindowDeckConflictListItem : public common::DynamicListItem {
 public:
  bool updateItem() override;
  // The row's height, which it also takes touches in, across its whole width.
  void CalcListLength(float change_size);
  // The height of its background.
  void CalcBaseLength(float change_size);

 private:
  void showDecks(const CARD_CONFLICT_DATA& conflict);
  void showThing(const CARD_CONFLICT_DATA& conflict);

  // The window whose rows it draws: a newer window may have become `Instance`.
  Ref<CmnWindowDeckConflict> m_window;
  std::vector<Ref<Sprite>> m_job_icon;
  std::vector<Ref<Label>> m_deckname_lbl;
  std::vector<Ref<SceneObject>> m_dravel_obj;
  Ref<Label> m_cardname_lbl;
  Ref<Sprite> m_card_job_icon;
  Ref<Sprite> m_card_emblem_icon;
  Ref<Sprite> buddyIcon;
  Ref<Sprite> m_conflict_type;
  Ref<Sprite> m_base_sprite;
  float m_line_height = 45;
  // The template's heights of the row and of its background, read once.
  float listItemSizeY = 0;
  float listItemBaseSizeHeight = 0;
  bool isInit = false;
  COMPONENT(CmnWindowDeckConflictListItem, DynamicListItem,
            BIND(m_window, m_job_icon, m_deckname_lbl, m_dravel_obj, m_cardname_lbl,
                 m_card_job_icon, m_card_emblem_icon, buddyIcon, m_conflict_type, m_base_sprite,
                 m_line_height));
};

}  // namespace ui::cmn
