#pragma once

#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "raid/manager/team_bt_mgr.h"
#include "ui/sliding/ui_in_out.h"

// Switches between the normal and the special bosses; its sprite's last two digits say which.
class TeamSlStSwitchBtn : public UI_InOutObject {
 public:
  static constexpr std::string_view SPECIAL_ICON_IDX_STR = "00";
  static constexpr std::string_view NORMAL_ICON_IDX_STR = "01";

  void onCreate() override;
  void SetType();
  void SetBtnSprite(TeamBtMgr::BOSS_TYPE type);
  void UpdateGuide();
  void OnClick();

 private:
  Ref<Sprite> m_btn_sprite;
  // Names the tab that the button leads to.
  Ref<Label> m_btn_label;
  COMPONENT(TeamSlStSwitchBtn, UI_InOutObject, BIND(m_btn_sprite), BIND_OPTIONAL(m_btn_label));
};

// Back, or home from the first page.
class TeamSlStBackBtn : public UI_InOutObject {
 public:
  NAMED_ENUM(TYPE, int32_t, NONE, HOME, BACK);

  void onCreate() override;
  // A page that was shown before the first frame keeps its look.
  void onFirstFrame() override {
    if (m_type == TYPE::NONE) SetBtnSprite(TYPE::HOME);
  }
  void SetBtnSprite(TYPE type);
  void SetType() { SetBtnSprite(TYPE::HOME); }
  void OnClick();

 private:
  Ref<Sprite> m_btn_sprite;
  // Says where the button leads.
  Ref<Label> m_btn_label;
  TYPE m_type = TYPE::NONE;
  COMPONENT(TeamSlStBackBtn, UI_InOutObject, BIND(m_btn_sprite), BIND_OPTIONAL(m_btn_label));
};

// Leads to the event bosses; on their tab it goes away.
class TeamSLStEventChangeBtn : public UI_InOutObject {
 public:
  static constexpr std::string_view EVENT_ICON_NAME = "SideBtn_StoryMenuChange_02";

  void UpdateDisp();

 private:
  Ref<Sprite> m_event_btn;
  COMPONENT(TeamSLStEventChangeBtn, UI_InOutObject, BIND(m_event_btn));
};

// The key tab's button, which the key tab hides, and the schedule's.
class TeamSlStKeyScheduleBtn : public UI_InOutObject {
 public:
  void UpdateDisp();

 private:
  Ref<SceneObject> m_key_btn;
  Ref<SceneObject> m_schedule_btn;
  COMPONENT(TeamSlStKeyScheduleBtn, UI_InOutObject, BIND(m_key_btn, m_schedule_btn));
};

// Edits the alchemist's decks, from the stage select or the partner select.
class TeamSlStAlchemistDeckEditBtn : public UI_InOutObject {
 public:
  void onCreate() override;
  void OnClick();
  COMPONENT(TeamSlStAlchemistDeckEditBtn, UI_InOutObject);
};
