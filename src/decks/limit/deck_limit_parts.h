#pragma once

#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "shared/masterdata/game_enums.h"
#include "ui/sliding/ui_in_out.h"
#include "ui/windows/cmn_window_base.h"

// What the deck screens show of a team battle boss's deck conditions, and a deck's rank.
namespace ui::decksl {

// The deck or the avatar does not meet the boss's conditions; a button fixes each that fails.
class DeckLimitWarningWindow : public cmn::CmnWindowBase {
 public:
  void onCreate() override;
  // The panel grows by a line's height for every line past its own.
  void setWarningText(std::string_view text);
  // One button alone stands in the middle.
  void setBtnActive(bool isDeckEdit, bool isAvatarCustom);

 protected:
  void DoNotifyBack() override { Close(); }

 private:
  void onCloseBtn() { Close(); }
  void onClickDeckEdit();
  void onClickAvatarCustom();

  Ref<Widget> m_windowBase;
  Ref<Label> m_conditions_title, m_conditions_lbl;
  Ref<SceneObject> m_deckEditBtn, m_avatarCustomBtn;
  float m_lineHeight = 30;
  int32_t m_minLine = 3;
  float defBaseHeight = 0;
  float defLabelHeight = 0;
  float defDeckEditBtnPosX = 0;
  float defAvatarCustomPosX = 0;
  COMPONENT(DeckLimitWarningWindow, CmnWindowBase,
            BIND(m_windowBase, m_conditions_title, m_conditions_lbl, m_deckEditBtn,
                 m_avatarCustomBtn, m_lineHeight, m_minLine),
            HANDLERS(onCloseBtn, onClickDeckEdit, onClickAvatarCustom));
};

// The commander type that a boss's conditions fix.
class DeckSlDravelLimitIcon : public UI_InOutObject {
 public:
  void SetDravel(DRAVEL_TYPE type);
  // Only with a type to show.
  void Open(Action callback = {}) override;

 private:
  Ref<Sprite> m_icon_sprite;
  DRAVEL_TYPE m_dravel_type = DRAVEL_TYPE::NULL_;
  COMPONENT(DeckSlDravelLimitIcon, UI_InOutObject, BIND(m_icon_sprite));
};

// A deck's rank, F to SS, as a picture over its back.
class Rank : public OZMComponent {
 public:
  void SetRank(int32_t rank);

 private:
  Ref<Sprite> m_rank;
  Ref<Sprite> m_rank_back;
  COMPONENT(Rank, OZMComponent, BIND_OPTIONAL(m_rank, m_rank_back));
};

}  // namespace ui::decksl
