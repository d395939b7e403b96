#pragma once

#include "app/scene/scene_base_behaviour.h"
#include "home/login_bonus/login_bonus_executor.h"
#include "net/api/records/envelope.h"
#include "story/tutorial/quest_executor.h"

class BackGroundControlManage;
class HomeNavigator;

// The hub of the game. Each visit asks the server what is new and presents that in a fixed order:
// a new player's welcome, login bonuses, cleared quests, points from friends, pop-ups.
class Home : public TSceneBaseBehaviourSingleton<Home> {
 public:
  QuestExecutor& quest_executor() { return m_quest_executor; }
  bool back_ground_enabled() const;
  void set_back_ground_enabled(bool enabled);

  // Around the window of a quest banner: the menu is shut and the navigator quiet.
  void QuestCheckStart();
  void QuestCheckEnd();
  // The user's record has the new navigator already.
  void changeNaviID();

  void notifyBack() override;
  void onDestroyed() override;

 private:
  void registAddScenes() override;
  Routine PostStart() override;
  void OnUpdate() override;

  bool isFirstLogin() const;
  void connectExecutors();
  void requestHomeData();
  void onHomeShowFailure(const Ptr<proto::HomeShowReceiveData>& data,
                         const proto::CommonReceiveData& cmndata);
  Routine askAgainAfterDialog();
  void OnHomeShowReceive(const Ptr<proto::HomeShowReceiveData>& data);
  void showNaviComment(int32_t text_group, Action on_closed);
  void ExecFirstLoginPreProcess();
  void ExecLoginBonusProcess();
  void OnEndedLoginBonusProcess();
  void ExecFirstLoginPostProcess();
  void ExecQuestProcess();
  void OnEndedQuestProcess();
  void openMenu();
  void showFriendPoints();

  Ref<HomeNavigator> m_navigator;
  Ref<BackGroundControlManage> m_bg_control;
  Ptr<proto::HomeShowReceiveData> m_home_receive_data;
  LoginBonusExecutor m_login_bonus_executor;
  QuestExecutor m_quest_executor;
  int32_t m_last_dialog_id = -1;
  COMPONENT(Home, SceneBaseBehaviour, BIND(m_navigator, m_bg_control));
};
