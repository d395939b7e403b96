#pragma once

#include "engine/widgets/label.h"
#include "net/api/records/boss.h"
#include "ui/sliding/ui_in_out.h"

// The chosen boss's hint.
class TeamSlStEnInfo : public UI_InOutObject {
 public:
  void Open(Action callback = {}) override;
  void OnUpdate();

 private:
  Ref<Label> labelEnemyInfo;
  Ref<SceneObject> baseObject;
  COMPONENT(TeamSlStEnInfo, UI_InOutObject, BIND(labelEnemyInfo, baseObject));
};

// The conditions of a boss with a deck limit; the plate grows with their lines.
class TeamSlStJoinInfo : public UI_InOutObject {
 public:
  void onCreate() override;
  void Open(Action callback = {}) override;
  void OnUpdate();
  void setText(const std::string& text);
  // The top of the plate.
  float getHeight() const;

 private:
  Ref<SceneObject> m_base;
  Ref<Label> m_conditionsLabel;
  float m_lineHeight = 22;
  int32_t m_minLine = 2;
  float defBaseHeight = 0;
  float defLabelHeight = 0;
  COMPONENT(TeamSlStJoinInfo, UI_InOutObject,
            BIND(m_base, m_conditionsLabel, m_lineHeight, m_minLine));
};

// One button of a boss group that leads to another screen.
class TeamSlStEventBtn : public OZMComponent {
 public:
  void setEventData(const proto::TeamBattleBossGroupButtonInfo* info);
  void setBtnLabel(TEAMBATTLE_BOSS_GROUP_BUTTON_TYPE type);
  void onClickEvent();
  void tutorialErrorDialog();

  bool active() const { return object()->activeSelf(); }
  Vec3 position() const { return object()->localPosition(); }
  void set_position(Vec3 position) { object()->set_localPosition(position); }

 private:
  Ref<Label> lbl;
  TEAMBATTLE_BOSS_GROUP_BUTTON_TYPE eventType = TEAMBATTLE_BOSS_GROUP_BUTTON_TYPE::NONE;
  std::string command_data;
  COMPONENT(TeamSlStEventBtn, OZMComponent, BIND(lbl), HANDLERS(onClickEvent));
};

// The group's first two buttons; one alone stands in the middle.
class TeamSlStEventBtnGroup : public UI_InOutObject {
 public:
  void onCreate() override;
  void Open(const proto::TeamBattleBossGroupButtonInfo* l_info,
            const proto::TeamBattleBossGroupButtonInfo* r_info);
  void adjustBtn();

 private:
  using UI_InOutObject::Open;

  Ref<TeamSlStEventBtn> leftEventBtn;
  Ref<TeamSlStEventBtn> rightEventBtn;
  Vec3 leftDefPos{};
  Vec3 rightDefPos{};
  COMPONENT(TeamSlStEventBtnGroup, UI_InOutObject, BIND(leftEventBtn, rightEventBtn));
};

// The panel of the boss list: the chosen boss's hint or deck limit, and the group's buttons. It
// follows the selection of the team battle manager.
class TeamSlStInfoController : public OZMComponent {
 public:
  void onCreate() override;
  void onFrame() override;
  void Open();
  void Close();
  void adjustPosition();

 private:
  Ref<TeamSlStEnInfo> enemy_info;
  Ref<TeamSlStJoinInfo> join_info;
  Ref<TeamSlStEventBtnGroup> event_btn_group;
  Ref<SceneObject> event_btn_group_transform;
  float event_btn_group_height = 60;
  bool isOpen = false;
  int32_t enemyID = -1;
  bool enemyIsStory = false;
  Vec3 defTransformPosition{};
  COMPONENT(TeamSlStInfoController, OZMComponent,
            BIND(enemy_info, join_info, event_btn_group, event_btn_group_transform,
                 event_btn_group_height));
};
