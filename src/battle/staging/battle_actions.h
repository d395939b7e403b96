#pragma once

#include "battle/staging/battle_action_mgr.h"

namespace battle {

class BattleModelManage;

// One kind of staged scene. A start runs `Init`, which starts it at once or once its data is
// there; everything it waits for adds to the end counter, and the last report finishes it: hidden
// models come back, no action is current, and the end callback is called once.
class BattleActionBase : public Object {
 public:
  using Info = BattleActionMgr::Info;
  using CameraInfo = BattleActionMgr::CameraInfo;

  virtual void SetActionInfo(const Info&) {}
  virtual void SetPlayList(const std::string&, const Ptr<BattleActionMgr::PlayList>&) {}
  virtual void SetActionInfoList(std::deque<Info>) {}
  virtual void SetCameraInfo(const std::optional<CameraInfo>&) {}
  virtual void SetResultCmdGroup(const ResultCmdGroup&) {}
  virtual void Init();
  void Exec();
  virtual void Exit();
  virtual void Update() {}
  virtual void ForceExit() { Exit(); }
  virtual void Cancel();
  virtual void Omit() { m_entry_end_callback_num = 0; }
  virtual void Skip();
  virtual bool IsInitWait() const { return false; }
  void OnInitWait();
  virtual void OnActionStart() {}
  virtual void EndCallback();

  // A new start: reports of the earlier one are dropped from now on.
  void Begin();
  void SetEndCallback(Action callback) { m_end_callback = std::move(callback); }
  bool isExec() const { return mp_is_exec; }

 protected:
  static BattleActionMgr& mgr() { return *BattleActionMgr::getInstance(); }
  void ChangeShowAll();
  // Hides the member's model, and shows it again when the action finishes.
  void hideUntilEnd(BATTLE5_MEMBER_TYPE member);
  // The report of one start of this action; reports of an earlier start are dropped.
  Action report();

  Action m_end_callback;
  int32_t m_entry_end_callback_num = 0;
  std::vector<BATTLE5_MEMBER_TYPE> m_change_hide_list;
  bool mp_is_exec = false;
  bool m_is_finished = true;
  int32_t m_start_number = 0;
};

// Plays one action info: the camera, the commanders' and the enemy's motions, hidden models, the
// enemy's place and a movie.
class BattleActionInfoBase : public BattleActionBase {
 public:
  void SetActionInfo(const Info& action_info) override { m_action_info = action_info; }
  void Init() override;
  void Exit() override;
  void ForceExit() override;
  void Cancel() override;
  void Skip() override;
  void OnActionStart() override;

 protected:
  // Whether the info waits for anything, after the omit and skip rules.
  bool stageInfo();
  // A motion or movie that will not report after all.
  void lostReport();
  void dropAwaited();
  bool SettingCamera();
  bool SettingPlayer(bool is_skip_anim_frame);
  bool SettingEnemy(bool is_skip_anim_frame);
  bool SettingOther();
  void playMember(BATTLE5_MEMBER_TYPE member, const BattleActionMgr::ModelInfo& entry,
                  std::string name, std::string def_name, bool is_skip_anim_frame);

  Info m_action_info;
  std::vector<BATTLE5_MEMBER_TYPE> m_callback_entry_list;
  bool m_in_staging = false;
};

class BattleActionInfo final : public BattleActionInfoBase {
 public:
  void Init() override;
};

// Plays the infos of a play list one after another; the second and later through the play-list
// object, whichever kind started it.
class BattleActionListBase : public BattleActionInfoBase {
 public:
  void SetPlayList(const std::string& tag,
                   const Ptr<BattleActionMgr::PlayList>& play_list) override;
  void SetActionInfoList(std::deque<Info> list) override { m_actioninfo_list = std::move(list); }
  void Init() override;
  void Exit() override;
  void ForceExit() override;
  void Cancel() override;
  void Omit() override;
  void OnActionStart() override;
  void EndCallback() override;

 protected:
  void listEnd();
  void finishList();
  bool IsValid() const { return m_actioninfo_list && !m_actioninfo_list->empty(); }

  std::optional<std::deque<Info>> m_actioninfo_list;
};

class BattleActionList final : public BattleActionListBase {
 public:
  void Init() override;
};

// Derives from a skill's group who acts, who is aimed at and which play list stages it, and hands
// the group to the damage staging.
class BattleActionCardSkill : public BattleActionListBase {
 public:
  void SetResultCmdGroup(const ResultCmdGroup& group) override { m_rescmdgrp = group; }
  void Init() override;
  bool IsInitWait() const override { return m_is_init_wait; }

 protected:
  virtual bool CalcResultList(Action callback);
  bool requestPlayList(BATTLE5_MEMBER_TYPE acting, const std::string& playlist_name,
                       Action callback);

  bool m_is_init_wait = false;
  std::optional<ResultCmdGroup> m_rescmdgrp;
};

class BattleActionEnemy final : public BattleActionCardSkill {
 protected:
  bool CalcResultList(Action callback) override;
};

class BattleActionSummons final : public BattleActionCardSkill {
 public:
  void Init() override;
  void EndCallback() override;

 protected:
  bool CalcResultList(Action callback) override;
};

// A commander's burst gauge entering or breaking: trance motions, then the whole field.
class BattleActionBurst final : public BattleActionCardSkill {
 public:
  void Init() override;
  void EndCallback() override;

 protected:
  bool CalcResultList(Action callback) override;
};

// Hit reactions without a skill motion: a trance change or a buff's effect, and a short pause.
class BattleActionReaction final : public BattleActionBase {
 public:
  static constexpr float WAIT_TIME = 0.2f;
  NAMED_ENUM(REACTION_TYPE, int32_t, NONE, BUFF_EFFECT, TRANCE);
  NAMED_ENUM(UPDATE_TYPE, int32_t, NONE, WAIT);

  void SetResultCmdGroup(const ResultCmdGroup& group) override { m_rescmdgrp = group; }
  void Init() override;
  void OnActionStart() override;
  void EndCallback() override;
  void Update() override;
  void Exit() override;

 private:
  bool AnalizeResultCmd();

  std::optional<ResultCmdGroup> m_rescmdgrp;
  REACTION_TYPE m_reaction_type = REACTION_TYPE::NONE;
  UPDATE_TYPE m_update_type = UPDATE_TYPE::NONE;
  float m_wait_time = 0;
};

// A camera move; every model returns to waiting.
class BattleActionTarget final : public BattleActionBase {
 public:
  void SetCameraInfo(const std::optional<CameraInfo>& info) override { m_camera_info = info; }
  void Init() override;
  void OnActionStart() override;

 private:
  std::optional<CameraInfo> m_camera_info;
};

// The commanders' win motions; the first that ends finishes it.
class BattleActionWin final : public BattleActionBase {
 public:
  void Init() override;
  void OnActionStart() override;

 private:
  int32_t end_win_callback_num = 0;
};

}  // namespace battle
