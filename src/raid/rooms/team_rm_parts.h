#pragma once

#include "engine/anim/animation.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "ui/sliding/ui_in_out.h"

class WidgetChildColorChange;

// The parts of the team battle room that slide in and out as the room's state changes.

// The boss group and the boss's difficulty.
class TeamRmStageInfoBelt : public UI_InOutObject {
 public:
  // Nothing without the team battle manager.
  void Open(Action callback = {}) override;

 private:
  Ref<Label> m_stage_label;
  Ref<Label> m_floor_label;
  COMPONENT(TeamRmStageInfoBelt, UI_InOutObject, BIND(m_stage_label, m_floor_label));
};

class TeamRmComment : public UI_InOutObject {
 public:
  void SetComment(std::string_view comment) { m_comment_label->set_text(comment); }

 private:
  Ref<Label> m_comment_label;
  COMPONENT(TeamRmComment, UI_InOutObject, BIND(m_comment_label));
};

// The room's password, for the members to pass on.
class TeamRmPartyInfo : public UI_InOutObject {
 public:
  void SetPassword(std::string_view password) { m_password_label->set_text(password); }

 private:
  Ref<Label> m_password_label;
  COMPONENT(TeamRmPartyInfo, UI_InOutObject, BIND(m_password_label));
};

// Asks before the player leaves the room.
class TeamRmQuitBtn : public UI_InOutObject {
 public:
  void OnClick();
  // The name that its template binds: a button's own touch handler is also called OnClick.
  void OnClickQuit() { OnClick(); }

  COMPONENT(TeamRmQuitBtn, UI_InOutObject, HANDLERS(OnClick, OnClickQuit));
};

// The host opens the room to anyone again.
class TeamRmSetupBtn : public UI_InOutObject {
 public:
  void OnClick();
  void OnClickSetup() { OnClick(); }

  COMPONENT(TeamRmSetupBtn, UI_InOutObject, HANDLERS(OnClick, OnClickSetup));
};

// The host's start of the countdown; greyed while a player is on the way in.
class TeamRmStartBtn : public UI_InOutObject {
 public:
  NAMED_ENUM(TYPE, int32_t, START, CANCEL);
  static constexpr std::string_view START_SPRITE = "SideBtn_Start_00";
  static constexpr std::string_view CANCEL_SPRITE = "SideBtn_Cancel_00";

  bool onDisable() const { return m_is_disable; }
  void set_onDisable(bool is_disable);
  // Whether the button turns into a cancel button while a countdown runs.
  void SetCountDown(bool b) { m_countdown = b; }
  void SetType(TYPE type);
  TYPE type() const { return m_type; }
  void OnClick();
  void OnClickStart() { OnClick(); }
  // The server cancelled the countdown.
  void OnCancel();

 private:
  Ref<Sprite> m_btn_sprite;
  Ref<WidgetChildColorChange> m_tint;
  Color m_disable_color{0.5f, 0.5f, 0.5f, 1};
  TYPE m_type = TYPE::START;
  bool m_countdown = false;
  bool m_is_disable = false;
  COMPONENT(TeamRmStartBtn, UI_InOutObject, BIND(m_btn_sprite, m_tint),
            HANDLERS(OnClick, OnClickStart));
};

// A belt of the room's messages: one that loops, or a count.
class TeamRmInfoBelt : public UI_InOutObject {
 public:
  NAMED_ENUM(TYPE, int32_t, MSG, COUNT);
  NAMED_ENUM(MSG, int32_t, PLAYER_WANTED, WAITING_START);

  void SetType(TYPE type);
  // Stores `msg` and shows it.
  void SetMassage(MSG msg);
  void SetMassage() { SetMassage(m_msg); }
  void SetCount(int32_t count);

  void onCreate() override;

 private:
  Ref<Label> m_msg_label;
  Ref<Animation> m_msg_animetion;
  Ref<AnimationState> m_msg_anim_state;
  TYPE m_type = TYPE::MSG;
  MSG m_msg = MSG::PLAYER_WANTED;
  COMPONENT(TeamRmInfoBelt, UI_InOutObject, BIND(m_msg_label, m_msg_animetion));
};
