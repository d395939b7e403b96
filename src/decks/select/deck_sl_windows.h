#pragma once

#include "cards/box/owned_list.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "net/api/records/card.h"
#include "ui/lists/variable_list.h"
#include "ui/windows/cmn_window_base.h"

namespace ui::common {
class CardIcon20_00;
}

namespace ui::decksl {

// A chooser over a deck: an explanation and up to five buttons, each of which closes the window and
// then runs its action. A button whose part of the deck is empty is shown dimmed and does nothing.
class DeckSlCheckWindow : public cmn::CmnWindowBase {
 public:
  struct BUTTON_GROUP {
    Ref<SceneObject> btn;
    Ref<Label> labelName;
  };

  Action btn01_cb, btn02_cb, btn03_cb, btn04_cb, btn05_cb;

  void setExplan(std::string explan) { m_explan_lbl->set_text(explan); }
  // Both ignore an index that has no button.
  void setBtnName(int32_t idx, std::string name);
  void setBtnActive(int32_t idx, bool isActive);

  void onCreate() override;

 private:
  void press(Action& action);
  void onClick01() { press(btn01_cb); }
  void onClick02() { press(btn02_cb); }
  void onClick03() { press(btn03_cb); }
  void onClick04() { press(btn04_cb); }
  void onClick05() { press(btn05_cb); }
  void onClickCancel() { Close(); }

  Ref<Label> m_explan_lbl;
  std::vector<Ref<SceneObject>> m_btns;
  std::vector<Ref<Label>> m_btn_labels;
  std::vector<BUTTON_GROUP> m_btngrp;
  // The captions' colours as designed.
  std::vector<Color> m_base_colors;
  COMPONENT(DeckSlCheckWindow, CmnWindowBase, BIND(m_explan_lbl, m_btns, m_btn_labels),
            HANDLERS(onClick01, onClick02, onClick03, onClick04, onClick05, onClickCancel));
};

// The cards of one deck, each with the skill that it brings into battle: as a main card its
// commander skill when it suits the deck's commander, or else its normal one; as a support card the
// support skill of its affection.
class SkillListWindow : public cmn::CmnWindowBase {
 public:
  NAMED_ENUM(MODE, int32_t, SKILL, SUPPORTSKILL, SUBPROFILE);

  // The window being shown, for its rows.
  static inline Ref<SkillListWindow> Instance;

  void SetMode(MODE mode);
  void SetDeckCards(const CardInfos& cards, DRAVEL_TYPE dravel_type);
  void setDeckName(std::string deck_name) { deckNameLabel->set_text(deck_name); }
  Ptr<proto::CardInfo> GetCardInfo(int32_t index) const;
  MODE _mode() const { return m_mode; }
  DRAVEL_TYPE _dravel_type() const { return m_dravel_type; }

  void onCreate() override;
  void onDestroyed() override;

 private:
  bool IsCanOpen() override { return m_card_infos.has_value(); }
  void DoOpen() override;
  void OnCloseButton();

  Ref<Label> titleLabel, deckNameLabel;
  Ref<common::VariableList> skillList;
  Ref<SceneObject> blankObj;
  std::optional<CardInfos> m_card_infos;
  MODE m_mode = MODE::SKILL;
  DRAVEL_TYPE m_dravel_type = DRAVEL_TYPE::NULL_;
  COMPONENT(SkillListWindow, CmnWindowBase, BIND(titleLabel, deckNameLabel, skillList, blankObj),
            HANDLERS(OnCloseButton));
};

// One card of the skill list, with its skill's class and explanation. Long texts make it taller.
class SkillListItem : public common::VariableListItem {
 public:
  bool updateItem() override;

 private:
  Ref<common::CardIcon20_00> m_card_icon;
  Ref<Sprite> m_class_icon;
  Ref<Label> m_explan_lbl;
  COMPONENT(SkillListItem, VariableListItem, BIND(m_card_icon, m_class_icon, m_explan_lbl));
};

}  // namespace ui::decksl
